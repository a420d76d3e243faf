#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ScreenDoubles.h"
#include "StencilFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/ports/Navigation.h"
#include "client/uikit/KitConstants.h"
#include "support/BuildPaths.h"

namespace client::testing {
namespace {

using nlohmann::json;
using ::testing::IsEmpty;

class PopupAnswersTest : public StencilFixture {
protected:
    PopupAnswersTest() { services().install<Navigation>(navigation); }
    std::shared_ptr<NavigationLog> navigation = std::make_shared<NavigationLog>();
};

// The last argument turns parse exceptions off, so a missing or malformed file gives a discarded
// value instead of an error at this point.
json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

TEST_F(PopupAnswersTest, TheStandInsProfileOpensAWholeWindowOverTheShippedGameData) {
    DATA = readJson(support::paths::gameData());
    auto answer = readJson(support::paths::standinFixtures() + "/getUserProfile.json");
    ASSERT_EQ(answer["f"], "getUserProfileResponse");
    // Calling the handler directly replaces the network: "f" names the response and "p" is its
    // payload.
    network->responses.call("getUserProfileResponse", answer["p"]);
    auto* root = named<UserPowerMenuRootGroup>("userPowerMenu");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->window->ownPlayer);
    // The sum, 26, is spelled out by section so that a failure hints at which one changed.
    EXPECT_EQ(root->window->values.size(), 4u + 4 + 4 + 8 + 5 + 1) << "header, power, ratings, combat, help, various";
    EXPECT_NE(named<KitButton>("CoordinatsButton"), nullptr);
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
