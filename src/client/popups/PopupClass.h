#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/popups/PopupOptions.h"
#include "client/shell/RootClass.h"
#include "client/uikit/ScreenClass.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/KitGroup.h"
#include "engine/display/Group.h"
#include "engine/display/Handle.h"
#include "engine/loop/EventLoop.h"

namespace client {

class PopupClass;
class ProgressBarClass;

// The popup's content group. `enterFrameListener` is what the per-frame hook runs while a stencil
// refreshes its body; it does nothing until a stencil sets it.
class PopupBody : public KitGroup {
public:
    std::function<void()> enterFrameListener = [] {};
};

// The popup's root group. It owns the popup, so a popup nobody keeps lives exactly as long as its
// display objects: until `close`, or until a tear-down destroys everything on the stage.
class PopupRootGroup : public engine::Group {
public:
    std::shared_ptr<PopupClass> popup;
};

// The popup's own display objects; empty handles once the popup is closed.
struct PopupParts {
    engine::Handle<engine::Rect> bgNotTouch;
    engine::Handle<engine::Group> poupGroup;
    // The frame, rows top to bottom and columns left to right; the middle row stretches.
    engine::Handle<engine::Image> left_up_border, up_border, right_up_border;
    engine::Handle<engine::Image> left_border, center_border, right_border;
    engine::Handle<engine::Image> left_down_border, down_border, right_down_border;
    engine::Handle<PopupBody> body;
    engine::Handle<engine::Text> mainTitle, question;
    engine::Handle<engine::Rect> line;
    engine::Handle<KitButton> closeButton;
    engine::Handle<KitGroup> buttonsGroup;
    // Stands on the frame's bottom edge without counting towards the frame's height.
    engine::Handle<engine::DisplayObject> tutorialHeroImage;
};

// The modal window every part of the client uses to tell, ask or offer a small task: a frame centred
// on the screen above a dimming background that swallows every touch, holding a title, a close
// button and either a question with numbered buttons or the body of a stencil.
//
// Display objects in `ui` (PopupParts), each also named after its member; the buttons of the row
// are in `interfaceButtons` and named "button1", "button2", …; the root group is named "popup".
// A stencil draws into `body()` and keeps its own objects; it sets `ui.tutorialHeroImage` for the
// tutorial's king.
//
// The options (PopupOptions) are the popup's own fields: `mainTitle`, `question`, `buttons`,
// `closeFunc`, `bgAlpha`, `bgColor`, `stencil` and `data` (never null while the popup is open).
class PopupClass : public ScreenClass,
                   public PopupOptions,
                   public std::enable_shared_from_this<PopupClass> {
public:
    // `new`: makes, builds and shows a popup; nothing after a reported failure.
    static std::shared_ptr<PopupClass> create(PopupOptions options);

    // --- layout, fixed at creation ----------------------------------------------------------------
    double width = 0;            // of the frame
    double borderScale = 0;      // frame edges; inner margin of the question and the buttons
    double borderIndent = 0;     // the frame's left edge from the screen's
    double bottomIndent = 0;     // below the body inside the frame
    double interlineIndent = 0;  // after the title and after the question; stencils use it too
    double buttonIndent = 0;     // left edge of the first of two side-by-side stencil buttons
    double closeX = 0, closeY = 0;  // the close button's centre: closeX left of `width`, closeY down

    // --- run time -------------------------------------------------------------------------------
    double contentY = 0;                   // where the next block of the body goes
    std::optional<engine::TimerId> timer;  // the one timer a stencil may run; `close` cancels it
    // The made buttons of the button row by key (`interface.buttons`).
    std::map<std::string, engine::Handle<KitButton>> interfaceButtons;

    // Builds the body from the current fields; may run again after the body was emptied with
    // clearGroup(body()). The frame keeps its height until changePopupHeight.
    void fillBody();
    // Moves the button row to `contentY` and fits the frame to the body, centred on the screen.
    void changePopupHeight();
    // Cancels the timer and the per-frame hook and destroys the popup; does not run `closeFunc`.
    void close();
    // The per-frame hook: runs the body's `enterFrameListener` while the body is alive, else
    // removes its own registration.
    void enterFrame();
    // Registers / removes the per-frame hook; at most one registration per popup.
    void addEnterFrame();
    void removeEnterFrame();
    bool hasEnterFrame() const { return frameListener_.has_value(); }
    // Starts the popup's timer (a repeating one when `iterations` is not 1), cancelling the one before;
    // it dies with the popup's display objects.
    void startTimer(int64_t periodMs, std::function<void()> fn, int iterations = 1);
    // The button row of `buttons` at `contentY` (stencils that bring their own pair call it).
    void createButtons();
    // A control's press: on release the click sound, then `action`, then `close`.
    std::function<void(const engine::TouchEvent&)> releaseAction(const char* label, std::function<void()> action);

    PopupParts ui;
    // The monster camp's strength bar, which the map updates while the popup is open.
    std::shared_ptr<ProgressBarClass> progress;
    // The objects stencils build on; empty handles once the popup is closed.
    engine::Handle<PopupBody> body() const { return ui.body; }
    engine::Handle<engine::Group> poupGroup() const { return ui.poupGroup; }

    // Whether the popup is open: false once `close` emptied it (the `objectSize` test of owners).
    bool isOpen() const { return !isRemoved(); }

    void remove() override;

    PopupClass() = default;

private:
    void __construct(PopupOptions options);
    void createFrame();
    void createMainTitle();
    void createCloseButton();
    void createQuestion();

    std::optional<engine::ListenerId> frameListener_;
};

}  // namespace client
