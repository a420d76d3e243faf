// The larger pieces of the kit: window frame, blue panel and div, backgrounds, counter, the help
// arrow's bounce and the in-development question.
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/GameDesignClass.h"
#include "client/uikit/KitConstants.h"
#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {

// The platform may have no keyboard, so it is tested before use.
void dropKeyboard() {
    if (platform().keyboard) platform().keyboard->clear();
}

// The blue and the red panel sheets: 18 frames on 11 × 22 pixels, nine normal, nine pressed.
std::shared_ptr<engine::ImageSheet> panelSheet(const std::string& colour) {
    std::vector<engine::SheetFrame> frames;
    // The nesting fixes the numbering that createBluePanel relies on: frames 1 to 9 are the normal
    // slices, row by row from the top left, and 10 to 18 the pressed ones in the same order.
    for (int pressed = 0; pressed < 2; ++pressed)
        for (int row : {0, 5, 7})
            for (int column : {0, 5, 7}) {
                // The middle slice, at offset 5, is one pixel thick and the outer ones four, with
                // a skipped pixel between them. The centre is frame 5 at column 5, row 5; its
                // pressed twin is frame 14 at column 5, row 16.
                const int rowHeight = row == 5 ? 1 : 4;
                const int columnWidth = column == 5 ? 1 : 4;
                frames.push_back({column, row + pressed * 11, columnWidth, rowHeight});
            }
    return stage().newImageSheet("images/buttons/" + colour + "ButtonImageSheet.png", frames);
}

// height() leaves the scale out, so it is applied here; the absolute value keeps a vertically
// flipped object's height positive. No object counts as 0.
double shownHeight(const engine::DisplayObject* object) {
    return object ? object->height() * std::fabs(object->yScale) : 0;
}
}  // namespace

engine::Handle<WindowInterface> GameDesignClass::createWindowInterface(WindowInterfaceOptions& options) {
    return guard("GameDesignClass:createWindowInterface", [&] {
        // Absent callbacks become empty functions, so the button handlers can call them without a
        // test.
        if (!options.closeFunction) options.closeFunction = [] {};
        if (!options.removeFunction) options.removeFunction = [] {};
        if (!options.headerTitle) options.headerTitle = "Title";
        auto frame = stage().root().insert(std::make_shared<WindowInterface>());
        // The handlers keep this handle instead of a shared pointer: it does not keep the frame
        // alive, and they must test it because the frame may be gone by the time of a tap.
        engine::Handle<WindowInterface> weakFrame = frame;

        // The blocker and the white background go in before the buttons, so the buttons lie above
        // both.
        frame->bgNotTouch = createBgNotTouch({.group = frame});
        frame->background = createRect({.group = frame,
                                        .x = config_data._W / 2,
                                        .y = config_data._H / 2,
                                        .color = Colour{1, 1, 1},
                                        .width = config_data._W,
                                        .height = config_data._H});

        auto cornerButton = [&](const std::string& name, double x, std::function<void()> afterRemoval) {
            ButtonOptions button{.group = frame,
                                 .x = x,
                                 .y = 0,
                                 .scale = config_data._W * 0.191,
                                 .scaleType = "x",
                                 .defaultFile = "images/windowInterface/" + name + ".png",
                                 .overFile = "images/windowInterface/" + name + "_pressed.png",
                                 .needLabel = true};
            // The order matters: the keyboard is dropped while the window still stands, then the
            // frame is removed, and only then does the callback run, so it may open another window
            // without this one in the way.
            button.onEvent = [weakFrame, afterRemoval](const engine::TouchEvent& event) {
                if (!kit::tapped(event)) return;
                dropKeyboard();
                if (auto* shown = weakFrame.get()) shown->removeSelf();
                afterRemoval();
            };
            auto made = createButton(button);
            // The height is known only after the button has been scaled to its width. Half of it
            // as y puts the top edge at 0: a 100 × 80 picture scaled to width 122.24 is about 97.8
            // high and gets y 48.9.
            if (made) made->y = shownHeight(made.get()) / 2;
            return made;
        };
        // Copied out of the record, which may be gone when a button is tapped.
        auto closeFunction = options.closeFunction;
        auto removeFunction = options.removeFunction;
        // 0.0953 is about half the button's width share of 0.191, so the button sits against the
        // left edge; 0.9047 mirrors it on the right.
        frame->backButton = cornerButton("backButton", config_data._W * 0.0953, [closeFunction] { closeFunction(); });
        frame->closeButton = cornerButton("closeButton", config_data._W * 0.9047, [removeFunction] {
            // Only the close button also closes the menus, and it does so before removeFunction
            // runs; the back button leaves them open.
            services().port<Navigation>().closeMenu();
            services().port<Navigation>().closeUniqueMenu();
            removeFunction();
        });
        return frame;
    });
}

engine::Handle<engine::NineSliceButton> GameDesignClass::createBluePanel(BluePanelOptions& options) {
    return guard("GameDesignClass:createBluePanel", [&] {
        engine::NineSliceButtonOptions panel;
        panel.at.x = options.x.value_or(0);
        panel.at.y = options.y.value_or(0);
        if (options.left) panel.at.left = *options.left;
        if (options.top) panel.at.top = *options.top;
        panel.anchorX = options.anchor_x.value_or(0.5);
        panel.anchorY = options.anchor_y.value_or(0.5);
        // Despite their names, xScale and yScale are taken as the panel's width and height, not as
        // factors.
        panel.width = options.xScale;
        panel.height = options.yScale;
        // A colour other than "red" falls back to the blue sheet.
        panel.sheet = panelSheet(options.panelColor == "red" ? "red" : "blue");
        for (int i = 0; i < 9; ++i) {
            // Pairs each slice with its pressed twin nine frames later: the first with 1 and 10,
            // the last with 9 and 18.
            panel.frames[i] = i + 1;
            panel.overFrames[i] = i + 10;
        }
        panel.label = "";
        panel.font = config_data.gameFont;
        auto onEvent = options.onEvent;
        // The handler is set even without a callback and tests for it itself. It passes on a copy
        // of the touch with the button's phase and the panel as target.
        panel.onEvent = [onEvent](const engine::ButtonEvent& event) {
            if (!onEvent) return;
            engine::TouchEvent touch = event.touch;
            touch.phase = event.phase;
            touch.target = event.target;
            onEvent(touch);
        };
        auto& stage = client::stage();
        return stage.root().insert(std::make_shared<engine::NineSliceButton>(stage, panel));
    });
}

engine::Handle<BlueDiv> GameDesignClass::createBlueDiv(BlueDivOptions& options) {
    return guard("GameDesignClass:createBlueDiv", [&] {
        const double W = config_data._W;
        // Rounded after the default is applied, then written back, so the caller sees the size in
        // use: with _W at 640 the default 337.92 becomes 338.
        const double height = *(options.height = std::round(options.height.value_or(W * 0.528)));
        const double width = *(options.width = std::round(options.width.value_or(W)));
        const double firstAlpha = *(options.firstAlpha = options.firstAlpha.value_or(1));
        const double secondAlpha = *(options.secondAlpha = options.secondAlpha.value_or(1));

        auto div = stage().root().insert(std::make_shared<BlueDiv>());
        auto layer = [&](const std::string& shade, double layerWidth, double topY, double layerHeight, double alpha) {
            const std::string folder = "images/backgrounds/" + shade + "/";
            ThreeSlice slice = ThreeSlice::make(*div, folder + "topImage.png", folder + "centerImage.png",
                                                folder + "bottomImage.png", layerWidth, W * 0.5, topY, alpha);
            // The end pieces keep their own heights and the strip takes the rest, so it can be set
            // only once they are made: a 338-high layer with ends of 20 each gets a strip of 298.
            slice.setStripHeight(layerHeight - (slice.topHeight() + slice.bottomHeight()));
            return slice;
        };
        const ThreeSlice light = layer("lightBlue", width, 0, height, firstAlpha);
        // Made second to lie over the light layer, and inset by W * 0.008 on all four sides, which
        // leaves the light one showing as a border: 5.12 units at _W 640.
        const ThreeSlice dark = layer("darkBlue", width - W * 0.016, W * 0.008, height - W * 0.016, secondAlpha);
        div->firstBackgroundTop = light.top;
        div->firstBackgroundCenter = light.centre;
        div->firstBackgroundBottom = light.bottom;
        div->secondBackgroundTop = dark.top;
        div->secondBackgroundCenter = dark.centre;
        div->secondBackgroundBottom = dark.bottom;
        // Inserted last, so content put into it later appears above both layers.
        div->contentGroup = div->insert(std::make_shared<KitGroup>());
        return div;
    });
}

void GameDesignClass::inDevelopingPopup(const QuestionOptions& options) {
    guard("GameDesignClass:inDevelopingPopup", [&] {
        // The nested braces make a JSON object with the single key "question".
        nlohmann::json data = {{"question", options.question.value_or(translate("inDevelopingQuestion"))}};
        // A screen opened behind the busy overlay ends here, so the overlay goes with the answer.
        if (L) L->loading(false);
        services().port<Popups>().openPopup(translate("inDeveloping"), "", data, {});
    });
}

engine::Handle<engine::Image> GameDesignClass::createBackground(const BackgroundOptions& options) {
    return guard("GameDesignClass:createBackground", [&] {
        const double header = headerHeight();
        // Fills the screen below the header. With a header of 80 and _H at 960 the picture is 880
        // high and centred at 520.
        return createImage({.group = options.group,
                            .x = config_data._W * 0.5,
                            .y = header + (config_data._H - header) * 0.5,
                            .scale_x = config_data._W,
                            .scale_y = config_data._H - header,
                            .file = "images/buildingMenu/backGround/centre.png"});
    });
}

engine::Handle<engine::Image> GameDesignClass::createBorderBackground(const BorderBackgroundOptions& options) {
    return guard("GameDesignClass:createBorderBackground", [&]() -> engine::Handle<engine::Image> {
        // The type is part of the file name, so there is no picture to fall back on without it.
        if (!options.type) throw std::invalid_argument("no border type");
        // Only the width is set, so the border keeps its natural height; the default anchor of 0
        // hangs it from the header's lower edge.
        return createImage({.group = options.group,
                            .x = config_data._W * 0.5,
                            .y = options.y.value_or(headerHeight()),
                            .anchor_y = options.anchor_y.value_or(0),
                            .scale_x = config_data._W,
                            .file = "images/buildingMenu/backGround/" + *options.type + ".png"});
    });
}

engine::Handle<Counter> GameDesignClass::createCounter(const CounterOptions& options) {
    return guard("GameDesignClass:createCounter", [&] {
        auto counter = stage().root().insert(std::make_shared<Counter>());
        counter->counterBg = createImage({.group = counter,
                                          .scale = config_data._W * 0.067,
                                          .scaleType = "x",
                                          .file = "images/bottomMenu/counterBg.png"});
        engine::TextOptions text;
        // Matches the value a new Counter starts with, so the text and getValue agree even when no
        // value is given.
        text.text = "0";
        text.font = config_data.gameFont;
        text.fontSize = 18 * textScale();
        counter->counterValue = stage().newText(counter.get(), text);
        // Comes after counterValue is set, because setValue updates the text only if it finds one.
        if (options.value) counter->setValue(*options.value);
        return counter;
    });
}

void GameDesignClass::startArrowMoving(ArrowMovingOptions& options) {
    guard("GameDesignClass:startArrowMoving", [&] {
        // The sign gives the direction and the size the distance in shown heights. An object at y
        // 100 shown 50 high moves to 50 with the default -1, and the next leg, with 1, brings it
        // back to 100.
        const double koef = *(options.koef = options.koef.value_or(-1));
        auto object = options.object.lock();
        // This ends the bounce: once the object is gone or off the stage, no further leg is
        // started.
        if (!object || !object->stage()) return;
        engine::TransitionOptions leg;
        leg.timeMs = 1000;
        leg.ambient = true;  // it bounces until stopped, not in answer to the player
        engine::Handle<engine::DisplayObject> moving = options.object;
        // The next leg starts only when this one completes, with the sign turned, so each starts
        // where the last ended. It captures the handle, not the locked object, so the waiting leg
        // does not keep the object alive.
        leg.onComplete = [this, moving, koef] { startArrowMoving({.object = moving, .koef = -koef}); };
        arrowTransition =
            transition(object, {{engine::TweenProperty::Y, object->y + koef * shownHeight(object.get())}}, leg);
    });
}

}  // namespace client
