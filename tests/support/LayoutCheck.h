#pragma once
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "client/uikit/KitButton.h"
#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/widgets/TextField.h"

namespace support::layout {

inline bool inside(const engine::Bounds& inner, const engine::Bounds& outer) {
    return inner.xMin >= outer.xMin - 0.5 && inner.xMax <= outer.xMax + 0.5 && inner.yMin >= outer.yMin - 0.5 &&
           inner.yMax <= outer.yMax + 0.5;
}
// More than a pixel of each other: neighbours that touch (the bar's buttons, 0.165 W wide at a
// 0.164 W pitch) are side by side, not on top of each other.
inline bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax - 1 && b.xMin < a.xMax - 1 && a.yMin < b.yMax - 1 && b.yMin < a.yMax - 1;
}
// What shows of `object`: its box cut by every clipping container it lies in (a list's rows
// scrolled out of view show nothing).
inline engine::Bounds visiblePart(const engine::DisplayObject& object, engine::Bounds box) {
    for (auto* up = object.parent(); up; up = up->parent())
        if (dynamic_cast<const engine::Container*>(up)) {
            const auto clip = up->contentBounds();
            box = {std::max(box.xMin, clip.xMin), std::max(box.yMin, clip.yMin), std::min(box.xMax, clip.xMax),
                   std::min(box.yMax, clip.yMax)};
        }
    return box;
}
// The part of a text's box its lines cover: a centred line in a box wider than the frame may still
// stand inside it.
inline engine::Bounds inkPart(const engine::Text& text) {
    const auto box = text.contentBounds();
    const auto& laid = text.layout();
    if (laid.lines.empty() || text.width() <= 0) return box;
    double left = laid.lines.front().x, right = left + laid.lines.front().width;
    for (const auto& line : laid.lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    const double scale = box.width() / text.width();
    return {box.xMin + left * scale, box.yMin, box.xMin + right * scale, box.yMax};
}
inline bool shown(const engine::DisplayObject& object) {
    for (auto* up = &object; up; up = up->parent())
        if (!up->isVisible || up->alpha <= 0) return false;
    return true;
}
inline std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}
// A wrapped text breaks only between words: its lines hold the source's words whole.
inline bool breaksInsideAWord(const engine::Text& text) {
    std::vector<std::string> laid;
    for (const auto& line : text.layout().lines)
        for (auto& word : words(line.text)) laid.push_back(word);
    return laid != words(text.text());
}

// What is wrong with the shown objects of `root` against `frame`: a text (not a button's own label,
// nor a native field's text behind its mirror) that leaves the frame or breaks inside a word, a
// button that leaves the frame (the close button sits on its corner), two buttons on top of each other.
inline std::vector<std::string> problems(const engine::Group& root, const engine::Bounds& frame) {
    std::vector<std::string> found;
    std::vector<std::pair<std::string, engine::Bounds>> buttons;
    std::vector<const engine::DisplayObject*> pending = {&root};
    while (!pending.empty()) {
        const auto* object = pending.back();
        pending.pop_back();
        if (const auto* group = dynamic_cast<const engine::Group*>(object))
            for (const auto& child : group->children()) pending.push_back(child.get());
        if (!shown(*object) || visiblePart(*object, object->contentBounds()).empty()) continue;
        if (const auto* text = dynamic_cast<const engine::Text*>(object); text && !text->text().empty()) {
            bool own = false;
            for (auto* up = object->parent(); up; up = up->parent())
                own |= dynamic_cast<const client::KitButton*>(up) != nullptr ||
                       dynamic_cast<const engine::TextField*>(up) != nullptr;
            if (!own && !inside(visiblePart(*text, inkPart(*text)), frame))
                found.push_back("text \"" + text->text() + "\" leaves the frame");
            if (breaksInsideAWord(*text)) found.push_back("text \"" + text->text() + "\" breaks inside a word");
        }
        if (const auto* button = dynamic_cast<const client::KitButton*>(object)) {
            const auto box = visiblePart(*button, button->_view->contentBounds());
            if (button->_label && !words(button->_label->text()).empty() &&
                !inside(button->_label->contentBounds(), button->_view->contentBounds()))
                found.push_back("the label \"" + button->_label->text() + "\" is wider than its button");
            std::ostringstream named;
            named << (std::string(button->name).empty() ? "\"" + (button->_label ? button->_label->text() : "") + "\""
                                                       : std::string(button->name))
                  << " [" << int(box.xMin) << "," << int(box.yMin) << " " << int(box.xMax) << "," << int(box.yMax) << "]";
            buttons.emplace_back(named.str(), box);
        }
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].first.rfind("closeButton", 0) != 0 && !inside(buttons[i].second, frame))
            found.push_back("button " + buttons[i].first + " leaves the frame");
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (overlap(buttons[i].second, buttons[j].second))
                found.push_back("buttons " + buttons[i].first + " and " + buttons[j].first + " overlap");
    }
    return found;
}

}  // namespace support::layout
