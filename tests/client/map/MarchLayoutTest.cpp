// The send-march window with the shipped texts at both supported sizes: with units chosen, every
// text stays on the screen (the Russian "capacity" line is long) and no two buttons lie on each other.
#include <gmock/gmock.h>

#include "MapFixture.h"
#include "client/map/MarchClass.h"
#include "client/shell/TranslateClass.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

struct ScreenSize {
    int width, height;
};

class MarchLayoutTest : public MapFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    MarchLayoutTest() : MapFixture(GetParam().width, GetParam().height) {}
    void SetUp() override {
        MapFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
    }
    void TearDown() override {
        T.reset();
        MapFixture::TearDown();
    }
};

TEST_P(MarchLayoutTest, TheSendWindowKeepsItsTextsOnTheScreenWithUnitsChosen) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    // Many strong units, so the capacities run to five digits.
    user()["farm"]["units"] = {{"1", {{"unitId", 1}, {"count", 900}, {"enable", 0}, {"level", 1}, {"userUnitId", "1"}}},
                               {"2", {{"unitId", 3}, {"count", 900}, {"enable", 0}, {"level", 1}, {"userUnitId", "2"}}}};
    DATA["units"]["1"]["levels"]["1"]["capacity"] = 250;
    DATA["units"]["3"]["levels"]["1"]["capacity"] = 250;
    MarchClass window;
    window.show({{"commonMarchFlag", true}, {"x", 998}, {"y", 997}, {"name", "Ivo"}, {"objectType", 1}});
    window.autoFillMarch();
    frames(1);
    ASSERT_EQ(window.rows.size(), 2u);
    const engine::Bounds screen{0, 0, double(GetParam().width), double(GetParam().height)};
    EXPECT_THAT(support::layout::problems(stage->root(), screen), IsEmpty());
    // The rows' lines, whole: the list's view is as wide as the screen, so a line cut by it is cut for the eye too.
    for (const auto& row : window.rows)
        EXPECT_TRUE(support::layout::inside(row.capacity->contentBounds(), screen)) << row.capacity->text();
    window.hide();
}

TEST_P(MarchLayoutTest, ALongTitleIsShortenedToTheScreen) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    user()["farm"]["units"] = {{"1", {{"unitId", 1}, {"count", 9}, {"enable", 0}, {"level", 1}, {"userUnitId", "1"}}}};
    for (int objectType : {1, 2, 4, 5, 7}) {
        SCOPED_TRACE(objectType);
        MarchClass window;
        window.show({{"commonMarchFlag", true}, {"x", 998}, {"y", 997}, {"tag", "СЕВЕР"},
                     {"name", "Бертран Длинноименный Третий"}, {"objectType", objectType}});
        frames(1);
        const engine::Bounds screen{0, 0, double(GetParam().width), double(GetParam().height)};
        EXPECT_THAT(support::layout::problems(stage->root(), screen), IsEmpty());
        window.hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MarchLayoutTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace client::testing
