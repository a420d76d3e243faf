#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/Text.h"

namespace client {

// Ways to keep a translated or server-given text inside a fixed frame.

// A caption wider than `width` (in its parent's units) is scaled down to that width, keeping its
// proportions; one that fits keeps its size (the bar's buttons, the panel's row buttons, the king's level).
inline void fitTextWidth(engine::Text& text, double width) {
    const double natural = text.width();
    const double scale = natural > width && natural > 0 && width > 0 ? width / natural : 1;
    text.xScale = text.yScale = scale;
}

// A one-line text wider than `room` is set one point smaller at a time until it fits or reaches
// `smallest` (titles in the building menus), so it stays sharp where scaling would blur it.
inline void shrinkFontToFit(engine::Text& text, double room, double smallest) {
    while (text.width() > room && text.fontSize() > smallest) text.setFontSize(text.fontSize() - 1);
}

// Whether the text's box is too narrow for one of its words, so its lines cut the word.
inline bool cutsAWord(const engine::Text& text) {
    const auto wordsOf = [](const std::string& line) {
        std::vector<std::string> words;
        std::istringstream in(line);
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    };
    std::vector<std::string> laid;
    for (const auto& line : text.layout().lines)
        for (auto& word : wordsOf(line.text)) laid.push_back(std::move(word));
    return laid != wordsOf(text.text());
}

// A wrapped text (a town caption) is set one point smaller at a time while a word is wider than its
// box, down to `smallest`, so it breaks between words only.
inline void shrinkFontToKeepWords(engine::Text& text, double smallest) {
    while (text.fontSize() > smallest && cutsAWord(text)) text.setFontSize(text.fontSize() - 1);
}

}  // namespace client
