#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/QuestTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/MenuBase.h"
#include "client/uikit/ScrollView.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/loop/EventLoop.h"

namespace client {

class ProgressBarClass;

// The gods' help window ("godsHelpMenu"): the current level with its points bar and the time left
// of a running activation, the points and activate buttons into the bonus-item lists, the grid of
// every level where the player picks one, and the picked level's bonuses. The time line counts down
// once a second while the window is shown; hiding or tearing the window down ends that count.
class GodsHelpMenuClass : public MenuBase, public GodsHelpTopic, public UseItemTopic {
public:
    GodsHelpMenuClass();

    int ghChoosenLevel = 0;

    struct InfoPanel {
        engine::Handle<engine::Group> group;  // "infoPanelGroup"
        engine::Handle<engine::Text> ghLevel, ghTimeValue;
        std::shared_ptr<ProgressBarClass> progress;
        engine::Handle<KitButton> infoButton, pointsButton, activateButton;
    } infoPanelGroup;

    // One tile of the level grid ("ghGroup<level>") and its layers.
    struct Tile {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> ghPreLevel, ghCurrentLevel, ghNextLevel, ghOreol;
    };
    engine::Handle<engine::Group> ghLevelsGroup;
    std::map<int, Tile> tiles;  // by level
    engine::Handle<ScrollView> ghScroll;
    engine::Handle<engine::Group> ghBonusInfoGroup;
    // The bonus keys the list shows, in its order.
    std::vector<std::string> listedBonuses;

    void updateGodsHelpInterface(nlohmann::json& p) override;
    void useItemListner(nlohmann::json& p) override;
    // A touch on a level's tile: the end of it picks the level.
    void ghLevelListener(int level, const engine::TouchEvent& event);
    bool countdownRunning() const { return countdown_ != 0; }

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void createInfoPanel(Window& window);
    void createGodsHelpLevels();
    void createGodsHelpBonusInfoScroll();
    void getGodsHelpBonusInfo();
    void updateGodsHelpLevels();
    void refreshBar();
    void startCountdown();
    void stopCountdown();
    void tick();

    double panelTop_ = 0;
    engine::TimerId countdown_ = 0;
    double elapsed_ = 0;  // the activation's seconds gone, as last read from its process row
};

}  // namespace client
