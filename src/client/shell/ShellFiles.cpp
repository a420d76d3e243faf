/*
 * Forwards the shell's file and browser calls to the platform's services and keeps no state of its
 * own.
 */
#include "client/shell/ShellFiles.h"

#include <stdexcept>

#include "client/Platform.h"
#include "engine/services/Browser.h"
#include "engine/services/Files.h"

namespace client::shellfiles {

std::optional<std::string> readDocumentLine(const std::string& name) { return files().readFirstLine(name); }

std::optional<std::string> readResourceLine(const std::string& name) { return files().readResourceFirstLine(name); }

void writeDocument(const std::string& name, const std::string& text) { files().writeFileAtomic(name, text); }

void openUrl(const std::string& url) {
    // Tested first because the next line dereferences the pointer; both failures throw, so a
    // normal return means the browser accepted the address.
    if (platform().browser == nullptr) throw std::runtime_error("no browser on this platform");
    if (!platform().browser->openUrl(url)) throw std::runtime_error("the page address was refused");
}

}  // namespace client::shellfiles
