/*
 * Drives popups that offer a list of choices: the account actions, the king's actions and the
 * ratings filter. The tests open a popup by its stencil code, find its rows by name, compare their
 * bounds to prove the order on screen, then tap one. What comes back is caught in local vectors or
 * in screen doubles, so a test can tell which listener ran and with what argument. A pick closes
 * the popup, so the loops open a new one for each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenDoubles.h"
#include "StencilFixture.h"
#include "client/ports/Navigation.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChoiceListStencilsTest : public StencilFixture {};

TEST_F(ChoiceListStencilsTest, AGuestSeesHisKingsNameAndTwoActionsARegisteredPlayerHisAddressAndThree) {
    struct Case {
        int userType;
        std::string name;
        std::vector<std::string> actions;
    };
    // Name and address are both set for both cases, so the text shown depends on userType alone.
    USER->fields["login"] = "Король";
    USER->fields["email"] = "k@example.org";
    for (const auto& [userType, name, actions] : std::vector<Case>{
             {1, "Король", {"changeProfile", "changeAccount"}},
             {2, "k@example.org", {"changeProfile", "changeAccount", "newAccount"}}}) {
        SCOPED_TRACE(userType);
        USER->fields["userType"] = userType;
        auto popup = openStencil("sap");
        ASSERT_TRUE(popup);
        EXPECT_EQ(named("accountName")->text(), name);
        // Carries the bottom edge of the last row seen. Each button must start strictly below it,
        // which proves both the order and that no rows overlap.
        double above = named("accountName")->contentBounds().yMax;
        for (const auto& action : actions) {
            auto* button = named<KitButton>(action);
            ASSERT_TRUE(button) << action;
            EXPECT_GT(button->contentBounds().yMin, above);
            above = button->contentBounds().yMax;
        }
        // The loop above proves only that the expected buttons exist; this also proves that
        // userType 1 gets no newAccount.
        EXPECT_EQ(named<KitButton>("newAccount") != nullptr, actions.size() == 3);
        // Nothing was tapped, so the popup is still open; it is closed to keep the next case's
        // lookups by name from finding its rows.
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ChoiceListStencilsTest, TheChosenActionGoesBackToTheOpenerAndThePopupGoesWithoutItsCloseAction) {
    USER->fields["userType"] = 2;
    std::vector<std::string> chosen;
    PopupOptions options;
    options.stencil = "sap";
    options.data = std::make_shared<nlohmann::json>(nlohmann::json::object());
    // The options are moved into open, so a second pointer to the same json is kept to see
    // afterwards whether the popup wrote into it.
    auto data = options.data;
    bool closedByCloseFunc = false;
    options.closeFunc = [&] { closedByCloseFunc = true; };
    // The choice is stored as dumped text, so the comparison covers its whole content and an extra
    // key would fail it.
    options.dataFunctions["func"] = [&](const nlohmann::json& choice) { chosen.push_back(choice.dump()); };
    auto popup = open(std::move(options));
    ASSERT_TRUE(tapNamed("changeAccount"));
    EXPECT_THAT(chosen, ElementsAre(R"({"type":"changeAccount"})"));
    EXPECT_EQ(*data, nlohmann::json::object()) << "the choice is the function's argument, not written into data";
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(closedByCloseFunc);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ChoiceListStencilsTest, KingActionsRunTheirOwnListenerInListOrderAndClose) {
    // A pick closes the popup, so each action needs a popup of its own.
    for (const std::string pick : {"changeLogin", "changeAvatar"}) {
        std::vector<std::string> ran;
        PopupOptions options;
        options.stencil = "hck";
        // An array keeps its order, and that is the order expected on screen. Each name serves
        // twice: as the key of its listener in dataActions and, with "Button" added, as the name
        // of its button.
        options.data = std::make_shared<nlohmann::json>(nlohmann::json{
            {{"name", "changeLogin"}, {"title", "Сменить имя"}}, {{"name", "changeAvatar"}, {"title", "Сменить портрет"}}});
        options.dataActions["changeLogin"] = [&] { ran.push_back("name form"); };
        options.dataActions["changeAvatar"] = [&] { ran.push_back("avatar choice"); };
        auto popup = open(std::move(options));
        ASSERT_TRUE(popup);
        EXPECT_LT(named<KitButton>("changeLoginButton")->contentBounds().yMax,
                  named<KitButton>("changeAvatarButton")->contentBounds().yMin);
        ASSERT_TRUE(tapNamed(pick + "Button"));
        // Exactly one entry is expected, so the other listener running as well would fail too.
        EXPECT_THAT(ran, ElementsAre(pick == "changeLogin" ? "name form" : "avatar choice"));
        EXPECT_FALSE(popup->isOpen());
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ChoiceListStencilsTest, TheRatingsFilterListsTheKindsByPositionAndSwitchesTheScreenOnlyToAnotherKind) {
    // Neither the order written here nor the alphabetical one (attackWin, help, power) matches the
    // positions, so only sorting by position gives attackWin, power, help.
    DATA["ratings"] = {{"power", {{"position", 2}}}, {"attackWin", {{"position", 1}}}, {"help", {{"position", 3}}}};
    auto navigation = std::make_shared<NavigationLog>();
    services().install<Navigation>(navigation);
    // The ratings screen is reached by its name in the registry, not as whatever unique menu is shown.
    HookedScreen ratings, shown;
    // The log gets plain pointers to these locals, which therefore have to outlive the taps below.
    navigation->registered["ratingsMenu"] = &ratings;
    navigation->uniqueMenu = &shown;
    struct Case {
        const char* tapped;
        std::vector<nlohmann::json> switched;
    };
    // The popup opens with attackWin as the current kind. Tapping attackWin must reach no screen,
    // while tapping help must make one setRatingsFilter call.
    for (const auto& c : std::vector<Case>{{"attackWinFilter", {}}, {"helpFilter", {{{"setRatingsFilter", "help"}}}}}) {
        SCOPED_TRACE(c.tapped);
        auto popup = openStencil("rf", {{"currentRating", "attackWin"}});
        ASSERT_TRUE(popup);
        std::vector<std::pair<double, std::string>> rows;
        for (const char* kind : {"power", "attackWin", "help"}) {
            auto* box = named<Checkbox>(std::string(kind) + "Filter");
            ASSERT_NE(box, nullptr);
            // The tick becomes part of the row's text, so one comparison checks both the order and
            // that only the current kind is ticked.
            rows.emplace_back(box->contentBounds().yMin, kind + std::string(box->isOn ? " ticked" : ""));
        }
        // Pairs sort by their first member, here the top edge, which puts the rows in order from
        // top to bottom.
        std::sort(rows.begin(), rows.end());
        // The expected pairs borrow the measured heights, so only the texts are really compared.
        EXPECT_THAT(rows, ElementsAre(std::pair{rows[0].first, std::string("attackWin ticked")},
                                      std::pair{rows[1].first, std::string("power")},
                                      std::pair{rows[2].first, std::string("help")}));
        ASSERT_TRUE(tapNamed(c.tapped));
        EXPECT_EQ(ratings.calls, c.switched);
        EXPECT_TRUE(shown.calls.empty());
        EXPECT_FALSE(popup->isOpen());
        // The double outlives the pass, so its calls are emptied for the next case.
        ratings.calls.clear();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ChoiceListStencilsTest, TheRatingsFilterScrollsWhenTheKindsOutgrowHalfTheScreen) {
    // Thirty kinds are meant to need more room than half the screen, which is what brings up the
    // scroll bar.
    for (int i = 1; i <= 30; ++i) DATA["ratings"]["kind" + std::to_string(i)]["position"] = i;
    auto popup = openStencil("rf", {{"currentRating", "kind1"}});
    ASSERT_TRUE(popup);
    auto* list = named<ScrollView>("ratingsFilter");
    ASSERT_NE(list, nullptr);
    advance(10);  // the list measures itself on a later turn
    EXPECT_GT(list->scrollHeight(), kH * 0.5);
    // The upper bound is twice the screen's height; a wrongly measured list that came out far too
    // tall would pass the lower bound alone.
    EXPECT_LT(list->scrollHeight(), kH * 0.5 * 4);
    EXPECT_TRUE(list->scrollBar()) << "its scroll bar shows";
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
