#pragma once

namespace client {

// The gold store as others open it (`PM`).
class GoldStore {
public:
    virtual ~GoldStore() = default;

    // Opens the gold-pack store window above the screens.
    virtual void show();
};

}  // namespace client
