#pragma once
#include <string>

namespace client {

// The top bar as others refresh it (`headerManager`).
class Header {
public:
    virtual ~Header() = default;

    // The king's level, experience bar and captivity marks (`interface.heroButton:update()`).
    virtual void updateHeroButton();
    // The king's head shows the avatar of `heroId`.
    virtual void changeHeroAvatar(const std::string& heroId);
    // The counter of bonuses in effect moves by `delta`.
    virtual void changeBonusesItemsCounter(int delta);
};

}  // namespace client
