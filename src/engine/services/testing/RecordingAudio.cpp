/*
 * Tracks which audio channels, numbered from 1, are busy. play() logs the call in `played` and
 * marks its channel in playing_; complete(), stop() and stopAll() free channels through end(). A
 * completion is posted to the loop after its channel is freed, so the callback can start a new
 * sound there.
 */
#include "engine/services/testing/RecordingAudio.h"

#include <algorithm>
#include <stdexcept>

#include "engine/loop/EventLoop.h"

namespace engine {

RecordingAudio::RecordingAudio(EventLoop& loop, int channels)
    : loop_(loop), channels_(channels), volumes_(channels, 1.0) {}

void RecordingAudio::requireChannel(int channel) const {
    if (channel < 1 || channel > channels_) throw std::out_of_range("no such audio channel");
}

const std::string& RecordingAudio::pathOf(SoundId sound) const { return sounds_.at(sound).path; }

Audio::SoundId RecordingAudio::loadSound(const std::string& path) {
    sounds_[nextSound_] = Sound{path, false};
    return nextSound_++;
}

Audio::SoundId RecordingAudio::loadStream(const std::string& path) {
    sounds_[nextSound_] = Sound{path, true};
    return nextSound_++;
}

int RecordingAudio::play(SoundId id, const PlayOptions& options) {
    auto sound = sounds_.find(id);
    if (sound == sounds_.end()) throw std::invalid_argument("audio: unknown sound");
    // Channel 0 asks for the lowest free one. When all are busy the call returns 0 and records
    // nothing.
    int channel = options.channel != 0 ? options.channel : findFreeChannel();
    if (channel == 0) return 0;
    requireChannel(channel);
    // A sound already on the channel is ended first, and its callback gets false for completed.
    stop(channel);
    played.push_back(Played{sound->second.path, sound->second.stream, channel, options.loops,
                            static_cast<bool>(options.onComplete)});
    // A missing path is still recorded in `played` but never occupies the channel.
    if (missing.count(sound->second.path) != 0) {
        if (options.onComplete) loop_.after(0, [done = options.onComplete, channel] { done(channel, true); });
    } else {
        // Stored even when the callback is empty, since the key alone marks the channel as busy.
        playing_[channel] = options.onComplete;
    }
    return channel;
}

void RecordingAudio::setVolume(int channel, double volume) {
    requireChannel(channel);
    // Channels count from 1 and the vector from 0. A volume of 1.7 is kept as 1.0.
    volumes_[channel - 1] = std::clamp(volume, 0.0, 1.0);
}

double RecordingAudio::volume(int channel) const {
    requireChannel(channel);
    return volumes_[channel - 1];
}

int RecordingAudio::findFreeChannel() const {
    for (int channel = 1; channel <= channels_; ++channel) {
        if (playing_.count(channel) == 0) return channel;
    }
    return 0;
}

// Does not throw for a channel out of range; the answer is just false.
bool RecordingAudio::isPlaying(int channel) const { return playing_.count(channel) != 0; }

void RecordingAudio::end(int channel, bool completed) {
    auto found = playing_.find(channel);
    if (found == playing_.end()) return;
    // Moved out first, because erasing the entry destroys the callback.
    CompletionCallback done = std::move(found->second);
    playing_.erase(found);
    if (done) loop_.after(0, [done = std::move(done), channel, completed] { done(channel, completed); });
}

bool RecordingAudio::complete(int channel) {
    if (!isPlaying(channel)) return false;
    end(channel, true);
    return true;
}

void RecordingAudio::stop(int channel) {
    requireChannel(channel);
    end(channel, false);
}

void RecordingAudio::stopAll() {
    while (!playing_.empty()) end(playing_.begin()->first, false);
}

}  // namespace engine
