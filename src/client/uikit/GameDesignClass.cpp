#include "client/uikit/GameDesignClass.h"

#include <stdexcept>

#include <fmt/core.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/uikit/ColourRule.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"

namespace client {

namespace {
engine::Group* groupOf(const KitOptions& options) { return options.group.get(); }

// The whole usable screen, centred: the defaults of rectangles and touch blockers.
void defaultToScreen(KitOptions& options) {
    options.defaultNumber("x", config_data._W / 2);
    options.defaultNumber("y", config_data._H / 2);
    options.defaultNumber("width", config_data._W);
    options.defaultNumber("height", config_data._H);
    options.defaultNumber("anchor_x", 0.5);
    options.defaultNumber("anchor_y", 0.5);
}

// Sets one side's factor so the side becomes `target`; a side of size 0 (an empty text, an empty
// group) keeps its factor, so what fills it later shows at its natural size.
void scaleSide(double& factor, double target, double natural) {
    if (natural != 0) factor = target / natural;
}
}  // namespace

void GameDesignClass::changeObject(engine::DisplayObject& object, KitOptions& options) {
    guard("GameDesignClass:changeObject", [&] {
        object.anchorX = options.defaultNumber("anchor_x", 0.5);
        object.anchorY = options.defaultNumber("anchor_y", 0.5);
        if (auto* group = dynamic_cast<KitGroup*>(&object)) group->anchorChildren = true;

        object.alpha = options.number("alpha", 1);

        const double width = object.width(), height = object.height();
        if (options.has("scale")) {
            const double size = options.number("scale");
            if (options.text("scaleType") == "x") {
                if (width != 0) object.xScale = object.yScale = size / width;
            } else if (height != 0) {
                object.xScale = object.yScale = size / height;
            }
        } else {
            object.xScale = object.yScale = 1;
            if (options.has("scale_x")) scaleSide(object.xScale, options.number("scale_x"), width);
            if (options.has("scale_y")) scaleSide(object.yScale, options.number("scale_y"), height);
        }

        object.x = options.number("x", 0);
        object.y = options.number("y", 0);

        if (options.has("color")) {
            const engine::Color colour = applyColourRule(options.fields["color"]);
            if (auto* button = dynamic_cast<ButtonWidget*>(&object))
                button->setFillColor(colour.r, colour.g, colour.b);
            else if (object.kind() == engine::NodeKind::Group || object.kind() == engine::NodeKind::Container)
                throw std::invalid_argument("a group has no fill colour");
            else
                object.setFillColor(colour.r, colour.g, colour.b, object.fill.a);
        }

        if (options.has("rotate")) object.rotation = options.number("rotate");
    });
}

engine::Handle<KitGroup> GameDesignClass::createGroup() {
    return guard("GameDesignClass:createGroup", [&] { return stage().root().insert(std::make_shared<KitGroup>()); });
}

engine::Handle<engine::Image> GameDesignClass::createImage(KitOptions& options) {
    return guard("GameDesignClass:createImage", [&]() -> engine::Handle<engine::Image> {
        engine::Handle<engine::Image> image;
        if (options.has("frame_number")) {
            const int frame = static_cast<int>(options.number("frame_number"));
            if (!options.sheet || !options.sheet->hasFrame(frame))
                throw std::invalid_argument(fmt::format("no sheet frame {}", frame));
            image = stage().newImage(groupOf(options), options.sheet, frame);
        } else {
            image = newKitImage(groupOf(options), options.text("file"));
        }
        changeObject(*image, options);
        return image;
    });
}

engine::Handle<engine::Rect> GameDesignClass::createRect(KitOptions& options) {
    return guard("GameDesignClass:createRect", [&] {
        defaultToScreen(options);
        auto rect = stage().newRect(groupOf(options), options.number("width"), options.number("height"));
        changeObject(*rect, options);
        return rect;
    });
}

engine::Handle<engine::Text> GameDesignClass::createTitle(KitOptions& options) {
    return guard("GameDesignClass:createTitle", [&] {
        engine::TextOptions text;
        text.text = jsonText(options.defaultTo("txt", ""));
        text.fontSize = options.defaultNumber("txt_size", 14);
        text.width = options.defaultNumber("width", 0);
        text.height = options.defaultNumber("height", 0);
        text.font = options.text("font", config_data.gameFont);
        text.align = engine::parseTextAlign(options.text("align", "left"));
        auto title = stage().newText(groupOf(options), text);
        changeObject(*title, options);
        return title;
    });
}

engine::Handle<engine::Rect> GameDesignClass::createBgNotTouch(KitOptions& options) {
    return guard("GameDesignClass:createBgNotTouch", [&] {
        defaultToScreen(options);
        auto blocker = stage().newRect(nullptr, options.number("width"), options.number("height"));
        blocker->x = options.number("x");
        blocker->y = options.number("y");
        blocker->alpha = options.number("alpha", 0.01);
        if (options.has("color")) {
            const auto& colour = options.fields.at("color");
            blocker->setFillColor(jsonNumber(colour.at(0)), jsonNumber(colour.at(1)), jsonNumber(colour.at(2)));
        }
        blocker->anchorX = options.number("anchor_x");
        blocker->anchorY = options.number("anchor_y");
        if (auto* group = groupOf(options)) group->insert(blocker);
        blocker->addTouchListener([](const engine::TouchEvent&) { return true; });
        return blocker;
    });
}

engine::Handle<ScrollView> GameDesignClass::createScrollView(KitOptions& options) {
    return guard("GameDesignClass:createScrollView", [&] {
        auto absentOrEmpty = [&](const char* name) { return !options.has(name) || options.fields[name] == ""; };
        if (absentOrEmpty("hideScrollBar")) options.fields["hideScrollBar"] = true;
        if (absentOrEmpty("hideBackground")) options.fields["hideBackground"] = true;
        options.defaultTo("horizontalScrollDisabled", true);
        options.defaultTo("verticalScrollDisabled", false);

        KitOptions view;
        for (const char* name :
             {"top", "left", "x", "y", "width", "height", "scrollWidth", "scrollHeight", "hideBackground",
              "horizontalScrollDisabled", "verticalScrollDisabled", "hideScrollBar"})
            if (options.has(name)) view.fields[name] = options.fields[name];
        view.fields["backgroundColor"] = {1, 0, 0, 0.5};
        view.fields["scrollBarOptions"] = {{"topFrame", 1}, {"middleFrame", 2}, {"bottomFrame", 3}};
        view.sheet = stage().newImageSheet("images/windowInterface/scrollBar.png", 20, 20, 3);
        view.scrollListener = options.scrollListener ? options.scrollListener : [](const ScrollEvent&) {};
        return newScrollView(view);
    });
}

}  // namespace client
