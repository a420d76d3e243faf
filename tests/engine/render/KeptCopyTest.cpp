// A kept picture the canvas writes into the output's pixels itself must leave every byte of the
// output as SDL's own copy leaves it, the unused top byte too: opaque and translucent, at its own
// size and scaled, cut by a clip, reaching past the output, frame after frame, and drawn by SDL
// again once faded.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/PixelBlend.h"

using namespace engine;

namespace {
constexpr int kWidth = 160, kHeight = 120;

// The output, its software renderer and the canvas drawing through it. SDL draws at each call
// into a surface of its own; the writing canvas draws into a hidden window's, its draws queued as a
// window's may be, so what it writes itself must wait for the draws queued before.
struct Output {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Canvas> canvas;
    explicit Output(bool writesKept) {
        if (writesKept) {
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
            window = SDL_CreateWindow("kept copies", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
            surface = window ? SDL_GetWindowSurface(window) : nullptr;
            SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (!renderer || !surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return;
        canvas = std::make_unique<Canvas>(renderer, SDL_PIXELFORMAT_RGB888);
        canvas->setOutputSurface(surface);
        canvas->setWritesKeptCopies(writesKept);
    }
    ~Output() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        else
            SDL_FreeSurface(surface);
    }
    // A ground of every colour whose unused byte is not zero, written under SDL's feet.
    void paintGround(int frame) {
        canvas->clear(SDL_Color{0, 0, 0, 255});
        SDL_RenderFlush(renderer);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < kWidth; ++x)
                row[x] = uint32_t((x * 5 + frame) & 0xFF) << 24 | uint32_t(x * 37 + y) << 16 & 0xFF0000 |
                         uint32_t(y * 91 + x * 3) << 8 & 0xFF00 | uint32_t(x ^ y * 7) & 0xFF;
        }
    }
    std::string bytes() {
        SDL_RenderFlush(renderer);
        std::string out;
        for (int y = 0; y < kHeight; ++y)
            out.append(static_cast<const char*>(surface->pixels) + y * surface->pitch, kWidth * 4);
        return out;
    }
};

struct Case {
    const char* name;
    bool opaque;
    double x, y, xScale, yScale;
    SDL_Rect source;  // of the 48 × 40 picture
    SDL_FRect clip;   // empty: none
    Uint8 alpha = 255;
    bool fadesLast = false;  // faded in the last frame: SDL draws the copy written before
    bool band = false;       // clear but for a slanting band in its top rows, as a turned line's copy
};

uint32_t picturePixel(bool opaque, bool band, int x, int y) {
    uint32_t alpha = opaque ? 255 : uint32_t(x * 11 + y * 5) % 256;  // clear and opaque ones among them
    if (band && (y >= 30 || x - y < -3 || x - y > 6)) alpha = 0;
    return alpha << 24 | uint32_t(x * 29 + 7) << 16 & 0xFF0000 | uint32_t(y * 53) << 8 & 0xFF00 | uint32_t(x * y) & 0xFF;
}
}  // namespace

TEST(KeptCopy, WrittenByTheCanvasEveryByteComesOutAsSdlCopiesIt) {
    if (!canBlendPixels()) GTEST_SKIP() << "the canvas leaves every copy to SDL on this processor";
    const SDL_Rect whole{0, 0, 48, 40};
    const Case cases[] = {
        {"opaque at its own size", true, 20.6f, 30, 1, 1, whole, {}},
        {"translucent at its own size", false, 50, 10.3, 1, 1, whole, {}},
        {"opaque part at its own size, past the left and top", true, -7, -9, 1, 1, {5, 3, 30, 31}, {}},
        {"translucent part past the right and bottom", false, 140, 95, 1, 1, {10, 6, 38, 34}, {}},
        {"opaque, cut by a clip", true, 40, 40, 1, 1, whole, {50.5f, 45, 20, 17}},
        {"translucent, cut by a clip", false, 40, 40, 1, 1, whole, {43, 60, 31, 9.5f}},
        {"opaque scaled", true, 30, 20, 1.7, 1.3, whole, {}},
        {"translucent scaled", false, 60.4, 35, 0.8, 1.6, whole, {}},
        {"opaque scaled past the right, cut by a clip", true, 120, 10, 1.5, 1.5, whole, {0, 20, 150, 40}},
        {"translucent scaled past the left and bottom", false, -20, 90, 1.4, 1.2, {4, 4, 40, 30}, {}},
        {"faded, left to SDL", false, 30, 30, 1, 1, whole, {}, 150},
        {"opaque scaled, faded once written", true, 30, 30, 1.25, 1.5, whole, {}, 255, true},
        {"translucent scaled, faded once written", false, 10, 50, 2, 1.1, whole, {}, 255, true},
        {"a band in clear pixels", false, 30.2, 20, 1, 1, whole, {}, 255, false, true},
        {"a band in clear pixels, cut by a clip", false, 30, 20, 1, 1, whole, {36, 10, 14, 60}, 255, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Output plain(false), saving(true);
        ASSERT_TRUE(plain.canvas && saving.canvas) << SDL_GetError();
        std::vector<uint32_t> pixels(48 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) pixels[size_t(y) * 48 + x] = picturePixel(c.opaque, c.band, x, y);
        SDL_Texture* plainTexture = plain.canvas->makeTexture(pixels, 48, 40);
        SDL_Texture* savingTexture = saving.canvas->makeTexture(pixels, 48, 40);
        const Transform2D place = Transform2D::place(c.x, c.y, 0, c.xScale, c.yScale);
        const SDL_FRect local{0, 0, float(c.source.w), float(c.source.h)};
        for (int frame = 0; frame < 3; ++frame) {
            for (Output* output : {&plain, &saving}) {
                output->paintGround(frame);
                // Queued before the picture, as a frame's draws are.
                output->canvas->fillRect(SDL_FRect{25, 15, 90, 70}, SDL_Color{200, 40, 90, 120});
                if (c.clip.w > 0) output->canvas->pushClip(c.clip);
                output->canvas->drawTexture(output == &plain ? plainTexture : savingTexture, c.source, place, local,
                                            SDL_Color{255, 255, 255, c.fadesLast && frame == 2 ? Uint8(150) : c.alpha},
                                            {.opaque = c.opaque, .lasting = true});
                if (c.clip.w > 0) output->canvas->popClip();
            }
            const std::string expected = plain.bytes(), written = saving.bytes();
            size_t first = 0;
            while (first < expected.size() && expected[first] == written[first]) ++first;
            EXPECT_EQ(first, expected.size()) << "frame " << frame << ": first differing byte of pixel "
                                              << first / 4 % kWidth << ", " << first / 4 / kWidth;
        }
        const uint64_t written = saving.canvas->pixelsCopied() + saving.canvas->pixelsBlended();
        if (c.alpha == 255)
            EXPECT_GT(written, 0u) << "the canvas wrote it itself";
        else
            EXPECT_EQ(written, 0u);
        if (c.band) {
            EXPECT_LT(written, uint64_t(48 * 40)) << "the clear ends of its rows are left alone";
        }
        EXPECT_EQ(plain.canvas->pixelsCopied() + plain.canvas->pixelsBlended(), 0u);
        SDL_DestroyTexture(plainTexture);
        SDL_DestroyTexture(savingTexture);
    }
}
