#include "photos/CancelledPhotoReport.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/session/Global.h"
#include "platform/foundation/Dispatch.h"

using namespace core;

namespace photos {

namespace {

std::vector<std::shared_ptr<CancelledPhotoReport>>& inFlight() {
    static std::vector<std::shared_ptr<CancelledPhotoReport>> reports;
    return reports;
}

}  // namespace

CancelledPhotoReport::CancelledPhotoReport() { setHttpResponse_Delegate(this); }

bool CancelledPhotoReport::send() {
    const std::string order = Global::getOrderIdTXStr();
    if (order.empty()) return false;
    auto report = std::make_shared<CancelledPhotoReport>();
    inFlight().push_back(report);
    ns::Dictionary dict{{"type", kQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@提现订单号", order},
                        {"schema", "oem_personal"}};
    report->req_HTTP_Asynchronous(report->requestConnForReturnDict(dict, kQuery));
    return true;
}

std::size_t CancelledPhotoReport::pending() { return inFlight().size(); }

void CancelledPhotoReport::onApiSucess(const ns::Dictionary&, const ns::Dictionary&) { finished(); }

void CancelledPhotoReport::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    finished();
}

void CancelledPhotoReport::finished() {
    // Released after the answer's delivery has returned, never inside it.
    const CancelledPhotoReport* self = this;
    ns::mainQueue().async([self] {
        auto& reports = inFlight();
        reports.erase(std::remove_if(reports.begin(), reports.end(),
                                     [self](const auto& r) { return r.get() == self; }),
                      reports.end());
    });
}

}  // namespace photos
