#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/ProcessPanel.h"
#include "engine/loop/EventLoop.h"
#include "engine/loop/LifeToken.h"

namespace client {

class NetworkClass;
class ProcessPanelView;

// `progressTimersMenu`: the one owner of every running process on the client. A row per process key
// (type "1".."15", id as text) counts down on the game clock and asks the server to settle it at its
// end ("checkProgress"); other screens read a row's values or mirror it with a minor progress bar.
class ProgressTimersMenuClass final : public ProcessPanel {
public:
    enum class Button { none, accelerator, free, help, info, gotoMap };

    // A row: its values (what others read through the port), descriptions, buttons and place.
    struct Row : ProcessRow {
        std::string typeOfProgress, id;
        std::string mainDesc, secondDesc;
        int shownDesc = 1;
        // The buttons the row has (at most one of them shown).
        bool accelerator = false, free = false, help = false, info = false, gotoMap = false;
        Button shown = Button::none;
        double y = 0;  // in the list
        // The loop's time (ms) at which the row reaches its end, set from its time left whenever it is
        // made or re-timed: the countdown follows it, so a row made between two ticks of the whole-second
        // game clock does not end a fraction of a second early.
        int64_t endsAtMs = 0;
        // End checks ("checkProgress") sent since the row last counted, and when the last one went.
        int checksSent = 0;
        int64_t checkedAtMs = 0;
        uint64_t checkSerial = 0;  // the last check's request, while its answer is awaited
        // A speed-up of the row is in flight until then (loop time, ms); 0 when none is.
        int64_t speedUpUntilMs = 0;
    };

    // A row whose end check was refused or failed (it is still there, stopped) asks again this long
    // after the last check, up to kMostChecks checks, so a row the server never ends stops asking.
    // One check is in flight per row: the next one is counted from the answer of the last, or from
    // kCheckAnswerMs after it went when the link never told of an answer.
    static constexpr int64_t kCheckAgainAfterMs = 5000;
    static constexpr int kMostChecks = 6;
    static constexpr int64_t kCheckAnswerMs = 120'000;  // the link's own time-out of a request
    // How long a speed-up waits for its answer before the row may be sped up again.
    static constexpr int64_t kSpeedUpAnswerMs = 5000;

    struct MinorProgresses {
        int count = 0;
        std::map<std::string, std::shared_ptr<ProgressBarClass>> bars;  // by the text of the count
    };

    // Made at login from the filled USER and the game data: every running process gets its row and
    // its local notification (nothing after a reported failure).
    static std::shared_ptr<ProgressTimersMenuClass> create();
    ProgressTimersMenuClass(NetworkClass& link, const nlohmann::json& data);
    ~ProgressTimersMenuClass() override;

    // --- the port ---
    void updateValues() override;
    std::optional<ProcessRow> progressRow(const std::string& type, const std::string& id) override;
    bool holdForSpeedUp(const std::string& type, const std::string& id, int64_t timeoutMs) override;
    std::string addToMinorProgresses(const std::string& type, const std::string& id,
                                     const std::shared_ptr<ProgressBarClass>& progress) override;
    void createProgress(const nlohmann::json& options) override;
    void removeProgress(const nlohmann::json& options) override;
    void updateProgressBarValue(const nlohmann::json& options) override;
    int runningProcesses(const std::string& type) override;
    // Fades the drawn panel in (true) or out over 700 ms; nothing while no row is shown.
    void showHideAnimation(bool flag) override;
    void showPanelOpaque() override;

    void hideProgress(const nlohmann::json& options) override;
    void showAcceleratorInsteadOfHelp(const nlohmann::json& options) override;
    void switchMarchButton(const std::string& marchId, bool goTo) override;
    void changeDescription(const nlohmann::json& options) override;
    void accelerateFree(const nlohmann::json& options);
    void removeFromMinorProgresses(const std::string& type, const std::string& id, const std::string& key);
    // A tap on the bottom strip: expands or collapses the list when more than 2 rows show.
    void progressMenuOpenButtonListener();
    // What a touch on the row's shown button does.
    void pressRowButton(const std::string& type, const std::string& id);
    // The rows' descriptions swap (every 5 s from construction).
    void changeDescriptionsOnProgresses();
    // Stops the description swap and the toggle move; the rows go.
    void remove();
    // The drawn panel (none without a stage).
    ProcessPanelView* view() const { return view_.get(); }

    const Row* row(const std::string& type, const std::string& id) const;

    std::map<std::string, std::map<std::string, Row>> progresses;  // "1".."15", all present
    std::map<std::string, std::map<std::string, MinorProgresses>> minorProgresses;
    int progressCount = 0;
    int descId = 1;
    bool constructFlag = false;
    // Layout: collapsed (`close`) shows at most 2 rows; the strip's arrow is faint with 2 or fewer.
    bool close = true;
    bool moving = false;
    bool shown = false;
    int rowsShown = 0;
    double arrowAlpha = 0.1;
    double rowHeight = 0;

private:
    std::vector<std::pair<std::string, std::string>> rowKeys_;  // updateValues' list of rows, kept
    // The rebuild at login: one step per kind of running work, in the order `rebuild` calls them.
    void rebuild(const nlohmann::json& data);
    void rebuildConstructions(const nlohmann::json& data);
    void rebuildUnits(const nlohmann::json& data);
    void rebuildMarches(const nlohmann::json& data);
    void rebuildResearches(const nlohmann::json& data);
    void rebuildClothes(const nlohmann::json& data);
    void rebuildRallies();
    void rebuildBonuses(const nlohmann::json& data);
    void rebuildGodsHelp();
    void rebuildRituals(const nlohmann::json& data);
    void rebuildRitualsRenewal();
    void rebuildExecutions();
    // One record's step, guarded on its own; `rebuildEach` runs one per entry of a table.
    void rebuildStep(const std::function<void()>& step);
    void rebuildEach(const nlohmann::json& table, const std::function<void(const std::string&, const nlohmann::json&)>& step);
    void openRow(const char* type, const nlohmann::json& id, const std::string& mainDesc, const std::string& secondDesc,
                 double maxValue, const nlohmann::json& left);
    void updateProgressMenuInterface();
    void disposeRow(const std::string& type, const std::string& id);
    bool withinFreeWindow(const Row& row) const;
    nlohmann::json checkProgressPayload(const Row& row) const;
    void timeRow(Row& row);
    void askEnd(Row& row);
    bool checkAgainDue(const Row& row) const;
    void showFree(Row& row);
    Row* findRow(const nlohmann::json& options);
    void redraw();

    NetworkClass& link_;
    engine::EventLoop& loop_;
    engine::LifeToken life_;
    std::optional<engine::TimerId> descriptionTimer_;
    std::shared_ptr<ProcessPanelView> view_;
};

}  // namespace client
