/*
 * Plays sound effects, layered background music and a repeating march alarm through the audio
 * service. Effects and music both go through playSound(SoundRequest&), which picks a channel and
 * works out the volume from the player's settings. The music and the alarm keep themselves going
 * with loop timers tied to `life_`. remove() ends the timers and callbacks and lets go of the
 * audio service, after which the manager can't play again.
 */
#include "client/hud/MusicManagerClass.h"

#include <algorithm>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"

namespace client {

namespace {

// Each name is both the key in `sounds` and the name of its mp3, so a new entry needs a matching
// file.
const char* const effectNames[] = {"notification", "buttonClick", "marchAlarm", "getTrophy", "getMessage"};

// The fallback also serves before CONSTANT exists.
double setting(const char* name, double fallback) {
    if (!CONSTANT) return fallback;
    return engine::records::number(CONSTANT->settings.value(name, nlohmann::json(fallback)), fallback);
}

// Only a setting of 0 silences the music; other values all give the fixed level 0.25.
double backgroundLevel() { return setting("music", 1) == 0 ? 0.0 : 0.25; }

// A march on its way to attack or scout the player: types 1, 5 and 6, not turning back.
bool incomingAttack() {
    if (!USER || !USER->isPresent()) return false;
    auto marches = USER->fields.find("marches");
    if (marches == USER->fields.end() || !marches->is_object()) return false;
    const std::string me = engine::records::idText(USER->userId);
    for (const auto& [id, march] : marches->items()) {
        if (!march.is_object()) continue;
        const double type = engine::records::number(march.value("marchType", nlohmann::json(0)));
        if (type != 1 && type != 5 && type != 6) continue;
        if (engine::records::idText(march.value("oponentId", nlohmann::json())) != me) continue;
        if (engine::records::isSet(march.value("retrieveMarchFlag", nlohmann::json()))) continue;
        return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<MusicManagerClass> MusicManagerClass::create() {
    return guard("MusiicManagerClass:new", [&]() -> std::shared_ptr<MusicManagerClass> {
        if (!platform().audio) throw std::runtime_error("no audio service");
        return std::make_shared<MusicManagerClass>(loop(), *platform().audio);
    });
}

MusicManagerClass::MusicManagerClass(engine::EventLoop& loop, engine::Audio& audio) : loop_(loop), audio_(&audio) {
    for (const char* name : effectNames) sounds[name] = audio.loadSound(std::string("sounds/sounds/") + name + ".mp3");
}

// After an explicit remove() `audio_` is null, so the teardown isn't run twice.
MusicManagerClass::~MusicManagerClass() {
    if (audio_) remove();
}

// Fills in the request's channel, loops and volume in place. The volume is scaled on each call, so
// pass a fresh request for each play.
int MusicManagerClass::playSound(SoundRequest& request) {
    return guard("MusiicManagerClass:playSound", [&]() -> int {
        if (!audio_) throw std::runtime_error("the sound manager was removed");
        if (request.chanel == 0) request.chanel = audio_->findFreeChannel();
        // A channel the caller chose may still be busy, so it is stopped first. The channel is
        // tested again because the search may also leave it 0.
        if (request.chanel != 0 && audio_->isPlaying(request.chanel)) audio_->stop(request.chanel);
        request.loops = request.loops.value_or(loops);
        const double master = setting("volume", 100) / 100;
        // A given volume is scaled by the master and ignores the "effects" setting. With "volume"
        // at 80, 0.25 becomes 0.2; a request without a volume gets 0.8, or 0 when effects are off.
        if (request.volume)
            request.volume = *request.volume * master;
        else
            request.volume = setting("effects", 1) == 0 ? 0.0 : master;
        engine::Audio::PlayOptions options;
        options.channel = request.chanel;
        if (request.oncomplete) {
            // The watch keeps a late completion from calling back once the manager's life has
            // ended. Loops are passed on only for requests without a callback.
            options.onComplete = [done = request.oncomplete, watch = life_.watch()](int, bool) {
                if (!watch.expired()) guard("MusiicManagerClass:oncomplete", done);
            };
        } else {
            options.loops = *request.loops;
        }
        const int channel = audio_->play(request.file, options);
        if (channel != 0) audio_->setVolume(channel, *request.volume);
        return channel;
    });
}

void MusicManagerClass::playSound(const std::string& name) {
    auto found = sounds.find(name);
    if (found == sounds.end()) {
        reportError("MusiicManagerClass:playSound", "no sound named " + name);
        return;
    }
    SoundRequest request{found->second};
    playSound(request);
}

// Starts three different tracks together and books itself again 39 seconds later, so one outside
// call keeps the music going.
void MusicManagerClass::playBackGround() {
    guard("MusiicManagerClass:playBackGround", [&] {
        if (!audio_) throw std::runtime_error("the sound manager was removed");
        const double level = backgroundLevel();
        std::uniform_int_distribution<int> track(1, 7);
        std::vector<int> drawn;
        while (drawn.size() < 3) {
            const int number = track(random);
            // A repeated number is drawn again: 4, 4, 2, 6 gives tracks 4, 2 and 6.
            if (std::find(drawn.begin(), drawn.end(), number) != drawn.end()) continue;
            drawn.push_back(number);
            SoundRequest request{audio_->loadStream("sounds/background/" + std::to_string(number) + ".mp3")};
            request.volume = level;
            backgroundSoundsArray.push_back(playSound(request));
        }
        playBackgroundSoundTimer = loop_.after(39000, [this] { playBackGround(); }, life_.watch());
    });
}

void MusicManagerClass::changeBackGroundVolume() {
    guard("MusiicManagerClass:changeBackGroundVolume", [&] {
        if (!audio_) throw std::runtime_error("the sound manager was removed");
        const double level = backgroundLevel();
        // Applies the current music setting to channels already started; 0 marks a track that got
        // no channel.
        for (int channel : backgroundSoundsArray)
            if (channel != 0) audio_->setVolume(channel, level);
    });
}

void MusicManagerClass::startMarchAlarm() {
    guard("MusiicManagerClass:startMarchAlarm", [&] {
        // While the alarm is running further calls do nothing, so several marches don't stack
        // alarms. playMarchAlarm() clears the flag once no attack is left.
        if (marchAlarmFlag) return;
        marchAlarmFlag = true;
        playMarchAlarm();
    });
}

void MusicManagerClass::playMarchAlarm() {
    guard("MusiicManagerClass:playMarchAlarm", [&] {
        // Dropping the pending timer first keeps a single chain of repeats.
        if (playMarcheAlarmTimer) loop_.cancel(*playMarcheAlarmTimer);
        playMarcheAlarmTimer.reset();
        // The marches are checked again before each repeat, so the alarm falls silent at the next
        // 10-second check after the last attack is gone or turns back.
        if (!incomingAttack()) {
            marchAlarmFlag = false;
            return;
        }
        playSound("marchAlarm");
        playMarcheAlarmTimer = loop_.after(10000, [this] { playMarchAlarm(); }, life_.watch());
    });
}

void MusicManagerClass::remove() {
    guard("MusiicManagerClass:remove", [&] {
        if (playBackgroundSoundTimer) loop_.cancel(*playBackgroundSoundTimer);
        if (playMarcheAlarmTimer) loop_.cancel(*playMarcheAlarmTimer);
        // Life ends before the channels are stopped, so a completion reported by stopAll() finds
        // the watch expired and runs no callback.
        life_.end();
        if (audio_) audio_->stopAll();
        // A null `audio_` marks the manager as removed: playSound, playBackGround and
        // changeBackGroundVolume test for it and throw inside their guards.
        audio_ = nullptr;
        playBackgroundSoundTimer.reset();
        playMarcheAlarmTimer.reset();
        backgroundSoundsArray.clear();
        sounds.clear();
        marchAlarmFlag = false;
    });
    RootClass::remove();
}

}  // namespace client
