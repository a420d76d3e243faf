/*
 * Checks how the manager's add() turns a progress record into a pending platform notification, at
 * most one for a given type and id. The tests pass records to add() and read the result back
 * through pending(), which lists what the fixture's test notification service has scheduled. One
 * call serves both ways: a positive end time schedules or re-times the key, and an end time of
 * zero or less cancels it.
 */
#include <gmock/gmock.h>

#include "client/hud/LocalNotificationManagerClass.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

class LocalNotificationTest : public HudFixture {
protected:
    // Made after the HudFixture base, so the platform's notifications are already the test ones.
    std::shared_ptr<LocalNotificationManagerClass> manager = LocalNotificationManagerClass::create();
    // alert and seconds until due of every scheduled notification, in the order scheduled
    std::vector<std::pair<std::string, int64_t>> pending() const {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& [id, kept] : notifications.scheduled())
            out.emplace_back(kept.notification.alert, kept.notification.afterSeconds);
        return out;
    }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST_F(LocalNotificationTest, OneKeyKeepsOnePendingNotificationWithItsFirstTitle) {
    manager->add({{"typeOfProgress", "1"}, {"id", "17"}, {"endTime", 60}, {"title", "Barracks 2"}});
    // Re-times the same key from 60 to 30 s; the new title is ignored because the record already
    // has one.
    manager->add({{"typeOfProgress", "1"}, {"id", "17"}, {"endTime", 30}, {"title", "Other"}});
    EXPECT_THAT(pending(), ElementsAre(Pair("Barracks 2", 30)));
    const auto& kept = notifications.scheduled().begin()->second.notification;
    EXPECT_EQ(kept.badge, 1);
    EXPECT_EQ(kept.sound, "sounds/sounds/notification.mp3");

    manager->add({{"typeOfProgress", "1"}, {"id", "17"}, {"endTime", 0}});
    manager->add({{"typeOfProgress", "1"}, {"id", "17"}, {"endTime", 20}, {"title", "Renamed"}});
    EXPECT_THAT(pending(), ElementsAre(Pair("Renamed", 20))) << "a cancelled key starts afresh";
}

TEST_F(LocalNotificationTest, TextAndNumberIdsAreTwoKeys) {
    manager->add({{"typeOfProgress", "5"}, {"id", "5"}, {"endTime", 10}, {"title", "text"}});
    manager->add({{"typeOfProgress", "5"}, {"id", 5}, {"endTime", 20}, {"title", "number"}});
    // Cancels the text id "5" alone: the JSON type of the id is part of the key, so the number 5
    // keeps its 20 s.
    manager->add({{"typeOfProgress", "5"}, {"id", "5"}, {"endTime", 0}});
    EXPECT_THAT(pending(), ElementsAre(Pair("number", 20)));
}

TEST_F(LocalNotificationTest, UnknownTypesAndCancellingAnIdleKeyScheduleNothing) {
    // The first three fail on their type: an unlisted one, a number in place of text, and none.
    // The last two have a known type but nothing pending to cancel.
    const json ignored[] = {
        {{"typeOfProgress", "16"}, {"id", 1}, {"endTime", 10}},
        {{"typeOfProgress", 1}, {"id", 1}, {"endTime", 10}},
        {{"id", 1}, {"endTime", 10}},
        {{"typeOfProgress", "commonChest"}, {"id", 1}, {"endTime", 0}},
        {{"typeOfProgress", "commonChest"}, {"id", 1}, {"endTime", -4}},
    };
    for (const json& record : ignored) manager->add(record);
    EXPECT_THAT(pending(), IsEmpty());
    EXPECT_TRUE(manager->notifications["commonChest"].empty()) << "no record is left behind";
    EXPECT_THAT(failures, IsEmpty());

    manager->add({{"typeOfProgress", "commonChest"}, {"id", 1}, {"endTime", 5}});
    EXPECT_THAT(pending(), ElementsAre(Pair("", 5))) << "no title: badge and sound only";
}

TEST_F(LocalNotificationTest, ATimeBeyondAHundredYearsIsNeverDueAndSchedulesNothing) {
    // A time of 2^63 s or more once became an integer at -2^63 and fired at once.
    for (const double never : {3.2e9, 9.3e18, 1e19, 1e300}) {
        // A hundred years is about 3.15e9 s, so 3.2e9 lies just over the limit.
        manager->add({{"typeOfProgress", "1"}, {"id", "17"}, {"endTime", never}, {"title", "Barracks 2"}});
        EXPECT_THAT(pending(), IsEmpty()) << never;
    }
    // The fraction is cut: 3600.7 is scheduled as 3600 s.
    manager->add({{"typeOfProgress", "1"}, {"id", "17"}, {"endTime", 3600.7}});
    EXPECT_THAT(pending(), ElementsAre(Pair("Barracks 2", 3600))) << "the record kept its title meanwhile";
    EXPECT_THAT(failures, IsEmpty());
}

}  // namespace
}  // namespace client::testing
