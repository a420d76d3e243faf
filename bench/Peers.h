#pragma once
// The peers a frame is measured against in the same run: a recorded draw list replayed by bare SDL
// calls (bench/drawlists), and the machine's memcpy bandwidth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "drawlist/DrawList.h"

namespace bench {

// Replays the list in `folder` of bench/drawlists once per iteration; returns ms per frame (a list of
// several frames, one "present" each, is divided by their count).
inline double replayRecordedFrame(benchmark::State& state, const std::string& folder) {
    try {
        const drawlist::Frame frame = drawlist::load(std::string(BRENVALE_DRAWLISTS) + "/" + folder);
        drawlist::BareSurface target(frame.width, frame.height);
        drawlist::Player player(target.renderer(), frame);
        player.play();
        const auto started = std::chrono::steady_clock::now();
        for (auto _ : state) player.play();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        const auto presents = std::count_if(frame.ops.begin(), frame.ops.end(),
                                            [](const drawlist::Op& op) { return op.kind == drawlist::Op::Present; });
        const double perFrame = ms / double(state.iterations()) / double(std::max<std::ptrdiff_t>(presents, 1));
        state.counters["msPerFrame"] = perFrame;
        state.counters["frames"] = double(std::max<std::ptrdiff_t>(presents, 1));
        state.counters["ops"] = double(frame.ops.size());
        return perFrame;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return 0;
    }
}

// Bytes per millisecond memcpy moves between two buffers far bigger than the caches.
inline double memcpyBytesPerMs(benchmark::State& state) {
    constexpr size_t kBytes = size_t(64) << 20;
    std::vector<char> from(kBytes, 1), to(kBytes, 0);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const double perMs = double(kBytes) * double(state.iterations()) / ms;
    state.counters["GBps"] = perMs / 1e6;
    return perMs;
}

}  // namespace bench
