/*
 * Builds message boxes out of display objects and keeps a record of each open one in shown_,
 * oldest first. show() draws a new alert into the shared overlay group and stores its id, group
 * and callback. A tap on a button, press() and cancel() all end in close(), where the record is
 * dropped, the group removed and the callback run if there is an answer.
 */
#include "engine/widgets/Alerts.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace engine {

namespace {
constexpr double kPanelShare = 0.8;  // of the stage's width
constexpr double kPadding = 24;
constexpr double kTitleSize = 30, kMessageSize = 24, kButtonTextSize = 26;
constexpr double kButtonHeight = 64, kButtonGap = 12;
}  // namespace

Alerts::Alerts(Stage& stage) : stage_(stage) {
    overlay_ = stage_.newGroup();
    overlay_->name = "alertOverlay";
    // The listener captures this, so its id is kept for the destructor, which must unregister it
    // before the object goes.
    frameListener_ = stage_.loop().onFrame([this](int64_t) { keepOnTop(); });
}

Alerts::~Alerts() {
    stage_.loop().removeFrameListener(frameListener_);
    if (Group* overlay = overlay_.get()) overlay->removeSelf();
}

void Alerts::keepOnTop() {
    Group* overlay = overlay_.get();
    if (!overlay || overlay->parent() != &stage_.root()) return;
    const auto& siblings = stage_.root().children();
    // Looks at the last child first, so the tree is reordered only when something else was put in
    // front.
    if (!siblings.empty() && siblings.back().get() != overlay) overlay->toFront();
}

AlertId Alerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                     Listener onComplete) {
    if (buttons.empty()) buttons.push_back("OK");
    // Ids count up and are not reused, so a late tap or cancel with an old id finds no record in
    // close().
    const AlertId id = nextId_++;
    const double stageW = stage_.width(), stageH = stage_.height();
    const double panelW = stageW * kPanelShare, inner = panelW - 2 * kPadding;

    Handle<Group> alert = stage_.newGroup(overlay_.get());
    alert->name = "alert";
    Handle<Rect> backdrop = stage_.newRect(alert.get(), stageW, stageH);
    backdrop->x = stageW / 2;
    backdrop->y = stageH / 2;
    backdrop->setFillColor(0, 0, 0, 0.45);
    backdrop->addTouchListener([](const TouchEvent&) { return true; });
    backdrop->addTapListener([](const TapEvent&) { return true; });

    Handle<Text> titleText =
        stage_.newText(alert.get(), TextOptions{title, "bold", kTitleSize, inner, 0, TextAlign::Center});
    Handle<Text> messageText =
        stage_.newText(alert.get(), TextOptions{message, "", kMessageSize, inner, 0, TextAlign::Center});
    // Two buttons share a row; more are stacked, as phones lay them out.
    const bool row = buttons.size() <= 2;
    // On a stage 400 wide the panel is 320 and inner 272, so two buttons get (272 - 12) / 2 = 130
    // each. The list is never empty here, so the division holds.
    const double buttonW = row ? (inner - kButtonGap * (buttons.size() - 1)) / buttons.size() : inner;
    // Every stacked button brings a gap and the last one is taken off: three give 3 * 76 - 12 =
    // 216.
    const double buttonsH = row ? kButtonHeight : buttons.size() * (kButtonHeight + kButtonGap) - kButtonGap;
    const double panelH =
        kPadding + titleText->height() + kPadding / 2 + messageText->height() + kPadding + buttonsH + kPadding;

    // The panel's height depends on the measured texts, so it is made after them and has to be
    // sent behind them.
    Handle<RoundedRect> panel = stage_.newRoundedRect(alert.get(), panelW, panelH, 18);
    panel->x = stageW / 2;
    panel->y = stageH / 2;
    panel->setFillColor(0.96, 0.96, 0.97);
    panel->toBack();
    // Must follow the panel's toBack(): the other order would leave the panel behind the dimming
    // backdrop.
    backdrop->toBack();

    // The upper edge of the next item, moved down as each is placed; anchorY 0 hangs the texts
    // from it.
    double top = stageH / 2 - panelH / 2 + kPadding;
    titleText->x = stageW / 2;
    titleText->anchorY = 0;
    titleText->y = top;
    titleText->setFillColor(0.1, 0.1, 0.12);
    top += titleText->height() + kPadding / 2;
    messageText->x = stageW / 2;
    messageText->anchorY = 0;
    messageText->y = top;
    messageText->setFillColor(0.2, 0.2, 0.22);
    top += messageText->height() + kPadding;

    for (size_t i = 0; i < buttons.size(); ++i) {
        const int index = int(i) + 1;
        Handle<Group> button = stage_.newGroup(alert.get());
        button->name = kButtonNamePrefix + std::to_string(index);
        // Buttons are placed by their centres: with the 400 wide stage, two sit at x 129 and 271.
        button->x = row ? stageW / 2 - inner / 2 + buttonW / 2 + i * (buttonW + kButtonGap) : stageW / 2;
        button->y = top + kButtonHeight / 2 + (row ? 0 : i * (kButtonHeight + kButtonGap));
        Handle<RoundedRect> face = stage_.newRoundedRect(button.get(), buttonW, kButtonHeight, 12);
        face->setFillColor(0.2, 0.45, 0.85);
        Handle<Text> label = stage_.newText(button.get(), TextOptions{buttons[i], "bold", kButtonTextSize});
        label->setFillColor(1, 1, 1);
        // Captures the id, not the record, because records move when shown_ grows or shrinks.
        button->addTapListener([this, id, index](const TapEvent&) {
            close(id, index);
            return true;
        });
    }
    shown_.push_back(Shown{id, alert, std::move(onComplete)});
    // Brings the overlay to the front now instead of at the next frame.
    keepOnTop();
    return id;
}

bool Alerts::isShown(AlertId id) const {
    return std::any_of(shown_.begin(), shown_.end(), [id](const Shown& s) { return s.id == id; });
}

void Alerts::cancel(AlertId id) { close(id, 0); }

bool Alerts::press(int buttonIndex) {
    if (shown_.empty()) return false;
    Group* alert = shown_.back().group.get();
    // The lookup by name is also the range check: index 0 or one past the last button matches
    // nothing and gives false.
    if (!alert || !alert->findByName(kButtonNamePrefix + std::to_string(buttonIndex))) return false;
    close(shown_.back().id, buttonIndex);
    return true;
}

// Index 0 closes without an answer.
void Alerts::close(AlertId id, int buttonIndex) {
    auto it = std::find_if(shown_.begin(), shown_.end(), [id](const Shown& s) { return s.id == id; });
    if (it == shown_.end()) return;
    // The record is moved out and erased before the callback runs, so the callback may call show()
    // or cancel() and change shown_ freely, and it already sees this alert as closed.
    Shown closing = std::move(*it);
    shown_.erase(it);
    if (Group* group = closing.group.get()) group->removeSelf();
    if (buttonIndex > 0 && closing.onComplete) closing.onComplete(buttonIndex);
}

}  // namespace engine
