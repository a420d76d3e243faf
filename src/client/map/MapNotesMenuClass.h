#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "client/uikit/ScreenClass.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// The map notes window (`mapNotesMenu`): the player's bookmarks of map cells, highest id first, each
// opened on the map or deleted at once.
class MapNotesMenuClass : public ScreenClass {
public:
    void show(const nlohmann::json& data) override;
    void hide() override;
    void fillScroll();

    engine::Handle<engine::Text> title;
    // The notes in list order (their ids), as drawn.
    std::vector<std::string> listed;
    void deleteNote(const std::string& id);
    void goToNote(const nlohmann::json& note);

private:
    std::string titleText() const;
    engine::Handle<engine::Group> root_, window_, list_;
};

}  // namespace client
