#pragma once

#include <nlohmann/json.hpp>

#include "PlayerNames.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// Chat, mail and reports of the stand-in: a state chat where a few other players write on its clock,
// the chat of the player's alliance (while the login's alliance record says the player is in one),
// two mail dialogs (one another player started, one the player did) and the reports of what really
// happens here: every march the world book moves tells this book how it went (`marchEvent`), and
// "getReportInfo" answers the full report. What is new waits for the player's update queue.
class MessengerBook {
public:
    using Clock = std::chrono::steady_clock;
    // `secondsPerLine`: how often another player writes in the state chat.
    explicit MessengerBook(int secondsPerLine = 20);

    // The chat, dialogs, mail and reports of the login, into the player data.
    void fillLogin(const std::string& userId, nlohmann::json& data);
    // "chatSendMessage", "allianceChatSendMessage", "mailSendMessage", "uploadOldMessage",
    // "getReportInfo", "setDialogReaded", "dialogsDelete", "reportsDelete", and "getUserProfile" of
    // the players whose avatars the chat, mail and reports show.
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request);
    // Update queue entries due by now: other players' chat lines and mail, new reports.
    std::vector<nlohmann::json> dueEntries(const std::string& userId);

    // How a march went, from the world book: "arrived" at its target, "gathered" (turning home after
    // gathering), "returned" home, "canceled". `march` is the march record as the world book keeps it.
    void marchEvent(const std::string& userId, const nlohmann::json& march, const std::string& what);

    // Where the player's own name comes from when it changed since his login (the king book).
    void nameWith(PlayerNames names) { names_ = std::move(names); }
    // The profile answer of one player ({"f": "getUserProfileResponse", "p": {…}}) that "getUserProfile"
    // gives every player asked for, under that player's own id, name and picture.
    void profilesLike(nlohmann::json sample) { profileSample_ = std::move(sample); }

    // Seconds of the book's clock; tests move it on.
    void advance(int seconds) { offset_ += seconds; }

private:
    struct Player {
        long long loginAt = 0;
        int linesHeard = 0;
        bool mailHeard = false;
        std::string login = "Guest";  // as his login said; `nameOf` has it as it is now
        std::string allianceId;
        nlohmann::json dialogs = nlohmann::json::object();
        nlohmann::json mail = nlohmann::json::object();      // dialog id -> messages, newest first
        nlohmann::json allianceChat = nlohmann::json::array(); // newest first, all of it
        std::map<std::string, nlohmann::json> reports;        // full reports by id
        std::vector<nlohmann::json> queue;
    };

    long long now() const;  // server seconds
    nlohmann::json line(const std::string& userId, const std::string& login, const std::string& text, int heroId);
    nlohmann::json report(Player& player, int type, nlohmann::json params);
    Player& player(const std::string& userId);
    std::string nameOf(const std::string& userId, const Player& player) const;
    // The player's name now, written into what the book keeps of him when it changed.
    std::string refreshName(const std::string& userId, Player& player);
    // The player's name into the dialogs and messages he is a party of.
    static void rename(nlohmann::json& dialogs, nlohmann::json& mail, const std::string& userId, const std::string& name);

    int secondsPerLine_;
    Clock::time_point started_ = Clock::now();
    long long epoch_;
    int offset_ = 0;
    long long nextId_ = 5000;
    std::map<std::string, Player> players_;
    PlayerNames names_;
    nlohmann::json profileSample_;
    std::mutex mutex_;
};

}  // namespace standin
