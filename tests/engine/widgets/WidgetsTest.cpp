/*
 * Puts widgets on a real 640 × 960 Stage and works them as a user would, with injected touches,
 * typed text and a ManualClock. Listeners write what they hear into a shared log, and comparing
 * the whole log at the end proves the order of events as well as the absence of extra ones. Text
 * fields also share a KeyboardFocus, which sends typed text to the field that has the focus and
 * tells a field when it gains or loses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/render/TestImages.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/widgets/NineSliceButton.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Spinner.h"
#include "engine/widgets/Switch.h"
#include "engine/widgets/TextField.h"

using namespace engine;

namespace {
struct WidgetFixture : ::testing::Test {
    // The order of these members matters: settings() reads art while stage is being built, and
    // input is a reference taken from the finished stage.
    TestImages art{"widgets"};
    ManualClock clock;
    EventLoop loop{clock};
    Stage stage{loop, settings()};
    Input& input = stage.input();
    std::vector<std::string> log;

    StageSettings settings() {
        StageSettings s;
        s.width = 640;
        s.height = 960;
        s.resourceDir = art.root();
        return s;
    }
    template <class W, class... Args>
    Handle<W> make(Args&&... args) {
        // The root of the stage takes the widget in and gives back a handle to it, so it is in the
        // tree and can be touched at once.
        return stage.root().insert(std::make_shared<W>(stage, std::forward<Args>(args)...));
    }
};
}  // namespace

TEST_F(WidgetFixture, SwitchTogglesOnATapThatEndsOnIt) {
    SwitchOptions options;
    options.at.x = 100, options.at.y = 100;
    options.onRelease = [&](const SwitchEvent& e) { log.push_back(e.target->isOn() ? "on" : "off"); };
    Handle<Switch> toggle = make<Switch>(options);

    input.tap(100, 100);
    EXPECT_TRUE(toggle->isOn());
    // Pressed, slid off and lifted elsewhere: no toggle.
    input.injectTouch(engine::TouchPhase::began, 100, 100);
    input.injectTouch(engine::TouchPhase::moved, 400, 400);
    input.injectTouch(engine::TouchPhase::ended, 400, 400);
    EXPECT_TRUE(toggle->isOn());
    input.tap(100, 100);
    // The switch was just tapped off, so this really changes its state, and the log still holds
    // two entries.
    toggle->setState(true);  // from code: no callback
    EXPECT_EQ(log, (std::vector<std::string>{"on", "off"}));
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(WidgetFixture, SliderFollowsTheDragClampedAndSetValueIsSilent) {
    SliderOptions options;
    options.at.x = 320, options.at.y = 200;
    options.width = 200;
    options.value = 10;
    std::vector<int> values;
    options.listener = [&](const SliderEvent& e) {
        log.push_back(engine::toString(e.phase));
        values.push_back(e.value);
    };
    Handle<Slider> slider = make<Slider>(options);
    // The travel ends are relative to the slider, so its x of 320 is added to get stage
    // coordinates for the touches.
    const double start = 320 + slider->travelStart(), end = 320 + slider->travelEnd();

    // Touching the middle of the travel sets the value at once: 10 becomes 50 on the began event.
    input.injectTouch(engine::TouchPhase::began, (start + end) / 2, 200);
    input.injectTouch(engine::TouchPhase::moved, end + 150, 260);  // past the end, and off the track: still held
    input.injectTouch(engine::TouchPhase::moved, start + (end - start) * 0.25, 200);
    // Left of the start the value is held at 0; the lift at the same place reports 0 again, which
    // gives 50, 100, 25, 0, 0.
    input.injectTouch(engine::TouchPhase::moved, start - 80, 200);
    input.injectTouch(engine::TouchPhase::ended, start - 80, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
    EXPECT_EQ(values, (std::vector<int>{50, 100, 25, 0, 0}));

    // Values from code are clamped as well: 130 becomes 100.
    slider->setValue(130);
    EXPECT_EQ(slider->value(), 100);
    slider->setValue(30);
    // The handle stands at its share of the travel: a value of 30 lies 0.3 of the way from start
    // to end.
    EXPECT_DOUBLE_EQ(slider->handleX(), slider->travelStart() + 0.3 * (end - start));
    EXPECT_EQ(values.size(), 5u) << "setValue must not call the listener";
}

TEST_F(WidgetFixture, SpinnerTurnsOnlyWhileRunningAndStopsWithItsRemoval) {
    SpinnerOptions options;
    options.at.x = 320, options.at.y = 480;
    Handle<Spinner> spinner = make<Spinner>(options);
    loop.advance(clock, 100);
    // A new spinner stands still until start is called.
    EXPECT_DOUBLE_EQ(spinner->angle(), 0);
    spinner->start();
    loop.advance(clock, 100);
    EXPECT_DOUBLE_EQ(spinner->angle(), 50);  // 10 degrees every 20 ms
    spinner->stop();
    loop.advance(clock, 100);
    EXPECT_DOUBLE_EQ(spinner->angle(), 50);
    spinner->start();
    // The locked pointer keeps the spinner alive after its removal, so its angle can still be
    // read.
    auto kept = spinner.lock();
    kept->removeSelf();
    // Still running when it was removed, so a timer left behind would turn it on to 100.
    loop.advance(clock, 100);
    EXPECT_DOUBLE_EQ(kept->angle(), 50);
}

TEST_F(WidgetFixture, NineSliceKeepsCornersAndStretchesEdgesAndMiddle) {
    // A 3 × 3 sheet of 10 × 10 frames: numbers 1 to 9 normal; a second sheet row for the pressed look.
    art.write("panel.png", 30, 60, [](int x, int y) { return 0xFF000000u | uint32_t(x * 8 + y * 4); });
    // 30 × 60 pixels cut into 10 × 10 frames give 3 columns and 6 rows, hence 18 frames.
    auto sheet = stage.newImageSheet("images/panel.png", 10, 10, 18);
    NineSliceButtonOptions options;
    options.at.left = 100, options.at.top = 300;
    options.width = 200, options.height = 60;
    options.sheet = sheet;
    options.frames = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Matched to the normal frames by position, so a piece index means the same place in both
    // looks.
    options.overFrames = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    options.label = "Go";
    options.onEvent = [&](const ButtonEvent& e) { log.push_back(engine::toString(e.phase)); };
    Handle<NineSliceButton> button = make<NineSliceButton>(options);

    struct Size {
        int index;
        double w, h;
    };
    // Pieces run row by row from the top left. The corners keep their 10 × 10; the middle column
    // gets 200 - 10 - 10 = 180 in width and the middle row 60 - 10 - 10 = 40 in height.
    for (const Size& want : {Size{0, 10, 10}, Size{1, 180, 10}, Size{2, 10, 10}, Size{3, 10, 40}, Size{4, 180, 40},
                             Size{5, 10, 40}, Size{6, 10, 10}, Size{7, 180, 10}, Size{8, 10, 10}}) {
        EXPECT_DOUBLE_EQ(button->piece(want.index)->width(), want.w) << "piece " << want.index;
        EXPECT_DOUBLE_EQ(button->piece(want.index)->height(), want.h) << "piece " << want.index;
    }
    // Left and top place the outer edge of the button, so the nine pieces together must fill
    // exactly 200 × 60 from (100, 300).
    const Bounds box = button->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, 100);
    EXPECT_DOUBLE_EQ(box.yMin, 300);
    EXPECT_DOUBLE_EQ(box.width(), 200);
    EXPECT_DOUBLE_EQ(box.height(), 60);
    // Piece 4 is the centre; its pressed look is the fifth of the over frames, 14.
    EXPECT_EQ(button->piece(4, true)->frame(), 14);

    input.injectTouch(engine::TouchPhase::began, 200, 330);
    EXPECT_TRUE(button->isPressed());
    // A press that ends outside is reported as cancelled, not ended.
    input.injectTouch(engine::TouchPhase::ended, 500, 600);  // lifted off the button
    EXPECT_FALSE(button->isPressed());
    input.tap(200, 330);
    button->setEnabled(false);
    input.tap(200, 330);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "cancelled", "began", "ended", "began", "began"}));
}

TEST_F(WidgetFixture, TextFieldsShareOneKeyboardAndReportEditingInOrder) {
    KeyboardFocus keyboard;
    auto field = [&](const std::string& name, double y, const std::string& type, bool secure) {
        TextFieldOptions options;
        options.at.x = 320, options.at.y = y;
        options.inputType = type;
        options.isSecure = secure;
        options.placeholder = name;
        // Copies name, because the parameter is gone by the time events arrive. An editing entry
        // also carries the text before the change, after a "<".
        options.listener = [this, name](const TextFieldEvent& e) {
            log.push_back(name + ":" + e.phase + ":" + e.text + (e.phase == "editing" ? "<" + e.oldText : ""));
        };
        Handle<TextField> made = stage.root().insert(std::make_shared<TextField>(stage, keyboard, options));
        return made;
    };
    Handle<TextField> email = field("email", 100, "email", false);
    Handle<TextField> password = field("password", 200, "default", true);
    Handle<TextField> count = field("count", 300, "number", false);

    input.tap(320, 100);
    keyboard.typeText("me@x");
    keyboard.pressBackspace();
    // Return submits first and then ends the editing, both with the text as it stands.
    keyboard.pressReturn();
    input.tap(320, 200);  // the keyboard moves to the password field
    // The last two bytes are a single UTF-8 character, so one backspace must remove both and leave
    // "pw".
    keyboard.typeText("pw\xD0\xAF");
    keyboard.pressBackspace();
    // Taking the keyboard away ends the editing without a submit.
    keyboard.clear();
    keyboard.typeText("lost");  // nobody has the keyboard
    EXPECT_EQ(log, (std::vector<std::string>{"email:began:", "email:editing:me@x<", "email:editing:me@<me@x",
                                             "email:submitted:me@", "email:ended:me@",
                                             "password:began:", "password:editing:pw\xD0\xAF<",
                                             "password:editing:pw<pw\xD0\xAF", "password:ended:pw"}));

    // A secure field draws bullets, never its text, anywhere in the tree.
    EXPECT_EQ(password->text(), "pw");
    // One bullet for each character of the text.
    EXPECT_EQ(password->shownText(), "\u2022\u2022");
    for (const auto& node : stage.allObjects()) {
        // The cast gives null for nodes that are not Text, so those are skipped.
        if (auto* text = dynamic_cast<Text*>(node.get())) {
            EXPECT_EQ(text->text().find("pw"), std::string::npos);
        }
    }

    // Focus can also be given from code, without a tap.
    keyboard.setFocus(count.get());
    // A number field drops the letter, the space and the line break and keeps the digits.
    keyboard.typeText("1a2 3\n");
    EXPECT_EQ(count->text(), "123");

    // The desktop's keyboard arrives as SDL events; other keys are left to the key translator.
    auto sdlKey = [](SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        return event;
    };
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "45", sizeof(typed.text.text));
    // The result tells whether the event was used: text and backspace are, escape is not.
    EXPECT_TRUE(keyboard.handleSdlEvent(typed));
    EXPECT_TRUE(keyboard.handleSdlEvent(sdlKey(SDLK_BACKSPACE)));
    EXPECT_FALSE(keyboard.handleSdlEvent(sdlKey(SDLK_ESCAPE)));
    // "123" plus "45" makes "12345", and the backspace takes the 5.
    EXPECT_EQ(count->text(), "1234");

    // A removed field loses the keyboard silently.
    count->removeSelf();
    // The field had held the focus since setFocus, so a pointer kept here would point at a removed
    // widget.
    EXPECT_EQ(keyboard.focused(), nullptr);
}

TEST_F(WidgetFixture, ATapOnAnotherFieldGivesItTheKeyboardAtOnceThoughTheFirstDropsItOnEnded) {
    // Every screen's listener drops the keyboard when its field's editing ends, as a native field's must.
    KeyboardFocus keyboard;
    auto field = [&](const std::string& name, double y) {
        TextFieldOptions options;
        options.at.x = 320, options.at.y = y;
        // The keyboard is captured by reference, so the listener acts on the very object that is
        // reporting to it and calls clear from inside a focus change.
        options.listener = [this, name, &keyboard](const TextFieldEvent& e) {
            log.push_back(name + ":" + e.phase);
            if (e.phase == "ended" || e.phase == "submitted") keyboard.clear();
        };
        Handle<TextField> made = stage.root().insert(std::make_shared<TextField>(stage, keyboard, options));
        return made;
    };
    Handle<TextField> name = field("name", 100);
    Handle<TextField> tag = field("tag", 200);

    input.tap(320, 100);
    // The first field ends, its listener calls clear, and only then does the second begin; that
    // nested clear must not cost the second field the keyboard.
    input.tap(320, 200);
    ASSERT_EQ(keyboard.focused(), tag.get()) << "one tap on the second field";
    keyboard.typeText("AB");
    EXPECT_EQ(tag->text(), "AB");
    EXPECT_EQ(name->text(), "");
    input.tap(320, 100);
    EXPECT_EQ(keyboard.focused(), name.get()) << "and back again";
    // Submitted already makes the listener clear the keyboard, and ended makes it clear once more,
    // yet the log shows a single ended.
    keyboard.pressReturn();
    EXPECT_EQ(keyboard.focused(), nullptr) << "a field's own drop still takes the keyboard away";
    EXPECT_EQ(log, (std::vector<std::string>{"name:began", "name:ended", "tag:began", "tag:editing", "tag:ended",
                                             "name:began", "name:submitted", "name:ended"}));
}
