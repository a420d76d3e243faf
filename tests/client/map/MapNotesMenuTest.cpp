// The map notes window: its list (highest id first), deletion at once, the jump, the scroll past the
// screen's bottom to the twentieth note, its background pieces and a title that the gold button in
// the header band leaves readable, at both sizes.
#include <gmock/gmock.h>

#include "MapFixture.h"
#include "client/map/MapNotesMenuClass.h"
#include "client/ports/WorldMap.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Image.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ScreenSize {
    int width, height;
};

// Records each jump instead of moving a map; a missing coordinate is recorded as -1.
struct RecordingWorldMap : WorldMap {
    std::vector<std::pair<double, double>> jumps;
    void goToCell(std::optional<double> x, std::optional<double> y) override { jumps.emplace_back(x.value_or(-1), y.value_or(-1)); }
};

class MapNotesMenuTest : public MapFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    MapNotesMenuTest() : MapFixture(GetParam().width, GetParam().height) {}
    // The base comes first, since `files`, the services and the user data are used right after it.
    // The language files are added before TranslateClass::create() runs.
    void SetUp() override {
        MapFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        services().install<WorldMap>(world);
        CONSTANT->updateFromServer();  // the shipped game data's limit of 20 notes
        // Each test starts without notes, so the counts in the titles come only from the notes it
        // adds.
        user()["mapNotes"] = json::object();
    }
    // Undoes SetUp in reverse: the recorder and the translations go before the base fixture does.
    void TearDown() override {
        services().uninstall<WorldMap>();
        T.reset();
        MapFixture::TearDown();
    }
    // Writes straight into the user data under the id as text, without a request. The coordinates
    // are json so that a test can pass them as text as well as numbers.
    void note(int id, json x = 10, json y = 20) {
        user()["mapNotes"][std::to_string(id)] = {{"id", id}, {"title", "Note " + std::to_string(id)}, {"x", x}, {"y", y}};
    }
    // The shown text objects whose text is `text`.
    std::vector<engine::Text*> texts(const std::string& text) {
        std::vector<engine::Text*> found;
        for (const auto& object : stage->allObjects())
            if (auto* shown = dynamic_cast<engine::Text*>(object.get()); shown && shown->text() == text && support::layout::shown(*shown))
                found.push_back(shown);
        return found;
    }
    // Walks the tree below `root`, itself included, with a stack of its own. The last child is
    // visited first, so the paths don't come in drawing order and should be checked with Contains,
    // not by position.
    std::vector<std::string> pictures(const engine::DisplayObject& root) {
        std::vector<std::string> found;
        std::vector<const engine::DisplayObject*> pending = {&root};
        while (!pending.empty()) {
            const auto* object = pending.back();
            pending.pop_back();
            if (const auto* group = dynamic_cast<const engine::Group*>(object))
                for (const auto& child : group->children()) pending.push_back(child.get());
            if (const auto* image = dynamic_cast<const engine::Image*>(object)) found.push_back(image->source().path);
        }
        return found;
    }
    double W() const { return GetParam().width; }
    double H() const { return GetParam().height; }
    std::shared_ptr<RecordingWorldMap> world = std::make_shared<RecordingWorldMap>();
};

// The ids tell number order from text order: compared as text, "9" and "7" would both come before
// "12".
TEST_P(MapNotesMenuTest, ListsHighestIdFirstAndTitlesTheCountUnderTheHeaderBand) {
    note(7);
    note(12);
    note(9);
    MapNotesMenuClass window;
    window.show({});
    frames(1);
    EXPECT_THAT(window.listed, ElementsAre("12", "9", "7"));
    ASSERT_TRUE(window.title);
    EXPECT_EQ(window.title->text(), translate("notes") + " 3/20");
    // The header band is where the gold button (in front of every menu) stands: the title lies below it.
    EXPECT_GE(window.title->contentBounds().yMin, CONSTANT->headerHeight);
    EXPECT_THAT(support::layout::problems(stage->root(), {0, 0, W(), H()}), IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(MapNotesMenuTest, LaysTheLightBlueTopCentreAndBottomUnderTheHeader) {
    MapNotesMenuClass window;
    window.show({});
    // Stops the test here if the window has no group, because the next line dereferences it.
    ASSERT_TRUE(window.interface && window.interface->group);
    const auto drawn = pictures(*window.interface->group);
    for (const char* piece : {"topImage", "centerImage", "bottomImage"})
        EXPECT_THAT(drawn, Contains(std::string("images/backgrounds/lightBlue/") + piece + ".png")) << piece;
    EXPECT_THAT(window.listed, IsEmpty());
    EXPECT_EQ(window.title->text(), translate("notes") + " 0/20");
}

// With the highest id on top, note 1 is the twentieth and last row, the one that starts below the
// screen.
TEST_P(MapNotesMenuTest, TheTwentiethNoteIsReachedByScrollingTheList) {
    for (int id = 1; id <= 20; ++id) note(id);
    MapNotesMenuClass window;
    window.show({});
    frames(1);
    ASSERT_EQ(window.listed.size(), 20u);
    // The row must already exist while it is out of view: `seen` takes the front of this list,
    // which must not be empty.
    ASSERT_EQ(texts("Note 1").size(), 1u);
    // Looks the text up again on each call, so it doesn't hold a pointer across the scrolling. The
    // part left after clipping must lie on the screen and must not be empty, so a row that is
    // clipped away entirely doesn't count as seen.
    const auto seen = [&] {
        auto* last = texts("Note 1").front();
        return support::layout::inside(support::layout::visiblePart(*last, last->contentBounds()), {0, 0, W(), H()}) &&
               !support::layout::visiblePart(*last, last->contentBounds()).empty();
    };
    EXPECT_FALSE(seen());
    // Flick the list up a few times, as a finger would.
    for (int flick = 0; flick < 8 && !seen(); ++flick) {
        // An upward stroke over half the height: at 1136 from 908.8 to 340.8, in five moves 16 ms
        // apart, which leaves the finger with speed at the release.
        const double x = W() / 2, from = H() * 0.8, to = H() * 0.3;
        touch("began", x, from);
        for (int step = 1; step <= 5; ++step) {
            advance(16);
            touch("moved", x, from + (to - from) * step / 5);
        }
        touch("ended", x, to);
        // Two seconds for the list to run on after the release, before its position is checked or
        // the next flick starts.
        advance(2000);
    }
    EXPECT_TRUE(seen());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(MapNotesMenuTest, DeletingANoteDropsItAtOnceAndJumpingGoesToTheCellGivenAsText) {
    note(3, "14", "15");
    note(5);
    MapNotesMenuClass window;
    window.show({});
    // No answer from the server is played in before the checks, so the list, the user data and the
    // title must change on the call itself.
    window.deleteNote("5");
    EXPECT_THAT(window.listed, ElementsAre("3"));
    EXPECT_FALSE(user()["mapNotes"].contains("5"));
    EXPECT_EQ(window.title->text(), translate("notes") + " 1/20");
    ASSERT_EQ(sent("deleteMapNotes").size(), 1u);
    // The id goes out as text, in the form deleteNote received it.
    EXPECT_EQ(sent("deleteMapNotes")[0]->body["id"], "5");

    // The jump waits 500 ms: nothing at 499, one jump a millisecond later. The texts "14" and "15"
    // must arrive as the numbers 14 and 15.
    window.goToNote(user()["mapNotes"]["3"]);
    advance(499);
    EXPECT_THAT(world->jumps, IsEmpty());
    advance(1);
    EXPECT_THAT(world->jumps, ElementsAre(std::make_pair(14.0, 15.0)));
    // ElementsAre also rules out a second navigation call: the menu is closed once and nothing
    // else is asked for.
    EXPECT_THAT(doubles.navigation->calls, ElementsAre("closeUniqueMenu"));
}

// The server's answer to "addMapNotes" is the note record itself; it is stored under its id.
TEST_P(MapNotesMenuTest, AnAddedNoteIsStoredFromTheRecordTheAnswerBrings) {
    // The id is a number here while the key in the user data is text, so 31 has to be stored under
    // "31".
    json answer = {{"id", 31}, {"x", 13}, {"y", 14}, {"title", "Castle of Ivo"}};
    handle("addMapNotesResponse", answer);
    ASSERT_TRUE(user()["mapNotes"].contains("31"));
    EXPECT_EQ(user()["mapNotes"]["31"]["title"], "Castle of Ivo");
    MapNotesMenuClass window;
    window.show({});
    EXPECT_THAT(window.listed, ElementsAre("31"));
}

// Runs each test at both sizes and names the runs after them, for example "640x1136".
INSTANTIATE_TEST_SUITE_P(Sizes, MapNotesMenuTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
