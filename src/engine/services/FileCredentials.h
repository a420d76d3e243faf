#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/records/Records.h"
#include "engine/services/Credentials.h"

namespace engine {

class EventLoop;

// Credentials in a private (0600) file of the documents directory, for desktops without a Secret
// Service. The file is a JSON map from key to value, rewritten
// atomically on every change.
class FileCredentials final : public Credentials {
public:
    FileCredentials(EventLoop& loop, std::filesystem::path path);

    void load(const std::string& key, LoadCallback done) override;
    void store(const std::string& key, const std::string& value, DoneCallback done = {}) override;
    void erase(const std::string& key, DoneCallback done = {}) override;
    std::string backendName() const override { return "file"; }

private:
    // The stored map, or nothing when the file cannot be read or decoded (the reason is logged).
    std::optional<records::Json> read() const;
    bool change(const std::string& key, const std::string* value);

    EventLoop& loop_;
    std::filesystem::path path_;
};

}  // namespace engine
