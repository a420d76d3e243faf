#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/display/Bounds.h"

// The tutorial's decisions that read only numbers and records: no display, no server.
namespace client::tutorial {

// The number of phases; a stored count of 24 means the tutorial is over.
inline constexpr int kPhases = 24;
// The hidden corner's side (display units, whatever the screen's size) and how long it is held.
inline constexpr double kCornerSide = 100;
inline constexpr int64_t kCornerHoldMs = 2500;
// How long a catcher's request may stay unanswered before its hole is placed again (the busy
// overlay's own time-out).
inline constexpr int64_t kAnswerWaitMs = 5000;
// How long phase 7 waits for a completed quest to arrive before it goes on without the claim.
inline constexpr int64_t kQuestWaitMs = 10000;

// `tutorialFlag` of the player record: present (and not null) while the tutorial runs.
bool running(const nlohmann::json& user);
// The stored count read as a number (0 when absent).
int storedCount(const nlohmann::json& user);
// Whether a phase after the stored count is left (a count of 0 to 23).
bool phaseLeft(int count);

// A hole: its centre as an offset from the centre of the screen, and its size.
struct Hole {
    double x = 0, y = 0, width = 500, height = 500;
    bool operator==(const Hole&) const = default;
};
// A hole of that size centred on a control's box (stage coordinates) on a W × H screen.
Hole holeOver(const engine::Bounds& control, double W, double H, double width, double height);
// A hole exactly over the control's box.
Hole holeOver(const engine::Bounds& control, double W, double H);
// The four dark bands around a hole that cover the rest of a W × H screen: top, bottom, left, right,
// each as a box in coordinates centred on the screen.
struct Band {
    double x = 0, y = 0, width = 0, height = 0;
};
std::array<Band, 4> darkBands(const Hole& hole, double W, double H);

// Where the speech popup, spanning `top` to `bottom` on a screen H high, moves so that it leaves the
// hole clear and stays below `barBottom` (the bottom of the screen's top bar): the top it moves to, or
// nothing when it leaves both clear where it is. It goes to the side of the hole with more room between
// the bar and the screen's bottom edge, in the middle of that room. Where it does not fit there, the bar
// gives way: the side with more room from the screen's top edge, in its middle, else at its edge.
struct Span {
    double top = 0, bottom = 0;
};
std::optional<double> speechTop(const Span& speech, const Hole& hole, double H, double barBottom = 0);

// The slide of the town to a building (phases 2 and 9): the slide group's target, and where the
// building then lies as an offset from the centre of the screen (the part of the slide that the
// town's edges held back).
struct Slide {
    double x = 0, y = 0;
    double holeX = 0, holeY = 0;
};
struct SlideSizes {
    double farmBgWidth, farmBgHeight, maxWidth, maxHeight, W, H, headerHeight;
};
Slide slideToBuilding(const SlideSizes& sizes, double koefX, double koefY);

// The first completed quest whose trophies are not taken ({categoryId, questId}): categories of the
// game data in text order, then the player's quests of that category in text order, the first with
// `done` 0.
std::optional<std::pair<std::string, std::string>> completedQuest(const nlohmann::json& gameData,
                                                                  const nlohmann::json& userQuests);

// The speed-up item of the lesson: the first of `accelerators` by `number` with that `type`,
// `shopAvailableFlag` 1 and, when asked, that `value`; its id as text, empty when there is none.
std::string speedUpItem(const nlohmann::json& accelerators, int type, std::optional<double> value = std::nullopt);

// The king's name a `setHeroLoginInTutorialResponse` accepts: its `login` when that is a text that is
// not empty (after trimming blanks), else nothing (a refusal, or an answer that names no one).
std::optional<std::string> acceptedLogin(const nlohmann::json& answer);

// The march row's march counts as outbound while its record has no `retrieveMarchFlag`.
bool marchOutbound(const nlohmann::json& marches, const std::string& marchId);

}  // namespace client::tutorial
