/*
 * Renders one stage through two renderers, one with the drawer's savings and one without, and
 * compares them pixel by pixel, reporting a single test failure however many pixels differ.
 */
#include "support/PlainDrawing.h"

#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"

namespace support {

void expectDrawnAsPlainly(const engine::Stage& stage, const std::string& what) {
    const int w = static_cast<int>(stage.width()), h = static_cast<int>(stage.height());
    engine::SurfaceRenderer saving{w, h};
    saving.drawer().setTargetKeepsPixels(false);  // whole frames: each draws every picture
    for (int i = 0; i < 3; ++i) saving.renderFrame(stage);
    engine::SurfaceRenderer plain{w, h};
    plain.drawer().setTargetKeepsPixels(false);
    plain.drawer().setDrawsPlainly(true);
    plain.renderFrame(stage);
    size_t differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color a = saving.pixel(x, y), b = plain.pixel(x, y);
            // Only red, green and blue are compared; a difference in alpha alone does not count.
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            // The count is tested before it is raised, so only the first mismatch, row by row from
            // the top, sets the position.
            if (differing++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(differing, 0u) << what << " at " << w << "x" << h << ": the first differing pixel at " << firstX << ", "
                             << firstY;
}

}  // namespace support
