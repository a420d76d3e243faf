#pragma once
#include <SDL_events.h>

#include <string>

#include "engine/display/Handle.h"
#include "engine/widgets/TextField.h"

namespace engine {


// The keyboard: at most one text field has it. Giving it to a field ends the editing of the one
// that had it ("ended") and begins the new one's ("began"). On the desktop it switches SDL's text
// input on and off and takes SDL's text and editing keys; tests type through the same calls.
// The old field's "ended" listener may drop the keyboard (as every screen's does): during a move to
// another field that drop is ignored, so the new field keeps the keyboard; a move elsewhere is kept.
class KeyboardFocus {
public:
    explicit KeyboardFocus(bool useSdlTextInput = false) : useSdlTextInput_(useSdlTextInput) {}

    // nullptr takes the keyboard away.
    void setFocus(TextField* field);
    void clear() { setFocus(nullptr); }
    // The field that has the keyboard (none once it was removed).
    TextField* focused() const { return field_.get(); }

    // SDL_TEXTINPUT, and Backspace and Return on SDL_KEYDOWN, while a field has the keyboard.
    // Returns whether the event was taken.
    bool handleSdlEvent(const SDL_Event& event);

    // What a keyboard does to the focused field; nothing without one.
    void typeText(const std::string& utf8);
    void pressBackspace();
    void pressReturn();

private:
    bool useSdlTextInput_;
    Handle<TextField> field_;
    TextField* switchingTo_ = nullptr;  // while the field that had the keyboard ends its editing
};

}  // namespace engine
