/*
 * Works the barracks, wall, hospital and unit sheet as a player would and checks both what they
 * show and what they send. The fixtures write rows into the shared user data and create the menus;
 * show() then builds a screen from that data. Tests press buttons or call the listeners directly,
 * and read the result from the menu's texts, from the popups and navigation calls the doubles
 * record, and from the payloads of the orders. Several tests change the user data while a menu is
 * open, to step over a limit without opening it again.
 */
#include <gmock/gmock.h>

#include "TroopsFixture.h"
#include "client/troops/BuildingHospitalMenuClass.h"
#include "client/troops/UnitInfoClass.h"
#include "client/troops/UnitInterfaceConstructor.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The keys come out in the map's string order, not by number: the wall's units 9 and 10 are
// returned as "10", "9". Expected lists must be written in that order.
std::vector<std::string> keysOf(const std::map<std::string, UnitInterfaceConstructor::Cell>& cells) {
    std::vector<std::string> keys;
    for (const auto& [key, cell] : cells) keys.push_back(key);
    return keys;
}

// The shipped game data: unit 1 costs 20 wood, 10 iron, 30 food and 1 gold and takes 10 s; the
// barracks at level 1 trains at most 50 at a time.
class BarracksTest : public TroopsFixture {
protected:
    // The menus are only created here. Nothing is shown until a test calls show(), so a test can
    // first change DATA or the user data and have the screen built from it.
    void SetUp() override {
        TroopsFixture::SetUp();
        barracks = BuildingBarracksMenuClass::create("8");
        wall = BuildingWallMenuClass::create();
    }
    // Also used to open the menu again after an accepted order has closed it. The count then
    // starts from 0, so a single changeCountPerOne(1) orders exactly one unit.
    BuildingBarracksMenuClass& openBarracks() {
        barracks->show({{"id", "8"}});
        return *barracks;
    }
    std::string cost(const std::string& id) { return barracks->expendResourceValueText.at(id)->text(); }
    // Only the red channel is compared, so this tells the two states apart as long as the normal
    // text colour keeps its red at 0.7 or below.
    bool red(const std::string& id) {
        return barracks->expendResourceValueText.at(id)->fill.r > 0.7f;  // redTextColor
    }
    std::shared_ptr<BuildingBarracksMenuClass> barracks;
    std::shared_ptr<BuildingWallMenuClass> wall;
};

TEST_F(BarracksTest, TheBarracksListsAttackUnitsAndTheWallDefensiveOnes) {
    auto& menu = openBarracks();
    EXPECT_THAT(keysOf(menu.unitStencilGroup), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8"));
    EXPECT_EQ(menu.checkedUnitId, "1");
    EXPECT_TRUE(menu.unitStencilGroup.at("1").activeBg->isVisible);
    wall->show({{"id", "10"}});
    EXPECT_THAT(keysOf(wall->unitStencilGroup), ElementsAre("10", "9"));
    EXPECT_EQ(wall->progressType, "6");
    // The unit chosen at the start is 9, although "10" is the first key of the map: the choice
    // does not follow the map's order.
    EXPECT_EQ(wall->checkedUnitId, "9");
}

TEST_F(BarracksTest, EachResourceSlotOpensThePacksOfItsOwnResource) {
    openBarracks();
    ASSERT_FALSE(barracks->resourceValue.empty());
    for (const auto& [id, value] : barracks->resourceValue) {
        SCOPED_TRACE(id);
        // Emptied for each slot, so that the last call recorded can only come from this slot's tap
        // and not from the one before.
        doubles.navigation->calls.clear();
        // The tap lands 6 units left of the text and at its yMax, since the centre plus half the
        // height is that edge: a box from y 100 to 120 gives 110 + 10 = 120.
        const auto box = value->contentBounds();
        // The slot's plate is the icon just left of its amount.
        stage->input().tap(box.xMin - 6, (box.yMin + box.yMax) / 2 + box.height() * 0.5);
        ASSERT_FALSE(doubles.navigation->calls.empty());
        const json packs = {{"resourceId", id}, {"updateSrcollFlag", true}};
        EXPECT_EQ(doubles.navigation->calls.back(), "openUniqueMenu resourcesPacksMenu " + packs.dump());
    }
}

TEST_F(BarracksTest, TheCountControlsPreviewCostGoldAndTimeAndMarkTheBindingResource) {
    auto& menu = openBarracks();
    EXPECT_EQ(menu.maxCountOfUnit, 33);  // food: floor(1000 / 30)
    for (int i = 0; i < 3; ++i) press(*menu.panel.rightArrowButton);
    // Three units: wood 3 x 20 = 60 (resource 1), food 3 x 30 = 90 (resource 4), gold 3 x 1 = 3
    // and time 3 x 10 s = 30 s.
    EXPECT_EQ(menu.currentCountOfUnit, 3);
    EXPECT_EQ(cost("1"), "60");
    EXPECT_EQ(cost("4"), "90");
    EXPECT_EQ(menu.panel.goldUpdateButton->priceTitle->text(), "3");
    EXPECT_EQ(menu.panel.unitTimeCreateValue->text(), "00:30");
    EXPECT_FALSE(red("4"));

    // The slider speaks in percent of the maximum, so 100 gives all 33. They take 990 of the 1000
    // food and a 34th could not be paid, which is why food turns red at the maximum though it
    // still suffices. Wood, at 660, is not what limits the count and stays plain.
    menu.sliderListener(100);
    EXPECT_EQ(menu.currentCountOfUnit, 33);
    EXPECT_TRUE(red("4"));
    EXPECT_FALSE(red("1"));
    press(*menu.panel.leftArrowButton);
    EXPECT_FALSE(red("4"));  // one below the maximum

    // Set while the menu is open: the next change of the count already works with the bonus. The
    // count goes from 32 to 31, and 279 s reads as 4 x 60 + 39.
    user()["bonuses"]["attackUnitsTrainingSpeed"] = {{"value", 10}};
    menu.changeCountPerOne();  // without a value: one down
    EXPECT_EQ(menu.currentCountOfUnit, 31);
    EXPECT_EQ(menu.panel.unitTimeCreateValue->text(), "04:39");  // ceil(10 x 31 x 0.9)

    // Another unit: count 0, figures back to 0, the highlight moves.
    press(*menu.unitStencilGroup.at("3").bg);
    EXPECT_EQ(menu.checkedUnitId, "3");
    EXPECT_EQ(menu.currentCountOfUnit, 0);
    EXPECT_FALSE(menu.unitStencilGroup.at("1").activeBg->isVisible);
    EXPECT_EQ(cost("1"), "0");
    EXPECT_EQ(menu.panel.goldUpdateButton->priceTitle->text(), "0");
}

TEST_F(BarracksTest, OrdersAreGatedByCountQueueAndGoldAndCloseTheMenu) {
    auto& menu = openBarracks();
    press(*menu.panel.updateButton);  // count 0: nothing, not even the queue popup
    user()["queuesRange"]["unitsQueue"] = 0;
    // The queue now has no room, but the ordinary order tests the count first and stays silent at
    // 0. The instant order below tests in the other order, so the same count of 0 brings up the
    // queue popup.
    press(*menu.panel.updateButton);
    EXPECT_THAT(doubles.popups->shown, IsEmpty());
    press(*menu.panel.goldUpdateButton);  // the instant order asks the queue first
    EXPECT_THAT(doubles.popups->shown, ElementsAre("fullQueue fullQueueOthersQuestion"));
    user()["queuesRange"]["unitsQueue"] = 1;
    press(*menu.panel.goldUpdateButton);  // count 0 after the queue test: nothing
    EXPECT_THAT(payloads("startCreatingUnits"), IsEmpty());

    menu.sliderListener(100);
    // 33 units cost 33 gold. 32 is one short and is refused, 33 is exactly enough and goes
    // through, so the comparison must let equality pass.
    user()["resources"]["6"]["value"] = 32;
    press(*menu.panel.goldUpdateButton);
    // Contains and not ElementsAre, because the queue popup from the earlier press is still in the
    // list.
    EXPECT_THAT(doubles.popups->shown, Contains("noGold opm"));
    EXPECT_THAT(payloads("startCreatingUnits"), IsEmpty());

    user()["resources"]["6"]["value"] = 33;
    press(*menu.panel.goldUpdateButton);
    EXPECT_THAT(payloads("startCreatingUnits"),
                ElementsAre(json{{"unitId", "1"}, {"count", 33}, {"forGoldFlag", true}}));
    EXPECT_THAT(doubles.navigation->calls, Contains("closeMenu"));

    openBarracks().changeCountPerOne(1);
    press(*barracks->panel.updateButton);
    // The whole object is compared, so an ordinary order must leave forGoldFlag out altogether;
    // sending it as false would fail here.
    EXPECT_EQ(payloads("startCreatingUnits").back(), (json{{"unitId", "1"}, {"count", 1}}));
    // JSON numbers compare by value, 1 equal to 1.0, so the equality above would accept a floating
    // count. The stored type needs its own check.
    EXPECT_TRUE(payloads("startCreatingUnits").back()["count"].is_number_integer()) << "a count, not 1.0";

    openBarracks().changeCountPerOne(1);  // a single unit is also trained instantly
    press(*barracks->panel.goldUpdateButton);
    EXPECT_EQ(payloads("startCreatingUnits").back(), (json{{"unitId", "1"}, {"count", 1}, {"forGoldFlag", true}}));
}

TEST_F(BarracksTest, TheEndOfItsOwnBatchAloneTakesThePanelAway) {
    // Two rows of the same unit: row 5 holds the 40 that are ready (enable 0), row 77 the 6 in
    // training (enable -1).
    user()["farm"]["units"] = {{"5", {{"userUnitId", "5"}, {"unitId", "1"}, {"count", 40}, {"enable", 0}}},
                               {"77", {{"userUnitId", "77"}, {"unitId", "1"}, {"count", 6}, {"enable", -1}}}};
    doubles.panel->rows["2/77"] = ProcessRow{10, 60};
    auto& menu = openBarracks();
    ASSERT_TRUE(menu.inProgressGroup);
    // Read while the panel is still up, because the check after its removal compares the resources
    // row with this position less this height.
    const double rowY = menu.resourcesGroup->y, height = menu.inProgressHeight;
    ASSERT_GT(height, 0);

    // Three endings that are not this batch's: a research, a batch that removes row 78 where ours
    // is 77, and a message with no fields at all. None of them may take the panel away.
    json research = {{"categoryId", "2"}, {"typeId", "2"}, {"level", 1}, {"userTypeId", "2"}};
    json otherBatch = {{"removeUserUnitsId", "78"}, {"unitId", "9"}, {"userUnitId", "6"}};
    json treatment = json::object();
    for (json* other : {&research, &otherBatch, &treatment}) menu.endProgressListner(*other);
    EXPECT_TRUE(menu.inProgressGroup);

    // The user data is brought to its state after the batch before the listener is called: row 77
    // is gone and its 6 units are added to the 40 of row 5, which makes 46.
    user()["farm"]["units"].erase("77");
    user()["farm"]["units"]["5"]["count"] = 46;
    json own = {{"removeUserUnitsId", "77"}, {"unitId", "1"}, {"userUnitId", "5"}, {"count", 46}};
    menu.endProgressListner(own);
    EXPECT_FALSE(menu.inProgressGroup);
    // What stood below the panel moves back by exactly the panel's height, and the correction of
    // the scroll height returns to 0, so no gap is left behind.
    EXPECT_DOUBLE_EQ(menu.resourcesGroup->y, rowY - height);
    EXPECT_EQ(menu.unitStencilGroup.at("1").count->text(), "46");
    EXPECT_DOUBLE_EQ(menu.scrollFixHeight, 0);
}

TEST_F(BarracksTest, AUnitUnlockedWhileOpenLosesItsVeilAndGainsItsControls) {
    // Has to be set before the menu opens, so that unit 2 is built as locked.
    DATA["units"]["2"]["levels"]["1"]["needResearches"] = json::array({{{"typeId", "2"}, {"level", 1}}});
    auto& menu = openBarracks();
    ASSERT_TRUE(menu.unitStencilGroup.at("2").unitUnenableBg->isVisible);
    press(*menu.unitStencilGroup.at("2").bg);
    EXPECT_TRUE(menu.panel.gotoAcademyButton);
    EXPECT_FALSE(menu.panel.countSlider);

    // No listener is called in this test. The research and the new row are only written to the
    // user data, and one frame is enough for the open menu to swap the academy button for the
    // slider.
    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 1}};
    user()["farm"]["units"]["5"] = {{"userUnitId", "5"}, {"unitId", "2"}, {"count", 7}, {"enable", 0}};
    frames(1);
    EXPECT_FALSE(menu.unitStencilGroup.at("2").unitUnenableBg->isVisible);
    EXPECT_TRUE(menu.panel.countSlider);
    EXPECT_FALSE(menu.panel.gotoAcademyButton);
    EXPECT_EQ(menu.unitStencilGroup.at("2").count->text(), "7");  // ready counts follow every frame
}

// Wounded: 12 of unit 1, 8 of unit 3, 5 of unit 2. Treating one unit k costs 5k wood, 10 food and
// 1 gold and takes 4k seconds.
class HospitalTest : public TroopsFixture {
protected:
    void SetUp() override {
        TroopsFixture::SetUp();
        // Enable -2 with an endTime of 0 is a wounded row that waits. A row already under
        // treatment has the same enable but an end time and a treatId, as in the last hospital
        // test.
        const auto wounded = [](const char* id, const char* unit, int count) {
            return json{{"userUnitId", id}, {"unitId", unit}, {"count", count}, {"enable", -2}, {"endTime", 0}};
        };
        user()["farm"]["units"] = {{"11", wounded("11", "1", 12)}, {"12", wounded("12", "2", 5)}, {"13", wounded("13", "3", 8)}};
        hospital = BuildingHospitalMenuClass::create();
        // Unlike the barracks, the hospital is already open when a test begins. A test that needs
        // other wounded replaces the rows and calls show() again.
        hospital->show({{"id", "11"}});
    }
    std::string spent(const std::string& id) { return hospital->expendResourceValueText.at(id)->text(); }
    std::shared_ptr<BuildingHospitalMenuClass> hospital;
};

TEST_F(HospitalTest, QueueingOneKindUpdatesTheRowsAndTreatSendsTheQueue) {
    auto& menu = *hospital;
    EXPECT_EQ(menu.checkedUnitId, "1");
    EXPECT_EQ(menu.patientsValue->text(), "25");
    EXPECT_EQ(menu.capacityValue->text(), "200");
    menu.sliderListener(100);
    EXPECT_EQ(menu.currentCountOfUnit, 12);  // at most the wounded
    // Queued units leave the patients' figure: 25 - 12 = 13. For 12 of unit 1 the time is 12 x 4 =
    // 48 s, the wood 12 x 5 = 60 and the gold 12 x 1 = 12.
    press(*menu.panel.addTreatButton);
    EXPECT_EQ(menu.treatValue->text(), "12");
    EXPECT_EQ(menu.patientsValue->text(), "13");
    EXPECT_EQ(menu.treatTimeValue->text(), "00:48");
    EXPECT_EQ(menu.treatGoldValue->text(), "12");
    EXPECT_EQ(spent("1"), "60");
    EXPECT_EQ(menu.unitStencilGroup.at("1").count->text(), "0");

    press(*menu.treatButton);
    // The queue is keyed by the row's userUnitId, "11", and the kind of unit stands inside the
    // entry. Two rows of one kind would therefore keep separate entries.
    EXPECT_THAT(payloads("startTreat"), ElementsAre(json{{"treatUnits", {{"11", {{"unitId", "1"}, {"count", 12}}}}}}));
    EXPECT_TRUE(payloads("startTreat")[0]["treatUnits"]["11"]["count"].is_number_integer());
    EXPECT_THAT(doubles.navigation->calls, Contains("closeMenu"));
}

// Queueing sets the count back to the 0 it shows: the arrows count on from there.
TEST_F(HospitalTest, AddingToTheQueueStartsTheCountAgainFromZero) {
    auto& menu = *hospital;
    menu.sliderListener(100);
    press(*menu.panel.addTreatButton);
    EXPECT_EQ(menu.panel.countText->text(), "0");
    menu.changeCountPerOne(1);
    EXPECT_EQ(menu.panel.countText->text(), "1");
    press(*menu.panel.addTreatButton);
    EXPECT_EQ(menu.treatValue->text(), "1") << "the one unit chosen replaces the twelve";
}

TEST_F(HospitalTest, QueueAllThatAddsNothingEmptiesTheQueueOnScreenAndTreatSendsNothing) {
    auto& menu = *hospital;
    menu.sliderListener(100);
    press(*menu.panel.addTreatButton);
    ASSERT_TRUE(menu.queue.canTreatFlag);
    // Only the 5 is too little: one unit of any kind takes 10 food, while its wood and its 1 gold
    // could be paid.
    hold(1000, 1000, 1000, 5, 1000, 50);  // not one unit of the most numerous can be paid
    press(*menu.allToQueueButton);
    EXPECT_FALSE(menu.queue.canTreatFlag);
    EXPECT_EQ(menu.treatValue->text(), "0");
    // All 25 are patients again. Queue-all starts from an empty queue, so the 12 queued by hand
    // are dropped even when nothing can take their place.
    EXPECT_EQ(menu.patientsValue->text(), "25");
    EXPECT_EQ(menu.treatTimeValue->text(), "00:00");
    EXPECT_EQ(spent("1"), "0");
    EXPECT_EQ(menu.unitStencilGroup.at("1").count->text(), "12");
    press(*menu.treatButton);
    press(*menu.goldTreatButton);
    EXPECT_THAT(payloads("startTreat"), IsEmpty());
}

TEST_F(HospitalTest, AfterQueueAllTheControlsActOnTheUnitThePanelShows) {
    auto& menu = *hospital;
    // Picks a unit other than the one chosen at opening, so the test would notice if queue-all
    // moved the choice back to unit 1.
    press(*menu.unitStencilGroup.at("2").bg);
    ASSERT_EQ(menu.checkedUnitId, "2");
    press(*menu.allToQueueButton);
    EXPECT_EQ(menu.treatValue->text(), "25");
    EXPECT_EQ(menu.checkedUnitId, "2");
    EXPECT_TRUE(menu.unitStencilGroup.at("2").activeBg->isVisible);
    menu.sliderListener(40);  // 40 % of unit 2's maximum of 5
    press(*menu.panel.addTreatButton);
    // 40 % of 5 is 2. Only the entry of row 12 is replaced, so the total falls from 25 to 12 + 2 +
    // 8 = 22.
    EXPECT_EQ(menu.queue.entries.at("12").count, 2);
    EXPECT_EQ(menu.queue.entries.at("11").count, 12);
    EXPECT_EQ(menu.treatValue->text(), "22");
}

TEST_F(HospitalTest, InstantTreatSendsWhenTheGoldTotalEqualsTheGoldHeld) {
    auto& menu = *hospital;
    press(*menu.allToQueueButton);
    ASSERT_EQ(menu.treatGoldValue->text(), "25");
    // One short of the 25, then exactly 25. The amount is read at each press, so the second press
    // succeeds without opening the menu again.
    user()["resources"]["6"]["value"] = 24;
    press(*menu.goldTreatButton);
    EXPECT_THAT(doubles.popups->shown, ElementsAre("noGold opm"));
    user()["resources"]["6"]["value"] = 25;
    press(*menu.goldTreatButton);
    ASSERT_EQ(payloads("startTreat").size(), 1u);
    EXPECT_EQ(payloads("startTreat")[0]["forGoldFlag"], true);
    EXPECT_EQ(payloads("startTreat")[0]["treatUnits"].size(), 3u);
}

TEST_F(HospitalTest, AnEmptyHospitalSaysSoAndARunningTreatmentEndsOnlyItsOwnPanel) {
    // Neither row fills the list: row 20 is a wall unit, and row 21 is already under treatment,
    // with an end time and a treatId.
    user()["farm"]["units"] = {{"20", {{"userUnitId", "20"}, {"unitId", "9"}, {"count", 4}, {"enable", -2}, {"endTime", 0}}},
                               {"21", {{"userUnitId", "21"}, {"unitId", "1"}, {"count", 3}, {"enable", -2}, {"endTime", 50},
                                       {"treatId", "31"}}}};
    // A treatment's process is found by its treatId, 31, and not by the userUnitId 21 of the row.
    // For a batch in the barracks it is the row's id that counts.
    doubles.panel->rows["5/31"] = ProcessRow{5, 50};
    hospital->show({{"id", "11"}});
    auto& menu = *hospital;
    ASSERT_TRUE(menu.noUnits);  // the wall's wounded are not treated here
    EXPECT_EQ(menu.unitsScrollGroup->alpha, 0);
    ASSERT_TRUE(menu.inProgressGroup);
    json training = {{"removeUserUnitsId", "9"}};
    menu.endProgressListner(training);  // the treatment still runs
    EXPECT_TRUE(menu.inProgressGroup);
    // The row is taken out before the listener is called. The ending itself is an empty object
    // here and names no row.
    user()["farm"]["units"].erase("21");
    json ended = json::object();
    menu.endProgressListner(ended);
    EXPECT_FALSE(menu.inProgressGroup);
}

}  // namespace
}  // namespace client::testing

namespace client::testing {
namespace {

TEST_F(BarracksTest, TheUnitSheetShowsTheFiguresOfLevelOne) {
    json& level = DATA["units"]["1"]["levels"]["1"];
    // The sheet turns food per second into food per hour: 0.01 x 3600 = 36, shown with a minus as
    // consumption. The time of 12.5 s appears as a whole 13.
    level["expendFood"] = 0.01;
    level["createTime"] = 12.5;
    DATA["constants"]["goldGatheringSpeed"] = 2;
    DATA["constants"]["resourcesGatheringSpeed"] = 5;
    // The two speeds were changed in DATA only. CONSTANT has to take them over before the sheet is
    // shown, as the sheet is expected to print the new values.
    CONSTANT->updateFromServer();
    auto sheet = UnitInfoClass::create();
    sheet->show({{"unitId", "1"}});
    ASSERT_TRUE(sheet->mainGroup);
    // No language files are loaded in this test, so labels and units appear as their text keys,
    // such as createTime and perHour.
    const auto texts = textsUnder(*sheet->mainGroup);
    EXPECT_THAT(texts, Contains("consumption: -36"));
    EXPECT_THAT(texts, Contains("createTime13 s"));
    EXPECT_THAT(texts, Contains("infantryDefence: 6"));
    EXPECT_THAT(texts, Contains("type: infantry"));
    // Gold is gathered per second on the server: the sheet shows it per minute (x 60).
    EXPECT_THAT(texts, Contains("goldGatheringSpeed: 120 perHour"));
    EXPECT_THAT(texts, Contains("resourcesGatheringSpeed: 5 perSecond"));
    // Militia defends best against its own type's last rivals: the relation lists end in a full stop.
    EXPECT_EQ(sheet->unitStrongerText->text().back(), '.');
    // Each listed type brings its own blank, so a label and its list meet as ":  Name".
    for (const auto& [text, key] : {std::pair{sheet->unitStrongerText, "stronger"}, std::pair{sheet->unitWeakerText, "weaker"}}) {
        ASSERT_TRUE(text);
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the label, a colon and one blank; the list's own blank follows.
        EXPECT_EQ(text->text().rfind(translate(key) + ": ", 0), 0u) << text->text();
        EXPECT_DOUBLE_EQ(text->boxWidth(), config_data._W * 0.65);
    }
    // The food line reads "-36 [food] per hour": the words start after the picture.
    engine::Handle<engine::Image> food;
    engine::Handle<engine::Text> perHour;
    // Looks at direct children only. The picture is known by the end of its path, whatever its
    // folder, and the words by their exact text with the leading blank.
    for (const auto& child : sheet->mainGroup->children()) {
        if (auto image = std::dynamic_pointer_cast<engine::Image>(child); image && image->source().path.ends_with("food.png"))
            food = image;
        if (auto text = std::dynamic_pointer_cast<engine::Text>(child); text && text->text() == " perHour") perHour = text;
    }
    ASSERT_TRUE(food && perHour);
    // The words may touch the picture's right edge but not overlap it.
    EXPECT_GE(perHour->contentBounds().xMin, food->contentBounds().xMax);
    sheet->hide();
    EXPECT_FALSE(sheet->mainGroup);
}

}  // namespace
}  // namespace client::testing
