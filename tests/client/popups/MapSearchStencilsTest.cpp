/*
 * Checks the map search popup and the march popup, both opened as stencils while the tests move
 * time forward by hand with advance(). The search test types into the fields, taps the button and
 * follows the delay up to the cell recorded in map->cells. The march tests feed the popup from two
 * sources, the player's "marches" record and a bar supplied through ports.progressRow. They change
 * these between ticks to see the popup update, disable its button or close.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/LoadingClass.h"
#include "engine/widgets/TextField.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

class MapSearchStencilsTest : public StencilFixture {
protected:
    // L is set once the base fixture is complete and emptied before the base is destroyed, so it
    // does not carry over to the next test.
    MapSearchStencilsTest() { L = LoadingClass::create(); }
    ~MapSearchStencilsTest() override { L.reset(); }

};

TEST_F(MapSearchStencilsTest, SearchGoesToTheClampedCellAfterTheOverlayAndRefusesWhatIsNoNumber) {
    // Coordinates are clamped to 1 to 2000: "2500" gives 2000 and "0" gives 1. A number of twenty
    // digits is refused instead of clamped. "nan" and "inf" leave no digits in the field, so they
    // end up like the empty text.
    struct Case {
        std::string x, y;
        std::optional<std::pair<double, double>> cell;  // none: the search does not run
    };
    // The number keyboard's field keeps digits only ("-3" holds "3", "1e3" holds "13").
    const std::vector<Case> cases = {
        {"2500", "-3", std::pair{2000.0, 3.0}},
        {"15", "20", std::pair{15.0, 20.0}},
        {"0", "2001", std::pair{1.0, 2000.0}},
        {"", "5", std::nullopt},
        {"nan", "5", std::nullopt},
        {"5", "inf", std::nullopt},
        {"99999999999999999999", "5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x + " / " + c.y);
        // The recorded cells and the loading state outlive a popup, so both are reset before each
        // case.
        map->cells.clear();
        L->loading(false);
        auto popup = openStencil("msc");
        ASSERT_TRUE(popup);
        EXPECT_LT(popup->poupGroup()->contentBounds().height(), kH / 3);  // the fields' hidden natives do not count
        named<engine::TextField>("xField")->setText(c.x);
        named<engine::TextField>("yField")->setText(c.y);
        ASSERT_TRUE(tapNamed("toGo"));
        // The move is due exactly 500 ms after the tap: nothing may have happened at 499, and the
        // advance(1) below completes the delay.
        advance(499);
        EXPECT_THAT(map->cells, IsEmpty());
        if (!c.cell) {
            EXPECT_FALSE(L->flag);  // the screen is not blocked
            // Waits well past the delay, so a move that is merely late would be noticed as well.
            advance(2000);
            EXPECT_THAT(map->cells, IsEmpty());
            EXPECT_TRUE(popup->isOpen());
            popup->close();
            continue;
        }
        EXPECT_TRUE(L->flag);
        // The clamped values are written back into the fields before the map moves.
        std::string shownX, shownY;
        // The fields have to be read at this moment, because the popup closes within the same
        // advance(1) and takes them with it.
        map->onGoToCell = [&] {
            shownX = named<engine::TextField>("xField")->text();
            shownY = named<engine::TextField>("yField")->text();
        };
        advance(1);
        // The cast to int matters: std::to_string(2000.0) would give "2000.000000".
        EXPECT_EQ(shownX, std::to_string(int(c.cell->first)));
        EXPECT_EQ(shownY, std::to_string(int(c.cell->second)));
        ASSERT_EQ(map->cells.size(), 1u);
        EXPECT_EQ(map->cells[0].first, c.cell->first);
        EXPECT_EQ(map->cells[0].second, c.cell->second);
        EXPECT_FALSE(popup->isOpen());
        EXPECT_EQ(named<engine::TextField>("xField"), nullptr);  // the native fields went with it
    }
    EXPECT_THAT(errors, IsEmpty());
}

class MarchPopupTest : public MapSearchStencilsTest {
protected:
    MarchPopupTest() {
        DATA["mapBuildingsResources"]["4"] = {{"ru_name", "Лес"}};
        DATA["mapNpc"]["2"] = {{"ru_name", "Орки"}};
        // Looks into `bars` at each call, so a test can change or erase a bar between two ticks.
        // Any type but "3", or an id without a bar, gives no row.
        ports.progressRow = [this](const std::string& type, const std::string& id) -> std::optional<ProcessRow> {
            if (type != "3" || !bars.contains(id)) return std::nullopt;
            return bars[id];
        };
    }
    std::shared_ptr<PopupClass> openMarch(nlohmann::json data) { return openStencil("ma", std::move(data)); }
    std::map<std::string, ProcessRow> bars;
};

TEST_F(MarchPopupTest, TargetNamesTheFieldTheCampOrTheOpponent) {
    // Type 2 looks up objectId 4 among the map resources and type 7 looks up id 2 among the camps.
    // Both add the level, the first without a space before the bracket. Type 1 shows the
    // opponent's name and ignores the level.
    struct Case {
        int marchType;
        std::string target;
    };
    for (const Case& c : {Case{2, "target: Лес(3)"}, Case{7, "target: Орки (3)"}, Case{1, "target: Враг"}}) {
        SCOPED_TRACE(c.marchType);
        auto popup = openMarch({{"userName", "Я"}, {"oponentName", "Враг"}, {"marchId", 55}, {"marchType", c.marchType},
                                {"objectId", c.marchType == 2 ? 4 : 2}, {"objectLevel", 3}});
        ASSERT_TRUE(popup);
        EXPECT_EQ(named("target")->text(), c.target);
        // A march the player's record does not hold: the target only, and nothing runs.
        EXPECT_EQ(named("remainingTime"), nullptr);
        EXPECT_EQ(named("backMarch"), nullptr);
        EXPECT_FALSE(popup->timer);
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(MarchPopupTest, OwnMarchCountsDownGreysTheRecallWhenCalledBackAndClosesWhenGone) {
    // A march with userId 7 counts as the player's own, which is what brings up the buttons.
    USER->fields["marches"]["55"] = {{"userId", 7}};
    // The remaining time is maxValue minus currentValue: 100 - 10 = 90 now, and 100 - 40 = 60
    // after the change below.
    bars["55"] = {.currentValue = 10, .maxValue = 100};
    auto popup = openMarch({{"userName", "Я"}, {"oponentName", "Враг"}, {"marchId", 55}, {"marchType", 1}});
    ASSERT_TRUE(popup);
    EXPECT_EQ(named("remainingTime")->text(), "remainingTime: " + string::timeFormat(90));
    auto* recall = named<KitButton>("backMarch");
    ASSERT_NE(recall, nullptr);
    EXPECT_TRUE(recall->_isEnabled);

    bars["55"].currentValue = 40;
    USER->fields["marches"]["55"]["retrieveMarchFlag"] = 1;
    advance(1000);
    EXPECT_EQ(named("remainingTime")->text(), "remainingTime: " + string::timeFormat(60));
    EXPECT_FALSE(recall->_isEnabled);

    bars.erase("55");  // no bar: nothing left
    advance(1000);
    EXPECT_EQ(named("remainingTime")->text(), "remainingTime: " + string::timeFormat(0));

    // A missing bar just shows zero and leaves the popup open; it is the missing march record that
    // closes it, on the next tick.
    USER->fields["marches"].erase("55");
    advance(1000);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(MarchPopupTest, ButtonsOnlyForOwnMarchesAndTheyOpenRecallItemsAndSpeedUps) {
    // Another player's march: the time is shown, but neither button. It also has no bar.
    USER->fields["marches"]["56"] = {{"userId", 8}};
    auto theirs = openMarch({{"userName", "Он"}, {"oponentName", "Я"}, {"marchId", "56"}, {"marchType", 1}});
    EXPECT_NE(named("remainingTime"), nullptr);
    EXPECT_EQ(named("backMarch"), nullptr);
    EXPECT_EQ(named("accelerate"), nullptr);
    theirs->close();

    // userId is text here and a number in the test above; both must match the player.
    USER->fields["marches"]["55"] = {{"userId", "7"}, {"retrieveMarchFlag", 1}};
    bars["55"] = {.currentValue = 10, .maxValue = 100};
    auto mine = openMarch({{"userName", "Я"}, {"marchId", 55}, {"marchType", 1}});
    EXPECT_FALSE(named<KitButton>("backMarch")->_isEnabled);  // called back before it opened
    ASSERT_TRUE(tapNamed("accelerate"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (nlohmann::json{{"menu", "acceleratorsListMenu"},
                                         {"data", {{"typeOfProgress", "3"}, {"id", "55"}, {"currentValue", 10}, {"maxValue", 100}}}}));
    EXPECT_FALSE(mine->isOpen());

    // With the flag still set the recall button would stay disabled and the tap below would open
    // nothing.
    USER->fields["marches"]["55"].erase("retrieveMarchFlag");
    mine = openMarch({{"userName", "Я"}, {"marchId", 55}, {"marchType", 1}});
    ASSERT_TRUE(tapNamed("backMarch"));
    // `opened` still holds the speed-up entry from before, hence back(). The id arrives as text
    // although the popup was opened with the number 55.
    EXPECT_EQ(opened.back(), (nlohmann::json{{"menu", "bonusesItemsMenu"},
                                             {"data", {{"bonusesItemsTypesArray", {13}}, {"additionalData", {{"marchId", "55"}}}}}}));
    EXPECT_FALSE(mine->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
