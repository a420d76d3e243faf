#include "client/Platform.h"

#include <stdexcept>

namespace client {

namespace {
Platform current;

template <class T>
T& required(T* service, const char* what) {
    if (service == nullptr) throw std::runtime_error(std::string("platform service missing: ") + what);
    return *service;
}
}  // namespace

Platform& platform() { return current; }
void setPlatform(const Platform& services) { current = services; }

engine::EventLoop& loop() { return required(current.loop, "event loop"); }
engine::Files& files() { return required(current.files, "files"); }
engine::Stage& stage() { return required(current.stage, "stage"); }

}  // namespace client
