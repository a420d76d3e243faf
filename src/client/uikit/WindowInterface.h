#pragma once
#include "client/uikit/KitButton.h"
#include "client/uikit/KitGroup.h"
#include "engine/display/Rect.h"

namespace client {

// The frame every full screen is built in: a touch blocker and a white background over the whole
// screen, the back button at the top left and the close button at the top right. Screens insert it
// into their own group and build their content in it, on top of these.
class WindowInterface : public KitGroup {
public:
    engine::Handle<engine::Rect> bgNotTouch;
    engine::Handle<engine::Rect> background;
    engine::Handle<KitButton> backButton;
    engine::Handle<KitButton> closeButton;
};

}  // namespace client
