/*
 * Builds two complete nine-piece pictures of the button at construction, normal and pressed, and
 * afterwards only switches which one is visible. One label lies over both and changes colour with
 * the press. Touches arrive in onTouch(), which updates the look and the touch focus and then
 * hands a report to onEvent. It reads isEnabled from options_ at each event, so setEnabled()
 * counts from the next one.
 */
#include "engine/widgets/NineSliceButton.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/input/Input.h"

namespace engine {

NineSliceButton::NineSliceButton(Stage& stage, NineSliceButtonOptions options)
    : stage_(stage), options_(std::move(options)) {
    // One nonzero entry is enough to use overFrames as a whole, with its zeros as they are.
    const bool hasOver = std::any_of(options_.overFrames.begin(), options_.overFrames.end(), [](int f) { return f; });
    normal_ = buildLook(options_.frames, pieces_);
    over_ = buildLook(hasOver ? options_.overFrames : options_.frames, overPieces_);
    over_->isVisible = false;

    // Made after both looks, so that it is drawn in front of them.
    label_ = stage_.newText(this, TextOptions{options_.label, options_.font, options_.fontSize});
    // The label goes to the middle of the box whatever the anchor: with anchorX 0 and width 200 it
    // lies at 100, with 0.5 at 0.
    label_->x = (0.5 - options_.anchorX) * options_.width;
    label_->y = (0.5 - options_.anchorY) * options_.height;
    label_->fill = options_.labelColor;

    WidgetPlacement at = options_.at;
    // A given left or top edge replaces x or y: left 10 with width 200 and anchorX 0.5 puts x at
    // 110.
    if (at.left) at.x = *at.left + options_.anchorX * options_.width;
    if (at.top) at.y = *at.top + options_.anchorY * options_.height;
    x = at.x;
    y = at.y;
    addTouchListener([this](const TouchEvent& event) { return onTouch(event); });
}

Handle<Group> NineSliceButton::buildLook(const NineSliceFrames& frames, std::array<Handle<Image>, 9>& pieces) {
    Handle<Group> look = stage_.newGroup(this);
    const auto& sheet = options_.sheet;
    const double w = options_.width, h = options_.height;
    auto frameSize = [&](int index) { return sheet ? sheet->frame(frames[index]) : SheetFrame{}; };
    // Corners keep their size unless they would not fit, then all shrink alike.
    double leftW = frameSize(0).width, rightW = frameSize(2).width;
    double topH = frameSize(0).height, bottomH = frameSize(6).height;
    if (leftW + rightW > w && leftW + rightW > 0) {
        // Corners of 40 and 40 in a width of 60 give 0.75, so 30 each and a middle column of 0.
        const double shrink = w / (leftW + rightW);
        leftW *= shrink;
        rightW *= shrink;
    }
    if (topH + bottomH > h && topH + bottomH > 0) {
        const double shrink = h / (topH + bottomH);
        topH *= shrink;
        bottomH *= shrink;
    }
    // Width 200 with corners of 20 gives columns at 0, 20 and 180, with widths 20, 160 and 20.
    const double columnX[3] = {0, leftW, w - rightW}, columnW[3] = {leftW, w - leftW - rightW, rightW};
    const double rowY[3] = {0, topH, h - bottomH}, rowH[3] = {topH, h - topH - bottomH, bottomH};
    // Shifts the grid so that the anchor point falls on the group's own origin.
    const double originX = -options_.anchorX * w, originY = -options_.anchorY * h;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int index = row * 3 + column;
            // Without a sheet every piece is missing art, drawn as a placeholder.
            Handle<Image> piece = sheet ? stage_.newImage(look.get(), sheet, frames[index])
                                        : look->insert(std::make_shared<Image>(ImageSource{}));
            // Anchored at the top left, a piece can use its column and row offsets directly.
            piece->anchorX = 0;
            piece->anchorY = 0;
            piece->x = originX + columnX[column];
            piece->y = originY + rowY[row];
            piece->setWidth(columnW[column]);
            piece->setHeight(rowH[row]);
            pieces[index] = piece;
        }
    return look;
}

void NineSliceButton::setLabel(const std::string& text) { label_->setText(text); }

std::string NineSliceButton::label() const { return label_->text(); }

void NineSliceButton::setPressed(bool pressed) {
    pressed_ = pressed;
    normal_->isVisible = !pressed;
    over_->isVisible = pressed;
    label_->fill = pressed ? options_.labelOverColor : options_.labelColor;
}

bool NineSliceButton::onTouch(const TouchEvent& event) {
    ButtonEvent report{event.phase, this, event};
    // Leaves before the look and the focus are touched, but still takes the event.
    if (!options_.isEnabled) {
        report.phase = TouchPhase::began;
        if (options_.onEvent) options_.onEvent(report);
        return true;
    }
    if (event.phase == TouchPhase::began) {
        setPressed(true);
        // Holding the touch brings its later phases here even off the button, so sliding away
        // shows the normal look and sliding back the pressed one.
        stage_.input().setFocus(this, event.id);
    } else if (event.phase == TouchPhase::moved) {
        setPressed(touchInside(*this, event.x, event.y));
    } else if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
        setPressed(false);
        stage_.input().releaseFocus(event.id);
        // Only report.phase is rewritten; report.touch keeps the phase that arrived.
        if (event.phase == TouchPhase::ended && !touchInside(*this, event.x, event.y))
            report.phase = TouchPhase::cancelled;
    }
    // Called last, so a handler that asks isPressed() gets the state after this event.
    if (options_.onEvent) options_.onEvent(report);
    return true;
}

}  // namespace engine
