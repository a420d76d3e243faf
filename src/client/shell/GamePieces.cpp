/*
 * Builds three game-aware pieces out of kit objects: a panel for a running process, an arrow for
 * the recommended quest and a question before gold is spent. The panel and the arrow are made
 * through the owner passed in and handed back as handles, while the question only calls back.
 * Process rows come from the ProcessPanel port, quest progress from USER and DATA. Each body runs
 * inside guard, so a throw is the way a missing precondition is signalled.
 */
#include "client/shell/GamePieces.h"
#include "client/uikit/ScreenMeasures.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/ProgressBarClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "client/uikit/ThreeSlice.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {
// The absolute value matters because a flipped picture has a negative yScale, and a missing object
// counts as height 0.
double shownHeight(const engine::DisplayObject* object) {
    return object ? object->height() * std::fabs(object->yScale) : 0;
}
}  // namespace

// The button is made first because its shown height decides where the bar goes and how tall both
// backgrounds become.
engine::Handle<ProgressBarGroup> createProgressBarGroup(GameDesignClass& owner, const ProgressBarGroupOptions& options) {
    return guard("GameDesignClass:createProgressBarGroup", [&] {
        const std::string type = options.progressType, id = options.progressId;
        // The row is looked up before anything is put on the stage, so an unknown process throws
        // without leaving an empty panel behind.
        const auto row = services().port<ProcessPanel>().progressRow(type, id);
        if (!row) throw std::runtime_error("no process row for " + type + "/" + id);
        const double W = config_data._W, indent = indentBetweenDivs();

        auto group = stage().root().insert(std::make_shared<ProgressBarGroup>());
        const std::string light = "images/backgrounds/lightBlue/", dark = "images/backgrounds/darkBlue/";
        ThreeSlice main = ThreeSlice::make(*group, light + "topImage.png", light + "centerImage.png",
                                           light + "bottomImage.png", W, W * 0.5, 0, 1);
        // The dark layer is narrower than the light one, which stays visible as a border: with W
        // at 1000 it is 984 wide, leaving 16 uncovered.
        ThreeSlice second = ThreeSlice::make(*group, dark + "topImage.png", dark + "centerImage.png",
                                             dark + "bottomImage.png", W * 0.984, W * 0.5, indent * 0.5, 1);

        ButtonOptions button = looks::accelerateButton({.group = group,
                                                        .x = kit::constants().rightProgressButtonPosition,
                                                        .scale = W * 0.328,
                                                        .scaleType = "x",
                                                        .sheet = kit::constants().buttonsImageSheet1,
                                                        .title = translate("accelerate"),
                                                        .fontSize = 29,
                                                        .labelColor = looks::darkLabel});
        // The type and id are captured by value because the tap comes after options may be gone.
        // The row is read again at that moment, and a process that has ended by then makes the tap
        // do nothing.
        button.onEvent = kit::onTap([type, id] {
            const auto now = services().port<ProcessPanel>().progressRow(type, id);
            if (!now) return;
            services().port<Navigation>().openUniqueMenu("acceleratorsListMenu", speedUpListData(type, id, *now));
        });
        auto accelerate = owner.createButton(button);
        if (!accelerate) throw std::runtime_error("no accelerate button");
        const double buttonHeight = shownHeight(accelerate.get());
        accelerate->y = second.top->y + indent * 0.5 + buttonHeight / 2;
        group->accelerateButton = accelerate;

        const double currentValue = row->currentValue;
        const double maxValue = row->maxValue;
        auto bar = ProgressBarClass::create(processBarLook({.id = id,
                                                            .maxValue = maxValue,
                                                            .currentValue = currentValue,
                                                            .needTimer = true,
                                                            .newProgress = NewProgress::yes,
                                                            .progressBarType = type}));
        // Without a bar the panel is still returned, with its progressBar empty. The bar's group
        // is moved into the panel's group and lined up with the button.
        if (bar) {
            if (auto barGroup = bar->interface.group) {
                group->insert(barGroup);
                barGroup->x = kit::constants().leftProgressBarPosition;
                barGroup->y = accelerate->y;
            }
            // The bar takes a fraction, so 30 of 120 becomes 0.25; a maximum of 0 gives 0 instead
            // of a division by zero.
            bar->setValue(maxValue != 0 ? currentValue / maxValue : 0);
            bar->key = services().port<ProcessPanel>().addToMinorProgresses(type, id, bar);
        }
        group->progressBar = bar;

        // The strip gets what the two caps leave over, so caps and strip add up to the wanted
        // total. With a button 60 high and an indent of 20 the dark layer totals 80 and the light
        // one 110.
        second.setStripHeight(buttonHeight + indent - (second.topHeight() + second.bottomHeight()));
        main.setStripHeight(buttonHeight + 2.5 * indent - (main.topHeight() + main.bottomHeight()));
        group->mainBackgroundTop = main.top;
        group->mainBackgroundCenter = main.centre;
        group->mainBackgroundBottom = main.bottom;
        group->secondBackgroundTop = second.top;
        group->secondBackgroundCenter = second.centre;
        group->secondBackgroundBottom = second.bottom;
        return group;
    });
}

engine::Handle<engine::Image> checkCurrentQuestForHelpArrow(GameDesignClass& owner, HelpArrowOptions& options) {
    return guard("GameDesignClass:checkCurrentQuestForHelpArrow", [&]() -> engine::Handle<engine::Image> {
        // Both defaults are written into the caller's options, even when no arrow follows. An
        // absent quest list becomes an empty one, which matches no quest.
        const double direction = *(options.direction = options.direction.value_or(1));
        const std::vector<double> quests = *(options.quests = options.quests.value_or(std::vector<double>{}));
        // A tutorialFlag that is present and not null stops the arrow whatever its value, even
        // false.
        if (!USER || (USER->fields.contains("tutorialFlag") && !USER->fields["tutorialFlag"].is_null())) return {};
        auto* group = options.group.get();
        if (!group) throw std::invalid_argument("no group for the arrow");

        const nlohmann::json& order = DATA.at("empireQuests").at("questsOrder");
        const nlohmann::json completed = USER->fields.value("empireQuests", nlohmann::json::object());
        std::optional<nlohmann::json> recommended;
        // Keys are walked by number, so "2" comes before "10", and the first quest not yet
        // completed is the recommended one.
        for (const auto& entry : SortAsNum(order)) {
            const std::string category = jsonText(entry.value.at("categoryId"));
            const std::string quest = jsonText(entry.value.at("id"));
            const auto found = completed.find(category);
            // Completion is judged by the quest's key alone, not by the value under it. A category
            // that is missing, null or not an object counts as having nothing completed.
            if (found == completed.end() || found->is_null() || !found->is_object() || !found->contains(quest)) {
                recommended = entry.value.at("id");
                break;
            }
        }
        if (!recommended) return {};
        const double questId = engine::records::number(*recommended);
        bool wanted = false;
        // Ids are compared as numbers, so an id stored as the text "5" matches 5.
        for (const double quest : quests) wanted = wanted || quest == questId;
        if (!wanted) return {};

        auto arrow = owner.createImage({.group = options.group,
                                      .x = group->width() / 2,
                                      .y = 0,
                                      .anchor_x = 0.5,
                                      .anchor_y = 1,
                                      .scale = config_data._W * 0.1,
                                      .scaleType = "x",
                                      .file = "images/farm/jumpArrow.png"});
        if (!arrow) return {};
        // Only a KitGroup has a place to keep the arrow; for other groups the returned handle is
        // the way to reach it.
        if (auto* kitGroup = dynamic_cast<KitGroup*>(group)) kitGroup->arrow = arrow;
        // The height is read before the flip and moves the arrow down, since mirroring about the
        // bottom anchor turns the picture to the other side of y.
        if (direction == -1) {
            arrow->y = shownHeight(arrow.get());
            arrow->yScale = -arrow->yScale;
        }
        owner.startArrowMoving({.object = arrow, .koef = 1});
        return arrow;
    });
}

void createAskBuyByGoldPopup(const AskBuyByGoldOptions& options) {
    guard("GameDesignClass:createAskBuyByGoldPopup", [&] {
        auto func = options.func;
        // The copy of func taken above lets the popup's callback outlive options. This branch
        // returns without calling func itself, so the spending waits for the answer.
        if (kit::askBeforeSpendingGold()) {
            // Gold is never spent unasked: without the popups nothing happens.
            if (!services().installed<Popups>()) throw std::runtime_error("no popup to ask with");
            // An unknown price is passed on as null, so the goldPrice key is present either way.
            nlohmann::json data = {{"goldPrice", options.goldPrice ? nlohmann::json(*options.goldPrice) : nullptr}};
            services().port<Popups>().openPopup(translate("saveBuyByGoldPopup"), "abbg", data, [func] {
                if (func) func();
            });
            return;
        }
        if (func) func();
    });
}

}  // namespace client
