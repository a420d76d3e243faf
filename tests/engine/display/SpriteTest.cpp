#include <gtest/gtest.h>

#include "engine/display/Stage.h"

using namespace engine;

TEST(SpriteTest, PlaysSequencesOnTheLoopsFramesAndStopsAfterItsLoops) {
    ManualClock clock;
    EventLoop loop{clock};
    Stage stage{loop};
    auto sheet = stage.newImageSheet("images/none.png", 16, 16, 8);
    ASSERT_EQ(sheet->frameCount(), 8);
    auto sprite = stage.newSprite(
        nullptr, sheet, {{"walk", 1, 4, {}, 400, 0}, {"blink", 5, 2, {}, 200, 2}, {"pick", 1, 1, {8, 6, 7}, 300, 1}});
    EXPECT_DOUBLE_EQ(sprite->width(), 16);
    EXPECT_EQ(sprite->sequence(), "walk");
    sprite->play();
    loop.advance(clock, 250);  // 100 ms a frame
    EXPECT_EQ(sprite->frame(), 3);
    loop.advance(clock, 200);
    EXPECT_EQ(sprite->frame(), 1) << "loops for ever";

    sprite->pause();
    loop.advance(clock, 500);
    EXPECT_EQ(sprite->frame(), 1);

    sprite->setSequence("blink");
    sprite->play();
    loop.advance(clock, 150);
    EXPECT_EQ(sprite->sheetFrame(), 6);
    loop.advance(clock, 1000);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->sheetFrame(), 6) << "rests on the last frame of its last loop";

    sprite->setSequence("pick");
    EXPECT_EQ(sprite->sheetFrame(), 8);
    sprite->play();
    loop.advance(clock, 150);
    EXPECT_EQ(sprite->sheetFrame(), 6);

    sprite->removeSelf();
    loop.advance(clock, 100);  // its frame listener went with it
    EXPECT_EQ(sprite.get(), nullptr);
}

// Only playing sprites are stepped; one stopping (by itself at its last loop, paused, removed) leaves
// the others stepping, each still paused by its own pause.
TEST(SpriteTest, OnlyPlayingSpritesAreSteppedEachByItsOwnPlace) {
    ManualClock clock;
    EventLoop loop{clock};
    Stage stage{loop};
    auto sheet = stage.newImageSheet("images/none.png", 16, 16, 4);
    std::vector<Handle<Sprite>> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(stage.newSprite(nullptr, sheet, {{"walk", 1, 4, {}, 400, i == 1 ? 1 : 0}}));
    EXPECT_EQ(loop.steppingCount(), 0u) << "resting sprites cost the frames nothing";
    for (auto& sprite : sprites) sprite->play();
    sprites[0]->play();  // again: still one place
    EXPECT_EQ(loop.steppingCount(), 4u);
    loop.advance(clock, 450);  // the second ran its one loop out
    EXPECT_FALSE(sprites[1]->isPlaying());
    EXPECT_EQ(loop.steppingCount(), 3u);
    sprites[3]->pause();  // its place moved when the second left
    EXPECT_EQ(loop.steppingCount(), 2u);
    const int third = sprites[3]->frame();
    loop.advance(clock, 100);
    EXPECT_EQ(sprites[3]->frame(), third) << "paused";
    EXPECT_EQ(sprites[0]->frame(), 2) << "still stepped";
    EXPECT_EQ(sprites[2]->frame(), 2) << "still stepped";
    sprites[2]->removeSelf();
    sprites[0]->removeSelf();
    loop.advance(clock, 100);
    EXPECT_EQ(loop.steppingCount(), 0u);
}
