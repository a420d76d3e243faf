/*
 * Draws a scroll position indicator from three stacked images and moves and fades it on request.
 * The owner calls build() once with the view and content heights, since show(), hide() and
 * follow() work from the sizes and pieces it leaves. follow() maps the content's position to the
 * bar's own y, while show() and hide() share one fade transition.
 */
#include "client/uikit/ScrollBar.h"

#include <algorithm>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "engine/display/Stage.h"

namespace client {

void ScrollBar::build(const std::shared_ptr<engine::ImageSheet>& sheet, const int frames[3], double areaHeight,
                      double scrollHeight) {
    if (!sheet) throw std::invalid_argument("scroll bar: no sheet");
    for (int i = 0; i < 3; ++i)
        if (!sheet->hasFrame(frames[i])) throw std::invalid_argument("scroll bar: sheet has no such frame");
    areaHeight_ = areaHeight;
    scrollHeight_ = scrollHeight;
    // The length is the visible share on a scale of 100, with a floor: an area of 400 over 1600
    // gives 25, over 2000 it would give 20 and becomes 24.
    length_ = std::max(kMinLength, areaHeight * 100 / scrollHeight);

    auto& stage = client::stage();
    const double width = config_data._W * 0.015;
    double y = 0;
    engine::Handle<engine::Image> pieces[3];
    for (int i = 0; i < 3; ++i) {
        pieces[i] = stage.newImage(this, sheet, frames[i]);
        pieces[i]->anchorY = 0;
        const double natural = pieces[i]->width();
        pieces[i]->xScale = pieces[i]->yScale = natural > 0 ? width / natural : 1;
    }
    // The caps keep the frames' aspect; the middle takes what is left of the length.
    const double capHeights = (pieces[0]->height() * pieces[0]->yScale) + (pieces[2]->height() * pieces[2]->yScale);
    const double middleNatural = pieces[1]->height();
    pieces[1]->yScale = middleNatural > 0 ? std::max(0.0, length_ - capHeights) / middleNatural : 0;
    for (auto& piece : pieces) {
        piece->y = y;
        y += piece->height() * piece->yScale;
    }
    alpha = 0;
}

void ScrollBar::show() {
    auto& transitions = client::loop().transitions();
    // A fade still running would pull alpha back down after it is set to 1.
    if (fade_) transitions.cancel(fade_);
    fade_ = 0;
    alpha = 1;
}

void ScrollBar::hide() {
    auto& transitions = client::loop().transitions();
    // Repeated calls let the running fade finish instead of starting it over.
    if (fade_ && transitions.isRunning(fade_)) return;
    engine::TransitionOptions fade;
    fade.timeMs = kFadeMs;
    fade.easing = engine::easing::outQuad;
    fade_ = transitions.to(std::static_pointer_cast<engine::Tweenable>(shared_from_this()),
                           {{engine::TweenProperty::Alpha, 0}}, fade);
}

void ScrollBar::follow(double contentY) {
    // With area 400, content 800 and length 50, a content y of -200 puts the bar at 200 / 400 *
    // 350 = 175. Positions above the start leave the bar where it is.
    if (contentY < 0 && -contentY < scrollHeight_ && scrollHeight_ > areaHeight_)
        offset(-contentY / (scrollHeight_ - areaHeight_) * (areaHeight_ - length_));
}

void ScrollBar::offset(double value) {
    // The bar's own y is its offset below the top of the area (the fixed layer sits at that top).
    y = value;
}

}  // namespace client
