#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include <gtest/gtest.h>

#include "engine/loop/Clock.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopBrowser.h"
#include "engine/services/DiskIo.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/services/testing/RecordingBrowser.h"

namespace engine {
namespace {

TEST(BrowserTest, OnlyWebAndStorePagesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://brenvale.example/news", true}, {"http://brenvale.example", true}, {"HTTPS://x.example", true},
        {"market://details?id=org.brenvale", true}, {"itms-apps://itunes.example/app/id1", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https://", false}, {"", false},
        {"-https://x.example", false}, {"https://x.example/a b", false}, {"https://x.example/\n", false},
        {"ftp://x.example", false}, {"/usr/bin/xterm", false},
    };
    RecordingBrowser browser;
    for (const auto& [url, allowed] : cases) EXPECT_EQ(browser.openUrl(url), allowed) << url;
    EXPECT_EQ(browser.opened.size(), 5u);
}

// The opener receives the address as its single argument, with no shell to read its characters.
TEST(BrowserTest, TheDesktopOpenerGetsTheAddressAsOneArgument) {
    TempDirectory temp;
    const auto opener = temp.path() / "opener";
    const auto seen = temp.path() / "seen";
    const auto marker = temp.path() / "shell-ran";
    // The opener writes its argument count, its first argument and the descriptors it holds.
    disk::writeAtomic(opener,
                      "#!/bin/sh\nprintf '%s|%s|' \"$#\" \"$1\" > '" + seen.string() +
                          "'\nls /proc/$$/fd >> '" + seen.string() + "'\n",
                      0700);
    int inherited = ::open("/dev/null", O_RDONLY);  // a descriptor without close-on-exec
    ManualClock clock;
    EventLoop loop(clock);
    DesktopBrowser browser(loop, opener.string());

    const std::string url = "https://x.example/a?b=1&c=$(touch%20" + marker.string() + ");`id`";
    ASSERT_TRUE(browser.openUrl(url));
    EXPECT_FALSE(browser.openUrl("file:///etc/passwd"));
    // A shell and `ls` started on a busy machine can take a while; the wait is for their exit.
    ASSERT_TRUE(runUntil(loop, [&] { return browser.runningOpeners() == 0; }, 20'000));
    const std::string report = disk::readWhole(seen).value_or("");
    EXPECT_EQ(report.substr(0, report.rfind('|') + 1), "1|" + url + "|");
    // The listing is taken without a pipeline, whose pipes the shell itself would hold meanwhile.
    std::istringstream held(report.substr(report.rfind('|') + 1));
    for (std::string fd; held >> fd;) EXPECT_NE(fd, std::to_string(inherited)) << report;
    ::close(inherited);
    EXPECT_FALSE(std::filesystem::exists(marker));

    DesktopBrowser missing(loop, (temp.path() / "no-such-opener").string());
    EXPECT_FALSE(missing.openUrl("https://x.example"));
}

TEST(AnalyticsTest, TheDesktopNotesTheStartButNeverTheKey) {
    LogCapture log;
    DesktopAnalytics analytics;
    EXPECT_FALSE(analytics.started());
    analytics.start("K7QZ2M9XW4TB6RNC1PLD");
    EXPECT_TRUE(analytics.started());
    EXPECT_NE(log.text.find("analytics: started"), std::string::npos);
    EXPECT_EQ(log.text.find("K7QZ2M9XW4TB6RNC1PLD"), std::string::npos);
}

}  // namespace
}  // namespace engine
