/*
 * Opens the quest menu on a test stage and checks its windows, their controls and the messages
 * they send. Most tests write quest or ritual records into user(), call show() and then the fill
 * method of a window, so the records have to be in place before the fill. They then read rows and
 * buttons from the menu, press buttons and compare what payloads() returns. At the end a
 * parameterized fixture takes the main, empire, info and rituals windows through a layout check at
 * two screen sizes.
 */
#include <gmock/gmock.h>

#include "../town/TownFixture.h"
#include "client/quests/InstallQuests.h"
#include "client/quests/QuestMenuClass.h"
#include "client/shell/LoadingClass.h"
#include "support/LayoutCheck.h"
#include "engine/display/Text.h"
#include "engine/services/Log.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

class QuestMenuTest : public TownFixture {
protected:
    using TownFixture::TownFixture;
    std::shared_ptr<QuestMenuClass> menu;

    // The menu is made only after TownFixture::SetUp() and starts from empty records, so a test
    // lists just the completed quests and rituals it adds itself.
    void SetUp() override {
        installQuests();
        TownFixture::SetUp();
        menu = std::make_shared<QuestMenuClass>();
        user()["empireQuests"] = json::object();
        user()["noCompletedEmpireQuestsCount"] = 0;
        user()["dailyAllianceQuests"] = json::object();
    }
    // remove() must also work for a menu that was not shown, as the reward list test never calls
    // show(). L is a global that one test fills, so it is dropped here as well.
    void TearDown() override {
        menu->remove();
        menu.reset();
        L.reset();
        TownFixture::TearDown();
    }
    // done 0 means completed and waiting for its claim, done 1 means collected. A quest without a
    // record here counts as open.
    void complete(const std::string& category, const std::string& quest, int done = 0) {
        user()["empireQuests"][category][quest] = {{"questCategory", category}, {"questId", quest}, {"done", done}};
    }
    // Uses find() because eqwBlocks[block] would add an empty block to the menu for a name it does
    // not have.
    std::vector<std::string> rowsOf(const std::string& block) {
        std::vector<std::string> ids;
        auto found = menu->eqwBlocks.find(block);
        if (found == menu->eqwBlocks.end()) return ids;
        for (const auto& [id, row] : found->second.rows) ids.push_back(id);
        return ids;
    }
    std::vector<json> claims() { return payloads("getEmpireQuestsTrophies"); }
};

TEST_F(QuestMenuTest, TheEmpireQuestsWindowShowsTheRecommendedWaitingAndOpenQuests) {
    // Quest 1 is collected and so is in no block; 2 and 3 wait and stand in Done instead of their
    // categories. Quest 4 is open, so it is listed twice: as the recommendation and in category 1.
    complete("1", "1", 1);
    complete("1", "2");
    complete("2", "3");
    menu->show(json::object());
    menu->fillEmpireQuestsWindow();
    EXPECT_THAT(rowsOf("Recommendation"), ::testing::ElementsAre("4"));  // the order's first open quest
    EXPECT_THAT(rowsOf("Done"), ::testing::ElementsAre("2", "3"));
    EXPECT_THAT(rowsOf("1"), ::testing::ElementsAre("4", "5", "6", "7"));
    EXPECT_THAT(rowsOf("2"), ::testing::ElementsAre("8", "9"));
    // Blocks stand one under another in their order.
    EXPECT_LT(menu->eqwBlocks["Recommendation"].group->y, menu->eqwBlocks["Done"].group->y);
    EXPECT_LT(menu->eqwBlocks["Done"].group->y, menu->eqwBlocks["1"].group->y);
    EXPECT_LT(menu->eqwBlocks["2"].group->y, menu->eqwBlocks["3"].group->y);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(QuestMenuTest, AClaimIsSentOnceUntilItsAnswerAndTheAnswerClosesTheWindow) {
    complete("1", "2");
    user()["noCompletedEmpireQuestsCount"] = 1;
    menu->show(json::object());
    menu->fillEmpireQuestsWindow();
    // categoryId is the quest's own category, while categoryName is the block it was opened from,
    // here Done.
    menu->fillEmpireQuestInfoWindow({{"categoryId", "1"}, {"questId", "2"}, {"categoryName", "Done"}});
    ASSERT_TRUE(menu->empireQuestsInfoWindow.getTrophiesButton);
    EXPECT_TRUE(menu->empireQuestsInfoWindow.getTrophiesButton->isVisible);
    EXPECT_FALSE(menu->empireQuestsInfoWindow.goToButton->isVisible);
    press(*menu->empireQuestsInfoWindow.getTrophiesButton);
    press(*menu->empireQuestsInfoWindow.getTrophiesButton);
    // The row's button in the list claims the same quest, so a claim pending from the window has
    // to hold this one back too.
    press(*menu->eqwBlocks["Done"].rows["2"].getTrophyButton);
    ASSERT_EQ(claims().size(), 1u) << "a double tap sends one claim";
    EXPECT_EQ(claims()[0], (json{{"questCategory", "1"}, {"questId", "2"}}));

    menu->removeEmpireQuestsInfoWindow();
    EXPECT_FALSE(menu->empireQuestsInfoWindow.frame);
}

TEST_F(QuestMenuTest, TheTutorialFindsItsControlsThroughTheTopicWhileTheirWindowsAreOpen) {
    complete("1", "2");
    // Calls go through the QuestMenuTopic interface. A control is found only while its window is
    // open, and a result that tests false stands for not found.
    QuestMenuTopic& topic = *menu;
    EXPECT_FALSE(topic.tutorialControl("mainWindowButton1")) << "nothing before the menu shows";
    menu->show(json::object());
    EXPECT_TRUE(topic.tutorialControl("mainWindowButton1").is(menu->mainWindowButton1.button.get()));
    EXPECT_FALSE(topic.tutorialControl("eqwCategoryDoneQuestGroup2"));
    menu->fillEmpireQuestsWindow();
    EXPECT_TRUE(topic.tutorialControl("eqwCategoryDoneQuestGroup2").is(menu->eqwBlocks["Done"].rows["2"].button.get()));
    EXPECT_FALSE(topic.tutorialControl("eqwCategoryDoneQuestGroup4")) << "an open quest is no done row";
    EXPECT_FALSE(topic.tutorialControl("getTrophiesButton"));
    menu->fillEmpireQuestInfoWindow({{"categoryId", "1"}, {"questId", "2"}, {"categoryName", "Done"}});
    EXPECT_TRUE(topic.tutorialControl("getTrophiesButton"));
    // The names are the display tree's too.
    EXPECT_FALSE(stage->root().findAllByName("eqwCategoryDoneQuestGroup2").empty());
    menu->hide();
    EXPECT_FALSE(topic.tutorialControl("getTrophiesButton"));
}

TEST_F(QuestMenuTest, AQuestCompletedWhileItsWindowIsOpenShowsItsClaim) {
    menu->show(json::object());
    menu->fillEmpireQuestsWindow();
    menu->fillEmpireQuestInfoWindow({{"categoryId", "1"}, {"questId", "1"}, {"categoryName", "1"}});
    EXPECT_TRUE(menu->empireQuestsInfoWindow.goToButton->isVisible);
    EXPECT_FALSE(menu->empireQuestsInfoWindow.getTrophiesButton->isVisible);
    // The menu gets the answer directly, with numeric ids, while the window was opened with string
    // ids. The two buttons must swap without the caller filling the window again.
    json completed = json::array({{{"questCategory", 1}, {"questId", 1}, {"done", 0}}});
    menu->getEmpireQuestsQueue(completed);
    EXPECT_FALSE(menu->empireQuestsInfoWindow.goToButton->isVisible);
    EXPECT_TRUE(menu->empireQuestsInfoWindow.getTrophiesButton->isVisible);
}

TEST_F(QuestMenuTest, TheRitualsWindowListsRunningFirstAndHoldsTheStartsWhileOneRuns) {
    // Record 3 runs (endTime 90, 30 remaining), 2 is finished, 1 has not started (endTime 0), and
    // 4 is of type 2. Asking for type 1 leaves 4 out and orders the rest 3, 2, 1, numbered from 1
    // in count.
    user()["dailyAllianceQuests"] = {
        {"1", {{"id", 1}, {"type", 1}, {"questId", "1"}, {"quality", 0.5}, {"done", 0}, {"endTime", 0}}},
        {"2", {{"id", 2}, {"type", 1}, {"questId", "2"}, {"quality", 1}, {"done", 1}, {"endTime", 50}}},
        {"3", {{"id", 3}, {"type", 1}, {"questId", "4"}, {"quality", 0}, {"done", 0}, {"endTime", 90}, {"remainingTime", 30}}},
        {"4", {{"id", 4}, {"type", 2}, {"questId", "3"}, {"quality", 0}, {"done", 0}, {"endTime", 0}}}};
    menu->show(json::object());
    menu->fillDailyQuestsWindow({{"type", 1}});
    auto& rows = menu->dailyQuestsWindow.rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows["3"].count, 1);
    EXPECT_EQ(rows["2"].count, 2);
    EXPECT_EQ(rows["1"].count, 3);
    ASSERT_TRUE(rows["1"].startTimerButton);
    EXPECT_FALSE(rows["1"].startTimerButton->_isEnabled) << "one ritual of a type at a time";
    EXPECT_TRUE(rows["2"].getTrophyButton);

    // Opening the second row's rewards moves the third down by its growth, closing moves it back.
    const double third = rows["1"].group->y;
    menu->showHideDwqInfo("2");
    EXPECT_GT(rows["1"].group->y, third);
    EXPECT_TRUE(rows["2"].awardsGroup);
    menu->showHideDwqInfo("2");
    EXPECT_DOUBLE_EQ(rows["1"].group->y, third);

    json ended = {{"type", 1}};
    // The call below carries only the type, so the record has to show the end before it. With
    // ritual 3 done nothing of type 1 runs, and the start of ritual 1 is released.
    user()["dailyAllianceQuests"]["3"]["done"] = 1;
    user()["dailyAllianceQuests"]["3"]["remainingTime"] = 0;
    menu->endProgressListner(ended);
    EXPECT_TRUE(menu->dailyQuestsWindow.rows["1"].startTimerButton->_isEnabled);
    json otherType = {{"type", 2}};
    menu->endProgressListner(otherType);  // the alliance's: nothing here
    EXPECT_EQ(menu->dailyQuestsWindow.rows.size(), 3u);
}

TEST_F(QuestMenuTest, AnOpenRewardListStandsInsideItsRowsBorders) {
    user()["dailyAllianceQuests"] = {
        {"2", {{"id", 2}, {"type", 1}, {"questId", "2"}, {"quality", 1}, {"done", 0}, {"endTime", 0}}}};
    menu->show(json::object());
    menu->fillDailyQuestsWindow({{"type", 1}});
    // The reference is used across both toggles, so showHideDwqInfo() has to change the row in
    // place and not replace its entry.
    auto& row = menu->dailyQuestsWindow.rows["2"];
    // Piece 7 of the background is its bottom border. It is measured anew on each call, since
    // opening and closing the row move it.
    auto bottomBorder = [&] { return row.background->piece(7)->contentBounds(); };
    const double closedBorder = bottomBorder().height();
    ASSERT_GT(closedBorder, 0);
    menu->showHideDwqInfo("2");
    ASSERT_TRUE(row.awardsGroup);
    EXPECT_DOUBLE_EQ(bottomBorder().height(), closedBorder) << "the border keeps its size when the row grows";
    EXPECT_LE(row.awardsGroup->contentBounds().yMax, bottomBorder().yMin) << "the last reward clears the border";
    // tempHeight follows the row's current state: open, it spans from the top of the group to the
    // bottom of the background; closed, it equals the background's height.
    EXPECT_DOUBLE_EQ(row.background->contentBounds().yMax - row.group->contentBounds().yMin, row.tempHeight);
    menu->showHideDwqInfo("2");
    EXPECT_DOUBLE_EQ(row.background->contentBounds().height(), row.tempHeight);
    EXPECT_DOUBLE_EQ(bottomBorder().height(), closedBorder);
}

TEST_F(QuestMenuTest, AnOpenRitualsDarkPanelLiesOverItsRowUnderTheHead) {
    user()["dailyAllianceQuests"] = {
        {"2", {{"id", 2}, {"type", 1}, {"questId", "2"}, {"quality", 1}, {"done", 0}, {"endTime", 0}}}};
    menu->show(json::object());
    menu->fillDailyQuestsWindow({{"type", 1}});
    auto& row = menu->dailyQuestsWindow.rows["2"];
    // Later children are drawn over earlier ones, so the index gives the depth. The -1 for an
    // absent child makes the comparisons fail if the dark panel or the rewards are not direct
    // children of the row.
    const auto indexOf = [&](const engine::DisplayObject* object) {
        const auto& children = row.group->children();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == object) return static_cast<int>(i);
        return -1;
    };
    EXPECT_FALSE(row.darkPanel->isVisible) << "closed: no dark panel";
    menu->showHideDwqInfo("2");
    ASSERT_TRUE(row.darkPanel && row.background && row.awardsGroup);
    EXPECT_TRUE(row.darkPanel->isShownInTree());
    EXPECT_GT(indexOf(row.darkPanel.get()), indexOf(row.background.get())) << "drawn over the row's background";
    EXPECT_LT(indexOf(row.darkPanel.get()), indexOf(row.awardsGroup.get())) << "and under the rewards";
    const auto dark = row.darkPanel->contentBounds(), list = row.awardsGroup->contentBounds();
    // The head takes 12 percent of the width, for example 76.8 at a _W of 640. y grows downwards,
    // so the panel starts that far below the row's top.
    const auto head = row.group->contentBounds().yMin + config_data._W * 0.12;
    EXPECT_NEAR(dark.yMin, head, 1.0) << "from under the head";
    EXPECT_LE(dark.yMin, list.yMin);
    EXPECT_GE(dark.yMax, list.yMax) << "holding the whole list";
    EXPECT_LE(dark.yMax, row.background->piece(7)->contentBounds().yMin + 0.5) << "above the row's bottom border";
}

TEST_F(QuestMenuTest, ARitualsNameWrapsAtMostOfTheRowsWidth) {
    // Two unbroken words of 60 letters leave the space as the one natural place to wrap. The name
    // has to be set before the window is filled.
    DATA["dailyAllianceQuests"]["quests"]["1"]["2"]["ru_name"] = std::string(60, 'w') + " " + std::string(60, 'w');
    user()["dailyAllianceQuests"] = {
        {"2", {{"id", 2}, {"type", 1}, {"questId", "2"}, {"quality", 1}, {"done", 0}, {"endTime", 0}}}};
    menu->show(json::object());
    menu->fillDailyQuestsWindow({{"type", 1}});
    // At 121 characters the name passes the length test of 100, which keeps the row's shorter
    // texts out; a child that is no text gives null in the cast and is skipped.
    const engine::Text* name = nullptr;
    for (const auto& child : menu->dailyQuestsWindow.rows["2"].group->children())
        if (auto* text = dynamic_cast<const engine::Text*>(child.get()); text && text->text().size() > 100) name = text;
    ASSERT_TRUE(name);
    // At a _W of 640 the expected width is 509.4, give or take 6.4.
    EXPECT_NEAR(name->contentBounds().width(), config_data._W * 0.796, config_data._W * 0.01);
}

TEST_F(QuestMenuTest, ARewardItemOfNoItemStoreIsLeftOutAndLogged) {
    // itemType is looked up in byId to get the name of a store, and itemId is the entry in that
    // store: 3 gives accelerators, and item 2 there. 77 gives mystery, which is no item store.
    DATA["itemsCategories"]["byId"]["77"] = {{"name", "mystery"}};
    DATA["itemsCategories"]["byId"]["3"] = {{"name", "accelerators"}};
    DATA["accelerators"]["2"]["ru_name"] = "Ускоритель";
    const json trophies = {{"1", {{"1", {{"itemType", 77}, {"itemId", 5}, {"count", 1}}},
                                  {"2", {{"itemType", 3}, {"itemId", 2}, {"count", 2}}}}}};
    std::vector<std::string> warnings;
    engine::Log::setCapture([&](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::warning) warnings.emplace_back(text);
    });
    auto list = menu->fillEmpireQuestInfoWindowAwardsGroup(trophies, 1, 1, 0);
    // The capture refers to the local warnings, so it is taken off before the function can end;
    // the ASSERT_TRUE below returns at once on failure.
    engine::Log::setCapture({});
    ASSERT_TRUE(list);
    // The second entry appears as trophy1: an entry left out takes no number, so the numbering has
    // no gap.
    EXPECT_EQ(list->findAllByName("trophy1").size(), 1u) << "the accelerator is listed";
    EXPECT_TRUE(list->findAllByName("trophy2").empty()) << "the unknown category is not";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("mystery"));
    list->removeSelf();
}

TEST_F(QuestMenuTest, ARitualStartAndClaimSendTheirRecordsIds) {
    user()["dailyAllianceQuests"] = {
        {"1", {{"id", 1}, {"type", 1}, {"questId", "1"}, {"quality", 0.5}, {"done", 0}, {"endTime", 0}}},
        {"2", {{"id", 2}, {"type", 1}, {"questId", "2"}, {"quality", 1}, {"done", 1}, {"endTime", 50}}}};
    menu->show(json::object());
    menu->fillDailyQuestsWindow({{"type", 1}});
    press(*menu->dailyQuestsWindow.rows["1"].startTimerButton);
    press(*menu->dailyQuestsWindow.rows["2"].getTrophyButton);
    // The start sends type and id as numbers; the claim sends the record's id as text under the
    // name questId.
    EXPECT_THAT(payloads("startDailyAllianceQuest"), ::testing::ElementsAre(json{{"type", 1}, {"id", 1}}));
    EXPECT_THAT(payloads("getDailyAllianceQuestsTrophies"), ::testing::ElementsAre(json{{"questId", "2"}}));
}

TEST_F(QuestMenuTest, ARitualStartsAnswerLetsTheBusyOverlayGoWhetherTheRitualStartedOrNot) {
    user()["dailyAllianceQuests"] = {
        {"1", {{"id", 1}, {"type", 1}, {"questId", "1"}, {"quality", 0.5}, {"done", 0}, {"endTime", 0}}}};
    L = LoadingClass::create();
    ASSERT_TRUE(L);
    menu->show(json::object());
    // The empty answer comes first because it leaves the ritual unstarted. After the other one the
    // ritual runs, and its start could not be pressed again.
    for (const json& answer : {json::object(), json{{"id", 1}, {"type", 1}, {"questId", 1}, {"quality", 0.5},
                                                    {"done", 0}, {"endTime", 99}, {"remainingTime", 100}}}) {
        menu->fillDailyQuestsWindow({{"type", 1}});
        press(*menu->dailyQuestsWindow.rows["1"].startTimerButton);
        ASSERT_TRUE(L->interface.group->isVisible) << "the start waits under the busy overlay";
        handle("startDailyAllianceQuestResponse", answer);
        EXPECT_FALSE(L->interface.group->isVisible) << answer.dump();
    }
}

TEST_F(QuestMenuTest, TheRitualsCountdownEndsWithItsWindowHoweverOftenItOpens) {
    menu->show(json::object());
    frames(2);
    // The baseline is taken with the menu open, so the menu's own frame listeners are part of both
    // counts and the difference belongs to the rituals window.
    const size_t withoutWindow = loop.frameListenerCount();
    menu->fillDailyQuestsWindow({{"type", 1}});
    frames(2);
    const size_t withWindow = loop.frameListenerCount();
    ASSERT_GT(withWindow, withoutWindow) << "the countdown runs while the window stands";
    // Each fill replaces the window: the old countdown goes with the old block.
    for (int again = 0; again < 3; ++again) menu->fillDailyQuestsWindow({{"type", 1}});
    frames(2);
    EXPECT_EQ(loop.frameListenerCount(), withWindow);
    if (auto frame = menu->dailyQuestsWindow.frame.lock()) frame->removeSelf();
    frames(2);
    EXPECT_EQ(loop.frameListenerCount(), withoutWindow) << "the quest menu stays, the countdown does not";
    EXPECT_THAT(errors, IsEmpty());
}

class QuestMenuLayoutTest : public QuestMenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Passes the size on through the constructors QuestMenuTest inherits from TownFixture.
    // GetParam() can be used this early because googletest sets the parameter before it creates
    // the fixture.
    QuestMenuLayoutTest() : QuestMenuTest(GetParam().first, GetParam().second) {}
};

TEST_P(QuestMenuLayoutTest, TheWindowsKeepTheirTextsAndButtonsInPlace) {
    complete("1", "2");
    user()["dailyAllianceQuests"] = {
        {"1", {{"id", 1}, {"type", 1}, {"questId", "1"}, {"quality", 0.5}, {"done", 0}, {"endTime", 0}}},
        {"2", {{"id", 2}, {"type", 1}, {"questId", "2"}, {"quality", 1}, {"done", 1}, {"endTime", 50}}}};
    const auto [width, height] = GetParam();
    const engine::Bounds screen{0, 0, double(width), double(height)};
    // Each window lies over the one below it, so the check goes over the window on top.
    auto look = [&](const std::string& name, const engine::Group& top) {
        frames(2);
        screenshot(name);
        EXPECT_THAT(support::layout::problems(top, screen), IsEmpty()) << name;
    };
    menu->show(json::object());
    look("quests-main", *menu->window.group);
    menu->fillEmpireQuestsWindow();
    look("quests-empire", *menu->empireQuestsWindow);
    menu->fillEmpireQuestInfoWindow({{"categoryId", "1"}, {"questId", "2"}, {"categoryName", "Done"}});
    look("quests-info", *menu->empireQuestsInfoWindow.frame);
    // The info and empire windows are closed first, so that the rituals window opens straight over
    // the main one.
    menu->removeEmpireQuestsInfoWindow();
    if (auto window = menu->empireQuestsWindow.lock()) window->removeSelf();
    menu->fillDailyQuestsWindow({{"type", 1}});
    // Opening the row brings its reward list into the layout check.
    menu->showHideDwqInfo("1");
    look("quests-rituals", *menu->dailyQuestsWindow.frame);
    EXPECT_THAT(errors, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothSizes, QuestMenuLayoutTest,
                         ::testing::Values(std::pair{640, 1136}, std::pair{480, 800}));

}  // namespace
}  // namespace client::testing
