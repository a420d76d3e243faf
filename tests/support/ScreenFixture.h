#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "engine/assets/BuiltInAssets.h"
#include "engine/display/Handle.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/input/Input.h"
#include "engine/services/testing/MemoryFiles.h"
#include "engine/widgets/KeyboardFocus.h"
#include "support/SessionHarness.h"
#include "support/TestNamespace.h"

namespace client::testing {

// Every text under `group`, depth first.
std::vector<std::string> textsUnder(const engine::Group& group);

// What every screen test stands on: the session harness (manual clock, services() with recording
// doubles, the scripted link) and a display: a stage of the chosen size over a resource directory,
// installed as the client's platform with files in memory and a keyboard, `config_data` and
// `CONSTANT` made for that size. Every guarded failure lands in `errors` ("label: text").
// A folder's fixture adds only what is its own: its installs, its recording ports, its records.
class ScreenFixture : public SessionHarness {
protected:
    explicit ScreenFixture(double width = 640, double height = 1136,
                           std::filesystem::path resourceDir = engine::builtInAssetsDirectory());
    ~ScreenFixture() override;

    // A fresh stage, and `CONSTANT` (whose button sheet is read from it), of that size over that directory.
    void useDisplay(double width, double height, std::filesystem::path resourceDir = engine::builtInAssetsDirectory());
    // Drops the stage and `CONSTANT` and gives the platform and `config_data` back as they were.
    void closeDisplay();
    // Guarded failures go to `errors` (again, after something such as the link put its own reporter in place).
    void recordErrors();

    // The shipped sample game data.
    static json shippedGameData();
    // Logs in with `reply` (the harness's player when empty) carrying the shipped game data and a
    // level 1 king with no experience; the answers installed before it are the link's.
    void logInWithShippedData(json reply = {});
    json& user() { return USER->fields; }

    void advance(int64_t ms) { loop.advance(clock, ms); }
    // `count` frames of 33 ms.
    void frames(int count);
    void touch(const std::string& phase, double x, double y);
    // A tap in the middle of a control.
    void press(const engine::DisplayObject& control);
    // Taps the middle of `object` (stage coordinates): whatever is topmost there takes the touch.
    void tapObject(const engine::Handle<engine::DisplayObject>& object);
    // Taps the display object named `name` (topmost first); false when nothing by that name is hit.
    bool tapNamed(const std::string& name) { return stage->input().tapNamed(name); }
    // The first shown display object named `name` as a T, or nullptr.
    template <class T = engine::Text>
    T* named(const std::string& name) {
        for (const auto& object : stage->allObjects())
            if (object->name == name && object->isVisible) return dynamic_cast<T*>(object.get());
        return nullptr;
    }

    // Draws the stage headless into the test directory as "<name>-<W>x<H>.png" and prints where, for a look.
    void screenshot(const std::string& name);
    // The control's box lies on the screen, with a pixel's slack at the edges.
    void expectOnScreen(const engine::DisplayObject& control, const std::string& name) const;

    engine::MemoryFiles files;
    engine::KeyboardFocus keyboard;
    std::unique_ptr<engine::Stage> stage;
    std::vector<std::string> errors;
};

}  // namespace client::testing
