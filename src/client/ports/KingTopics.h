#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace client {

// The king's topic that the player record and the answers deliver to the shown menu (see Topics.h):
// the king's profile and the screens that show the hero.
struct HeroTopic {
    virtual ~HeroTopic() = default;
    // A king status record, or {heroLevel, exp}.
    virtual void updateHeroInfo(nlohmann::json& p) {}
    virtual void updateHeroInPrison() {}
    // {heroId}, {login}, or null when nothing changed.
    virtual void updateHeroLoginAvatar(nlohmann::json& p) {}
    // The king's profile re-checks the login answer's `loginUnique` while it is open.
    virtual void checkLoginUnique(nlohmann::json& p) {}
    // {slotId, clothId (the kind), clothLevel}: the tile of the cloth worn in a slot; {slotId}: it goes.
    virtual void createHeroMenuClothImage(const nlohmann::json& p) {}
    virtual void removeHeroMenuClothImage(const nlohmann::json& p) {}
    // The king's picture shows another king (after an execution).
    virtual void showHeroPicture(const std::string& heroId) {}
    // The cloth choice window of a slot closes after a "wearOnCloth" answer.
    virtual void closeClothCategoryWindow() {}
    // The trophy clothes list is drawn again when it is shown.
    virtual void updateTrophyClothes() {}
};

// The royal workshop's windows that the clothes and materials answers redraw.
struct WorkshopTopic {
    virtual ~WorkshopTopic() = default;
    // After a cloth was taken apart: the inventory grid and its info panel, when that window is shown.
    virtual void inventoryChanged() {}
    // After a combine: the materials grid, keeping `checkMaterial` chosen and the scroll position
    // while it is set, else from the top with its first stack chosen; when that window is shown.
    virtual void materialsChanged(const nlohmann::json& checkMaterial) {}
};

// The prison's captive window, opened once the captive's details arrived.
struct PrisonTopic {
    virtual ~PrisonTopic() = default;
    virtual void createHeroCellInterface(const std::string& captiveId) {}
};

}  // namespace client
