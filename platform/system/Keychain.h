#pragma once
// Secrets (password hashes, credentials) kept outside user defaults and plists: in the Secret
// Service when one runs, else in a file only the user can read.

#include <optional>
#include <string>

namespace sys {

class Keychain {
  public:
    static Keychain& shared();

    bool setSecret(const std::string& service, const std::string& account,
                   const std::string& secret);
    std::optional<std::string> secret(const std::string& service, const std::string& account);
    bool removeSecret(const std::string& service, const std::string& account);

    // The file store: <app home>/Library/Keychain/secrets.plist.
    static std::string filePath();
};

}  // namespace sys
