#pragma once

namespace client {

class AnswerContext;

// The answers that keep the town in step while buildings are built, units trained and wounded units
// treated: startBuildUpgradeBuildingResponse, buildUpgradeBuildingResponse, startCreatingUnitsResponse,
// endCreatingUnitsResponse, startTreatResponse, endTreatResponse, and returnDefenceUnitsResponse.
// Each settles USER first and only then reaches the panel, notifications, toasts, town and menus.
void registerConstructionAnswers(const AnswerContext& answers);
// The castle's crystals: wearOnCrystalResponse, wearOffCrystalResponse, exchangeCrystalsResponse
// (registered by registerConstructionAnswers).
void registerCrystalAnswers(const AnswerContext& answers);

}  // namespace client
