/*
 * Keeps the links between a group and its children consistent and answers queries over the
 * subtree. Code that changes children_ calls recount() afterwards, because count_ is a separate
 * copy, and sets or clears the child's parent_ as well. adopt moves a node here by way of its old
 * parent's detach, which does not mark it removed, whereas removeChildren and the destructor do.
 * Name searches and bounds recurse through nested groups.
 */
#include "engine/display/Group.h"

#include <algorithm>

namespace engine {

Group::~Group() {
    // Children someone else still holds outlive the tree only as removed objects.
    for (const auto& child : children_) {
        // A child that outlives this group would otherwise keep a dangling parent pointer.
        child->parent_ = nullptr;
        if (!child->removed_) child->markRemoved(nullptr);
    }
}

Group* Group::from(DisplayObject* node) {
    if (!node) return nullptr;
    const NodeKind kind = node->kind();
    // The cast trusts the kind alone, so an object constructed with either kind has to derive from
    // Group.
    return kind == NodeKind::Group || kind == NodeKind::Container ? static_cast<Group*>(node) : nullptr;
}

const Group* Group::from(const DisplayObject* node) { return from(const_cast<DisplayObject*>(node)); }

bool Group::adopt(size_t index, const std::shared_ptr<DisplayObject>& node) {
    if (!node || node->removed_ || removed_) return false;
    // Walks from this group up to the root. Accepting the group itself or an ancestor would close
    // a cycle, and the shared pointers in it would keep each other alive.
    for (const DisplayObject* ancestor = this; ancestor; ancestor = ancestor->parent_)
        if (ancestor == node.get()) return false;
    // A group that serves as a stage's root cannot also be a child.
    if (const Group* group = from(node.get()); group && group->rootOf_) return false;
    if (node->parent_) node->parent_->detach(node.get());
    // Clamped after the detach, since the node may have come from this same group. With children
    // A, B, C, inserting A again passes index 3; the detach leaves two, so A lands at index 2, on
    // top.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), node);
    recount();
    node->parent_ = this;
    return true;
}

void Group::detach(DisplayObject* node) {
    // Searched from both ends at once: groups are emptied from one end or the other, and a child
    // is most often removed soon after it was added, so the search and the erase stay short.
    const size_t count = children_.size();
    // With five children the steps try 4 and 0, 3 and 1, then 2 twice. With none the body is not
    // entered, so count - 1 cannot wrap.
    for (size_t step = 0; step < (count + 1) / 2; ++step) {
        for (const size_t index : {count - 1 - step, step}) {
            if (children_[index].get() != node) continue;
            const auto keep = children_[index];  // the object must not die inside its own removal
            children_.erase(children_.begin() + static_cast<long>(index));
            recount();
            node->parent_ = nullptr;
            return;
        }
    }
}

Handle<DisplayObject> Group::child(size_t index) const {
    return index < children_.size() ? Handle<DisplayObject>(children_[index]) : Handle<DisplayObject>();
}

long Group::indexOf(const DisplayObject* node) const {
    auto it = std::find_if(children_.begin(), children_.end(), [node](const auto& c) { return c.get() == node; });
    return it == children_.end() ? -1 : static_cast<long>(it - children_.begin());
}

void Group::removeChildren() {
    if (removed_) return;
    // All are let go at once and ended in paint order; a child removed meanwhile by another's
    // removal is skipped.
    const auto children = std::move(children_);
    // A moved-from deque has unspecified contents, so it is emptied explicitly before the recount.
    children_.clear();
    recount();
    Stage* owner = stage();
    // The local deque holds a reference to each child, so the pointers stay valid whatever a
    // removal does to the tree.
    for (const auto& child : children) {
        if (child->parent_ != this) continue;
        child->parent_ = nullptr;
        if (!child->removed_) child->markRemoved(owner);
    }
}

void Group::collectByName(const std::string& wanted, std::vector<Handle<DisplayObject>>& out, bool first) const {
    for (const auto& child : children_) {
        // Ends the loop when a recursive call for an earlier sibling has already found the first
        // match.
        if (first && !out.empty()) return;
        if (child->removed_) continue;
        if (child->name == wanted) {
            out.emplace_back(child);
            if (first) return;
        }
        // A child that matched is still descended into when collecting all, so matches nested in
        // matches are reported too.
        if (const Group* group = from(child.get())) group->collectByName(wanted, out, first);
    }
}

Handle<DisplayObject> Group::findByName(const std::string& wanted) const {
    std::vector<Handle<DisplayObject>> found;
    collectByName(wanted, found, true);
    return found.empty() ? Handle<DisplayObject>() : found.front();
}

std::vector<Handle<DisplayObject>> Group::findAllByName(const std::string& wanted) const {
    std::vector<Handle<DisplayObject>> found;
    collectByName(wanted, found, false);
    return found;
}

Bounds Group::maskBounds() const {
    if (!mask_) return {};
    // An image 200 wide at xScale 0.5 and x = 10 gives w = 100 and spans -40 to 60.
    const double w = mask_->image.width * mask_->xScale, h = mask_->image.height * mask_->yScale;
    return Bounds::box(mask_->x - w / 2, mask_->y - h / 2, mask_->x + w / 2, mask_->y + h / 2);
}

Bounds Group::localBounds() const {
    Bounds bounds;
    for (const auto& child : children_) bounds.include(child->localTransform().mapBounds(child->localBounds()));
    return bounds;
}

void Group::setWidth(double value) { DisplayObject::setWidth(value); }
void Group::setHeight(double value) { DisplayObject::setHeight(value); }

double Group::tweenValue(TweenProperty property) const {
    // Without a mask, the mask properties go to the base class like the others.
    if (mask_) {
        switch (property) {
            case TweenProperty::MaskX: return mask_->x;
            case TweenProperty::MaskY: return mask_->y;
            case TweenProperty::MaskXScale: return mask_->xScale;
            case TweenProperty::MaskYScale: return mask_->yScale;
            default: break;
        }
    }
    return DisplayObject::tweenValue(property);
}

void Group::setTweenValue(TweenProperty property, double value) {
    if (mask_) {
        switch (property) {
            case TweenProperty::MaskX: mask_->x = value; return;
            case TweenProperty::MaskY: mask_->y = value; return;
            case TweenProperty::MaskXScale: mask_->xScale = value; return;
            case TweenProperty::MaskYScale: mask_->yScale = value; return;
            default: break;
        }
    }
    DisplayObject::setTweenValue(property, value);
}

}  // namespace engine
