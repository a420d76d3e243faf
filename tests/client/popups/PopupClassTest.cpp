/*
 * Follows a popup through its life: built from options, filled by the question-and-buttons body or
 * by a stencil, sized to what the body drew, and emptied on closing. The body is drawn while the
 * popup is being opened, so a stencil must be registered before that. Taps go through the stage's
 * input, and layout is compared through boxes in stage coordinates. Failures during building do
 * not reach the caller as exceptions; they land in `errors`, which the tests compare.
 */
#include "client/popups/PopupClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/services/Log.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class PopupClassTest : public PopupFixture {
protected:
    // A popup with a title, a question and the numbered buttons `keys`; each button's func and the
    // close button's closeFunc write their name into `ran`.
    std::shared_ptr<PopupClass> openQuestion(std::vector<std::string> keys) {
        PopupOptions options;
        options.mainTitle = "information";
        options.question = "Are you sure?";
        // Each action keeps its own copy of `key`, because it runs long after the loop variable is
        // gone.
        for (const auto& key : keys)
            options.buttons[key] = {"Button " + key, [this, key] { ran.push_back("func" + key); }};
        options.closeFunc = [this] { ran.push_back("closeFunc"); };
        return open(std::move(options));
    }
    // The stage box of the picture of button `key`.
    engine::Bounds buttonBox(const PopupClass& popup, const std::string& key) {
        // at() throws for a key without a button, so a missing button fails the test instead of
        // giving an empty box.
        return popup.interfaceButtons.at(key)->_view->contentBounds();
    }

    // Stencil "counting": a body refreshed every frame, registered twice (one registration counts).
    static void addCountingStencil(int& frames) {
        // `frames` is held by reference and must outlive the popup. The listener sits on the body,
        // while addEnterFrame() makes the popup call it. If the second registration counted, one
        // second would give 60 calls instead of 30.
        popupStencils().add("counting", [&frames](PopupClass& popup) {
            popup.body()->enterFrameListener = [&frames] { ++frames; };
            popup.addEnterFrame();
            popup.addEnterFrame();
        });
    }

    std::vector<std::string> ran;
};

TEST_F(PopupClassTest, QuestionAndButtonsBodyShowsTitleQuestionAndNumberedButtons) {
    auto popup = openQuestion({"1", "2"});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ui.mainTitle->text(), "information");
    EXPECT_EQ(popup->ui.question->text(), "Are you sure?");
    EXPECT_EQ(popup->interfaceButtons.at("1")->getLabel(), "Button 1");
    EXPECT_EQ(popup->interfaceButtons.at("2")->getLabel(), "Button 2");

    // The question starts below the title's rule; the buttons below the question.
    const auto title = popup->ui.mainTitle->contentBounds();
    const auto question = popup->ui.question->contentBounds();
    // The distance is taken from the top edge of the rule, not from its bottom.
    EXPECT_NEAR(question.yMin, popup->ui.line->contentBounds().yMin + popup->interlineIndent, 1e-6);
    EXPECT_GT(popup->ui.line->contentBounds().yMin, title.yMax) << "a gap between the title and its rule";
    EXPECT_NEAR(buttonBox(*popup, "1").yMin, question.yMax + popup->interlineIndent, 1e-6);
    // The title is wrapped clear of the close button, which sits closeX left of the body's end.
    const auto close = popup->ui.closeButton->contentBounds();
    EXPECT_LT(title.xMax, close.xMin);
    const double bodyLeft = popup->body()->contentBounds().xMin;
    // The body starts 0.047 of kW from the left, so the button's centre lies closeX short of that
    // start plus the popup's width.
    EXPECT_NEAR(close.centre().x, kW * 0.047 + popup->width - popup->closeX, 1e-6);
    EXPECT_GE(bodyLeft, kW * 0.047 - 1e-6);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(PopupClassTest, EachButtonRunsOnlyItsOwnActionAndClosesThePopup) {
    struct Case {
        std::string tapped;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"button1", {"func1"}}, Case{"button2", {"func2"}}, Case{"closeButton", {"closeFunc"}}}) {
        SCOPED_TRACE(c.tapped);
        ran.clear();
        clicks = 0;
        auto popup = openQuestion({"1", "2"});
        // Counted while the popup is open, so the lower count afterwards shows that its objects
        // really left the stage.
        const size_t objectsBefore = stage->allObjects().size();
        ASSERT_TRUE(stage->input().tapNamed(c.tapped));
        // Comparing the whole list also proves that a numbered button does not run closeFunc in
        // addition to its own action.
        EXPECT_EQ(ran, c.expected);
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(popup->isOpen());
        EXPECT_FALSE(popup->interface.has_value());
        // Closing drops the stored action as well, so nothing it captured is kept by a closed
        // popup.
        EXPECT_FALSE(popup->closeFunc);
        EXPECT_LT(stage->allObjects().size(), objectsBefore);
        EXPECT_FALSE(stage->root().findByName("popup"));
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(PopupClassTest, ReleaseOutsideAButtonDoesNothing) {
    auto popup = openQuestion({"1"});
    const auto box = buttonBox(*popup, "1");
    stage->input().injectTouch(engine::TouchPhase::began, box.centre().x, box.centre().y);
    // The finger goes down inside the button and comes up 100 below its lower edge, which must not
    // count as a tap.
    stage->input().injectTouch(engine::TouchPhase::ended, box.centre().x, box.yMax + 100);
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(PopupClassTest, ButtonRowLayoutByCount) {
    // The inner area is 0.906 - 0.034 = 0.872 of kW wide, and one or two buttons are 0.343 wide. A
    // single button is centred, starting at 0.2645. Two leave 0.872 - 0.686 = 0.186, split into
    // three equal gaps of 0.062. Three buttons take a third each and leave no gap.
    const double inner = kW * 0.906 - 2 * kW * 0.017;
    const double small = kW * 0.343;
    struct Case {
        std::vector<std::string> keys;
        double width;
        std::vector<double> lefts;  // from the inner area's left edge
    };
    const double gap2 = (inner - 2 * small) / 3;
    const Case cases[] = {
        {{"1"}, small, {(inner - small) / 2}},
        {{"1", "2"}, small, {gap2, 2 * gap2 + small}},
        {{"1", "2", "3"}, inner / 3, {0, inner / 3, 2 * inner / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        auto popup = openQuestion(c.keys);
        // Mapping the body's origin to the stage and adding the border gives the left edge of the
        // inner area, from which `lefts` is measured.
        const double innerLeft = popup->body()->contentTransform().map(0, 0).x + popup->borderScale;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const auto box = buttonBox(*popup, c.keys[i]);
            EXPECT_NEAR(box.width(), c.width, 1e-6);
            EXPECT_NEAR(box.xMin - innerLeft, c.lefts[i], 1e-6);
        }
        popup->close();
    }
}

TEST_F(PopupClassTest, ButtonsArePlacedByTheNumberOfTheirKeyNotByTheirOrder) {
    PopupOptions options;
    options.buttons["2"] = {"no", {}};
    // A null label is replaced by "Default", as checked at the end.
    options.buttons["10"] = {nullptr, {}};
    options.buttons["1"] = {"yes", {}};
    auto popup = open(std::move(options));
    // "10" sorts before "2" as text, yet goes by its number: the tenth slot of the row.
    const double w = buttonBox(*popup, "1").width();
    // The offset is (key - 1) times the button width, so key 2 lies one width to the right of key
    // 1 and key 10 lies nine.
    EXPECT_NEAR(buttonBox(*popup, "2").xMin - buttonBox(*popup, "1").xMin, w, 1e-6);
    EXPECT_NEAR(buttonBox(*popup, "10").xMin - buttonBox(*popup, "1").xMin, 9 * w, 1e-6);
    EXPECT_EQ(popup->interfaceButtons.at("10")->getLabel(), "Default");
}

TEST_F(PopupClassTest, AKeyThatIsNoNumberStopsTheRowButWhatWasMadeStillWorks) {
    auto popup = openQuestion({"1", "x"});
    ASSERT_TRUE(popup);
    // "1" is handled before "x", so its button already exists when the bad key ends the filling.
    // The single report names the key, and the button made earlier keeps its action.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("PopupClass:fillBody"));
    EXPECT_THAT(errors[0], HasSubstr("\"x\""));
    EXPECT_FALSE(popup->interfaceButtons.count("x"));
    ASSERT_TRUE(stage->input().tapNamed("button1"));
    EXPECT_THAT(ran, ElementsAre("func1"));
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(PopupClassTest, WithoutTitleOrButtonsTheFrameHoldsTheCloseButtonOnly) {
    auto popup = open({});
    // Parts that were not asked for stay null, so code that uses `ui` has to check them first.
    EXPECT_FALSE(popup->ui.mainTitle);
    EXPECT_FALSE(popup->ui.line);
    EXPECT_FALSE(popup->ui.question);
    EXPECT_TRUE(popup->interfaceButtons.empty());
    const auto close = popup->ui.closeButton;
    EXPECT_NEAR(close->y, popup->closeY, 1e-9);
    // Middle row: the close button's extent plus bottomIndent; the frame is centred on the screen.
    const double h = popup->body()->height() + popup->bottomIndent;
    EXPECT_NEAR(popup->ui.center_border->contentBounds().height(), h, 1e-9);
    EXPECT_NEAR(popup->poupGroup()->contentBounds().centre().y, kH / 2, 1e-6);
}

TEST_F(PopupClassTest, DimmingBackgroundSwallowsEveryTouchBelowIt) {
    int below = 0;
    // A screen-sized rectangle put on the stage before the popup, so it lies underneath and would
    // get any touch that the background lets through.
    auto under = stage->newRect(nullptr, kW, kH);
    under->x = kW / 2;
    under->y = kH / 2;
    // The comma expression counts the event and then returns true, which marks the touch as
    // handled.
    under->addTouchListener([&](const engine::TouchEvent&) { return ++below, true; });

    // The tutorial's popups are clear (bgAlpha 0) and just as modal.
    for (const double alpha : {0.7, 0.0}) {
        SCOPED_TRACE(alpha);
        PopupOptions options;
        options.bgAlpha = alpha;
        options.bgColor = {0, 0, 0, 1};
        auto popup = open(std::move(options));
        const auto background = popup->ui.bgNotTouch;
        EXPECT_FLOAT_EQ(background->alpha, alpha);
        EXPECT_EQ(background->fill, (engine::Color{0, 0, 0, 1}));
        // A corner, a point near the bottom edge and the middle of the screen, which lies on the
        // popup's own frame.
        for (const auto& [x, y] : {std::pair{5.0, 5.0}, {kW / 2, kH - 5}, {kW / 2, kH / 2}})
            stage->input().tap(x, y);
        EXPECT_EQ(below, 0);
        EXPECT_TRUE(popup->isOpen());

        // With the popup gone the same tap must arrive. This shows that the zero above came from
        // the background and not from a listener that never fires.
        popup->close();
        stage->input().tap(5, 5);
        EXPECT_EQ(below, 2);  // began and ended
        below = 0;
    }
}

TEST_F(PopupClassTest, ALineAddedAtContentYPushesTheButtonsDownAndGrowsTheFrame) {
    auto popup = openQuestion({"1"});
    // Measured from the frame's top because the frame stays centred: when it grows by 40 its top
    // moves up by 20, so in stage coordinates the row would seem to move by just 20.
    const auto rowInFrame = [&] { return buttonBox(*popup, "1").yMin - popup->poupGroup()->contentBounds().yMin; };
    const double rowBefore = rowInFrame();
    const double frameBefore = popup->ui.center_border->contentBounds().height();

    auto line = stage->newRect(popup->body().get(), 100, 40);
    // With anchorY 0, `y` is the top edge, so the line begins exactly where the content ended.
    line->anchorY = 0;
    line->y = popup->contentY;
    // Whoever adds content has to move contentY past it and then call changePopupHeight(); that
    // call shifts the buttons and resizes the frame.
    popup->contentY += 40;
    popup->changePopupHeight();

    EXPECT_NEAR(rowInFrame(), rowBefore + 40, 1e-6);
    EXPECT_NEAR(popup->ui.center_border->contentBounds().height(), frameBefore + 40, 1e-6);
    const auto frame = popup->poupGroup()->contentBounds();
    EXPECT_NEAR(frame.centre().y, kH / 2, 1e-6);
    EXPECT_NEAR(popup->ui.left_down_border->contentBounds().yMin,
                popup->ui.center_border->contentBounds().yMax, 1e-6);
}

TEST_F(PopupClassTest, TheTutorialKingStandsOnTheFramesBottomEdgeWithoutGrowingIt) {
    // The king is 400 high, far more than the close button needs. Storing it in
    // ui.tutorialHeroImage is what singles it out from ordinary content when the frame is
    // measured.
    popupStencils().add("king", [](PopupClass& popup) {
        auto king = client::stage().newRect(popup.body().get(), 120, 400);
        king->y = popup.contentY;
        popup.ui.tutorialHeroImage = king;
    });
    auto popup = open(PopupOptions{.question = "", .stencil = "king"});
    const auto frameBottom = [&] { return popup->ui.left_down_border->contentBounds().yMax; };
    EXPECT_NEAR(popup->ui.tutorialHeroImage->contentBounds().yMax, frameBottom(), 1e-6);
    const double middleRow = popup->ui.center_border->contentBounds().height();
    // The body holds only the close button besides the king, so the frame fits the button alone.
    EXPECT_NEAR(middleRow, popup->ui.closeButton->contentBounds().height() + popup->bottomIndent, 1e-6);
    // Run twice because the height must not build up: measuring again gives the same frame and
    // leaves the king on its edge.
    popup->changePopupHeight();
    popup->changePopupHeight();
    EXPECT_NEAR(popup->ui.center_border->contentBounds().height(), middleRow, 1e-6);
    EXPECT_NEAR(popup->ui.tutorialHeroImage->contentBounds().yMax, frameBottom(), 1e-6);
}

TEST_F(PopupClassTest, ClosingByTheOwnerRunsNoActionAndAClosedPopupIsEmpty) {
    auto popup = openQuestion({"1"});
    popup->close();
    // A second close must be harmless.
    popup->close();
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(popup->body());
    EXPECT_TRUE(popup->buttons.empty());
    EXPECT_FALSE(popup->data);
    // Both calls work on a popup without a body. The one expected report comes from fillBody(), so
    // changePopupHeight() has to return quietly.
    popup->fillBody();
    popup->changePopupHeight();
    EXPECT_FALSE(stage->root().findByName("popup"));
    // fillBody on an emptied popup fails and is reported; nothing is drawn anywhere.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PopupClassTest, APopupNobodyKeepsLivesUntilItIsClosed) {
    // The returned shared pointer is a temporary that dies at the end of this statement, leaving
    // the test with a weak one. If the popup survives the second that follows, something other
    // than the test owns it.
    std::weak_ptr<PopupClass> weak = openQuestion({"1"});
    advance(1000);
    ASSERT_FALSE(weak.expired());
    ASSERT_TRUE(stage->input().tapNamed("button1"));
    // The owning reference must be gone as soon as the tap returns, or closed popups would pile
    // up.
    EXPECT_TRUE(weak.expired());
    EXPECT_THAT(ran, ElementsAre("func1"));
}

TEST_F(PopupClassTest, AnActionMayOpenAnotherPopupWhichStaysAboveAndOpen) {
    std::shared_ptr<PopupClass> second;
    PopupOptions options;
    // The action runs inside the tap that also closes the first popup, so that closing must take
    // down its own objects and leave the new popup alone.
    options.buttons["1"] = {"next", [&] {
                                PopupOptions next;
                                next.mainTitle = "second";
                                second = PopupClass::create(std::move(next));
                            }};
    auto first = open(std::move(options));
    ASSERT_TRUE(stage->input().tapNamed("button1"));
    EXPECT_FALSE(first->isOpen());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isOpen());
    EXPECT_EQ(second->ui.mainTitle->text(), "second");
}

TEST_F(PopupClassTest, StackedPopupsLieInOrderAndTheTopOneTakesTheTouches) {
    // Popups go into globalGroup[3] when a group is there, and a later child is drawn above an
    // earlier one.
    auto layer = stage->newGroup();
    globalGroup[3] = layer;

    auto lower = openQuestion({"1"});
    auto upper = openQuestion({"1"});
    ASSERT_EQ(layer->numChildren(), 2u);
    EXPECT_TRUE(layer->child(0) == lower->interface->group);
    EXPECT_TRUE(layer->child(1) == upper->interface->group);

    // Both buttons lie at the same place; only the upper popup's acts.
    tapObject(lower->interfaceButtons.at("1")->_view);
    // The tap was aimed at the lower popup's button, yet the upper popup is the one that closed.
    EXPECT_THAT(ran, ElementsAre("func1"));
    EXPECT_FALSE(upper->isOpen());
    EXPECT_TRUE(lower->isOpen());
    // With the upper popup gone, the lower one is reachable again.
    tapObject(lower->ui.closeButton);
    EXPECT_THAT(ran, ElementsAre("func1", "closeFunc"));
    EXPECT_FALSE(lower->isOpen());
    EXPECT_EQ(layer->numChildren(), 0u);

    // A layer that is gone (a tear-down) sends the popup to the stage again.
    layer->removeSelf();
    auto onStage = openQuestion({});
    // globalGroup[3] was not cleared here, so a test for null would not be enough to choose the
    // right parent.
    EXPECT_EQ(onStage->interface->group->parent(), &stage->root());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(PopupClassTest, PerFrameHookRunsTheBodyListenerUntilThePopupCloses) {
    int frames = 0;
    addCountingStencil(frames);
    PopupOptions options;
    options.stencil = "counting";
    auto popup = open(std::move(options));
    advance(1000);
    // One second is 30 frames, so a call every frame gives 30; the shorter runs of 100 ms below
    // give 3.
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(popup->hasEnterFrame());

    popup->close();
    advance(1000);
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(popup->hasEnterFrame());

    // A tear-down that destroys the display objects ends the refresh too.
    auto kept = open(PopupOptions{.stencil = "counting"});
    advance(100);
    const int before = frames;
    // Removes the group without calling close(), so the popup itself is never told.
    kept->interface->group->removeSelf();
    advance(1000);
    EXPECT_EQ(frames, before);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(PopupClassTest, TheHookRemovesItselfOnceTheBodyIsGone) {
    int frames = 0;
    addCountingStencil(frames);
    auto popup = open(PopupOptions{.stencil = "counting"});
    advance(100);
    // Three frames have been counted by now. The next frame finds no body, runs no listener and
    // takes the hook off, so the count stays at 3.
    popup->body()->removeSelf();
    advance(100);
    EXPECT_FALSE(popup->hasEnterFrame());
    EXPECT_EQ(frames, 3);
}

TEST_F(PopupClassTest, CloseCancelsTheStencilTimer) {
    int ticks = 0;
    // The final 0 makes the timer repeat: in 2500 ms it fires at 1000 and 2000, and without the
    // cancelling close it would go on during the next 5000.
    popupStencils().add("ticking", [&](PopupClass& popup) { popup.startTimer(1000, [&] { ++ticks; }, 0); });
    auto popup = open(PopupOptions{.stencil = "ticking"});
    advance(2500);
    EXPECT_EQ(ticks, 2);
    popup->close();
    advance(5000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(popup->timer);
}

TEST_F(PopupClassTest, AnUnknownStencilIsReportedAndThePopupCanStillBeClosed) {
    PopupOptions options;
    options.mainTitle = "title";
    options.question = "not shown";
    options.buttons["1"] = {"ok", {}};
    options.stencil = "nope";
    std::vector<std::string> logged;
    engine::Log::setCapture([&](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    auto popup = open(std::move(options));
    // The capture refers to the local `logged`, so it is removed before any ASSERT can leave the
    // test.
    engine::Log::setCapture(nullptr);
    ASSERT_TRUE(popup);
    // One failure, told once: the log line of the report and nothing more.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("PopupClass:fillBody")));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("PopupClass:fillBody"));
    EXPECT_THAT(errors[0], HasSubstr("nope"));
    // The title is made before the stencil is looked up. The question and the buttons belong to
    // the body that a stencil code replaces, so they are missing although the options name them.
    EXPECT_TRUE(popup->ui.mainTitle);
    EXPECT_FALSE(popup->ui.question);
    EXPECT_TRUE(popup->interfaceButtons.empty());
    ASSERT_TRUE(stage->input().tapNamed("closeButton"));
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(PopupClassTest, AFailingStencilIsReportedOnItsOwnAndTheFrameStillFitsWhatItDrew) {
    popupStencils().add("half", [](PopupClass& popup) {
        auto block = client::stage().newRect(popup.body().get(), 50, 300);
        block->anchorY = 0;
        block->y = popup.contentY;
        block->name = "block";
        throw std::runtime_error("half drawn");
    });
    auto popup = open(PopupOptions{.stencil = "half"});
    ASSERT_EQ(errors.size(), 1u);
    // The report names the stencil's own step and not fillBody, so the exception was caught around
    // the stencil. Filling could therefore go on to the close button and the frame, which has to
    // hold the 300 high block.
    EXPECT_EQ(errors[0], "PopupClass:createPopupStencil_half: half drawn");
    EXPECT_GE(popup->ui.center_border->contentBounds().height(), 300);
    EXPECT_TRUE(popup->ui.closeButton);
}

TEST_F(PopupClassTest, RefillingTheBodyRedrawsFromTheCallersCurrentData) {
    std::vector<std::string> seen;
    popupStencils().add("cell", [&](PopupClass& popup) { seen.push_back((*popup.data)["name"].get<std::string>()); });
    // The popup shares this object with the caller, so a later change is seen without handing the
    // data over again.
    auto data = std::make_shared<nlohmann::json>(nlohmann::json{{"name", "Castle"}});
    PopupOptions options;
    options.mainTitle = "[X: 5, Y: 7]";
    options.stencil = "cell";
    options.data = data;
    auto popup = open(std::move(options));
    const double frameBefore = popup->ui.center_border->contentBounds().height();

    (*data)["name"] = "Camp";
    // Refilling does not clear by itself as far as this test goes: the caller empties the body
    // first, and the counts of one below confirm that no second title or close button appears.
    RootClass::clearGroup(popup->body());
    EXPECT_EQ(popup->body()->numChildren(), 0u);
    popup->fillBody();
    EXPECT_THAT(seen, ElementsAre("Castle", "Camp"));
    EXPECT_EQ(popup->body()->findAllByName("closeButton").size(), 1u);
    EXPECT_EQ(popup->body()->findAllByName("mainTitle").size(), 1u);
    // An unchanged height means that the content position started over; had it run on from the
    // first filling, the frame would be taller.
    EXPECT_DOUBLE_EQ(popup->ui.center_border->contentBounds().height(), frameBefore);
}

TEST_F(PopupClassTest, AStencilCodeIsRegisteredOnce) {
    popupStencils().add("opm", [](PopupClass&) {});
    // A second add under a taken code throws instead of replacing the first stencil.
    EXPECT_THROW(popupStencils().add("opm", [](PopupClass&) {}), std::logic_error);
    EXPECT_TRUE(popupStencils().has("opm"));
    EXPECT_FALSE(popupStencils().has("abbg"));
}

TEST_F(PopupClassTest, WithoutTheSoundManagerButtonsActSilently) {
    ports.playSound = nullptr;  // the logged stand-in
    auto popup = openQuestion({"1"});
    ASSERT_TRUE(stage->input().tapNamed("button1"));
    EXPECT_THAT(ran, ElementsAre("func1"));
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(PopupClassTest, AFailedConstructionReturnsNothingAndLeavesNothingOnTheScreen) {
    // The layer takes the popup's group, then the builders find no stage to draw with.
    globalGroup[3] = stage->newGroup();
    // Works on a copy of the current services with just the stage taken out, so everything else,
    // error reporting included, goes on working.
    Platform services = platform();
    services.stage = nullptr;
    setPlatform(services);
    EXPECT_FALSE(PopupClass::create(PopupOptions{.mainTitle = "t"}));
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr("PopupClass:new")));
    // The group had already joined the layer when building failed, so this checks that it was
    // taken out again.
    EXPECT_EQ(globalGroup[3]->numChildren(), 0u);
}

}  // namespace
}  // namespace client::testing
