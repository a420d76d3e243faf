#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/RoundedRect.h"
#include "engine/widgets/WidgetSupport.h"

namespace engine {

class Stage;
class Switch;

struct SwitchEvent {
    TouchPhase phase;  // the touch phase
    Switch* target = nullptr;
    TouchEvent touch;
};

struct SwitchOptions {
    WidgetPlacement at;
    std::string style = "onOff";  // "onOff" (a track with a knob) or "checkbox"
    std::string id;
    // Pictures from a sheet: frameOff and frameOn (1-based). Without a sheet the switch draws itself.
    std::shared_ptr<ImageSheet> sheet;
    int frameOff = 0;
    int frameOn = 0;
    bool initialSwitchState = false;
    std::function<void(const SwitchEvent&)> onPress;    // at "began"
    std::function<void(const SwitchEvent&)> onRelease;  // after a toggle
    std::function<void(const SwitchEvent&)> onEvent;    // every phase, after the state changed
};

// The on/off switch: a press that ends on it toggles the state. The touch is held from "began",
// so a finger that slides off and lifts elsewhere toggles nothing.
class Switch : public Group {
public:
    static constexpr double kTrackWidth = 100, kTrackHeight = 40, kCheckboxSize = 40;

    Switch(Stage& stage, SwitchOptions options);

    bool isOn() const { return isOn_; }
    // Shows the state; no callback.
    void setState(bool isOn);
    const std::string& id() const { return options_.id; }

private:
    bool onTouch(const TouchEvent& event);
    void show();

    Stage& stage_;
    SwitchOptions options_;
    bool isOn_ = false;
    Handle<Image> picture_;
    Handle<RoundedRect> track_;
    Handle<RoundedRect> knob_;
    Handle<Rect> box_;
    Handle<Rect> tick_;
};

}  // namespace engine
