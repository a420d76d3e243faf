// The shell's session functions are declared in client/shell/ShellSession.h and defined with the
// session itself. Until that lands, these weak stand-ins let tests that use RootClass link; any real
// definition replaces them. They fail loudly, so a test that reaches one cannot pass by accident.
#include <stdexcept>

#include "client/shell/ShellSession.h"

namespace client {

namespace {
[[noreturn]] void notInThisTest(const char* name) {
    throw std::logic_error(std::string(name) + " is not wired in this test");
}
}  // namespace

[[gnu::weak]] void removeSessionViews() { notInThisTest("removeSessionViews"); }
[[gnu::weak]] void removePlayerRecord() { notInThisTest("removePlayerRecord"); }
[[gnu::weak]] void removeBottomMenu() { notInThisTest("removeBottomMenu"); }
[[gnu::weak]] void makeOverlayAndStartScreen() { notInThisTest("makeOverlayAndStartScreen"); }
[[gnu::weak]] void makePlayerRecord(int) { notInThisTest("makePlayerRecord"); }
[[gnu::weak]] void makePerformanceMeter() { notInThisTest("makePerformanceMeter"); }
[[gnu::weak]] void releaseKeyboardFocus() { notInThisTest("releaseKeyboardFocus"); }
[[gnu::weak]] void showNativeAlert(const std::string&, const std::string&, const std::vector<std::string>&) {
    notInThisTest("showNativeAlert");
}
[[gnu::weak]] void cancelLocalNotificationsAndBadge() { notInThisTest("cancelLocalNotificationsAndBadge"); }

}  // namespace client
