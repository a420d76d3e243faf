#pragma once
#include <nlohmann/json_fwd.hpp>

#include "client/uikit/GameDesignClass.h"

namespace client {

// The base of every menu, unique menu and full window: made once (at login, or where the shell
// makes it) and hidden, registered by name, then shown and hidden through the screen registry:
//
//   class ShopMenu : public ScreenClass, public ItemCountTopic {
//   public:
//       ShopMenu() { madeHidden(build()); }            // its group, hidden until the first show
//       void show(const nlohmann::json& data) override { ScreenClass::show(data); fill(data); }
//       void updateItemCount(nlohmann::json& p) override { redrawCount(p); }   // from ItemCountTopic
//       engine::Handle<KitButton> buyButton;            // controls others reach are typed members
//   };
//
// The callbacks that answers deliver to an open screen are topics, declared by the subsystem that owns
// them in ports/<Subsystem>Topics.h; a screen offers one by deriving from it, and a handler asks:
//   if (auto* shop = offered<ItemCountTopic>(services().port<Navigation>().shownMenu())) shop->updateItemCount(p);
class ScreenClass : public GameDesignClass {
public:
    // Shows the screen's group with `data` ({} when there is none); sets showFlag.
    virtual void show(const nlohmann::json& data);
    // Hides the screen's group; clears showFlag. The screen stays made.
    virtual void hide();
    bool showFlag = false;

protected:
    // Takes `group` as the screen's interface and hides it: every screen is made hidden, once.
    void madeHidden(const engine::Handle<engine::Group>& group);
};

}  // namespace client
