#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// A non-owning reference to a display object. alive() turns false as soon as the object is
// removed from the tree, even while some callback still holds the object itself; a dead handle
// gives nullptr from get() and throws from operator-> (caught by the caller's guard).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(const std::shared_ptr<T>& node) : node_(node) {}  // NOLINT: handles are made from nodes freely
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : node_(other.weak()) {}  // NOLINT

    bool alive() const {
        auto node = node_.lock();
        return node && !node->isRemoved();
    }
    explicit operator bool() const { return alive(); }

    // The object while it is alive (it stays valid while the tree holds it), else nullptr.
    T* get() const {
        auto node = node_.lock();
        return node && !node->isRemoved() ? node.get() : nullptr;
    }
    std::shared_ptr<T> lock() const {
        auto node = node_.lock();
        return node && !node->isRemoved() ? node : nullptr;
    }
    T* operator->() const {
        T* node = get();
        if (!node) throw std::logic_error("display object was removed");
        return node;
    }
    T& operator*() const { return *operator->(); }

    // The same object as another kind, or an empty handle when it is not of that kind.
    template <class U>
    Handle<U> as() const {
        return Handle<U>(std::dynamic_pointer_cast<U>(node_.lock()));
    }

    const std::weak_ptr<T>& weak() const { return node_; }
    // Identity, whether alive or not.
    bool is(const void* object) const { return !node_.expired() && node_.lock().get() == object; }
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return !node_.owner_before(other.weak()) && !other.weak().owner_before(node_);
    }

private:
    std::weak_ptr<T> node_;
};

}  // namespace engine
