// The canvas's own blend stands in for SDL's software copy of a translucent texture: every source
// alpha and channel over every target channel must come out as SDL writes it, at each loop width.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/PixelBlend.h"

using namespace engine;

namespace {
// Row = alpha · 256 + source channel; column = target channel, with a few more columns than 256 so
// every width runs its tail. The other channels and the target's unused byte vary too. Sixteen
// alphas at a time.
constexpr int kColumns = 256 + 7, kAlphasAtATime = 16, kRows = kAlphasAtATime * 256;

uint32_t sourceAt(int alpha, int row, int column) {
    const uint32_t channel = uint32_t(row) & 0xFF, other = uint32_t(column) & 0xFF;
    return uint32_t(alpha) << 24 | channel << 16 | other << 8 | ((channel * 7 + other) & 0xFF);
}
uint32_t targetAt(int alpha, int row, int column) {
    const uint32_t channel = uint32_t(column) & 0xFF, other = uint32_t(row) & 0xFF;
    return 0xAB000000u | channel << 16 | other << 8 | ((channel * 3 + uint32_t(alpha)) & 0xFF);
}
// SDL's own software copy of a w × h ARGB8888 texture onto an XRGB8888 surface, the way the canvas's
// draws reach SDL.
struct SdlCopy {
    SDL_Surface* target;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int w, h;
    SdlCopy(int w, int h, SDL_BlendMode mode)
        : target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(target ? SDL_CreateSoftwareRenderer(target) : nullptr),
          texture(renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h)
                           : nullptr),
          w(w), h(h) {
        if (texture) SDL_SetTextureBlendMode(texture, mode);
    }
    ~SdlCopy() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    // `sources` copied over `targets`, row after row; SDL's result is row(y).
    void run(const std::vector<uint32_t>& sources, const std::vector<uint32_t>& targets) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch, &targets[size_t(y) * w], w * 4);
        SDL_UpdateTexture(texture, nullptr, sources.data(), w * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
    const uint32_t* row(int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + size_t(y) * target->pitch);
    }
};
}  // namespace

TEST(PixelBlend, EveryAlphaAndChannelComesOutAsSdlsSoftwareCopyWritesIt) {
    if (!canBlendPixels()) GTEST_SKIP() << "the canvas leaves blending to SDL on this processor";
    SdlCopy sdl(kColumns, kRows, SDL_BLENDMODE_BLEND);
    ASSERT_TRUE(sdl.texture);
    std::vector<uint32_t> sources(size_t(kColumns) * kRows), targets(sources.size()), blended(sources.size());
    size_t differing[3] = {};
    for (int firstAlpha = 0; firstAlpha < 256; firstAlpha += kAlphasAtATime) {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const int alpha = firstAlpha + row / 256;
                sources[size_t(row) * kColumns + column] = sourceAt(alpha, row, column);
                targets[size_t(row) * kColumns + column] = targetAt(alpha, row, column);
            }
        sdl.run(sources, targets);

        int widthIndex = 0;
        for (const BlendWidth width : {BlendWidth::widest, BlendWidth::four, BlendWidth::one}) {
            blended = targets;
            for (int row = 0; row < kRows; ++row)
                blendPixels(&blended[size_t(row) * kColumns], &sources[size_t(row) * kColumns], kColumns, width);
            for (int row = 0; row < kRows; ++row) {
                const uint32_t* sdlRow = sdl.row(row);
                for (int column = 0; column < kColumns; ++column) {
                    const uint32_t mine = blended[size_t(row) * kColumns + column];
                    if (mine == sdlRow[column]) continue;
                    if (differing[widthIndex]++ == 0)
                        ADD_FAILURE() << std::hex << "width " << widthIndex << ", alpha " << firstAlpha + row / 256
                                      << ", source " << (row & 0xFF) << ", target " << (column & 0xFF) << ": " << mine
                                      << " where SDL writes " << sdlRow[column];
                }
            }
            ++widthIndex;
        }
    }
    EXPECT_EQ(differing[0], 0u) << "eight at a time";
    EXPECT_EQ(differing[1], 0u) << "four at a time";
    EXPECT_EQ(differing[2], 0u) << "one at a time";
}

// An opaque copy writes each pixel with its top byte cleared, as SDL's unblended copy does, over a
// target whose unused byte is set, at each loop width and each length of a row's tail.
TEST(PixelBlend, ACopyComesOutAsSdlsUnblendedCopyWritesIt) {
    if (!canBlendPixels()) GTEST_SKIP() << "the canvas leaves copying to SDL on this processor";
    constexpr int kCopyColumns = 256 + 7, kCopyRows = 256;
    SdlCopy sdl(kCopyColumns, kCopyRows, SDL_BLENDMODE_NONE);
    ASSERT_TRUE(sdl.texture);
    std::vector<uint32_t> sources(size_t(kCopyColumns) * kCopyRows), targets(sources.size());
    for (int row = 0; row < kCopyRows; ++row)
        for (int column = 0; column < kCopyColumns; ++column) {
            sources[size_t(row) * kCopyColumns + column] = sourceAt(row, row, column);  // every top byte
            targets[size_t(row) * kCopyColumns + column] = targetAt(column & 0xFF, row, column);
        }
    sdl.run(sources, targets);
    for (const BlendWidth width : {BlendWidth::widest, BlendWidth::four, BlendWidth::one}) {
        SCOPED_TRACE("width " + std::to_string(int(width)));
        std::vector<uint32_t> copied = targets;
        // Rows of every length from 0 to 15 pixels short of the whole, so each tail runs.
        for (int row = 0; row < kCopyRows; ++row) {
            const int count = kCopyColumns - row % 16;
            copyPixels(&copied[size_t(row) * kCopyColumns], &sources[size_t(row) * kCopyColumns], count, width);
        }
        size_t differing = 0;
        for (int row = 0; row < kCopyRows; ++row) {
            const int count = kCopyColumns - row % 16;
            for (int column = 0; column < kCopyColumns; ++column) {
                const uint32_t expected =
                    column < count ? sdl.row(row)[column] : targets[size_t(row) * kCopyColumns + column];
                const uint32_t mine = copied[size_t(row) * kCopyColumns + column];
                if (mine != expected && differing++ == 0)
                    ADD_FAILURE() << std::hex << "row " << row << ", column " << column << ": " << mine
                                  << " where SDL writes " << expected;
            }
        }
        EXPECT_EQ(differing, 0u);
    }
}

// A run of one colour (a filled shape's row) blends as the same run of pixels does, which the test
// above holds to SDL: every alpha and source channel over every target channel, at each width.
TEST(PixelBlend, ARunOfOneColourBlendsAsItsPixelsDo) {
    std::vector<uint32_t> targets(kColumns), expected(kColumns), blended(kColumns), sources(kColumns);
    size_t differing[3] = {};
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int channel = 0; channel < 256; ++channel) {
            const uint32_t colour = sourceAt(alpha, channel, 255 - channel);
            for (int column = 0; column < kColumns; ++column) targets[column] = targetAt(alpha, channel, column);
            sources.assign(kColumns, colour);
            expected = targets;
            blendPixels(expected.data(), sources.data(), kColumns, BlendWidth::one);
            int widthIndex = 0;
            for (const BlendWidth width : {BlendWidth::widest, BlendWidth::four, BlendWidth::one}) {
                blended = targets;
                blendColour(blended.data(), colour, kColumns, width);
                for (int column = 0; column < kColumns; ++column)
                    if (blended[column] != expected[column] && differing[widthIndex]++ == 0)
                        ADD_FAILURE() << std::hex << "width " << widthIndex << ", colour " << colour << " over "
                                      << targets[column] << ": " << blended[column] << " where its pixels give "
                                      << expected[column];
                ++widthIndex;
            }
        }
    EXPECT_EQ(differing[0], 0u) << "eight at a time";
    EXPECT_EQ(differing[1], 0u) << "four at a time";
    EXPECT_EQ(differing[2], 0u) << "one at a time";
}

// A translucent rectangle (a lesson's touch blocker at alpha 0.01) takes SDL's own fill, not its
// blit: every alpha and colour channel over every target channel, the target's unused byte set, at
// each loop width, as SDL's software renderer fills the rectangle.
TEST(PixelBlend, ARunFilledWithATranslucentColourComesOutAsSdlsRectangleFill) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kColumns, 256, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ASSERT_TRUE(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> targets(size_t(kColumns) * 256), filled(targets.size());
    size_t differing[3] = {};
    for (int alpha = 1; alpha < 256; ++alpha) {
        // Row = colour channel, column = target channel.
        for (int row = 0; row < 256; ++row)
            for (int column = 0; column < kColumns; ++column)
                targets[size_t(row) * kColumns + column] = targetAt(alpha, row, column);
        for (int y = 0; y < 256; ++y)
            std::memcpy(static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch, &targets[size_t(y) * kColumns],
                        kColumns * 4);
        for (int row = 0; row < 256; ++row) {
            const uint32_t colour = sourceAt(alpha, row, 255 - row);
            SDL_SetRenderDrawColor(renderer, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), Uint8(alpha));
            const SDL_Rect line{0, row, kColumns, 1};
            SDL_RenderFillRect(renderer, &line);
        }
        SDL_RenderFlush(renderer);
        int widthIndex = 0;
        for (const BlendWidth width : {BlendWidth::widest, BlendWidth::four, BlendWidth::one}) {
            filled = targets;
            for (int row = 0; row < 256; ++row)
                fillColour(&filled[size_t(row) * kColumns], sourceAt(alpha, row, 255 - row), kColumns, width);
            for (int row = 0; row < 256; ++row) {
                const auto* sdlRow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                                                       size_t(row) * target->pitch);
                for (int column = 0; column < kColumns; ++column) {
                    const uint32_t mine = filled[size_t(row) * kColumns + column];
                    if (mine != sdlRow[column] && differing[widthIndex]++ == 0)
                        ADD_FAILURE() << std::hex << "width " << widthIndex << ", alpha " << alpha << ", colour "
                                      << (row & 0xFF) << ", target " << (column & 0xFF) << ": " << mine
                                      << " where SDL writes " << sdlRow[column];
                }
            }
            ++widthIndex;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    EXPECT_EQ(differing[0], 0u) << "eight at a time";
    EXPECT_EQ(differing[1], 0u) << "four at a time";
    EXPECT_EQ(differing[2], 0u) << "one at a time";
}
