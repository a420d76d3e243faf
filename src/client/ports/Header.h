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
    // The three map buttons of the right column: alpha 1 on the world map, 0 in the town.
    virtual void showHideRightMapButtons(bool visible);
    // The 700 ms fade of the whole right column while the world map is dragged.
    virtual void mapAnimateRightButtons(bool visible);
    // The right column opaque again at once (undoes a fade).
    virtual void showRightButtons();
    // The bonus counter shows `count` (the login's number of running bonuses).
    virtual void setBonusesItemsCounter(double count);
    // The gods' help mark and level from USER's `godsHelp`.
    virtual void updateGodsHelpButton();
    // Once per login, after the bottom bar: the alliance-help button.
    virtual void createAllianceHelpProcessButton();
    // The alliance-help button after USER's `alliance` changed.
    virtual void updateAllianceHelpProcessButton();
};

}  // namespace client
