#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KitArt.h"
#include "support/PortDoubles.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/services/testing/MemoryFiles.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client::test {

// A stage of `width` × `height` on the manual clock with the kit's art, installed as the client's
// platform with files in memory and `CONSTANT`, every guarded failure collected in `errors`
// ("label: text").
class KitFixture : public ::testing::Test {
protected:
    explicit KitFixture(double width = 640, double height = 1136) {
        config_data._W = width;
        config_data._H = height;
        engine::StageSettings settings;
        settings.width = width;
        settings.height = height;
        settings.resourceDir = art().root();
        stage = std::make_unique<engine::Stage>(loop, settings);
        Platform services;
        services.loop = &loop;
        services.clock = &clock;
        services.stage = stage.get();
        services.keyboard = &keyboard;
        services.files = &files;
        setPlatform(services);
        collectErrors();
        CONSTANT = std::make_shared<ConstantClass>(width, height);
    }
    ~KitFixture() override {
        setErrorReporter({});
        CONSTANT.reset();
        stage.reset();
        setPlatform({});
        config_data = ConfigurationValues{};
    }

    // Guarded failures go to `errors` (again, after something installed its own reporter).
    void collectErrors() {
        setErrorReporter([this](std::string_view label, std::string_view text) {
            errors.push_back(std::string(label) + ": " + std::string(text));
        });
    }
    void touch(const std::string& phase, double x, double y) {
        stage->input().injectTouch(engine::touchPhaseNamed(phase), x, y);
    }
    void advance(int64_t ms) { loop.advance(clock, ms); }

    static const KitArt& art() {
        static const KitArt shared("shared");
        return shared;
    }
    PortDoubles ports;  // the kit's reach into other subsystems
    engine::KeyboardFocus keyboard;
    engine::MemoryFiles files;
    engine::ManualClock clock;
    engine::EventLoop loop{clock};
    std::unique_ptr<engine::Stage> stage;
    std::vector<std::string> errors;
};

}  // namespace client::test
