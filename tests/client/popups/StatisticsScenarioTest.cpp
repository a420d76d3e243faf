/*
 * Runs the whole client against canned server answers and follows the statistics window from a tap
 * to its closing. Answers are registered before the boot, so that every later request for those
 * routes has one ready. Time moves on only through advance(), which lets answers arrive and the
 * windows update. The open windows are collected again from the stage after each change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/hud/HeaderClass.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/ports/Header.h"
#include "engine/input/Input.h"
#include "support/ClientHarness.h"
#include "support/BuildPaths.h"

namespace client::testing {
namespace {

using nlohmann::json;

// A missing file leaves the text empty, and parsing that throws, so the test stops here and not at
// a later check.
json standInAnswer(const std::string& route) {
    std::ifstream in(support::paths::standinFixtures() + "/" + route + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Returns plain pointers that own nothing and hold only while the windows stay open. Roots whose
// window is already gone are skipped.
std::vector<UserPowerMenuClass*> windows(engine::Stage& stage) {
    std::vector<UserPowerMenuClass*> found;
    for (const auto& object : stage.allObjects())
        if (auto* root = dynamic_cast<UserPowerMenuRootGroup*>(object.get()); root && root->window)
            found.push_back(root->window.get());
    return found;
}

// The logged-in client against the stand-in's answers: the header's power button opens the own
// statistics in the popups' layer and asks for the ratings, whose places it shows; a profile answer
// opens another player's window over it.
TEST(StatisticsScenario, ThePowerButtonOpensTheOwnStatisticsAndAProfileAnswerAnotherPlayers) {
    support::ClientHarness client;
    client.answerLoginsAndQueues();
    client.server.onRoute("getUserRating", standInAnswer("getUserRating"));
    client.server.onRoute("getUserProfile", standInAnswer("getUserProfile"));
    client.boot();
    client.advance(2000);
    ASSERT_TRUE(USER && USER->loggedIn());
    // The cast is done on a pointer, so another kind of header gives null for the next check
    // instead of an exception.
    auto* header = dynamic_cast<HeaderClass*>(&services().port<Header>());
    ASSERT_NE(header, nullptr);

    const auto plate = header->userPowerButton->children().front()->contentBounds().centre();
    client.stage.input().tap(plate.x, plate.y);
    auto shown = windows(client.stage);
    // No time has passed since the tap: the window opens at once, and its ratings follow after the
    // advance below.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->ownPlayer);
    EXPECT_EQ(shown[0]->interface->group->parent(), globalGroup[3].get());
    client.advance(100);
    EXPECT_EQ(shown[0]->values.at("ratingspower")->text(), " 12") << "the stand-in's place, shown the next frame";
    ASSERT_TRUE(client.screenshot(::testing::TempDir() + "client-statistics-own.png"));

    // The same canned profile answers whatever id is sent.
    networkManager->send({{"route", "getUserProfile"}, {"p", {{"profileUserId", 8}}}});
    client.advance(100);
    shown = windows(client.stage);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1]->ownPlayer);
    EXPECT_NE(shown[1]->CoordinatsButton.get(), nullptr);
    ASSERT_TRUE(client.screenshot(::testing::TempDir() + "client-statistics-other.png"));
    std::cout << "screenshots: " << ::testing::TempDir() << "client-statistics-*.png\n";

    // Both windows are open here, and one tap must close just one of them.
    ASSERT_TRUE(client.stage.input().tapNamed("closeButton"));
    EXPECT_EQ(windows(client.stage).size(), 1u);
}

}  // namespace
}  // namespace client::testing
