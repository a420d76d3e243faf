/*
 * Turns touches and frame ticks into the movement of a content layer inside a clipped area.
 * route() receives the touches of the content and the background, passes them to scrollerTouch()
 * unless the view is locked, then tells the listener. A drag moves the layer directly while
 * runtime() samples its speed each frame; the release hands that speed to the glide, which
 * runtime() slows down until it stops or meets a limit. The limit methods decide whether the layer
 * lies past an end and start the spring back. Inserting, removing or resizing content leads to a
 * delayed measurement or a new scroll bar.
 */
#include "client/uikit/ScrollView.h"

#include "client/uikit/ButtonWidget.h"
#include "client/uikit/Tap.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"

namespace client {

namespace {
// Keeps the sign and caps the speed: -3 becomes -1.5.
double clampVelocity(double value) { return std::clamp(value, -ScrollView::kMaxVelocity, ScrollView::kMaxVelocity); }
bool isEnding(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::ended || phase == engine::TouchPhase::cancelled;
}
// A component above 1 is on the 0–255 scale (alpha too).
engine::Color backgroundColour(const engine::Color& given) {
    // Each component is judged by itself: 128 becomes about 0.5, while 1 stays 1 and means full,
    // not 1/255.
    auto rule = [](double value) { return value > 1 ? value / 255 : value; };
    return {rule(given.r), rule(given.g), rule(given.b), rule(given.a)};
}
}  // namespace

std::string& ScrollView::dragDirection() {
    static std::string direction;
    return direction;
}

// A missing width or height takes the stage's. The view starts under the stage root, already
// built, until the caller inserts it elsewhere.
engine::Handle<ScrollView> newScrollView(ScrollViewOptions& options) {
    auto& stage = client::stage();
    const double width = options.width.value_or(stage.width());
    const double height = options.height.value_or(stage.height());
    auto view = std::make_shared<ScrollView>(width, height);
    view->build(options);
    return stage.root().insert(view);
}

void ScrollView::build(ScrollViewOptions& options) {
    auto& stage = client::stage();
    const double areaWidth = width(), areaHeight = height();
    // The content counts as at least as large as the area, so the end limits (area minus content)
    // start at 0 or below.
    scrollWidth_ = std::max(options.scrollWidth.value_or(areaWidth), areaWidth);
    scrollHeight_ = std::max(options.scrollHeight.value_or(areaHeight), areaHeight);
    horizontalDisabled_ = options.horizontalScrollDisabled.value_or(false);
    verticalDisabled_ = options.verticalScrollDisabled.value_or(false);
    // With both axes disabled nothing can move, so the view starts out locked.
    locked_ = horizontalDisabled_ && verticalDisabled_;
    hideScrollBar_ = options.hideScrollBar.value_or(false);
    listener_ = options.listener;
    barSheet_ = options.sheet;
    if (options.scrollBarOptions) {
        barFrames_[0] = options.scrollBarOptions->topFrame;
        barFrames_[1] = options.scrollBarOptions->middleFrame;
        barFrames_[2] = options.scrollBarOptions->bottomFrame;
    }

    background_ = stage.newRect(this, areaWidth, areaHeight);
    background_->fill = backgroundColour(options.backgroundColor.value_or(engine::Color{1, 1, 1, 1}));
    // A hidden background must stay hit-testable, or a drag that starts between the content's
    // objects would not reach the view.
    if (options.hideBackground.value_or(false)) {
        background_->isVisible = false;
        background_->isHitTestable = true;
    }
    content_ = stage.newGroup(this);
    inner_ = stage.newGroup(content_.get());
    // The container's origin is its centre. For a 640 × 800 area the inner group sits at -320,
    // -400, so inserted objects count from the top-left corner.
    inner_->x = -areaWidth / 2;
    inner_->y = -areaHeight / 2;
    fixed_ = stage.newGroup(this);
    fixed_->x = areaWidth / 2 - 2.5;
    fixed_->y = -areaHeight / 2;

    auto routed = [this](const engine::TouchEvent& event) { return route(event); };
    content_->addTouchListener(routed);
    background_->addTouchListener(routed);
    stage.loop().onFrame([this](int64_t frameMs) { runtime(frameMs); }, watch());

    // The centre is used when both x and y are given; one alone is ignored in favour of left and
    // top. A left of 10 with a width of 200 gives x = 110.
    if (options.x && options.y) {
        x = *options.x;
        y = *options.y;
    } else {
        x = options.left.value_or(0) + areaWidth / 2;
        y = options.top.value_or(0) + areaHeight / 2;
    }
}

// --- touches ------------------------------------------------------------------------------------

bool ScrollView::route(const engine::TouchEvent& received) {
    engine::TouchEvent event = received;
    // Taken before the Android rewrite below, so restarted drags keep the time of the real touch
    // down, which the release compares with kStopThresholdMs.
    if (event.phase == engine::TouchPhase::began) touchDownMs_ = event.time;
    // Android reports tiny finger movements: they restart the drag until the finger leaves the
    // square around its start.
    if (config_data._DEVICE == "android" && !isEnding(event.phase) &&
        std::fabs(event.x - event.xStart) < kAndroidRestart && std::fabs(event.y - event.yStart) < kAndroidRestart)
        event.phase = engine::TouchPhase::began;
    // A locked view skips the scrolling, but its listener still hears the touch and the touch
    // still counts as handled.
    if (!locked_) scrollerTouch(event);
    if (listener_) {
        ScrollEvent copy;
        copy.touch = event;
        copy.touch.target = this;
        copy.target = this;
        // Read after scrollerTouch(), which clears the direction when it handles a release, so the
        // listener gets an empty direction with that release.
        copy.direction = dragDirection();
        listener_(copy);
    }
    return true;
}

void ScrollView::scrollerTouch(const engine::TouchEvent& event) {
    auto& input = client::stage().input();
    auto* layer = content_.get();
    if (!layer) return;

    // A new touch takes over from whatever the content was doing: the glide and the spring back
    // end here, and the speed and axis are chosen afresh. The previous coordinates start at the
    // finger's present place, so the content does not jump.
    if (event.phase == engine::TouchPhase::began) {
        previousX_ = event.x;
        previousY_ = event.y;
        previousPosition_ = 0;
        lastStep_ = 0;
        velocity_ = 0;
        previousSampleMs_ = event.time;
        moveDirection_.clear();
        tracking_ = true;
        gliding_ = false;
        cancelSpringBack();
        input.setFocus(event.target ? event.target : layer, event.id);
        focused_ = true;
        return;
    }
    // Moves and releases count only after a "began" that took the focus.
    if (!focused_) return;

    if (event.phase == engine::TouchPhase::moved) {
        // Until the finger is more than 12 units from its start on one axis, no axis is locked and
        // the vertical branch below moves the content. The larger distance then picks the axis,
        // and the other axis is sent back within its limits. If the picked axis is disabled, the
        // direction stays empty and the choice is made again on the next move.
        if (moveDirection_.empty()) {
            const double dx = std::fabs(event.x - event.xStart), dy = std::fabs(event.y - event.yStart);
            if (dx > kDirectionLock || dy > kDirectionLock) {
                if (scrollBar_ && scrollHeight_ > height()) scrollBar_->show();
                if (dx > dy) {
                    if (!horizontalDisabled_) moveDirection_ = "horizontal";
                    verticalLimit(true);
                } else {
                    if (!verticalDisabled_) moveDirection_ = "vertical";
                    horizontalLimit(true);
                }
                // Velocity samples start from where the content is at the lock, so the first one
                // measures the finger's movement, not the distance from the start of the content.
                if (!moveDirection_.empty()) previousPosition_ = moveDirection_ == "horizontal" ? layer->x : layer->y;
            }
        }
        auto dragStep = [&](double step, const char* negative, const char* positive) {
            const double sign = step != 0 ? step : lastStep_;
            dragDirection() = sign < 0 ? negative : positive;
            lastStep_ = step;
        };
        if (moveDirection_ == "horizontal" && !horizontalDisabled_) {
            const double step = event.x - previousX_;
            previousX_ = event.x;
            const double endLimit = width() - scrollWidth_, startLimit = 0;
            // Past an end the content follows at half the finger's step. With a width of 400 and
            // content of 1000 the end limit is -600: from -610, a step of -10 leads to -615.
            if (layer->x < endLimit || layer->x > startLimit) {
                layer->x += step / 2;
                lastStep_ = step;
            } else {
                layer->x += step;
                dragStep(step, "left", "right");
            }
            horizontalLimit(false);
        } else if (moveDirection_ != "horizontal" && !verticalDisabled_) {
            const double step = event.y - previousY_;
            previousY_ = event.y;
            // Passing false only asks where the content is; a spring back started here would work
            // against the finger.
            if (verticalLimit(false) != Limit::Within) {
                layer->y += step / 2;
                lastStep_ = step;
            } else {
                layer->y += step;
                dragStep(step, "up", "down");
            }
            if (verticalLimit(false) == Limit::Within && scrollBar_) scrollBar_->follow(layer->y);
        }
        return;
    }

    if (isEnding(event.phase)) {
        // The glide's first frame measures its time from the release, so touch times and frame
        // times must come from the same clock.
        previousGlideMs_ = event.time;
        tracking_ = false;
        gliding_ = true;
        dragDirection().clear();
        // Only a short touch flicks: when more than 250 ms have passed since the touch down, the
        // content stops where it was let go.
        if (event.time - touchDownMs_ > kStopThresholdMs) velocity_ = 0;
        touchDownMs_ = 0;
        // The glide goes the way the finger last stepped: a last step of -3 turns a speed of 0.4
        // into -0.4.
        if (lastStep_ * velocity_ < 0) velocity_ = -velocity_;
        input.releaseFocus(event.id);
        focused_ = false;
        // Content let go past the top or bottom starts back at once; the horizontal axis is
        // corrected by the next glide frame in runtime().
        verticalLimit(true);
    }
}

// The control's focus is released before the copied "began" is routed, because that event claims
// the focus for the content layer. The copy keeps the original start point, so the 12 units of the
// axis lock include the distance already travelled, while the drag itself continues from the
// present point without a jump. The time limit for a flick starts anew at the hand-over.
void ScrollView::takeFocus(const engine::TouchEvent& event) {
    auto& input = client::stage().input();
    input.releaseFocus(event.id);
    if (auto* button = dynamic_cast<ButtonWidget*>(event.target); button && button->_widgetType == "button")
        button->_loseFocus();
    engine::TouchEvent copy = event;
    copy.phase = engine::TouchPhase::began;
    copy.target = content_.get();
    route(copy);
}

bool ScrollView::handOverWhenDragged(const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::began && event.phase != engine::TouchPhase::moved) return false;
    if (!kit::beyondHandOff(event.xStart, event.yStart, event.x, event.y)) return false;
    takeFocus(event);
    return true;
}

// --- the frame step -----------------------------------------------------------------------------

void ScrollView::runtime(int64_t frameMs) {
    auto* layer = content_.get();
    if (!layer) return;
    if (gliding_) {
        const int64_t dt = frameMs - previousGlideMs_;
        previousGlideMs_ += dt;
        // A speed this low ends the glide, but the limit check below still runs in this frame, so
        // content released past an end without speed is still reported to the listener.
        if (std::fabs(velocity_) < 0.01) {
            velocity_ = 0;
            gliding_ = false;
            if (scrollBar_) scrollBar_->hide();
        }
        // The friction is applied once per frame, not per millisecond: from the top speed of 1.5 a
        // glide lasts about 177 frames if it meets no limit.
        velocity_ = clampVelocity(velocity_ * kFriction);
        if (moveDirection_ == "horizontal" && !horizontalDisabled_) {
            layer->x += velocity_ * static_cast<double>(dt);
            const Limit limit = horizontalLimit(true);
            if (limit != Limit::Within) {
                gliding_ = false;
                sendLimitEvent(limit == Limit::PastEnd ? "left" : "right");
            }
        } else if (!verticalDisabled_) {
            layer->y += velocity_ * static_cast<double>(dt);
            if (scrollBar_) scrollBar_->follow(layer->y);
            const Limit limit = verticalLimit(moveDirection_ == "vertical");
            if (limit != Limit::Within) {
                if (scrollBar_) scrollBar_->hide();
                gliding_ = false;
                sendLimitEvent(limit == Limit::PastEnd ? "up" : "down");
            }
        }
    }
    // Speed is the content's movement per millisecond between frames: from -100 to -116 in 16 ms
    // gives -1. A frame without movement keeps the last speed, so a release just after it can
    // still glide.
    if (tracking_) {
        const int64_t dt = frameMs - previousSampleMs_;
        previousSampleMs_ += dt;
        if (!moveDirection_.empty() && dt > 0) {
            const double position = moveDirection_ == "horizontal" ? layer->x : layer->y;
            const double sample = (position - previousPosition_) / static_cast<double>(dt);
            if (sample != 0) velocity_ = clampVelocity(sample);
            previousPosition_ = position;
        }
    }
    if (xScale != 1 || yScale != 1) {
        xScale = yScale = 1;
        engine::Log::warning("a scroll view cannot be scaled");
    }
    // Objects inserted earlier and removed since shrink the content.
    const auto gone = std::remove_if(inserted_.begin(), inserted_.end(), [](const auto& object) { return !object; });
    if (gone != inserted_.end()) {
        inserted_.erase(gone, inserted_.end());
        // Moving to the present position in no time leaves the content in place but stops the
        // glide and any running move before the new size is measured.
        scrollToPosition({layer->x, layer->y, 0, {}});
        loop().after(
            1, [this] { measure(); }, watch());
    }
}

void ScrollView::sendLimitEvent(const std::string& direction) {
    if (!listener_) return;
    ScrollEvent event;
    event.direction = direction;
    event.limitReached = true;
    event.target = content_.get();
    listener_(event);
}

// --- limits -------------------------------------------------------------------------------------

ScrollView::Limit ScrollView::verticalLimit(bool correct) {
    auto* layer = content_.get();
    // A disabled axis counts as within its limits, so it is neither corrected nor reported.
    if (verticalDisabled_ || !layer) return Limit::Within;
    const double startLimit = 0, endLimit = height() - scrollHeight_;
    Limit limit = Limit::Within;
    // With a height of 400 and content of 1000, y = 5 is past the start and y = -620 is past the
    // end. Content shorter than the view, which setScrollHeight() allows, is past the start at any
    // position and so returns to the top.
    if (layer->y > startLimit || scrollHeight_ < height())
        limit = Limit::PastStart;
    else if (layer->y < endLimit)
        limit = Limit::PastEnd;
    if (correct && limit != Limit::Within) {
        // The spring moves the layer without calling follow(), so the bar is put at its final
        // place right away.
        if (scrollBar_) limit == Limit::PastStart ? scrollBar_->putAtTop() : scrollBar_->putAtBottom();
        springBack(engine::TweenProperty::Y, limit == Limit::PastStart ? startLimit : endLimit);
    }
    return limit;
}

ScrollView::Limit ScrollView::horizontalLimit(bool correct) {
    auto* layer = content_.get();
    if (horizontalDisabled_ || !layer) return Limit::Within;
    const double startLimit = 0, endLimit = width() - scrollWidth_;
    Limit limit = Limit::Within;
    if (layer->x < endLimit)
        limit = Limit::PastEnd;
    else if (layer->x > startLimit)
        limit = Limit::PastStart;
    if (correct && limit != Limit::Within)
        springBack(engine::TweenProperty::X, limit == Limit::PastStart ? startLimit : endLimit);
    return limit;
}

void ScrollView::springBack(engine::TweenProperty property, double target) {
    // The glide step checks again right after the release: a spring already on its way stays.
    if (springBack_ && loop().transitions().isRunning(springBack_) && springProperty_ == property &&
        springTarget_ == target)
        return;
    // Both axes share one spring, so a new target ends the one before it.
    cancelSpringBack();
    springProperty_ = property;
    springTarget_ = target;
    engine::TransitionOptions spring;
    spring.timeMs = kSpringBackMs;
    spring.easing = engine::easing::outQuad;
    springBack_ = loop().transitions().to(content_.lock(), {{property, target}}, spring);
}

void ScrollView::cancelSpringBack() {
    if (springBack_) loop().transitions().cancel(springBack_);
    springBack_ = 0;
}

void ScrollView::stopMotion() {
    gliding_ = false;
    tracking_ = false;
    velocity_ = 0;
}

// --- operations ---------------------------------------------------------------------------------

void ScrollView::moveContent(double toX, double toY, int64_t timeMs, const engine::Easing& easing,
                             std::function<void()> done) {
    auto layer = content_.lock();
    if (!layer) return;
    if (move_) loop().transitions().cancel(move_);
    move_ = 0;
    // Without a duration the callback runs before this method returns.
    if (timeMs <= 0) {
        layer->x = toX;
        layer->y = toY;
        if (done) done();
        return;
    }
    engine::TransitionOptions options;
    options.timeMs = timeMs;
    options.easing = easing;
    options.onComplete = std::move(done);
    move_ = loop().transitions().to(layer, {{engine::TweenProperty::X, toX}, {engine::TweenProperty::Y, toY}}, options);
}

void ScrollView::scrollToPosition(const MoveOptions& move) {
    stopMotion();
    auto* layer = content_.get();
    if (!layer) return;
    moveContent(move.x.value_or(layer->x), move.y.value_or(layer->y), move.time, engine::easing::inOutQuad,
                move.onComplete);
}

void ScrollView::scrollTo(const std::string& target, const MoveOptions& move) {
    auto* layer = content_.get();
    // An empty target means the top as well; for any other name nothing moves and the callback is
    // not called.
    if (!layer || (target != "top" && !target.empty())) return;
    auto done = [this, onComplete = move.onComplete] {
        if (onComplete) onComplete();
        stopMotion();
    };
    moveContent(layer->x, 0, move.time, engine::easing::inOutQuad, done);
}

engine::Point ScrollView::getContentPosition() const {
    auto* layer = content_.get();
    return layer ? engine::Point{layer->x, layer->y} : engine::Point{};
}

void ScrollView::insert(const engine::Handle<engine::DisplayObject>& object) {
    insert(inner_ ? inner_->numChildren() : 0, object);
}

void ScrollView::insert(size_t index, const engine::Handle<engine::DisplayObject>& object) {
    auto* group = inner_.get();
    if (!group || !object) return;
    group->insertAt(index, object);
    watchRemoval(object);
    const engine::Point position = getContentPosition();
    // Inserting stops a glide or a running move at the present position.
    scrollToPosition({position.x, position.y, 0, {}});
    loop().after(
        1, [this] { measure(); }, watch());
    if (!hideScrollBar_) {
        // The old bar's length belongs to the old content height. The new bar is scheduled with a
        // delay of 2, after measure() with its delay of 1, so it is built from the new height.
        removeScrollBar();
        if (!locked_) scheduleScrollBar();
    }
}

void ScrollView::watchRemoval(const engine::Handle<engine::DisplayObject>& object) {
    for (const auto& known : inserted_)
        if (known == object) return;
    inserted_.push_back(object);
}

void ScrollView::measure() {
    auto* layer = content_.get();
    if (!layer) return;
    // The measured size replaces the one from the options or from setScrollHeight(), so a height
    // set by hand lasts until the next insertion or removal.
    scrollWidth_ = std::max(layer->width(), width());
    scrollHeight_ = std::max(layer->height(), height());
}

void ScrollView::setScrollHeight(std::optional<double> value) {
    // The delay of 2 lets the given height win over a measurement scheduled by an insertion just
    // before. Without a value the height stays and only the bar is rebuilt.
    loop().after(
        2,
        [this, value] {
            if (value) scrollHeight_ = *value;
        },
        watch());
    if (!hideScrollBar_) {
        removeScrollBar();
        if (!locked_) scheduleScrollBar();
    }
}

void ScrollView::setIsLocked(const nlohmann::json& flag) {
    if (!flag.is_boolean()) return;
    const bool lock = flag.get<bool>();
    locked_ = lock;
    verticalDisabled_ = lock;
    if (hideScrollBar_) return;
    removeScrollBar();
    if (!lock) scheduleScrollBar();
}

void ScrollView::removeScrollBar() {
    if (auto* bar = scrollBar_.get()) bar->removeSelf();
    scrollBar_ = {};
}

void ScrollView::scheduleScrollBar() {
    loop().after(
        2, [this] { createScrollBar(); }, watch());
}

void ScrollView::createScrollBar() {
    // The conditions are checked when the delay is over, since the view may have been locked or
    // resized meanwhile. Past this point a sheet with the three frames is required, as
    // ScrollBar::build() throws without it.
    if (hideScrollBar_ || locked_ || verticalDisabled_ || scrollHeight_ <= height() || !fixed_) return;
    // Several insertions in a row schedule several calls; each replaces the bar of the one before.
    removeScrollBar();
    auto bar = std::make_shared<ScrollBar>();
    bar->build(barSheet_, barFrames_, height(), scrollHeight_);
    scrollBar_ = fixed_->insert(bar);
}

}  // namespace client
