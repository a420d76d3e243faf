#pragma once
#include <memory>
#include <string>
#include <utility>

#include <optional>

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
// The look of the bar's front: `no` a framed bar (the front over the fill), `yes` the process bar,
// `mini` its small variant, `hero` the hero's bar with the white text.
enum class NewProgress { no, yes, mini, hero };

struct ProgressBarOptions {
    std::string id;
    double maxValue = 1, currentValue = 0;
    bool needTimer = false, needRatio = false, needNumber = false, needPercents = false, needDesc = false;
    struct Description {
        std::string main = " ", second = " ";
        std::optional<int> currentDescId;  // the one shown at first (1 or 2); none without
    } desc;
    NewProgress newProgress = NewProgress::no;
    std::optional<std::string> progressBarType;  // "1".."15": the process type's icon
    double scale = 1;
    std::optional<double> backScale, frontScale;  // shares of _W; `scale` when absent
    std::string back, front, progress, mask;      // picture paths
};

// `options` with the process bar's four pictures and scales: the look shared by the process panel's
// rows, the kit's progress group and a building's in-progress row.
ProgressBarOptions processBarLook(ProgressBarOptions options);

class ProgressBarClass : public GameDesignClass {
public:
    // The bar, or nothing after a reported failure.
    static std::shared_ptr<ProgressBarClass> create(const ProgressBarOptions& options);

    // Places the fill for the ratio (clamped to 0–1) and rewrites the text from the two values.
    void setValue(double ratio);
    // Fades the other description out, then description n in.
    void animateDescription(int n);
    // Replaces both texts; which one shows does not change.
    void changeDescription(const std::string& mainDesc, const std::string& secondDesc);
    // Ends the bar's life (its per-frame refresh and fades stop) and destroys it.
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
    ProgressBarOptions::Description desc;
    NewProgress newProgress = NewProgress::no;
    bool inProgress = true;
    std::string key;  // the registration in the process panel, set by the progress bar group
    engine::TransitionId descTransition = 0;
    // The steady text: its width and length when last re-measured, and its x at creation.
    double cWidth = 0;
    size_t sLen = 0;
    double xStart = 0;

private:
    ProgressBarClass() = default;
    void __construct(const ProgressBarOptions& options);
    void createBar(const ProgressBarOptions& options);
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
    // The text setValue last made and the current and total values it was made from.
    std::string madeText_;
    std::pair<double, double> textMadeFrom_;
    bool textMade_ = false;
};

}  // namespace client
