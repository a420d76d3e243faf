#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Files;
}

namespace client::languages {

// One text of a language: literal pieces with at most two parameter places, written "{1}" and "{2}"
// ("Здание {1} уровень: {2}"). The markers exist only in the language files; a shown text never holds one.
struct LanguageText {
    std::string key;
    std::string text;
};

// All texts of one language, read from its file in the resources ("languages/ru.json"):
//
//   { "buildingLevel": "Здание {1} уровень: {2}", "foreignMarchCancel": null, ... }
//
// A null text declares a key the language knowingly leaves without text: it yields nothing, like an
// unknown key, but counts as present when the languages are compared.
class LanguageTable {
public:
    // Reads the text of a language file; each problem (a repeated key, a value that is no text) is
    // added to `problems` and the rest of the file still loads. Throws std::invalid_argument when the
    // text is not a JSON object.
    static LanguageTable parse(std::string_view fileText, std::string_view fileName, std::vector<std::string>& problems);

    // The text of `key`, or null when the language has none.
    const std::string* find(std::string_view key) const;
    // The texts, sorted by the bytes of their keys, each key once.
    std::span<const LanguageText> texts() const { return texts_; }
    // Every key of the file, those declared without text included.
    bool declares(std::string_view key) const;
    std::vector<std::string_view> declaredKeys() const;

private:
    std::vector<LanguageText> texts_;
    std::vector<std::string> withoutText_;  // sorted
};

// The languages the client ships, each in "languages/<code>.json".
inline constexpr std::string_view shippedLanguages[] = {"ru", "en"};

struct LoadedLanguages {
    std::map<std::string, LanguageTable, std::less<>> tables;
    // One line per problem, for the log: files that cannot be read, repeated keys, values that are
    // no text, and keys one language has and another lacks.
    std::vector<std::string> problems;
};

// Reads and checks the files of `codes` from the resources. A file that is missing or cannot be
// read or parsed is a problem and its language is left out; the others still load.
LoadedLanguages loadLanguages(engine::Files& files, std::span<const std::string_view> codes = shippedLanguages);

// Values for the parameter places: entry 0 fills "{1}", entry 1 fills "{2}", further entries are
// ignored. Text goes in unchanged, a number as its decimal text (5, not 5.0), null or false as empty text.
using TranslateParams = std::vector<nlohmann::json>;

// The text of `key` with its parameters put in, or nothing when the table lacks the key. Throws
// std::invalid_argument for a parameter that is not text, a number, false or null, whatever the key.
std::optional<std::string> translateText(const LanguageTable& table, std::string_view key, const TranslateParams& params);

}  // namespace client::languages
