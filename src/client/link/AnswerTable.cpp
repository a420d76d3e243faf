/*
 * Keeps answer handlers by name and runs them under a guard labelled with that name. Registration
 * must come before the first call for a name, since an unknown name just yields false.
 */
#include "client/link/AnswerTable.h"

#include <stdexcept>

#include "client/shell/Guard.h"

namespace client {

void AnswerTable::add(const std::string& name, Handler handler) {
    if (!handler) throw std::logic_error("answer handler \"" + name + "\" is empty");
    auto label = "NetworkClass.responses[\"" + name + "\"]";
    // emplace leaves an existing entry as it is, so the first handler stays when a repeated name
    // throws.
    if (!handlers_.emplace(name, Entry{std::move(label), std::move(handler)}).second)
        throw std::logic_error("answer handler \"" + name + "\" is registered twice");
}

bool AnswerTable::has(const std::string& name) const { return handlers_.find(name) != handlers_.end(); }

std::vector<std::string> AnswerTable::names() const {
    std::vector<std::string> all;
    all.reserve(handlers_.size());
    for (const auto& [name, entry] : handlers_) all.push_back(name);
    return all;
}

bool AnswerTable::call(const std::string& name, nlohmann::json& p) const {
    auto found = handlers_.find(name);
    if (found == handlers_.end()) return false;
    const Entry& entry = found->second;
    guard(entry.label.c_str(), [&] { entry.handler(p); });
    // True means a handler was found, not that it succeeded.
    return true;
}

}  // namespace client
