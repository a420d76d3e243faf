#pragma once
#include <functional>
#include <string>

namespace engine {

// Sounds by resource path ("sounds/sounds/buttonClick.mp3") played on numbered channels
// 1..channelCount(). A sound whose file is missing or unreadable is silent: it loads, plays on a
// channel number and completes at once, and nothing fails.
class Audio {
public:
    using SoundId = int;  // 0 is no sound
    // `completed` is false when the sound was stopped (or replaced on its channel) before its end.
    using CompletionCallback = std::function<void(int channel, bool completed)>;

    struct PlayOptions {
        int channel = 0;  // 0: a free channel
        int loops = 0;    // extra repetitions; -1 repeats until stopped
        CompletionCallback onComplete;  // called on the event loop
    };

    virtual ~Audio() = default;

    // A sound decoded whole, for short effects played often.
    virtual SoundId loadSound(const std::string& path) = 0;
    // A long track, decoded when played and released when it ends.
    virtual SoundId loadStream(const std::string& path) = 0;

    // Plays on the given channel (stopping what plays there) or on a free one; returns the
    // channel, or 0 when every channel is busy.
    virtual int play(SoundId sound, const PlayOptions& options) = 0;

    // Volume of a channel from 0 to 1; it stays with the channel for the sounds played later.
    virtual void setVolume(int channel, double volume) = 0;
    virtual double volume(int channel) const = 0;

    // The lowest channel with nothing playing, or 0.
    virtual int findFreeChannel() const = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    virtual int channelCount() const = 0;
};

}  // namespace engine
