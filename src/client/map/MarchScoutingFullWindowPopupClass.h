#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "client/uikit/ScreenClass.h"
#include "engine/display/Group.h"

namespace client {

class ScrollView;

// The report on another player's march coming in (`marchScoutingMenu`): as much as the bell's
// scouting types reveal of the sender, the units, the allies joined, the bonuses and the help.
// A full window above every layer, built once per opening from the march at that moment.
class MarchScoutingFullWindowPopupClass : public ScreenClass {
public:
    void show(const nlohmann::json& data) override;
    void hide() override;
    // Closes the report through the registry; the object stays for the next opening.
    void remove() override;

    nlohmann::json extraMarchInfo;
    std::string marchId;
    std::string mainTitle;
    nlohmann::json scoutingTypes;
    // Every line written, in order ("title: value"), for the tests and the tutorial.
    std::vector<std::string> lines;
    // The blocks below the sender, in a scroll view as tall as the room left on the screen.
    engine::Handle<ScrollView> scroll;

private:
    void fillBody(const nlohmann::json& march);
    double createOneTitleLine(const std::string& title, const std::string& value, double y, bool black, double size = 20);
    double createBlockTitle(const std::string& key, double y);
    double createUnitsBlock(const nlohmann::json& units, const char* total, const char* types, const char* names, double y);
    double createUnitsReinforcementInfoBlock(const nlohmann::json& march, double y);
    double createUserInfoBlock(const nlohmann::json& march, double y);

    engine::Handle<engine::Group> root_;
    engine::Handle<engine::Group> body_;
    engine::Handle<engine::Group> blocks_;  // the scroll view's content
    double koef_ = 0;
};

}  // namespace client
