/*
 * Builds a modal popup, sizes its frame to its content and clears it away on closing. create()
 * makes the object and runs __construct, which places a root group, draws the background and
 * frame, fills the body and then fits the height. The body comes from a named stencil or from a
 * question and a row of buttons, stacked by the running height `contentY`. The root group owns the
 * popup, so remove() cuts that link, stops the timer and the frame listener, and empties the
 * options.
 */
#include "client/popups/PopupClass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/popups/PopupFrame.h"
#include "client/popups/PopupStencilTable.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/Services.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

constexpr double kRuleThickness = 2;
constexpr double kTitleGap = 0.02;  // of the screen width, between the title and the close button

const ConstantClass& constants() {
    // Turns use before CONSTANT exists into an exception that the guards can report, instead of a
    // null dereference.
    if (!CONSTANT) throw std::logic_error("CONSTANT does not exist");
    return *CONSTANT;
}

// Names a display object after the member that keeps it and hands it on.
template <class T>
engine::Handle<T> named(engine::Handle<T> object, const char* name) {
    // An empty handle passes through unnamed, so callers can still test the result.
    if (auto* node = object.get()) node->name = name;
    return object;
}

engine::Bounds childBounds(const engine::Group& group, const engine::DisplayObject* except) {
    engine::Bounds bounds;
    // Unites the children's boxes in the group's own coordinates, each mapped through its child's
    // transform. A null `except` leaves no child out.
    for (const auto& child : group.children())
        if (child.get() != except) bounds.include(child->localTransform().mapBounds(child->localBounds()));
    return bounds;
}

double shownHeight(const engine::DisplayObject& object) { return object.height() * object.yScale; }

}  // namespace

std::shared_ptr<PopupClass> PopupClass::create(PopupOptions options) {
    return guard("PopupClass:new", [&]() -> std::shared_ptr<PopupClass> {
        // Construction takes two steps because __construct calls shared_from_this(), which works
        // only once a shared_ptr owns the popup.
        auto popup = std::make_shared<PopupClass>();
        try {
            popup->__construct(std::move(options));
        } catch (...) {
            // What was already drawn must not stay on the screen as a modal layer nobody can close.
            popup->remove();
            throw;
        }
        return popup;
    });
}

void PopupClass::__construct(PopupOptions options) {
    const double W = config_data._W, H = config_data._H;
    // At W = 640 the popup is 579.84 wide with 30.08 on either side, which together make up the
    // full 640.
    width = W * 0.906;
    borderScale = W * 0.017;
    borderIndent = W * 0.047;
    bottomIndent = W * 0.029;
    interlineIndent = W * 0.0375;
    buttonIndent = W * 0.075 + borderScale;
    closeX = W * 0.06;
    closeY = W * 0.051;

    // Assigns just the base-class part of the popup; remove() empties the same part with a fresh
    // PopupOptions.
    static_cast<PopupOptions&>(*this) = std::move(options);
    // Gives readers of `data` an empty object to look into when the opener passed none.
    if (!data) data = std::make_shared<nlohmann::json>(nlohmann::json::object());

    auto root = std::make_shared<PopupRootGroup>();
    root->name = "popup";
    root->x = W / 2;
    root->y = H / 2;
    // From here the popup lives as long as its root group, even if the caller drops the returned
    // pointer.
    root->popup = shared_from_this();
    interface = Interface{};
    ui = PopupParts{};
    // Before the first login, and after a tear-down, there are no layers: the popup goes on the stage.
    const auto& layer = globalGroup[3];
    interface->group = layer ? layer->insert(root) : stage().root().insert(root);
    if (!interface->group) throw std::logic_error("the popup's group could not be placed");

    auto blocker = createBgNotTouch({.group = interface->group,
                                     .x = 0,
                                     .y = 0,
                                     .alpha = bgAlpha,
                                     .color = Colour{bgColor.r, bgColor.g, bgColor.b}});
    if (!blocker) throw std::runtime_error("the popup's background could not be made");
    // Modal at any opacity: the tutorial's clear background (bgAlpha 0) still swallows every touch.
    blocker->isHitTestable = true;
    ui.bgNotTouch = named(blocker, "bgNotTouch");

    // The order matters: createFrame makes the body that fillBody draws into, and
    // changePopupHeight measures what fillBody left there.
    createFrame();
    fillBody();
    changePopupHeight();
    showFlag = true;  // a popup shows from the moment it is made until it closes
}

void PopupClass::createFrame() {
    auto frame = stage().newGroup(interface->group.get());
    frame->x = -config_data._W / 2;
    ui.poupGroup = named(frame, "poupGroup");
    createPopupFrame(*this, ui, frame, borderIndent, width, borderScale);

    auto content = std::make_shared<PopupBody>();
    // Moves the body to the frame's left edge, so x inside it runs from 0 to `width`.
    content->x = borderIndent;
    ui.body = named(frame->insert(content), "body");
}

void PopupClass::fillBody() {
    // A failure ends here and not in __construct, so the popup still opens with what was drawn
    // before it.
    guard("PopupClass:fillBody", [&] {
        contentY = 0;
        if (!mainTitle.empty()) createMainTitle();
        createCloseButton();
        // A stencil replaces the question and the buttons, which are not drawn from the options in
        // that case.
        if (!stencil.empty()) {
            // Reported once, here, as this popup's failure; title and close button stay.
            if (!popupStencils().has(stencil)) throw std::runtime_error("no popup stencil \"" + stencil + "\"");
            popupStencils().build(stencil, *this);
            return;
        }
        if (!question.empty()) createQuestion();
        createButtons();
    });
}

void PopupClass::createMainTitle() {
    // The close button is drawn at its picture's own size, which does not follow the screen: on the
    // narrow screen a wider picture would cover the title's ends. The box stops a clear gap short of
    // the picture on both sides, so a long title's lines (a field's name and level) never reach under it.
    const double closeHalf = stage().assets().image("images/popup/close.png").width / 2.0;
    // With a picture 60 wide, W = 640 gives max(35, 30) + 12.8 = 47.8 and a box of 407.44. At W =
    // 320 the picture decides: max(17.5, 30) + 6.4 = 36.4 and a box of 178.72.
    const double clearance = std::max(config_data._W * 0.0546875, closeHalf) + config_data._W * kTitleGap;
    const double boxWidth = width - 2 * (closeX + clearance);
    auto title = createTitle({.group = body(),
                              .x = width / 2,
                              .y = borderScale * 2,
                              .anchor_y = 0,
                              .txt = mainTitle,
                              .txt_size = looks::popupTitle(),
                              .width = boxWidth,
                              .align = "center"});
    ui.mainTitle = named(title, "mainTitle");
    // A gap under the title's last line, so its text does not sit on the rule.
    const double bottom = title->y + shownHeight(*title) + config_data._W * 0.01;

    ui.line = named(createRect({.group = body(),
                             .x = width / 2,
                             .y = bottom,
                             .anchor_y = 0,
                             .width = boxWidth,
                             .height = kRuleThickness}),
                    "line");
    // Where the question or a stencil's content may start; without a title this method is not
    // called and `contentY` stays 0.
    contentY = bottom + interlineIndent;
}

void PopupClass::createCloseButton() {
    ButtonOptions options{.group = body(),
                          .x = width - closeX,
                          .y = closeY,
                          .defaultFile = "images/popup/close.png",
                          .overFile = "images/popup/close_pressed.png",
                          .needLabel = true};
    // `closeFunc` is read when the button is pressed, so one set after the popup opened still
    // counts. The popup closes afterwards, with or without it.
    options.onEvent = releaseAction("PopupClass:closeButtonListener", bound([this] {
        if (closeFunc) closeFunc();
    }));
    ui.closeButton = named(createButton(options), "closeButton");
}

void PopupClass::createQuestion() {
    auto text = createTitle({.group = body(),
                             .x = width / 2,
                             .y = contentY,
                             .anchor_y = 0,
                             .txt = question,
                             .txt_size = looks::popupQuestion(),
                             .width = width - 2 * borderScale,
                             .align = "center"});
    ui.question = named(text, "question");
    contentY += shownHeight(*text) + interlineIndent;
}

void PopupClass::createButtons() {
    auto row = createGroup();
    // The row exists even without buttons, and changePopupHeight moves it to the final `contentY`.
    ui.buttonsGroup = named(body()->insert(row), "buttonsGroup");
    row->y = contentY;
    interfaceButtons.clear();
    if (buttons.empty()) return;

    const double n = static_cast<double>(buttons.size());
    const double inner = width - 2 * borderScale;
    const double w = std::min(inner / n, constants().smallButtonScale);
    // With 558 inside the borders and a limit of 200, two buttons are 200 wide with gaps of 52.67,
    // starting 52.67 and 305.33 from the left border. Four buttons shrink to 139.5 each and stand
    // edge to edge with no gap.
    const double gap = n * w < inner ? (inner - n * w) / (n + 1) : 0;
    for (const auto& [key, button] : buttons) {
        // The key is the button's place in the row, counted from 1, so the order of this loop does
        // not affect the layout. NaN as the fallback tells a key that is not a number from every
        // real number.
        const double k = engine::records::number(key, std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(k)) throw std::invalid_argument("popup button key \"" + key + "\" is not a number");

        ButtonOptions options{.group = row,
                              .x = borderScale + gap * k + w * (k - 1),
                              .y = 0,
                              .anchor_x = 0,
                              .anchor_y = 0,
                              .scale = w,
                              .scaleType = "x",
                              .sheet = constants().buttonsImageSheet1,
                              .defaultFrame = button.frame.value_or(15),
                              .overFrame = 13,
                              .fontSize = button.fontSize};
        if (button.labelColor) options.labelColor = LabelColor{*button.labelColor, engine::Color{0, 0, 0, 0.5}};
        if (!button.title.is_null()) options.title = jsonText(button.title);
        options.onEvent = releaseAction("PopupClass:buttonListener", button.func);
        auto made = createButton(options);
        if (!made) throw std::runtime_error("popup button \"" + key + "\" could not be made");
        made->name = "button" + key;
        interfaceButtons[key] = made;
    }
}

std::function<void(const engine::TouchEvent&)> PopupClass::releaseAction(const char* label,
                                                                          std::function<void()> action) {
    // `label` is kept as a bare pointer and read at each press, so it must outlive the listener,
    // as a string literal does.
    return bound([this, label, action = std::move(action)](const engine::TouchEvent& event) {
        guard(label, [&] {
            if (!kit::tapped(event)) return;
            // Held for the whole press: the action may close the popup, which lets its group go.
            const auto self = shared_from_this();
            if (action) action();
            // Harmless when the action has already closed the popup, as remove() returns at once
            // the second time. If the action throws, this line is not reached and the popup stays
            // open.
            close();
        });
    });
}

void PopupClass::changePopupHeight() {
    guard("PopupClass:changePopupHeight", [&] {
        auto content = body();
        auto frame = poupGroup();
        // Nothing to fit once the popup is removed, because remove() has emptied `ui`.
        if (!content || !frame) return;
        // Content added since the row was made may have moved `contentY`, so the row is put in
        // place before the measuring.
        if (auto* row = ui.buttonsGroup.get()) row->y = contentY;

        // The tutorial's king stands on the frame's bottom edge, so he does not count towards it.
        auto hero = ui.tutorialHeroImage.lock();
        // At W = 640, content 300 high gives 318.56.
        const double h = childBounds(*content, hero.get()).height() + bottomIndent;
        const double frameBottom = stretchPopupFrame(ui, borderScale, h);
        // The root stands at mid-screen, so half the height upwards centres the frame; the height
        // is read after the stretching.
        frame->y = -frame->height() / 2;

        // His y can be set against the frame's bottom only while he is a direct child of the body,
        // whose coordinates both use.
        if (hero && hero->parent() == content.get()) {
            const engine::Bounds box = hero->localTransform().mapBounds(hero->localBounds());
            // Moves him by the distance still missing: feet at 460 and a bottom at 500 shift him
            // 40 down, and a repeated call shifts him by 0.
            hero->y += frameBottom - box.yMax;
        }
    });
}

void PopupClass::close() {
    guard("PopupClass:close", [&] { remove(); });
}

void PopupClass::remove() {
    guard("PopupClass:remove", [&] {
        if (isRemoved()) return;
        // The root group owns the popup; keep it until the emptying is over.
        auto self = weak_from_this().lock();
        // Cancelled before anything is emptied, so its callback cannot run on a cleared popup.
        if (timer) {
            loop().cancel(*timer);
            timer.reset();
        }
        removeEnterFrame();
        if (interface) {
            // Done while `interface` still leads to the root; from here on `self` may be the last
            // owner.
            if (auto root = interface->group.as<PopupRootGroup>().lock()) root->popup.reset();
        }
        ScreenClass::remove();
        showFlag = false;
        ui = PopupParts{};
        progress.reset();
        // Also lets go of the callbacks in the options, along with whatever they captured.
        static_cast<PopupOptions&>(*this) = PopupOptions{};
        interfaceButtons.clear();
        contentY = 0;
    });
}

void PopupClass::enterFrame() {
    guard("PopupClass:enterFrame", [&] {
        auto content = body();
        if (isOpen() && content) {
            if (content->enterFrameListener) content->enterFrameListener();
        } else {
            // A popup that has closed or lost its body unregisters itself on the next frame.
            removeEnterFrame();
        }
    });
}

void PopupClass::addEnterFrame() {
    guard("PopupClass:addEnterFrame", [&] {
        // Keeps the popup to one frame listener: a second call changes nothing while the first is
        // registered.
        if (frameListener_ || !isOpen() || !interface || !interface->group) return;
        frameListener_ = everyFrame([this](int64_t) { enterFrame(); });
    });
}

void PopupClass::removeEnterFrame() {
    guard("PopupClass:removeEnterFrame", [&] {
        if (!frameListener_) return;
        const auto id = *frameListener_;
        // Cleared before the loop is told, so a nested call finds no listener and returns.
        frameListener_.reset();
        loop().removeFrameListener(id);
    });
}

void PopupClass::startTimer(int64_t periodMs, std::function<void()> fn, int iterations) {
    guard("PopupClass:startTimer", [&] {
        if (!isOpen() || !interface || !interface->group) return;
        // A popup has one timer at a time; starting another cancels the one before.
        if (timer) loop().cancel(*timer);
        auto body = guarded("PopupClass:timer", std::move(fn));
        // A single run goes through after(); other counts go through every(), whose run number the
        // wrapper drops because `fn` takes no argument.
        timer = iterations == 1 ? after(periodMs, body) : every(periodMs, [body](int) mutable { body(); }, iterations);
    });
}

}  // namespace client
