/*
 * Hands server answers by name to the link's handlers and checks their effects on the user record,
 * the progress bars, the toasts, the scheduled notifications and an open speed-up list. The
 * fixture logs in with running work of many kinds; a test then calls answerWith and reads USER,
 * the recorded neighbours, `ended` and `failures`. In these answers doAccelerate says how the
 * speed-up is paid: 1 spends an owned one, 2 takes gold. Tests that need an open list install
 * their own Navigation before the answer comes in.
 */
#include <gmock/gmock.h>

#include "client/ports/ShopTopics.h"
#include "client/hud/HudFixture.h"
#include "client/hud/LocalNotificationManagerClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/uikit/ScreenClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A speed-up list open on one process.
class SpeedUpList final : public ScreenClass, public SpeedUpListTopic {
public:
    // By default the list shows process type 1 with id 17, the building the fixture logs in with.
    double type = 1, id = 17;
    std::vector<double> freeTimers;
    bool showsProcess(double t, double i) override { return t == type && i == id; }
    void freeAcceleratorRetimed(double seconds) override {
        freeTimers.push_back(seconds);
    }
    std::vector<std::string> cards;  // "id count" or "id count price"
    // The numbers go through json, so a double keeps its decimal: a count of 0 at price 40 is kept
    // as "2 0.0 40.0". Without a price the text ends after the count.
    void updateAcceleratorCard(const std::string& item, double count, std::optional<double> price) override {
        cards.push_back(item + " " + json(count).dump() + (price ? " " + json(*price).dump() : ""));
    }
};

// Stands in for the open menu. It lends out a plain pointer to the list, and null once the list is
// closed; a test that holds its own shared_ptr can still read the list afterwards.
struct ListNavigation final : Navigation {
    std::shared_ptr<ScreenClass> list;
    int closed = 0;
    ScreenClass* shownUniqueMenu() override { return list.get(); }
    void closeUniqueMenu() override {
        ++closed;
        list.reset();
    }
};

class ProcessAnswersTest : public HudFixture {
protected:
    ProcessAnswersTest() {
        recordNeighbours();
        // The whole reply is put together before logIn, because the tests work on the records that
        // this login creates.
        json reply = loginReply();
        // Speed-up 2 costs 40 and the player has 100 of resource 6, so two payments in gold leave
        // 60 and then 20.
        reply["globalData"]["accelerators"]["2"] = {{"ru_name", "Ускорение на час"}, {"imageId", "2"}, {"goldPrice", 40}};
        reply["globalData"]["bonusesItems"]["3"] = {{"ru_name", "Щит"}, {"imageId", "3"}};
        // One owned piece: a single spend brings the count to 0.
        reply["data"]["accelerators"] = {{"2", {{"count", 1}}}};
        reply["data"]["resources"]["6"]["value"] = 100;
        reply["data"]["farm"]["buildings"] = {{"17", {{"buildingId", 1}, {"level", 1}, {"inBuildFlag", true}}}};
        reply["data"]["farm"]["units"] = {{"8", {{"unitId", 1}, {"remainingTime", 50}}}};
        // March 31 differs from 30 by its retrieve flag, which makes it a returning march that
        // gets no notification.
        reply["data"]["marches"] = {{"30", {{"marchId", "30"}, {"marchType", 1}}},
                                    {"31", {{"marchId", "31"}, {"marchType", 1}, {"retrieveMarchFlag", 1}}}};
        // Stored under the research type, 6, while answers name the same work by 60, its
        // userTypeId.
        reply["data"]["researches"] = {{"6", {{"typeId", 6}, {"userTypeId", 60}, {"remainingTime", 99}}}};
        reply["data"]["bonusesInProgress"] = {{"3", {{"remainingTime", 70}}}};
        reply["data"]["clothes"] = {{"4", {{"remainingTime", 80}}}};
        reply["data"]["alliance"] = {{"war", {{"12", {{"remainingTime", 90}}}}}};
        reply["data"]["godsHelp"] = {{"remainingTime", 60}};
        reply["data"]["dailyAllianceQuests"] = {{"7", {{"remainingTime", 40}}}};
        logIn(reply);
        // `notices` is declared further down but already exists here, since members are
        // initialised before the constructor's body runs.
        services().install<LocalNotifications>(notices);
        // The handler that endProgress answers name in "func"; it keeps the params it was called
        // with, so `ended` counts the work that was really ended.
        network->responses.add("endedHere", [this](json& p) { ended.push_back(p); });
    }
    // Handlers take a json& and may change it. The copy keeps the caller's object as it was, so
    // one answer can be sent twice.
    void answerWith(const char* name, json p) { network->responses.call(name, p); }
    // Reduces each scheduled notification to its text and its delay in seconds.
    std::vector<std::pair<std::string, int64_t>> pending() const {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& [id, kept] : notifications.scheduled())
            out.emplace_back(kept.notification.alert, kept.notification.afterSeconds);
        return out;
    }

    std::shared_ptr<LocalNotificationManagerClass> notices = LocalNotificationManagerClass::create();
    std::vector<json> ended;
};

TEST_F(ProcessAnswersTest, AnEndWithAnOwnedSpeedUpSpendsItTellsThePlayerAndThenEndsTheWork) {
    // Here the speed-up's id is a number and in the next answer a text; both must find the record
    // stored under "2".
    answerWith("endProgress", {{"func", "endedHere"}, {"params", {{"userBuildingId", 17}}}, {"acceleratorId", 2},
                               {"doAccelerate", 1}});
    EXPECT_EQ(USER->fields["accelerators"]["2"]["count"], 0) << "the record stays at 0";
    ASSERT_THAT(neighbours->toasts, SizeIs(1));
    EXPECT_EQ(neighbours->toasts[0]["title"], "usedItemTitle");
    EXPECT_EQ(neighbours->toasts[0]["icon"], "images/items/accelerators/2.png");
    EXPECT_THAT(ended, ElementsAre(json({{"userBuildingId", 17}})));

    answerWith("endProgress", {{"func", "endedHere"}, {"params", json::object()}, {"acceleratorId", "2"},
                               {"doAccelerate", 2}});
    EXPECT_EQ(USER->fields["resources"]["6"]["value"], 60);
    EXPECT_THAT(neighbours->toasts, SizeIs(1)) << "gold paid shows no toast";
    // An unknown handler name does not stop the payment: gold falls from 60 to 20, while `ended`
    // stays at two and no failure is reported.
    answerWith("endProgress", {{"func", "noSuchHandler"}, {"acceleratorId", "2"}, {"doAccelerate", 2}});
    EXPECT_EQ(USER->fields["resources"]["6"]["value"], 20);
    EXPECT_THAT(ended, SizeIs(2));
    EXPECT_THAT(failures, IsEmpty());
}

TEST_F(ProcessAnswersTest, AFailingSpeedUpAccountStillEndsTheWork) {
    // The player has no speed-up 5, so the payment fails. That failure is reported under its own
    // label and the named handler still runs.
    answerWith("endProgress", {{"func", "endedHere"}, {"params", {{"id", 1}}}, {"acceleratorId", 5},
                               {"doAccelerate", 1}});
    EXPECT_THAT(ended, SizeIs(1)) << "the finished work is not lost to the bookkeeping";
    EXPECT_THAT(failures, ElementsAre(::testing::StartsWith("NetworkClass.responses[\"endProgress\"]:bookkeeping")));

    // The same failing payment on a restart: the building is re-timed and its bar updated all the
    // same.
    answerWith("restartProgress", {{"typeOfProgress", "1"}, {"params", {{"id", 17}, {"value", 30}}},
                                   {"acceleratorId", 5}, {"doAccelerate", 1}});
    EXPECT_EQ(USER->fields["farm"]["buildings"]["17"]["endBuiltClient"], 30);
    EXPECT_THAT(neighbours->panel, SizeIs(1));
}

TEST_F(ProcessAnswersTest, ARestartReTimesTheRecordTheNotificationAndTheBar) {
    struct Case {
        json typeOfProgress;
        json params;
        // Empty when the answer has no record to check; `value` is then ignored.
        std::vector<std::string> path;  // into USER.fields
        json value;
        int64_t notifiedAfter;  // 0: no notification
        json barId, barValue;   // the bar's key id and seconds left; null: the params' id and value
    };
    // Every process type, each with the fields its answer carries.
    const Case cases[] = {
        {"1", {{"id", 17}, {"value", 30}}, {"farm", "buildings", "17", "endBuiltClient"}, 30, 30},
        {2, {{"id", "8"}, {"value", 20}}, {"farm", "units", "8", "remainingTime"}, 20, 20},
        {"3", {{"id", 30}, {"value", 40}}, {"marches", "30", "remainingTime"}, 40, 40},
        {"3", {{"id", 31}, {"value", 45}}, {"marches", "31", "remainingTime"}, 45, 0},
        {"4", {{"id", 60}, {"typeId", 6}, {"value", 25}}, {"researches", "6", "remainingTime"}, 25, 25},
        {"5", {{"id", 9}, {"treatId", 4}, {"remainingTime", 12}, {"value", 12}}, {}, nullptr, 12},
        {"5", {{"treatId", "31"}, {"remainingTime", 14}}, {}, nullptr, 14, "31", 14},
        {"6", {{"id", "8"}, {"value", 22}}, {"farm", "units", "8", "remainingTime"}, 22, 22},
        {"7", {{"id", 4}, {"value", 35}}, {"clothes", "4", "remainingTime"}, 35, 35},
        {"8", {{"id", 12}, {"value", 50}}, {"alliance", "war", "12", "remainingTime"}, 50, 0},
        {"9", {{"id", "12"}, {"value", 55}}, {"alliance", "war", "12", "remainingTime"}, 55, 0},
        {"10", {{"id", 3}, {"value", 15}}, {"bonusesInProgress", "3", "remainingTime"}, 15, 15},
        {"11", {{"id", 2}, {"value", 16}}, {"godsHelp", "remainingTime"}, 16, 0},
        {12, {{"id", 7}, {"value", 17}}, {"dailyAllianceQuests", "7", "remainingTime"}, 17, 17},
        {13, {{"id", "7"}, {"value", 18}}, {"dailyAllianceQuests", "7", "remainingTime"}, 18, 18},
        {14, {{"id", 1}, {"value", 19}}, {"dailyAllianceRemaningTime"}, 19, 19},
        {"16", {{"id", 1}, {"value", 21}}, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeOfProgress.dump() + " " + c.params.dump());
        // The cases share one login, so notifications and bar updates of the case before must go,
        // or the counts below would include them.
        notifications.cancelAll();
        neighbours->panel.clear();
        answerWith("restartProgress", {{"typeOfProgress", c.typeOfProgress}, {"params", c.params}});
        if (!c.path.empty()) {
            // Reading through a const pointer adds no missing keys, and the library requires each
            // key to exist. A path may therefore name only what the login or the handler has
            // written.
            const json* node = &USER->fields;
            for (const std::string& step : c.path) node = &(*node)[step];
            EXPECT_EQ(*node, c.value);
        }
        // Asserted, because the lines below read element 0.
        ASSERT_THAT(neighbours->panel, SizeIs(1));
        EXPECT_EQ(neighbours->panel[0].first, "updateProgressBarValue");
        // The bar gets the type as text, whether the answer had 2 or "2".
        EXPECT_EQ(neighbours->panel[0].second["typeOfProgress"], engine::records::idText(c.typeOfProgress));
        // The params are read only when the case gives no barId; a case whose params lack an id
        // must give one, since a const lookup needs the key.
        EXPECT_EQ(neighbours->panel[0].second["id"], c.barId.is_null() ? c.params["id"] : c.barId);
        EXPECT_EQ(neighbours->panel[0].second["value"], c.barValue.is_null() ? c.params["value"] : c.barValue);
        // The text is empty because no titled notification was added beforehand for the work.
        if (c.notifiedAfter)
            EXPECT_THAT(pending(), ElementsAre(std::pair<std::string, int64_t>("", c.notifiedAfter)));
        else
            EXPECT_THAT(pending(), IsEmpty()) << "a returning march, a rally and the gods' help are not announced";
    }
    // Re-timing changes the end time and leaves the rest of the building's record in place.
    EXPECT_EQ(USER->fields["farm"]["buildings"]["17"]["inBuildFlag"], true);
    EXPECT_THAT(failures, IsEmpty());
}

TEST_F(ProcessAnswersTest, AReTimedResearchMovesItsOwnNotificationKeyedByTheResearchType) {
    notifications.cancelAll();
    // Kept under type 4 and id 6. The answer below names id 60 and typeId 6, and must move this
    // one from 99 to 25 seconds; looking it up by 60 would leave it at 99 and add an untitled
    // second.
    notices->add({{"typeOfProgress", "4"}, {"id", 6}, {"endTime", 99}, {"title", "Research done"}});
    answerWith("restartProgress", {{"typeOfProgress", "4"}, {"params", {{"id", 60}, {"typeId", 6}, {"value", 25}}}});
    EXPECT_THAT(pending(), ElementsAre(std::pair<std::string, int64_t>("Research done", 25)))
        << "the one notification moves; no second one without a title";
}

TEST_F(ProcessAnswersTest, ARestartForARecordTheClientLacksChangesNothingElse) {
    // Building 99 does not exist, and the restart fails before anything is paid: gold stays at 100
    // and no bar is updated. Compare a failing payment, which does not hold up the re-timing.
    answerWith("restartProgress", {{"typeOfProgress", "1"}, {"params", {{"id", 99}, {"value", 30}}},
                                   {"acceleratorId", 2}, {"doAccelerate", 2}});
    EXPECT_THAT(neighbours->panel, IsEmpty());
    EXPECT_EQ(USER->fields["resources"]["6"]["value"], 100);
    EXPECT_THAT(failures, ElementsAre(::testing::StartsWith("NetworkClass.responses[\"restartProgress\"]")));
}

TEST_F(ProcessAnswersTest, ARestartWithTheSpeedUpListOpenResetsItsFreeCountdownAndPaysWithAToast) {
    auto navigation = std::make_shared<ListNavigation>();
    auto list = std::make_shared<SpeedUpList>();
    navigation->list = list;
    services().install<Navigation>(navigation);
    // 60 seconds are free, so a process with 1000 left becomes free in 1000 - 60 = 940 seconds,
    // the value the list must receive. The list hears of it because it shows type 1, id 17, the
    // very process being re-timed.
    USER->fields["bonuses"]["freeAccelerator"] = {{"value", 60}};
    answerWith("restartProgress", {{"typeOfProgress", "1"}, {"params", {{"id", 17}, {"value", 1000}}},
                                   {"acceleratorId", 2}, {"doAccelerate", 2}});
    EXPECT_THAT(list->freeTimers, ElementsAre(940));
    // 100 - 40. Unlike here, an endProgress paid in gold shows no toast.
    EXPECT_EQ(USER->fields["resources"]["6"]["value"], 60);
    EXPECT_THAT(neighbours->toasts, SizeIs(1)) << "a re-timing paid in gold shows the toast";
}

TEST_F(ProcessAnswersTest, ASpentSpeedUpRecountsItsCardAndTheLastOneOffersItForGold) {
    auto navigation = std::make_shared<ListNavigation>();
    auto list = std::make_shared<SpeedUpList>();
    navigation->list = list;
    services().install<Navigation>(navigation);
    // Two pieces instead of the login's one, so that the first spend leaves some and the second
    // leaves none.
    USER->fields["accelerators"]["2"]["count"] = 2;
    // Has no params; the named handler is called even so, which is why `ended` reaches three.
    const json spent = {{"func", "endedHere"}, {"acceleratorId", 2}, {"doAccelerate", 1}};
    answerWith("endProgress", spent);
    answerWith("endProgress", spent);
    answerWith("endProgress", {{"func", "endedHere"}, {"acceleratorId", 2}, {"doAccelerate", 2}});
    // The first spend leaves 1 and sends no price. The second leaves 0, and the card then gets the
    // gold price of 40. The third answer pays in gold and sends no card at all.
    EXPECT_THAT(list->cards, ElementsAre("2 1.0", "2 0.0 40.0")) << "gold paid leaves the count alone";
    EXPECT_THAT(ended, SizeIs(3));
}

TEST_F(ProcessAnswersTest, TheEndOfABonusClosesTheSpeedUpListOnlyWhenItShowsThatBonus) {
    auto navigation = std::make_shared<ListNavigation>();
    auto list = std::make_shared<SpeedUpList>();
    // Type 10 is the bonus type. The list shows bonus 4, so the end of bonus 3 must leave it open
    // although the type is the same.
    list->type = 10;
    list->id = 4;
    navigation->list = list;
    services().install<Navigation>(navigation);
    // The login brings only bonus 3; this adds the one the list is showing.
    USER->fields["bonusesInProgress"]["4"] = {{"remainingTime", 1}};
    answerWith("checkEndOfBonusResponse", {{"id", 3}});
    EXPECT_EQ(navigation->closed, 0);
    EXPECT_FALSE(USER->fields["bonusesInProgress"].contains("3"));
    // The answer gave the number 3, and the bar is removed under the text "3".
    EXPECT_THAT(neighbours->panel, ElementsAre(std::pair<std::string, json>(
                                       "removeProgress", {{"typeOfProgress", "10"}, {"id", "3"}})));
    EXPECT_THAT(neighbours->header, ElementsAre("bonuses -1"));
    EXPECT_EQ(neighbours->toasts.at(0)["desc"], "Щит");
    // The id comes as text this time and must still match the list's number 4.
    answerWith("checkEndOfBonusResponse", {{"id", "4"}});
    EXPECT_EQ(navigation->closed, 1);
}

TEST_F(ProcessAnswersTest, TheExperienceEventAddsEachEntry) {
    DATA["heroesInfo"]["levelsTable"] = {{"1", {{"maxExp", 30}}}, {"2", {{"maxExp", 50}}}};
    USER->fields["hero"] = {{"heroLevel", 1}, {"exp", 0}};
    // The first entry brings exp to 20, below the 30 of level 1. The second makes 35, which passes
    // it: level 2 with 35 - 30 = 5. The entry without "exp" adds nothing.
    answerWith("updateHeroExp", json::array({{{"exp", 20}}, {{"exp", 15}}, {{"withBonus", true}}}));
    EXPECT_EQ(USER->fields["hero"], json({{"heroLevel", 2}, {"exp", 5}}));
}

// Numbers of 2^63 and more once became integers without a check (undefined; the sanitized build
// stops on it): a type, a payment kind or a level out of every range is merely no known one.
TEST_F(ProcessAnswersTest, NumbersOutOfEveryRangeAreNoKnownTypePaymentOrLevel) {
    // 1e19 lies above 2^63, about 9.22e18. As no known type it changes no record, so
    // endBuiltClient is still absent and the lookup gives its null default.
    answerWith("restartProgress", {{"typeOfProgress", 1e19}, {"params", {{"id", 17}, {"value", 30}}}});
    EXPECT_EQ(USER->fields["farm"]["buildings"]["17"].value("endBuiltClient", json()), nullptr);
    // The type is valid here and only the payment kind is out of range, so neither a speed-up nor
    // gold is spent.
    answerWith("restartProgress", {{"typeOfProgress", "1"}, {"params", {{"id", 17}, {"value", 30}}},
                                   {"acceleratorId", 2}, {"doAccelerate", -1e19}});
    // The unknown payment kind is skipped, yet the work still ends, which gives the one entry in
    // `ended`.
    answerWith("endProgress", {{"func", "endedHere"}, {"acceleratorId", 2}, {"doAccelerate", 1e19}});
    EXPECT_EQ(USER->fields["accelerators"]["2"]["count"], 1);
    EXPECT_EQ(USER->fields["resources"]["6"]["value"], 100);
    EXPECT_THAT(ended, SizeIs(1));

    DATA["heroesInfo"]["levelsTable"] = {{"1", {{"maxExp", 30}}}, {"2", {{"maxExp", 50}}}};
    // No row of the table belongs to this level, so there is no limit to pass and the 20 is simply
    // added.
    USER->fields["hero"] = {{"heroLevel", 1e19}, {"exp", 0}};
    answerWith("updateHeroExp", json::array({{{"exp", 20}}}));
    EXPECT_EQ(USER->fields["hero"]["exp"], 20);
}

}  // namespace
}  // namespace client::testing
