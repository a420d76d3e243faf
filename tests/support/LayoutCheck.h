#pragma once
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "client/uikit/KitButton.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Sprite.h"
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

// The size a text is drawn at: its font size times every vertical scale above it (a button's label
// is sized in its picture's units and scaled with the button).
inline double drawnSize(const engine::Text& text) {
    double size = text.fontSize();
    for (const engine::DisplayObject* at = &text; at; at = at->parent()) size *= at->yScale;
    return size;
}

// The button a display object belongs to, if any.
inline const client::KitButton* buttonOf(const engine::DisplayObject& object) {
    for (auto* up = object.parent(); up; up = up->parent())
        if (const auto* button = dynamic_cast<const client::KitButton*>(up)) return button;
    return nullptr;
}
inline bool inTextField(const engine::DisplayObject& object) {
    for (auto* up = object.parent(); up; up = up->parent())
        if (dynamic_cast<const engine::TextField*>(up)) return true;
    return false;
}

// Whether a group with a mask holds it: what of it shows is the mask's shape, not its box.
inline bool masked(const engine::DisplayObject& object) {
    for (auto* up = object.parent(); up; up = up->parent())
        if (up->mask()) return true;
    return false;
}

// The shown objects under `root` in the order they are painted (later ones over earlier ones).
inline void paintOrder(const engine::DisplayObject& object, std::vector<const engine::DisplayObject*>& out) {
    if (!object.isVisible || object.alpha <= 0) return;
    out.push_back(&object);
    if (const auto* group = dynamic_cast<const engine::Group*>(&object))
        for (const auto& child : group->children()) paintOrder(*child, out);
}

// Whether a shown box, opaque and unclipped, hides the whole of `frame` (a window's white box).
inline bool coversFrame(const engine::DisplayObject& object, const engine::Bounds& frame) {
    const bool box = dynamic_cast<const engine::Rect*>(&object) || dynamic_cast<const engine::Image*>(&object);
    if (!box || object.fill.a < 1) return false;
    for (auto* up = &object; up; up = up->parent())
        if (up->alpha < 1) return false;
    return inside(frame, visiblePart(object, object.contentBounds()));
}
// What of `root` a player sees: the objects painted after the last one that covers the whole frame
// (a window opened over another hides the one under it), in paint order.
inline std::vector<const engine::DisplayObject*> onTop(const engine::Group& root, const engine::Bounds& frame) {
    std::vector<const engine::DisplayObject*> painted;
    paintOrder(root, painted);
    size_t from = 0;
    for (size_t i = 0; i < painted.size(); ++i)
        if (coversFrame(*painted[i], frame)) from = i;
    return {painted.begin() + static_cast<std::ptrdiff_t>(from), painted.end()};
}

struct DrawnLabel {
    std::string text;        // the label's text
    double size;             // the size it is drawn at on the screen
    engine::Bounds onButton;  // its lines' box as shares of its button's picture (0…1 across and down)
};
// Every button label with a word in it that shows on top of `root`, in paint order.
inline std::vector<DrawnLabel> buttonLabels(const engine::Group& root, const engine::Bounds& frame) {
    std::vector<DrawnLabel> labels;
    for (const auto* object : onTop(root, frame))
        if (const auto* button = dynamic_cast<const client::KitButton*>(object);
            button && button->_label && button->_label->isVisible && !words(button->_label->text()).empty()) {
            const auto ink = inkPart(*button->_label);
            const auto picture = button->_view ? button->_view->contentBounds() : button->contentBounds();
            const double w = std::max(picture.width(), 1e-9), h = std::max(picture.height(), 1e-9);
            labels.push_back({button->_label->text(), drawnSize(*button->_label),
                              {(ink.xMin - picture.xMin) / w, (ink.yMin - picture.yMin) / h, (ink.xMax - picture.xMin) / w,
                               (ink.yMax - picture.yMin) / h}});
        }
    return labels;
}
// Where a label lies on its button differs between two layouts by more than `slack` of the picture
// (its box or shift given in the screen's units instead of its picture's moves it on a narrow screen).
inline bool movedOnItsButton(const DrawnLabel& a, const DrawnLabel& b, double slack = 0.02) {
    return std::abs(a.onButton.xMin - b.onButton.xMin) > slack || std::abs(a.onButton.xMax - b.onButton.xMax) > slack ||
           std::abs(a.onButton.yMin - b.onButton.yMin) > slack || std::abs(a.onButton.yMax - b.onButton.yMax) > slack;
}

// What lies over the texts that show on top of `root`: another text over one (not two texts of one
// button), or an opaque bar (a box or picture at least half the frame wide) painted over it.
inline std::vector<std::string> coveredTexts(const engine::Group& root, const engine::Bounds& frame) {
    const auto painted = onTop(root, frame);
    struct Seen {
        const engine::Text* text;
        const client::KitButton* button;
        engine::Bounds ink;
    };
    std::vector<Seen> texts;
    std::vector<std::string> found;
    const auto opaque = [](const engine::DisplayObject& object) {
        if (object.fill.a < 1) return false;
        for (auto* up = &object; up; up = up->parent())
            if (up->alpha < 1) return false;
        return true;
    };
    for (const auto* object : painted) {
        if (const auto* text = dynamic_cast<const engine::Text*>(object)) {
            if (words(text->text()).empty() || inTextField(*text)) continue;
            const auto ink = visiblePart(*text, inkPart(*text));
            if (ink.empty()) continue;
            const auto* button = buttonOf(*text);
            for (const auto& earlier : texts)
                if ((!button || earlier.button != button) && overlap(earlier.ink, ink))
                    found.push_back("text \"" + text->text() + "\" lies over \"" + earlier.text->text() + "\"");
            texts.push_back({text, button, ink});
            continue;
        }
        const bool bar = dynamic_cast<const engine::Rect*>(object) || dynamic_cast<const engine::Image*>(object) ||
                         dynamic_cast<const engine::Sprite*>(object);
        if (!bar || !opaque(*object) || masked(*object)) continue;
        const auto box = visiblePart(*object, object->contentBounds());
        if (box.empty() || box.width() < frame.width() / 2) continue;
        const auto* button = buttonOf(*object);
        for (const auto& earlier : texts)
            if ((!button || earlier.button != button) && overlap(earlier.ink, box))
                found.push_back("text \"" + earlier.text->text() + "\" lies under a bar [" + std::to_string(int(box.xMin)) +
                                "," + std::to_string(int(box.yMin)) + " " + std::to_string(int(box.xMax)) + "," +
                                std::to_string(int(box.yMax)) + "]");
    }
    return found;
}

// What is wrong with the shown objects of `root` against `frame`: a text (not a button's own label,
// nor a native field's text behind its mirror) that leaves the frame or breaks inside a word, a
// button that leaves the frame (the close button sits on its corner), two buttons on top of each other.
inline std::vector<std::string> problems(const engine::Group& root, const engine::Bounds& frame) {
    std::vector<std::string> found;
    std::vector<std::pair<std::string, engine::Bounds>> buttons;
    for (const auto* object : onTop(root, frame)) {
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
