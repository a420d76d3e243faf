// What a frame costs: opaque pictures copied without blending, scaled pictures drawn from a copy at
// their size, nothing drawn under an opaque picture, ambient motion shown at its own rate.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/TestImages.h"
#include "engine/render/TestWindow.h"

using namespace engine;

namespace {
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

struct DrawCost : ::testing::Test {
    TestImages art{"draw-cost"};
    ManualClock clock;
    EventLoop loop{clock};
    std::unique_ptr<Stage> stage;
    SurfaceRenderer renderer{400, 400};

    void SetUp() override {
        art.write("checker.png", 40, 40,
                  [](int x, int y) { return y < 20 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kYellow); });
        art.write("halfClear.png", 40, 40, [](int x, int) { return x < 20 ? kRed : 0x00000000u; });
        std::ofstream(art.root() / "asset-sizes.json")
            << R"({"images/farm/clouds.png": [200, 100, "overlay"], "images/farm/ground.png": [200, 100]})";
        StageSettings settings;
        settings.width = settings.height = 400;
        settings.resourceDir = art.root();
        stage = std::make_unique<Stage>(loop, settings);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) renderer.renderFrame(*stage);
    }
    static std::vector<uint32_t> pictureOf(const SurfaceRenderer& drawn) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const SDL_Color c = drawn.pixel(x, y);
                pixels.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        return pixels;
    }
    std::vector<uint32_t> picture() const { return pictureOf(renderer); }
    // The window draws the loop's frames; a square drifts slowly by ambient motion once the start
    // settled.
    Handle<Rect> driftingCloud(WindowRenderer& window) {
        loop.setRenderHook([this, &window] { window.renderFrame(*stage); });
        Handle<Rect> cloud = stage->newRect(nullptr, 50, 50);
        cloud->x = cloud->y = 100;
        loop.advance(clock, 1000);
        loop.transitions().to(cloud.lock(), {{TweenProperty::X, 400}}, {.timeMs = 60000, .ambient = true});
        return cloud;
    }
    // The same tree drawn whole by a fresh renderer (nothing in these scenes is scaled, which a kept
    // copy would draw).
    std::vector<uint32_t> whole() const {
        SurfaceRenderer fresh(400, 400);
        fresh.renderFrame(*stage);
        return pictureOf(fresh);
    }
};

SDL_Surface* surfaceOf(uint32_t format, const std::function<void(SDL_Surface*)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    paint(surface);
    return surface;
}
}  // namespace

TEST(OpaqueTextures, KnownWhenTheyAreMade) {
    struct Case {
        const char* what;
        uint32_t format;
        std::function<void(SDL_Surface*)> paint;
        bool opaque;
    };
    const Case cases[] = {
        {"alpha 255 everywhere", SDL_PIXELFORMAT_ARGB8888, [](SDL_Surface*) {}, true},
        {"no alpha channel", SDL_PIXELFORMAT_RGB888, [](SDL_Surface*) {}, true},
        {"one pixel at 254", SDL_PIXELFORMAT_ARGB8888,
         [](SDL_Surface* s) { static_cast<uint32_t*>(s->pixels)[9] = 0xFE0A0A0A; }, false},
        {"a colour key", SDL_PIXELFORMAT_RGB888, [](SDL_Surface* s) { SDL_SetColorKey(s, SDL_TRUE, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* surface = surfaceOf(c.format, c.paint);
        EXPECT_EQ(isOpaque(surface), c.opaque);
        SDL_FreeSurface(surface);
    }
}

// A placeholder tile is opaque (its name is a label of its own, drawn over it); an overlay's is
// see-through inside an opaque outline; a translucent picture keeps blending.
TEST_F(DrawCost, PlaceholdersAndPicturesKnowWhetherTheyAreOpaque) {
    PlaceholderCache& tiles = renderer.drawer().placeholders();
    const CachedTexture& tile = tiles.get("images/town/castle_level_12.png", 200, 60);
    EXPECT_TRUE(tile.opaque);
    EXPECT_FALSE(tiles.get("images/farm/clouds.png", 200, 100, true).opaque);
    EXPECT_EQ(&tiles.get("images/town/castle_level_12.png", 200, 60), &tile) << "made once per path and size";
    const CachedTexture& label = tiles.name("images/town/castle_level_12.png", *stage->fonts());
    EXPECT_TRUE(label.texture);
    EXPECT_EQ(&tiles.name("images/town/castle_level_12.png", *stage->fonts()), &label) << "one label per path";
    EXPECT_TRUE(renderer.drawer().textures().get((art.root() / "images/checker.png").string()).opaque);
    EXPECT_FALSE(renderer.drawer().textures().get((art.root() / "images/halfClear.png").string()).opaque);

    // Over a red ground: the overlay's fill lets the red through, its outline does not.
    Handle<Rect> ground = stage->newRect(nullptr, 400, 400);
    ground->x = ground->y = 200, ground->setFillColor(1, 0, 0);
    Handle<Image> clouds = stage->newImage(nullptr, "images/farm/clouds.png");
    clouds->x = clouds->y = 200;
    Handle<Image> plain = stage->newImage(nullptr, "images/farm/ground.png");
    plain->x = 200, plain->y = 340;
    ASSERT_TRUE(clouds->source().overlay);
    ASSERT_FALSE(plain->source().overlay);
    frames(1);
    const SDL_Color inside = renderer.pixel(120, 170), outline = renderer.pixel(100, 170);
    const SDL_Color opaqueInside = renderer.pixel(120, 310), opaqueOutline = renderer.pixel(100, 310);
    EXPECT_GT(inside.r, inside.g + 60) << "the ground shows through the overlay";
    EXPECT_LT(opaqueInside.r, opaqueInside.g + 60) << "an ordinary placeholder hides it";
    EXPECT_EQ(outline.r, opaqueOutline.r) << "the outline is opaque, as an ordinary one";
    EXPECT_EQ(outline.g, opaqueOutline.g);
}

// Pictures drawn scaled are drawn from a copy at their size: at once for one reaching past the
// surface (SDL would scale all of it into a temporary each frame), from the second frame for one
// inside it. Every frame shows the same pixels, and a copy goes when its picture is no longer drawn.
TEST_F(DrawCost, ScaledPicturesAreDrawnFromACopyAtTheirSize) {
    renderer.drawer().setTargetKeepsPixels(false);  // whole frames: every frame draws the picture
    Handle<Image> checker = stage->newImage(nullptr, "images/checker.png");
    checker->x = 390, checker->y = 50, checker->xScale = 3.3, checker->yScale = 2.5;  // 132 x 100, half outside
    Handle<Image> placeholder = stage->newImage(nullptr, "images/farm/ground.png");
    placeholder->x = 200, placeholder->y = 250, placeholder->xScale = placeholder->yScale = 1.55;  // inside
    Canvas& canvas = renderer.drawer().canvas();
    frames(1);
    const auto first = picture();
    EXPECT_EQ(canvas.scaledCopies(), 1u) << "only the one reaching past the surface has a copy at once";
    EXPECT_EQ(canvas.pixelsCopied(), 0u) << "drawn by SDL while it may be a glide's of one frame";
    frames(1);
    EXPECT_EQ(canvas.scaledCopies(), 2u);
    EXPECT_GT(canvas.pixelsCopied(), 0u) << "written by the canvas from its pixels";
    EXPECT_EQ(picture(), first);
    frames(1);
    EXPECT_EQ(picture(), first);
    // The checker's quadrants where the scale puts them (its left edge at 390 - 66 = 324).
    EXPECT_EQ(renderer.pixel(330, 10).r, 255);
    EXPECT_EQ(renderer.pixel(330, 90).b, 255);
    EXPECT_EQ(renderer.pixel(395, 10).g, 255);
    EXPECT_EQ(renderer.pixel(395, 90).r, 255);
    EXPECT_EQ(renderer.pixel(395, 90).g, 255);

    checker->isVisible = placeholder->isVisible = false;
    frames(32);
    EXPECT_EQ(canvas.scaledCopies(), 0u);
}

// Placeholder tiles drawn unfaded at their own size are written by the canvas into the surface from
// their pixels, kept from their second frame running; the same pixels as SDL draws, and the pixels
// go with the tile. (A decoded picture in another pixel format, a faded tile, are drawn by SDL.)
TEST_F(DrawCost, TilesAtTheirOwnSizeAreWrittenByTheCanvasFromTheirPixels) {
    renderer.drawer().setTargetKeepsPixels(false);  // whole frames: every frame draws each picture
    Handle<Image> checker = stage->newImage(nullptr, "images/checker.png");
    checker->x = 60, checker->y = 50;
    Handle<Image> tile = stage->newImage(nullptr, "images/farm/ground.png");
    tile->x = 150, tile->y = 250;
    Handle<Image> edge = stage->newImageRect(nullptr, "images/missing/edge.png", 80, 60);
    edge->x = 380, edge->y = 100;  // past the surface
    Handle<Image> faded = stage->newImageRect(nullptr, "images/missing/faded.png", 50, 50);
    faded->x = 300, faded->y = 330, faded->alpha = 0.5;
    SurfaceRenderer plain(400, 400);
    plain.drawer().setDrawsPlainly(true);
    plain.renderFrame(*stage);
    const Canvas& canvas = renderer.drawer().canvas();
    frames(1);
    EXPECT_EQ(picture(), pictureOf(plain));
    EXPECT_EQ(canvas.ownSizeCopies(), 0u) << "drawn by SDL in its first frame";
    for (int i = 0; i < 2; ++i) {
        const uint64_t copied = canvas.pixelsCopied();
        frames(1);
        EXPECT_EQ(picture(), pictureOf(plain));
        EXPECT_EQ(canvas.pixelsCopied() - copied, uint64_t(200 * 100 + 60 * 60)) << "the tile, the edge's part";
    }
    EXPECT_GE(canvas.ownSizeCopies(), 2u) << "the tiles (and a tile's name), not the faded one";
    EXPECT_GE(canvas.scaledBytes(), size_t(200 * 100 + 80 * 60) * 4) << "their pixels count with the copies";
    tile->isVisible = edge->isVisible = false;
    frames(32);
    EXPECT_EQ(canvas.ownSizeCopies(), 0u);
    EXPECT_EQ(canvas.scaledBytes(), 0u);
}

// A translucent picture drawn from a kept copy at full colour (the clouds over the town) is blended
// by the canvas into the surface's pixels itself, frame after frame as SDL blends it: over a ground
// of every colour, reaching past the surface, cut by a container and by the areas of frames drawn
// in part; faded or tinted, SDL blends it.
TEST_F(DrawCost, TranslucentCopiesAreBlendedByTheCanvasAsSdlBlendsThem) {
    renderer.drawer().setTargetKeepsPixels(true);
    art.write("ground.png", 400, 400, [](int x, int y) { return 0xFF000000u | uint32_t(x * 37 + y) << 8 | uint32_t(y * 91 + x); });
    art.write("soft.png", 30, 20, [](int x, int y) { return uint32_t(x * 8 + 10) << 24 | uint32_t(y * 12) << 16 | 0x30C0; });
    Handle<Image> ground = stage->newImage(nullptr, "images/ground.png");
    ground->anchorX = ground->anchorY = 0;
    Handle<Image> clouds = stage->newImage(nullptr, "images/farm/clouds.png");
    clouds->x = 120, clouds->y = 90, clouds->xScale = clouds->yScale = 0.83;
    Handle<Image> far = stage->newImage(nullptr, "images/farm/clouds.png");
    far->x = 380, far->y = 300, far->xScale = far->yScale = 1.3;  // past the surface
    Handle<Container> box = stage->newContainer(nullptr, 60, 50);
    box->x = 300, box->y = 120;
    Handle<Image> boxed = stage->newImage(box.get(), "images/soft.png");
    boxed->xScale = 2.6, boxed->yScale = 2.2, boxed->x = 10;
    Handle<Image> faded = stage->newImage(nullptr, "images/soft.png");
    faded->x = 80, faded->y = 320, faded->xScale = faded->yScale = 1.7, faded->alpha = 0.6;
    Handle<Image> tinted = stage->newImage(nullptr, "images/soft.png");
    tinted->x = 200, tinted->y = 350, tinted->xScale = tinted->yScale = 1.4, tinted->fill = {1, 0.5, 0.5, 1};

    SurfaceRenderer plain(400, 400);
    plain.drawer().setDrawsPlainly(true);
    const Canvas& canvas = renderer.drawer().canvas();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        clouds->x += 1.4, boxed->x -= 0.7, faded->y -= 1.1, tinted->x += 0.9;
        frames(1);
        plain.renderFrame(*stage);
        ASSERT_EQ(picture(), pictureOf(plain));
    }
    EXPECT_EQ(plain.drawer().canvas().pixelsBlended(), 0u);
    // The two cloud tiles' parts on the surface and the boxed picture's inside its box, in most frames.
    EXPECT_GT(canvas.pixelsBlended(), 8 * uint64_t(166 * 83 + 20 * 130 + 50 * 44));
    EXPECT_GE(renderer.drawer().framesInPart(), 8u);
}

// Shapes of one colour (the map cells' faint touch diamonds, a box's rounded corners, a turned
// box, a slanted line, translucent upright boxes) are filled by the canvas straight into the surface's pixels, frame after
// frame as SDL fills them: translucent and opaque, partly off the surface, cut by a container and
// by the areas of frames drawn in part; an upright outline stays SDL's. A plain drawer leaves them
// all to SDL.
TEST_F(DrawCost, ShapesOfOneColourAreFilledByTheCanvasAsSdlFillsThem) {
    renderer.drawer().setTargetKeepsPixels(true);
    art.write("ground.png", 400, 400, [](int x, int y) { return 0xFF000000u | uint32_t(x * 37 + y) << 8 | uint32_t(y * 91 + x); });
    Handle<Image> ground = stage->newImage(nullptr, "images/ground.png");
    ground->anchorX = ground->anchorY = 0;
    std::vector<Handle<Polygon>> cells;
    for (int i = 0; i < 12; ++i) {
        Handle<Polygon> cell = stage->newPolygon(nullptr, {{0, 17}, {33, 0}, {0, -17}, {-33, 0}});
        cell->x = 20 + 33 * (i % 6) + 16.5 * (i / 6 % 2), cell->y = 380 + 17 * (i / 6);  // the last row past the edge
        cell->fill = {1, 1, 1, 1}, cell->alpha = i % 4 == 3 ? 1.0f : 0.01f;
        cells.push_back(cell);
    }
    Handle<RoundedRect> panel = stage->newRoundedRect(nullptr, 120, 70, 14);
    panel->x = 110, panel->y = 150, panel->setFillColor(0.2, 0.4, 0.9, 0.55);
    Handle<Rect> turned = stage->newRect(nullptr, 60, 40);
    turned->x = 300, turned->y = 90, turned->rotation = 25, turned->setFillColor(0.9, 0.7, 0.1, 0.8);
    Handle<Line> line = stage->newLine(nullptr, 30, 60, 250, 110);
    line->strokeWidth = 3, line->setStrokeColor(1, 0.2, 0.2, 0.7);
    Handle<Rect> framed = stage->newRect(nullptr, 80, 50);  // its sides' quads are SDL's rectangles
    framed->x = 90, framed->y = 300, framed->setFillColor(0, 0, 0, 0);
    framed->strokeWidth = 3, framed->setStrokeColor(0.9, 0.9, 0.2, 0.6);
    Handle<Container> box = stage->newContainer(nullptr, 90, 60);
    box->x = 280, box->y = 260;
    Handle<Polygon> boxed = stage->newPolygon(box.get(), {{0, 30}, {60, 0}, {0, -30}, {-60, 0}});
    boxed->fill = {0.1, 0.9, 0.3, 1}, boxed->alpha = 0.4f;
    // Translucent upright boxes: one at fractions of a pixel reaching past the surface's edge, one
    // cut by the container, and a touch blocker at alpha 0.01 over everything.
    Handle<Rect> veil = stage->newRect(nullptr, 97.5, 41.3);
    veil->x = 20.4, veil->y = 60.7, veil->setFillColor(0.8, 0.3, 0.5, 0.45);
    Handle<Rect> boxedVeil = stage->newRect(box.get(), 130, 21.6);
    boxedVeil->y = 12.2, boxedVeil->setFillColor(0.95, 0.9, 0.1, 0.3);
    Handle<Rect> blocker = stage->newRect(nullptr, 400, 400);
    blocker->x = blocker->y = 200, blocker->setFillColor(0, 0, 0), blocker->alpha = 0.01f;

    SurfaceRenderer plain(400, 400);
    plain.drawer().setDrawsPlainly(true);
    const Canvas& canvas = renderer.drawer().canvas();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        cells[i % cells.size()]->x += 1.3, panel->x += 0.6, framed->y -= 0.5, turned->rotation += 7, boxed->x += 2.3, line->y -= 0.4;
        veil->x += 0.9, veil->y += 0.35, boxedVeil->x += 1.7;
        frames(1);
        plain.renderFrame(*stage);
        ASSERT_EQ(picture(), pictureOf(plain));
        if (i == 0) EXPECT_GE(canvas.pixelsFilled(), uint64_t(400 * 400)) << "the blocker is the canvas's";
    }
    EXPECT_EQ(plain.drawer().canvas().pixelsFilled(), 0u);
    // The first frame's shapes alone.
    EXPECT_GT(canvas.pixelsFilled(), uint64_t(9 * 33 * 17 + 120 * 70 + 60 * 40));
    EXPECT_GE(renderer.drawer().framesInPart(), 8u);
}

// A mirrored or turned picture is drawn from a copy made in its second frame running, pixel for
// pixel as SDL draws it turning it anew every time: opaque or see-through, tinted, faded, scaled,
// reaching past the surface, a placeholder too.
TEST_F(DrawCost, MirroredAndTurnedPicturesAreDrawnFromACopyMadeOnce) {
    renderer.drawer().setTargetKeepsPixels(false);  // whole frames: every frame draws each picture
    art.write("soft.png", 30, 20, [](int x, int y) { return uint32_t(x * 8 + 10) << 24 | uint32_t(y * 12) << 8 | 0xC0; });
    Handle<Rect> ground = stage->newRect(nullptr, 400, 400);
    ground->x = ground->y = 200, ground->setFillColor(0.3, 0.5, 0.7);
    struct Placed {
        const char* file;
        double x, y, xScale, yScale;
        float rotation;
        Color fill;
        float alpha;
    };
    const Color white{1, 1, 1, 1};
    const Placed placed[] = {
        {"images/checker.png", 100, 60, -1, 1, 0, white, 1},                // mirrored, opaque: copied as it is
        {"images/checker.png", 390, 150, 2, -1.5, 0, white, 1},             // upside down, scaled, half outside
        {"images/halfClear.png", 60, 200, -1, 1, 0, {1, 0.5, 0.5, 1}, 0.7f},  // tinted and faded
        {"images/soft.png", 200, 300, 1.7, 1.7, 30, white, 1},              // turned and scaled
        {"images/soft.png", 5, 380, -1, 1, -75, {0.5, 1, 1, 1}, 1},         // mirrored and turned, half outside
        {"images/farm/ground.png", 250, 100, -0.6, 0.6, 0, white, 1},       // a placeholder tile
        {"images/checker.png", 300, 300, 1, 1, 40, white, 1},               // opaque and turned
        {"images/farm/ground.png", 330, 200, 0.5, 0.3, -20, white, 1},      // a turned placeholder tile
    };
    for (const Placed& p : placed) {
        Handle<Image> image = stage->newImage(nullptr, p.file);
        image->x = p.x, image->y = p.y, image->xScale = p.xScale, image->yScale = p.yScale;
        image->rotation = p.rotation, image->fill = p.fill, image->alpha = p.alpha;
    }
    Canvas& canvas = renderer.drawer().canvas();
    SurfaceRenderer turnedEveryTime(400, 400);
    turnedEveryTime.drawer().setTargetKeepsPixels(false);
    turnedEveryTime.drawer().canvas().setKeepsTransformedCopies(false);
    turnedEveryTime.renderFrame(*stage);
    const auto expected = pictureOf(turnedEveryTime);
    EXPECT_EQ(turnedEveryTime.drawer().canvas().scaledCopies(), 0u);

    frames(1);
    EXPECT_EQ(canvas.scaledCopies(), 0u) << "a picture drawn in one frame only gets no copy";
    EXPECT_EQ(picture(), expected);
    frames(1);
    EXPECT_EQ(canvas.scaledCopies(), 8u);
    EXPECT_EQ(picture(), expected) << "drawn from the copies";
    frames(1);
    EXPECT_EQ(picture(), expected);
}

// A turned line far longer than the screen (a march to a far cell) shows its part on the screen, drawn
// from a copy of that part after its second frame, and a still one costs no temporary picture of its
// whole length a frame.
TEST_F(DrawCost, AFarReachingTurnedLineShowsItsPartOnTheScreen) {
    renderer.drawer().setTargetKeepsPixels(false);
    art.write("line.png", 2048, 4, [](int x, int) { return x % 2 ? kRed : 0xFFC00000u; });
    Handle<Image> line = stage->newImage(nullptr, "images/line.png");
    line->x = 150, line->y = 250, line->xScale = 40, line->yScale = 3, line->rotation = -35;
    const double radians = -35 * M_PI / 180;
    auto redAlong = [&](double t) {
        const SDL_Color c = renderer.pixel(int(150 + t * std::cos(radians)), int(250 + t * std::sin(radians)));
        return c.r >= 0xC0 && c.g == 0 && c.b == 0;
    };
    Canvas& canvas = renderer.drawer().canvas();
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        for (double t : {-150.0, -60.0, 0.0, 90.0, 200.0}) EXPECT_TRUE(redAlong(t)) << "frame " << frame << " at " << t;
        EXPECT_EQ(renderer.pixel(20, 20).r, 0) << "nothing beside it";
    }
    EXPECT_EQ(canvas.scaledCopies(), 1u);
    EXPECT_LT(canvas.scaledBytes(), size_t(4) << 20) << "the copy holds the part on the screen";
}

// An opaque box fill is written without blending, and what it covers (a see-through fill of another
// group, a picture) is not drawn; a translucent box on top covers nothing.
TEST_F(DrawCost, NothingIsDrawnUnderAnOpaqueFill) {
    renderer.drawer().setTargetKeepsPixels(false);
    Handle<Group> below = stage->newGroup(nullptr);
    Handle<Rect> shade = stage->newRect(below.get(), 400, 400);
    shade->x = shade->y = 200, shade->setFillColor(1, 1, 1, 0.01);
    Handle<Image> picture = stage->newImage(below.get(), "images/halfClear.png");
    picture->x = picture->y = 200;
    Handle<Group> window = stage->newGroup(nullptr);
    Handle<Rect> back = stage->newRect(window.get(), 400, 400);
    back->x = back->y = 200, back->setFillColor(1, 1, 1);
    Handle<Rect> mark = stage->newRect(window.get(), 20, 20);
    mark->x = mark->y = 100, mark->setFillColor(0, 0, 1, 0.5);
    frames(1);
    EXPECT_EQ(renderer.drawer().lastFrame().drawn, 2u) << "the opaque fill and the mark over it";
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    mark->isVisible = false;
    frames(1);
    SDL_GetRenderDrawBlendMode(renderer.drawer().canvas().sdl(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << "the last fill was opaque";
    mark->isVisible = true;
    frames(1);
    EXPECT_EQ(this->picture(), whole());

    back->setFillColor(1, 1, 1, 0.99);
    frames(1);
    EXPECT_EQ(renderer.drawer().lastFrame().drawn, 4u) << "a translucent fill covers nothing";
    EXPECT_EQ(this->picture(), whole());
}

// What an opaque picture covers, clip and all, is not drawn: the same picture for less work. A
// faded or see-through picture on top covers nothing.
TEST_F(DrawCost, NothingIsDrawnUnderAnOpaquePicture) {
    Handle<Group> layers = stage->newGroup(nullptr);
    for (int i = 0; i < 3; ++i) {  // translucent: an opaque box would hide those under it
        Handle<Rect> below = stage->newRect(layers.get(), 300, 300);
        below->x = below->y = 200, below->setFillColor(0, 0, 1, 0.9);
    }
    Handle<Image> cover = stage->newImageRect(layers.get(), "images/checker.png", 400, 400);
    cover->x = cover->y = 200;
    Handle<Rect> above = stage->newRect(layers.get(), 20, 20);
    above->x = above->y = 200;
    frames(1);
    const auto covered = picture();
    EXPECT_EQ(renderer.drawer().lastFrame().drawn, 2u) << "the picture and what lies above it";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a faded picture", [&] { cover->alpha = 0.5f; }},
        {"a tinted translucent picture", [&] { cover->setFillColor(1, 1, 1, 0.5); }},
        {"a picture that leaves part of the clip", [&] { cover->x = 220; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        frames(1);
        EXPECT_EQ(renderer.drawer().lastFrame().drawn, 5u);
        cover->alpha = 1, cover->fill = {1, 1, 1, 1}, cover->x = 200;
    }
    frames(1);
    EXPECT_EQ(picture(), covered);

    cover->removeSelf();
    Handle<Image> seeThrough = stage->newImageRect(layers.get(), "images/halfClear.png", 400, 400);
    seeThrough->x = seeThrough->y = 200;
    frames(1);
    EXPECT_EQ(renderer.drawer().lastFrame().drawn, 5u) << "a see-through picture covers nothing";
}

// A frame starts from the kept picture of what lies before the first object that moves, and shows
// what a whole frame shows: while the part after it moves, when a picture that covered the first
// moving object and what lies before it moves off them, when something before it changes, and when
// a child is added or put in front.
TEST_F(DrawCost, AFrameStartsFromThePictureOfItsStillPart) {
    renderer.drawer().setTargetKeepsPixels(false);  // whole frames: the kept picture alone
    Handle<Rect> ground = stage->newRect(nullptr, 400, 400);
    ground->x = ground->y = 200, ground->setFillColor(0.2, 0.4, 0.2);
    Handle<Image> field = stage->newImage(nullptr, "images/farm/ground.png");
    field->x = 150, field->y = 120;
    Handle<Container> box = stage->newContainer(nullptr, 40, 40);
    box->x = box->y = 300;
    Handle<Rect> under = stage->newRect(box.get(), 30, 30);
    under->setFillColor(1, 0, 0);
    Handle<Rect> blink = stage->newRect(box.get(), 10, 10);
    Handle<Image> cover = stage->newImage(box.get(), "images/checker.png");
    Handle<Image> clouds = stage->newImage(nullptr, "images/farm/clouds.png");
    clouds->x = 100, clouds->y = 250;
    Handle<Text> label = stage->newText(nullptr, {.text = "quest", .font = "DejaVu Sans", .fontSize = 20});
    label->x = 200, label->y = 380;

    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        clouds->x += 3, label->x -= 2;
        if (i >= 5 && i < 25) blink->x = i % 2 ? 5 : -5;  // under the cover
        if (i >= 15 && i < 25) cover->x += 3;            // moves off what it covered
        if (i == 30) field->y += 9;
        if (i == 40) stage->newRect(box.get(), 10, 10)->setFillColor(0, 0, 1);
        if (i == 41) box->insertAt(0, stage->newRect(nullptr, 20, 20));
        frames(1);
        ASSERT_EQ(picture(), whole());
    }
    EXPECT_GE(renderer.drawer().framesResumed(), 30u);
}

// A leaf that later opaque pictures of other groups cover together is not drawn; one that shows
// through a gap or a faded picture is, and so is one the kept picture holds under a picture that
// moves away.
TEST_F(DrawCost, NothingIsDrawnUnderOpaquePicturesOfOtherGroups) {
    renderer.drawer().setTargetKeepsPixels(false);  // whole frames: every frame draws what shows
    art.write("wall.png", 120, 60, [](int, int) { return kBlue; });
    auto at = [&](auto object, double x, double y) {
        object->anchorX = object->anchorY = 0, object->x = x, object->y = y;
        return object;
    };
    // Two layers over the whole frame first (red on the left, clear on the right): enough drawing for a picture to be worth it.
    for (int i = 0; i < 2; ++i) {
        Handle<Image> haze = at(stage->newImage(nullptr, "images/halfClear.png"), 0, 0);
        haze->xScale = haze->yScale = 10;
    }
    Handle<Rect> under = at(stage->newRect(nullptr, 100, 100), 250, 100);
    under->setFillColor(1, 0, 0);
    Handle<Group> first = stage->newGroup(), second = stage->newGroup();
    Handle<Image> top = at(stage->newImage(first.get(), "images/wall.png"), 240, 90);
    Handle<Image> bottom = at(stage->newImage(second.get(), "images/wall.png"), 240, 150);
    auto drawnNow = [&] {
        frames(1);
        return renderer.drawer().lastFrame().drawn;
    };
    auto red = [&](int x, int y) {
        const SDL_Color c = renderer.pixel(x, y);
        return c.r == 255 && c.g == 0 && c.b == 0;
    };
    EXPECT_EQ(drawnNow(), 4u) << "the two walls hide the square together";
    EXPECT_EQ(renderer.pixel(300, 150).b, 255);
    bottom->y = 170;  // a gap from y 150 to 170
    EXPECT_EQ(drawnNow(), 5u);
    EXPECT_TRUE(red(300, 160));
    bottom->y = 150, top->alpha = 0.5;
    EXPECT_EQ(drawnNow(), 5u);
    EXPECT_FALSE(red(300, 120));
    EXPECT_GT(renderer.pixel(300, 120).r, 0);
    top->alpha = 1;
    EXPECT_EQ(drawnNow(), 4u);

    // Clouds drifting between the square and the walls: frames start from the picture of what lies
    // before them, which holds the square though the walls hide it then.
    Handle<Image> clouds = at(stage->newImage(nullptr, "images/farm/clouds.png"), 0, 300);
    first->toFront(), second->toFront();
    for (int i = 0; i < 40; ++i) clouds->x += 1, frames(1);
    ASSERT_GT(renderer.drawer().framesResumed(), 0u);
    const uint64_t resumed = renderer.drawer().framesResumed();
    top->x = bottom->x = 20;
    clouds->x += 1, frames(1);
    EXPECT_EQ(renderer.drawer().framesResumed(), resumed + 1);
    EXPECT_TRUE(red(300, 150)) << "the square comes back from the picture";
    EXPECT_EQ(picture(), whole());
}

// Over a target that keeps its pixels a frame draws again only the areas where something changed:
// each frame equals a whole one drawn afresh, while objects move, change, turn up inside clipping
// containers and masks, are added, reordered or hidden.
TEST_F(DrawCost, AFrameDrawsAgainOnlyTheAreasThatChanged) {
    renderer.drawer().setTargetKeepsPixels(true);
    art.write("mask.png", 40, 40, [](int x, int) { return x < 30 ? 0xFFFFFFFFu : 0xFF000000u; });
    Handle<Image> field = stage->newImage(nullptr, "images/farm/ground.png");
    field->x = 150, field->y = 120;
    Handle<Rect> patch = stage->newRect(nullptr, 60, 60);
    patch->x = 150, patch->y = 120;
    Handle<Image> clouds = stage->newImage(nullptr, "images/farm/clouds.png");
    clouds->x = 100, clouds->y = 250;
    Handle<Container> box = stage->newContainer(nullptr, 40, 40);
    box->x = box->y = 300;
    Handle<Rect> inBox = stage->newRect(box.get(), 30, 30);
    inBox->setFillColor(1, 0, 0);
    inBox->strokeWidth = 3;
    Handle<Group> marquee = stage->newGroup();
    marquee->x = 80, marquee->y = 360;
    marquee->setMask(stage->assets().image("images/mask.png"));
    Handle<Text> name = stage->newText(marquee.get(), {.text = "a quest's name", .font = "DejaVu Sans", .fontSize = 16});
    Handle<Text> clock = stage->newText(nullptr, {.text = "00:10", .font = "DejaVu Sans", .fontSize = 20});
    clock->x = 330, clock->y = 40;
    Handle<Line> trail = stage->newLine(nullptr, 20, 20, 60, 40);
    trail->strokeWidth = 4;

    const uint64_t compositions = renderer.drawer().compositions();
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        clouds->x += 3, name->x -= 2;
        if (i % 10 == 0) clock->setText("00:0" + std::to_string(9 - i / 10));
        if (i >= 10 && i < 20) inBox->x += 2;  // partly out of its container
        if (i == 25) trail->alpha = 0.5;
        if (i == 30) box->y -= 7;
        if (i == 40) stage->newRect(nullptr, 10, 10)->setFillColor(0, 0, 1);
        if (i == 45) field->toFront();  // over the patch, neither moving
        if (i == 50) clock->isVisible = false;
        if (i == 55) field->alpha = 0.6;
        frames(1);
        ASSERT_EQ(picture(), whole());
    }
    EXPECT_GE(renderer.drawer().framesInPart(), 50u);
    EXPECT_GE(renderer.drawer().compositions() - compositions, 70u);
    EXPECT_LE(renderer.drawer().canvas().layerTexturesMade(), 2u) << "the marquee's two layers are made once";
    // The clouds and the name moved in the last frame: their two areas, not the frame.
    EXPECT_LT(renderer.drawer().lastDamage().area(), 400u * 400u / 3);
}

// What moves under opaque pictures in this frame and the last (clouds under a window) is no damage:
// only what shows is drawn again, and the motion shows again once the cover moves away.
TEST_F(DrawCost, MotionUnderAnOpaqueCoverIsNoDamage) {
    renderer.drawer().setTargetKeepsPixels(true);
    art.write("wall.png", 400, 300, [](int, int) { return kBlue; });
    Handle<Image> clouds = stage->newImage(nullptr, "images/farm/clouds.png");
    clouds->x = 100, clouds->y = 150;
    Handle<Image> wall = stage->newImage(nullptr, "images/wall.png");
    wall->anchorX = wall->anchorY = 0, wall->x = wall->y = 0;
    Handle<Rect> strip = stage->newRect(nullptr, 40, 10);  // below the wall
    strip->x = 200, strip->y = 350;
    frames(2);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        clouds->x += 3, strip->x += 1;
        frames(1);
        ASSERT_EQ(picture(), whole());
    }
    EXPECT_LT(renderer.drawer().lastDamage().area(), 60u * 20u) << "the strip's areas, not the clouds'";
    wall->x = 150;  // the clouds' left part uncovered
    clouds->x += 3;
    frames(1);
    EXPECT_EQ(picture(), whole());
    EXPECT_GT(renderer.drawer().lastDamage().area(), 100u * 100u);
}

// Motion that goes on by itself is shown at most ten times a second; a touch or any other
// transition brings every frame back at once.
TEST_F(DrawCost, AmbientMotionIsShownAtItsOwnRate) {
    std::string failure;
    std::unique_ptr<WindowRenderer> window = openTestWindow(400, 400, failure);
    if (!window) GTEST_SKIP() << "no video driver: " << failure;
    Handle<Rect> cloud = driftingCloud(*window);
    auto drawnOver = [&](int64_t ms) {
        const uint64_t before = window->framesDrawn();
        loop.advance(clock, ms);
        return window->framesDrawn() - before;
    };
    const uint64_t ambient = drawnOver(1000);
    EXPECT_GE(ambient, 9u);
    EXPECT_LE(ambient, 11u);

    // A touch: the next frame is drawn, and every frame while the activity lasts.
    const uint64_t before = window->framesDrawn();
    stage->input().injectTouch(TouchPhase::began, 300, 300);
    loop.advance(clock, 34);
    EXPECT_EQ(window->framesDrawn() - before, 1u);
    EXPECT_GE(drawnOver(200), 5u);
    stage->input().injectTouch(TouchPhase::ended, 300, 300);
    loop.advance(clock, 1000);

    Handle<Rect> door = stage->newRect(nullptr, 50, 50);
    door->x = door->y = 300;
    loop.transitions().to(door.lock(), {{TweenProperty::Y, 0}}, {.timeMs = 2000});
    EXPECT_GE(drawnOver(1000), 29u) << "a transition that is not ambient runs at the full rate";
    loop.setRenderHook({});
}

// Away from activity the window walks the tree only at the rate it may show a frame, and a frame it
// shows starts from the walk that found it changed: under ambient motion one walk a shown frame; a
// still window walks as rarely, yet shows a change a timer made at its next look.
TEST_F(DrawCost, AQuietWindowWalksTheTreeOnlyForTheFramesItMayShow) {
    std::string failure;
    std::unique_ptr<WindowRenderer> window = openTestWindow(400, 400, failure);
    if (!window) GTEST_SKIP() << "no video driver: " << failure;
    Handle<Rect> cloud = driftingCloud(*window);
    loop.advance(clock, 200);
    SceneDrawer& drawer = window->drawer();
    uint64_t walks = drawer.walks(), drawn = window->framesDrawn();
    loop.advance(clock, 1000);
    EXPECT_GE(window->framesDrawn() - drawn, 9u);
    EXPECT_EQ(drawer.walks() - walks, window->framesDrawn() - drawn) << "one walk a shown frame, none between";

    loop.transitions().cancelFor(cloud.lock().get());
    loop.advance(clock, 500);
    walks = drawer.walks();
    loop.advance(clock, 1000);
    EXPECT_LE(drawer.walks() - walks, 11u) << "a still window is looked at ten times a second";
    drawn = window->framesDrawn();
    loop.after(10, [&] { cloud->fill = Color{0, 0, 1, 1}; });
    loop.advance(clock, 140);
    EXPECT_EQ(window->framesDrawn() - drawn, 1u) << "the timer's change is shown at the next look";
    loop.setRenderHook({});
}

// The window sends the display only the areas a frame drew again: a small square drifting sends its
// few pixels a frame, not the window; drifting under an opaque wall it sends nothing, though the
// frames are still drawn (their changes show nowhere).
TEST_F(DrawCost, AWindowSendsTheDisplayOnlyWhatChanged) {
    std::string failure;
    std::unique_ptr<WindowRenderer> window = openTestWindow(400, 400, failure);
    if (!window) GTEST_SKIP() << "no video driver: " << failure;
    Handle<Rect> cloud = driftingCloud(*window);
    loop.advance(clock, 200);
    auto over = [&](int64_t ms) {
        const uint64_t drawn = window->framesDrawn(), presented = window->framesPresented(),
                       pixels = window->pixelsPresented();
        loop.advance(clock, ms);
        return std::array<uint64_t, 3>{window->framesDrawn() - drawn, window->framesPresented() - presented,
                                       window->pixelsPresented() - pixels};
    };
    const auto [drawn, presented, pixels] = over(1000);
    EXPECT_GE(drawn, 9u);
    EXPECT_EQ(presented, drawn);
    // One whole frame in SceneDrawer::kWholeFrameEvery at most; the others send the square's areas.
    EXPECT_LT(pixels, 2 * 400u * 400u) << "the square's areas, not the window, frame after frame";

    art.write("wall.png", 400, 200, [](int, int) { return kBlue; });
    Handle<Image> wall = stage->newImage(nullptr, "images/wall.png");
    wall->anchorX = wall->anchorY = 0, wall->x = wall->y = 0;
    loop.advance(clock, 500);
    const auto [drawnCovered, presentedCovered, pixelsCovered] = over(1000);
    EXPECT_GE(drawnCovered, 9u) << "the square still moves under the wall";
    EXPECT_LE(presentedCovered, 1u) << "only a whole frame is sent while the motion is hidden";
    EXPECT_LE(pixelsCovered, 400u * 400u);
    loop.setRenderHook({});
}

// A frame drawn in its changed areas walks only the groups whose leaves reach them: a board of 40
// groups of ten squares, one square moving, visits a few of them, and each frame equals the whole.
TEST_F(DrawCost, AFrameInPartsWalksOnlyTheGroupsThatReachItsAreas) {
    renderer.drawer().setTargetKeepsPixels(true);
    std::vector<Handle<Rect>> squares;
    for (int g = 0; g < 40; ++g) {
        Handle<Group> row = stage->newGroup(nullptr);
        row->x = 20 + (g % 4) * 95, row->y = 10 + (g / 4) * 38;
        for (int i = 0; i < 10; ++i) {
            Handle<Rect> square = stage->newRect(row.get(), 8, 8);
            square->x = i * 9, square->setFillColor(0.1 * (g % 10), 0.5, 0.05 * i);
            squares.push_back(square);
        }
    }
    frames(2);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        squares[137]->y += 1;
        frames(1);
        ASSERT_EQ(picture(), whole());
        EXPECT_LT(renderer.drawer().lastFrame().visited, 60u) << "a few groups of the 40 are walked";
    }
    EXPECT_GE(renderer.drawer().framesInPart(), 9u);
}

namespace {
// An object that counts how often its placement is worked out (every frame's reading of it).
template <class Object>
struct Counted : Object {
    using Object::Object;
    mutable int placements = 0;

protected:
    Point anchorOffset() const override {
        ++placements;
        return Object::anchorOffset();
    }
};
struct CountedRect : Counted<Rect> {
    CountedRect() : Counted<Rect>(8, 8) {}
};
using CountedGroup = Counted<Group>;
}  // namespace

// A frame reads each object once, however many times it is walked for its leaves and its areas:
// a pool of thousands of mostly still pieces costs one pass a frame, not one a walk.
TEST_F(DrawCost, AFrameReadsEachObjectOnce) {
    renderer.drawer().setTargetKeepsPixels(true);
    Handle<Group> row = stage->newGroup(nullptr);
    row->x = 40, row->y = 40;
    auto still = std::make_shared<CountedRect>();
    still->x = 100;
    row->insert(still);
    Handle<Rect> mover = stage->newRect(row.get(), 8, 8);
    frames(2);
    for (int i = 0; i < 5; ++i) {
        mover->y += 30;  // damage far from the still square, and one near it
        still->x += i == 4 ? 1 : 0;
        const int before = still->placements;
        frames(1);
        EXPECT_EQ(still->placements - before, 1) << "once a frame";
        ASSERT_EQ(picture(), whole());
    }
}


// What puts no pixel on the screen (an object at alpha 0, anything inside a group at alpha 0, an
// empty group: the map's pool and rows are mostly such) is not read at all, however it moves; it is
// read, and shown, in the frame it may show again.
TEST_F(DrawCost, WhatCannotShowIsNotRead) {
    renderer.drawer().setTargetKeepsPixels(true);
    Handle<Group> outer = stage->newGroup(nullptr);
    outer->x = 40, outer->y = 40;
    Handle<Group> inner = stage->newGroup(outer.get());
    auto counted = std::make_shared<CountedRect>();
    counted->x = 100;
    inner->insert(counted);
    auto empty = std::make_shared<CountedGroup>();
    empty->x = 200, empty->y = 200;
    stage->root().insert(empty);
    Handle<Rect> mover = stage->newRect(nullptr, 8, 8);
    const struct {
        const char* what;
        const int& placements;
        std::function<void()> hide, move, show;
    } cases[] = {
        {"a leaf at alpha 0", counted->placements, [&] { counted->alpha = 0; }, [&] { counted->x += 1; },
         [&] { counted->alpha = 0.5; }},
        {"in a group at alpha 0", counted->placements, [&] { counted->alpha = 1, inner->alpha = 0; },
         [&] { counted->y += 1; }, [&] { inner->alpha = 0.5; }},
        {"in a group at alpha 0 around that", counted->placements, [&] { inner->alpha = 1, outer->alpha = 0; },
         [&] { counted->x += 1; }, [&] { outer->alpha = 0.5; }},
        {"an empty group", empty->placements, [] {}, [&] { empty->x += 1; },
         [&] { stage->newRect(empty.get(), 10, 10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide();
        frames(2);
        const int before = c.placements;
        for (int i = 0; i < 3; ++i) {
            mover->y += 30;  // frames drawn beside it
            c.move();
            frames(1);
        }
        EXPECT_EQ(c.placements, before) << "not read while it cannot show";
        const std::vector<uint32_t> was = picture();
        c.show();
        frames(1);
        EXPECT_EQ(c.placements - before, 1) << "read once as it may show";
        ASSERT_EQ(picture(), whole());
        EXPECT_NE(picture(), was);
    }
}

// A leaf that comes or goes (added, removed, shown, hidden, onto or off the screen, put in front)
// changes only its own pixels: the frame draws those areas, not the whole frame, and shows the same.
TEST_F(DrawCost, LeavesThatComeOrGoDrawOnlyTheirAreas) {
    renderer.drawer().setTargetKeepsPixels(true);
    std::vector<Handle<Rect>> squares;
    Handle<Group> row = stage->newGroup(nullptr);
    for (int i = 0; i < 12; ++i) {
        Handle<Rect> square = stage->newRect(row.get(), 20, 20);
        square->x = 20 + i * 16, square->y = 100 + (i % 3) * 6;  // each over the one before
        square->setFillColor(0.08 * i, 0.4, 1 - 0.08 * i);
        squares.push_back(square);
    }
    Handle<Group> nest = stage->newGroup(row.get());  // beside the row, clear of it
    nest->x = 240, nest->y = 106;
    Handle<Group> nested = stage->newGroup(nest.get());
    for (int i = 0; i < 3; ++i) stage->newRect(nested.get(), 14, 14)->x = i * 18;
    Handle<Group> waiting = stage->newGroup(nullptr);
    waiting->x = 320, waiting->y = 106;
    Handle<Group> pair = stage->newGroup(nullptr);
    pair->y = 300;
    Handle<Rect> back = stage->newRect(pair.get(), 30, 30), front = stage->newRect(pair.get(), 30, 30);
    back->x = 200, front->x = 215;
    back->setFillColor(1, 0, 0), front->setFillColor(0, 0, 1);
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"added on top", [&] { stage->newRect(nullptr, 10, 10)->x = 50; }},
        {"added among others", [&] { row->insertAt(4, std::make_shared<Rect>(30, 30)); }},
        {"removed", [&] { squares[7]->removeSelf(); }},
        {"hidden", [&] { squares[2]->isVisible = false; }},
        {"shown again", [&] { squares[2]->isVisible = true; }},
        {"faded out", [&] { squares[9]->alpha = 0; }},
        {"faded in to half", [&] { squares[9]->alpha = 0.5; }},
        {"a nested group faded out", [&] { nested->alpha = 0; }},
        {"the nested group faded in to half", [&] { nested->alpha = 0.5; }},
        {"the group around it faded out", [&] { nest->alpha = 0; }},
        {"the group around it faded in to half", [&] { nest->alpha = 0.5; }},
        {"added to an empty group", [&] { stage->newRect(waiting.get(), 12, 12); }},
        {"moved off the screen", [&] { squares[11]->x = 900; }},
        {"moved back onto it", [&] { squares[11]->x = 390; }},
        {"put in front of its neighbour", [&] { squares[5]->toFront(); }},
        {"swapped with an overlapping one", [&] { pair->child(0)->toFront(); }},
        {"a group of them removed", [&] { pair->removeSelf(); }},
    };
    frames(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> was = picture();
        c.change();
        frames(1);
        ASSERT_EQ(picture(), whole());
        EXPECT_NE(picture(), was);
        EXPECT_TRUE(renderer.drawer().lastFrameInPart());
        EXPECT_LT(renderer.drawer().lastDamage().area(), 400u * 400u / 8);
    }
}

// Whatever way an object changes, and wherever it sits in the tree, the next frame shows it.
// A sprite over missing art draws one tile whatever its frame: playing it is no change to show, while
// one over its art shows each frame.
TEST_F(DrawCost, ASpriteOverMissingArtPlaysUnseen) {
    art.write("walk.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    const std::vector<SpriteSequence> sequences{{.name = "walk", .start = 1, .count = 2, .timeMs = 100}};
    Handle<Sprite> drawn = stage->newSprite(nullptr, stage->newImageSheet("images/walk.png", 20, 20, 2), sequences);
    drawn->x = drawn->y = 50;
    Handle<Sprite> missing = stage->newSprite(nullptr, stage->newImageSheet("images/gone.png", 20, 20, 2), sequences);
    missing->x = missing->y = 150;
    missing->play();
    frames(1);
    const uint64_t still = renderer.drawer().signatureOf(*stage);
    for (int step = 0; step < 4; ++step) {
        loop.advance(clock, 100);
        EXPECT_EQ(renderer.drawer().signatureOf(*stage), still) << "at step " << step;
    }
    const std::vector<uint32_t> before = picture();
    drawn->play();
    const uint64_t first = renderer.drawer().signatureOf(*stage);
    loop.advance(clock, 100);
    EXPECT_NE(renderer.drawer().signatureOf(*stage), first) << "the art's next frame must be drawn";
    frames(1);
    EXPECT_NE(picture(), before);
    EXPECT_EQ(picture(), whole());
}

TEST_F(DrawCost, AChangeAnywhereReachesTheScreen) {
    renderer.drawer().setTargetKeepsPixels(true);
    art.write("sheet.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    Handle<Group> outer = stage->newGroup(nullptr);
    outer->x = 20, outer->y = 20;
    Handle<Group> inner = stage->newGroup(outer.get());
    inner->x = 40, inner->y = 40;
    for (int i = 0; i < 30; ++i) stage->newRect(inner.get(), 6, 6)->x = 200 + i * 4;  // still neighbours
    Handle<Rect> box = stage->newRect(inner.get(), 40, 30);
    box->x = 60, box->y = 60;
    box->setFillColor(0.9, 0.2, 0.1);
    Handle<Text> label = stage->newText(inner.get(), {.text = "Ivo", .font = "DejaVu Sans", .fontSize = 18});
    label->x = 60, label->y = 160;
    Handle<Image> frame = stage->newImage(inner.get(), stage->newImageSheet("images/sheet.png", 20, 20, 2), 1);
    frame->x = 160, frame->y = 60;
    Handle<Container> window = stage->newContainer(inner.get(), 50, 50);
    window->x = 250, window->y = 200;
    Handle<Rect> inWindow = stage->newRect(window.get(), 60, 20);
    inWindow->setFillColor(0.1, 0.8, 0.2);
    Handle<Group> empty = stage->newGroup(inner.get());
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> before = [] {};  // drawn in the frames before the change
    } cases[] = {
        {"x", [&] { box->x += 3; }},
        {"y", [&] { box->y -= 2; }},
        {"scale", [&] { box->xScale = 1.5; }},
        {"rotation", [&] { box->rotation = 30; }},
        {"anchor", [&] { box->anchorX = 0; }},
        {"alpha", [&] { box->alpha = 0.5; }},
        {"fill", [&] { box->setFillColor(0.1, 0.1, 0.9); }},
        {"outline", [&] { box->strokeWidth = 3, box->setStrokeColor(1, 1, 0); }},
        {"size", [&] { box->setWidth(20); }},
        {"a transition's step", [&] { loop.transitions().to(box.lock(), {{TweenProperty::X, 0}}, {.timeMs = 100}); }},
        {"hidden", [&] { box->isVisible = false; }},
        {"text", [&] { label->setText("Ivo the Bold"); }},
        {"sheet frame", [&] { frame->setFrame(2); }},
        {"inside the container", [&] { inWindow->x -= 10; }},
        {"container's box", [&] { window->setWidth(20); }},
        {"the inner group", [&] { inner->x += 5; }},
        {"the outer group's alpha", [&] { outer->alpha = 0.7; }},
        {"the outer group hidden", [&] { outer->isVisible = false; }},
        {"faded in from alpha 0", [&] { box->alpha = 0.5; }, [&] { box->isVisible = true, box->alpha = 0; }},
        {"faded out to alpha 0", [&] { box->alpha = 0; }, [&] { box->alpha = 1; }},
        {"moved at alpha 0, then faded in", [&] { box->alpha = 1; },
         [&] { box->alpha = 0, frames(1), box->x += 5, box->setFillColor(0.2, 0.9, 0.9); }},
        {"the inner group faded in from alpha 0", [&] { inner->alpha = 0.5; }, [&] { inner->alpha = 0; }},
        {"the inner group faded out to alpha 0", [&] { inner->alpha = 0; }},
        {"changed inside the inner group at alpha 0, then faded in", [&] { inner->alpha = 1; },
         [&] { inner->alpha = 0, frames(1), box->y += 4, label->setText("Ivo at rest"), frame->x += 4; }},
        {"the outer group faded in from alpha 0", [&] { outer->alpha = 0.5; }, [&] { outer->alpha = 0; }},
        {"moved while empty, then given a child", [&] { stage->newRect(empty.get(), 16, 16)->setFillColor(1, 1, 0); },
         [&] { empty->x = 120, frames(1), empty->y = 110; }},
    };
    frames(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outer->isVisible = true;
        outer->alpha = inner->alpha = 1;
        c.before();
        frames(2);
        const std::vector<uint32_t> was = picture();
        const uint64_t signature = renderer.drawer().signatureOf(*stage);
        c.change();
        loop.advance(clock, 50);
        EXPECT_NE(renderer.drawer().signatureOf(*stage), signature) << "a window would not draw it";
        frames(1);
        ASSERT_EQ(picture(), whole());
        EXPECT_NE(picture(), was);
    }
}
