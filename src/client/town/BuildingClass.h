#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/uikit/GameDesignClass.h"
#include "engine/display/Image.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/input/TouchEvent.h"

namespace client {

// One of the sixteen places of the town, per building id: an empty slot, a construction site or the
// building at its level, with its caption, the upgrade and max-level marks the town sets every
// frame, the hint marks of the academy, hospital and gold mine, the castle's worn crystals and the
// wall's eight touch areas. Every picture is placed in the town picture's coordinates.
class BuildingClass : public GameDesignClass {
public:
    struct Options {
        std::string id;
        double xScale = 1, yScale = 1;
        double width = 0, height = 0;  // the town picture's size; 0 takes _W and _H
    };
    static std::shared_ptr<BuildingClass> create(const Options& options);

    void buildSlot();
    void buildConstruction(const nlohmann::json& data);  // {level (the level being left), userBuildingId}
    void buildBuilding(const nlohmann::json& data);      // {level, userBuildingId}
    void showBuildingMenu();
    void updateAnchorsForHospital();
    void addCrystal(const nlohmann::json& crystal);  // {levelId, slotId}
    void removeCrystal(const std::string& slotId);
    // The touch rule of every touchable picture: a tap opens the menu, a drag past 10 px goes to the town.
    bool buildingListner(const engine::TouchEvent& event);

    // The quest arrow's x as a share of the place's width, per building id "1".."16".
    static double questsArrowPosition(const std::string& id);
    // The top of the picture the place shows, in town coordinates (the quest arrow's resting height).
    std::optional<double> pictureTop() const;

    std::string id;
    double width, height, xScale, yScale;
    std::optional<std::string> level, userBuildingId;
    double buildingWidth = 0, buildingHeight = 0;
    bool focus = false;
    // Where a drag goes once it leaves the place: the town's slide group.
    std::function<void(const engine::TouchEvent& began)> handOffDrag;

    engine::Handle<engine::Group> group;
    engine::Handle<engine::Image> slotImage, constructionImage, buildImage;
    engine::Handle<engine::Group> captionGroup;
    engine::Handle<engine::Text> captionName, captionLevel;
    engine::Handle<engine::RoundedRect> captionBg;
    engine::Handle<engine::Image> updateBuildingAnchor, maxLevelBuildingAnchor;
    engine::Handle<engine::Sprite> hammer, academyAnchor, hospitalAnchor, goldMineAnchor;
    std::map<std::string, engine::Handle<engine::Image>> crystals;  // castle: by slot id
    std::vector<engine::Handle<engine::Rect>> wallAreas;            // wallArea1 … wallArea7, in order

    void remove() override;

private:
    BuildingClass() = default;
    const nlohmann::json& data() const;  // DATA.buildings[id]
    void addBuildingData(const nlohmann::json& data);
    void cleanImage();
    engine::Handle<engine::Image> placePicture(const std::string& path, bool touchable);
    void createCaption(const std::string& name);
    void createHammerConstruction();
    void checkAnchorsForBuildings();
    engine::Handle<engine::Sprite> hintMark(engine::Handle<engine::Sprite>& mark,
                                             std::vector<std::pair<std::string, std::string>> sequences,
                                             int frames);
    std::pair<bool, bool> checkAnchorsForAvailableResearches() const;
    bool checkAnchorsForHospital() const;
    void createWallArea();
    void createCrystals();
    void removeCrystals();
    void makeTouchable(engine::DisplayObject& object);

    std::weak_ptr<BuildingClass> self_;
    engine::TouchId focusedTouch_ = 0;
};

}  // namespace client
