#pragma once
#include <memory>

#include "engine/services/Audio.h"

namespace engine {

class EventLoop;
class Files;

// Audio on SDL_mixer. Both kinds of sound play on mixer channels (so several tracks can sound at
// once); a stream is decoded when played and freed when it ends. SDL reports an ended channel on
// its audio thread; the report is queued and the completion called from a poller of the loop.
// Without an audio device every sound is silent.
class DesktopAudio final : public Audio {
public:
    DesktopAudio(EventLoop& loop, const Files& files, int channels = 32);
    ~DesktopAudio() override;
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // Whether an audio device was opened.
    bool enabled() const;

    SoundId loadSound(const std::string& path) override;
    SoundId loadStream(const std::string& path) override;
    int play(SoundId sound, const PlayOptions& options) override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    int findFreeChannel() const override;
    bool isPlaying(int channel) const override;
    void stop(int channel) override;
    void stopAll() override;
    int channelCount() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
