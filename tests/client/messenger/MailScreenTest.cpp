// The mail: its lists of dialogs and reports, marking and deletion with the counters, and the dialog
// window with its read marks.
#include <gmock/gmock.h>

#include "MessengerFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// Each test fills user() with dialogs, mail and reports before openMail(), which builds the lists
// from them. In the dialogs used here 57 is the player and the other id is the other party.
class MailScreenTest : public MessengerFixture {};

TEST_F(MailScreenTest, ItOpensOnTheReportsWithTenRowsNewestFirstAndCounters) {
    storeReports(12);
    user()["dialogs"] = {{"1", dialog("1", 8, 57, 5, 3)}};
    user()["dialogs"]["1"]["unreadCount"] = "3";
    openMail();
    EXPECT_EQ(mail->currentTab, "reports");
    EXPECT_TRUE(rows("reports").group->isVisible);
    // Of the 12 reports the first page takes ids 12 down to 3. The tab counter below still counts
    // the unread ones among all 12: the six with even ids.
    EXPECT_EQ(rows("reports").count, 10);
    EXPECT_EQ(mail->reportsSequence.front(), "12");
    EXPECT_EQ(mail->reportsSequence.back(), "3");
    EXPECT_TRUE(rows("reports").moreButton->_isEnabled);
    EXPECT_FALSE(rows("dialogs").moreButton->_isEnabled);  // fewer than ten
    // The unread count was stored as the string "3" and is read as a number here.
    EXPECT_EQ(mail->tab("dialogs")->counter->getValue(), 3);
    EXPECT_EQ(mail->tab("reports")->counter->getValue(), 6);
    EXPECT_FALSE(mail->tab("allianceReports")->counter->isVisible);
    touchNamed("allianceReportsTab");
    EXPECT_EQ(mail->currentTab, "reports");
    // Reopened: one row per report, each once in the sequence.
    navigation->closeUniqueMenu();
    openMail();
    // Ten and not twenty: the sequence starts anew with each opening instead of growing on top of
    // the old one.
    EXPECT_EQ(mail->reportsSequence.size(), 10u);
    EXPECT_EQ(rows("reports").rows.size(), 10u);
}

TEST_F(MailScreenTest, TheMoreButtonPagesByTenAndStopsAtTheEnd) {
    storeReports(20);
    openMail();
    // The second page is full, so the button cannot tell yet that it was the last; the next call
    // finds nothing, and the count stays at 20.
    mail->uploadObjects("reports");
    EXPECT_EQ(rows("reports").count, 20);
    EXPECT_TRUE(rows("reports").moreButton->_isEnabled);  // exactly ten came
    rows("reports").moreButton->enable(true);
    mail->uploadObjects("reports");
    EXPECT_EQ(rows("reports").count, 20);  // nothing left
}

TEST_F(MailScreenTest, MarkingAndDeletingRows) {
    storeReports(10);
    openMail();
    auto& list = rows("reports");
    // With an id given, just that row is marked. The button's label carries the number of marked
    // rows and goes back to the plain word at zero, when the button is also disabled.
    for (const char* id : {"10", "9", "8"}) mail->markAllObjects("reports", true, id);
    EXPECT_EQ(list.deleteButton->getLabel(), translate("delete") + " (3)");
    EXPECT_TRUE(list.deleteButton->_isEnabled);
    for (const char* id : {"10", "9", "8"}) mail->markAllObjects("reports", false, id);
    EXPECT_EQ(list.deleteButton->getLabel(), translate("delete"));
    EXPECT_FALSE(list.deleteButton->_isEnabled);
    EXPECT_FALSE(list.deleteCheckbox->isOn);
    mail->markObjectsCheckboxListener("reports", true);
    // The checkbox marks the ten rows of the list in one go, without an id.
    EXPECT_EQ(list.checkedCount, 10);
    mail->markObjectsCheckboxListener("reports", false);
    EXPECT_EQ(list.checkedCount, 0);
    // Deleting two read reports (the odd ones): the gap closes and the counters stay.
    navigation->mailCounter.clear();
    mail->markAllObjects("reports", true, "9");
    mail->markAllObjects("reports", true, "7");
    tap(list.deleteButton);
    EXPECT_THAT(payloads("reportsDelete"), ElementsAre(json{{"reportsToDelete", {"9", "7"}}}));
    EXPECT_EQ(list.count, 8);
    // The report leaves the local data as soon as the request is sent, without waiting for an
    // answer.
    EXPECT_FALSE(user()["reports"].contains("9"));
    // Row 8 now stands right below row 10, one indent away, in the place that row 9 held.
    EXPECT_EQ(list.rows.at("8").group->y, list.rows.at("10").group->y + list.rows.at("10").group->height() + mail->indent);
    // Deleting read reports changes no unread count, so the badge is not touched; its record was
    // cleared above to show this.
    EXPECT_TRUE(navigation->mailCounter.empty());
    // Ten reports were stored and the five even ones are unread, so removing 9 and 7 leaves 5.
    EXPECT_EQ(mail->tab("reports")->counter->getValue(), 5);
    // An unread one lowers the tab counter and the badge at once.
    mail->markAllObjects("reports", true, "10");
    mail->deleteObjects("reports");
    EXPECT_EQ(mail->tab("reports")->counter->getValue(), 4);
    ASSERT_FALSE(navigation->mailCounter.empty());
    EXPECT_EQ(navigation->mailCounter.back(), 4);
}

TEST_F(MailScreenTest, ReportRowsNameTheSideOfABattle) {
    user()["reports"] = {{"1", reportRecord(1, 1, 3)}, {"2", reportRecord(2, 1, 2)}, {"3", reportRecord(3, 3, 1)}};
    // In a type 1 report userId decides the side: the player's own id, 57, gives a march from you,
    // another id a march on you. The type 3 report also carries 57, yet its title names no side.
    user()["reports"]["1"]["params"]["userId"] = 57;
    user()["reports"]["2"]["params"]["userId"] = 8;
    user()["reports"]["3"]["params"]["userId"] = 57;
    openMail();
    EXPECT_EQ(rows("reports").rows.at("1").title->text(), translate("reportsTile1") + ". " + translate("marchFromYou"));
    EXPECT_EQ(rows("reports").rows.at("2").title->text(), translate("reportsTile1") + ". " + translate("marchOnYou"));
    EXPECT_EQ(rows("reports").rows.at("3").title->text(), translate("reportsTile3"));
}

TEST_F(MailScreenTest, OpeningAnUnreadDialogSendsOneReadMarkAndTheCountersDrop) {
    user()["dialogs"] = {{"1", dialog("1", 8, 57, 5, 3)}};
    user()["dialogs"]["1"]["unreadCount"] = "3";
    // Messages are stored under their dialog's id, apart from the dialog record that holds the
    // counters.
    user()["mail"] = {{"1", lines(4, 8, "1")}};
    openMail();
    mail->switchTabs("dialogs");
    EXPECT_EQ(rows("dialogs").rows.at("1").counter->getValue(), 3);
    tapRow("dialogs", "1");
    ASSERT_TRUE(mail->messagesWindow);
    // One request marks the whole dialog as read, although three messages were unread.
    EXPECT_THAT(payloads("setDialogReaded"), ElementsAre(json{{"dialogId", "1"}}));
    EXPECT_FALSE(rows("dialogs").rows.at("1").counter->isVisible);
    EXPECT_EQ(mail->tab("dialogs")->counter->getValue(), 0);
    EXPECT_EQ(navigation->mailCounter.back(), 0);
    EXPECT_FALSE(mail->lists.at("dialogs").uploadOldMessagesButton);  // four messages
    // A message arriving in the open window is drawn and read again: one more read mark.
    handle("mailSendMessageResponse", json::array({{{"dialog", dialog("1", 8, 57, 9, 1)}, {"message", line(30, 8, "new", 9, "1")}}}));
    EXPECT_EQ(mail->lists.at("dialogs").message.count("30"), 1u);
    // The total so far: one mark from opening the window and one for the message that arrived in
    // it.
    EXPECT_EQ(sentCount("setDialogReaded"), 2);
    // The dialog came with one unread message, but it is read at once, so the badge ends at 0
    // again.
    EXPECT_EQ(navigation->mailCounter.back(), 0);
    // Back returns to the list.
    ASSERT_TRUE(mail->messagesWindow->backButton);
    press(*mail->messagesWindow->backButton);
    // The window was opened from a row, so going back closes only the window and the mail stays
    // open.
    EXPECT_FALSE(mail->messagesWindow);
    EXPECT_EQ(navigation->open, "mailMenu");
}

TEST_F(MailScreenTest, OpenDialogFindsTheOtherPartyWhicheverIdTheServerFilled) {
    // Dialog 1 was started by Rok (8): the player is its addressee. Dialog 2 the player wrote to Ivo (9).
    user()["dialogs"] = {{"1", dialog("1", 8, 57, 5, 0)}, {"2", dialog("2", 57, 9, 4, 0)}};
    user()["mail"] = {{"1", lines(10, 8, "1")}, {"2", lines(2, 57, "2")}};
    // Addressee 5 has no dialog, so the window opens with an empty dialog id and no messages but
    // still keeps its addressee.
    for (const auto& [addressee, expected] : std::vector<std::pair<int, std::string>>{{8, "1"}, {9, "2"}, {5, ""}}) {
        SCOPED_TRACE(addressee);
        openMail({{"addresseeId", addressee}});
        EXPECT_EQ(mail->dialogId, expected);
        EXPECT_EQ(mail->addresseeId, std::to_string(addressee));
        EXPECT_EQ(mail->lists.at("dialogs").message.size(), expected == "1" ? 10u : expected == "2" ? 2u : 0u);
        // Dialog 1 has the ten messages needed for the button; dialog 2 with two and the empty
        // window have none.
        EXPECT_EQ(static_cast<bool>(mail->lists.at("dialogs").uploadOldMessagesButton), expected == "1");
        press(*mail->messagesWindow->backButton);  // opened for a player: leaves the mail
        EXPECT_TRUE(navigation->open.empty());
    }
}

TEST_F(MailScreenTest, AWindowWithoutADialogDrawsAnswersForItsAddresseeAndSetsNoReadMarks) {
    openMail({{"addresseeId", 9}});
    // The server's answer names the player as the dialog's userId and Ivo (9) as its addressee…
    handle("mailSendMessageResponse", json::array({{{"dialog", dialog("7", 57, 9, 5, 0)}, {"message", line(1, 57, "hi", 5, "7")}}}));
    // …or the other way round: either way it is this conversation.
    handle("mailSendMessageResponse", json::array({{{"dialog", dialog("7", 9, 57, 6, 1)}, {"message", line(2, 9, "hello", 6, "7")}}}));
    EXPECT_EQ(mail->lists.at("dialogs").message.size(), 2u);
    // Although the answers name dialog 7, the window does not take that id over. Without an id it
    // sends no read mark, not even for Ivo's own message.
    EXPECT_TRUE(mail->dialogId.empty());
    EXPECT_EQ(sentCount("setDialogReaded"), 0);
    EXPECT_EQ(sentCount("mailSendMessage"), 0);
}

TEST_F(MailScreenTest, OlderMailComesFromTheStoreThenTheServer) {
    user()["dialogs"] = {{"1", dialog("1", 8, 57, 5, 0)}};
    // Of the 25 messages ten are shown at first; the presses bring 20 and then 25, and only the
    // one after that needs the server.
    user()["mail"] = {{"1", lines(25, 8, "1")}};
    openMail();
    mail->switchTabs("dialogs");
    tapRow("dialogs", "1");
    ASSERT_TRUE(mail->lists.at("dialogs").uploadOldMessagesButton);
    const auto older = [&] { mail->olderMessagesPressed("dialogs", user()["mail"]["1"]); };
    older();
    EXPECT_EQ(mail->messagesCount, 20);
    older();
    EXPECT_EQ(mail->messagesCount, 25);
    EXPECT_EQ(sentCount("uploadOldMessage"), 0);
    older();
    // The list is called dialogs, but the request names its type mail and gives the dialog's id as
    // typeId.
    EXPECT_THAT(payloads("uploadOldMessage"), ElementsAre(json{{"count", 25}, {"type", "mail"}, {"typeId", "1"}}));
}

TEST_F(MailScreenTest, ReadMarksActOnTheRowsOwnListWhicheverTabIsShown) {
    user()["dialogs"] = {{"3", dialog("3", 8, 57, 5, 2)}};
    // The report has the same id as the dialog on purpose, so a mark set by id alone, or on the
    // list being shown, would hit the wrong record.
    user()["reports"] = {{"3", reportRecord(3, 5, 5, 0)}};
    openMail();  // the report list is shown
    mail->setObjectReaded("dialogs", "3", true);
    EXPECT_EQ(user()["dialogs"]["3"]["readed"], 1);
    EXPECT_EQ(user()["reports"]["3"]["readed"], 0);
    EXPECT_FALSE(rows("reports").rows.at("3").readed);
}

TEST_F(MailScreenTest, WhileTheMessageIsTypedOneTapOnTheBackButtonLeavesTheDialog) {
    user()["dialogs"] = {{"1", dialog("1", 8, 57, 5, 0)}};
    user()["mail"] = {{"1", lines(3, 8, "1")}};
    openMail();
    mail->switchTabs("dialogs");
    tapRow("dialogs", "1");
    ASSERT_TRUE(mail->messagesWindow && mail->messageInput.retranslator);
    // A handle of its own, because going back clears mail->messagesWindow and the window still has
    // to be asked whether it is alive.
    const auto window = mail->messagesWindow;
    tapObject(mail->messageInput.retranslator);
    ASSERT_EQ(keyboard.focused(), mail->messageInput.textField().get());
    keyboard.typeText("привет");
    // The typed text is mirrored on the visible label, also for letters of more than one byte in
    // UTF-8.
    EXPECT_EQ(mail->messageInput.retranslator->txt->text(), "привет");
    // Drops the sounds made so far, so that the last check counts just the one click of the back
    // button.
    sound->played.clear();

    press(*window->backButton);
    // The same tap has to take the focus from the field and press the button; were it used up by
    // closing the keyboard, the dialog would stay open.
    EXPECT_EQ(keyboard.focused(), nullptr);
    EXPECT_FALSE(mail->messagesWindow) << "the dialog is left at the first tap";
    EXPECT_FALSE(window.alive());
    EXPECT_EQ(navigation->open, "mailMenu") << "the mail's list is shown again";
    EXPECT_THAT(sound->played, ElementsAre("buttonClick"));
}

}  // namespace
}  // namespace client::testing
