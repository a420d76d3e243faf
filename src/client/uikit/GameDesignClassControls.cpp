// The controls of the kit: switch, checkbox, slider, button, and the text input with its mirror.
#include <stdexcept>

#include "client/Globals.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/GameDesignClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/records/Bounded.h"

namespace client {

namespace {
// Carries over only the position; anchors, alpha and scale of the kit's placement rule are not
// read here. left and top are copied only when given, so otherwise the widget's own defaults stay.
template <class Options>
engine::WidgetPlacement widgetPlacementOf(const Options& options) {
    engine::WidgetPlacement at;
    at.x = options.x.value_or(0);
    at.y = options.y.value_or(0);
    if (options.left) at.left = *options.left;
    if (options.top) at.top = *options.top;
    return at;
}

bool isAndroid() { return config_data._DEVICE == "android"; }
}  // namespace

engine::Handle<engine::Switch> GameDesignClass::createSwitch(SwitchOptions& options) {
    return guard("GameDesignClass:createSwitch", [&] {
        engine::SwitchOptions widget;
        widget.at = widgetPlacementOf(options);
        if (options.style) widget.style = *options.style;
        widget.id = options.id;
        widget.sheet = options.sheet;
        widget.frameOff = options.frameOff;
        widget.frameOn = options.frameOn;
        // The kit's callbacks see the touch with the switch as its target.
        auto forward =
            [](const TouchCallback& callback) -> std::function<void(const engine::SwitchEvent&)> {
            // An absent callback stays an empty function; wrapping it would give a function that
            // looks set but throws when called.
            if (!callback) return {};
            // The callback is captured by value because the wrapper outlives this builder's
            // record. The phase comes from the switch's event, not from the raw touch inside it.
            return [callback](const engine::SwitchEvent& event) {
                engine::TouchEvent touch = event.touch;
                touch.phase = event.phase;
                touch.target = event.target;
                callback(touch);
            };
        };
        widget.onPress = forward(options.onPress);
        widget.onRelease = forward(options.onRelease);
        widget.onEvent = forward(options.onEvent);
        auto& stage = client::stage();
        auto made = stage.root().insert(std::make_shared<engine::Switch>(stage, widget));
        made->setState(options.isOn);
        return made;
    });
}

engine::Handle<Checkbox> GameDesignClass::createCheckbox(CheckboxOptions& options) {
    return guard("GameDesignClass:createCheckbox", [&]() -> engine::Handle<Checkbox> {
        auto& stage = client::stage();
        // The type is a suffix of the file name: "Red" would give images/buttons/checkboxRed.png.
        const std::string path = "images/buttons/checkbox" + *(options.type = options.type.value_or("")) + ".png";
        // Tested before anything is made, so a type without a picture leaves no half-built
        // checkbox on the stage and the report names the path.
        if (!stage.assets().resolve(path)) throw std::invalid_argument("image path refused: " + engine::records::quoted(path));
        auto sheet = stage.newImageSheet(path, 64, 64, 2);
        // The two names must stay the ones Checkbox::setState passes to setSequence, and each
        // sequence starts on its own frame of the sheet.
        std::vector<engine::SpriteSequence> sequences(2);
        sequences[0].name = "off";
        sequences[0].start = 1;
        sequences[1].name = "on";
        sequences[1].start = 2;
        auto box = std::make_shared<Checkbox>(stage.loop(), sheet, sequences);
        auto made = options.group ? options.group->insert(box) : stage.root().insert(box);
        made->onRelease = options.onRelease;
        // The checkbox owns this listener, so it holds a plain pointer; a shared one would make
        // the checkbox keep itself alive.
        made->addTouchListener(
            [checkbox = box.get()](const engine::TouchEvent& event) { return checkbox->touch(event); });
        // Must follow the sequences' setup, as it selects one of them by name; this also makes the
        // first picture match isOn.
        made->setState(options.isOn);
        // The default size applies only when the caller gave no size at all, and must be set
        // before place reads it. With _W at 640 the box becomes 32 units wide, a factor of 0.5 on
        // the 64-wide frame.
        if (!options.scale && !options.scale_x && !options.scale_y) {
            options.scale = config_data._W * 0.05;
            options.scaleType = "x";
        }
        place(*made, options);
        return made;
    });
}

engine::Handle<engine::Slider> GameDesignClass::createSlider(SliderOptions& options) {
    return guard("GameDesignClass:createSlider", [&] {
        engine::SliderOptions widget;
        widget.at = widgetPlacementOf(options);
        if (options.orientation) widget.orientation = *options.orientation;
        // The fallbacks are read from the fresh engine record, so the engine's own default width
        // and value hold and are not repeated here.
        widget.width = options.width.value_or(widget.width);
        widget.value = options.value.value_or(widget.value);
        widget.listener = options.listener;
        widget.sheet = options.sheet;
        widget.leftFrame = options.leftFrame;
        widget.middleFrame = options.middleFrame;
        widget.rightFrame = options.rightFrame;
        widget.fillFrame = options.fillFrame;
        widget.handleFrame = options.handleFrame;
        widget.frameWidth = options.frameWidth;
        widget.frameHeight = options.frameHeight;
        widget.handleWidth = options.handleWidth;
        widget.handleHeight = options.handleHeight;
        auto& stage = client::stage();
        return stage.root().insert(std::make_shared<engine::Slider>(stage, widget));
    });
}

engine::Handle<KitButton> GameDesignClass::createButton(ButtonOptions& options) {
    return guard("GameDesignClass:createButton", [&]() -> engine::Handle<KitButton> {
        ButtonWidgetOptions button;
        // A sheet wins over files: when both are given the files are ignored, and the frame
        // numbers count only with a sheet.
        if (options.sheet) {
            button.sheet = options.sheet;
            button.defaultFrame = options.defaultFrame;
            button.overFrame = options.overFrame;
        } else {
            button.defaultFile = options.defaultFile;
            button.overFile = options.overFile;
        }
        // Setting needLabel leaves the label empty, even when a title is given; buttons whose
        // picture says it all, such as the window's corner buttons, set it. Otherwise a missing
        // title shows as "Default".
        button.label = options.needLabel ? std::string() : options.title.value_or("Default");
        button.labelAlign = "center";
        button.labelAlignText = *(options.labelAlignText = options.labelAlignText.value_or("center"));
        button.labelWidth = *(options.labelWidth = options.labelWidth.value_or(0));
        button.labelHeight = *(options.labelHeight = options.labelHeight.value_or(0));
        button.font = config_data.gameFont;
        button.labelYOffset = *(options.labelY = options.labelY.value_or(0));
        button.labelXOffset = *(options.labelX = options.labelX.value_or(0));
        button.fontSize = *(options.fontSize = options.fontSize.value_or(35));
        // The colours are filled as a pair, white normally and half-transparent black for the over
        // state; a given record is taken as it is.
        if (!options.labelColor)
            options.labelColor = LabelColor{.normal = {1, 1, 1, 1}, .over = engine::Color{0, 0, 0, 0.5}};
        button.labelColor = options.labelColor;
        button.onEvent = options.onEvent ? options.onEvent : [](const engine::TouchEvent&) {};

        auto made = newButton<KitButton>(button);
        if (auto* group = options.group.get()) group->insert(made);
        // Runs after the widget exists, since the placement rule needs its natural size to work
        // out the factors and colours a button through its own setFillColor.
        place(*made, options);
        return made;
    });
}

// Makes the real text field, or a black rectangle in its place in the simulator. With retranslator
// set, the field sits out of sight and a drawn mirror stands where the caller asked for the input.
TextInput GameDesignClass::createInput(InputOptions& options) {
    return guard("GameDesignClass:createInput", [&]() -> TextInput {
        options.fontSize = options.fontSize.value_or(18);
        options.height = options.height.value_or(50);
        options.width = options.width.value_or(200);
        // The correction applies to given sizes as well as to defaults: the default 18 and 50
        // become 14 and 60.
        if (isAndroid()) {
            *options.fontSize -= 4;
            *options.height += 10;
        }
        const bool mirrored = options.retranslator;
        engine::WidgetPlacement at;
        at.x = options.x.value_or(0);
        // A mirrored field is put a whole screen height above the top edge. Only this local
        // placement changes; options.y keeps the asked position, which the mirror uses for itself.
        at.y = mirrored ? -config_data._H : options.y.value_or(0);
        const double width = *options.width, height = *options.height;
        if (!options.listener) options.listener = [](const engine::TextFieldEvent&) {};

        auto& stage = client::stage();
        TextInput made;
        if (config_data._ENVIRONMENT == "simulator") {
            auto standIn = stage.newRect(nullptr, width, height);
            standIn->setFillColor(0, 0, 0);
            standIn->x = at.x;
            standIn->y = at.y;
            made.field = standIn;
        } else {
            // The keyboard is dereferenced below, so a platform without one has to end the builder
            // here.
            if (!platform().keyboard) throw std::runtime_error("no keyboard");
            engine::TextFieldOptions field;
            field.at = at;
            field.width = width;
            field.height = height;
            field.placeholder = options.placeholder.value_or("");
            field.font = config_data.gameFont;
            field.fontSize = *options.fontSize;
            if (options.type && *options.type != "") field.inputType = *options.type;
            field.isSecure = options.isSecure;
            field.returnKey = "done";
            field.listener = options.listener;
            made.field = stage.root().insert(std::make_shared<engine::TextField>(stage, *platform().keyboard, field));
        }
        if (mirrored) {
            // The mirror finds its field through the record, so this must be set before the call.
            options.input = made.field;
            made.retranslator = createInputRetranslator(options);
        }
        return made;
    });
}

// Draws the visible side of an input: back box, front box, text, placeholder and caret, inserted
// in that order so later pieces lie over earlier ones. All of them are children of the mirror and
// share its coordinates.
engine::Handle<Retranslator> GameDesignClass::createInputRetranslator(InputOptions& options) {
    return guard("GameDesignClass:createInputRetranslator", [&] {
        auto& stage = client::stage();
        auto mirror = stage.root().insert(std::make_shared<Retranslator>());
        if (auto* group = options.group.get()) group->insert(mirror);
        // createInput has already filled the width when it calls this; in a direct call an absent
        // width counts as 0.
        const double x = options.x.value_or(0), y = options.y.value_or(0), width = options.width.value_or(0);
        const double boxHeight = kit::constants().inputRetranaltorHeight;
        // In the simulator the input is a rectangle, so the cast finds no text field and the
        // mirror is not secure.
        auto field = options.input.as<engine::TextField>();
        mirror->isSecure = field && field->isSecure();
        mirror->w = width;
        mirror->input = options.input;

        auto box = [&](std::optional<Colour>& colour, Colour fallback, double boxWidth, double boxHeightShown) {
            // The colour is taken by reference so the fallback also lands in the caller's record.
            if (!colour) colour = fallback;
            // scale_x and scale_y are target sizes, not factors, so the white picture is stretched
            // to exactly the box asked for and then takes the fill colour.
            return createImage({.group = mirror,
                                .x = x,
                                .y = y,
                                .scale_x = boxWidth,
                                .scale_y = boxHeightShown,
                                .color = colour,
                                .file = "images/1px/white.png"});
        };
        mirror->bgBack = box(options.bgBackColor, {0.345, 0.352, 0.462}, width, boxHeight);
        // Two units less on each axis around the same centre leave one unit of the back box
        // showing on every side: a 200-wide input gets a 198-wide front.
        mirror->bgFront = box(options.bgFrontColor, {0.098, 0.101, 0.137}, width - 2, boxHeight - 2);

        const double size = *(options.txt_size = options.txt_size.value_or(29 * textScale()));
        // The boxes are centred on x while the text grows from the left edge, hence the anchor 0:
        // with x 320 and width 200 it starts at 220.
        mirror->txt = createTitle({.group = mirror,
                                   .x = x - width * 0.5,
                                   .y = y,
                                   .anchor_x = 0,
                                   .anchor_y = 0.5,
                                   .color = options.color,
                                   .txt = options.txt.value_or(""),
                                   .txt_size = size});
        // createTitle returns an empty handle after a failure, so the text is tested before each
        // use from here on.
        mirror->allText = mirror->txt ? mirror->txt->text() : "";

        options.placeholder = options.placeholder.value_or("");
        // This grey is given on the 0–255 scale; the placement rule turns each 100 into about
        // 0.392.
        mirror->placeholder = createTitle(
            {.group = mirror, .x = x, .y = y, .color = Colour{100, 100, 100}, .txt = *options.placeholder, .txt_size = size});

        const double textHeight = mirror->txt ? mirror->txt->height() : size;
        auto caret = stage.newRect(mirror.get(), 1, textHeight * 1.1);
        caret->anchorX = 0;
        // The caret stands at the right end of the text: a 45-wide text starting at 220 puts it at
        // 265. Its anchor of 0 keeps it from overlapping the last letter.
        caret->x = x - width * 0.5 + (mirror->txt ? mirror->txt->width() : 0);
        caret->y = y;
        caret->isVisible = false;
        mirror->blinkStripe = caret;

        // The mirror owns this listener, so a plain pointer avoids a cycle of ownership. Answering
        // false leaves the tap unclaimed.
        mirror->addTapListener([target = mirror.get()](const engine::TapEvent&) {
            target->tap();
            return false;
        });
        return mirror;
    });
}

}  // namespace client
