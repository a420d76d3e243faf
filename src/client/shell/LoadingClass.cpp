/*
 * Builds the dimming overlay and its spinner once, hidden, and from then on only toggles them.
 * Shows and hides both go through loading, which first drops the pending automatic hide and, on a
 * show, arms a new one, so the wait counts from the latest show. The timer ends in
 * emergencyShutdown, which clears the same two flags and hides the group. The group's isVisible
 * alone decides whether the overlay counts as shown.
 */
#include "client/shell/LoadingClass.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "engine/display/Stage.h"

namespace client {

std::shared_ptr<LoadingClass> LoadingClass::create() {
    return guard("LoadingClass:__construct", [] {
        auto overlay = std::make_shared<LoadingClass>();
        engine::Stage& screen = stage();
        const double W = config_data._W, H = config_data._H;
        overlay->interface.group = screen.newGroup();
        overlay->interface.group->name = "loadingOverlay";
        overlay->interface.group->isVisible = false;

        auto background = screen.newRect(overlay->interface.group.get(), W, H);
        background->x = W / 2;
        background->y = H / 2;
        background->setFillColor(0, 0, 0);
        background->alpha = 0.6;
        // Returning true reports the touch as handled, so it does not reach what lies beneath.
        background->addTouchListener([](const engine::TouchEvent&) { return true; });
        overlay->interface.background = background;

        engine::SpinnerOptions spinner;
        spinner.at.x = W / 2;
        spinner.at.y = H / 2;
        spinner.width = 128;
        spinner.height = 128;
        spinner.sheet = screen.newImageSheet("images/loader/clock.png", 128, 128, 1);
        spinner.deltaAngle = 10;
        spinner.incrementEvery = 20;
        overlay->interface.spinner =
            overlay->interface.group->insert(std::make_shared<engine::Spinner>(screen, std::move(spinner)));
        // The base works through its own record when it clears or removes, so it needs the group
        // as well as the struct declared here.
        overlay->RootClass::interface = client::Interface{overlay->interface.group};
        return overlay;
    });
}

bool LoadingClass::shown() const {
    const auto* group = interface.group.get();
    return group != nullptr && group->isVisible;
}

void LoadingClass::hideOverlay() {
    // A second hide, or one without a group, ends here and does not stop the spinner again.
    if (!shown()) return;
    interface.group->isVisible = false;
    if (auto* spinner = interface.spinner.get()) spinner->stop();
}

void LoadingClass::cancelAutomaticHide() {
    // With no loop on the platform there is nothing to cancel, but the id is forgotten either way.
    if (loadingTimer && platform().loop) loop().cancel(*loadingTimer);
    loadingTimer.reset();
}

void LoadingClass::loading(bool show) {
    guard("LoadingClass:loading", [&] {
        flag = show;
        showFlag = show;
        cancelAutomaticHide();
        if (!show) {
            hideOverlay();
            return;
        }
        // A show while already shown leaves the spinner and the stacking order alone and only
        // restarts the wait below.
        if (!shown()) {
            interface.group->isVisible = true;
            if (auto* spinner = interface.spinner.get()) spinner->start();
            interface.group->toFront();
        }
        // Bound to the overlay itself: the tear-down makes a new one, and a hide of the old one that
        // comes due afterwards finds nothing to hide.
        loadingTimer = after(kAutomaticHideMs, [this] {
            guard("LoadingClass.emergencyShutdown", [this] { emergencyShutdown(); });
        });
    });
}

void LoadingClass::emergencyShutdown() {
    guard("LoadingClass.emergencyShutdown", [&] {
        flag = false;
        showFlag = false;
        hideOverlay();
        cancelAutomaticHide();
    });
}

void LoadingClass::remove() {
    cancelAutomaticHide();
    if (auto* group = interface.group.get()) group->removeSelf();
    ScreenClass::remove();
}

}  // namespace client
