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
// resource fields and monster camps around the guest's castle, and a gathering march of another
// player in each area that holds a castle and a field), and the marches it moves on its clock: at an
// account's first login an own attack, an own gathering and one hostile march coming in; "createMarch"
// starts one more from the castle's cell. Each leg's end is answered when the client asks
// ("checkProgress" of type 3); a monster camp beaten is gone, told as a place change. It also keeps
// each account's map notes ("addMapNotes", "deleteMapNotes") and answers "getMarchScoutingInfo".
// The asking player's own castle stands in its area, with his name and his castle's level.
class WorldBook {
public:
    using Clock = std::chrono::steady_clock;
    explicit WorldBook(unsigned seed = 7);

    // "getAreasInfo", "createMarch", "checkProgress" of a march and "accelerate" of a march; a
    // "marchCancel" ends the march here and is answered from its fixture.
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request);
    // The account's marches and map notes into the player data; with `sampleMarches` (the account's
    // first login) an own attack, an own gathering and a hostile one start first.
    void fillLogin(const std::string& userId, nlohmann::json& data, bool sampleMarches = true);

    // A cell info answer `p` {x, y, info} made to agree with the generated field or camp on that cell.
    void describeCell(nlohmann::json& p) const;
    // The id of the cell at (x, y).
    static long long cellOf(long long x, long long y);
    // The generated contents of one area: cell key -> cell object record.
    nlohmann::json areaCells(long long areaId) const;

    // Moves a march's units (`sendUnits`) out of the player's town (-1) or home again (+1) and gives
    // the town's unit table after the move; a sent march takes its army out, its end brings it back.
    using ArmyMove = std::function<nlohmann::json(const std::string& userId, const nlohmann::json& sendUnits, int direction)>;
    void moveArmiesWith(ArmyMove move) { moveArmy_ = std::move(move); }
    // Server events for a player's next queue fetch (the place changes of the map).
    using Queue = std::function<void(const std::string& userId, const nlohmann::json& entries)>;
    void queueWith(Queue queue) { queue_ = std::move(queue); }

    // The marches, notes and beaten camps for the state file; the times go on while it is stopped.
    nlohmann::json save();
    void load(const nlohmann::json& saved);

    // Told how each march went: "arrived" at its target, "gathered" (turning home after gathering),
    // "returned" home, "canceled"; with the owner's id and the march record.
    using MarchEvent = std::function<void(const std::string& userId, const nlohmann::json& march, const std::string& what)>;
    void tellMarchesTo(MarchEvent listener) { marchEvent_ = std::move(listener); }
    // Pays one march speed-up item `itemId` of the player (a held piece, else its gold): the share of
    // the time left that it takes off, in percent; nothing when it is no march item or cannot be paid.
    using MarchItem = std::function<std::optional<double>(const std::string& userId, const std::string& itemId)>;
    void payMarchItemsWith(MarchItem pay) { payMarchItem_ = std::move(pay); }

private:
    // The tutorial's march (WorldTutorialMarch.cpp): "createMarch" with target type 9 to the field
    // beside the castle, and a march sped up by an item.
    std::optional<nlohmann::json> createTutorialMarch(const std::string& userId, const nlohmann::json& request);
    std::optional<nlohmann::json> speedUpMarch(const std::string& userId, const nlohmann::json& request);

    nlohmann::json startMarch(const std::string& userId, int marchType, long long targetCellId, const nlohmann::json& units,
                              int seconds);
    nlohmann::json nextLeg(nlohmann::json& march);
    long long now() const;
    long long castleCell(const std::string& userId) const;
    nlohmann::json scoutingInfo(const nlohmann::json& request) const;
    // Other players' marches drawn in an area: those of this book and the area's generated one.
    nlohmann::json areaMarches(long long areaId, const std::string& userId) const;

    unsigned seed_;
    Clock::time_point started_ = Clock::now();
    long long nextMarchId_ = 900;
    std::map<std::string, nlohmann::json> marches_;  // by march id
    // Each player's own castle as his area answers draw it (from his last login), by user id.
    std::map<std::string, nlohmann::json> ownCastles_;
    std::set<std::string> armiesOut_;                // marches whose units left the town's table
    ArmyMove moveArmy_;
    MarchEvent marchEvent_;
    MarchItem payMarchItem_;
    Queue queue_;
    std::map<std::string, std::string> logins_;       // each account's king's name, from its login
    std::map<std::string, long long> castles_;        // each account's castle cell, from its login
    std::map<std::string, nlohmann::json> notes_;      // each account's map notes by id
    long long nextNoteId_ = 1;
    std::set<std::string> beatenCamps_;               // "x.y" of the camps an attack emptied
    std::mutex mutex_;
};

}  // namespace standin
