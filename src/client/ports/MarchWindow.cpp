// The MarchWindow port's defaults: what services().port<MarchWindow>() gives while the map installed none.
#include "client/ports/MarchWindow.h"

namespace client {

bool MarchWindow::shown() { return false; }
nlohmann::json MarchWindow::sendUnits() { return nlohmann::json::object(); }
long long MarchWindow::cellId() { return 0; }

}  // namespace client
