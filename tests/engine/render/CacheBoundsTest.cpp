// The renderer's caches hold at most their bytes: past them, what was drawn longest ago goes, and
// what the current frame drew stays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/TestImages.h"

using namespace engine;

namespace {

TEST(CacheBytes, TheOldestFramesGoUntilTheRestFits) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint64_t, size_t>> ages;  // last drawn frame, bytes
        size_t maxBytes;
        uint64_t frame;
        uint64_t oldestKept;
    };
    const Case cases[] = {
        {"within the bytes: all stay", {{2, 10}, {1, 10}}, 20, 5, 1},
        {"the oldest goes first, in any order", {{4, 10}, {1, 10}, {3, 10}}, 20, 5, 3},
        {"a frame's textures go together", {{1, 10}, {1, 10}, {2, 10}}, 25, 5, 2},
        {"one big old texture is enough", {{1, 100}, {2, 10}, {3, 10}}, 25, 5, 2},
        {"the current frame's stay over the bytes", {{1, 10}, {5, 30}}, 20, 5, 5},
        {"nothing old at all", {{5, 30}}, 20, 5, 5},
    };
    for (Case c : cases) {
        size_t bytes = 0;
        for (const auto& [frame, size] : c.ages) bytes += size;
        EXPECT_EQ(oldestFrameWithin(c.ages, bytes, c.maxBytes, c.frame), c.oldestKept) << c.what;
    }
}

struct CacheBounds : ::testing::Test {
    TestImages art{"cache-bounds"};
    ManualClock clock;
    EventLoop loop{clock};
    std::unique_ptr<Stage> stage;
    SurfaceRenderer renderer{400, 400};
    static constexpr int kPictures = 40;

    void SetUp() override {
        for (int i = 0; i < kPictures; ++i)
            art.write("picture" + std::to_string(i) + ".png", 40, 40, [i](int, int) { return 0xFF000000u | uint32_t(i * 6); });
        StageSettings settings;
        settings.width = settings.height = 400;
        settings.resourceDir = art.root();
        stage = std::make_unique<Stage>(loop, settings);
    }
};

// Every frame makes one new texture for each cache, and the old ones stay in the tree (a text
// scrolled off the screen, a picture behind others), so only the bytes bound them: a closed
// window's art, a zooming tile and a long list no longer pile up in a long session.
TEST_F(CacheBounds, EachCacheStaysWithinItsBytes) {
    SceneDrawer& drawer = renderer.drawer();
    constexpr size_t kTileBytes = 80 * 60 * 4, kPictureBytes = 40 * 40 * 4, kWidestCopy = 278 * 100 * 4;
    Handle<Image> tile = stage->newImageRect(nullptr, "images/missing/tile.png", 80, 60);
    tile->x = tile->y = 100;
    Handle<Image> scaled = stage->newImage(nullptr, "images/picture0.png");
    scaled->y = 300;
    std::vector<Handle<Image>> pictures;
    std::vector<Handle<Text>> texts;
    size_t textCap = 0;
    drawer.placeholders().setMaxBytes(4 * kTileBytes);
    drawer.textures().setMaxBytes(4 * kPictureBytes);
    drawer.canvas().setMaxScaledBytes(3 * kWidestCopy);
    for (int frame = 0; frame < kPictures - 1; ++frame) {
        tile->setWidth(80 + frame);  // a new size, a new tile
        Handle<Image> picture = stage->newImage(nullptr, "images/picture" + std::to_string(frame + 1) + ".png");
        picture->x = 300, picture->y = 100;
        if (!pictures.empty()) pictures.back()->isVisible = false;
        pictures.push_back(picture);
        Handle<Text> text = stage->newText(nullptr, TextOptions{"Row " + std::to_string(frame % 10), "", 20});
        text->x = text->y = 200;
        if (!texts.empty()) texts.back()->x = -5000;  // off the screen, still shown
        texts.push_back(text);
        scaled->x = 400, scaled->xScale = 5 + frame * 0.05, scaled->yScale = 2.5;  // reaches past: copied at once
        renderer.renderFrame(*stage);
        if (frame == 0) {
            textCap = 4 * drawer.texts().bytes();
            drawer.texts().setMaxBytes(textCap);
        }

        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_LE(drawer.placeholders().bytes(), 4 * kTileBytes);
        EXPECT_GE(drawer.placeholders().bytes(), size_t(80 + frame) * 60 * 4) << "the tile drawn now stays";
        EXPECT_LE(drawer.textures().bytes(), 4 * kPictureBytes);
        EXPECT_GE(drawer.textures().bytes(), 2 * kPictureBytes) << "the pictures drawn now stay";
        EXPECT_LE(drawer.texts().bytes(), textCap);
        EXPECT_GE(drawer.texts().size(), 1u);
        EXPECT_LE(drawer.canvas().scaledBytes(), 4 * kWidestCopy) << "the cap, and the copy made this frame";
        EXPECT_GE(drawer.canvas().scaledCopies(), 1u) << "the copy drawn now stays";
    }
    EXPECT_EQ(renderer.pixel(300, 100).b, (kPictures - 1) * 6) << "the last picture shows";
}

}  // namespace
