// The windows built on the menu bases, drawn headless with the shipped texts at both sizes:
// "window-<name>-<W>x<H>.png" in the test directory, to be looked at and compared across changes.
#include <algorithm>

#include <gtest/gtest.h>

#include "client/map/MapNotesMenuClass.h"
#include "client/map/MarchClass.h"
#include "client/map/MarchScoutingFullWindowPopupClass.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/AcceleratorsListMenuClass.h"
#include "client/shop/ItemListMenus.h"
#include "client/shop/ShopMenuClass.h"
#include "../shop/ShopFixture.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

// One display size in pixels. The suite's name generator prints it as width, "x", height, so {640,
// 1136} becomes the test suffix 640x1136.
struct ScreenSize {
    int width, height;
};

class MovedWindowsScreenshotTest : public ShopFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // googletest sets the parameter before it constructs the fixture, so GetParam() is already
    // valid here and the base receives the size before SetUp runs.
    MovedWindowsScreenshotTest() : ShopFixture(GetParam().width, GetParam().height) {}
    void SetUp() override {
        // The base is set up first. T is created last, once the shipped language files have been
        // added to files.
        ShopFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
    }
    void TearDown() override {
        // T is a global, so it is released here, before the base tears down, and does not carry
        // over into the next test.
        T.reset();
        ShopFixture::TearDown();
    }
};

TEST_P(MovedWindowsScreenshotTest, TheFiveWindowsDrawnFromTheirRecords) {
    user()["farm"]["units"] = {{"1", {{"unitId", 1}, {"count", 50}, {"enable", 0}, {"level", 1}, {"userUnitId", "1"}}},
                               {"2", {{"unitId", 3}, {"count", 20}, {"enable", 0}, {"level", 1}, {"userUnitId", "2"}}}};
    user()["queuesRange"]["marchesQueue"] = 2;
    // The march target below, 998/997, lies 2 and 3 away from this castle on the two axes.
    user()["castle"] = {{"X", 1000}, {"Y", 1000}};
    {
        // Each window lives in its own block and is destroyed before the next one opens. The user
        // records are not reset between blocks, so what one block writes is still there for the
        // later ones.
        MarchClass window;
        window.show({{"commonMarchFlag", true}, {"x", 998}, {"y", 997}, {"name", "Ivo"}, {"tag", "AB"}, {"objectType", 1}});
        // Called after show and before the frame is run, so that its effect is in the picture.
        window.autoFillMarch();
        frames(1);
        screenshot("window-march");
        window.hide();
    }
    {
        user()["mapNotes"] = json::object();
        for (int id = 1; id <= 12; ++id)
            user()["mapNotes"][std::to_string(id)] = {{"id", id}, {"title", "Note " + std::to_string(id)}, {"x", 10 + id}, {"y", 20}};
        MapNotesMenuClass window;
        window.show({});
        frames(1);
        screenshot("window-map-notes");
        window.hide();
    }
    {
        user()["farm"]["buildings"]["4"] = {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "4"}};
        user()["accelerators"] = {{"1", {{"count", 2}}}};
        // The row's key joins the typeOfProgress and id passed to show, "1" and "4", and its 100
        // and 3600 repeat currentValue and maxValue. Change them together.
        shop.panel->rows["1/4"] = ProcessRow{100, 3600};
        AcceleratorsListMenuClass window;
        window.show({{"typeOfProgress", "1"}, {"id", "4"}, {"currentValue", 100}, {"maxValue", 3600}});
        frames(1);
        screenshot("window-speed-up-list");
        window.hide();
    }
    {
        ShopMenuClass window;
        // Set before show, so the window already has its category when it opens.
        window.insetsCategoriesFlag = shop::Category::chests;
        window.show({});
        frames(1);
        screenshot("window-shop");
        window.hide();
    }
    {
        user()["resourcesPacks"] = {{"1", {{"count", 1}}}};
        BonusesItemsMenuClass bonuses;
        bonuses.show({});
        frames(1);
        screenshot("window-bonus-items");
        bonuses.hide();
        ResourcesPacksMenuClass packs;
        packs.show({});
        frames(1);
        screenshot("window-resource-packs");
        packs.hide();
    }
}

// The report on a march coming in, on the unique-menu base: the window's frame, the march's kind on the
// title line and the sender's block under it.
TEST_P(MovedWindowsScreenshotTest, TheScoutingReportOnTheUniqueMenuBase) {
    // A bell that reveals the sender and the units.
    DATA["buildings"]["14"]["levels"]["1"]["scoutingTypes"] = {
        {"userInfo", 1}, {"unitsTotal", 1}, {"unitsTypes", 1}, {"unitsName", 1}};
    // Level 1 of building 14 is the level whose scoutingTypes were filled in above; another level
    // here would not use them.
    user()["farm"]["buildings"]["30"] = {{"buildingId", 14}, {"level", 1}, {"userBuildingId", 30}};
    // The key, marchId and the id given to show must all be "6". The times agree with each other:
    // 30 of 40 remaining means 10 have passed since start 0.
    user()["marches"]["6"] = {{"marchId", "6"}, {"marchType", 1}, {"userId", 8}, {"oponentId", 57},
                              {"userName", "Ivo"}, {"oponentName", "Guest"}, {"startTime", 0}, {"arrivalTime", 40},
                              {"remainingTime", 30}, {"sendUnits", {{"1", {{"count", 12}}}}}};
    MarchScoutingFullWindowPopupClass window;
    window.show({{"marchId", "6"}, {"userInfo", {{"userName", "Ivo"}, {"userLevel", 3}}}});
    frames(1);
    ASSERT_TRUE(window.showFlag);
    // Fatal, because the checks below dereference the title.
    ASSERT_TRUE(window.window.frame && window.window.title);
    EXPECT_EQ(window.window.title->text(), translate("foreignMarchStart"));
    // y grows downwards, so the top of the scroll's content must lie strictly below the title's
    // bottom edge.
    EXPECT_GT(window.scroll->contentBounds().yMin, window.window.title->contentBounds().yMax);
    // The match is on a whole line: "Ivo" inside a longer line would not count.
    EXPECT_NE(std::find(window.lines.begin(), window.lines.end(), "Ivo"), window.lines.end());
    screenshot("window-scouting-report");
    window.hide();
}

// Both tests run at both sizes, four runs in all. googletest accepts only letters, digits and
// underscores in a generated suffix, hence the plain "x" between the numbers.
INSTANTIATE_TEST_SUITE_P(Sizes, MovedWindowsScreenshotTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
