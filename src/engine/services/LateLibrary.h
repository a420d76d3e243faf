#pragma once
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace engine {

// A shared library opened the first time something needs it rather than when the process starts:
// the loader's work for the audio mixer and the HTTP library (and their own dependencies, a few
// dozen libraries) then comes after the first frame instead of before it.
//
// Each function is named once, in a list that makes both the field and its lookup:
//   #define MIXER_FUNCTIONS(F) F(init, Mix_Init) F(quit, Mix_Quit)
//   struct Mixer { MIXER_FUNCTIONS(LATE_LIBRARY_FIELD) };
//   LateLibrary<Mixer> mixer("libSDL2_mixer-2.0.so.0", [](LateSymbols& find, Mixer& api) { MIXER_FUNCTIONS(LATE_LIBRARY_BIND) });
//   if (const Mixer* api = mixer.get()) api->init(…);
#define LATE_LIBRARY_FIELD(field, symbol) decltype(&symbol) field = nullptr;
#define LATE_LIBRARY_BIND(field, symbol) find(api.field, #symbol);

class LateSymbols {
public:
    explicit LateSymbols(void* library) : library_(library) {}
    template <class F>
    void operator()(F& function, const char* name) {
        function = reinterpret_cast<F>(dlsym(library_, name));
        complete_ = complete_ && function != nullptr;
    }
    bool complete() const { return complete_; }

private:
    void* library_;
    bool complete_ = true;
};

template <class Api>
class LateLibrary {
public:
    using Binder = void (*)(LateSymbols&, Api&);
    LateLibrary(const char* soname, Binder bind) : soname_(soname), bind_(bind) {}

    // The library's functions, or nullptr when it or one of them is missing (asked once).
    const Api* get() {
        std::call_once(once_, [this] {
            void* library = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                const char* why = dlerror();
                problem_ = why ? why : "cannot be opened";
                return;
            }
            LateSymbols find(library);
            bind_(find, api_);
            ready_ = find.complete();
            if (!ready_) problem_ = std::string(soname_) + " lacks a function it should have";
            // Never closed: the library's threads and hooks may outlive any one user.
        });
        return ready_ ? &api_ : nullptr;
    }
    // Why get() gave nullptr.
    const std::string& problem() const { return problem_; }

private:
    const char* soname_;
    Binder bind_;
    std::once_flag once_;
    Api api_{};
    bool ready_ = false;
    std::string problem_;
};

}  // namespace engine
