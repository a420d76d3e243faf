#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace client {

class ProgressBarClass;

namespace header {

// Column slot k (1 to 6) under the chat button: y = round(0.183 W) + k × (0.108 W + round(0.005 H)).
double columnY(int slot);
// The plate "images/headerMenu/bg.png" (pressed: bg_pressed.png) W × 0.168 wide with its icon on
// it, centred at (x, y) in `parent`; `action` runs on a release.
struct PlateButton {
    engine::Handle<engine::Group> group;
    engine::Handle<engine::Image> icon;
};
PlateButton plateButton(GameDesignClass& kit, engine::Group& parent, double x, double y, const std::string& icon,
                        std::function<void()> action);

}  // namespace header

// `heroButton`: the king's avatar (in `headGroup`), the captivity bars while the king record has a
// `status`, the level plate and the experience bar. The tap opens the king's profile.
class HeroButton final : public GameDesignClass {
public:
    explicit HeroButton(engine::Group& parent);

    // Level, experience (exp / maxExp of the current level, full at or past it) and bars from USER.
    void update();
    // A new avatar for USER's `heroId`, or for `heroId` when given; the experience bar stays in front.
    void updateHead();
    void updateHead(const std::string& heroId);

    engine::Handle<engine::Group> group, headGroup;
    engine::Handle<KitButton> background;
    // The avatar, or a grey box when the id would name a file outside the resources.
    engine::Handle<engine::DisplayObject> head;
    engine::Handle<engine::Image> bars, levelBg;
    engine::Handle<engine::Text> levelText;
    std::shared_ptr<ProgressBarClass> kingExp;

private:
    void createKingExp();
};

// `bonusesItemsButton`: the entry to the timed bonus items, with the number of bonuses in effect on
// its badge (`counter`, hidden while not above 0).
class BonusesItemsButton final : public GameDesignClass {
public:
    explicit BonusesItemsButton(engine::Group& parent);

    void setValue(const nlohmann::json& n);
    // The number the badge shows (`counter:getValue()`).
    double getValue() const;

    engine::Handle<engine::Group> group;
    engine::Handle<engine::Image> image;
    engine::Handle<Counter> counter;
};

}  // namespace client
