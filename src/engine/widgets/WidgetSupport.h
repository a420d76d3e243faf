#pragma once
#include <optional>

#include "engine/display/DisplayObject.h"

namespace engine {

// Where a widget goes: its centre at (x, y), or its top-left corner at (left, top) when given.
struct WidgetPlacement {
    double x = 0, y = 0;
    std::optional<double> left, top;
};

// Puts a widget group whose children are centred on its origin.
inline void placeWidget(DisplayObject& widget, const WidgetPlacement& at, double width, double height) {
    widget.x = at.left ? *at.left + width / 2 : at.x;
    widget.y = at.top ? *at.top + height / 2 : at.y;
}

// Whether a touch (stage coordinates) lies on the widget's box, edges included.
inline bool touchInside(const DisplayObject& widget, double stageX, double stageY) {
    return widget.contentBounds().contains(stageX, stageY);
}

}  // namespace engine
