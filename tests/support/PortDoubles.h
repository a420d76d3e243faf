/*
 * Puts test implementations of the client's ports into the shared services() registry when a
 * PortDoubles object is built, and uninstalls them when it is destroyed. Each double keeps a
 * reference back to that object and checks the matching std::function member at the moment of the
 * call. A test can therefore set, replace or clear a function at any time, before or after the
 * code under test has picked up the port. The installed ports depend on the object that made them,
 * so they must not be called once it is gone.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "support/TestNamespace.h"

namespace client::testing {

// Test versions of the ports the kit and the popups reach, installed in services() for the
// double's life. Each operation calls the function a test set, else the port's logged stand-in.
//
//   PortDoubles ports;
//   ports.playSound = [&](const std::string& name) { sounds.push_back(name); };
class PortDoubles {
public:
    using Data = nlohmann::json;
    // An empty std::function tests false, and that alone decides who handles a call. Assigning
    // nullptr to one of these brings the port's own behaviour back.
    std::function<void(const std::string&)> playSound;
    std::function<void()> closeMenu, closeUniqueMenu;
    std::function<void(const std::string&, const Data&)> openMenu, openUniqueMenu;
    // Once set, its result is final: a returned std::nullopt goes to the caller as it is and does
    // not fall back to ProcessPanel.
    std::function<std::optional<ProcessRow>(const std::string&, const std::string&)> progressRow;
    std::function<std::string(const std::string&, const std::string&, const std::shared_ptr<ProgressBarClass>&)>
        addToMinorProgresses;
    std::function<void(const std::string&, const std::string&, const Data&, std::function<void()>)> openPopup;
    std::function<void(const Data&, PopupActions)> showPopup;

    // `withPopups` false leaves the popup slot as it was (a test of the real popup service).
    explicit PortDoubles(bool withPopups = true) : withPopups_(withPopups) {
        // The doubles are declared below but exist already, since member initializers run before
        // this body.
        services().install<Sound>(sound_);
        services().install<Navigation>(navigation_);
        services().install<ProcessPanel>(panel_);
        if (withPopups_) services().install<Popups>(popups_);
    }
    // The same flag guards both ends, so a popup service that this object did not install is not
    // uninstalled by it.
    ~PortDoubles() {
        services().uninstall<Sound>();
        services().uninstall<Navigation>();
        services().uninstall<ProcessPanel>();
        if (withPopups_) services().uninstall<Popups>();
    }
    // A copy would share doubles whose `d` still names the first object, and would uninstall the
    // ports a second time.
    PortDoubles(const PortDoubles&) = delete;
    PortDoubles& operator=(const PortDoubles&) = delete;

private:
    struct SoundDouble : Sound {
        PortDoubles& d;
        explicit SoundDouble(PortDoubles& doubles) : d(doubles) {}
        // The qualified Sound:: call skips virtual dispatch; an unqualified one would land here
        // again and recurse without end. The other doubles fall back the same way.
        void playSound(const std::string& name) override { d.playSound ? d.playSound(name) : Sound::playSound(name); }
    };
    struct NavigationDouble : Navigation {
        PortDoubles& d;
        explicit NavigationDouble(PortDoubles& doubles) : d(doubles) {}
        void openMenu(const std::string& name, const Data& data) override {
            d.openMenu ? d.openMenu(name, data) : Navigation::openMenu(name, data);
        }
        void closeMenu() override { d.closeMenu ? d.closeMenu() : Navigation::closeMenu(); }
        void openUniqueMenu(const std::string& name, const Data& data) override {
            d.openUniqueMenu ? d.openUniqueMenu(name, data) : Navigation::openUniqueMenu(name, data);
        }
        void closeUniqueMenu() override { d.closeUniqueMenu ? d.closeUniqueMenu() : Navigation::closeUniqueMenu(); }
    };
    struct PanelDouble : ProcessPanel {
        PortDoubles& d;
        explicit PanelDouble(PortDoubles& doubles) : d(doubles) {}
        std::optional<ProcessRow> progressRow(const std::string& type, const std::string& id) override {
            return d.progressRow ? d.progressRow(type, id) : ProcessPanel::progressRow(type, id);
        }
        std::string addToMinorProgresses(const std::string& type, const std::string& id,
                                         const std::shared_ptr<ProgressBarClass>& bar) override {
            return d.addToMinorProgresses ? d.addToMinorProgresses(type, id, bar)
                                          : ProcessPanel::addToMinorProgresses(type, id, bar);
        }
    };
    struct PopupsDouble : Popups {
        PortDoubles& d;
        explicit PopupsDouble(PortDoubles& doubles) : d(doubles) {}
        void showPopup(const Data& options, PopupActions actions) override {
            // A conditional evaluates just the branch it picks, so `actions` is moved from once
            // even though std::move is written twice.
            d.showPopup ? d.showPopup(options, std::move(actions)) : Popups::showPopup(options, std::move(actions));
        }
        void openPopup(const std::string& title, const std::string& stencil, const Data& data,
                       std::function<void()> func) override {
            d.openPopup ? d.openPopup(title, stencil, data, std::move(func))
                        : Popups::openPopup(title, stencil, data, std::move(func));
        }
    };

    bool withPopups_;
    // Passing *this during construction works because the double's constructor only binds the
    // reference and calls nothing through it.
    std::shared_ptr<SoundDouble> sound_ = std::make_shared<SoundDouble>(*this);
    std::shared_ptr<NavigationDouble> navigation_ = std::make_shared<NavigationDouble>(*this);
    std::shared_ptr<PanelDouble> panel_ = std::make_shared<PanelDouble>(*this);
    std::shared_ptr<PopupsDouble> popups_ = std::make_shared<PopupsDouble>(*this);
};

}  // namespace client::testing
