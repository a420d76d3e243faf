#include "client/uikit/MenuBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KitFixture.h"
#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/WindowCover.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SurfaceRenderer.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A window that records its build steps and keeps one text, as a screen on the bases would.
template <class Base>
class ProbeWindow : public Base {
public:
    explicit ProbeWindow(WindowParts parts) : Base(parts) {}
    std::vector<std::string> steps;
    engine::Handle<engine::Text> line;

protected:
    void build(Window& window, const nlohmann::json& data) override {
        steps.push_back("build " + data.dump());
        if (window.title) window.title->setText("Notes 3/20");
        line = this->createTitle({.group = window.group, .x = 320, .y = window.top + 10, .txt = "row"});
    }
    void dropped() override { steps.push_back("dropped"); }
};

class MenuBaseTest : public KitFixture {
protected:
    std::vector<std::string> calls;
    void recordMenus() {
        ports.closeMenu = [this] { calls.push_back("closeMenu"); };
        ports.closeUniqueMenu = [this] { calls.push_back("closeUniqueMenu"); };
    }
    void tapAt(double x, double y) {
        touch("began", x, y);
        touch("ended", x, y);
    }
    static constexpr double kBack = 60, kClose = 580, kButtonsY = 40;
};

TEST_F(MenuBaseTest, AShowBuildsTheFrameTheDeclaredPartsAndThenTheScreensOwnStep) {
    ProbeWindow<UniqueMenuBase> menu({.headerTitle = "notes", .background = WindowBackground::lightBlueFramed,
                                      .titleLine = true});
    const auto layer = menu.interface->group;
    EXPECT_FALSE(layer->isVisible);
    menu.show({{"page", 2}});
    EXPECT_TRUE(menu.showFlag);
    EXPECT_TRUE(layer->isVisible);
    ASSERT_TRUE(menu.window.frame);
    EXPECT_EQ(menu.window.frame->parent(), layer.get());
    EXPECT_THAT(menu.steps, ElementsAre("build {\"page\":2}"));

    // The title line lies under the header band (where the gold button is), and the content under it.
    const double header = CONSTANT->headerHeight;
    ASSERT_TRUE(menu.window.title);
    EXPECT_GT(menu.window.title->contentBounds().yMin, header);
    EXPECT_EQ(menu.window.title->text(), "Notes 3/20");
    EXPECT_GT(menu.line->contentBounds().yMin, menu.window.title->contentBounds().yMax);
    // The header title is taken and drawn nowhere.
    for (const auto& object : stage->allObjects())
        if (auto* text = dynamic_cast<engine::Text*>(object.get())) EXPECT_NE(text->text(), "notes");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(MenuBaseTest, AShownWindowShownAgainIsBuiltAnewAndHideDropsIt) {
    ProbeWindow<MenuBase> menu({.headerTitle = "itemsShop"});
    menu.show(nlohmann::json::object());
    auto first = menu.window.frame;
    menu.show(nlohmann::json::object());
    EXPECT_FALSE(first.alive());
    ASSERT_TRUE(menu.window.frame);
    EXPECT_EQ(menu.interface->group->children().size(), 1u);
    EXPECT_FALSE(menu.window.title);  // not declared
    menu.hide();
    EXPECT_FALSE(menu.showFlag);
    EXPECT_FALSE(menu.window.frame);
    EXPECT_TRUE(menu.interface->group->children().empty());
    EXPECT_THAT(menu.steps, ElementsAre("build {}", "dropped", "build {}", "dropped"));
    menu.hide();  // hidden twice: nothing more is dropped
    EXPECT_EQ(menu.steps.size(), 4u);
}

// The start-up makes the unique menus first and the menus after them, all in one layer; a unique menu
// opened from a shown menu (the ratings from the game menu) still lies over it and takes its touches.
TEST_F(MenuBaseTest, AUniqueMenuMadeBeforeAMenuShowsAndTakesTouchesOverIt) {
    ProbeWindow<UniqueMenuBase> unique(WindowParts{});
    ProbeWindow<MenuBase> menu(WindowParts{});
    bool uniqueTouched = false, menuTouched = false;
    menu.show(nlohmann::json::object());
    menu.line->addTouchListener([&](const engine::TouchEvent&) { return menuTouched = true; });
    unique.show(nlohmann::json::object());
    unique.line->addTouchListener([&](const engine::TouchEvent&) { return uniqueTouched = true; });
    const auto& layer = unique.interface->group->parent()->children();
    ASSERT_EQ(menu.interface->group->parent(), unique.interface->group->parent());
    const auto at = [&](const auto& group) {
        return std::find_if(layer.begin(), layer.end(), [&](const auto& child) { return group.is(child.get()); });
    };
    EXPECT_GT(at(unique.interface->group), at(menu.interface->group)) << "drawn after the menu";
    const engine::Bounds row = unique.line->contentBounds();
    tapAt((row.xMin + row.xMax) / 2, (row.yMin + row.yMax) / 2);
    EXPECT_TRUE(uniqueTouched);
    EXPECT_FALSE(menuTouched);
}

// The frame's close button closes the open menu and the unique menu itself; the window closes
// nothing more after it. Its back button closes only what the window is.
TEST_F(MenuBaseTest, TheFrameButtonsCloseOnceEach) {
    recordMenus();
    struct Case {
        bool unique;
        double x;
        std::vector<std::string> closed;
    };
    for (const Case& c : {Case{true, kClose, {"closeMenu", "closeUniqueMenu"}}, Case{true, kBack, {"closeUniqueMenu"}},
                          Case{false, kClose, {"closeMenu", "closeUniqueMenu"}}, Case{false, kBack, {"closeMenu"}}}) {
        SCOPED_TRACE(std::string(c.unique ? "unique menu, " : "menu, ") + (c.x == kBack ? "back" : "close"));
        calls.clear();
        std::unique_ptr<MenuBase> menu;
        if (c.unique)
            menu = std::make_unique<ProbeWindow<UniqueMenuBase>>(WindowParts{});
        else
            menu = std::make_unique<ProbeWindow<MenuBase>>(WindowParts{});
        menu->show({});
        auto frame = menu->window.frame;
        tapAt(c.x, kButtonsY);
        EXPECT_FALSE(frame.alive());
        EXPECT_EQ(calls, c.closed);
    }
}

// The display layers as the start-up makes them: a lively town in layer 0; in layer 1 the process
// panel in its holder under the windows, then the menus, then a group put beneath that paints over
// them (so no window covers it); the bar in layer 2 over it all.
class MenuCoverTest : public MenuBaseTest {
protected:
    void SetUp() override {
        for (auto& layer : globalGroup) layer = stage->newGroup();
        town = stage->newRect(globalGroup[0].get(), 200, 200);
        town->x = town->y = 300;
        panel = stage->newGroup(globalGroup[1].get());
        WindowCover::beneath(panel);
        panelBar = stage->newRect(panel.get(), 100, 20);
        panelBar->x = panelBar->y = 150;
        menu = std::make_unique<ProbeWindow<MenuBase>>(WindowParts{.background = WindowBackground::lightBlue});
        unique = std::make_unique<ProbeWindow<UniqueMenuBase>>(WindowParts{});
        over = stage->newGroup(globalGroup[1].get());
        WindowCover::beneath(over);
    }
    void TearDown() override {
        menu.reset();
        unique.reset();
        globalGroup = {};
    }
    // What lies under the windows: shown or hidden together.
    std::vector<bool> shown() const {
        return {globalGroup[0]->isVisible, panel->isVisible, over->isVisible, globalGroup[2]->isVisible};
    }
    // How many pixels the stage drawn after `change` differs in from the stage drawn before it.
    size_t pixelsChangedBy(const std::function<void()>& change) {
        engine::SurfaceRenderer before(640, 1136), after(640, 1136);
        before.renderFrame(*stage);
        change();
        after.renderFrame(*stage);
        size_t differing = 0;
        for (int y = 0; y < 1136; ++y)
            for (int x = 0; x < 640; ++x) {
                const SDL_Color a = before.pixel(x, y), b = after.pixel(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return differing;
    }
    engine::Handle<engine::Rect> town, panelBar;
    engine::Handle<engine::Group> panel, over;
    std::unique_ptr<ProbeWindow<MenuBase>> menu;
    std::unique_ptr<ProbeWindow<UniqueMenuBase>> unique;
};

// A menu's window hides what it covers while it shows, and the picture is the one it covered: what
// moves under it (the town's clouds, the panel's bars) changes nothing the window renderer looks at,
// so a still menu over a lively town is a still screen. A unique menu over the menu keeps them hidden
// until both are gone, whichever goes first.
TEST_F(MenuCoverTest, AShownWindowHidesWhatItCoversAndTheSamePictureShows) {
    const std::vector<bool> all{true, true, true, true}, covered{false, false, true, true};
    menu->show(nlohmann::json::object());
    EXPECT_EQ(shown(), covered);
    engine::SurfaceRenderer window(640, 1136);
    const uint64_t still = window.drawer().signatureOf(*stage);
    town->x += 40;
    panelBar->xScale = 1.5;
    EXPECT_EQ(window.drawer().signatureOf(*stage), still) << "motion under the window is walked";
    EXPECT_EQ(pixelsChangedBy([&] { globalGroup[0]->isVisible = panel->isVisible = true; }), 0u)
        << "the window did not cover all it hid";
    globalGroup[0]->isVisible = panel->isVisible = false;

    unique->show(nlohmann::json::object());
    menu->hide();
    EXPECT_EQ(shown(), covered) << "the unique menu still covers them";
    menu->show(nlohmann::json::object());
    unique->hide();
    EXPECT_EQ(shown(), covered) << "the menu still covers them";
    menu->show(nlohmann::json::object());  // built anew: covers once
    menu->hide();
    EXPECT_EQ(shown(), all);
    menu->show(nlohmann::json::object());
    menu->remove();  // the object stays alive; its window is gone
    EXPECT_EQ(shown(), all) << "a removed menu still covers them";
    EXPECT_THAT(errors, IsEmpty());
}

// A window that does not lie opaque over the whole screen as made (its box faded or moved by the
// screen's build) hides nothing.
TEST_F(MenuCoverTest, AWindowThatShowsWhatLiesUnderItHidesNothing) {
    for (const auto& [why, change] : std::vector<std::pair<std::string, std::function<void(WindowInterface&)>>>{
             {"box faded", [](WindowInterface& frame) { frame.background->alpha = 0.5; }},
             {"box see-through", [](WindowInterface& frame) { frame.background->fill.a = 0.9; }},
             {"frame moved", [](WindowInterface& frame) { frame.x = 100; }},
             {"frame faded", [](WindowInterface& frame) { frame.alpha = 0.8; }}}) {
        SCOPED_TRACE(why);
        struct SeeThrough : ProbeWindow<MenuBase> {
            using ProbeWindow::ProbeWindow;
            std::function<void(WindowInterface&)> change;
            void build(Window& made, const nlohmann::json& data) override {
                ProbeWindow::build(made, data);
                change(*made.frame);
            }
        } window{WindowParts{}};
        window.change = change;
        window.show(nlohmann::json::object());
        EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
        window.hide();
    }
}

}  // namespace
}  // namespace client::testing
