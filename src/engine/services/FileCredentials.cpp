/*
 * Keeps credentials as a JSON map that is read from disk anew for each operation, with no copy
 * held in memory. store() and erase() both go through change(), which reads the map, alters it and
 * replaces the file. The disk work is done during the call, and only the outcome is handed to
 * replyLater() with the loop.
 */
#include "engine/services/FileCredentials.h"

#include "engine/services/CredentialsReply.h"
#include "engine/services/DiskIo.h"
#include "engine/services/Log.h"

namespace engine {

FileCredentials::FileCredentials(EventLoop& loop, std::filesystem::path path) : loop_(loop), path_(std::move(path)) {}

std::optional<records::Json> FileCredentials::read() const {
    try {
        auto text = disk::readWhole(path_);
        // No file yet counts as an empty map, so the first store() can create it. Nothing is
        // returned only for a file that exists but cannot be used.
        if (!text) return records::Json::object();
        std::string reason;
        auto stored = records::parseJson(*text, {}, &reason);
        if (stored && stored->is_object()) return stored;
        Log::error("credentials file {} is not a map: {}", path_.string(), reason);
    } catch (const std::exception& e) {
        Log::error("credentials file unreadable: {}", e.what());
    }
    return std::nullopt;
}

// A null `value` erases the key. Erasing a key that is not there still rewrites the file and
// counts as success.
bool FileCredentials::change(const std::string& key, const std::string* value) {
    auto stored = read();
    // Stops when the existing file could not be read. Going on with an empty map would replace all
    // the stored credentials with this one.
    if (!stored) return false;
    if (value != nullptr) {
        (*stored)[key] = *value;
    } else {
        stored->erase(key);
    }
    std::string text;
    try {
        // Turned into text before the file is touched, so a value that cannot be encoded leaves
        // the old file as it was.
        text = stored->dump();
    } catch (const records::Json::exception&) {
        // The library's message quotes the offending byte, so it is not passed on.
        Log::error("credentials value is not UTF-8 text; not written");
        return false;
    }
    try {
        disk::writeAtomic(path_, text, 0600);
        return true;
    } catch (const std::exception& e) {
        Log::error("credentials file not written: {}", e.what());
        return false;
    }
}

void FileCredentials::load(const std::string& key, LoadCallback done) {
    // `failed` stands unless the map was read. A value that is not a string is answered as
    // `missing`, the same as an absent key.
    Result result{Status::failed, {}};
    if (auto stored = read()) {
        const records::Json& value = records::at(*stored, key);
        result = value.is_string() ? Result{Status::found, value.get<std::string>()} : Result{Status::missing, {}};
    }
    replyLater(loop_, std::move(done), std::move(result));
}

void FileCredentials::store(const std::string& key, const std::string& value, DoneCallback done) {
    replyLater(loop_, std::move(done), change(key, &value));
}

void FileCredentials::erase(const std::string& key, DoneCallback done) {
    replyLater(loop_, std::move(done), change(key, nullptr));
}

}  // namespace engine
