/*
 * Opens fonts on demand and breaks text into measured, aligned lines. A name and pixel size lead
 * through byName_ to the mapped file and then to fonts_, so names that share a file share one open
 * font. When no font opens, sizes are estimated from the character count. Layout cuts the lines
 * first, then measures them, then places them, because alignment without a box needs the widest
 * line.
 */
#include "engine/display/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/display/Utf8.h"

namespace engine {

namespace {
// Used only when no font file can be opened, so texts still get a plausible size.
constexpr double kEstimatedAdvance = 0.55;
constexpr double kEstimatedLineHeight = 1.17;

// Empty words are kept: two spaces between "a" and "b" give "a", "", "b", so joining them with
// single spaces restores the gap.
std::vector<std::string> splitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        const size_t end = paragraph.find(' ', start);
        words.push_back(paragraph.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return words;
        start = end + 1;
    }
}
}  // namespace

// When SDL_ttf does not start, font() returns null, every size is estimated, and the destructor
// owes no TTF_Quit.
FontLibrary::FontLibrary(FontMapping mapping) : mapping_(std::move(mapping)) { ready_ = TTF_Init() == 0; }

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, and through fonts_, where each file and size appears once.
    // byName_ may hold one pointer under several names, so closing through it could close a font
    // twice. Pointers given out by font() end here.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::font(const std::string& fontName, int pixelSize) {
    if (!ready_) return nullptr;
    auto named = byName_.find(fontName);
    if (named == byName_.end()) named = byName_.emplace(fontName, std::map<int, TTF_Font*>{}).first;
    if (auto it = named->second.find(pixelSize); it != named->second.end()) return it->second;
    return named->second[pixelSize] = openFont(fontName, pixelSize);
}

TTF_Font* FontLibrary::openFont(const std::string& fontName, int pixelSize) {
    const std::string file = mapping_.fileFor(fontName);
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
    // A failed open is stored as null too, so a file that cannot be opened is tried once per size.
    fonts_[key] = opened;
    return opened;
}

double FontLibrary::measure(const std::string& fontName, int pixelSize, const std::string& text) {
    if (text.empty()) return 0;
    if (TTF_Font* opened = font(fontName, pixelSize)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(opened, text.c_str(), &w, &h) == 0) return w;
    }
    // Also reached when SDL_ttf cannot size the text. Five characters at 10 pixels give 27.5,
    // rounded up to 28.
    return std::ceil(static_cast<double>(utf8::countChars(text)) * pixelSize * kEstimatedAdvance);
}

const std::string& FontLibrary::fileOf(const std::string& fontName) {
    auto it = files_.find(fontName);
    if (it == files_.end()) it = files_.emplace(fontName, mapping_.fileFor(fontName)).first;
    return it->second;
}

TextLayout FontLibrary::layout(const std::string& text, const std::string& fontName, double size, double boxWidth,
                               TextAlign align) {
    TextLayout result;
    layout(text, fontName, size, boxWidth, align, result);
    return result;
}

void FontLibrary::layout(const std::string& text, const std::string& fontName, double size, double boxWidth,
                         TextAlign align, TextLayout& result) {
    result.width = 0;
    // Fonts open at whole pixel sizes of at least 1: 15.5 becomes 16, and 0 becomes 1.
    result.pixelSize = std::max(1, static_cast<int>(std::lround(size)));
    result.fontFile = fileOf(fontName);
    TTF_Font* opened = font(fontName, result.pixelSize);
    result.estimated = opened == nullptr;
    result.lineHeight = opened ? TTF_FontLineSkip(opened) : std::ceil(result.pixelSize * kEstimatedLineHeight);
    const auto width = [&](const std::string& line) { return measure(fontName, result.pixelSize, line); };

    // Lines are written over the layout's old ones, so their texts keep their room.
    size_t count = 0;
    // The returned reference points into result.lines and may dangle after the next addLine, which
    // can grow the vector.
    const auto addLine = [&](std::string_view line) -> std::string& {
        if (count == result.lines.size()) result.lines.emplace_back();
        std::string& added = result.lines[count++].text;
        added.assign(line.data(), line.size());
        return added;
    };
    // Each paragraph gives at least one line, so an empty text has one empty line and "a\n" has
    // two.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        std::string_view paragraph(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        const std::string& whole = addLine(paragraph);
        if (boxWidth > 0 && width(whole) > boxWidth) {
            const std::string wrapped(paragraph);
            // The paragraph was stored as one line to be measured. Stepping back lets the wrapped
            // lines overwrite it, so `whole` must not be read from here on.
            --count;
            std::string current;
            for (const std::string& word : splitWords(wrapped)) {
                // Words are taken greedily: in a box of 100, words of 60 and 30 with a space of 5
                // make 95 and stay together, and a following word of 50 starts a new line.
                const std::string candidate = current.empty() ? word : current + " " + word;
                if (width(candidate) <= boxWidth) {
                    current = candidate;
                    continue;
                }
                // The word does not fit behind `current`, so that line is closed. The loop below
                // rebuilds `current` from this word alone; a word that fits the box comes through
                // whole and stays open for the next ones.
                if (!current.empty()) addLine(current);
                current.clear();
                // A word wider than the box is cut between characters.
                for (size_t at = 0; at < word.size();) {
                    const size_t length = utf8::charLength(word, at);
                    const std::string next = current + word.substr(at, length);
                    // A character wider than the box still gets a line of its own; without the
                    // check on `current`, an empty line would be added before it.
                    if (!current.empty() && width(next) > boxWidth) {
                        addLine(current);
                        current = word.substr(at, length);
                    } else {
                        current = next;
                    }
                    at += length;
                }
            }
            addLine(current);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Drops lines left over from a longer earlier layout, which would otherwise count towards the
    // width and height.
    result.lines.resize(count);

    for (TextLine& line : result.lines) {
        line.width = width(line.text);
        result.width = std::max(result.width, line.width);
    }
    // Without a box width, lines are aligned against the widest one: centred lines of 80 and 50
    // start at 0 and 15.
    const double box = boxWidth > 0 ? boxWidth : result.width;
    for (size_t i = 0; i < result.lines.size(); ++i) {
        TextLine& line = result.lines[i];
        line.y = static_cast<double>(i) * result.lineHeight;
        line.x = 0;
        if (align == TextAlign::Center) line.x = (box - line.width) / 2;
        if (align == TextAlign::Right) line.x = box - line.width;
    }
    result.height = static_cast<double>(result.lines.size()) * result.lineHeight;
}

}  // namespace engine
