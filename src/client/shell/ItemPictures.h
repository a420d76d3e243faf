#pragma once
#include <optional>
#include <string>

// Picture paths built from values the server sends, kept inside the resource directory.
namespace client::pictures {

// `folder` + name + ".png" when the name is a plain file name (letters, digits, '_', '-', '.', at
// most 64 characters, no ".."); otherwise nothing.
std::optional<std::string> inFolder(const std::string& folder, const std::string& name);
// A whole relative path under "images/" from the game data: plain names joined by '/', ending ".png".
std::optional<std::string> wholePath(const std::string& path);
// `folder` + name + ".png", or the folder's placeholder after a report under `label`.
std::string inFolderOrPlaceholder(const char* label, const std::string& folder, const std::string& name);

}  // namespace client::pictures
