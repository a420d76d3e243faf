#pragma once
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"

namespace client {

// A shown window frame (WindowInterface) lays a white box over the whole screen, so nothing painted
// before it shows; yet what moves there (the town's clouds and animations, the header's values, the
// process panel's bars and descriptions) kept the window renderer walking, drawing and sending frames
// that showed nothing new. While a window covers them, the display layers under its own and the
// groups put under the windows with `beneath` are hidden: the same pixels, and a still menu over a
// lively town is a still screen. The cover owns these groups' visibility (a holder nobody else
// shows or hides); covers are counted, so a unique menu over a menu keeps them hidden until both go.
class WindowCover {
public:
    // Hides what the shown `frame` covers: the display layers below `layer` and every group put
    // beneath that paints before the frame.
    WindowCover(const engine::DisplayObject& frame, int layer);
    ~WindowCover();
    WindowCover(const WindowCover&) = delete;
    WindowCover& operator=(const WindowCover&) = delete;

    // Puts `group` under the windows that paint after it.
    static void beneath(const engine::Handle<engine::Group>& group);

private:
    std::vector<engine::Handle<engine::Group>> covered_;
};

}  // namespace client
