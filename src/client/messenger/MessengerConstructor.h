#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/messenger/MessengerRules.h"
#include "client/uikit/MenuBase.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace client {

// The base of the two messenger screens, the chat and the mail: the tab bar with its counters, the
// conversation view (a message list in a scroll view, the input line lifted while typing, sending),
// the message bubble, following the newest message and pages of older messages; and the mail's
// record lists (rows paged by ten, re-sorting, marking, deletion, unread counters). It is no screen
// of its own: each screen fills the tabs and the hooks.
class MessengerConstructor : public UniqueMenuBase {
public:
    // One tab of the bar: "<tab>TabGroup" with its images, title and (with three tabs) counter.
    struct Tab {
        std::string name;
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> offImage, onImage;
        engine::Handle<engine::Text> title;
        engine::Handle<Counter> counter;
        bool greyed = false;
    };
    // One line of a message list: what its bubble shows and its place in the content group. Only the
    // lines near the view have a bubble; one scrolled far away is released and made again from its
    // message when it comes back. The line keeps the message read once, not a copy of the stored record.
    struct Line {
        messenger::Message message;
        nlohmann::json sendTime;  // as the record gave it
        double y = 0, height = 0;
        engine::Handle<engine::Group> bubble;  // empty while released
    };
    // "<tab>MessagesGroup": one list of bubbles; `h` its bottom so far, `hNegative` its top.
    struct MessageList {
        engine::Handle<engine::Group> group;
        engine::Handle<ScrollView> scroll;
        engine::Handle<engine::Group> content;  // "<tab>ScrollGroup"
        std::deque<Line> lines;                 // every line shown, top to bottom
        std::size_t madeFrom = 0, madeTo = 0;   // the lines [madeFrom, madeTo) have their bubbles
        std::optional<double> madeForTop;       // the view's top they were made for
        std::map<std::string, engine::Handle<engine::Group>> message;  // the bubbles made, by message id
        double h = 0, hNegative = 0;
        engine::Handle<KitButton> uploadOldMessagesButton;
        std::string type, typeId;  // of the paging request
        bool pageInFlight = false;
    };
    // A row of a record list: its panel `bg` and what it shows.
    struct Row {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Rect> bg;
        engine::Handle<Checkbox> checkbox;
        engine::Handle<engine::Text> addressee, message, time, title, target, result;
        engine::Handle<Counter> counter;
        std::string id, addresseeId;
        bool readed = true, checked = false;
        Colour bgColor{1, 1, 1};
    };
    // "<tab>Group": a list of records with its more button and delete panel.
    struct RowList {
        engine::Handle<engine::Group> group;
        engine::Handle<ScrollView> scroll;
        double h = 0;
        std::map<std::string, Row> rows;  // the table named like the tab, by record id
        engine::Handle<KitButton> moreButton;
        engine::Handle<engine::Group> deleteBgGroup;
        engine::Handle<Checkbox> deleteCheckbox;
        engine::Handle<KitButton> deleteButton;
        int checkedCount = 0;
        int count = 0;                       // <tab>Count
        std::vector<std::string> toDelete;   // <tab>ToDelete, in the order marked
    };

    static inline const Colour readColour{1, 1, 1}, unreadColour{0.68, 0.6, 1}, markedColour{0, 1, 1};
    static constexpr double kPageTimeoutMs = 5000;

    // --- fields the screens set ---------------------------------------------------------------------
    std::vector<std::string> tabsArray;
    double messageIndent = 0, messageScrollHeight = 0, indent = 0;
    bool topLimitReached = true;
    int messagesCount = 0;
    std::string currentTab;
    std::string message;  // the input line's text
    std::vector<std::string> reportsSequence;

    // --- display ------------------------------------------------------------------------------------
    engine::Handle<engine::Group> mainGroup, messagesGroup, tabsGroup, messengerInterfaceGroup, inputBgGroup;
    double startY = 0;
    TextInput messageInput;
    engine::Handle<KitButton> sendButton;
    std::vector<Tab> tabs;
    std::map<std::string, MessageList> lists;
    std::map<std::string, RowList> rowLists;

    // --- the tab bar ----------------------------------------------------------------------------------
    void createTabs();
    void switchTabs(const std::string& tab);
    Tab* tab(const std::string& name);
    void setTabCounterValue(const std::string& tab);
    // The tab counters: the dialogs' unread messages, the unread reports, and no alliance reports.
    double unreadCount(const std::string& tab) const;
    double getdialogsUnreadCount() const;
    double getreportsUnreadCount() const;
    double getallianceReportsUnreadCount() const { return 0; }

    // --- the conversation view -------------------------------------------------------------------------
    void createMessengerInterface(double y, double height);
    // A message list of `tab` in the conversation view, drawn from `messages` (newest first) oldest at
    // the top; a pageable list with exactly ten gets the older-messages button.
    void createMessageList(const std::string& tab, double top, double height, const nlohmann::json& messages,
                           bool pageable, const std::string& type, const std::string& typeId);
    engine::Handle<engine::Group> createMessageStencil(const messenger::Message& m, const nlohmann::json& sendTime,
                                                       engine::Group& parent);
    // Adds a bubble at the bottom of `tab`'s list; `linesAdded` ends the batch.
    void addMessage(const std::string& tab, const nlohmann::json& record);
    // After a batch of lines: the older-messages button over them, and the bubbles far from the view released.
    void linesAdded(const std::string& tab);
    void moveScroll(const std::string& tab, int64_t timeMs = 1000);
    // The older-messages button at the top of `tab`'s list and its touches: a drag goes to the list,
    // a tap pages older messages of the conversation.
    engine::Handle<KitButton> createUploadOldMessagesButton(const std::string& tab);
    void uploadOldMessagesButtonListener(const std::string& tab, const engine::TouchEvent& event);
    // The bubbles of `tab`'s lines within two view heights of its view made, the others released.
    void keepBubblesNearView(const std::string& tab);
    void messengerInputListener(const engine::TextFieldEvent& event);
    void scrollListener(const ScrollEvent& event);
    void sendPressed();
    // The older-messages button of `tab`'s list, over `local` (the stored list of that conversation).
    void olderMessagesPressed(const std::string& tab, const nlohmann::json& local);
    // A page {type, messages, endFlag, localMessages} drawn above the shown messages of its list.
    void uploadOldMessage(const nlohmann::json& page);
    virtual std::string listOfPage(const std::string& type) const { return type; }
    // The route and payload of a send from `currentTab`; empty route: nothing to send from there.
    virtual std::pair<std::string, nlohmann::json> sendRoute(const std::string& text) const = 0;

    // --- record lists ------------------------------------------------------------------------------
    void createRowList(const std::string& tab, double top, double height);
    void createNewMessengerObject(const std::string& tab, const std::string& id);
    void sortObjects(const std::string& tab);
    void uploadObjects(const std::string& tab);
    void createDeletePanel(const std::string& tab);
    void markAllObjects(const std::string& tab, bool mark, const std::string& id);
    void markObjectsCheckboxListener(const std::string& tab, bool state);
    // Deletes the marked rows of `tab` at once and tells the server.
    void deleteObjects(const std::string& tab);
    void paintRow(Row& row);
    // The records of a list in the player record ("dialogs", "reports"); null for others.
    static nlohmann::json* records(const std::string& tab);
    virtual void makeRow(const std::string& tab, const std::string& id, Row& row, engine::Group& group) = 0;
    virtual void rowTouched(const std::string& tab, const std::string& id, const engine::TouchEvent& event) = 0;
    void placeMoreButton(RowList& list, bool enabled);
    // The more button (a drag goes to the list, a tap makes ten rows more) and the delete button.
    void objectsMoreButtonListener(const std::string& tab, const engine::TouchEvent& event);
    void deleteObjectsButtonListener(const std::string& tab, const engine::TouchEvent& event);

    static std::string playerId();
    // The statistics window of a player whose avatar was tapped: nothing for the support account or
    // without an id, the player's own (live) one, or another's through "getUserProfile".
    static void openProfile(const std::string& userId);
    // `mainGroup` under the header of the window the menu base made, and the windows laid over it
    // going into the screen's own group.
    void startWindow(const Window& window);
    // The frame's back and close buttons over what the window built.
    static void frontButtons(const engine::Handle<WindowInterface>& frame);
    // A touch listener that takes every touch and does nothing once this screen ended.
    template <class Fn>
    engine::TouchListener taking(Fn fn) const {
        return [alive = watch(), fn = std::move(fn)](const engine::TouchEvent& event) {
            if (!alive.expired()) fn(event);
            return true;
        };
    }

protected:
    explicit MessengerConstructor(WindowParts parts) : UniqueMenuBase(parts) {}
    // Where the windows over the main one go: the screen's own group in its layer.
    engine::Handle<engine::Group> root_;
    // Forgets every handle into the display, which the menu base drops.
    void clearDisplay();

private:
    // Places a line measured by its new bubble at `y` (at the bottom, or above the top for an older one).
    Line placeLine(MessageList& list, Line line, const engine::Handle<engine::Group>& bubble, double y);
    static void releaseBubble(MessageList& list, Line& line);
    std::optional<engine::ListenerId> bubblesFollowView_;
};

}  // namespace client
