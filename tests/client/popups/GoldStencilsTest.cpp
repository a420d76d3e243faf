/*
 * Checks the two popups that stand between a player and spending gold: the out-of-gold offer and
 * the payment confirmation. Each test opens one, taps an answer and counts what followed, either
 * showings of the store or runs of the payment function. The confirmation's tick box writes a
 * setting to the settings file, and later payments consult it, so the last test follows that
 * setting through several popups in a fixed order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"
#include "client/shell/GamePieces.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/Checkbox.h"
#include "client/uikit/GameDesignClass.h"
#include "client/uikit/KitConstants.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

class GoldStencilsTest : public StencilFixture {
protected:
    // Parses the stored document anew on each call, so it shows what was written and not what the
    // kit holds in memory. The document has to exist, since at() throws for a missing one.
    nlohmann::json savedSettings() { return nlohmann::json::parse(files.documents.at("settings")); }
};

TEST_F(GoldStencilsTest, OutOfGoldOffersOnlyYesAndNoAndYesOpensTheGoldStore) {
    struct Case {
        const char* tapped;
        int storeShows;
    };
    for (const Case& c : {Case{"button1", 1}, Case{"button2", 0}, Case{"closeButton", 0}}) {
        SCOPED_TRACE(c.tapped);
        // The store double outlives the pass, so its counter starts from zero for each answer.
        store->shows = 0;
        PopupOptions options;
        options.mainTitle = "noGold";
        options.question = "noGoldQuestion";
        options.stencil = "opm";
        bool callerButtonRan = false;
        // The caller brings a button "1" of its own and an extra "3". Both must give way: only yes
        // and no remain, and the caller's action never runs.
        options.buttons["1"] = {"mine", [&] { callerButtonRan = true; }};
        options.buttons["3"] = {"extra", {}};
        auto popup = open(std::move(options));
        ASSERT_TRUE(popup);
        ASSERT_EQ(popup->interfaceButtons.size(), 2u);
        EXPECT_EQ(popup->interfaceButtons.at("1")->getLabel(), "yes");
        EXPECT_EQ(popup->interfaceButtons.at("2")->getLabel(), "no");
        ASSERT_TRUE(popup->ui.question);
        EXPECT_EQ(popup->ui.question->text(), "noGoldQuestion");
        ASSERT_TRUE(tapNamed(c.tapped));
        // Only yes leads to the store; no and the close button just close the popup.
        EXPECT_EQ(store->shows, c.storeShows);
        EXPECT_FALSE(callerButtonRan);
        EXPECT_FALSE(popup->isOpen());
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(GoldStencilsTest, ConfirmationPaysOnlyOnYesAndShowsZeroWithoutAPrice) {
    struct Case {
        const char* tapped;
        int paid;
    };
    for (const Case& c : {Case{"button1", 1}, Case{"button2", 0}, Case{"closeButton", 0}}) {
        SCOPED_TRACE(c.tapped);
        int paid = 0;
        // The data has no goldPrice at all, and the price line must then read "0" rather than stay
        // empty.
        auto popup = openStencil("abbg", nlohmann::json::object(), [&] { ++paid; });
        ASSERT_TRUE(popup);
        EXPECT_EQ(named("goldPrice")->text(), "0");
        ASSERT_TRUE(tapNamed(c.tapped));
        // The counter starts at zero in each pass, so yes has to pay exactly once and the other
        // two answers not at all.
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(popup->isOpen());
    }
    auto priced = openStencil("abbg", {{"goldPrice", 250}});
    EXPECT_EQ(named("goldPrice")->text(), "250");
    EXPECT_THAT(errors, IsEmpty());
}

// What the player reads before paying: the question, the price line and the ask-no-more row each
// centred as a whole on the frame, the box right of its label rather than over its last letters.
TEST_F(GoldStencilsTest, ConfirmationAsksItsQuestionOverACentredPriceAndABoxBesideItsLabel) {
    auto popup = openStencil("abbg", {{"goldPrice", 1500}}, [] {});
    ASSERT_TRUE(popup);
    EXPECT_THAT(textsUnder(*popup->body()), Contains(translate("saveBuyByGoldPopupQuestion")));
    auto* price = named("goldPrice");
    auto* box = named<Checkbox>("askNoMore");
    ASSERT_TRUE(price && price->parent() && box && box->parent() && popup->ui.left_up_border && popup->ui.right_up_border);
    // The frame's middle is taken from its outer edges: the left edge of the left border and the
    // right edge of the right one.
    const double middle = (popup->ui.left_up_border->contentBounds().xMin + popup->ui.right_up_border->contentBounds().xMax) / 2;
    // The parents are measured because price and box each share a row with other parts; centring
    // either alone would leave the row off centre.
    for (const engine::Group* row : {price->parent(), box->parent()}) {
        const auto bounds = row->contentBounds();
        EXPECT_NEAR((bounds.xMin + bounds.xMax) / 2, middle, 1) << (row == box->parent() ? "ask-no-more row" : "price line");
    }
    const engine::Text* label = nullptr;
    // The label is found by type among the row's direct children; with several texts the last one
    // would win.
    for (const auto& child : box->parent()->children())
        if (auto* text = dynamic_cast<const engine::Text*>(child.get())) label = text;
    ASSERT_TRUE(label);
    EXPECT_GE(box->contentBounds().xMin, label->contentBounds().xMax);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(GoldStencilsTest, AskNoMoreWritesTheSettingsFileAtOnceAndLaterPaymentsGoUnasked) {
    GameDesignClass kit;
    int paid = 0;

    // Ticked and unticked: asked again, and the file was written on each tap.
    auto popup = openStencil("abbg", {{"goldPrice", 5}}, [&] { ++paid; });
    auto* box = named<Checkbox>("askNoMore");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isOn);
    // The box lies under the yes/no pair.
    EXPECT_GT(box->contentBounds().yMin, popup->interfaceButtons.at("1")->_view->contentBounds().yMax);
    // Earlier writes are left out of the count by comparing with the number at this point.
    const int writesBefore = files.writeCount;
    ASSERT_TRUE(tapNamed("askNoMore"));
    // The stored value is the reverse of the tick: 0 when ticked, meaning do not ask, and 1 when
    // the question should come again.
    EXPECT_EQ(savedSettings()["saveBuyByGoldPopup"], 0);
    ASSERT_TRUE(tapNamed("askNoMore"));
    // Two taps make two writes, so nothing waits for the popup to close.
    EXPECT_EQ(files.writeCount, writesBefore + 2);
    EXPECT_EQ(savedSettings()["saveBuyByGoldPopup"], 1);
    EXPECT_TRUE(popup->isOpen());
    ASSERT_TRUE(tapNamed("button2"));

    // Ticked, then no: nothing spent now, and the next payment runs without a question.
    popup = openStencil("abbg", {{"goldPrice", 5}}, [&] { ++paid; });
    ASSERT_TRUE(tapNamed("askNoMore"));
    ASSERT_TRUE(tapNamed("button2"));
    // Both popups share this counter, and both were answered with no.
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(savedSettings()["saveBuyByGoldPopup"], 0);
    // Before "::" the name kit means the namespace, although the local object has the same name.
    EXPECT_FALSE(kit::askBeforeSpendingGold());
    const size_t objects = stage->allObjects().size();
    // With the setting at 0 the function runs during this call, so paid is already 1 on the next
    // line and the stage has gained no object.
    createAskBuyByGoldPopup({.goldPrice = 5, .func = [&] { ++paid; }});
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(stage->allObjects().size(), objects);  // no popup
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
