#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"
#include "engine/display/ImageSheet.h"
#include "engine/input/TouchEvent.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextField.h"

namespace client {

struct ScrollEvent;

// The option record every builder of the UI kit takes, made by the caller for one call (or reused).
//
// Plain values live in `fields` under their own names, exactly as screens write them:
//   {"x": 320, "y": 80, "scale": 210, "scaleType": "x", "color": [182, 185, 229], "txt": "Go"}
// Builders write the defaults they chose back into `fields` (anchors, colours read on the 0–255
// scale, sizes), so a caller that reuses the record sees the filled-in values. A field counts as
// absent when it is missing or null; 0, "" and false are values.
//
// What JSON cannot hold has a typed slot: the target group, image sheets, callbacks, and the
// objects a builder hands back through the record (the text input's native field and its mirror).
// An unset slot is an absent field.
//
//   KitOptions title({{"txt", "Go"}, {"txt_size", 29}});   a record of one field is written
//   KitOptions title(nlohmann::json{{"txt", "Go"}});       with the type named
struct KitOptions {
    using TouchCallback = std::function<void(const engine::TouchEvent&)>;

    KitOptions() = default;
    explicit KitOptions(nlohmann::json values) : fields(std::move(values)) {}

    nlohmann::json fields = nlohmann::json::object();

    engine::Handle<engine::Group> group;        // `group`: where the builder inserts its object
    std::shared_ptr<engine::ImageSheet> sheet;  // `sheet` of buttons, switches and sliders

    TouchCallback onEvent;    // every touch event of a button, blue panel or switch
    TouchCallback onPress;    // `onPress` of a button or switch
    TouchCallback onRelease;  // `onRelease` of a checkbox (after its toggle), button or switch
    std::function<void(const ScrollEvent&)> scrollListener;            // `listener` of createScrollView
    std::function<void(const engine::TextFieldEvent&)> inputListener;  // `listener` of createInput
    std::function<void(const engine::SliderEvent&)> sliderListener;    // `listener` of createSlider
    std::function<void()> closeFunction;                               // window frame: after the back button removed it
    std::function<void()> removeFunction;          // window frame: after the close button removed it
    std::function<void()> func;                    // createAskBuyByGoldPopup: spends the gold
    engine::Handle<engine::DisplayObject> object;  // startArrowMoving: what moves
    engine::Handle<engine::DisplayObject> input;   // createInput writes its native field here

    // --- reading ------------------------------------------------------------------------------
    bool has(const std::string& name) const;
    // The number under `name`, or `fallback` when absent; a numeric text is read as its number.
    double number(const std::string& name, double fallback = 0) const;
    // The text under `name` (a number as its digits), or `fallback` when absent.
    std::string text(const std::string& name, const std::string& fallback = "") const;
    // A flag: absent, false, null and 0 are off; everything else is on.
    bool flag(const std::string& name) const;

    // --- writing defaults back ------------------------------------------------------------------
    // Sets the field when it is absent; returns the value it holds afterwards.
    nlohmann::json& defaultTo(const std::string& name, nlohmann::json value);
    double defaultNumber(const std::string& name, double value);
};

// The number a JSON value holds (a numeric text too); throws when it holds none.
double jsonNumber(const nlohmann::json& value);
// A number without a fraction as an integer ("5", not "5.0"); other numbers as they are; texts as is.
std::string jsonText(const nlohmann::json& value);

}  // namespace client
