#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "support/ClientHarness.h"
#include "support/BuildPaths.h"

namespace {

// The answers fuzz target's seeds name their handler on their first line. A handler the seeds do
// not name is never reached in the first seconds of a run; a seed naming no handler tests nothing.
TEST(AnswerSeeds, EveryRegisteredHandlerHasSeedsAndEverySeedNamesOne) {
    support::ClientHarness client;
    client.answerLoginsAndQueues();
    client.boot();
    client.advance(1100);
    ASSERT_TRUE(client::networkManager);

    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(support::paths::fuzzSeeds() + "/answers")) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::string name;
        std::getline(file, name);
        EXPECT_TRUE(client::networkManager->responses.has(name)) << entry.path() << " names \"" << name << "\"";
        named.insert(name);
    }
    for (const std::string& name : client::networkManager->responses.names())
        EXPECT_TRUE(named.count(name)) << "no seed reaches \"" << name << "\": python3 tests/fuzz/seeds/make_seeds.py";
}

}  // namespace
