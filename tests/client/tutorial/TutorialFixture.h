#pragma once
// The whole client on the manual clock, logged in to an account in the tutorial, against a scripted
// server that answers the lesson's requests the way the game server does: a construction and its
// free speed-up, the quest's trophies, a training and its item, the lesson's march, its turn home and
// report, the name check and the name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/ports/TutorialMap.h"
#include "client/tutorial/TutorialClass.h"
#include "engine/display/Stage.h"
#include "engine/widgets/TextField.h"
#include "engine/input/Input.h"
#include "support/ClientHarness.h"

namespace client::testing {

using nlohmann::json;

class TutorialFixture : public ::testing::Test {
protected:
    explicit TutorialFixture(int width = 640, int height = 1136) : width_(width), height_(height) {}

    // Logs in with `count` phases done (nothing: no tutorialFlag) after `tweak` changed the login's data.
    void logIn(std::optional<int> count, const std::function<void(json& data)>& tweak = {});
    TutorialClass& tm() { return *tutorialManager(); }
    json& user() { return USER->fields; }

    // `ms` of frames.
    void run(int64_t ms);
    bool holeShown() const;
    engine::Bounds holeBox() const;
    // A tap in the middle of the hole (after the speech's continue, when one shows).
    void touchHole();
    // A press of the hidden corner held for `ms`.
    void holdCorner(int64_t ms);
    TutorialMap& lessonMap() { return services().port<TutorialMap>(); }
    // The speech popup's continue button.
    bool pressContinue();
    bool speechShown() const;
    // The speech popup's frame (with the king) on the screen, and its title and text.
    std::optional<engine::Bounds> speechBox() const;
    std::pair<std::string, std::string> speechTexts() const;
    // A part of the shown speech by its name ("tutorialHeroImage", "mainTitle", "question", "continue").
    std::optional<engine::Bounds> speechPart(const std::string& name) const;
    // Run after every frame of run() while set.
    std::function<void()> eachFrame;
    // The phases stored with "setTutorialPhase", in order.
    std::vector<int> stored() const;
    std::vector<json> bodies(const std::string& route) const;
    // The name form's text field (its edits send the editing events a keyboard would).
    engine::TextField* nameField();
    // The mail's report of the lesson's march, in the record and as the server sends it.
    static json report();

    std::unique_ptr<support::ClientHarness> client;
    // The server's side of the lesson.
    bool answerConstruction = true, answerTrophies = true, answerTraining = true, answerMarch = true;
    // The march's item brings it to the field at once (else it only shortens the way).
    bool marchSpeedUpEnds = true;
    std::vector<std::string> takenNames{"Артур"};
    int trainings = 0, marches = 0;
    json queue = json::array();

private:
    void answerRoutes();
    int width_, height_;
};

}  // namespace client::testing
