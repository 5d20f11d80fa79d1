#pragma once
// The application's folders and small file helpers.
//
// Everything lives under one app home: ns::setAppHome(), else the setting "appHome", else
// $POS_APP_HOME, else $XDG_DATA_HOME/tolvane-pos or ~/.local/share/tolvane-pos. Documents,
// Library, Library/Caches and tmp sit beneath it and are created (mode 0700) when asked for.
// The bundle is the repository's resources/ folder unless the setting "bundleDir" or
// $POS_BUNDLE_DIR names another.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace ns {

// Chooses the app home for this process (tests use a fresh temporary folder). "" forgets it.
void setAppHome(const std::string& path);
std::string appHome();
std::string documentsDirectory();
std::string libraryDirectory();
std::string cachesDirectory();
std::string temporaryDirectory();
std::string bundleDirectory();
// "<bundle>/<name>.<type>" when that file exists, else "" (type may be empty).
std::string pathForResource(std::string_view name, std::string_view type);

// Joins two path parts with exactly one "/" between them.
std::string appendPathComponent(std::string_view base, std::string_view component);
std::string lastPathComponent(std::string_view path);

bool fileExists(const std::string& path, bool* isDirectory = nullptr);
// Creates the folder and any missing parents, new ones with mode 0700.
bool createDirectories(const std::string& path);
// Removes a file or a folder with everything in it; true when nothing is left.
bool removeItem(const std::string& path);
bool moveItem(const std::string& from, const std::string& to);
std::optional<std::uint64_t> fileSize(const std::string& path);
// Names in a folder (no "." or ".."), sorted; empty when the folder cannot be read.
std::vector<std::string> contentsOfDirectory(const std::string& path);

std::optional<Data> readFile(const std::string& path);
std::optional<std::string> readTextFile(const std::string& path);
// Writes through a temporary file in the same folder and renames it over the target, so a
// reader sees either the old or the new content. Mode 0600 for new files.
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size);
bool writeFileAtomically(const std::string& path, const Data& data);
bool writeFileAtomically(const std::string& path, std::string_view text);
bool appendToFile(const std::string& path, const void* bytes, std::size_t size);

}  // namespace ns
