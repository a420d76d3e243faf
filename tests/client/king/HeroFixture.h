/*
 * Builds the player, static data and popup double on which the king's profile tests run. SetUp
 * fills DATA and the user record, swaps in the recording popups and creates a menu that stays
 * hidden until a test calls open(). Pressing buttons then changes the menu, and whatever it asks
 * of the popups lands in HeroPopups for the test to read. TearDown undoes this in reverse, so the
 * base fixture gets its own popups back. The numbers below are tied to the expectations in the
 * tests, so changing one moves results elsewhere.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../town/TownFixture.h"
#include "client/king/HeroMenuClass.h"
#include "client/king/InstallKing.h"
#include "client/ports/Popups.h"

namespace client::testing {

// The popups as the king's profile uses them, with the kept popups ("hck", "sr") recorded too.
struct HeroPopups : RecordingPopups {
    // A kept popup with no drawing behind it: it starts open and close() just flips the flag,
    // which lets a test see whether the menu closed it.
    struct Kept : KeptPopup {
        bool open = true;
        bool isOpen() const override { return open; }
        void close() override { open = false; }
        bool transparent() const override { return false; }
        void rebuildBody() override {}
        void setProgress(double, double) override {}
    };
    // Both lists grow together in openKeptPopup, so kept[i] holds the options and keptPopups[i]
    // the state of the same popup.
    std::vector<KeptPopupOptions> kept;
    std::vector<std::shared_ptr<Kept>> keptPopups;
    // The title and stencil also go into shown, so kept popups count there along with the plain
    // ones.
    std::shared_ptr<KeptPopup> openKeptPopup(KeptPopupOptions options) override {
        shown.push_back(options.mainTitle + " " + options.stencil);
        kept.push_back(options);
        keptPopups.push_back(std::make_shared<Kept>());
        return keptPopups.back();
    }
};

// A player whose king wears two clothes, keeps two more in the wardrobe and has two trophies; the
// slot table, cloth catalog, bonus catalog, pictures and change items the profile reads.
class HeroFixture : public TownFixture {
protected:
    explicit HeroFixture(double width = 640, double height = 1136) : TownFixture(width, height) {}

    void SetUp() override {
        installKing();
        TownFixture::SetUp();
        // Installed after the base set-up so that this double is the one in place when the menu is
        // created.
        services().install<Popups>(popups);
        json& slots = DATA["clothesInfo"]["slots"];
        slots = json::object();
        // Slots 6 and 7 share category 6, so one ring fits either of them; the other slots have a
        // category each.
        for (int i = 1; i <= 8; ++i)
            slots[std::to_string(i)] = {{"id", std::to_string(i)}, {"number", i}, {"image", "slot" + std::to_string(i)},
                                        {"categoryId", i == 6 || i == 7 ? "6" : std::to_string(i)}};
        slots["8"]["needBuildings"] = json::array({{{"buildingId", "12"}, {"buildingLevel", 5}}});
        DATA["clothesInfo"]["categories"]["6"] = {{"ru_name", "Кольца"}, {"en_name", "Rings"}};
        // The keys under levels must match the clothLevel of the user's clothes: cloth 12 has
        // bonuses at level 3, the level records 102 and 104 carry.
        DATA["clothesInfo"]["clothes"] = {
            {"11", {{"ru_name", "Шлем"}, {"categoryId", "1"}, {"heroLevel", 1}, {"image", "helm"},
                    {"levels", {{"2", {{"bonuses", {{"kingExp", 5}, {"marchSpeed", 2}}}}}}}}},
            {"12", {{"ru_name", "Шлем воина"}, {"categoryId", "1"}, {"heroLevel", 1}, {"image", "helm2"},
                    {"levels", {{"3", {{"bonuses", {{"kingExp", 8}, {"savingFood", 4}}}}}}}}},
            {"13", {{"ru_name", "Шлем короля"}, {"categoryId", "1"}, {"heroLevel", 9}, {"image", "helm3"},
                    {"levels", {{"1", {{"bonuses", {{"kingExp", 1}}}}}}}}},
            {"61", {{"ru_name", "Кольцо"}, {"categoryId", "6"}, {"heroLevel", 1}, {"image", "ring"},
                    {"levels", {{"1", {{"bonuses", {{"kingExp", 3}}}}}}}}}};
        DATA["bonuses"]["marchSpeed"] = {{"ru_name", "Скорость марша"}, {"id", "9"}, {"categoryId", "3"}};
        // The order values differ from the ids on purpose of sorting: by order the heroes run 2,
        // 1, 3.
        DATA["heroesInfo"]["heroes"] = {{"1", {{"id", "1"}, {"imageId", "1"}, {"order", 2}}},
                                        {"2", {{"id", "2"}, {"imageId", "2"}, {"order", 1}}},
                                        {"3", {{"id", "3"}, {"imageId", "3"}, {"order", 3}}}};
        DATA["bonusesItems"]["15"] = {{"id", "15"}, {"bonusType", 14}, {"goldPrice", 80}, {"data", {{"avatar", 1}}}};

        user()["login"] = "Артур";
        user()["hero"] = {{"heroId", "1"}, {"heroLevel", 2}, {"exp", 100}};
        // Record 104 is still in production and has no wear or slotId, yet it takes up a wardrobe
        // cell like the other four.
        user()["clothes"] = {
            {"101", {{"id", "101"}, {"clothId", "11"}, {"clothLevel", 2}, {"wear", 1}, {"slotId", 1}, {"endTime", 50}}},
            {"102", {{"id", "102"}, {"clothId", "12"}, {"clothLevel", 3}, {"wear", 0}, {"slotId", 0}, {"endTime", 90}}},
            {"103", {{"id", "103"}, {"clothId", "13"}, {"clothLevel", 1}, {"wear", 0}, {"slotId", 0}, {"endTime", 70}}},
            {"104", {{"id", "104"}, {"clothId", "12"}, {"clothLevel", 3}, {"inBuildFlag", true}, {"endTime", 200}}},
            {"161", {{"id", "161"}, {"clothId", "61"}, {"clothLevel", 1}, {"wear", 1}, {"slotId", 6}, {"endTime", 10}}}};
        user()["executeClothes"] = {{"7", {{"clothId", "12"}, {"clothLevel", 3}, {"getTime", 100}}},
                                    {"8", {{"clothId", "11"}, {"clothLevel", 2}, {"getTime", 300}}}};
        user()["clothesSlotsCount"] = 6;
        // The total is set by hand and is not the sum of the worn clothes, which is 5 + 3 = 8.
        user()["bonuses"]["kingExp"]["value"] = 13;
        user()["bonusesItems"]["14"]["count"] = 1;
        user()["resources"]["6"]["value"] = 50;

        menu = HeroMenuClass::create();
        ASSERT_TRUE(menu);
        // Navigation holds a bare pointer to the menu, so TearDown clears it before the menu is
        // released.
        doubles.navigation->shown = menu.get();
    }
    void TearDown() override {
        doubles.navigation->shown = nullptr;
        // An ASSERT that fails in SetUp can leave menu null, hence the check before hiding.
        if (menu && menu->showFlag) menu->hide();
        menu.reset();
        services().install<Popups>(doubles.popups);
        TownFixture::TearDown();
    }
    void open() { menu->show(user()["hero"]); }
    static bool shown(const engine::Handle<engine::DisplayObject>& node) { return node && node->isVisible; }
    // Handles to other node types, such as images or texts, take this overload.
    template <class T>
    static bool shown(const engine::Handle<T>& node) {
        return node && node->isVisible;
    }

    std::shared_ptr<HeroPopups> popups = std::make_shared<HeroPopups>();
    std::shared_ptr<HeroMenuClass> menu;
};

}  // namespace client::testing
