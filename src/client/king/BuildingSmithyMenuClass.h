#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/buildings/BuildingMenuClass.h"
#include "client/shell/ItemsClass.h"
#include "client/king/KingRules.h"
#include "client/player/GameIds.h"
#include "client/ports/KingTopics.h"
#include "client/ports/ProcessTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/ScrollView.h"

namespace client {

// The royal workshop ("buildingMenu12"): under the building header the cloth in production and three
// main buttons. "Create clothes" opens the categories, a category its recipes (reachable ones first,
// the others locked), a recipe its window: the quality odds of the materials it would take, the
// bonuses of a chosen quality, the requirements and the two "startCloth" buttons, refreshed every
// frame. "Materials" lists the stacks and combines four of one into the next quality; "Inventory"
// draws `clothesSlotsCount` cells (finished clothes, taken, free and locked cells) and takes a cloth
// apart.
class BuildingSmithyMenuClass : public BuildingMenuClass,
                                public ProcessTopic,
                                public WorkshopTopic,
                                public HeroTopic,
                                public UseItemTopic {
public:
    static std::shared_ptr<BuildingSmithyMenuClass> create();

    void getBuildingFunction() override;
    void hide() override;
    void currentBuildUpgradeBuildingResponseListner() override;
    void endProgressListner(nlohmann::json& p) override;
    void updateHeroInfo(nlohmann::json& p) override;
    void useItemListner(nlohmann::json& p) override;
    void inventoryChanged() override;
    void materialsChanged(const nlohmann::json& checkMaterial) override;

    // The main window.
    void createMainMenu();
    void checkClothInProgress();
    void layoutMainButtons();
    // The windows over it.
    void createClothesCategoriesMenu();
    void createRecipesMenu(const std::string& categoryId);
    void createRecipesMenuScroll();
    void createOneRecipeMenu(const std::string& clothId);
    void createMaterialsMenu();
    void createMaterialsMenuScroll(const nlohmann::json& checkMaterial = nullptr);
    void updateMaterialMenuInfoPanel();
    void createInventoryMenu();
    void createInventoryMenuScroll();
    void updateInventoryBottomMenu();

    nlohmann::json checkAllMaterials(const std::string& clothId) const;
    std::map<std::string, int> oRMGetClothLevelProbability() const;
    king::CraftingState craftingState() const;
    void smithEnterFrame();

    double interfaceHeight = 0;
    engine::Handle<engine::Group> categoriesGroup;
    struct MainButton {
        std::string name, title;
        int order = 0;
        engine::Handle<engine::NineSliceButton> panel;
        engine::Handle<engine::Image> icon, arrow;
        engine::Handle<engine::Text> caption;
    };
    std::vector<MainButton> mainWindowButtons;

    // The recipes window.
    engine::Handle<WindowInterface> cC, rM, oRM;
    std::string rMCategorId, rMCheckedCloth;
    engine::Handle<ScrollView> rMScroll;
    std::map<std::string, std::shared_ptr<ItemsClass>> recipeTiles;  // by cloth id
    std::vector<std::string> recipeOrder;                             // cloth ids as drawn

    // The recipe window.
    struct RecipeWindow {
        std::string clothId;
        nlohmann::json materials;
        nlohmann::json stacksChecked;  // the player's material stacks `materials` was checked against
        std::map<std::string, int> clothLevelProbability;
        std::string checkLevel = "1";
        std::string createTimeText;
        engine::Handle<engine::Group> levelsGroup, bonusesGroup, requirementsGroup;
        engine::Handle<ScrollView> scroll;
        engine::Handle<KitButton> create, createInstantly, silver;
        std::map<std::string, engine::Handle<engine::Text>> levelPercents;  // by quality
        std::map<std::string, engine::Handle<engine::Image>> levelHalos;
        std::vector<buildings::InfoLine> requirements;  // as drawn
        engine::Handle<engine::Group> heroLine, silverLine;
        king::CraftingGates gates;
        double shownGoldPrice = -1;
    } recipe;

    // The materials window.
    engine::Handle<WindowInterface> mM;
    engine::Handle<ScrollView> mMScroll;
    std::string mMCheckedmaterial = "1";
    std::map<std::string, std::shared_ptr<ItemsClass>> materialTiles;  // by stack id
    struct MaterialPanel {
        engine::Handle<engine::Text> nameTitle, materialCountValueTitle, materialLevelValueTitle, materialCanUpgradeTitle;
        engine::Handle<engine::Image> materialImage;
        engine::Handle<KitButton> infoButton, buttonCombine, getMaterialsButton;
        engine::Handle<engine::Group> group;
    } mMInfoPanel;

    // The inventory window.
    engine::Handle<WindowInterface> iM;
    engine::Handle<ScrollView> iMScroll;
    std::string iMCheckedCloth = "1";
    std::map<std::string, std::shared_ptr<ItemsClass>> inventoryTiles;  // by cloth record id
    struct InventoryCell {
        engine::Handle<engine::Image> image;
        bool locked = false;
    };
    std::map<int, InventoryCell> inventoryCells;  // by cell number
    struct InventoryPanel {
        engine::Handle<engine::Text> nameTitle;
        engine::Handle<ScrollView> scroll;
        std::vector<std::pair<engine::Handle<engine::Text>, engine::Handle<engine::Text>>> clothBonusesArr;
        engine::Handle<KitButton> disassembleButton;
        engine::Handle<engine::Group> group;
    } iMInfoPanel;

private:
    BuildingSmithyMenuClass() : BuildingMenuClass(ids::building::workshop) {}
    void pressCreate(bool forGold);
    struct RecipeLists {
        std::vector<std::string> open, locked;  // within the king's level, beyond it
    };
    static RecipeLists recipesOf(const std::string& category, double level);
    bool createRecipeTile(engine::Group& grid, const std::string& clothId, bool locked, double level, double size, int i);
    void createRecipeHeader(const nlohmann::json& cloth);
    void createLevelsRow();
    void createBonusesGroup();
    void createRequirementsGroup();
    struct RequirementLines {
        std::vector<buildings::InfoLine> lines;
        std::map<size_t, std::string> frames;  // a taken unit's line -> its quality
    };
    RequirementLines requirementLines();
    int placeFinishedClothes(const engine::Handle<engine::Group>& grid, const std::vector<std::string>& finished,
                             double size);
    int placeClothesInProduction(const engine::Handle<engine::Group>& grid, double size, int i);
    void placeEmptyCells(const engine::Handle<engine::Group>& grid, double size, int i, int freeEnd);
    void updateRecipeHeader();
    void fitRecipeScroll();
    void recomputeRecipe();
    void createMaterialInfoPanel();
    void createInventoryInfoPanel();
    void updateInventoryPanel(const std::string& clothRecordId);
    void updateMaterialPanel(const std::string& stackId);
    engine::Handle<WindowInterface> openWindow(const std::string& title, std::function<void()> onBack);
    void stopFrame();
    std::optional<engine::ListenerId> frameListener_;
};

}  // namespace client
