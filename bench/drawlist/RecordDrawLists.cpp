// Writes the draw lists the frame benchmarks replay as their bare-SDL peers: one gliding frame of the
// town and one frame of the header, the bar and 60 panel rows, each as the client draws it when this
// program is built.
//   RecordDrawLists <folder>   (bench/drawlists: town-glide/ and hud-60-rows/)
#include <cstdio>
#include <filesystem>
#include <string>

#include "../HudScene.h"
#include "../TownScene.h"
#include "Recorder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: RecordDrawLists <folder>\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    {
        bench::TownScene scene;
        if (!scene.makeTown()) return 1;
        scene.frame();
        scene.fling();
        for (int i = 0; i < 4; ++i) scene.frame();
        if (!scene.farm->gliding()) return 1;
        drawlist::beginFrame();
        scene.frame();
        drawlist::endFrame((folder / "town-glide").string(), bench::TownScene::kScreenW, bench::TownScene::kScreenH);
    }
    {
        bench::HudScene scene(60, true);
        for (int i = 0; i < 40; ++i) scene.frame();
        drawlist::beginFrame();
        scene.frame();
        drawlist::endFrame((folder / "hud-60-rows").string(), bench::HudScene::kScreenW, bench::HudScene::kScreenH);
    }
    std::printf("draw lists written to %s\n", folder.c_str());
    return 0;
}
