/*
 * Puts a small green text in the top left corner and rewrites it from a frame listener with the
 * frames counted since the last rewrite. The count and its start time sit in a shared pair that
 * the listener keeps alive.
 */
#include "client/shell/PerformanceMeter.h"

#include <fmt/format.h>

#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "engine/display/Stage.h"

namespace client {

void PerformanceMeter::show() {
    guard("PerformanceMeter.show", [] {
        engine::Stage& screen = stage();
        engine::TextOptions options;
        options.text = "-- fps";
        options.fontSize = 18;
        auto meter = screen.newText(&screen.root(), options);
        meter->name = "performanceMeter";
        meter->anchorX = 0;
        meter->anchorY = 0;
        meter->x = 4;
        meter->y = 4;
        meter->setFillColor(0, 1, 0);
        // Frames counted over each second of loop time.
        auto counter = std::make_shared<std::pair<int64_t, int>>(screen.loop().now(), 0);
        screen.loop().onFrame(
            [meter, counter](int64_t now) {
                ++counter->second;
                // The span closes on the first frame at or past 1000 ms, so 60 frames in 1010 ms
                // still read as 60 fps.
                if (now - counter->first < 1000) return;
                if (auto text = meter.get()) {
                    text->setText(fmt::format("{} fps", counter->second));
                    text->toFront();
                }
                *counter = {now, 0};
            },
            meter->watch());
    });
}

}  // namespace client
