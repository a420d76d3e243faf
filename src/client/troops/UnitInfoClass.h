#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/uikit/ScreenClass.h"
#include "client/uikit/WindowInterface.h"

namespace client {

// The unit information sheet ("unitInfoMenu", a unique menu over the unit screens): one unit
// kind's name, picture, type and type relations, food, times, attack, defences, speed, capacity,
// gathering speeds and power, from the game data alone. It sends nothing.
class UnitInfoClass : public ScreenClass {
public:
    static std::shared_ptr<UnitInfoClass> create();
    // {unitId}
    void show(const nlohmann::json& data) override;
    void hide() override;
    void fillMainWindow();

    std::string unitId;
    double interlineIndent = 0;
    engine::Handle<WindowInterface> mainWindow;
    engine::Handle<engine::Group> mainGroup;
    engine::Handle<engine::Text> name, unitTypeText, unitStrongerText, unitWeakerText;
};

}  // namespace client
