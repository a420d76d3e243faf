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
// is Russian for the whole run. Made once at start-up, never reset; not derived from RootClass.
//
//   T->translate("buildingLevel", {buildingName, 5})  ->  "Здание Замок уровень: 5"
//   T->translate("noSuchKey")                          ->  nothing, and no error report
class TranslateClass {
public:
    using Params = languages::TranslateParams;

    // `new`: the translator, or nothing after a reported failure. The options record is not read.
    static std::shared_ptr<TranslateClass> create(const nlohmann::json& params = nullptr);

    // Sets the language and loads its table; the object, or nothing after a reported failure.
    TranslateClass* __construct();
    // Loads the table of `lang` unless it is loaded already.
    void addLanguage();
    // The text of `key` with parameters 1 and 2 put in; nothing for a key the language lacks, and
    // nothing (reported) when a parameter cannot be put into a text.
    std::optional<std::string> translate(std::string_view key, const Params& params = {}) const;

    // The language code the screens use to pick the localised fields of the game data ("ru_name").
    const std::string& lang() const { return lang_; }

private:
    TranslateClass() = default;

    std::string lang_;
    std::map<std::string, languages::LanguageTable, std::less<>> languages_;
};

}  // namespace client
