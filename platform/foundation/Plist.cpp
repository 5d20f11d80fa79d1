/*
 * Converts between Value trees and property lists, leaving the file formats to libplist. Reading
 * turns bytes into a tree of library nodes, which fromNode() copies recursively into a Value;
 * writing builds nodes with toNode(), renders them as XML and replaces the target file atomically.
 * The library's tree is freed once the result has been copied out, so results do not point into
 * it. Input that cannot be parsed gives an empty Value, and a value without a plist form yields
 * nullopt or false before any file is touched.
 */
#include "platform/foundation/Plist.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/foundation/Paths.h"

namespace ns {

namespace {

// libplist keeps dates as seconds since 2001-01-01.
constexpr double kSince1970To2001 = 978307200.0;

// plist_t is a plain void pointer, which delete cannot free, so the owning pointer needs this
// deleter.
struct PlistFree {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Borrows the node and copies its content; the caller keeps ownership of the tree.
Value fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            // The library keeps every integer in 64 bits; plists carry signed numbers.
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // The bits are reinterpreted as signed: a node with all 64 bits set reads as -1.
            return Value(static_cast<long long>(static_cast<std::int64_t>(u)));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            const char* s = plist_get_string_ptr(node, nullptr);
            return Value(std::string(s ? s : ""));
        }
        case PLIST_DATA: {
            uint64_t len = 0;
            const char* p = plist_get_data_ptr(node, &len);
            return Value(Data(p, p + len));
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Seconds 10 and microseconds 500000 become 978307210.5 seconds since 1970.
            return Value(Date{kSince1970To2001 + sec + usec / 1e6});
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            // A UID becomes an ordinary unsigned number, so writing the Value out again produces
            // an integer node.
            return Value(static_cast<unsigned long long>(u));
        }
        case PLIST_ARRAY: {
            Array a;
            const uint32_t n = plist_array_get_size(node);
            a.reserve(n);
            // The items still belong to the array node and must not be freed one by one.
            for (uint32_t i = 0; i < n; ++i) a.push_back(fromNode(plist_array_get_item(node, i)));
            return Value(std::move(a));
        }
        case PLIST_DICT: {
            Dictionary d;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t val = nullptr;
                plist_dict_next_item(node, it, &key, &val);
                // A null value marks the end of the dictionary. The key is a copy owned by this
                // loop, so it is freed on this path as well as after each entry; the iterator is
                // freed once at the end.
                if (!val) {
                    free(key);
                    break;
                }
                d.set(key ? std::string(key) : std::string(), fromNode(val));
                free(key);
            }
            free(it);
            return Value(std::move(d));
        }
        default:
            return Value();
    }
}

// Null when the value (or something in it) has no plist form.
plist_t toNode(const Value& v) {
    // Each case dereferences just the accessor that matches its kind, which is what makes the
    // unchecked * valid.
    switch (v.kind()) {
        case Value::Kind::Bool:
            return plist_new_bool(*v.boolean() ? 1 : 0);
        case Value::Kind::Signed:
            // The cast keeps the bit pattern, so -1 is stored with all bits set and fromNode()
            // turns it back into -1.
            return plist_new_uint(static_cast<uint64_t>(*v.signedNumber()));
        case Value::Kind::Unsigned:
            // Written as a signed number by the library: refuse what would come back negative.
            if (*v.unsignedNumber() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return nullptr;
            return plist_new_uint(*v.unsignedNumber());
        case Value::Kind::Double:
            return plist_new_real(*v.doubleNumber());
        case Value::Kind::String:
            return plist_new_string(v.str().c_str());
        case Value::Kind::Data:
            return plist_new_data(reinterpret_cast<const char*>(v.data()->data()),
                                  v.data()->size());
        case Value::Kind::Date: {
            double since2001 = v.date()->secondsSince1970 - kSince1970To2001;
            // floor() instead of truncation keeps the fraction from going negative before 2001:
            // -0.25 becomes second -1 plus 750000 microseconds.
            double sec = std::floor(since2001);
            // The library takes 32-bit seconds, about 68 years either side of 2001. Dates beyond
            // that are refused because the cast below could not represent them.
            if (sec < std::numeric_limits<int32_t>::min() ||
                sec > std::numeric_limits<int32_t>::max())
                return nullptr;
            int32_t usec = static_cast<int32_t>(std::lround((since2001 - sec) * 1e6));
            // Rounding can fill up a whole second: 5.9999996 gives 1000000 microseconds, which is
            // carried over to become second 6 and 0 microseconds.
            if (usec >= 1000000) {
                sec += 1;
                usec -= 1000000;
            }
            return plist_new_date(static_cast<int32_t>(sec), usec);
        }
        case Value::Kind::Array: {
            plist_t a = plist_new_array();
            for (const Value& item : *v.array()) {
                plist_t n = toNode(item);
                if (!n) {
                    // One item without a plist form fails the whole array. Freeing the array also
                    // frees the items already appended, since appending hands them over.
                    plist_free(a);
                    return nullptr;
                }
                plist_array_append_item(a, n);
            }
            return a;
        }
        case Value::Kind::Dictionary: {
            plist_t d = plist_new_dict();
            for (const auto& [key, item] : *v.dictionary()) {
                plist_t n = toNode(item);
                if (!n) {
                    plist_free(d);
                    return nullptr;
                }
                // The dictionary takes over n but copies the key, so the pointer into the Value's
                // own string need not outlive the call.
                plist_dict_set_item(d, key.c_str(), n);
            }
            return d;
        }
        default:  // nil, null, decimal
            return nullptr;
    }
}

}  // namespace

Value Plist::parse(const void* bytes, std::size_t size) {
    // The library takes a 32-bit length, and a larger size would be cut short by the cast below.
    if (!bytes || size == 0 || size > std::numeric_limits<uint32_t>::max()) return Value();
    plist_t root = nullptr;
    plist_from_memory(static_cast<const char*>(bytes), static_cast<uint32_t>(size), &root);
    if (!root) return Value();
    PlistPtr hold(root);
    return fromNode(root);
}

Value Plist::read(const std::string& path) {
    auto data = readFile(path);
    if (!data) return Value();
    return parse(*data);
}

std::optional<std::string> Plist::toXML(const Value& value) {
    plist_t root = toNode(value);
    if (!root) return std::nullopt;
    PlistPtr hold(root);
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(root, &xml, &len);
    if (!xml) return std::nullopt;
    // Copied by length before the library's buffer is released with its own function.
    std::string out(xml, len);
    plist_to_xml_free(xml);
    return out;
}

bool Plist::write(const std::string& path, const Value& value) {
    auto xml = toXML(value);
    // Without XML the write is skipped, so an existing file keeps its content.
    return xml && writeFileAtomically(path, std::string_view(*xml));
}

}  // namespace ns
