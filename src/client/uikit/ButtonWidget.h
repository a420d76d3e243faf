#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/Platform.h"
#include "client/uikit/KitGroup.h"
#include "client/uikit/KitOptions.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"

namespace client {

// The push button: a two-state picture (two frames of a sheet, or two image files) with a label
// laid out in a box, reporting every touch to one callback. Built only through `newButton`.
//
// Options (ButtonWidgetOptions): `left`, `top`, `x`, `y`, `defaultFrame`, `overFrame` (with
// `sheet`), `defaultFile`, `overFile`, `width`, `height`, `label`, `labelColor` (required),
// `font`, `fontSize` (14), `labelWidth`, `labelHeight` (0 = natural size), `labelAlignText`,
// `labelAlign` ("center", "left", "right"), `labelXOffset`, `labelYOffset`, `isEnabled`;
// `onEvent`, `onPress`, `onRelease` (the last two only when `onEvent` is absent).
//
// Touch rules: "began" presses (captures the touch), "moved" outside shows the normal picture and
// back inside the pressed one, the end releases. `onEvent` sees "began", "moved", "ended",
// "cancelled"; an "ended" outside the bounds arrives as "cancelled". A disabled button passes every
// phase as "began", so it never acts but a drag over it can still go to a scroll view.
class ButtonWidget : public KitGroup {
public:
    const std::string _widgetType = "button";

    engine::Handle<engine::DisplayObject> _view;  // the normal picture: callers place extras by it
    std::shared_ptr<engine::ImageSheet> _imageSheet;
    engine::Handle<engine::Image> _over;  // the pressed image of the two-image variant
    engine::Handle<engine::Text> _label;
    LabelColor _labelColor;  // `over` always set once built
    bool _isEnabled = true;
    std::string _pressedState = "default";
    bool _isFocus = false;  // holds a touch
    std::string _labelAlign = "center";
    double _labelXOffset = 0, _labelYOffset = 0;

    // Builds the picture and the label; throws naming the missing definition.
    void build(ButtonWidgetOptions& options);

    void setLabel(const std::string& text);
    std::string getLabel() const;
    void setLabelColor(const engine::Color& colour);
    // Tints the picture (the sprite, or both images), not the label.
    void setFillColor(double r, double g, double b, double a = 1);
    void setEnabled(bool flag) { _isEnabled = flag; }
    // The touch listener; always takes the event.
    bool touch(const engine::TouchEvent& event);
    // Back to the normal look; the scroll view calls it when it takes the touch over.
    void _loseFocus() { _setState("default"); }
    void _setState(const std::string& state);
    const std::string& _getState() const { return _pressedState; }
    // Runs as the button is removed: the sheet variant lets go of its sheet.
    void _finalize() { _imageSheet.reset(); }

protected:
    void onRemove() override { _finalize(); }

private:
    void placeLabelHorizontally();
    bool pointInside(double x, double y) const;

    int defaultFrame_ = 0, overFrame_ = 0;
    TouchCallback onEvent_, onPress_, onRelease_;
};

// Builds a button (or a class built on it) on the stage, where new objects go until the caller
// inserts it elsewhere; throws on bad options.
template <class T = ButtonWidget>
engine::Handle<T> newButton(ButtonWidgetOptions& options) {
    auto button = std::make_shared<T>();
    button->build(options);
    return stage().root().insert(button);
}

}  // namespace client
