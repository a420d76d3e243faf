/*
 * Checks the smaller pieces put on a kit object: the progress bar group with its speed-up button,
 * the arrow that points at the control of the recommended quest, and the question asked before
 * gold is spent. The pieces get their rows, menus and popups through the hooks in ports, which the
 * tests replace with lambdas that record each call, and read the globals DATA, USER and CONSTANT.
 * Touches and passing time are played through the fixture, and reported failures are read from
 * errors.
 */
#include "client/shell/GamePieces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/KitFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The pieces build with a plain kit object as their owner.
class GamePiecesTest : public KitFixture {
protected:
    GameDesignClass kit;
};

TEST_F(GamePiecesTest, ProgressBarGroupMirrorsItsRowAndOpensTheSpeedUpList) {
    // The hook below captures this row by reference, so a later change to it is what the group
    // sees on its next read.
    ProcessRow row{.currentValue = 40, .maxValue = 100};
    nlohmann::json opened;
    std::string registered;
    ports.progressRow = [&](const std::string& type, const std::string& id) {
        return type == "1" && id == "77" ? std::optional(row) : std::nullopt;
    };
    ports.addToMinorProgresses = [&](const std::string& type, const std::string& id, const auto& bar) {
        // The suffix makes the comparison fail if the group registers itself before its bar
        // exists. The returned key must end up in progressBar->key.
        registered = type + "/" + id + (bar ? "" : " without bar");
        return std::string("key-1");
    };
    ports.openUniqueMenu = [&](const std::string& menu, const nlohmann::json& data) {
        opened = {{"menu", menu}, {"data", data}};
    };
    auto group = createProgressBarGroup(kit, {.progressType = "1", .progressId = "77"});
    ASSERT_TRUE(group);
    EXPECT_EQ(registered, "1/77");
    ASSERT_TRUE(group->progressBar);
    EXPECT_EQ(group->progressBar->key, "key-1");
    EXPECT_EQ(group->accelerateButton->getLabel(), "accelerate");
    EXPECT_NEAR(group->accelerateButton->contentBounds().width(), 640 * 0.328, 1e-6);
    // The button sits half an indent inside the dark layer, which is the button's height plus an indent.
    const engine::Bounds button = group->accelerateButton->contentBounds();
    // With an indent of 6.4 the dark layer reaches 3.2 past the button on both sides, and the main
    // background 9.6 past it at the bottom, a full indent beyond the dark layer.
    const double indent = 640 * 0.01;
    EXPECT_NEAR(button.yMin, group->secondBackgroundTop->contentBounds().yMin + indent * 0.5, 1e-6);
    EXPECT_NEAR(group->secondBackgroundBottom->contentBounds().yMax, button.yMax + indent * 0.5, 1e-6);
    EXPECT_NEAR(group->mainBackgroundBottom->contentBounds().yMax, button.yMax + indent * 1.5, 1e-6);

    // The row moves on after the group was built. The menu must open with 55, the value at the
    // time of the touch, not the 40 the group started with.
    row.currentValue = 55;
    const double x = (button.xMin + button.xMax) / 2, y = (button.yMin + button.yMax) / 2;
    touch("began", x, y);
    touch("ended", x, y);
    EXPECT_EQ(opened["menu"], "acceleratorsListMenu");
    EXPECT_EQ(opened["data"]["currentValue"], 55);
    EXPECT_EQ(opened["data"]["typeOfProgress"], "1");

    // No row exists for id 78, so no group is made. The single entry in errors belongs to this
    // call, which also shows that the successful one reported nothing.
    EXPECT_FALSE(createProgressBarGroup(kit, {.progressType = "1", .progressId = "78"}));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:createProgressBarGroup")));
}

// Adds a user with one finished quest and an order of three, so that quest 7 is the recommended
// one. USER and DATA are globals, hence the clean-up in the destructor.
class HelpArrowTest : public GamePiecesTest {
protected:
    // UserClass is built on the network object, so the network is created first and, in the
    // destructor, released after USER.
    HelpArrowTest() : network(std::make_unique<NetworkClass>(loop)) {
        collectErrors();
        // The order walks keys as numbers: quest 5 (completed), then 7, then 12.
        DATA = {{"empireQuests",
                 {{"questsOrder",
                   {{"2", {{"categoryId", 1}, {"id", 7}}},
                    {"10", {{"categoryId", 2}, {"id", 12}}},
                    {"1", {{"categoryId", 1}, {"id", "5"}}}}}}}};
        USER = std::make_shared<UserClass>(*network);
        // The order keys must be compared as numbers: as text, "10" would come before "2" and
        // quest 12 would be recommended in place of 7. The ids in the order are numbers or text,
        // and quest 5 has to match in either form.
        USER->fields["empireQuests"] = {{"1", {{"5", {{"done", 1}}}}}};
    }
    ~HelpArrowTest() override {
        USER.reset();
        network.reset();
        DATA = nlohmann::json::object();
    }

    // Builds a fresh control on each call, replacing the one before. Its rect is centred on x 50
    // inside the group, which is where the arrow is expected to stand, and the group's own origin
    // is at (200, 300).
    engine::Handle<engine::Image> arrowOver(std::vector<double> quests, int direction = 1) {
        control = kit.createGroup();
        stage->newRect(control.get(), 100, 40)->x = 50;
        control->x = 200;
        control->y = 300;
        return checkCurrentQuestForHelpArrow(
            kit, {.group = control, .direction = static_cast<double>(direction), .quests = std::move(quests)});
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
    // The arrow moves in frames, so the ends of a leg are met only roughly, within a twentieth of
    // its height.
    EXPECT_NEAR(arrow->y, top + height, height * 0.05);
    advance(1034);
    EXPECT_NEAR(arrow->y, top, height * 0.05);
    // Half a leg further the arrow is on its way down again, which shows that the bounce repeats
    // after the first down and up.
    advance(500);
    EXPECT_GT(arrow->y, top + height * 0.3);
    // Each leg leads to the next, so removing the arrow has to break the chain; a leg started on a
    // removed image could show up in errors.
    arrow->removeSelf();
    advance(3000);  // the next leg does not start
    EXPECT_TRUE(errors.empty());

    // Quest 12 is still open, but 7 comes before it in the order, so a control for 12 alone gets
    // no arrow.
    EXPECT_FALSE(arrowOver({12}));
    auto mirrored = arrowOver({7}, -1);
    ASSERT_TRUE(mirrored);
    // Direction -1 turns the arrow upside down by a negative yScale, and its position becomes its
    // own height instead of ending at the control's origin.
    EXPECT_LT(mirrored->yScale, 0);
    EXPECT_NEAR(mirrored->y, mirrored->contentBounds().height(), 1e-9);
}

TEST_F(HelpArrowTest, NoArrowOnceTheQuestIsDoneOrDuringTheTutorial) {
    // Finishing 7 beside 5 leaves 12 as the first open quest, so the arrow moves on to controls
    // that name 12.
    USER->fields["empireQuests"]["1"]["7"] = {{"done", 1}};
    EXPECT_FALSE(arrowOver({7}));
    EXPECT_TRUE(arrowOver({12}));
    // The same call gave an arrow just before, so the tutorial flag alone takes it away.
    USER->fields["tutorialFlag"] = 1;
    EXPECT_FALSE(arrowOver({12}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(GamePiecesTest, GoldIsSpentAfterTheQuestionOrAtOnceButNeverUnasked) {
    std::vector<nlohmann::json> popups;
    std::function<void()> yes;
    ports.openPopup = [&](const std::string& title, const std::string& stencil, const nlohmann::json& data,
                          std::function<void()> func) {
        popups.push_back({{"title", title}, {"stencil", stencil}, {"data", data}});
        // The callback is kept instead of called, which lets the test check that opening the popup
        // spends nothing until the answer comes.
        yes = std::move(func);
    };
    int spent = 0;
    const AskBuyByGoldOptions gold{.goldPrice = 150, .func = [&] { ++spent; }};
    createAskBuyByGoldPopup(gold);
    EXPECT_EQ(spent, 0);
    EXPECT_EQ(popups.at(0)["stencil"], "abbg");
    EXPECT_EQ(popups.at(0)["data"]["goldPrice"], 150);
    yes();
    EXPECT_EQ(spent, 1);

    // The setting still asks for a question, and with nobody to ask it the purchase is dropped:
    // the count stays at 1.
    services().uninstall<Popups>();  // no popups: gold is never spent unasked
    createAskBuyByGoldPopup(gold);
    EXPECT_EQ(spent, 1);

    // The popups are still uninstalled here, so this spending cannot have passed through a
    // question.
    CONSTANT->settings["saveBuyByGoldPopup"] = 0;  // "ask no more": spent at once
    createAskBuyByGoldPopup(gold);
    EXPECT_EQ(spent, 2);
}

}  // namespace
}  // namespace client::testing
