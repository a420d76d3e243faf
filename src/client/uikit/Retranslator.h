#pragma once
#include <string>

#include "client/uikit/KitGroup.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/loop/EventLoop.h"
#include "engine/widgets/TextField.h"

namespace client {

class Retranslator;

// What createInput gives: the native field (off screen when mirrored; in the simulator a black
// rectangle stands in its place) and its drawn mirror, when one was asked for.
struct TextInput {
    engine::Handle<engine::DisplayObject> field;
    engine::Handle<Retranslator> retranslator;

    engine::Handle<engine::TextField> textField() const { return field.as<engine::TextField>(); }
};

// The drawn mirror of a native text field in the game's own look: a bordered box, the text (or one
// mask character per character of a secure field) cut from the left so its end stays in sight, a
// placeholder while empty and a blinking caret while editing. Screens call, from the field's events,
// `setText` on each "editing" and `hide` on "ended" or "submitted"; a tap on the mirror starts it.
class Retranslator : public KitGroup {
public:
    static constexpr const char* kMaskCharacter = engine::TextField::kSecureBullet;
    static constexpr int64_t kBlinkHalfPeriodMs = 500;

    bool isSecure = false;
    bool flag = false;  // being edited
    double w = 0;
    engine::Handle<engine::Image> bgBack;
    engine::Handle<engine::Image> bgFront;
    engine::Handle<engine::Text> txt;
    std::string allText;  // the whole text last set (txt.allText)
    engine::Handle<engine::Text> placeholder;
    engine::Handle<engine::Rect> blinkStripe;
    engine::TimerId blinkTransition = 0;  // blinkStripe.transition
    engine::Handle<engine::DisplayObject> input;

    // Starts editing: placeholder hidden, caret blinking, the keyboard to the field.
    void tap();
    void setText(const std::string& text = "");
    void hide();

private:
    void showTail(engine::Text& shown, const std::string& visible);
    void placeCaret();
};

}  // namespace client
