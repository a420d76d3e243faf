#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/RoundedRect.h"
#include "engine/widgets/WidgetSupport.h"

namespace engine {

class Stage;
class Slider;

struct SliderEvent {
    TouchPhase phase;  // the touch phase
    int value = 0;      // 0 to 100
    Slider* target = nullptr;
};

// A horizontal slider. With a sheet it is drawn from five frames (1-based): the two ends and the
// middle (frameWidth × frameHeight, the middle stretched), the fill (stretched from the left end to
// the handle) and the handle (handleWidth × handleHeight); without one it draws itself.
struct SliderOptions {
    WidgetPlacement at;
    std::string orientation = "horizontal";
    double width = 200;
    int value = 50;
    std::function<void(const SliderEvent&)> listener;
    std::shared_ptr<ImageSheet> sheet;
    int leftFrame = 0, middleFrame = 0, rightFrame = 0, fillFrame = 0, handleFrame = 0;
    double frameWidth = 0, frameHeight = 0, handleWidth = 0, handleHeight = 0;
};

// The handle follows the finger from the touch's "began" on, clamped to the track; the listener
// hears every phase with the value. setValue() moves the handle without calling the listener.
class Slider : public Group {
public:
    static constexpr double kTrackHeight = 8, kHandleSize = 28;

    Slider(Stage& stage, SliderOptions options);

    int value() const { return value_; }
    void setValue(int value);
    // The handle's centre in the slider's own coordinates (where value 0 and 100 lie on the track).
    double handleX() const;
    double travelStart() const { return -options_.width / 2 + endWidth_; }
    double travelEnd() const { return options_.width / 2 - endWidth_; }

private:
    bool onTouch(const TouchEvent& event);
    void layout();

    Stage& stage_;
    SliderOptions options_;
    int value_ = 0;
    double endWidth_ = 0;
    Handle<DisplayObject> fill_;
    Handle<DisplayObject> handle_;
};

}  // namespace engine
