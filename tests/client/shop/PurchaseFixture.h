#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/GoldStore.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/ShellSession.h"
#include "client/shop/BuyGoldButtonClass.h"
#include "client/shop/InstallGoldStore.h"
#include "client/shop/PurchaseClass.h"
#include "client/town/TownFixture.h"
#include "engine/services/DesktopStore.h"
#include "engine/services/testing/ScriptedStore.h"

namespace client::testing {

// A logged-in player on a stage with the display layers, the busy overlay and the shipped game data
// (its five gold packs), the gold store's answer installed and a scripted store as the platform's;
// each test makes the store object and the gold button with the login's own steps.
class PurchaseFixture : public TownFixture {
protected:
    using TownFixture::TownFixture;

    void SetUp() override {
        installGoldStore();  // before the login: the link takes its answer
        TownFixture::SetUp();
        installGoldStoreSessionSteps();  // in place of the harness's recorders
        makeDisplayLayers();
        L = LoadingClass::create();
        services().platform.store = &scripted;
        user()["resources"]["6"]["value"] = 120;
    }
    void TearDown() override {
        removeSessionViews();
        services().uninstall<GoldStore>();
        services().platform.store = nullptr;
        L.reset();
        for (auto& layer : globalGroup) layer = {};
        TownFixture::TearDown();
    }

    // The login's two steps, in their order.
    std::shared_ptr<PurchaseClass> makeStore() {
        services().sessionSteps.run(SessionStep::makeGoldButton);
        services().sessionSteps.run(SessionStep::makeGoldStore);
        return goldStoreObject();
    }
    std::shared_ptr<BuyGoldButtonClass> goldButton() { return std::dynamic_pointer_cast<BuyGoldButtonClass>(buyGoldButton); }

    // A store report as the platform hands it over.
    static json purchased(const std::string& identifier, const std::string& product = "brenvale_gold5") {
        return {{"state", "purchased"}, {"productIdentifier", product}, {"identifier", identifier},
                {"receipt", "receipt-of-" + identifier}, {"signature", "sig"}, {"date", "1700000000"}};
    }
    std::vector<json> forwarded() { return payloads("makePurchase"); }
    void acknowledge(const SentRequest& request) {
        answer(request, json{{"f", "makePurchaseResponse"}, {"p", {{"result", true}}}});
        loop.advance(clock, 1);
    }
    std::vector<std::string> transactionLogLines() const {
        std::vector<std::string> lines;
        const std::string text = files.documents.count(PurchaseClass::kTransactionLog)
                                     ? files.documents.at(PurchaseClass::kTransactionLog)
                                     : std::string();
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    engine::ScriptedStore scripted;
};

}  // namespace client::testing
