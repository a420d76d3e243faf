#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Tutorial.h"
#include "client/shell/LoginCheck.h"
#include "client/tutorial/TutorialControls.h"
#include "client/tutorial/TutorialRules.h"
#include "client/uikit/GameDesignClass.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Bounds.h"
#include "engine/widgets/TextField.h"

namespace client {

// The king's name form of the lesson's end (phase 23).
struct TutorialNameForm {
    engine::Handle<KitButton> acceptButton;
    engine::Handle<engine::Text> nameLimit, uniqueNameTitle;
    engine::Handle<engine::Image> loginUniqueYes, loginUniqueNo;
    TextInput loginInput;
    LoginCheck check;
    bool loginUniqueFlag = false;
};

// The guided tutorial (`TM`): the phase reached, kept on the server, and the overlay that darkens the
// screen but for a hole over the one control to touch. A touch on the hole runs the phase's own
// handler, which does what the control would do; answers and two screens call `startNewPhase` when
// the step a phase waits for is done. Made at every login, started as the login's last step.
class TutorialClass final : public GameDesignClass, public Tutorial {
public:
    static std::shared_ptr<TutorialClass> create();

    // --- as the rest of the client reaches it ----------------------------------------------------
    void checkLoginUnique(nlohmann::json& p) override { checkLoginUniqueResponse(p); }
    // An answer or a screen reports the step it served as done. The tutorial goes on only when the
    // running phase waits for such a step, once per step awaited; in every case the busy overlay goes.
    void startNewPhase() override;
    int phase() override { return phaseNumber; }
    void setPhase(int value) override { phaseNumber = value; }
    void mapCreateMarchResponse(const nlohmann::json& march) override;
    void mapCheckMarchEndResponse(const nlohmann::json& change) override;

    void start();
    void closeTutorial();
    // The overlay alone, without a phase (start builds it; benchmarks and tests too).
    void buildOverlay();
    // {result, hideUniqueNameTitle}: the verdict on the name typed, while the name form shows.
    void checkLoginUniqueResponse(const nlohmann::json& p);
    // The server took the name ({login}) or refused it ({}).
    void setHeroLoginInTutorialResponse(const nlohmann::json& p);

    // The speech popup of the running phase ("tutorialTitle<n>", "tutorialQuestion<n>").
    void createTutorialPopup(std::function<void()> closeFunc = {}, double bgAlpha = 0);
    void closePopup();
    void keepSpeechClearOfHole();

    struct MaskOptions {
        double maskX = 0, maskY = 0, maskWidth = 500, maskHeight = 500;
        std::optional<double> arrowX, arrowY;
        double arrowAlpha = 1, arrowRotate = 0, maskBgAlpha = 0.7;
        std::string control;  // the name of the control under the hole, for the log
    };
    void changeArrowMaskListener(const MaskOptions& options);
    void startArrowMoving(int direction = -1);
    void stopArrowMoving();

    // --- state ----------------------------------------------------------------------------------
    int phaseNumber = 0;  // `phase`: the phase running or last run
    int prePhase = 0;     // 0 while the running phase is the first of this login ("on resume")
    std::string resourceBuilding = "1";
    bool dontRunPhase = false, notCreateFarm = false;
    std::shared_ptr<KeptPopup> popup;
    // The catcher's handler: the phase's action on "ended", after the click sound unless `sound` is off.
    struct Handler {
        std::function<void()> action;
        bool sound = true;
    };
    std::optional<Handler> listener;
    // The phase that waits for an answer or a screen (0: none), and what must hold for it to go on
    // (the construction it waits for gone from the panel, the march turned home…): an answer to an
    // older request, or of another kind, then changes nothing. Each awaited step advances once.
    int awaiting = 0;
    std::function<bool()> awaitingDone;
    tutorial::Hole hole;  // the hole placed last

    struct Overlay {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Rect> bgNotTouch, egg, listener;
        engine::Handle<engine::Group> maskBg, corner;
        std::array<engine::Handle<engine::Rect>, 4> maskBands;
        engine::Handle<engine::Image> arrow;
        engine::Handle<engine::Group> setNameGroup;
    } ui;

    // The name form (phase 23).
    using NameForm = TutorialNameForm;
    std::optional<NameForm> nameForm;

    // A shown control of another screen by its path of names, and its box on the screen.
    static engine::Handle<engine::DisplayObject> control(const tutorial::ControlPath& path);
    static std::optional<engine::Bounds> controlBounds(const tutorial::ControlPath& path);

private:
    using Phase = void (TutorialClass::*)();

    // The engine's own advance (a catcher, a popup, a skip).
    void advance();
    void runPhase(int number);
    // Takes the old handler off at once and puts `handler` on 1 ms later (or at once).
    void swapListener(Handler handler, bool delayed = true);
    bool catcherTouch(const engine::TouchEvent& event);
    bool cornerTouch(const engine::TouchEvent& event);
    void hideMaskArrowCatcher();
    void arrowLeg(int direction);
    void showBusy(bool shown);
    void click();
    // Logs, at debug level, where a control a person touches in this phase lies on the screen.
    void logPlace(std::string_view what, const engine::Bounds& box) const;
    // Waits for the answer to what the catcher just sent; without it after the busy overlay's time,
    // the hole comes back so the player can try again (`retry` runs instead of the catcher's action
    // while the first request may still be answered).
    void awaitAnswer(std::function<void()> placeAgain, std::function<bool()> done = {});
    // The running phase waits for a step done outside (an answer, a screen opening).
    void await(std::function<bool()> done = {});
    // Dispatches a tap to a shown control: what the control itself does when touched.
    static bool press(const tutorial::ControlPath& path);
    static void setShown(const tutorial::ControlPath& path, bool shown, bool byAlpha = false);

    // Holes placed over a control's box.
    void holeOverControl(const tutorial::ControlPath& path, double width, double height, double dx = 0, double dy = 0);
    void fixedProcessHole(double centreYShare, double maskBgAlpha = 0.7);
    void slideTownTo(const std::string& buildingId, std::function<void(double, double)> arrived);
    void switchToTutorialMap();
    void switchBackToTown();
    std::string lastProgressId(const std::string& type) const;
    uint64_t sendWatched(const std::string& route, nlohmann::json p);
    static bool inFlight(uint64_t serial);
    void openSpeedUpList(const std::string& type, const std::string& id);
    // Closes the speed-up list while it shows the lesson's training after that training has ended.
    void closeEndedSpeedUpList();
    nlohmann::json tutorialMarchRecord() const;

    // The phases, in order.
    void createHelloPopup();
    void buildFarm();
    void buildFarmMenu();
    void freeAccelerateFarm();
    void questDone();
    void questMenu();
    void empireQuest();
    void empireQuestInfo();
    void buildBarracks();
    void buildBarracksMenu();
    void buildBarracksMenuCreateUnits();
    void accelerateBarracks();
    void acceleratorsBarracksListMenu();
    void gotoMap();
    void tutorialMap();
    void createMarch();
    void sendMarch();
    void accelerateMarch();
    void accelerateMarchMenu();
    void marchRetreiveHome();
    void reportsMenu();
    void reportInfo();
    void setName();
    void questLine();

    void lookForQuest(int waiting, int tries);
    void placeReportHole(int waiting, int tries);

    // The name form.
    void createNameForm();
    void inputListener(const engine::TextFieldEvent& event);
    void acceptButtonListener();

    static const std::array<Phase, tutorial::kPhases> phases;
    int64_t cornerBegan_ = -1;
    uint64_t listenerSwap_ = 0;   // the latest swap; an older delayed one is dropped
    uint64_t answerWait_ = 0;     // the latest wait for an answer
    std::optional<engine::TransitionId> maskTransition_, arrowTransition_;
    bool sentFromWindow_ = false; // phase 17 opened the send-march window itself
    uint64_t request_ = 0;        // the training's or the march's request, while it may be out
    std::string training_;        // the training phases 12 and 13 speed up
    std::optional<std::pair<std::string, std::string>> quest_;
};

namespace tutorial {
// The player record's fields the lesson reads (and whose `tutorialFlag` it ends), or an empty record
// before a login.
nlohmann::json& userFields();
}  // namespace tutorial

// The tutorial of this login (`TM`), empty before the first login.
std::shared_ptr<TutorialClass>& tutorialManager();

}  // namespace client
