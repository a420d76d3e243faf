#pragma once
#include "engine/services/testing/MemoryFiles.h"

namespace support {

// Copies the shipped language files ("languages/ru.json", ...) from the source tree's assets into
// the resources of `files`, where the translator reads them.
void addShippedLanguageFiles(engine::MemoryFiles& files);

}  // namespace support
