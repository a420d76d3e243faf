/*
 * Checks the full-screen information windows: the text lines built from a level's record, the
 * tables and lists that show them, and the price button of two popups. A test puts small records
 * into DATA, opens a window by class name through the Popups port or by tapping a button, and then
 * finds it again by walking the stage. Expected texts are the Russian ones of the shipped language
 * files, so a change to those files can fail a test here. Most tests end by requiring an empty
 * `errors` list; the research table test expects exactly one report instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"
#include "client/popups/BuildingsAndResearchesInfoFullWindowPopupClass.h"
#include "client/popups/ItemsLevelsInfoFullWindowPopupClass.h"
#include "client/popups/LoyaltyAndTalantsPointsInfoFullWindowPopupClass.h"
#include "client/shell/TranslateClass.h"
#include "client/buildings/BuildingMenuClass.h"
#include "client/ports/Popups.h"
#include "engine/services/Log.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using nlohmann::json;

// The stencil fixture with the shipped texts and a little game data of its own.
class InformationWindowsTest : public StencilFixture {
protected:
    // The language files are added to `files` before the translator is created. The small tables
    // are built so that different sort orders give different results: scouting type 1 has order 2
    // and type 2 has order 1, while bonus ids 2 and 10 change places when compared as text.
    InformationWindowsTest() {
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        DATA["scoutingTypes"] = {{"1", {{"name", "units"}, {"order", 2}}}, {"2", {{"name", "resources"}, {"order", 1}}}};
        DATA["bonusesById"] = {{"2", {{"ru_name", "Защита"}}}, {"10", {{"ru_name", "Атака"}}}};
        DATA["resources"] = {{"2", {{"ru_name", "Дерево"}}}, {"3", {{"ru_name", "Камень"}}}};
    }
    // T is declared outside this class, so it is emptied here rather than left holding this test's
    // translator.
    ~InformationWindowsTest() override { T.reset(); }

    // The information window on the stage (the last one opened), as a `Window`.
    template <class Window>
    std::shared_ptr<Window> shownWindow() {
        // A later match overwrites an earlier one, so with two windows of the same class the
        // result is the last in the order of allObjects(). Roots that hold another kind of window
        // fail the cast and are skipped. Without a match the result is null, which callers must
        // check.
        std::shared_ptr<Window> found;
        for (const auto& object : stage->allObjects())
            if (auto* root = dynamic_cast<FullWindowRootGroup*>(object.get()))
                if (auto window = std::dynamic_pointer_cast<Window>(root->window)) found = window;
        return found;
    }
    // The texts of `group`'s own children, in drawing order.
    static std::vector<std::string> textsOf(const engine::Group& group) {
        // Text inside a nested group is not collected; a test has to pass the group that directly
        // holds it.
        std::vector<std::string> texts;
        for (const auto& child : group.children())
            if (auto* text = dynamic_cast<engine::Text*>(child.get())) texts.push_back(text->text());
        return texts;
    }
    // Gives the path of the first image among the direct children. The "(none)" text lets a
    // comparison fail with a readable message when there is no image.
    static std::string pictureOf(const engine::Group& group) {
        for (const auto& child : group.children())
            if (auto* image = dynamic_cast<engine::Image*>(child.get())) return image->source().path;
        return "(none)";
    }
};

TEST_F(InformationWindowsTest, LevelLinesComeInTheirOrderWithTheirUnits) {
    struct Case {
        const char* what;
        // True sends the record to researchLevelLines, false to buildingLevelLines.
        bool research;
        json record;
        std::vector<std::string> lines;
    };
    // Production is multiplied by 3600 and rounded down: 0.5 gives 1800, and 0.0002 gives 0.72,
    // shown as 0. In binary 2.01 * 3600 falls just short of 7236, so plain truncation would show
    // 7235. For research, bonusId "0" means no bonus line; researchTypeBonus "2" adds a percent
    // sign, "3" shows the bare number, and "1" leaves nothing after the colon.
    const std::vector<Case> cases = {
        {"scouting by order, bonuses by text order of id, values by name, production by resource id", false,
         {{"scoutingTypes", {{"units", 1}, {"resources", 1}}},
          {"bonuses", {{"2", 5}, {"10", 7.5}}},
          {"values", {{"maxResourceValue", 5000}, {"allianceResourceHelpTax", 10}}},
          {"giveResources", {{"3", 0.0002}, {"2", 0.5}}}},
         {"Сведения о ресурсах", "Сведения о войсках", "Атака: 7.5%", "Защита: 5%", "Налог на передачу ресурсов: 10%",
          "Порог производства ресурсов: 5000", "Дерево: 1800/час", "Камень: 0/час"}},
        {"an hourly amount is not lost to binary fractions", false, {{"giveResources", {{"2", 2.01}}}},
         {"Дерево: 7236/час"}},
        {"empty tables, as lists too", false, {{"scoutingTypes", json::array()}, {"bonuses", json::array()}}, {}},
        {"research without a bonus", true, {{"scoutingTypes", {{"units", 1}}}, {"bonusId", "0"}, {"bonus", 5}}, {"Сведения о войсках"}},
        {"research percent", true, {{"bonusId", "2"}, {"bonus", 5}, {"researchTypeBonus", "2"}}, {"Защита: 5%"}},
        {"research plain number", true, {{"bonusId", 10}, {"bonus", 3}, {"researchTypeBonus", "3"}}, {"Атака: 3"}},
        {"research of another kind", true, {{"bonusId", "2"}, {"bonus", 3}, {"researchTypeBonus", "1"}}, {"Защита: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty `lines` requires that the record gives no line at all, not one blank line.
        EXPECT_THAT(c.research ? researchLevelLines(c.record) : buildingLevelLines(c.record), ElementsAreArray(c.lines));
    }
    // A bonus or resource without its record, or a value the language has no text for, fails the row.
    for (const json& record : {json{{"bonuses", {{"99", 1}}}}, json{{"giveResources", {{"9", 1}}}},
                               json{{"values", {{"allianceUnitsAttackHelpCount", 3}}}}})
        EXPECT_THROW(buildingLevelLines(record), std::runtime_error) << record;
    // The research table test further down relies on this exception to stop at its second level.
    EXPECT_THROW(researchLevelLines({{"bonusId", "99"}}), std::runtime_error);
}

TEST_F(InformationWindowsTest, TheBuildingTableListsLevelsOneToNAndHighlightsTheCurrentOne) {
    DATA["buildings"]["20"] = {{"ru_name", "Склад"}};
    // Ten levels are the fewest that can tell the two orders apart: the keys are strings, and for
    // 1 to 9 the text order equals the numeric one.
    for (int L = 1; L <= 10; ++L)
        DATA["buildings"]["20"]["levels"][std::to_string(L)] = {{"values", {{"maxResourceValue", L * 1000}}}};
    // Level 4 has a row to highlight and level 0 has none, so in the second pass all ten rows must
    // keep their plain odd or even look.
    for (const std::string level : {"4", "0"}) {
        SCOPED_TRACE("level " + level);
        // objectId is the number 20 here although the data key is the text "20". The research test
        // passes its id as text, so both forms have to find the record.
        services().port<Popups>().openFullWindowPopup("BuildingsAndResearchesInfoFullWindowPopupClass",
                                               {{"type", "buildings"}, {"objectId", 20}, {"level", level}});
        auto window = shownWindow<BuildingsAndResearchesInfoFullWindowPopupClass>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->ui.mainTitle->text(), "Склад");
        ASSERT_TRUE(window->scroll);
        const auto& rows = window->scroll->inner()->children();
        ASSERT_EQ(rows.size(), 10u);
        // Starts below zero so that a first row at y 0 still passes the strict comparison.
        double y = -1;
        for (int L = 1; L <= 10; ++L) {
            // The list counts from zero, so level L sits at index L - 1. A row that is not a group
            // makes the reference cast throw, which fails the test.
            const auto& row = dynamic_cast<engine::Group&>(*rows[L - 1]);
            EXPECT_EQ(row.name, "level" + std::to_string(L));  // 1 … 10 by number, not "1", "10", "2"
            EXPECT_GT(row.y, y);
            y = row.y;
            // The level number is drawn after the description lines, so it comes last in the list.
            EXPECT_THAT(textsOf(row), ElementsAre("Порог производства ресурсов: " + std::to_string(L * 1000),
                                                  std::to_string(L)));
            // The background has to be the row's first child, because children are drawn in order
            // and a later one would cover the texts.
            const auto& background = dynamic_cast<engine::Rect&>(*row.children().front());
            const auto fill = background.fill;
            const bool current = level == std::to_string(L);
            SCOPED_TRACE(L);
            // The highlight wins over the striping: row 4 is even and would otherwise have alpha
            // 0.01, but as the current level it gets 0.57 and its own green value.
            if (current) {
                EXPECT_NEAR(fill.g, 0.572, 1e-3);
                EXPECT_NEAR(background.alpha, 0.57, 1e-6);
            } else if (L % 2 == 1) {
                EXPECT_NEAR(fill.g, 0.419, 1e-3);
                EXPECT_NEAR(background.alpha, 0.57, 1e-6);
            } else {
                EXPECT_NEAR(background.alpha, 0.01, 1e-6);
            }
        }
        // The table reaches down to the frame's bottom edge.
        EXPECT_NEAR(window->scroll->contentBounds().yMax, kH - window->borderScale, 1e-6);
        // `window` keeps the object alive after the tap, so isOpen() can still be asked.
        ASSERT_TRUE(tapNamed("closeButton"));
        EXPECT_FALSE(window->isOpen());
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(InformationWindowsTest, ABuildWindowsInfoButtonOpensTheTableOfItsBuilding) {
    // One level with a rate of 1 for resource 2 makes a table of a single row, whose text is 1 *
    // 3600 = 3600 per hour.
    DATA["buildings"]["3"] = {{"ru_name", "Каменоломня"}, {"levels", {{"1", {{"giveResources", {{"2", 1}}}}}}}};
    DATA["queuesRange"]["1"]["queueName"] = "building";
    USER->fields["queuesRange"]["building"] = 1;
    auto menu = BuildingMenuClass::create("3");
    ASSERT_TRUE(menu);
    menu->show({{"id", "3"}});
    ASSERT_TRUE(menu->infoButton);
    // The tap goes through the menu's own handler, so this covers the path from the button to the
    // Popups port, including the building id that it passes on.
    tapObject(menu->infoButton);
    auto window = shownWindow<BuildingsAndResearchesInfoFullWindowPopupClass>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ui.mainTitle->text(), "Каменоломня");
    EXPECT_THAT(textsOf(dynamic_cast<engine::Group&>(*window->scroll->inner()->children().at(0))),
                ElementsAre("Дерево: 3600/час", "1"));
    // Both windows are taken down before the error check, so a failure reported while closing is
    // caught too.
    window->remove();
    menu->hide();
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(InformationWindowsTest, ResearchRowsEndLowerAndAFailingLevelStopsTheTable) {
    // This level has the same single scouting line as level 1 of the research below, so the two
    // row heights can be compared directly.
    DATA["buildings"]["9"] = {{"ru_name", "Академия"}, {"levels", {{"1", {{"scoutingTypes", {{"units", 1}}}}}}}};
    DATA["researchesTypes"]["5"] = {{"ru_name", "Разведка"}};
    // The keys are category, research type and level. Level 2 names bonus 99, which has no record
    // and therefore throws. Level 3 is valid, so its absence from the table proves that the
    // listing stops at a failure instead of skipping it.
    DATA["researches"]["2"]["5"] = {{"1", {{"scoutingTypes", {{"units", 1}}}, {"bonusId", "0"}}},
                                    {"2", {{"bonusId", "99"}, {"bonus", 1}, {"researchTypeBonus", "2"}}},
                                    {"3", {{"bonusId", "2"}, {"bonus", 1}, {"researchTypeBonus", "2"}}}};
    services().port<Popups>().openFullWindowPopup("BuildingsAndResearchesInfoFullWindowPopupClass",
                                           {{"type", "buildings"}, {"objectId", "9"}});
    // Fetched before the second window opens, because shownWindow() would return the later one
    // afterwards.
    auto building = shownWindow<BuildingsAndResearchesInfoFullWindowPopupClass>();
    services().port<Popups>().openFullWindowPopup(
        "BuildingsAndResearchesInfoFullWindowPopupClass",
        {{"type", "researchesTypes"}, {"objectId", "5"}, {"categoryId", 2}, {"level", 1}});
    auto research = shownWindow<BuildingsAndResearchesInfoFullWindowPopupClass>();
    ASSERT_TRUE(building && research && building != research);
    EXPECT_EQ(research->ui.mainTitle->text(), "Разведка");

    const auto& rows = research->scroll->inner()->children();
    ASSERT_EQ(rows.size(), 1u);  // level 2 failed, so level 3 is not listed
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("BuildingsAndResearchesInfoFullWindowPopupClass:createOneResearchesBonusGroup"));
    const double buildingRow = building->scroll->inner()->children().front()->height();
    // Both rows hold one line of text, so the difference is purely the extra space that research
    // rows get at their lower end: 0.017 of kW.
    EXPECT_NEAR(rows.front()->height() - buildingRow, kW * 0.017, 1e-6);
}

TEST_F(InformationWindowsTest, QualityLevelsRunFromSixDownToOneUnderTheOpenersDescription) {
    services().port<Popups>().openFullWindowPopup("ItemsLevelsInfoFullWindowPopupClass", json::object());
    auto plain = shownWindow<ItemsLevelsInfoFullWindowPopupClass>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ui.mainTitle->text(), " ");
    std::vector<std::string> texts, pictures;
    std::vector<double> ys;
    // The body also holds the close button, which is left out by address; the remaining groups are
    // the level lines. Their y values are kept for comparison with the second window.
    for (const auto& child : plain->body()->children())
        if (auto* line = dynamic_cast<KitGroup*>(child.get()); line && line != plain->ui.closeButton.get()) {
            texts.push_back(textsOf(*line).at(0));
            pictures.push_back(pictureOf(*line));
            ys.push_back(line->y);
        }
    EXPECT_THAT(texts, ElementsAre("Легендарное (6 ур.)", "Эпическое (5 ур.)", "Редкое (4 ур.)", "Необычное (3 ур.)",
                                   "Обычное (2 ур.)", "Посредственное (1 ур.)"));
    EXPECT_EQ(pictures.front(), "images/items/levels/round6.png");
    EXPECT_EQ(pictures.back(), "images/items/levels/round1.png");
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));

    // A long description pushes the lines down; the frame still fills the screen.
    services().port<Popups>().openFullWindowPopup(
        "ItemsLevelsInfoFullWindowPopupClass",
        {{"mainTitle", "Ежедневные задания"}, {"descTitle", std::string(40, 'w') + " " + std::string(400, 'x')},
         {"levelImageType", "shield"}});
    // The description is a word of 40 letters and one of 400, with a single space between them as
    // the only ordinary place to break the line.
    auto ritual = shownWindow<ItemsLevelsInfoFullWindowPopupClass>();
    ASSERT_TRUE(ritual && ritual != plain);
    // Zero stands for "not set yet", so the loop keeps the y of the first line and ignores the
    // later ones.
    double firstLine = 0;
    for (const auto& child : ritual->body()->children())
        if (auto* line = dynamic_cast<KitGroup*>(child.get()); line && line != ritual->ui.closeButton.get()) {
            EXPECT_THAT(pictureOf(*line), HasSubstr("images/items/levels/shield"));
            if (!firstLine) firstLine = line->y;
        }
    EXPECT_GT(firstLine, ys.front());
    EXPECT_NEAR(ritual->ui.poupGroup->contentBounds().height(), kH, 1e-6);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(InformationWindowsTest, LoyaltyStandsAboveTalantsAndAnUnknownWindowIsOnlyLogged) {
    std::vector<std::string> logged;
    // The capture writes into a local vector by reference. It is taken off again before the first
    // ASSERT, since an early return would otherwise leave the log with a reference to a dead
    // object.
    engine::Log::setCapture([&](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    services().port<Popups>().openFullWindowPopup("LoyaltyAndTalantsPointsInfoFullWindowPopupClass", json::object());
    // Opened after the real window, so the checks below also show that an unknown name does not
    // disturb a window already on the stage.
    services().port<Popups>().openFullWindowPopup("NoSuchWindowClass", json::object());
    engine::Log::setCapture(nullptr);
    auto window = shownWindow<LoyaltyAndTalantsPointsInfoFullWindowPopupClass>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ui.mainTitle->text(), " ");
    std::vector<std::pair<double, std::string>> lines;
    for (const auto& child : window->body()->children())
        if (auto* line = dynamic_cast<KitGroup*>(child.get()); line && line != window->ui.closeButton.get())
            lines.emplace_back(line->y, pictureOf(*line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].first, lines[1].first);
    EXPECT_EQ(lines[0].second, "images/itemDiv/loyaltyPriceImage.png");
    EXPECT_EQ(lines[1].second, "images/itemDiv/talantsPriceImage.png");
    EXPECT_THAT(logged, ::testing::Contains(HasSubstr("NoSuchWindowClass is missing")));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(InformationWindowsTest, BuyAndApplyKeepsItsLabelLeftOfThePrice) {
    // The prices differ so that a mix-up shows: "fli" must find the item of bonusType 10 and show
    // 300, "he" the one of type 11 and show 500.
    DATA["bonusesItems"]["41"] = {{"bonusType", 10}, {"imageId", "41"}, {"goldPrice", 300}};
    DATA["bonusesItems"]["44"] = {{"bonusType", 11}, {"imageId", "44"}, {"goldPrice", 500}};
    for (const auto& [code, price] : {std::pair{"fli", "300"}, std::pair{"he", "500"}}) {
        SCOPED_TRACE(code);
        auto popup = openStencil(code, {{"x", 5}, {"y", 3}, {"captiveId", 31}, {"executeClothesCount", 3}});
        auto* button = named<KitButton>("buyAndApply");
        ASSERT_TRUE(button && button->_label && button->priceTitle);
        EXPECT_EQ(button->priceTitle->text(), price);
        EXPECT_EQ(named("ownedCount")->text(), "Своих: 0");
        EXPECT_NEAR(button->_label->width(), 177.63, 1e-6);
        // Measured relative to the button's view, so the result does not depend on where the popup
        // lies.
        EXPECT_NEAR(button->_label->x - button->_view->x, -77.164, 1e-6);
        EXPECT_EQ(button->_label->fill.r, 0);
        // The width and offset above fix the label's box; this compares the drawn extents, which
        // must not overlap whatever the price text is.
        EXPECT_LT(button->_label->contentBounds().xMax, button->priceTitle->contentBounds().xMin);
        // Closed before the next pass, so that the lookup by name finds the next popup's button
        // and not this one's.
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
