// The chat, the dialog list, a dialog and each report body at both supported sizes: a screenshot of
// each to look at, and the layout check over each (texts inside the screen and whole words per line,
// labels inside their buttons, no two buttons on top of each other).
#include <gmock/gmock.h>

#include <algorithm>

#include "MessengerFixture.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

struct ScreenSize {
    int width, height;
};

class MessengerScreenshotTest : public MessengerFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    MessengerScreenshotTest() : MessengerFixture(GetParam().width, GetParam().height) {}

    void look(const std::string& what, const engine::Handle<WindowInterface>& window) {
        frames(2);
        screenshot("messenger-" + what);
        ASSERT_TRUE(window) << what;
        const auto found = support::layout::problems(*window, {0, 0, double(GetParam().width), double(GetParam().height)});
        EXPECT_THAT(found, IsEmpty()) << what;
    }
    void openReport(int type, const json& params) {
        navigation->closeUniqueMenu();
        user()["reports"] = {{"1", {{"reportId", 1}, {"type", type}, {"sendTime", 1767000000}, {"readed", 0}, {"loaded", true},
                                    {"params", params}}}};
        openMail();
        tapRow("reports", "1");
    }
};

TEST_P(MessengerScreenshotTest, ChatDialogsAndEveryReportBody) {
    json state = json::array();
    for (int i = 6; i >= 1; --i) {
        json m = line(i, i % 2 ? 8 : 57, i == 3 ? "A longer line that wraps over more than one line of the bubble, to see the wrap." : "Hello " + std::to_string(i),
                      1767000000 + i * 60);
        if (i == 5) m["params"]["ghf"] = 1;
        state.push_back(m);
    }
    user()["chat"] = state;
    openChat();
    look("chat", chat->mainWindow);

    for (int i = 1; i <= 4; ++i) user()["dialogs"][std::to_string(i)] = dialog(std::to_string(i), i % 2 ? 8 : 57, i % 2 ? 57 : 9, 1767000000 + i, i % 2);
    user()["mail"]["1"] = lines(6, 8, "1");
    for (auto& m : user()["mail"]["1"]) m["sendTime"] = 1767000000;
    user()["mail"]["1"][1]["userId"] = 57;
    navigation->closeUniqueMenu();
    openMail();
    mail->switchTabs("dialogs");
    look("dialogs", mail->mainWindow);
    tapRow("dialogs", "1");
    look("dialog", mail->messagesWindow);

    storeReports(6, 1);
    navigation->closeUniqueMenu();
    openMail();
    look("reports", mail->mainWindow);

    const auto reports = messengerData::everyReport();
    for (const auto& [type, params] : reports) {
        SCOPED_TRACE(type);
        openReport(type, params);
        look("report" + std::to_string(type), mail->reportMainWindow);
    }
    openReport(2, reports[1].second);
    mail->createMoreArmyInfoInterface(reports[1].second["userArmy"], reports[1].second["oponentArmy"]);
    look("details", mail->reportWindows.back());
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Every screen and window full (MessengerScreenData.h): long names and lines, fourteen rows and their
// more button, a paged dialog, ticked rows with the delete panel's count, every report body, the
// personal results and the details of a big army.
TEST_P(MessengerScreenshotTest, FullScreensKeepTheirLayout) {
    const auto check = [&](const std::string& what, const engine::Group& window) {
        frames(2);
        std::string name = what;
        std::replace(name.begin(), name.end(), ' ', '-');
        screenshot("messenger-full-" + name);
        EXPECT_THAT(support::layout::problems(window, {0, 0, double(GetParam().width), double(GetParam().height)}), IsEmpty()) << what;
    };
    messengerData::fillChat(user());
    openChat();
    ASSERT_TRUE(chat->mainWindow);
    check("chat", *chat->mainWindow);
    for (const auto& window : messengerData::chatWindows()) {
        navigation->openUniqueMenu("chatMenu", json::object());
        const auto* top = window.open(*chat);
        ASSERT_TRUE(top) << window.name;
        check(window.name, *top);
    }
    messengerData::fillMail(user());
    navigation->openUniqueMenu("mailMenu", json::object());
    ASSERT_TRUE(mail->mainWindow);
    check("reports", *mail->mainWindow);
    for (const auto& window : messengerData::mailWindows()) {
        navigation->openUniqueMenu("mailMenu", json::object());
        const auto* top = window.open(*mail);
        ASSERT_TRUE(top) << window.name;
        check(window.name, *top);
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MessengerScreenshotTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
