/*
 * Finds the app's home and bundle folders through a chain of fallbacks and provides file helpers
 * on top of POSIX calls and std::filesystem. The folder getters build on appHome(), which consults
 * the override, then the settings, then the environment, and asking for one of these folders also
 * tries to create it. The one piece of shared state is the override, guarded by a mutex. Helpers
 * that can fail report it through false, an empty result or nullopt.
 */
#include "platform/foundation/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/foundation/Settings.h"

#ifndef POS_DEFAULT_BUNDLE_DIR
// The last resort of bundleBeforeSettings(); a build can define it to name a folder.
#define POS_DEFAULT_BUNDLE_DIR ""
#endif

namespace ns {

namespace {

std::mutex gHomeMutex;
std::string gAppHome;  // guarded by gHomeMutex

std::string env(const char* name) {
    // getenv() answers null for an unset variable, so callers see unset and empty as the same
    // thing.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string executableDirectory() {
    std::error_code ec;
    // On Linux this link points at the running program's file, whatever the working directory or
    // argv say.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

bool isDirectory(const std::string& path) {
    // stat() follows links, so a link to a folder counts as a folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder beneath the app home, created on first use.
std::string homeFolder(std::string_view relative) {
    std::string path = appendPathComponent(appHome(), relative);
    createDirectories(path);
    return path;
}

bool writeAll(int fd, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const char*>(bytes);
    while (size > 0) {
        // write() may take fewer bytes than asked. If 4 of 10 are taken, p moves on by 4 and the
        // loop writes the remaining 6; a call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Used while settings load, so neither may consult the settings.
namespace paths_internal {

// Works out the path without creating the folder; appHome() does that.
std::string appHomeBeforeSettings() {
    {
        std::lock_guard lock(gHomeMutex);
        if (!gAppHome.empty()) return gAppHome;
    }
    std::string home = env("POS_APP_HOME");
    if (!home.empty()) return home;
    std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty()) return appendPathComponent(xdg, "tolvane-pos");
    std::string user = env("HOME");
    if (user.empty()) user = "/tmp";
    return appendPathComponent(user, ".local/share/tolvane-pos");
}

std::string bundleBeforeSettings() {
    std::string dir = env("POS_BUNDLE_DIR");
    if (!dir.empty()) return dir;
    std::string source = env("POS_SOURCE_DIR");
    // The source folder counts if it really has a resources folder, whereas POS_BUNDLE_DIR above
    // is taken as given.
    if (!source.empty() && isDirectory(appendPathComponent(source, "resources")))
        return appendPathComponent(source, "resources");
    std::string exeDir = executableDirectory();
    if (!exeDir.empty()) {
        // For a program at /opt/app/bin/pos, exeDir is /opt/app/bin and the candidate is
        // /opt/app/resources.
        std::string beside =
            appendPathComponent(std::filesystem::path(exeDir).parent_path().string(), "resources");
        if (isDirectory(beside)) return beside;
    }
    return POS_DEFAULT_BUNDLE_DIR;
}

}  // namespace paths_internal

void setAppHome(const std::string& path) {
    std::lock_guard lock(gHomeMutex);
    gAppHome = path;
}

std::string appHome() {
    std::string home;
    {
        // The lock is dropped before the settings are consulted: loading them may call
        // appHomeBeforeSettings(), which takes the same non-recursive mutex and would deadlock.
        std::lock_guard lock(gHomeMutex);
        home = gAppHome;
    }
    if (home.empty()) home = Settings::shared().string("appHome");
    if (home.empty()) home = paths_internal::appHomeBeforeSettings();
    createDirectories(home);
    return home;
}

std::string documentsDirectory() { return homeFolder("Documents"); }
std::string libraryDirectory() { return homeFolder("Library"); }
std::string cachesDirectory() { return homeFolder("Library/Caches"); }
std::string temporaryDirectory() { return homeFolder("tmp"); }

std::string bundleDirectory() {
    std::string dir = Settings::shared().string("bundleDir");
    return dir.empty() ? paths_internal::bundleBeforeSettings() : dir;
}

std::string pathForResource(std::string_view name, std::string_view type) {
    std::string file(name);
    if (!type.empty()) {
        file += '.';
        file += type;
    }
    // Any ".." is refused, which keeps the name from climbing out of the bundle but also rules out
    // a file called "a..b".
    if (file.empty() || file.find("..") != std::string::npos) return {};
    std::string path = appendPathComponent(bundleDirectory(), file);
    return fileExists(path) ? path : std::string();
}

// "a/" and "/b" give "a/b"; an empty component returns the base unchanged; an empty base returns
// the component without its leading slashes, so "/b" becomes the relative "b".
std::string appendPathComponent(std::string_view base, std::string_view component) {
    std::string out(base);
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    if (component.empty()) return out;
    if (out.empty()) return std::string(component);
    if (out.back() != '/') out += '/';
    out += component;
    return out;
}

std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // Trailing slashes are gone by now, so "/a/b/" gives "b". The root "/" is returned as it is
    // instead of as an empty name.
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos || path.size() == 1) return std::string(path);
    return std::string(path.substr(slash + 1));
}

bool fileExists(const std::string& path, bool* isDir) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    // Written just when the path exists; otherwise the caller's variable keeps its value.
    if (isDir) *isDir = S_ISDIR(st.st_mode);
    return true;
}

bool createDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 passes over a leading slash. For "/a/b" the rounds handle "/a"
        // and then, with pos at npos, the whole path, after which the loop ends.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is accepted because another process may create the folder between the test and
        // this call. If a plain file is in the way, the closing isDirectory() test catches it at
        // the end of the path.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

bool removeItem(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    struct stat st {};
    // Success means that nothing is left, so a path that was missing from the start also answers
    // true. lstat() sees a link even when its target is gone.
    return ::lstat(path.c_str(), &st) != 0;
}

bool moveItem(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return false;
    if (::lstat(to.c_str(), &st) == 0) return false;  // never replaces, like the platform
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    // EXDEV means that the two paths are on different file systems, where rename() cannot work.
    // The item is then copied and the source removed, and a failed copy is cleared away with the
    // source left in place.
    if (errno != EXDEV) return false;
    std::error_code ec;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
    if (ec) {
        std::filesystem::remove_all(to, ec);
        return false;
    }
    return removeItem(from);
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    struct stat st {};
    // Folders, devices and pipes have no size here, which readFile() relies on to turn them away.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::vector<std::string> contentsOfDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // increment(ec) reports a read error where ++ would throw; the loop then stops with the names
    // collected so far.
    for (auto it = std::filesystem::directory_iterator(path, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Data> readFile(const std::string& path) {
    // Checked before opening because a stream can open a folder on Linux, and opening a pipe could
    // block.
    if (!fileSize(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> readTextFile(const std::string& path) {
    auto data = readFile(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size) {
    if (path.empty() || path.back() == '/') return false;
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    // The temporary file sits beside its target since rename() replaces a file atomically within
    // one file system. For "/x/a.txt" the template is "/x/.a.txt.XXXXXX".
    std::string tmpl = appendPathComponent(dir, "." + lastPathComponent(path) + ".XXXXXX");
    // mkstemp() overwrites the X's in place, so it needs a writable buffer ending in a null byte.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());  // mode 0600
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep its mode
    // The data is flushed before the rename, so that a crash does not leave the target's name on
    // content that had not reached the disk.
    bool ok = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    // close() stands on the left so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(name.data(), path.c_str()) == 0;
    // Up to the rename the target is untouched, so a failure costs no more than the temporary
    // file.
    if (!ok) ::unlink(name.data());
    return ok;
}

bool writeFileAtomically(const std::string& path, const Data& data) {
    return writeFileAtomically(path, data.data(), data.size());
}

bool writeFileAtomically(const std::string& path, std::string_view text) {
    return writeFileAtomically(path, text.data(), text.size());
}

bool appendToFile(const std::string& path, const void* bytes, std::size_t size) {
    // With O_APPEND each write goes to the current end of the file, even if someone else has
    // extended it since it was opened. The mode applies just to a newly created file.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes, size);
    return (::close(fd) == 0) && ok;
}

}  // namespace ns
