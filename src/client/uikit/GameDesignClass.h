#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/shell/RootClass.h"
#include "client/uikit/BlueDiv.h"
#include "client/uikit/Checkbox.h"
#include "client/uikit/Counter.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/KitGroup.h"
#include "client/uikit/KitOptions.h"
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
// objects. Every builder takes its typed option record (KitOptions.h), writes its defaults back into it and
// returns the object it made, or an empty handle after a reported failure (each runs guarded under
// "GameDesignClass:<builder>"). Sizes and positions are content units that screens give as shares
// of `_W` and `_H`; the builders never scale a text size themselves.
//
// The placement rule `changeObject` reads `x`, `y`, `anchor_x`, `anchor_y` (0.5 when absent, written
// back), `alpha`, `scale` with `scaleType` ("x": the width, else the height; the aspect is kept),
// `scale_x` / `scale_y` (each side by itself, only without `scale`), `color` (written back on the
// 0–1 scale, see Colour) and `rotate` (degrees).
//
// Made from the base object: it inherits remove, clear, checkObject, clearGroup and the lifetime
// (after, every, everyFrame, transition, bound), and keeps no state of its own beyond the running
// leg of a help arrow.
class GameDesignClass : public RootClass {
public:
    // --- placement and plain objects --------------------------------------------------------------
    void changeObject(engine::DisplayObject& object, Placement& placement);
    void changeObject(engine::DisplayObject& object, Placement&& placement) { changeObject(object, placement); }
    engine::Handle<KitGroup> createGroup();
    engine::Handle<engine::Image> createImage(ImageOptions& options);
    engine::Handle<engine::Rect> createRect(RectOptions& options);
    engine::Handle<engine::Text> createTitle(TitleOptions& options);
    engine::Handle<engine::Rect> createBgNotTouch(RectOptions& options);
    engine::Handle<ScrollView> createScrollView(ScrollViewOptions& options);

    // --- controls and text input ------------------------------------------------------------------
    engine::Handle<engine::Switch> createSwitch(SwitchOptions& options);
    engine::Handle<Checkbox> createCheckbox(CheckboxOptions& options);
    engine::Handle<engine::Slider> createSlider(SliderOptions& options);
    engine::Handle<KitButton> createButton(ButtonOptions& options);
    TextInput createInput(InputOptions& options);
    engine::Handle<Retranslator> createInputRetranslator(InputOptions& options);

    // --- window frame, panels and composite pieces ----------------------------------------------
    engine::Handle<WindowInterface> createWindowInterface(WindowInterfaceOptions& options);
    engine::Handle<engine::NineSliceButton> createBluePanel(BluePanelOptions& options);
    engine::Handle<BlueDiv> createBlueDiv(BlueDivOptions& options);
    // Without a question it is the text of "inDevelopingQuestion".
    void inDevelopingPopup(const QuestionOptions& options = {});
    engine::Handle<engine::Image> createBackground(const BackgroundOptions& options);
    engine::Handle<engine::Image> createBorderBackground(const BorderBackgroundOptions& options);
    engine::Handle<Counter> createCounter(const CounterOptions& options = {});
    // One leg of the help arrow's bounce, then the next, for as long as this object lives. The
    // builders that know the game (the progress bar group, the help arrow, the gold question) are
    // in shell/GamePieces.h.
    void startArrowMoving(ArrowMovingOptions& options);

    // A temporary record works as well (its written-back defaults are then dropped).
#define KIT_TEMPORARY(Result, builder, Options) \
    Result builder(Options&& options) { return builder(options); }
    KIT_TEMPORARY(engine::Handle<engine::Image>, createImage, ImageOptions)
    KIT_TEMPORARY(engine::Handle<engine::Rect>, createRect, RectOptions)
    KIT_TEMPORARY(engine::Handle<engine::Text>, createTitle, TitleOptions)
    KIT_TEMPORARY(engine::Handle<engine::Rect>, createBgNotTouch, RectOptions)
    KIT_TEMPORARY(engine::Handle<ScrollView>, createScrollView, ScrollViewOptions)
    KIT_TEMPORARY(engine::Handle<engine::Switch>, createSwitch, SwitchOptions)
    KIT_TEMPORARY(engine::Handle<Checkbox>, createCheckbox, CheckboxOptions)
    KIT_TEMPORARY(engine::Handle<engine::Slider>, createSlider, SliderOptions)
    KIT_TEMPORARY(engine::Handle<KitButton>, createButton, ButtonOptions)
    KIT_TEMPORARY(TextInput, createInput, InputOptions)
    KIT_TEMPORARY(engine::Handle<Retranslator>, createInputRetranslator, InputOptions)
    KIT_TEMPORARY(engine::Handle<WindowInterface>, createWindowInterface, WindowInterfaceOptions)
    KIT_TEMPORARY(engine::Handle<engine::NineSliceButton>, createBluePanel, BluePanelOptions)
    KIT_TEMPORARY(engine::Handle<BlueDiv>, createBlueDiv, BlueDivOptions)
    KIT_TEMPORARY(void, startArrowMoving, ArrowMovingOptions)
#undef KIT_TEMPORARY

    // The running leg of this screen's help arrow (screens cancel it when they hide).
    engine::TransitionId arrowTransition = 0;

protected:
    // changeObject over a builder's record: its placement part out, the written-back values in.
    template <class Options>
    void place(engine::DisplayObject& object, Options& options) {
        Placement placement = placementOf(options);
        changeObject(object, placement);
        writePlacementBack(placement, options);
    }
};

}  // namespace client
