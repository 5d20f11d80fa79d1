#pragma once
// The application's command line: settings given as options win over the settings files and
// the environment.

#include <string>
#include <vector>

namespace app {

struct Parsed {
    bool help = false;
    std::string error;  // not empty: the line could not be used
    // Settings to apply, in order, as key and text value.
    std::vector<std::pair<std::string, std::string>> settings;
    // A settings file named on the line (read before everything else).
    std::string settingsFile;
};

Parsed parse(const std::vector<std::string>& args);
std::string usage(const std::string& program);
// Puts the parsed settings in place (the settings file first, then each option).
void apply(const Parsed& parsed);

}  // namespace app
