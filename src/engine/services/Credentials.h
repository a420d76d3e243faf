#pragma once
#include <functional>
#include <string>

namespace engine {

// Protected storage for small secrets (the "auto_config" record of the account). Every operation
// completes later, on the event loop, through its callback; none blocks. A value is never logged,
// and never put into an error text or an exception.
class Credentials {
public:
    enum class Status { found, missing, failed };
    struct Result {
        Status status = Status::missing;
        std::string value;  // the stored text when found, else empty
    };
    using LoadCallback = std::function<void(const Result&)>;
    using DoneCallback = std::function<void(bool ok)>;

    virtual ~Credentials() = default;

    virtual void load(const std::string& key, LoadCallback done) = 0;
    virtual void store(const std::string& key, const std::string& value, DoneCallback done = {}) = 0;
    virtual void erase(const std::string& key, DoneCallback done = {}) = 0;

    // Where the values go ("secret service", "memory", "file"), for the log.
    virtual std::string backendName() const = 0;
};

}  // namespace engine
