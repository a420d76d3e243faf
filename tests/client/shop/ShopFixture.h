#pragma once
#include <string>
#include <vector>

#include "ShopDoubles.h"
#include "client/link/AnswerContext.h"
#include "client/shop/ItemAnswers.h"
#include "client/town/TownFixture.h"

namespace client::testing {

// The town's fixture (a logged-in player on a stage with the shipped game data) with the item
// folder's answers, recording ports for all it reaches, and stores the tests lay over.
class ShopFixture : public TownFixture {
protected:
    using TownFixture::TownFixture;
    ShopDoubles shop;

    void SetUp() override {
        TownFixture::SetUp();
        if (!network->responses.has("useItem")) registerItemAnswers(AnswerContext(network->responses, *network));
        for (const char* store : {"accelerators", "chests", "resourcesPacks", "bonusesItems"}) user()[store] = json::object();
        user()["resources"]["6"]["value"] = 100;
        CONSTANT->settings["saveBuyByGoldPopup"] = 0;
    }
    // A tap on a button in the middle of it.
    template <class Button>
    void tap(const Button& button) {
        ASSERT_TRUE(button) << "no such button";
        press(*button);
    }
};

}  // namespace client::testing
