#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"

namespace client {

class KitButton;

// One button of the bottom bar: the picture from the button sheet, its caption, its number badges
// in the top right corner and its animated icon badges along the top edge. The listener runs on a
// release inside the button.
class BottomMenuButtonClass final : public GameDesignClass {
public:
    struct Options {
        std::function<void()> func;
        std::string title = " ";
        engine::Handle<engine::Group> group;
        double alpha = 1;
        int defaultFrame = 1, overFrame = 2;
        std::vector<std::pair<std::string, double>> counters;  // name, value
        std::vector<std::string> icons;                        // "prize", "war", in this order
    };
    explicit BottomMenuButtonClass(Options options);

    // {name, value}: the badge shows the number of `value`, hidden while it is 0.
    void setCounterValue(const nlohmann::json& record);
    // The number a badge shows (0 for a badge that does not exist).
    double counterValue(const std::string& name) const;
    // {name, visible}: shows the icon badge; the war badge hides only once the alliance has no war.
    void showHideIcon(const nlohmann::json& record);
    bool buttonListner(const engine::TouchEvent& event);

    std::function<void()> eventFunction;
    double xScale = 0;
    engine::Handle<engine::Group> group;
    engine::Handle<KitButton> button;
    engine::Handle<engine::Text> buttonNameTitle;
    struct Counter {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Text> text;
        double value = 0;
    };
    std::map<std::string, Counter> counters;  // `counter_` + name
    struct Icon {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Sprite> picture;  // the 4-frame sheet, sequence "anim" looping in 800 ms
    };
    std::map<std::string, Icon> icons;  // `icon_` + name

private:
    void addIcons(const std::vector<std::string>& names);
    void createIcon(const std::string& name, int place);
};

}  // namespace client
