// The answers on chat, mail and reports: the player record first, then the open screen, with the
// sound, the rows, the tab counters and the mail badge `mc`.
#include <algorithm>

#include <gmock/gmock.h>

#include "MessengerFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// The tests read the player record as JSON and the recorders of sound and badge; a test that needs
// no screen leaves the chat and the mail closed.
class MessengerAnswersTest : public MessengerFixture {
protected:
    // Counts by name, so any other sound in the log leaves the number alone.
    int messageSounds() const { return static_cast<int>(std::count(sound->played.begin(), sound->played.end(), "getMessage")); }
    // The outer `json::array` keeps the single entry inside a list; the inner braces, being pairs
    // that begin with a string, turn into an object.
    static json mailEntry(const json& dialogRecord, const json& message) { return json::array({{{"dialog", dialogRecord}, {"message", message}}}); }
};

TEST_F(MessengerAnswersTest, ChatLinesGoFirstInTheRecordWhetherTheChatIsOpenOrNot) {
    handle("chatSendMessageResponse", json::array({line(1, 8, "a", 1), line(2, 8, "b", 2)}));
    ASSERT_EQ(user()["chat"].size(), 2u);
    EXPECT_EQ(user()["chat"][0]["id"], 2);  // the second line of the answer ends up first
    openChat();
    handle("chatSendMessageResponse", json::array({line(3, 8, "c", 3)}));
    EXPECT_EQ(user()["chat"][0]["id"], 3);
    // Two lines drawn from the record on opening plus the one that came while open. None of the
    // three makes a sound, though player 8 wrote them all.
    EXPECT_EQ(chat->lists.at("state").message.size(), 3u);
    EXPECT_EQ(messageSounds(), 0);
}

TEST_F(MessengerAnswersTest, AllianceLinesAreKeptOnlyInsideAnAlliance) {
    handle("allianceChatSendMessageResponse", json::array({line(1, 8, "a", 1)}));
    // Indexing a missing key gives null, and `contains` is false on null, so this holds whether
    // the player has an alliance record or not.
    EXPECT_FALSE(user()["alliance"].contains("chat"));
    user()["alliance"] = {{"inAllianceFlag", true}, {"allianceId", 44}, {"chat", json::array()}};
    handle("allianceChatSendMessageResponse", json::array({line(1, 8, "a", 1)}));
    EXPECT_EQ(user()["alliance"]["chat"].size(), 1u);
}

TEST_F(MessengerAnswersTest, MailArrivalTable) {
    // Each row: what is open, the entry's dialog and message writers, then sound, rows and badge.
    struct Case {
        const char* name;
        // "list" switches to the dialogs tab, while "reports" stays on the tab the mail opens
        // with.
        std::string open;  // "", "list", "reports", "window"
        bool knownDialog;
        // 57 is the player: his own message, echoed back by the server, must stay silent.
        int messageWriter;
        int sounds;
        bool newRow;
        // False means only that this check is skipped, not that the badge must stay untouched.
        bool badgeByHandler;
    };
    const Case cases[] = {
        {"closed, another player", "", true, 8, 1, false, true},
        {"closed, own answer", "", true, 57, 0, false, true},
        {"dialog list, known dialog", "list", true, 8, 1, false, false},
        {"dialog list, brand-new dialog", "list", false, 8, 1, true, true},
        {"report list shown, known dialog", "reports", true, 8, 1, false, false},
        {"its window open", "window", true, 8, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's screen closes before its records are replaced, and the logs are cleared
        // after that, so nothing from the closing reaches this case. In the closed cases the badge
        // can then be filled by the handler alone.
        navigation->closeUniqueMenu();
        sound->played.clear();
        navigation->mailCounter.clear();
        // The stored dialog is older (100) and has nothing unread; the arrival brings time 500 and
        // one unread, so a record left as it was fails the checks below.
        user()["dialogs"] = {{"1", dialog("1", 8, 57, 100, 0)}};
        user()["mail"] = {{"1", lines(3, 8, "1")}};
        if (!c.open.empty()) openMail();
        if (c.open == "list") mail->switchTabs("dialogs");
        if (c.open == "window") mail->createMessagesInterface("1", "8", false);
        // Dialog 2 is in neither `dialogs` nor `mail`, so the handler has to create both records.
        const std::string id = c.knownDialog ? "1" : "2";
        json d = dialog(id, c.messageWriter, c.messageWriter == 57 ? 8 : 57, 500, 1);
        handle("mailSendMessageResponse", mailEntry(d, line(50, c.messageWriter, "new", 500, id)));
        EXPECT_EQ(messageSounds(), c.sounds);
        EXPECT_EQ(user()["mail"][id][0]["id"], 50);
        EXPECT_EQ(user()["dialogs"][id]["sendTime"], 500);
        // The dialogs' row list is kept up to date even while the reports tab or a dialog's window
        // is in front.
        if (!c.open.empty()) EXPECT_EQ(rows("dialogs").rows.count(id), 1u);
        if (c.newRow) EXPECT_EQ(rows("dialogs").count, 2);
        if (c.open == "window") EXPECT_EQ(mail->lists.at("dialogs").message.count("50"), 1u);
        if (c.badgeByHandler) EXPECT_FALSE(navigation->mailCounter.empty());
        if (!c.open.empty() && c.knownDialog && c.open != "window") {
            // The known row turns unread and moves to the top.
            EXPECT_FALSE(rows("dialogs").rows.at("1").readed);
            EXPECT_EQ(navigation->mailCounter.back(), 1);
        }
    }
}

// Dialog and message name opposite writers in both halves, so a handler that looked at the dialog
// would be wrong twice: silent for the first, sounding for the second.
TEST_F(MessengerAnswersTest, TheSoundFollowsTheMessagesOwnWriterNotTheDialogsUserId) {
    // The dialog's userId names the player (she started it); the message comes from the other party.
    json d = dialog("1", 57, 8, 100, 1);
    handle("mailSendMessageResponse", json::array({{{"dialog", d}, {"message", line(9, 8, "hi", 100, "1")}}}));
    EXPECT_THAT(sound->played, ElementsAre("getMessage"));
    sound->played.clear();
    d = dialog("1", 8, 57, 101, 0);
    handle("mailSendMessageResponse", json::array({{{"dialog", d}, {"message", line(10, 57, "mine", 101, "1")}}}));
    EXPECT_TRUE(sound->played.empty());
}

TEST_F(MessengerAnswersTest, AMessageForAStoredDialogBeyondTheTenDrawnMakesItsRowAndCounts) {
    // Times run from 101 to 112, so the ten newest are dialogs 3 to 12, and 1 and 2 get no row.
    for (int i = 1; i <= 12; ++i) user()["dialogs"][std::to_string(i)] = dialog(std::to_string(i), 8, 57, 100 + i, 0);
    openMail();
    mail->switchTabs("dialogs");
    ASSERT_EQ(rows("dialogs").rows.count("1"), 0u);  // the oldest two are beyond the first page
    json d = dialog("1", 8, 57, 900, 2);
    handle("mailSendMessageResponse", json::array({{{"dialog", d}, {"message", line(60, 8, "again", 900, "1")}}}));
    ASSERT_EQ(rows("dialogs").rows.count("1"), 1u);
    EXPECT_EQ(rows("dialogs").rows.at("1").group->y, 0);  // newest: at the top
    EXPECT_EQ(mail->tab("dialogs")->counter->getValue(), 2);
    // `back()` on an empty vector is undefined, so the emptiness check has to be a fatal one.
    ASSERT_FALSE(navigation->mailCounter.empty());
    EXPECT_EQ(navigation->mailCounter.back(), 2);
}

TEST_F(MessengerAnswersTest, NewReportsTable) {
    // Three reports in one event, closed and open: three sounds and records, rows only on the open list.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "report list open" : "closed");
        navigation->closeUniqueMenu();
        user()["reports"] = json::object();
        sound->played.clear();
        navigation->mailCounter.clear();
        if (open) openMail();
        // Times 10, 30 and 20 are out of step with the order of arrival: sorted by time the list
        // reads 2, 3, 1, while putting each arrival on top would give 3, 2, 1.
        handle("newReportResponse", json::array({reportRecord(1, 5, 10), reportRecord(2, 1, 30), reportRecord(3, 3, 20)}));
        EXPECT_EQ(messageSounds(), 3);
        EXPECT_EQ(user()["reports"].size(), 3u);
        ASSERT_FALSE(navigation->mailCounter.empty());
        EXPECT_EQ(navigation->mailCounter.back(), 3);
        if (!open) continue;
        EXPECT_EQ(rows("reports").count, 3);
        EXPECT_THAT(mail->reportsSequence, ElementsAre("2", "3", "1"));
        // The reports tab counter follows at once.
        EXPECT_EQ(mail->tab("reports")->counter->getValue(), 3);
        EXPECT_TRUE(mail->tab("reports")->counter->isVisible);
    }
}

// Reports are stored under their id, so the second record overwrites the first. The badge stays at
// 1 because one unread report is stored, however often it was sent.
TEST_F(MessengerAnswersTest, AReportSentAgainReplacesTheStoredOneWithoutASecondRow) {
    openMail();
    handle("newReportResponse", json::array({reportRecord(1, 5, 10)}));
    json again = reportRecord(1, 5, 12);
    again["params"]["target"] = "changed";
    handle("newReportResponse", json::array({again}));
    EXPECT_EQ(rows("reports").count, 1);
    EXPECT_THAT(mail->reportsSequence, ElementsAre("1"));
    EXPECT_EQ(user()["reports"]["1"]["params"]["target"], "changed");
    EXPECT_EQ(navigation->mailCounter.back(), 1);
}

TEST_F(MessengerAnswersTest, OlderLinesFromTheStoreAreNotStoredAgain) {
    user()["alliance"] = {{"inAllianceFlag", true}, {"allianceId", 44}, {"chat", lines(3)}};
    // `localMessages` marks lines that were taken from the record itself; storing them would
    // double them.
    handle("uploadOldMessageResponse", {{"type", "alliance"}, {"messages", lines(2)}, {"localMessages", true}});
    EXPECT_EQ(user()["alliance"]["chat"].size(), 3u);
    handle("uploadOldMessageResponse", {{"type", "alliance"}, {"messages", lines(2)}, {"endFlag", true}});
    // 3 stored + 2 from the server = 5. Ids 1 and 2 are already there, so the lines are added
    // without comparing ids.
    EXPECT_EQ(user()["alliance"]["chat"].size(), 5u);
    user()["mail"] = {{"4", lines(1, 8, "4")}};
    // The answer names no dialog of its own; the lines' `dialogId` leads to list 4, which grows
    // from 1 to 3.
    handle("uploadOldMessageResponse", {{"type", "mail"}, {"messages", lines(2, 8, "4")}});
    EXPECT_EQ(user()["mail"]["4"].size(), 3u);
    // Older lines of the common chat are not added to the record, even without the `localMessages`
    // mark.
    handle("uploadOldMessageResponse", {{"type", "state"}, {"messages", lines(2)}});
    EXPECT_EQ(user()["chat"].size(), 0u);
}

// Entries are handled one by one with no rollback: the first stays stored, the second is reported
// as an error, and its line does not slip into dialog 1.
TEST_F(MessengerAnswersTest, AMailEntryWithoutItsDialogFailsAfterTheEntriesBeforeIt) {
    handle("mailSendMessageResponse",
           json::array({{{"dialog", dialog("1", 8, 57, 5, 1)}, {"message", line(1, 8, "ok", 5, "1")}}, {{"message", line(2, 8, "lost", 6, "1")}}}));
    EXPECT_EQ(user()["mail"]["1"].size(), 1u);
    EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace client::testing
