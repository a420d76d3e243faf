// The display tree at scale, each against its peer in the same run (compare ratios, not times):
// - removing 100,000 children one at a time, from the last down (as the kit empties a group) and
//   from the first up, against removing their group in one call;
// - the memory of one display object (a rectangle in a group of 100,000) against sizeof(SDL_Rect),
//   as heap bytes per object (malloc's block sizes) and as resident memory per object.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HeapCounter.h"
#include "engine/display/Stage.h"

using namespace engine;

namespace {
constexpr int kObjects = 100'000;

struct Scene {
    ManualClock clock;
    EventLoop loop{clock};
    std::unique_ptr<Stage> stage;
    Scene() {
        StageSettings settings;
        settings.width = 640;
        settings.height = 1136;
        settings.resourceDir = std::filesystem::temp_directory_path();
        stage = std::make_unique<Stage>(loop, settings);
    }
    Handle<Group> fill(int count) {
        Handle<Group> group = stage->newGroup();
        for (int i = 0; i < count; ++i) stage->newRect(group.get(), 10, 10)->x = i % 640;
        return group;
    }
};

// The kilobytes the process holds in memory (resident), from /proc.
double residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

enum class Order { LastFirst, FirstLast, WholeGroup };

void removeAll(benchmark::State& state, Order order) {
    const int count = int(state.range(0));
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        Handle<Group> group = scene.fill(count);
        std::vector<Handle<DisplayObject>> children;
        if (order == Order::FirstLast)
            for (size_t i = 0; i < group->numChildren(); ++i) children.push_back(group->child(i));
        state.ResumeTiming();
        switch (order) {
            case Order::LastFirst:
                while (group->numChildren() > 0) group->child(group->numChildren() - 1)->removeSelf();
                group->removeSelf();
                break;
            case Order::FirstLast:
                for (const auto& child : children) child->removeSelf();
                group->removeSelf();
                break;
            case Order::WholeGroup: group->removeSelf(); break;
        }
        state.PauseTiming();
        children.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

void BM_RemoveGroup(benchmark::State& state) { removeAll(state, Order::WholeGroup); }
void BM_RemoveChildrenLastFirst(benchmark::State& state) { removeAll(state, Order::LastFirst); }
void BM_RemoveChildrenFirstLast(benchmark::State& state) { removeAll(state, Order::FirstLast); }

void BM_MemoryPerObject(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene;
        const size_t heapBefore = heap::liveBytes.load();
        const double rssBefore = residentKb();
        Handle<Group> group = scene.fill(kObjects);
        const double heapPerObject = double(heap::liveBytes.load() - heapBefore) / kObjects;
        const double rssPerObject = (residentKb() - rssBefore) * 1024 / kObjects;
        state.counters["heapBytesPerObject"] = heapPerObject;
        state.counters["rssBytesPerObject"] = rssPerObject;
        state.counters["heapVsSdlRect"] = heapPerObject / sizeof(SDL_Rect);
        state.counters["rssVsSdlRect"] = rssPerObject / sizeof(SDL_Rect);
        group->removeSelf();
    }
}
}  // namespace

BENCHMARK(BM_RemoveGroup)->Arg(12'500)->Arg(kObjects)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveChildrenLastFirst)->Arg(12'500)->Arg(kObjects)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveChildrenFirstLast)->Arg(12'500)->Arg(kObjects)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryPerObject)->Unit(benchmark::kMillisecond)->Iterations(1);
