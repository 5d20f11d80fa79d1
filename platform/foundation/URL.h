#pragma once
// URLs: parsing, parts and resolution of relative references.

#include <memory>
#include <string>
#include <string_view>

namespace ns {

class URL {
  public:
    URL();  // an invalid (empty) URL
    ~URL();
    URL(const URL& o);
    URL(URL&& o) noexcept;
    URL& operator=(const URL& o);
    URL& operator=(URL&& o) noexcept;

    // Invalid when the text is not a URL.
    static URL URLWithString(std::string_view text);
    // Resolves text against base (as a browser does); a full URL text stands on its own.
    static URL URLWithString(std::string_view text, const URL& base);
    static URL fileURLWithPath(std::string_view path);

    bool isValid() const;
    bool isFileURL() const;
    std::string scheme() const;
    std::string host() const;
    int port() const;  // -1 when none is given
    std::string path() const;
    std::string query() const;     // without "?"
    std::string fragment() const;  // without "#"
    std::string user() const;
    std::string password() const;
    std::string absoluteString() const;
    std::string lastPathComponent() const;

    bool operator==(const URL& o) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace ns
