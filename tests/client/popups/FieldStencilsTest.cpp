/*
 * Exercises the popups opened on a map cell: a resource field, a free cell with its teleport, and
 * a camp. The fixture fills in the game data and the player, and a test wraps a field record with
 * field(), opens the popup and reads it back through text() and shownButtons(). Time moves only
 * when a test advances it or sets the clock, so countdowns can be checked to the second. Taps are
 * judged by what lands in sent and opened, which grow over a test unless it clears them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "StencilFixture.h"
#include "engine/display/Image.h"
#include "client/shell/ProgressBarClass.h"
#include "client/shell/GlobalHelpers.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FieldStencilsTest : public StencilFixture {
protected:
    // The tests lean on these values: stone for field 3, a price of 300 for item 41, a full
    // strength of 400 for camp 2 at level 3, and alliance 9 for the player. The notes start empty,
    // so the notes button begins below its limit.
    FieldStencilsTest() {
        DATA["resources"]["3"] = {{"variable", "stone"}};
        DATA["bonusesItems"] = {{"40", {{"bonusType", 10}, {"data", {{"random", 1}}}, {"goldPrice", 1}}},
                                {"41", {{"bonusType", 10}, {"imageId", "41"}, {"goldPrice", 300}}}};
        DATA["mapNpc"]["2"] = {{"imageId", "2"}, {"levels", {{"3", {{"count", 400}}}}}};
        USER->fields["alliance"] = {{"allianceId", 9}};
        USER->fields["mapNotes"] = nlohmann::json::array();
    }
    std::string text(const std::string& name) {
        auto* t = named(name);
        return t ? t->text() : "<none>";
    }
    // Lists the buttons present in the fixed order below, not in screen order. Comparing the whole
    // result therefore also proves that the other buttons are absent. A greyed button still
    // counts.
    std::vector<std::string> shownButtons() {
        std::vector<std::string> names;
        for (const char* name : {"attack", "exploration", "backTotown", "apply", "buyAndApply", "allianceHelpAttack"})
            if (named<KitButton>(name)) names.push_back(name);
        return names;
    }
    // The map's rewrite of an open field popup: new record, body emptied, built again.
    void rebuild(PopupClass& popup) {
        RootClass::clearGroup(popup.body());
        popup.fillBody();
    }
    // Puts the record in the shape the popups read: the cell's coordinates outside, the object's
    // own values under "info".
    nlohmann::json field(nlohmann::json info) { return {{"x", 5}, {"y", 3}, {"info", std::move(info)}}; }
};

// The gathering speed is 2 per second. After 10 seconds 20 are loaded and 1000 - 20 = 980 are
// left; after 90 seconds it is 180 and 820, which just fills the whole part of the capacity.
TEST_F(FieldStencilsTest, OwnGatheringCountsDownThenTheFieldTurnsFreeWithWhatIsLeft) {
    auto popup = openStencil("ri", field({{"id", 3}, {"level", 2}, {"userId", 7}, {"ownerName", "Я"}, {"marchId", 12},
                                          {"value", 1000}, {"currentResource", 0}, {"capacity", 180.7},
                                          {"remainingTime", 90}, {"gatheringSpeed", 2}}));
    ASSERT_TRUE(popup);
    EXPECT_EQ(text("owner"), "Я");
    EXPECT_EQ(text("load"), "0/180");  // a fractional capacity shows whole
    EXPECT_THAT(shownButtons(), ElementsAre("backTotown"));
    // Time is given in milliseconds, so this is 10 of the 90 seconds.
    advance(10'000);
    EXPECT_EQ(text("amountLeft"), "980");
    EXPECT_EQ(text("load"), "20/180");
    EXPECT_EQ(text("timeLeft"), string::timeFormat(80));
    advance(80'000);
    EXPECT_EQ(text("amountLeft"), "820");
    EXPECT_EQ(text("load"), "180/180");
    EXPECT_EQ(text("timeLeft"), string::timeFormat(0));
    // At zero the field still shows its load; one more second turns it free, and the 820 must
    // survive that change.
    advance(1000);
    EXPECT_EQ(text("owner"), "free");
    EXPECT_EQ(text("amountLeft"), "820");
    EXPECT_EQ(text("load"), "<none>");
    EXPECT_THAT(shownButtons(), ElementsAre("attack"));
    ASSERT_NE(named<KitButton>("attack"), nullptr);
    // With backTotown gone, the only button left has to stand in the middle of the screen.
    EXPECT_NEAR(named<KitButton>("attack")->contentBounds().centre().x, kW / 2, 1.0);
    // The countdown has to be dropped as well, or it would keep running on a field that nobody
    // gathers.
    EXPECT_FALSE(popup->timer);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(FieldStencilsTest, RebuildInPlaceKeepsOneCountdownAndTheFrameHeight) {
    auto popup = openStencil("ri", field({{"id", 3}, {"userId", 0}, {"value", 500}}));
    ASSERT_TRUE(popup);
    // Measured before any rebuild, while the field is still free, as the height that both rebuilds
    // must keep.
    const double height = popup->poupGroup()->contentBounds().height();
    EXPECT_THAT(shownButtons(), ElementsAre("attack"));
    for (int march : {12, 13}) {  // a march begins gathering, then another replaces it
        // A reference into the popup's own data, so fillBody sees the change. The update merges
        // keys: id and value stay, and the second pass replaces the marchId.
        auto& info = (*popup->data)["info"];
        info.update({{"userId", 7}, {"ownerName", "Я"}, {"marchId", march}, {"currentResource", 0},
                     {"remainingTime", 100}, {"gatheringSpeed", 1}, {"capacity", 100}});
        rebuild(*popup);
    }
    // At speed 1, five seconds leave 100 - 5 = 95 seconds and 500 - 5 = 495 units. A countdown
    // left over from the first rebuild could take its share a second time.
    advance(5000);
    EXPECT_EQ(text("timeLeft"), string::timeFormat(95));
    EXPECT_EQ(text("amountLeft"), "495");
    EXPECT_NEAR(popup->poupGroup()->contentBounds().height(), height, 1e-6);
    EXPECT_THAT(errors, IsEmpty());
}

// The player is userId 7 in alliance 9. The cases run through a free field, one held by an ally,
// one held by a stranger and the player's own, each with its buttons and flag picture. The last
// case gives the id as the string "7", which must still count as the player's.
TEST_F(FieldStencilsTest, FieldButtonsByOwnerAndTheirActions) {
    struct Case {
        nlohmann::json info;
        std::vector<std::string> buttons;
        std::string flag;
    };
    const std::vector<Case> cases = {
        {{{"userId", 0}}, {"attack"}, "g"},
        {{{"userId", 8}, {"allianceId", 9}, {"ownerName", "Друг"}}, {"attack", "exploration"}, "b"},
        {{{"userId", 8}, {"allianceId", 4}, {"ownerName", "Чужой"}}, {"attack", "exploration"}, "r"},
        {{{"userId", "7"}, {"marchId", 0}}, {"backTotown"}, "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.dump());
        // The case is const, so the id is added to a copy.
        auto info = c.info;
        info["id"] = 3;
        auto popup = openStencil("ri", field(info));
        EXPECT_EQ(shownButtons(), c.buttons);
        const auto* flag = named<engine::Image>("ownerIcon");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->source().path, "images/popup/mapResource/" + c.flag + ".png");
        popup->close();
    }
    // Own field without a march: "backTotown" does nothing; with one it recalls and closes.
    auto own = openStencil("ri", field({{"id", 3}, {"userId", 7}}));
    ASSERT_TRUE(tapNamed("backTotown"));
    EXPECT_TRUE(own->isOpen());
    // Nothing has been sent so far in this test, so the log needs no clearing before this check.
    EXPECT_THAT(sent, IsEmpty());
    own->close();
    own = openStencil("ri", field({{"id", 3}, {"userId", 7}, {"marchId", 12}, {"remainingTime", 5}}));
    ASSERT_TRUE(tapNamed("backTotown"));
    EXPECT_FALSE(own->isOpen());
    // Comparing the whole message proves that one recall went out and carried only the march's id.
    EXPECT_THAT(sent, ElementsAre(nlohmann::json{{"route", "marchCancel"}, {"p", {{"marchId", 12}}}}));

    auto other = openStencil("ri", field({{"id", 3}, {"userId", 8}}));
    ASSERT_TRUE(tapNamed("attack"));
    // No earlier tap in this test opened a menu, so the march menu has to be the first and only
    // entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["menu"], "marchMenu");
    EXPECT_EQ(opened[0]["data"]["commonMarchFlag"], true);
    EXPECT_FALSE(other->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

// Item 41 costs 300. One held is used even with no gold, exactly 300 is enough to buy, and 299
// leads to the offer instead of a request.
TEST_F(FieldStencilsTest, TeleportUsesTheItemHeldOrBuysItOnlyWithEnoughGold) {
    struct Case {
        double held, gold;
        std::string button;
        bool sends;
    };
    for (const Case& c : {Case{1, 0, "apply", true}, Case{0, 300, "buyAndApply", true}, Case{0, 299, "buyAndApply", false}}) {
        SCOPED_TRACE(c.button + " " + std::to_string(c.gold));
        sent.clear();
        USER->fields["bonusesItems"]["41"]["count"] = c.held;
        USER->fields["resources"]["6"]["value"] = c.gold;
        auto popup = openStencil("fli", {{"x", 5}, {"y", 3}});
        ASSERT_TRUE(popup);
        ASSERT_TRUE(tapNamed(c.button));
        // The popup closes on each of the three paths, also when the gold falls short.
        EXPECT_FALSE(popup->isOpen());
        if (c.sends) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]["route"], "useItem");
            EXPECT_EQ(sent[0]["p"]["itemId"], "41");
            EXPECT_EQ(sent[0]["p"]["additionalData"], (nlohmann::json{{"x", 5}, {"y", 3}}));
        } else {
            EXPECT_THAT(sent, IsEmpty());
            ASSERT_NE(named("question"), nullptr);  // the out-of-gold offer
            EXPECT_NE(named<KitButton>("button1"), nullptr);
            // Answers no, so the offer does not stay on the stage for the lookups that follow.
            tapNamed("button2");
        }
    }

    // Without a teleport item in the game data there is nothing to use or to sell.
    DATA["bonusesItems"] = nlohmann::json::object();
    // Gold is plentiful here, so a missing button can only come from the missing item.
    USER->fields["resources"]["6"]["value"] = 1000;
    sent.clear();
    auto bare = openStencil("fli", {{"x", 5}, {"y", 3}});
    ASSERT_TRUE(bare);
    EXPECT_EQ(named<KitButton>("apply"), nullptr);
    EXPECT_EQ(named<KitButton>("buyAndApply"), nullptr);
    EXPECT_FALSE(tapNamed("buyAndApply"));
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
    // Nor a picture: no item is no ".png" file drawn as a placeholder.
    std::vector<std::string> pictures;
    // A std::function because the lambda calls itself for nested groups; it captures its own
    // variable by reference, so it must not outlive this scope.
    const std::function<void(const engine::Group&)> walk = [&](const engine::Group& group) {
        for (const auto& child : group.children()) {
            if (auto* image = dynamic_cast<const engine::Image*>(child.get())) pictures.push_back(image->source().path);
            if (auto* inner = engine::Group::from(child.get())) walk(*inner);
        }
    };
    walk(*bare->poupGroup());
    // An empty item id would still leave the folder in the path, so searching for the folder finds
    // such a picture whatever the file name.
    for (const auto& path : pictures) EXPECT_EQ(path.find("bonusesItems/"), std::string::npos) << path;
}

TEST_F(FieldStencilsTest, NotesButtonSendsBelowTheLimitAndOpensTheLimitPopupAtIt) {
    DATA["constants"] = {{"usersMapNotesCount", 1}};
    // The limit of one note is written into DATA first and then taken over by CONSTANT, before any
    // popup is built.
    CONSTANT->updateFromServer();
    for (const char* code : {"ri", "fli", "ni"}) {
        SCOPED_TRACE(code);
        sent.clear();
        USER->fields["mapNotes"] = nlohmann::json::array();
        auto popup = openStencil(code, field({{"id", 3}, {"userId", 0}, {"level", 3}}));
        auto* notes = named<KitButton>("notesButton");
        ASSERT_NE(notes, nullptr);
        ASSERT_TRUE(tapNamed("notesButton"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["route"], "addMapNotes");
        // The note's title is the code of the popup it was sent from, so the loop also shows that
        // each popup sends its own.
        EXPECT_EQ(sent[0]["p"]["title"], code);
        // The button greys after the first tap, which keeps a second tap from sending the same
        // note again.
        EXPECT_FALSE(notes->_isEnabled);
        popup->close();

        // One note against a limit of one: the limit counts as reached at equality, not only
        // beyond it.
        USER->fields["mapNotes"] = {{{"x", 1}}};
        popup = openStencil(code, field({{"id", 3}, {"userId", 0}, {"level", 3}}));
        notes = named<KitButton>("notesButton");
        // The field popup greys it at the limit; the others open the limit popup.
        if (std::string(code) == "ri") {
            EXPECT_FALSE(notes->_isEnabled);
        } else {
            ASSERT_TRUE(tapNamed("notesButton"));
            // The log was not cleared after the first tap, so a size of 1 means this tap sent
            // nothing.
            EXPECT_EQ(sent.size(), 1u);
            EXPECT_TRUE(named("question"));
            // The limit popup lies over the cell's popup and is closed first.
            tapNamed("closeButton");
        }
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

// The bar runs from the camp's remaining count of 100 to the 400 its level has in the game data,
// so a quarter is filled.
TEST_F(FieldStencilsTest, CampBarShowsTheStrengthLeftAndTheTimeFollowsTheWallClock) {
    auto popup = openStencil("ni", field({{"id", 2}, {"level", 3}, {"count", 100}, {"remainingTime", 65}}));
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->progress);
    EXPECT_EQ(popup->progress->maxValue, 400);
    EXPECT_EQ(popup->progress->currentValue, 100);
    EXPECT_THAT(shownButtons(), ElementsAre("attack", "allianceHelpAttack"));
    ASSERT_NE(named<KitButton>("allianceHelpAttack"), nullptr);
    // shownButtons lists it, yet it must not be usable.
    EXPECT_FALSE(named<KitButton>("allianceHelpAttack")->_isEnabled);
    advance(100);
    // The wall clock jumps 20 seconds while hardly any frame time passes. 65 - 20 = 45 shows that
    // the time left is worked out from the clock and not by counting ticks.
    clock.setWallSeconds(clock.wallSeconds() + 20);  // the device slept
    advance(100);
    EXPECT_EQ(text("timeLeft"), string::timeFormat(45));
    ASSERT_TRUE(tapNamed("attack"));
    EXPECT_EQ(opened.at(0)["data"]["objectType"], 7);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
