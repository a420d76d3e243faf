#pragma once
#include <memory>

namespace engine {

// Something that can end: a display object, a screen, a socket. Deferred work (timers, frame
// listeners, transitions, network callbacks) holds a Watch and is dropped once the owner ended.
class LifeToken {
public:
    using Watch = std::weak_ptr<void>;

    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    Watch watch() const { return token_; }
    bool alive() const { return token_ != nullptr; }
    void end() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

// Whether a watch was bound to an owner at all (an unbound one never expires its work).
inline bool isBound(const LifeToken::Watch& watch) {
    const LifeToken::Watch unbound;
    return watch.owner_before(unbound) || unbound.owner_before(watch);
}

}  // namespace engine
