#pragma once

#include <nlohmann/json_fwd.hpp>

#include "client/popups/DefaultFullWindowPopupClass.h"
#include "client/uikit/ScrollView.h"

namespace client {

// The gods' help's level table: what a day's visit gives at each level, with the gods' help in
// effect (twice the points) and without, the player's level in teal. Opened from the gods' help
// window with {"level": "3"}; without a level no row stands out.
class GodsHelpInfoFullWindowPopupClass : public DefaultFullWindowPopupClass {
public:
    void fillBody(const nlohmann::json& options) override;
    void fillScroll();
    // The row of `level`, not yet in the table; empty after a reported failure.
    engine::Handle<KitGroup> createOneBonusGroup(int level);

    double level = 0;
    engine::Handle<ScrollView> scroll;
    double tableHeight = 0;
};

}  // namespace client
