/*
 * Tests the popups that open from a castle on the map: the castle itself ("ci"), scouting ("cisp")
 * and the kings held captive ("kic"). Tests set the player's alliance, research and queues in USER
 * and the prices and queue types in DATA, open a popup with the castle's info and tap buttons by
 * name. The outcome shows in the requests sent, the menus opened or the question left on top.
 * Whether the castle popup closes depends on that outcome, so most tests check it as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenDoubles.h"
#include "StencilFixture.h"
#include "client/ports/Navigation.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/LoadingClass.h"
#include "client/uikit/KitConstants.h"
#include "client/shell/TranslateClass.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class CastleStencilsTest : public StencilFixture {
protected:
    // L is global and has to exist before a castle popup is used, since going home raises its
    // overlay; the destructor drops it again for the next test.
    CastleStencilsTest() { L = LoadingClass::create(); }
    ~CastleStencilsTest() override { L.reset(); }
    // The castle popup's buttons, each with whether it is enabled.
    std::vector<std::string> buttons() {
        std::vector<std::string> shown;
        // The result follows the order of this list, not the layout on screen. Missing buttons are
        // skipped and disabled ones are marked, so a single comparison covers both.
        for (const char* name : {"toCastle", "profile", "allianceHelpResource", "allianceHelpUnits", "exploration",
                                 "attack", "allianceHelpAttack", "inviteToAlliance", "invitedUser", "kingsInCaptivity"})
            if (auto* b = named<KitButton>(name)) shown.push_back(std::string(name) + (b->_isEnabled ? "" : " (grey)"));
        return shown;
    }
    std::shared_ptr<PopupClass> castle(nlohmann::json info) {
        return openStencil("ci", {{"x", 13}, {"y", 14}, {"k", 1}, {"info", std::move(info)}});
    }
};

TEST_F(CastleStencilsTest, ButtonsFollowTheOwnerAndThePlayersAlliance) {
    struct Case {
        const char* what;
        nlohmann::json alliance;  // the player's
        nlohmann::json info;      // the castle's
        std::vector<std::string> buttons;
    };
    const nlohmann::json rank2 = {{"inAllianceFlag", 1}, {"allianceId", 9}, {"userInfo", {{"rang", 2}}}};
    const nlohmann::json rank3 = {{"inAllianceFlag", 1}, {"allianceId", 9}, {"userInfo", {{"rang", 3}}}};
    // The player is user 7, and a castle without an allianceId belongs to a loner. The ally's id
    // comes as text and must match the numeric 9. Joint attack is grey without an alliance of
    // one's own, and inviting shows only for loners, enabled from rank 3. A loner already invited
    // gets a disabled button in place of the invitation.
    const std::vector<Case> cases = {
        {"own castle", rank3, {{"userId", 7}, {"kingsInCaptivityFlag", 1}}, {"toCastle", "kingsInCaptivity"}},
        {"ally", rank3, {{"userId", 8}, {"allianceId", "9"}}, {"profile", "allianceHelpResource", "allianceHelpUnits"}},
        {"stranger, no alliance of mine", nlohmann::json::object(), {{"userId", 8}},
         {"profile", "exploration", "attack", "allianceHelpAttack (grey)"}},
        {"loner, my rank 2", rank2, {{"userId", 8}},
         {"profile", "exploration", "attack", "allianceHelpAttack", "inviteToAlliance (grey)"}},
        {"loner, my rank 3", rank3, {{"userId", 8}}, {"profile", "exploration", "attack", "allianceHelpAttack", "inviteToAlliance"}},
        {"loner invited", rank3, {{"userId", 8}, {"allianceInviteCreatedFlag", 1}},
         {"profile", "exploration", "attack", "allianceHelpAttack", "invitedUser (grey)"}},
        {"other alliance", rank3, {{"userId", 8}, {"allianceId", 4}},
         {"profile", "exploration", "attack", "allianceHelpAttack"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        USER->fields["alliance"] = c.alliance;
        auto popup = castle(c.info);
        ASSERT_TRUE(popup);
        EXPECT_THAT(buttons(), ElementsAreArray(c.buttons));
        // Closed so that the next case doesn't find this popup's buttons.
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(CastleStencilsTest, OwnCastleGoesHomeBehindTheOverlayAndProfileAsksTheServer) {
    auto own = castle({{"userId", 7}});
    ASSERT_TRUE(tapNamed("toCastle"));
    EXPECT_TRUE(L->flag);
    EXPECT_TRUE(own->isOpen());
    // Going home raises the overlay first and closes the popup some time later, so both states are
    // checked. The profile button below closes its popup at once.
    advance(500);
    EXPECT_FALSE(own->isOpen());

    auto other = castle({{"userId", 8}, {"allianceName", "Стража"}, {"allianceTag", "ST"}});
    EXPECT_EQ(named("alliance")->text(), "[ST]Стража");
    ASSERT_TRUE(tapNamed("profile"));
    EXPECT_THAT(sent, ElementsAre(nlohmann::json{{"route", "getUserProfile"}, {"p", {{"profileUserId", 8}}}}));
    EXPECT_FALSE(other->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(CastleStencilsTest, ScoutingPricesAgainstTheSilverHeldAndSendsTheMarchToTheCell) {
    // The price belongs to the research level the player has reached, so it is set for level 2 to
    // match the record below.
    DATA["researches"]["1"]["1"]["2"]["needResourcesToUse"]["5"] = 500;
    DATA["constants"] = {{"scoutingMarchesSpeed", 0.5}};
    // Has to follow the assignment to DATA, from which the constants are taken over.
    CONSTANT->updateFromServer();
    USER->fields["researches"]["1"] = {{"level", 2}};
    // The castle at (13, 14) lies 3 and 4 cells away, a distance of 5. At speed 0.5 that takes 10
    // seconds, and the scouting bonus of 20 brings it down to the 8 expected below.
    USER->fields["castle"] = {{"X", 10}, {"Y", 10}};
    USER->fields["bonuses"]["marchScoutingSpeed"] = {{"value", 20}};
    // One silver short of the price, so the button has to start out disabled.
    USER->fields["resources"]["5"] = {{"value", 499}};
    DATA["queuesRange"]["3"] = {{"id", 3}, {"queueName", "marchesQueue"}};  // the game data's shape
    USER->fields["queuesRange"]["marchesQueue"] = 0;

    auto cell = castle({{"userId", 8}});
    ASSERT_TRUE(tapNamed("exploration"));
    EXPECT_TRUE(cell->isOpen());
    // Long enough for a frame, in which the popup compares the price with the silver held.
    advance(40);
    EXPECT_EQ(named("scoutingPrice")->text(), "500");
    const auto& c = kit::constants();
    const engine::Color red{float(c.redTextColor[0]), float(c.redTextColor[1]), float(c.redTextColor[2]), 1};
    const engine::Color grey{float(c.lightGreyTextColor[0]), float(c.lightGreyTextColor[1]),
                             float(c.lightGreyTextColor[2]), 1};
    EXPECT_EQ(named("scoutingPrice")->fill, red) << "dearer than the silver held";
    EXPECT_EQ(named("scoutingTime")->text(), string::timeFormat(8));
    auto* send = named<KitButton>("sendScouting");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->_isEnabled);
    // Exactly the price is enough. The open popup has to notice the change by itself on the next
    // frame.
    USER->fields["resources"]["5"]["value"] = 500;
    advance(40);
    EXPECT_TRUE(send->_isEnabled);
    EXPECT_EQ(named("scoutingPrice")->fill, grey);

    (*cell->data)["x"] = 5;
    (*cell->data)["y"] = 3;
    // The coordinates have just been changed to (5, 3), so the later request and the closed cell's
    // name show whether the present data is used. This first attempt finds no free march slot:
    // nothing is sent and the castle popup stays.
    ASSERT_TRUE(tapNamed("sendScouting"));
    EXPECT_THAT(sent, IsEmpty()) << "the march queue is full";
    EXPECT_EQ(named("question") ? named("question")->text() : "", "fullQueueMarchQuestion");
    EXPECT_EQ(named("scoutingPrice"), nullptr) << "the scouting popup closes in every case";
    EXPECT_TRUE(cell->isOpen());
    EXPECT_THAT(map->closedCellPopups, IsEmpty());

    // The last group named "popup" is the question on top. It has to go before the castle's
    // buttons are used again.
    stage->root().findAllByName("popup").back().as<PopupRootGroup>()->popup->close();
    // With one slot free, the same two taps now send the march.
    USER->fields["queuesRange"]["marchesQueue"] = 1;
    ASSERT_TRUE(tapNamed("exploration"));
    ASSERT_TRUE(tapNamed("sendScouting"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"route", "createMarch"}, {"p", {{"targetCellId", 4005}, {"targetType", 6}}}}));
    EXPECT_THAT(map->closedCellPopups, ElementsAre("5.3")) << "the castle's popup closes through the map";
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(CastleStencilsTest, ScoutingPriceIsLabelledWithTheShippedText) {
    support::addShippedLanguageFiles(files);
    T = TranslateClass::create();
    // Clears the global translator on any way out of the test, including a failed ASSERT.
    struct DropTranslator {
        ~DropTranslator() { T.reset(); }
    } dropTranslator;
    DATA["researches"]["1"]["1"]["1"]["needResourcesToUse"]["5"] = 300;
    USER->fields["researches"]["1"] = {{"level", 1}};
    auto popup = openStencil("cisp", {{"x", 13}, {"y", 14}, {"info", {{"userId", 8}}}});
    ASSERT_TRUE(popup);
    // The label is looked up by its first word among the stage's texts. An untranslated key would
    // leave the list empty and a second label would make it too long; both fail.
    std::vector<std::string> labels;
    for (const auto& object : stage->allObjects())
        if (auto* text = dynamic_cast<engine::Text*>(object.get()); text && text->text().starts_with("Цена"))
            labels.push_back(text->text());
    EXPECT_THAT(labels, ElementsAre("Цена разведки: "));
    popup->close();
    EXPECT_THAT(errors, IsEmpty());
}

// The record holds no research here, so instead of a price the player gets a question whose first
// button opens building 9's menu.
TEST_F(CastleStencilsTest, ScoutingWithoutTheResearchLeadsToTheAcademy) {
    auto cell = castle({{"userId", 8}});
    ASSERT_TRUE(tapNamed("exploration"));
    EXPECT_EQ(named("scoutingPrice"), nullptr);
    ASSERT_TRUE(tapNamed("button1"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (nlohmann::json{{"menu", "buildingMenu9"}, {"data", {{"id", "9"}}}}));
    EXPECT_THAT(errors, IsEmpty());
}

// JSON object keys are sorted as text, so "10" comes before "2" and its captive takes the first
// row.
TEST_F(CastleStencilsTest, CaptivesAreListedByKeyAsText) {
    auto popup = openStencil("kic", {{"2", {{"name", "Второй"}, {"reward", 5}}}, {"10", {{"name", "Десятый"}, {"reward", 7}}}});
    ASSERT_TRUE(popup);
    EXPECT_EQ(named("captive1")->text(), "Десятый");
    EXPECT_EQ(named("captive2")->text(), "Второй");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(CastleStencilsTest, AnAllysResourceHelpOpensTheAllianceScreenAndItsHelpWindowForHim) {
    USER->fields["alliance"] = {{"inAllianceFlag", 1}, {"allianceId", 9}, {"userInfo", {{"rang", 1}}}};
    auto navigation = std::make_shared<NavigationLog>();
    services().install<Navigation>(navigation);
    HookedScreen alliance;
    // The tapped button has to find the alliance screen as the shown menu, because the help window
    // is requested from that screen after the menu is opened.
    navigation->menu = &alliance;
    auto popup = castle({{"userId", 8}, {"allianceId", "9"}});
    ASSERT_TRUE(tapNamed("allianceHelpResource"));
    EXPECT_THAT(navigation->calls, ElementsAre("openMenu allianceMenu {}"));
    // The window is created for the castle's owner, user 8, not for the player.
    EXPECT_EQ(alliance.calls,
              (std::vector<nlohmann::json>{{{"createAllianceHelpResourceInterface", {{"helpUserId", 8}}}}}));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(CastleStencilsTest, TheAlliancesButtonsSendTheirPayloadsAndClose) {
    USER->fields["alliance"] = {{"inAllianceFlag", 1}, {"allianceId", 9}, {"userInfo", {{"rang", 3}}}};
    struct Case {
        const char* button;
        nlohmann::json info;
        nlohmann::json request;
    };
    // The ally's castle brings its alliance id as text. The loner's has none, so the invitation
    // takes the player's own id, which the record holds as the number 9 and the request carries as
    // text.
    const std::vector<Case> cases = {
        {"allianceHelpUnits", {{"userId", 8}, {"allianceId", "9"}},
         {{"route", "getAllianceMemberAllianceHouseValues"}, {"p", {{"helpType", 4}, {"helpUserId", 8}, {"allianceId", "9"}}}}},
        {"inviteToAlliance", {{"userId", 8}},
         {{"route", "allianceInviteCreate"}, {"p", {{"userInvitedId", 8}, {"allianceId", "9"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Requests from the previous case would otherwise be matched as well.
        sent.clear();
        auto popup = castle(c.info);
        ASSERT_TRUE(tapNamed(c.button));
        EXPECT_THAT(sent, ElementsAre(c.request));
        EXPECT_FALSE(popup->isOpen());
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(CastleStencilsTest, TheAllianceAttackChecksTheWarQueueThenTheCastlesFlags) {
    USER->fields["alliance"] = {{"inAllianceFlag", 1}, {"allianceId", 9}, {"userInfo", {{"rang", 3}}}};
    // The case that may attack needs this entry too, since a queue type missing from the game data
    // counts as having no free slot.
    DATA["queuesRange"]["8"] = {{"id", 8}, {"queueName", "warQueue"}};
    struct Case {
        const char* what;
        double slots;
        nlohmann::json flags;
        const char* question;  // of the popup left open; "" when the march screen opens
    };
    // Each refusal has its own question: no free war slot, a target outside any alliance, or a war
    // already running against it. Only the last case, with a slot and neither flag, reaches the
    // march screen.
    const std::vector<Case> cases = {
        {"war queue full", 0, nlohmann::json::object(), "fullQueueOthersQuestion"},
        {"the castle is in no alliance", 1, {{"notInAllianceFlag", 1}}, "notInAllianceForWar"},
        {"a war runs against it", 1, {{"existAllianceWarFlag", 1}}, "existAllianceWarForWar"},
        {"free to attack", 1, nlohmann::json::object(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        USER->fields["queuesRange"]["warQueue"] = c.slots;
        nlohmann::json info = {{"userId", 8}};
        // Adds the case's flags to the castle's info; an empty object changes nothing.
        info.update(c.flags);
        auto popup = castle(info);
        ASSERT_TRUE(tapNamed("allianceHelpAttack"));
        // Converted to a string so that the text is compared and not the pointer.
        if (std::string(c.question).empty()) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0]["menu"], "marchMenu");
            // This flag tells the march screen that the attack is an alliance war and not an
            // ordinary march.
            EXPECT_EQ(opened[0]["data"]["enableAllianceWarFlag"], true);
            EXPECT_FALSE(popup->isOpen());
        } else {
            EXPECT_THAT(opened, IsEmpty());
            ASSERT_NE(named("question"), nullptr);
            EXPECT_EQ(named("question")->text(), c.question);
            EXPECT_TRUE(popup->isOpen()) << "the castle popup stays";
            // The question lies on top and goes first, then the castle popup. Left open, the
            // question would be found by name in the next case.
            stage->root().findAllByName("popup").back().as<PopupRootGroup>()->popup->close();
            popup->close();
        }
    }
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
