#pragma once
#include "client/messenger/MessengerConstructor.h"
#include "client/ports/MessengerTopics.h"

namespace client {

// The chat (`chatMenu`): the state chat of all players and the chat of the player's alliance, each
// a message list of the conversation view; only the alliance list pages older messages.
class ChatClass : public MessengerConstructor, public ChatTopic {
public:
    ChatClass();
    void createChats();

    void addChatMessage(const nlohmann::json& lines) override;
    void addAllianceChatMessage(const nlohmann::json& lines) override;
    void uploadOldMessage(const nlohmann::json& page) override { MessengerConstructor::uploadOldMessage(page); }

    std::pair<std::string, nlohmann::json> sendRoute(const std::string& text) const override;
    void makeRow(const std::string&, const std::string&, Row&, engine::Group&) override {}
    void rowTouched(const std::string&, const std::string&, const engine::TouchEvent&) override {}

    engine::Handle<WindowInterface> mainWindow;

protected:
    // {tab: "alliance"} opens on the alliance chat (the alliance screen's send-to-all button).
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void addLines(const std::string& tab, const nlohmann::json& lines);
};

}  // namespace client
