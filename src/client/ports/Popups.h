#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/link/PopupRequest.h"

namespace client {

// A popup its opener keeps and reaches again (the world map's cell and army popups): the opener
// closes it, rebuilds its body from the shared record after changing it, and sets the strength bar
// of a monster camp's popup. A popup closed by its own buttons reports `isOpen` false.
class KeptPopup {
public:
    virtual ~KeptPopup() = default;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // Fully transparent (a tutorial's popup at background opacity 0).
    virtual bool transparent() const = 0;
    // Empties the body and builds it again from the shared record.
    virtual void rebuildBody() = 0;
    // The camp popup's strength bar: `current` of `maximum`; nothing when the popup has none.
    virtual void setProgress(double current, double maximum) = 0;
};

// What a kept popup opens with: the stencil's record is shared with the opener, and `dataActions`
// holds what the record cannot (the resource field's and the camp's `infoListener`).
struct KeptPopupOptions {
    std::string mainTitle;
    std::string stencil;
    std::shared_ptr<nlohmann::json> data;
    std::map<std::string, std::function<void()>> dataActions;
    double bgAlpha = 0.4;
    std::string question;
    // Run by a stencil's own action button before the popup closes (the tutorial's "continue").
    std::function<void()> closeFunc;
};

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
    // A stencil that reports the player's choice to `func` ("sap": {"type": "changeAccount"}).
    virtual void openChoicePopup(const std::string& title, const std::string& stencil, const nlohmann::json& data,
                                 std::function<void(const nlohmann::json&)> func);
    // A full-window information popup by its class name ("BuildingsAndResearchesInfoFullWindowPopupClass",
    // "ItemsLevelsInfoFullWindowPopupClass") with its options.
    virtual void openFullWindowPopup(const std::string& className, const nlohmann::json& options);
    // The statistics window: the own player's (live) without a record, else that profile's (frozen).
    virtual void openUserPowerMenu(const nlohmann::json* profile);
    // A popup the caller keeps; nullptr after a failure.
    virtual std::shared_ptr<KeptPopup> openKeptPopup(KeptPopupOptions options);
};

}  // namespace client
