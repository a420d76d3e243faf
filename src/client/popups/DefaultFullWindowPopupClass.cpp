/*
 * Builds a window on a root group placed at the screen's centre, and takes it down again.
 * createInterface draws a touch-blocking background and the frame, lets the subclass fill the body
 * through fillBody, then stretches the frame to the screen. The root holds a shared pointer to the
 * window, so remove() has to cut that pointer for the window to go.
 */
#include "client/popups/DefaultFullWindowPopupClass.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/popups/PopupFrame.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"

namespace client {

DefaultFullWindowPopupClass::DefaultFullWindowPopupClass() {
    const double W = config_data._W;
    width = W;
    // The measures follow the screen's width: at W = 640 the border is 10.88 and the close button
    // sits 38.4 in from the right edge and 32.64 down.
    borderScale = W * 0.017;
    closeX = W * 0.06;
    closeY = W * 0.051;
}

bool DefaultFullWindowPopupClass::createInterface(const nlohmann::json& options) {
    return guard("DefaultFullWindowPopupClass:createInterface", [&] {
        const double W = config_data._W, H = config_data._H;
        auto root = std::make_shared<FullWindowRootGroup>();
        root->name = "fullWindow";
        root->x = W / 2;
        root->y = H / 2;
        // shared_from_this() throws unless a shared_ptr already owns the window, which is why open
        // makes it with make_shared before calling this.
        root->window = shared_from_this();
        interface = Interface{};
        // Straight on the stage, after the layers: above popups and toasts.
        interface->group = stage().root().insert(root);
        try {
            ui.bgNotTouch = createBgNotTouch(
                {.group = interface->group, .x = 0, .y = 0, .alpha = bgAlpha, .color = Colour{bgColor.r, bgColor.g, bgColor.b}});
            if (!ui.bgNotTouch) throw std::runtime_error("the window's background could not be made");
            auto frame = stage().newGroup(interface->group.get());
            // The root stands at mid-screen, so half a screen to the left brings the frame's x = 0
            // to the screen's left edge.
            frame->x = -W / 2;
            frame->name = "poupGroup";
            ui.poupGroup = frame;
            createPopupFrame(*this, ui, frame, borderIndent, width, borderScale);
            auto content = std::make_shared<PopupBody>();
            content->name = "body";
            ui.body = frame->insert(content);
        } catch (...) {
            // The root is already on the stage and owns the window; without this a half-built
            // window would stay there.
            remove();
            throw;
        }
        // Has its own guard: when the body fails, the window still opens with its frame and
        // whatever was drawn.
        guard("DefaultFullWindowPopupClass:fillBody", [&] { fillBody(options); });
        changePopupHeight();
        showFlag = true;
        return true;
    });
}

void DefaultFullWindowPopupClass::createHeader() {
    guard("DefaultFullWindowPopupClass:createHeader", [&] {
        const double W = config_data._W;
        auto title = createTitle({.group = body(), .x = width / 2, .y = closeY, .txt = mainTitle,
                                  .txt_size = looks::fullWindowTitle(),
                                  .width = width - 2 * (closeX + W * 0.0546875), .align = "center"});
        if (auto* text = title.get()) text->name = "mainTitle";
        ui.mainTitle = title;
        ButtonOptions close{.group = body(), .x = width - closeX, .y = closeY, .defaultFile = "images/popup/close.png",
                            .overFile = "images/popup/close.png", .needLabel = true};
        close.onEvent = bound([this](const engine::TouchEvent& event) {
            if (!kit::tapped(event)) return;
            // Keeps the window alive until the listener returns, since remove() drops the root's
            // pointer to it.
            const auto self = shared_from_this();
            remove();
        });
        ui.closeButton = createButton(close);
        if (auto* button = ui.closeButton.get()) button->name = "closeButton";
        firstLine = createRect({.group = body(), .x = W * 0.034, .y = W * 0.109, .anchor_x = 0, .anchor_y = 0,
                                .width = W * (0.965 - 0.034), .height = 2});
        if (auto* line = firstLine.get()) line->name = "firstLine";
        // At W = 640 the rule lies at 69.76 and the first block starts at 82.56.
        heightFromLine = W * 0.129;
    });
}

void DefaultFullWindowPopupClass::changePopupHeight() {
    guard("DefaultFullWindowPopupClass:changePopupHeight", [&] {
        auto frame = ui.poupGroup;
        if (!frame) return;
        stretchPopupFrame(ui, borderScale, config_data._H - 2 * borderScale);
        // Centres the frame on the root, and so on the screen.
        frame->y = -frame->height() / 2;
    });
}

void DefaultFullWindowPopupClass::remove() {
    guard("DefaultFullWindowPopupClass:remove", [&] {
        if (isRemoved()) return;
        // lock() gives null where shared_from_this() would throw if no shared owner is left.
        auto self = weak_from_this().lock();
        if (interface)
            if (auto root = interface->group.as<FullWindowRootGroup>().lock()) root->window.reset();
        ScreenClass::remove();
        showFlag = false;
        ui = PopupParts{};
        firstLine = {};
    });
}

}  // namespace client
