#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ScreenDoubles.h"
#include "StencilFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/uikit/KitConstants.h"

namespace client::testing {
namespace {

using nlohmann::json;
using ::testing::IsEmpty;

class PopupAnswersTest : public StencilFixture {
protected:
    PopupAnswersTest() { services().navigation.install(navigation); }
    std::shared_ptr<NavigationLog> navigation = std::make_shared<NavigationLog>();
};

TEST_F(PopupAnswersTest, AnInvitationTellsTheShownAllianceScreenAndSaysItWasSentEitherWay) {
    HookedScreen alliance;
    for (ScreenClass* shown : {static_cast<ScreenClass*>(&alliance), static_cast<ScreenClass*>(nullptr)}) {
        SCOPED_TRACE(shown ? "alliance screen shown" : "no screen shown");
        navigation->menu = shown;
        json p = {{"userId", 12}, {"login", "Берта"}, {"id", 44}};
        network->responses.call("allianceInviteCreateResponse", p);
        EXPECT_EQ(named("mainTitle")->text(), translate("inviteSend"));
        EXPECT_EQ(named("question")->text(), translate("inviteSend"));
        EXPECT_EQ(named<KitButton>("button1")->_label->text(), translate("ok"));
        ASSERT_TRUE(tapNamed("button1"));
        EXPECT_EQ(named("popup"), nullptr) << "the button only closes it";
    }
    EXPECT_EQ(alliance.calls, (std::vector<json>{{{"allianceInviteCreateResponse", {{"userId", 12}, {"login", "Берта"},
                                                                                     {"id", 44}}}}}));
    EXPECT_THAT(errors, IsEmpty());
}

json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

TEST_F(PopupAnswersTest, TheStandInsProfileOpensAWholeWindowOverTheShippedGameData) {
    DATA = readJson(BRENVALE_GAME_DATA);
    auto answer = readJson(std::string(BRENVALE_STANDIN_FIXTURES) + "/getUserProfile.json");
    ASSERT_EQ(answer["f"], "getUserProfileResponse");
    network->responses.call("getUserProfileResponse", answer["p"]);
    auto* root = named<UserPowerMenuRootGroup>("userPowerMenu");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->window->ownPlayer);
    EXPECT_EQ(root->window->values.size(), 4u + 4 + 4 + 8 + 5 + 1) << "header, power, ratings, combat, help, various";
    EXPECT_NE(named<KitButton>("CoordinatsButton"), nullptr);
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
