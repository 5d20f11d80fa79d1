#pragma once
// One styled piece of a marked-up text, and the markup reading that produces the plain text and
// the pieces. Positions and lengths count UTF-16 units, like the platform's strings.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace widgets {

class RichLabelComponent {
  public:
    RichLabelComponent() = default;
    RichLabelComponent(std::optional<std::string> componentText, std::string tag,
                       std::map<std::string, std::string> componentAttributes, int at)
        : text(std::move(componentText)),
          tagLabel(std::move(tag)),
          attributes(std::move(componentAttributes)),
          position(at) {}

    static std::shared_ptr<RichLabelComponent> componentWithString(
        const std::string& text, const std::string& tag,
        const std::map<std::string, std::string>& attributes);
    static std::shared_ptr<RichLabelComponent> componentWithTag(
        const std::string& tag, int position, const std::map<std::string, std::string>& attributes);

    // "text: ..., position: ..., tag: ..., attributes: ..."
    std::string description() const;

    // None until the closing tag is seen.
    std::optional<std::string> text;
    std::string tagLabel;
    std::map<std::string, std::string> attributes;
    int position = 0;
    int componentIndex = 0;
};

using RichLabelComponentPtr = std::shared_ptr<RichLabelComponent>;

struct Extracted {
    std::string plainText;
    std::vector<RichLabelComponentPtr> components;
};

// Tags removed, paragraph tags replaced, "&lt;" / "&gt;" decoded; one component per opening tag.
Extracted extractTextStyle(const std::string& text, const std::string& paragraphReplacement);
// Removes only the tags whose names are not listed; no decoding, no paragraph replacement.
Extracted parseValidTags(const std::string& text, const std::vector<std::string>& validTags);
// The text cut into pieces around web addresses ("http..." up to the next space).
std::vector<std::string> urlComponents(const std::string& text);

}  // namespace widgets
