/*
 * Exercises the SDL_mixer-backed audio service and the recording one through the same load, play
 * and end-report calls. The fixture writes generated tones below a temporary resource root; tests
 * play them and then pump the event loop, because the end of a sound is reported through that loop
 * and not inside the call that caused it. The reports land in a list that the assertions read in
 * order of arrival. Channels count from 1, and a requested channel of 0 means the lowest free one.
 */
#include <cstdint>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/loop/Clock.h"
#include "engine/services/DesktopAudio.h"
#include "engine/services/DesktopFiles.h"
#include "engine/services/DiskIo.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/services/testing/RecordingAudio.h"

namespace engine {
namespace {

// A mono 16-bit WAV of a quiet tone.
std::string wav(int milliseconds) {
    const uint32_t rate = 22050;
    // 60 ms gives 22050 * 60 / 1000 = 1323 samples, or 2646 bytes of data.
    const uint32_t samples = rate * milliseconds / 1000;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        // A square wave: 25 samples high and 25 low make a period of 50, which at 22050 Hz is 441
        // Hz.
        int16_t value = static_cast<int16_t>((i % 50) < 25 ? 1000 : -1000);
        data.append(reinterpret_cast<const char*>(&value), 2);
    }
    // Both helpers copy the value in the machine's own byte order, which gives WAV's little-endian
    // fields on a little-endian host.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36, so the 60 ms tone says 2682. The format fields are PCM, one
    // channel, the rate, bytes per second, bytes per sample frame and bits per sample.
    return "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) +
           u16(2) + u16(16) + "data" + u32(data.size()) + data;
}

// One end-of-sound report. The thread is kept so that a test can tell a report made on the loop's
// thread from one made on a mixer thread.
struct Ended {
    int channel;
    bool completed;
    std::thread::id thread;
};

class DesktopAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is the temporary directory itself, so the name
        // "sounds/sounds/long.wav" needs both levels here.
        std::filesystem::create_directories(temp.path() / "sounds" / "sounds");
        disk::writeAtomic(temp.path() / "sounds/sounds/buttonClick.wav", wav(60));
        disk::writeAtomic(temp.path() / "sounds/sounds/long.wav", wav(3000));
    }

    // The callback writes to the fixture's list, so the fixture has to outlive the sound; each
    // test's audio object is a local and goes first. With loops at 0 the sound plays once, and -1
    // repeats it until something stops it.
    Audio::PlayOptions recordEnd(int channel = 0, int loops = 0) {
        return {channel, loops, [this](int c, bool completed) {
                    ended.push_back({c, completed, std::this_thread::get_id()});
                }};
    }

    // Declaration order matters: the loop is built on the clock, and the files on the temporary
    // directory's path.
    ManualClock clock;
    EventLoop loop{clock};
    TempDirectory temp;
    DesktopFiles files{temp.path() / "documents", temp.path()};
    std::vector<Ended> ended;
};

TEST_F(DesktopAudioTest, ASoundPlaysToItsEndAndCompletesOnTheLoop) {
    DesktopAudio audio(loop, files);
    ASSERT_TRUE(audio.enabled()) << "the dummy audio driver should open";
    auto click = audio.loadSound("sounds/sounds/buttonClick.wav");
    int channel = audio.play(click, recordEnd());
    EXPECT_EQ(channel, 1);
    EXPECT_TRUE(audio.isPlaying(channel));
    EXPECT_EQ(audio.findFreeChannel(), 2);
    ASSERT_TRUE(runUntil(loop, [&] { return !ended.empty(); }));
    EXPECT_EQ(ended[0].channel, 1);
    EXPECT_TRUE(ended[0].completed);
    EXPECT_EQ(ended[0].thread, std::this_thread::get_id());
    // Once the end has been reported the channel is free again, so the next search starts over at
    // 1.
    EXPECT_EQ(audio.findFreeChannel(), 1);

    // A stream is decoded off the loop; its channel is taken from the start.
    int streamed = audio.play(audio.loadStream("sounds/sounds/buttonClick.wav"), recordEnd());
    EXPECT_TRUE(audio.isPlaying(streamed));
    EXPECT_EQ(audio.findFreeChannel(), streamed + 1);
    ASSERT_TRUE(runUntil(loop, [&] { return ended.size() == 2; }));
    EXPECT_EQ(ended[1].channel, streamed);
    EXPECT_TRUE(ended[1].completed);
    EXPECT_FALSE(audio.isPlaying(streamed));
}

TEST_F(DesktopAudioTest, StoppingAndReplacingReportTheSoundAsNotCompleted) {
    DesktopAudio audio(loop, files);
    auto track = audio.loadStream("sounds/sounds/long.wav");
    auto click = audio.loadSound("sounds/sounds/buttonClick.wav");
    // The endless loop cannot end by itself, so the report for this channel can only come from the
    // replacement below.
    int first = audio.play(track, recordEnd(0, -1));
    int second = audio.play(track, recordEnd());
    EXPECT_EQ((std::vector<int>{first, second}), (std::vector<int>{1, 2}));

    audio.play(click, recordEnd(first));  // replaces the looping track on channel 1
    audio.stop(second);
    // Both interruptions are made before the 60 ms click can finish, so their reports come first,
    // in the order they were caused. The click then ends naturally on the reused channel 1 and is
    // the only completed one of the three.
    ASSERT_TRUE(runUntil(loop, [&] { return ended.size() == 3; }));
    EXPECT_EQ(ended[0].channel, 1);
    EXPECT_FALSE(ended[0].completed);
    EXPECT_EQ(ended[1].channel, 2);
    EXPECT_FALSE(ended[1].completed);
    EXPECT_EQ(ended[2].channel, 1);
    EXPECT_TRUE(ended[2].completed);

    audio.play(track, recordEnd(5));
    audio.stopAll();
    ASSERT_TRUE(runUntil(loop, [&] { return ended.size() == 4; }));
    EXPECT_FALSE(ended[3].completed);
}

TEST_F(DesktopAudioTest, VolumeStaysWithTheChannel) {
    DesktopAudio audio(loop, files);
    audio.setVolume(3, 0.25);
    // A volume above the range is clamped, so 7 reads back as 1.0, which is also the value of an
    // untouched channel.
    audio.setVolume(4, 7);
    EXPECT_DOUBLE_EQ(audio.volume(3), 0.25);
    EXPECT_DOUBLE_EQ(audio.volume(4), 1.0);
    EXPECT_DOUBLE_EQ(audio.volume(1), 1.0);
    // Valid channels run from 1 to channelCount(), so 0 and one past the count are both refused.
    EXPECT_THROW(audio.setVolume(0, 1), std::out_of_range);
    EXPECT_THROW(audio.volume(audio.channelCount() + 1), std::out_of_range);
}

TEST_F(DesktopAudioTest, MissingOrRefusedSoundsAreSilent) {
    DesktopAudio audio(loop, files);
    auto missing = audio.loadSound("sounds/sounds/none.mp3");
    auto outside = audio.loadStream("../../etc/passwd");
    auto missingTrack = audio.loadStream("sounds/background/9.mp3");
    // A sound that could not be loaded still takes a channel number and is reported as completed,
    // so a caller that waits for the end before going on is not left waiting.
    EXPECT_EQ(audio.play(missing, recordEnd()), 1);
    EXPECT_EQ(audio.play(outside, recordEnd(4)), 4);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_EQ(audio.play(missingTrack, recordEnd(6)), 6);
    ASSERT_TRUE(runUntil(loop, [&] { return ended.size() == 3; }));
    for (const auto& end : ended) EXPECT_TRUE(end.completed) << end.channel;
    EXPECT_FALSE(audio.isPlaying(6));
    // 999 is no id that a load gave out. That is a caller's mistake and throws, unlike the failed
    // loads above, which did return usable ids.
    EXPECT_THROW(audio.play(999, {}), std::invalid_argument);
}

TEST(RecordingAudioTest, RecordsPlaysAndEndsThemOnTheLoop) {
    ManualClock clock;
    EventLoop loop(clock);
    // Two channels are enough to make the third play find none free and return 0.
    RecordingAudio audio(loop, 2);
    audio.missing.insert("sounds/sounds/gone.mp3");
    auto track = audio.loadStream("sounds/background/3.mp3");
    std::vector<std::pair<int, bool>> ended;
    auto onEnd = [&](int c, bool completed) { ended.emplace_back(c, completed); };

    EXPECT_EQ(audio.play(track, {0, 0, onEnd}), 1);
    EXPECT_EQ(audio.play(track, {0, 2, {}}), 2);
    EXPECT_EQ(audio.play(track, {}), 0) << "both channels are busy";
    audio.setVolume(1, 0.5);
    // Completing a play only queues its report; the callback runs at the next turn of the loop, as
    // the empty list shows.
    EXPECT_TRUE(audio.complete(1));
    EXPECT_TRUE(ended.empty());
    loop.runOnce();
    EXPECT_EQ(ended, (std::vector<std::pair<int, bool>>{{1, true}}));
    // Channel 2 is asked for by number while the second track still holds it, so the play replaces
    // that track. The track had no callback, which leaves the missing sound's own end as the last
    // report.
    EXPECT_EQ(audio.play(audio.loadSound("sounds/sounds/gone.mp3"), {2, 0, onEnd}), 2);
    loop.runOnce();
    EXPECT_EQ(ended.back(), std::make_pair(2, true));
    ASSERT_EQ(audio.played.size(), 3u);
    EXPECT_EQ(audio.played[1].loops, 2);
    EXPECT_TRUE(audio.played[0].stream);
    EXPECT_DOUBLE_EQ(audio.volume(1), 0.5);
}

// The device scan stays off the first frame: nothing opens until a frame has been drawn, then the
// device opens without being asked; any call that needs it opens it at once.
TEST_F(DesktopAudioTest, TheDeviceOpensAfterTheFirstFrameOrWhenFirstNeeded) {
    {
        // The inner block destroys this service before the second half, which needs to start with
        // the device closed.
        DesktopAudio audio(loop, files);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "opened before the first frame";
        loop.advance(clock, 34);  // the first frame
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the first frame waited for the device";
        loop.advance(clock, 100);
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_TRUE(audio.enabled());
    }
    DesktopAudio audio(loop, files);
    audio.setVolume(3, 0.5);
    const Audio::SoundId click = audio.loadSound("sounds/sounds/buttonClick.wav");
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a load opens the device at once";
    EXPECT_EQ(audio.play(click, recordEnd(3)), 3);
    EXPECT_TRUE(audio.isPlaying(3));
    // A volume of -1 only queries. SDL_mixer counts channels from 0, so channel 3 here is its
    // channel 2, and 0.5 of the maximum 128 is 64.
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME / 2) << "a volume set before the device opened applies";
}

}  // namespace
}  // namespace engine
