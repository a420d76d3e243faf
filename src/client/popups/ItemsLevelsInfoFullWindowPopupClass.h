#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/popups/DefaultFullWindowPopupClass.h"

namespace client {

// The six quality levels of crafted clothes, materials, crystals and rituals, best first, under a
// description the opener chooses. Options (all optional):
//   {"mainTitle": "Объединение кристаллов", "descTitle": "…", "levelImageType": "round" | "shield"}
//   DefaultFullWindowPopupClass::open<ItemsLevelsInfoFullWindowPopupClass>(options);
class ItemsLevelsInfoFullWindowPopupClass : public DefaultFullWindowPopupClass {
public:
    void fillBody(const nlohmann::json& options) override;
    // One level line: the level's mark "images/items/levels/<levelImageType><level>.png" and its name.
    engine::Handle<KitGroup> createLevelLineInfo(const std::string& level);

    std::string descTitle = " ";
    std::string levelImageType = "round";
};

}  // namespace client
