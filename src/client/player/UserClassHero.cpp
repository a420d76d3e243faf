#include <cmath>
#include <string>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/ports/KingTopics.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Toasts.h"
#include "client/ports/Topics.h"
#include "engine/records/Bounded.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

namespace {

using engine::records::idText;
using engine::records::isSet;
using nlohmann::json;

// The open menu while it is shown, else nullptr.
HeroTopic* shownHeroScreen() { return offered<HeroTopic>(services().port<Navigation>().shownMenu()); }

}  // namespace

void UserClass::updateHeroInfo(const json& changes) {
    guard("UserClass:updateHeroInfo", [&] {
        json& hero = requireField(fields, "hero");
        for (const auto& [name, value] : changes.items()) hero[name] = value;
        const bool executed = changes.contains("executeFlag");
        if (executed || changes.contains("freeFlag")) {
            for (const char* name : {"status", "reward", "captorId", "executionTime", "captorName", "executeFlag",
                                     "freeFlag", "captorX", "captorY"})
                hero.erase(name);
        }
        if (engine::records::number(hero.value("status", json(0))) == 1 && services().installed<ProcessPanel>()) {
            services().port<ProcessPanel>().createProgress({{"typeOfProgress", ids::process::execution},
                                                     {"id", idText(userId)},
                                                     {"maxValue", hero.value("executionTime", json(0))},
                                                     {"currentValue", 0}});
        }
        if (executed) {
            // The worn clothes go with the executed king, off the open profile's slots too, and the
            // profile shows the new king.
            HeroTopic* profile = shownHeroScreen();
            json& clothes = requireField(fields, "clothes");
            for (auto it = clothes.begin(); it != clothes.end();) {
                if (it->is_object() && engine::records::number(it->value("wear", json(0))) == 1) {
                    if (profile) profile->removeHeroMenuClothImage({{"slotId", idText(it->value("slotId", json()))}});
                    it = clothes.erase(it);
                } else {
                    ++it;
                }
            }
            const std::string heroId = idText(requireField(hero, "heroId"));
            if (profile) profile->showHeroPicture(heroId);
            services().port<Header>().changeHeroAvatar(heroId);
        }
        services().port<Header>().updateHeroButton();
        if (HeroTopic* menu = shownHeroScreen()) {
            json shown = hero;
            menu->updateHeroInfo(shown);
        }
    });
}

void UserClass::updateHeroInPrison(const json& captive) {
    guard("UserClass:updateHeroInPrison", [&] {
        const std::string id = idText(requireField(captive, "captiveId"));
        json& prison = requireField(fields, "prison");
        if (!prison.is_object()) prison = json::object();
        json& record = prison[id];
        if (!record.is_object() || record.empty())
            record = captive;
        else
            for (const auto& [name, value] : captive.items()) record[name] = value;
        if (captive.contains("rescueHero")) {
            prison.erase(id);
        } else if (engine::records::number(record.value("status", json(0))) == 1 &&
                   services().installed<ProcessPanel>()) {
            services().port<ProcessPanel>().createProgress({{"typeOfProgress", ids::process::execution},
                                                     {"id", idText(record["captiveId"])},
                                                     {"maxValue", record.value("remainingTime", json(0))},
                                                     {"currentValue", 0}});
        }
        if (HeroTopic* menu = shownHeroScreen()) menu->updateHeroInPrison();
    });
}

void UserClass::executeHeroResponse(const json& options) {
    guard("UserClass:executeHeroResponse", [&] {
        const json& clothes = requireField(options, "clothes");
        json& kept = fields["executeClothes"];
        if (!kept.is_object()) kept = json::object();
        for (const auto& [key, cloth] : clothes.items()) kept[key] = cloth;
        updateHeroInPrison({{"captiveId", requireField(options, "captiveId")}, {"rescueHero", true}});
    });
}

void UserClass::freeCapturedHero(const json& options) {
    guard("UserClass:freeCapturedHero", [&] {
        const double reward = engine::records::number(options.value("reward", json(0)));
        if (reward > 0) addResource(ids::resource::silver, reward);
        updateHeroInPrison({{"captiveId", requireField(options, "captiveId")}, {"rescueHero", true}});
    });
}

void UserClass::updateHeroExp(const json& gain) {
    guard("UserClass:updateHeroExp", [&] {
        double exp = engine::records::number(gain.value("exp", json(0)));
        if (isSet(gain.value("withBonus", json()))) {
            const double bonus = engine::records::number(engine::records::at(fields, "bonuses", "kingExp", "value"));
            exp = std::ceil(exp * (100 + bonus) / 100);
        }
        json& hero = requireField(fields, "hero");
        const json& levels = requireField(requireField(gameData(), "heroesInfo"), "levelsTable");
        const long start = engine::records::smallInteger(requireNumber(requireField(hero, "heroLevel")));
        double gathered = engine::records::number(hero.value("exp", json(0))) + exp;
        long level = start;
        while (levels.contains(std::to_string(level + 1))) {
            const double maxExp = requireNumber(requireField(requireField(levels, std::to_string(level)), "maxExp"));
            if (gathered < maxExp) break;
            gathered -= maxExp;
            ++level;
            services().port<Toasts>().create({{"title", translate("newLevelTitle")},
                                       {"desc", translate("newLevelDesc", {level})},
                                       {"icon", "images/items/bonusesItems/3.png"}});
        }
        // At the last level the bar stays full rather than counting past its end.
        if (!levels.contains(std::to_string(level + 1)) && levels.contains(std::to_string(level)))
            gathered = std::min(gathered, requireNumber(requireField(requireField(levels, std::to_string(level)), "maxExp")));
        hero["exp"] = gathered;
        hero["heroLevel"] = level;
        if (start == 1 && level > 1 && services().installed<Navigation>())
            services().port<Navigation>().createCasinoCoinObjects();
        services().port<Header>().updateHeroButton();
        if (HeroTopic* menu = shownHeroScreen()) {
            json shown = {{"heroLevel", hero["heroLevel"]}, {"exp", hero["exp"]}};
            menu->updateHeroInfo(shown);
        }
    });
}

void UserClass::stopBonusItemInProgress(const std::string& bonusItemId) {
    guard("UserClass:stopBonusItemInProgress", [&] {
        requireField(fields, "bonusesInProgress").erase(bonusItemId);
        const json& item = requireField(requireField(gameData(), "bonusesItems"), bonusItemId);
        services().port<Toasts>().create({{"title", translate("endBonusrogress")},
                                   {"desc", gameName(item)},
                                   {"icon", "images/items/bonusesItems/" + idText(requireField(item, "imageId")) + ".png"}});
        if (services().installed<ProcessPanel>())
            services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::bonusItem}, {"id", bonusItemId}});
        services().port<LocalNotifications>().add({{"typeOfProgress", ids::process::bonusItem}, {"id", bonusItemId}, {"endTime", 0}});
        services().port<Header>().changeBonusesItemsCounter(-1);
    });
}

}  // namespace client
