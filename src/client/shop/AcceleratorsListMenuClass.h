#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/ShopTopics.h"
#include "client/shell/ProgressBarClass.h"
#include "client/shop/ItemDivClass.h"
#include "client/uikit/MenuBase.h"
#include "engine/display/Group.h"

namespace client {

// The speed-up list (`acceleratorsListMenu`) of one running process: the free speed-up where the
// process has one, and the speed-up items that fit it, used from the stock or bought for gold. Each
// choice sends one "accelerate"; the process panel marks the process until the answer re-times or
// ends it (or a few seconds pass without one), so one request is in flight at a time.
class AcceleratorsListMenuClass : public UniqueMenuBase, public SpeedUpListTopic {
public:
    AcceleratorsListMenuClass();
    void fillMainWindow();
    // Asks for the speed-up with item `acceleratorId` ("0": the free one); nothing while the process
    // is not running in the panel or a speed-up of it is in flight.
    void accelerate(const nlohmann::json& acceleratorId);

    bool showsProcess(double typeOfProgress, double id) override;
    void freeAcceleratorRetimed(double seconds) override;
    void enableFreeAccelerator() override;
    void updateAcceleratorCard(const std::string& acceleratorId, double count, std::optional<double> goldPrice) override;

    // How long the panel holds the process for an answer.
    static constexpr int64_t kAnswerWaitMs = 5000;

    std::string typeOfProgress, id;
    double currentValue = 0, maxValue = 0;
    int acceleratorsType = 1;
    std::shared_ptr<ProgressBarClass> progress;
    std::shared_ptr<ItemDivClass> accelerator0Group;
    // The item cards by catalog id ("accelerator" + id + "Group"), in list order.
    std::map<std::string, std::shared_ptr<ItemDivClass>> accelerators;
    std::vector<std::string> listed;
    engine::Handle<ScrollView> scroll;

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    double freeWindow() const;
};

}  // namespace client
