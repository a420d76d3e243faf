#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/town/BuildingClass.h"
#include "client/town/TownRules.h"
#include "client/uikit/GameDesignClass.h"
#include "engine/loop/EventLoop.h"

namespace client {

// The town view `farmManager`: the town picture larger than the screen, dragged in both directions
// with a glide after release, two background layers following it more slowly, drifting clouds, the
// sixteen building places and the quest arrow. It lies in display layer 0 below the header, and is
// made anew (never merely hidden) each time the player comes back from the map.
class FarmClass : public GameDesignClass {
public:
    static std::shared_ptr<FarmClass> create();

    // Draws the site of a construction the server started. `record` is the stored building record:
    // its buildingId becomes text and its level a number, in place.
    void startBuildUpgradeBuildingResponse(nlohmann::json& record);
    // Draws the building at its new level: {userBuildingId, buildingId, level}.
    void buildUpgradeBuildingResponse(nlohmann::json& finished);
    void checkBuildingUpdateAnchors();
    void showBuildingQuestsHelperArrow();
    void updateAnchorsForHospital();
    void centerToBuilding(const std::string& buildingId);
    void remove() override;

    // The drag of the slide group; controls lying on the town hand their drag over to it.
    bool touch(const engine::TouchEvent& event);
    bool gliding() const { return glide_.has_value(); }
    bool tracking() const { return tracking_.has_value(); }

    double mainScale = 1;
    int cloudFlag = 1;
    // Geometry in slide group coordinates (scaled): the town picture and the whole slide extent.
    double farmBgWidth = 0, farmBgHeight = 0, maxWidth = 0, maxHeight = 0;
    double bottomAndTopIndent = 0;

    struct Layer {
        engine::Handle<engine::Image> image;
        double speed = 0;
    };
    engine::Handle<engine::Group> farmGroup, slideGroup, farmBg, cloudsGroup;
    Layer backBg, flyIslands;
    engine::Handle<engine::Image> farmBottomBg, farmRightBg, questsHelperArrow;
    std::map<std::string, std::shared_ptr<BuildingClass>> buildings;  // by building id "1".."16"
    std::optional<double> questsHelperArrowStartY;
    town::SlideMotion motion;
    // The state of a running drag: finger position of the last step applied.
    std::optional<double> prevPosX, prevPosY;

private:
    FarmClass() = default;
    void build();
    void buildPlaces();
    void moveBy(double dx, double dy);
    void placeLayers();
    void stopGlide();
    void stopTracking();
    void driftClouds();
    void bounceArrow(bool up);
    void stopAnimationQuestsHelperArrow();
    std::shared_ptr<BuildingClass> place(const nlohmann::json& buildingId) const;

    std::weak_ptr<FarmClass> self_;
    std::optional<engine::ListenerId> tracking_, glide_;
    engine::TransitionId cloudTransition_ = 0, arrowTransition_ = 0;
};

}  // namespace client
