// The chat and the conversation view it shares with the mail's dialog window: tabs by membership,
// the send rule of each route, following the newest line and the paging of older lines.
#include <gmock/gmock.h>

#include "MessengerFixture.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// The helpers hand events straight to the chat's own handlers instead of going through touches and
// the keyboard.
class ChatScreenTest : public MessengerFixture {
protected:
    void joinAlliance(int stored) {
        // Has to run before openChat() to count for the tab: the first test closes the chat,
        // joins, and opens it again.
        user()["alliance"] = {{"inAllianceFlag", true}, {"allianceId", 44}, {"chat", lines(stored, 8)}};
    }
    void type(const std::string& text) {
        engine::TextFieldEvent event;
        // Each call stands for one keystroke event carrying the whole text so far, not just the
        // added letters.
        event.phase = "editing";
        event.text = text;
        chat->messengerInputListener(event);
    }
    void pressOlder() {
        auto& button = chat->lists.at("alliance").uploadOldMessagesButton;
        ASSERT_TRUE(button);
        // Calls the handler directly, past the button's enabled state, so that a second press in a
        // row tests the chat's own guard against a double request. The assert above covers a list
        // that has no button.
        chat->olderMessagesPressed("alliance", user()["alliance"]["chat"]);
    }
};

TEST_F(ChatScreenTest, TheAllianceTabIsGreyedAndClosedOutsideAnAlliance) {
    openChat();
    EXPECT_EQ(chat->currentTab, "state");
    EXPECT_TRUE(chat->tab("alliance")->greyed);
    touchNamed("allianceTab");
    EXPECT_EQ(chat->currentTab, "state");
    // The alliance list exists even without an alliance, only empty and with no button; otherwise
    // at() would throw.
    EXPECT_TRUE(chat->lists.at("alliance").message.empty());
    EXPECT_FALSE(chat->lists.at("alliance").uploadOldMessagesButton);
    navigation->closeUniqueMenu();
    joinAlliance(3);
    openChat();
    EXPECT_FALSE(chat->tab("alliance")->greyed);
    touchNamed("allianceTab");
    EXPECT_EQ(chat->currentTab, "alliance");
    EXPECT_TRUE(chat->lists.at("alliance").group->isVisible);
    EXPECT_FALSE(chat->lists.at("state").group->isVisible);
}

TEST_F(ChatScreenTest, OpenedFromTheAllianceScreenItShowsTheAllianceTab) {
    joinAlliance(2);
    openChat({{"tab", "alliance"}});
    EXPECT_EQ(chat->currentTab, "alliance");
}

TEST_F(ChatScreenTest, EachRouteSendsTheTextAsTypedAndOnlyWhenThereIsOne) {
    joinAlliance(1);
    openChat();
    chat->sendPressed();  // empty: nothing
    // Two blanks count as text and are sent untrimmed; only an empty message is held back.
    type("  ");
    chat->sendPressed();
    type("hi \"all\" {1}");
    // The typed text survives the change of tab, and the route is chosen by the tab shown when
    // sending. This one therefore goes to the alliance, with its id 44 sent as a string.
    chat->switchTabs("alliance");
    chat->sendPressed();
    EXPECT_THAT(payloads("chatSendMessage"), ElementsAre(json{{"message", "  "}}));
    EXPECT_THAT(payloads("allianceChatSendMessage"), ElementsAre(json{{"message", "hi \"all\" {1}"}, {"allianceId", "44"}}));
    EXPECT_TRUE(chat->message.empty());
    // Nothing is drawn until the answer brings the line back.
    EXPECT_TRUE(chat->lists.at("state").message.empty());
    // The mail's window sends its dialog and addressee; a window with no dialog yet sends the addressee alone.
    navigation->closeUniqueMenu();
    openMail({{"addresseeId", 8}});
    mail->message = "to Rok";
    mail->sendPressed();
    EXPECT_THAT(payloads("mailSendMessage"), ElementsAre(json{{"message", "to Rok"}, {"addresseeId", "8"}}));
}

TEST_F(ChatScreenTest, MessageBodiesStayOutOfTheLog) {
    openChat();
    type("my secret plan");
    chat->sendPressed();
    // Searched for as a part of each line, so the text is also found when it sits inside a logged
    // request.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("my secret plan"), std::string::npos) << line;
}

TEST_F(ChatScreenTest, TypingLiftsTheViewAndEndingPutsItBack) {
    openChat();
    const double rest = chat->messengerInterfaceGroup->y;
    engine::TextFieldEvent event;
    event.phase = "began";
    chat->messengerInputListener(event);
    // y grows downwards, so taking away half of _H moves the view up by half the screen height.
    EXPECT_DOUBLE_EQ(chat->messengerInterfaceGroup->y, rest - config_data._H / 2);
    event.phase = "submitted";
    chat->messengerInputListener(event);
    EXPECT_DOUBLE_EQ(chat->messengerInterfaceGroup->y, rest);
}

TEST_F(ChatScreenTest, TheListFollowsTheNewestLineUntilThePlayerDragsAway) {
    user()["chat"] = lines(10);
    openChat();
    advance(50);
    const auto& list = chat->lists.at("state");
    handle("chatSendMessageResponse", json::array({line(20, 8, "one", 2000)}));
    // Gives the scroll to the new line time to end, so that the position read next is one at rest.
    advance(1100);
    const double followed = list.scroll->getContentPosition().y;
    ScrollEvent drag;
    drag.touch.phase = engine::TouchPhase::moved;
    // A moved touch is what switches the following off; the two lines after it are added without
    // scrolling.
    chat->scrollListener(drag);
    handle("chatSendMessageResponse", json::array({line(21, 8, "two", 2001), line(22, 8, "three", 2002)}));
    advance(1100);
    EXPECT_DOUBLE_EQ(list.scroll->getContentPosition().y, followed);  // left where the player put it
    ScrollEvent limit;
    limit.limitReached = true;
    // Direction up at the limit means that the content has moved up as far as it goes, so the
    // bottom is in view and following starts again.
    limit.direction = "up";
    chat->scrollListener(limit);
    handle("chatSendMessageResponse", json::array({line(23, 8, "four", 2003)}));
    advance(1100);
    // The content's y falls as the list scrolls down. The list now makes up for the lines skipped
    // before, 21 and 22, as well as the new one.
    EXPECT_LT(list.scroll->getContentPosition().y, followed);  // followed again
}

TEST_F(ChatScreenTest, OlderLinesComeFromTheStoreFirstThenFromTheServerOnePageAtATime) {
    // Ten of the 15 stored lines are drawn at first, which leaves five for the first press.
    joinAlliance(15);
    openChat();
    chat->switchTabs("alliance");
    EXPECT_EQ(chat->messagesCount, 10);
    pressOlder();  // the five stored ones, no request
    EXPECT_EQ(chat->messagesCount, 15);
    EXPECT_EQ(sentCount("uploadOldMessage"), 0);
    EXPECT_EQ(chat->lists.at("alliance").message.size(), 15u);
    pressOlder();
    pressOlder();  // a double tap while the page is on its way
    // Only one request goes out for the two presses, and its count is the number of lines already
    // shown, 15.
    EXPECT_THAT(payloads("uploadOldMessage"), ElementsAre(json{{"count", 15}, {"type", "alliance"}, {"typeId", "44"}}));
    json page = lines(0);
    // Five lines with ids 100 down to 96, newest first, in the order the store keeps them.
    for (int i = 100; i > 95; --i) page.push_back(line(i, 8, "old", 10));
    handle("uploadOldMessageResponse", {{"type", "alliance"}, {"messages", page}, {"endFlag", false}});
    EXPECT_EQ(chat->lists.at("alliance").message.size(), 20u);
    // The page is added to the store as well as to the list: 15 + 5 = 20 in both.
    EXPECT_EQ(user()["alliance"]["chat"].size(), 20u);
    pressOlder();  // free again once the page came
    EXPECT_EQ(sentCount("uploadOldMessage"), 2);
    // A lost answer does not end paging: the button is free again after the time-out.
    advance(5100);
    pressOlder();
    EXPECT_EQ(sentCount("uploadOldMessage"), 3);
    handle("uploadOldMessageResponse", {{"type", "alliance"}, {"messages", json::array()}, {"endFlag", true}});
    // The end flag leaves the button in place but disabled.
    EXPECT_FALSE(chat->lists.at("alliance").uploadOldMessagesButton->_isEnabled);
}

TEST_F(ChatScreenTest, AListOfFewerThanTenHasNoOlderButton) {
    joinAlliance(9);
    openChat();
    EXPECT_FALSE(chat->lists.at("alliance").uploadOldMessagesButton);
    navigation->closeUniqueMenu();
    // Ten lines make a full first page, so the button is there even though the store holds nothing
    // more; the server may have older ones.
    joinAlliance(10);
    openChat();
    EXPECT_TRUE(chat->lists.at("alliance").uploadOldMessagesButton);
}

TEST_F(ChatScreenTest, AvatarsOfTheSupportTheOwnPlayerAndOthers) {
    // The second argument is the sender: 1 is the support, 57 the player and 8 somebody else.
    user()["chat"] = json::array({line(3, 1, "support", 3), line(2, 57, "me", 2), line(1, 8, "Rok", 1)});
    openChat();
    const auto& bubbles = chat->lists.at("state").message;
    const auto tapAvatar = [&](const char* id) {
        auto avatar = bubbles.at(id)->findByName("avatar");
        ASSERT_TRUE(avatar);
        engine::TouchEvent event;
        event.phase = engine::TouchPhase::ended;
        avatar->dispatchTouch(event);
    };
    tapAvatar("3");
    tapAvatar("2");
    tapAvatar("1");
    // The tap on the support's avatar leaves no trace in either check. The player's own opens the
    // statistics without a request, and only another player's asks for a profile.
    EXPECT_THAT(popups->opened, ElementsAre("own statistics"));
    EXPECT_THAT(payloads("getUserProfile"), ElementsAre(json{{"profileUserId", "8"}}));
}

TEST_F(ChatScreenTest, SystemLinesShowTheirOwnTextAndOthersTextIsPlain) {
    user()["alliance"] = {{"inAllianceFlag", true}, {"allianceId", 44}, {"chat", json::array()}};
    json system = line(1, 8, "raw", 1);
    // The id selects the text allianceSystemMessage3 and the parameters fill its places, login
    // first and then rang as "2"; the raw text of the line is not shown.
    system["params"]["systemMessageId"] = 3;
    system["params"]["systemMessageParams"] = {{"login", "Ann"}, {"rang", 2}};
    user()["alliance"]["chat"] = json::array({system, line(2, 8, "{1} %s <b>", 2)});
    openChat({{"tab", "alliance"}});
    auto text = [&](const char* id) { return chat->lists.at("alliance").message.at(id)->findByName<engine::Text>("messageText")->text(); };
    EXPECT_EQ(text("1"), translate("allianceSystemMessage3", {"Ann", "2"}));
    // Makes sure that the name was really put in, which the comparison above would not notice if
    // both sides had lost it.
    EXPECT_NE(text("1").find("Ann"), std::string::npos);
    // Placeholders, format signs and tags typed by a player come out as written.
    EXPECT_EQ(text("2"), "{1} %s <b>");
}

TEST_F(ChatScreenTest, AllianceLinesArrivingWhileOpenAreDrawnInTheAllianceList) {
    joinAlliance(3);
    openChat();  // the state tab shown: the alliance list takes them all the same
    handle("allianceChatSendMessageResponse", json::array({line(50, 8, "to the alliance", 3000), line(51, 57, "me too", 3001)}));
    const auto& list = chat->lists.at("alliance");
    ASSERT_EQ(list.message.count("51"), 1u);
    EXPECT_EQ(list.message.at("50")->findByName<engine::Text>("messageText")->text(), "to the alliance");
    EXPECT_GT(list.message.at("51")->y, list.message.at("50")->y);  // in arrival order, at the bottom
    // Three stored lines and two received ones.
    EXPECT_EQ(chat->messagesCount, 5);
    EXPECT_EQ(chat->lists.at("state").message.count("50"), 0u);
    // The store has the newest line first, the opposite of the list, which draws it at the bottom.
    EXPECT_EQ(user()["alliance"]["chat"][0]["id"], 51);
}

// Lines received while the chat is open are all kept and reachable, but only those near the view
// hold a bubble, so the frame does not grow with them.
TEST_F(ChatScreenTest, LinesFarFromTheViewHoldNoBubbleAndComeBackWhenScrolledTo) {
    user()["chat"] = lines(10);
    openChat();
    for (int batch = 0; batch < 30; ++batch) {
        json arriving = json::array();
        // Ids run from 100 to 399 (100 + 29 * 10 + 9), clear of the ten stored lines, and the
        // times rise along with them.
        for (int i = 0; i < 10; ++i) arriving.push_back(line(100 + batch * 10 + i, 8, "line", 2000 + batch * 10 + i));
        handle("chatSendMessageResponse", arriving);
        // Much shorter than a full scroll, so new batches arrive while the list is still following
        // earlier ones.
        advance(40);
    }
    advance(1100);
    auto& list = chat->lists.at("state");
    // Ten stored and 300 received lines: lines keeps an entry for each, while message holds just
    // the ones that have a bubble.
    ASSERT_EQ(list.lines.size(), 310u);
    EXPECT_EQ(user()["chat"].size(), 310u);
    EXPECT_LT(list.message.size(), 80u);
    EXPECT_EQ(list.message.count("1"), 0u);
    EXPECT_EQ(list.message.count("399"), 1u);  // the newest, in view
    // Every line keeps its place: the oldest is made again where it was.
    list.scroll->scrollToPosition({.y = 0, .time = 1});
    advance(50);
    ASSERT_EQ(list.message.count("1"), 1u);
    EXPECT_DOUBLE_EQ(list.message.at("1")->y, list.lines.front().y);
    EXPECT_EQ(list.message.at("1")->findByName<engine::Text>("messageText")->text(), "line 1");
    // The bubbles move with the view, so at the top the newest line has given its bubble up again.
    EXPECT_EQ(list.message.count("399"), 0u);
    for (std::size_t i = 1; i < list.lines.size(); ++i) ASSERT_GT(list.lines[i].y, list.lines[i - 1].y);
}

}  // namespace
}  // namespace client::testing
