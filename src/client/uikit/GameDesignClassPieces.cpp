// The larger pieces of the kit: window frame, blue panel and div, backgrounds, counter, progress
// bar group, help arrow and the questions asked before features or gold.
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/GameDesignClass.h"
#include "client/uikit/KitConstants.h"
#include "client/Services.h"
#include "client/uikit/ProgressBarClass.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {

void clickAndDropKeyboard() {
    if (platform().keyboard) platform().keyboard->clear();
    services().sound->playSound("buttonClick");
}

// The blue and the red panel sheets: 18 frames on 11 × 22 pixels, nine normal, nine pressed.
std::shared_ptr<engine::ImageSheet> panelSheet(const std::string& colour) {
    std::vector<engine::SheetFrame> frames;
    for (int pressed = 0; pressed < 2; ++pressed)
        for (int row : {0, 5, 7})
            for (int column : {0, 5, 7}) {
                const int rowHeight = row == 5 ? 1 : 4;
                const int columnWidth = column == 5 ? 1 : 4;
                frames.push_back({column, row + pressed * 11, columnWidth, rowHeight});
            }
    return stage().newImageSheet("images/buttons/" + colour + "ButtonImageSheet.png", frames);
}

double shownHeight(const engine::DisplayObject* object) {
    return object ? object->height() * std::fabs(object->yScale) : 0;
}
}  // namespace

engine::Handle<WindowInterface> GameDesignClass::createWindowInterface(WindowInterfaceOptions& options) {
    return guard("GameDesignClass:createWindowInterface", [&] {
        if (!options.closeFunction) options.closeFunction = [] {};
        if (!options.removeFunction) options.removeFunction = [] {};
        if (!options.headerTitle) options.headerTitle = "Title";
        auto frame = stage().root().insert(std::make_shared<WindowInterface>());
        engine::Handle<WindowInterface> weakFrame = frame;

        frame->bgNotTouch = createBgNotTouch({.group = frame});
        frame->background = createRect({.group = frame,
                                        .x = config_data._W / 2,
                                        .y = config_data._H / 2,
                                        .color = Colour{1, 1, 1},
                                        .width = config_data._W,
                                        .height = config_data._H});

        auto cornerButton = [&](const std::string& name, double x, std::function<void()> afterRemoval) {
            ButtonOptions button{.group = frame,
                                 .x = x,
                                 .y = 0,
                                 .scale = config_data._W * 0.191,
                                 .scaleType = "x",
                                 .defaultFile = "images/windowInterface/" + name + ".png",
                                 .overFile = "images/windowInterface/" + name + "_pressed.png",
                                 .needLabel = true};
            button.onEvent = [weakFrame, afterRemoval](const engine::TouchEvent& event) {
                if (event.phase != engine::TouchPhase::ended) return;
                clickAndDropKeyboard();
                if (auto* shown = weakFrame.get()) shown->removeSelf();
                afterRemoval();
            };
            auto made = createButton(button);
            if (made) made->y = shownHeight(made.get()) / 2;
            return made;
        };
        auto closeFunction = options.closeFunction;
        auto removeFunction = options.removeFunction;
        frame->backButton = cornerButton("backButton", config_data._W * 0.0953, [closeFunction] { closeFunction(); });
        frame->closeButton = cornerButton("closeButton", config_data._W * 0.9047, [removeFunction] {
            services().navigation->closeMenu();
            services().navigation->closeUniqueMenu();
            removeFunction();
        });
        return frame;
    });
}

engine::Handle<engine::NineSliceButton> GameDesignClass::createBluePanel(BluePanelOptions& options) {
    return guard("GameDesignClass:createBluePanel", [&] {
        engine::NineSliceButtonOptions panel;
        panel.at.x = options.x.value_or(0);
        panel.at.y = options.y.value_or(0);
        if (options.left) panel.at.left = *options.left;
        if (options.top) panel.at.top = *options.top;
        panel.anchorX = options.anchor_x.value_or(0.5);
        panel.anchorY = options.anchor_y.value_or(0.5);
        panel.width = options.xScale;
        panel.height = options.yScale;
        panel.sheet = panelSheet(options.panelColor == "red" ? "red" : "blue");
        for (int i = 0; i < 9; ++i) {
            panel.frames[i] = i + 1;
            panel.overFrames[i] = i + 10;
        }
        panel.label = "";
        panel.font = config_data.gameFont;
        auto onEvent = options.onEvent;
        panel.onEvent = [onEvent](const engine::ButtonEvent& event) {
            if (!onEvent) return;
            engine::TouchEvent touch = event.touch;
            touch.phase = event.phase;
            touch.target = event.target;
            onEvent(touch);
        };
        auto& stage = client::stage();
        return stage.root().insert(std::make_shared<engine::NineSliceButton>(stage, panel));
    });
}

engine::Handle<BlueDiv> GameDesignClass::createBlueDiv(BlueDivOptions& options) {
    return guard("GameDesignClass:createBlueDiv", [&] {
        const double W = config_data._W;
        const double height = *(options.height = std::round(options.height.value_or(W * 0.528)));
        const double width = *(options.width = std::round(options.width.value_or(W)));
        const double firstAlpha = *(options.firstAlpha = options.firstAlpha.value_or(1));
        const double secondAlpha = *(options.secondAlpha = options.secondAlpha.value_or(1));

        auto div = stage().root().insert(std::make_shared<BlueDiv>());
        auto layer = [&](const std::string& shade, double layerWidth, double topY, double layerHeight, double alpha) {
            const std::string folder = "images/backgrounds/" + shade + "/";
            ThreeSlice slice = ThreeSlice::make(*div, folder + "topImage.png", folder + "centerImage.png",
                                                folder + "bottomImage.png", layerWidth, W * 0.5, topY, alpha);
            slice.setStripHeight(layerHeight - (slice.topHeight() + slice.bottomHeight()));
            return slice;
        };
        const ThreeSlice light = layer("lightBlue", width, 0, height, firstAlpha);
        const ThreeSlice dark = layer("darkBlue", width - W * 0.016, W * 0.008, height - W * 0.016, secondAlpha);
        div->firstBackgroundTop = light.top;
        div->firstBackgroundCenter = light.centre;
        div->firstBackgroundBottom = light.bottom;
        div->secondBackgroundTop = dark.top;
        div->secondBackgroundCenter = dark.centre;
        div->secondBackgroundBottom = dark.bottom;
        div->contentGroup = div->insert(std::make_shared<KitGroup>());
        return div;
    });
}

void GameDesignClass::inDevelopingPopup(const QuestionOptions& options) {
    guard("GameDesignClass:inDevelopingPopup", [&] {
        nlohmann::json data = {{"question", options.question.value_or(translate("inDevelopingQuestion"))}};
        // A screen opened behind the busy overlay ends here, so the overlay goes with the answer.
        if (L) L->loading(false);
        services().popups->openPopup(translate("inDeveloping"), "", data, {});
    });
}

engine::Handle<engine::Image> GameDesignClass::createBackground(const BackgroundOptions& options) {
    return guard("GameDesignClass:createBackground", [&] {
        const double header = kit::constants().headerHeight;
        return createImage({.group = options.group,
                            .x = config_data._W * 0.5,
                            .y = header + (config_data._H - header) * 0.5,
                            .scale_x = config_data._W,
                            .scale_y = config_data._H - header,
                            .file = "images/buildingMenu/backGround/centre.png"});
    });
}

engine::Handle<engine::Image> GameDesignClass::createBorderBackground(const BorderBackgroundOptions& options) {
    return guard("GameDesignClass:createBorderBackground", [&]() -> engine::Handle<engine::Image> {
        if (!options.type) throw std::invalid_argument("no border type");
        return createImage({.group = options.group,
                            .x = config_data._W * 0.5,
                            .y = options.y.value_or(kit::constants().headerHeight),
                            .anchor_y = options.anchor_y.value_or(0),
                            .scale_x = config_data._W,
                            .file = "images/buildingMenu/backGround/" + *options.type + ".png"});
    });
}

engine::Handle<Counter> GameDesignClass::createCounter(const CounterOptions& options) {
    return guard("GameDesignClass:createCounter", [&] {
        auto counter = stage().root().insert(std::make_shared<Counter>());
        counter->counterBg = createImage({.group = counter,
                                          .scale = config_data._W * 0.067,
                                          .scaleType = "x",
                                          .file = "images/bottomMenu/counterBg.png"});
        engine::TextOptions text;
        text.text = "0";
        text.font = config_data.gameFont;
        text.fontSize = 18 * kit::constants().textScale;
        counter->counterValue = stage().newText(counter.get(), text);
        if (options.value) counter->setValue(*options.value);
        return counter;
    });
}

engine::Handle<ProgressBarGroup> GameDesignClass::createProgressBarGroup(const ProgressBarGroupOptions& options) {
    return guard("GameDesignClass:createProgressBarGroup", [&] {
        const std::string type = options.progressType, id = options.progressId;
        const auto row = services().processPanel->progressRow(type, id);
        if (!row) throw std::runtime_error("no process row for " + type + "/" + id);
        const double W = config_data._W, indent = kit::constants().indentBetweenDivs;

        auto group = stage().root().insert(std::make_shared<ProgressBarGroup>());
        const std::string light = "images/backgrounds/lightBlue/", dark = "images/backgrounds/darkBlue/";
        ThreeSlice main = ThreeSlice::make(*group, light + "topImage.png", light + "centerImage.png",
                                           light + "bottomImage.png", W, W * 0.5, 0, 1);
        ThreeSlice second = ThreeSlice::make(*group, dark + "topImage.png", dark + "centerImage.png",
                                             dark + "bottomImage.png", W * 0.984, W * 0.5, indent * 0.5, 1);

        ButtonOptions button{.group = group,
                             .x = kit::constants().rightProgressButtonPosition,
                             .scale = W * 0.328,
                             .scaleType = "x",
                             .sheet = kit::constants().buttonsImageSheet1,
                             .defaultFrame = 11,
                             .overFrame = 12,
                             .title = translate("accelerate"),
                             .fontSize = 29,
                             .labelColor = LabelColor{.normal = {0, 0, 0, 1}, .over = engine::Color{0, 0, 0, 0.5}}};
        button.onEvent = [type, id](const engine::TouchEvent& event) {
            if (event.phase != engine::TouchPhase::ended) return;
            services().sound->playSound("buttonClick");
            const auto now = services().processPanel->progressRow(type, id);
            if (!now) return;
            services().navigation->openUniqueMenu("acceleratorsListMenu", speedUpListData(type, id, *now));
        };
        auto accelerate = createButton(button);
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
        if (bar) {
            if (auto barGroup = bar->interface.group) {
                group->insert(barGroup);
                barGroup->x = kit::constants().leftProgressBarPosition;
                barGroup->y = accelerate->y;
            }
            bar->setValue(maxValue != 0 ? currentValue / maxValue : 0);
            bar->key = services().processPanel->addToMinorProgresses(type, id, bar);
        }
        group->progressBar = bar;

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

engine::Handle<engine::Image> GameDesignClass::checkCurrentQuestForHelpArrow(HelpArrowOptions& options) {
    return guard("GameDesignClass:checkCurrentQuestForHelpArrow", [&]() -> engine::Handle<engine::Image> {
        const double direction = *(options.direction = options.direction.value_or(1));
        const std::vector<double> quests = *(options.quests = options.quests.value_or(std::vector<double>{}));
        if (!USER || (USER->fields.contains("tutorialFlag") && !USER->fields["tutorialFlag"].is_null())) return {};
        auto* group = options.group.get();
        if (!group) throw std::invalid_argument("no group for the arrow");

        const nlohmann::json& order = DATA.at("empireQuests").at("questsOrder");
        const nlohmann::json completed = USER->fields.value("empireQuests", nlohmann::json::object());
        std::optional<nlohmann::json> recommended;
        for (const auto& entry : SortAsNum(order)) {
            const std::string category = jsonText(entry.value.at("categoryId"));
            const std::string quest = jsonText(entry.value.at("id"));
            const auto found = completed.find(category);
            if (found == completed.end() || found->is_null() || !found->is_object() || !found->contains(quest)) {
                recommended = entry.value.at("id");
                break;
            }
        }
        if (!recommended) return {};
        const double questId = engine::records::number(*recommended);
        bool wanted = false;
        for (const double quest : quests) wanted = wanted || quest == questId;
        if (!wanted) return {};

        auto arrow = createImage({.group = options.group,
                                  .x = group->width() / 2,
                                  .y = 0,
                                  .anchor_x = 0.5,
                                  .anchor_y = 1,
                                  .scale = config_data._W * 0.1,
                                  .scaleType = "x",
                                  .file = "images/farm/jumpArrow.png"});
        if (!arrow) return {};
        if (auto* kitGroup = dynamic_cast<KitGroup*>(group)) kitGroup->arrow = arrow;
        if (direction == -1) {
            arrow->y = shownHeight(arrow.get());
            arrow->yScale = -arrow->yScale;
        }
        startArrowMoving({.object = arrow, .koef = 1});
        return arrow;
    });
}

void GameDesignClass::startArrowMoving(ArrowMovingOptions& options) {
    guard("GameDesignClass:startArrowMoving", [&] {
        const double koef = *(options.koef = options.koef.value_or(-1));
        auto object = options.object.lock();
        if (!object || !object->stage()) return;
        engine::TransitionOptions leg;
        leg.timeMs = 1000;
        engine::Handle<engine::DisplayObject> moving = options.object;
        leg.onComplete = [this, moving, koef] { startArrowMoving({.object = moving, .koef = -koef}); };
        arrowTransition =
            transition(object, {{engine::TweenProperty::Y, object->y + koef * shownHeight(object.get())}}, leg);
    });
}

void GameDesignClass::createAskBuyByGoldPopup(const AskBuyByGoldOptions& options) {
    guard("GameDesignClass:createAskBuyByGoldPopup", [&] {
        auto func = options.func;
        if (kit::askBeforeSpendingGold()) {
            // Gold is never spent unasked: without the popups nothing happens.
            if (!services().popups.installed()) throw std::runtime_error("no popup to ask with");
            nlohmann::json data = {{"goldPrice", options.goldPrice ? nlohmann::json(*options.goldPrice) : nullptr}};
            services().popups->openPopup(translate("saveBuyByGoldPopup"), "abbg", data, [func] {
                if (func) func();
            });
            return;
        }
        if (func) func();
    });
}

}  // namespace client
