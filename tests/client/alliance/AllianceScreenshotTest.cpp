// The alliance's screens with the shipped texts at both supported sizes: the non-member tabs, the
// member menu, the members by rank, the help window, resource help and the war windows (a block's
// participant row also open on its units). Each is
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

template <int W, int H>
class AllianceScreenshot : public AllianceFixture {
protected:
    AllianceScreenshot() : AllianceFixture(W, H) {}
    void SetUp() override {
        AllianceFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        user()["resources"] = {{"1", {{"value", 5000}}}, {"2", {{"value", 300}}}, {"3", {{"value", 0}}},
                               {"4", {{"value", 8000}}}, {"5", {{"value", 1200}}}, {"6", {{"value", 40}}}};
        user()["castle"] = {{"X", 10}, {"Y", 10}};
        user()["farm"]["buildings"] = {{"113", {{"buildingId", "13"}, {"level", 1}, {"userBuildingId", "113"}}}};
    }
    void TearDown() override {
        T.reset();
        AllianceFixture::TearDown();
    }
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
    static json block(int id, int type) {
        return {{"id", id}, {"warType", type}, {"creatorId", 12}, {"targetId", 90},
                {"creatorInfo", {{"login", "Ольга"}, {"tag", "BV"}, {"rang", 3}}},
                {"targetInfo", {{"login", "Разбойник"}, {"tag", "ROG"}, {"rang", 4}}},
                {"startTime", 1000}, {"endTime", 1300}, {"currentTime", 1100},
                {"armyInfo", {{"armyCount", 100}, {"helpMarches", json::object()},
                              {"12", {{"login", "Ольга"}, {"tag", "BV"}, {"army", {{"1", {{"count", 60}}}}}}},
                              {"13", {{"login", "Мирела"}, {"tag", "BV"}, {"army", {{"2", {{"count", 40}}}}}}}}},
                {"unitsMaxCount", 500}, {"slotsMaxCount", 5}, {"emptySlotsCount", 2}, {"busySlotsCount", 1}};
    }

    void shoot() {
        outsider();
        alliance()["invites"] = {{"88", summary(2, 20)}, {"91", summary(3, 30)}};
        alliance()["invites"]["88"]["userCreatorId"] = 57;
        alliance()["invites"]["91"]["userCreatorId"] = 12;
        screen().show({});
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
        screen().hide();

        member(4);
        alliance()["allianceWarCount"] = 1;
        alliance()["process"] = {
            {"1", {{"901", {{"userId", 12}, {"login", "Ольга"}, {"rang", 3}, {"helpCount", 1}, {"maxProcessHelpCount", 5}}},
                   {"902", {{"userId", 57}, {"login", "Гость"}, {"rang", 4}, {"helpCount", 2}, {"maxProcessHelpCount", 4}}}}},
            {"5", {{"903", {{"userId", 14}, {"login", "Ян"}, {"rang", 1}, {"helpCount", 0}, {"maxProcessHelpCount", 3}}}}},
            {"4", {{"904", {{"userId", 15}, {"login", "Велеслава-Добромира"}, {"rang", 2}, {"helpCount", 1},
                             {"maxProcessHelpCount", 3}}}}}};
        alliance()["userInfo"]["helpLoyaltyTalants"] = 4200;
        screen().joinRequestsArrived(2);
        screen().show({});
        shot("menu", screen().root);
        json members = {{{"userId", 57}, {"heroId", "1"}, {"login", "Гость"}, {"rang", 4}, {"power", 500}, {"kill", 0}},
                        {{"userId", 12}, {"heroId", "2"}, {"login", "Велеслава-Добромира"}, {"rang", 3},
                         {"power", 17333.33333333332}, {"kill", 3}},
                        {{"userId", 14}, {"heroId", "3"}, {"login", "Ян"}, {"rang", 1}, {"power", 300}}};
        for (int i = 0; i < 8; ++i)
            members.push_back({{"userId", 20 + i}, {"heroId", "4"}, {"login", "Светозар" + std::to_string(i)},
                               {"rang", 1 + i % 3}, {"power", 13000.5 + i}, {"kill", i}});
        handle("getAllianceMembersResponse", {{"buttonType", 2}, {"members", members}});
        shot("members", screen().allinceMembersInterface);
        screen().createMemberSettingsInteface(members[1]);
        shot("member-settings", screen().memberSettingsInterface);
        screen().memberSettingsInterface->removeSelf();
        handle("getAllianceMembersResponse", {{"buttonType", 3}, {"members", members}});
        shot("members-resource-help", screen().allinceMembersInterface);
        screen().allinceMembersInterface->removeSelf();
        ASSERT_TRUE(tapNamed("allianceHelpProcessCase"));
        shot("help", screen().allinceHelpProcessInterface);
        screen().allinceHelpProcessInterface->removeSelf();
        screen().createAllianceHelpResourceInterface({{"helpUserId", 12}});
        handle("getAllianceMemberAllianceHouseValuesResponse",
               {{"helpType", 3}, {"helpUserId", 12}, {"buildingExistFlag", 1}, {"castle", {{"X", 40}, {"Y", 50}}}});
        shot("resource-help", screen().allinceHelpResourceInterface);
        screen().allinceHelpResourceInterface->removeSelf();
        handle("getAllianceWarResponse", {{"warAttack", {{"31", block(31, 1)}, {"33", block(33, 1)}}},
                                          {"warDefence", {{"32", block(32, 2)}}}});
        shot("war", screen().allianceWarInterface);
        screen().createAllianceWarInfoInterface(block(31, 1));
        shot("war-block", screen().allianceWarInfoInterface);
        ASSERT_TRUE(tapNamed("allinaceWarUserArmyInfoTouch12"));
        shot("war-block-open", screen().allianceWarInfoInterface);
        screen().allianceWarInfoInterface->removeSelf();
        screen().allianceWarInterface->removeSelf();
        screen().createAllianceChangeSloganDescriptionInterface();
        shot("slogan", screen().allinceChangeSloganDescriptionInterface);
        screen().allinceChangeSloganDescriptionInterface->removeSelf();
        screen().createAllianceChangeNameTagInterface();
        shot("rename", screen().allinceChangeNameTagInterface);
        screen().allinceChangeNameTagInterface->removeSelf();
        screen().createAllianceChangeLogoInterface();
        shot("logo", screen().allinceChangeLogoInterface);
        EXPECT_THAT(errors, IsEmpty());
    }
};

using AllianceScreenshot640 = AllianceScreenshot<640, 1136>;
using AllianceScreenshot480 = AllianceScreenshot<480, 800>;
TEST_F(AllianceScreenshot640, EveryScreenAt640x1136) { shoot(); }
TEST_F(AllianceScreenshot480, EveryScreenAt480x800) { shoot(); }

}  // namespace
}  // namespace client::testing
