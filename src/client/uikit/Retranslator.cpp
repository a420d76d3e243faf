#include "client/uikit/Retranslator.h"

#include "client/Platform.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

void Retranslator::tap() {
    guard("GameDesignClass:createInputRetranslator retranslator:tap", [&] {
        if (flag) return;
        flag = true;
        if (auto* hint = placeholder.get()) hint->isVisible = false;
        if (auto* caret = blinkStripe.get()) {
            caret->isVisible = true;
            loop().cancel(blinkTransition);
            blinkTransition = loop().every(
                kBlinkHalfPeriodMs,
                [this](int) {
                    if (auto* stripe = blinkStripe.get()) stripe->isVisible = !stripe->isVisible;
                },
                0, watch());
        }
        if (auto field = input.as<engine::TextField>(); field && platform().keyboard)
            platform().keyboard->setFocus(field.get());
    });
}

void Retranslator::setText(const std::string& text) {
    guard("GameDesignClass:createInputRetranslator retranslator:setText", [&] {
        allText = text;
        auto* shown = txt.get();
        if (!shown) return;
        std::string visible;
        if (isSecure)
            for (size_t i = 0, n = string::length(text); i < n; ++i) visible += kMaskCharacter;
        else
            visible = text;
        shown->setText(visible);
        while (!shown->text().empty() && shown->width() > w - 2) shown->setText(string::cut(shown->text(), 1, true));
        placeCaret();
    });
}

void Retranslator::hide() {
    guard("GameDesignClass:createInputRetranslator retranslator:hide", [&] {
        loop().cancel(blinkTransition);
        blinkTransition = 0;
        if (auto* caret = blinkStripe.get()) caret->isVisible = false;
        flag = false;
        if (auto* hint = placeholder.get()) hint->isVisible = !txt || txt->text().empty();
    });
}

void Retranslator::placeCaret() {
    auto* caret = blinkStripe.get();
    auto* shown = txt.get();
    if (!caret || !shown) return;
    caret->x = shown->x + shown->width() * shown->xScale;
    caret->y = shown->y;
}

}  // namespace client
