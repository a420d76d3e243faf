#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/shell/ItemsClass.h"
#include "client/king/KingRules.h"
#include "client/ports/KingTopics.h"
#include "client/ports/Popups.h"
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/MenuBase.h"

namespace client {

// The king's profile ("heroMenu"): the player's own king with his name, level and experience, his
// picture between the eight clothes slots, and under it the free panel (trophy clothes, the king's
// bonuses, the royal workshop) or, while another player holds him, the captivity panel. Over it lie
// the wardrobe of a slot, the trophy clothes, the king's bonuses and the rename and picture windows.
// It changes nothing itself: every action is one request, and the answers redraw it through HeroTopic.
class HeroMenuClass : public MenuBase, public HeroTopic {
public:
    static std::shared_ptr<HeroMenuClass> create();

    void fillMainWindow();
    void createMainWindowHeader();
    void setKingName();
    void createHeroImage();
    void createClothesSlotsPanels();
    void createHeroBars();
    void createButtons();
    void createCaptivityButtons();
    void createKingPowerWindow();
    void createChangeKingButton();
    void showExperience(bool shown);

    // HeroTopic
    void updateHeroInfo(nlohmann::json& p) override;
    void updateHeroLoginAvatar(nlohmann::json& p) override;
    void checkLoginUnique(nlohmann::json& p) override { checkLoginUniqueResponse(p); }
    void createHeroMenuClothImage(const nlohmann::json& p) override;
    void removeHeroMenuClothImage(const nlohmann::json& p) override;
    void showHeroPicture(const std::string& id) override;
    void closeClothCategoryWindow() override;
    void updateTrophyClothes() override { updateTrophyClothesScroll(); }

    // The wardrobe of a slot and the trophy clothes.
    void createClothCategoryWindow(const std::string& slotId, const std::string& categoryId);
    void createClothCategoryWindowClothesScroll(double gridTop, double height);
    std::string getUserClothIdBySlotId(const std::string& slotId) const;
    void updateClothCategoryWindowInfoPanel();
    void selectWardrobeCloth(const std::string& id);
    void createTrophyClothesInterface();
    void updateTrophyClothesMenu();
    void updateTrophyClothesScroll();

    // Captivity, name and picture.
    void createSetRewardPopup();
    void createChangeLoginMenu();
    void createChangeAvatarMenu();
    void checkLoginUniqueResponse(const nlohmann::json& p);
    void loginEdited(const std::string& typed);
    void applyLogin();
    void applyAvatar();
    void enterFrameListener();
    void showLoginMarks();

    std::string heroId, heroLevel;
    double exp = 0;
    int bottomMenuFlag = 1;
    std::shared_ptr<KeptPopup> setRewardPopup;

    // The main window.
    engine::Handle<WindowInterface> heroMenu;
    engine::Handle<engine::Group> mainWindowHeaderGroup, heroGroup, bottomMenu;
    engine::Handle<engine::Text> kingName, heroLevelTitle, captorNameTitle;
    std::shared_ptr<ProgressBarClass> progress;
    engine::Handle<engine::Image> crownImage, heroImageBg, heroImage, heroBars;
    engine::Handle<KitButton> expButton, changeAvatarLoginButton;
    struct Slot {
        std::string number, categoryId;
        bool open = true;
        engine::Handle<engine::Image> heroMenuSlot, heroMenuSlotImage;
        std::shared_ptr<ItemsClass> heroMenuCloth;
        double x = 0, y = 0;
    };
    std::map<std::string, Slot> slots;  // by slot id
    double slotSide = 0;

    // Free panel and captivity panel.
    engine::Handle<KitButton> trophyClothesButton, kingsPowerButton, royalWorkshopButton;
    engine::Handle<KitButton> setRewardButton, toDialogButton, rescueMarchButton;
    engine::Handle<engine::Text> statusTitle, statusValue, captiveRewardTitle, captiveReward;
    engine::Handle<engine::Image> captiveRewardCoin;
    engine::ListenerId countdown = 0;

    // The king's bonuses window.
    engine::Handle<WindowInterface> kingPowerWindow;
    std::vector<std::pair<std::string, std::string>> kingPowerRows;  // name, "+n%"

    // The wardrobe.
    engine::Handle<WindowInterface> clothCategoryWindow;
    std::string cCWSlotId, cCWCategoryId, cCWCheckedCloth = "0", cCWWornCloth = "0";
    std::map<std::string, std::shared_ptr<ItemsClass>> cCWTiles;  // "cloth" + the player's cloth id
    engine::Handle<engine::Text> clothNameTitle;
    engine::Handle<KitButton> buttonOn, buttonOff;
    struct BonusRow {
        engine::Handle<engine::Text> bonusNameTitle, clothBonusTitle, allBonusTitle, diffBonusTitle;
    };
    std::map<std::string, BonusRow> cCWBonusRows;  // by bonus key

    // The trophy clothes.
    engine::Handle<WindowInterface> trophyClothesWindow;
    engine::Handle<engine::Group> trophyGrid, trophyRows;
    std::string iMCheckedCloth = "0";
    std::map<std::string, std::shared_ptr<ItemsClass>> iMTiles;  // "iMCloth" + trophy id
    engine::Handle<engine::Text> nameTitle;
    engine::Handle<KitButton> toInventoryButton;
    std::vector<std::pair<std::string, std::string>> clothBonusesArr;  // bonus name, "n%"

    // The rename and picture windows.
    engine::Handle<WindowInterface> changeLoginAvatarMenu;
    bool loginUniqueFlag = true;
    std::string itemId;
    std::function<void()> changeListener;
    king::LoginCheck loginCheck;
    TextInput loginInput;
    engine::Handle<engine::Text> nameLimit, currentLogin;
    engine::Handle<engine::Image> loginUniqueYes, loginUniqueNo;
    engine::Handle<KitButton> changeButton;
    std::string cLMCheckedHero = "0";
    struct AvatarCell {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> oreolImage, tick;
    };
    std::map<std::string, AvatarCell> avatarCells;  // by picture id
    double contentHeight = 0;

protected:
    // data: the king record.
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    HeroMenuClass();
    double top() const;  // under the window's top bar
    // A full window over the profile (its frame under the text key of the profile).
    engine::Handle<WindowInterface> overWindow();
    engine::Handle<KitButton> panelButton(const engine::Handle<engine::Group>& group, double x, double y,
                                          const std::string& key, std::function<void()> act);
    void openSlot(const std::string& slotId);
    void fillStatus();
    void stopCountdown();
    void createChangeLoginAvatarMenu(const std::string& hintTitle, const std::string& itemType);
    void createTrophyClothesScroll();
};

}  // namespace client
