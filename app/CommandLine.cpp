#include "app/CommandLine.h"

#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"

namespace app {

namespace {

struct Option {
    const char* flag;
    const char* key;
    const char* help;
};

const Option kOptions[] = {
    {"--oem-host", "oemHost", "base URL of the OEM entry (\"/entry.php\" is added)"},
    {"--pos-center-host", "posCenterHost", "base URL of the POS centre"},
    {"--server-ca-file", "serverCAFile", "extra trusted roots (PEM) for the platform servers"},
    {"--app-home", "appHome", "folder of Documents, Library and tmp"},
    {"--screen-height", "screenHeight", "568 or 480 points"},
    {"--bluetooth-backend", "bluetoothBackend", "\"qt\" (BlueZ) or \"sim\" (simulated reader)"},
    {"--system-version", "systemVersion", "phone system version the screens behave as"},
};

}  // namespace

Parsed parse(const std::vector<std::string>& args) {
    Parsed out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            out.help = true;
            continue;
        }
        std::string flag = a, value;
        bool inlineValue = false;
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto next = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                out.error = flag + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (flag == "--settings") {
            if (!next()) return out;
            out.settingsFile = value;
            continue;
        }
        if (flag == "--set") {
            if (!next()) return out;
            const auto eq = value.find('=');
            if (eq == std::string::npos || eq == 0) {
                out.error = "--set needs KEY=VALUE";
                return out;
            }
            out.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
            continue;
        }
        bool known = false;
        for (const Option& o : kOptions) {
            if (flag != o.flag) continue;
            if (!next()) return out;
            out.settings.emplace_back(o.key, value);
            known = true;
            break;
        }
        if (!known) {
            // Qt's own options (for example -platform) pass through.
            if (a.rfind("--", 0) == 0) {
                out.error = "unknown option " + a;
                return out;
            }
        }
    }
    return out;
}

std::string usage(const std::string& program) {
    std::string u = "Usage: " + program +
                    " [options]\n\n"
                    "Starts the merchant point-of-sale application in a window.\n\n"
                    "Settings come from resources/settings.plist, then the user settings file\n"
                    "($POS_SETTINGS_FILE, else <app home>/settings.plist), then POS_<NAME>\n"
                    "environment variables (oemHost -> POS_OEMHOST), then these options:\n\n";
    auto line = [&u](const std::string& flag, const std::string& help) {
        std::string f = "  " + flag;
        if (f.size() < 34) f.resize(34, ' ');
        u += f + help + "\n";
    };
    line("--settings FILE", "user settings file (a plist dictionary)");
    for (const Option& o : kOptions)
        line(std::string(o.flag) + " VALUE", std::string(o.help) + " [" + o.key + "]");
    line("--set KEY=VALUE", "any other setting");
    line("-h, --help", "this text");
    return u;
}

void apply(const Parsed& parsed) {
    if (!parsed.settingsFile.empty()) {
        ::setenv("POS_SETTINGS_FILE", parsed.settingsFile.c_str(), 1);
        ns::Settings::shared().reload();
    }
    for (const auto& [key, value] : parsed.settings) {
        if (key == "appHome") ns::setAppHome(value);
        ns::Settings::shared().set(key, ns::Value(value));
    }
}

}  // namespace app
