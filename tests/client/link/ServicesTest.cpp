#include <gmock/gmock.h>

#include "client/Services.h"
#include "support/ServicesDouble.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

class RecordingSound final : public Sound {
public:
    void playSound(const std::string& name) override { played.push_back(name); }
    std::vector<std::string> played;
};

TEST(ServicesTest, ASlotAnswersWithItsObjectWhileItLivesAndOtherwiseLogsEachMissingOperationOnce) {
    support::ServicesDouble doubles;
    PortSlot<Sound>& sound = services().sound;
    for (const char* name : {"buttonClick", "buttonClick", "coins"}) sound->playSound(name);

    auto installed = std::make_shared<RecordingSound>();
    sound.install(installed);
    sound->playSound("buttonClick");
    EXPECT_THAT(installed->played, ElementsAre("buttonClick"));
    installed.reset();
    EXPECT_FALSE(sound.installed()) << "a torn-down object falls back by itself";
    sound->playSound("coins");

    auto adopted = std::make_shared<RecordingSound>();
    sound.adopt(adopted);
    std::weak_ptr<RecordingSound> watch = adopted;
    adopted.reset();
    sound->playSound("horn");
    ASSERT_FALSE(watch.expired()) << "an adopted object lives as long as its slot keeps it";
    EXPECT_THAT(watch.lock()->played, ElementsAre("horn"));
    sound.uninstall();
    EXPECT_TRUE(watch.expired());

    EXPECT_THAT(doubles.lines(engine::Log::Level::warning),
                ElementsAre("musicManager:playSound(buttonClick) is missing", "musicManager:playSound(coins) is missing"));
}

}  // namespace
}  // namespace client::testing
