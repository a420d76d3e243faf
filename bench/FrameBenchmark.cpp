// One frame of the world map on the headless renderer: every cell of the pool moves (as while the
// map is dragged), a touch is hit-tested and the frame is drawn. Baselines in the same run: an empty
// frame and a frame with a single cell; ofBudget is the frame's share of 33.3 ms and allocations the
// heap allocations per frame. Machines here are noisy: compare the ratios, not the times.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeapCounter.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"

using namespace engine;

namespace {
constexpr int kScreenW = 640, kScreenH = 1136;
constexpr int kColumns = 10, kRows = 16;  // 160 cells, the world map's pool
constexpr double kCell = 80;
constexpr int kDragFrames = 40;  // frames of one drag before it turns back
constexpr double kDragStep = 3;  // units per frame

// Art like the map's: an opaque ground tile, a building with transparent edges, small icons.
class BenchArt {
public:
    BenchArt() : root_(std::filesystem::temp_directory_path() / ("brenvale-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root_ / "images");
        write("ground.png", 80, 80,
              [](int x, int y) { return 0xFF000000u | uint32_t((x * 2) << 16 | (120 + y) << 8 | 40); });
        write("building.png", 48, 48, [](int x, int y) {
            return std::hypot(x - 23.5, y - 23.5) < 22 ? 0xFFA05030u + uint32_t(x) : 0x00000000u;
        });
        write("icon.png", 16, 16, [](int x, int y) { return (x + y) % 4 ? 0xFFFFD040u : 0x80000000u; });
    }
    ~BenchArt() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& root() const { return root_; }

private:
    template <class Paint>
    void write(const std::string& file, int w, int h, Paint paint) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = paint(x, y);
        IMG_SavePNG(surface, (root_ / "images" / file).c_str());
        SDL_FreeSurface(surface);
    }
    std::filesystem::path root_;
};

// 40 objects: ground, building, 8 icons, 6 texts, 24 rectangles (flags, bars, frames).
void buildCell(Stage& stage, Group& cell, int number) {
    stage.newImage(&cell, "images/ground.png");
    Handle<Image> building = stage.newImage(&cell, "images/building.png");
    building->y = -6;
    for (int i = 0; i < 8; ++i) {
        Handle<Image> icon = stage.newImage(&cell, "images/icon.png");
        icon->x = -32 + (i % 4) * 21;
        icon->y = i < 4 ? -32 : 30;
    }
    const std::string texts[6] = {"Cell " + std::to_string(number),
                                  "Ур. " + std::to_string(number % 25),
                                  std::to_string(number % kColumns) + ":" + std::to_string(number / kColumns),
                                  "Alliance",
                                  std::to_string(number * 37 % 1000),
                                  "★"};
    for (int i = 0; i < 6; ++i) {
        Handle<Text> text = stage.newText(&cell, TextOptions{texts[i], "", i == 0 ? 14.0 : 10.0});
        text->x = i % 2 ? 18 : -18;
        text->y = -20 + (i / 2) * 14;
        text->setFillColor(1, 1, 1);
    }
    for (int i = 0; i < 24; ++i) {
        Handle<Rect> bar = stage.newRect(&cell, 10 + i % 3 * 4, 4);
        bar->x = -34 + (i % 6) * 13;
        bar->y = 14 + (i / 6) * 5;
        bar->setFillColor(i % 2, 0.3, 1 - i % 2, 0.8);
    }
}

struct MapScene {
    BenchArt art;
    ManualClock clock;
    EventLoop loop{clock};
    std::unique_ptr<Stage> stage;
    SurfaceRenderer renderer{kScreenW, kScreenH};
    Handle<Group> map;
    std::vector<Group*> cells;
    std::vector<std::shared_ptr<DisplayObject>> hits;  // kept across frames, as the touch router does
    int frames = 0;

    explicit MapScene(int cellCount) {
        StageSettings settings;
        settings.width = kScreenW;
        settings.height = kScreenH;
        settings.resourceDir = art.root();
        stage = std::make_unique<Stage>(loop, settings);
        map = stage->newGroup();
        // The pool overlaps the screen on every side, as the map keeps cells ready beyond its edges.
        const double left = cellCount == 1 ? kScreenW / 2.0 : (kScreenW - kColumns * kCell) / 2 + kCell / 2;
        const double top = cellCount == 1 ? kScreenH / 2.0 : (kScreenH - kRows * kCell) / 2 + kCell / 2;
        for (int i = 0; i < cellCount; ++i) {
            Handle<Group> cell = stage->newGroup(map.get());
            cell->x = left + (i % kColumns) * kCell;
            cell->y = top + (i / kColumns) * kCell;
            buildCell(*stage, *cell, i);
            cells.push_back(cell.get());
        }
        // Textures and texts are made before the measured frames: one whole drag there and back
        // brings every text that will ever be on the screen onto it once.
        for (int i = 0; i < 2 * kDragFrames; ++i) frame();
    }

    size_t frame() {
        // A drag to the left and back: every cell moves every frame.
        const double step = (frames++ / kDragFrames) % 2 ? kDragStep : -kDragStep;
        for (Group* cell : cells) {
            cell->x += step;
            cell->y += step / 2;
        }
        stage->input().objectsAt(kScreenW / 2.0, kScreenH / 2.0, hits);
        renderer.renderFrame(*stage);
        return hits.size();
    }
};

void runFrames(benchmark::State& state, MapScene& scene) {
    const uint64_t rasterizedBefore = scene.renderer.drawer().texts().rasterizations();
    const size_t allocationsBefore = heap::allocations.load();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(scene.frame());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    state.counters["allocations"] =
        benchmark::Counter(double(heap::allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["ofBudget"] = benchmark::Counter(ms / 33.3, benchmark::Counter::kAvgIterations);
    state.counters["msPerFrame"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = double(scene.renderer.drawer().lastFrame().drawn);
    state.counters["drawCalls"] = double(scene.renderer.drawer().canvas().drawCalls());
    state.counters["rasterized"] =
        benchmark::Counter(double(scene.renderer.drawer().texts().rasterizations() - rasterizedBefore),
                           benchmark::Counter::kAvgIterations);
}

void BM_EmptyFrame(benchmark::State& state) {
    MapScene scene(0);
    runFrames(state, scene);
}

void BM_OneCellFrame(benchmark::State& state) {
    MapScene scene(1);
    runFrames(state, scene);
}

void BM_MapPoolFrame(benchmark::State& state) {
    MapScene scene(kColumns * kRows);
    runFrames(state, scene);
}
}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCellFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPoolFrame)->Unit(benchmark::kMillisecond);
