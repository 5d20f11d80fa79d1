#pragma once
// Private to the screen layer: the plug-ins loaded on first use (the web page engine, the
// camera), searched next to the program, in the installed library folder, then in the build's.

#include <string>

namespace ui::detail {

// The named entry point of the plug-in file, or null (told once on standard error).
void* pluginEntry(const std::string& file, const char* entry);

}  // namespace ui::detail
