// Every text key the client names literally must be in the language files: the Russian one gives its
// text, the English one gives it too or declares it null. A missing key shows nothing (or the key)
// on screen, which no screen test would notice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/SourceText.h"
#include "support/BuildPaths.h"

namespace {

using support::readFile;
using support::withoutComments;

struct KeyUse {
    std::string key;
    std::string where;  // file:line
    bool operator==(const KeyUse&) const = default;
};

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The literal keys of the calls `name(…)` in `source`: every string literal of the first argument,
// so both arms of `translate(kind == "1" ? "a" : "b")` count (not its condition), unless the argument joins texts with `+`
// (a family such as "reportsTile" + type, whose members the game data decides).
void collectCalls(std::string_view source, std::string_view name, std::string_view file, std::vector<KeyUse>& uses) {
    for (size_t at = source.find(name); at != std::string_view::npos; at = source.find(name, at + 1)) {
        if (at > 0 && identifierChar(source[at - 1])) continue;
        size_t i = at + name.size();
        while (i < source.size() && source[i] == ' ') ++i;
        if (i >= source.size() || source[i] != '(') continue;
        std::vector<std::string> literals;
        bool joined = false;
        size_t conditionStart = 0;  // literals of a ?:'s condition are no keys
        int depth = 0;
        for (++i; i < source.size(); ++i) {
            const char c = source[i];
            if (c == '"') {
                std::string literal;
                for (++i; i < source.size() && source[i] != '"'; ++i) {
                    if (source[i] == '\\') ++i;
                    literal += source[i];
                }
                literals.push_back(literal);
            } else if (c == '\'') {
                for (++i; i < source.size() && source[i] != '\''; ++i)
                    if (source[i] == '\\') ++i;
            } else if (c == '(' || c == '{' || c == '[') {
                ++depth;
            } else if (c == ')' || c == '}' || c == ']') {
                if (depth-- == 0) break;
            } else if (c == ',' && depth == 0) {
                break;
            } else if (c == '+' && depth == 0) {
                joined = true;
            } else if (c == ':' && i + 1 < source.size() && source[i + 1] == ':') {
                ++i;  // a scope, as in ids::queue::marches
            } else if (c == ':' && depth == 0) {
                conditionStart = literals.size();  // what follows may be a nested condition
            } else if (c == '?' && depth == 0) {
                literals.erase(literals.begin() + static_cast<std::ptrdiff_t>(conditionStart), literals.end());
            }
        }
        if (joined) continue;
        const auto line = 1 + std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        for (auto& literal : literals) uses.push_back({literal, std::string(file) + ":" + std::to_string(line)});
    }
}

// The one translation call, the translator's own, and `textKey`, which marks a key kept in a table for
// a later call. The server link asks for its texts through the shell port (`text`).
std::vector<KeyUse> literalTextKeys(std::string_view source, std::string_view file, bool linkFile) {
    const std::string code = withoutComments(source);
    std::vector<KeyUse> uses;
    for (std::string_view name : {"translate", "textKey"}) collectCalls(code, name, file, uses);
    if (linkFile) collectCalls(code, "text", file, uses);
    return uses;
}

TEST(TextKeys, TheCollectorFindsLiteralKeysAndSkipsFamiliesAndComments) {
    struct Case {
        const char* source;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {R"(x = translate("ok");)", {"ok"}},
        {R"(T->translate("buildingLevel", {name, 5}))", {"buildingLevel"}},
        {R"(translate(kind == "1" ? "fullQueueMarchQuestion" : "fullQueueOthersQuestion"))",
         {"fullQueueMarchQuestion", "fullQueueOthersQuestion"}},
        {R"(translate(t == ids::process::march ? "a" : t == "4" ? "b" : "c"))", {"a", "b", "c"}},
        {R"(translate("reportsTile" + type); translate(std::string("progressTypeMainDesc") + type))", {}},
        {R"(translate(label); translate(key, {"notAKey"}))", {}},
        {R"(// translate("commented")
            /* translate("blocked") */ translate("kept"))",
         {"kept"}},
        {R"(url = "https://x"; translate("after:"))", {"after:"}},
        {R"(const char* titles[] = {textKey("availableUnits"), textKey("helpUnits")};)", {"availableUnits", "helpUnits"}},
        {R"(retranslate("no"); translateText(table, "no"); T->translate("yes"))", {"yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<std::string> keys;
        for (const auto& use : literalTextKeys(c.source, "f.cpp", false)) keys.push_back(use.key);
        EXPECT_EQ(keys, c.keys);
    }
    EXPECT_EQ(literalTextKeys("a\nb(text(\"networkError\"))", "link.cpp", true),
              (std::vector<KeyUse>{{"networkError", "link.cpp:2"}}));
    EXPECT_TRUE(literalTextKeys(R"(node->text("x"))", "hud.cpp", false).empty());
}

TEST(TextKeys, EveryLiteralKeyOfTheClientIsInTheLanguageFiles) {
    const std::filesystem::path sources = support::paths::clientSources();
    const std::filesystem::path languages = std::filesystem::path(support::paths::gameData()).parent_path() / "languages";
    const auto ru = nlohmann::json::parse(readFile(languages / "ru.json"));
    const auto en = nlohmann::json::parse(readFile(languages / "en.json"));

    std::vector<KeyUse> uses;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const auto relative = std::filesystem::relative(entry.path(), sources);
        const bool link = *relative.begin() == "link";
        for (auto& use : literalTextKeys(readFile(entry.path()), relative.string(), link)) uses.push_back(use);
    }
    ASSERT_GT(uses.size(), 100u) << "the collector found almost nothing in " << sources;

    std::vector<std::string> missing;
    for (const auto& use : uses) {
        const auto text = ru.find(use.key);
        if (text == ru.end() || !text->is_string()) missing.push_back(use.where + ": \"" + use.key + "\" has no Russian text");
        if (!en.contains(use.key)) missing.push_back(use.where + ": \"" + use.key + "\" is neither in en.json nor null there");
    }
    EXPECT_THAT(missing, ::testing::IsEmpty());
}

}  // namespace
