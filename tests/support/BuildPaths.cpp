/*
 * Turns the path macros defined by the build into strings, so callers depend on functions and not
 * on the macros.
 */
#include "support/BuildPaths.h"

namespace support::paths {

std::string gameData() { return BRENVALE_GAME_DATA; }
std::string standinFixtures() { return BRENVALE_STANDIN_FIXTURES; }
std::string fuzzSeeds() { return BRENVALE_FUZZ_SEEDS; }
std::string standinBinary() { return BRENVALE_STANDIN_BINARY; }
std::string clientSources() { return BRENVALE_CLIENT_SOURCES; }

}  // namespace support::paths
