#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace standin {

class AccountBook;
class TownBook;
class WorldBook;

// The file that keeps the accounts, their towns and the world's marches and notes between runs:
// {"accounts": {…}, "towns": {…}, "world": {…}}.
// It is private (0600) and written whole through a temporary file, so a stop mid-write leaves the
// last complete state. Without a path nothing is read or written.
class StateFile {
public:
    StateFile(std::filesystem::path path, AccountBook& accounts, TownBook& towns, WorldBook* world = nullptr);

    // Reads the file when it exists; a file that is no state record is an error (the text says why).
    bool load(std::string& error);
    // Writes the current state; false after a failed write.
    bool save();

private:
    std::filesystem::path path;
    AccountBook& accounts;
    TownBook& towns;
    WorldBook* world;
    std::mutex writing;
};

}  // namespace standin
