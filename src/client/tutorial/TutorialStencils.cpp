// "t": the guided tutorial's speech. The king stands on the frame's bottom edge beside the phase's
// text; the speech is left only through "continue", which runs the phase's action (`closeFunc`).
// Over a clear background (dim 0) the speech is not modal: the hole beside it can be touched while
// it shows; a dimmed one takes every touch outside it until continue is pressed.
#include "client/tutorial/TutorialStencils.h"

#include <stdexcept>

#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/FitText.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"

namespace client {
namespace {

void createPopupStencil_t(PopupClass& popup) {
    if (auto* close = popup.ui.closeButton.get()) close->isVisible = false;
    if (auto* background = popup.ui.bgNotTouch.get()) background->isHitTestable = popup.bgAlpha > 0;
    const double heroWidth = 0.33 * popup.width;
    auto hero = popup.createImage({.group = popup.body(), .x = 0, .y = popup.contentY, .anchor_x = 0, .anchor_y = 0,
                                   .scale = heroWidth, .scaleType = "x", .file = "images/tutorial/hero.png"});
    if (hero) {
        hero->name = "tutorialHeroImage";
        popup.ui.tutorialHeroImage = hero;
    }
    const double textLeft = popup.borderScale + heroWidth;
    auto text = popup.createTitle({.group = popup.body(), .x = textLeft, .y = popup.contentY, .anchor_x = 0,
                                   .anchor_y = 0, .txt = popup.question,
                                   .txt_size = looks::popupQuestion(),
                                   .width = popup.width - 3 * popup.borderScale - heroWidth});
    if (text) {
        text->name = "question";
        popup.ui.question = text;
        popup.contentY += text->height() * text->yScale + popup.interlineIndent;
    }
    ButtonOptions next = looks::actionButton({.group = popup.body(),
                                              .x = textLeft + (popup.width - 2 * popup.borderScale - heroWidth) / 2,
                                              .y = popup.contentY,
                                              .anchor_y = 0,
                                              .scale = kit::constants().smallButtonScale,
                                              .scaleType = "x",
                                              .sheet = kit::constants().buttonsImageSheet1,
                                              .title = translate("continue")});
    next.onEvent = popup.releaseAction("PopupClass:tutorialContinue", [&popup] {
        if (popup.closeFunc) popup.closeFunc();
    });
    auto button = popup.createButton(next);
    if (!button) throw std::runtime_error("the continue button could not be made");
    button->name = "continue";
    // "Продолжить" is wider than the small button: the label is set smaller until it fits.
    if (auto* label = button->_label.get(); label && button->_view)
        shrinkFontToFit(*label, 0.92 * button->_view->contentBounds().width(), 8);
}

}  // namespace

void registerTutorialPopupStencils(PopupStencilTable& table) { table.add("t", createPopupStencil_t); }

}  // namespace client
