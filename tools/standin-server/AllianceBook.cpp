/*
 * Plays the alliances of the game for the accounts of this server. The constructor seeds a shared
 * set of alliances, and each account keeps its own invites, help requests, war blocks and a list
 * of timed events. answer serves the client's routes and changes that state at once, while later
 * consequences go through schedule and take effect when dueEntries hands them out. fillLogin puts
 * the player into his alliance, writes the alliance record into the login data and plans the
 * sample events. Entry points take mutex_ themselves; the private helpers expect it to be held,
 * and the pointers they return are good only under it.
 */
#include "AllianceBook.h"

#include "JsonValues.h"

#include <algorithm>
#include <cmath>

namespace standin {

using nlohmann::json;

namespace {

// Ids arrive as text or as numbers and are compared as text. A number loses its fraction on the
// way, so 12 and 12.0 both give "12"; any other kind of value gives an empty text.
std::string idOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return std::to_string(static_cast<long long>(value.get<double>()));
    return {};
}

// Gives an empty text for a value that is neither text nor number, which is how callers recognise
// a field they cannot use.
std::string text(const json& record, const std::string& key) {
    const json& value = at(record, key);
    return value.is_string() ? value.get<std::string>() : idOf(value);
}

// Characters of a UTF-8 text.
size_t characters(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. "СЕВ" is six bytes but
    // counts as 3, so it fits the tag limit in allianceCreate.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A flag as the client sends it: true, a number other than 0, or the text "true" or a non-zero number.
bool isOn(const json& value) {
    if (value.is_string() && value.get<std::string>() == "true") return true;
    return number(value) != 0;
}

// What the house values tell of a member's alliance house and what his resource help march carries.
constexpr double kResourceHelpCount = 1000, kResourceHelpTax = 10;

// The constructor deals these names out in turn and starts over after the fifteenth, so several
// members share a login. Only the userId tells members apart.
const char* kLogins[] = {"Ольга", "Ян", "Мирела", "Берта", "Ратибор", "Велеслава", "Добрыня", "Светозар",
                         "Милана", "Яромир", "Всеслав", "Любава", "Горислав", "Забава", "Тихомир"};

}  // namespace

// Builds the alliances in the order of the table; the leader of each follows from its first
// member, except in "7", which waits for a player.
AllianceBook::AllianceBook() {
    struct Seed {
        const char *id, *tag, *name, *slogan;
        int shield, blazon, access, maxMembers, members;
        double power;
    };
    // The columns follow Seed: id, tag, name, slogan, shield, blazon, access, maxMembers, members,
    // power. The rows cover the cases of allianceEnter: "4" and "9" have access 1 and admit at
    // once, "12" has 3 members of 3 and is full, and the others take a request first.
    const Seed seeds[] = {
        {"7", "BV", "Бренвальцы", "Вместе мы сила", 3, 7, 0, 30, 4, 52000},
        {"3", "KR", "Кречеты", "Крылья над Бренвалем", 4, 9, 0, 30, 5, 61000},
        {"4", "СЕВ", "Северный союз", "Зима близко, а мы ближе", 1, 2, 1, 40, 4, 48000},
        {"5", "RAS", "Рассвет", "", 7, 3, 0, 30, 3, 39000},
        {"6", "DUB", "Дубрава", "Корни глубоки", 10, 12, 0, 25, 3, 33000},
        {"8", "WLF", "Волчья стая", "Один за всех", 15, 15, 0, 30, 4, 29000},
        {"9", "SOK", "Сокол", "Выше облаков", 2, 5, 1, 30, 3, 24000},
        {"10", "LAD", "Ладья", "", 6, 8, 0, 20, 3, 21000},
        {"11", "GAV", "Тихая гавань", "Здесь всегда рады", 9, 1, 0, 30, 3, 18000},
        {"12", "ORD", "Орден", "Мест нет", 11, 4, 0, 3, 3, 15000},
        {"13", "YAR", "Ярмарка", "Торгуем и воюем", 12, 6, 0, 30, 2, 9000},
        {"14", "TIH", "Тишь", "", 5, 14, 0, 30, 2, 4000},
    };
    // Both counters run on across the alliances, so no two members share an id: "7" gets 12 to 15,
    // "3" gets 16 to 20, and the last row ends at 50.
    int next = 0;
    long long userId = 12;
    for (const auto& seed : seeds) {
        // The empty braces leave leaderId open until the members exist. The last value, the kills,
        // is a thousandth of the power: 52000 gives 52.
        Alliance alliance{seed.id, seed.tag, seed.name, seed.slogan, std::string("Описание альянса ") + seed.name, {},
                          seed.shield, seed.blazon, seed.access, seed.maxMembers, seed.power, seed.power / 1000};
        for (int i = 0; i < seed.members; ++i) {
            // Rank follows position: 4 for the first, then 3, then 2, and 1 for the rest. Power
            // falls with position too: of 52000 the first member gets 26000, the second 17333 and
            // the third 13000. Hero ids run from 1 to 6 and start again.
            Member m{std::to_string(userId++), kLogins[next++ % std::size(kLogins)], std::to_string(1 + i % 6),
                     i == 0 ? 4 : (i == 1 ? 3 : (i == 2 ? 2 : 1)), std::floor(seed.power / (i + 2)),
                     static_cast<double>(i * 3)};
            alliance.members.push_back(m);
        }
        // The account leads "Бренвальцы": its first seeded member is an officer there, not the leader,
        // and its last has no alliance house.
        if (alliance.id == "7") {
            alliance.members.front().rang = 3;
            alliance.members.back().house = false;
        }
        // An empty leaderId in "7" is the sign by which fillLogin makes the first player to join
        // its leader.
        alliance.leaderId = alliance.id == "7" ? "" : alliance.members.front().userId;
        // std::move alone changes nothing, so alliance.id can still be read for the key before the
        // assignment empties the alliance.
        alliances_[alliance.id] = std::move(alliance);
    }
}

// Creates the account's state at its first use and places it in alliance "7". The started flag
// makes that happen once; without it a player who left would be back in "7" at his next request.
// The member entry itself is added in fillLogin, so an account can name an alliance that does not
// list it yet.
AllianceBook::Account& AllianceBook::account(const std::string& userId, Clock::time_point now) {
    Account& held = accounts_[userId];
    if (!held.started) {
        held.started = true;
        held.allianceId = "7";
    }
    return held;
}

// An account outside any alliance has an empty allianceId, which is no alliance's key, so callers
// read a null result as "not a member".
AllianceBook::Alliance* AllianceBook::find(const std::string& id) {
    auto found = alliances_.find(id);
    return found == alliances_.end() ? nullptr : &found->second;
}

// The pointer leads into the members vector: adding or erasing a member makes it invalid.
AllianceBook::Member* AllianceBook::member(Alliance& alliance, const std::string& userId) {
    for (auto& m : alliance.members)
        if (m.userId == userId) return &m;
    return nullptr;
}

// The public view of an alliance, used for lists, profiles and invites and as the base of record.
// The name "Гость" stays when no member has the leader's id, as in "7" before a player has joined.
json AllianceBook::summary(const Alliance& a) const {
    std::string leaderName = "Гость";
    for (const auto& m : a.members)
        if (m.userId == a.leaderId) leaderName = m.login;
    return {{"allianceId", a.id}, {"icon", {a.shield, a.blazon}}, {"tag", a.tag}, {"name", a.name},
            {"slogan", a.slogan}, {"description", a.description}, {"leaderName", leaderName},
            {"leaderId", a.leaderId}, {"usersAmount", a.members.size()}, {"usersMaxAmount", a.maxMembers},
            {"power", a.power}, {"kill", a.kill}, {"access", a.access}};
}

json AllianceBook::castleOf(const Member& m) {
    // A few cells from the guest's castle, so a help march takes seconds, not an hour.
    const long long id = std::atoll(m.userId.c_str());
    return {{"X", 996 + id % 9}, {"Y", 1003 + id % 5}};
}

// Checks a resource help request and turns it into the data of a march to the helped member's
// castle. An empty result means refusal. The book itself records nothing about the march.
std::optional<json> AllianceBook::resourceHelpMarch(const std::string& userId, const json& request, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Account& held = account(userId, now);
    Alliance* own = find(held.allianceId);
    if (!own) return std::nullopt;
    Member* helped = member(*own, text(request, "helpUserId"));
    // The receiver must belong to the player's own alliance, have an alliance house and be someone
    // else.
    if (!helped || !helped->house || helped->userId == userId) return std::nullopt;
    // {"1": 300, "2": 0, …}: the load of each resource; the tax is taken from each, the rest arrives.
    json sent = json::object();
    double load = 0;
    for (const auto& [id, amount] : at(request, "resources").items()) {
        // Fractions are dropped and negative amounts count as 0, so one resource cannot lower the
        // total load of the others.
        const double value = std::max(0.0, std::floor(number(amount)));
        if (id == "6" || value <= 0) continue;
        load += value;
        // The tax is rounded down for each resource on its own: of 305 the tax is 30, so value is
        // 275 and valueWithTax stays 305.
        sent[id] = {{"value", value - std::floor(value * kResourceHelpTax / 100)}, {"valueWithTax", value}};
    }
    // The limit is on the load before tax, set so that about 1000 arrive: 1000 * 100 / 90 rounds
    // down to 1111, and 1111 less its tax of 111 is 1000. A load of 1112 is refused, and so is an
    // empty one.
    if (load <= 0 || load > std::floor(kResourceHelpCount * 100 / (100 - kResourceHelpTax))) return std::nullopt;
    const json castle = castleOf(*helped);
    return json{{"targetType", 3}, {"castleX", castle["X"]}, {"castleY", castle["Y"]}, {"oponentId", helped->userId},
                {"oponentName", helped->login}, {"sendResources", sent}};
}

json AllianceBook::memberRecord(const Member& m) const {
    return {{"userId", m.userId}, {"heroId", m.heroId}, {"login", m.login}, {"power", m.power},
            {"kill", m.kill}, {"rang", m.rang}, {"x", 20}, {"y", 30}};
}

// Builds the alliance block the player sees of himself. Outside an alliance it holds his invites
// and empty sections; inside, the summary is laid over it and his help requests are filled in. It
// reads allianceId and the member list, so callers must change both before calling it.
json AllianceBook::record(const std::string& userId, const Account& account) const {
    json r = {{"inAllianceFlag", false}, {"allianceWarCount", 0}, {"userInfo", json::object()},
              {"process", json::object()}, {"shop", json::object()}, {"myProcessHelp", json::object()},
              {"war", json::object()}, {"invites", account.invites}};
    // Looks in the map directly because find is not const.
    auto found = alliances_.find(account.allianceId);
    if (found == alliances_.end()) return r;
    const Alliance& a = found->second;
    r.update(summary(a));
    r["inAllianceFlag"] = true;
    // A member has no use for invites, so the list goes out empty even if the account still holds
    // some.
    r["invites"] = json::object();
    r["talants"] = 5000;  // the alliance shop's second currency
    r["process"] = account.process;
    r["myProcessHelp"] = account.myProcessHelp;
    // A player missing from the member list counts as the lowest rank.
    int rang = 1;
    for (const auto& m : a.members)
        if (m.userId == userId) rang = m.rang;
    r["userInfo"] = {{"rang", rang}, {"helpLoyaltyTalants", 4200}};
    return r;
}

// Matches the search as a plain, case-sensitive part of the name or tag; an empty search takes
// all. The strongest come first, and the stable sort keeps equals in map order, so successive
// pages of one list fit together.
std::vector<const AllianceBook::Alliance*> AllianceBook::listed(const std::string& search) const {
    std::vector<const Alliance*> list;
    for (const auto& [id, a] : alliances_)
        if (search.empty() || a.name.find(search) != std::string::npos || a.tag.find(search) != std::string::npos)
            list.push_back(&a);
    std::stable_sort(list.begin(), list.end(), [](const Alliance* x, const Alliance* y) { return x->power > y->power; });
    return list;
}

// Appends without sorting by time. dueEntries checks every event, so those due together go out in
// the order they were scheduled, not in order of due time.
void AllianceBook::schedule(Account& account, Clock::time_point due, const std::string& functionName, json data) {
    account.events.push_back({due, functionName, std::move(data)});
}

// The book's own clock: it stands at 100000 when the book starts and gains one per second, so 90
// seconds later it shows 100090. War block times are in this clock.
long long AllianceBook::seconds(Clock::time_point now) const {
    return 100000 + std::chrono::duration_cast<std::chrono::seconds>(now - started_).count();
}

// Builds a war block with its creator as the first participant. armyInfo mixes two kinds of keys:
// "armyCount" and "helpMarches" describe the whole, and the other keys are user ids. Code that
// walks the participants has to skip those two.
json AllianceBook::warBlock(const std::string& id, int warType, const Member& creator, const std::string& allianceTag,
                            const json& targetInfo, const std::string& targetId, long long start, long long length,
                            const json& army) {
    json armyInfo = {{"armyCount", 0}, {"helpMarches", json::object()}};
    double count = 0;
    // The total is the sum over the unit kinds: 60 of "1" and 25 of "2" give 85.
    for (const auto& [unitId, unit] : army.items()) count += number(at(unit, "count"));
    armyInfo["armyCount"] = count;
    armyInfo[creator.userId] = {{"login", creator.login}, {"tag", allianceTag}, {"army", army}};
    return {{"id", id}, {"warType", warType}, {"creatorId", creator.userId}, {"targetId", targetId},
            {"creatorInfo", {{"login", creator.login}, {"tag", allianceTag}, {"rang", creator.rang}}},
            {"targetInfo", targetInfo}, {"startTime", start}, {"endTime", start + length}, {"currentTime", start},
            {"armyInfo", armyInfo}, {"unitsMaxCount", 500}, {"slotsMaxCount", 5}, {"emptySlotsCount", 2},
            {"busySlotsCount", 1}};
}

// Completes the login data with the player's alliance. It adds him to the member list if needed,
// plans the sample events and finally replaces data["alliance"]. The events are planned at every
// login of a member, with new ids each time.
void AllianceBook::fillLogin(const std::string& userId, json& data, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Account& held = account(userId, now);
    // The sample help requests of the login are the account's alliance's, the first time.
    if (held.process.empty() && data.contains("alliance") && at(data["alliance"], "process").is_object())
        held.process = data["alliance"]["process"];
    if (Alliance* a = find(held.allianceId)) {
        // Only a player not yet listed is added. In an alliance without a leader he gets rank 4
        // and becomes its leader; otherwise he starts at rank 1.
        Member* self = member(*a, userId);
        if (!self) {
            a->members.push_back({userId, text(data, "login").empty() ? held.login : text(data, "login"), "1",
                                  a->leaderId.empty() ? 4 : 1, 500, 0});
            // Set after the push, because the rank in the new entry depends on leaderId still
            // being empty.
            if (a->leaderId.empty()) a->leaderId = userId;
        }
        // Members of his alliance ask for help and players ask to join while he plays.
        const Member& asker = a->members.front();
        const std::string processId = std::to_string(held.nextProcess++);
        schedule(held, now + std::chrono::seconds(12), "allianceAskForHelpProcessResponse",
                 json::array({{{"id", processId}, {"processType", "1"}, {"userId", asker.userId}, {"login", asker.login},
                               {"rang", asker.rang}, {"helpCount", 0}, {"maxProcessHelpCount", 5}}}));
        // An officer gathers a war block against a castle a little later; it ends on its time.
        const std::string warId = std::to_string(nextWarId_++);
        // The block starts 30 seconds from now and lasts 240, which matches the two events below:
        // creation after 30 seconds and the end after 270.
        json block = warBlock(warId, 1, asker, a->tag, {{"login", "Разбойник"}, {"tag", "ROG"}, {"rang", 4}}, "90",
                              seconds(now + std::chrono::seconds(30)), 240,
                              {{"1", {{"count", 60}}}, {"2", {{"count", 25}}}});
        // A second participant is added by hand, so the total must be set again: 60 and 25 from
        // the creator and 15 here make 100.
        block["armyInfo"]["13"] = {{"login", "Мирела"}, {"tag", a->tag}, {"army", {{"1", {{"count", 15}}}}}};
        block["armyInfo"]["armyCount"] = 100;
        schedule(held, now + std::chrono::seconds(30), "allianceWarCreateResponse", json::array({block}));
        schedule(held, now + std::chrono::seconds(270), "allianceWarEndResponse", json::array({block}));
        // This event becomes a candidate in dueEntries, where getAllianceCandidates and the accept
        // and cancel routes find it.
        schedule(held, now + std::chrono::seconds(20), "invitesQueryResponse",
                 json::array({{{"userId", "31"}, {"heroId", "2"}, {"login", "Ратибор"}, {"rang", 0}, {"power", 800},
                               {"kill", 0}, {"allianceId", a->id}, {"userCreatorId", "31"},
                               {"id", std::to_string(nextInviteId_++)}}}));
    }
    // The alliance shop's stock and the talants the shop keeps (the town's) stay beside the book's record.
    json shop = at(at(data, "alliance"), "shop"), talants = at(at(data, "alliance"), "talants");
    data["alliance"] = record(userId, held);
    if (!shop.is_null()) data["alliance"]["shop"] = std::move(shop);
    // Overrides the fixed talants that record sets for a member.
    if (!talants.is_null()) data["alliance"]["talants"] = std::move(talants);
}

// Hands out the events whose time has come and applies their effect to the account in the same
// step, so that a later request finds what the client has just been told. Events still waiting are
// kept, and a due event is gone after this call. An unknown player gets an empty array and no
// account is created for him.
json AllianceBook::dueEntries(const std::string& userId, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    json entries = json::array();
    auto found = accounts_.find(userId);
    if (found == accounts_.end()) return entries;
    Account& held = found->second;
    std::vector<Event> waiting;
    for (auto& event : held.events) {
        if (event.due > now) {
            waiting.push_back(std::move(event));
            continue;
        }
        // "join" is an internal name and is not sent itself: the client receives an
        // allianceInviteAcceptResponse in its place.
        if (event.functionName == "join") {
            // A request its leader accepts: still asked for, and the player still outside an alliance.
            const std::string inviteId = text(event.data, "inviteId");
            // Covers a request cancelled in the meantime and a player who has joined elsewhere;
            // the event is then dropped without an entry.
            if (!held.allianceId.empty() || !held.invites.contains(inviteId)) continue;
            Alliance* a = find(text(event.data, "allianceId"));
            if (!a) continue;
            held.invites = json::object();
            held.allianceId = a->id;
            // The member is added before record runs, so that usersAmount in the answer already
            // counts him.
            a->members.push_back({userId, held.login, "1", 1, 500, 0});
            entries.push_back({{"functionName", "allianceInviteAcceptResponse"},
                               {"data", json::array({{{"alliance", record(userId, held)}}})}});
            continue;
        }
        // Requests are kept by type and then by id, where allianceGiveHelpProcess looks for them.
        // For a player who has left his alliance the entry still goes out but is not stored.
        if (event.functionName == "allianceAskForHelpProcessResponse" && !held.allianceId.empty())
            for (const json& request : event.data)
                held.process[text(request, "processType")][text(request, "id")] = request;
        // From here on getAllianceWar lists the block and marchSent can join it.
        if (event.functionName == "allianceWarCreateResponse")
            for (const json& block : event.data) held.wars[text(block, "id")] = block;
        if (event.functionName == "allianceWarEndResponse") {
            for (const json& block : event.data) {
                // The block may already be gone; the end entry is sent all the same.
                if (!held.wars.contains(text(block, "id"))) continue;
                held.wars.erase(text(block, "id"));
            }
        }
        if (event.functionName == "invitesQueryResponse")
            for (const json& request : event.data) held.candidates.push_back(request);
        if (event.functionName == "oneNewAllianceInvite")
            for (const auto& [id, invite] : event.data.items()) held.invites[id] = invite;
        entries.push_back({{"functionName", event.functionName}, {"data", event.data}});
    }
    // The list is replaced only after the loop. Nothing inside the loop may call schedule, as that
    // would grow the vector being walked and the new event would be lost here.
    held.events = std::move(waiting);
    return entries;
}

// Takes over war blocks created outside the book, so that getAllianceWar, marchSent and the end
// event treat them like its own. An answer without a list of blocks changes nothing.
void AllianceBook::blockStarted(const std::string& userId, const json& created, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    Account& held = account(userId, now);
    if (!at(created, "p").is_array()) return;
    for (json block : created["p"]) {
        const std::string id = text(block, "id");
        if (id.empty()) continue;
        // The world times the block in wall seconds; the book's events carry its own clock, shifted alike.
        const double shift = static_cast<double>(seconds(now)) - number(at(block, "currentTime"));
        // The shift is worked out before this loop because the loop overwrites currentTime as
        // well.
        for (const char* field : {"startTime", "endTime", "currentTime"})
            block[field] = static_cast<long long>(number(at(block, field)) + shift);
        held.wars[id] = block;
        // A negative remaining time counts as 0, which makes the end due at the next dueEntries.
        const auto left = std::chrono::seconds(std::max(0LL, static_cast<long long>(number(at(block, "remainingTime")))));
        schedule(held, now + left, "allianceWarEndResponse", json::array({block}));
    }
}

// {"f": "allianceWarJoinMemberResponse", "p": [{…the block, "armyInfo": {"57": {"login", "tag", "army"}, …},
//   "busySlotsCount": 2, "joinedMemberId": "57"}]}
void AllianceBook::marchSent(const std::string& userId, const json& request, const json& sent, Clock::time_point now) {
    // Books a march the player has sent to a war block he holds: his units join the army, a slot
    // is taken and a join event is planned. It runs after the march was created and reads its id
    // from the first entry of sent.
    std::lock_guard lock(mutex_);
    // The parameters stand either under "p" or directly in the request.
    const json& p = at(request, "p").is_object() ? at(request, "p") : request;
    const std::string warId = text(p, "warId");
    // Without a created march there is nothing to book, and the block stays as it is.
    if (warId.empty() || !at(sent, "p").is_array() || sent["p"].empty()) return;
    Account& held = account(userId, now);
    if (!held.wars.contains(warId)) return;
    json& block = held.wars[warId];
    // A block at or past its end takes no more troops, even if its end event has not been handed
    // out yet.
    if (number(at(block, "endTime")) <= seconds(now)) return;
    Alliance* own = find(held.allianceId);
    json& armyInfo = block["armyInfo"];
    if (!armyInfo.is_object()) armyInfo = json::object();
    // operator[] creates the entry for a player who is not in the block yet; it is null then and
    // gets filled in on the next line. An earlier participant keeps his entry and the new units
    // are added to it.
    json& mine = armyInfo[userId];
    if (!mine.is_object()) mine = {{"login", held.login}, {"tag", own ? own->tag : std::string()}, {"army", json::object()}};
    // Starts from the stored total and adds just the new units: 100 with 10 sent becomes 110.
    double count = number(at(armyInfo, "armyCount"));
    if (at(p, "sendUnits").is_object())
        for (const auto& [unitId, units] : p["sendUnits"].items()) {
            // A unit's amount comes as a plain number or as an object with "count". Zero and
            // negative amounts are left out, so a march cannot shrink the army.
            const double n = std::max(0.0, units.is_object() ? number(at(units, "count")) : number(units));
            if (n <= 0) continue;
            mine["army"][unitId]["count"] = number(at(at(mine["army"], unitId), "count")) + n;
            count += n;
        }
    armyInfo["armyCount"] = count;
    const json& march = sent["p"][0];
    if (!at(armyInfo, "helpMarches").is_object()) armyInfo["helpMarches"] = json::object();
    armyInfo["helpMarches"][text(march, "marchId")] = {{"userId", userId}, {"marchId", at(march, "marchId")}};
    // The march may open a slot as well. The number of open slots stops at slotsMaxCount: a block
    // from warBlock starts with 2 and ends at 5.
    if (number(at(p, "openSlotFlag")) != 0 && number(at(block, "emptySlotsCount")) < number(at(block, "slotsMaxCount")))
        block["emptySlotsCount"] = number(at(block, "emptySlotsCount")) + 1;
    block["busySlotsCount"] = number(at(block, "busySlotsCount")) + 1;
    block["currentTime"] = seconds(now);
    // A copy, so that joinedMemberId is in the event but not in the stored block.
    json joined = block;
    joined["joinedMemberId"] = userId;
    schedule(held, now, "allianceWarJoinMemberResponse", json::array({joined}));
}

// Answers a client route or returns an empty optional when the route does not belong to this book.
// A bare 404 in place of an answer object marks a request that cannot be met, such as an unknown
// alliance. The routes before the membership check work without an alliance; those after it can
// rely on own being set.
std::optional<json> AllianceBook::answer(const std::string& userId, const std::string& route, const json& request,
                                         Clock::time_point now) {
    // A new route needs its name here as well as a branch below: a name not listed returns before
    // the lock is taken and any account is created.
    static const char* routes[] = {"getAllianceList", "allianceEnter", "allianceInviteAccept", "allianceInviteCancel",
                                   "getAllianceProfile", "allianceCreate", "checkAllianceDataUnique", "allianceExit",
                                   "getAllianceMembers", "allianceChangeMemberRang", "allianceAskForHelpProcess",
                                   "allianceGiveHelpProcess", "getAllianceMemberAllianceHouseValues",
                                   "allianceConscriptionChange", "allinceChangeSloganDescription", "getAllianceWar",
                                   "createAllianceWarAttack", "allianceWarOpenSlot", "getUsersList",
                                   "getAllianceCandidates", "allianceInviteCreate", "allianceCandidateInviteAccept",
                                   "allianceCandidateInviteCancel"};
    if (std::find(std::begin(routes), std::end(routes), route) == std::end(routes)) return std::nullopt;
    std::lock_guard lock(mutex_);
    const json& p = at(request, "p").is_object() ? at(request, "p") : request;
    Account& held = account(userId, now);
    Alliance* own = find(held.allianceId);

    if (route == "getAllianceList") {
        const bool more = number(at(p, "moreFlag")) != 0;
        const bool search = number(at(p, "searchFlag")) != 0;
        // The search text counts for a new search and for further pages, so that a later page is
        // cut from the same filtered list as the first.
        const std::string wanted = search || more ? text(p, "searchRequest") : std::string();
        const auto list = listed(wanted);
        // Only a request for more reads startPosition; otherwise the list begins at the top.
        const size_t start = more ? static_cast<size_t>(std::max(0.0, number(at(p, "startPosition")))) : 0;
        json page = json::array();
        for (size_t i = start; i < list.size() && i < start + pageSize; ++i) page.push_back(summary(*list[i]));
        json answer = {{"allianceList", page}, {"allianceEnd", start + pageSize >= list.size()}};
        for (const char* flag : {"searchFlag", "searchCancelFlag", "moreFlag"})
            if (number(at(p, flag)) != 0) answer[flag] = true;
        return answerOf("getAllianceListResponse", answer);
    }
    if (route == "getAllianceProfile") {
        Alliance* a = find(text(p, "allianceId"));
        if (!a) return json(404);
        return answerOf("getAllianceProfileResponse", summary(*a));
    }
    if (route == "checkAllianceDataUnique") {
        const std::string obj = text(p, "obj"), value = text(p, "value");
        // Only "name" and "tag" can be free, and the comparison is exact, including case. An empty
        // value is not free.
        bool free = !value.empty() && (obj == "name" || obj == "tag");
        for (const auto& [id, a] : alliances_)
            if ((obj == "name" && a.name == value) || (obj == "tag" && a.tag == value)) free = false;
        return answerOf("checkAllianceDataUniqueResponse", {{"obj", obj}, {"result", free}});
    }
    if (route == "allianceCreate") {
        const std::string name = text(p, "name"), tag = text(p, "tag");
        // The checks of the form are repeated here. Lengths are counted in characters, not bytes,
        // so Cyrillic names get the full 32. The slogan and description may be empty, the name and
        // tag may not.
        bool free = !own && !name.empty() && !tag.empty() && characters(name) <= 32 && characters(tag) <= 3 &&
                    characters(text(p, "slogan")) <= 128 && characters(text(p, "desc")) <= 128;
        for (const auto& [id, a] : alliances_)
            if (a.name == name || a.tag == tag) free = false;
        // A refused founding is answered with an empty object, not with 404.
        if (!free) return answerOf("allianceCreateResponse", json::object());
        Alliance a{std::to_string(nextAllianceId_++), tag, name, text(p, "slogan"), text(p, "desc"), userId};
        const json& icon = at(p, "icon");
        // Shield and blazon are kept within 1 to 15; a missing part of the icon becomes 1.
        a.shield = std::clamp(static_cast<int>(number(icon.is_array() && icon.size() > 0 ? icon[0] : json(1))), 1, 15);
        a.blazon = std::clamp(static_cast<int>(number(icon.is_array() && icon.size() > 1 ? icon[1] : json(1))), 1, 15);
        a.members.push_back({userId, held.login, "1", 4, 500, 0});
        a.power = 500;
        held.allianceId = a.id;
        held.invites = json::object();
        // The alliance must be in the map before record runs, since record looks it up by the id
        // set above.
        alliances_[a.id] = a;
        return answerOf("allianceCreateResponse", record(userId, held));
    }
    if (route == "allianceEnter") {
        Alliance* a = find(text(p, "allianceId"));
        if (!a || own) return json(404);
        // Being full is checked first, so a full alliance refuses even when it has access 1 or an
        // invite is waiting.
        if (static_cast<int>(a->members.size()) >= a->maxMembers) return answerOf("allianceEnterResponse", {{"noPlaces", 1}});
        // An invite or an open request for this alliance stops a second one; the answer points to
        // the one that exists.
        for (const auto& [id, invite] : held.invites.items())
            if (text(invite, "allianceId") == a->id)
                return answerOf("allianceEnterResponse", {{"inviteExist", 1}, {"allianceId", a->id}});
        // Access 1 admits at once. Otherwise a request is left among the invites and a "join"
        // event accepts it later.
        if (a->access == 1) {
            held.allianceId = a->id;
            held.invites = json::object();
            a->members.push_back({userId, held.login, "1", 1, 500, 0});
            return answerOf("allianceEnterResponse", record(userId, held));
        }
        const std::string inviteId = std::to_string(nextInviteId_++);
        json invite = summary(*a);
        // The player's own id as userCreatorId marks this as his request, not an invitation;
        // allianceInviteAccept tells the two apart by it.
        invite.update({{"id", inviteId}, {"userId", userId}, {"userCreatorId", userId}});
        held.invites[inviteId] = invite;
        schedule(held, now + std::chrono::seconds(acceptAfterSeconds), "join", {{"inviteId", inviteId}, {"allianceId", a->id}});
        return answerOf("allianceEnterResponse", {{"invite", invite}});
    }
    if (route == "allianceInviteAccept") {
        Alliance* a = find(text(p, "allianceId"));
        bool invited = false;
        // The player's own requests do not count, so he cannot accept himself into an alliance. An
        // invitation from someone else does.
        for (const auto& [id, invite] : held.invites.items())
            if (text(invite, "allianceId") == text(p, "allianceId") && text(invite, "userCreatorId") != userId) invited = true;
        if (!a || own || !invited) return json(404);
        held.allianceId = a->id;
        held.invites = json::object();
        a->members.push_back({userId, held.login, "1", 1, 500, 0});
        return answerOf("allianceInviteAcceptResponse", json::array({{{"alliance", record(userId, held)}}}));
    }
    if (route == "allianceInviteCancel") {
        const std::string inviteId = text(p, "inviteId");
        const bool held_ = held.invites.contains(inviteId);
        // The planned "join" event stays in the list, but dueEntries drops it once the invite is
        // gone.
        held.invites.erase(inviteId);
        return answerOf("allianceInviteCancelResponse", {{"result", held_}, {"inviteId", inviteId}});
    }
    if (!own) return json(404);  // what follows is a member's

    // self is null when the account names an alliance that does not list the player, as before his
    // first login; he then acts with rank 1.
    Member* self = member(*own, userId);
    const int rank = self ? self->rang : 1;
    // Serves two cases by the id given: the player's own id means leaving, another id means
    // removing that member.
    if (route == "allianceExit") {
        const std::string removed = text(p, "removeUserId");
        if (removed == userId) {
            // After the erase self no longer points to the player, so the rest of this branch uses
            // userId.
            own->members.erase(std::remove_if(own->members.begin(), own->members.end(),
                                              [&](const Member& m) { return m.userId == userId; }),
                               own->members.end());
            if (own->leaderId == userId && !own->members.empty()) {
                // The leader leaving disbands his own founding; a seeded alliance passes to its officer.
                own->leaderId = own->members.front().userId;
                own->members.front().rang = 4;
            }
            held.allianceId.clear();
            held.process = json::object();
            held.myProcessHelp = json::object();
            // Outside, an alliance soon invites him.
            const std::string inviteId = std::to_string(nextInviteId_++);
            if (Alliance* inviter = find("5")) {
                json invite = summary(*inviter);
                // The inviting member stands as creator, which makes this invitation acceptable to
                // allianceInviteAccept.
                invite.update({{"id", inviteId}, {"userId", userId}, {"userCreatorId", inviter->members.front().userId}});
                schedule(held, now + std::chrono::seconds(8), "oneNewAllianceInvite", {{inviteId, invite}});
            }
            return answerOf("allianceExitResponse", json::array({{{"result", true}, {"removeUserId", userId}}}));
        }
        Member* target = member(*own, removed);
        // Removing takes rank 3 or more, and a member of rank 4 cannot be removed. An officer can
        // remove another officer.
        if (!target || rank < 3 || target->rang >= 4) return answerOf("allianceExitResponse", json::array({{{"result", false}}}));
        own->members.erase(std::remove_if(own->members.begin(), own->members.end(),
                                          [&](const Member& m) { return m.userId == removed; }),
                           own->members.end());
        json entry = {{"result", true}, {"removeUserId", removed}, {"needRemoveMemberFlag", 1}};
        if (p.contains("count")) entry["count"] = p["count"];
        return answerOf("allianceExitResponse", json::array({entry}));
    }
    if (route == "getAllianceMembers") {
        Alliance* a = find(text(p, "allianceId"));
        if (!a) return json(404);
        // Sorted as a copy: the stored order matters, because allianceExit hands the lead to the
        // first member and fillLogin lets him ask for help.
        std::vector<Member> members = a->members;
        std::stable_sort(members.begin(), members.end(), [](const Member& x, const Member& y) { return x.rang > y.rang; });
        json list = json::array();
        for (const auto& m : members) list.push_back(memberRecord(m));
        return answerOf("getAllianceMembersResponse", {{"members", list}, {"buttonType", at(p, "buttonType")}});
    }
    if (route == "allianceChangeMemberRang") {
        Member* target = member(*own, text(p, "memberId"));
        const int newRang = static_cast<int>(number(at(p, "newRang")));
        // Nobody can give a rank above his own, change someone above him or change himself. Rank 3
        // may set 1 to 3 on members up to rank 3; rank 1 may change nobody.
        if (!target || target == self || newRang < 1 || newRang > rank || rank < 2 || target->rang > rank)
            return answerOf("allianceChangeMemberRangResponse", json::array({{{"result", false}}}));
        json entry = {{"result", true}, {"memberId", target->userId}, {"memberLogin", target->login},
                      {"newRang", newRang}, {"needChangeRangFlag", 1}};
        if (p.contains("count")) entry["count"] = p["count"];
        target->rang = newRang;
        // Only a leader gets here, since newRang may not exceed the player's rank. Giving rank 4
        // hands over the lead, so he steps down to 3 and the alliance keeps one leader.
        if (newRang == 4 && self) {
            self->rang = 3;
            own->leaderId = target->userId;
            entry["giveLeaderRightsFlag"] = 1;
        }
        return answerOf("allianceChangeMemberRangResponse", json::array({entry}));
    }
    if (route == "allianceAskForHelpProcess") {
        json request = {{"id", text(p, "processId")}, {"processType", text(p, "processType")}, {"userId", userId},
                        {"login", self ? self->login : held.login}, {"rang", rank}, {"helpCount", 0},
                        {"maxProcessHelpCount", 5}};
        // Asking again for the same type and id replaces the request, and its helpCount starts at
        // 0 again.
        held.process[text(p, "processType")][text(p, "processId")] = request;
        return answerOf("allianceAskForHelpProcessResponse", json::array({request}));
    }
    if (route == "allianceGiveHelpProcess") {
        json results = json::array();
        for (const json& entry : at(p, "processes").is_array() ? at(p, "processes") : json::array()) {
            const std::string type = text(entry, "processType"), id = text(entry, "processId");
            // The contains checks come first because operator[] would create empty entries for ids
            // nobody asked help for.
            json* request = held.process.contains(type) && held.process[type].contains(id) ? &held.process[type][id] : nullptr;
            if (!request) {
                // A request that is not known is reported as ended, so one stale entry does not
                // spoil the answer for the others.
                results.push_back({{"processType", type}, {"id", id}, {"endProccessFlag", 1}});
                continue;
            }
            (*request)["helpCount"] = number(at(*request, "helpCount")) + 1;
            // Remembered so that record can tell the client at its next login which requests he
            // has already helped with.
            held.myProcessHelp[type][id] = true;
            results.push_back({{"processType", type}, {"id", id}, {"helpCount", (*request)["helpCount"]}});
        }
        return answerOf("allianceGiveHelpProcessResponse", results);
    }
    if (route == "getAllianceMemberAllianceHouseValues") {
        Member* helped = member(*own, text(p, "helpUserId"));
        if (!helped) return json(404);
        json answer = {{"helpType", number(at(p, "helpType"))}, {"helpUserId", helped->userId}, {"allianceId", own->id},
                       {"values", {{"allianceResourceHelpCount", kResourceHelpCount}, {"allianceResourceHelpTax", kResourceHelpTax},
                                   {"allianceUnitsDefenceHelpCount", 200}}},
                       {"unitsCount", 20}, {"castle", castleOf(*helped)}, {"tag", own->tag}, {"name", helped->login}};
        // Without the flag the client learns that the member has no alliance house;
        // resourceHelpMarch refuses such a member too.
        if (helped->house) answer["buildingExistFlag"] = 1;
        // These fields go back unchanged, and only when the request had them.
        for (const char* field : {"warId", "openSlotFlag"})
            if (p.contains(field)) answer[field] = p[field];
        return answerOf("getAllianceMemberAllianceHouseValuesResponse", answer);
    }
    if (route == "getAllianceWar") {
        json attack = json::object(), defence = json::object();
        // Blocks of warType 2 go under warDefence, the others under warAttack, each with the
        // current clock. A block past its endTime is still in held.wars until dueEntries hands out
        // its end, so it is left out here.
        for (auto [id, block] : held.wars.items()) {
            block["currentTime"] = seconds(now);
            if (number(at(block, "endTime")) <= seconds(now)) continue;  // over, its end event on its way
            (number(at(block, "warType")) == 2 ? defence : attack)[id] = block;
        }
        return answerOf("getAllianceWarResponse", {{"warAttack", attack}, {"warDefence", defence}});
    }
    if (route == "createAllianceWarAttack") {
        // {"sendUnits": {"1": 40}, "targetCellId": 1203, "wTime": 5, "targetId": 12, …}: the player's own block.
        json army = json::object();
        if (at(p, "sendUnits").is_object())
            for (const auto& [unitId, count] : p["sendUnits"].items())
                army[unitId] = {{"count", count.is_object() ? number(at(count, "count")) : number(count)}};
        // The gathering time is kept within 1 to 60 minutes: a wTime of 5 gives 300 seconds, 0
        // gives 60 and 90 gives 3600.
        const long long minutes = std::clamp(static_cast<long long>(number(at(p, "wTime"))), 1LL, 60LL);
        // A player the alliance does not list gets a member record made from his account, since
        // warBlock needs a creator.
        Member leader = self ? *self : Member{userId, held.login, "1", rank, 500, 0};
        const std::string warId = std::to_string(nextWarId_++);
        json block = warBlock(warId, 1, leader, own->tag, {{"login", "Цель"}}, text(p, "targetId"), seconds(now),
                              minutes * 60, army);
        held.wars[warId] = block;
        // Due after the same number of seconds as the block's length, so the event and endTime
        // agree.
        schedule(held, now + std::chrono::seconds(minutes * 60), "allianceWarEndResponse", json::array({block}));
        return answerOf("allianceWarCreateResponse", json::array({block}));
    }
    if (route == "allianceWarOpenSlot") {
        const std::string warId = text(p, "warId");
        // An answer without canOpenSlotFlag is the refusal, for an unknown block as well as for
        // one whose slots are all open.
        if (!held.wars.contains(warId)) return answerOf("allianceWarOpenSlotResponse", {{"warId", warId}});
        json& block = held.wars[warId];
        if (number(at(block, "emptySlotsCount")) >= number(at(block, "slotsMaxCount")))
            return answerOf("allianceWarOpenSlotResponse", {{"warId", warId}});
        block["emptySlotsCount"] = number(at(block, "emptySlotsCount")) + 1;
        block["currentTime"] = seconds(now);
        // Due at once, so the changed block goes out with the next dueEntries.
        schedule(held, now, "allianceWarUpdateResponse", json::array({block}));
        return answerOf("allianceWarOpenSlotResponse",
                        {{"canOpenSlotFlag", 1}, {"itemId", "13"}, {"itemType", "bonusesItems"}, {"warId", warId}});
    }
    // Cuts one page out of a list for the two routes below. usersEnd is true when nothing follows
    // the page, and a start beyond the end gives an empty page with usersEnd set.
    const auto page = [&](const json& users, const std::string& tab) {
        const size_t start = static_cast<size_t>(std::max(0.0, number(at(p, "startPosition"))));
        json slice = json::array();
        for (size_t i = start; i < users.size() && i < start + pageSize; ++i) slice.push_back(users[i]);
        json answer = {{"users", slice}, {"tab", tab}, {"usersEnd", start + pageSize >= users.size()},
                       {"allianceId", own->id}};
        if (number(at(p, "moreFlag")) != 0) answer["moreFlag"] = true;
        return answer;
    };
    if (route == "getUsersList") {
        // Players outside the account's alliance whose name holds the text: members of other alliances
        // (with their tag, who cannot be invited) and a few free players.
        const std::string login = text(p, "login");
        json users = json::array();
        long long id = 700;
        for (const char* free : {"Ратмир", "Рогнеда", "Любомир", "Ростислав", "Радмила", "Ружена", "Рада"})
            if (login.empty() || std::string(free).find(login) != std::string::npos)
                users.push_back({{"userId", std::to_string(id++)}, {"heroId", "2"}, {"login", free}, {"power", 700},
                                 {"kill", 1}});
        for (const auto& [aid, a] : alliances_)
            for (const auto& m : a.members)
                if (aid != own->id && (login.empty() || m.login.find(login) != std::string::npos))
                    users.push_back({{"userId", m.userId}, {"heroId", m.heroId}, {"login", m.login}, {"tag", a.tag},
                                     {"rang", m.rang}, {"power", m.power}, {"kill", m.kill}, {"allianceId", a.id}});
        return answerOf("getUsersListResponse", page(users, "users"));
    }
    if (route == "getAllianceCandidates") {
        // Any tab other than "candidate" shows the players this account has invited.
        const bool candidates = text(p, "tab") == "candidate";
        return answerOf("getAllianceCandidatesResponse",
                        page(candidates ? held.candidates : held.invited, candidates ? "candidate" : "invited"));
    }
    if (route == "allianceInviteCreate") {
        if (rank < 3) return json(404);
        json row = {{"userId", text(p, "userInvitedId")}, {"login", text(p, "login")}, {"heroId", "2"},
                    {"userCreatorId", userId}, {"allianceId", own->id}, {"id", std::to_string(nextInviteId_++)}};
        // The invitation is only noted in this account's list; the invited player's own state does
        // not change.
        held.invited.push_back(row);
        return answerOf("allianceInviteCreateResponse", row);
    }
    if (route == "allianceCandidateInviteAccept" || route == "allianceCandidateInviteCancel") {
        if (rank < 3) return json(404);
        const bool accept = route == "allianceCandidateInviteAccept";
        // Accepting concerns candidates. Cancelling concerns them only with candidatesFlag set;
        // otherwise it withdraws an invitation the player sent.
        const bool candidate = accept || number(at(p, "candidatesFlag")) != 0;
        json& list = candidate ? held.candidates : held.invited;
        const std::string invitedId = text(p, "userInvitedId");
        json kept = json::array();
        bool found = false;
        for (const json& row : list) {
            // Only the first row with this id is taken out. The same candidate can be listed more
            // than once, because each login plans his request again.
            if (!found && text(row, "userId") == invitedId) {
                found = true;
                // The accepted candidate joins with rank 1 and keeps the login and hero of his
                // row.
                if (accept) own->members.push_back({invitedId, text(row, "login"), text(row, "heroId"), 1, 800, 0});
                continue;
            }
            kept.push_back(row);
        }
        list = kept;
        json answer = {{"result", found}, {"userInvitedId", invitedId}};
        if (!accept && candidate) answer["candidatesFlag"] = true;
        return answerOf(accept ? "allianceCandidateInviteAcceptResponse" : "allianceCandidateInviteCancelResponse", answer);
    }
    if (route == "allianceConscriptionChange") {
        // Only the leader may switch this. Access 1 makes allianceEnter admit players without a
        // request.
        if (rank < 4) return answerOf("allianceConscriptionChangeResponse", {{"result", false}});
        // The client sends the switch as the text "true" or "false".
        own->access = isOn(at(p, "access")) ? 1 : 0;
        return answerOf("allianceConscriptionChangeResponse", {{"result", true}});
    }
    if (route == "allinceChangeSloganDescription") {
        if (rank < 4) return json(404);
        // A field missing from the request leaves the old text; an empty one clears it.
        if (p.contains("slogan")) own->slogan = text(p, "slogan");
        if (p.contains("description")) own->description = text(p, "description");
        return answerOf("allinceChangeSloganDescriptionResponse", {{"result", true}});
    }
    // Every route of the list has returned by now. A name listed without a branch of its own would
    // end here and count as not this book's.
    return std::nullopt;
}

}  // namespace standin
