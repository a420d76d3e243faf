#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/ports/Popups.h"
#include "support/PortDoubles.h"
#include "support/ScreenFixture.h"

namespace client::testing {

// The shared display at 640 × 1136 over the shipped resource directory, with the real popup service
// and every click sound counted in `clicks`.
class PopupFixture : public ScreenFixture {
protected:
    static constexpr double kW = 640, kH = 1136;

    PopupFixture() : ScreenFixture(kW, kH) {
        // The popups are the real service: no recording one stands in the slot.
        services().uninstall<Popups>();
        ports.playSound = [this](const std::string& name) { clicks += name == "buttonClick"; };
    }
    // A fresh stage (and `CONSTANT`, whose button sheet is read from it) over that resource directory.
    void useResourceDir(const std::filesystem::path& resourceDir) { useDisplay(kW, kH, resourceDir); }
    ~PopupFixture() override {
        globalGroup = {};
        popupStencils().clear();
    }

    std::shared_ptr<PopupClass> open(PopupOptions options) {
        auto popup = PopupClass::create(std::move(options));
        EXPECT_TRUE(popup) << (errors.empty() ? "" : errors.back());
        return popup;
    }

    int clicks = 0;
    PortDoubles ports{false};  // sound and navigation; the popups are the real service
};

}  // namespace client::testing
