#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// A structure-aware mutation for inputs that are JSON text after `prefixBytes` leading bytes: parse,
// change one value the way a server could (a field the code reads set to an edge number, a text, a
// list, a map, null; an entry removed, added or copied elsewhere), write it back. Byte mutations
// rarely keep JSON valid or hit a field name; this makes the handlers' own reads the target. Falls
// back to libFuzzer's byte mutation for text that is no JSON and for the calls beyond `structuralPercent`.
size_t mutateJsonInput(uint8_t* data, size_t size, size_t maxSize, unsigned seed, size_t prefixBytes,
                       unsigned structuralPercent);

// The same for inputs that start with a name and a newline ("endProgress\n{…}"): the JSON after the
// newline is mutated, and one call in eight puts another of `names` in front instead.
size_t mutateNamedJsonInput(uint8_t* data, size_t size, size_t maxSize, unsigned seed, unsigned structuralPercent,
                            const std::vector<std::string>& names);

// The first line (up to and with its newline) replaced by `line` and a newline; a byte mutation when
// the input has no newline or the result would not fit.
size_t replaceFirstLine(uint8_t* data, size_t size, size_t maxSize, const std::string& line);

}  // namespace fuzz

// A target includes this once to use the mutator: FUZZ_JSON_MUTATOR(1, 75) for one leading byte and a
// structural change in three calls of four. A parse and a dump per call is what it costs.
#define FUZZ_JSON_MUTATOR(prefixBytes, structuralPercent)                                                        \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) { \
        return fuzz::mutateJsonInput(data, size, maxSize, seed, (prefixBytes), (structuralPercent)); \
    }
