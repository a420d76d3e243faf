/*
 * Fills the messenger window with two chats, "state" and "alliance", each with its own message
 * list. build() sets the measurements first, then creates the lists from the player's stored
 * messages, and the tabs after them. Lines that arrive later go through addLines() to the list of
 * their tab, while sendRoute() picks the server command by the tab that is open.
 */
#include "client/messenger/ChatClass.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/ReportIds.h"
#include "client/messenger/MessengerLooks.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;
using namespace messenger::look;

namespace {
// True implies that USER is set, which createChats() relies on when it reads the alliance chat.
bool inAlliance() { return USER && records::isSet(records::at(USER->fields, "alliance", "inAllianceFlag")); }
std::string allianceId() { return USER ? records::idText(records::at(USER->fields, "alliance", "allianceId")) : std::string(); }
}  // namespace

ChatClass::ChatClass() : MessengerConstructor({.headerTitle = textKey("messages"), .background = WindowBackground::building}) {
    tabsArray = {"state", "alliance"};
}

void ChatClass::build(Window& window, const json& data) {
    guard("ChatClass:build", [&] {
        startWindow(window);
        mainWindow = window.frame;
        messageIndent = W() * 0.02;
        // The list is one messageIndent shorter than the height given to the interface below. With
        // W() = 640 and H() = 960 that is 960 - 261 = 699 for the interface and 686.2 for the
        // list.
        messageScrollHeight = H() - W() * 0.4078125 - W() * 0.02;
        topLimitReached = true;
        messagesGroup = stage().newGroup(mainGroup.get());
        createMessengerInterface(W() * 0.277 - window.top, H() - W() * 0.4078125);
        createChats();
        createTabs();
        frontButtons(mainWindow);
        const std::string tab = records::idText(records::at(data, "tab"));
        // Comes after the lists and tabs are created. Only "alliance" is accepted from the data;
        // other values leave the current tab open.
        if (!tab.empty() && tab != currentTab && tab == "alliance") switchTabs(tab);
    });
}

void ChatClass::dropped() {
    clearDisplay();
    mainWindow = {};
}

void ChatClass::createChats() {
    guard("ChatClass:createChats", [&] {
        const json& state = USER ? records::at(USER->fields, "chat") : json();
        createMessageList("state", 0, messageScrollHeight, messenger::takeMessages(state, 0, 10), false, "", "");
        json alliance = json::array();
        if (inAlliance()) alliance = messenger::takeMessages(records::at(USER->fields, "alliance", "chat"), 0, 10);
        // Counts alliance messages only; addLines() carries the count on, so 10 loaded and 2
        // arriving make 12.
        messagesCount = static_cast<int>(alliance.size());
        createMessageList("alliance", 0, messageScrollHeight, alliance, true, "alliance", allianceId());
        if (auto found = lists.find("alliance"); found != lists.end() && found->second.group) found->second.group->isVisible = false;
    });
}

void ChatClass::addLines(const std::string& tab, const json& lines) {
    // Anything but a filled array is ignored, without moving the scroll.
    if (!lines.is_array() || lines.empty()) return;
    for (const json& line : lines) {
        addMessage(tab, line);
        if (tab == "alliance") ++messagesCount;
    }
    // Done once for the whole batch, after its last line is in the list.
    linesAdded(tab);
    moveScroll(tab);
}

void ChatClass::addChatMessage(const json& lines) {
    guard("ChatClass:addChatMessage", [&] { addLines("state", lines); });
}

void ChatClass::addAllianceChatMessage(const json& lines) {
    guard("ChatClass:addAllianceChatMessage", [&] { addLines("alliance", lines); });
}

// The alliance id is read at the moment of sending. On the alliance tab without an alliance the
// command is empty and the data null, so a caller has to check for an empty command.
std::pair<std::string, json> ChatClass::sendRoute(const std::string& text) const {
    if (currentTab == "state") return {"chatSendMessage", {{"message", text}}};
    if (currentTab == "alliance" && inAlliance()) return {"allianceChatSendMessage", {{"message", text}, {"allianceId", allianceId()}}};
    return {};
}

}  // namespace client
