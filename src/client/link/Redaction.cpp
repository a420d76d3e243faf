/*
 * Keeps secrets out of log and report text, either by field name in a JSON copy or by searching
 * finished text for known values.
 */
#include "client/link/Redaction.h"

namespace client {

namespace {
constexpr size_t kShortestSecret = 4;  // shorter ones would match ordinary words

void hideSecrets(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto& [key, field] : value.items()) {
            // A matching field is replaced whole, even an object or array, so the recursion stops
            // there.
            if (isSecretField(key) || (key == "message" && field.is_string()))
                field = "***";
            else
                hideSecrets(field);
        }
    } else if (value.is_array()) {
        for (auto& element : value) hideSecrets(element);
    }
}
}  // namespace

bool isSecretField(std::string_view key) {
    return key == "password" || key == "verifyHash" || key == "transaction" || key == "receipt";
}

std::string debugDump(const nlohmann::json& record) {
    nlohmann::json copy = record;
    hideSecrets(copy);
    // Invalid UTF-8 is replaced; the default handler would throw.
    return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string withoutSecrets(std::string_view text, const std::vector<std::string_view>& secrets) {
    for (std::string_view secret : secrets) {
        // An empty secret would be found in every text, so the length test must stay.
        if (secret.size() >= kShortestSecret && text.find(secret) != std::string_view::npos)
            return "failure text withheld: it quoted session credentials";
    }
    return std::string(text);
}

}  // namespace client
