#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace standin {

// Parses what arrives from the network. Nesting deeper than any real request is refused like text
// that is not JSON (a discarded value), so a crafted body cannot exhaust the stack of the code that
// walks the record afterwards.
nlohmann::json parseBounded(std::string_view text, int maxDepth = 128);

}  // namespace standin
