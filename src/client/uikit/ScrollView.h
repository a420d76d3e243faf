#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/uikit/KitGroup.h"
#include "client/uikit/KitOptions.h"
#include "client/uikit/ScrollBar.h"
#include "engine/display/Container.h"
#include "engine/display/Rect.h"
#include "engine/loop/EventLoop.h"

namespace client {

// What a scroll view tells its listener: every touch it receives, after the scroller handled it
// (`touch` with the container as target; `direction` while a drag direction is known), and each
// glide that reaches a limit (`limitReached`, `direction` "up" past the end, "down" past the start,
// "left" / "right" for the horizontal ends; the target is then the content layer).
struct ScrollEvent {
    engine::TouchEvent touch;
    std::string direction;
    bool limitReached = false;
    engine::DisplayObject* target = nullptr;
};

// A clipped area whose content one finger drags; a flick glides on with friction, a drag past an
// end moves at half speed and springs back, a scroll bar shows while the content moves.
//
// Tree: the container (this, area-sized, clipping) holds the background (touchable even when
// hidden), the content layer (its x, y are the scroll position; 0 at the top, negative towards the
// end) with an inner group whose origin is the area's top-left corner, and the fixed layer with the
// scroll bar.
//
// Options (ScrollViewOptions): `left`, `top` or `x`, `y` (centre), `width`, `height`,
// `scrollWidth`, `scrollHeight`, `hideBackground`, `backgroundColor` (0–255 or 0–1),
// `horizontalScrollDisabled`, `verticalScrollDisabled`, `hideScrollBar`, `scrollBarOptions`
// with the bar's `sheet`, and the `listener`.
class ScrollView : public engine::Container {
public:
    static constexpr double kFriction = 0.972;
    static constexpr double kMaxVelocity = 1.5;  // units per ms
    static constexpr int64_t kStopThresholdMs = 250;
    static constexpr int64_t kSpringBackMs = 400;
    static constexpr double kDirectionLock = 12;  // units the finger travels before the axis is chosen
    static constexpr double kAndroidRestart = 20;

    ScrollView(double width, double height) : engine::Container(width, height) {}

    void build(ScrollViewOptions& options);

    // --- what screens call ------------------------------------------------------------------
    void insert(const engine::Handle<engine::DisplayObject>& object);
    void insert(size_t index, const engine::Handle<engine::DisplayObject>& object);
    void setScrollHeight(std::optional<double> height);
    // Hands a touch that began on a control inside over to the scroll view.
    void takeFocus(const engine::TouchEvent& event);
    // The hand-over every control inside keeps: in "began" and "moved", once the finger is more
    // than 10 units from where the touch started on either axis, the touch becomes a drag of the
    // list. True when it was handed over (the control then does not act).
    bool handOverWhenDragged(const engine::TouchEvent& event);
    struct MoveOptions {
        std::optional<double> x, y;
        int64_t time = 400;
        std::function<void()> onComplete;
    };
    void scrollToPosition(const MoveOptions& move);
    // The only target is "top": back to the start of the content.
    void scrollTo(const std::string& target, const MoveOptions& move);
    engine::Point getContentPosition() const;
    // Only a true or false value is taken; anything else is ignored.
    void setIsLocked(const nlohmann::json& flag);

    // --- state screens and tests read -------------------------------------------------------
    engine::Handle<engine::Group> content() const { return content_; }  // the moving layer
    engine::Handle<engine::Group> inner() const { return inner_; }      // where inserted objects live
    engine::Handle<ScrollBar> scrollBar() const { return scrollBar_; }
    double scrollWidth() const { return scrollWidth_; }
    double scrollHeight() const { return scrollHeight_; }
    // Whether the bar shows once the content is taller than the view.
    bool showsScrollBar() const { return !hideScrollBar_; }
    double velocity() const { return velocity_; }
    bool isGliding() const { return gliding_; }
    bool isLocked() const { return locked_; }

    // The drag direction of the current touch, shared by every scroll view (one touch at a time).
    static std::string& dragDirection();

private:
    enum class Limit { Within, PastStart, PastEnd };

    bool route(const engine::TouchEvent& event);
    void scrollerTouch(const engine::TouchEvent& event);
    void runtime(int64_t frameMs);
    void sendLimitEvent(const std::string& direction);

    Limit verticalLimit(bool correct);
    Limit horizontalLimit(bool correct);
    void springBack(engine::TweenProperty property, double target);
    void stopMotion();
    void cancelSpringBack();
    void moveContent(double x, double y, int64_t timeMs, const engine::Easing& easing, std::function<void()> done);

    void measure();
    void removeScrollBar();
    void scheduleScrollBar();
    void createScrollBar();
    void watchRemoval(const engine::Handle<engine::DisplayObject>& object);

    engine::Handle<engine::Rect> background_;
    engine::Handle<engine::Group> content_;
    engine::Handle<engine::Group> inner_;
    engine::Handle<engine::Group> fixed_;
    engine::Handle<ScrollBar> scrollBar_;
    std::shared_ptr<engine::ImageSheet> barSheet_;
    int barFrames_[3] = {1, 2, 3};

    double scrollWidth_ = 0, scrollHeight_ = 0;
    bool horizontalDisabled_ = false, verticalDisabled_ = false, locked_ = false, hideScrollBar_ = false;
    std::function<void(const ScrollEvent&)> listener_;

    // Touch state.
    double previousX_ = 0, previousY_ = 0;
    double previousPosition_ = 0;
    double lastStep_ = 0;
    double velocity_ = 0;
    int64_t previousSampleMs_ = 0, previousGlideMs_ = 0, touchDownMs_ = 0;
    std::string moveDirection_;  // "", "horizontal", "vertical"
    bool tracking_ = false, gliding_ = false, focused_ = false;
    engine::TransitionId springBack_ = 0;
    engine::TweenProperty springProperty_ = engine::TweenProperty::Y;
    double springTarget_ = 0;
    engine::TransitionId move_ = 0;
    std::vector<engine::Handle<engine::DisplayObject>> inserted_;
};

// Builds a scroll view on the stage; the caller inserts and fills it.
engine::Handle<ScrollView> newScrollView(ScrollViewOptions& options);

}  // namespace client
