/*
 * Drives the bottom bar with a test clock and checks what it shows and what it asks of others: the
 * switch between town and map, menus, badges and icons, the quest marquee and the timed chest.
 * start() installs the ports, then creates the bar, so records that the bar reads while being made
 * have to be in USER and DATA before that call. Results are read from the bar's own groups, from
 * the port calls in frame->calls, and from the requests, popups, toasts and failures gathered by
 * the base fixture. The managers are globals shared with the bar, and the fixture's destructor
 * releases them.
 */
#include <gmock/gmock.h>

#include "client/ports/AllianceTopics.h"
#include "client/ports/QuestTopics.h"
#include "client/hud/BottomMenuClass.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/ports/WorldMap.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "support/LanguageFiles.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// The world map, the header's map side, the chest's notifications and the sounds, as asked.
struct RecordingFrame final : WorldMap, Header, LocalNotifications, Sound, ProcessPanel {
    // One list serves all five ports, so a test can check the order of calls across them and not
    // just within one.
    std::vector<std::string> calls;
    bool mapFails = false;
    // The attempt is logged even when it fails, and a null result plays a map that cannot be made.
    std::shared_ptr<RootClass> create() override {
        calls.push_back("map new");
        return mapFails ? nullptr : std::make_shared<RootClass>();
    }
    void close(RootClass&) override { calls.push_back("map close"); }
    void showHideRightMapButtons(bool visible) override { calls.push_back(visible ? "map buttons" : "no map buttons"); }
    void showRightButtons() override { calls.push_back("right column"); }
    // dump() keeps the JSON number type, so a remaining time of three seconds held as a double is
    // logged as "3.0".
    void add(const json& note) override { calls.push_back("notify " + note["endTime"].dump()); }
    void playSound(const std::string& name) override { calls.push_back("sound " + name); }
    void showPanelOpaque() override { calls.push_back("panel opaque"); }
};

// The alliance and quest menus, shown or not, writing down the hooks the bar calls on them.
class MenuProbe final : public ScreenClass, public AllianceMenuTopic, public QuestMenuTopic {
public:
    explicit MenuProbe(std::vector<std::string>& calls) : calls_(calls) {}
    // Showing and hiding only set the flag and log nothing, so the list holds just the hook calls.
    void show(const json&) override { showFlag = true; }
    void hide() override { showFlag = false; }
    void updateCountersAndIcons() override { note("icons"); }
    // dump() leaves the quotes on text, which lets a test tell the category "1" from the number 2.
    void updateEqw(const json& p) override { note("updateEqw " + p["categoryId"].dump()); }
    void removeEmpireQuestsInfoWindow() override { note("no quest window"); }
    void fillEmpireQuestsWindow() override { note("quests window"); }
    void fillEmpireQuestInfoWindow(const json& p) override { note("quest window " + p.dump()); }

private:
    bool note(const std::string& call) {
        calls_.push_back(call);
        return true;
    }
    // The list is borrowed from the test, which reads it directly, so it has to be alive whenever
    // a hook is called.
    std::vector<std::string>& calls_;
};

class BottomBarTest : public HudFixture {
protected:
    void start(int heroLevel, double endTime, double currentTime) {
        // A test that needs its own player records logs in first and fills USER; a second login
        // here could replace them.
        if (!USER) logIn();
        // The aliasing constructor with an empty owner gives a shared_ptr that points at the
        // network without owning it. Resetting networkManager therefore never deletes the object
        // held by network.
        networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
        USER->fields["hero"]["heroLevel"] = std::to_string(heroLevel);
        // What matters to the chest is the difference of the two times: 103 and 100 make a
        // countdown of three seconds, equal times a chest that is ready.
        USER->fields["temporaryChest"] = {{"endTime", endTime}, {"currentTime", currentTime}};
        recordNeighbours();
        services().install<WorldMap>(frame);
        services().install<Header>(frame);
        services().install<LocalNotifications>(frame);
        services().install<Sound>(frame);
        services().install<ProcessPanel>(frame);
        // The ports must be in place by now, because creating the bar can already call them: a
        // running chest countdown asks for its notification at once. Navigation follows afterwards
        // since the bar itself provides it.
        registry = BottomMenuClass::create();
        bottomMenuManager = registry;
        services().install<Navigation>(registry);
    }
    ~BottomBarTest() override {
        // The pointer can be empty here, as one test drops the bar itself. The globals below are
        // cleared so that the next test does not inherit them.
        if (registry) registry->remove();
        bottomMenuManager.reset();
        farmManager.reset();
        map.reset();
        networkManager.reset();
        screenMakers().clear();
    }
    // The bar's buttons are hidden through alpha and remain in the map, so at() finds a hidden one
    // too and throws only for an unknown name.
    double alpha(const std::string& button) { return registry->buttons.at(button)->group->alpha; }
    std::string chestText() { return registry->commonChest->commonChestTimerValue->text(); }
    // Calls the chest's handler directly with an ended touch, without going through touch
    // dispatch.
    void tapChest() {
        engine::TouchEvent up{.phase = engine::TouchPhase::ended};
        up.target = registry->commonChest->commonChestBg.get();
        registry->commonChestTouch(up);
    }
    // Answers the latest request on the route with the handler's name and its parameters, then
    // advances one millisecond so that the loop can deliver the reply.
    void answerLast(const std::string& route, const std::string& handler, json p) {
        answer(last(route), json{{"f", handler}, {"p", std::move(p)}});
        loop.advance(clock, 1);
    }

    std::shared_ptr<RecordingFrame> frame = std::make_shared<RecordingFrame>();
    std::shared_ptr<BottomMenuClass> registry;
};

TEST_F(BottomBarTest, TheSwitchToTheMapWaitsHalfASecondAndTogglesTheBar) {
    start(1, 0, 0);
    auto town = std::make_shared<RootClass>();
    farmManager = town;
    registry->mapButtonListner();
    // 499 ms and then 1 ms more pin the delay from both sides.
    loop.advance(clock, 499);
    EXPECT_TRUE(farmManager) << "the switch runs 500 ms after the tap";
    loop.advance(clock, 1);
    EXPECT_FALSE(farmManager);
    EXPECT_TRUE(town->isRemoved());
    ASSERT_TRUE(map);
    EXPECT_EQ(alpha("map"), 0);
    EXPECT_EQ(alpha("toCastle"), 1);
    EXPECT_EQ(registry->casinoCoinGroup->alpha, 0);

    // Asking for the map while it is open only sets the header's buttons again, which is why "map
    // buttons" is logged twice and "map new" once.
    registry->toMapFromCastle();
    EXPECT_THAT(frame->calls, ElementsAre("map new", "map buttons", "map buttons")) << "no second map";

    // This copy keeps the map object alive after the bar clears the global, so isRemoved() can
    // still be asked.
    auto world = map;
    frame->calls.clear();
    registry->toCastleButtonListner();
    loop.advance(clock, 500);
    EXPECT_TRUE(world->isRemoved());
    EXPECT_FALSE(map);
    EXPECT_THAT(frame->calls, ElementsAre("map close", "right column", "panel opaque", "no map buttons"));
    EXPECT_EQ(alpha("map"), 1);
    EXPECT_EQ(alpha("toCastle"), 0);
    EXPECT_EQ(registry->casinoCoinGroup->alpha, 1);
    EXPECT_EQ(registry->mapCoordinatsLine->alpha, 0);
}

TEST_F(BottomBarTest, AMapThatCannotBeMadeLeavesThePlayerInTheTown) {
    start(1, 0, 0);
    frame->mapFails = true;
    auto town = std::make_shared<RootClass>();
    farmManager = town;
    // The new map has to exist before the town is taken down. Otherwise a failure would leave the
    // player with neither, so the town must still be the same object and not removed.
    registry->toMapFromCastle();
    EXPECT_EQ(farmManager, town);
    EXPECT_FALSE(town->isRemoved());
    EXPECT_FALSE(map);
    EXPECT_EQ(alpha("map"), 1) << "the bar keeps its buttons";
    EXPECT_EQ(alpha("toCastle"), 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], ::testing::StartsWith("BottomMenuClass:toMapFromCastle"));
}

// With no world map in the client, and for screens that are not built, the player hears so at once
// and the busy overlay does not wait for its own time-out.
TEST_F(BottomBarTest, UnbuiltTargetsOpenTheInDevelopmentPopupAndHideTheBusyOverlay) {
    start(1, 0, 0);
    L = LoadingClass::create();
    ASSERT_TRUE(L);
    // Removed only after start(), which installs it for every test.
    services().uninstall<WorldMap>();
    auto town = std::make_shared<RootClass>();
    farmManager = town;

    registry->mapButtonListner();
    loop.advance(clock, 600);
    EXPECT_EQ(farmManager, town) << "the player stays in the town";
    EXPECT_FALSE(L->flag);
    ASSERT_EQ(neighbours->popups.size(), 1u);
    EXPECT_EQ(neighbours->popups[0]["data"]["question"], "inDevelopingQuestion");

    registry->allianceButtonListner();  // the alliance is not built: it opens behind the overlay
    EXPECT_TRUE(L->flag);
    // Other than the map without its port, this target is reached through the 500 ms delay with
    // the overlay up, so the flag is true before the wait and must be false after it.
    loop.advance(clock, 500);
    EXPECT_EQ(neighbours->popups.size(), 2u);
    EXPECT_FALSE(L->flag) << "the in-development popup hides the overlay";

    // Third way to fail: the port is there again but returns no map. This one is reported as a
    // failure instead of adding a popup.
    services().install<WorldMap>(frame);
    frame->mapFails = true;
    registry->mapButtonListner();
    loop.advance(clock, 500);
    EXPECT_FALSE(L->flag) << "a map that cannot be made takes the overlay down with its report";
    EXPECT_EQ(failures.size(), 1u);
    // L is a global that ~BottomBarTest does not reset, so the test releases it.
    L.reset();
}

TEST_F(BottomBarTest, TheBarHidesWhileAScreenIsOpen) {
    screenMakers().addUnique("mailMenu", [] {
        struct Shown final : ScreenClass {
            void show(const json&) override { showFlag = true; }
            void hide() override { showFlag = false; }
        };
        return std::make_shared<Shown>();
    });
    start(1, 0, 0);
    registry->mailButtonListner();
    EXPECT_EQ(registry->openUniqueMenuFlag, "mailMenu");
    // The bar as a whole goes through its root group's alpha, leaving the single buttons' own
    // alpha untouched for the return.
    EXPECT_EQ(registry->rootGroup->alpha, 0);
    registry->closeUniqueMenu();
    EXPECT_EQ(registry->rootGroup->alpha, 1);
    screenMakers().clear();
}


TEST_F(BottomBarTest, ABadgeHidesAtZeroAndShowsANumberGivenAsText) {
    start(1, 0, 0);
    BottomMenuButtonClass& alliance = *registry->buttons.at("alliance");
    const auto& badge = alliance.counters.at("ac");
    EXPECT_EQ(badge.group->alpha, 0) << "made at 0";
    // The cases run in order on one badge. At 0 the text is still written and only the group is
    // hidden; "12" given as text is shown and later read back as the number 12.
    const std::tuple<json, double, std::string> cases[] = {{3, 1, "3"}, {0, 0, "0"}, {"12", 1, "12"}};
    for (const auto& [value, alpha, text] : cases) {
        alliance.setCounterValue({{"name", "ac"}, {"value", value}});
        EXPECT_EQ(badge.group->alpha, alpha) << value;
        EXPECT_EQ(badge.text->text(), text);
    }
    EXPECT_EQ(alliance.counterValue("ac"), 12);
    // A badge name the button does not have is ignored without a failure report.
    alliance.setCounterValue({{"name", "noSuchBadge"}, {"value", 4}});
    EXPECT_TRUE(failures.empty());
}

TEST_F(BottomBarTest, TheMarqueeNamesTheFirstQuestNotDoneInNumericOrder) {
    logIn();
    // As text the keys sort "1", "10", "9", so taking them in the object's own order would show
    // "Ten". Quest 1 of category 1 is passed over as done.
    DATA["empireQuests"]["questsOrder"] = {{"10", {{"categoryId", "2"}, {"id", "7"}}},
                                           {"9", {{"categoryId", "1"}, {"id", "3"}}},
                                           {"1", {{"categoryId", "1"}, {"id", "1"}}}};
    DATA["empireQuests"]["quests"] = {{"1", {{"3", {{"ru_name", "Nine"}}}}}, {"2", {{"7", {{"ru_name", "Ten"}}}}}};
    // The mere presence of a quest's record marks it as done for the marquee; the record itself is
    // empty.
    USER->fields["empireQuests"] = {{"1", {{"1", json::object()}}}};
    start(1, 0, 0);
    EXPECT_EQ(registry->CurrentEmpireQuestMarquee->text(), "Nine") << "9 comes before 10";
    EXPECT_EQ(registry->categoryId, "1");
    EXPECT_EQ(registry->questId, "3");

    // From its left edge at 0.8 W it moves left by 0.65 W + its width in width / round(0.40625 W) x 8 s.
    const double W = 640, w = registry->CurrentEmpireQuestMarquee->width();
    // x is measured from the middle of the screen to the middle of the text, so a left edge at 512
    // gives 512 + w / 2 - 320.
    const double startX = registry->CurrentEmpireQuestMarquee->x;
    EXPECT_DOUBLE_EQ(startX, 0.8 * W + w / 2 - 0.5 * W);
    // With W at 640 the divisor is 260, so the whole run lasts w / 260 x 8000 ms. Half that time
    // should cover half of 416 + w pixels, give or take 32.
    loop.advance(clock, static_cast<int64_t>(w / 260 * 8000 / 2));
    EXPECT_NEAR(registry->CurrentEmpireQuestMarquee->x, startX - (0.65 * W + w) / 2, 0.05 * W);

    USER->fields["empireQuests"]["1"]["3"] = json::object();
    USER->fields["empireQuests"]["2"] = {{"7", json::object()}};
    // Changing USER alone does not move the marquee on; it has to be rebuilt. With no quest left,
    // questId is the number 0 and not text.
    registry->createCurrentEmpireQuestMarqueeTitle();
    EXPECT_EQ(registry->CurrentEmpireQuestMarquee->text(), "");
    EXPECT_EQ(registry->questId, 0);
    EXPECT_DOUBLE_EQ(registry->CurrentEmpireQuestMarquee->x, 0.3 * W) << "an empty text starts at 0.8 W";
}

TEST_F(BottomBarTest, TheChestCountsDownAsksAgainAndGivesOnePrizePerReadyTap) {
    support::addShippedLanguageFiles(files);  // the real, long "getTrophy"
    T = TranslateClass::create();
    // King level 2 brings the chest, and 103 - 100 starts it at three seconds.
    start(2, 103, 100);
    EXPECT_THAT(frame->calls, ElementsAre("notify 3.0"));
    loop.advance(clock, 999);
    EXPECT_EQ(chestText(), "00:03") << "a tick every full second, not sooner";
    loop.advance(clock, 1);
    std::vector<std::string> shown = {chestText()};
    for (int tick = 0; tick < 2; ++tick) {
        loop.advance(clock, 1000);
        shown.push_back(chestText());
    }
    EXPECT_THAT(shown, ElementsAre("00:02", "00:01", "00:00"));
    // Five more seconds at zero must not send further requests while the first one is unanswered.
    loop.advance(clock, 5000);
    EXPECT_EQ(sent("checkTemporaryChest").size(), 1u);
    EXPECT_EQ(last("checkTemporaryChest").body["type"], "commonChest");

    const auto& picture = registry->commonChest->commonChestImage;
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isPlaying()) << "still while counting down";

    // A restartTimerTime in the reply means that the chest is not ready yet: the countdown begins
    // again from 5 and no toast appears.
    answerLast("checkTemporaryChest", "checkTemporaryChestResponse", {{"type", "commonChest"}, {"restartTimerTime", 5}});
    EXPECT_EQ(chestText(), "00:05") << "the new time shows at once, not a stale 00:00";
    loop.advance(clock, 1000);
    EXPECT_EQ(chestText(), "00:04");
    EXPECT_TRUE(neighbours->toasts.empty());
    loop.advance(clock, 4000);
    // The same reply without restartTimerTime makes the chest ready, which turns on the button,
    // the animation and the toast.
    answerLast("checkTemporaryChest", "checkTemporaryChestResponse", {{"type", "commonChest"}});
    EXPECT_TRUE(registry->commonChest->enable);
    // Compares real text bounds, which is why this test loads the shipped language files: a bare
    // key could have another width.
    const auto caption = registry->commonChest->commonChestTimerValue->contentBounds();
    const auto plate = registry->commonChest->commonChestTimerBg->contentBounds();
    EXPECT_GE(caption.xMin, plate.xMin) << "\"" << chestText() << "\" stays on its plate";
    EXPECT_LE(caption.xMax, plate.xMax);
    // Ready: the nine frames of "start" play in 800 ms and loop.
    EXPECT_TRUE(picture->isPlaying());
    EXPECT_EQ(picture->sequence(), "start");
    EXPECT_EQ(picture->numFrames(), 9);
    EXPECT_EQ(picture->sheetFrame(), 1);
    // Nine frames in 800 ms last about 89 ms each, so 450 ms falls just inside the sixth; a
    // listener step of up to 33 ms can still leave the fifth showing.
    loop.advance(clock, 450);  // the frame listener runs every 33 ms, so the fifth or sixth frame
    EXPECT_GE(picture->sheetFrame(), 5);
    EXPECT_LE(picture->sheetFrame(), 6);
    loop.advance(clock, 400);
    EXPECT_LE(picture->sheetFrame(), 2) << "past 800 ms it starts again";
    ASSERT_EQ(neighbours->toasts.size(), 1u);
    EXPECT_EQ(neighbours->toasts[0]["icon"], "images/notifications/icons/19.png");

    frame->calls.clear();
    // Two taps before any reply play the sound twice but send one request, so an impatient player
    // cannot claim two prizes.
    tapChest();
    tapChest();
    EXPECT_EQ(sent("getTemporaryChestPrize").size(), 1u);
    EXPECT_THAT(frame->calls, ElementsAre("sound getTrophy", "sound getTrophy"));

    // The player holds 1, the prize adds 2, and the reply carries the resulting record with 3. The
    // numeric itemId 4 must reach the text key "4".
    USER->fields["chests"] = {{"4", {{"count", 1}}}};
    answerLast("getTemporaryChestPrize", "getTemporaryChestPrizeResponse",
               {{"type", "commonChest"},
                {"temporaryChest", {{"endTime", 160}, {"currentTime", 100}}},
                {"items", {{{"itemType", "chests"}, {"itemId", 4}, {"count", 2}, {"item", {{"count", 3}}}}}}});
    EXPECT_EQ(USER->fields["chests"]["4"]["count"], 3);
    ASSERT_FALSE(neighbours->popups.empty());
    EXPECT_EQ(neighbours->popups.back()["stencil"], "tcp");
    EXPECT_FALSE(registry->commonChest->enable);
    EXPECT_FALSE(picture->isPlaying());
    EXPECT_EQ(picture->sheetFrame(), 1) << "back on its first frame";
    // The reply also starts the next countdown: 160 - 100 gives 60 seconds, so one second later
    // 00:59 is shown.
    loop.advance(clock, 1000);
    EXPECT_EQ(chestText(), "00:59");
    T.reset();
}

TEST_F(BottomBarTest, APrizeGoesOnlyIntoTheItemStoresAndAnUnknownTypeIsReported) {
    start(2, 160, 100);
    USER->fields["accelerators"] = json::object();
    // A copy taken beforehand, to prove that the whole record is unchanged and not just its level.
    const json hero = USER->fields["hero"];
    // "hero" is a real field of the user, so writing by itemType without a check would set
    // heroLevel to 99. The bad item comes first to show that the next one is still stored and the
    // prize popup still opens.
    registry->getTemporaryChestPrizeResponse(
        {{"type", "commonChest"},
         {"temporaryChest", {{"endTime", 160}, {"currentTime", 100}}},
         {"items", {{{"itemType", "hero"}, {"itemId", "heroLevel"}, {"count", 1}, {"item", 99}},
                    {{"itemType", "accelerators"}, {"itemId", 2}, {"count", 1}, {"item", {{"count", 1}}}}}}});
    EXPECT_EQ(USER->fields["hero"], hero) << "the king's record is no item store";
    EXPECT_EQ(USER->fields["accelerators"]["2"], (json{{"count", 1}}));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], ::testing::HasSubstr("hero"));
    ASSERT_EQ(neighbours->popups.size(), 1u);
    EXPECT_EQ(neighbours->popups[0]["stencil"], "tcp");
}

TEST_F(BottomBarTest, ACountdownThatAlreadyRanOutAsksTheServerAtOnce) {
    // Neither 0 nor -3 can count down to zero, so a timer that waited for that moment would never
    // ask again.
    for (const json& restart : {json(0), json(-3)}) {
        SCOPED_TRACE(restart.dump());
        start(2, 101, 100);
        loop.advance(clock, 1000);
        ASSERT_EQ(sent("checkTemporaryChest").size(), 1u);
        answerLast("checkTemporaryChest", "checkTemporaryChestResponse", {{"type", "commonChest"}, {"restartTimerTime", restart}});
        EXPECT_EQ(sent("checkTemporaryChest").size(), 2u) << "a countdown that cannot reach 0 ends at once";
        // The second request is still unanswered, so three more seconds must not add a third.
        loop.advance(clock, 3000);
        EXPECT_EQ(sent("checkTemporaryChest").size(), 2u);
        // Each round builds its own bar, and the requests are cleared so that the counts start
        // from zero again.
        registry->remove();
        registry.reset();
        requests.clear();
    }
}

TEST_F(BottomBarTest, AKingBelowLevelTwoHasNoChestAndAReadyChestNeedsNoCountdown) {
    // The times would allow 100 seconds of countdown, so the missing chest is due to the king's
    // level alone.
    start(1, 200, 100);
    EXPECT_FALSE(registry->commonChest);
    registry->remove();
    frame->calls.clear();
    // Equal times leave nothing to count: the chest is ready from the start, with no notification
    // and no request to the server.
    start(2, 100, 100);
    ASSERT_TRUE(registry->commonChest);
    EXPECT_TRUE(registry->commonChest->enable);
    EXPECT_TRUE(frame->calls.empty()) << "no notification";
    loop.advance(clock, 5000);
    EXPECT_TRUE(sent("checkTemporaryChest").empty());
}

TEST_F(BottomBarTest, TheWarIconStaysWhileTheAllianceHasWarsAndTheShownAllianceMenuFollows) {
    std::vector<std::string> menu;
    screenMakers().add("allianceMenu", [&menu] { return std::make_shared<MenuProbe>(menu); });
    logIn();
    // Set before start() because the icon's first visibility is decided while the bar is being
    // made.
    USER->fields["alliance"]["allianceWarCount"] = 1;
    start(1, 0, 0);
    BottomMenuButtonClass& alliance = *registry->buttons.at("alliance");
    const auto& war = alliance.icons.at("war");
    EXPECT_TRUE(war.group->isVisible) << "made visible while a war is under way";
    EXPECT_FALSE(alliance.icons.at("prize").group->isVisible);
    EXPECT_DOUBLE_EQ(war.group->x, 0.055 * 640) << "one icon's width right of the first";

    // The sheet's four frames loop in 800 ms (sampled mid-frame).
    std::vector<int> frames;
    // The first sample is taken at 100 ms, the middle of a 200 ms frame. Samples at 100, 300, 500,
    // 700 and 900 ms then read 1, 2, 3, 4 and 1 again, clear of the frame changes.
    loop.advance(clock, 100);
    for (int step = 0; step < 5; ++step) {
        frames.push_back(war.picture->frame());
        loop.advance(clock, 200);
    }
    EXPECT_THAT(frames, ElementsAre(1, 2, 3, 4, 1));

    // The icon shows when it is asked for or when the war count is above 0. A count of -1
    // therefore counts as no war.
    const std::tuple<double, bool, bool> cases[] = {
        {1, false, true},  // still at war: a request to hide is ignored
        {0, false, false},
        {0, true, true},
        {-1, false, false},
    };
    for (const auto& [count, visible, shown] : cases) {
        USER->fields["alliance"]["allianceWarCount"] = count;
        registry->updateAllianceMenu({{"name", "war"}, {"visible", visible}});
        EXPECT_EQ(war.group->isVisible, shown) << count << " " << visible;
    }
    EXPECT_TRUE(menu.empty()) << "the alliance menu is not shown";
    // Sets the probe's flag directly, without opening the menu through the bar. From then on an
    // update is passed on to it.
    registry->menus.at("allianceMenu")->show(nullptr);
    registry->updateAllianceMenu({{"name", "war"}, {"visible", true}});
    EXPECT_THAT(menu, ElementsAre("icons"));
    EXPECT_TRUE(failures.empty());
}

TEST_F(BottomBarTest, TheCoordinateLineFadesWithTheDragAndGoesAtOnceInTheTown) {
    start(1, 0, 0);
    EXPECT_EQ(registry->xValue->text(), "5000");
    EXPECT_EQ(registry->yValue->text(), "11");
    EXPECT_NEAR(registry->xValue->contentBounds().xMin, registry->xTitle->contentBounds().xMax, 0.5)
        << "each value follows its caption";
    const std::tuple<json, std::string, std::string> cells[] = {
        {{{"x", 12}, {"y", 7}}, "12", "7"}, {{{"x", 3}}, "3", "0"}, {json::object(), "0", "0"}};
    // A missing coordinate becomes 0 and does not keep the previous value: after y was 7, a cell
    // with only x = 3 shows y as 0.
    for (const auto& [cell, x, y] : cells) {
        registry->changeCoordinats(cell);
        EXPECT_EQ(registry->xValue->text(), x);
        EXPECT_EQ(registry->yValue->text(), y);
    }

    registry->mapShowHideAnimation(true);
    // At 350 ms the fade is about halfway, and another 450 ms is enough to finish it.
    loop.advance(clock, 350);
    EXPECT_NEAR(registry->mapCoordinatsLine->alpha, 0.5, 0.1);
    loop.advance(clock, 450);
    EXPECT_DOUBLE_EQ(registry->mapCoordinatsLine->alpha, 1);
    registry->mapShowHideAnimation(false);
    loop.advance(clock, 800);
    EXPECT_DOUBLE_EQ(registry->mapCoordinatsLine->alpha, 0);

    // A fade in still running when the player is back in the town does not bring the line back.
    map = std::make_shared<RootClass>();
    registry->mapShowHideAnimation(true);
    loop.advance(clock, 300);
    // Called 300 ms into the fade, so the line must go to 0 at once and the running fade must
    // stop. The 500 ms that follow reach past the time at which it would have ended.
    registry->toCastleFromMap();
    EXPECT_EQ(registry->mapCoordinatsLine->alpha, 0);
    loop.advance(clock, 500);
    EXPECT_EQ(registry->mapCoordinatsLine->alpha, 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(BottomBarTest, CompletedQuestsRefreshTheShownQuestMenuTheBadgeAndTheMarquee) {
    std::vector<std::string> menu;
    screenMakers().add("questMenu", [&menu] { return std::make_shared<MenuProbe>(menu); });
    logIn();
    DATA["empireQuests"]["questsOrder"] = {{"1", {{"categoryId", "1"}, {"id", "1"}}},
                                           {"2", {{"categoryId", "2"}, {"id", "5"}}}};
    DATA["empireQuests"]["quests"] = {{"1", {{"1", {{"ru_name", "First"}}}}}, {"2", {{"5", {{"ru_name", "Second"}}}}}};
    USER->fields["noCompletedEmpireQuestsCount"] = 1;
    // Rituals count as done for 1 and for "1" but not for 0, which makes two; with one waiting
    // trophy the badge shows 3.
    USER->fields["dailyAllianceQuests"] = {{"4", {{"done", 1}}}, {"5", {{"done", 0}}}, {"6", {{"done", "1"}}}};
    start(1, 0, 0);
    BottomMenuButtonClass& quest = *registry->buttons.at("quest");
    EXPECT_EQ(quest.counterValue("nceq"), 3) << "waiting trophies and rituals done";

    // A record with done at 0 is enough for the marquee to move on to the second quest.
    USER->fields["empireQuests"]["1"]["1"] = {{"done", 0}};
    USER->fields["noCompletedEmpireQuestsCount"] = 2;
    // The badge, now 2 + 2 = 4, and the marquee are refreshed even while the quest menu is closed;
    // only the calls to the menu are left out.
    registry->updateQuestMenu(json::array({{{"questCategory", "1"}}}));
    EXPECT_TRUE(menu.empty()) << "the quest menu is not shown";
    EXPECT_EQ(quest.counterValue("nceq"), 4);
    EXPECT_EQ(registry->CurrentEmpireQuestMarquee->text(), "Second");

    registry->openMenu("questMenu", nullptr);
    // Each entry of the list leads to one updateEqw call, in the list's order.
    registry->updateQuestMenu(json::array({{{"questCategory", "1"}}, {{"questCategory", 2}}}));
    EXPECT_THAT(menu, ElementsAre("updateEqw \"1\"", "updateEqw 2"));
    menu.clear();
    USER->fields["noCompletedEmpireQuestsCount"] = 0;
    // Takes a single object where updateQuestMenu takes a list. The category is refreshed before
    // the quest's window is removed, and the badge falls to the two rituals.
    registry->updateQuestMenuAfterGetTrophies({{"questCategory", "1"}, {"questId", "1"}});
    EXPECT_THAT(menu, ElementsAre("updateEqw \"1\"", "no quest window"));
    EXPECT_EQ(quest.counterValue("nceq"), 2);
    EXPECT_TRUE(failures.empty());
}

TEST_F(BottomBarTest, ATapOnTheMarqueeOpensTheQuestMenuOnItsQuest) {
    std::vector<std::string> menu;
    screenMakers().add("questMenu", [&menu] { return std::make_shared<MenuProbe>(menu); });
    logIn();
    DATA["empireQuests"]["questsOrder"] = {{"1", {{"categoryId", "3"}, {"id", "8"}}}};
    DATA["empireQuests"]["quests"] = {{"3", {{"8", {{"ru_name", "Build"}}}}}};
    start(1, 0, 0);
    // Sends a full touch, began then ended, through the background's dispatch, so the listener
    // attached to it is tested as well.
    auto tap = [&] {
        auto* background = registry->CurrentEmpireQuestMarqueeBackground.get();
        engine::TouchEvent touch{.phase = engine::TouchPhase::began};
        touch.target = background;
        background->dispatchTouch(touch);
        touch.phase = engine::TouchPhase::ended;
        background->dispatchTouch(touch);
    };
    tap();
    EXPECT_EQ(registry->openMenuFlag, "questMenu");
    // The list is filled before the single quest's window. The comparison as text is stable
    // because dump() writes an object's keys in sorted order.
    EXPECT_THAT(menu, ElementsAre("quests window",
                                  R"(quest window {"categoryId":"3","categoryName":"3","questId":"8"})"));
    // Closed first, so that the second tap has to open the menu again.
    registry->closeMenu();
    menu.clear();
    USER->fields["empireQuests"]["3"]["8"] = {{"done", 1}};
    // The tap uses the quest stored with the marquee, so the marquee is rebuilt after the record
    // changes. With no quest left, only the list is filled.
    registry->createCurrentEmpireQuestMarqueeTitle();
    tap();
    EXPECT_THAT(menu, ElementsAre("quests window")) << "every quest done: no quest's window";
    EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace client::testing
