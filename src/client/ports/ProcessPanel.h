#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

class ProgressBarClass;

// What others read of a running process's row, at the moment they ask. The time left is always
// maxValue - currentValue.
struct ProcessRow {
    double currentValue = 0;  // seconds elapsed
    double maxValue = 0;      // seconds in all
    bool inProgress = true;   // false once its end was reported with "checkProgress"
    bool hidden = false;      // counted, not shown
    double timeLeft() const { return maxValue - currentValue; }
};

// What the speed-up list opens with for a row: its key and its values at this moment, whole seconds
// written without a fraction.
inline nlohmann::json speedUpListData(const std::string& type, const std::string& id, const ProcessRow& row) {
    auto seconds = [](double value) {
        return std::floor(value) == value && std::fabs(value) < 9e15 ? nlohmann::json(static_cast<int64_t>(value))
                                                                      : nlohmann::json(value);
    };
    return {{"typeOfProgress", type}, {"id", id}, {"currentValue", seconds(row.currentValue)},
            {"maxValue", seconds(row.maxValue)}};
}

// The process panel as others use it (`progressTimersMenu`).
class ProcessPanel {
public:
    virtual ~ProcessPanel() = default;

    // Advances every row by the elapsed wall-clock seconds (the game clock's tick).
    virtual void updateValues();
    // The values of the panel's row `progresses[type][id]`, or nothing when there is none.
    virtual std::optional<ProcessRow> progressRow(const std::string& type, const std::string& id);
    // addToMinorProgresses({typeOfProgress, id, progress}); gives the key it was kept under.
    virtual std::string addToMinorProgresses(const std::string& type, const std::string& id,
                                             const std::shared_ptr<ProgressBarClass>& progress);
    // createProgress({typeOfProgress, id, currentValue, maxValue, ...}): a row, replacing one of that key.
    virtual void createProgress(const nlohmann::json& options);
    // removeProgress({typeOfProgress, id}): the row goes with its bar, buttons and queue slot.
    virtual void removeProgress(const nlohmann::json& options);
    // updateProgressBarValue({typeOfProgress, id, value}): the row shows `value` seconds left and runs.
    virtual void updateProgressBarValue(const nlohmann::json& options);
    // A speed-up of the running row (type, id) is sent: true when the row runs and no speed-up of it is
    // in flight, which it then marks. The mark holds the row's end check back (the row keeps counting)
    // and refuses another speed-up until an answer re-times or ends the row, or `timeoutMs` pass.
    virtual bool holdForSpeedUp(const std::string& type, const std::string& id, int64_t timeoutMs);
    // The keys of the panel's rows of that type, in the order the panel visits them.
    virtual std::vector<std::string> progressIds(const std::string& type);
    // How many processes of that type the panel holds running (the town's quest arrow waits for 0).
    virtual int runningProcesses(const std::string& type);
    // The 700 ms fade of the whole panel while the world map is dragged (nothing while it has no row).
    virtual void showHideAnimation(bool visible);
    // The panel opaque again at once when it shows (undoes a fade; the switch back to the town).
    virtual void showPanelOpaque();
    // hideProgress({typeOfProgress, id}): the row keeps counting unseen, with no button; final.
    virtual void hideProgress(const nlohmann::json& options);
    // The alliance's help was asked for {typeOfProgress, id}: the row's help button gives way to its
    // speed-up (or free) button.
    virtual void showAcceleratorInsteadOfHelp(const nlohmann::json& options);
    // The march row `marchId` shows its go-to button (gathering) or its speed-up button (under way).
    virtual void switchMarchButton(const std::string& marchId, bool goTo);
    // changeDescription({typeOfProgress, id, mainDesc, secondDesc}): both texts of the row (absent: "").
    virtual void changeDescription(const nlohmann::json& options);
};

}  // namespace client
