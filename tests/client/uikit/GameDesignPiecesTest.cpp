#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/uikit/GameDesignClass.h"
#include "client/uikit/ProgressBarClass.h"

namespace client::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GameDesignPiecesTest : public KitFixture {
protected:
    GameDesignClass kit;
    std::vector<std::string> calls;

    void recordMenus() {
        ports.playSound = [this](const std::string& name) { calls.push_back(name); };
        ports.closeMenu = [this] { calls.push_back("closeMenu"); };
        ports.closeUniqueMenu = [this] { calls.push_back("closeUniqueMenu"); };
    }
};

TEST_F(GameDesignPiecesTest, WindowFrameButtonsRemoveItThenRunTheirFunctions) {
    recordMenus();
    auto open = [&] {
        WindowInterfaceOptions options{.closeFunction = [&] { calls.push_back("closeFunction"); },
                                       .removeFunction = [&] { calls.push_back("removeFunction"); }};
        auto frame = kit.createWindowInterface(options);
        EXPECT_EQ(options.headerTitle, "Title");
        return frame;
    };
    auto frame = open();
    ASSERT_TRUE(frame->backButton);
    const engine::Bounds back = frame->backButton->contentBounds();
    EXPECT_NEAR(back.width(), 640 * 0.191, 1e-6);
    EXPECT_NEAR(back.yMin, 0, 1e-6);
    EXPECT_NEAR((back.xMin + back.xMax) / 2, 640 * 0.0953, 1e-6);
    EXPECT_NEAR((frame->closeButton->contentBounds().xMin + frame->closeButton->contentBounds().xMax) / 2, 640 * 0.9047,
                1e-6);

    touch("began", 320, 600);  // no content there: the frame still takes it
    touch("ended", 320, 600);
    EXPECT_TRUE(calls.empty());

    touch("began", 60, 40);
    touch("ended", 60, 40);
    EXPECT_FALSE(frame.alive());
    EXPECT_THAT(calls, ElementsAre("buttonClick", "closeFunction"));

    calls.clear();
    frame = open();
    touch("began", 580, 40);
    touch("ended", 580, 40);
    EXPECT_FALSE(frame.alive());
    EXPECT_THAT(calls, ElementsAre("buttonClick", "closeMenu", "closeUniqueMenu", "removeFunction"));
}

TEST_F(GameDesignPiecesTest, BlueDivLayersAndTheirSwitches) {
    BlueDivOptions options;
    auto div = kit.createBlueDiv(options);
    const double height = std::round(640 * 0.528);
    EXPECT_EQ(options.height, height);
    const engine::Bounds light = div->firstBackgroundTop->contentBounds();
    EXPECT_NEAR(light.width(), 640, 1e-9);
    EXPECT_NEAR(div->firstBackgroundBottom->contentBounds().yMax, height, 1e-9);
    const engine::Bounds darkTop = div->secondBackgroundTop->contentBounds();
    EXPECT_NEAR(darkTop.xMin, 640 * 0.008, 1e-9);
    EXPECT_NEAR(darkTop.yMin, 640 * 0.008, 1e-9);
    EXPECT_NEAR(div->secondBackgroundBottom->contentBounds().yMax, height - 640 * 0.008, 1e-9);

    div->hideBackGround(2);
    EXPECT_DOUBLE_EQ(div->secondBackgroundCenter->alpha, 0);
    EXPECT_DOUBLE_EQ(div->firstBackgroundCenter->alpha, 1);
    div->hideBackGround(3);
    EXPECT_DOUBLE_EQ(div->firstBackgroundTop->alpha, 1);

    BlueDivOptions faint{.height = 100.4, .secondAlpha = 0};
    auto faded = kit.createBlueDiv(faint);
    EXPECT_EQ(faint.height, 100);
    EXPECT_NEAR(faded->firstBackgroundBottom->contentBounds().yMax, 100, 1e-9);
    faded->showBackGround(2);
    EXPECT_DOUBLE_EQ(faded->secondBackgroundBottom->alpha, 1);
    EXPECT_TRUE(faded->contentGroup);
}

TEST_F(GameDesignPiecesTest, BackgroundsCoverTheScreenBelowTheHeader) {
    auto background = kit.createBackground({});
    const engine::Bounds box = background->contentBounds();
    EXPECT_NEAR(box.yMin, 640 * 0.121, 1e-9);
    EXPECT_NEAR(box.yMax, 1136, 1e-9);
    EXPECT_NEAR(box.width(), 640, 1e-9);

    auto border = kit.createBorderBackground({.y = 900, .anchor_y = 1, .type = "top"});
    EXPECT_NEAR(border->contentBounds().yMax, 900, 1e-9);
    EXPECT_NEAR(border->contentBounds().height(), 40, 1e-9);

    EXPECT_FALSE(kit.createBorderBackground({.type = "../../secret"}));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:createImage")));
}

TEST_F(GameDesignPiecesTest, CounterShowsAndReadsItsValue) {
    auto counter = kit.createCounter();
    EXPECT_EQ(counter->counterValue->text(), "0");
    counter->setValue(5);
    EXPECT_EQ(counter->counterValue->text(), "5");
    EXPECT_EQ(counter->getValue(), 5);
    counter->setValue("many");
    EXPECT_FALSE(counter->getValue().has_value());
    EXPECT_EQ(kit.createCounter({.value = 12})->counterValue->text(), "12");
}

TEST_F(GameDesignPiecesTest, ProgressBarGroupMirrorsItsRowAndOpensTheSpeedUpList) {
    recordMenus();
    ProcessRow row{.currentValue = 40, .maxValue = 100};
    nlohmann::json opened;
    std::string registered;
    ports.progressRow = [&](const std::string& type, const std::string& id) {
        return type == "1" && id == "77" ? std::optional(row) : std::nullopt;
    };
    ports.addToMinorProgresses = [&](const std::string& type, const std::string& id, const auto& bar) {
        registered = type + "/" + id + (bar ? "" : " without bar");
        return std::string("key-1");
    };
    ports.openUniqueMenu = [&](const std::string& menu, const nlohmann::json& data) {
        opened = {{"menu", menu}, {"data", data}};
    };
    auto group = kit.createProgressBarGroup({.progressType = "1", .progressId = "77"});
    ASSERT_TRUE(group);
    EXPECT_EQ(registered, "1/77");
    ASSERT_TRUE(group->progressBar);
    EXPECT_EQ(group->progressBar->key, "key-1");
    EXPECT_EQ(group->accelerateButton->getLabel(), "accelerate");
    EXPECT_NEAR(group->accelerateButton->contentBounds().width(), 640 * 0.328, 1e-6);
    // The button sits half an indent inside the dark layer, which is the button's height plus an indent.
    const engine::Bounds button = group->accelerateButton->contentBounds();
    const double indent = 640 * 0.01;
    EXPECT_NEAR(button.yMin, group->secondBackgroundTop->contentBounds().yMin + indent * 0.5, 1e-6);
    EXPECT_NEAR(group->secondBackgroundBottom->contentBounds().yMax, button.yMax + indent * 0.5, 1e-6);
    EXPECT_NEAR(group->mainBackgroundBottom->contentBounds().yMax, button.yMax + indent * 1.5, 1e-6);

    row.currentValue = 55;
    const double x = (button.xMin + button.xMax) / 2, y = (button.yMin + button.yMax) / 2;
    touch("began", x, y);
    touch("ended", x, y);
    EXPECT_EQ(opened["menu"], "acceleratorsListMenu");
    EXPECT_EQ(opened["data"]["currentValue"], 55);
    EXPECT_EQ(opened["data"]["typeOfProgress"], "1");

    EXPECT_FALSE(kit.createProgressBarGroup({.progressType = "1", .progressId = "78"}));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:createProgressBarGroup")));
}

class HelpArrowTest : public GameDesignPiecesTest {
protected:
    HelpArrowTest() : network(std::make_unique<NetworkClass>(loop)) {
        collectErrors();
        // The order walks keys as numbers: quest 5 (completed), then 7, then 12.
        DATA = {{"empireQuests",
                 {{"questsOrder",
                   {{"2", {{"categoryId", 1}, {"id", 7}}},
                    {"10", {{"categoryId", 2}, {"id", 12}}},
                    {"1", {{"categoryId", 1}, {"id", "5"}}}}}}}};
        USER = std::make_shared<UserClass>(*network);
        USER->fields["empireQuests"] = {{"1", {{"5", {{"done", 1}}}}}};
    }
    ~HelpArrowTest() override {
        USER.reset();
        network.reset();
        DATA = nlohmann::json::object();
    }

    engine::Handle<engine::Image> arrowOver(std::vector<double> quests, int direction = 1) {
        control = kit.createGroup();
        stage->newRect(control.get(), 100, 40)->x = 50;
        control->x = 200;
        control->y = 300;
        return kit.checkCurrentQuestForHelpArrow(
            {.group = control, .direction = static_cast<double>(direction), .quests = std::move(quests)});
    }

    std::unique_ptr<NetworkClass> network;
    engine::Handle<KitGroup> control;
};

TEST_F(HelpArrowTest, ArrowStandsOverTheControlOfTheRecommendedQuestAndBounces) {
    auto arrow = arrowOver({7});
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(control->arrow == arrow);
    EXPECT_NEAR(arrow->contentBounds().width(), 64, 1e-9);
    EXPECT_NEAR(arrow->contentBounds().yMax, 300, 1e-9);  // its bottom on the control's origin
    EXPECT_NEAR(arrow->x, 50, 1e-9);
    const double top = arrow->y, height = arrow->contentBounds().height();
    // One leg a second (to the frame): down by its height, then back up.
    advance(1034);
    EXPECT_NEAR(arrow->y, top + height, height * 0.05);
    advance(1034);
    EXPECT_NEAR(arrow->y, top, height * 0.05);
    advance(500);
    EXPECT_GT(arrow->y, top + height * 0.3);
    arrow->removeSelf();
    advance(3000);  // the next leg does not start
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(arrowOver({12}));
    auto mirrored = arrowOver({7}, -1);
    ASSERT_TRUE(mirrored);
    EXPECT_LT(mirrored->yScale, 0);
    EXPECT_NEAR(mirrored->y, mirrored->contentBounds().height(), 1e-9);
}

TEST_F(HelpArrowTest, NoArrowOnceTheQuestIsDoneOrDuringTheTutorial) {
    USER->fields["empireQuests"]["1"]["7"] = {{"done", 1}};
    EXPECT_FALSE(arrowOver({7}));
    EXPECT_TRUE(arrowOver({12}));
    USER->fields["tutorialFlag"] = 1;
    EXPECT_FALSE(arrowOver({12}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameDesignPiecesTest, PopupsForUnofferedFeaturesAndGoldSpending) {
    std::vector<nlohmann::json> popups;
    std::function<void()> yes;
    ports.openPopup = [&](const std::string& title, const std::string& stencil, const nlohmann::json& data,
                          std::function<void()> func) {
        popups.push_back({{"title", title}, {"stencil", stencil}, {"data", data}});
        yes = std::move(func);
    };
    kit.inDevelopingPopup();
    EXPECT_EQ(popups.at(0)["title"], "inDeveloping");
    EXPECT_EQ(popups.at(0)["data"]["question"], "inDevelopingQuestion");
    kit.inDevelopingPopup({.question = "casinoTempText"});
    EXPECT_EQ(popups.at(1)["data"]["question"], "casinoTempText");

    int spent = 0;
    const AskBuyByGoldOptions gold{.goldPrice = 150, .func = [&] { ++spent; }};
    kit.createAskBuyByGoldPopup(gold);
    EXPECT_EQ(spent, 0);
    EXPECT_EQ(popups.at(2)["stencil"], "abbg");
    EXPECT_EQ(popups.at(2)["data"]["goldPrice"], 150);
    yes();
    EXPECT_EQ(spent, 1);

    services().popups.uninstall();  // no popups: gold is never spent unasked
    kit.createAskBuyByGoldPopup(gold);
    EXPECT_EQ(spent, 1);

    CONSTANT->settings["saveBuyByGoldPopup"] = 0;  // "ask no more": spent at once
    kit.createAskBuyByGoldPopup(gold);
    EXPECT_EQ(spent, 2);
}

TEST_F(GameDesignPiecesTest, BluePanelIsANineSliceButtonOfTheChosenSheet) {
    std::vector<std::string> phases;
    auto panel = kit.createBluePanel({.x = 320,
                                      .y = 200,
                                      .xScale = 640,
                                      .yScale = 80,
                                      .onEvent = [&](const engine::TouchEvent& event) { phases.push_back(engine::toString(event.phase)); }});
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->contentBounds().width(), 640, 1e-9);
    EXPECT_EQ(panel->piece(0)->frame(), 1);
    EXPECT_EQ(panel->piece(8, true)->frame(), 18);
    touch("began", 320, 200);
    touch("ended", 320, 200);
    EXPECT_THAT(phases, ElementsAre("began", "ended"));
}

}  // namespace
}  // namespace client::test
