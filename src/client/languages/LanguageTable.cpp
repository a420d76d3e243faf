#include "client/languages/LanguageTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/records/Records.h"

namespace client::languages {

namespace {

std::string parameterText(const nlohmann::json& value) {
    if (value.is_null() || (value.is_boolean() && !value.get<bool>())) return {};
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number()) return engine::records::numberText(value.get<double>());
    throw std::invalid_argument(fmt::format("a {} cannot be put into a text", value.type_name()));
}

}  // namespace

std::optional<LanguageTable> loadLanguage(std::string_view code) {
    if (code == "ru") return ru();
    if (code == "en") return en();
    return std::nullopt;
}

std::optional<std::string> translateText(LanguageTable table, std::string_view key, const TranslateParams& params) {
    std::array<std::string, 2> slots;
    for (std::size_t index = 0; index < slots.size() && index < params.size(); ++index)
        slots[index] = parameterText(params[index]);

    const auto keyBefore = [](const LanguageText& entry, std::string_view wanted) { return entry.key < wanted; };
    const auto found = std::lower_bound(table.begin(), table.end(), key, keyBefore);
    if (found == table.end() || found->key != key) return std::nullopt;

    // One pass over the stored text, so that a parameter holding "{2}" is never filled in itself.
    const std::string_view text = found->text;
    std::string result;
    result.reserve(text.size() + slots[0].size() + slots[1].size());
    for (std::size_t position = 0; position < text.size();) {
        if (text.compare(position, 3, "{1}") == 0 || text.compare(position, 3, "{2}") == 0) {
            result += slots[text[position + 1] - '1'];
            position += 3;
        } else {
            result += text[position++];
        }
    }
    return result;
}

}  // namespace client::languages
