#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

// Each account's place in the guided tutorial. A new account starts it at phase 0; the client stores
// every phase reached with "setTutorialPhase" {phase} (24: over) and the login tells it back as
// `tutorialFlag`, so a person who quits resumes where the lesson stood. "setHeroLoginInTutorial"
// {login} names the king once, unless the name is taken. An account the book does not know (one
// from before the book, in an old state file) has finished the lesson.
class TutorialBook {
public:
    static constexpr int kPhases = 24;
    // Renames the king of an account; false when the name is empty or taken.
    using Renamer = std::function<bool(const std::string& userId, const std::string& login)>;
    void renameWith(Renamer renamer) { rename_ = std::move(renamer); }

    // A new account then starts with the lesson over (a bench that taps its way to the screens).
    void startNewAccountsPastTheLesson() { newAccountsPast_ = true; }
    // `firstLogin`: the account's first login; it then starts the lesson.
    void fillLogin(const std::string& userId, nlohmann::json& data, bool firstLogin);
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request);
    // Whether the account is still in the lesson (the name check echoes the lesson's flag then).
    bool inTutorial(const std::string& userId);

    nlohmann::json save();
    void load(const nlohmann::json& saved);

private:
    std::map<std::string, int> phases_;  // by user id
    Renamer rename_;
    bool newAccountsPast_ = false;
    std::mutex mutex_;
};

}  // namespace standin
