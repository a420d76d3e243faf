/*
 * Checks how the music manager takes its volumes from the player's settings, lays new background
 * tracks over old ones on a timer, and repeats the march alarm while an attack is coming. Time
 * moves through loop.advance on the manual clock, and the results are read from the recording
 * audio, which lists the started sounds in `played` and tells the volume of a channel. The alarm
 * tests log in first, since the alarm is decided from the marches in the player's record.
 */
#include <gmock/gmock.h>

#include <set>

#include "client/hud/MusicManagerClass.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class MusicManagerTest : public HudFixture {
protected:
    std::shared_ptr<MusicManagerClass> music = MusicManagerClass::create();

    std::vector<std::string> playedPaths() const {
        std::vector<std::string> out;
        for (const auto& played : audio.played) out.push_back(played.path);
        return out;
    }
    // The tests below expect type 6 to raise the alarm like the default type 1, and type 2 not to.
    json march(const json& oponentId, int type = 1) {
        return {{"marchId", "m"}, {"marchType", type}, {"oponentId", oponentId}};
    }
};

TEST_F(MusicManagerTest, TheSettingsSilenceEffectsAndMusicApart) {
    struct Case {
        int volume, music, effects;
        double click, background;
    };
    // Effects play at volume / 100 and background tracks at a quarter of that: 50 gives 0.5 and
    // 0.125. A switch at 0 silences its own kind and leaves the other as it was.
    const Case cases[] = {{100, 1, 1, 1.0, 0.25}, {100, 1, 0, 0.0, 0.25}, {100, 0, 1, 1.0, 0.0}, {50, 1, 1, 0.5, 0.125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.volume << " " << c.music << " " << c.effects);
        CONSTANT->settings["volume"] = c.volume;
        CONSTANT->settings["music"] = c.music;
        CONSTANT->settings["effects"] = c.effects;
        audio.stopAll();
        MusicManagerClass::SoundRequest click{music->sounds.at("buttonClick")};
        const int channel = music->playSound(click);
        EXPECT_DOUBLE_EQ(audio.volume(channel), c.click);
        EXPECT_EQ(click.chanel, channel);
        EXPECT_DOUBLE_EQ(*click.volume, c.click) << "the chosen volume is written back";
        // The array keeps the channels of earlier batches, so it is emptied to check just the
        // tracks this case starts.
        music->backgroundSoundsArray.clear();
        music->playBackGround();
        for (int track : music->backgroundSoundsArray) EXPECT_DOUBLE_EQ(audio.volume(track), c.background);
    }
}

TEST_F(MusicManagerTest, EveryThirtyNineSecondsThreeDistinctTracksStartOverTheOldOnes) {
    music->playBackGround();
    // Three tracks start with the call and three more when the 39 s are up, which makes six.
    loop.advance(clock, 39000);
    ASSERT_THAT(audio.played, SizeIs(6));
    for (int batch = 0; batch < 2; ++batch) {
        // A set drops repeats, so three entries mean three different tracks. A track may still
        // come again in the other batch.
        std::set<std::string> tracks;
        for (int i = 0; i < 3; ++i) {
            const auto& played = audio.played[batch * 3 + i];
            EXPECT_TRUE(played.stream);
            EXPECT_THAT(played.path, ::testing::MatchesRegex("sounds/background/[1-7]\\.mp3"));
            tracks.insert(played.path);
        }
        EXPECT_THAT(tracks, SizeIs(3));
    }
    EXPECT_THAT(music->backgroundSoundsArray, SizeIs(6));

    CONSTANT->settings["music"] = 0;
    // Brings the channels already playing, of both batches, to the changed setting.
    music->changeBackGroundVolume();
    for (int channel : music->backgroundSoundsArray) EXPECT_DOUBLE_EQ(audio.volume(channel), 0.0);

    music->remove();
    // Long enough for two more batches (2 x 39 = 78 s) if the timer still ran.
    loop.advance(clock, 80000);
    EXPECT_THAT(audio.played, SizeIs(6)) << "a removed manager starts no batch";
    EXPECT_FALSE(audio.isPlaying(1));
}

TEST_F(MusicManagerTest, ABusyChannelNamedByTheRequestPlaysTheNewSound) {
    MusicManagerClass::SoundRequest first{music->sounds.at("getTrophy")};
    const int channel = music->playSound(first);
    MusicManagerClass::SoundRequest second{music->sounds.at("getMessage"), channel};
    EXPECT_EQ(music->playSound(second), channel);
    EXPECT_THAT(playedPaths(), ElementsAre("sounds/sounds/getTrophy.mp3", "sounds/sounds/getMessage.mp3"));
    EXPECT_TRUE(audio.isPlaying(channel));
}

TEST_F(MusicManagerTest, TheAlarmSoundsEveryTenSecondsWhileAnAttackIsOnItsWay) {
    json reply = loginReply();
    reply["data"]["marches"] = {{"a", march(reply["userId"])}, {"b", march(reply["userId"], 5)},
                                {"other", march("999")}};
    logIn(reply);
    auto alarmCount = [&] {
        int n = 0;
        for (const auto& played : audio.played) n += played.path == "sounds/sounds/marchAlarm.mp3";
        return n;
    };
    music->startMarchAlarm();
    music->startMarchAlarm();
    EXPECT_EQ(alarmCount(), 1) << "two attacks start one alarm";
    loop.advance(clock, 10000);
    EXPECT_EQ(alarmCount(), 2);
    USER->fields["marches"].erase("a");
    // With "a" gone and "b" on its way back no attack is left, so the next 10 s check clears the
    // flag instead of sounding.
    USER->fields["marches"]["b"]["retrieveMarchFlag"] = 1;
    loop.advance(clock, 10000);
    EXPECT_EQ(alarmCount(), 2);
    EXPECT_FALSE(music->marchAlarmFlag);
    loop.advance(clock, 30000);
    EXPECT_EQ(alarmCount(), 2);

    USER->fields["marches"]["c"] = march(reply["userId"], 6);
    music->startMarchAlarm();
    EXPECT_EQ(alarmCount(), 3) << "a later attack starts it again";
}

TEST_F(MusicManagerTest, AnEnemyMarchOnAnotherPlayerStartsNoAlarm) {
    json reply = loginReply();
    // Each march fails one condition: "x" has an attacking type but another target, "y" targets
    // the player with type 2.
    reply["data"]["marches"] = {{"x", march("999")}, {"y", march(reply["userId"], 2)}};
    logIn(reply);
    music->startMarchAlarm();
    EXPECT_TRUE(audio.played.empty());
    EXPECT_FALSE(music->marchAlarmFlag);
}

}  // namespace
}  // namespace client::testing
