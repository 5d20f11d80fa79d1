#include "core/request/OemEntry.h"

#include "http/HTTPRequest.h"
#include "platform/foundation/Settings.h"

namespace core {

std::string OemEntry::url() { return ns::Settings::shared().string("oemHost") + "/entry.php"; }

void OemEntry::applyTransportSettings(http::HTTPRequest& request) {
    request.setTimeOutSeconds(kTimeOutSeconds);
    // The platform's certificate is checked like any other; a test or private CA is a setting.
    request.setValidatesSecureCertificate(true);
    const std::string ca = ns::Settings::shared().string("serverCAFile");
    if (!ca.empty()) request.setCAFile(ca);
}

}  // namespace core
