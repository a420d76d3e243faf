// The Tutorial port's defaults: what services().port<Tutorial>() gives while no subsystem installed one.
#include "client/ports/Tutorial.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

void Tutorial::checkLoginUnique(nlohmann::json&) { reportMissing("TM:checkLoginUnique"); }
void Tutorial::startNewPhase() { reportMissing("TM:startNewPhase"); }
int Tutorial::phase() { return 0; }
void Tutorial::setPhase(int) { reportMissing("TM.phase"); }
void Tutorial::mapCreateMarchResponse(const nlohmann::json&) {}
void Tutorial::mapCheckMarchEndResponse(const nlohmann::json&) {}

}  // namespace client
