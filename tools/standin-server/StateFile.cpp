/*
 * Joins the records of the accounts, the towns and, when there is one, the world into a single
 * JSON object on disk, and reads it back by handing each book its own section. Saving collects the
 * sections first and takes the lock only for the file work.
 */
#include "StateFile.h"

#include "AccountBook.h"
#include "TownBook.h"
#include "WorldBook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace standin {

StateFile::StateFile(std::filesystem::path path, AccountBook& accounts, TownBook& towns, WorldBook* world)
    : path(std::move(path)), accounts(accounts), towns(towns), world(world) {}

bool StateFile::load(std::string& error) {
    if (path.empty() || !std::filesystem::exists(path)) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto saved = nlohmann::json::parse(text.str(), nullptr, false);
    if (saved.is_discarded() || !saved.is_object()) {
        error = "the state file " + path.string() + " is no state record (delete it or start with --fresh)";
        return false;
    }
    accounts.load(saved.value("accounts", nlohmann::json::object()));
    towns.load(saved.value("towns", nlohmann::json::object()));
    if (world) world->load(saved.value("world", nlohmann::json::object()));
    return true;
}

bool StateFile::save() {
    if (path.empty()) return true;
    nlohmann::json state = {{"accounts", accounts.save()}, {"towns", towns.save()}};
    if (world) state["world"] = world->save();
    const std::string text = state.dump();
    // One saver at a time, since all of them write to the same temporary name.
    std::lock_guard lock(writing);
    const auto temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = ::fchmod(fd, 0600) == 0;
    // A write may take only part of the text, so the next one goes on after the bytes already
    // done.
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    // The call stands left of && so that it runs even after a failed write; the same order below
    // closes the descriptor either way.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace standin
