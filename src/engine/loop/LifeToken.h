#pragma once
#include <memory>

namespace engine {

// Something that can end: a display object, a screen, a socket. Deferred work (timers, frame
// listeners, transitions, network callbacks) holds a Watch and is dropped once the owner ended.
class LifeToken {
public:
    using Watch = std::weak_ptr<void>;

    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    // The token's block is made at the first watch, so an owner nobody watches (most display
    // objects) costs no allocation; a watch taken after the end is bound and already expired.
    Watch watch() const {
        if (!alive()) return expiredWatch();
        if (!token_) token_ = std::make_shared<char>(0);
        return token_;
    }
    bool alive() const { return token_.get() != &endedMark; }
    void end() { token_ = ended(); }

    // Bound and already expired: what a watch of an ended owner gives.
    static const Watch& expiredWatch() {
        static const Watch expired = std::make_shared<char>(0);
        return expired;
    }

private:
    // An ended token points at this mark with no block of its own, so the token is one shared
    // pointer and no flag beside it.
    static inline char endedMark = 0;
    static std::shared_ptr<char> ended() { return std::shared_ptr<char>(std::shared_ptr<char>(), &endedMark); }
    mutable std::shared_ptr<char> token_;
};

// Whether a watch was bound to an owner at all (an unbound one never expires its work).
inline bool isBound(const LifeToken::Watch& watch) {
    const LifeToken::Watch unbound;
    return watch.owner_before(unbound) || unbound.owner_before(watch);
}

}  // namespace engine
