/*
 * Checks the registry through which the client reaches its ports, such as Sound and Toasts. An
 * installed object is held weakly and an adopted one is owned by its slot; with neither, a call
 * lands in the port's own default body, which logs the operation as missing. Each test creates its
 * ServicesDouble first and reads the warnings logged since from it at the end.
 */
#include <gmock/gmock.h>

#include "client/Services.h"
#include "client/ports/Sound.h"
#include "client/ports/Toasts.h"
#include "support/ServicesDouble.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

class RecordingSound final : public Sound {
public:
    void playSound(const std::string& name) override { played.push_back(name); }
    std::vector<std::string> played;
};

TEST(ServicesTest, APortAnswersWithItsObjectWhileItLivesAndOtherwiseLogsEachMissingOperationOnce) {
    support::ServicesDouble doubles;
    // Three calls make two warnings, because the argument is part of the logged text: the second
    // buttonClick repeats a line, coins does not. The later coins call, made after the object is
    // gone, adds nothing either.
    for (const char* name : {"buttonClick", "buttonClick", "coins"}) services().port<Sound>().playSound(name);

    auto installed = std::make_shared<RecordingSound>();
    services().install<Sound>(installed);
    services().port<Sound>().playSound("buttonClick");
    EXPECT_THAT(installed->played, ElementsAre("buttonClick"));
    // This was the last strong reference. Installing did not add one, so the object dies here and
    // the slot empties without an uninstall.
    installed.reset();
    EXPECT_FALSE(services().installed<Sound>()) << "a torn-down object falls back by itself";
    services().port<Sound>().playSound("coins");

    auto adopted = std::make_shared<RecordingSound>();
    services().adopt<Sound>(adopted);
    // A weak pointer watches the object without keeping it alive, so after the reset below the
    // slot is its one owner, and uninstalling must destroy it.
    std::weak_ptr<RecordingSound> watch = adopted;
    adopted.reset();
    services().port<Sound>().playSound("horn");
    ASSERT_FALSE(watch.expired()) << "an adopted object lives as long as its slot keeps it";
    EXPECT_THAT(watch.lock()->played, ElementsAre("horn"));
    services().uninstall<Sound>();
    EXPECT_TRUE(watch.expired());

    EXPECT_THAT(doubles.lines(engine::Log::Level::warning),
                ElementsAre("musicManager:playSound(buttonClick) is missing", "musicManager:playSound(coins) is missing"));
}

// One object behind two ports (a test's neighbours, the hud's frame): each port finds its own part.
class SoundAndToasts final : public Sound, public Toasts {
public:
    void playSound(const std::string& name) override { calls.push_back("sound " + name); }
    void create(const nlohmann::json& toast) override { calls.push_back("toast " + toast.dump()); }
    // One list for both ports, so the order of calls across them can be checked too.
    std::vector<std::string> calls;
};

TEST(ServicesTest, AnObjectServingSeveralPortsIsReachedAtEachPortAndLeavesEachOnItsOwn) {
    support::ServicesDouble doubles;
    auto both = std::make_shared<SoundAndToasts>();
    // The same object goes in under two unrelated base classes. Each install converts the pointer
    // to its own base, so a slot holds the right part of the object, and emptying one slot leaves
    // the other alone.
    services().install<Sound>(both);
    services().install<Toasts>(both);
    services().port<Toasts>().create({{"title", "t"}});
    services().port<Sound>().playSound("coins");
    EXPECT_THAT(both->calls, ElementsAre("toast {\"title\":\"t\"}", "sound coins"));

    services().uninstall<Toasts>();
    EXPECT_FALSE(services().installed<Toasts>());
    EXPECT_TRUE(services().installed<Sound>());
    services().port<Toasts>().create({});
    EXPECT_EQ(both->calls.size(), 2u);
    EXPECT_THAT(doubles.lines(engine::Log::Level::warning), ElementsAre("NManager:create is missing"));
}

// A port the client's shared files have never heard of: its header and its defaults are all it takes.
class TrialPort {
public:
    virtual ~TrialPort() = default;
    virtual int answer() {
        // This runs on each unanswered call, yet the test below expects a single line from three
        // such calls: the repeats are dropped further down, not here.
        reportMissing("trial:answer");
        return 0;
    }
};
class TrialObject final : public TrialPort {
public:
    int answer() override { return 42; }
};

TEST(ServicesTest, ANewPortNeedsNoSlotOfItsOwnAndAResetForgetsWhatWasInstalled) {
    support::ServicesDouble doubles;
    EXPECT_EQ(services().port<TrialPort>().answer(), 0);
    EXPECT_EQ(services().port<TrialPort>().answer(), 0);
    services().adopt<TrialPort>(std::make_shared<TrialObject>());
    EXPECT_EQ(services().port<TrialPort>().answer(), 42);
    services().port<Sound>().startMarchAlarm();

    // Even an adopted object is dropped by the reset. The record of what was already logged is
    // not: the answer() call after it adds no second trial:answer line.
    resetServices();
    EXPECT_FALSE(services().installed<TrialPort>());
    EXPECT_EQ(services().port<TrialPort>().answer(), 0);
    EXPECT_THAT(doubles.lines(engine::Log::Level::warning),
                ElementsAre("trial:answer is missing", "musicManager:startMarchAlarm is missing"));
}

}  // namespace
}  // namespace client::testing
