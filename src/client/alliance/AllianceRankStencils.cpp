// "aidm": an alliance officer gives a member a new rank, from 1 up to his own. The client's rank
// checks are a convenience; the server decides whether the change is allowed.
#include "client/alliance/AllianceRankStencils.h"
#include "client/uikit/ScreenMeasures.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/ports/Sound.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "engine/records/Bounded.h"

namespace client {
namespace {

using engine::records::at;
using engine::records::idText;
using engine::records::number;
using nlohmann::json;

// Opacities of a highlight that is not chosen and of the chosen one. The member's own rank gets a
// third value, 0.3, which taps never change.
constexpr double kHidden = 0.01, kSelected = 0.5;

struct RankChoice {
    // Holds the chosen rank, counted from 1; 0 means none is chosen yet.
    int currentAllianceIconId = 0;
    std::vector<engine::Handle<engine::Rect>> highlights;  // by rank − 1
};

// A tap on a rank's icon chooses it (the member's own rank stays unchosen); the leader's rank warns
// that the leadership goes with it.
bool rankIconTouched(RankChoice& state, int rank, int memberRank, engine::DisplayObject* node,
                     const engine::TouchEvent& event) {
    auto& input = stage().input();
    if (event.phase == engine::TouchPhase::began) {
        input.setFocus(node, event.id);
        return true;
    }
    if (event.phase != engine::TouchPhase::ended) return true;
    // Gives back the focus taken when the touch began.
    input.setFocus(nullptr, event.id);
    services().port<Sound>().playSound("buttonClick");
    // Returns before the state changes, so an earlier choice of another rank stays in force.
    if (rank == memberRank) return true;
    // The warning only informs: its button carries no action, and the choice below is made without
    // waiting for it.
    if (rank == 4) {
        PopupOptions warning;
        warning.mainTitle = translate("attention") + "!";
        warning.question = translate("giveLeaderRights");
        warning.buttons["1"] = {translate("ok"), {}};
        warning.bgAlpha = 0.7;
        warning.bgColor = {0, 0, 0, 1};
        PopupClass::create(std::move(warning));
    }
    // The old highlight is dimmed before the new one is lit. Tapping the chosen rank again
    // therefore ends lit; the other order would leave it hidden. Going from 1 to 3 dims entry 0
    // and lights entry 2, and the test for 0 prevents an index of −1.
    if (state.currentAllianceIconId > 0)
        if (auto* old = state.highlights[state.currentAllianceIconId - 1].get()) old->alpha = kHidden;
    state.currentAllianceIconId = rank;
    if (auto* chosen = state.highlights[rank - 1].get()) chosen->alpha = kSelected;
    return true;
}

// The button that sends the chosen rank, then runs the opener's `func` and closes the dialog.
void rankChangeButton(PopupClass& popup, const std::shared_ptr<RankChoice>& state, const json& member) {
    json p = {{"memberId", at(member, "userId")},
              {"allianceId", at(cell::userField("alliance"), "allianceId")},
              {"count", at(member, "count")},
              {"memberLogin", at(member, "login")}};
    // The popup is held weakly, because the button belongs to it and a strong pointer would make
    // the two keep each other alive.
    auto change = cell::button(popup, cell::Width::small, "change", popup.width / 2, popup.contentY, true, true,
                               [state, p, weak = popup.weak_from_this()]() mutable {
                                   // Read at the press, not when the button is made, since the
                                   // choice can change until then.
                                   p["newRang"] = state->currentAllianceIconId;
                                   cell::send("allianceChangeMemberRang", p);
                                   // The opener's `func` runs only after a change was sent: closing the
                                   // dialog without one leaves nothing to wait for.
                                   auto open = weak.lock();
                                   // From here `open` keeps the popup alive while `func` and
                                   // closeFunc run.
                                   if (!open) return;
                                   if (auto sent = open->dataActions.find("func");
                                       sent != open->dataActions.end() && sent->second)
                                       sent->second();
                                   if (open->closeFunc) open->closeFunc();
                               });
    popup.contentY += change->height() * change->yScale + popup.interlineIndent;
}

// {"userId": 12, "login": "Берта", "rang": 2, "count": 5}
void createPopupStencil_aidm(PopupClass& popup) {
    const double W = config_data._W;
    // popup.data must be set before this stencil runs, as it is read without a test. The parts are
    // then laid from top to bottom, each moving contentY down for the next.
    const auto& member = *popup.data;
    const int memberRank = static_cast<int>(engine::records::smallInteger(number(at(member, "rang"), 0)));
    const int ownRank =
        static_cast<int>(engine::records::smallInteger(number(at(cell::userField("alliance"), "userInfo", "rang"), 0)));

    if (auto text = stencil::centredText(popup, translate("memberHasRang", {idText(at(member, "login")), memberRank}),
                                         looks::popupQuestion()))
        text->name = "memberHasRang";
    stencil::centredText(popup, translate("chooseNewRang"), looks::popupHint());

    // Shared because the icon listeners and the button use it long after this function has
    // returned.
    auto state = std::make_shared<RankChoice>();
    const double iconHeight = headerHeight() / 2, gap = W * 0.03;
    auto row = popup.createGroup();
    popup.body()->insert(row);
    double x = 0;
    // With own rank 3 and a member of rank 1, three icons appear: 1 is marked as current, 2 is
    // chosen in advance and 3 stays hidden. For a member of rank 2, rank 1 is chosen in advance.
    for (int rank = 1; rank <= ownRank; ++rank) {
        auto highlight = popup.createRect({.group = row, .x = x, .y = 0, .anchor_x = 0, .anchor_y = 0,
                                           .alpha = kHidden, .width = iconHeight, .height = iconHeight});
        // Skipping a rank would shift the later entries, and highlights are found by rank − 1.
        if (!highlight) throw std::runtime_error("a rank highlight could not be made");
        highlight->setFillColor(1, 0, 0, 1);
        highlight->name = "rangHighlight" + std::to_string(rank);
        state->highlights.push_back(highlight);
        auto icon = popup.createImage({.group = row, .x = x, .y = 0, .anchor_x = 0, .anchor_y = 0,
                                       .scale = iconHeight, .scaleType = "y",
                                       .file = "images/alliance/interface/rangIcon" + std::to_string(rank) + ".png"});
        if (!icon) throw std::runtime_error("a rank icon could not be made");
        icon->name = "rangIcon" + std::to_string(rank);
        // Icons are scaled to a common height, so their widths may differ and are known only after
        // loading. The highlight, made first to lie beneath, is widened to fit here.
        highlight->setWidth(icon->width() * icon->xScale);
        x += icon->width() * icon->xScale + gap;
        if (rank == memberRank) {
            highlight->setFillColor(1, 1, 1, 1);
            highlight->alpha = 0.3;
        } else if (state->currentAllianceIconId == 0) {
            // Takes the first rank that is not the member's own.
            state->currentAllianceIconId = rank;
            highlight->alpha = kSelected;
        }
        // The icon lives inside the popup, so its listener cannot outlive the popup.
        icon->addTouchListener([state, rank, memberRank, node = icon.get()](const engine::TouchEvent& event) {
            return rankIconTouched(*state, rank, memberRank, node, event);
        });
    }
    // x ends with one gap too many, which is taken off before centring. Three icons 40 wide with
    // gaps of 10 give x = 150 and a true width of 140, so in a popup 600 wide the row starts at
    // 230. With no icons nothing is subtracted.
    row->x = popup.width / 2 - (x > 0 ? x - gap : 0) / 2;
    row->y = popup.contentY;
    popup.contentY += iconHeight + popup.interlineIndent;

    // Comes last so that the button lands below the icon row.
    rankChangeButton(popup, state, member);
}

}  // namespace

void registerAllianceRankPopupStencils(PopupStencilTable& table) { table.add("aidm", createPopupStencil_aidm); }

}  // namespace client
