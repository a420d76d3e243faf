/*
 * Turns an inner wheel group with a repeating loop timer. start() registers the timer, each tick
 * advances angle_ and copies it to the wheel, and stop() cancels it; timer_ is also the running
 * flag, with 0 for stopped.
 */
#include "engine/widgets/Spinner.h"

#include <cmath>

#include "engine/display/Stage.h"

namespace engine {

namespace {
constexpr int kDots = 8;
}

Spinner::Spinner(Stage& stage, SpinnerOptions options) : stage_(stage), options_(std::move(options)) {
    wheel_ = stage_.newGroup(this);
    if (options_.sheet) {
        Handle<Image> picture = stage_.newImage(wheel_.get(), options_.sheet, options_.startFrame);
        picture->setWidth(options_.width);
        picture->setHeight(options_.height);
    } else {
        const double radius = std::min(options_.width, options_.height) / 2;
        const double dot = radius * 0.35;
        for (int i = 0; i < kDots; ++i) {
            const double radians = 2 * M_PI * i / kDots;
            Handle<RoundedRect> spot = stage_.newRoundedRect(wheel_.get(), dot, dot, dot / 2);
            // Pulled in by half a dot so the ring stays inside the box: radius 64 gives dots of
            // 22.4 with centres 52.8 from the middle.
            spot->x = std::cos(radians) * (radius - dot / 2);
            spot->y = std::sin(radians) * (radius - dot / 2);
            // Opacity climbs from 0.25 to 1 around the ring, which makes its turning visible.
            spot->setFillColor(0.85, 0.85, 0.9, 0.25 + 0.75 * i / (kDots - 1));
        }
    }
    placeWidget(*this, options_.at, options_.width, options_.height);
}

void Spinner::start() {
    // A second timer would double the speed and lose the first one's id.
    if (timer_) return;
    timer_ = stage_.loop().every(
        options_.incrementEvery,
        [this](int) {
            // Wraps at a full turn: 350 plus 10 gives 0.
            angle_ = std::fmod(angle_ + options_.deltaAngle, 360.0);
            if (Group* wheel = wheel_.get()) wheel->rotation = angle_;
        },
        0, watch());
}

void Spinner::stop() {
    if (!timer_) return;
    stage_.loop().cancel(timer_);
    timer_ = 0;
}

}  // namespace engine
