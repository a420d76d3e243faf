/*
 * Turns HTTP phases and events into log text and a JSON report, with describe() taking its phase
 * text from httpPhaseName().
 */
#include "engine/net/HttpClient.h"

namespace engine {

const char* httpPhaseName(HttpPhase phase) {
    switch (phase) {
        case HttpPhase::began: return "began";
        case HttpPhase::progress: return "progress";
        case HttpPhase::ended: return "ended";
    }
    // Reached only by a value outside the three enumerators.
    return "ended";
}

nlohmann::json HttpEvent::describe() const {
    return {{"url", url},
            {"isError", isError},
            {"errorMessage", errorMessage},
            {"phase", httpPhaseName(phase)},
            {"status", status},
            {"bytesTransferred", bytesTransferred},
            {"bytesEstimated", bytesEstimated}};
}

}  // namespace engine
