/*
 * Plays one session on the map at each screen size and writes a picture of four moments: at rest,
 * with a march, in a glide and with the send window open. The scenes build on each other, so their
 * order matters: the cells answered first are still there when the march crosses them. Each scene
 * is also compared with a plain drawing of the same stage before its picture is written.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <fmt/core.h>

#include "MapFixture.h"
#include "client/map/MarchClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/PlainDrawing.h"

namespace client::testing {
namespace {

struct ScreenSize {
    int width, height;
};

class MapScreenshotTest : public MapFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    MapScreenshotTest() : MapFixture(GetParam().width, GetParam().height) {}

    // The file goes to the working directory under a name made from scene and size, such as
    // map-rest-640x1136.png, so the two sizes don't overwrite each other.
    void shoot(const std::string& scene) {
        support::expectDrawnAsPlainly(*stage, "the map " + scene);
        engine::SurfaceRenderer renderer(GetParam().width, GetParam().height);
        renderer.renderFrame(*stage);
        const auto file = std::filesystem::current_path() /
                          fmt::format("map-{}-{}x{}.png", scene, GetParam().width, GetParam().height);
        std::string error;
        ASSERT_TRUE(renderer.writeScreenshot(file.string(), &error)) << error;
        std::cout << "screenshot: " << file.string() << "\n";
    }
};

TEST_P(MapScreenshotTest, TheMapAtRestGlidingWithAMarchAndTheSendWindow) {
    // Set before the map is opened; the send window at the end draws on these units.
    user()["farm"]["units"] = {{"1", {{"unitId", 1}, {"count", 50}, {"enable", 0}, {"level", 1}, {"userUnitId", "1"}}},
                               {"2", {{"unitId", 3}, {"count", 20}, {"enable", 0}, {"level", 1}, {"userUnitId", "2"}}}};
    openMap();
    json answer = {{"areaId", world::areaId(1000, 1000)}, {"cells", json::object()}};
    // Cells are keyed "x.y" and must lie in the window around the castle at 1000, 1000 to be in
    // the picture.
    answer["cells"]["1000.1000"] = {{"objectType", 1}, {"objectName", "Guest"}, {"objectLevel", 6}};
    answer["cells"]["998.997"] = {{"objectType", 1}, {"objectName", "Ivo"}, {"objectLevel", 16}, {"tag", "AB"}, {"shieldFlag", 1}};
    answer["cells"]["999.995"] = {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 3}, {"userId", 0}, {"marchId", 0}};
    answer["cells"]["997.999"] = {{"objectType", 3}, {"objectId", "1"}, {"objectLevel", 2}, {"count", 25}};
    call("updateAreaWithInfo", answer);
    shoot("rest");

    // With 30 of 40 left, the army is caught on its way, a quarter along the line, and not at
    // either end.
    call("createMarchResponse",
         json::array({{{"marchId", "77"}, {"marchType", 1}, {"targetType", 1}, {"userId", 57}, {"userName", "Guest"},
                       {"oponentName", "Ivo"}, {"userCellId", world::cellId(1000, 1000)},
                       {"targetCellId", world::cellId(998, 997)}, {"startTime", 0}, {"arrivalTime", 40},
                       {"remainingTime", 30}}}));
    loop.advance(clock, 100);
    shoot("march");

    dragBy(-200, -120, 6);
    // dragBy leaves the finger at 320 - 200, 568 - 120; releasing it at that same point starts the
    // glide.
    touch("ended", 120, 448);
    // Short enough to catch the layer still moving; the 4000 after the picture let it come to rest
    // before the window opens.
    loop.advance(clock, 66);
    shoot("glide");
    loop.advance(clock, 4000);

    MarchClass window;
    window.show({{"commonMarchFlag", true}, {"x", 998}, {"y", 997}, {"name", "Ivo"}, {"tag", "AB"}, {"objectType", 1}});
    window.autoFillMarch();
    shoot("send");
    window.hide();
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapScreenshotTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
