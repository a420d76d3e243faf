#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

class AllianceMenuClass;
class NetworkClass;
class UserClass;

namespace alliance {

// The player record of the link; throws "there is no player record" without one.
UserClass& answerUser(NetworkClass& link);
// The alliance screen while it is shown; the registry's one, shown or not.
AllianceMenuClass* shownScreen();
AllianceMenuClass* registeredScreen();
// The records of a list answer (an event may send one record where a list is expected).
std::vector<nlohmann::json> entriesOf(const nlohmann::json& p);

}  // namespace alliance
}  // namespace client
