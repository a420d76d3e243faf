// Writes the draw lists the frame benchmarks replay as their bare-SDL peers: one gliding frame of the
// town, one frame of the header, the bar and 60 panel rows, the frame of the shop's longest list
// filled anew and one frame of the world map gliding a cell a frame, each as the client draws it when
// this program is built: over the last frame's pixels, only the areas that changed. What the canvas
// writes into the output's pixels itself (kept copies, shapes of one colour) is left to SDL here, so
// the list holds every pixel the frame draws, as SDL calls drawing the same thing.
//   RecordDrawLists <folder> [name...]   (bench/drawlists: town-glide/, hud-60-rows/, shop-fill/,
//   map-glide/; all of them, or only those named)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../HudScene.h"
#include "../MapScene.h"
#include "../ShopScene.h"
#include "../TownScene.h"
#include "Recorder.h"
#include "engine/render/SceneDrawer.h"

namespace {
// Every pixel of the frames through SDL, from the scene's first frame on (the same pixels).
void drawAllThroughSdl(bench::LoggedInClient& scene) { scene.renderer.drawer().canvas().setOutputSurface(nullptr); }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: RecordDrawLists <folder> [name...]\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    const std::vector<std::string> named(argv + 2, argv + argc);
    auto wanted = [&](const std::string& name) {
        return named.empty() || std::find(named.begin(), named.end(), name) != named.end();
    };
    if (wanted("town-glide")) {
        bench::TownScene scene;
        drawAllThroughSdl(scene);
        if (!scene.makeTown()) return 1;
        scene.frame();
        scene.fling();
        for (int i = 0; i < 4; ++i) scene.frame();
        if (!scene.farm->gliding()) return 1;
        drawlist::beginFrame();
        scene.frame();
        drawlist::endFrame((folder / "town-glide").string(), bench::TownScene::kScreenW, bench::TownScene::kScreenH);
    }
    if (wanted("hud-60-rows")) {
        // A second of frames after HudFrameBenchmark's settling ones: its timed frames are such seconds,
        // one frame counting the rows down and the others showing no change (drawing nothing).
        bench::HudScene scene(60, true);
        drawAllThroughSdl(scene);
        for (int i = 0; i < 330; ++i) scene.frame();
        drawlist::beginFrame();
        for (int i = 0; i < 30; ++i) scene.frame();
        drawlist::endFrame((folder / "hud-60-rows").string(), bench::HudScene::kScreenW, bench::HudScene::kScreenH);
    }
    if (wanted("shop-fill")) {
        bench::ShopScene scene;
        drawAllThroughSdl(scene);
        if (!bench::openLongestList(scene)) return 1;
        scene.frame();
        scene.shop->fillScroll();
        drawlist::beginFrame();
        scene.frame();
        drawlist::endFrame((folder / "shop-fill").string(), bench::ShopScene::kScreenW, bench::ShopScene::kScreenH);
    }
    if (wanted("map-glide")) {
        bench::MapScene scene;
        drawAllThroughSdl(scene);
        if (!scene.makeMap()) return 1;
        scene.frame();
        for (int i = 0; i < 40; ++i) {  // as BM_MapGlideFrame's frames: a strip of cells moved in each
            scene.glideACellAFrame(100, 1900);
            scene.answerAreas();
            scene.frame();
        }
        scene.glideACellAFrame(100, 1900);
        scene.answerAreas();
        drawlist::beginFrame();
        scene.frame();
        drawlist::endFrame((folder / "map-glide").string(), 640, 1136);
    }
    std::printf("draw lists written to %s\n", folder.c_str());
    return 0;
}
