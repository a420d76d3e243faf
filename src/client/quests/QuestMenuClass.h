#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/ProcessTopics.h"
#include "client/ports/QuestTopics.h"
#include "client/shell/ProgressBarGroup.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/MenuBase.h"
#include "client/uikit/ScrollView.h"
#include "client/uikit/WindowInterface.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/NineSliceButton.h"

namespace client {

// The quest menu ("questMenu"): the main window's three panels with their live counters, the
// empire-quests window (the recommended quest, the quests whose trophies wait, a block per
// category), one quest's information window, and the rituals window of a type. Each inner window
// lies over the one below it; its back button removes it alone, so every step first checks that
// its window still exists.
class QuestMenuClass : public MenuBase, public QuestMenuTopic, public ProcessTopic {
public:
    QuestMenuClass();

    // One of the main window's panels, by the names the tutorial points at.
    struct Panel {
        engine::Handle<engine::Group> group;  // "mainWindowButton<n>"
        engine::Handle<engine::DisplayObject> button;
        engine::Handle<engine::Text> completeQuestsCount, timerText, availableCount, questTimerTitle, questTimerText;
    };
    Panel mainWindowButton1, mainWindowButton2, mainWindowButton3;

    // The empire-quests window and its blocks; a block's rows by quest id.
    struct QuestRow {
        engine::Handle<engine::Group> group;  // "eqwCategory<block>QuestGroup<id>"
        engine::Handle<engine::DisplayObject> button;
        engine::Handle<KitButton> getTrophyButton;
        engine::Handle<engine::DisplayObject> getTrophyButtonBack;
    };
    struct Block {
        engine::Handle<engine::Group> group;  // "eqwCategoryGroup<block>"
        std::map<std::string, QuestRow> rows;
        double height = 0;
    };
    engine::Handle<WindowInterface> empireQuestsWindow;
    engine::Handle<engine::Group> eqwMainGroup;
    engine::Handle<ScrollView> eqwScrollView;
    std::map<std::string, Block> eqwBlocks;  // "Recommendation", "Done", category ids

    // One quest's window.
    struct InfoWindow {
        engine::Handle<WindowInterface> frame;  // "empireQuestsInfoWindow"
        std::string categoryId, questId;
        engine::Handle<engine::Group> group;
        engine::Handle<KitButton> goToButton, getTrophiesButton;
        engine::Handle<engine::Group> awardsGroup;
    } empireQuestsInfoWindow;

    // The rituals window of a type.
    struct RitualRow {
        engine::Handle<engine::Group> group;  // "dqwQuestGroup<id>"
        int count = 0;                        // its place in the list, from 1
        bool showInfoFlag = false;
        double tempHeight = 0;
        engine::Handle<engine::Group> awardsGroup;
        // The panels are drawn at the row's height (their borders keep their size), remade as it changes.
        engine::Handle<engine::NineSliceButton> background, darkPanel;
        engine::Handle<engine::DisplayObject> arrow;
        bool runningRow = false;  // its background is red
        engine::Handle<KitButton> startTimerButton, getTrophyButton;
    };
    struct RitualsWindow {
        engine::Handle<WindowInterface> frame;  // "dailyQuestsWindow"
        double type = 1;
        double windowHeight = 0;
        engine::Handle<ScrollView> dqwScrollView;
        engine::Handle<engine::Group> mainGroup;
        double tempHeight = 0;
        engine::Handle<engine::Group> dwqTimerBlock, dwqBottomBlock;
        engine::Handle<engine::Text> timerText;
        engine::Handle<ProgressBarGroup> dqwProgressBarGroup;
        engine::Handle<KitButton> infoButton, updateButton;
        std::map<std::string, RitualRow> rows;  // by ritual id
    } dailyQuestsWindow;

    void fillEmpireQuestsWindow() override;
    void fillEmpireQuestInfoWindow(const nlohmann::json& p) override;
    void updateEqw(const nlohmann::json& p) override;
    void removeEmpireQuestsInfoWindow() override;
    void getEmpireQuestsQueue(nlohmann::json& p) override;
    void dailyAllianceUpdateListner() override;
    void startProgressListner(nlohmann::json& p) override;
    void endProgressListner(nlohmann::json& p) override;
    engine::Handle<engine::DisplayObject> tutorialControl(const std::string& name) override;

    void fillDailyQuestsWindow(const nlohmann::json& p);
    void fillDailyQuestsScroll();
    void showHideDwqInfo(const std::string& ritualId);
    void empireQuestGoTo(const std::string& categoryId, const std::string& questId);

    // The reward list of a trophies table: style 1 as stored (an empire quest), 2 scaled (a ritual).
    engine::Handle<engine::Group> fillEmpireQuestInfoWindowAwardsGroup(const nlohmann::json& trophies, int type,
                                                                     double quality = 1, double koef = 0);
    // One row of it: the icon on its background and the text to its right.
    engine::Handle<engine::Group> createInfoLine(const std::string& iconImage, const std::string& infoText, int type);

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void fillMainWindow(Window& window);
    Panel createMainWindowButton(const std::string& name, int position, std::function<void()> action);
    void mainWindowEnterFrameListener();
    void createEqwRecommendationQuestsCategory();
    void createEqwDoneQuestsCategory();
    void createEqwOneCategory(const std::string& categoryId);
    Block& startBlock(const std::string& key, const std::string& heading);
    void createEqwOneQuest(Block& block, const std::string& blockKey, const std::string& categoryId,
                           const std::string& questId, bool red);
    void setPositionsCategories();
    void claim(const std::string& categoryId, const std::string& questId);

    void createDwqTimerBlock(const std::string& title);
    void createDwqBottomBlock();
    void createRunningBar(const std::string& ritualId);
    void createDqwOneQuest(const nlohmann::json& ritual, int position, bool startEnabled, bool running);
    double showHideInfo(RitualRow& row, const nlohmann::json& ritual);
    void setScale(RitualRow& row);

    bool frameListening_ = false;
    engine::Handle<engine::Image> helpArrow_;
};

}  // namespace client
