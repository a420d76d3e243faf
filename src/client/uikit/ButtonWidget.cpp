#include "client/uikit/ButtonWidget.h"

#include <stdexcept>

#include "engine/input/Input.h"

namespace client {

engine::Color colourFromList(const nlohmann::json& components) {
    engine::Color colour{1, 1, 1, 1};
    double* parts[] = {&colour.r, &colour.g, &colour.b, &colour.a};
    if (!components.is_array()) return colour;
    for (size_t i = 0; i < 4 && i < components.size(); ++i)
        if (!components[i].is_null()) *parts[i] = jsonNumber(components[i]);
    return colour;
}

void ButtonWidget::build(KitOptions& options) {
    auto& stage = client::stage();
    const bool hasDefaultFrame = options.has("defaultFrame");
    if (options.has("overFrame") && !hasDefaultFrame)
        throw std::invalid_argument("button: overFrame without defaultFrame");
    if (options.has("overFile") && !options.has("defaultFile"))
        throw std::invalid_argument("button: overFile without defaultFile");
    if (!options.has("labelColor")) throw std::invalid_argument("button: labelColor missing");

    _labelColor = options.fields.at("labelColor");
    if (!_labelColor.contains("over") || _labelColor["over"].is_null()) _labelColor["over"] = _labelColor["default"];
    _isEnabled = !options.has("isEnabled") || options.flag("isEnabled");
    onEvent_ = options.onEvent;
    if (!onEvent_) {
        onPress_ = options.onPress;
        onRelease_ = options.onRelease;
    }

    double pictureWidth = 0, pictureHeight = 0;
    if (hasDefaultFrame) {
        if (!options.sheet) throw std::invalid_argument("button: sheet missing for defaultFrame");
        _imageSheet = options.sheet;
        defaultFrame_ = static_cast<int>(options.number("defaultFrame"));
        overFrame_ = static_cast<int>(options.number("overFrame", defaultFrame_));
        if (!_imageSheet->hasFrame(defaultFrame_) || !_imageSheet->hasFrame(overFrame_))
            throw std::invalid_argument("button: sheet has no such defaultFrame");
        auto picture = stage.newImage(this, _imageSheet, defaultFrame_);
        pictureWidth = picture->width();
        pictureHeight = picture->height();
        picture->x = pictureWidth / 2;
        picture->y = pictureHeight / 2;
        _view = picture;
    } else if (options.has("defaultFile")) {
        const std::string normalFile = options.text("defaultFile");
        const std::string pressedFile = options.text("overFile", normalFile);
        const bool sized = options.has("width") && options.has("height");
        auto normal = sized ? stage.newImageRect(this, normalFile, options.number("width"), options.number("height"))
                            : stage.newImage(this, normalFile);
        auto pressed = sized ? stage.newImageRect(this, pressedFile, options.number("width"), options.number("height"))
                             : stage.newImage(this, pressedFile);
        if (!normal || !pressed) throw std::invalid_argument("button: defaultFile could not be read");
        pictureWidth = normal->width();
        pictureHeight = normal->height();
        for (auto* image : {normal.get(), pressed.get()}) {
            image->x = pictureWidth / 2;
            image->y = pictureHeight / 2;
        }
        pressed->isVisible = false;
        _view = normal;
        _over = pressed;
    }

    engine::TextOptions label;
    label.text = options.text("label");
    label.font = options.text("font");
    label.fontSize = options.number("fontSize", 14);
    label.width = options.number("labelWidth");
    label.height = options.number("labelHeight");
    label.align = engine::parseTextAlign(options.text("labelAlignText", "center"));
    _label = stage.newText(this, label);
    _labelAlign = options.text("labelAlign", "center");
    _labelXOffset = options.number("labelXOffset");
    _labelYOffset = options.number("labelYOffset");
    _label->y = pictureHeight / 2 + _labelYOffset;
    placeLabelHorizontally();
    setLabelColor(_labelColor["default"]);

    if (options.has("x") && options.has("y")) {
        x = options.number("x");
        y = options.number("y");
    } else {
        x = options.number("left");
        y = options.number("top");
    }
    addTouchListener([this](const engine::TouchEvent& event) { return touch(event); });
}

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

void ButtonWidget::setLabelColor(const nlohmann::json& components) {
    if (_label) _label->fill = colourFromList(components);
}

void ButtonWidget::setFillColor(double r, double g, double b, double a) {
    if (auto* view = _view.get()) view->setFillColor(r, g, b, a);
    if (auto* over = _over.get()) over->setFillColor(r, g, b, a);
}

void ButtonWidget::_setState(const std::string& state) {
    const bool over = state == "over";
    if (auto* view = _view.get()) {
        if (_imageSheet) {
            if (auto image = _view.as<engine::Image>()) image->setFrame(over ? overFrame_ : defaultFrame_);
        } else {
            view->isVisible = !over;
            if (auto* pressed = _over.get()) pressed->isVisible = over;
        }
    }
    if (over)
        setLabelColor(_labelColor["over"]);
    else if (_isEnabled)
        setLabelColor(_labelColor["default"]);
    _pressedState = over ? "over" : "default";
}

bool ButtonWidget::pointInside(double pointX, double pointY) const { return contentBounds().contains(pointX, pointY); }

bool ButtonWidget::touch(const engine::TouchEvent& received) {
    engine::TouchEvent event = received;
    event.target = this;
    const std::string& phase = event.phase;
    const bool ending = phase == engine::touchPhase::ended || phase == engine::touchPhase::cancelled;
    auto& input = client::stage().input();

    if (_isEnabled) {
        const bool inside = pointInside(event.x, event.y);
        if (phase == engine::touchPhase::began) {
            _setState("over");
            if (onPress_) onPress_(event);
            if (_view && _view->parent() == this) {
                input.setFocus(this, event.id);
                _isFocus = true;
            }
        } else if (phase == engine::touchPhase::moved && _isFocus) {
            if (!inside)
                _setState("default");
            else if (_pressedState != "over")
                _setState("over");
        } else if (ending && _isFocus) {
            if (onRelease_ && inside) onRelease_(event);
            _setState("default");
            _isFocus = false;
            input.releaseFocus(event.id);
        }
        if (onEvent_) {
            if (phase == engine::touchPhase::ended && !inside) event.phase = engine::touchPhase::cancelled;
            onEvent_(event);
        }
        return true;
    }

    if (ending && _isFocus) {
        _isFocus = false;
        input.releaseFocus(event.id);
    }
    if (onEvent_) {
        event.phase = engine::touchPhase::began;
        onEvent_(event);
    }
    return true;
}

}  // namespace client
