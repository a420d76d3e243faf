/*
 * Looks up translated texts and record names, with a fallback for each while the translator T does
 * not exist.
 */
#include "client/buildings/TownTexts.h"

#include "client/Globals.h"

namespace client::town {

std::string text(std::string_view key, const TranslateClass::Params& params) {
    if (!T) return std::string(key);
    return T->translate(key, params).value_or("");
}

std::string gameName(const nlohmann::json& record) {
    // Without a translator the field read is "ru_name".
    const std::string field = (T ? T->lang() : std::string("ru")) + "_name";
    if (!record.is_object()) return {};
    auto found = record.find(field);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace client::town
