#include "platform/foundation/Plist.h"

namespace ns {

Value Plist::read(const std::string&) { return Value(); }
Value Plist::parse(const void*, std::size_t) { return Value(); }
std::optional<std::string> Plist::toXML(const Value&) { return std::nullopt; }
bool Plist::write(const std::string&, const Value&) { return false; }

}  // namespace ns
