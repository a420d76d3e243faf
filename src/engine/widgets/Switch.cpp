/*
 * Shows a boolean as a sheet picture, a checkbox or a track with a knob, and flips it by touch.
 * The constructor fills only the handles of the chosen form, and show() tells from them what to
 * update. Both setState() and a completed press go through show(), so picture and isOn_ stay in
 * step.
 */
#include "engine/widgets/Switch.h"

#include "engine/display/Stage.h"
#include "engine/input/Input.h"

namespace engine {

Switch::Switch(Stage& stage, SwitchOptions options) : stage_(stage), options_(std::move(options)) {
    double width = kTrackWidth, height = kTrackHeight;
    // A sheet wins over the style, and a style other than "checkbox" gives the track.
    if (options_.sheet) {
        picture_ = stage_.newImage(this, options_.sheet, options_.frameOff);
        width = picture_->width();
        height = picture_->height();
    } else if (options_.style == "checkbox") {
        width = height = kCheckboxSize;
        box_ = stage_.newRect(this, kCheckboxSize, kCheckboxSize);
        box_->strokeWidth = 3;
        box_->setStrokeColor(0.35, 0.35, 0.4);
        tick_ = stage_.newRect(this, kCheckboxSize * 0.55, kCheckboxSize * 0.55);
        tick_->setFillColor(0.2, 0.45, 0.85);
    } else {
        track_ = stage_.newRoundedRect(this, kTrackWidth, kTrackHeight, kTrackHeight / 2);
        knob_ = stage_.newRoundedRect(this, kTrackHeight - 4, kTrackHeight - 4, (kTrackHeight - 4) / 2);
        knob_->strokeWidth = 1;
        knob_->setStrokeColor(0.6, 0.6, 0.6);
    }
    placeWidget(*this, options_.at, width, height);
    // Set directly and then shown, so the initial state triggers no callback.
    isOn_ = options_.initialSwitchState;
    show();
    addTouchListener([this](const TouchEvent& event) { return onTouch(event); });
}

void Switch::setState(bool isOn) {
    isOn_ = isOn;
    show();
}

void Switch::show() {
    if (picture_) picture_->setFrame(isOn_ ? options_.frameOn : options_.frameOff);
    if (tick_) tick_->isVisible = isOn_;
    if (track_) {
        if (isOn_)
            track_->setFillColor(0.3, 0.75, 0.4);
        else
            track_->setFillColor(0.75, 0.75, 0.78);
        // (100 - 40) / 2 puts the knob at 30 or -30, centred in the track's round ends; being 36
        // wide, it leaves a margin of 2.
        knob_->x = (isOn_ ? 1 : -1) * (kTrackWidth - kTrackHeight) / 2;
    }
}

bool Switch::onTouch(const TouchEvent& event) {
    SwitchEvent report{event.phase, this, event};
    if (event.phase == TouchPhase::began) {
        stage_.input().setFocus(this, event.id);
        if (options_.onPress) options_.onPress(report);
    } else if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
        stage_.input().releaseFocus(event.id);
        // A cancelled touch gives up the focus but never toggles.
        if (event.phase == TouchPhase::ended && touchInside(*this, event.x, event.y)) {
            // Toggled before the callbacks, so isOn() already gives them the new state.
            setState(!isOn_);
            if (options_.onRelease) options_.onRelease(report);
        }
    }
    // Comes after onPress or onRelease; "moved" is reported here alone.
    if (options_.onEvent) options_.onEvent(report);
    return true;
}

}  // namespace engine
