/*
 * Builds a menu's window afresh at each show and takes it down at hide. show() drops the last
 * window, makes the frame, lays the declared parts, runs the screen's build() and then, if the
 * frame hides the whole screen, holds a cover for it. The window's display objects hang under the
 * screen's own group, which outlives them and is made hidden by the constructor. A unique menu
 * follows the same path, then comes to the front of its layer and closes through its own
 * navigation call.
 */
#include "client/uikit/MenuBase.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"

namespace client {

namespace {
// Whether the frame's white box is drawn over the whole screen as it was made: opaque, shown, and
// neither moved, scaled, turned nor faded by anything above it.
bool coversTheScreen(const WindowInterface& frame) {
    // The box's own x and y are left out of the test, since they are its place inside the frame;
    // an offset on the frame or on a group above it does count, because it would bare an edge of
    // the screen.
    const engine::Rect* box = frame.background.get();
    if (!box || box->fill.a < 1 || box->width() < W() || box->height() < H()) return false;
    for (const engine::DisplayObject* at = box; at; at = at->parent()) {
        if (!at->isVisible || at->isRemoved() || at->alpha < 1 || at->rotation != 0 || at->xScale != 1 || at->yScale != 1)
            return false;
        if (at != box && (at->x != 0 || at->y != 0)) return false;
    }
    return true;
}
}  // namespace

MenuBase::MenuBase(WindowParts declared, int layer) : parts(declared), layer_(layer) {
    // A layer that is negative, past the end or still empty gives a null parent instead of an
    // out-of-range read.
    engine::Group* shownIn = layer >= 0 && layer < int(globalGroup.size()) && globalGroup[layer] ? globalGroup[layer].get() : nullptr;
    madeHidden(stage().newGroup(shownIn));
}

void MenuBase::show(const nlohmann::json& data) {
    guard("MenuBase:show", [&] {
        if (isRemoved()) return;
        // A show without a hide in between must not stack a second window on the first.
        dropWindow();
        ScreenClass::show(data);
        // The close button closes the open menu and unique menu itself: no remove function.
        window.frame = createWindowInterface(
            {.headerTitle = std::string(parts.headerTitle), .closeFunction = bound([this] { closeByBack(); })});
        if (window.frame) interface->group->insert(window.frame);
        // Without a frame the content goes straight into the screen's group, so build() still has
        // a group to draw in.
        window.group = window.frame ? engine::Handle<engine::Group>(window.frame.lock()) : interface->group;
        layParts(parts, window);
        build(window, data);
        // Tested after build(), which may itself have moved, faded or hidden the frame.
        if (auto* frame = window.frame.get(); frame && coversTheScreen(*frame)) cover_.emplace(*frame, layer_);
    });
}

void MenuBase::hide() {
    guard("MenuBase:hide", [&] {
        dropWindow();
        ScreenClass::hide();
    });
}

void MenuBase::remove() {
    // The cover was made from the frame, so it is let go before the base destroys the group that
    // holds it.
    cover_.reset();
    ScreenClass::remove();
}

void MenuBase::dropWindow() {
    cover_.reset();
    // No live group means nothing has been built since the last drop, so dropped() is not called,
    // as on the first show.
    if (!window.group) return;
    dropped();
    if (auto frame = window.frame.lock()) frame->removeSelf();
    // Clears what lies beside the frame: windows from openOver(), or the content itself when there
    // was no frame. It walks a copy because removeSelf() changes the list of children, and tests
    // each handle because removing one child may take another with it.
    if (interface && interface->group)
        for (auto& child : std::vector<engine::Handle<engine::DisplayObject>>(interface->group->children().begin(),
                                                                             interface->group->children().end()))
            if (child) child->removeSelf();
    // Clears the old title and top as well, and makes a second drop stop at the group test.
    window = Window{};
}

// The caller keeps the result; the menu's own `window` stays as it was. An empty Window comes back
// when the screen has no group or the frame could not be made, so test its frame before drawing.
Window MenuBase::openOver(const WindowParts& over, std::function<void()> back) {
    Window made;
    if (!interface || !interface->group) return made;
    made.frame = createWindowInterface({.headerTitle = std::string(over.headerTitle), .closeFunction = bound([back] {
                                            if (back) back();
                                        })});
    if (!made.frame) return made;
    interface->group->insert(made.frame);
    made.group = engine::Handle<engine::Group>(made.frame.lock());
    layParts(over, made);
    return made;
}

void MenuBase::layParts(const WindowParts& declared, Window& made) {
    // With a width of 640 and a header of 77.44, content starts at 77.44; a title line is placed
    // at 109.44 and moves the start down to 141.44.
    made.top = headerHeight();
    layBackground(declared.background, made);
    if (declared.titleLine) {
        made.title = createTitle({.group = made.group, .x = W() / 2, .y = made.top + W() * 0.05, .color = Colour{0, 0, 0},
                                  .txt = " ", .txt_size = declared.titleSize * textScale()});
        made.top += W() * 0.1;
    }
}

void MenuBase::layBackground(WindowBackground background, const Window& made) {
    // Taken from the header and not from made.top, which a title line may already have lowered:
    // the picture has to lie behind that line too.
    const double top = headerHeight();
    switch (background) {
        case WindowBackground::none: break;
        case WindowBackground::building: createBackground({.group = made.group}); break;
        case WindowBackground::buildingFramed:
            createBackground({.group = made.group});
            createBorderBackground({.group = made.group, .y = top, .type = "top"});
            createBorderBackground({.group = made.group, .y = H(), .anchor_y = 1, .type = "bottom"});
            break;
        case WindowBackground::lightBlue:
            createImage({.group = made.group, .x = W() / 2, .y = top, .anchor_y = 0, .scale_x = W(), .scale_y = H() - top,
                         .file = "images/backgrounds/lightBlue/centerImage.png"});
            break;
        case WindowBackground::lightBlueFramed: {
            // For a 640 by 960 screen with a header of 77.44 the edge is 19.2: the centre starts
            // at 96.64 and is 844.16 high, ending at 940.8, where the bottom edge begins. The
            // minimum of 1 keeps the centre's height positive on a very short screen.
            const double edge = W() * 0.03;
            createImage({.group = made.group, .x = W() / 2, .y = top, .anchor_y = 0, .scale_x = W(), .scale_y = edge,
                         .file = "images/backgrounds/lightBlue/topImage.png"});
            createImage({.group = made.group, .x = W() / 2, .y = top + edge, .anchor_y = 0, .scale_x = W(),
                         .scale_y = std::max(1.0, H() - top - 2 * edge), .file = "images/backgrounds/lightBlue/centerImage.png"});
            createImage({.group = made.group, .x = W() / 2, .y = H() - edge, .anchor_y = 0, .scale_x = W(), .scale_y = edge,
                         .file = "images/backgrounds/lightBlue/bottomImage.png"});
            break;
        }
    }
}

// The back handler made in show() calls this virtually, so an override changes what the button
// closes without rebuilding the frame.
void MenuBase::closeByBack() { services().port<Navigation>().closeMenu(); }

void UniqueMenuBase::show(const nlohmann::json& data) {
    MenuBase::show(data);
    guard("UniqueMenuBase:show", [&] {
        // Waits for the base's show to set showFlag, so a screen that was never shown does not
        // change the order of its layer.
        if (showFlag && interface && interface->group) interface->group->toFront();
    });
}

void UniqueMenuBase::closeByBack() { services().port<Navigation>().closeUniqueMenu(); }

}  // namespace client
