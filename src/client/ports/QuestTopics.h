#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Handle.h"

namespace client {

// The topics of quests, gods' help, ratings and settings (see Topics.h).

// The quest menu ("questMenu" of the registry).
struct QuestMenuTopic {
    virtual ~QuestMenuTopic() = default;
    // {categoryId}: the recommended, done and that category's blocks again.
    virtual void updateEqw(const nlohmann::json& p) {}
    // Destroys its open quest window (`empireQuestsInfoWindow`), if any.
    virtual void removeEmpireQuestsInfoWindow() {}
    // Opens its empire-quests window, then {categoryId, questId, categoryName}: one quest's.
    virtual void fillEmpireQuestsWindow() {}
    virtual void fillEmpireQuestInfoWindow(const nlohmann::json& p) {}
    virtual void getEmpireQuestsQueue(nlohmann::json& p) {}
    // The ritual list changed (a claim, a renewal, a renewal item): the open rituals window again.
    virtual void dailyAllianceUpdateListner() {}
    // What the tutorial points at, by display name, while the window holding it is open:
    // "mainWindowButton1" (the empire-quests panel's touch panel), "eqwCategoryDoneQuestGroup<questId>"
    // (that waiting quest's row) and "getTrophiesButton" (the open quest window's claim button).
    virtual engine::Handle<engine::DisplayObject> tutorialControl(const std::string& name) { return {}; }
};

// The gods' help menu.
struct GodsHelpTopic {
    virtual ~GodsHelpTopic() = default;
    virtual void updateGodsHelpInterface(nlohmann::json& p) = 0;
};

// The ratings screen ("ratingsMenu"): shows the rating kind chosen in its filter list.
struct RatingsTopic {
    virtual ~RatingsTopic() = default;
    virtual void setRatingsFilter(const std::string& kind) = 0;
    // A page of a rating: {rating, usersRating: {position: row}, ownRating}.
    virtual void setRatings(const nlohmann::json& p) = 0;
};

}  // namespace client
