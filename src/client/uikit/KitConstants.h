#pragma once
#include <memory>
#include <string>

#include "engine/display/ImageSheet.h"
#include "engine/display/Text.h"

namespace client::kit {

// The layout values, the shared button sheet and the one setting the kit reads. They are members
// of `CONSTANT`; until the shell provides it they are computed here from `_W` the same way.
double textScale();                    // _W / 640
double headerHeight();                 // _W × 0.121
double indentBetweenDivs();            // _W × 0.01
double leftProgressBarPosition();      // _W × 0.325
double rightProgressButtonPosition();  // _W × 0.804
double inputRetranaltorHeight();       // _W × 0.0875
// "images/buttons/buttonSheet1.png" cut into its 17 frames.
std::shared_ptr<engine::ImageSheet> buttonsImageSheet1();
// settings.saveBuyByGoldPopup: 1 asks before gold is spent.
int saveBuyByGoldPopup();
// Shortens the text to the width by whole characters, ending it with "...".
void replaceTitleWithDots(engine::Text& text, double width);
// The translation of a text key; the key itself when the translator lacks it or is absent.
std::string translate(const std::string& key);

}  // namespace client::kit
