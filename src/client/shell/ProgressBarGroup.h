#pragma once
#include <memory>

#include "client/uikit/KitButton.h"
#include "client/uikit/KitGroup.h"
#include "client/uikit/ThreeSlice.h"

namespace client {

class ProgressBarClass;

// Mirrors a running process of the process panel: a two-layer panel with the process's timed bar
// and the accelerate button that opens the speed-up list for it.
class ProgressBarGroup : public KitGroup {
public:
    engine::Handle<engine::Image> mainBackgroundTop, mainBackgroundCenter, mainBackgroundBottom;
    engine::Handle<engine::Image> secondBackgroundTop, secondBackgroundCenter, secondBackgroundBottom;
    engine::Handle<KitButton> accelerateButton;
    std::shared_ptr<ProgressBarClass> progressBar;
};

}  // namespace client
