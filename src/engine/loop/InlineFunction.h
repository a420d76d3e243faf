/*
 * Hides a callable's type behind a pointer to a static table of four functions and a flag. The
 * templated constructor is where the type is last known: it puts the callable, or a pointer to a
 * heap copy, into room_ and sets ops_ to the matching table. Calls, copies, moves and destruction
 * then go through that table, and a null ops_ means empty, with nothing in room_ to destroy.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Bytes = 48>
class InlineFunction;

// A callable like std::function whose callable is kept in `Bytes` of its own room when it fits (a
// lambda of a few pointers and numbers, or a std::function), so making, copying and moving one
// allocates nothing; a bigger callable is boxed on the heap. The callable must be copyable, as for
// std::function.
template <class R, class... Args, size_t Bytes>
class InlineFunction<R(Args...), Bytes> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}
    // Excluding InlineFunction itself keeps this template from winning over the copy constructor
    // for a non-const lvalue, which would wrap the function in another one.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_copy_constructible_v<D> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& callable) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!callable) return;
        } else if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(callable)) return;  // an empty std::function stays empty
        }
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(room_)) D(std::forward<F>(callable));
            ops_ = &inlineOps<D>;
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(callable));
            ops_ = &boxedOps<D>;
        }
    }
    InlineFunction(const InlineFunction& other) : ops_(other.ops_) {
        if (ops_) ops_->copy(other.room_, room_);
    }
    InlineFunction(InlineFunction&& other) noexcept : ops_(other.ops_) {
        // The table's move leaves nothing to destroy in the source, so other.ops_ must become null
        // or its destructor would destroy the callable a second time.
        if (ops_) ops_->move(other.room_, room_);
        other.ops_ = nullptr;
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            // Copying may throw, so it is done into a local first: on failure this object still
            // holds its old callable.
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            reset();
            ops_ = other.ops_;
            if (ops_) ops_->move(other.room_, room_);
            other.ops_ = nullptr;
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~InlineFunction() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    // Whether the callable lives on the heap (tests of the room's size).
    bool boxed() const noexcept { return ops_ && ops_->boxed; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        // The call is const but the callable is invoked as non-const, so a mutable lambda may
        // change its own state here, as with std::function.
        return ops_->invoke(const_cast<unsigned char*>(room_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void* room, Args&&... args);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*copy)(const void* from, void* to);
        void (*destroy)(void* room) noexcept;
        bool boxed;
    };

    template <class D>
    static constexpr bool fitsInline() {
        // The move entry is noexcept, so a callable whose move may throw is boxed, where moving
        // only hands over a pointer. With the default 48 bytes, a 48-byte lambda can stay inline
        // and a 56-byte one is boxed.
        return sizeof(D) <= Bytes && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    static constexpr Ops inlineOps{
        [](void* room, Args&&... args) -> R { return std::invoke(*static_cast<D*>(room), std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* room) noexcept { static_cast<D*>(room)->~D(); },
        false};

    template <class D>
    static constexpr Ops boxedOps{
        [](void* room, Args&&... args) -> R { return std::invoke(**static_cast<D**>(room), std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* room) noexcept { delete *static_cast<D**>(room); },
        true};

    void reset() noexcept {
        if (ops_) ops_->destroy(room_);
        ops_ = nullptr;
    }

    // Never smaller than a pointer, since a boxed callable keeps its D* here: with Bytes = 1 and
    // 8-byte pointers the room is 8 bytes.
    alignas(std::max_align_t) unsigned char room_[Bytes < sizeof(void*) ? sizeof(void*) : Bytes];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
