/*
 * Builds a popup frame from nine images and later fits it to its content. The work takes two
 * steps: createPopupFrame places and names the pieces, giving the corners and horizontal edges
 * their final size, and stretchPopupFrame then sets the height of the middle row and moves the
 * bottom row below it. Both steps share the handles in PopupParts, so the frame has its proper
 * shape only after the second.
 */
#include "client/popups/PopupFrame.h"

#include <algorithm>
#include <string>

namespace client {
namespace {

// The nine frame pieces: name, member, file under "images/popup/bg/", row (0 top, 1 middle,
// 2 bottom) and column (0 left, 1 edge or centre, 2 right).
using FrameSlot = engine::Handle<engine::Image> PopupParts::*;
struct FramePiece {
    const char* key;
    FrameSlot slot;
    const char* file;
    int row, column;
};
const FramePiece kFramePieces[] = {
    {"left_up_border", &PopupParts::left_up_border, "left_up.png", 0, 0},
    {"up_border", &PopupParts::up_border, "up.png", 0, 1},
    {"right_up_border", &PopupParts::right_up_border, "right_up.png", 0, 2},
    {"left_border", &PopupParts::left_border, "left.png", 1, 0},
    {"center_border", &PopupParts::center_border, "center.png", 1, 1},
    {"right_border", &PopupParts::right_border, "right.png", 1, 2},
    {"left_down_border", &PopupParts::left_down_border, "left_down.png", 2, 0},
    {"down_border", &PopupParts::down_border, "down.png", 2, 1},
    {"right_down_border", &PopupParts::right_down_border, "right_down.png", 2, 2},
};

}  // namespace

void createPopupFrame(GameDesignClass& kit, PopupParts& parts, const engine::Handle<engine::Group>& frame,
                      double left, double width, double borderScale) {
    // The corners take borderScale from each side. With left 20, width 600 and borderScale 40, the
    // edge is 520 wide and the columns start at 20, 60 and 580.
    const double edge = width - 2 * borderScale;
    const double columnX[] = {left, left + borderScale, left + width - borderScale};
    for (const auto& piece : kFramePieces) {
        const bool corner = piece.row != 1 && piece.column != 1;
        // The corners scale by their width, which keeps them square.
        ImageOptions options{.group = frame,
                             .x = columnX[piece.column],
                             .y = piece.row == 0 ? 0 : borderScale,
                             .anchor_x = 0,
                             .anchor_y = 0,
                             .scaleType = corner ? "x" : "",
                             .file = std::string("images/popup/bg/") + piece.file};
        if (corner) {
            options.scale = borderScale;
        } else {
            // The middle row gets no scale_y here because its height depends on content that is
            // not laid out yet.
            options.scale_x = piece.column == 1 ? edge : borderScale;
            if (piece.row != 1) options.scale_y = borderScale;
        }
        auto made = kit.createImage(options);
        if (auto* image = made.get()) image->name = piece.key;
        parts.*piece.slot = made;
    }
}

double stretchPopupFrame(PopupParts& parts, double borderScale, double height) {
    // The stretch is set from the piece's own height rather than multiplied into the old scale, so
    // repeated calls do not add up. A zero height is skipped to avoid dividing by it.
    for (FrameSlot slot : {&PopupParts::left_border, &PopupParts::center_border, &PopupParts::right_border})
        if (auto* piece = (parts.*slot).get(); piece && piece->height() > 0) piece->yScale = height / piece->height();
    double frameBottom = borderScale + height;
    for (FrameSlot slot : {&PopupParts::left_down_border, &PopupParts::down_border, &PopupParts::right_down_border})
        if (auto* piece = (parts.*slot).get()) {
            // With borderScale 40 and height 300 the bottom row starts at 340; if no bottom piece
            // exists, 340 is also the result.
            piece->y = borderScale + height;
            frameBottom = std::max(frameBottom, piece->y + piece->height() * piece->yScale);
        }
    return frameBottom;
}

}  // namespace client
