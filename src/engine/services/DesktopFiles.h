#pragma once
#include "engine/services/BackgroundWrites.h"
#include "engine/services/Files.h"

namespace engine {

// Files on the local disk. The documents directory is created (owner-only) when missing; its files
// are written owner-only too, since they hold the player's settings and purchase log.
class DesktopFiles final : public Files {
public:
    // Empty paths take the defaults below.
    DesktopFiles(std::filesystem::path documents, std::filesystem::path resources);

    // $XDG_DATA_HOME/brenvale, or ~/.local/share/brenvale (XDG_DATA_HOME must be absolute to count).
    static std::filesystem::path defaultDocumentsDirectory();
    // The assets the build was made with.
    static std::filesystem::path defaultResourceDirectory();

    std::optional<std::string> readFile(std::string_view name) override;
    std::optional<std::string> readFirstLine(std::string_view name) override;
    void writeFileAtomic(std::string_view name, std::string_view text) override;
    // On a worker thread of its own; dropping the files waits for the writes already asked for.
    void writeFileAtomicLater(EventLoop& loop, std::string name, std::function<std::string()> produce,
                              WriteDone done) override;
    void appendLine(std::string_view name, std::string_view line) override;
    bool exists(std::string_view name) override;
    bool remove(std::string_view name) override;

    std::optional<std::string> readResource(std::string_view path) override;
    std::filesystem::path resourcePath(std::string_view path) const override;

    // Removes what writes killed before their rename left of the client's own documents (a start-up
    // step: nothing may be writing then). Each removal is logged.
    void removeInterruptedWrites();

    std::filesystem::path documentsDirectory() const override { return documents_; }
    std::filesystem::path resourceDirectory() const override { return resources_; }

private:
    std::filesystem::path document(std::string_view name) const;

    std::filesystem::path documents_;
    std::filesystem::path resources_;
    BackgroundWrites background_;  // last: its destructor finishes writes that use the paths above
};

}  // namespace engine
