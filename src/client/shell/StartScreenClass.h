#pragma once
#include <memory>
#include <optional>

#include "client/uikit/ScreenClass.h"
#include "client/shell/ProgressBarClass.h"
#include "engine/display/Image.h"

namespace client {

// `startScreen`: covers the display from start-up, and again from every tear-down, until the login
// answer has built the session; its bar follows the download of the login answer.
class StartScreenClass : public ScreenClass {
public:
    // The screen with its bar at 0, or nothing after a reported failure.
    static std::shared_ptr<StartScreenClass> create();

    // Advances the bar by `percent` (3 when absent), capped at 100.
    void progress(std::optional<double> percent = std::nullopt);
    double currentValue() const;
    void remove() override;

    struct Interface {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> bg, logo;
        std::shared_ptr<ProgressBarClass> progress;
    } interface;

private:
    void showValue();
};

}  // namespace client
