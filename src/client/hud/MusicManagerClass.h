#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/ports/Sound.h"
#include "client/shell/RootClass.h"
#include "engine/loop/EventLoop.h"
#include "engine/loop/LifeToken.h"
#include "engine/services/Audio.h"

namespace client {

// `musicManager`: the game's effect sounds, three background tracks renewed every 39 s, and the
// alarm repeated every 10 s while an enemy march is on its way. Reads the settings `volume`,
// `music` and `effects` of CONSTANT and the marches of USER. A base object only so that the
// tear-down removes it with the other session views.
class MusicManagerClass final : public RootClass, public Sound {
public:
    // One playback. `chanel`, `loops` and `volume` are written back as chosen.
    struct SoundRequest {
        engine::Audio::SoundId file = 0;
        int chanel = 0;
        std::optional<int> loops;
        std::optional<double> volume;
        std::function<void()> oncomplete;
    };

    // On the platform's loop and audio; nothing after a reported failure.
    static std::shared_ptr<MusicManagerClass> create();
    MusicManagerClass(engine::EventLoop& loop, engine::Audio& audio);
    ~MusicManagerClass() override;

    // The channel it plays on; 0 after a failure or with no channel free.
    int playSound(SoundRequest& request);
    void playSound(const std::string& name) override;
    void playBackGround();
    void changeBackGroundVolume() override;
    void startMarchAlarm() override;
    void remove() override;

    int loops = 0;
    bool marchAlarmFlag = false;
    std::vector<int> backgroundSoundsArray;
    std::map<std::string, engine::Audio::SoundId> sounds;
    std::optional<engine::TimerId> playBackgroundSoundTimer;
    std::optional<engine::TimerId> playMarcheAlarmTimer;
    std::mt19937 random{std::random_device{}()};

private:
    void playMarchAlarm();

    engine::EventLoop& loop_;
    engine::Audio* audio_;
    engine::LifeToken life_;
};

}  // namespace client
