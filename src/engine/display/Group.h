#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/GroupMask.h"

namespace engine {

// Holds children in paint order (first is painted first, so the last is on top).
class Group : public DisplayObject {
public:
    // A deque, so taking a child off either end costs the same however many there are.
    using Children = std::deque<std::shared_ptr<DisplayObject>>;

    Group() : DisplayObject(NodeKind::Group) {}
    ~Group() override;

    // Appends the object (on top), taking it from its old parent: re-parenting is O(siblings).
    // A removed object, the group itself or one of its ancestors is refused (an empty handle).
    template <class T>
    Handle<T> insert(const std::shared_ptr<T>& node) {
        return insertAt(children_.size(), node);
    }
    // Inserts at a 0-based index in paint order, clamped to the children's count.
    template <class T>
    Handle<T> insertAt(size_t index, const std::shared_ptr<T>& node) {
        return adopt(index, node) ? Handle<T>(node) : Handle<T>();
    }
    template <class T>
    Handle<T> insert(const Handle<T>& node) {
        return insert(node.lock());
    }
    template <class T>
    Handle<T> insertAt(size_t index, const Handle<T>& node) {
        return insertAt(index, node.lock());
    }
    // Makes an object and appends it: group.add<Rect>(100, 40).
    template <class T, class... Args>
    Handle<T> add(Args&&... args) {
        return insert(std::make_shared<T>(std::forward<Args>(args)...));
    }

    size_t numChildren() const { return count_; }
    // 0-based; an empty handle past the end.
    Handle<DisplayObject> child(size_t index) const;
    const Children& children() const { return children_; }
    // Index in paint order, or -1.
    long indexOf(const DisplayObject* node) const;
    // Removes every child (each reported gone).
    void removeChildren();

    // Depth-first, in paint order, the group itself excluded.
    Handle<DisplayObject> findByName(const std::string& wanted) const;
    std::vector<Handle<DisplayObject>> findAllByName(const std::string& wanted) const;
    template <class T>
    Handle<T> findByName(const std::string& wanted) const {
        return findByName(wanted).template as<T>();
    }

    // --- mask -----------------------------------------------------------------------------------
    void setMask(ImageSource image) { mask_ = GroupMask{std::move(image)}; }
    void removeMask() { mask_.reset(); }
    bool hasMask() const { return mask_.has_value(); }
    GroupMask* mask() { return mask_ ? &*mask_ : nullptr; }
    const GroupMask* mask() const { return mask_ ? &*mask_ : nullptr; }
    // The mask's box in the group's coordinates (empty without a mask); touches outside it miss.
    Bounds maskBounds() const;

    Bounds localBounds() const override;
    void setWidth(double value) override;
    void setHeight(double value) override;
    double tweenValue(TweenProperty property) const override;
    void setTweenValue(TweenProperty property, double value) override;

    // The stage that owns this group as its root, if it is one.
    Stage* rootOf() const { return rootOf_; }

    // The object as a group (groups and containers), else nullptr.
    static Group* from(DisplayObject* node);
    static const Group* from(const DisplayObject* node);

protected:
    explicit Group(NodeKind kind) : DisplayObject(kind) {}

private:
    friend class DisplayObject;
    friend class Stage;
    bool adopt(size_t index, const std::shared_ptr<DisplayObject>& node);
    void detach(DisplayObject* node);
    void collectByName(const std::string& wanted, std::vector<Handle<DisplayObject>>& out, bool first) const;
    // After every change to the children.
    void recount() { count_ = uint32_t(children_.size()); }

    // The children's count, kept beside the base's flags (in the padding after them) for the
    // renderer's walk, which reads nothing else of an empty group; the children's container keeps
    // its own count two cache lines away.
    uint32_t count_ = 0;
    Children children_;
    std::optional<GroupMask> mask_;
    Stage* rootOf_ = nullptr;
};

}  // namespace engine
