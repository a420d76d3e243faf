/*
 * Works out what the alliance screens may show, offer or send, from JSON records and plain
 * numbers, without drawing or sending anything itself. Most functions keep no state; LatestRequest
 * and UniqueMark are the exceptions, and they rely on being told of requests and answers in the
 * order these happen. For resource help, resourceHelpCap() gives the limit, applyLoadRule() fits
 * the amounts under it and resourceHelpTax() takes its share of the resulting load. For war
 * blocks, the results of slotPayment() and takesPart() are handed to warButtons().
 */
#include "client/alliance/AllianceRules.h"

#include <algorithm>
#include <cmath>

#include "client/player/GameIds.h"
#include "client/shell/GlobalHelpers.h"
#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client::alliance {

namespace records = engine::records;
using nlohmann::json;

long long wholeNumber(const json& value) { return records::smallInteger(records::number(value)); }

double seconds(const json& value) { return records::clampedSeconds(records::number(value)); }

// A rank of 1 changes nobody. Above that, a member of the same rank or lower can be changed: rank
// 3 may change another 3, but rank 2 may not.
bool canChangeRang(double ownRank, double memberRank) { return !(ownRank <= 1 || ownRank < memberRank); }

// Needs rank 3, and a member of rank 4 can't be excluded by anyone. Unlike a rank change it does
// not compare the two ranks, so a 3 may exclude another 3.
bool canExcludeMember(double ownRank, double memberRank) { return !(ownRank < 3 || memberRank >= 4); }

bool allowed(Right right, double ownRank, double memberRank) {
    switch (right) {
        case Right::candidatesButton: return ownRank >= 3;
        case Right::changeRang: return canChangeRang(ownRank, memberRank);
        case Right::exclude: return canExcludeMember(ownRank, memberRank);
        case Right::leaderCases: return ownRank >= 4;
    }
    // Reached only by a value outside the enum, which is refused.
    return false;
}

// Stops at 4 even for a higher own rank, and gives an empty list for a rank below 1. Rank 2 offers
// 1 and 2.
std::vector<int> offeredRanks(double ownRank) {
    std::vector<int> ranks;
    for (int rank = 1; rank <= std::min(4.0, ownRank); ++rank) ranks.push_back(rank);
    return ranks;
}

bool caseShown(const json& caseRecord, double ownRank) {
    const json& rang = records::at(caseRecord, "rang");
    return rang.is_null() || ownRank >= records::number(rang);
}

// The table holds the number of rules for each rank, so rank 3 gives 1 + 1 + 4 = 6 keys. The limit
// of 4 keeps the index inside the table; a fifth rank would need a new entry and a higher limit.
std::vector<std::string> rankRuleKeys(int rank) {
    static const int counts[] = {1, 1, 4, 6};
    std::vector<std::string> keys;
    for (int r = 1; r <= std::min(rank, 4); ++r)
        for (int n = 1; n <= counts[r - 1]; ++n) keys.push_back("rang" + std::to_string(r) + "Rule" + std::to_string(n));
    return keys;
}

namespace {
// A whole number from 1 to `top`, from a number or numeric text; otherwise nothing.
std::optional<int> smallWhole(const json& value, int top) {
    if (!value.is_number() && !value.is_string()) return std::nullopt;
    // Text that can't be read as a number becomes -1, which the range check below refuses.
    const double x = value.is_number() ? value.get<double>() : records::numberOfText(value.get<std::string>(), -1);
    // Refuses fractions such as 2.5 as well as values outside the range, so the cast to int below
    // loses nothing.
    if (!std::isfinite(x) || x != std::floor(x) || x < 1 || x > top) return std::nullopt;
    return static_cast<int>(x);
}
}  // namespace

// Only the checked digit goes into the path, never the server's own text.
std::optional<std::string> rankIcon(const json& rang) {
    auto rank = smallWhole(rang, 4);
    if (!rank) return std::nullopt;
    return "images/alliance/interface/rangIcon" + std::to_string(*rank) + ".png";
}

// A missing part and a bad part differ: {null, 5} gives frames 1 and 20, while {16, 5} gives no
// logo at all.
std::optional<LogoFrames> logoFrames(const json& icon) {
    const json& shield = records::at(icon, 0);
    const json& blazon = records::at(icon, 1);
    auto s = shield.is_null() ? std::optional<int>(1) : smallWhole(shield, 15);
    auto b = blazon.is_null() ? std::optional<int>(1) : smallWhole(blazon, 15);
    if (!s || !b) return std::nullopt;
    return LogoFrames{*s, *b + 15};
}

std::string cutText(const std::string& text, long long limit) {
    // cut() also drops bytes that start no character, so a text from the wire comes out whole.
    if (limit <= 0 || text.empty()) return {};
    return string::cut(text, limit);
}

std::string tagged(const json& tag, const json& name, bool blank) {
    std::string text;
    const std::string t = records::idText(tag);
    // An empty tag leaves out the brackets and the blank, so only the name remains.
    if (!t.empty()) text = "[" + t + "]" + (blank ? " " : "");
    return text + records::idText(name);
}

// Relies on answers coming in the order of their requests. Forgotten requests are older, so their
// answers are used up first. After two calls of sent(), the first answer gives false and the
// second true; after sent(), forget() and sent() it is the same.
bool LatestRequest::answered() {
    if (stale_ > 0) {
        --stale_;
        return false;
    }
    if (pending_ == 0) return false;  // an answer nobody asked for
    return --pending_ == 0;
}

void LatestRequest::forget() {
    // Added rather than assigned, because answers forgotten earlier may still be on their way.
    stale_ += pending_;
    pending_ = 0;
}

// The request is counted here already, so the caller has to send one whenever a text is returned;
// otherwise the count waits for an answer that never comes.
std::optional<std::string> UniqueMark::edited(const std::string& text) {
    free_ = false;
    asked_ = text;
    awaitingLatest_ = !text.empty();
    if (text.empty()) return std::nullopt;
    requests_.sent();
    ++asks_;
    return text;
}

void UniqueMark::askedAgain() {
    requests_.resent();
    ++asks_;
}

bool UniqueMark::answered(bool result) {
    // The request count has to be asked first: it must use up this answer even when the field has
    // since been emptied and nothing is awaited.
    if (!requests_.answered() || !awaitingLatest_) return false;
    awaitingLatest_ = false;
    free_ = result;
    return true;
}

// The request number keeps running, so a form opened later does not reuse the number of an old
// request.
void UniqueMark::forget() {
    requests_.forget();
    awaitingLatest_ = false;
    free_ = false;
    asked_.clear();
}

double allianceBadge(double helpable, double joinRequests) {
    // Each part is limited on its own, so -2 and 3 give 3, not 1.
    return std::max(0.0, helpable) + std::max(0.0, joinRequests);
}

std::vector<HelpRequest> shownHelpRequests(const json& alliance, const std::string& ownUserId) {
    std::vector<HelpRequest> shown;
    const json& process = records::at(alliance, "process");
    if (!process.is_object()) return shown;
    const json& helped = records::at(alliance, "myProcessHelp");
    for (const auto& [type, requests] : process.items()) {
        if (!requests.is_object()) continue;
        const json& helpedOfType = records::at(helped, type);
        for (const auto& [id, request] : requests.items()) {
            if (!request.is_object()) continue;
            const bool own = sameId(records::at(request, "userId"), ownUserId);
            // Having helped is read from the presence of the request's id under its type, whatever
            // the value stored there. A request at 5 of 5 helps is no longer helpable, but the
            // player's own stays listed.
            const bool helpable = !own && !(helpedOfType.is_object() && helpedOfType.contains(id)) &&
                                  alliance::wholeNumber(records::at(request, "helpCount")) <
                                      alliance::wholeNumber(records::at(request, "maxProcessHelpCount"));
            if (own || helpable) shown.push_back({type, id, request, own});
        }
    }
    return shown;
}

std::vector<HelpRequest> helpableRequests(const json& alliance, const std::string& ownUserId) {
    std::vector<HelpRequest> helpable;
    for (auto& request : shownHelpRequests(alliance, ownUserId))
        if (!request.own) helpable.push_back(std::move(request));
    return helpable;
}

json helpEntry(const HelpRequest& request, const json& allianceId, const std::string& ownUserId) {
    return {{"processType", request.type},
            {"processId", request.id},
            {"allianceId", allianceId},
            {"processUserId", records::at(request.record, "userId")},
            {"userId", ownUserId}};
}

std::string helpKindKey(const std::string& processType) {
    if (processType == ids::process::construction) return "buildingHelpText";
    if (processType == ids::process::research) return "researchHelpText";
    if (processType == ids::process::treatment) return "hospitalHelpText";
    if (processType == ids::process::clothesCrafting) return "clothesHelpText";
    return {};
}

double resourceHelpCap(double count, double taxPercent) {
    // Written as a negation so that NaN is refused too; a tax of 100 would divide by zero below.
    if (!(taxPercent < 100) || count <= 0) return 0;
    return std::floor(count * 100 / (100 - std::max(0.0, taxPercent)));
}

// Rounded down, so the fraction stays with the receiver: 10 percent of 99 is 9, leaving 90.
double resourceHelpTax(double load, double taxPercent) { return std::floor(load * taxPercent / 100); }

// Limited to 100 because an amount can exceed its range: the arrows go by the live stock.
double sliderHandle(double amount, double range) { return range > 0 ? std::min(100.0, amount * 100 / range) : 0; }

// With a cap of 1000, amounts of 600 and 300 and a third just moved to 400, the excess is 300. The
// two others lose 150 each, and 450, 150 and 400 fit exactly.
LoadRule applyLoadRule(std::map<std::string, double> amounts, const std::string& changed, double cap) {
    double total = 0;
    int others = 0;
    for (const auto& [id, amount] : amounts) {
        total += amount;
        if (id != changed && amount > 0) ++others;
    }
    if (total > cap) {
        const double excess = total - cap;
        if (others > 0) {
            // Division would round a small excess down to 0. With an excess of 1 and three others,
            // each loses 1 instead, and the load ends 2 below the cap.
            const double step = excess < others ? excess : std::floor(excess / others);
            for (auto& [id, amount] : amounts)
                if (id != changed && amount > 0) amount = std::max(0.0, amount - step);
        }
        // Something can remain when the division left a rest or an amount stopped at 0. With a cap
        // of 1000 and 600, 50 and a moved 700, the step is 175; this leaves 425, 0 and 700, so the
        // moved one drops to 575.
        double sum = 0;
        for (const auto& [id, amount] : amounts) sum += amount;
        if (sum > cap) amounts[changed] = std::max(0.0, amounts[changed] - (sum - cap));
    }
    LoadRule rule{std::move(amounts), 0};
    for (const auto& [id, amount] : rule.amounts) rule.load += amount;
    return rule;
}

double resourceHelpSeconds(bool houseAtTop, double dx, double dy, double speed) {
    if (houseAtTop) return 1;
    // Also catches a missing speed read as 0, which would otherwise divide by zero.
    if (!(speed > 0)) return 1;
    return std::ceil(std::sqrt(dx * dx + dy * dy) / speed);
}

SlotPayment slotPayment(double itemsHeld, const json& catalogEntry, double gold) {
    // A held item is used before gold, even when the gold would cover the price.
    if (itemsHeld > 0) return SlotPayment::coupon;
    // A missing price counts as infinite, so it is not taken for a free slot.
    if (catalogEntry.is_object() && records::number(records::at(catalogEntry, "goldPrice"), INFINITY) <= gold)
        return SlotPayment::gold;
    return SlotPayment::none;
}

bool takesPart(const json& block, const std::string& ownUserId, const json& marches) {
    if (sameId(records::at(block, "creatorId"), ownUserId) || sameId(records::at(block, "targetId"), ownUserId)) return true;
    const json& army = records::at(block, "armyInfo");
    if (army.is_object() && army.contains(ownUserId)) return true;
    const json& help = records::at(army, "helpMarches");
    // A help march counts as the player's if its id matches either the key or the `marchId` field
    // of one of his marches.
    if (help.is_object() && marches.is_object())
        for (const auto& [marchId, march] : help.items())
            for (const auto& [own, record] : marches.items())
                if (sameId(marchId, own) || sameId(marchId, records::at(record, "marchId"))) return true;
    return false;
}

WarButtons warButtons(const json& block, bool part, SlotPayment payment) {
    const double empty = alliance::wholeNumber(records::at(block, "emptySlotsCount"));
    const double busy = alliance::wholeNumber(records::at(block, "busySlotsCount"));
    const double maxSlots = alliance::wholeNumber(records::at(block, "slotsMaxCount"));
    const bool armyFull = alliance::wholeNumber(records::at(block, "unitsMaxCount")) <=
                          alliance::wholeNumber(records::at(block, "armyInfo", "armyCount"));
    const bool allOpen = empty == maxSlots;
    const bool cannotPay = payment == SlotPayment::none;
    // With 3 slots opened, 3 taken and a maximum of 5, joining is off, but a player who can pay
    // may open a slot. Once all are opened, both opening buttons are off.
    return {!(empty <= busy || armyFull || part), !(allOpen || cannotPay), !(allOpen || armyFull || cannotPay || part)};
}

std::vector<std::string> participantOrder(const json& armyInfo, const std::string& creatorId, const std::string& ownUserId) {
    std::vector<std::string> order, rest;
    if (!armyInfo.is_object()) return order;
    const auto participant = [](const std::string& key) {
        // Only keys made of digits are user ids; the army record keeps other fields beside them.
        return key != "armyCount" && key != "helpMarches" && !key.empty() &&
               key.find_first_not_of("0123456789") == std::string::npos;
    };
    if (armyInfo.contains(creatorId) && participant(creatorId)) order.push_back(creatorId);
    // Skipped when the player is the creator, who would otherwise appear twice.
    if (ownUserId != creatorId && armyInfo.contains(ownUserId) && participant(ownUserId)) order.push_back(ownUserId);
    for (const auto& [key, entry] : armyInfo.items())
        if (participant(key) && key != creatorId && key != ownUserId) rest.push_back(key);
    // Sorted as text, so "10" comes before "9".
    std::sort(rest.begin(), rest.end());
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

double warTimerRatio(double startTime, double endTime, double currentTime) {
    if (!(endTime > startTime)) return 1;
    // A time of 150 between 100 and 300 gives 0.25; times outside the span stop at 0 or 1.
    return std::clamp((currentTime - startTime) / (endTime - startTime), 0.0, 1.0);
}

double freeSlots(const json& block) {
    return alliance::wholeNumber(records::at(block, "emptySlotsCount")) - alliance::wholeNumber(records::at(block, "busySlotsCount"));
}

std::vector<json> byPower(const json& list) {
    std::vector<json> entries;
    if (list.is_array() || list.is_object())
        for (const json& entry : list)
            if (entry.is_object()) entries.push_back(entry);
    std::stable_sort(entries.begin(), entries.end(), [](const json& a, const json& b) {
        return records::number(records::at(a, "power")) > records::number(records::at(b, "power"));
    });
    return entries;
}

// Two missing ids are not the same id. Texts that are no numbers match only as equal text, since
// both become NaN, which equals nothing.
bool sameId(const json& a, const json& b) {
    const std::string x = records::idText(a), y = records::idText(b);
    if (x.empty() || y.empty()) return false;
    return x == y || records::number(a, NAN) == records::number(b, NAN);
}

bool hasInviteOf(const json& invites, const json& allianceId) {
    if (!invites.is_object() && !invites.is_array()) return false;
    for (const json& invite : invites)
        if (sameId(records::at(invite, "allianceId"), allianceId)) return true;
    return false;
}

std::optional<std::string> joinButtonKey(const json& summary, const json& invites) {
    if (hasInviteOf(invites, records::at(summary, "allianceId"))) return std::nullopt;
    return alliance::wholeNumber(records::at(summary, "access")) == 1 ? "enterAlliance" : "createInvite";
}

std::string fieldText(const std::string& typed, long long limit) {
    const std::string trimmed = string::trim(typed);
    if (trimmed.empty()) return trimmed;
    return static_cast<long long>(string::length(trimmed)) > limit ? string::cut(trimmed, limit) : trimmed;
}

// Being free is not enough: the confirmed text must also equal the one passed in, so a mark never
// vouches for a different text.
bool canCreate(const std::string& name, const std::string& tag, const UniqueMark& nameMark, const UniqueMark& tagMark) {
    return !name.empty() && !tag.empty() && nameMark.isFree() && tagMark.isFree() && nameMark.checkedText() == name &&
           tagMark.checkedText() == tag;
}

}  // namespace client::alliance
