#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace client::languages {

// One text of a language: literal pieces with at most two parameter places, written "{1}" and "{2}"
// ("Здание {1} уровень: {2}"). The markers exist only in these tables; a shown text never holds one.
struct LanguageText {
    std::string_view key;
    std::string_view text;
};

// All texts of one language, sorted by the bytes of their keys, each key once.
using LanguageTable = std::span<const LanguageText>;

LanguageTable ru();
LanguageTable en();

// The table of a language code ("ru", "en"); nothing for a language the client does not ship.
std::optional<LanguageTable> loadLanguage(std::string_view code);

// Values for the parameter places: entry 0 fills "{1}", entry 1 fills "{2}", further entries are
// ignored. Text goes in unchanged, a number as its decimal text (5, not 5.0), null or false as empty text.
using TranslateParams = std::vector<nlohmann::json>;

// The text of `key` with its parameters put in, or nothing when the table lacks the key. Throws
// std::invalid_argument for a parameter that is not text, a number, false or null, whatever the key.
std::optional<std::string> translateText(LanguageTable table, std::string_view key, const TranslateParams& params);

}  // namespace client::languages
