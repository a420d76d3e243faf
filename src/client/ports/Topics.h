#pragma once
#include "client/uikit/ScreenClass.h"

namespace client {

// A topic is a small listener interface that the subsystem owning it declares beside its port
// (`ports/<Subsystem>Topics.h`); a screen offers the topic by deriving from it as well as from
// ScreenClass. Answers deliver to the screen the rule names (the shown menu, or a unique menu):
//
//   struct ItemCountTopic {
//       virtual ~ItemCountTopic() = default;
//       virtual void updateItemCount(nlohmann::json& p) = 0;
//   };
//   if (auto* shop = offered<ItemCountTopic>(services().port<Navigation>().shownMenu())) shop->updateItemCount(p);
//
// A screen that does not offer the topic, or no screen at all, gives nullptr and nothing happens.
template <class Topic>
Topic* offered(ScreenClass* screen) {
    return screen ? dynamic_cast<Topic*>(screen) : nullptr;
}

}  // namespace client
