/*
 * Draws the process panel from the rows that ProgressTimersMenuClass holds and hands touches back
 * to it. draw() brings `rows` in line with the panel: pictures of gone rows are dropped, those of
 * new rows made, then places, opacities and buttons are set, while drawValues() copies only the
 * numbers. The clip follows the bottom strip every frame, so moving the strip alone uncovers or
 * covers the list. Presses go to pressRowButton() and progressMenuOpenButtonListener() of the
 * panel, and the resulting changes come back through draw() and moveStrip().
 */
#include "client/hud/ProcessPanelView.h"

#include <set>
#include <vector>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/FitText.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/WindowCover.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"

namespace client {

namespace {
using Button = ProgressTimersMenuClass::Button;
const Colour kBlack{0, 0, 0};
}  // namespace

// Runs inside the panel's own constructor, before its rows are rebuilt. Of the panel it reads only
// rowHeight, through stripY(), so that must be set by then.
ProcessPanelView::ProcessPanelView(ProgressTimersMenuClass& panel) : panel_(panel) {
    const double W = config_data._W, H = config_data._H;
    const double x = W * 0.41, width = W * 0.796;
    top = W * 0.245;
    topHeight = W * 0.017;
    const double bodyHeight = H - W * 0.421 - W * 0.245;
    // The list spans the top picture, the body and the strip's height. With W 640 and H 960 these
    // are 10.88, 533.76 and 25.6, together 570.24.
    listHeight = topHeight + bodyHeight + W * 0.04;

    ui.group = createGroup();
    if (globalGroup[1].alive()) {
        // In a holder of its own under the menus, whose windows hide it while they cover it.
        ui.beneathWindows = stage().newGroup(globalGroup[1].get());
        ui.beneathWindows->insert(ui.group);
        WindowCover::beneath(ui.beneathWindows);
    }
    // Stays hidden until draw() finds that the panel has rows to show.
    ui.group->isVisible = false;
    // Touches on the card never reach the town or the map below.
    ui.group->addTouchListener([](const engine::TouchEvent&) { return true; });

    auto& stage = client::stage();
    ui.maskGroup = stage.newContainer(ui.group.get(), W * 0.9, topHeight);
    ui.maskGroup->x = x;
    ui.maskGroup->y = top;
    // Anchored at its top edge, so a change of height moves only the lower edge.
    ui.maskGroup->anchorY = 0;
    ui.maskContent = stage.newGroup(ui.maskGroup.get());
    ui.topBg = createImage({.group = ui.maskContent, .x = x, .y = top, .anchor_y = 0, .scale_x = width,
                            .scale_y = topHeight, .file = "images/progressMenu/topBg.png"});
    ui.centerBg = createImage({.group = ui.maskContent, .x = x, .y = top + topHeight, .anchor_y = 0, .scale_x = width,
                               .scale_y = bodyHeight, .file = "images/progressMenu/centerBg.png"});
    ui.progressMenuScroll = createScrollView(
        {.left = W * 0.012, .top = top, .width = W, .height = listHeight, .hideBackground = true, .hideScrollBar = false});
    if (ui.progressMenuScroll.alive()) ui.maskContent->insert(ui.progressMenuScroll);

    ui.bottomBgGroup = stage.newGroup(ui.group.get());
    ui.bottomBg = createImage({.group = ui.bottomBgGroup, .x = x, .y = 0, .anchor_y = 0, .scale_x = width,
                               .scale_y = W * 0.04, .file = "images/progressMenu/bottomBg.png"});
    ui.triangl = createImage({.group = ui.bottomBgGroup, .x = W * 0.06, .y = W * 0.02, .scale = W * 0.053,
                              .scaleType = "x", .rotate = 180, .file = "images/progressMenu/triangl.png"});
    if (ui.bottomBg.alive())
        ui.bottomBg->addTouchListener([this](const engine::TouchEvent& event) {
            if (event.phase == engine::TouchPhase::ended) panel_.progressMenuOpenButtonListener();
            return true;
        });
    ui.bottomBgGroup->y = stripY(0);
    followStrip();
    // The strip is moved by a transition, so its place is read anew on each frame rather than
    // reported.
    everyFrame([this](int64_t) { followStrip(); });
}

// The strip's y below that many rows. With W 640 the top is 156.8, the top picture 10.88 and a row
// 49.92 high, so two rows give 267.52.
double ProcessPanelView::stripY(int rowsShown) const {
    return top + topHeight + rowsShown * panel_.rowHeight;
}

// The clip ends where the strip is, also while the strip moves.
void ProcessPanelView::followStrip() {
    // The frame callback may find these pictures already removed.
    if (!ui.maskGroup.alive() || !ui.bottomBgGroup.alive()) return;
    const double height = std::max(1.0, ui.bottomBgGroup->y - top);
    ui.maskGroup->setHeight(height);
    // The content is shifted back by the clip's own centre, so that its children can be placed in
    // screen coordinates. The centre sinks as the clip grows, so without a new offset each time
    // the list would slide along with the strip: top 156.8 and height 110.72 give y -212.16.
    ui.maskContent->x = -ui.maskGroup->x;
    ui.maskContent->y = -(top + height / 2);
}

// The button captures the row's key, not the row, so a press looks up whatever row holds the key
// at that time.
engine::Handle<KitButton> ProcessPanelView::makeButton(const std::string& type, const std::string& id,
                                                      const std::string& file, const std::string& label, bool white) {
    const double W = config_data._W;
    auto button = createButton({.x = W * 0.701,
                                .scale = W * 0.186,
                                .scaleType = "x",
                                .defaultFile = file,
                                .overFile = "images/progressMenu/btn_pressed.png",
                                .title = translate(label),
                                .fontSize = 21,
                                .labelColor = white ? looks::lightLabel : looks::darkLabel,
                                .onEvent = bound([this, type, id](const engine::TouchEvent& event) {
                                    // Row buttons act as the touch begins.
                                    if (event.phase == engine::TouchPhase::began) panel_.pressRowButton(type, id);
                                })});
    if (button.alive() && ui.progressMenuScroll.alive()) ui.progressMenuScroll->insert(button);
    // A label wider than the picture ("Бесплатно") is scaled down inside it.
    if (button.alive() && button->_label.alive() && button->_view.alive())
        fitTextWidth(*button->_label, 0.9 * button->_view->width() * button->_view->xScale);
    return button;
}

void ProcessPanelView::makeRow(const std::string& type, const std::string& id) {
    // Not tested for null: draw() calls this only for keys it has just found in the panel.
    const auto* row = panel_.row(type, id);
    RowParts parts;
    parts.bar = ProgressBarClass::create(processBarLook({.id = id,
                                                         .maxValue = row->maxValue,
                                                         .currentValue = row->currentValue,
                                                         .needTimer = true,
                                                         .needDesc = true,
                                                         .desc = {row->mainDesc, row->secondDesc, row->shownDesc},
                                                         .newProgress = NewProgress::yes,
                                                         .progressBarType = type}));
    if (parts.bar && ui.progressMenuScroll.alive()) {
        ui.progressMenuScroll->insert(parts.bar->interface.group);
        // Placed by its centre: a left margin of 0.015 plus half of a width of 0.589, which is
        // 198.08 on a screen 640 wide.
        parts.bar->interface.group->x = config_data._W * (0.015 + 0.589 / 2);
        // The time left is drawn over the type's icon, which may reach into it.
        if (parts.bar->interface.timerTitle) parts.bar->interface.timerTitle->toFront();
    }
    // These three are made once from the row's flags. The speed-up button is left to draw(),
    // because it is remade when the row turns free.
    if (row->help) parts.help = makeButton(type, id, "images/progressMenu/btn-help.png", textKey("help"), true);
    if (row->info) parts.info = makeButton(type, id, "images/progressMenu/btn-help.png", textKey("info"), false);
    if (row->gotoMap) parts.gotoMap = makeButton(type, id, "images/progressMenu/btn-help.png", textKey("goto"), true);
    rows[{type, id}] = std::move(parts);
}

void ProcessPanelView::changeDescription(const std::string& type, const std::string& id) {
    const auto* row = panel_.row(type, id);
    auto found = rows.find({type, id});
    // A row without pictures yet needs nothing here, since makeRow() will read its new texts.
    if (row && found != rows.end() && found->second.bar) found->second.bar->changeDescription(row->mainDesc, row->secondDesc);
}

// Works from `rows` alone, as the panel has erased its own row before it calls this. An unknown
// key does nothing.
void ProcessPanelView::dropRow(const std::string& type, const std::string& id) {
    auto found = rows.find({type, id});
    if (found == rows.end()) return;
    RowParts& parts = found->second;
    if (parts.bar) parts.bar->remove();
    for (auto* button : {&parts.accelerator, &parts.help, &parts.info, &parts.gotoMap})
        if (button->alive()) (*button)->removeSelf();
    rows.erase(found);
}

void ProcessPanelView::drawValues() {
    for (auto& [key, parts] : rows) {
        const auto* row = panel_.row(key.first, key.second);
        if (!row || !parts.bar) continue;
        parts.bar->maxValue = row->maxValue;
        parts.bar->currentValue = row->currentValue;
        parts.bar->inProgress = row->inProgress;
    }
}

void ProcessPanelView::draw() {
    guard("ProgressTimersMenuClass:draw", [&] {
        std::set<std::pair<std::string, std::string>> present;
        for (const auto& [type, ofType] : panel_.progresses)
            for (const auto& [id, row] : ofType) present.insert({type, id});
        // Collected first, because dropRow() erases from the map this loop walks.
        std::vector<std::pair<std::string, std::string>> gone;
        for (const auto& [key, parts] : rows)
            if (!present.count(key)) gone.push_back(key);
        for (const auto& [type, id] : gone) dropRow(type, id);
        for (const auto& key : present)
            if (!rows.count(key)) makeRow(key.first, key.second);

        for (auto& [key, parts] : rows) {
            // Both passes above are done, so each key here has a row in the panel and the pointer
            // can be followed.
            const auto& row = *panel_.row(key.first, key.second);
            // The speed-up button turns into the free one (and never back).
            if (row.accelerator && (!parts.accelerator.alive() || parts.acceleratorIsFree != row.free)) {
                if (parts.accelerator.alive()) parts.accelerator->removeSelf();
                parts.accelerator = row.free
                    ? makeButton(key.first, key.second, "images/progressMenu/btn-free.png", textKey("accelerateFree"), false)
                    : makeButton(key.first, key.second, "images/progressMenu/btn-accelerator.png", textKey("accelerate"), false);
                parts.acceleratorIsFree = row.free;
            }
            if (parts.bar) {
                auto& group = *parts.bar->interface.group;
                group.y = row.y;
                // A hidden row keeps its pictures and is only made transparent.
                group.alpha = row.hidden ? 0 : 1;
            }
            // The row's buttons lie at the same x, one over the other, and opacity picks the one
            // that is seen.
            auto place = [&](engine::Handle<KitButton>& button, bool shown) {
                if (!button.alive()) return;
                button->y = row.y;
                button->alpha = shown ? 1 : 0;
            };
            place(parts.accelerator, row.shown == Button::accelerator || row.shown == Button::free);
            place(parts.help, row.shown == Button::help);
            place(parts.info, row.shown == Button::info);
            place(parts.gotoMap, row.shown == Button::gotoMap);
        }
        drawValues();

        ui.group->isVisible = panel_.shown;
        if (!panel_.shown) return;
        // While moveStrip() is running, the strip belongs to its transition, and setting it here
        // would make it jump.
        if (!move_) ui.bottomBgGroup->y = stripY(panel_.rowsShown);
        followStrip();
        if (ui.triangl.alive()) {
            ui.triangl->alpha = panel_.arrowAlpha;
            // moveStrip() only adds half turns (180, 360, 540), so a closed panel is brought back
            // to 180 here.
            if (panel_.close) ui.triangl->rotation = 180;
        }
        // Locked while closed or while the rows fit. With a list 570.24 high and rows of 49.92, 11
        // rows (549.12) stay locked and 12 (599.04) scroll.
        if (ui.progressMenuScroll.alive())
            ui.progressMenuScroll->setIsLocked(panel_.close || panel_.progressCount * panel_.rowHeight < listHeight);
    });
}

void ProcessPanelView::showDescription(int n) {
    for (auto& [key, parts] : rows)
        if (parts.bar) parts.bar->animateDescription(n);
}

void ProcessPanelView::moveStrip(int rowsShown) {
    if (ui.triangl.alive()) ui.triangl->rotation += 180;
    // Back to the first row, so that a closing panel ends on its top rows and not on the middle of
    // the list.
    if (ui.progressMenuScroll.alive()) ui.progressMenuScroll->scrollToPosition({.y = 0, .time = 1});
    move_ = transition(ui.bottomBgGroup.lock(), {{engine::TweenProperty::Y, stripY(rowsShown)}},
                       {.timeMs = 200, .onComplete = [this, rowsShown] {
                            // Clearing the id gives the strip back to draw(). If the panel's own
                            // 200 ms timer fires first, its draw() skips the strip and the place
                            // is set here.
                            move_ = 0;
                            ui.bottomBgGroup->y = stripY(rowsShown);
                        }});
}

void ProcessPanelView::fade(bool in) {
    if (!panel_.shown) return;
    // Two fades at once would pull the opacity in opposite directions.
    if (fade_) stage().loop().transitions().cancel(fade_);
    fade_ = transition(ui.group.lock(), {{engine::TweenProperty::Alpha, in ? 1.0 : 0.0}},
                       {.timeMs = 700, .onComplete = [this] { fade_ = 0; }});
}

void ProcessPanelView::showOpaque() {
    if (!ui.group.alive() || !ui.group->isVisible) return;
    if (fade_) stage().loop().transitions().cancel(fade_);
    fade_ = 0;
    ui.group->alpha = 1;
}

}  // namespace client
