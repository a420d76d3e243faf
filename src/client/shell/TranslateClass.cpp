/*
 * Loads the language tables, selects Russian and looks texts up by key. `loaded_` owns the tables,
 * while `languages_` holds pointers into it for the languages taken into use, so `loaded_` must
 * not be replaced while those pointers are in use. The free functions work through the global `T`
 * and supply fallbacks when it is absent or finds nothing.
 */
#include "client/shell/TranslateClass.h"

#include <stdexcept>

#include <fmt/core.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

std::shared_ptr<TranslateClass> TranslateClass::create(const nlohmann::json&) {
    // The constructor is private, so `std::make_shared` cannot be used here.
    std::shared_ptr<TranslateClass> object(new TranslateClass());
    if (object->__construct() == nullptr) return nullptr;
    return object;
}

TranslateClass* TranslateClass::__construct() {
    return guard("TranslateClass:__construct", [&] {
        auto loaded = languages::loadLanguages(files());
        for (const auto& problem : loaded.problems) engine::Log::warning("language files: {}", problem);
        loaded_ = std::move(loaded.tables);
        lang_ = "ru";
        // Reads `lang_`, so it must follow the assignment. It has its own guard: a missing table
        // is reported there and this method still returns the object.
        addLanguage();
        return this;
    });
}

void TranslateClass::addLanguage() {
    guard("TranslateClass:addLanguage", [&] {
        if (languages_.contains(lang_)) return;
        const auto table = loaded_.find(lang_);
        if (table == loaded_.end()) throw std::runtime_error(fmt::format("no language table \"languages.{}\"", lang_));
        // Elements of a `std::map` keep their address when others are added, so the stored pointer
        // stays valid.
        languages_.emplace(lang_, &table->second);
    });
}

std::optional<std::string> TranslateClass::translate(std::string_view key, const Params& params) const {
    return guard("TranslateClass:translate", [&] {
        const auto table = languages_.find(lang_);
        if (table == languages_.end()) throw std::runtime_error(fmt::format("language \"{}\" is not loaded", lang_));
        return languages::translateText(*table->second, key, params);
    });
}

std::string translate(std::string_view key, const TranslateClass::Params& params) {
    if (!T) return std::string(key);
    return T->translate(key, params).value_or("");
}

namespace {
// The record's field for the player's language ("ru_name"), or nullptr.
const nlohmann::json* localised(const nlohmann::json& record, std::string_view suffix) {
    if (!record.is_object()) return nullptr;
    // Joins language and suffix into the field name: "ru" and "_name" give "ru_name". Without a
    // translator "ru" is assumed.
    const auto found = record.find((T ? T->lang() : std::string("ru")) + std::string(suffix));
    return found == record.end() ? nullptr : &*found;
}
std::string localisedField(const nlohmann::json& record, std::string_view suffix) {
    const nlohmann::json* field = localised(record, suffix);
    return field ? engine::records::idText(*field) : std::string();
}
}  // namespace

std::string gameName(const nlohmann::json& record) { return localisedField(record, "_name"); }
void appendGameName(std::string& out, const nlohmann::json& record) {
    const nlohmann::json* field = localised(record, "_name");
    // A string is appended straight from the record by reference, with no temporary copy; other
    // values are converted first, and a missing field leaves `out` unchanged.
    if (field && field->is_string())
        out += field->get_ref<const std::string&>();
    else if (field)
        out += engine::records::idText(*field);
}
std::string gameDescription(const nlohmann::json& record) { return localisedField(record, "_desc"); }

}  // namespace client
