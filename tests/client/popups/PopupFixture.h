#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "support/PortDoubles.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/services/testing/MemoryFiles.h"

namespace client::test {

// A 640 × 1136 stage on the manual clock with `CONSTANT`, installed as the client's platform; every
// guarded failure lands in `errors` ("label: text") and every click sound in `clicks`.
class PopupFixture : public ::testing::Test {
protected:
    static constexpr double kW = 640, kH = 1136;

    PopupFixture() {
        config_data._W = kW;
        config_data._H = kH;
        recordErrors();
        useResourceDir(BRENVALE_DEFAULT_ASSETS);
        ports.playSound = [this](const std::string& name) { clicks += name == "buttonClick"; };
    }
    // Guarded failures land in `errors` (again after something, as the server link does, put its own
    // reporter in place).
    void recordErrors() {
        setErrorReporter([this](std::string_view label, std::string_view text) {
            errors.push_back(std::string(label) + ": " + std::string(text));
        });
    }
    // A fresh stage (and `CONSTANT`, whose button sheet is read from it) over that resource directory.
    void useResourceDir(const std::filesystem::path& resourceDir) {
        CONSTANT.reset();
        engine::StageSettings settings{kW, kH};
        settings.resourceDir = resourceDir;
        stage = std::make_unique<engine::Stage>(loop, settings);
        Platform services;
        services.loop = &loop;
        services.clock = &clock;
        services.stage = stage.get();
        services.files = &files;
        setPlatform(services);
        CONSTANT = std::make_shared<ConstantClass>(kW, kH);
    }
    ~PopupFixture() override {
        globalGroup = {};
        popupStencils().clear();
        CONSTANT.reset();
        stage.reset();
        setErrorReporter({});
        setPlatform({});
        config_data = ConfigurationValues{};
    }

    std::shared_ptr<PopupClass> open(PopupOptions options) {
        auto popup = PopupClass::create(std::move(options));
        EXPECT_TRUE(popup) << (errors.empty() ? "" : errors.back());
        return popup;
    }
    // Taps the middle of `object` (stage coordinates): whatever is topmost there takes the touch.
    void tapObject(const engine::Handle<engine::DisplayObject>& object) {
        ASSERT_TRUE(object);
        const auto centre = object->contentBounds().centre();
        stage->input().tap(centre.x, centre.y);
    }
    void advance(int64_t ms) { loop.advance(clock, ms); }

    engine::ManualClock clock;
    engine::EventLoop loop{clock};
    engine::MemoryFiles files;
    std::unique_ptr<engine::Stage> stage;
    std::vector<std::string> errors;
    int clicks = 0;
    PortDoubles ports{false};  // sound and navigation; the popups are the real service
};

}  // namespace client::test
