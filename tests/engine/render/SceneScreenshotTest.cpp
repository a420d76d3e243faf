/*
 * Builds small scenes on a Stage, renders them and compares single pixels and cache counters with
 * values worked out by hand. The fixture gives its tests a fresh 400 × 400 stage with a white
 * sheet at the bottom and an off-screen renderer of the same size, so a stage coordinate is also a
 * pixel coordinate. Caches change only as frames are rendered, so the tests alter the scene,
 * render one or more frames and then read the counters or pixels. The window tests go through a
 * WindowRenderer instead, read its screenshot back from disk, and skip where no video driver
 * opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>

#include "engine/display/Stage.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/TestImages.h"
#include "engine/render/TestWindow.h"
#include "engine/render/WindowRenderer.h"

using namespace engine;

namespace {
// Opaque colours in 0xAARRGGBB order, the order in which TestImages stores its pixels.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// The x and y here only label the failure message; the caller reads the pixel itself and must pass
// the same position to both.
struct Expected {
    const char* what;
    int x, y;
    int r, g, b;
};

::testing::AssertionResult near(const SDL_Color& got, const Expected& want) {
    // Each channel may be off by 4, which absorbs rounding in blending: black at alpha 0.5 over
    // white is 127.5, and anything from 124 to 132 passes for an expected 128.
    const int tolerance = 4;
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // SDL_Color channels are bytes, which a stream would print as characters, hence the int casts.
    return ::testing::AssertionFailure() << want.what << " at (" << want.x << ", " << want.y << "): got " << int(got.r)
                                         << "," << int(got.g) << "," << int(got.b) << " want " << want.r << ","
                                         << want.g << "," << want.b;
}

// Member order matters: the loop holds on to the clock and the stage is built on the loop, so they
// are declared in that order and destroyed in reverse, the renderer first and the art directory
// last.
struct RenderFixture : ::testing::Test {
    TestImages art{"render"};
    ManualClock clock;
    EventLoop loop{clock};
    std::unique_ptr<Stage> stage;
    SurfaceRenderer renderer{400, 400};

    void SetUp() override {
        // Four 20 × 20 quadrants: red and green above, blue and yellow below. A sampled colour
        // therefore tells which part of the picture landed there, and a flip or a wrong scale
        // shows.
        art.write("checker.png", 40, 40,
                  [](int x, int y) { return y < 20 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kYellow); });
        // The file is 60 × 20, three solid frames side by side. Frames are numbered from 1, so
        // frame 2 is green and frame 3 blue.
        art.writeStrip("strip.png", 20, 20, {kRed, kGreen, kBlue});
        // The middle of 80 pixels numbered 0 to 79 is 39.5. Both the white disc and the black
        // surround are opaque, so a mask made from this file has to work by brightness, not by
        // alpha.
        art.write("circle.png", 80, 80,
                  [](int x, int y) { return std::hypot(x - 39.5, y - 39.5) < 36 ? 0xFFFFFFFF : 0xFF000000; });
        StageSettings settings;
        settings.width = settings.height = 400;
        settings.resourceDir = art.root();
        stage = std::make_unique<Stage>(loop, settings);
        // The sheet is created first so that it lies beneath whatever a test adds. It gets no fill
        // colour: the default is white, and the tests count on 255, 255, 255 wherever nothing else
        // is drawn.
        Handle<Rect> paper = stage->newRect(nullptr, 400, 400);
        paper->x = paper->y = 200;
    }
};
}  // namespace

// One scene with every kind of object, each in its own 100 × 100 cell, checked at chosen pixels.
TEST_F(RenderFixture, ScreenshotShowsEveryObjectKind) {
    Stage& s = *stage;
    // Row 1: rectangle, rotated rectangle, clipping container, alpha down the tree.
    Handle<Rect> red = s.newRect(nullptr, 60, 60);
    // Positions are those of an object's centre unless its anchor is changed, so this square
    // covers 20 to 80 both ways and (15, 50) is still paper.
    red->x = 50, red->y = 50, red->setFillColor(1, 0, 0);
    Handle<Rect> turned = s.newRect(nullptr, 60, 20);
    // Turned by 45 degrees, the bar runs down to the right. The offset (17, 17) is 24 along its
    // axis, inside the half length of 30; the offset (26, 0) is 18 off the axis, beyond the half
    // height of 10, though the unturned bar would cover it.
    turned->x = 150, turned->y = 50, turned->rotation = 45, turned->setFillColor(0, 0, 1);
    Handle<Container> clip = s.newContainer(nullptr, 60, 60);
    clip->x = 250, clip->y = 50;
    // The child reaches from 200 to 300 but its container only from 220 to 280, so x = 275 is
    // green and x = 290 must be paper.
    Handle<Rect> wide = s.newRect(clip.get(), 100, 20);
    wide->setFillColor(0, 0.6, 0);
    Handle<Rect> half = s.newRect(nullptr, 30, 60);
    half->x = 330, half->y = 50, half->alpha = 0.5, half->setFillColor(0, 0, 0);
    Handle<Group> faded = s.newGroup();
    faded->alpha = 0.5;
    // Alphas multiply: 0.5 × 0.5 = 0.25 of black over white leaves 0.75 × 255 = 191. Were only one
    // of them applied, the pixel would be 128.
    Handle<Rect> quarter = s.newRect(faded.get(), 30, 60);
    quarter->x = 370, quarter->y = 50, quarter->alpha = 0.5, quarter->setFillColor(0, 0, 0);

    // Row 2: rounded rectangle with outline, line, concave polygon, Cyrillic text.
    Handle<RoundedRect> rounded = s.newRoundedRect(nullptr, 80, 80, 30);
    rounded->x = 50, rounded->y = 150, rounded->setFillColor(1, 0.5, 0);
    rounded->strokeWidth = 3, rounded->setStrokeColor(0.3, 0.1, 0);
    Handle<Line> line = s.newLine(nullptr, 110, 120, 190, 180);
    // Adds a second segment from (190, 180) back to (110, 180). Its middle, (150, 180), is checked
    // separately from the middle of the first segment, (150, 150).
    line->append(110, 180);
    line->strokeWidth = 6, line->setStrokeColor(0.5, 0, 0.5);
    // The point (0, 0) cuts a notch into the lower edge. The offset (0, 30) lies in that notch, so
    // a fill that covers the hull instead of the concave outline fails there.
    Handle<Polygon> chevron = s.newPolygon(nullptr, {{-40, -40}, {40, -40}, {40, 40}, {0, 0}, {-40, 40}});
    chevron->x = 250, chevron->y = 150, chevron->setFillColor(0, 0.5, 0.5);
    Handle<Text> text = s.newText(nullptr, TextOptions{"Текст", "", 28});
    text->x = 350, text->y = 150, text->setFillColor(0, 0, 0);

    // Row 3: image scaled, sheet frame, sprite frame, missing image.
    Handle<Image> checker = s.newImage(nullptr, "images/checker.png");
    // Scaled to 80 × 80 the picture spans 10 to 90 across and 210 to 290 down, so (30, 230) falls
    // in the red quadrant and (70, 270) in the yellow one.
    checker->x = 50, checker->y = 250, checker->xScale = checker->yScale = 2;
    auto strip = s.newImageSheet("images/strip.png", 20, 20, 3);
    Handle<Image> frame = s.newImage(nullptr, strip, 2);
    // Setting a size stretches the 20 × 20 frame to 60 × 60; the sprite below reaches the same
    // size through its scale.
    frame->x = 150, frame->y = 250, frame->setWidth(60), frame->setHeight(60);
    SpriteSequence all;
    all.count = 3;
    Handle<Sprite> sprite = s.newSprite(nullptr, strip, {all});
    sprite->x = 250, sprite->y = 250, sprite->xScale = sprite->yScale = 3;
    sprite->setFrame(3);
    // No such file is written, so a placeholder tile is drawn in its place.
    Handle<Image> missing = s.newImage(nullptr, "images/nothing.png");
    missing->x = 350, missing->y = 250;

    // Row 4: masked group, tinted image, anchored rectangle, turned container.
    Handle<Group> masked = s.newGroup();
    masked->x = 50, masked->y = 350;
    Handle<Rect> underMask = s.newRect(masked.get(), 80, 80);
    underMask->setFillColor(1, 0, 0);
    // The mask is centred on the group. The checked corner, offset (-36, -36), is 51 from the
    // centre and outside the disc of radius 36, though still inside the 80 × 80 red square.
    masked->setMask(s.assets().image("images/circle.png"));
    Handle<Image> tinted = s.newImage(nullptr, "images/checker.png");
    // An image's fill colour multiplies its pixels: the red quadrant becomes 0.5 × 255 = 128 in
    // red and stays 0 elsewhere.
    tinted->x = 150, tinted->y = 350, tinted->setFillColor(0.5, 0.5, 0.5);
    Handle<Rect> anchored = s.newRect(nullptr, 40, 40);
    // With the anchor at 0 the position names the top-left corner, so the square covers 230 to 270
    // across. Centred, it would reach back to 210 and paint the white spot at (225, 325).
    anchored->anchorX = anchored->anchorY = 0;
    anchored->x = 230, anchored->y = 330, anchored->setFillColor(1, 0, 0);
    // Clipping has to follow the container's rotation. The offset (30, 0) is inside the diamond,
    // whose tip is 35 from the centre, while (25, 25) lies 35 along a side's normal, past the half
    // size of 25. The larger child does cover that second point, so only the turned clip can keep
    // it white.
    Handle<Container> diamond = s.newContainer(nullptr, 50, 50);
    diamond->x = 350, diamond->y = 350, diamond->rotation = 45;
    Handle<Rect> inDiamond = s.newRect(diamond.get(), 100, 100);
    inDiamond->setFillColor(0, 0.4, 0);

    renderer.renderFrame(s);
    // The picture is on disk before the spots are checked, so a failed spot can be looked up in
    // it.
    const std::string path = ::testing::TempDir() + "render-every-kind.png";
    std::string error;
    ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
    std::cout << "screenshot: " << path << std::endl;

    // The tile's colour is derived from the folder part of the path, so it is asked for here
    // rather than written down as numbers.
    const SDL_Color folder = PlaceholderCache::folderColour("images");
    // Channels are the fill fractions times 255, rounded: 0.6 gives 153 and 0.3 gives 77.
    // Positions are written as cell centre plus offset.
    const Expected spots[] = {
        {"red rect", 50, 50, 255, 0, 0},
        {"paper beside it", 15, 50, 255, 255, 255},
        {"rotated rect along its long axis", 150 + 17, 50 + 17, 0, 0, 255},
        {"where the unrotated rect would be", 150 + 26, 50, 255, 255, 255},
        {"clipped rect inside the container", 250 + 25, 50, 0, 153, 0},
        {"clipped rect cut off outside", 250 + 40, 50, 255, 255, 255},
        {"black at alpha 0.5", 330, 50, 128, 128, 128},
        {"alpha multiplied down the tree", 370, 50, 191, 191, 191},
        {"rounded rect", 50, 150, 255, 128, 0},
        {"rounded corner cut away", 50 - 38, 150 - 38, 255, 255, 255},
        {"rounded rect outline", 50, 150 - 40, 77, 26, 0},
        {"line", 150, 150, 128, 0, 128},
        {"appended line point", 150, 180, 128, 0, 128},
        {"polygon", 250, 150 - 30, 0, 128, 128},
        {"polygon notch", 250, 150 + 30, 255, 255, 255},
        {"image top-left scaled", 30, 230, 255, 0, 0},
        {"image bottom-right scaled", 70, 270, 255, 255, 0},
        {"sheet frame 2", 150, 250, 0, 255, 0},
        {"sprite frame 3", 250, 250, 0, 0, 255},
        {"placeholder tile in its folder's colour, clear of the name in its corner", 350 + 25, 250 + 25, folder.r, folder.g, folder.b},
        {"mask shows the centre", 50, 350, 255, 0, 0},
        {"mask hides the corner", 50 - 36, 350 - 36, 255, 255, 255},
        {"tinted image", 140, 340, 128, 0, 0},
        {"anchored at its top-left", 235, 335, 255, 0, 0},
        {"left of the anchor", 225, 325, 255, 255, 255},
        {"turned container, inside", 350 + 30, 350, 0, 102, 0},
        {"turned container, cut to its own box", 350 + 25, 350 + 25, 255, 255, 255},
    };
    // EXPECT rather than ASSERT, so one run reports all the spots that are wrong.
    for (const Expected& spot : spots) EXPECT_TRUE(near(renderer.pixel(spot.x, spot.y), spot));

    // Single pixels of a text depend on its glyphs, so the dark pixels in the text's cell are
    // counted instead.
    int inked = 0;
    for (int y = 130; y < 170; ++y)
        for (int x = 300; x < 400; ++x)
            if (renderer.pixel(x, y).r < 100) ++inked;
    EXPECT_GT(inked, 150) << "the text left too little ink";
}

TEST_F(RenderFixture, TextIsRasterizedOnlyWhenItChanges) {
    Handle<Text> label = stage->newText(nullptr, TextOptions{"Level 5", "", 20});
    label->x = 200, label->y = 200;
    TextCache& cache = renderer.drawer().texts();
    // The count returned is the cache's running total, not the number for these frames, so the
    // expected values below build on one another.
    auto framesAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i) renderer.renderFrame(*stage);
        return cache.rasterizations();
    };
    EXPECT_EQ(framesAfter(3), 1u);
    label->setFillColor(1, 0, 0);  // a colour is a tint, not new pixels
    label->x = 100;
    EXPECT_EQ(framesAfter(2), 1u);
    // Setting the same string again must not count as a change.
    label->setText("Level 5");
    EXPECT_EQ(framesAfter(1), 1u);
    label->setText("Level 6");
    EXPECT_EQ(framesAfter(2), 2u);
    label->setFontSize(30);
    EXPECT_EQ(framesAfter(1), 3u);

    label->isVisible = false;  // a text nobody sees is never rasterized
    label->setText("Level 7");
    EXPECT_EQ(framesAfter(2), 3u);

    label->removeSelf();
    // The size is read only after another frame has been rendered without the label.
    framesAfter(1);
    EXPECT_EQ(cache.size(), 0u) << "a removed text keeps no texture";
}

// Being outside the view and being hidden are treated differently: the first keeps the texture
// however many frames pass, the second starts the wait after which it is dropped. Both stretches
// outlast kKeepUndrawnFrames by 10 frames, so the position or visibility alone makes the
// difference.
TEST_F(RenderFixture, AnOffScreenTextKeepsItsTextureAndAHiddenOneGivesItBack) {
    Handle<Text> label = stage->newText(nullptr, TextOptions{"Cell 7", "", 20});
    label->x = label->y = 100;
    TextCache& cache = renderer.drawer().texts();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) renderer.renderFrame(*stage);
    };
    frames(1);
    label->x = -5000;  // dragged far off the screen, as a map cell is
    frames(TextCache::kKeepUndrawnFrames + 10);
    label->x = 100;
    frames(1);
    EXPECT_EQ(cache.rasterizations(), 1u) << "back on the screen unchanged";

    label->isVisible = false;
    frames(TextCache::kKeepUndrawnFrames + 10);
    EXPECT_EQ(cache.size(), 0u) << "a text hidden for long gives its texture back";
    label->isVisible = true;
    frames(1);
    // The texture was dropped, so showing the label again costs a second rasterization even though
    // its text is the same.
    EXPECT_EQ(cache.rasterizations(), 2u);
}


// A masked group is composited again only when something it shows changed; otherwise the kept
// picture is drawn, and a group no longer drawn gives it back.
TEST_F(RenderFixture, MaskedGroupsAreCompositedOnlyWhenTheyChange) {
    Handle<Group> masked = stage->newGroup();
    masked->x = masked->y = 100;
    masked->setMask(stage->assets().image("images/circle.png"));
    Handle<Rect> inside = stage->newRect(masked.get(), 80, 80);
    inside->setFillColor(1, 0, 0);
    Handle<Text> label = stage->newText(masked.get(), TextOptions{"7", "", 12});
    const SceneDrawer& drawer = renderer.drawer();
    // Two frames follow each change: the first may composite, the second has to reuse the result.
    // A count of 1 thus shows both that the change was noticed and that it was not composited
    // again, where 2 would mean that nothing was kept.
    auto compositionsAfter = [&](const std::function<void()>& change) {
        const uint64_t before = drawer.compositions();
        change();
        renderer.renderFrame(*stage);
        renderer.renderFrame(*stage);
        return drawer.compositions() - before;
    };
    EXPECT_EQ(compositionsAfter([] {}), 1u);
    EXPECT_TRUE(near(renderer.pixel(120, 120), {"kept composite", 120, 120, 255, 0, 0}));
    EXPECT_TRUE(near(renderer.pixel(100 - 36, 100 - 36), {"masked corner", 64, 64, 255, 255, 255}));

    // The changes add up, as none is undone before the next, and the pixel checked after the loop
    // depends on all of them being in force.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a child's colour", [&] { inside->setFillColor(0, 0, 1); }},
        {"a child's place", [&] { inside->x = 3; }},
        {"a text's content", [&] { label->setText("8"); }},
        {"the mask's place", [&] { masked->mask()->x = 10; }},
        {"the group's place", [&] { masked->y = 140; }},
        {"an ancestor's alpha", [&] { stage->root().alpha = 0.9; }},
        {"a new child", [&] { stage->newRect(masked.get(), 4, 4); }},
    };
    for (const auto& [what, change] : changes) EXPECT_EQ(compositionsAfter(change), 1u) << what;
    EXPECT_EQ(compositionsAfter([] {}), 0u) << "nothing changed";
    // With the group at (100, 140) this point is (23, 20) inside it: within the square now centred
    // on x = 3, and 24 from the mask now centred on x = 10. Blue at alpha 0.9 lets about a tenth
    // of the white through, 25 in red and green.
    EXPECT_TRUE(near(renderer.pixel(123, 160), {"the last change shows", 123, 160, 25, 25, 255}));

    masked->isVisible = false;
    renderer.renderFrame(*stage);
    EXPECT_EQ(drawer.keptComposites(), 0u);
}

// Missing art: a tile per folder colour with a darker border, and the file name when it fits; each
// tile is made once however often it is drawn.
TEST_F(RenderFixture, PlaceholdersShowTheirFolderAndName) {
    struct Case {
        const char* path;
        double x, y, width, height;
    };
    // Chosen to be compared by index: 0 and 1 share a folder but not a name, 0 and 2 share a name
    // but not a folder, and 3 is in the first folder but too small for its name.
    const Case cases[] = {
        {"images/town/castle_level_12.png", 100, 60, 160, 80},
        {"images/town/wall.png", 300, 60, 160, 80},
        {"images/map/castle_level_12.png", 100, 200, 160, 80},
        {"images/town/a_name_far_too_long_for_it.png", 300, 200, 24, 24},
    };
    std::vector<Handle<Image>> tiles;
    for (const Case& c : cases) {
        Handle<Image> tile = stage->newImageRect(nullptr, c.path, c.width, c.height);
        tile->x = c.x, tile->y = c.y;
        tiles.push_back(tile);
    }
    // Several frames, so that tiles made anew per frame would leave more entries than there are
    // cases.
    for (int i = 0; i < 3; ++i) renderer.renderFrame(*stage);
    EXPECT_EQ(renderer.drawer().placeholders().size(), std::size(cases));

    auto same = [](SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 6; };
    auto brightness = [](SDL_Color c) { return c.r + c.g + c.b; };
    // Counts dark pixels from 2 pixels inside the tile's box, so the darker border is not taken
    // for writing. For the first case that is x from 22 to 177 and y from 22 to 97.
    auto inked = [&](const Case& c) {
        int dark = 0;
        for (int y = int(c.y - c.height / 2 + 2); y < int(c.y + c.height / 2 - 2); ++y)
            for (int x = int(c.x - c.width / 2 + 2); x < int(c.x + c.width / 2 - 2); ++x)
                if (brightness(renderer.pixel(x, y)) < 150) ++dark;
        return dark;
    };
    std::vector<SDL_Color> bodies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Four pixels in from the top-left corner is past the border; the edge sample is taken on
        // the same row at the tile's first column. For the first case these are (24, 24) and (20,
        // 24).
        const SDL_Color body = renderer.pixel(int(c.x - c.width / 2 + 4), int(c.y - c.height / 2 + 4));
        const SDL_Color edge = renderer.pixel(int(c.x - c.width / 2), int(c.y - c.height / 2 + 4));
        bodies.push_back(body);
        EXPECT_LT(brightness(edge) + 30, brightness(body)) << "a darker border";
        // The spread between the strongest and weakest channel is what tells a colour from a grey,
        // whose channels are equal.
        EXPECT_GT(std::max({body.r, body.g, body.b}) - std::min({body.r, body.g, body.b}), 20) << "coloured, not grey";
        EXPECT_LT(std::max({body.r, body.g, body.b}), 240) << "muted";
    }
    EXPECT_TRUE(same(bodies[0], bodies[1])) << "one folder, one colour";
    EXPECT_FALSE(same(bodies[0], bodies[2])) << "another folder, another colour";
    EXPECT_TRUE(same(bodies[3], bodies[1]));
    EXPECT_GT(inked(cases[0]), 40) << "the name is written";
    EXPECT_EQ(inked(cases[3]), 0) << "a name that does not fit is left out";
}

// A placeholder's name is a small label of one size in the tile's top-left corner, however much the
// picture is scaled, so it crosses no text centred on the picture; a tile too small for it to stay
// clear of the middle goes unnamed.
TEST_F(RenderFixture, APlaceholdersNameIsSmallInItsCornerAtAnyScale) {
    const auto brightness = [](SDL_Color c) { return c.r + c.g + c.b; };
    // The rows of the box that hold ink (the name's dark glyphs, not the tile's border).
    const auto inkedRows = [&](int left, int top, int right, int bottom) {
        std::vector<int> rows;
        for (int y = top + 2; y < bottom - 2; ++y)
            for (int x = left + 2; x < right - 2; ++x)
                if (brightness(renderer.pixel(x, y)) < 150) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    struct Case {
        const char* name;
        double scale;
        double width, height;  // natural size
        bool named;
    };
    // The second case is drawn at 240 × 180, so a name scaled along with the picture would be
    // three times as tall and break the limits on its rows.
    const Case cases[] = {
        {"natural size", 1, 160, 120, true},
        {"shown three times larger", 3, 80, 60, true},
        {"a button too low for a corner label", 1, 160, 36, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle<Image> tile = stage->newImageRect(nullptr, "images/popup/center.png", c.width, c.height);
        tile->xScale = tile->yScale = c.scale;
        tile->x = 200, tile->y = 200;
        renderer.renderFrame(*stage);
        const int left = int(200 - c.width * c.scale / 2), top = int(200 - c.height * c.scale / 2);
        const int right = int(200 + c.width * c.scale / 2), bottom = int(200 + c.height * c.scale / 2);
        const auto rows = inkedRows(left, top, right, bottom);
        if (!c.named) {
            EXPECT_TRUE(rows.empty());
        } else {
            // Must stop the test here, because front and back of an empty vector are undefined.
            ASSERT_FALSE(rows.empty());
            EXPECT_LE(rows.back() - rows.front(), 16) << "a label of one small size";
            EXPECT_LT(rows.back(), top + 20) << "at the top, clear of the middle";
        }
        // All cases share the centre (200, 200), so the tile is removed and a frame rendered
        // before the next one is placed.
        tile->removeSelf();
        renderer.renderFrame(*stage);
    }
}

// A bar's fill drawn at a new width every second and the art of a menu that closed once kept their
// textures for the whole session, so a long session grew without end.
TEST_F(RenderFixture, TexturesAndTilesNoLongerDrawnAreGivenBack) {
    // No file of this name is written, so the fill is drawn as a placeholder tile while the
    // checker picture takes a real texture; one scene thus exercises both caches.
    Handle<Image> fill = stage->newImageRect(nullptr, "images/progress/fill.png", 10, 20);
    Handle<Image> art = stage->newImageRect(nullptr, "images/checker.png", 40, 40);
    fill->x = fill->y = 100;
    art->x = art->y = 300;
    // Widths run from 10 to 609, a new tile size in each frame, so 600 tiles would pile up if none
    // were dropped.
    for (int frame = 0; frame < 600; ++frame) {
        fill->setWidth(10 + frame);
        renderer.renderFrame(*stage);
    }
    EXPECT_LE(renderer.drawer().placeholders().size(), PlaceholderCache::kKeepUndrawnFrames + 31);
    // The checker picture is drawn in each of these frames, so its texture must outlive the sweep
    // however old it is.
    EXPECT_EQ(renderer.drawer().textures().size(), 1u);

    art->removeSelf();
    // The fill stays at its last width and goes on being drawn, which keeps its one tile while the
    // older sizes and the removed picture's texture run out of time.
    for (uint64_t frame = 0; frame <= TextureCache::kKeepUndrawnFrames + 30; ++frame) renderer.renderFrame(*stage);
    EXPECT_EQ(renderer.drawer().textures().size(), 0u) << "the closed art went";
    EXPECT_EQ(renderer.drawer().placeholders().size(), 1u) << "only the fill as it is drawn now";
}

// The desktop renderer draws through the same drawer and reads its screenshot back from the window.
TEST_F(RenderFixture, WindowRendererScreenshotReadsTheWindow) {
    std::string failure;
    std::unique_ptr<WindowRenderer> window = openTestWindow(400, 400, failure);
    if (!window) GTEST_SKIP() << "no video driver: " << failure;
    Handle<Rect> red = stage->newRect(nullptr, 100, 100);
    red->x = red->y = 100, red->setFillColor(1, 0, 0);
    window->renderFrame(*stage);
    const std::string path = ::testing::TempDir() + "render-window.png";
    std::string error;
    ASSERT_TRUE(window->writeScreenshot(path, &error)) << error;

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    // Converted to a known 32-bit layout so that the pixels can be read as 0xAARRGGBB whatever
    // format the PNG was loaded in.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    // Takes stage coordinates and scales them by the picture's real size, which need not be 400
    // pixels. The pitch is in bytes, hence the division by 4, and the mask drops alpha from the
    // comparison.
    auto at = [&](double x, double y) {
        const int px = int(x * pixels->w / 400), py = int(y * pixels->h / 400);
        return static_cast<const uint32_t*>(pixels->pixels)[py * pixels->pitch / 4 + px] & 0xFFFFFF;
    };
    EXPECT_EQ(at(100, 100), 0xFF0000u);
    EXPECT_EQ(at(300, 300), 0xFFFFFFu);
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(shot);
}

// A frame that would repeat the picture on screen is neither drawn nor presented, but a change is
// drawn at once and a still window is painted again once a second.
TEST_F(RenderFixture, AWindowDrawsOnlyWhatChanged) {
    std::string failure;
    std::unique_ptr<WindowRenderer> window = openTestWindow(400, 400, failure);
    if (!window) GTEST_SKIP() << "no video driver: " << failure;
    Handle<Rect> red = stage->newRect(nullptr, 100, 100);
    red->x = red->y = 100, red->setFillColor(1, 0, 0);
    // Returns how many of the requested frames were really drawn, as a difference, so each
    // expectation stands apart from the earlier ones.
    auto drawnAfter = [&](int frames, const std::function<void()>& change) {
        const uint64_t before = window->framesDrawn();
        change();
        for (int i = 0; i < frames; ++i) window->renderFrame(*stage);
        return window->framesDrawn() - before;
    };
    // The first frame shows the new scene and is drawn; the four after it repeat it and are
    // skipped.
    EXPECT_EQ(drawnAfter(5, [] {}), 1u);
    EXPECT_EQ(drawnAfter(1, [&] { red->setFillColor(0, 1, 0); }), 1u);
    EXPECT_EQ(drawnAfter(1, [&] { red->x = 120; }), 1u);
    EXPECT_EQ(drawnAfter(1, [&] { stage->newText(nullptr, TextOptions{"new", "", 12}); }), 1u);
    // These 29 skipped frames and the one below belong together: the 30th call after the last
    // drawn frame paints again. The test never moves the clock, so the repaint here comes from
    // counting frames.
    EXPECT_EQ(drawnAfter(29, [] {}), 0u);
    EXPECT_EQ(drawnAfter(1, [] {}), 1u) << "a still window is painted again once a second";
}

// A content size the desktop must scale down to an odd window: the read-back must fit the surface
// it lands in (under the sanitizers an overrun shows here), and the picture must still be the stage.
TEST(WindowScreenshot, OddScaledWindowsReadIntoTheirOwnSize) {
    TestImages art{"render-odd"};
    ManualClock clock;
    EventLoop loop{clock};
    // Tall and wide sizes with at least one odd side, so scaling to the window leaves fractions
    // that have to be rounded.
    for (const auto& [width, height] : {std::pair{641, 1137}, {480, 801}, {1601, 999}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        std::string failure;
        std::unique_ptr<WindowRenderer> window = openTestWindow(width, height, failure);
        if (!window) GTEST_SKIP() << "no video driver: " << failure;
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window->window(), &windowWidth, &windowHeight);
        // If the window opened at full size the scaled read-back would not be exercised at all, so
        // the case fails instead of passing emptily.
        ASSERT_LT(windowWidth, width) << "the case must be scaled";

        StageSettings settings;
        settings.width = width, settings.height = height;
        settings.resourceDir = art.root();
        Stage stage(loop, settings);
        Handle<Rect> paper = stage.newRect(nullptr, width, height);
        // Dividing by 2.0 keeps the half pixel of odd sizes: 641 gives 320.5, where integer
        // division would shift the sheet.
        paper->x = width / 2.0, paper->y = height / 2.0;
        Handle<Rect> red = stage.newRect(nullptr, width / 2.0, height / 2.0);
        // Half the stage's size, centred at a quarter: the red covers exactly the top-left
        // quarter, leaving the other three white.
        red->x = width / 4.0, red->y = height / 4.0, red->setFillColor(1, 0, 0);
        window->renderFrame(stage);
        const std::string path = ::testing::TempDir() + "render-odd-window.png";
        std::string error;
        ASSERT_TRUE(window->writeScreenshot(path, &error)) << error;
        // Twice: the logical size is back after the first read.
        ASSERT_TRUE(window->writeScreenshot(path, &error)) << error;

        SDL_Surface* shot = IMG_Load(path.c_str());
        ASSERT_NE(shot, nullptr);
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        // The picture may not exceed the window, and may be at most 2 pixels narrower, which
        // leaves room for rounding when the stage is fitted into it.
        EXPECT_LE(pixels->w, windowWidth);
        EXPECT_LE(pixels->h, windowHeight);
        EXPECT_GE(pixels->w, windowWidth - 2);
        // Positions are fractions of the picture, so the same checks hold at whatever scale the
        // window ended up with.
        auto at = [&](double fx, double fy) {
            const int px = int(fx * pixels->w), py = int(fy * pixels->h);
            return static_cast<const uint32_t*>(pixels->pixels)[py * pixels->pitch / 4 + px] & 0xFFFFFF;
        };
        // The centres of three quarters, far from the edges that scaling may blur: red at the top
        // left, white at the bottom right and top right.
        EXPECT_EQ(at(0.25, 0.25), 0xFF0000u);
        EXPECT_EQ(at(0.75, 0.75), 0xFFFFFFu);
        EXPECT_EQ(at(0.75, 0.25), 0xFFFFFFu);
        SDL_FreeSurface(pixels);
        SDL_FreeSurface(shot);
    }
}
