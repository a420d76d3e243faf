/*
 * Opens popups through the installed service, from JSON records and from the kit's helpers, and
 * checks what reaches the stage. A record carries the texts and button titles, while callbacks
 * travel beside it, matched to the buttons by key. The tests then find the popup on the stage, tap
 * its buttons by object name and look at which callbacks ran. A null result from shown() serves as
 * the proof that a popup has closed.
 */
#include "client/popups/ShowPopup.h"
#include "client/popups/PopupStencils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "client/shell/GamePieces.h"
#include "client/Services.h"
#include "client/ports/Popups.h"
#include "client/shop/GoldPopupStencils.h"
#include "client/uikit/GameDesignClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ShowPopupTest : public PopupFixture {
protected:
    // The real popup service, as start-up installs it.
    ShowPopupTest() { installPopupService(); }
    // Runs before the base destructor, so the service is gone by the time the global groups and
    // the stencil table are cleared.
    ~ShowPopupTest() override { services().uninstall<Popups>(); }

    // The popup shown last, from the stage.
    std::shared_ptr<PopupClass> shown() {
        // The last match is taken as the newest popup. The returned pointer shares ownership, so a
        // popup held by a test can still be inspected after it closes.
        auto groups = stage->root().findAllByName("popup");
        if (groups.empty()) return nullptr;
        return groups.back().as<PopupRootGroup>()->popup;
    }
};

// The server link's network-error popup: {"mainTitle", "buttons": {"1": {"title"}}} and its actions.
TEST_F(ShowPopupTest, TheLinksNetworkErrorPopupRunsReconnectOrItsCloseFunc) {
    const nlohmann::json options = {{"mainTitle", "Network error"}, {"buttons", {{"1", {{"title", "Reconnect"}}}}}};
    std::vector<std::string> ran;
    // Builds a new set of callbacks for each popup; all of them write to the same list, which
    // therefore keeps growing over both halves of the test.
    const auto actions = [&] {
        PopupActions made;
        made.buttons["1"] = [&] { ran.push_back("reconnect"); };
        made.closeFunc = [&] { ran.push_back("closeFunc"); };
        return made;
    };

    showPopup(options, actions());
    auto popup = shown();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ui.mainTitle->text(), "Network error");
    EXPECT_EQ(popup->interfaceButtons.at("1")->getLabel(), "Reconnect");
    ASSERT_TRUE(stage->input().tapNamed("button1"));
    // The button's own action runs and the popup closes without closeFunc, which is kept for the
    // close button.
    EXPECT_THAT(ran, ElementsAre("reconnect"));
    EXPECT_FALSE(shown());

    showPopup(options, actions());
    ASSERT_TRUE(stage->input().tapNamed("closeButton"));
    EXPECT_THAT(ran, ElementsAre("reconnect", "closeFunc"));
    EXPECT_FALSE(shown());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ShowPopupTest, RecordFieldsTakeTheirDefaultsWhenAbsentOrOfAnotherType) {
    // The title is an object instead of a string, so no title is made. bgAlpha is given as a
    // string and still ends up as the number 0.7.
    showPopup({{"question", "Text"}, {"bgAlpha", "0.7"}, {"bgColor", {0, 0, 0}}, {"mainTitle", {{"odd", 1}}}}, {});
    auto popup = shown();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->ui.mainTitle);
    EXPECT_EQ(popup->ui.question->text(), "Text");
    EXPECT_DOUBLE_EQ(popup->bgAlpha, 0.7);
    EXPECT_EQ(popup->bgColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(popup->interfaceButtons.empty());
    // A record without data still yields a data object, an empty one, so stencils can read it
    // without a null check.
    ASSERT_TRUE(popup->data);
    EXPECT_TRUE(popup->data->empty());
}

TEST_F(ShowPopupTest, AStencilPopupShowsTheQuestionAboveItsBody) {
    // The stencil has to be in the table before a popup can be opened by its code.
    registerGoldPopupStencils(popupStencils());
    services().port<Popups>().openPopup("noGold", "opm", {{"question", "Top it up?"}}, nullptr);
    auto popup = shown();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->ui.question);
    EXPECT_EQ(popup->ui.question->text(), "Top it up?");
    ASSERT_TRUE(popup->ui.buttonsGroup);
    EXPECT_LT(popup->ui.question->y, popup->ui.buttonsGroup->y);
    // The call names no buttons, so both are added on the way by the stencil popup itself.
    EXPECT_EQ(popup->interfaceButtons.size(), 2u);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ShowPopupTest, TheKitsGoldQuestionAndInDevelopingPopupOpenRealPopups) {
    nlohmann::json seenData;
    // A small stencil takes the place of the real body: it copies the data it was given and calls
    // the action at once, so spent is already 1 when the popup has opened.
    popupStencils().add("abbg", [&](PopupClass& popup) {
        seenData = *popup.data;
        popup.dataActions.at("func")();
    });
    GameDesignClass kit;
    int spent = 0;
    createAskBuyByGoldPopup({.goldPrice = 50, .func = [&] { ++spent; }});
    auto gold = shown();
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->stencil, "abbg");
    EXPECT_EQ(gold->mainTitle, "saveBuyByGoldPopup");  // the key itself while no language is loaded
    // Only the price is in the data; func arrives through dataActions, as JSON cannot hold a
    // callable.
    EXPECT_EQ(seenData, (nlohmann::json{{"goldPrice", 50}}));
    EXPECT_EQ(spent, 1);
    // Closed so that the next popup is the only one shown() can find.
    gold->close();

    kit.inDevelopingPopup({.question = "Soon"});
    auto plain = shown();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ui.question->text(), "Soon");
    EXPECT_TRUE(plain->interfaceButtons.empty());
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
