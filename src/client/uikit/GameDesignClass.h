#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/shell/RootClass.h"
#include "client/uikit/BlueDiv.h"
#include "client/uikit/Checkbox.h"
#include "client/uikit/Counter.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/KitGroup.h"
#include "client/uikit/KitOptions.h"
#include "client/uikit/ProgressBarGroup.h"
#include "client/uikit/Retranslator.h"
#include "client/uikit/ScrollView.h"
#include "client/uikit/WindowInterface.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/loop/LifeToken.h"
#include "engine/loop/Transitions.h"
#include "engine/widgets/NineSliceButton.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Switch.h"

namespace client {

// The UI kit: the base of every screen, widget and game object, whose builders make their display
// objects. Every builder takes the option record (KitOptions), writes its defaults back into it and
// returns the object it made, or an empty handle after a reported failure (each runs guarded under
// "GameDesignClass:<builder>"). Sizes and positions are content units that screens give as shares
// of `_W` and `_H`; the builders never scale a text size themselves.
//
// The placement rule `changeObject` reads `x`, `y`, `anchor_x`, `anchor_y` (0.5 when absent, written
// back), `alpha`, `scale` with `scaleType` ("x": the width, else the height; the aspect is kept),
// `scale_x` / `scale_y` (each side by itself, only without `scale`), `color` ({r, g, b}: a component
// above 1 is read on the 0–255 scale and written back divided by 255) and `rotate` (degrees).
class GameDesignClass : public RootClass {
public:
    GameDesignClass() = default;
    ~GameDesignClass() override = default;
    GameDesignClass(const GameDesignClass&) = delete;
    GameDesignClass& operator=(const GameDesignClass&) = delete;

    // --- placement and plain objects --------------------------------------------------------------
    void changeObject(engine::DisplayObject& object, KitOptions& options);
    engine::Handle<KitGroup> createGroup();
    engine::Handle<engine::Image> createImage(KitOptions& options);
    engine::Handle<engine::Rect> createRect(KitOptions& options);
    engine::Handle<engine::Text> createTitle(KitOptions& options);
    engine::Handle<engine::Rect> createBgNotTouch(KitOptions& options);
    engine::Handle<ScrollView> createScrollView(KitOptions& options);

    // --- controls and text input ------------------------------------------------------------------
    engine::Handle<engine::Switch> createSwitch(KitOptions& options);
    engine::Handle<Checkbox> createCheckbox(KitOptions& options);
    engine::Handle<engine::Slider> createSlider(KitOptions& options);
    engine::Handle<KitButton> createButton(KitOptions& options);
    TextInput createInput(KitOptions& options);
    engine::Handle<Retranslator> createInputRetranslator(KitOptions& options);

    // --- window frame, panels and composite pieces ----------------------------------------------
    engine::Handle<WindowInterface> createWindowInterface(KitOptions& options);
    engine::Handle<engine::NineSliceButton> createBluePanel(KitOptions& options);
    engine::Handle<BlueDiv> createBlueDiv(KitOptions& options);
    // Without a record the question is the text of "inDevelopingQuestion".
    void inDevelopingPopup(KitOptions* options = nullptr);
    engine::Handle<engine::Image> createBackground(KitOptions& options);
    engine::Handle<engine::Image> createBorderBackground(KitOptions& options);
    engine::Handle<Counter> createCounter(KitOptions* options = nullptr);
    engine::Handle<ProgressBarGroup> createProgressBarGroup(KitOptions& options);
    // Puts the bouncing arrow over `group` when the recommended quest is one of `quests`; gives it.
    engine::Handle<engine::Image> checkCurrentQuestForHelpArrow(KitOptions& options);
    void startArrowMoving(KitOptions& options);
    void createAskBuyByGoldPopup(KitOptions& options);

    // The running leg of this screen's help arrow (screens cancel it when they hide).
    engine::TransitionId arrowTransition = 0;

protected:
    // Ends with the object: deferred work of its builders checks it.
    engine::LifeToken life_;
};

}  // namespace client
