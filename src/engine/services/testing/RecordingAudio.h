#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace engine {

class EventLoop;

// Audio that plays nothing and remembers everything. A sound plays until the test ends it with
// complete(channel) or the code stops it; completions come on a later turn of the loop, as from
// the desktop audio. Paths listed in `missing` behave as missing files: silent, completed at once.
class RecordingAudio final : public Audio {
public:
    struct Played {
        std::string path;
        bool stream = false;
        int channel = 0;
        int loops = 0;
        bool hasCompletion = false;
    };

    explicit RecordingAudio(EventLoop& loop, int channels = 32);

    std::vector<Played> played;
    std::set<std::string> missing;

    // Ends the sound on the channel as if it reached its end; false when nothing played there.
    bool complete(int channel);
    const std::string& pathOf(SoundId sound) const;

    SoundId loadSound(const std::string& path) override;
    SoundId loadStream(const std::string& path) override;
    int play(SoundId sound, const PlayOptions& options) override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    int findFreeChannel() const override;
    bool isPlaying(int channel) const override;
    void stop(int channel) override;
    void stopAll() override;
    int channelCount() const override { return channels_; }

private:
    struct Sound {
        std::string path;
        bool stream;
    };
    void end(int channel, bool completed);
    void requireChannel(int channel) const;

    EventLoop& loop_;
    int channels_;
    std::map<SoundId, Sound> sounds_;
    std::map<int, CompletionCallback> playing_;  // channel -> completion (possibly empty)
    std::vector<double> volumes_;
    SoundId nextSound_ = 1;
};

}  // namespace engine
