#pragma once
#include <filesystem>
#include <memory>

#include "engine/services/Credentials.h"

namespace engine {

class EventLoop;

// Credentials in the desktop's Secret Service (libsecret, asynchronous; GLib's main context is
// pumped without blocking from a poller of the loop). Whether a provider answers is found out
// first; operations asked meanwhile wait for the answer. Without a provider the values go to the
// private (0600) file "credentials" of the documents directory, so the next start finds the same
// account. `sessionMemory` asks no provider and keeps the values in memory for this session only
// (tests and CI, which must not touch the user's keyring or documents).
enum class CredentialsKeeping { secretServiceOrFile, sessionMemory };

class DesktopCredentials final : public Credentials {
public:
    DesktopCredentials(EventLoop& loop, const std::filesystem::path& documents,
                       CredentialsKeeping keeping = CredentialsKeeping::secretServiceOrFile);
    ~DesktopCredentials() override;
    DesktopCredentials(const DesktopCredentials&) = delete;
    DesktopCredentials& operator=(const DesktopCredentials&) = delete;

    void load(const std::string& key, LoadCallback done) override;
    void store(const std::string& key, const std::string& value, DoneCallback done = {}) override;
    void erase(const std::string& key, DoneCallback done = {}) override;
    // "probing" until the provider question is settled.
    std::string backendName() const override;

    // How long the provider may take to answer before the fallback is used.
    static constexpr int64_t kProbeTimeoutMs = 3000;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
