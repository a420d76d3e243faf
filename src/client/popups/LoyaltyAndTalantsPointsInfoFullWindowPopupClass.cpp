/*
 * Fills a full-screen window with two explanations and a line for each of two currencies. The
 * shared pieces stack these blocks through `heightFromLine`, which createHeader has to set first.
 */
#include "client/popups/LoyaltyAndTalantsPointsInfoFullWindowPopupClass.h"

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/popups/FullWindowPieces.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"

namespace client {

void LoyaltyAndTalantsPointsInfoFullWindowPopupClass::fillBody(const nlohmann::json& options) {
    guard("LoyaltyAndTalantsPointsInfoFullWindowPopupClass:fillBody", [&] {
        mainTitle = fullwindow::option(options, "mainTitle", " ");
        createHeader();
        fullwindow::description(*this, translate("allianceHelpFullWindowPopupDesc"), config_data._W * 0.129);
        // The first description has already moved `heightFromLine` past its own text, so this one
        // starts right under it.
        fullwindow::description(*this, translate("allianceHelpFullWindowPopupDescTwo"), heightFromLine);
        fullwindow::subtitle(*this, translate("allianceCurrency"));
        for (const char* key : {"loyaltyPrice", "talantsPrice"}) fullwindow::addLine(*this, createLevelLineInfo(key));
    });
}

engine::Handle<KitGroup> LoyaltyAndTalantsPointsInfoFullWindowPopupClass::createLevelLineInfo(const std::string& key) {
    return guard("LoyaltyAndTalantsPointsInfoFullWindowPopupClass:createLevelLineInfo", [&] {
        // The key serves twice: "loyaltyPrice" names both loyaltyPriceImage.png and the text to
        // translate.
        return fullwindow::pictureLine(*this, "images/itemDiv/" + key + "Image.png", translate(key));
    });
}

}  // namespace client
