#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace client {

class ProgressBarClass;

// The process panel as others use it (`progressTimersMenu`).
class ProcessPanel {
public:
    virtual ~ProcessPanel() = default;

    // Advances every row by the elapsed wall-clock seconds (the game clock's tick).
    virtual void updateValues();
    // The panel's row `progresses[type][id]` ({currentValue, maxValue, ...}), or null when none.
    virtual nlohmann::json progressRow(const std::string& type, const std::string& id);
    // addToMinorProgresses({typeOfProgress, id, progress}); gives the key it was kept under.
    virtual std::string addToMinorProgresses(const std::string& type, const std::string& id,
                                             const std::shared_ptr<ProgressBarClass>& progress);
};

}  // namespace client
