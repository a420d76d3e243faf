#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/popups/PopupClass.h"

namespace client {

class DefaultFullWindowPopupClass;

// The window's root group on the stage; it owns the window, so a window nobody keeps lives as long
// as its display objects.
class FullWindowRootGroup : public engine::Group {
public:
    std::shared_ptr<DefaultFullWindowPopupClass> window;
};

// The base of the information windows that cover the whole screen: the popup's nine-piece frame at
// full width and height, a header (title, close button, rule) and a body each subclass fills. It lies
// on the stage above every display layer, popups and toasts included.
//
//   class QualityLevelsWindow : public DefaultFullWindowPopupClass {
//       void fillBody(const nlohmann::json& options) override {
//           mainTitle = translate("itemsLevels");
//           createHeader();
//           ... blocks from heightFromLine down ...
//       }
//   };
//   DefaultFullWindowPopupClass::open<QualityLevelsWindow>(options);
class DefaultFullWindowPopupClass : public ScreenClass,
                                    public std::enable_shared_from_this<DefaultFullWindowPopupClass> {
public:
    // `new` of a subclass: makes it and runs createInterface with `options`; nothing after a failure.
    template <class Window>
    static std::shared_ptr<Window> open(const nlohmann::json& options) {
        auto window = std::make_shared<Window>();
        return window->createInterface(options) ? window : nullptr;
    }

    DefaultFullWindowPopupClass();

    std::string mainTitle;  // set by the subclass before createHeader
    double width = 0, bgAlpha = 0.4;
    engine::Color bgColor{1, 1, 1, 1};
    double borderScale = 0, borderIndent = 0, closeX = 0, closeY = 0;
    double heightFromLine = 0;  // where the next block of the body goes, from createHeader on

    // The frame, the body, and after createHeader the title and the close button.
    PopupParts ui;
    engine::Handle<engine::Rect> firstLine;
    engine::Handle<PopupBody> body() const { return ui.body; }

    // Frame, fillBody(options), changePopupHeight; false after a reported failure.
    bool createInterface(const nlohmann::json& options);
    // Nothing in the base; each subclass draws its window here, createHeader first.
    virtual void fillBody(const nlohmann::json& options) {}
    void createHeader();
    // The frame fills the screen's height whatever the body holds.
    void changePopupHeight();
    bool isOpen() const { return !isRemoved(); }
    void remove() override;
};

}  // namespace client
