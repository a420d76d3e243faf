#pragma once
#include <nlohmann/json.hpp>

namespace client {

class AnswerTable;
class NetworkClass;

// The answers that keep the town in step while buildings are built, units trained and wounded units
// treated: startBuildUpgradeBuildingResponse, buildUpgradeBuildingResponse, startCreatingUnitsResponse,
// endCreatingUnitsResponse, startTreatResponse, endTreatResponse, and returnDefenceUnitsResponse.
// Each settles USER first and only then reaches the panel, notifications, toasts, town and menus.
void registerConstructionAnswers(AnswerTable& responses, NetworkClass& link);
// The castle's crystals: wearOnCrystalResponse, wearOffCrystalResponse, exchangeCrystalsResponse
// (registered by registerConstructionAnswers). `wearOffCrystal` is also what a used tweezers item does.
void registerCrystalAnswers(AnswerTable& responses, NetworkClass& link);
void wearOffCrystal(nlohmann::json& p);

}  // namespace client
