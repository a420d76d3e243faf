#pragma once

#include "AccountBook.h"
#include "AllianceBook.h"
#include "CellBook.h"
#include "FixtureStore.h"
#include "KingBook.h"
#include "Log.h"
#include "MessengerBook.h"
#include "QuestBook.h"
#include "StoreBook.h"
#include "TownBook.h"
#include "TutorialBook.h"
#include "WorldBook.h"

#include <nlohmann/json.hpp>

#include <string>

namespace standin {

// The body answering one POST "/<route>". It fills in what a fixture cannot know (credentials, the
// session token, whether the game data goes along) and decides nothing of the game itself.
class StandinAnswers {
public:
    StandinAnswers(const FixtureStore& fixtures, AccountBook& accounts, TownBook& towns, Log& log);

    std::string answer(const std::string& route, const std::string& body);
    // "getCellInfo" is answered by the cell asked about, once a book of cells is given.
    void useCells(const CellBook& book) { cells = &book; }
    // The world map's areas and the marches, once a world is given.
    void useWorld(WorldBook& book) { world = &book; }
    // The gold store's purchases, once a store book is given.
    void useStore(StoreBook& book) { store = &book; }
    // The king's record, clothes and trophies, once a book of kings is given.
    void useKing(KingBook& book) {
        king = &book;
        book.useTowns(towns);
    }
    // Empire quests, rituals and ratings, once a book of quests is given.
    void useQuests(QuestBook& book) { quests = &book; }

    // Chat, mail and reports, once a messenger book is given.
    void useMessenger(MessengerBook& book) { messenger = &book; }
    // The alliances and each account's standing, once a book of alliances is given.
    void useAlliances(AllianceBook& book) { alliances = &book; }
    // Each account's place in the guided tutorial, once a tutorial book is given.
    void useTutorial(TutorialBook& book) { tutorial = &book; }
    // With `on`, an account met for the first time is a new player's as the tutorial expects it:
    // a new player's town (TownBook::fillLogin) and none of the sample events (the queue's entries,
    // the sample marches, the king's captivity). Without it every account gets the samples.
    void startNewPlayersBare(bool on) { newPlayersBare = on; }

    // The body of an answer to an unknown route; the client drops it.
    static inline const std::string notFound = "404";

    // "57", 57 and 57.0 all name player "57"; anything else names nobody.
    static std::string idText(const nlohmann::json& id);

private:
    std::string login(const nlohmann::json& request);
    // "changeProfile", "changeAccount", "newAccount" {autoConfigData: {email, password}}: the
    // account's new credentials, or {incorrectFlag: 1}.
    std::string accountAnswer(const std::string& userId, const std::string& route, const nlohmann::json& request);
    std::string updateQueue(const nlohmann::json& request);
    std::string errorReport(const nlohmann::json& request);

    const FixtureStore& fixtures;
    AccountBook& accounts;
    TownBook& towns;
    Log& log;
    const CellBook* cells = nullptr;
    WorldBook* world = nullptr;
    StoreBook* store = nullptr;
    bool newPlayersBare = false;
    KingBook* king = nullptr;
    MessengerBook* messenger = nullptr;
    AllianceBook* alliances = nullptr;
    TutorialBook* tutorial = nullptr;
    QuestBook* quests = nullptr;
};

}  // namespace standin
