#pragma once
#include <memory>

#include "client/uikit/KitGroup.h"
#include "engine/display/ImageSheet.h"
#include "engine/loop/Transitions.h"

namespace client {

// The thin bar at the right edge of a scroll view: a top cap, a stretched middle and a bottom cap
// from a sheet, `_W` × 0.015 wide, as long as the visible share of the content (24 to 100 units).
// Its origin is the top of the area on the bar's centre line; it starts invisible.
class ScrollBar : public KitGroup {
public:
    static constexpr double kMinLength = 24;
    static constexpr int64_t kFadeMs = 400;

    // Throws when the sheet lacks a frame.
    void build(const std::shared_ptr<engine::ImageSheet>& sheet, const int frames[3], double areaHeight,
               double scrollHeight);

    double length() const { return length_; }
    void show();
    void hide();
    // Follows the content layer's y.
    void follow(double contentY);
    void putAtTop() { offset(0); }
    void putAtBottom() { offset(areaHeight_ - length_); }

private:
    void offset(double value);

    double areaHeight_ = 0, scrollHeight_ = 0, length_ = 0;
    engine::TransitionId fade_ = 0;
};

}  // namespace client
