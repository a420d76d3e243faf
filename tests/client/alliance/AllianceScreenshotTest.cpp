// The alliance's screens with the shipped texts at both supported sizes: the non-member tabs, the
// member menu and each of its windows (AllianceScreenData.h). Each is
// drawn headless into the test directory for a look, and the layout check runs over the top window.
#include <gmock/gmock.h>

#include <iostream>

#include "AllianceFixture.h"
#include "client/shell/TranslateClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"
#include "AllianceLayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

// The size is a template parameter because TEST_F needs a fixture type it can construct without
// arguments. Each size therefore becomes its own type and suite through the aliases below.
template <int W, int H>
class AllianceScreenshot : public AllianceFixture {
protected:
    AllianceScreenshot() : AllianceFixture(W, H) {}
    // The base fixture goes first, as the lines after it fill the file store and the user record
    // it provides.
    void SetUp() override {
        AllianceFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        user()["resources"] = {{"1", {{"value", 5000}}}, {"2", {{"value", 300}}}, {"3", {{"value", 0}}},
                               {"4", {{"value", 8000}}}, {"5", {{"value", 1200}}}, {"6", {{"value", 40}}}};
        for (auto& [id, resource] : user()["resources"].items()) resource["maxValue"] = 10000;  // they grow as time goes
        user()["castle"] = {{"X", 10}, {"Y", 10}};
        user()["farm"]["buildings"] = {{"113", {{"buildingId", "13"}, {"level", 1}, {"userBuildingId", "113"}}}};
    }
    void TearDown() override {
        T.reset();
        AllianceFixture::TearDown();
    }
    // The picture is written before the layout is checked, so a screen that fails the check still
    // leaves its PNG, for example alliance-list-640x1136.png. A failed ASSERT here returns only
    // from this method, and shoot() goes on with the next screen.
    void shot(const std::string& name, const engine::Handle<engine::Group>& top) {
        frames(2);
        engine::SurfaceRenderer renderer{W, H};
        renderer.renderFrame(*stage);
        std::string error;
        const std::string path = ::testing::TempDir() + "alliance-" + name + "-" + std::to_string(W) + "x" +
                                 std::to_string(H) + ".png";
        ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        std::cout << "screenshot: " << path << "\n";
        ASSERT_TRUE(top) << name;
        EXPECT_THAT(alliance::problems(*top, {0, 0, double(W), double(H)}), IsEmpty()) << name;
    }
    // One pass as an outsider, then one as a member, on the same fixture. A tap that finds nothing
    // ends the pass, since the following pictures would show the wrong tab.
    void shoot() {
        outsider();
        alliance()["invites"] = allianceData::filledMemberRecord()["invites"];
        screen().show({});
        // The limit counts characters, not bytes: thirty Cyrillic letters of two bytes and two
        // spaces make 62 bytes in UTF-8. The long fractional power tests the width of the number
        // in the same row.
        json longest = summary(4, 52000);
        longest["name"] = "Объединённые рыцари Бренвальских";  // 32 characters, the name's limit
        longest["tag"] = "ОРБ";
        longest["power"] = 17333.33333333332;
        handle("getAllianceListResponse", {{"allianceList", {summary(1, 90000, 1), longest, summary(5, 48000),
                                                             summary(6, 1000)}},
                                           {"allianceEnd", false}});
        shot("list", screen().root);
        ASSERT_TRUE(tapNamed("allianceCreateTab"));
        shot("create", screen().root);
        ASSERT_TRUE(tapNamed("allianceInvitesTab"));
        ASSERT_TRUE(tapNamed("allianceInvitesMe"));
        shot("invites", screen().root);
        // The screen is closed before the outsider's record is replaced, so the next show() starts
        // from the member's data.
        screen().hide();

        alliance() = allianceData::filledMemberRecord();
        allianceData::candidatesArrived(screen());
        screen().show({});
        shot("menu", screen().root);
        // The driver lends the window openers this fixture's reply and tap helpers.
        const allianceData::Driver driver{[this](const std::string& name, json p) { handle(name, std::move(p)); },
                                      [this](const std::string& name) { return tapNamed(name); }};
        for (const auto& window : allianceData::memberWindows()) {
            SCOPED_TRACE(window.name);
            // Reopening the screen before each window keeps the previous window out of the next
            // picture.
            screen().hide();
            screen().show({});
            shot(window.name, window.open(screen(), driver));
        }
        // Checked last, so it covers errors gathered during both the outsider's and the member's
        // part.
        EXPECT_THAT(errors, IsEmpty());
    }
};

using AllianceScreenshot640 = AllianceScreenshot<640, 1136>;
using AllianceScreenshot480 = AllianceScreenshot<480, 800>;
TEST_F(AllianceScreenshot640, EveryScreenAt640x1136) { shoot(); }
TEST_F(AllianceScreenshot480, EveryScreenAt480x800) { shoot(); }

}  // namespace
}  // namespace client::testing
