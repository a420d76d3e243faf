#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/RoundedRect.h"
#include "engine/loop/EventLoop.h"
#include "engine/widgets/WidgetSupport.h"

namespace engine {

class Stage;

// A busy indicator: one picture (a sheet frame) turned by deltaAngle degrees every incrementEvery
// ms while it runs. Without a sheet it draws a ring of dots. Made stopped; its timer is bound to
// the object, so removing the spinner stops it.
struct SpinnerOptions {
    WidgetPlacement at;
    double width = 128, height = 128;
    std::shared_ptr<ImageSheet> sheet;
    int startFrame = 1;
    double deltaAngle = 10;
    int64_t incrementEvery = 20;
};

class Spinner : public Group {
public:
    Spinner(Stage& stage, SpinnerOptions options);

    void start();
    void stop();
    bool isRunning() const { return timer_ != 0; }
    // The picture's turn in degrees.
    double angle() const { return angle_; }

private:
    Stage& stage_;
    SpinnerOptions options_;
    Handle<Group> wheel_;
    TimerId timer_ = 0;
    double angle_ = 0;
};

}  // namespace engine
