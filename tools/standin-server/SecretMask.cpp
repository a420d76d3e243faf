/*
 * Readies JSON and text for the log in two passes: one masks values by field name, the other
 * replaces known secret strings wherever the text quotes them. describeBody chains both, then
 * shortens the result.
 */
#include "SecretMask.h"

#include <array>
#include <string_view>

namespace standin {

namespace {

// `signature` signs a store purchase; `token` is a push or store token; "message" is what players
// write to each other.
constexpr std::array<std::string_view, 8> secretFields{"password", "verifyHash", "deviceToken", "receipt",
                                                      "originalJson", "signature", "token", "message"};
constexpr std::string_view mask = "***";
constexpr std::size_t longestLogBody = 400;

bool isSecretField(const std::string& name) {
    for (auto field : secretFields)
        if (name == field) return true;
    return false;
}

}  // namespace

nlohmann::json maskSecrets(const nlohmann::json& value) {
    if (value.is_object()) {
        auto masked = nlohmann::json::object();
        // A secret field is masked whole, even if it holds an object, number or null; an empty
        // string stays visible as empty.
        for (const auto& [name, field] : value.items())
            masked[name] = isSecretField(name) && !(field.is_string() && field.get_ref<const std::string&>().empty())
                               ? nlohmann::json(mask)
                               : maskSecrets(field);
        return masked;
    }
    if (value.is_array()) {
        auto masked = nlohmann::json::array();
        for (const auto& entry : value) masked.push_back(maskSecrets(entry));
        return masked;
    }
    return value;
}

std::string scrubSecrets(std::string text, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        // An empty string matches at every position, so the loop below would never end.
        if (secret.empty()) continue;
        // Resuming past the inserted mask keeps a secret such as "*" from matching it again.
        for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
            text.replace(at, secret.size(), mask);
    }
    return text;
}

std::string describeBody(const nlohmann::json& body, const std::vector<std::string>& secrets) {
    // Scrubbing precedes the cut, since a secret straddling byte 400 would lose its tail and no
    // longer match. Invalid UTF-8 is substituted instead of making dump throw.
    auto text = scrubSecrets(maskSecrets(body).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), secrets);
    if (text.size() > longestLogBody) text = text.substr(0, longestLogBody) + "...";
    return text;
}

}  // namespace standin
