#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace standin {

class AccountBook;
class TownBook;

// The file that keeps the accounts and their towns between runs: {"accounts": {…}, "towns": {…}}.
// It is private (0600) and written whole through a temporary file, so a stop mid-write leaves the
// last complete state. Without a path nothing is read or written.
class StateFile {
public:
    StateFile(std::filesystem::path path, AccountBook& accounts, TownBook& towns);

    // Reads the file when it exists; a file that is no state record is an error (the text says why).
    bool load(std::string& error);
    // Writes the current state; false after a failed write.
    bool save();

private:
    std::filesystem::path path;
    AccountBook& accounts;
    TownBook& towns;
    std::mutex writing;
};

}  // namespace standin
