#include "platform/foundation/Paths.h"

namespace ns {

void setAppHome(const std::string&) {}
std::string appHome() { return {}; }
std::string documentsDirectory() { return {}; }
std::string libraryDirectory() { return {}; }
std::string cachesDirectory() { return {}; }
std::string temporaryDirectory() { return {}; }
std::string bundleDirectory() { return {}; }
std::string pathForResource(std::string_view, std::string_view) { return {}; }
std::string appendPathComponent(std::string_view base, std::string_view c) {
    return std::string(base) + "/" + std::string(c);
}
std::string lastPathComponent(std::string_view path) { return std::string(path); }
bool fileExists(const std::string&, bool*) { return false; }
bool createDirectories(const std::string&) { return false; }
bool removeItem(const std::string&) { return false; }
bool moveItem(const std::string&, const std::string&) { return false; }
std::optional<std::uint64_t> fileSize(const std::string&) { return std::nullopt; }
std::vector<std::string> contentsOfDirectory(const std::string&) { return {}; }
std::optional<Data> readFile(const std::string&) { return std::nullopt; }
std::optional<std::string> readTextFile(const std::string&) { return std::nullopt; }
bool writeFileAtomically(const std::string&, const void*, std::size_t) { return false; }
bool writeFileAtomically(const std::string& p, const Data& d) {
    return writeFileAtomically(p, d.data(), d.size());
}
bool writeFileAtomically(const std::string& p, std::string_view t) {
    return writeFileAtomically(p, t.data(), t.size());
}
bool appendToFile(const std::string&, const void*, std::size_t) { return false; }

}  // namespace ns
