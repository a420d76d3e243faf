#include "engine/net/HttpClient.h"

namespace engine {

nlohmann::json HttpEvent::describe() const {
    return {{"url", url},
            {"isError", isError},
            {"errorMessage", errorMessage},
            {"phase", phase},
            {"status", status},
            {"bytesTransferred", bytesTransferred},
            {"bytesEstimated", bytesEstimated}};
}

}  // namespace engine
