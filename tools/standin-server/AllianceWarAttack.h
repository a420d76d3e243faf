#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace standin {

// The alliance war attack block that "createAllianceWarAttack" opens, as the event
// `allianceWarCreateResponse` announces it (a list of one block record). Only the block's first
// record: the alliance's own book keeps the blocks, their joins and their end.
struct WarAttackStart {
    std::string warId, userId, login, tag;
    nlohmann::json request;  // {sendUnits, targetCellId, targetType 5, wTime, targetId, targetAllianceId, allianceId, unitsMaxCount}
    nlohmann::json target;   // the target castle's cell record (objectName, tag), or null
    long long wallNow = 0;   // server seconds
};
nlohmann::json allianceWarAttack(const WarAttackStart& start);

}  // namespace standin
