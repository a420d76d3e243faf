/*
 * Tests what an answer handler gets from its context: the player record, and delivery of a topic
 * to whichever screen offers it. A topic here is a plain interface that a screen class inherits
 * beside its base class, and delivery returns whether a receiver took it. The screens record the
 * texts they receive, so the tests check both the returned flag and what arrived.
 */
#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/link/AnswerContext.h"
#include "client/uikit/ScreenClass.h"
#include "support/SessionHarness.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct NoteTopic {
    virtual ~NoteTopic() = default;
    virtual void note(const std::string& text) = 0;
};

class NoteScreen final : public ScreenClass, public NoteTopic {
public:
    void note(const std::string& text) override { notes.push_back(text); }
    std::vector<std::string> notes;
};
// Has no topic, so a delivery that finds this screen open must return false.
class PlainScreen final : public ScreenClass {};
class NoteMap final : public RootClass, public NoteTopic {
public:
    void note(const std::string& text) override { notes.push_back(text); }
    std::vector<std::string> notes;
};

class AnswerContextTest : public SessionHarness {
protected:
    void SetUp() override { bootAndLogIn(); }
    AnswerContext answers() { return AnswerContext(network->responses, *network); }
};

TEST_F(AnswerContextTest, AHandlerWithoutAPlayerRecordReportsTheOneFailureAndChangesNothing) {
    int settled = 0;
    // user() comes before the counter: without a player record it leaves the handler, so settled
    // stays at 1 and the failure becomes the one report checked below.
    answers().add("probeResponse", [&](const AnswerContext& c, json&) {
        c.user();
        ++settled;
    });
    handle("probeResponse", {});
    EXPECT_EQ(settled, 1);

    USER.reset();
    handle("probeResponse", {});
    EXPECT_EQ(settled, 1);
    ASSERT_THAT(reportedErrors(), ElementsAre(HasSubstr("there is no player record")));
    EXPECT_THAT(sent("makeClientsErrorLogs").back()->body.value("functionName", ""), HasSubstr("probeResponse"));
}

TEST_F(AnswerContextTest, TopicsReachOnlyTheShownScreenOfTheirKindThatOffersThem) {
    NoteScreen menu, unique;
    PlainScreen plain;
    const auto tell = [&](bool toUnique, const std::string& text) {
        const auto fn = [&](NoteTopic& topic) { topic.note(text); };
        return toUnique ? answers().deliverUnique<NoteTopic>(fn) : answers().deliver<NoteTopic>(fn);
    };

    EXPECT_FALSE(tell(false, "nothing shown"));
    EXPECT_FALSE(tell(true, "nothing shown"));

    // The two slots hold one screen that offers the topic and one that does not, and are then
    // swapped. A delivery that fell back to the other slot would return true here and leave a
    // second note in one of the screens.
    doubles.navigation->openMenu = &menu;
    doubles.navigation->openUniqueMenu = &plain;
    EXPECT_TRUE(tell(false, "to the menu"));
    EXPECT_FALSE(tell(true, "the unique menu does not offer it"));

    doubles.navigation->openMenu = &plain;
    doubles.navigation->openUniqueMenu = &unique;
    EXPECT_FALSE(tell(false, "the menu does not offer it"));
    EXPECT_TRUE(tell(true, "to the unique menu"));

    EXPECT_THAT(menu.notes, ElementsAre("to the menu"));
    EXPECT_THAT(unique.notes, ElementsAre("to the unique menu"));
}

TEST_F(AnswerContextTest, MapTopicsReachTheWorldMapOnlyWhileItIsTheView) {
    const auto tell = [](const std::string& text) {
        return AnswerContext::deliverMap<NoteTopic>([&](NoteTopic& topic) { topic.note(text); });
    };
    EXPECT_FALSE(tell("no map"));
    // The test keeps its own pointer, so the notes can still be read after client::map has been
    // given another view and then emptied.
    auto shown = std::make_shared<NoteMap>();
    client::map = shown;
    EXPECT_TRUE(tell("to the map"));
    // A removed map must refuse the topic although the test has not reset client::map itself.
    shown->remove();
    EXPECT_FALSE(tell("a removed map"));
    client::map = std::make_shared<PlainScreen>();
    EXPECT_FALSE(tell("a view without the topic"));
    // client::map is a global, so it is emptied here rather than left holding this test's view.
    client::map.reset();
    EXPECT_THAT(shown->notes, ElementsAre("to the map"));
}

}  // namespace
}  // namespace client::testing
