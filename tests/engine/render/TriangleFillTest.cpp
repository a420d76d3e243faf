// The canvas fills shapes of one colour into the output itself: each list of triangles must come out
// byte for byte as SDL's software renderer draws it onto the same pixels, the unused byte included.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/TriangleFill.h"

using namespace engine;

namespace {
constexpr int kW = 67, kH = 45;

// Two copies of the same pixels: SDL draws into one, the canvas's fill into the other.
struct Targets {
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);

    explicit Targets(uint32_t seed) {
        std::mt19937 random(seed);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) row(sdl, y)[x] = row(mine, y)[x] = uint32_t(random());
    }
    ~Targets() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(mine);
    }
    static uint32_t* row(SDL_Surface* surface, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
    }
    void drawBySdl(SDL_Surface* surface, const std::vector<SDL_Vertex>& list, bool blended, const SDL_Rect& clip) {
        SDL_Renderer* by = surface == sdl ? renderer : SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(by, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(by, &clip);
        SDL_RenderGeometry(by, nullptr, list.data(), int(list.size()), nullptr, 0);
        SDL_RenderFlush(by);
        if (by != renderer) SDL_DestroyRenderer(by);
    }
    // Both draw the list; the first pixel that differs, or an empty string.
    std::string draw(const std::vector<SDL_Vertex>& list, bool blended, const SDL_Rect& clip) {
        drawBySdl(sdl, list, blended, clip);
        fillTriangles(FillTarget{row(mine, 0), mine->pitch, kW, kH, clip}, list.data(), int(list.size()), blended);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (row(sdl, y)[x] != row(mine, y)[x]) {
                    char text[96];
                    std::snprintf(text, sizeof text, "at (%d, %d): %08x where SDL writes %08x", x, y, row(mine, y)[x],
                                  row(sdl, y)[x]);
                    return text;
                }
        return "";
    }
};

// Coordinates on quarter pixels and thirds of a pixel, in [low, high).
struct Shapes {
    std::mt19937 random;
    float coordinate(float low, float high) {
        const float step = random() % 2 ? 0.25f : 1.0f / 3;
        return low + step * float(random() % uint32_t((high - low) / step));
    }
    SDL_FPoint point(float margin) { return {coordinate(-margin, kW + margin), coordinate(-margin, kH + margin)}; }
    void triangle(std::vector<SDL_Vertex>& out, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour) {
        if (random() % 2) std::swap(b, c);  // either winding
        for (const SDL_FPoint& p : {a, b, c}) out.push_back(SDL_Vertex{p, colour, {0, 0}});
    }
    // Two triangles sharing the edge a–c.
    void quad(std::vector<SDL_Vertex>& out, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color colour) {
        triangle(out, a, b, c, colour);
        triangle(out, a, c, d, colour);
    }
    void shape(std::vector<SDL_Vertex>& out, int kind, SDL_Color colour) {
        const SDL_FPoint centre = point(8);
        switch (kind) {
            case 0:  // anywhere, partly off the target
                return triangle(out, point(15), point(15), point(15), colour);
            case 1: {  // a map cell's diamond, split along either diagonal
                const float w = coordinate(1, 40), q = coordinate(1, 16);
                const SDL_FPoint corners[4] = {{centre.x, centre.y + q}, {centre.x + w / 2, centre.y},
                                               {centre.x, centre.y - q}, {centre.x - w / 2, centre.y}};
                const int first = int(random() % 2);
                return quad(out, corners[first], corners[first + 1], corners[first + 2], corners[(first + 3) % 4], colour);
            }
            case 2: {  // a skewed quad
                const SDL_FPoint b{centre.x + coordinate(2, 30), centre.y + coordinate(-6, 6)};
                const SDL_FPoint d{centre.x + coordinate(-6, 6), centre.y + coordinate(2, 20)};
                const SDL_FPoint c{b.x + d.x - centre.x + coordinate(-3, 3), b.y + d.y - centre.y + coordinate(-3, 3)};
                return quad(out, centre, b, c, d, colour);
            }
            case 3: {  // a fan about a centre, as a rounded box's corners are drawn
                const float radius = coordinate(1, 20);
                const int steps = 3 + int(random() % 9);
                for (int i = 0; i < steps; ++i) {
                    const double t0 = 2 * M_PI * i / steps, t1 = 2 * M_PI * (i + 1) / steps;
                    triangle(out, centre, {centre.x + radius * float(std::cos(t0)), centre.y + radius * float(std::sin(t0))},
                             {centre.x + radius * float(std::cos(t1)), centre.y + radius * float(std::sin(t1))}, colour);
                }
                return;
            }
            case 4: {  // a sliver: a thin line's quad, or two corners a pixel apart
                const SDL_FPoint far = point(10);
                const SDL_FPoint near{centre.x + coordinate(-1.5f, 1.5f), centre.y + coordinate(-1.5f, 1.5f)};
                if (random() % 2) return triangle(out, centre, near, far, colour);
                const SDL_FPoint side{coordinate(0, 1.5f), coordinate(0, 1.5f)};
                return quad(out, centre, far, {far.x + side.x, far.y + side.y}, {centre.x + side.x, centre.y + side.y},
                            colour);
            }
            case 5: {  // off the target
                const float dx = random() % 2 ? -kW - 20.0f : kW + 20.0f;
                return triangle(out, {centre.x + dx, centre.y}, {centre.x + dx + 9, centre.y + 4},
                                {centre.x + dx + 2, centre.y + 12}, colour);
            }
            default:  // degenerate: three in a row, or a corner twice
                if (random() % 2) return triangle(out, centre, centre, point(5), colour);
                return triangle(out, centre, {centre.x + 4, centre.y + 2}, {centre.x + 10, centre.y + 5}, colour);
        }
    }
};
}  // namespace

// Every alpha class (clear, faint, half, nearly and fully opaque) blended, and written; shapes of
// both windings sharing edges, slivers, off the target, cut by the clip, several in one list.
TEST(TriangleFill, ListsOfOneColourComeOutAsSdlFillsThem) {
    constexpr int kAlphas[] = {0, 1, 3, 128, 254, 255};
    int leftToSdl = 0, lists = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Targets targets(seed);
        Shapes shapes{std::mt19937(seed * 7919)};
        for (int list = 0; list < 30; ++list, ++lists) {
            const bool blended = list % 5 != 4;
            const uint32_t rgb = uint32_t(shapes.random());
            const SDL_Color colour{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb),
                                   uint8_t(kAlphas[shapes.random() % 6])};
            std::vector<SDL_Vertex> vertices;
            const int count = 1 + int(shapes.random() % 4);
            for (int i = 0; i < count; ++i) shapes.shape(vertices, int(shapes.random() % 7), colour);
            SDL_Rect clip{0, 0, kW, kH};
            if (shapes.random() % 3 == 0)
                clip = {int(shapes.random() % kW) - 5, int(shapes.random() % kH) - 5, int(shapes.random() % kW),
                        int(shapes.random() % kH)};
            if (!fillsAsSdl(vertices.data(), int(vertices.size()))) {
                // SDL fills two of them as a rectangle (a fan's quarter whose centre and corner line up)
                ++leftToSdl;
                targets.drawBySdl(targets.sdl, vertices, blended, clip);
                targets.drawBySdl(targets.mine, vertices, blended, clip);
                continue;
            }
            const std::string differs = targets.draw(vertices, blended, clip);
            ASSERT_EQ(differs, "") << "seed " << seed << ", list " << list << " (alpha " << int(colour.a)
                                   << (blended ? ", blended" : ", written") << ", " << vertices.size() / 3
                                   << " triangles, clip " << clip.x << "," << clip.y << " " << clip.w << "x"
                                   << clip.h << ")";
        }
    }
    EXPECT_LT(leftToSdl, lists / 10);
}

// What SDL's renderer does not fill as triangles stays SDL's: two running triangles that its
// corner search takes for an upright rectangle, which it fills as one (also where they are not one:
// a triangle followed by one sharing two corners that line up, a fan's quarter about its centre),
// and a list it might overflow on. Lists that hold a rectangle's halves it does not take so are
// filled, as SDL draws them.
TEST(TriangleFill, ListsSdlFillsOtherwiseAreLeftToIt) {
    const SDL_Color white{255, 255, 255, 128}, grey{90, 90, 90, 128};
    auto list = [](std::vector<SDL_FPoint> corners, std::vector<SDL_Color> colours = {}) {
        std::vector<SDL_Vertex> out;
        for (size_t i = 0; i < corners.size(); ++i)
            out.push_back(SDL_Vertex{corners[i], i < colours.size() ? colours[i] : SDL_Color{255, 255, 255, 128}, {0, 0}});
        return out;
    };
    const SDL_FPoint a{4.5f, 3}, b{30, 3}, c{30, 20.25f}, d{4.5f, 20.25f}, e{12, 40}, f{50, 30}, g{60, 40};
    const SDL_FPoint centre{40, 20}, right{55, 20}, below{40, 35}, left{25, 20}, far{5000, 3};
    enum Way { filled, asRectangle, bySdl };
    struct Case {
        const char* what;
        std::vector<SDL_Vertex> vertices;
        Way way;
    } cases[] = {
        {"a rectangle's halves", list({a, b, c, a, c, d}), asRectangle},
        {"after a triangle", list({a, d, e, a, b, c, a, c, d}), asRectangle},
        {"a triangle and one sharing two corners in line", list({a, b, c, d, c, e, a, c, d}), asRectangle},
        {"a fan's quarter about its centre", list({centre, right, below, centre, below, left}), asRectangle},
        {"split the other way", list({b, c, d, d, a, b}), filled},
        {"halves apart", list({a, b, c, e, f, g, a, c, d}), filled},
        {"a trapezoid", list({a, b, c, a, c, e}), filled},
        {"two colours", list({a, b, e, a, c, e}, {white, white, white, grey, grey, grey}), bySdl},
        {"beyond reach", list({a, far, e}), bySdl},
        {"not a whole triangle", list({a, b}), bySdl},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(fillsAsSdl(test.vertices.data(), int(test.vertices.size())), test.way == filled);
        if (test.way == bySdl) continue;
        Targets targets(3);
        const std::string differs = targets.draw(test.vertices, true, SDL_Rect{0, 0, kW, kH});
        if (test.way == filled) EXPECT_EQ(differs, "");
        else EXPECT_NE(differs, "") << "SDL fills it as triangles";
    }
}
