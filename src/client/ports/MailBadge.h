#pragma once
#include "engine/display/DisplayObject.h"
#include "engine/display/Handle.h"

namespace client {

// The bottom bar's mail button as the messenger and the tutorial reach it
// (`services().port<MailBadge>()`, installed with the bar): its badge "mc" and the button itself.
// The defaults are the null version, used while there is no bottom bar.
class MailBadge {
public:
    virtual ~MailBadge() = default;
    virtual void setMailCounterValue(double value);
    virtual engine::Handle<engine::DisplayObject> mailButton();
};

}  // namespace client
