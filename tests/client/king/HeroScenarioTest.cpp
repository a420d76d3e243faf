// The logged-in client on the manual clock: the header's king button opens the profile from the screen
// registry, and the profile's buttons open the real popups and send-march window; a free name is applied.
#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/hud/HeaderButtons.h"
#include "client/hud/HeaderClass.h"
#include "client/king/HeroMenuClass.h"
#include "client/map/MarchClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "support/ClientHarness.h"

namespace client::testing {
namespace {

using nlohmann::json;

void tapOn(support::ClientHarness& client, engine::DisplayObject& node) {
    const auto centre = node.contentBounds().centre();
    client.stage.input().tap(centre.x, centre.y);
}

json bodyOf(const support::ScriptedRequest* request) {
    json p = request ? request->json : json();
    if (p.is_object()) {
        p.erase("userId");
        p.erase("verifyHash");
    }
    return p;
}

TEST(HeroScenario, TheKingButtonOpensTheProfileWhoseButtonsOpenTheRewardPopupTheMarchAndTheChangeWindows) {
    support::ClientHarness client;
    client.device.environmentName = "device";  // a native name field, not the simulator's box
    client.answerLoginsAndQueues();
    json login = support::ClientHarness::loginAnswer();
    login["p"]["data"]["hero"] = {{"heroId", "1"}, {"heroLevel", 2}, {"exp", 10}, {"status", 2}, {"reward", 100},
                                  {"captorId", "8"}, {"captorName", "Мордред"}, {"captorX", 13}, {"captorY", 14}};
    client.server.onRoute("setReward", json{{"f", "setRewardResponse"}, {"p", {{"reward", 101}}}});
    login["p"]["data"]["bonusesItems"]["14"] = {{"id", "14"}, {"count", 1}};
    client.server.onRoute("auth", login);
    client.server.onRoute("checkLoginUnique", json{{"f", "checkLoginUniqueResponse"}, {"p", {{"result", true}}}});
    client.server.onRoute("useItem", json{{"f", "useItem"},
                                          {"p", {{"itemData", {{"itemId", "14"}, {"itemType", "bonusesItems"}}},
                                                 {"result", {{"itemId", "14"}, {"login", "Мерлин"}}}}}});
    client.boot();
    client.advance(2000);
    ASSERT_TRUE(USER && USER->loggedIn());
    auto* header = dynamic_cast<HeaderClass*>(&services().port<Header>());
    ASSERT_TRUE(header && header->heroButton);

    tapOn(client, *header->heroButton->background);
    auto* menu = dynamic_cast<HeroMenuClass*>(services().port<Navigation>().shownMenu());
    ASSERT_NE(menu, nullptr) << "the registry's king's profile";
    EXPECT_TRUE(menu->showFlag);
    ASSERT_EQ(menu->bottomMenuFlag, 0) << "a king in prison shows the captivity panel";

    // The reward popup: one silver more than offered, sent as the amount added.
    tapOn(client, *menu->setRewardButton);
    ASSERT_TRUE(client.stage.input().tapNamed("rightArrow"));
    ASSERT_TRUE(client.stage.input().tapNamed("setReward"));
    client.advance(100);
    EXPECT_EQ(bodyOf(client.server.lastRequest("setReward")), json({{"reward", 1}}));
    EXPECT_EQ(engine::records::number(USER->fields["hero"]["reward"]), 101);
    EXPECT_EQ(menu->captiveReward->text(), "101") << "the answer redraws the reward line";
    if (menu->setRewardPopup && menu->setRewardPopup->isOpen()) menu->setRewardPopup->close();
    client.advance(100);

    // The rescue march: the send-march window on the captor's castle.
    tapOn(client, *menu->rescueMarchButton);
    auto* march = dynamic_cast<MarchClass*>(services().port<Navigation>().shownUniqueMenu());
    ASSERT_NE(march, nullptr);
    EXPECT_EQ(march->target.x, 13);
    EXPECT_EQ(march->target.y, 14);
    EXPECT_EQ(march->target.name, "Мордред");
    services().port<Navigation>().closeUniqueMenu();
    client.advance(100);

    // The change-king popup leads to the rename window.
    tapOn(client, *menu->changeAvatarLoginButton);
    ASSERT_TRUE(client.stage.input().tapNamed("changeLoginButton"));
    EXPECT_TRUE(menu->changeLoginAvatarMenu);
    auto field = menu->loginInput.textField();
    ASSERT_TRUE(field);
    field->insertText("  Мерлин  ");
    client.advance(100);
    EXPECT_EQ(bodyOf(client.server.lastRequest("checkLoginUnique")), json({{"login", "Мерлин"}}));

    // Applied once the name is free: the shop's answer to the item renames the king and closes the window.
    client.advance(200);
    auto apply = menu->changeButton.lock();
    ASSERT_TRUE(apply);
    tapOn(client, *apply);
    client.advance(200);
    EXPECT_EQ(bodyOf(client.server.lastRequest("useItem")),
              json({{"itemId", "14"}, {"itemType", "bonusesItems"}, {"additionalData", {{"login", "Мерлин"}}}}));
    EXPECT_EQ(USER->fields["login"], "Мерлин");
    EXPECT_FALSE(menu->changeLoginAvatarMenu) << "the rename window closes with the new name";
}

}  // namespace
}  // namespace client::testing
