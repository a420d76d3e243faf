#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace client {

// Where guarded code reports a failure: the server link installs its error report here
// (label, failure text). Until then failures go to the log only.
using ErrorReporter = std::function<void(std::string_view label, std::string_view text)>;
void setErrorReporter(ErrorReporter reporter);

// What the log may show of a failure text: the server link installs one that hides the session's
// password and token. Without one the text is logged as it is (no secret is known yet).
using SecretMask = std::function<std::string(std::string_view text)>;
void setSecretMask(SecretMask mask);

// Writes "error in <label>: <text>" to the log at warning, the text masked and cut to a bounded
// length, then hands the bounded failure to the reporter. A failure seen before (the same label and
// text) is logged again only at its 10th, 100th, 1000th… time, with its count.
void reportError(std::string_view label, std::string_view text);
// Forgets the failures seen (tests, and a client booted again in one process).
void forgetRepeatedFailures();

// Every method and callback of the client runs its body through guard(): a failure is reported under
// the body's label ("BottomMenuClass:openMenu", "NetworkClass.responses[\"authorization\"]") and the
// call returns an empty result, so the caller and the game go on.
template <class F>
auto guard(const char* label, F&& body) -> std::invoke_result_t<F> {
    using Result = std::invoke_result_t<F>;
    try {
        return std::invoke(std::forward<F>(body));
    } catch (const std::exception& failure) {
        reportError(label, failure.what());
    } catch (...) {
        reportError(label, "unknown failure");
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
}

// A callback for timers and listeners whose body is guarded under `label`.
template <class F>
auto guarded(const char* label, F body) {
    return [label, body = std::move(body)](auto&&... args) mutable {
        return guard(label, [&] { return body(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace client
