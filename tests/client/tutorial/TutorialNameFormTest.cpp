// The king's name in the lesson's name form: what is counted, checked and sent as it is typed,
// pasted or emptied, late answers, a refused name, and the end at the quest marquee.
#include <gmock/gmock.h>

#include "TutorialFixture.h"
#include "client/hud/BottomMenuClass.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Navigation.h"
#include "client/popups/PopupClass.h"
#include "client/shell/TranslateClass.h"
#include "client/tutorial/TutorialControls.h"
#include "engine/display/Text.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace controls = tutorial::controls;

// Edits the name form's field and compares the checks sent, the accept button, the verdict marks
// and the count of characters left. SetUp resumes the lesson at phase 23 and keeps a plain pointer
// to the field, which the tests use only while the form is open, since phase 24 removes it. An
// edit sends its check at once, while the verdict arrives with the frames of run(), so the state
// between the two can be tested. An accepted name leads on to phase 24 and the quest marquee.
class TutorialNameForm : public TutorialFixture {
protected:
    void SetUp() override {
        logIn(22);  // phase 23: the name form
        run(200);
        ASSERT_EQ(tm().phaseNumber, 23);
        ASSERT_TRUE(tm().nameForm);
        field = nameField();
        ASSERT_NE(field, nullptr);
    }
    // The texts sent for checking, in order. Each body must also carry the tutorialFlag: a missing
    // one reads as null here and fails the comparison instead of throwing.
    std::vector<std::string> checked() const {
        std::vector<std::string> logins;
        for (const auto& body : bodies("checkLoginUnique")) {
            EXPECT_EQ(body.value("tutorialFlag", json()), true);
            logins.push_back(body.value("login", ""));
        }
        return logins;
    }
    bool acceptEnabled() { return tm().nameForm->acceptButton->_isEnabled; }
    std::string limitLine() { return tm().nameForm->nameLimit->text(); }
    // Deletes one character at a time as a keyboard would, so each shorter text that is still a
    // name is checked: clearing "Мер" sends "Ме" and "М", and nothing for the empty field.
    void clearField() {
        while (!field->text().empty()) field->deleteBackward();
    }
    // Taps the screen at the button's centre instead of calling its handler, so a disabled button
    // gets the same touch as from a player and has to ignore it.
    void pressAccept() {
        const auto centre = tm().nameForm->acceptButton->contentBounds().centre();
        client->stage.input().tap(centre.x, centre.y);
    }
    engine::TextField* field = nullptr;
};

TEST_F(TutorialNameForm, TypingChecksEveryTextAndAcceptWaitsForAFreeVerdict) {
    // The form fills the screen: accept at the top in the middle, the name below it.
    const auto accept = tm().nameForm->acceptButton->contentBounds();
    EXPECT_NEAR(accept.centre().x, 320, 1);
    // The offset follows the width, not the height: 0.075 of 640 is 48 from the top.
    EXPECT_NEAR(accept.centre().y, 0.075 * 640, 2);
    const auto name = tm().nameForm->loginInput.retranslator->contentBounds();
    EXPECT_TRUE(name.yMin > accept.yMax && name.yMax < 1136) << name.yMin << "-" << name.yMax;
    // Its title in the light blue of the form's texts.
    int titles = 0;
    for (const auto& object : client->stage.root().findAllByName(""))
        if (auto* text = dynamic_cast<const engine::Text*>(object.get()); text && text->text() == translate("setNameTitle")) {
            ++titles;
            EXPECT_NEAR(text->fill.r, 0.6, 0.01);
            EXPECT_NEAR(text->fill.g, 0.85, 0.01);
            EXPECT_NEAR(text->fill.b, 1, 0.01);
        }
    EXPECT_EQ(titles, 1);
    EXPECT_FALSE(acceptEnabled()) << "nothing checked yet";
    field->insertText("М");
    field->insertText("е");
    // Both checks are out before any frame has run, so there is one request per edit and no
    // waiting for a pause in the typing.
    EXPECT_THAT(checked(), ElementsAre("М", "Ме"));
    EXPECT_FALSE(acceptEnabled()) << "before the answers";
    run(200);
    EXPECT_TRUE(acceptEnabled());
    EXPECT_TRUE(tm().nameForm->loginUniqueYes->isVisible);
    EXPECT_FALSE(tm().nameForm->loginUniqueNo->isVisible);
    // Fifteen characters are allowed and two are typed, so 13 are left.
    EXPECT_NE(limitLine().find("13"), std::string::npos) << limitLine();
}

TEST_F(TutorialNameForm, APasteCountsEveryCharacterAndBlanksAtTheEndsCountForNothing) {
    field->insertText("  Мерлин  ");
    EXPECT_THAT(checked(), ElementsAre("Мерлин"));
    // The paste is ten characters long with its blanks, but only the six of the name count: 15 - 6
    // = 9.
    EXPECT_NE(limitLine().find("9"), std::string::npos) << "six characters counted, not one: " << limitLine();
    run(200);
    pressAccept();
    run(200);
    EXPECT_THAT(bodies("setHeroLoginInTutorial"), ElementsAre(json{{"login", "Мерлин"}}));
    EXPECT_EQ(user()["login"], "Мерлин");
    EXPECT_EQ(tm().phaseNumber, 24);
    EXPECT_FALSE(tm().nameForm) << "the form goes with phase 24";
}

TEST_F(TutorialNameForm, ASixteenthCharacterIsCutAndTheNameStaysAtFifteen) {
    // Exactly fifteen characters. Each Cyrillic letter takes two bytes in UTF-8, so a limit
    // counted in bytes would cut this name at half its length.
    field->insertText("Абвгдежзийклмно");
    field->insertText("п");
    EXPECT_EQ(field->text(), "Абвгдежзийклмно");
    EXPECT_EQ(checked().back(), "Абвгдежзийклмно");
    // The blank before the 0 keeps a count such as 10 from matching.
    EXPECT_NE(limitLine().find(" 0"), std::string::npos) << limitLine();
}

TEST_F(TutorialNameForm, EmptyingTheNameResetsTheFormWithoutARequest) {
    field->insertText("Ме");
    run(200);
    ASSERT_TRUE(acceptEnabled());
    const size_t sent = checked().size();
    clearField();
    run(200);
    // Clearing "Ме" passes through "М", which is checked, and then the empty text, which is not:
    // one request more than before.
    EXPECT_EQ(checked().size(), sent + 1) << "only the edit that left one character is checked";
    EXPECT_FALSE(acceptEnabled());
    EXPECT_FALSE(tm().nameForm->uniqueNameTitle->isVisible) << "the verdict line hides";
    field->insertText("   ");
    EXPECT_EQ(checked().size(), sent + 1) << "blanks alone are no name";
}

TEST_F(TutorialNameForm, ALateAnswerForAnOlderTextDoesNotEnableAccept) {
    // The answers carry no name: they come in the order of the checks, and only the latest check's
    // verdict counts.
    client->server.removeRoute("checkLoginUnique");
    field->insertText("Мер");
    clearField();
    field->insertText("Артур");
    run(100);
    auto requests = client->server.requestsTo("checkLoginUnique");
    ASSERT_EQ(requests.size(), 4u);  // "Мер", "Ме", "М", "Артур"
    const auto answer = [&](const support::ScriptedRequest& request, bool free) {
        client->server.answer(request, json{{"f", "checkLoginUniqueResponse"}, {"p", {{"result", free}, {"tutorialFlag", true}}}});
        run(100);
    };
    // Stops before the last request, so the three older texts get a free verdict while "Артур" is
    // still open. None of them may enable accept.
    for (size_t i = 0; i + 1 < requests.size(); ++i) {
        answer(*requests[i], true);  // the older texts are free
        EXPECT_FALSE(acceptEnabled()) << "an answer for an older text, " << i;
    }
    answer(*requests.back(), false);  // "Артур" is taken
    EXPECT_FALSE(acceptEnabled());
    // Accept is still disabled, so this tap must not send the name.
    pressAccept();
    run(100);
    EXPECT_THAT(bodies("setHeroLoginInTutorial"), IsEmpty());
}

TEST_F(TutorialNameForm, ARefusedNameLeavesTheFormOpenAndTheKingUnnamed) {
    const json before = user()["login"];
    // The order matters: the name is checked while it is free and becomes taken only afterwards,
    // so accept is enabled and the refusal comes from the request that sets the name.
    field->insertText("Мерлин");
    run(200);
    takenNames.push_back("Мерлин");  // taken meanwhile
    pressAccept();
    run(200);
    EXPECT_EQ(tm().phaseNumber, 23);
    EXPECT_TRUE(tm().nameForm);
    EXPECT_FALSE(acceptEnabled());
    EXPECT_TRUE(tm().nameForm->loginUniqueNo->isVisible);
    EXPECT_EQ(user()["login"], before);
    // The player is told why nothing happened.
    const auto groups = client->stage.root().findAllByName("popup");
    ASSERT_FALSE(groups.empty()) << "no popup says the name was refused";
    // The last group found is taken as the refusal's popup. Its parts are asserted before their
    // texts are read.
    const auto& told = groups.back().as<PopupRootGroup>()->popup;
    ASSERT_TRUE(told && told->ui.mainTitle && told->ui.question);
    EXPECT_EQ(told->ui.mainTitle->text(), translate("information"));
    EXPECT_EQ(told->ui.question->text(), translate("popupChangeAccountNotSuccessfulQuestion"));
}

TEST_F(TutorialNameForm, AnAcceptedAnswerWhoseLoginIsNoNameKeepsTheKingsNameAndTheForm) {
    const json before = user()["login"];
    std::vector<std::string> warnings;
    // Counts only warnings about a login that is no name, so other log lines do not change the
    // total.
    engine::Log::setCapture([&](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::warning && text.find("is not a name") != std::string_view::npos) warnings.emplace_back(text);
    });
    // An empty text, blanks alone, a number, a number beyond the signed 64-bit range, and a list
    // that merely holds a name. None of them may be turned into a name, and each must give one
    // warning, five in all.
    for (const json& login : {json(""), json("   "), json(5), json(1e19), json::array({"Мерлин"})}) {
        SCOPED_TRACE(login.dump());
        json answer = {{"login", login}};
        // The answer is handed straight to the client's handler, as if the server had accepted a
        // name, so nothing needs to be typed first.
        ASSERT_TRUE(networkManager->responses.call("setHeroLoginInTutorialResponse", answer));
        run(100);
        EXPECT_EQ(user()["login"], before) << "kept";
        EXPECT_EQ(tm().phaseNumber, 23) << "the lesson does not go on with a king without a name";
        EXPECT_TRUE(tm().nameForm);
    }
    engine::Log::setCapture({});
    EXPECT_EQ(warnings.size(), 5u) << "each told in the log";
}

TEST_F(TutorialNameForm, TheMarqueeEndsTheLessonAndOpensTheQuestsOutsideIt) {
    field->insertText("Мерлин");
    run(200);
    pressAccept();
    run(300);
    ASSERT_EQ(tm().phaseNumber, 24);
    ASSERT_TRUE(holeShown());
    const auto marquee = TutorialClass::controlBounds(controls::marqueeBackground);
    ASSERT_TRUE(marquee);
    EXPECT_NEAR(holeBox().centre().y, marquee->centre().y, 0.5);
    touchHole();
    run(800);
    EXPECT_FALSE(tm().ui.group);
    // The lesson is over for the account as well: the flag that would resume it is gone from the
    // player's record.
    EXPECT_FALSE(user().contains("tutorialFlag"));
    EXPECT_THAT(stored(), ElementsAre(23, 24));
}

// Phase 22 closes the mail, and while the lesson runs a closed screen leaves the bar's marquee hidden:
// phase 24 must show it again, or its hole lies over nothing and its touch opens no quests.
TEST_F(TutorialNameForm, TheMarqueeAClosedScreenHidShowsAgainAndItsTouchOpensTheQuests) {
    auto& navigation = services().port<Navigation>();
    // The login at 22 phases done never went through phase 22, so opening and closing the mail by
    // hand brings the bar into the state that phase leaves.
    navigation.openUniqueMenu("mailMenu", json::object());
    run(100);
    navigation.closeUniqueMenu();
    run(100);
    field->insertText("Мерлин");
    run(200);
    pressAccept();
    run(300);
    ASSERT_EQ(tm().phaseNumber, 24);
    const auto marquee = TutorialClass::control(controls::marqueeBackground).lock();
    ASSERT_TRUE(marquee);
    // Bounds alone would not show the difference, since the hole can lie over a hidden marquee.
    // Hence the check that it shows in the tree.
    EXPECT_TRUE(marquee->isShownInTree()) << "the hole lies over a marquee the player cannot see";
    touchHole();
    run(800);
    EXPECT_FALSE(tm().ui.group);
    auto* bar = dynamic_cast<BottomMenuClass*>(bottomMenuManager.get());
    ASSERT_NE(bar, nullptr);
    // An unset openMenuFlag compares unequal to the text, so the check also fails when the touch
    // opened nothing.
    EXPECT_EQ(bar->openMenuFlag, std::optional<std::string>("questMenu")) << "the marquee's touch opens the quests";
}

}  // namespace
}  // namespace client::testing
