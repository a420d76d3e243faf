// The controls of the kit: switch, checkbox, slider, button, and the text input with its mirror.
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/GameDesignClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {
engine::WidgetPlacement placementOf(const KitOptions& options) {
    engine::WidgetPlacement at;
    at.x = options.number("x");
    at.y = options.number("y");
    if (options.has("left")) at.left = options.number("left");
    if (options.has("top")) at.top = options.number("top");
    return at;
}

bool isAndroid() { return config_data._DEVICE == "android"; }
}  // namespace

engine::Handle<engine::Switch> GameDesignClass::createSwitch(KitOptions& options) {
    return guard("GameDesignClass:createSwitch", [&] {
        engine::SwitchOptions widget;
        widget.at = placementOf(options);
        if (options.has("style")) widget.style = options.text("style");
        widget.id = options.text("id");
        widget.sheet = options.sheet;
        widget.frameOff = static_cast<int>(options.number("frameOff"));
        widget.frameOn = static_cast<int>(options.number("frameOn"));
        // The kit's callbacks see the touch with the switch as its target.
        auto forward =
            [](const KitOptions::TouchCallback& callback) -> std::function<void(const engine::SwitchEvent&)> {
            if (!callback) return {};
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
        made->setState(options.flag("isOn"));
        return made;
    });
}

engine::Handle<Checkbox> GameDesignClass::createCheckbox(KitOptions& options) {
    return guard("GameDesignClass:createCheckbox", [&]() -> engine::Handle<Checkbox> {
        auto& stage = client::stage();
        const std::string path = "images/buttons/checkbox" + jsonText(options.defaultTo("type", "")) + ".png";
        if (!stage.assets().resolve(path)) throw std::invalid_argument("image path refused: " + path);
        auto sheet = stage.newImageSheet(path, 64, 64, 2);
        std::vector<engine::SpriteSequence> sequences(2);
        sequences[0].name = "off";
        sequences[0].start = 1;
        sequences[1].name = "on";
        sequences[1].start = 2;
        auto box = std::make_shared<Checkbox>(stage.loop(), sheet, sequences);
        auto made = options.group ? options.group->insert(box) : stage.root().insert(box);
        made->onRelease = options.onRelease;
        made->addTouchListener(
            [checkbox = box.get()](const engine::TouchEvent& event) { return checkbox->touch(event); });
        made->setState(options.flag("isOn"));
        if (!options.has("scale") && !options.has("scale_x") && !options.has("scale_y")) {
            options.fields["scale"] = config_data._W * 0.05;
            options.fields["scaleType"] = "x";
        }
        changeObject(*made, options);
        return made;
    });
}

engine::Handle<engine::Slider> GameDesignClass::createSlider(KitOptions& options) {
    return guard("GameDesignClass:createSlider", [&] {
        engine::SliderOptions widget;
        widget.at = placementOf(options);
        if (options.has("orientation")) widget.orientation = options.text("orientation");
        widget.width = options.number("width", widget.width);
        widget.value = static_cast<int>(options.number("value", widget.value));
        widget.listener = options.sliderListener;
        widget.sheet = options.sheet;
        widget.leftFrame = static_cast<int>(options.number("leftFrame"));
        widget.middleFrame = static_cast<int>(options.number("middleFrame"));
        widget.rightFrame = static_cast<int>(options.number("rightFrame"));
        widget.fillFrame = static_cast<int>(options.number("fillFrame"));
        widget.handleFrame = static_cast<int>(options.number("handleFrame"));
        widget.frameWidth = options.number("frameWidth");
        widget.frameHeight = options.number("frameHeight");
        widget.handleWidth = options.number("handleWidth");
        widget.handleHeight = options.number("handleHeight");
        auto& stage = client::stage();
        return stage.root().insert(std::make_shared<engine::Slider>(stage, widget));
    });
}

engine::Handle<KitButton> GameDesignClass::createButton(KitOptions& options) {
    return guard("GameDesignClass:createButton", [&]() -> engine::Handle<KitButton> {
        KitOptions button;
        if (options.sheet) {
            button.sheet = options.sheet;
            for (const char* name : {"defaultFrame", "overFrame"})
                if (options.has(name)) button.fields[name] = options.fields[name];
        } else {
            for (const char* name : {"defaultFile", "overFile"})
                if (options.has(name)) button.fields[name] = options.fields[name];
        }
        button.fields["label"] = options.has("needLabel") ? std::string() : options.text("title", "Default");
        button.fields["labelAlign"] = "center";
        button.fields["labelAlignText"] = options.defaultTo("labelAlignText", "center");
        button.fields["labelWidth"] = options.defaultTo("labelWidth", 0);
        button.fields["labelHeight"] = options.defaultTo("labelHeight", 0);
        button.fields["font"] = config_data.gameFont;
        button.fields["labelYOffset"] = options.defaultTo("labelY", 0);
        button.fields["labelXOffset"] = options.defaultTo("labelX", 0);
        button.fields["fontSize"] = options.defaultTo("fontSize", 35);
        button.fields["labelColor"] =
            options.defaultTo("labelColor", {{"default", {1, 1, 1}}, {"over", {0, 0, 0, 0.5}}});
        button.onEvent = options.onEvent ? options.onEvent : [](const engine::TouchEvent&) {};

        auto made = newButton<KitButton>(button);
        if (auto* group = options.group.get()) group->insert(made);
        changeObject(*made, options);
        return made;
    });
}

TextInput GameDesignClass::createInput(KitOptions& options) {
    return guard("GameDesignClass:createInput", [&]() -> TextInput {
        options.defaultNumber("fontSize", 18);
        options.defaultNumber("height", 50);
        options.defaultNumber("width", 200);
        if (isAndroid()) {
            options.fields["fontSize"] = options.number("fontSize") - 4;
            options.fields["height"] = options.number("height") + 10;
        }
        const bool mirrored = options.flag("retranslator");
        engine::WidgetPlacement at;
        at.x = options.number("x");
        at.y = mirrored ? -config_data._H : options.number("y");
        const double width = options.number("width"), height = options.number("height");
        if (!options.inputListener) options.inputListener = [](const engine::TextFieldEvent&) {};

        auto& stage = client::stage();
        TextInput made;
        if (config_data._ENVIRONMENT == "simulator") {
            auto standIn = stage.newRect(nullptr, width, height);
            standIn->setFillColor(0, 0, 0);
            standIn->x = at.x;
            standIn->y = at.y;
            made.field = standIn;
        } else {
            if (!platform().keyboard) throw std::runtime_error("no keyboard");
            engine::TextFieldOptions field;
            field.at = at;
            field.width = width;
            field.height = height;
            field.placeholder = options.text("placeholder");
            field.font = config_data.gameFont;
            field.fontSize = options.number("fontSize");
            if (options.has("type") && options.text("type") != "") field.inputType = options.text("type");
            field.isSecure = options.flag("isSecure");
            field.returnKey = "done";
            field.listener = options.inputListener;
            made.field = stage.root().insert(std::make_shared<engine::TextField>(stage, *platform().keyboard, field));
        }
        if (mirrored) {
            options.input = made.field;
            made.retranslator = createInputRetranslator(options);
        }
        return made;
    });
}

engine::Handle<Retranslator> GameDesignClass::createInputRetranslator(KitOptions& options) {
    return guard("GameDesignClass:createInputRetranslator", [&] {
        auto& stage = client::stage();
        auto mirror = stage.root().insert(std::make_shared<Retranslator>());
        if (auto* group = options.group.get()) group->insert(mirror);
        const double x = options.number("x"), y = options.number("y"), width = options.number("width");
        const double boxHeight = kit::constants().inputRetranaltorHeight;
        auto field = options.input.as<engine::TextField>();
        mirror->isSecure = field && field->isSecure();
        mirror->w = width;
        mirror->input = options.input;

        auto box = [&](const char* colourName, nlohmann::json fallback, double boxWidth, double boxHeightShown) {
            KitOptions picture({{"file", "images/1px/white.png"},
                                {"x", x},
                                {"y", y},
                                {"scale_x", boxWidth},
                                {"scale_y", boxHeightShown},
                                {"color", options.defaultTo(colourName, std::move(fallback))}});
            picture.group = mirror;
            return createImage(picture);
        };
        mirror->bgBack = box("bgBackColor", {0.345, 0.352, 0.462}, width, boxHeight);
        mirror->bgFront = box("bgFrontColor", {0.098, 0.101, 0.137}, width - 2, boxHeight - 2);

        const double size = options.defaultNumber("txt_size", 29 * kit::constants().textScale);
        KitOptions text({{"txt", options.has("txt") ? options.fields["txt"] : nlohmann::json("")},
                         {"txt_size", size},
                         {"x", x - width * 0.5},
                         {"y", y},
                         {"anchor_x", 0},
                         {"anchor_y", 0.5}});
        if (options.has("color")) text.fields["color"] = options.fields["color"];
        text.group = mirror;
        mirror->txt = createTitle(text);
        mirror->allText = mirror->txt ? mirror->txt->text() : "";

        KitOptions hint({{"txt", options.defaultTo("placeholder", "")},
                         {"txt_size", size},
                         {"x", x},
                         {"y", y},
                         {"color", {100, 100, 100}}});
        hint.group = mirror;
        mirror->placeholder = createTitle(hint);

        const double textHeight = mirror->txt ? mirror->txt->height() : size;
        auto caret = stage.newRect(mirror.get(), 1, textHeight * 1.1);
        caret->anchorX = 0;
        caret->x = x - width * 0.5 + (mirror->txt ? mirror->txt->width() : 0);
        caret->y = y;
        caret->isVisible = false;
        mirror->blinkStripe = caret;

        mirror->addTapListener([target = mirror.get()](const engine::TapEvent&) {
            target->tap();
            return false;
        });
        return mirror;
    });
}

}  // namespace client
