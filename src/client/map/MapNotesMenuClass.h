#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "client/uikit/MenuBase.h"
#include "client/uikit/ScrollView.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// The map notes window (`mapNotesMenu`): the player's bookmarks of map cells, highest id first, each
// opened on the map or deleted at once.
class MapNotesMenuClass : public UniqueMenuBase {
public:
    MapNotesMenuClass();
    void fillScroll();
    void deleteNote(const std::string& id);
    void goToNote(const nlohmann::json& note);

    engine::Handle<engine::Text> title;
    engine::Handle<ScrollView> scroll;
    // The notes in list order (their ids), as drawn.
    std::vector<std::string> listed;

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void createMainBackground(Window& window);
    void dropped() override;

private:
    std::string titleText() const;
    engine::Handle<engine::Group> list_;
};

}  // namespace client
