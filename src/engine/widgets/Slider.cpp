/*
 * Draws a track, a fill and a handle, and turns touch positions into whole values from 0 to 100.
 * value_ is the one source of the picture: setValue() clamps it and layout() derives the handle's
 * place and the fill's width from it, for calls from code and for touches alike. The handle's
 * centre travels between the two end pieces, so endWidth_ has to be known before anything is laid
 * out.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
Handle<DisplayObject> framePiece(Stage& stage, Group* parent, const std::shared_ptr<ImageSheet>& sheet, int frame,
                                 double width, double height) {
    Handle<Image> piece = stage.newImage(parent, sheet, frame);
    piece->setWidth(width);
    piece->setHeight(height);
    return piece;
}
}  // namespace

Slider::Slider(Stage& stage, SliderOptions options) : stage_(stage), options_(std::move(options)) {
    const double length = std::max(options_.width, 1.0);
    // Written back because travelStart() and travelEnd() read the width from options_.
    options_.width = length;
    double height = kHandleSize;
    if (options_.sheet) {
        const double endW = options_.frameWidth, endH = options_.frameHeight;
        // Limited to half the length so the middle never gets a negative width: ends of 60 on a
        // length of 100 become 50 each, with a middle of 0.
        endWidth_ = std::min(endW, length / 2);
        Handle<DisplayObject> left = framePiece(stage_, this, options_.sheet, options_.leftFrame, endWidth_, endH);
        left->x = -length / 2 + endWidth_ / 2;
        framePiece(stage_, this, options_.sheet, options_.middleFrame, length - 2 * endWidth_, endH);
        Handle<DisplayObject> right = framePiece(stage_, this, options_.sheet, options_.rightFrame, endWidth_, endH);
        right->x = length / 2 - endWidth_ / 2;
        // The width of 1 is provisional; layout() sets the real one.
        fill_ = framePiece(stage_, this, options_.sheet, options_.fillFrame, 1, endH);
        handle_ =
            framePiece(stage_, this, options_.sheet, options_.handleFrame, options_.handleWidth, options_.handleHeight);
        height = std::max(endH, options_.handleHeight);
    } else {
        // endWidth_ stays 0 in this branch, so the travel spans the whole track.
        Handle<RoundedRect> track = stage_.newRoundedRect(this, length, kTrackHeight, kTrackHeight / 2);
        track->setFillColor(0.75, 0.75, 0.78);
        Handle<RoundedRect> fill = stage_.newRoundedRect(this, 1, kTrackHeight, kTrackHeight / 2);
        fill->setFillColor(0.2, 0.45, 0.85);
        Handle<RoundedRect> handle = stage_.newRoundedRect(this, kHandleSize, kHandleSize, kHandleSize / 2);
        handle->strokeWidth = 1;
        handle->setStrokeColor(0.6, 0.6, 0.6);
        fill_ = fill;
        handle_ = handle;
    }
    // The fill grows rightwards from the start of the travel.
    fill_->anchorX = 0;
    fill_->x = travelStart();
    placeWidget(*this, options_.at, length, height);
    value_ = std::clamp(options_.value, 0, 100);
    layout();
    addTouchListener([this](const TouchEvent& event) { return onTouch(event); });
}

// Width 200 with ends of 20 travels from -80 to 80, so value 25 lies at -40.
double Slider::handleX() const { return travelStart() + (travelEnd() - travelStart()) * value_ / 100.0; }

void Slider::setValue(int value) {
    value_ = std::clamp(value, 0, 100);
    layout();
}

void Slider::layout() {
    handle_->x = handleX();
    fill_->setWidth(std::max(handleX() - travelStart(), 0.0));
    fill_->isVisible = value_ > 0;
}

bool Slider::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::began) stage_.input().setFocus(this, event.id);
    // The event is in content coordinates, while the travel is measured from the slider's own
    // centre.
    const double local = contentToLocal(event.x, event.y).x;
    const double travel = travelEnd() - travelStart();
    // With travel from -80 to 80, a finger at 0 gives 50, and one at 100 gives 113, which
    // setValue() clamps to 100. A cancelled touch keeps the last value, and so does a travel of 0,
    // which could not be divided by.
    if (event.phase != TouchPhase::cancelled && travel > 0)
        setValue(int(std::lround((local - travelStart()) / travel * 100.0)));
    if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) stage_.input().releaseFocus(event.id);
    // Runs after setValue(), so it carries the clamped value, even when that did not change.
    if (options_.listener) options_.listener(SliderEvent{event.phase, value_, this});
    return true;
}

}  // namespace engine
