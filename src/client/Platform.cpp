/*
 * Keeps the chosen engine services in the shared Services record and offers checked access to
 * three of them.
 */
#include "client/Platform.h"

#include <stdexcept>

#include "client/Services.h"

namespace client {

namespace {
// Turns a null service into an exception that names it, such as "platform service missing: stage".
template <class T>
T& required(T* service, const char* what) {
    if (service == nullptr) throw std::runtime_error(std::string("platform service missing: ") + what);
    return *service;
}
}  // namespace

Platform& platform() { return services().platform; }
void setPlatform(const Platform& chosen) { services().platform = chosen; }

engine::EventLoop& loop() { return required(platform().loop, "event loop"); }
engine::Files& files() { return required(platform().files, "files"); }
engine::Stage& stage() { return required(platform().stage, "stage"); }

}  // namespace client
