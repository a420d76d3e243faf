/*
 * Generates a login answer whose chat and reports are already filled, then logs a client in with
 * it, so the windows have content as soon as a benchmark opens them. The scene leaves both windows
 * null: each benchmark creates the one it needs, and the scene removes it at the end.
 */
#pragma once
// The chat and the mail over a logged-in player with the shipped game data, headless: ten lines of
// the state chat and 200 battle reports stored, and a keyboard for the input line.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "ShippedGameData.h"
#include "client/messenger/ChatClass.h"
#include "client/messenger/MailClass.h"
#include "engine/widgets/KeyboardFocus.h"

namespace bench {

using nlohmann::json;

// The send time grows with the id, so a higher id is a newer line: id 10 gives 1767000010.
inline json chatLine(int id) {
    return {{"id", id}, {"userId", 8}, {"message", "A line of the state chat number " + std::to_string(id)}, {"sendTime", 1767000000 + id},
            {"params", {{"heroId", 2}, {"login", "Rok"}}}};
}

inline json battle(int id) {
    const json side = {{"name", "Rok"}, {"ava", 2}, {"rang", 2}, {"xp", 40}, {"power", 120}};
    json army = json::object();
    for (int unit = 1; unit <= 8; ++unit) army[std::to_string(unit)] = {{"a", 100}, {"d", 30}, {"w", 10}};
    // Odd ids get readed 1 and even ids 0, so 200 reports split into 100 of each.
    return {{"reportId", id}, {"type", 1}, {"sendTime", 1767000000 + id}, {"readed", id % 2}, {"loaded", true},
            {"params", {{"result", 1}, {"userId", 57}, {"oponentId", 8}, {"target", "Rok"}, {"x", 3}, {"y", 4}, {"userInfo", side},
                        {"oponentInfo", side}, {"userArmy", army}, {"oponentArmy", army},
                        {"resources", {{"1", {{"value", 1500}}}, {"2", {{"value", 80}}}}}}}};
}

inline std::string messengerLoginAnswer(const json& gameData) {
    // The two json values left null here turn into objects at their first string key.
    json chat = json::array(), reports = json::object(), resources, growth;
    for (int id = 1; id <= 6; ++id) {
        resources[std::to_string(id)] = {{"value", 300}, {"maxValue", 5000}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    // Newest first, ids 10 down to 1, the order the benchmarks keep by inserting later lines at
    // the front.
    for (int id = 10; id >= 1; --id) chat.push_back(chatLine(id));
    for (int id = 1; id <= 200; ++id) reports[std::to_string(id)] = battle(id);
    return authorization({{"chat", chat},
                          {"reports", reports},
                          {"dialogs", json::object()},
                          {"mail", json::object()},
                          {"resources", resources},
                          {"resourcesGrowth", growth},
                          {"queuesRange", {{"buildingsQueue", 1}}}}, gameData);
}

struct MessengerScene : LoggedInClient {
    static constexpr int kScreenW = 640, kScreenH = 1136;
    std::shared_ptr<client::ChatClass> chat;
    std::shared_ptr<client::MailClass> mail;
    engine::KeyboardFocus keyboard;  // the chat's input line takes it

    MessengerScene() : LoggedInClient(kScreenW, kScreenH, messengerLoginAnswer(shippedGameData())) {
        client::services().platform.keyboard = &keyboard;
    }
    // Runs before the members and the base are destroyed, so the windows are removed while the
    // stage and loop still exist.
    ~MessengerScene() {
        if (chat) chat->remove();
        if (mail) mail->remove();
    }
    // Time moves before drawing, so what the loop's turn changes shows in the same frame; 60 calls
    // pass 1980 ms.
    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
};

}  // namespace bench
