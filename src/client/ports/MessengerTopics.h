#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace client {

// What the answers on chat lines deliver to the chat screen (`chatMenu`) while it is shown. The
// answer has stored the lines in the player record already; the screen only draws them.
struct ChatTopic {
    virtual ~ChatTopic() = default;
    // New lines, oldest first, drawn at the bottom of the state or the alliance list.
    virtual void addChatMessage(const nlohmann::json& lines) = 0;
    virtual void addAllianceChatMessage(const nlohmann::json& lines) = 0;
    // A page of older lines {type, messages, endFlag, localMessages}, drawn above the shown ones.
    virtual void uploadOldMessage(const nlohmann::json& page) = 0;
};

// What the answers on mail and reports deliver to the mail screen (`mailMenu`) while it is the open
// unique menu and shown. The records are in the player record when these are called.
struct MailTopic {
    virtual ~MailTopic() = default;
    // Whether the list of the tab ("dialogs", "reports") is on display, and whether it has a row of `id`.
    virtual bool listOpen(const std::string& tab) const = 0;
    virtual bool hasRow(const std::string& tab, const std::string& id) const = 0;
    // The open dialog window: its dialog id ("" for a window opened for a player with no dialog yet)
    // and its other party; `conversationOpen` false when there is none.
    virtual bool conversationOpen() const = 0;
    virtual std::string conversationDialogId() const = 0;
    virtual std::string conversationAddresseeId() const = 0;

    virtual void createNewMessengerObject(const std::string& tab, const std::string& id) = 0;
    virtual void sortObjects(const std::string& tab) = 0;
    virtual void setTabCounterValue(const std::string& tab) = 0;
    virtual void updateDialog(const std::string& dialogId) = 0;
    // The read mark of the row of `id` in the list of `tab`, whichever tab is shown.
    virtual void setObjectReaded(const std::string& tab, const std::string& id, bool read) = 0;
    virtual void addMailMessage(const nlohmann::json& message) = 0;
    // The full report asked for last; false when `reportId` is not the one asked for last.
    virtual bool askedFor(const std::string& reportId) const = 0;
    virtual void showReportInfo(const nlohmann::json& report) = 0;
    virtual void uploadOldMessage(const nlohmann::json& page) = 0;
};

}  // namespace client
