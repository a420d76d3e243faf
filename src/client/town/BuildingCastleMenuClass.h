#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/buildings/BuildingMenuClass.h"
#include "client/player/GameIds.h"
#include "client/ports/ShopTopics.h"
#include "client/shell/ItemsClass.h"
#include "client/town/TownMenuRules.h"

namespace client {

// The castle's menu ("buildingMenu1"): under the base's header a scrollable column of info panels
// (magic crystals, war information, each resource's production) refreshed every frame while the
// menu is shown; a tap opens a full information window, or the crystals main window with its slot
// board, the crystal slot window and the crystals menu where four crystals combine into one. The
// windows stack inside the menu's group: back removes the top one, close closes the menu.
class BuildingCastleMenuClass : public BuildingMenuClass, public UseItemTopic, public CastleCrystalsTopic {
public:
    static std::shared_ptr<BuildingCastleMenuClass> create();

    void getBuildingFunction() override;
    void currentBuildUpgradeBuildingResponseListner() override;
    void hide() override;
    // null after an item use, {checkCrystal} after a combining: rebuilds the crystals menu's list.
    void useItemListner(nlohmann::json& p) override;

    // One info panel: the touch target with its rows' value texts by row name.
    struct InfoPanel {
        engine::Handle<engine::Group> group;
        std::map<std::string, engine::Handle<engine::Text>> values;
        void update(const std::vector<town::InfoRow>& rows);
    };
    struct InfoPanelOptions {
        std::string imagePath, categoryName;
        std::vector<town::InfoRow> texts;
        std::string windowType;  // "fullInfo" or "crystals"
        nlohmann::json data;     // {type: "units"} or {type: "resources", id}
    };
    InfoPanel createOneInfoGroup(const InfoPanelOptions& options);

    // A full information window: {type: "units"}, {type: "resources", id} or {type: "crystals"}.
    struct FullInfoWindow {
        engine::Handle<WindowInterface> window;
        std::string type, resourceId;
        std::map<std::string, engine::Handle<engine::Text>> values;
    };
    struct InfoSection {
        std::string title;
        std::vector<town::InfoRow> texts;
        std::vector<std::string> labels;  // the translated label of each row
    };
    void createFullInfoWindow(const nlohmann::json& record);
    void updateFullInfoWindow(const std::vector<town::InfoRow>& rows);

    // --- crystals ---------------------------------------------------------------------------------
    void createCrystalsMainWindow();
    // {slotId, crystalId (type), crystalLevel} / {slotId}: the board's slot shows or drops a crystal.
    void createCrystalImage(const nlohmann::json& crystal);
    void removeCrystalImage(const nlohmann::json& slot);
    void crystalWornOn(const nlohmann::json& crystal) override;
    void crystalWornOff(const nlohmann::json& slot) override;
    void closeCrystalSlotWindow() override;
    void createCrystalSlotWindow(const std::string& slotId);
    void updateClothCategoryWindowInfoPanel();
    void createCrystalsMenu();
    void createCrystalsMenuScroll(const nlohmann::json& record);
    void updateCrystalsMenuInfoPanel();

    // The castle's content group, the panel column and the panels.
    engine::Handle<ScrollView> infoScroll;
    engine::Handle<engine::Group> infoGroup;
    InfoPanel buttonCrystals, buttonWarInfo;
    std::map<std::string, InfoPanel> resourcePanels;  // "button" + variable
    FullInfoWindow fullInfoWindow;
    double listMenuHeight = 0;

    // The slot board: per slot id its frame and picture and the worn crystal's tile.
    struct SlotSpot {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> frame, picture;
        std::shared_ptr<ItemsClass> tile;
        double x = 0, y = 0;
    };
    engine::Handle<WindowInterface> crystalsMainWindow;
    engine::Handle<engine::Group> cmwBottomBlock, cmwCrystalsSlotsGroup;
    engine::Handle<KitButton> cmwCrystalsButton, cmwBonusesButton;  // the bottom block's two
    std::map<std::string, SlotSpot> slots;

    // The crystal slot window.
    struct BonusRow {
        std::string bonusKey;
        engine::Handle<engine::Text> crystalValue, currentValue, change;
    };
    engine::Handle<WindowInterface> crystalSlotWindow;
    engine::Handle<engine::Group> cswInfoGroup;
    engine::Handle<engine::Text> cswName;
    std::vector<BonusRow> cswBonusRows;
    engine::Handle<KitButton> onClothButton, offCrystalFreeButton, offClothWithItemButton;
    std::map<std::string, std::shared_ptr<ItemsClass>> cswTiles;  // by crystal record key
    std::string cswSlotId, cswWornCrystal = "0", cswCheckedCrystal = "0";

    // The crystals menu.
    engine::Handle<WindowInterface> cmw;
    engine::Handle<ScrollView> cmwScroll;
    engine::Handle<engine::Group> cmwInfoPanelGroup;
    engine::Handle<engine::Text> cmwName, cmwCount, cmwLevel, cmwCanUpgrade;
    engine::Handle<engine::Image> cmwPicture;
    engine::Handle<KitButton> combineButton, getCrystalsButton, cmwInfoButton;
    std::map<std::string, std::shared_ptr<ItemsClass>> cmwCrystals;  // "cmwCrystal" + group key
    std::map<std::string, town::CrystalGroup> tempCrystalsArray;
    std::string cmwCheckedCrystal = "1";

private:
    BuildingCastleMenuClass() : BuildingMenuClass(ids::building::castle) {}
    void fillInfoGroup();
    void enterFrame();
    double fillFullInfoWindow(const engine::Handle<engine::Group>& rows, const std::vector<InfoSection>& sections);
    void createCmwBottomBlock();
    void createCmwCrystalsSlotsPanels();
    void createCswScroll(engine::Group& window, double top, double height);
    void createClothCategoryWindowInfoPanel(engine::Group& window, double top, double height);
    void createCrystalsMenuInfoPanel(engine::Group& window, double top);
    void selectCswCrystal(const std::string& key);
    // A tile's touch: hands a drag to `scroll`, acts on "ended".
    std::function<bool(const engine::TouchEvent&)> tileListener(engine::Handle<ScrollView> scroll,
                                                                std::function<void()> act);
    // A window frame stacked in the menu's group; the frame draws no title, so the full information
    // windows give none.
    engine::Handle<WindowInterface> stackedWindow(std::optional<std::string> title = std::nullopt);
    // A two-layer panel in `window` at `top` with its name line ("..." at first) in `name`.
    engine::Handle<engine::Group> namedPanel(engine::Group& window, double top, double height,
                                             engine::Handle<engine::Text>& name);
    // A button of the shared sheet that clicks and then acts on release.
    engine::Handle<KitButton> sheetButton(const engine::Handle<engine::Group>& group, double x, double y, double width,
                                          const std::string& title, std::function<void()> act);
    void removeCrystalWindows();

    std::optional<engine::ListenerId> enterFrame_;
};

}  // namespace client
