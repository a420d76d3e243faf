#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/popups/DefaultFullWindowPopupClass.h"

namespace client {

// How helping allies' running work earns the alliance's two currencies, loyalty points above talant
// points. Option: {"mainTitle": "Помощь альянса"} (a blank title when absent).
class LoyaltyAndTalantsPointsInfoFullWindowPopupClass : public DefaultFullWindowPopupClass {
public:
    void fillBody(const nlohmann::json& options) override;
    // One currency line: "images/itemDiv/<key>Image.png" and the text of `key`.
    engine::Handle<KitGroup> createLevelLineInfo(const std::string& key);
};

}  // namespace client
