#include "engine/services/DesktopAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/loop/EventLoop.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// SDL_mixer has one process-wide "channel finished" hook, called once for every playback that
// started, on the audio thread or inside a halt on ours. Per channel the reports come in the order
// the playbacks started, so each report ends the oldest unreported playback of its channel.
std::mutex finishedMutex;
std::vector<int> finishedQueue;
std::atomic<bool> hookInstalled{false};

void onChannelFinished(int mixerChannel) {
    std::lock_guard lock(finishedMutex);
    finishedQueue.push_back(mixerChannel + 1);
}
}  // namespace

struct DesktopAudio::Impl {
    struct Sound {
        std::string path;
        bool stream = false;
        Mix_Chunk* chunk = nullptr;  // whole sounds only; null when silent
    };
    struct Playback {
        int channel = 0;
        CompletionCallback onComplete;
        Mix_Chunk* ownedChunk = nullptr;  // a stream's decoded track
        bool stopped = false;
    };

    EventLoop& loop;
    const Files& files;
    int channels;
    bool enabled = false;
    std::vector<std::deque<Playback>> started;  // per channel, the playbacks not yet reported ended
    std::vector<double> volumes;
    std::map<SoundId, Sound> sounds;
    SoundId nextSound = 1;
    ListenerId poller = 0;

    Impl(EventLoop& l, const Files& f, int count)
        : loop(l), files(f), channels(count), started(count), volumes(count, 1.0) {
        open();
        poller = loop.addPoller([this] { drain(); });
    }

    ~Impl() {
        loop.removePoller(poller);
        if (enabled) {
            Mix_HaltChannel(-1);
            for (auto& playbacks : started) {
                for (auto& playback : playbacks) {
                    if (playback.ownedChunk != nullptr) Mix_FreeChunk(playback.ownedChunk);
                }
            }
            for (auto& [id, sound] : sounds) {
                if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
            }
            Mix_ChannelFinished(nullptr);
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            std::lock_guard lock(finishedMutex);
            finishedQueue.clear();
            hookInstalled = false;
        }
    }

    void open() {
        if (hookInstalled.load()) {
            Log::warning("audio: a second audio service is silent");
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning("audio: no audio subsystem, sounds are silent: {}", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::warning("audio: no audio device, sounds are silent: {}", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(channels);
        hookInstalled = true;
        Mix_ChannelFinished(&onChannelFinished);
        enabled = true;
    }

    void requireChannel(int channel) const {
        if (channel < 1 || channel > channels) throw std::out_of_range("no such audio channel");
    }

    Mix_Chunk* decode(const std::string& path) {
        if (!enabled) return nullptr;
        std::string file;
        try {
            file = files.resourcePath(path).string();
        } catch (const std::invalid_argument& e) {
            Log::warning("audio: {}", e.what());
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) Log::debug("audio: {} is silent: {}", path, Mix_GetError());
        return chunk;
    }

    SoundId load(const std::string& path, bool stream) {
        SoundId id = nextSound++;
        sounds[id] = Sound{path, stream, stream ? nullptr : decode(path)};
        return id;
    }

    int freeChannel() const {
        if (!enabled) return 1;
        for (int channel = 1; channel <= channels; ++channel) {
            if (Mix_Playing(channel - 1) == 0) return channel;
        }
        return 0;
    }

    // Marks the playback on the channel as stopped and halts it; its report follows.
    void stopChannel(int channel) {
        if (!enabled || Mix_Playing(channel - 1) == 0) return;
        auto& playbacks = started[channel - 1];
        if (!playbacks.empty()) playbacks.back().stopped = true;
        Mix_HaltChannel(channel - 1);
    }

    void completeLater(const CompletionCallback& done, int channel) {
        if (done) loop.after(0, [done, channel] { done(channel, true); });
    }

    int play(SoundId id, const PlayOptions& options) {
        auto sound = sounds.find(id);
        if (sound == sounds.end()) throw std::invalid_argument("audio: unknown sound");
        int channel = options.channel;
        if (channel == 0) {
            channel = freeChannel();
            if (channel == 0) return 0;
        }
        requireChannel(channel);
        stopChannel(channel);
        Mix_Chunk* chunk = sound->second.stream ? decode(sound->second.path) : sound->second.chunk;
        if (chunk == nullptr) {
            completeLater(options.onComplete, channel);
            return channel;
        }
        auto& playbacks = started[channel - 1];
        playbacks.push_back(Playback{channel, options.onComplete, sound->second.stream ? chunk : nullptr, false});
        if (Mix_PlayChannel(channel - 1, chunk, options.loops) < 0) {
            Log::warning("audio: {} did not start: {}", sound->second.path, Mix_GetError());
            if (playbacks.back().ownedChunk != nullptr) Mix_FreeChunk(playbacks.back().ownedChunk);
            playbacks.pop_back();
            completeLater(options.onComplete, channel);
        }
        return channel;
    }

    void drain() {
        std::vector<int> ended;
        {
            std::lock_guard lock(finishedMutex);
            ended.swap(finishedQueue);
        }
        for (int channel : ended) {
            if (channel < 1 || channel > channels || started[channel - 1].empty()) continue;
            Playback playback = std::move(started[channel - 1].front());
            started[channel - 1].pop_front();
            if (playback.ownedChunk != nullptr) Mix_FreeChunk(playback.ownedChunk);
            if (playback.onComplete) playback.onComplete(channel, !playback.stopped);
        }
    }
};

DesktopAudio::DesktopAudio(EventLoop& loop, const Files& files, int channels)
    : impl_(std::make_unique<Impl>(loop, files, channels)) {}

DesktopAudio::~DesktopAudio() = default;

bool DesktopAudio::enabled() const { return impl_->enabled; }
Audio::SoundId DesktopAudio::loadSound(const std::string& path) { return impl_->load(path, false); }
Audio::SoundId DesktopAudio::loadStream(const std::string& path) { return impl_->load(path, true); }
int DesktopAudio::play(SoundId sound, const PlayOptions& options) { return impl_->play(sound, options); }

void DesktopAudio::setVolume(int channel, double volume) {
    impl_->requireChannel(channel);
    volume = std::clamp(volume, 0.0, 1.0);
    impl_->volumes[channel - 1] = volume;
    if (impl_->enabled) Mix_Volume(channel - 1, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

double DesktopAudio::volume(int channel) const {
    impl_->requireChannel(channel);
    return impl_->volumes[channel - 1];
}

int DesktopAudio::findFreeChannel() const { return impl_->freeChannel(); }

bool DesktopAudio::isPlaying(int channel) const {
    impl_->requireChannel(channel);
    return impl_->enabled && Mix_Playing(channel - 1) != 0;
}

void DesktopAudio::stop(int channel) {
    impl_->requireChannel(channel);
    impl_->stopChannel(channel);
}

void DesktopAudio::stopAll() {
    for (int channel = 1; channel <= impl_->channels; ++channel) impl_->stopChannel(channel);
}

int DesktopAudio::channelCount() const { return impl_->channels; }

}  // namespace engine
