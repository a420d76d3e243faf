#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/uikit/ScreenClass.h"
#include "client/uikit/WindowCover.h"
#include "client/uikit/WindowInterface.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// The picture a window lays under its header band, down to the screen's bottom.
enum class WindowBackground {
    none,
    building,         // the buildings' backdrop (createBackground)
    buildingFramed,   // the buildings' backdrop between its top and bottom borders
    lightBlue,        // the light-blue centre strip
    lightBlueFramed,  // the light-blue top edge, centre strip and bottom edge
};

// What a window is made of, declared apart from what it does: the frame's options and the parts the
// base lays before the screen's build step.
//
//   MapNotesMenuClass() : UniqueMenuBase({.headerTitle = textKey("notes"),
//                                         .background = WindowBackground::lightBlueFramed,
//                                         .titleLine = true}) {}
struct WindowParts {
    // The frame's header title: a text key, never its text. The frame takes it and draws no title.
    const char* headerTitle = "Title";
    WindowBackground background = WindowBackground::none;
    // A title line right under the header band: the band itself lies under the gold button, which
    // stands in front of every menu.
    bool titleLine = false;
    double titleSize = 30;  // on the 640-unit-wide design
};

// What the screen's build step fills, made anew at every show.
struct Window {
    engine::Handle<WindowInterface> frame;
    // Where content goes: the frame, or the screen's layer group when the frame could not be made.
    engine::Handle<engine::Group> group;
    engine::Handle<engine::Text> title;  // the title line, when declared (empty text until set)
    double top = 0;                      // under the header band and the declared parts
};

// A menu (opened by openMenu): owns its group in its layer, its window frame and show/hide. Each
// show drops the last window, makes the frame and the declared parts, then runs `build`; hide drops
// the window. The frame's back button closes this menu; its close button closes the open menu and
// unique menu itself, so nothing more runs after it.
//
//   class ShopMenuClass : public MenuBase {
//   public:
//       ShopMenuClass() : MenuBase({.headerTitle = textKey("itemsShop"), .background = ...}) {}
//   protected:
//       void build(Window& window, const nlohmann::json& data) override;   // draws from window.top
//       void dropped() override;                                          // forgets the rows
//   };
class MenuBase : public ScreenClass {
public:
    void show(const nlohmann::json& data) override;
    void hide() override;
    // Removed while shown, the window no longer covers what lies under it.
    void remove() override;

    const WindowParts parts;
    Window window;

protected:
    explicit MenuBase(WindowParts parts, int layer = 1);
    // Fills `window` for `data`; runs at every show, after the frame and the declared parts.
    virtual void build(Window& window, const nlohmann::json& data) = 0;
    // Forgets what the last build kept beyond its display objects; runs before the window goes.
    virtual void dropped() {}
    // What the frame's back button closes.
    virtual void closeByBack();
    // A window laid over this menu's own in its group (a settings page over the main window), made of
    // its own declared parts: its back button removes it and runs `back`; its close button closes the
    // menus, which drops it with the rest.
    Window openOver(const WindowParts& over, std::function<void()> back);
    // Lays a declared background into `made` under the header band (a screen that names its own
    // background step calls it there).
    void layBackground(WindowBackground background, const Window& made);

private:
    void dropWindow();
    void layParts(const WindowParts& declared, Window& made);

    int layer_;
    std::optional<WindowCover> cover_;  // while the window shows over the whole screen
};

// A unique menu (opened by openUniqueMenu, over the open menu): the same, but its back button closes
// only the unique menu.
class UniqueMenuBase : public MenuBase {
public:
    // Shown over whatever its layer holds: the menus are made after the unique menus, so without
    // this an open menu would hide the unique menu opened from it.
    void show(const nlohmann::json& data) override;

protected:
    using MenuBase::MenuBase;
    void closeByBack() override;
};

}  // namespace client
