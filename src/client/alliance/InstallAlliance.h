#pragma once

namespace client {

// The alliance screen ("allianceMenu") and the alliance's answers.
void installAlliance();

}  // namespace client
