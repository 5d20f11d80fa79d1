#include "platform/system/Keychain.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/foundation/LazyLibrary.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"

namespace sys {

namespace {

std::mutex gMutex;

const SecretSchema* schema() {
    static const SecretSchema s = {"com.tolvane.pos.Secret",
                                   SECRET_SCHEMA_NONE,
                                   {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"NULL", SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

// libsecret's functions, taken from the library when the Secret Service is first used; glib's
// g_error_free comes through it, from the glib it links.
struct SecretLibrary {
    decltype(&::secret_password_store_sync) storeSync = nullptr;
    decltype(&::secret_password_lookup_sync) lookupSync = nullptr;
    decltype(&::secret_password_clear_sync) clearSync = nullptr;
    decltype(&::secret_password_free) passwordFree = nullptr;
    decltype(&::g_error_free) errorFree = nullptr;
    bool available = false;
};

const SecretLibrary& secretLibrary() {
    static const SecretLibrary table = [] {
        static ns::LazyLibrary library({"libsecret-1.so.0"});
        SecretLibrary t;
        t.available = library.resolve("secret_password_store_sync", t.storeSync) &&
                      library.resolve("secret_password_lookup_sync", t.lookupSync) &&
                      library.resolve("secret_password_clear_sync", t.clearSync) &&
                      library.resolve("secret_password_free", t.passwordFree) &&
                      library.resolve("g_error_free", t.errorFree);
        if (!t.available)
            std::fprintf(stderr, "keychain: %s; using the file store\n", library.error().c_str());
        return t;
    }();
    return table;
}

// The Secret Service is used only when a session bus is there, the setting allows it and
// libsecret can be loaded.
bool useSecretService() {
    if (ns::Settings::shared().string("keychainBackend") == "file") return false;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus && secretLibrary().available;
}

std::string itemKey(const std::string& service, const std::string& account) {
    return service + "\x1f" + account;
}

ns::Dictionary loadFile() {
    ns::Value v = ns::Plist::read(Keychain::filePath());
    if (const auto* d = v.dictionary()) return *d;
    return {};
}

bool storeFile(const ns::Dictionary& d) {
    std::string path = Keychain::filePath();
    std::string dir = path.substr(0, path.rfind('/'));
    if (!ns::createDirectories(dir)) return false;
    ::chmod(dir.c_str(), 0700);
    if (!ns::Plist::write(path, ns::Value(d))) return false;
    return ::chmod(path.c_str(), 0600) == 0;
}

}  // namespace

Keychain& Keychain::shared() {
    static Keychain k;
    return k;
}

std::string Keychain::filePath() {
    return ns::appendPathComponent(ns::libraryDirectory(), "Keychain/secrets.plist");
}

bool Keychain::setSecret(const std::string& service, const std::string& account,
                         const std::string& secret) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (useSecretService()) {
        GError* error = nullptr;
        gboolean ok = secretLibrary().storeSync(
            schema(), SECRET_COLLECTION_DEFAULT, "Tolvane POS", secret.c_str(), nullptr, &error,
            "service", service.c_str(), "account", account.c_str(), nullptr);
        if (error) secretLibrary().errorFree(error);
        if (ok) return true;
    }
    ns::Dictionary d = loadFile();
    d.set(itemKey(service, account), secret);
    return storeFile(d);
}

std::optional<std::string> Keychain::secret(const std::string& service,
                                            const std::string& account) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (useSecretService()) {
        GError* error = nullptr;
        gchar* pw =
            secretLibrary().lookupSync(schema(), nullptr, &error, "service", service.c_str(),
                                       "account", account.c_str(), nullptr);
        if (error) secretLibrary().errorFree(error);
        if (pw) {
            std::string out(pw);
            secretLibrary().passwordFree(pw);
            return out;
        }
    }
    ns::Dictionary d = loadFile();
    const ns::Value& v = d[itemKey(service, account)];
    if (v.isString()) return v.str();
    return std::nullopt;
}

bool Keychain::removeSecret(const std::string& service, const std::string& account) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (useSecretService()) {
        GError* error = nullptr;
        secretLibrary().clearSync(schema(), nullptr, &error, "service", service.c_str(), "account",
                                  account.c_str(), nullptr);
        if (error) secretLibrary().errorFree(error);
    }
    ns::Dictionary d = loadFile();
    if (d.remove(itemKey(service, account))) return storeFile(d);
    return true;
}

}  // namespace sys
