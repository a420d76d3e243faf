#include "engine/services/DesktopAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <optional>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/loop/EventLoop.h"
#include "engine/services/Files.h"
#include "engine/services/LateLibrary.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// The mixer is opened with the device, after the first frame (see Impl): its library and the
// codecs it pulls in are not loaded at start-up.
#define MIXER_FUNCTIONS(F) \
    F(init, Mix_Init) \
    F(quit, Mix_Quit) \
    F(openAudio, Mix_OpenAudio) \
    F(closeAudio, Mix_CloseAudio) \
    F(allocateChannels, Mix_AllocateChannels) \
    F(channelFinished, Mix_ChannelFinished) \
    F(volume, Mix_Volume) \
    F(playing, Mix_Playing) \
    F(haltChannel, Mix_HaltChannel) \
    F(playChannel, Mix_PlayChannel) \
    F(loadWav, Mix_LoadWAV) \
    F(freeChunk, Mix_FreeChunk)
struct Mixer {
    MIXER_FUNCTIONS(LATE_LIBRARY_FIELD)
};

LateLibrary<Mixer> mixerLibrary("libSDL2_mixer-2.0.so.0", [](LateSymbols& find, Mixer& api) {
    MIXER_FUNCTIONS(LATE_LIBRARY_BIND)
});

// Only called once the device is open, so the library is there.
const Mixer& mix() { return *mixerLibrary.get(); }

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
// A track decoded on an SDL thread (which, unlike a plain std::thread, frees SDL's per-thread error
// text when it ends). The thread is joined once the result is taken.
class DecodeJob {
public:
    explicit DecodeJob(std::string file) {
        auto* work = new Work{std::move(file), {}};
        chunk_ = work->promise.get_future();
        thread_ = SDL_CreateThread(&DecodeJob::run, "brenvale-decode", work);
        if (thread_ == nullptr) run(work);  // no thread to spare: decode here
    }
    DecodeJob(DecodeJob&& other) noexcept
        : chunk_(std::move(other.chunk_)), thread_(std::exchange(other.thread_, nullptr)) {}
    DecodeJob& operator=(DecodeJob&& other) noexcept {
        if (this != &other) {
            discard();
            chunk_ = std::move(other.chunk_);
            thread_ = std::exchange(other.thread_, nullptr);
        }
        return *this;
    }
    ~DecodeJob() { discard(); }

    bool ready() const { return chunk_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Waits for the result; the caller owns the chunk.
    Mix_Chunk* take() {
        Mix_Chunk* chunk = chunk_.get();
        if (thread_ != nullptr) SDL_WaitThread(std::exchange(thread_, nullptr), nullptr);
        return chunk;
    }

private:
    void discard() {
        if (!chunk_.valid()) return;
        if (Mix_Chunk* decoded = take()) mix().freeChunk(decoded);
    }

    struct Work {
        std::string file;
        std::promise<Mix_Chunk*> promise;
    };
    static int run(void* data) {
        std::unique_ptr<Work> work(static_cast<Work*>(data));
        work->promise.set_value(mix().loadWav(work->file.c_str()));
        return 0;
    }

    std::future<Mix_Chunk*> chunk_;
    SDL_Thread* thread_ = nullptr;
};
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

    // A stream being decoded on a worker thread; its channel counts as busy meanwhile.
    struct Decoding {
        std::string path;
        int loops = 0;
        CompletionCallback onComplete;
        DecodeJob job;
    };

    EventLoop& loop;
    const Files& files;
    int channels;
    bool enabled = false;
    std::vector<std::deque<Playback>> started;  // per channel, the playbacks not yet reported ended
    std::vector<std::optional<Decoding>> decoding;  // per channel
    std::vector<DecodeJob> abandoned;  // decodings of stopped streams, freed when done
    std::vector<double> volumes;
    std::map<SoundId, Sound> sounds;
    SoundId nextSound = 1;
    ListenerId poller = 0;
    bool opened = false;
    ListenerId opener = 0;
    int framesBeforeOpen = 0;  // the loop calls a copy of its listener, so the count lives here

    Impl(EventLoop& l, const Files& f, int count)
        : loop(l), files(f), channels(count), started(count), decoding(count), volumes(count, 1.0) {
        // SDL's device scan can take a tenth of a second: the first frame does not wait for it. The
        // device opens on the turn after the first frame, or earlier at the first call that needs it.
        opener = loop.onFrame([this](int64_t) {
            if (++framesBeforeOpen == 2) ensureOpen();
        });
        poller = loop.addPoller([this] { drain(); });
    }

    void ensureOpen() {
        if (opened) return;
        opened = true;
        loop.removeFrameListener(opener);
        open();
        for (int channel = 1; enabled && channel <= channels; ++channel)
            mix().volume(channel - 1, static_cast<int>(std::lround(volumes[channel - 1] * MIX_MAX_VOLUME)));
    }

    ~Impl() {
        if (!opened) loop.removeFrameListener(opener);
        loop.removePoller(poller);
        if (enabled) {
            decoding.clear();
            abandoned.clear();
            mix().haltChannel(-1);
            for (auto& playbacks : started) {
                for (auto& playback : playbacks) {
                    if (playback.ownedChunk != nullptr) mix().freeChunk(playback.ownedChunk);
                }
            }
            for (auto& [id, sound] : sounds) {
                if (sound.chunk != nullptr) mix().freeChunk(sound.chunk);
            }
            mix().channelFinished(nullptr);
            mix().closeAudio();
            mix().quit();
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
        if (!mixerLibrary.get()) {
            Log::warning("audio: no mixer, sounds are silent: {}", mixerLibrary.problem());
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning("audio: no audio subsystem, sounds are silent: {}", SDL_GetError());
            return;
        }
        mix().init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (mix().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::warning("audio: no audio device, sounds are silent: {}", Mix_GetError());
            mix().quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        mix().allocateChannels(channels);
        hookInstalled = true;
        mix().channelFinished(&onChannelFinished);
        enabled = true;
    }

    void requireChannel(int channel) const {
        if (channel < 1 || channel > channels) throw std::out_of_range("no such audio channel");
    }

    // The file of a resource, or "" when the path is refused.
    std::string fileOf(const std::string& path) const {
        try {
            return files.resourcePath(path).string();
        } catch (const std::invalid_argument& e) {
            Log::warning("audio: {}", e.what());
            return {};
        }
    }

    Mix_Chunk* decode(const std::string& path) {
        if (!enabled) return nullptr;
        const std::string file = fileOf(path);
        if (file.empty()) return nullptr;
        Mix_Chunk* chunk = mix().loadWav(file.c_str());
        if (chunk == nullptr) Log::debug("audio: {} is silent: {}", path, Mix_GetError());
        return chunk;
    }

    SoundId load(const std::string& path, bool stream) {
        SoundId id = nextSound++;
        sounds[id] = Sound{path, stream, stream ? nullptr : decode(path)};
        return id;
    }

    bool busy(int channel) const {
        return decoding[channel - 1].has_value() || (enabled && mix().playing(channel - 1) != 0);
    }

    int freeChannel() const {
        if (!enabled) return 1;
        for (int channel = 1; channel <= channels; ++channel) {
            if (!busy(channel)) return channel;
        }
        return 0;
    }

    // Ends what the channel holds: a stream still decoding is dropped and reported at once; a sound
    // playing is marked stopped and halted, and its report follows.
    void stopChannel(int channel) {
        if (auto& pending = decoding[channel - 1]) {
            abandoned.push_back(std::move(pending->job));
            if (pending->onComplete) {
                loop.after(0, [done = std::move(pending->onComplete), channel] { done(channel, false); });
            }
            pending.reset();
        }
        if (!enabled || mix().playing(channel - 1) == 0) return;
        auto& playbacks = started[channel - 1];
        if (!playbacks.empty()) playbacks.back().stopped = true;
        mix().haltChannel(channel - 1);
    }

    void completeLater(const CompletionCallback& done, int channel) {
        if (done) loop.after(0, [done, channel] { done(channel, true); });
    }

    void start(int channel, Mix_Chunk* chunk, bool owned, int loops, const CompletionCallback& onComplete,
               const std::string& path) {
        auto& playbacks = started[channel - 1];
        playbacks.push_back(Playback{channel, onComplete, owned ? chunk : nullptr, false});
        if (mix().playChannel(channel - 1, chunk, loops) < 0) {
            Log::warning("audio: {} did not start: {}", path, Mix_GetError());
            if (owned) mix().freeChunk(chunk);
            playbacks.pop_back();
            completeLater(onComplete, channel);
        }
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
        const Sound& played = sound->second;
        if (played.stream && enabled) {
            const std::string file = fileOf(played.path);
            if (!file.empty()) {
                // Decoding a whole track takes long enough to drop frames, so it runs off the loop.
                decoding[channel - 1].emplace(
                    Decoding{played.path, options.loops, options.onComplete, DecodeJob(file)});
                return channel;
            }
        }
        if (played.chunk == nullptr) {
            completeLater(options.onComplete, channel);
        } else {
            start(channel, played.chunk, false, options.loops, options.onComplete, played.path);
        }
        return channel;
    }

    void startDecoded() {
        for (int channel = 1; channel <= channels; ++channel) {
            auto& pending = decoding[channel - 1];
            if (!pending || !pending->job.ready()) continue;
            Decoding done = std::move(*pending);
            pending.reset();
            Mix_Chunk* chunk = done.job.take();
            if (chunk == nullptr) {
                Log::debug("audio: {} is silent", done.path);
                if (done.onComplete) done.onComplete(channel, true);
            } else {
                start(channel, chunk, true, done.loops, done.onComplete, done.path);
            }
        }
        auto finished = [](const DecodeJob& job) { return job.ready(); };
        abandoned.erase(std::remove_if(abandoned.begin(), abandoned.end(), finished), abandoned.end());
    }

    void drain() {
        startDecoded();
        std::vector<int> ended;
        {
            std::lock_guard lock(finishedMutex);
            ended.swap(finishedQueue);
        }
        for (int channel : ended) {
            if (channel < 1 || channel > channels || started[channel - 1].empty()) continue;
            Playback playback = std::move(started[channel - 1].front());
            started[channel - 1].pop_front();
            if (playback.ownedChunk != nullptr) mix().freeChunk(playback.ownedChunk);
            if (playback.onComplete) playback.onComplete(channel, !playback.stopped);
        }
    }
};

DesktopAudio::DesktopAudio(EventLoop& loop, const Files& files, int channels)
    : impl_(std::make_unique<Impl>(loop, files, channels)) {}

DesktopAudio::~DesktopAudio() = default;

bool DesktopAudio::enabled() const {
    impl_->ensureOpen();
    return impl_->enabled;
}
Audio::SoundId DesktopAudio::loadSound(const std::string& path) {
    impl_->ensureOpen();
    return impl_->load(path, false);
}
Audio::SoundId DesktopAudio::loadStream(const std::string& path) {
    impl_->ensureOpen();
    return impl_->load(path, true);
}
int DesktopAudio::play(SoundId sound, const PlayOptions& options) {
    impl_->ensureOpen();
    return impl_->play(sound, options);
}

void DesktopAudio::setVolume(int channel, double volume) {
    impl_->requireChannel(channel);
    volume = std::clamp(volume, 0.0, 1.0);
    impl_->volumes[channel - 1] = volume;
    if (impl_->enabled) mix().volume(channel - 1, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

double DesktopAudio::volume(int channel) const {
    impl_->requireChannel(channel);
    return impl_->volumes[channel - 1];
}

int DesktopAudio::findFreeChannel() const {
    impl_->ensureOpen();
    return impl_->freeChannel();
}

bool DesktopAudio::isPlaying(int channel) const {
    impl_->requireChannel(channel);
    return impl_->busy(channel);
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
