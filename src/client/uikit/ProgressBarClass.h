#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/loop/EventLoop.h"

namespace client {

// The horizontal progress bar: a back picture with a masked front and fill, at most one text (the
// time left, value / total, the value, or the percentage), two descriptions that take turns, and the
// icon of the process type. The owner inserts `interface.group`, calls setValue with the ratio and
// positions the group; the back picture is centred on the group's origin.
//
// Options: {"id", "maxValue" (1), "currentValue" (0), "needTimer", "needRatio", "needNumber",
// "needPercents", "needDesc", "desc": {"main", "second", "currentDescId"}, "newProgress" (false,
// true, "mini", "hero"), "progressBarType" ("1".."15"), "scale" (1), "backScale", "frontScale"
// (shares of _W), "back", "front", "progress", "mask" (picture paths)}.
class ProgressBarClass : public GameDesignClass, public std::enable_shared_from_this<ProgressBarClass> {
public:
    // The bar, or nothing after a reported failure.
    static std::shared_ptr<ProgressBarClass> create(const nlohmann::json& options);
    ~ProgressBarClass() override;

    // Places the fill for the ratio (clamped to 0–1) and rewrites the text from the two values.
    void setValue(double ratio);
    // Fades the other description out, then description n in.
    void animateDescription(int n);
    // {mainDesc, secondDesc}: replaces both texts; which one shows does not change.
    void changeDescription(const nlohmann::json& texts);
    // Stops the per-frame refresh and destroys the bar.
    void remove() override;

    // The bar's display objects by name (over the base's untyped record of the same name; its
    // group is the base record's group too, so the base's clear and remove destroy the bar).
    struct BarInterface {
        engine::Handle<KitGroup> group;
        engine::Handle<engine::Group> barGroup;
        engine::Handle<engine::Group> barMaskGroup;
        engine::Handle<engine::Image> back, front, progress;
        engine::Handle<engine::Text> timerTitle;
        engine::Handle<engine::Text> desc1, desc2;
        engine::Handle<engine::Image> typeBg, typeImage;
    } interface;

    std::string id;
    double maxValue = 1;
    double currentValue = 0;
    double scale = 1, backScale = 1, frontScale = 1;
    bool needTimer = false, needRatio = false, needNumber = false, needPercents = false, needDesc = false;
    nlohmann::json desc = nlohmann::json::object();
    nlohmann::json newProgress = false;
    bool inProgress = true;
    std::string key;  // the registration in the process panel, set by the progress bar group
    engine::TransitionId descTransition = 0;
    // The steady text: its width and length when last re-measured, and its x at creation.
    double cWidth = 0;
    size_t sLen = 0;
    double xStart = 0;

private:
    ProgressBarClass() = default;
    void __construct(const nlohmann::json& options);
    void createBar(const nlohmann::json& options);
    void createTimer();
    void createProgressText();
    void createDescription();
    void addTypeImage(const std::string& type);
    void enterFrame();

    engine::Handle<engine::Text> makeText(const std::string& text, double size);
    void rememberTextPlace();
    std::string progressText(bool percentRoundedUp) const;
    double frontLeft() const;

    double offset_ = 0;  // the front's, the fill's and the mask's shift from the back's centre
    engine::ListenerId frameListener_ = 0;
    bool removed_ = false;
};

}  // namespace client
