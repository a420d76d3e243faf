/*
 * Opens popups and full windows over small records or the shipped game data, at 640x1136 and at
 * 480x800, and checks their layout against the box of their own frame. The layout check walks the
 * whole stage, so each popup or window is closed or removed before the next one opens. What is
 * drawn is also written as a PNG to the test's temporary directory, for a look by eye. The
 * failures collected in `errors` are checked once, at the end of each test. The translations in T
 * and the records in DATA and USER have to be filled before a popup that reads them is opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>

#include "StencilFixture.h"
#include "client/popups/DefaultFullWindowPopupClass.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/ports/Popups.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "engine/display/Container.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/widgets/TextField.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"
#include "engine/assets/BuiltInAssets.h"

namespace client::testing {
namespace {

// Every stencil with a small record, each drawn headless at two screen sizes: no failure, every text
// inside the frame and no two buttons on top of each other.
class StencilSmokeTest : public StencilFixture {
protected:
    // T is not a member of the fixture, so it would outlive the test. This destructor runs before
    // StencilFixture's, which then clears USER and DATA.
    ~StencilSmokeTest() override { T.reset(); }
    // The shipped texts, so that their real lengths are laid out.
    void useShippedTexts() {
        // The files are added first, so that they are in place when the translator is created.
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
    }
    // The display at that size, with the shipped resource directory.
    void useSize(double w, double h) { useDisplay(w, h); }
    // The box of the frame's nine pieces (the frame group's own bounds would grow with a text that
    // runs out of it).
    static engine::Bounds frameOf(const PopupParts& parts) {
        // Starts from one corner and grows over the other eight pieces. Starting from an empty box
        // at 0,0 instead would pull the result towards the origin.
        engine::Bounds box = parts.left_up_border->contentBounds();
        for (const auto* piece : {&parts.up_border, &parts.right_up_border, &parts.left_border, &parts.center_border,
                                  &parts.right_border, &parts.left_down_border, &parts.down_border,
                                  &parts.right_down_border}) {
            const auto b = (*piece)->contentBounds();
            box = {std::min(box.xMin, b.xMin), std::min(box.yMin, b.yMin), std::max(box.xMax, b.xMax),
                   std::max(box.yMax, b.yMax)};
        }
        return box;
    }
    // Inside the frame's side borders: what lies over a border runs into the frame.
    static engine::Bounds insideFrame(const PopupParts& parts) {
        // Only the left and right edges move in. The top and bottom stay at the outer edge of the
        // frame, so a text over the upper or lower border still counts as inside.
        engine::Bounds box = frameOf(parts);
        box.xMin = parts.left_border->contentBounds().xMax;
        box.xMax = parts.right_border->contentBounds().xMin;
        return box;
    }
    // The layout check of every screen against the frame: texts inside it and whole words per line,
    // labels inside their buttons, buttons inside it (the close button sits on its corner) and none
    // on top of another.
    void checkLayout(const std::string& what, const engine::Bounds& frame) {
        // The check is on the stage root and not on one popup, so a leftover popup would be
        // reported under the name in `what`. IsEmpty prints the problems found when it fails.
        EXPECT_THAT(support::layout::problems(stage->root(), frame), ::testing::IsEmpty()) << what;
    }
};

// The records built first are shared by all the stencils and by both statistics windows. Long
// names and large numbers are used on purpose, since short ones would fit whatever the layout did.
TEST_F(StencilSmokeTest, EveryStencilAndTheFullWindowDrawInsideTheirFrameAtBothSizes) {
    useShippedTexts();
    // The ids here are the ones the stencil data further down refers to: the march in "ma" names
    // object 2 at level 3, and this is NPC 2 with a level 3.
    DATA["mapNpc"]["2"] = {{"ru_name", "Орки"}, {"imageId", "2"}, {"levels", {{"3", {{"count", 400}}}}}};
    DATA["mapBuildingsResources"]["3"] = {{"ru_name", "Каменоломня"}};
    DATA["resources"]["3"] = {{"variable", "stone"}};
    DATA["states"]["1"] = {{"ru_name", "Северное королевство"}};
    DATA["bonusesItems"]["41"] = {{"bonusType", 10}, {"imageId", "41"}, {"goldPrice", 300}};
    DATA["bonusesItems"]["44"] = {{"bonusType", 11}, {"imageId", "44"}, {"goldPrice", 500}};
    DATA["bonusesItems"]["41"]["ru_name"] = "Свиток телепортации в любое место карты";
    DATA["bonusesItems"]["41"]["ru_desc"] = "Переносит замок в выбранную клетку карты, если она свободна.";
    DATA["clothesInfo"]["materials"]["4"] = {{"ru_name", "Шёлк"}, {"image", "silk"}};
    DATA["crystals"]["9"] = {{"ru_name", "Рубин"}, {"image", "ruby"}};
    // The chest, material and crystal records serve "oc", which names chest 3.
    DATA["chests"]["3"]["filling"]["2"] = {{"1", {{"data", {{"itemType", "bonusesItems"}}}, {"objectId", "41"}, {"count", 5}}}};
    // An owned thing is reached in two steps: "oc" names material 12, this record says it is
    // materialId 4, and clothesInfo has the silk under 4. Crystal 5 leads to crystal 9, the ruby,
    // in the same way. A missing link would leave the stencil without a name or picture to lay
    // out.
    USER->fields["clothesMaterials"]["12"] = {{"materialId", "4"}};
    USER->fields["crystals"]["5"] = {{"crystalId", "9"}};
    USER->fields["resources"]["5"]["value"] = 12345;
    USER->fields["email"] = "korol.s.ochen.dlinnym.adresom@example.org";
    USER->fields["alliance"] = {{"inAllianceFlag", 1}, {"allianceId", 9}, {"userInfo", {{"rang", 3}}}};
    // March 55 belongs to user 7, the id the fixture gives the player, and "ma" asks for this
    // march.
    USER->fields["marches"]["55"] = {{"userId", 7}};
    // Shared by "ci" and "cisp". The owner is user 8, so the castle is not the player's own.
    const nlohmann::json castle = {{"x", 13}, {"y", 14}, {"k", 1},
                                   {"info", {{"userId", 8}, {"heroId", 3}, {"power", 123456}, {"kill", 789},
                                             {"allianceName", "Очень длинное имя союза для проверки"},
                                             {"allianceTag", "ТЕГ"}, {"kingsInCaptivityFlag", 1}}}};
    // Each pair is a stencil code and the data it opens with. Empty braces make a null json here,
    // not an empty object, so those stencils are also tried without a record.
    const std::vector<std::pair<std::string, nlohmann::json>> stencils = {
        {"opm", {}},
        {"abbg", {{"goldPrice", 1500}}},
        {"t", {}},
        {"msc", {}},
        {"ma", {{"userName", "Я"}, {"marchId", 55}, {"marchType", 7}, {"objectId", 2}, {"objectLevel", 3}}},
        {"ci", castle},
        {"cisp", castle},
        {"kic", {{"1", {{"name", "Король Артур Длинноимённый"}, {"reward", 100000}}}, {"2", {{"name", "Б"}, {"reward", 5}}}}},
        {"ri", {{"x", 5}, {"y", 3}, {"info", {{"id", 3}, {"level", 2}, {"userId", 7}, {"ownerName", "Я"}, {"marchId", 1},
                                            {"value", 1000}, {"capacity", 180}, {"remainingTime", 90}}}}},
        {"fli", {{"x", 5}, {"y", 3}}},
        {"tcp", {{"items", {{{"itemType", "bonusesItems"}, {"itemId", "41"}, {"count", 2}},
                            {{"itemType", "materials"}, {"itemId", "4"}, {"count", 3}}}}}},
        {"oc", {{"chestId", "3"}, {"material", {{{"id", "12"}, {"materialLevel", 2}}}}, {"items", {1}},
                {"crystals", {{{"id", "5"}, {"levelId", 1}}}}}},
        {"gm", {{"materialId", "4"}, {"materialLevel", 6}}},
        {"he", {{"captiveId", "31"}, {"executeClothesCount", 3}}},
        {"sr", {{"reward", 1500}}},
        {"sap", {}},
        {"hck", {{{"name", "changeLogin"}, {"title", "Сменить имя короля"}}, {{"name", "changeAvatar"}, {"title", "Сменить портрет"}}}},
        {"aidm", {{"userId", 12}, {"login", "Берта Длинноимённая из далёкого королевства"}, {"rang", 2}, {"count", 5}}},
        {"ni", {{"x", 5}, {"y", 3}, {"info", {{"id", 2}, {"level", 3}, {"count", 100}, {"remainingTime", 65}}}}},
        {"rf", {{"currentRating", "attackWin"}}},
    };
    // The right side of an assignment is evaluated before the left one since C++17, so size() is
    // read before the new kind is inserted. With no ratings there to begin with, the positions are
    // 1 for "power" up to 6 for "warLose".
    for (const char* kind : {"power", "attackWin", "killedUnitsCount", "help", "warWin", "warLose"})
        DATA["ratings"][kind]["position"] = DATA["ratings"].size() + 1;
    DATA["buildings"]["1"] = {{"ru_name", "Замок"}, {"levels", {{"1", {{"power", 10}}}, {"2", {{"power", 20}}}}}};
    // Whole records are assigned, so whatever an id held before is replaced: resource 3 is iron
    // from here on and stone is 2.
    for (const auto& [id, variable, name] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"1", "wood", "Дерево"}, {"2", "stone", "Камень"}, {"3", "iron", "Железо"}, {"4", "food", "Еда"},
             {"5", "silver", "Серебро"}, {"6", "gold", "Золото"}})
        DATA["resources"][id] = {{"variable", variable}, {"ru_name", name}};
    // Starts as null and turns into an object at the first name. Seven digits in each counter make
    // the value texts wide.
    nlohmann::json counters;
    for (const char* name : {"power", "killedUnitsCount", "loyalty", "help", "attackWin", "attackLose", "defenceWin",
                             "defenceLose", "warWin", "warLose", "warDefenceWin", "warDefenceLose", "woodMyHelp",
                             "stoneMyHelp", "ironMyHelp", "foodMyHelp", "silverMyHelp"})
        counters[name]["count"] = 1234567;
    USER->fields["login"] = "Король";
    USER->fields["hero"]["heroId"] = "1";
    // Adds to the alliance record set above; its flag, id and userInfo stay as they are.
    USER->fields["alliance"]["tag"] = "ЛЕС";
    USER->fields["alliance"]["talants"] = 4500;
    USER->fields["counters"] = counters;
    USER->fields["farm"]["buildings"]["1"] = {{"buildingId", "1"}, {"level", 2}};
    USER->fields["ratings"] = {{"power", {{"place", 12}}}, {"attackWin", {{"place", 40}}}, {"help", {{"place", 7}}}};
    // Copied only after the player's fields are complete, so the other player has the same
    // alliance, counters, buildings and ratings. Fields set on USER after this line would not
    // reach the copy.
    nlohmann::json profile = USER->fields;
    // An id other than the player's 7 is what makes the window treat this record as somebody
    // else's.
    profile["userId"] = 8;
    profile["login"] = "Королева Северного королевства Длинноимённая";
    // Four digits in both coordinates give the button that shows them a long label.
    profile["castle"] = {{"X", 1999}, {"Y", 2000}};
    profile["hero"]["heroId"] = "3";
    for (const auto& [w, h] : {std::pair{640, 1136}, std::pair{480, 800}}) {
        useSize(w, h);
        // T is dropped at the end of each pass, so the second size needs a new one before
        // translate() is called below.
        useShippedTexts();
        engine::SurfaceRenderer renderer{w, h};
        for (const auto& [code, data] : stencils) {
            // Adds the code and the width to the message of a failed check within this round,
            // since the checks themselves are the same for all the stencils.
            SCOPED_TRACE(code + " at " + std::to_string(w));
            PopupOptions options;
            // A castle owner's name long enough to take two lines.
            // The gold question's own title, long enough to reach the close button on the small screen.
            options.mainTitle = code == "ci"     ? "[ТЕГ] Владелец замка с очень длинным именем (25)"
                                : code == "abbg" ? translate("saveBuyByGoldPopup")
                                                 : "Заголовок " + code;
            options.question = "Золота не хватает. Открыть магазин золота?";
            options.stencil = code;
            // Each popup gets its own copy, so whatever a stencil does to its data at the first
            // size cannot show at the second.
            options.data = std::make_shared<nlohmann::json>(data);
            auto popup = open(std::move(options));
            // ASSERT leaves the whole test here, as the lines below read the popup. The layout
            // checks use EXPECT and let the remaining stencils run.
            ASSERT_TRUE(popup);
            checkLayout(code, insideFrame(popup->ui));
            // A popup without a title or without a close button has nothing to compare, so it
            // skips this check.
            if (popup->ui.mainTitle && popup->ui.closeButton) {
                // Compares the inked part of the title, not its full text box, with the button.
                // The empty space around the letters may therefore reach under the button.
                EXPECT_FALSE(support::layout::overlap(support::layout::inkPart(*popup->ui.mainTitle),
                                                      popup->ui.closeButton->_view->contentBounds()))
                    << "the title runs under the close button";
            }
            // Drawn after the checks, which do not stop the test, so a popup with a layout problem
            // still leaves a picture to look at.
            renderer.renderFrame(*stage);
            // For "ci" at the first size the name is popup-ci-640x1136.png. Code and size are both
            // in it, so no picture overwrites another.
            const std::string path = ::testing::TempDir() + "popup-" + code + "-" + std::to_string(w) + "x" +
                                     std::to_string(h) + ".png";
            ASSERT_TRUE(renderer.writeScreenshot(path, nullptr));
            std::cout << "screenshot: " << path << "\n";
            popup->close();
        }
        // The least a full window can be: a title and the header. It puts the frame itself to the
        // test, without the contents of a particular window.
        struct Blank : DefaultFullWindowPopupClass {
            void fillBody(const nlohmann::json&) override {
                mainTitle = "Уровни качества";
                createHeader();
            }
        };
        auto window = DefaultFullWindowPopupClass::open<Blank>({});
        ASSERT_TRUE(window);
        checkLayout("full window", insideFrame(window->ui));
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "fullwindow-" + std::to_string(w) + ".png", nullptr));
        window->remove();

        // The statistics window of the player (in an alliance) and of another player, with the
        // shipped texts, the other player named long enough to be cut.
        useShippedTexts();
        // The own window is made without an argument and shows USER; the other one is handed the
        // profile of user 8.
        for (const bool own : {true, false}) {
            SCOPED_TRACE(own ? "own statistics" : "other statistics");
            auto statistics = own ? UserPowerMenuClass::create() : UserPowerMenuClass::create(&profile);
            ASSERT_TRUE(statistics);
            checkLayout("statistics", insideFrame(statistics->ui));
            const auto picture = statistics->avatarBg->contentBounds();
            // Only texts placed directly on the window's body stand beside the picture. Texts with
            // another parent, such as the rows of the list, are left out, since they may begin
            // further left.
            for (const auto& [name, text] : statistics->values) {
                if (text->parent() == statistics->body().get()) {
                    EXPECT_GE(text->contentBounds().xMin, picture.xMax) << name << " lies on the picture";
                }
            }
            // y grows downwards, so a yMin of the list at or past the picture's yMax means the
            // list starts below it.
            const auto list = statistics->scroll->contentBounds();
            EXPECT_GE(list.yMin, picture.yMax) << "the list covers the picture";
            // Which buttons exist depends on whose window it is, so a handle may be empty and is
            // skipped then.
            for (const auto& button : {statistics->allianceButton, statistics->mailButton, statistics->CoordinatsButton}) {
                if (auto* made = button.get()) {
                    EXPECT_GE(list.yMin, made->_view->contentBounds().yMax) << "the list covers " << made->name;
                }
            }
            // The rows keep clear of the frame's side borders by the space the header keeps from them.
            const double margin = 0.011 * w;
            const auto inside = insideFrame(statistics->ui);
            // The margin is 7.04 at width 640 and 5.28 at 480. Half a unit less is accepted, so
            // that rounding of the text bounds does not fail the test.
            for (const auto& [name, text] : statistics->titles) {
                EXPECT_GE(text->contentBounds().xMin, inside.xMin + margin - 0.5) << name << " runs into the frame";
            }
            renderer.renderFrame(*stage);
            const std::string path = ::testing::TempDir() + "statistics-" + (own ? "own-" : "other-") +
                                     std::to_string(w) + "x" + std::to_string(h) + ".png";
            ASSERT_TRUE(renderer.writeScreenshot(path, nullptr));
            std::cout << "screenshot: " << path << "\n";
            statistics->remove();
        }
        // The pass ends without a translator, and the next one creates its own.
        T.reset();
    }
    // The message after << is built only when the check fails. The list then has an entry, so
    // front() is never called on an empty one.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The information windows with the shipped texts and game data, through the popups port.
TEST_F(StencilSmokeTest, EveryInformationWindowDrawsInsideItsFrameAtBothSizes) {
    // Has to come before the list of windows, whose titles are translated while the list is built.
    useShippedTexts();
    std::ifstream gameData(engine::builtInAssetsDirectory().string() + "/globalData");
    std::stringstream text;
    text << gameData.rdbuf();
    // Replaces DATA as a whole. If the file cannot be read the text is empty and parse() throws,
    // which fails the test here and not later in some window. The fixture's destructor puts an
    // empty object back.
    DATA = nlohmann::json::parse(text.str());
    // Two windows appear twice with different options, to draw their variants. The level comes
    // once as text and once as a number.
    const std::vector<std::pair<std::string, nlohmann::json>> windows = {
        {"BuildingsAndResearchesInfoFullWindowPopupClass", {{"type", "buildings"}, {"objectId", "3"}, {"level", "2"}}},
        {"BuildingsAndResearchesInfoFullWindowPopupClass",
         {{"type", "researchesTypes"}, {"objectId", "1"}, {"categoryId", "1"}, {"level", 1}}},
        {"ItemsLevelsInfoFullWindowPopupClass", {{"mainTitle", translate("crystalsFullWindowpopupTitile")},
                                                 {"descTitle", translate("crystalsFullWindowpopupDesc")}}},
        {"ItemsLevelsInfoFullWindowPopupClass", {{"mainTitle", translate("alianceQuests")},
                                                 {"descTitle", translate("allianceFullWindowPopupDescTitle")},
                                                 {"levelImageType", "shield"}}},
        {"LoyaltyAndTalantsPointsInfoFullWindowPopupClass", {{"mainTitle", translate("allianceHelpProcess")}}},
    };
    for (const auto& [w, h] : {std::pair{640, 1136}, std::pair{480, 800}}) {
        useSize(w, h);
        engine::SurfaceRenderer renderer{w, h};
        // Numbers the pictures, because the window name alone repeats: infowindow-1-640x1136.png
        // is the buildings window and infowindow-2 the researches one.
        int n = 0;
        for (const auto& [name, options] : windows) {
            SCOPED_TRACE(name + " at " + std::to_string(w));
            // The port is given only a name and options, and the call's result is not used. The
            // window is therefore looked up on the stage afterwards, through its root group.
            services().port<Popups>().openFullWindowPopup(name, options);
            // Fresh for each round, so a window that did not open leaves it null and the ASSERT
            // below catches that. The previous window has been removed, so its root cannot be
            // found in place of the new one.
            std::shared_ptr<DefaultFullWindowPopupClass> window;
            for (const auto& object : stage->allObjects())
                if (auto* root = dynamic_cast<FullWindowRootGroup*>(object.get())) window = root->window;
            ASSERT_TRUE(window);
            checkLayout(name, insideFrame(window->ui));
            renderer.renderFrame(*stage);
            const std::string path = ::testing::TempDir() + "infowindow-" + std::to_string(++n) + "-" + std::to_string(w) +
                                     "x" + std::to_string(h) + ".png";
            ASSERT_TRUE(renderer.writeScreenshot(path, nullptr));
            std::cout << "screenshot: " << path << "\n";
            window->remove();
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace client::testing

