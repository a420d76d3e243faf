#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "client/uikit/GameDesignClass.h"

namespace client {

// `buyGoldButton`: the image button at the top centre, in display layer 3 in front of the header,
// the views, the menus and the bottom bar, that shows the gold held (rounded down) and opens the gold
// store while it is closed. Made at every login after the header; its per-frame refresh runs until
// its group or the player record is gone, and rewrites the text only when the shown number changes.
class BuyGoldButtonClass final : public GameDesignClass {
public:
    // `BuyGoldButtonClass.new({})`: built and refreshing; nothing after a reported failure.
    static std::shared_ptr<BuyGoldButtonClass> create(const nlohmann::json& params);

    void create();
    void updateResourcesValue();
    void enterFrame();
    bool refreshing() const { return frameListener_.has_value(); }

    engine::Handle<engine::Group> group;
    engine::Handle<KitButton> button;
    engine::Handle<engine::Text> resourceValue6;

private:
    std::optional<engine::ListenerId> frameListener_;
    int64_t shownGold_ = std::numeric_limits<int64_t>::min();  // what the text says now
};

}  // namespace client
