#pragma once
#include <nlohmann/json_fwd.hpp>

namespace client {

// The running processes' topic that answers deliver to the shown menu (see Topics.h): a building's
// menu that shows its process (units trained, wounded treated, a research) redraws on these.
struct ProcessTopic {
    virtual ~ProcessTopic() = default;
    // A process ended: the end answer's record (a unit batch, a research, …).
    virtual void endProgressListner(nlohmann::json& p) {}
    // {type, id}: a process started.
    virtual void startProgressListner(nlohmann::json& p) {}
};

}  // namespace client
