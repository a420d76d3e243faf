/*
 * Assembles a button from its options, then turns touches into a pressed or normal look and into
 * callbacks. `build` has to run before anything else, as it fills the handles, colours and
 * callbacks the other methods use and registers the touch listener last. A press captures the
 * touch and sets `_isFocus`; later moves and the end change the look only while that flag is set.
 * `_setState` does the swapping of picture and label colour for all of them.
 */
#include "client/uikit/ButtonWidget.h"

#include <stdexcept>

#include "engine/input/Input.h"

namespace client {

// A sheet frame takes precedence over image files. With neither, `_view` stays empty and the
// picture size 0, so the label is laid out around the group's origin and presses are reported
// without capturing the touch.
void ButtonWidget::build(ButtonWidgetOptions& options) {
    auto& stage = client::stage();
    const bool hasDefaultFrame = options.defaultFrame.has_value();
    if (options.overFrame && !hasDefaultFrame) throw std::invalid_argument("button: overFrame without defaultFrame");
    if (options.overFile && !options.defaultFile) throw std::invalid_argument("button: overFile without defaultFile");
    if (!options.labelColor) throw std::invalid_argument("button: labelColor missing");

    _labelColor = *options.labelColor;
    if (!_labelColor.over) _labelColor.over = _labelColor.normal;
    _isEnabled = options.isEnabled;
    onEvent_ = options.onEvent;
    // With `onEvent` given, the press and release callbacks are not even stored, so one touch is
    // never reported through both routes.
    if (!onEvent_) {
        onPress_ = options.onPress;
        onRelease_ = options.onRelease;
    }

    double pictureWidth = 0, pictureHeight = 0;
    if (hasDefaultFrame) {
        if (!options.sheet) throw std::invalid_argument("button: sheet missing for defaultFrame");
        _imageSheet = options.sheet;
        defaultFrame_ = *options.defaultFrame;
        overFrame_ = options.overFrame.value_or(defaultFrame_);
        if (!_imageSheet->hasFrame(defaultFrame_) || !_imageSheet->hasFrame(overFrame_))
            throw std::invalid_argument("button: sheet has no such defaultFrame");
        auto picture = stage.newImage(this, _imageSheet, defaultFrame_);
        pictureWidth = picture->width();
        pictureHeight = picture->height();
        picture->x = pictureWidth / 2;
        picture->y = pictureHeight / 2;
        _view = picture;
    } else if (options.defaultFile) {
        const std::string normalFile = *options.defaultFile;
        const std::string pressedFile = options.overFile.value_or(normalFile);
        // Width and height count only as a pair; one alone is ignored and the images keep their
        // natural size.
        const bool sized = options.width && options.height;
        auto normal = sized ? stage.newImageRect(this, normalFile, *options.width, *options.height)
                            : stage.newImage(this, normalFile);
        auto pressed = sized ? stage.newImageRect(this, pressedFile, *options.width, *options.height)
                             : stage.newImage(this, pressedFile);
        if (!normal || !pressed) throw std::invalid_argument("button: defaultFile could not be read");
        pictureWidth = normal->width();
        pictureHeight = normal->height();
        // Both images share one centre point taken from the normal image, so the picture does not
        // jump when they swap, even if the pressed file has another size.
        for (auto* image : {normal.get(), pressed.get()}) {
            image->x = pictureWidth / 2;
            image->y = pictureHeight / 2;
        }
        // Both images exist from the start; a press only toggles which is visible.
        pressed->isVisible = false;
        _view = normal;
        _over = pressed;
    }

    engine::TextOptions label;
    label.text = options.label;
    label.font = options.font;
    label.fontSize = options.fontSize;
    label.width = options.labelWidth;
    label.height = options.labelHeight;
    label.align = engine::parseTextAlign(options.labelAlignText);
    _label = stage.newText(this, label);
    _labelAlign = options.labelAlign;
    _labelXOffset = options.labelXOffset;
    _labelYOffset = options.labelYOffset;
    _label->y = pictureHeight / 2 + _labelYOffset;
    placeLabelHorizontally();
    setLabelColor(_labelColor.normal);

    // A lone `x` or `y` is not used: unless both are given, the position comes from `left` and
    // `top`, each 0 by default.
    if (options.x && options.y) {
        x = *options.x;
        y = *options.y;
    } else {
        x = options.left.value_or(0);
        y = options.top.value_or(0);
    }
    addTouchListener([this](const engine::TouchEvent& event) { return touch(event); });
}

// The label's x is its centre, hence the half label width at either side. For a picture 200 wide
// starting at 0 and a label 60 wide, "left" gives 10 + 30 = 40, "right" 200 - 10 - 30 = 160, and
// any other value the middle, 100. The label's width enters the sum, so `setLabel` must run this
// again after a new text.
void ButtonWidget::placeLabelHorizontally() {
    if (!_label) return;
    double left = 0, width = 0;
    if (auto* view = _view.get()) {
        width = view->width() * view->xScale;
        left = view->x - width * view->anchorX;
    }
    const double labelWidth = _label->width();
    if (_labelAlign == "left")
        _label->x = left + 10 + labelWidth / 2 + _labelXOffset;
    else if (_labelAlign == "right")
        _label->x = left + width - 10 - labelWidth / 2 + _labelXOffset;
    else
        _label->x = left + width / 2 + _labelXOffset;
}

void ButtonWidget::setLabel(const std::string& text) {
    if (!_label) return;
    _label->setText(text);
    placeLabelHorizontally();
}

std::string ButtonWidget::getLabel() const { return _label ? _label->text() : std::string(); }

// Changes only the colour on show, not `_labelColor`, so the next change of state can overwrite
// it.
void ButtonWidget::setLabelColor(const engine::Color& colour) {
    if (_label) _label->fill = colour;
}

void ButtonWidget::setFillColor(double r, double g, double b, double a) {
    if (auto* view = _view.get()) view->setFillColor(r, g, b, a);
    if (auto* over = _over.get()) over->setFillColor(r, g, b, a);
}

// Any text other than "over" means the normal look.
void ButtonWidget::_setState(const std::string& state) {
    const bool over = state == "over";
    if (auto* view = _view.get()) {
        // The sheet variant has one image and changes its frame; the file variant has two and
        // shows one of them.
        if (_imageSheet) {
            if (auto image = _view.as<engine::Image>()) image->setFrame(over ? overFrame_ : defaultFrame_);
        } else {
            view->isVisible = !over;
            if (auto* pressed = _over.get()) pressed->isVisible = over;
        }
    }
    if (over)
        setLabelColor(_labelColor.over.value_or(_labelColor.normal));
    else if (_isEnabled)
        setLabelColor(_labelColor.normal);
    _pressedState = over ? "over" : "default";
}

bool ButtonWidget::pointInside(double pointX, double pointY) const { return contentBounds().contains(pointX, pointY); }

bool ButtonWidget::touch(const engine::TouchEvent& received) {
    // Works on a copy, because the target and, further down, the phase are rewritten for the
    // callbacks.
    engine::TouchEvent event = received;
    event.target = this;
    const engine::TouchPhase phase = event.phase;
    const bool ending = phase == engine::TouchPhase::ended || phase == engine::TouchPhase::cancelled;
    auto& input = client::stage().input();

    if (_isEnabled) {
        const bool inside = pointInside(event.x, event.y);
        if (phase == engine::TouchPhase::began) {
            _setState("over");
            if (onPress_) onPress_(event);
            // Checked after `onPress_` has run, so a callback that took the picture out of the
            // button prevents the capture.
            if (_view && _view->parent() == this) {
                input.setFocus(this, event.id);
                _isFocus = true;
            }
        } else if (phase == engine::TouchPhase::moved && _isFocus) {
            if (!inside)
                _setState("default");
            else if (_pressedState != "over")
                _setState("over");
        } else if (ending && _isFocus) {
            // The release callback runs while the button still looks pressed and holds the touch;
            // both are undone afterwards. It needs a press captured here, so a touch that began
            // elsewhere and ends on the button does not trigger it.
            if (onRelease_ && inside) onRelease_(event);
            _setState("default");
            _isFocus = false;
            input.releaseFocus(event.id);
        }
        // Runs without regard to `_isFocus`, and after the state changes: on the end of a touch
        // the callback finds the button already back to normal and the focus released.
        if (onEvent_) {
            if (phase == engine::TouchPhase::ended && !inside) event.phase = engine::TouchPhase::cancelled;
            onEvent_(event);
        }
        return true;
    }

    // Reached when the button was disabled during a held touch. The capture still has to be given
    // back, or the input would go on tying that touch to this button.
    if (ending && _isFocus) {
        _isFocus = false;
        input.releaseFocus(event.id);
    }
    if (onEvent_) {
        event.phase = engine::TouchPhase::began;
        onEvent_(event);
    }
    return true;
}

}  // namespace client
