#include "TutorialBook.h"

#include "JsonValues.h"

#include <algorithm>

namespace standin {

using nlohmann::json;

void TutorialBook::fillLogin(const std::string& userId, json& data, bool firstLogin) {
    std::lock_guard lock(mutex_);
    if (firstLogin && !phases_.count(userId)) phases_[userId] = newAccountsPast_ ? kPhases : 0;
    auto found = phases_.find(userId);
    if (found != phases_.end() && found->second < kPhases)
        data["tutorialFlag"] = found->second;
    else
        data.erase("tutorialFlag");
}

bool TutorialBook::inTutorial(const std::string& userId) {
    std::lock_guard lock(mutex_);
    auto found = phases_.find(userId);
    return found != phases_.end() && found->second < kPhases;
}

std::optional<json> TutorialBook::answer(const std::string& userId, const std::string& route, const json& request) {
    const json& p = at(request, "p").is_object() ? at(request, "p") : request;
    if (route == "setTutorialPhase") {
        // {"phase": 7}: no answer is read; the count only moves on, and never past the end.
        std::lock_guard lock(mutex_);
        const int phase = std::clamp(static_cast<int>(number(at(p, "phase"))), 0, kPhases);
        int& kept = phases_[userId];
        kept = std::max(kept, phase);
        return json{{"f", "setTutorialPhaseResponse"}, {"p", json::object()}};
    }
    if (route == "setHeroLoginInTutorial") {
        // {"login": "Мерлин"} -> {"login": "Мерлин"}; a taken or empty name -> {"result": false} (an
        // empty record would not reach the client's handler: the link drops answers without a payload)
        const std::string login = at(p, "login").is_string() ? p["login"].get<std::string>() : std::string();
        const bool named = rename_ && rename_(userId, login);
        return json{{"f", "setHeroLoginInTutorialResponse"}, {"p", named ? json{{"login", login}} : json{{"result", false}}}};
    }
    return std::nullopt;
}

json TutorialBook::save() {
    std::lock_guard lock(mutex_);
    json saved = json::object();
    for (const auto& [userId, phase] : phases_) saved[userId] = phase;
    return saved;
}

void TutorialBook::load(const json& saved) {
    std::lock_guard lock(mutex_);
    phases_.clear();
    if (!saved.is_object()) return;
    for (const auto& [userId, phase] : saved.items())
        if (phase.is_number()) phases_[userId] = std::clamp(static_cast<int>(number(phase)), 0, kPhases);
}

}  // namespace standin
