/*
 * Builds a bar from a back picture and a masked group holding the front and the fill, then shows
 * progress by sliding the full-width fill under the fixed mask instead of resizing it.
 * Construction runs in order: pictures first, then the text, the descriptions and the icon, since
 * the later ones are placed from the sizes of the earlier. A timer bar calls setValue on itself
 * each frame from currentValue and maxValue; for other bars the owner calls it. Positions are
 * measured from the back's centre, and offset_ is the shift shared by front, fill and mask.
 */
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"
#include "engine/records/Bounded.h"

namespace client {

namespace {
double shownWidth(const engine::Handle<engine::Image>& image) { return image ? image->width() * image->xScale : 0; }
double shownHeight(const engine::Handle<engine::Image>& image) { return image ? image->height() * image->yScale : 0; }

// Sizes a picture to a width, keeping its aspect.
void fitWidth(engine::Image& image, double width) {
    // A picture 400 wide fitted to 100 gets the scale 0.25 on both axes; one without width gets 1,
    // which avoids a division by zero.
    const double natural = image.width();
    image.xScale = image.yScale = natural > 0 ? width / natural : 1;
}
}  // namespace

ProgressBarOptions processBarLook(ProgressBarOptions options) {
    // With _W at 1000 the back becomes 589 wide and the front 356. These six fields overwrite what
    // the caller set; the others pass through unchanged.
    options.backScale = 0.589;
    options.frontScale = 0.356;
    options.back = "images/progressBar/back1.png";
    options.front = "images/progressBar/front1.png";
    options.progress = "images/progressBar/progress1.png";
    options.mask = "images/progressBar/mask1.png";
    return options;
}

std::shared_ptr<ProgressBarClass> ProgressBarClass::create(const ProgressBarOptions& options) {
    return guard("ProgressBarClass:__construct", [&]() -> std::shared_ptr<ProgressBarClass> {
        // The constructor is private and so out of reach for make_shared, hence the plain new.
        std::shared_ptr<ProgressBarClass> bar(new ProgressBarClass());
        bar->__construct(options);
        return bar;
    });
}

void ProgressBarClass::__construct(const ProgressBarOptions& options) {
    id = options.id;
    maxValue = options.maxValue;
    currentValue = options.currentValue;
    needTimer = options.needTimer;
    needRatio = options.needRatio;
    needNumber = options.needNumber;
    needPercents = options.needPercents;
    needDesc = options.needDesc;
    desc = options.desc;
    newProgress = options.newProgress;
    scale = options.scale;
    backScale = options.backScale.value_or(scale);
    frontScale = options.frontScale.value_or(scale);
    inProgress = true;

    auto group = std::make_shared<KitGroup>();
    // The bar starts on the stage root and stays there until its owner inserts the group
    // elsewhere.
    interface.group = stage().root().insert(group);
    RootClass::interface = Interface{interface.group};

    createBar(options);
    // The timer wins over the other texts, and only a timer bar refreshes itself.
    if (needTimer) {
        createTimer();
        // Capturing the bare this is possible because everyFrame ties the listener to this
        // object's life, which ends in remove or at the latest in the destructor.
        everyFrame([this](int64_t) { enterFrame(); });
    } else if (needRatio || needNumber || needPercents) {
        createProgressText();
    }
    if (needDesc) createDescription();
    // Comes after the text because the icon's room is measured up to the timer's left edge. Four
    // process types get no icon.
    if (options.progressBarType) {
        const std::string& type = *options.progressBarType;
        if (type != ids::process::bonusItem && type != ids::process::godsHelp && type != ids::process::ritualsRenewal &&
            type != ids::process::execution)
            addTypeImage(type);
    }
}

void ProgressBarClass::createBar(const ProgressBarOptions& options) {
    guard("ProgressBarClass:createBar", [&] {
        auto& stage = client::stage();
        auto* group = interface.group.get();
        interface.barGroup = stage.newGroup(group);
        interface.barMaskGroup = stage.newGroup(group);

        const double W = config_data._W;
        // The shift moves the front towards the right end of the back. With _W at 1000 and the
        // process bar's scales it is 294.5 - 178 - 13.9 = 102.6, which leaves 13.9 between the two
        // right edges; the mini look moves it another 10.5 to the left.
        if (newProgress == NewProgress::yes)
            offset_ = W * backScale / 2 - W * frontScale / 2 - W * backScale * 0.04 * backScale;
        else if (newProgress == NewProgress::mini)
            offset_ = W * backScale / 2 - W * frontScale / 2 - W * backScale * 0.04 * backScale - W * 0.0105;
        else
            offset_ = 0;

        auto back = newKitImage(interface.barGroup.get(), options.back);
        fitWidth(*back, W * backScale);
        interface.back = back;
        // Both pictures go into the masked group, the fill second and so above the front. Only the
        // framed look then lifts the front back over the fill.
        for (auto* slot : {&interface.front, &interface.progress}) {
            auto image = newKitImage(interface.barMaskGroup.get(),
                                     slot == &interface.front ? options.front : options.progress);
            fitWidth(*image, W * frontScale);
            image->x = offset_;
            *slot = image;
        }
        const bool framed = newProgress == NewProgress::no;
        if (framed) interface.front->toFront();

        const std::string& maskPath = options.mask;
        if (!stage.assets().resolve(maskPath)) throw std::invalid_argument("mask path refused: " + engine::records::quoted(maskPath));
        interface.barMaskGroup->setMask(stage.assets().image(maskPath));
        auto* mask = interface.barMaskGroup->mask();
        // The mask takes the front's scale and shift and stays there; when setValue moves the
        // fill, whatever slides out from under the mask is not drawn.
        mask->xScale = mask->yScale = interface.front->xScale;
        mask->x = offset_;
        mask->y = 0;
    });
}

// The front's left edge, from the back's centre: with a shift of 102.6 and a front 356 wide it is
// 102.6 - 178 = -75.4.
double ProgressBarClass::frontLeft() const { return offset_ - shownWidth(interface.front) / 2; }

engine::Handle<engine::Text> ProgressBarClass::makeText(const std::string& text, double size) {
    engine::TextOptions options;
    options.text = text;
    options.font = config_data.gameFont;
    options.fontSize = size;
    auto title = stage().newText(interface.group.get(), options);
    title->setFillColor(0, 0, 0);
    // Anchored at its right edge, the text grows leftwards, away from the front.
    title->anchorX = 1;
    title->x = frontLeft() - config_data._W * 0.008;
    title->y = 0;
    return title;
}

// Stores the place and size from which setValue later positions the text, so it has to run once
// the text's font size and x are final.
void ProgressBarClass::rememberTextPlace() {
    auto* title = interface.timerTitle.get();
    cWidth = title->width();
    sLen = string::length(title->text());
    xStart = title->x;
}

std::string ProgressBarClass::progressText(bool percentRoundedUp) const {
    if (needTimer) return string::timeFormat(maxValue - currentValue);
    if (needRatio) return engine::records::numberText(currentValue) + " / " + engine::records::numberText(maxValue);
    if (needNumber) return engine::records::numberText(currentValue);
    // One of three gives 33.3, shown as 33% when rounded down at creation and as 34% when setValue
    // rounds up. A total of zero or less reads as 0%.
    const double share = maxValue > 0 ? currentValue / maxValue * 100 : 0;
    return engine::records::numberText(percentRoundedUp ? std::ceil(share) : std::floor(share)) + "%";
}

void ProgressBarClass::createTimer() {
    guard("ProgressBarClass:createTimer", [&] {
        const double frontScaleY = interface.front ? interface.front->yScale : 1;
        interface.timerTitle = makeText(progressText(false), 18 * frontScaleY);
        rememberTextPlace();
    });
}

void ProgressBarClass::createProgressText() {
    guard("ProgressBarClass:createProgressText", [&] {
        interface.timerTitle = makeText(progressText(false), 18 * textScale());
        if (newProgress == NewProgress::hero) {
            auto* title = interface.timerTitle.get();
            title->setFillColor(1, 1, 1);
            title->x = offset_ + title->width() / 2;
            title->setFontSize(25 * textScale());
        }
        // Waits until the hero look has changed the size and the x, so that these become the
        // baseline.
        rememberTextPlace();
    });
}

void ProgressBarClass::createDescription() {
    guard("ProgressBarClass:createDescription", [&] {
        engine::Handle<engine::Text>* slots[] = {&interface.desc1, &interface.desc2};
        const std::string* texts[] = {&desc.main, &desc.second};
        for (int i = 0; i < 2; ++i) {
            engine::TextOptions options;
            options.text = *texts[i];
            options.font = config_data.gameFont;
            options.fontSize = 18 * textScale();
            auto text = stage().newText(interface.group.get(), options);
            text->setFillColor(1, 1, 1);
            text->anchorX = 0;
            text->x = frontLeft() + config_data._W * 0.008;
            text->y = 0;
            // Both texts share one spot and start invisible; the alpha alone decides which is
            // seen, here through currentDescId and later through animateDescription.
            text->alpha = 0;
            *slots[i] = text;
        }
        kit::constants().replaceTitleWithDots(*interface.desc2, shownWidth(interface.front));
        if (desc.currentDescId) {
            const int shown = *desc.currentDescId;
            if (shown == 1) interface.desc1->alpha = 1;
            if (shown == 2) interface.desc2->alpha = 1;
        }
    });
}

void ProgressBarClass::addTypeImage(const std::string& type) {
    guard("ProgressBarClass:addTypeImage", [&] {
        auto* group = interface.group.get();
        const double height = shownHeight(interface.back) * 1.5;
        const double margin = config_data._W * 0.008;
        const double left = -shownWidth(interface.back) / 2 + margin;
        // The icon keeps to the room left of the time (which only gets shorter), else of the front.
        double right = frontLeft();
        // The text hangs from its right edge, so its left edge is x less the drawn width.
        if (const auto* time = interface.timerTitle.get()) right = std::min(right, time->x - time->width() * time->xScale);
        const double room = right - margin - left;
        const double y = interface.front ? interface.front->y : 0;
        // Sizes by height first and then shrinks to the room: a picture 100 by 100 at height 90
        // gets 0.9, but with a room of 60 it gets 0.6. Without positive room the height alone
        // decides.
        auto place = [&](const std::string& path) {
            auto image = newKitImage(group, path);
            const double natural = image->height();
            double scale = natural > 0 ? height / natural : 1;
            if (image->width() > 0 && room > 0) scale = std::min(scale, room / image->width());
            image->xScale = image->yScale = scale;
            image->anchorX = 0;
            image->x = left;
            image->y = y;
            return image;
        };
        if (type == ids::process::march) {
            if (!USER) throw std::runtime_error("no player record");
            const auto& record = USER->fields;
            // For a march the bar's id is also the key into the player's marches; at throws when
            // there is no such entry, and then no icon is placed.
            const auto& march = record.at("marches").at(id);
            namespace records = engine::records;
            const nlohmann::json& alliance = records::at(record, "alliance");
            // The player's own march is tested first, so it stays "mine" even when the alliance
            // matches too; a march that fits neither test keeps "enemy".
            std::string owner = "enemy";
            if (jsonText(march.value("userId", nlohmann::json())) == jsonText(USER->userId))
                owner = "mine";
            else if (records::isSet(records::at(alliance, "inAllianceFlag")) &&
                     jsonText(march.value("userAllianceId", nlohmann::json())) ==
                         jsonText(records::at(alliance, "allianceId")))
                owner = "alliance";
            // Placed before the type's icon so that it lies behind it.
            interface.typeBg = place("images/progressBar/types/" + owner + ".png");
        }
        interface.typeImage = place("images/progressBar/types/" + type + ".png");
    });
}

void ProgressBarClass::setValue(double ratio) {
    guard("ProgressBarClass:setValue", [&] {
        if (isRemoved()) return;
        // The process panel lets the elapsed time pass the total by a tick: such a bar is full.
        ratio = std::clamp(std::isfinite(ratio) ? ratio : 0.0, 0.0, 1.0);
        auto* back = interface.back.get();
        auto* front = interface.front.get();
        auto* fill = interface.progress.get();
        if (back && front && fill) {
            // The fill's right edge marks the progress. With the front's left edge at -75.4 and a
            // fill 356 wide, a ratio of 0.5 puts the fill's centre at -75.4 + 178 - 178 = -75.4
            // and its right edge at 102.6, the middle of the front. At 0 it lies wholly left of
            // the front, at 1 exactly over it.
            const double fillWidth = fill->width() * fill->xScale;
            if (ratio * fillWidth >= back->width() * back->xScale)
                fill->x = offset_;
            else
                fill->x = frontLeft() + ratio * fillWidth - fillWidth / 2;
        }
        auto* title = interface.timerTitle.get();
        if (!title) return;
        // The text follows the two values alone: made again when one moved or it was rewritten
        // from elsewhere (a countdown's values move once a second, its frames in between keep it).
        if (!textMade_ || textMadeFrom_ != std::make_pair(currentValue, maxValue) || title->text() != madeText_) {
            madeText_ = progressText(true);
            textMadeFrom_ = {currentValue, maxValue};
            textMade_ = true;
            title->setText(madeText_);
        }
        const size_t length = string::length(title->text());
        // The width is measured anew only when the number of characters changes, for example when
        // a time loses a digit.
        if (length != sLen) {
            cWidth = title->width();
            sLen = length;
        }
        // Keeps the left edge still while digits of different width alternate: with cWidth 50 and
        // a text now 48 wide, x moves 2 to the left and the left edge stays at xStart - 50. After
        // a new measurement the difference is zero and the right edge is back at xStart.
        title->x = xStart - (cWidth - title->width());
    });
}

void ProgressBarClass::enterFrame() {
    if (!interface.group) return;
    // A total of zero shows an empty bar instead of dividing by zero.
    setValue(maxValue != 0 ? currentValue / maxValue : 0);
}

void ProgressBarClass::animateDescription(int n) {
    guard("ProgressBarClass:animateDescription", [&] {
        if (isRemoved() || !interface.group) return;
        // The field holds the id of whichever fade was started last, so one cancel reaches an
        // earlier swap in either half.
        if (descTransition) loop().transitions().cancel(descTransition);
        // Any n other than 1 fades the first text out and brings in the second.
        auto hidden = (n == 1 ? interface.desc2 : interface.desc1).lock();
        auto shown = (n == 1 ? interface.desc1 : interface.desc2);
        if (!hidden) return;
        engine::TransitionOptions fadeOut;
        fadeOut.timeMs = 500;
        fadeOut.ambient = true;  // the swap repeats on its own
        fadeOut.onComplete = [this, shown] {
            // Locked again because the text may have been destroyed during the 500 ms of the
            // fade-out.
            auto target = shown.lock();
            if (!target) return;
            engine::TransitionOptions fadeIn;
            fadeIn.timeMs = 500;
            fadeIn.ambient = true;
            descTransition = transition(target, {{engine::TweenProperty::Alpha, 1}}, fadeIn);
        };
        descTransition = transition(hidden, {{engine::TweenProperty::Alpha, 0}}, fadeOut);
    });
}

void ProgressBarClass::changeDescription(const std::string& mainDesc, const std::string& secondDesc) {
    guard("ProgressBarClass:changeDescription", [&] {
        if (isRemoved() || !interface.group) return;
        if (auto* first = interface.desc1.get()) first->setText(mainDesc);
        if (auto* second = interface.desc2.get()) second->setText(secondDesc);
    });
}

void ProgressBarClass::remove() {
    guard("ProgressBarClass:remove", [&] {
        // The base goes first: it ends the life that the frame listener and the fades depend on,
        // so none of them runs against the handles emptied below.
        RootClass::remove();
        if (auto* group = interface.group.get()) group->removeSelf();
        interface = BarInterface{};
        id.clear();
        key.clear();
        desc = {};
        inProgress = false;
    });
}

}  // namespace client
