#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TownDoubles.h"
#include "client/Globals.h"
#include "client/Platform.h"
#include "client/link/SessionHarness.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/town/InstallTown.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/input/Input.h"
#include "engine/services/testing/MemoryFiles.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client::testing {

// Every text under `group`, depth first.
inline std::vector<std::string> textsUnder(const engine::Group& group) {
    std::vector<std::string> texts;
    for (const auto& child : group.children()) {
        if (child->kind() == engine::NodeKind::Text) texts.push_back(std::static_pointer_cast<engine::Text>(child)->text());
        if (auto* inner = engine::Group::from(child.get())) {
            auto more = textsUnder(*inner);
            texts.insert(texts.end(), more.begin(), more.end());
        }
    }
    return texts;
}

// A logged-in player on a stage of the shipped resource directory (no art: every picture is a
// placeholder of its manifest size) with the shipped game data, the recording subsystems and the
// process-wide USER, DATA and CONSTANT the screens read.
class TownFixture : public SessionHarness {
protected:
    explicit TownFixture(double width = 640, double height = 1136) : width_(width), height_(height) {}

    void SetUp() override {
        config_data._W = width_;
        config_data._H = height_;
        engine::StageSettings settings;
        settings.width = width_;
        settings.height = height_;
        stage = std::make_unique<engine::Stage>(loop, settings);
        // The harness installed the loop, clock, HTTP and credentials; the screens add the stage.
        Platform& services = client::services().platform;
        services.stage = stage.get();
        services.keyboard = &keyboard;
        services.files = &files;
        CONSTANT = std::make_shared<ConstantClass>(width_, height_);

        std::ifstream shipped(BRENVALE_GAME_DATA);
        std::stringstream text;
        text << shipped.rdbuf();
        json reply = loginReply();
        reply["globalData"] = json::parse(text.str());
        reply["data"]["hero"] = {{"heroId", "1"}, {"heroLevel", 1}, {"exp", 0}};
        installTown();
        bootAndLogIn(reply);
        client::networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
        setErrorReporter([this](std::string_view label, std::string_view text) {
            errors.push_back(std::string(label) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        setErrorReporter({});
        client::USER.reset();
        client::networkManager.reset();
        client::DATA = json::object();
        CONSTANT.reset();
        Platform& services = client::services().platform;
        services.stage = nullptr;
        services.keyboard = nullptr;
        services.files = nullptr;
        stage.reset();
        config_data = ConfigurationValues{};
    }

    json& user() { return USER->fields; }
    void touch(const std::string& phase, double x, double y) { stage->input().injectTouch(engine::touchPhaseNamed(phase), x, y); }
    // The bodies sent so far on `route`, without the session's userId and verifyHash.
    std::vector<json> payloads(const std::string& route) {
        std::vector<json> found;
        for (const SentRequest* request : sent(route)) {
            json body = request->body;
            body.erase("userId");
            body.erase("verifyHash");
            found.push_back(body);
        }
        return found;
    }
    // A tap in the middle of a control.
    void press(const engine::DisplayObject& control) {
        const auto box = control.contentBounds();
        touch("began", (box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
        touch("ended", (box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) loop.advance(clock, 33);
    }

    TownDoubles doubles;
    engine::KeyboardFocus keyboard;
    engine::MemoryFiles files;
    std::unique_ptr<engine::Stage> stage;
    std::vector<std::string> errors;

private:
    double width_, height_;
};

}  // namespace client::testing
