/*
 * Gives a screen test its stage and the means to drive and inspect it. useDisplay builds the stage
 * and hands raw pointers to it, the keyboard and the in-memory files to services().platform;
 * closeDisplay takes them back before the stage is destroyed. In between, frames() moves the
 * manual clock, the touch helpers feed the stage's input, and the remaining helpers check or draw
 * the result.
 */
#include "support/ScreenFixture.h"

#include "engine/render/SurfaceRenderer.h"
#include "support/PlainDrawing.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include "support/BuildPaths.h"

namespace client::testing {

std::vector<std::string> textsUnder(const engine::Group& group) {
    std::vector<std::string> texts;
    for (const auto& child : group.children()) {
        if (child->kind() == engine::NodeKind::Text) texts.push_back(std::static_pointer_cast<engine::Text>(child)->text());
        // A child that is no group gives null here, which ends the descent. Texts come out in
        // child order, with a group's inner texts placed before those of its next sibling.
        if (auto* inner = engine::Group::from(child.get())) {
            auto more = textsUnder(*inner);
            texts.insert(texts.end(), more.begin(), more.end());
        }
    }
    return texts;
}

ScreenFixture::ScreenFixture(double width, double height, std::filesystem::path resourceDir) {
    useDisplay(width, height, std::move(resourceDir));
    recordErrors();
}

ScreenFixture::~ScreenFixture() {
    // The display goes first, so a failure reported during its teardown is still recorded. The
    // reporter captures `this` and must be replaced before the fixture's memory goes.
    closeDisplay();
    setErrorReporter({});
}

void ScreenFixture::useDisplay(double width, double height, std::filesystem::path resourceDir) {
    // Dropped before the stage it was made for is replaced below.
    CONSTANT.reset();
    config_data._W = width;
    config_data._H = height;
    engine::StageSettings settings;
    settings.width = width;
    settings.height = height;
    settings.resourceDir = std::move(resourceDir);
    stage = std::make_unique<engine::Stage>(loop, settings);
    // The harness installed the loop, clock, HTTP and credentials; the screens add the stage.
    Platform& platform = services().platform;
    platform.stage = stage.get();
    platform.keyboard = &keyboard;
    platform.files = &files;
    // Comes last because it reads its button sheet from the stage, which has to be in the platform
    // by then.
    CONSTANT = std::make_shared<ConstantClass>(width, height);
}

void ScreenFixture::closeDisplay() {
    CONSTANT.reset();
    Platform& platform = services().platform;
    platform.stage = nullptr;
    platform.keyboard = nullptr;
    platform.files = nullptr;
    stage.reset();
    config_data = ConfigurationValues{};
}

void ScreenFixture::recordErrors() {
    setErrorReporter([this](std::string_view label, std::string_view text) {
        // The views are copied into a string, as they need not outlive the call.
        errors.push_back(std::string(label) + ": " + std::string(text));
    });
}

json ScreenFixture::shippedGameData() {
    std::ifstream shipped(support::paths::gameData());
    std::stringstream text;
    text << shipped.rdbuf();
    // A file that cannot be opened leaves the text empty, and parsing that throws, so the test
    // stops here rather than logging in without data.
    return json::parse(text.str());
}

void ScreenFixture::logInWithShippedData(json reply) {
    // An explicit empty object counts as empty too, not just the default null.
    if (reply.empty()) reply = loginReply();
    reply["globalData"] = shippedGameData();
    reply["data"]["hero"] = {{"heroId", "1"}, {"heroLevel", 1}, {"exp", 0}};
    bootAndLogIn(std::move(reply));
    recordErrors();
}

void ScreenFixture::frames(int count) {
    // frames(3) is three separate advances of 33 ms, 99 ms in all, not one jump.
    for (int i = 0; i < count; ++i) loop.advance(clock, 33);
}

void ScreenFixture::touch(const std::string& phase, double x, double y) {
    stage->input().injectTouch(engine::touchPhaseNamed(phase), x, y);
}

void ScreenFixture::press(const engine::DisplayObject& control) {
    const auto box = control.contentBounds();
    touch("began", (box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    touch("ended", (box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
}

void ScreenFixture::tapObject(const engine::Handle<engine::DisplayObject>& object) {
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(object);
    const auto centre = object->contentBounds().centre();
    stage->input().tap(centre.x, centre.y);
}

void ScreenFixture::screenshot(const std::string& name) {
    const int w = static_cast<int>(stage->width()), h = static_cast<int>(stage->height());
    support::expectDrawnAsPlainly(*stage, name);
    engine::SurfaceRenderer renderer{w, h};
    renderer.renderFrame(*stage);
    std::string error;
    // The size in the name keeps shots of one screen at several sizes from overwriting each other.
    const std::string path = ::testing::TempDir() + name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
    std::cout << "screenshot: " << path << "\n";
}

void ScreenFixture::expectOnScreen(const engine::DisplayObject& control, const std::string& name) const {
    SCOPED_TRACE(name);
    const auto box = control.contentBounds();
    // On a 640 by 1136 stage, x may run from -1 to 641 and y from 0 to 1137.
    EXPECT_GE(box.xMin, -1);
    EXPECT_LE(box.xMax, stage->width() + 1);
    EXPECT_GE(box.yMin, 0);
    EXPECT_LE(box.yMax, stage->height() + 1);
}

}  // namespace client::testing
