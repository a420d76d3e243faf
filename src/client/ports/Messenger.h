#pragma once
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Handle.h"

namespace client {

// The messenger as others reach it, `services().port<Messenger>()` (the tutorial points at its
// controls by these names). The defaults are the null version, used until the messenger is installed.
class Messenger {
public:
    virtual ~Messenger() = default;

    // The rows of the mail screen's report list (`reports` of `reportsGroup`) by report id, in list
    // order; empty while the list is not on display.
    virtual std::vector<std::string> reportRowIds();
    virtual engine::Handle<engine::DisplayObject> reportRow(const std::string& reportId);
    // `closeButton` of the mail screen's `mainWindow`, or of the report viewer's window over it.
    virtual engine::Handle<engine::DisplayObject> closeButton();
    // "getReportInfo" for a report; its answer opens the viewer (only the report asked for last opens,
    // so the tutorial's own request counts as asked). The viewer's opening calls the tutorial's
    // `startNewPhase`.
    virtual void getReportInfo(const std::string& reportId);
};

}  // namespace client
