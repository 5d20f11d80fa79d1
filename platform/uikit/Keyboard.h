#pragma once
// The on-screen keyboard shown under the first responder: 216 points at the bottom of its
// window, with keys for the field's keyboard type. A key types exactly as a typed character
// does (through the field's delegate); it keeps nothing of what was typed.

#include <string>
#include <vector>

namespace ui {

class View;

class Keyboard {
  public:
    // The keyboard's view while it is up, else nullptr.
    static View* view();
    // A key shown now by name: the character it types ("a", "7", "@"), or one of "shift",
    // "delete", "return", "hide", "space", "letters", "numbers", "symbols" (the page keys).
    static View* key(const std::string& name);
    // The names of the keys shown now, row by row.
    static std::vector<std::string> keyNames();
    // The title a key shows (the return key's follows the field's return key type).
    static std::string keyTitle(const std::string& name);
};

}  // namespace ui
