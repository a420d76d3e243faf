#pragma once
// What the alliance's windows must not show besides the shared layout check: texts over each other,
// a text cut by a picture or a bar lying over part of it, a button's label taller than its button.
#include <string>
#include <vector>

#include "client/uikit/KitButton.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/widgets/TextField.h"
#include "support/LayoutCheck.h"

namespace client::testing::alliance {

namespace detail {
inline bool within(const engine::DisplayObject& object, bool (*test)(const engine::DisplayObject&)) {
    for (auto* up = object.parent(); up; up = up->parent())
        if (test(*up)) return true;
    return false;
}
inline bool isButton(const engine::DisplayObject& o) { return dynamic_cast<const KitButton*>(&o) != nullptr; }
inline bool isField(const engine::DisplayObject& o) { return dynamic_cast<const engine::TextField*>(&o) != nullptr; }
// The lines' ink of a text, as the shared check measures it, cut by the lists it lies in.
inline engine::Bounds ink(const engine::Text& text) {
    return support::layout::visiblePart(text, support::layout::inkPart(text));
}
// A bar's own pictures under its value: the text written on the bar it belongs to.
inline bool barUnderItsText(const engine::DisplayObject& picture, const engine::Text& text) {
    const auto* image = dynamic_cast<const engine::Image*>(&picture);
    if (!image || image->source().path.rfind("images/progressBar/", 0) != 0) return false;
    for (auto* up = picture.parent(); up; up = up->parent())
        if (up == text.parent()) return true;
    return false;
}
inline bool contains(const engine::Bounds& outer, const engine::Bounds& inner) {
    return support::layout::inside(inner, outer);
}
inline std::string shown(const engine::Bounds& b) {
    return "[" + std::to_string(int(b.xMin)) + "," + std::to_string(int(b.yMin)) + " " + std::to_string(int(b.xMax)) +
           "," + std::to_string(int(b.yMax)) + "]";
}
}  // namespace detail

// The shared problems of `root` and these: two texts (a button's label among them) whose lines
// overlap; a picture (an image or a sprite, not a button's) that covers part of a text's lines
// without holding all of them (a background holds the texts on it whole); a label whose lines are
// taller than its button.
inline std::vector<std::string> problems(const engine::Group& root, const engine::Bounds& frame) {
    using namespace detail;
    std::vector<std::string> found = support::layout::problems(root, frame);
    std::vector<const engine::Text*> texts;
    std::vector<const engine::DisplayObject*> pictures;
    std::vector<const engine::DisplayObject*> pending = {&root};
    while (!pending.empty()) {
        const auto* object = pending.back();
        pending.pop_back();
        if (const auto* group = dynamic_cast<const engine::Group*>(object))
            for (const auto& child : group->children()) pending.push_back(child.get());
        if (!support::layout::shown(*object) || within(*object, isField)) continue;
        if (support::layout::visiblePart(*object, object->contentBounds()).empty()) continue;
        if (const auto* text = dynamic_cast<const engine::Text*>(object)) {
            if (!support::layout::words(text->text()).empty()) texts.push_back(text);
        } else if ((dynamic_cast<const engine::Image*>(object) || dynamic_cast<const engine::Sprite*>(object)) &&
                   !within(*object, isButton)) {
            pictures.push_back(object);
        }
        if (const auto* button = dynamic_cast<const KitButton*>(object); button && button->_label && button->_view) {
            const auto label = support::layout::inkPart(*button->_label), box = button->_view->contentBounds();
            if (!support::layout::words(button->_label->text()).empty() &&
                (label.yMin < box.yMin - 0.5 || label.yMax > box.yMax + 0.5))
                found.push_back("the label \"" + button->_label->text() + "\" is taller than its button");
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto a = ink(*texts[i]);
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (support::layout::overlap(a, ink(*texts[j])))
                found.push_back("texts \"" + texts[i]->text() + "\" " + shown(a) + " and \"" + texts[j]->text() + "\" " +
                                shown(ink(*texts[j])) + " overlap");
        for (const auto* picture : pictures) {
            const auto box = support::layout::visiblePart(*picture, picture->contentBounds());
            if (support::layout::overlap(a, box) && !contains(box, a) && !barUnderItsText(*picture, *texts[i]))
                found.push_back("a picture " + shown(box) + " covers part of the text \"" + texts[i]->text() + "\" " +
                                shown(a));
        }
    }
    return found;
}

}  // namespace client::testing::alliance
