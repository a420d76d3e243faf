#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/WorldMapTopics.h"
#include "client/uikit/MenuBase.h"
#include "engine/display/Group.h"

namespace client {

class ScrollView;

// The report on another player's march coming in (`marchScoutingMenu`): as much as the bell's
// scouting types reveal of the sender, the units, the allies joined, the bonuses and the help.
// A unique menu, built at each opening from the march at that moment.
class MarchScoutingFullWindowPopupClass : public UniqueMenuBase, public MarchReportTopic {
public:
    MarchScoutingFullWindowPopupClass();
    // Opens only while the march is still held; otherwise the registry closes it again.
    void show(const nlohmann::json& data) override;
    bool showsMarch(const std::string& id) const override;

    nlohmann::json extraMarchInfo;
    std::string marchId;
    std::string mainTitle;
    nlohmann::json scoutingTypes;
    // Every line written, in order ("title: value"), for the tests and the tutorial.
    std::vector<std::string> lines;
    // The blocks below the sender, in a scroll view as tall as the room left on the screen.
    engine::Handle<ScrollView> scroll;

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void fillBody(Window& window, const nlohmann::json& march);
    double createOneTitleLine(const std::string& title, const std::string& value, double y, bool black, double size = 20);
    double createBlockTitle(const std::string& key, double y);
    double createUnitsBlock(const nlohmann::json& units, const char* total, const char* types, const char* names, double y);
    double createUnitsReinforcementInfoBlock(const nlohmann::json& march, double y);
    double createUserInfoBlock(const nlohmann::json& march, double y);

    engine::Handle<engine::Group> body_;
    engine::Handle<engine::Group> blocks_;  // the scroll view's content
    double koef_ = 0;
};

}  // namespace client
