#pragma once
#include <functional>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/loop/EventLoop.h"
#include "engine/widgets/WidgetSupport.h"

namespace engine {

class KeyboardFocus;
class Stage;
class TextField;

// "began" when the field gets the keyboard, "editing" after each change, "submitted" on Return,
// "ended" when the keyboard leaves it.
struct TextFieldEvent {
    std::string phase;
    std::string text;
    std::string oldText;        // "editing": the text before the change
    std::string newCharacters;  // "editing": what was typed ("" for a deletion)
    int startPosition = 0;      // "editing": where the change began, in characters
    TextField* target = nullptr;
};

struct TextFieldOptions {
    WidgetPlacement at;
    double width = 200, height = 50;
    std::string placeholder;
    std::string font;
    double fontSize = 18;
    std::string inputType = "default";  // "default", "email" or "number" (digits only)
    bool isSecure = false;              // shows one bullet per character, never the text
    std::string returnKey = "done";
    std::function<void(const TextFieldEvent&)> listener;
};

// A one-line native text field emulated with display objects: a box, the text (or bullets) cut
// to the box from the left so its end stays in sight, a grey placeholder while empty and a
// blinking caret while it has the keyboard. A tap gives it the keyboard.
class TextField : public Group {
public:
    static constexpr const char* kSecureBullet = "\u2022";
    static constexpr int64_t kCaretBlinkMs = 500;

    TextField(Stage& stage, KeyboardFocus& keyboard, TextFieldOptions options);

    const std::string& text() const { return text_; }
    // Replaces the text without an event, as code setting a native field's text does.
    void setText(const std::string& text);
    // What the field draws: the text, or as many bullets as it has characters when secure.
    std::string shownText() const;
    bool isFocused() const;
    bool isSecure() const { return options_.isSecure; }
    const std::string& inputType() const { return options_.inputType; }
    const std::string& placeholder() const { return options_.placeholder; }
    void setListener(std::function<void(const TextFieldEvent&)> listener) { options_.listener = std::move(listener); }

    // Called by the keyboard.
    void beginEditing();
    void endEditing();
    void insertText(const std::string& utf8);
    void deleteBackward();
    void submit();

private:
    void emit(const std::string& phase, const std::string& oldText = {}, const std::string& newCharacters = {},
              int startPosition = 0);
    void refresh();
    void setCaretBlinking(bool on);

    Stage& stage_;
    KeyboardFocus& keyboard_;
    TextFieldOptions options_;
    std::string text_;
    Handle<Rect> box_;
    Handle<Container> window_;
    Handle<Text> shown_;
    Handle<Text> placeholderText_;
    Handle<Rect> caret_;
    TimerId blink_ = 0;
};

}  // namespace engine
