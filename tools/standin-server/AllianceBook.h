#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// The alliances of the stand-in: a seeded handful of other players' alliances (members, ranks,
// slogans, logos) and each account's standing. An account starts as the leader of "Бренвальцы" [BV],
// with members who ask for help and send join requests on the book's clock; leaving or disbanding
// makes him an outsider who browses and searches the list page by page, asks to join (the leader
// accepts after a few seconds), joins at once where conscription is declared, or founds his own
// alliance with a free name and tag. Answers and events have the shapes the client's alliance
// answers read; the events reach the client with the next queue fetch.
class AllianceBook {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int pageSize = 5;
    static constexpr int acceptAfterSeconds = 4;

    AllianceBook();

    // The account's alliance record into the login's data.
    void fillLogin(const std::string& userId, nlohmann::json& data, Clock::time_point now = Clock::now());
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request,
                                         Clock::time_point now = Clock::now());
    // The player's own attack block, as the world opened it ({"f": "allianceWarCreateResponse", "p": [block]}):
    // kept with the alliance's blocks, so marches join it and it ends on its time.
    void blockStarted(const std::string& userId, const nlohmann::json& created, Clock::time_point now = Clock::now());
    // A march the world sent ({"f": "createMarchResponse", "p": [march]}) for a "createMarch" that names a
    // block (`warId`): its units join the block (a slot more opened first with `openSlotFlag`), and the
    // join event follows with the next queue fetch. A march of no block, or of a block over, changes nothing.
    void marchSent(const std::string& userId, const nlohmann::json& request, const nlohmann::json& sent,
                   Clock::time_point now = Clock::now());
    // The march a resource help ("allianceResourceHelpSend" {helpUserId, allianceId, resources}) sends,
    // as a "createMarch" request of target type 3 to the member's castle ({castleX, castleY}) with the
    // resources it carries (`sendResources`: value after tax, valueWithTax); none for a member without
    // an alliance house, an empty load or one over the house's cap.
    std::optional<nlohmann::json> resourceHelpMarch(const std::string& userId, const nlohmann::json& request,
                                                    Clock::time_point now = Clock::now());
    // Queue entries {functionName, data} of the events due by `now`.
    nlohmann::json dueEntries(const std::string& userId, Clock::time_point now = Clock::now());

private:
    struct Member {
        std::string userId, login, heroId;
        int rang = 1;
        double power = 0, kill = 0;
        bool house = true;  // an alliance house of his own, to take resource help and reinforcements
    };
    struct Alliance {
        std::string id, tag, name, slogan, description, leaderId;
        int shield = 1, blazon = 1;
        int access = 0, maxMembers = 30;
        double power = 0, kill = 0;
        std::vector<Member> members;
    };
    struct Event {
        Clock::time_point due;
        std::string functionName;
        nlohmann::json data;
    };
    struct Account {
        bool started = false;
        std::string allianceId;  // "" outside an alliance
        std::string login = "Гость";
        nlohmann::json invites = nlohmann::json::object();
        nlohmann::json process = nlohmann::json::object();
        nlohmann::json myProcessHelp = nlohmann::json::object();
        std::vector<Event> events;
        int nextProcess = 950;
        nlohmann::json wars = nlohmann::json::object();  // the alliance's blocks by id
        nlohmann::json candidates = nlohmann::json::array();  // join requests to his alliance
        nlohmann::json invited = nlohmann::json::array();     // invitations his alliance sent
    };

    Account& account(const std::string& userId, Clock::time_point now);
    nlohmann::json summary(const Alliance& alliance) const;
    nlohmann::json record(const std::string& userId, const Account& account) const;
    nlohmann::json memberRecord(const Member& member) const;
    static nlohmann::json castleOf(const Member& member);
    std::vector<const Alliance*> listed(const std::string& search) const;
    Alliance* find(const std::string& id);
    Member* member(Alliance& alliance, const std::string& userId);
    static nlohmann::json answerOf(const std::string& f, nlohmann::json p) { return {{"f", f}, {"p", std::move(p)}}; }
    void schedule(Account& account, Clock::time_point due, const std::string& functionName, nlohmann::json data);
    // Server seconds of the book's clock.
    long long seconds(Clock::time_point now) const;
    nlohmann::json warBlock(const std::string& id, int warType, const Member& creator, const std::string& allianceTag,
                            const nlohmann::json& targetInfo, const std::string& targetId, long long start, long long length,
                            const nlohmann::json& army);
    Clock::time_point started_ = Clock::now();
    long long nextWarId_ = 70;

    std::map<std::string, Alliance> alliances_;
    std::map<std::string, Account> accounts_;
    long long nextAllianceId_ = 40;
    long long nextInviteId_ = 500;
    std::mutex mutex_;
};

}  // namespace standin
