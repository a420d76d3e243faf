/*
 * Draws one plain popup over a flat coloured background with the software renderer, saves the
 * frame as a PNG and checks chosen pixels. The fixture paints the popup's pictures in flat colours
 * and then rebuilds the stage over that directory, so each sampled colour tells which picture was
 * drawn there. Sample points come from fixed fractions of the display and from the bounds the
 * opened popup reports. The popup must therefore be open and the frame rendered before a pixel is
 * read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "PopupFixture.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/TestImages.h"

namespace client::testing {
namespace {

// Colours are written 0xAARRGGBB: kEdge is checked below as red 0x6B, green 0x4A, blue 0x2B.
constexpr uint32_t kBlue = 0xFF2050C0, kEdge = 0xFF6B4A2B, kCentre = 0xFFE8DCC0, kClose = 0xFFC03030;
constexpr uint32_t kButton = 0xFF3C9A40, kPressed = 0xFF25632A;

class PopupScreenshotTest : public PopupFixture {
protected:
    PopupScreenshotTest() {
        for (const char* folder : {"images/popup/bg", "images/buttons"})
            std::filesystem::create_directories(art.root() / folder);
        for (const char* corner : {"left_up", "right_up", "left_down", "right_down"})
            art.write(std::string("popup/bg/") + corner + ".png", 16, 16, [](int, int) { return kEdge; });
        for (const char* edge : {"up", "down", "left", "right"})
            art.write(std::string("popup/bg/") + edge + ".png", 16, 16, [](int, int) { return kEdge; });
        art.write("popup/bg/center.png", 16, 16, [](int, int) { return kCentre; });
        art.write("popup/close.png", 48, 48, [](int, int) { return kClose; });
        art.write("popup/close_pressed.png", 48, 48, [](int, int) { return kClose; });
        // The shared button sheet: frame 15 (220 × 66 at 382, 330) and its pressed frame 13 (at 382, 198).
        art.write("buttons/buttonSheet1.png", 602, 528, [](int x, int y) -> uint32_t {
            // The ranges are half open: rows 330 to 395 make the 66 of the frame, and columns from
            // 382 to the sheet's width of 602 make its 220.
            if (x >= 382 && y >= 330 && y < 396) return kButton;
            if (x >= 382 && y >= 198 && y < 264) return kPressed;
            return 0;
        });
        // Must come after all the writes, because the button sheet is read while the new stage is
        // set up.
        useResourceDir(art.root());
    }

    TestImages art{"popup"};
    engine::SurfaceRenderer renderer{static_cast<int>(kW), static_cast<int>(kH)};
};

::testing::AssertionResult looksLike(const SDL_Color& got, int r, int g, int b) {
    // Allows each channel to be off by 6, which absorbs the rounding of blending and the cut to
    // int of expected values such as 121.2.
    const int tolerance = 6;
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << " want " << r << "," << g << "," << b;
}

TEST_F(PopupScreenshotTest, APlainPopupOverTheTown) {
    auto town = stage->newRect(nullptr, kW, kH);
    // A rect is placed by its centre, so (320, 568) makes it cover the whole display.
    town->x = kW / 2;
    town->y = kH / 2;
    town->setFillColor(0x20 / 255.0, 0x50 / 255.0, 0xC0 / 255.0);

    PopupOptions options;
    options.mainTitle = "Нет золота";
    options.question = "Золота не хватает. Открыть магазин золота?";
    options.buttons["1"] = {"Да", {}};
    options.buttons["2"] = {"Нет", {}};
    auto popup = open(std::move(options));
    ASSERT_TRUE(popup);

    renderer.renderFrame(*stage);
    const std::string path = ::testing::TempDir() + "popup-plain.png";
    std::string error;
    ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
    std::cout << "screenshot: " << path << "\n";

    // The town dimmed by white at 40 %, the frame's edge and centre, the close button and the buttons.
    const auto at = [&](const engine::Point& p) { return renderer.pixel(int(p.x), int(p.y)); };
    // For red, 32 * 0.6 + 255 * 0.4 = 121.2, passed on as 121.
    EXPECT_TRUE(looksLike(renderer.pixel(5, 5), 0x20 * 0.6 + 102, 0x50 * 0.6 + 102, 0xC0 * 0.6 + 102));
    const auto frame = popup->poupGroup()->contentBounds();
    EXPECT_TRUE(looksLike(renderer.pixel(int(kW * 0.047) + 4, int(kH / 2)), 0x6B, 0x4A, 0x2B));
    // The edge pictures are 16 pixels thick: 4 above the bottom lies in the edge, while 20 above
    // it, in the next check, is already the centre.
    EXPECT_TRUE(looksLike(renderer.pixel(int(kW * 0.2), int(frame.yMax) - 4), 0x6B, 0x4A, 0x2B));
    EXPECT_TRUE(looksLike(renderer.pixel(int(kW / 2), int(frame.yMax) - 20), 0xE8, 0xDC, 0xC0));
    EXPECT_TRUE(looksLike(at(popup->ui.closeButton->contentBounds().centre()), 0xC0, 0x30, 0x30));
    const auto yes = popup->interfaceButtons.at("1")->_view->contentBounds();
    // Sampled 4 pixels in from the left side, since the middle of the button could hit a letter of
    // its title.
    EXPECT_TRUE(looksLike(renderer.pixel(int(yes.xMin) + 4, int(yes.centre().y)), 0x3C, 0x9A, 0x40));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace client::testing
