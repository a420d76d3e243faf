/*
 * Loads one JSON file of texts per language, compares the languages' keys, and fills parameters
 * into a text. loadLanguages reads and parses each file, gathering problems in a list so that one
 * bad file does not stop the others. A table keeps two sorted lists, keys with a text and keys set
 * to null, and its lookups are binary searches that depend on that order. translateText then works
 * on a single table.
 */
#include "client/languages/LanguageTable.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/records/Records.h"
#include "engine/services/Files.h"

namespace client::languages {

namespace {

// Null and false become an empty text, while true, lists and objects throw. Whole numbers are
// written directly, without passing through a double, so large ones keep all their digits.
std::string parameterText(const nlohmann::json& value) {
    if (value.is_null() || (value.is_boolean() && !value.get<bool>())) return {};
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number()) return engine::records::numberText(value.get<double>());
    throw std::invalid_argument(fmt::format("a {} cannot be put into a text", value.type_name()));
}

std::string fileOf(std::string_view code) { return fmt::format("languages/{}.json", code); }

}  // namespace

LanguageTable LanguageTable::parse(std::string_view fileText, std::string_view fileName,
                                   std::vector<std::string>& problems) {
    // A JSON object keeps the last of two equal keys without a word, so repeats are caught while
    // parsing; the first text stays and the repeat is dropped.
    std::set<std::string, std::less<>> seen;
    // Depth 1 is the outermost object, so keys nested deeper are not checked. Returning false
    // makes the parser drop the key together with its value.
    const auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (depth != 1 || event != nlohmann::json::parse_event_t::key) return true;
        const auto& key = parsed.get_ref<const std::string&>();
        if (seen.insert(key).second) return true;
        problems.push_back(fmt::format("{}: key \"{}\" appears again; the first text is kept", fileName, key));
        return false;
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(fileText.begin(), fileText.end(), callback);
    } catch (const nlohmann::json::parse_error& error) {
        // Turned into the exception type used for the other content errors, so a caller handles a
        // broken file and a wrong document alike.
        throw std::invalid_argument(error.what());
    }
    if (!document.is_object()) throw std::invalid_argument(fmt::format("a {}, not an object of texts", document.type_name()));

    LanguageTable table;
    table.texts_.reserve(document.size());
    // A null key counts as declared but has no text, so find gives nothing for it while declares
    // says yes. Any other value that is not a text is reported and the key is left out of both
    // lists.
    for (auto& [key, value] : document.items()) {
        if (value.is_string())
            table.texts_.push_back({key, value.get<std::string>()});
        else if (value.is_null())
            table.withoutText_.push_back(key);
        else
            problems.push_back(fmt::format("{}: key \"{}\" holds a {}, not a text", fileName, key, value.type_name()));
    }
    // The object's own order is already by key bytes; sorting again keeps lookups right whatever it is.
    std::sort(table.texts_.begin(), table.texts_.end(),
              [](const LanguageText& a, const LanguageText& b) { return a.key < b.key; });
    std::sort(table.withoutText_.begin(), table.withoutText_.end());
    return table;
}

// The pointer leads into the table, so it is valid only while the table lives unchanged.
const std::string* LanguageTable::find(std::string_view key) const {
    const auto keyBefore = [](const LanguageText& entry, std::string_view wanted) { return entry.key < wanted; };
    const auto found = std::lower_bound(texts_.begin(), texts_.end(), key, keyBefore);
    if (found == texts_.end() || found->key != key) return nullptr;
    return &found->text;
}

bool LanguageTable::declares(std::string_view key) const {
    return find(key) != nullptr || std::binary_search(withoutText_.begin(), withoutText_.end(), key, std::less<>());
}

// The views point into the table's own strings and must not outlive it. Null keys come first, so
// the whole list is not sorted.
std::vector<std::string_view> LanguageTable::declaredKeys() const {
    std::vector<std::string_view> keys(withoutText_.begin(), withoutText_.end());
    for (const auto& entry : texts_) keys.push_back(entry.key);
    return keys;
}

LoadedLanguages loadLanguages(engine::Files& files, std::span<const std::string_view> codes) {
    LoadedLanguages loaded;
    for (const auto code : codes) {
        const auto file = fileOf(code);
        try {
            const auto text = files.readResource(file);
            if (!text) {
                loaded.problems.push_back(fmt::format("{}: no such file", file));
                continue;
            }
            loaded.tables.emplace(code, LanguageTable::parse(*text, file, loaded.problems));
        } catch (const std::exception& error) {
            loaded.problems.push_back(fmt::format("{}: cannot be read: {}", file, error.what()));
        }
    }
    // A key one language declares and another lacks would show nothing in the other.
    for (const auto& [code, table] : loaded.tables) {
        for (const auto& [otherCode, other] : loaded.tables) {
            if (otherCode == code) continue;
            for (const auto key : table.declaredKeys())
                if (!other.declares(key))
                    loaded.problems.push_back(
                        fmt::format("{}: key \"{}\" of {} is missing", fileOf(otherCode), key, fileOf(code)));
        }
    }
    return loaded;
}

std::optional<std::string> translateText(const LanguageTable& table, std::string_view key, const TranslateParams& params) {
    // Parameters after the second are ignored, and a missing one leaves its slot empty, so its
    // mark vanishes from the text. Conversion comes before the lookup, so a bad parameter throws
    // even for an unknown key.
    std::array<std::string, 2> slots;
    for (std::size_t index = 0; index < slots.size() && index < params.size(); ++index)
        slots[index] = parameterText(params[index]);

    const std::string* found = table.find(key);
    if (found == nullptr) return std::nullopt;

    // One pass over the stored text, so that a parameter holding "{2}" is never filled in itself.
    const std::string_view text = *found;
    std::string result;
    result.reserve(text.size() + slots[0].size() + slots[1].size());
    for (std::size_t position = 0; position < text.size();) {
        // The digit picks the slot: '1' gives 0 and '2' gives 1. Filling "{1} of {2}" with 3 and 5
        // gives "3 of 5". Near the end compare uses only the characters left, so it does not read
        // past the text.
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
