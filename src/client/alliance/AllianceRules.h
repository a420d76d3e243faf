#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The alliance's decisions as pure functions of numbers and records; the screens only draw what
// these decide. Ranks are 1 to 4 (4 the leader); each holds the rights of the ranks below it.
namespace client::alliance {

// --- numbers from the server ---------------------------------------------------------------------
// A rank, a type, a count, a slot or picture number: whole and inside ±1e9 (a value beyond stops at
// the edge; what is no number, NaN-like text included, is 0), so it converts to an int safely.
long long wholeNumber(const nlohmann::json& value);
// A time in seconds, inside ±100 years (what is no number is 0).
double seconds(const nlohmann::json& value);

// --- ranks and rights ----------------------------------------------------------------------------
enum class Right {
    candidatesButton,  // the member card's candidates button, inviting, managing invitations
    changeRang,        // a member's rank (with the member's rank)
    exclude,           // a member out of the alliance (with the member's rank)
    leaderCases,       // conscription, name/tag, slogan/description, logo, disbanding
};
// Whether a player of `ownRank` may do `right` (on a member of `memberRank` where it names one).
bool allowed(Right right, double ownRank, double memberRank = 0);
bool canChangeRang(double ownRank, double memberRank);
bool canExcludeMember(double ownRank, double memberRank);
// The ranks the rank dialog offers: 1 up to the own rank.
std::vector<int> offeredRanks(double ownRank);
// A case record's `rang` gate: shown when it has none or the own rank reaches it.
bool caseShown(const nlohmann::json& caseRecord, double ownRank);
// The rules' text keys of ranks 1 up to `rank`, in order ("rang1Rule1" … "rang4Rule6").
std::vector<std::string> rankRuleKeys(int rank);

// --- pictures named by server values ---------------------------------------------------------------
// "images/alliance/interface/rangIcon<rank>.png" for a rank of 1 to 4, otherwise nothing.
std::optional<std::string> rankIcon(const nlohmann::json& rang);
// The logo sheet's frames of a {shield, blazon} pair: shield n is frame n, blazon n frame n + 15; a
// missing part is 1, and a part outside 1..15 is refused (nothing).
struct LogoFrames {
    int shield = 1;
    int blazon = 16;
};
std::optional<LogoFrames> logoFrames(const nlohmann::json& icon);

// --- texts of other players --------------------------------------------------------------------------
// At most `limit` whole UTF-8 characters of `text`.
std::string cutText(const std::string& text, long long limit);
// "[tag]name" (no blank), "[tag] name" with `blank`.
std::string tagged(const nlohmann::json& tag, const nlohmann::json& name, bool blank = false);

// --- requests whose answers must answer the latest of them -----------------------------------------
// The server's answers to one kind of request carry nothing that names the request, so the client
// counts them: an answer is applied only when it answers the latest request sent, and requests sent
// before `forget()` (a form or list left) are answered into nothing.
class LatestRequest {
public:
    void sent() { ++pending_; }
    // True when this answer is the one of the latest request still to be applied.
    bool answered();
    // Answers still to come are dropped when they arrive.
    void forget();
    bool inFlight() const { return pending_ > 0; }
    // The latest request went out again because its answer did not come: every earlier one counts
    // as lost, and the next answer is the latest's.
    void resent() {
        stale_ = 0;
        pending_ = 1;
    }

private:
    int pending_ = 0;
    int stale_ = 0;
};

// The name or tag field's uniqueness mark: free only when the server confirmed the latest edit's
// text; any edit clears it at once.
class UniqueMark {
public:
    // An edit leaving `text` (trimmed, cut to the limit): the mark is cleared; a text of 1 or more
    // characters is the one to ask about (returned), an empty one asks nothing.
    std::optional<std::string> edited(const std::string& text);
    // The answer {obj, result}: applied when it answers the latest request; true when applied.
    bool answered(bool result);
    // The form is left: answers still to come change no mark.
    void forget();
    bool isFree() const { return free_; }
    const std::string& checkedText() const { return asked_; }
    // The number of the latest request (0 before the first), and whether its answer is still to come.
    int latestAsk() const { return asks_; }
    bool awaiting() const { return awaitingLatest_; }
    // The latest request, unanswered, is sent again: only the answer to this one counts.
    void askedAgain();

private:
    LatestRequest requests_;
    int asks_ = 0;
    bool awaitingLatest_ = false;
    bool free_ = false;
    std::string asked_;
};

// --- the alliance badge --------------------------------------------------------------------------
// "ac" on the bottom bar's alliance button: helpable requests plus pending join requests, never below 0.
double allianceBadge(double helpable, double joinRequests);

// --- help on members' processes --------------------------------------------------------------------
struct HelpRequest {
    std::string type, id;
    nlohmann::json record;
    bool own = false;
};
// The requests of USER.alliance.process the help window lists, in the record's order: the player's own
// and the helpable ones (another member's, not yet helped, below its maximum).
std::vector<HelpRequest> shownHelpRequests(const nlohmann::json& alliance, const std::string& ownUserId);
// Only the helpable ones: what "help all" sends and the badges count.
std::vector<HelpRequest> helpableRequests(const nlohmann::json& alliance, const std::string& ownUserId);
// The help entry of "allianceGiveHelpProcess" for one request.
nlohmann::json helpEntry(const HelpRequest& request, const nlohmann::json& allianceId, const std::string& ownUserId);
// The kind text's key of a process type ("buildingHelpText" …); empty for a type never asked for.
std::string helpKindKey(const std::string& type);
inline constexpr double helpPointsMax = 20000;

// --- resource help -------------------------------------------------------------------------------
inline const char* const kHelpResources[] = {"1", "2", "3", "4", "5"};  // gold ("6") is never sent
// The largest load: the gross whose net after the tax is the house's count; 0 when the tax takes all.
double resourceHelpCap(double count, double taxPercent);
double resourceHelpTax(double load, double taxPercent);
// A slider's handle (0..100) for an amount; a range of 0 puts it at the start.
double sliderHandle(double amount, double range);
// The amounts after `changed` moved, cut so they fit under the cap: the others lose an even step
// first, then the changed one what is still over. The load is the sum of what is then sent.
struct LoadRule {
    std::map<std::string, double> amounts;
    double load = 0;
};
LoadRule applyLoadRule(std::map<std::string, double> amounts, const std::string& changed, double cap);
// Seconds of a resource-help march: 1 at the house's top level, else the straight distance in cells
// over the speed, rounded up.
double resourceHelpSeconds(bool houseAtTop, double dx, double dy, double speed);

// --- war blocks ----------------------------------------------------------------------------------
// How a slot is paid for: the slot item "13" held, else its gold price when the gold covers it.
enum class SlotPayment { none, coupon, gold };
SlotPayment slotPayment(double itemsHeld, const nlohmann::json& catalogEntry, double gold);
// The player takes part: he created or is the target of the block, brought troops, or has a march
// among its help marches.
bool takesPart(const nlohmann::json& block, const std::string& ownUserId, const nlohmann::json& marches);
struct WarButtons {
    bool join = true, openSlot = true, openAndJoin = true;  // enabled
};
WarButtons warButtons(const nlohmann::json& block, bool takesPart, SlotPayment payment);
// The participants' rows: the creator, the player, then the others by key as text.
std::vector<std::string> participantOrder(const nlohmann::json& armyInfo, const std::string& creatorId,
                                          const std::string& ownUserId);
// The timer bar's fill; a block whose end is its start is full.
double warTimerRatio(double startTime, double endTime, double currentTime);
// Free slots shown: opened less taken.
double freeSlots(const nlohmann::json& block);

// --- the list -----------------------------------------------------------------------------------------
// A page's entries in drawing order: by `power`, highest first (the sort is stable).
std::vector<nlohmann::json> byPower(const nlohmann::json& list);
// Whether the player holds a request or an invitation of alliance `allianceId` (ids as numbers).
bool hasInviteOf(const nlohmann::json& invites, const nlohmann::json& allianceId);
// The join button's title key of a list card: nothing when a request exists.
std::optional<std::string> joinButtonKey(const nlohmann::json& summary, const nlohmann::json& invites);
// Ids compared as numbers ("7", 7 and 7.0 are one).
bool sameId(const nlohmann::json& a, const nlohmann::json& b);

// --- the create form -------------------------------------------------------------------------------
inline constexpr long long nameLimit = 32, tagLimit = 3, sloganLimit = 128, descLimit = 128;
// What an edit leaves in a field: the trimmed text cut to the limit.
std::string fieldText(const std::string& typed, long long limit);
// "allianceCreate": both texts present and confirmed free.
bool canCreate(const std::string& name, const std::string& tag, const UniqueMark& nameMark, const UniqueMark& tagMark);

}  // namespace client::alliance
