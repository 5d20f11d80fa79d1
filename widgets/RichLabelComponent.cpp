/*
 * Turns tagged text into plain text plus a list of components, and cuts text into pieces around
 * web addresses. Both tag readers keep two UTF-16 buffers: a Scanner finds the tags in the
 * untouched input, while a working copy, w, has them taken out. A component's position is
 * therefore an index into w as it stood at that step, not into the input. Text is converted from
 * UTF-8 on entry and results are converted back, so all searching and cutting counts UTF-16 units.
 */
#include "widgets/RichLabelComponent.h"

#include <algorithm>

#include "platform/foundation/Strings.h"

namespace widgets {

namespace {

using U16 = std::u16string;

bool isBlankUnit(char16_t c) { return ns::isWhitespaceOrNewline(c); }

char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// The length test comes first so that s[at + i] stays in range. Folding covers A to Z alone; other
// letters must match exactly.
bool equalsIgnoringCase(const U16& s, std::size_t at, const U16& needle) {
    if (at + needle.size() > s.size()) return false;
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (asciiLower(s[at + i]) != asciiLower(needle[i])) return false;
    return true;
}

// Replaces, ignoring case, the occurrences of needle that lie inside [from, to).
void replaceInRangeIgnoringCase(U16& s, const U16& needle, const U16& with, std::size_t from,
                                std::size_t to) {
    // An empty needle would match at every index, and with an empty replacement i would never
    // advance.
    if (needle.empty()) return;
    to = std::min(to, s.size());
    std::size_t i = std::min(from, s.size());
    while (i + needle.size() <= to) {
        if (equalsIgnoringCase(s, i, needle)) {
            s.replace(i, needle.size(), with);
            // Stepping over the inserted text keeps it from being searched again. The limit then
            // shifts by the change in length: replacing "<p>" by one unit in [0, 3) moves to from
            // 3 to 1, so the loop ends before text that lay outside the range.
            i += with.size();
            to = to + with.size() - needle.size();
        } else {
            ++i;
        }
    }
}

void replaceAll(U16& s, const U16& from, const U16& to) {
    std::size_t i = 0;
    while ((i = s.find(from, i)) != U16::npos) {
        s.replace(i, from.size(), to);
        i += to.size();
    }
}

// The length is signed so that a difference of two positions can be negative; that gives an empty
// string instead of wrapping to a huge count. A length past the end is cut to what is left.
U16 clampedSub(const U16& s, std::size_t from, long length) {
    if (from >= s.size() || length <= 0) return U16();
    return s.substr(from, std::min<std::size_t>(std::size_t(length), s.size() - from));
}

// A reading position over a text that (optionally) skips blanks before each step.
struct Scanner {
    const U16& s;
    bool skipBlanks;
    std::size_t pos = 0;

    void skip() {
        if (skipBlanks)
            while (pos < s.size() && isBlankUnit(s[pos])) ++pos;
    }
    // Looks past blanks without moving pos, so a text with nothing but trailing blanks left counts
    // as finished.
    bool atEnd() const {
        std::size_t p = pos;
        if (skipBlanks)
            while (p < s.size() && isBlankUnit(s[p])) ++p;
        return p >= s.size();
    }
    // Reads up to (not including) stop or to the end; false when nothing was read.
    bool scanUpTo(const U16& stop, U16* out) {
        // Skipped blanks are not part of the result, and pos stays after them even when the call
        // returns false.
        skip();
        std::size_t start = pos;
        std::size_t found = s.find(stop, pos);
        std::size_t end = found == U16::npos ? s.size() : found;
        if (end == start) return false;
        if (out) *out = s.substr(start, end - start);
        pos = end;
        return true;
    }
    bool at(const U16& text) const { return s.compare(pos, text.size(), text) == 0; }
};

// From a "<" to the next ">" (or the end); the scanner stops on the ">".
bool nextTag(Scanner& sc, U16* tag) {
    // The result is ignored because false only means that the scanner already stands on "<" or at
    // the end; the next test tells these apart. Without a closing ">", the tag runs to the end of
    // the text.
    sc.scanUpTo(u"<", nullptr);
    if (sc.pos >= sc.s.size() || sc.s[sc.pos] != u'<') return false;
    std::size_t gt = sc.s.find(u'>', sc.pos);
    std::size_t end = gt == U16::npos ? sc.s.size() : gt;
    *tag = sc.s.substr(sc.pos, end - sc.pos);
    sc.pos = end;
    return true;
}

// Gives at least one piece, even for an empty string, so callers may read pieces[0]. Two
// separators in a row give an empty piece between them.
std::vector<U16> splitOn(const U16& s, char16_t sep) {
    std::vector<U16> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t i = s.find(sep, start);
        if (i == U16::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, i - start));
        start = i + 1;
    }
}

bool isPunctuation(char16_t c) {
    static const U16 marks = u"!\"#%&'()*,-./:;?@[\\]_{}，。！？、；：“”‘’（）《》【】…";
    return marks.find(c) != U16::npos;
}

}  // namespace

std::shared_ptr<RichLabelComponent> RichLabelComponent::componentWithString(
    const std::string& text, const std::string& tag,
    const std::map<std::string, std::string>& attributes) {
    return std::make_shared<RichLabelComponent>(text, tag, attributes, 0);
}

std::shared_ptr<RichLabelComponent> RichLabelComponent::componentWithTag(
    const std::string& tag, int position, const std::map<std::string, std::string>& attributes) {
    // The missing text marks the component as still open, which is what extractTextStyle looks for
    // at a closing tag.
    return std::make_shared<RichLabelComponent>(std::nullopt, tag, attributes, position);
}

std::string RichLabelComponent::description() const {
    std::string d = "text: " + text.value_or("(null)") + ", position: " + std::to_string(position);
    if (!tagLabel.empty()) d += ", tag: " + tagLabel;
    if (!attributes.empty()) {
        d += ", attributes: {";
        bool first = true;
        for (const auto& [k, v] : attributes) {
            d += (first ? "" : "; ") + k + " = " + v;
            first = false;
        }
        d += "}";
    }
    return d;
}

// For "<b>hi</b>", the opening tag is found at 0 and removed, leaving "hi</b>" and an open
// component at 0. The closing tag is then found at 2 and removed, and the component's text becomes
// w[0, 2), "hi".
Extracted extractTextStyle(const std::string& text, const std::string& paragraphReplacement) {
    const U16 t16 = ns::toUtf16(text);
    const U16 paragraph = ns::toUtf16(paragraphReplacement);
    U16 w = t16;
    Extracted out;
    std::size_t last = 0;
    Scanner sc{t16, true};
    while (!sc.atEnd()) {
        U16 tag;
        bool hasTag = nextTag(sc, &tag);
        U16 delimiter = tag + u">";
        std::size_t position = hasTag ? w.find(delimiter) : U16::npos;
        if (position != U16::npos) {
            // A prefix test, so "<p>" and "<p class=x>" both become the paragraph text, and so
            // does any other name starting with p. "</p>" starts with "</" and is simply removed.
            bool isParagraph = delimiter.compare(0, 2, u"<p") == 0;
            replaceInRangeIgnoringCase(w, delimiter, isParagraph ? paragraph : U16(), last,
                                       position + delimiter.size());
        }
        replaceAll(w, u"&lt;", u"<");
        replaceAll(w, u"&gt;", u">");
        if (position == U16::npos) continue;
        if (tag.compare(0, 2, u"</") == 0) {
            std::string name = ns::toUtf8(tag.substr(2));
            // Searching from the back closes the innermost open component of that name first. A
            // component whose closing tag never comes keeps no text.
            for (auto it = out.components.rbegin(); it != out.components.rend(); ++it) {
                RichLabelComponent& c = **it;
                if (c.text || c.tagLabel != name) continue;
                c.text =
                    ns::toUtf8(clampedSub(w, std::size_t(c.position), long(position) - c.position));
                break;
            }
        } else {
            std::vector<U16> pieces = splitOn(tag.substr(1), u' ');
            std::map<std::string, std::string> attributes;
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                // Only the first "=" separates, so "href=a?b=c" keeps the value "a?b=c". Pieces
                // without "=" are dropped.
                std::size_t eq = pieces[i].find(u'=');
                if (eq == U16::npos) continue;
                attributes[ns::toUtf8(pieces[i].substr(0, eq))] =
                    ns::toUtf8(pieces[i].substr(eq + 1));
            }
            out.components.push_back(RichLabelComponent::componentWithTag(
                ns::toUtf8(pieces[0]), int(position), attributes));
        }
        last = position;
    }
    out.plainText = ns::toUtf8(w);
    return out;
}

// A component here is the run of text before a removed tag, carrying the attributes of the tag
// removed before it. "<b>hi</b>" with no listed names gives an empty run at 0, then "hi" at 0 with
// the label "b" and the attributes of "<b>". Text after the last removed tag gets no component.
Extracted parseValidTags(const std::string& text, const std::vector<std::string>& validTags) {
    const U16 t16 = ns::toUtf16(text);
    U16 w = t16;
    Extracted out;
    std::size_t last = 0;
    std::map<std::string, std::string> previousAttributes;
    Scanner sc{t16, true};
    while (!sc.atEnd()) {
        U16 tag;
        if (!nextTag(sc, &tag)) continue;
        bool closing = tag.compare(0, 2, u"</") == 0;
        std::string name;
        std::map<std::string, std::string> attributes;
        if (closing) {
            name = ns::toUtf8(tag.substr(2));
        } else {
            std::vector<U16> pieces = splitOn(tag.substr(1), u' ');
            name = ns::toUtf8(pieces[0]);
            for (std::size_t i = 1; i < pieces.size(); ++i) {
                // Exactly two parts are required, so unlike in extractTextStyle a value that
                // itself contains "=" is dropped.
                std::vector<U16> kv = splitOn(pieces[i], u'=');
                if (kv.size() == 2) attributes[ns::toUtf8(kv[0])] = ns::toUtf8(kv[1]);
            }
        }
        // A listed tag stays in w as literal text and leaves last and previousAttributes alone, so
        // the current run continues across it.
        if (std::find(validTags.begin(), validTags.end(), name) != validTags.end()) continue;
        U16 delimiter = tag + u">";
        std::size_t position = w.find(delimiter);
        if (position == U16::npos) continue;
        out.components.push_back(std::make_shared<RichLabelComponent>(
            ns::toUtf8(clampedSub(w, last, long(position) - long(last))), closing ? name : "",
            previousAttributes, int(last)));
        replaceInRangeIgnoringCase(w, delimiter, U16(), last, w.size());
        last = position;
        previousAttributes = attributes;
    }
    out.plainText = ns::toUtf8(w);
    return out;
}

// Blanks are kept, so the pieces retain the spacing. "see httpx, ok" gives "see ", "httpx" and ",
// ok".
std::vector<std::string> urlComponents(const std::string& text) {
    const U16 t16 = ns::toUtf16(text);
    std::vector<std::string> pieces;
    Scanner sc{t16, false};
    while (!sc.atEnd()) {
        U16 piece;
        if (sc.at(u"http")) {
            if (sc.scanUpTo(u" ", &piece))
                pieces.push_back(ns::toUtf8(piece));
            else
                ++sc.pos;  // a lone space: step over it
            continue;
        }
        if (sc.scanUpTo(u"http", &piece)) pieces.push_back(ns::toUtf8(piece));
        if (sc.atEnd()) break;
        U16 address;
        if (!sc.scanUpTo(u" ", &address)) continue;
        // One trailing mark is taken off the address, and stepping pos back by one makes that mark
        // the start of the next piece instead of losing it.
        if (!address.empty() && isPunctuation(address.back())) {
            address.pop_back();
            --sc.pos;
        }
        pieces.push_back(ns::toUtf8(address));
    }
    return pieces;
}

}  // namespace widgets
