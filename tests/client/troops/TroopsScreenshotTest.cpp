/*
 * One scripted tour of three screens, run at two screen sizes through a fixture template. shoot()
 * loads the shipped texts and writes an army into the user data, then opens the barracks, the
 * hospital and the academy in turn. Each is pictured while open and hidden before the next one is
 * shown. The screens share that user data: the same rows give the barracks its running batch and
 * the hospital its wounded.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "TroopsFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/troops/BuildingAcademyMenuClass.h"
#include "client/troops/BuildingHospitalMenuClass.h"
#include "client/troops/UnitInterfaceConstructor.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

// The barracks with a batch running, the hospital with a queue, the army's tree and a research
// window, drawn headless without art (placeholders show where the pictures go). The PNGs land in
// the test directory for a look; the checks keep every control inside the screen.
template <int W, int H>
class TroopsScreenshot : public TroopsFixture {
protected:
    TroopsScreenshot() : TroopsFixture(W, H) {}
    void TearDown() override {
        T.reset();  // the other tests read text keys
        TroopsFixture::TearDown();
    }


    void shoot() {
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        ASSERT_TRUE(T);
        user()["farm"]["units"] = {
            {"5", {{"userUnitId", "5"}, {"unitId", "1"}, {"count", 40}, {"enable", 0}}},
            {"77", {{"userUnitId", "77"}, {"unitId", "3"}, {"count", 6}, {"enable", -1}}},
            {"11", {{"userUnitId", "11"}, {"unitId", "1"}, {"count", 12}, {"enable", -2}, {"endTime", 0}}},
            {"12", {{"userUnitId", "12"}, {"unitId", "2"}, {"count", 5}, {"enable", -2}, {"endTime", 0}}},
            {"13", {{"userUnitId", "13"}, {"unitId", "3"}, {"count", 8}, {"enable", -2}, {"endTime", 0}}}};
        // Pairs with row 77 above, the one row with enable -1: the key ends in that row's
        // userUnitId, so a changed id has to be changed in both places.
        doubles.panel->rows["2/77"] = ProcessRow{20, 60};
        DATA["units"]["4"]["levels"]["1"]["needResearches"] = json::array({{{"typeId", "3"}, {"level", 1}}});

        auto barracks = BuildingBarracksMenuClass::create("8");
        barracks->show({{"id", "8"}});
        // Without the running batch the picture would lack the panel it is taken for. ASSERT_TRUE
        // returns from shoot(), so the hospital and the academy are skipped as well.
        ASSERT_TRUE(barracks->inProgressGroup);
        // Four steps up from 0, so the barracks is pictured with a chosen count and its costs
        // instead of zeros.
        for (int i = 0; i < 4; ++i) barracks->changeCountPerOne(1);
        screenshot("barracks");
        expectOnScreen(*barracks->panel.updateButton, "panel.updateButton");
        expectOnScreen(*barracks->panel.goldUpdateButton, "panel.goldUpdateButton");
        barracks->hide();

        auto hospital = BuildingHospitalMenuClass::create();
        hospital->show({{"id", "11"}});
        hospital->authomaticAddToTreatQueueListener();
        screenshot("hospital");
        expectOnScreen(*hospital->treatButton, "treatButton");
        expectOnScreen(*hospital->panel.addTreatButton, "panel.addTreatButton");
        hospital->hide();

        // The research belongs to category 2, the one whose tree is opened and pictured below.
        user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 1}, {"userTypeId", "40"}};
        auto academy = BuildingAcademyMenuClass::create();
        academy->show({{"id", "9"}});
        screenshot("academy");
        academy->createCategoryTree("2");
        screenshot("academy-tree");
        academy->createResearchMenu("2", "3", 0, "false");
        screenshot("research-window");
        expectOnScreen(*academy->researchMenu.updateButton, "researchMenu.updateButton");
        academy->hide();
    }
};

using TroopsScreenshot640 = TroopsScreenshot<640, 1136>;
using TroopsScreenshot480 = TroopsScreenshot<480, 800>;
TEST_F(TroopsScreenshot640, TheUnitScreensAndTheAcademyFitTheTallScreen) { shoot(); }
TEST_F(TroopsScreenshot480, TheUnitScreensAndTheAcademyFitTheSmallScreen) { shoot(); }

}  // namespace
}  // namespace client::testing
