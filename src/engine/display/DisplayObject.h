#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Bounds.h"
#include "engine/display/Color.h"
#include "engine/display/Handle.h"
#include "engine/display/NodeName.h"
#include "engine/display/Point.h"
#include "engine/display/Transform2D.h"
#include "engine/input/TouchEvent.h"
#include "engine/loop/LifeToken.h"
#include "engine/loop/Transitions.h"

namespace engine {

class Group;
class Stage;

enum class NodeKind : uint8_t { Group, Container, Image, Sprite, Text, Rect, RoundedRect, Line, Polygon };

using NodeListenerId = uint64_t;

// The base of every node of the display tree.
//
// Coordinates: an object's own ("local") coordinates put the centre of its box at the origin, so
// its box is [-w/2, w/2] × [-h/2, h/2]; the anchor says which point of that box sits at (x, y) in
// the parent. Groups and lines have no box of their own: their local origin sits at (x, y) and
// their anchors are ignored. Content coordinates are the stage's.
//
// Lifetime: the parent group owns its children; everyone else keeps a Handle. removeSelf() ends the
// object's LifeToken (timers and frame listeners bound to watch() are dropped), cancels its
// transitions and touch focus and removes its children; the object itself stays valid for whoever
// still holds it (a listener running on it), it is only reported gone.
class DisplayObject : public Tweenable, public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(NodeKind kind) : kind_(kind) {}
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    NodeKind kind() const { return kind_; }

    // The fields' order is their layout. The pointers come first and the flags end the object: a
    // subclass's first small field (a shape's strokeWidth, a group's count of children) then sits in
    // the padding after them. The alpha sits just before the flags, since the renderer's walk reads
    // only these (and a group's count) of an object that shows nothing: most of them, on the map.
    // A display object is made by the ten thousand.
    NodeName name;  // for lookups in tests and by the tutorial

private:
    struct Extras;
    Group* parent_ = nullptr;
    mutable std::unique_ptr<Extras> extras_;

public:
    // --- placement (plain fields, read by the renderer every frame) ------------------------------
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    // Single precision is ample for these (a 0..1 share, degrees, an opacity) and keeps the object
    // small.
    float anchorX = 0.5f, anchorY = 0.5f;
    float rotation = 0;  // degrees, clockwise
    Color fill;          // fill of shapes, tint of images and texts
    float alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;  // takes touches while hidden or at alpha 0

private:
    NodeKind kind_;
    bool removed_ = false;

public:
    void setFillColor(double r, double g, double b, double a = 1) { fill = {r, g, b, a}; }

    // --- size and geometry -------------------------------------------------------------------------
    // The unscaled size: the box of a sized object, the children's extent for a group.
    virtual double width() const { return localBounds().width(); }
    virtual double height() const { return localBounds().height(); }
    // Sized objects change their box; groups scale to reach the size.
    virtual void setWidth(double value);
    virtual void setHeight(double value);
    // The object's extent in its own coordinates.
    virtual Bounds localBounds() const = 0;
    // Whether a point in its own coordinates lies on the object (its hit shape).
    virtual bool containsLocal(double localX, double localY) const { return localBounds().contains(localX, localY); }

    // Own coordinates -> parent's coordinates.
    Transform2D localTransform() const;
    // Own coordinates -> stage coordinates.
    Transform2D contentTransform() const;
    // The axis-aligned box around the transformed object, in stage coordinates.
    Bounds contentBounds() const;
    Point localToContent(double localX, double localY) const;
    Point contentToLocal(double contentX, double contentY) const;

    // --- tree -----------------------------------------------------------------------------------
    Group* parent() const { return parent_; }
    // The stage whose tree holds the object, or nullptr while it is outside one.
    Stage* stage() const;
    // Paints above / below its siblings.
    void toFront();
    void toBack();
    void removeSelf();
    bool isRemoved() const { return removed_; }
    // Whether it and all its ancestors are shown (visible with alpha above 0).
    bool isShownInTree() const;

    Handle<DisplayObject> handle() { return Handle<DisplayObject>(shared_from_this()); }
    // Bind deferred work to the object: loop.after(ms, fn, node.watch()).
    LifeToken::Watch watch() const { return removed_ ? LifeToken::expiredWatch() : extras().life.watch(); }

    // --- touch ----------------------------------------------------------------------------------
    NodeListenerId addTouchListener(TouchListener listener);
    NodeListenerId addTapListener(TapListener listener);
    void removeListener(NodeListenerId id);
    bool hasTouchListeners() const { return extras_ && !extras_->touch.empty(); }
    bool hasTapListeners() const { return extras_ && !extras_->tap.empty(); }
    // Calls the listeners in the order they were added until one takes the event.
    bool dispatchTouch(const TouchEvent& event);
    bool dispatchTap(const TapEvent& event);

    // --- Tweenable --------------------------------------------------------------------------------
    double tweenValue(TweenProperty property) const override;
    void setTweenValue(TweenProperty property, double value) override;
    bool tweenAlive() const override { return !removed_; }

protected:
    // Where the anchor puts the box relative to (x, y); zero for objects without a box.
    virtual Point anchorOffset() const;
    // Called while the object is removed, before its parent lets it go.
    virtual void onRemove() {}

    // A shape's outline colour, kept with the other rarely used fields.
    const Color* strokeColorIfSet() const { return extras_ && extras_->strokeColor ? &*extras_->strokeColor : nullptr; }
    void setStrokeColorField(const Color& colour) { extras().strokeColor = colour; }

private:
    friend class Group;
    template <class L>
    struct Entry {
        NodeListenerId id;
        L fn;
    };
    // Out of line and made at first use: most objects are never watched, never take a touch and
    // have no outline.
    struct Extras {
        LifeToken life;
        std::vector<Entry<TouchListener>> touch;
        std::vector<Entry<TapListener>> tap;
        NodeListenerId nextId = 1;
        std::optional<Color> strokeColor;
    };
    void markRemoved(Stage* stage);
    Extras& extras() const;
};

}  // namespace engine
