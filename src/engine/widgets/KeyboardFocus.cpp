#include "engine/widgets/KeyboardFocus.h"

#include <SDL_keyboard.h>

#include "engine/widgets/TextField.h"

namespace engine {

void KeyboardFocus::setFocus(TextField* field) {
    TextField* previous = focused();
    if (previous == field) return;
    // A field's "ended" listener drops the keyboard as it closes its editing. While the keyboard is
    // moving to another field, that drop is about the field it already left: the tap on the other
    // field must give that field the keyboard at once.
    if (!field && switchingTo_ && previous == switchingTo_) return;
    field_ =
        field ? Handle<TextField>(std::static_pointer_cast<TextField>(field->shared_from_this())) : Handle<TextField>();
    if (useSdlTextInput_) {
        if (field)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    if (previous) {
        TextField* const outer = switchingTo_;
        switchingTo_ = field;
        previous->endEditing();
        switchingTo_ = outer;
    }
    // The old field's listener may have moved the keyboard on; begin only if it is still ours.
    if (field && focused() == field) field->beginEditing();
}

bool KeyboardFocus::handleSdlEvent(const SDL_Event& event) {
    if (!focused()) return false;
    if (event.type == SDL_TEXTINPUT) {
        typeText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            pressBackspace();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            pressReturn();
            return true;
        default:
            return false;
    }
}

void KeyboardFocus::typeText(const std::string& utf8) {
    if (TextField* field = focused()) field->insertText(utf8);
}

void KeyboardFocus::pressBackspace() {
    if (TextField* field = focused()) field->deleteBackward();
}

void KeyboardFocus::pressReturn() {
    if (TextField* field = focused()) field->submit();
}

}  // namespace engine
