/*
 * Holds a line of UTF-8 text and draws the end of it, a placeholder and a caret. A tap asks
 * KeyboardFocus for the keyboard, which then drives the field through beginEditing(),
 * insertText(), deleteBackward(), submit() and endEditing(). Editing happens only at the end of
 * the text, where the caret stays. Each change of text_ is followed by refresh(), and changes made
 * by typing are also reported to the listener.
 */
#include "engine/widgets/TextField.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/widgets/KeyboardFocus.h"

namespace engine {

namespace {
constexpr double kPadding = 6;

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "aé" has three
// bytes and gives 2.
int characterCount(const std::string& utf8) {
    return int(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A single-line field takes no line breaks or other control characters; a number field digits only.
std::string acceptable(const std::string& typed, const std::string& inputType) {
    std::string kept;
    for (char c : typed) {
        // Where char is signed, the bytes of multi-byte characters are negative and would fail the
        // control test below; as unsigned they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        // Also drops every byte of a multi-byte character: "1,5é" leaves "15".
        if (inputType == "number" && !(c >= '0' && c <= '9')) continue;
        kept += c;
    }
    return kept;
}
}  // namespace

TextField::TextField(Stage& stage, KeyboardFocus& keyboard, TextFieldOptions options)
    : stage_(stage), keyboard_(keyboard), options_(std::move(options)) {
    const double w = options_.width, h = options_.height;
    box_ = stage_.newRect(this, w, h);
    box_->strokeWidth = 1;
    box_->setStrokeColor(0.55, 0.55, 0.6);
    // Narrower than the box by the padding on both sides, but at least 1 wide for very small
    // fields.
    window_ = stage_.newContainer(this, std::max(w - 2 * kPadding, 1.0), h);
    shown_ = stage_.newText(window_.get(), TextOptions{"", options_.font, options_.fontSize});
    shown_->anchorX = 0;
    shown_->setFillColor(0, 0, 0);
    placeholderText_ =
        stage_.newText(window_.get(), TextOptions{options_.placeholder, options_.font, options_.fontSize});
    placeholderText_->anchorX = 0;
    // The window's origin is its middle, so minus half its width is its left edge.
    placeholderText_->x = -window_->width() / 2;
    placeholderText_->setFillColor(0.6, 0.6, 0.62);
    caret_ = stage_.newRect(window_.get(), 2, options_.fontSize * 1.2);
    caret_->setFillColor(0.1, 0.3, 0.9);
    caret_->anchorX = 0;
    caret_->isVisible = false;
    placeWidget(*this, options_.at, w, h);
    refresh();
    addTapListener([this](const TapEvent&) {
        keyboard_.setFocus(this);
        return true;
    });
}

std::string TextField::shownText() const {
    if (!options_.isSecure) return text_;
    std::string bullets;
    // One bullet for each character, not for each byte, so the mask does not grow with the
    // encoding.
    for (int i = characterCount(text_); i > 0; --i) bullets += kSecureBullet;
    return bullets;
}

bool TextField::isFocused() const { return keyboard_.focused() == this; }

void TextField::setText(const std::string& text) {
    // Goes through the same filter as typing, but sends no event.
    text_ = acceptable(text, options_.inputType);
    refresh();
}

namespace {
// Where the end of `text` that covers `room` begins: the glyphs' own widths added from the last one,
// and one glyph more, so the window's left edge still cuts a glyph as it would cut the whole text.
size_t endCovering(FontLibrary& fonts, const std::string& font, int pixelSize, const std::string& text, double room) {
    // With glyphs 10 wide and a room of 25 the sum reaches 30 at the third glyph from the end, and
    // its start is returned. A text that fits gives 0.
    double sum = 0;
    size_t at = text.size();
    while (at > 0) {
        size_t start = at - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        // Measures a whole character, since the step back above has passed its continuation bytes.
        sum += fonts.measure(font, pixelSize, text.substr(start, at - start));
        at = start;
        if (sum > room) break;
    }
    return at;
}
}  // namespace

void TextField::refresh() {
    const std::string all = shownText();
    const double inner = window_->width();
    // The end of a long text stays in sight, as in a native field; only that end is laid out, so a
    // keystroke costs what the window shows however long the text grew.
    const size_t from = endCovering(*stage_.fonts(), shown_->font(), shown_->layout().pixelSize, all,
                                    inner + caret_->width());
    shown_->setText(from == 0 ? all : all.substr(from));
    const double textWidth = text_.empty() ? 0 : shown_->width();
    // Short text starts at the left edge; long text slides left until the caret fits. With inner
    // 100 and a caret of 2, text 60 wide starts at -50, while 130 wide starts at -82 and puts the
    // caret at 48, flush with the right edge.
    shown_->x = -inner / 2 + std::min(0.0, inner - textWidth - caret_->width());
    placeholderText_->isVisible = text_.empty();
    caret_->x = shown_->x + textWidth;
}

void TextField::setCaretBlinking(bool on) {
    // Cancels a running timer first, so that repeated calls never leave two of them toggling the
    // caret.
    if (blink_) stage_.loop().cancel(blink_);
    blink_ = 0;
    // Visible at once; the first toggle comes one interval later.
    caret_->isVisible = on;
    if (on)
        blink_ = stage_.loop().every(
            kCaretBlinkMs, [this](int) { caret_->isVisible = !caret_->isVisible; }, 0, watch());
}

void TextField::emit(const std::string& phase, const std::string& oldText, const std::string& newCharacters,
                     int startPosition) {
    // Sends text_ as it is now, so callers change the text before they emit.
    if (options_.listener) options_.listener(TextFieldEvent{phase, text_, oldText, newCharacters, startPosition, this});
}

void TextField::beginEditing() {
    setCaretBlinking(true);
    emit("began");
}

void TextField::endEditing() {
    setCaretBlinking(false);
    emit("ended");
}

void TextField::insertText(const std::string& utf8) {
    const std::string typed = acceptable(utf8, options_.inputType);
    if (typed.empty()) return;
    // Copied before the change, because the event reports both texts.
    const std::string old = text_;
    text_ += typed;
    refresh();
    // The position is the count of characters before the insertion: typing "c" after "ab" reports
    // 2.
    emit("editing", old, typed, characterCount(old));
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    const std::string old = text_;
    // Moves back to the character's first byte, so a multi-byte character is removed whole and
    // text_ stays valid UTF-8.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    refresh();
    // text_ is already shorter, so this is where the removed character stood: "abc" reports 2.
    emit("editing", old, "", characterCount(text_));
}

// Only reports; the text and the keyboard stay as they are unless the listener changes them.
void TextField::submit() { emit("submitted"); }

}  // namespace engine
