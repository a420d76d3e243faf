#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/loop/EventLoop.h"
#include "engine/loop/LifeToken.h"

namespace client {

class NetworkClass;

// The player record `USER`. Every login attempt makes a new one, and making it sends the login
// request; the login reply fills it and starts its game clock; `remove` empties it at the tear-down.
// The fields the server decides live in `fields`, keyed as the login reply's `data` names them
// ({"resources": {"1": {"value": 120, "maxValue": 1000, "secureValue": 0}}, "farm": {…}, …}).
class UserClass {
public:
    // `UserClass.new`: options {performWithDelay: ms}; without it the login request goes out at once.
    static std::unique_ptr<UserClass> create(NetworkClass& link, const nlohmann::json& options);
    explicit UserClass(NetworkClass& link);
    ~UserClass();
    UserClass(const UserClass&) = delete;
    UserClass& operator=(const UserClass&) = delete;

    // Present and not empty: made, and not yet removed.
    bool isPresent() const { return made_ && !removed_; }
    bool loggedIn() const { return globalTimer.has_value(); }
    uint64_t loginRequestSerial() const { return loginRequestSerial_; }

    // --- login request and credentials ---
    // The stored account, or nothing when the credential service failed.
    void getAutoConfig(std::function<void(std::optional<nlohmann::json> credentials)> done);
    void setAutoConfig(const nlohmann::json& credentials);
    // Writes "auto_config" through the credential service, with or without a player record.
    static void storeAutoConfig(NetworkClass& link, const nlohmann::json& credentials);
    nlohmann::json& addRegistrationDataToArray(nlohmann::json& body);

    // --- the record ---
    // {data, userId, verifyHash, login, autoConfigData} of the login reply. False after a failure.
    bool authorization(nlohmann::json& session);
    void remove();

    // --- game clock and resources ---
    void timerLisnter(int count);
    void recountResources();
    void addResource(const nlohmann::json& resourceId, const nlohmann::json& amount);
    // The same for a resource named by its id text and a plain number: the clock's tick uses it, so
    // a second of growth changes the numbers in place and builds no record value.
    void addResourceAmount(const std::string& resourceId, double change);
    void checkGiveResource(const nlohmann::json& building);
    void checkBuildingFunction(const nlohmann::json& building);
    void updateQueuesRange(const nlohmann::json& processType, double delta);

    // --- queries and updates shared by screens and answers (UserClassQueries.cpp, UserClassHero.cpp) ---
    nlohmann::json getBuildingValues(const nlohmann::json& options);
    nlohmann::json getBuildingScoutingTypes(const nlohmann::json& options);
    nlohmann::json getBuildingLevel(const nlohmann::json& options);
    nlohmann::json getActiveUnitsCountCapacityFoodSpend();
    double getActiveUnitsCount();
    bool checkQueuesRange(const nlohmann::json& processType, bool showPopup = true);
    bool checkCreateAllianceInvite();
    bool checkComrade(const nlohmann::json& options);
    double checkAllianceProcess();
    double getMailCounterValue();
    void updateUserCounters(const nlohmann::json& deltas);
    void updateHeroInfo(const nlohmann::json& changes);
    void updateHeroInPrison(const nlohmann::json& captive);
    void executeHeroResponse(const nlohmann::json& options);
    void freeCapturedHero(const nlohmann::json& options);
    nlohmann::json initializeUserAllianceArray();
    void removeAllianceWarsMarchesProgresses();
    void updateRatings(const nlohmann::json& places);
    void addMapNotes(const nlohmann::json& note);
    // The castle moved to the cell (x, y) of the world.
    void moveCastle(double x, double y);
    void deleteMapNotes(const nlohmann::json& options);
    void updateHeroExp(const nlohmann::json& gain);
    void stopBonusItemInProgress(const std::string& bonusItemId);

    nlohmann::json userId = 0;
    std::string verifyHash;
    std::optional<std::string> email;
    std::optional<std::string> password;
    nlohmann::json fields = nlohmann::json::object();

    std::optional<engine::TimerId> globalTimer;
    std::optional<int64_t> globalTimerLastEventTime;
    int64_t globalTimerCorrectiveValue = 0;

private:
    void construct(const nlohmann::json& options);
    void sendLogin(nlohmann::json body);
    void stopClock();
    static void storeTextOnly(NetworkClass& link, const std::string& text);
    const nlohmann::json& gameData() const;

    NetworkClass& link_;
    engine::EventLoop& loop_;  // held apart from the link, which may go first at the process's end
    engine::LifeToken life_;
    bool made_ = false;
    bool removed_ = false;
    bool loggedInOnce_ = false;
    uint64_t loginRequestSerial_ = 0;
};

// USER's server-filled record, or an empty record while there is no player.
const nlohmann::json& playerFields();

}  // namespace client
