/*
 * Puts the kit's controls together on one screen, draws it without a window and compares single
 * pixels with the colours of the test art. `buildScreen` lays everything out, then the test
 * renders the stage, saves the picture and reads points through `at` and `near`. Most distances,
 * vertical ones included, are shares of the screen width, which is why the same checks can run at
 * two sizes with different proportions.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "client/shell/GamePieces.h"
#include "client/uikit/GameDesignClass.h"
#include "client/shell/ProgressBarClass.h"
#include "engine/render/SurfaceRenderer.h"

namespace client::testing {
namespace {

struct ScreenSize {
    int width, height;
};

// A test screen built from the kit alone, drawn headless and checked at points given as shares of
// the screen, so the same checks hold at every size.
class KitScreenshotTest : public KitFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The size under test is handed to the fixture before anything is built, so W() and H() below
    // follow it.
    KitScreenshotTest() : KitFixture(GetParam().width, GetParam().height) {}

    double W() const { return config_data._W; }
    double H() const { return config_data._H; }

    void buildScreen() {
        // Set before the progress group is created: the row says 30 of 100, and the pixel checks
        // later expect a bar filled to 30 %.
        ports.progressRow = [](const std::string&, const std::string&) {
            return std::optional<ProcessRow>({.currentValue = 30, .maxValue = 100});
        };
        frame = kit.createWindowInterface({});

        div = kit.createBlueDiv({});
        frame->insert(div);
        // Placed after being inserted, so the value counts within the frame: 102.4 below its top
        // at a width of 640.
        div->y = W() * 0.16;
        kit.createTitle({.group = div->contentGroup,
                         .x = W() * 0.5,
                         .y = W() * 0.06,
                         .color = Colour{255, 255, 255},
                         .txt = "UI kit",
                         .txt_size = 40 * CONSTANT->textScale});
        // The left button is plain, and the right one also gets a price group, so both forms
        // appear in the picture.
        for (int i = 0; i < 2; ++i) {
            auto made = kit.createButton({.group = div->contentGroup,
                                          .x = i == 0 ? CONSTANT->leftButtonPosition : CONSTANT->rightButtonPosition,
                                          .y = W() * 0.4,
                                          .scale = W() * 0.328,
                                          .scaleType = "x",
                                          .sheet = CONSTANT->buttonsImageSheet1,
                                          .defaultFrame = 11,
                                          .overFrame = 12,
                                          .title = i == 0 ? "Build" : "Train",
                                          .fontSize = 29});
            if (i == 1) made->createPriceGroup({.price = "150"});
        }

        progress = createProgressBarGroup(kit, {.progressType = "1", .progressId = "9"});
        frame->insert(progress);
        // 0.16 is the top of the panel and 0.528 its height, both as shares of the width, so the
        // bar starts one gap below the panel.
        progress->y = W() * (0.16 + 0.528) + CONSTANT->indentBetweenDivs;

        list = kit.createScrollView(
            {.x = W() * 0.5, .y = H() * 0.72, .width = W() * 0.9, .height = H() * 0.22, .hideScrollBar = false});
        frame->insert(list);
        // The centre of the last row lies at 0.07 + 7 × 0.13 = 0.98 of the width, about 627 at
        // 640, while the list is only 250 high. The rows therefore overflow and there is something
        // to scroll.
        for (int row = 0; row < 8; ++row) {
            list->insert(kit.createButton({.x = W() * 0.45,
                                           .y = W() * (0.07 + row * 0.13),
                                           .scale = W() * 0.5,
                                           .scaleType = "x",
                                           .sheet = CONSTANT->buttonsImageSheet1,
                                           .defaultFrame = 11,
                                           .overFrame = 12,
                                           .title = fmt::format("Row {}", row + 1),
                                           .fontSize = 20}));
        }

        input = kit.createInput({.group = frame,
                                 .x = W() * 0.5,
                                 .y = H() * 0.9,
                                 .color = Colour{1, 1, 1},
                                 .width = W() * 0.8,
                                 .retranslator = true,
                                 .placeholder = "Name"});
        // The order matters: the tap starts editing, the text is set, and hide() ends editing, so
        // the picture shows a filled field without the blinking stripe.
        input.retranslator->tap();
        input.retranslator->setText("Brenvale");
        input.retranslator->hide();
        advance(50);
        // The bar is shown after the stage has advanced and right before drawing, so that it is
        // visible in the picture.
        list->scrollBar()->show();
    }

    // The pixel at a point given in content units (the surface is drawn one to one).
    SDL_Color at(double x, double y) { return renderer->pixel(static_cast<int>(x), static_cast<int>(y)); }
    // Compares red, green and blue with a tolerance of 8 each and leaves opacity out. `rgb` is
    // written 0xRRGGBB, and `what` opens the failure message.
    static ::testing::AssertionResult near(SDL_Color got, uint32_t rgb, const char* what) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        if (std::abs(got.r - r) <= 8 && std::abs(got.g - g) <= 8 && std::abs(got.b - b) <= 8)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                             << " want " << r << "," << g << "," << b;
    }

    GameDesignClass kit;
    // Empty until the test creates it after building the screen; `at` reads through it and must
    // not be called earlier.
    std::unique_ptr<engine::SurfaceRenderer> renderer;
    engine::Handle<WindowInterface> frame;
    engine::Handle<BlueDiv> div;
    engine::Handle<ProgressBarGroup> progress;
    engine::Handle<ScrollView> list;
    TextInput input;
};

TEST_P(KitScreenshotTest, TestScreenIsPlacedInProportionToTheScreen) {
    buildScreen();
    // Errors are looked at before drawing, so a piece that failed to build is named here instead
    // of showing up as a wrong pixel.
    ASSERT_TRUE(errors.empty()) << errors.front();
    renderer = std::make_unique<engine::SurfaceRenderer>(GetParam().width, GetParam().height);
    renderer->renderFrame(*stage);
    // The size is part of the name, so the two runs do not overwrite each other's picture.
    const auto file =
        std::filesystem::current_path() / fmt::format("uikit-screen-{}x{}.png", GetParam().width, GetParam().height);
    std::string error;
    // Saved before the pixel checks, so there is a picture to look at when one of them fails.
    ASSERT_TRUE(renderer->writeScreenshot(file.string(), &error)) << error;
    std::cout << "screenshot: " << file.string() << "\n";

    const auto back = frame->backButton->contentBounds(), close = frame->closeButton->contentBounds();
    EXPECT_TRUE(near(at(W() * 0.0953, back.centre().y), 0x3A6EA5, "back button at the top left"));
    EXPECT_TRUE(near(at(W() * 0.9047, close.centre().y), 0xB03A2E, "close button at the top right"));
    EXPECT_TRUE(near(at(W() * 0.5, W() * 0.05), 0xFFFFFF, "white frame between them"));
    // Both points lie at half the panel's height. The rim is 0.008 of the width, 5.12 at 640: x =
    // 19.2 is well inside the dark layer, while x = 1.92 in the next check is still on the light
    // rim.
    EXPECT_TRUE(near(at(W() * 0.03, W() * (0.16 + 0.264)), 0x2B3F73, "dark layer of the panel"));
    EXPECT_TRUE(near(at(W() * 0.003, W() * (0.16 + 0.264)), 0x9FB8E8, "light rim of the panel"));

    // The bar's fill covers 30 % of its front; the rest of the front shows.
    const auto front = progress->progressBar->interface.front->contentBounds();
    // 15 % lies inside the filled 30 %, and 70 % lies clearly beyond it, so small rounding at the
    // edge of the fill cannot change either result.
    EXPECT_TRUE(near(at(front.xMin + front.width() * 0.15, front.centre().y), 0x3CB043, "filled share"));
    EXPECT_TRUE(near(at(front.xMin + front.width() * 0.7, front.centre().y), 0x707070, "front beyond the fill"));
    EXPECT_NEAR(progress->accelerateButton->contentBounds().centre().x, W() * 0.804, 1);

    const auto area = list->contentBounds();
    EXPECT_NEAR(area.width(), W() * 0.9, 1e-6);
    // A row is 0.5 wide and keeps the 210 : 48 shape, so it is about 0.114 high. Centred at 0.07,
    // the first row covers roughly 0.013 to 0.127 of the width, and 0.03 falls inside it, away
    // from the title.
    EXPECT_TRUE(near(at(W() * 0.25, area.yMin + W() * 0.03), 0x4CAF50, "first row of the list"));
    // The bar is 0.015 of the width, 9.6 at 640 and 7.2 at 480, so 2.5 in from the edge hits it at
    // both sizes. Near the top it shows the end piece's colour, not the middle's 0x606060.
    EXPECT_TRUE(near(at(area.xMax - 2.5, area.yMin + 3), 0x404040, "scroll bar at the list's right edge"));
    EXPECT_NEAR(list->scrollBar()->contentBounds().width(), W() * 0.015, 1e-6);
    const auto mirror = input.retranslator->bgFront->contentBounds();
    EXPECT_NEAR(mirror.centre().y, H() * 0.9, 1e-6);
    // Read close to the right end, where the short text does not reach.
    EXPECT_TRUE(near(at(mirror.xMax - 4, mirror.centre().y), 0x191A23, "input box"));
}

// The two sizes differ in proportion as well as in scale. The text returned here becomes part of
// the test name, which may hold only letters, digits and underscores, hence "640x1136".
INSTANTIATE_TEST_SUITE_P(Sizes, KitScreenshotTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

}  // namespace
}  // namespace client::testing
