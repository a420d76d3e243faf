#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Handle.h"
#include "engine/display/ImageSheet.h"
#include "engine/input/TouchEvent.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextField.h"

namespace client {

struct ScrollEvent;

// The option records of the kit's builders: one flat aggregate per builder (or family), its fields
// named as the screens name the options, so a misspelt option does not compile:
//
//   createTitle({.x = 320, .txt = "Go", .txt_size = 29});
//   ImageOptions icon{.group = row, .x = 40, .scale = 60, .scaleType = "x", .file = "images/a.png"};
//   createImage(icon);   // icon.anchor_x, icon.anchor_y now hold the 0.5 the builder chose
//
// Designated initializers must follow declaration order, so every record starts with the placement
// fields it has, always in this one order:
//
//   group, x, y, anchor_x, anchor_y, alpha, scale, scaleType, scale_x, scale_y, color, rotate
//
// and then its own fields. `std::optional` marks an option whose absence differs from 0. Builders
// take the record by reference and write the defaults they chose back into it (a reused record shows
// the filled-in values); each also takes a temporary.

// A colour as screens give it: each component from 0 to 1, or on the 0–255 scale when above 1
// (judged one by one). `normalised()` applies that rule: {182, 185, 229} -> {0.714, 0.725, 0.898},
// {255, 1, 0} -> {1, 1, 0}.
struct Colour {
    double r = 0, g = 0, b = 0;

    Colour normalised() const;
    engine::Color color(double alpha = 1) const { return {r, g, b, alpha}; }
    bool operator==(const Colour&) const = default;
};

using TouchCallback = std::function<void(const engine::TouchEvent&)>;

// The placement fields of the builders that place through `changeObject`, in the fixed order.
#define KIT_PLACEMENT_FIELDS                                                                      \
    engine::Handle<engine::Group> group; /* where the builder inserts its object */                 \
    std::optional<double> x, y;                                                                     \
    std::optional<double> anchor_x, anchor_y; /* 0.5 when absent, written back */                   \
    std::optional<double> alpha;                                                                    \
    std::optional<double> scale; /* the width ("x") or the height (else) to reach, aspect kept */   \
    std::string scaleType;                                                                          \
    std::optional<double> scale_x, scale_y; /* each side by itself, only without `scale` */         \
    std::optional<Colour> color;            /* written back on the 0–1 scale */                     \
    std::optional<double> rotate;           /* degrees */

// What `changeObject` reads and writes back (anchors, colour).
struct Placement {
    KIT_PLACEMENT_FIELDS
};

// Copies the placement part of a builder's record out and (after `changeObject`) back in.
template <class Options>
Placement placementOf(const Options& o) {
    return {o.group, o.x, o.y, o.anchor_x, o.anchor_y, o.alpha, o.scale, o.scaleType, o.scale_x, o.scale_y, o.color, o.rotate};
}
template <class Options>
void writePlacementBack(const Placement& p, Options& o) {
    o.anchor_x = p.anchor_x;
    o.anchor_y = p.anchor_y;
    o.color = p.color;
}

// --- plain objects -------------------------------------------------------------------------------

// createImage: a picture file, or frame `frame_number` of `sheet`.
struct ImageOptions {
    KIT_PLACEMENT_FIELDS
    std::string file;
    std::optional<int> frame_number;
    std::shared_ptr<engine::ImageSheet> sheet;
};

// createRect and createBgNotTouch: the whole usable screen, centred, unless told otherwise (the
// defaults are written back).
struct RectOptions {
    KIT_PLACEMENT_FIELDS
    std::optional<double> width, height;
};

// createTitle: `txt` ("" written back), `txt_size` (14), `width` / `height` (0: the natural size).
struct TitleOptions {
    KIT_PLACEMENT_FIELDS
    std::optional<std::string> txt;
    std::optional<double> txt_size;
    std::optional<double> width, height;
    std::optional<std::string> font;  // the game font when absent
    std::string align = "left";
};

// The frames of a scroll bar in the view's sheet.
struct ScrollBarOptions {
    int topFrame = 0, middleFrame = 0, bottomFrame = 0;
};

// createScrollView and the view itself: `left`, `top` or the centre `x`, `y`; the area `width`,
// `height` (the stage's when absent) and the content `scrollWidth`, `scrollHeight` (at least the area).
struct ScrollViewOptions {
    std::optional<double> x, y;
    std::optional<double> left, top;
    std::optional<double> width, height;
    std::optional<double> scrollWidth, scrollHeight;
    std::optional<bool> hideBackground;
    std::optional<bool> horizontalScrollDisabled, verticalScrollDisabled;
    std::optional<bool> hideScrollBar;
    std::optional<engine::Color> backgroundColor;  // 0–1 with alpha; white when absent
    std::optional<ScrollBarOptions> scrollBarOptions;
    std::shared_ptr<engine::ImageSheet> sheet;
    std::function<void(const ScrollEvent&)> listener;
};

// --- controls and text input --------------------------------------------------------------------

struct SwitchOptions {
    std::optional<double> x, y;
    std::optional<double> left, top;
    std::optional<std::string> style;
    std::string id;
    std::shared_ptr<engine::ImageSheet> sheet;
    int frameOff = 0, frameOn = 0;
    bool isOn = false;
    TouchCallback onPress, onRelease, onEvent;
};

// createCheckbox: `type` picks the sheet "images/buttons/checkbox<type>.png" ("" written back);
// without any scale the box is 5 % of the width (written back as `scale` with `scaleType` "x").
struct CheckboxOptions {
    KIT_PLACEMENT_FIELDS
    std::optional<std::string> type;
    bool isOn = false;
    TouchCallback onRelease;  // after the toggle
};

struct SliderOptions {
    std::optional<double> x, y;
    std::optional<double> left, top;
    std::optional<std::string> orientation;
    std::optional<double> width;
    std::optional<int> value;
    std::function<void(const engine::SliderEvent&)> listener;
    std::shared_ptr<engine::ImageSheet> sheet;
    int leftFrame = 0, middleFrame = 0, rightFrame = 0, fillFrame = 0, handleFrame = 0;
    double frameWidth = 0, frameHeight = 0, handleWidth = 0, handleHeight = 0;
};

// A label's colours, each 0–1 with alpha; `over` (the pressed look) is `default` when absent.
struct LabelColor {
    engine::Color normal{1, 1, 1, 1};
    std::optional<engine::Color> over;
};

// createButton: a frame pair of `sheet` or a file pair; `title` ("Default") unless `needLabel` is
// set; the label's defaults are written back.
struct ButtonOptions {
    KIT_PLACEMENT_FIELDS
    std::shared_ptr<engine::ImageSheet> sheet;
    std::optional<int> defaultFrame, overFrame;
    std::optional<std::string> defaultFile, overFile;
    bool needLabel = false;  // set: the button has no label
    std::optional<std::string> title;
    std::optional<std::string> labelAlignText;
    std::optional<double> labelWidth, labelHeight;
    std::optional<double> labelY, labelX;
    std::optional<double> fontSize;
    std::optional<LabelColor> labelColor;  // white, pressed half-transparent black, when absent
    TouchCallback onEvent;
};

// The button widget itself (what createButton hands it): see ButtonWidget.h.
struct ButtonWidgetOptions {
    std::optional<double> x, y;
    std::optional<double> left, top;
    std::shared_ptr<engine::ImageSheet> sheet;
    std::optional<int> defaultFrame, overFrame;
    std::optional<std::string> defaultFile, overFile;
    std::optional<double> width, height;
    std::string label;
    std::optional<LabelColor> labelColor;  // required
    std::string font;
    double fontSize = 14;
    double labelWidth = 0, labelHeight = 0;  // 0: the natural size
    std::string labelAlignText = "center";
    std::string labelAlign = "center";
    double labelXOffset = 0, labelYOffset = 0;
    bool isEnabled = true;
    TouchCallback onEvent, onPress, onRelease;  // the last two only without `onEvent`
};

// createInput and its mirror createInputRetranslator. Defaults written back: `fontSize` (18),
// `height` (50), `width` (200), `txt_size`, `placeholder`, the mirror's box colours.
struct InputOptions {
    engine::Handle<engine::Group> group;  // where the mirror goes
    std::optional<double> x, y;
    std::optional<Colour> color;  // of the mirror's text
    std::optional<double> width, height;
    std::optional<double> fontSize;
    bool retranslator = false;  // set: the native field hides off screen and a mirror shows the text
    std::optional<std::string> placeholder;
    std::optional<std::string> type;  // the keyboard's input type
    bool isSecure = false;
    std::function<void(const engine::TextFieldEvent&)> listener;
    std::optional<std::string> txt;
    std::optional<double> txt_size;
    std::optional<Colour> bgBackColor, bgFrontColor;
    engine::Handle<engine::DisplayObject> input;  // createInput writes its native field here
};

// --- window frame, panels and composite pieces -------------------------------------------------

struct WindowInterfaceOptions {
    std::optional<std::string> headerTitle;  // "Title" written back
    std::function<void()> closeFunction;     // after the back button removed the frame
    std::function<void()> removeFunction;    // after the close button removed the frame
};

struct BluePanelOptions {
    std::optional<double> x, y;
    std::optional<double> anchor_x, anchor_y;
    std::optional<double> left, top;
    double xScale = 0, yScale = 0;  // the panel's width and height
    std::string panelColor;         // "red", else blue
    TouchCallback onEvent;
};

// createBlueDiv: `width` (_W) and `height` (0.528 _W), rounded and written back.
struct BlueDivOptions {
    std::optional<double> width, height;
    std::optional<double> firstAlpha, secondAlpha;
};

// inDevelopingPopup: the question ("inDevelopingQuestion"'s text when absent).
struct QuestionOptions {
    std::optional<std::string> question;
};

struct BackgroundOptions {
    engine::Handle<engine::Group> group;
};

// createBorderBackground: "images/buildingMenu/backGround/<type>.png" across the width.
struct BorderBackgroundOptions {
    engine::Handle<engine::Group> group;
    std::optional<double> y;         // the header's height when absent
    std::optional<double> anchor_y;  // 0 when absent
    std::optional<std::string> type;
};

struct CounterOptions {
    std::optional<double> value;
};

// startArrowMoving: one leg of `object` by `koef` (-1 written back) of its height.
struct ArrowMovingOptions {
    engine::Handle<engine::DisplayObject> object;
    std::optional<double> koef;
};

// A number without a fraction as an integer ("5", not "5.0"); other numbers as they are; texts as is.
std::string jsonText(const nlohmann::json& value);
// The number a JSON value holds (a numeric text too); throws when it holds none.
double jsonNumber(const nlohmann::json& value);

}  // namespace client
