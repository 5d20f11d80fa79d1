#include "platform/cfnetwork/HeaderFields.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace cf {

namespace detail {
namespace {
constexpr std::size_t kKeptNodes = 64;
constexpr std::size_t kKeptRoom = 256;  // a node's two strings together

std::vector<HeaderFields::node_type>& keptNodes() {
    thread_local std::vector<HeaderFields::node_type> nodes;
    return nodes;
}
}  // namespace

HeaderFields::node_type takeField(std::string_view name, std::string_view value) {
    auto& kept = keptNodes();
    if (kept.empty()) {
        HeaderFields one;
        one.emplace(name, value);
        return one.extract(one.begin());
    }
    HeaderFields::node_type node = std::move(kept.back());
    kept.pop_back();
    node.key().assign(name);
    node.mapped().assign(value);
    return node;
}

void recycleFields(HeaderFields& fields) {
    auto& kept = keptNodes();
    while (!fields.empty() && kept.size() < kKeptNodes) {
        HeaderFields::node_type node = fields.extract(fields.begin());
        if (node.key().capacity() + node.mapped().capacity() <= kKeptRoom) {
            if (kept.capacity() == 0) kept.reserve(kKeptNodes);
            kept.push_back(std::move(node));
        }
    }
    fields.clear();
}
}  // namespace detail

std::string lowercase(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(detail::foldCase(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace cf
