/*
 * Holds the academy menu's state in three layers, each with its own handles: the category panels,
 * the tile tree of one category and the research window. Tiles and connector images sit in maps
 * keyed by type id, so a redraw can reach an existing piece by its key. The methods that open the
 * tree and the window take their ids as arguments, while those that fill or refresh the window
 * take none and work from the members, which therefore have to be set first. Instances come
 * through the static factory, since the constructor is private.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "client/player/GameIds.h"
#include "client/ports/ProcessTopics.h"
#include "client/troops/TroopsRules.h"
#include "client/troops/TroopsTown.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/ScrollView.h"

namespace client {

// The academy's menu ("buildingMenu9"): under the building header the research in progress and one
// panel per research category; a category opens its tree of research tiles joined by connector
// pieces (locked tiles veiled, the pieces toward reached prerequisites lit); a tile opens the
// research window with the next level's values, requirements, rewards, time, gold price and the two
// "startResearch" buttons. Research ends redraw all three.
class BuildingAcademyMenuClass : public BuildingMenuClass, public ProcessTopic {
public:
    static std::shared_ptr<BuildingAcademyMenuClass> create();

    void getBuildingFunction() override;
    void hide() override;
    void currentBuildUpgradeBuildingResponseListner() override;
    void endProgressListner(nlohmann::json& p) override;

    // The three create steps nest: the category list needs no id, a tree needs a category id, and
    // the research window needs category, type, level and user type id together.
    void createResearchesCategories();
    void checkResearchInProgress();
    void changeCategoriesGroupHeight();
    void createCategoryTree(const std::string& categoryId);
    double getUserResearchTypeLevel(const std::string& typeId) const;
    // The level is passed in rather than read from the tile, so the same question can be put for a
    // level other than the one on show.
    bool checkResearchLock(const std::string& categoryId, const std::string& typeId, double level) const;
    void checkConnectorsEnable(const std::string& categoryId, const std::string& typeId, double level);

    // The research window.
    void createResearchMenu(const std::string& categoryId, const std::string& typeId, double level,
                            const std::string& userTypeId);
    // None of the calls from here to enterFrame takes a type or a level, so each depends on what
    // the members hold at that moment. Change the selected research before calling them, not
    // after.
    void createCurrentAndNextValues();
    void setButtonsEnable();
    void checkResearchInProgressInMenu();
    void createReseachRequirementsAndAwards();
    void removeReseachRequirementsAndAwards();
    void checkObjectRequirementsStatus();
    void enterFrame();

    double interfaceHeight = 0;
    // An empty optional means that no category is chosen, which stays distinct from a category
    // whose id is an empty string.
    std::optional<std::string> categoryId;
    engine::Handle<engine::Group> categoriesGroup;
    struct CategoryPanel {
        engine::Handle<engine::NineSliceButton> button;
        engine::Handle<engine::Image> icon, arrow;
        engine::Handle<engine::Text> caption;
    };
    std::map<std::string, CategoryPanel> categoryPanels;

    // A default tile counts as locked and at level 0 until both fields are filled in, so a tile
    // that was never refreshed reads as not yet available.
    struct Tile {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> perfectBg, image, lock;
        engine::Handle<engine::NineSliceButton> bg;
        engine::Handle<engine::Rect> lockBg;
        engine::Handle<engine::Text> name, level;
        engine::Handle<KitButton> info;
        std::string typeId;
        bool notLock = false;
        double shownLevel = 0;
    };
    engine::Handle<WindowInterface> categoryTreeInterface;
    engine::Handle<ScrollView> researchesTypesScrollView;
    engine::Handle<engine::Group> researchesCategoryGroup;
    std::map<std::string, Tile> researchesTypeGroup;
    std::map<std::string, std::map<std::string, engine::Handle<engine::Image>>> connections;  // by type id, then key

    // The research window's fields and parts.
    std::string typeId, userTypeId = "false";
    double researchLevel = 0;
    engine::Handle<WindowInterface> researchMenuInterface;
    // Keeping the window's parts in one struct lets them be reset together: assigning a fresh
    // ResearchMenu empties the line map, drops the handles and puts the three flags back to false.
    struct ResearchMenu {
        engine::Handle<engine::Group> group, buttonsGroup, progressBarGroup, requirementsListGroup, awardsListGroup;
        engine::Handle<engine::Text> name, currentValue, nextValue, time;
        engine::Handle<KitButton> goldUpdateButton, updateButton, accelerateButton, getResourcesButton;
        engine::Handle<ScrollView> scroll;
        std::shared_ptr<ProgressBarClass> progressBar;
        bool canDoForGoldFlag = false;
        bool goldEnabled = false, resourcesEnabled = false;
        engine::Handle<engine::Text> requirementsTitle;
        std::map<std::string, engine::Handle<engine::Group>> lines;  // the requirement lines, "infoLine" + key
    } researchMenu;

private:
    BuildingAcademyMenuClass() : BuildingMenuClass(ids::building::academy) {}
    // The raw pointer carries no ownership and can be null. Test it before reading, and do not
    // keep it across a change to the JSON it points into.
    const nlohmann::json* researchLevelRecord(const std::string& category, const std::string& type, double level) const;
    const nlohmann::json* nextResearchLevel() const;
    int levelCount(const std::string& category, const std::string& type) const;
    void pressResearch(bool forGold);
    double buttonStep() const;  // the room the get-resources button takes
    void dropFullQueueLine();
    // Takes the tile by reference, so pass the element stored in the map; a copy would leave the
    // stored level and lock state behind.
    void refreshTile(Tile& tile, double level, int levels);
    double createRequirementsListGroup(const nlohmann::json& next, double y);
    double createAwardsListGroup(const nlohmann::json& next, double y);
    void createResearchPanel(const engine::Handle<KitGroup>& content, const std::string& category,
                             const std::string& type);
    void createResearchButtons(const engine::Handle<KitGroup>& content, const std::string& category,
                               const std::string& type);
    Tile createReseachTypeStencil(const std::string& category, const std::string& type, const troops::Point& centre,
                                  const troops::TreeGeometry& geometry);
    void tileTouched(const engine::TouchEvent& event, const std::string& category, const std::string& type);
    void createConnectors(const std::string& category, const std::string& type, const Tile& tile,
                          const troops::Point& centre, const troops::TreeGeometry& geometry);
    // Empty while no frame listener is registered, so the id is available for removing exactly the
    // one that was added.
    std::optional<engine::ListenerId> frameListener_;
};

}  // namespace client
