// The chat, the dialog list, a dialog and each report body at both supported sizes: a screenshot of
// each to look at, and the layout check over each (texts inside the screen and whole words per line,
// labels inside their buttons, no two buttons on top of each other).
#include <gmock/gmock.h>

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

    const json side = {{"name", "Rok the Bold"}, {"ava", 2}, {"rang", 2}, {"xp", 40}, {"power", 120}};
    const json own = {{"name", "Guest"}, {"ava", 1}, {"rang", ""}, {"xp", 12}, {"power", 30}};
    const json army = {{"1", {{"a", 100}, {"d", 30}, {"w", 10}}}, {"3", {{"a", 20}, {"d", 4}, {"w", 1}}}};
    const json resources = {{"1", {{"value", 1500}}}, {"2", {{"value", 80}}}, {"6", {{"value", 12}}}};
    const json cell = {{"x", 1003}, {"y", 996}, {"userX", 1000}, {"userY", 1000}};
    const auto with = [&](json params) {
        params.update(cell);
        return params;
    };
    const std::vector<std::pair<int, json>> reports = {
        {1, with({{"result", 1}, {"userId", 57}, {"oponentId", 8}, {"target", "Rok the Bold"}, {"userInfo", own}, {"oponentInfo", side},
                  {"userArmy", army}, {"oponentArmy", army}, {"resources", resources}, {"heroCaptured", 0}})},
        {2, with({{"result", 0}, {"userId", 8}, {"oponentId", 57}, {"userHelpUser", 9}, {"target", "Rok the Bold"}, {"userInfo", side},
                  {"oponentInfo", own}, {"userArmy", army}, {"oponentArmy", army}, {"resources", resources}, {"privateInfo", own},
                  {"privateArmy", army}, {"privateResources", resources}})},
        {3, with({{"result", 2}, {"userId", 57}, {"target", "Ivo"}, {"resources", resources}})},
        {4, with({{"result", 3}, {"target", "Ivo"}, {"units", {{"1", {{"count", 40}}}, {"3", {{"count", 12}}}}}})},
        {5, with({{"result", 4}, {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 2}, {"resources", resources}})},
        {6, with({{"result", 4}, {"target", "Ivo"}, {"units", {{"1", {{"count", 40}}}}}})},
        {7, with({{"result", 8}, {"marchType", 2}, {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 3}})},
        {8, with({{"result", "8.1"}, {"userId", 57}, {"target", "Ivo"},
                  {"userInfo", {{"userHeroId", 3}, {"userName", "Ivo"}, {"userLevel", 7}, {"userAllianceName", "Northern Wolves"}}},
                  {"resources", {{"1", 5200}, {"2", 3100}}},
                  {"unitsInfo", {{"unitsTotalCount", 140}, {"unitsTypesCount", {{"1", 100}, {"3", 40}}}, {"unitsNamesCount", {{"1", 100}}}}},
                  {"bonuses", {{"1", 5}}}, {"buildings", {{"1", 6}, {"7", 4}}}})},
        {9, with({{"result", 1}, {"npcId", "1"}, {"npcLevel", 5}, {"userInfo", own}, {"oponentInfo", {{"ava", 1}, {"npcHealth", 29}}},
                  {"userArmy", army}, {"resources", resources},
                  {"itemsData", json::array({{{"itemType", "chests"}, {"itemId", "1"}, {"count", 1}},
                                             {{"itemType", "accelerators"}, {"itemId", "1"}, {"count", 2}}})}})},
    };
    for (const auto& [type, params] : reports) {
        SCOPED_TRACE(type);
        openReport(type, params);
        look("report" + std::to_string(type), mail->reportMainWindow);
    }
    openReport(2, reports[1].second);
    mail->createMoreArmyInfoInterface(army, army);
    look("details", mail->reportWindows.back());
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Every screen and window full: long names and lines, ten rows and their more button, a paged
// dialog, a ticked row with the delete panel's count, the personal results and the details of a big army.
TEST_P(MessengerScreenshotTest, FullScreensKeepTheirLayout) {
    const auto check = [&](const std::string& what, const engine::Handle<WindowInterface>& window) {
        frames(2);
        ASSERT_TRUE(window) << what;
        EXPECT_THAT(support::layout::problems(*window, {0, 0, double(GetParam().width), double(GetParam().height)}), IsEmpty()) << what;
    };
    const std::string longName = "Святослав Великолепный Третий";
    const std::string longText = "Завтра на рассвете идём на лагерь разбойников у северной реки, берите всех, кто свободен, и катапульты.";
    json state = json::array(), alliance = json::array();
    for (int i = 14; i >= 1; --i) {
        json m = line(i, i % 3 ? 8 : 57, i % 2 ? longText : "Да", 1767000000 + i * 60);
        m["params"]["login"] = longName;
        m["params"]["ghf"] = i % 2;
        state.push_back(m);
        alliance.push_back(m);
    }
    alliance[2]["params"]["systemMessageId"] = 3;
    alliance[2]["params"]["systemMessageParams"] = {{"login", longName}, {"rang", 3}};
    user()["chat"] = state;
    user()["alliance"] = {{"inAllianceFlag", true}, {"allianceId", 44}, {"chat", alliance}};
    openChat();
    check("chat", chat->mainWindow);
    chat->switchTabs("alliance");
    check("alliance chat", chat->mainWindow);

    for (int i = 1; i <= 14; ++i) {
        json d = dialog(std::to_string(i), i % 2 ? 8 : 57, i % 2 ? 57 : 9, 1767000000 + i, i % 3 ? 0 : 12);
        d["message"] = longText;
        d["params"] = {{"login", longName}, {"addressee", longName}};
        user()["dialogs"][std::to_string(i)] = d;
        user()["mail"][std::to_string(i)] = lines(14, 8, std::to_string(i));
    }
    for (auto& m : user()["mail"]["14"]) {
        m["message"] = longText;
        m["params"]["login"] = longName;
    }
    storeReports(14, 1);
    for (auto& [id, r] : user()["reports"].items()) r["params"].update({{"userId", 57}, {"target", longName + " " + longName}});
    navigation->closeUniqueMenu();
    openMail();
    mail->markAllObjects("reports", true, "14");
    check("reports", mail->mainWindow);
    mail->switchTabs("dialogs");
    mail->markAllObjects("dialogs", true, "14");
    check("dialogs", mail->mainWindow);
    tapRow("dialogs", "14");
    check("dialog", mail->messagesWindow);

    json army = json::object();
    for (const auto& [id, unit] : DATA["units"].items()) army[id] = {{"a", 123456}, {"d", 23456}, {"w", 3456}};
    const json side = {{"name", longName}, {"ava", 2}, {"rang", 2}, {"xp", 123456}, {"power", 654321}};
    json resources = json::object();
    for (const auto& [id, resource] : DATA["resources"].items()) resources[id] = {{"value", 987654321}};
    openReport(2, {{"result", 0}, {"userId", 8}, {"oponentId", 9}, {"userHelpOponent", 57}, {"target", longName}, {"x", 1003},
                   {"y", 996}, {"userInfo", side}, {"oponentInfo", side}, {"userArmy", army}, {"oponentArmy", army},
                   {"resources", resources}, {"privateInfo", side}, {"privateArmy", army}, {"privateResources", resources}});
    check("alliance attack", mail->reportMainWindow);
    mail->createWarPrivateReportInterface();
    check("personal results", mail->reportWindows.back());
    mail->createMoreArmyInfoInterface(army, army);
    check("details", mail->reportWindows.back());
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MessengerScreenshotTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
