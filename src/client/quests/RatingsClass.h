#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/QuestTopics.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/MenuBase.h"
#include "client/uikit/ScrollView.h"
#include "engine/display/Group.h"

namespace client {

// The ratings window ("ratingsMenu"): every player's rating, or with {allianceId} that alliance's
// members', one kind at a time (first "power"), each kind kept for the opening in a list of its own.
// All players come from the server ten rows at a time; an alliance's members come at once and are
// shown ten at a time. The player's own row stands in the bottom panel, light green wherever drawn.
class RatingsClass : public UniqueMenuBase, public RatingsTopic {
public:
    RatingsClass();

    struct Kind {
        nlohmann::json ratings = nlohmann::json::object();  // rows by their place in the rating, from 1
        nlohmann::json ownRatings;
        int ratingsCount = 0;   // rows drawn; 0: not loaded
        bool inFlight = false;  // a page asked for and not yet answered
        uint64_t asked = 0;     // the latest page asked for, so a lost one frees "more" only once
        engine::Handle<ScrollView> scroll;  // "<kind>ratingScroll"
        engine::Handle<engine::Group> moreGroup;  // holds the more button, moved under the last row
        engine::Handle<KitButton> more;           // "<kind>ratingMoreButton"
    };
    nlohmann::json data = nlohmann::json::object();  // what the window was opened with, and currentRating
    std::string route;
    std::map<std::string, Kind> kinds;
    engine::Handle<engine::Group> filterPanel, ownRow;
    engine::Handle<KitButton> filterButton;

    std::string currentRating() const;
    void setRatingsFilter(const std::string& kind) override;
    void setRatings(const nlohmann::json& p) override;
    void more();

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void createRatingsScroll(Window& window, const std::string& kind);
    void createRatingsFilterPanel(Window& window);
    void getRatings();
    void createOwnRating();
    void createUsersRatings();
    engine::Handle<engine::Group> userRatingStencil(const nlohmann::json& row);
    void showScroll(const std::string& kind, bool shown);
    double top_ = 0;
};

}  // namespace client
