#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/link/PopupRequest.h"

namespace client {

// The modal popup as others open it.
class Popups {
public:
    virtual ~Popups() = default;

    // A popup from its option record ({mainTitle, question, buttons: {"1": {title}}, …}) and actions.
    virtual void showPopup(const nlohmann::json& options, PopupActions actions);
    // A popup titled `title`: with no stencil the plain popup with `data`'s "question", else the
    // stencil with `data`, whose "func" runs `func`.
    virtual void openPopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                           std::function<void()> func);
    // A full-window information popup by its class name ("BuildingsAndResearchesInfoFullWindowPopupClass",
    // "ItemsLevelsInfoFullWindowPopupClass") with its options.
    virtual void openFullWindowPopup(const std::string& className, const nlohmann::json& options);
    // The statistics window: the own player's (live) without a record, else that profile's (frozen).
    virtual void openUserPowerMenu(const nlohmann::json* profile);
};

}  // namespace client
