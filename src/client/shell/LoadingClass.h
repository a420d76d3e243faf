#pragma once
#include <memory>
#include <optional>

#include "client/uikit/ScreenClass.h"
#include "engine/display/Rect.h"
#include "engine/loop/EventLoop.h"
#include "engine/widgets/Spinner.h"

namespace client {

// `L`, the busy overlay: dims the screen, turns a clock and swallows every touch while slow work
// runs; it hides itself 5000 ms after the last show in case nobody does.
class LoadingClass : public ScreenClass {
public:
    static constexpr int64_t kAutomaticHideMs = 5000;

    // The overlay (hidden), or nothing after a reported failure.
    static std::shared_ptr<LoadingClass> create();

    void loading(bool show);
    // The screen base's show and hide are loading(true) and loading(false).
    void show(const nlohmann::json& data) override { loading(true); }
    void hide() override { loading(false); }
    // The automatic hide.
    void emergencyShutdown();
    void remove() override;

    bool flag = false;
    struct Interface {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Rect> background;
        engine::Handle<engine::Spinner> spinner;
    } interface;
    std::optional<engine::TimerId> loadingTimer;

private:
    bool shown() const;
    void hideOverlay();
    void cancelAutomaticHide();
};

}  // namespace client
