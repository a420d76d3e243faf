/*
 * Gives tree nodes their placement, removal, listener and tween behaviour. Stage coordinates come
 * from walking the parent links upward, and the same links lead to the stage. Removal marks a node
 * and its descendants and tells the stage about them before the parent lets the node go. Listener
 * lists live in extras made at first use, and dispatch runs on a copy of them, so a listener may
 * change the lists or remove the node.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>

#include "engine/display/Group.h"
#include "engine/display/Stage.h"

namespace engine {

DisplayObject::~DisplayObject() = default;

// The size is reached through the scale, against the unscaled width: content 50 wide set to 100
// gets xScale 2, and repeating the call changes nothing. An extent of 0 offers no ratio, so the
// call is ignored.
void DisplayObject::setWidth(double value) {
    const double current = width();
    if (current > 0) xScale = value / current;
}

void DisplayObject::setHeight(double value) {
    const double current = height();
    if (current > 0) yScale = value / current;
}

Point DisplayObject::anchorOffset() const { return {}; }

Transform2D DisplayObject::localTransform() const {
    // The offset is in unscaled local units and passes through scale and rotation, so the object
    // grows and turns about its anchor: an offset of 50 at xScale 2 moves the box by 100.
    const Point offset = anchorOffset();
    Transform2D placed = Transform2D::place(x, y, rotation, xScale, yScale);
    // The product with the offset's translation, without the terms it multiplies by 0 and 1 (every
    // object's placement is read each frame a window may show).
    placed.tx += placed.a * offset.x + placed.c * offset.y;
    placed.ty += placed.b * offset.x + placed.d * offset.y;
    return placed;
}

Transform2D DisplayObject::contentTransform() const {
    Transform2D transform = localTransform();
    // Each ancestor multiplies from the left, so a point is placed in its parent first and in the
    // outer groups after that.
    for (const DisplayObject* node = parent_; node; node = node->parent_)
        transform = node->localTransform() * transform;
    return transform;
}

Bounds DisplayObject::contentBounds() const {
    // A plain group merges its children's stage boxes, and is empty without children. A Container
    // takes the other path and reports its clip box, however far its children reach.
    if (kind_ == NodeKind::Group) {
        Bounds bounds;
        for (const auto& child : static_cast<const Group*>(this)->children()) bounds.include(child->contentBounds());
        return bounds;
    }
    return contentTransform().mapBounds(localBounds());
}

Point DisplayObject::localToContent(double localX, double localY) const {
    return contentTransform().map(localX, localY);
}

Point DisplayObject::contentToLocal(double contentX, double contentY) const {
    return contentTransform().unmap(contentX, contentY);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    const Group* group = Group::from(top);
    return group ? group->rootOf() : nullptr;
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Rotating by one keeps the order of the others: B brought to the front of A B C D gives A C D
    // B.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // The mirror of toFront: C sent to the back of A B C D gives C A B D.
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

bool DisplayObject::isShownInTree() const {
    for (const DisplayObject* node = this; node; node = node->parent_)
        if (!node->isVisible || node->alpha <= 0) return false;
    return true;
}

void DisplayObject::removeSelf() {
    if (removed_) return;
    // Whoever called us may be running inside this object's listener: keep it alive to the end.
    const auto keep = weak_from_this().lock();
    Group* parent = parent_;
    // The stage is found through the parent links, so it must be looked up before detach cuts
    // them.
    markRemoved(stage());
    if (parent) parent->detach(this);
}

void DisplayObject::markRemoved(Stage* stage) {
    removed_ = true;
    if (Group* group = Group::from(this)) {
        // The children are moved out first, so an onRemove that touches the group's list cannot
        // disturb the loop below.
        const auto children = std::move(group->children_);
        group->children_.clear();
        group->recount();
        for (const auto& child : children) {
            // With its link cut the child can no longer find the stage by itself, which is why the
            // stage is passed down.
            child->parent_ = nullptr;
            if (!child->removed_) child->markRemoved(stage);
        }
    }
    onRemove();
    if (stage) stage->forget(*this);
    // Listeners run on copies (see dispatch), so clearing here is safe from inside one of them;
    // the lists themselves stay, since a dispatch in progress still reads them.
    if (extras_) {
        extras_->life.end();
        extras_->touch.clear();
        extras_->tap.clear();
    }
}

DisplayObject::Extras& DisplayObject::extras() const {
    // Callable on a const object because watch() is const and may be the first to need the extras.
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

NodeListenerId DisplayObject::addTouchListener(TouchListener listener) {
    // 0 means nothing was added. Real ids start at 1 and are shared by the touch and tap lists, so
    // removeListener can search both with one id.
    if (removed_ || !listener) return 0;
    Extras& all = extras();
    all.touch.push_back({all.nextId, std::move(listener)});
    return all.nextId++;
}

NodeListenerId DisplayObject::addTapListener(TapListener listener) {
    if (removed_ || !listener) return 0;
    Extras& all = extras();
    all.tap.push_back({all.nextId, std::move(listener)});
    return all.nextId++;
}

void DisplayObject::removeListener(NodeListenerId id) {
    if (!extras_) return;
    std::erase_if(extras_->touch, [id](const auto& e) { return e.id == id; });
    std::erase_if(extras_->tap, [id](const auto& e) { return e.id == id; });
}

namespace {
// Calls a snapshot of the listeners, skipping any removed meanwhile, until one takes the event.
template <class Entries, class Event>
bool dispatchTo(const DisplayObject& node, const Entries& current, const Event& event) {
    // The copy keeps each callable alive while it runs, even if it removes itself. `current` is
    // the live list, so a listener added during the dispatch waits for the next event.
    const Entries snapshot = current;
    for (const auto& entry : snapshot) {
        // Once a listener has removed the node, the remaining ones are skipped and the event
        // counts as not taken, unless that listener itself returned true.
        if (node.isRemoved()) return false;
        const bool stillThere =
            std::any_of(current.begin(), current.end(), [&](const auto& e) { return e.id == entry.id; });
        if (stillThere && entry.fn(event)) return true;
    }
    return false;
}
}  // namespace

bool DisplayObject::dispatchTouch(const TouchEvent& event) {
    if (removed_ || !hasTouchListeners()) return false;
    // A listener may drop the last other owner of this object, and dispatchTo still reads the node
    // and its lists after the call.
    const auto keep = weak_from_this().lock();
    return dispatchTo(*this, extras_->touch, event);
}

bool DisplayObject::dispatchTap(const TapEvent& event) {
    if (removed_ || !hasTapListeners()) return false;
    const auto keep = weak_from_this().lock();
    return dispatchTo(*this, extras_->tap, event);
}

double DisplayObject::tweenValue(TweenProperty property) const {
    switch (property) {
        case TweenProperty::X: return x;
        case TweenProperty::Y: return y;
        case TweenProperty::Alpha: return alpha;
        case TweenProperty::XScale: return xScale;
        case TweenProperty::YScale: return yScale;
        case TweenProperty::Rotation: return rotation;
        case TweenProperty::Width: return width();
        case TweenProperty::Height: return height();
        default: return 0;
    }
}

void DisplayObject::setTweenValue(TweenProperty property, double value) {
    switch (property) {
        case TweenProperty::X: x = value; break;
        case TweenProperty::Y: y = value; break;
        // The one property held to a range: a value of 1.2 is stored as 1.
        case TweenProperty::Alpha: alpha = std::clamp(value, 0.0, 1.0); break;
        case TweenProperty::XScale: xScale = value; break;
        case TweenProperty::YScale: yScale = value; break;
        case TweenProperty::Rotation: rotation = value; break;
        // Goes through the virtual setter, so a Container changes its box while an object without
        // its own setter changes its scale.
        case TweenProperty::Width: setWidth(value); break;
        case TweenProperty::Height: setHeight(value); break;
        default: break;
    }
}

}  // namespace engine
