#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/ProgressBarGroup.h"
#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace client {

// The pieces every screen builds that know the game: they read the player record, the game data,
// the process panel or the player's settings, so they live above the kit (which knows none of it).
// Each runs guarded under "GameDesignClass:<builder>", as the kit's own builders do, and builds with
// the kit object that owns what it makes (the screen or widget passed as `owner`).

// createProgressBarGroup: the process panel's row `progresses[progressType][progressId]`.
struct ProgressBarGroupOptions {
    std::string progressType, progressId;
};

// checkCurrentQuestForHelpArrow: the arrow over `group` when the recommended quest is in `quests`.
struct HelpArrowOptions {
    engine::Handle<engine::Group> group;
    std::optional<double> direction;  // 1 written back; -1 points it upwards
    std::optional<std::vector<double>> quests;
};

// createAskBuyByGoldPopup: `func` spends the gold, after the question when the player asked for it.
struct AskBuyByGoldOptions {
    std::optional<double> goldPrice;
    std::function<void()> func;
};

// A two-layer panel mirroring a running process: its timed bar, registered with the process panel,
// and the accelerate button that opens the speed-up list with the values of the moment of the tap.
engine::Handle<ProgressBarGroup> createProgressBarGroup(GameDesignClass& owner, const ProgressBarGroupOptions& options);

// Puts the bouncing arrow over `group` when the recommended quest is one of `quests` and gives it;
// the arrow's legs run on `owner`'s life (`owner.arrowTransition`). Nothing while the tutorial runs.
engine::Handle<engine::Image> checkCurrentQuestForHelpArrow(GameDesignClass& owner, HelpArrowOptions& options);
inline engine::Handle<engine::Image> checkCurrentQuestForHelpArrow(GameDesignClass& owner, HelpArrowOptions&& options) {
    return checkCurrentQuestForHelpArrow(owner, options);
}

// Asks before gold is spent when the player's setting says so, else spends at once. Without the
// popups to ask with, nothing is spent (reported).
void createAskBuyByGoldPopup(const AskBuyByGoldOptions& options);

}  // namespace client
