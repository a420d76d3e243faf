#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace client {

class ProgressBarClass;

// What the kit calls of subsystems built later (sound, screen navigation, the process panel,
// popups). Each of those installs its slot when it lands; an empty slot means the subsystem is not
// present, and the kit leaves that step out, as a missing manager is left out everywhere.
struct KitSeams {
    // musicManager:playSound(musicManager.sounds.buttonClick)
    std::function<void()> playClickSound;
    // bottomMenuManager:closeMenu(), closeUniqueMenu(), openUniqueMenu(name, data)
    std::function<void()> closeMenu;
    std::function<void()> closeUniqueMenu;
    std::function<void(const std::string& menu, const nlohmann::json& data)> openUniqueMenu;
    // The process panel's row progressTimersMenu.progresses[type][id] ({currentValue, maxValue, ...}),
    // or null when the process has none.
    std::function<nlohmann::json(const std::string& type, const std::string& id)> progressRow;
    // progressTimersMenu:addToMinorProgresses({typeOfProgress, id, progress}); gives the key.
    std::function<std::string(const std::string& type, const std::string& id,
                              const std::shared_ptr<ProgressBarClass>& progress)>
        addToMinorProgresses;
    // A popup with a title, a question and the stencil's data ("" is the plain popup; "abbg" the gold
    // question, whose data carries the price and whose "yes" runs `func`).
    std::function<void(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                       std::function<void()> func)>
        openPopup;
};

KitSeams& kitSeams();

}  // namespace client
