/*
 * Builds the plain objects of the kit and holds the placement rule behind them. A builder fills
 * the absent options, makes the object and, for pictures, rectangles and texts, sends it through
 * place, which runs changeObject and copies the completed values into the caller's record. A
 * record used for a second object therefore carries over what the first one filled in. Touch
 * blockers and scroll views skip that step and set up their placement in other ways.
 */
#include "client/uikit/GameDesignClass.h"

#include <stdexcept>

#include <fmt/core.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"

namespace client {

namespace {
// The whole usable screen, centred: the defaults of rectangles and touch blockers.
void defaultToScreen(RectOptions& options) {
    // Each field is filled by itself, so a rectangle given only a height still spans the usable
    // width. This must run before the rectangle is made, because the builders dereference width
    // and height right after it.
    if (!options.x) options.x = config_data._W / 2;
    if (!options.y) options.y = config_data._H / 2;
    if (!options.width) options.width = config_data._W;
    if (!options.height) options.height = config_data._H;
    if (!options.anchor_x) options.anchor_x = 0.5;
    if (!options.anchor_y) options.anchor_y = 0.5;
}

// Sets one side's factor so the side becomes `target`; a side of size 0 (an empty text, an empty
// group) keeps its factor, so what fills it later shows at its natural size.
void scaleSide(double& factor, double target, double natural) {
    if (natural != 0) factor = target / natural;
}
}  // namespace

// An absent anchor, alpha or position is reset to its default, not left alone, so a second call
// with a partial record moves the object to 0, 0 and makes it opaque. Colour and rotation change
// only when given.
void GameDesignClass::changeObject(engine::DisplayObject& object, Placement& options) {
    guard("GameDesignClass:changeObject", [&] {
        object.anchorX = *(options.anchor_x = options.anchor_x.value_or(0.5));
        object.anchorY = *(options.anchor_y = options.anchor_y.value_or(0.5));
        if (auto* group = dynamic_cast<KitGroup*>(&object)) group->anchorChildren = true;

        object.alpha = options.alpha.value_or(1);

        // These are the unscaled sizes, so placing an object again gives the same result: a
        // 200-wide picture with scale 50 and type "x" gets the factor 0.25 each time.
        const double width = object.width(), height = object.height();
        if (options.scale) {
            const double size = *options.scale;
            // A measured side of 0 would divide by zero, so the object then keeps the factors it
            // had; this branch does not reset them to 1 first.
            if (options.scaleType == "x") {
                if (width != 0) object.xScale = object.yScale = size / width;
            } else if (height != 0) {
                object.xScale = object.yScale = size / height;
            }
        } else {
            // The reset comes first, so a side without a target returns to its natural size: with
            // only scale_x, the height stays that of the picture.
            object.xScale = object.yScale = 1;
            if (options.scale_x) scaleSide(object.xScale, *options.scale_x, width);
            if (options.scale_y) scaleSide(object.yScale, *options.scale_y, height);
        }

        object.x = options.x.value_or(0);
        object.y = options.y.value_or(0);

        if (options.color) {
            const Colour colour = *(options.color = options.color->normalised());
            // Buttons are tested before the node kind, so a button that is itself a group cannot
            // end in the throw below. Other objects keep the alpha of their fill.
            if (auto* button = dynamic_cast<ButtonWidget*>(&object))
                button->setFillColor(colour.r, colour.g, colour.b);
            else if (object.kind() == engine::NodeKind::Group || object.kind() == engine::NodeKind::Container)
                throw std::invalid_argument("a group has no fill colour");
            else
                object.setFillColor(colour.r, colour.g, colour.b, object.fill.a);
        }

        if (options.rotate) object.rotation = *options.rotate;
    });
}

engine::Handle<KitGroup> GameDesignClass::createGroup() {
    return guard("GameDesignClass:createGroup", [&] { return stage().root().insert(std::make_shared<KitGroup>()); });
}

engine::Handle<engine::Image> GameDesignClass::createImage(ImageOptions& options) {
    return guard("GameDesignClass:createImage", [&]() -> engine::Handle<engine::Image> {
        engine::Handle<engine::Image> image;
        if (options.frame_number) {
            const int frame = *options.frame_number;
            // Checked before the stage is asked, so a wrong frame is reported by its number. With
            // a frame number set, the file option is not read.
            if (!options.sheet || !options.sheet->hasFrame(frame))
                throw std::invalid_argument(fmt::format("no sheet frame {}", frame));
            image = stage().newImage(options.group.get(), options.sheet, frame);
        } else {
            image = newKitImage(options.group.get(), options.file);
        }
        place(*image, options);
        return image;
    });
}

engine::Handle<engine::Rect> GameDesignClass::createRect(RectOptions& options) {
    return guard("GameDesignClass:createRect", [&] {
        defaultToScreen(options);
        auto rect = stage().newRect(options.group.get(), *options.width, *options.height);
        place(*rect, options);
        return rect;
    });
}

engine::Handle<engine::Text> GameDesignClass::createTitle(TitleOptions& options) {
    return guard("GameDesignClass:createTitle", [&] {
        engine::TextOptions text;
        text.text = *(options.txt = options.txt.value_or(""));
        text.fontSize = *(options.txt_size = options.txt_size.value_or(14));
        text.width = *(options.width = options.width.value_or(0));
        text.height = *(options.height = options.height.value_or(0));
        text.font = options.font.value_or(config_data.gameFont);
        text.align = engine::parseTextAlign(options.align);
        auto title = stage().newText(options.group.get(), text);
        place(*title, options);
        return title;
    });
}

engine::Handle<engine::Rect> GameDesignClass::createBgNotTouch(RectOptions& options) {
    return guard("GameDesignClass:createBgNotTouch", [&] {
        defaultToScreen(options);
        auto blocker = stage().newRect(nullptr, *options.width, *options.height);
        // Placed by hand instead of through changeObject, which would bring the colour onto the
        // 0–1 scale. The default alpha is not written back.
        blocker->x = *options.x;
        blocker->y = *options.y;
        blocker->alpha = options.alpha.value_or(0.01);
        // The blocker takes its colour as given, on the 0–1 scale.
        if (options.color) blocker->setFillColor(options.color->r, options.color->g, options.color->b);
        blocker->anchorX = *options.anchor_x;
        blocker->anchorY = *options.anchor_y;
        if (auto* group = options.group.get()) group->insert(blocker);
        // Answering true to every phase without doing anything is what makes the rectangle a
        // blocker.
        blocker->addTouchListener([](const engine::TouchEvent&) { return true; });
        return blocker;
    });
}

engine::Handle<ScrollView> GameDesignClass::createScrollView(ScrollViewOptions& options) {
    return guard("GameDesignClass:createScrollView", [&] {
        if (!options.hideScrollBar) options.hideScrollBar = true;
        if (!options.hideBackground) options.hideBackground = true;
        if (!options.horizontalScrollDisabled) options.horizontalScrollDisabled = true;
        if (!options.verticalScrollDisabled) options.verticalScrollDisabled = false;

        // The fixed look goes into a copy, so the caller's record gets only the four defaults
        // above. A background colour or sheet given by the caller is replaced.
        ScrollViewOptions view = options;
        view.backgroundColor = engine::Color{1, 0, 0, 0.5};
        view.scrollBarOptions = ScrollBarOptions{.topFrame = 1, .middleFrame = 2, .bottomFrame = 3};
        view.sheet = stage().newImageSheet("images/windowInterface/scrollBar.png", 20, 20, 3);
        // Calling an empty std::function throws, so a listener that does nothing takes its place.
        if (!view.listener) view.listener = [](const ScrollEvent&) {};
        return newScrollView(view);
    });
}

}  // namespace client
