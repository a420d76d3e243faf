/*
 * Works out tutorial progress, screen geometry and record lookups from the arguments alone.
 * Nothing is kept between calls, so they can run in any order and each result depends only on what
 * was passed in. The geometry mixes two systems: control boxes and speech spans count from the
 * screen's top-left corner, while holes and bands count from its centre, so most formulas begin
 * with a shift by half the screen. The lookups walk JSON maps and report "nothing found" as an
 * empty optional, an empty string or false.
 */
#include "client/tutorial/TutorialRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client::tutorial {

namespace records = engine::records;
using nlohmann::json;

// Only null or absence ends the tutorial: a stored 0 or false still counts as running. `contains`
// has to come before the indexing, because `[]` on a const object requires the key to exist.
bool running(const json& user) { return user.is_object() && user.contains("tutorialFlag") && !user["tutorialFlag"].is_null(); }

// A result of 0 is ambiguous: it comes from a stored 0 and also from a player whose tutorial is
// not running. `phaseLeft(0)` is true in both cases, so `running` is what tells them apart.
int storedCount(const json& user) {
    return running(user) ? static_cast<int>(records::smallInteger(records::number(user["tutorialFlag"]))) : 0;
}

bool phaseLeft(int count) { return count >= 0 && count < kPhases; }

// On a screen 800 wide, a control centred at stage x 500 gives a hole x of 100.
Hole holeOver(const engine::Bounds& control, double W, double H, double width, double height) {
    return {control.centre().x - W / 2, control.centre().y - H / 2, width, height};
}

Hole holeOver(const engine::Bounds& control, double W, double H) {
    return holeOver(control, W, H, control.width(), control.height());
}

// Top and bottom bands span the full width; left and right fill only the hole's height, so the
// bands never overlap. With W 800, H 600 and a 200 × 100 hole at (100, 0), the edges are 0, 200,
// -50 and 50: the top band is 800 × 250 centred at (0, -175), the left one 400 × 100 at (-200, 0).
std::array<Band, 4> darkBands(const Hole& hole, double W, double H) {
    // Clamping keeps a hole that sticks out from producing bands beyond the screen. `std::clamp`
    // needs its low bound not above the high one, so W and H must not be negative.
    const double left = std::clamp(hole.x - hole.width / 2, -W / 2, W / 2);
    const double right = std::clamp(hole.x + hole.width / 2, -W / 2, W / 2);
    const double top = std::clamp(hole.y - hole.height / 2, -H / 2, H / 2);
    const double bottom = std::clamp(hole.y + hole.height / 2, -H / 2, H / 2);
    const auto band = [](double x0, double y0, double x1, double y1) {
        return Band{(x0 + x1) / 2, (y0 + y1) / 2, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    };
    return {band(-W / 2, -H / 2, W / 2, top), band(-W / 2, bottom, W / 2, H / 2), band(-W / 2, top, left, bottom),
            band(right, top, W / 2, bottom)};
}

// `x0` and `y0` would put the building at the centre; the difference from the position actually
// allowed becomes the hole's offset. With `farmBgWidth` 1000, `koefX` 0.9, W 800 and `maxWidth`
// 1000, x0 is -500, farX is -200, x stops at -200 and `holeX` is 300.
Slide slideToBuilding(const SlideSizes& s, double koefX, double koefY) {
    const double x0 = -s.farmBgWidth * koefX + s.W / 2;
    const double y0 = -s.farmBgHeight * koefY + s.H / 2 - s.headerHeight;
    // The far edges hold the view back as the town's own drag does; so does the near edge (a target
    // above 0 would show what lies beyond the town's top-left corner).
    const double farX = -(s.maxWidth - s.W);
    const double farY = -(s.maxHeight - s.H + 0.128 * s.W + s.headerHeight);
    // A town narrower than the screen makes `farX` positive; the inner `min` turns that into 0, so
    // the town stays at its near edge.
    const double x = std::min(0.0, std::max(x0, std::min(0.0, farX)));
    const double y = std::min(0.0, std::max(y0, std::min(0.0, farY)));
    return {x, y, x - x0, y - y0};
}

std::optional<std::pair<std::string, std::string>> completedQuest(const json& gameData, const json& userQuests) {
    std::vector<std::string> categories;
    for (const auto& [id, category] : records::asMap(records::at(gameData, "empireQuests", "categories")).items())
        categories.push_back(id);
    // Text order is not numeric order: "10" sorts before "9".
    std::sort(categories.begin(), categories.end());
    for (const auto& category : categories) {
        const json& quests = records::asMap(records::at(userQuests, category));
        std::vector<std::string> ids;
        for (const auto& [id, quest] : quests.items()) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        for (const auto& id : ids) {
            const json& done = records::at(quests, id, "done");
            // A quest with a null `done` is passed over before the number is compared with 0, so
            // it cannot pass for a completed one.
            if (done.is_null()) continue;
            if (records::number(done, -1) == 0) return std::make_pair(category, id);
        }
    }
    return std::nullopt;
}

std::string speedUpItem(const json& accelerators, int type, std::optional<double> value) {
    const json* best = nullptr;
    double bestNumber = 0;
    for (const auto& [id, item] : records::asMap(accelerators).items()) {
        if (records::number(records::at(item, "type")) != type) continue;
        if (records::number(records::at(item, "shopAvailableFlag")) != 1) continue;
        if (value && records::number(records::at(item, "value")) != *value) continue;
        const double number = records::number(records::at(item, "number"));
        // The strict comparison keeps the earlier item on a tie: among numbers 3, 1, 1 the first 1
        // wins.
        if (!best || number < bestNumber) {
            best = &item;
            bestNumber = number;
        }
    }
    return best ? records::idText(records::at(*best, "id")) : std::string();
}

// False covers two cases: the march is on its way back, or no record exists under that id.
bool marchOutbound(const json& marches, const std::string& marchId) {
    const json& march = records::at(marches, marchId);
    return march.is_object() && !records::isSet(records::at(march, "retrieveMarchFlag"));
}

// With H 600, a hole 100 high at y 0 spans 250 to 350. A speech from 200 to 300 under a bar ending
// at 50 has 200 of room above and 250 below, so it goes below, to 350 + (250 - 100) / 2 = 425.
std::optional<double> speechTop(const Span& speech, const Hole& hole, double H, double barBottom) {
    const double holeTop = H / 2 + hole.y - hole.height / 2, holeBottom = holeTop + hole.height;
    // Merely touching edges do not count as overlap. Only the vertical extent matters; a speech
    // beside the hole at the same height still moves.
    const bool overHole = speech.bottom > holeTop && speech.top < holeBottom;
    if (!overHole && speech.top >= barBottom) return std::nullopt;
    const double height = speech.bottom - speech.top;
    // The room above the hole and below it, from `ceiling` down to the screen's bottom edge.
    const auto place = [&](double ceiling, bool atEdge) -> std::optional<double> {
        const double aboveTop = ceiling, above = std::max(0.0, holeTop - ceiling);
        // When the hole ends above the ceiling, the lower room starts at the ceiling instead, so
        // the speech cannot land under the bar.
        const double belowTop = std::max(ceiling, holeBottom), below = std::max(0.0, H - belowTop);
        const bool up = above >= below;
        const double top = up ? aboveTop : belowTop, room = up ? above : below;
        if (height <= room) return top + (room - height) / 2;
        if (!atEdge) return std::nullopt;
        return up ? 0.0 : H - height;
    };
    if (const auto top = place(std::max(0.0, barBottom), false)) return top;
    // This second try always yields a top, since `atEdge` replaces the empty result. In the
    // example above, a speech 260 high fits neither room; from ceiling 0 both rooms are 250, the
    // tie goes up, and it lands at 0, covering the hole's first 10 units.
    return place(0, true);
}

std::optional<std::string> acceptedLogin(const nlohmann::json& answer) {
    if (!answer.is_object()) return std::nullopt;
    const auto login = answer.find("login");
    if (login == answer.end() || !login->is_string()) return std::nullopt;
    const std::string& name = login->get_ref<const std::string&>();
    // The blanks are only tested, not removed: " Rex " is accepted and returned with its spaces.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    return name;
}

}  // namespace client::tutorial
