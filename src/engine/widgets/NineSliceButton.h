#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/widgets/WidgetSupport.h"

namespace engine {

class Stage;
class NineSliceButton;

struct ButtonEvent {
    TouchPhase phase;  // "ended" off the button is reported as "cancelled"
    NineSliceButton* target = nullptr;
    TouchEvent touch;
};

// Sheet frames (1-based) of the nine pieces, row by row: top left, top middle, top right, middle
// left, middle, middle right, bottom left, bottom middle, bottom right.
using NineSliceFrames = std::array<int, 9>;

struct NineSliceButtonOptions {
    WidgetPlacement at;
    double anchorX = 0.5, anchorY = 0.5;  // the point of the box that sits at (x, y)
    double width = 200, height = 60;
    std::shared_ptr<ImageSheet> sheet;
    NineSliceFrames frames{};
    NineSliceFrames overFrames{};  // the pressed look; all zero: the normal frames
    std::string label;
    std::string font;
    double fontSize = 20;
    Color labelColor{0, 0, 0, 1};
    Color labelOverColor{0, 0, 0, 0.5};
    bool isEnabled = true;
    std::function<void(const ButtonEvent&)> onEvent;
};

// A button drawn from nine sheet frames: the corners at their natural size, the edges stretched
// along their side and the middle both ways to fill width × height. A press shows the pressed
// frames and holds the touch until it ends; every phase goes to onEvent. A disabled button keeps
// its look and reports every phase as "began", so handlers acting on "ended" do nothing.
class NineSliceButton : public Group {
public:
    NineSliceButton(Stage& stage, NineSliceButtonOptions options);

    void setLabel(const std::string& text);
    std::string label() const;
    void setEnabled(bool enabled) { options_.isEnabled = enabled; }
    bool isEnabled() const { return options_.isEnabled; }
    bool isPressed() const { return pressed_; }
    // The piece of the normal (or pressed) look at 0..8 in the order of NineSliceFrames.
    Handle<Image> piece(int index, bool pressed = false) const { return (pressed ? overPieces_ : pieces_)[index]; }

private:
    bool onTouch(const TouchEvent& event);
    void setPressed(bool pressed);
    Handle<Group> buildLook(const NineSliceFrames& frames, std::array<Handle<Image>, 9>& pieces);

    Stage& stage_;
    NineSliceButtonOptions options_;
    Handle<Group> normal_, over_;
    std::array<Handle<Image>, 9> pieces_, overPieces_;
    Handle<Text> label_;
    bool pressed_ = false;
};

}  // namespace engine
