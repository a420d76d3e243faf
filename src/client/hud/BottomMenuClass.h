#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/Navigation.h"
#include "client/uikit/ScreenClass.h"

namespace client {

// Who makes the screen of a registered name: each subsystem adds its screens from its own file, so
// the registry does not change when they arrive:
//   screenMakers().add("shopMenu", [] { return std::make_shared<ShopMenuClass>(); });
class ScreenMakers {
public:
    using Maker = std::function<std::shared_ptr<ScreenClass>()>;
    void add(const std::string& name, Maker maker);  // a name added twice throws
    const Maker* find(const std::string& name) const;
    void clear() { makers_.clear(); }

private:
    std::map<std::string, Maker> makers_;
};
ScreenMakers& screenMakers();

// `bottomMenuManager`: every menu and unique menu, made once at login under its fixed name, and
// opened and closed only here. At most one menu and one unique menu are open; the unique menu lies
// over the menu, and the bar shows only while neither is open.
class BottomMenuClass final : public GameDesignClass, public Navigation {
public:
    // The eleven unique menus and six menus in their order of making; building menus follow DATA.
    static const std::vector<std::string>& uniqueMenuNames();
    static const std::vector<std::string>& menuNames();

    static std::shared_ptr<BottomMenuClass> create();
    BottomMenuClass();

    void openMenu(const std::string& name, const nlohmann::json& data) override;
    void closeMenu() override;
    void openUniqueMenu(const std::string& name, const nlohmann::json& data) override;
    void closeUniqueMenu() override;
    ScreenClass* shownMenu() override;
    ScreenClass* shownUniqueMenu() override;

    std::map<std::string, std::shared_ptr<ScreenClass>> menus, uniqueMenus;
    std::optional<std::string> openMenuFlag, openUniqueMenuFlag;
    // Whether the bar shows (hidden while a screen is open).
    bool barShown = true;

private:
    void makeScreens();
};

}  // namespace client
