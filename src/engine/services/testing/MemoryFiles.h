#pragma once
#include <map>
#include <string>

#include "engine/services/Files.h"

namespace engine {

// Files held in memory, with the same name rules as the disk. Tests fill `documents` and
// `resources` directly and read them back; `failWrites` makes every write throw, as a full disk would.
class MemoryFiles final : public Files {
public:
    std::map<std::string, std::string, std::less<>> documents;
    std::map<std::string, std::string, std::less<>> resources;
    bool failWrites = false;
    int writeCount = 0;

    std::optional<std::string> readFile(std::string_view name) override;
    void writeFileAtomic(std::string_view name, std::string_view text) override;
    void appendLine(std::string_view name, std::string_view line) override;
    bool exists(std::string_view name) override;
    bool remove(std::string_view name) override;

    std::optional<std::string> readResource(std::string_view path) override;
    std::filesystem::path resourcePath(std::string_view path) const override;

    std::filesystem::path documentsDirectory() const override { return "/memory/documents"; }
    std::filesystem::path resourceDirectory() const override { return "/memory/resources"; }

private:
    void checkWritable();
};

}  // namespace engine
