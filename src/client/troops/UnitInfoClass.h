#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/uikit/MenuBase.h"

namespace client {

// The unit information sheet ("unitInfoMenu", a unique menu over the unit screens): one unit
// kind's name, picture, type and type relations, food, times, attack, defences, speed, capacity,
// gathering speeds and power, from the game data alone. It sends nothing.
class UnitInfoClass : public UniqueMenuBase {
public:
    UnitInfoClass();
    static std::shared_ptr<UnitInfoClass> create();
    void fillMainWindow();

    std::string unitId;
    double interlineIndent = 0;
    engine::Handle<WindowInterface> mainWindow;
    engine::Handle<engine::Group> mainGroup;
    engine::Handle<engine::Text> name, unitTypeText, unitStrongerText, unitWeakerText;

protected:
    // {unitId}
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;
};

}  // namespace client
