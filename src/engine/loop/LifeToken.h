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
        if (ended_) return endedWatch();
        if (!token_) token_ = std::make_shared<char>(0);
        return token_;
    }
    bool alive() const { return !ended_; }
    void end() {
        ended_ = true;
        token_.reset();
    }

private:
    static const Watch& endedWatch() {
        static const Watch ended = std::make_shared<char>(0);
        return ended;
    }
    mutable std::shared_ptr<char> token_;
    bool ended_ = false;
};

// Whether a watch was bound to an owner at all (an unbound one never expires its work).
inline bool isBound(const LifeToken::Watch& watch) {
    const LifeToken::Watch unbound;
    return watch.owner_before(unbound) || unbound.owner_before(watch);
}

}  // namespace engine
