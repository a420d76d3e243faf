/*
 * Checks how BottomMenuClass builds its screens and how plain and unique menus open and close over
 * each other. The fixture first adds screen makers and building records, then creates the
 * registry, which reads both at that moment. The screens are probes that append to one shared list
 * of calls, so a test compares the exact order of shows and hides along with the registry's open
 * flags and its bar.
 */
#include <gmock/gmock.h>

#include "client/hud/BottomMenuClass.h"
#include "client/ports/Navigation.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen that writes down what it was asked.
class Probe final : public ScreenClass {
public:
    Probe(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
    void show(const json& data) override {
        showFlag = true;
        // Null data leaves no trailing text, so "show shopMenu" and "show mailMenu {"a":1}" also
        // tell whether data was handed over.
        calls_.push_back("show " + name_ + (data.is_null() ? "" : " " + data.dump()));
    }
    void hide() override {
        showFlag = false;
        calls_.push_back("hide " + name_);
    }

private:
    std::string name_;
    std::vector<std::string>& calls_;
};

class BottomMenuClassTest : public HudFixture {
protected:
    BottomMenuClassTest() {
        for (const char* name : {"shopMenu", "heroMenu"})
            screenMakers().add(name, [this, name] { return std::make_shared<Probe>(name, calls); });
        for (const char* name : {"mailMenu", "chatMenu"})
            screenMakers().addUnique(name, [this, name] { return std::make_shared<Probe>(name, calls); });
        // Each key becomes a number in the menu's name: "04" loses its zero and gives
        // buildingMenu4. With shopMenu and heroMenu these three make the five plain menus counted
        // below.
        DATA["buildings"] = {{"1", json::object()}, {"04", json::object()}, {"15", json::object()}};
        registry = BottomMenuClass::create();
        services().install<Navigation>(registry);
    }
    // The makers capture this fixture, so they must not outlast it. A name still registered when
    // the next fixture adds it would throw.
    ~BottomMenuClassTest() override { screenMakers().clear(); }

    std::vector<std::string> calls;
    std::shared_ptr<BottomMenuClass> registry;
};

TEST_F(BottomMenuClassTest, EveryNameIsMadeOnceAsTheKindItsInstallSaysAndUnbuiltScreensSaySo) {
    EXPECT_EQ(registry->uniqueMenus.size(), 2u);
    EXPECT_TRUE(registry->uniqueMenus.count("mailMenu"));
    EXPECT_TRUE(registry->uniqueMenus.count("chatMenu"));
    EXPECT_TRUE(registry->menus.count("shopMenu"));
    EXPECT_TRUE(registry->menus.count("buildingMenu1"));
    EXPECT_TRUE(registry->menus.count("buildingMenu4")) << "ids 2 to 7 are named by their number";
    EXPECT_TRUE(registry->menus.count("buildingMenu15"));
    EXPECT_EQ(registry->menus.size(), 5u);
    EXPECT_THAT(calls, IsEmpty()) << "made hidden";

    recordNeighbours();
    registry->openMenu("questMenu", nullptr);
    ASSERT_THAT(neighbours->popups, ::testing::SizeIs(1));
    EXPECT_EQ(neighbours->popups[0]["data"]["question"], "inDevelopingQuestion");
    loop.advance(clock, 1);
    EXPECT_FALSE(registry->openMenuFlag) << "the in-development screen closes again";
    EXPECT_TRUE(registry->barShown);

    registry->openUniqueMenu("ratingsMenu", nullptr);
    ASSERT_THAT(neighbours->popups, ::testing::SizeIs(2));
    loop.advance(clock, 1);
    EXPECT_FALSE(registry->openUniqueMenuFlag);
}

TEST_F(BottomMenuClassTest, AScreenAddedTwiceAsEitherKindThrows) {
    // The duplicate check spans both kinds: each name is offered again as the opposite kind. The
    // throw comes from the adding itself, so what these makers return does not matter.
    EXPECT_THROW(screenMakers().addUnique("shopMenu", [] { return nullptr; }), std::logic_error);
    EXPECT_THROW(screenMakers().add("mailMenu", [] { return nullptr; }), std::logic_error);
}

TEST_F(BottomMenuClassTest, AScreenIsMadeFromItsMakerAlone) {
    screenMakers().addUnique("marketMenu", [this] { return std::make_shared<Probe>("marketMenu", calls); });
    screenMakers().add("forgeMenu", [this] { return std::make_shared<Probe>("forgeMenu", calls); });
    // The registry of the fixture was created before these two makers were added, so a second one
    // is needed to pick them up: 2 + 1 unique menus and 5 + 1 plain ones.
    auto again = BottomMenuClass::create();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->uniqueMenus.size(), 3u);
    EXPECT_EQ(again->menus.size(), 6u);
    again->openUniqueMenu("marketMenu", nullptr);
    again->openMenu("forgeMenu", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"show marketMenu", "show forgeMenu"}));
    again->remove();
}

TEST_F(BottomMenuClassTest, MenusAndUniqueMenusStackByTheirRules) {
    struct Step {
        std::function<void()> act;
        std::vector<std::string> calls;
        std::optional<std::string> menu, unique;
        // True only in the rows where neither a menu nor a unique menu is open.
        bool bar;
    };
    auto& r = *registry;
    // The rows build on each other, so their order matters. A plain menu opened over a unique one
    // takes it along when it closes: shopMenu hides first, then mailMenu. A unique menu over a
    // plain one closes alone and leaves heroMenu open.
    const Step steps[] = {
        // A name no install added opens the stand-in, which closes again.
        {[&] { r.openMenu("noSuchMenu", {}); }, {}, "noSuchMenu", {}, false},
        {[&] { r.closeMenu(); }, {}, {}, {}, true},
        {[&] { r.openUniqueMenu("mailMenu", {{"a", 1}}); }, {"show mailMenu {\"a\":1}"}, {}, "mailMenu", false},
        {[&] { r.openMenu("shopMenu", nullptr); }, {"show shopMenu"}, "shopMenu", "mailMenu", false},
        {[&] { r.closeMenu(); }, {"hide shopMenu", "hide mailMenu"}, {}, {}, true},
        {[&] { r.openMenu("heroMenu", nullptr); }, {"show heroMenu"}, "heroMenu", {}, false},
        {[&] { r.openUniqueMenu("chatMenu", nullptr); }, {"show chatMenu"}, "heroMenu", "chatMenu", false},
        {[&] { r.closeUniqueMenu(); }, {"hide chatMenu"}, "heroMenu", {}, false},
        {[&] { r.openMenu("heroMenu", {{"b", 2}}); }, {"hide heroMenu", "show heroMenu {\"b\":2}"}, "heroMenu", {}, false},
        {[&] { r.openMenu("shopMenu", nullptr); }, {"hide heroMenu", "show shopMenu"}, "shopMenu", {}, false},
        {[&] { r.closeUniqueMenu(); }, {}, "shopMenu", {}, false},
        {[&] { r.closeMenu(); }, {"hide shopMenu"}, {}, {}, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        // Cleared before each act, so a row lists only its own calls, and an empty list means that
        // nothing was shown or hidden.
        calls.clear();
        step.act();
        EXPECT_EQ(calls, step.calls);
        EXPECT_EQ(r.openMenuFlag, step.menu);
        EXPECT_EQ(r.openUniqueMenuFlag, step.unique);
        EXPECT_EQ(r.barShown, step.bar);
    }
}

}  // namespace
}  // namespace client::testing
