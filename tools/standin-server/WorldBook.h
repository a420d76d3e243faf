#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace standin {

// The world map of the stand-in: area contents from a seeded generator (castles of other players,
// resource fields and monster camps around the guest's castle), and the marches it moves on its
// clock: at each login an own attack, an own gathering and one hostile march coming in; "createMarch"
// starts one more. Each leg's end is answered when the client asks ("checkProgress" of type 3).
class WorldBook {
public:
    using Clock = std::chrono::steady_clock;
    explicit WorldBook(unsigned seed = 7);

    // "getAreasInfo", "createMarch", "checkProgress" of a march and "accelerate" of a march; a
    // "marchCancel" ends the march here and is answered from its fixture.
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request);
    // The login's marches (own attack, own gathering, a hostile one) into the player data.
    void fillLogin(const std::string& userId, nlohmann::json& data);

    // A cell info answer `p` {x, y, info} made to agree with the generated field or camp on that cell.
    void describeCell(nlohmann::json& p) const;
    // The generated contents of one area: cell key -> cell object record.
    nlohmann::json areaCells(long long areaId) const;

    // Moves a march's units (`sendUnits`) out of the player's town (-1) or home again (+1) and gives
    // the town's unit table after the move; a sent march takes its army out, its end brings it back.
    using ArmyMove = std::function<nlohmann::json(const std::string& userId, const nlohmann::json& sendUnits, int direction)>;
    void moveArmiesWith(ArmyMove move) { moveArmy_ = std::move(move); }

    // Told how each march went: "arrived" at its target, "gathered" (turning home after gathering),
    // "returned" home, "canceled"; with the owner's id and the march record.
    using MarchEvent = std::function<void(const std::string& userId, const nlohmann::json& march, const std::string& what)>;
    void tellMarchesTo(MarchEvent listener) { marchEvent_ = std::move(listener); }

private:
    nlohmann::json startMarch(const std::string& userId, int marchType, long long targetCellId, const nlohmann::json& units,
                              int seconds);
    nlohmann::json nextLeg(nlohmann::json& march);
    long long now() const;

    unsigned seed_;
    Clock::time_point started_ = Clock::now();
    long long nextMarchId_ = 900;
    std::map<std::string, nlohmann::json> marches_;  // by march id
    std::set<std::string> armiesOut_;                // marches whose units left the town's table
    ArmyMove moveArmy_;
    MarchEvent marchEvent_;
    std::mutex mutex_;
};

}  // namespace standin
