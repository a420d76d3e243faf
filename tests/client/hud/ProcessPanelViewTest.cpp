/*
 * Drives the process panel over a headless stage and a hand-advanced clock, then checks what the
 * player would see and what leaves the client. A test first calls logInWith, which fills the
 * global state and builds the panel and its view; add then creates rows, and loop.advance moves
 * both the countdown and the animations. Results are read from the view's drawn parts, from the
 * requests the fixture has captured, and from the recording sound and navigation doubles. The
 * second half draws the same panel on a stage of its own at two screen sizes, checks that nothing
 * overlaps and writes PNG files.
 */
#include <filesystem>
#include <iostream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/hud/LocalNotificationManagerClass.h"
#include "client/hud/NotificationClass.h"
#include "client/hud/ProcessPanelView.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/ports/WorldMap.h"
#include "engine/input/Input.h"
#include "client/shell/TranslateClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The comparison adds 1 for "buttonClick" and 0 for any other sound, so clicks counts button
// presses alone.
struct QuietSound final : Sound {
    int clicks = 0;
    void playSound(const std::string& name) override { clicks += name == "buttonClick"; }
};

// One object stands behind both the Navigation and the WorldMap port, so calls to either land in a
// single list in the order they were made.
struct RecordingNavigation final : Navigation, WorldMap {
    std::vector<std::string> calls;
    // The name comes first and the JSON after a space, which lets a test match the menu by prefix
    // without spelling out its data.
    void openUniqueMenu(const std::string& name, const json& data) override {
        calls.push_back(name + " " + data.dump());
    }
    void toMapFromCastle() override { calls.push_back("toMapFromCastle"); }
    // A missing coordinate is recorded as -1.
    void goToCell(std::optional<double> x, std::optional<double> y) override {
        calls.push_back(fmt::format("goToCell {} {}", x.value_or(-1), y.value_or(-1)));
    }
    ScreenClass* shownUniqueMenu() override { return nullptr; }
};

// The drawn panel over a logged-in player, its rows counted down by the game clock's own ticks.
class ProcessPanelViewTest : public HudFixture {
protected:
    // The ports are installed here so that they are in place before logInWith builds the panel.
    // The doubles already exist, since member initialisers run before the constructor's body.
    ProcessPanelViewTest() {
        services().install<Sound>(sound);
        services().install<LocalNotifications>(notices);
        services().install<Navigation>(navigation);
        services().install<WorldMap>(navigation);
    }
    ~ProcessPanelViewTest() override {
        // The panel is null when a test never got as far as logInWith. It is removed before DATA
        // is emptied.
        if (panel) panel->remove();
        client::DATA = json::object();
    }

    // The default argument is a null json, which stands for the plain login reply; a test that
    // needs marches or an alliance passes its own edited copy.
    void logInWith(json r = {}) {
        if (r.is_null()) r = loginReply();
        for (int type = 1; type <= 15; ++type)
            r["data"]["queuesRange"]["q" + std::to_string(type)] = 5;
        // The constants are put into DATA before updateFromServer runs. The 300 set here is the
        // limit that the 100-second row in the button test stays under.
        client::DATA = {{"constants", {{"freeAcceleratorTime", 300}}}};
        CONSTANT->updateFromServer();
        logIn(std::move(r));
        panel = std::make_shared<ProgressTimersMenuClass>(*network, DATA);
        services().install<ProcessPanel>(panel);
        view = panel->view();
        // ASSERT_NE returns from the enclosing function without a value, so this helper has to be
        // void.
        ASSERT_NE(view, nullptr);
    }
    // The time left on a row is seconds minus elapsed: add("5", "t1", 600, 500) makes a row with
    // 100 seconds to go.
    void add(const std::string& type, const std::string& id, double seconds, double elapsed = 0) {
        panel->createProgress({{"typeOfProgress", type}, {"id", id}, {"maxValue", seconds}, {"currentValue", elapsed},
                               {"mainDesc", "Row " + id}, {"secondDesc", "second " + id}});
    }
    // Throws with the row's key instead of returning an end iterator. The reference points into
    // view->rows, so look the row up again after it has been removed or drawn anew.
    ProcessPanelView::RowParts& parts(const std::string& type, const std::string& id) {
        auto found = view->rows.find({type, id});
        if (found == view->rows.end()) throw std::runtime_error("no drawn row " + type + "/" + id);
        return found->second;
    }
    // Where the strip is now; view->stripY(n) is where it belongs with n rows showing, and the
    // tests compare the two.
    double stripY() { return view->ui.bottomBgGroup->y; }
    // Sends a single phase, so a test can look at the state between the start and the end of a
    // touch, which tap does not allow.
    void touch(engine::TouchPhase phase, const engine::Bounds& at) {
        stage->input().injectTouch(phase, at.centre().x, at.centre().y);
    }

    std::shared_ptr<QuietSound> sound = std::make_shared<QuietSound>();
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<LocalNotificationManagerClass> notices = LocalNotificationManagerClass::create();
    std::shared_ptr<ProgressTimersMenuClass> panel;
    // Null until logInWith takes it from the panel.
    ProcessPanelView* view = nullptr;
};

// The short row ends at second 2 and is refused there, so it asks again at 2 + 5 = 7; the long row
// ends at second 5. The running count of requests is therefore 0, 1, 1, 1, 2, 2, 3.
TEST_F(ProcessPanelViewTest, BarsCountDownOnTheGameClockShortestFirstAndARefusedEndIsAskedAgainLater) {
    logInWith();
    loop.advance(clock, 1000);  // the game clock's first tick only starts its count
    // The longer row is added first, so the order checked below cannot come from the order of
    // insertion.
    add("5", "long", 5);
    add("7", "short", 2);
    EXPECT_TRUE(view->ui.group->isVisible);
    EXPECT_LT(parts("7", "short").bar->interface.group->y, parts("5", "long").bar->interface.group->y)
        << "the row that ends first is drawn first";
    EXPECT_EQ(parts("5", "long").bar->interface.timerTitle->text(), "00:05");

    std::vector<size_t> askedAt;  // checkProgress requests after each second
    for (int second = 1; second <= 7; ++second) {
        loop.advance(clock, 1000);
        // Counted before the refusal is sent, so each entry holds what that second's tick alone
        // has asked.
        askedAt.push_back(sent("checkProgress").size());
        // The short row's check is refused at once: the next one is counted from that answer.
        if (second == 2) answer(*sent("checkProgress")[0], json{{"f", "notYetEnded"}, {"p", json::object()}});
        // Three of five seconds have run, so the bar holds 3 and shows 5 - 3 = 2 seconds. The
        // extra 40 ms is far too short to bring on another tick.
        if (second == 3) {
            loop.advance(clock, 40);  // the bar writes its text on the next frame
            EXPECT_DOUBLE_EQ(parts("5", "long").bar->currentValue, 3);
            EXPECT_EQ(parts("5", "long").bar->interface.timerTitle->text(), "00:02");
        }
    }
    // Each end once at its time; the short row, refused, asks again 5 s after the answer; the long
    // one, unanswered, waits for its answer.
    EXPECT_THAT(askedAt, ElementsAre(0, 1, 1, 1, 2, 2, 3));
    // An ASSERT, because the lines below index all three requests. The body names the row's id by
    // type: clothId for type 7, treatId for type 5.
    ASSERT_THAT(sent("checkProgress"), SizeIs(3));
    EXPECT_EQ(sent("checkProgress")[0]->body["clothId"], "short");
    EXPECT_EQ(sent("checkProgress")[1]->body["treatId"], "long");
    EXPECT_EQ(sent("checkProgress")[2]->body["clothId"], "short");
    EXPECT_EQ(parts("5", "long").bar->interface.timerTitle->text(), "00:00") << "stopped at its end";

    // A second row for one key is drawn anew: its own texts and values.
    panel->createProgress({{"typeOfProgress", "5"}, {"id", "long"}, {"maxValue", 60}, {"currentValue", 0},
                           {"mainDesc", "Again"}, {"secondDesc", "again"}});
    EXPECT_EQ(parts("5", "long").bar->desc.main, "Again");
    EXPECT_DOUBLE_EQ(parts("5", "long").bar->maxValue, 60);

    panel->removeProgress({{"typeOfProgress", "7"}, {"id", "short"}});
    EXPECT_FALSE(view->rows.count({"7", "short"}));
    // y grows downwards, so the remaining row must be no lower than the first row's place.
    EXPECT_FALSE(parts("5", "long").bar->interface.group->y > CONSTANT->firstProgressY) << "moved up";
    panel->removeProgress({{"typeOfProgress", "5"}, {"id", "long"}});
    EXPECT_FALSE(view->ui.group->isVisible) << "no row left, no panel";
    EXPECT_THAT(failures, IsEmpty());
}

TEST_F(ProcessPanelViewTest, TheStripExpandsAndCollapsesAndTheClipFollowsIt) {
    logInWith();
    add("2", "a", 100);
    add("2", "b", 200);
    // These bounds belong to the collapsed strip and stay right for every later tap made while it
    // is collapsed. After an expansion they have to be read again.
    const auto strip = view->ui.bottomBg->contentBounds();
    stage->input().tap(strip.centre().x, strip.centre().y);
    loop.advance(clock, 300);
    EXPECT_DOUBLE_EQ(stripY(), view->stripY(2)) << "two rows: the strip does not move";
    EXPECT_FLOAT_EQ(view->ui.triangl->alpha, 0.1);

    add("2", "c", 300);
    add("2", "d", 400);
    EXPECT_DOUBLE_EQ(view->ui.triangl->alpha, 1);
    EXPECT_DOUBLE_EQ(stripY(), view->stripY(2)) << "collapsed at first";
    // A row counts as shown when its centre lies above the clip's lower edge. The clip is measured
    // on each call because it moves with the strip.
    auto shownInClip = [&](const std::string& id) {
        const auto clip = view->ui.maskGroup->contentBounds();
        return parts("2", id).bar->interface.group->contentBounds().centre().y < clip.yMax;
    };
    EXPECT_TRUE(shownInClip("b"));
    EXPECT_FALSE(shownInClip("c"));

    stage->input().tap(strip.centre().x, strip.centre().y);
    // 100 ms falls inside the move and the further 200 ms finishes it, so the strip must first be
    // strictly between its two places and then exactly at the second.
    loop.advance(clock, 100);
    EXPECT_GT(stripY(), view->stripY(2));
    EXPECT_LT(stripY(), view->stripY(4)) << "half way through the move";
    loop.advance(clock, 200);
    EXPECT_DOUBLE_EQ(stripY(), view->stripY(4));
    EXPECT_FALSE(panel->close);
    EXPECT_TRUE(shownInClip("d"));

    const auto moved = view->ui.bottomBg->contentBounds();
    stage->input().tap(moved.centre().x, moved.centre().y);
    loop.advance(clock, 300);
    EXPECT_DOUBLE_EQ(stripY(), view->stripY(2));
    EXPECT_TRUE(panel->close);

    // Expanded, then down to two rows: collapsed at once.
    stage->input().tap(strip.centre().x, strip.centre().y);
    loop.advance(clock, 300);
    ASSERT_FALSE(panel->close);
    // This leaves three rows and the next call two. The clock is not advanced afterwards, so the
    // collapse has to happen within the removal and not as an animation.
    panel->removeProgress({{"typeOfProgress", "2"}, {"id", "c"}});
    panel->removeProgress({{"typeOfProgress", "2"}, {"id", "d"}});
    EXPECT_TRUE(panel->close);
    EXPECT_DOUBLE_EQ(stripY(), view->stripY(2));
    EXPECT_DOUBLE_EQ(view->ui.triangl->rotation, 180);
    EXPECT_THAT(failures, IsEmpty());
}

// Each row is built so that a different condition picks its button; the loop finds the one visible
// button, touches it and checks the request or navigation that follows.
TEST_F(ProcessPanelViewTest, ATouchOnTheShownButtonDoesWhatTheRowOffers) {
    json r = loginReply();
    r["data"]["alliance"] = {{"inAllianceFlag", true}, {"allianceId", "al7"}, {"process", json::object()}};
    r["data"]["farm"]["buildings"]["b1"] = {{"userBuildingId", "b1"}};
    // A cell id counts along full rows from 1: 2 * row + 5 is past two whole rows, the fifth cell
    // of the third, hence "goToCell 5 3" at the end.
    const int row = CONSTANT->cellInFullRow;
    r["data"]["marches"] = {
        {"own", {{"marchId", "own"}, {"userId", 57}, {"remainingTime", 1000}}},
        {"gather", {{"marchId", "gather"}, {"userId", 57}, {"marchGatherResourceFlag", 1}, {"targetCellId", 2 * row + 5},
                    {"remainingTime", 1000}}},
        {"theirs", {{"marchId", "theirs"}, {"userId", 8}, {"remainingTime", 1000}}}};
    logInWith(r);
    // Exactly one of route and navigation is set in each case; the null one tells the loop which
    // kind of result to check.
    struct Case {
        const char *type, *id;
        double seconds;
        const char* route;        // sent, or
        const char* navigation;   // the first navigation call
    };
    const Case cases[] = {
        {"1", "b1", 100, "accelerate", nullptr},  // within the free window
        {"4", "r1", 1000, "allianceAskForHelpProcess", nullptr},
        {"3", "own", 1000, nullptr, "acceleratorsListMenu"},
        {"3", "gather", 1000, nullptr, "toMapFromCastle"},
        {"3", "theirs", 1000, "getMarchScoutingInfo", nullptr},
    };
    for (const Case& c : cases) add(c.type, c.id, c.seconds);
    const auto strip = view->ui.bottomBg->contentBounds();
    stage->input().tap(strip.centre().x, strip.centre().y);
    loop.advance(clock, 300);
    ASSERT_FALSE(panel->close) << "expanded, every row's button can be reached";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.id);
        auto& row = parts(c.type, c.id);
        engine::Handle<KitButton> shown;
        int visible = 0;
        // alive() is tested first because a row need not have all four buttons, and an empty
        // handle must not be dereferenced for its alpha.
        for (auto* button : {&row.accelerator, &row.help, &row.info, &row.gotoMap})
            if (button->alive() && (*button)->alpha > 0) {
                shown = *button;
                ++visible;
            }
        ASSERT_EQ(visible, 1) << "one button shows";
        // Earlier steps may already have added entries, so the check is against the count before
        // the touch, which is also the index of the first new navigation call.
        const size_t before = c.route ? sent(c.route).size() : navigation->calls.size();
        touch(engine::TouchPhase::began, shown->contentBounds());  // row buttons act as the touch begins
        if (c.route) {
            EXPECT_THAT(sent(c.route), SizeIs(before + 1));
        } else {
            // More than one call may follow: the gathering march first leaves the castle and then
            // goes to the cell.
            ASSERT_THAT(navigation->calls, SizeIs(::testing::Gt(before)));
            // rfind from position 0 is a prefix test, so the JSON after a menu's name does not
            // matter.
            EXPECT_EQ(navigation->calls[before].rfind(c.navigation, 0), 0u) << navigation->calls[before];
        }
        touch(engine::TouchPhase::ended, shown->contentBounds());
    }
    EXPECT_EQ(sound->clicks, 5);
    EXPECT_EQ(last("allianceAskForHelpProcess").body["allianceId"], "al7");
    // The last entry comes from the gathering march, since the case after it sends a request and
    // navigates nowhere.
    EXPECT_EQ(navigation->calls.back(), "goToCell 5 3") << "the march's target cell";
    EXPECT_THAT(failures, IsEmpty());
}

TEST_F(ProcessPanelViewTest, TheFadeTakes700MsAndNeedsAShownPanel) {
    logInWith();
    panel->showHideAnimation(false);
    loop.advance(clock, 800);
    EXPECT_DOUBLE_EQ(view->ui.group->alpha, 1) << "hidden for want of rows: no fade";
    add("2", "a", 100);
    panel->showHideAnimation(false);
    // Half of 700 ms. The wide band from 0.2 to 0.8 accepts any reasonable easing curve; 350 + 400
    // = 750 ms then lies past the end.
    loop.advance(clock, 350);
    EXPECT_GT(view->ui.group->alpha, 0.2);
    EXPECT_LT(view->ui.group->alpha, 0.8);
    loop.advance(clock, 400);
    EXPECT_DOUBLE_EQ(view->ui.group->alpha, 0);
    panel->showHideAnimation(true);
    loop.advance(clock, 800);
    EXPECT_DOUBLE_EQ(view->ui.group->alpha, 1);

    // Back in the town the panel is opaque at once, even in the middle of a fade out.
    panel->showHideAnimation(false);
    loop.advance(clock, 350);
    panel->showPanelOpaque();
    EXPECT_DOUBLE_EQ(view->ui.group->alpha, 1);
    // Had the fade gone on, it would have reached 0 by now.
    loop.advance(clock, 400);
    EXPECT_DOUBLE_EQ(view->ui.group->alpha, 1) << "the fade stopped";
}

}  // namespace
}  // namespace client::testing

namespace client::testing {
namespace {

struct ScreenSize {
    int width, height;
};

// The panel collapsed and expanded with a toast over it, drawn headless at two screen sizes.
class ProcessPanelScreenshotTest : public ProcessPanelViewTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The order matters: the old size is saved before it is overwritten, the stage is replaced
    // before logInWith builds the panel on it, and the language files are added before the
    // translator is created.
    ProcessPanelScreenshotTest() : sized(loop, {double(GetParam().width), double(GetParam().height)}) {
        saved = {config_data._W, config_data._H};
        config_data._W = GetParam().width;
        config_data._H = GetParam().height;
        services().platform.stage = &sized;
        CONSTANT = std::make_shared<ConstantClass>(GetParam().width, GetParam().height);
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
    }
    ~ProcessPanelScreenshotTest() override {
        T.reset();
        // config_data is global, so the size is put back for the tests that run afterwards.
        config_data._W = saved.first;
        config_data._H = saved.second;
    }
    void shoot(const std::string& state) {
        engine::SurfaceRenderer renderer(GetParam().width, GetParam().height);
        renderer.renderFrame(sized);
        // State and size are both in the name, as in process-panel-collapsed-640x1136.png, so no
        // shot overwrites another. The file goes into the working directory.
        const auto file = std::filesystem::current_path() /
                          fmt::format("process-panel-{}-{}x{}.png", state, GetParam().width, GetParam().height);
        std::string error;
        ASSERT_TRUE(renderer.writeScreenshot(file.string(), &error)) << error;
        std::cout << "screenshot: " << file.string() << "\n";
    }
    // Inside the clip, each shown button stands clear of its bar and of the next row's button.
    void expectRowsApart(size_t shownRows) {
        const auto clip = view->ui.maskGroup->contentBounds();
        size_t inside = 0;
        std::vector<engine::Bounds> buttons;
        for (auto& [key, row] : view->rows) {
            const auto bar = row.bar->interface.back->contentBounds();
            // Rows below the clip still exist in view->rows but are not visible, so they are
            // neither measured nor counted.
            if (bar.centre().y > clip.yMax) continue;
            ++inside;
            EXPECT_GE(bar.xMin, 0);
            const auto& parts = row.bar->interface;
            // A row may have no type icon. A higher index in the group means drawn later, and so
            // on top.
            if (parts.typeImage) {
                EXPECT_GT(parts.group->indexOf(parts.timerTitle.get()), parts.group->indexOf(parts.typeImage.get()))
                    << "the time is drawn over the type's icon";
            }
            for (auto* button : {&row.accelerator, &row.help, &row.info, &row.gotoMap}) {
                if (!button->alive() || (*button)->alpha == 0) continue;
                const auto b = (*button)->contentBounds();
                EXPECT_GT(b.xMin, bar.xMax) << key.first << "/" << key.second << ": button clear of its bar";
                EXPECT_LE(b.xMax, GetParam().width);
                const auto label = (*button)->_label->contentBounds();
                const auto picture = (*button)->_view->contentBounds();
                // With a picture from 0 to 100 the label must stay within 3 and 97.
                const double margin = 0.03 * picture.width();
                EXPECT_TRUE(label.xMin >= picture.xMin + margin && label.xMax <= picture.xMax - margin)
                    << (*button)->getLabel() << " clear of its button's edges";
                // Each button is compared with those collected before it and only then added, so
                // every pair is checked once and none against itself. Touching edges are allowed.
                for (const auto& other : buttons) EXPECT_TRUE(b.yMin >= other.yMax || b.yMax <= other.yMin);
                buttons.push_back(b);
            }
        }
        EXPECT_EQ(inside, shownRows);
        // Half a unit is allowed for rounding: with the clip ending at 200, a strip starting at
        // 199.5 passes and one at 199 fails.
        EXPECT_GE(view->ui.bottomBg->contentBounds().yMin + 0.5, clip.yMax) << "the strip closes the clip";
    }

    // The panel is drawn here and not on the fixture's own stage, so taps must go through
    // sized.input(); the inherited touch() would reach the other stage.
    engine::Stage sized;
    std::pair<double, double> saved;
};

// The rows have 3500, 100, 4000 and 880 seconds left, so with the shortest first the collapsed
// panel shows t1 and q1, and the expanded one all four.
TEST_P(ProcessPanelScreenshotTest, CollapsedAndExpandedWithAToast) {
    json r = loginReply();
    r["data"]["alliance"] = {{"inAllianceFlag", true}, {"allianceId", "al7"}, {"process", json::object()}};
    logInWith(r);
    add("4", "r1", 3600, 100);
    add("5", "t1", 600, 500);
    add("7", "c1", 5000, 1000);
    add("12", "q1", 900, 20);
    auto toasts = NotificationClass::create();
    toasts->create({{"title", "Construction finished"}, {"desc", "Barracks, level 3"}});
    loop.advance(clock, 1200);
    expectRowsApart(2);
    shoot("collapsed");
    const auto strip = view->ui.bottomBg->contentBounds();
    sized.input().tap(strip.centre().x, strip.centre().y);
    loop.advance(clock, 300);
    expectRowsApart(4);
    shoot("expanded");
    toasts->remove();
    EXPECT_THAT(failures, IsEmpty());
}

// The last argument names each instance by its size, such as 640x1136. Test names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, ProcessPanelScreenshotTest,
                         ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

}  // namespace
}  // namespace client::testing
