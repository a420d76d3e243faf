#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/languages/LanguageTable.h"

namespace client {

// The translator `T` (client/Globals.h): the client's own texts by key, in the language `lang`, which
// is Russian for the whole run. Made once at start-up, never reset; not derived from RootClass. It reads
// every shipped language file from the resources; what is wrong in them goes to the log at warning.
//
//   T->translate("buildingLevel", {buildingName, 5})  ->  "Здание Замок уровень: 5"
//   T->translate("noSuchKey")                          ->  nothing, and no error report
class TranslateClass {
public:
    using Params = languages::TranslateParams;

    // `new`: the translator, or nothing after a reported failure. The options record is not read.
    static std::shared_ptr<TranslateClass> create(const nlohmann::json& params = nullptr);

    // Loads the language files, sets the language and takes its table; the object, or nothing after a
    // reported failure.
    TranslateClass* __construct();
    // Takes the table of `lang` unless it is taken already; reported when its file did not load.
    void addLanguage();
    // The text of `key` with parameters 1 and 2 put in; nothing for a key the language lacks, and
    // nothing (reported) when a parameter cannot be put into a text.
    std::optional<std::string> translate(std::string_view key, const Params& params = {}) const;

    // The language code the screens use to pick the localised fields of the game data ("ru_name").
    const std::string& lang() const { return lang_; }

private:
    TranslateClass() = default;

    std::string lang_;
    std::map<std::string, languages::LanguageTable, std::less<>> loaded_;
    std::map<std::string, const languages::LanguageTable*, std::less<>> languages_;
};

// The one way to a text: `T`'s text of `key` with parameters 1 and 2 put in, and empty text where `T`
// gives nothing (a key the language lacks, or a reported failure). Before `T` is made (only tests
// that make none) the key itself, so a screen built there still reads.
//
//   translate("buildingLevel", {name, 5})   ->  "Здание Замок уровень: 5"
std::string translate(std::string_view key, const TranslateClass::Params& params = {});

// Marks a literal text key kept in a table for a later `translate`, so the check of the language
// files finds it: `const char* titles[] = {textKey("availableUnits"), …}`.
constexpr const char* textKey(const char* key) { return key; }

// A game-data record's name in the current language, its field "<lang>_name" ("ru_name"): the text,
// a number as its text, "" when the record has none. `gameDescription` reads "<lang>_desc" alike.
std::string gameName(const nlohmann::json& record);
std::string gameDescription(const nlohmann::json& record);
// The same name added to the end of `out`, without a text of its own (a plate drawn every frame).
void appendGameName(std::string& out, const nlohmann::json& record);

}  // namespace client
