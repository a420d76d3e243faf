#include "client/uikit/Retranslator.h"

#include "client/Platform.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "engine/display/Stage.h"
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
        showTail(*shown, visible);
        placeCaret();
    });
}

namespace {
bool continuesCharacter(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }
// As string::cut counts characters: one byte 0x00-0x7F or a lead byte 0xC2-0xF4 with what follows.
bool startsCharacter(unsigned char byte) { return byte <= 0x7F || (byte >= 0xC2 && byte <= 0xF4); }

size_t previousStart(std::string_view text, size_t from) {
    while (from > 0) {
        --from;
        if (startsCharacter(static_cast<unsigned char>(text[from]))) return from;
    }
    return std::string_view::npos;
}

size_t nextStart(std::string_view text, size_t from) {
    for (++from; from < text.size(); ++from)
        if (startsCharacter(static_cast<unsigned char>(text[from]))) return from;
    return text.size();
}
}  // namespace

// The text is shown whole when it fits; else without as many leading characters as it takes, so its
// end stays in sight. Only the end is measured: glyph by glyph from the last one to find where the
// box is full, then the text from there as drawn, a character either way until it is the longest end
// that fits. A long line costs what its visible part costs, however long it grew.
void Retranslator::showTail(engine::Text& shown, const std::string& visible) {
    const double room = w - 2;
    const std::string_view all(visible);
    size_t first = 0;  // where the first whole character begins: the text from there on is shown as given
    while (first < all.size() && !startsCharacter(static_cast<unsigned char>(all[first]))) ++first;
    // The text without the characters before `start`, as cutting characters off the front leaves it
    // (stray bytes go with the first cut); whether it fits.
    std::string candidate;
    const auto tryFrom = [&](size_t start) {
        if (start >= all.size() && first < all.size()) {
            candidate.clear();
        } else if (start <= first) {
            candidate = visible;
        } else {
            candidate.clear();
            for (size_t at = start; at < all.size();) {
                if (!startsCharacter(static_cast<unsigned char>(all[at]))) {
                    ++at;
                    continue;
                }
                size_t end = at + 1;
                while (end < all.size() && continuesCharacter(static_cast<unsigned char>(all[end]))) ++end;
                candidate.append(all.substr(at, end - at));
                at = end;
            }
        }
        shown.setText(candidate);
        return candidate.empty() || shown.width() <= room;
    };
    if (first == all.size()) {  // no whole character: shown as given when it fits, else nothing
        if (!tryFrom(0)) shown.setText("");
        return;
    }

    // Where the glyphs' own widths, added from the end, fill the box.
    engine::FontLibrary& fonts = *client::stage().fonts();
    const int pixelSize = shown.layout().pixelSize;
    size_t start = all.size();
    double sum = 0;
    for (size_t at = previousStart(all, all.size()); at != std::string_view::npos; at = previousStart(all, at)) {
        sum += fonts.measure(shown.font(), pixelSize, visible.substr(at, nextStart(all, at) - at));
        if (sum > room) break;
        start = at;
    }
    // Drawn together the glyphs may take a little less or more: step to the longest end that fits.
    if (tryFrom(start)) {
        while (start > first) {
            const size_t earlier = previousStart(all, start);
            if (!tryFrom(earlier)) {
                tryFrom(start);
                break;
            }
            start = earlier;
        }
    } else {
        do start = nextStart(all, start);
        while (!tryFrom(start));
    }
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
