#pragma once
#include <string>

namespace engine {

// The analytics service. The application key comes from the settings; it is a credential of the
// account with the analytics vendor and is never logged.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& applicationKey) = 0;
    virtual bool started() const = 0;
};

}  // namespace engine
