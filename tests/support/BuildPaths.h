#pragma once
#include <string>

// Where the tests find what the build was made from. Only BuildPaths.cpp is compiled with the
// checkout's paths, so every other test file compiles the same in any clone.
namespace support::paths {

std::string gameData();         // the shipped game data file
std::string standinFixtures();  // the stand-in's answer fixtures
std::string fuzzSeeds();        // the fuzz targets' seed folders
std::string standinBinary();    // the stand-in server to start
std::string clientSources();    // the client's source folder, for the checks that read it

}  // namespace support::paths
