#include "core/client/HttpClient.h"

#include <ctime>

#include "core/client/JsonParse.h"
#include "core/request/OemEntry.h"
#include "core/util/NewUUID.h"
#include "core/util/StringUtil.h"
#include "platform/foundation/Settings.h"

using namespace http;
using namespace widgets;

namespace core {

namespace {

void removeOverlay(ProgressHUD* hud) {
    if (hud) hud->removeFromSuperview();
}

}  // namespace

void HttpClient::httpRequest(const ns::Dictionary& envelope, ui::View* hudView, bool showHUD,
                             bool isBlock, SuccessBlock succ, FailureBlock, void*) {
    httpReq_ = FormDataRequest::requestWithURL(OemEntry::url());
    for (const auto& [key, value] : envelope) httpReq_->addPostValue(value, key);
    if (isBlock) {
        std::weak_ptr<FormDataRequest> weak = httpReq_;
        httpReq_->setCompletionBlock([weak, succ] {
            auto r = weak.lock();
            if (!r) return;
            hideHUD(*r);
            std::optional<JsonParseError> error;
            const ns::Value answer =
                JsonParse().jsonParse(r->responseData().value_or(ns::Data{}), &error);
            if (!error && succ) succ(answer);
        });
        httpReq_->setFailedBlock([weak] {
            if (auto r = weak.lock()) hideHUD(*r);
            StringUtil::alert("网络请求失败");
        });
    }
    OemEntry::applyTransportSettings(*httpReq_);
    httpReq_->startAsynchronous();
    if (showHUD && hudView) {
        auto hud = ProgressHUD::initWithView(hudView);
        if (hud) {
            httpReq_->setHud(hud);
            this->showHUD("数据加载中，请稍候...", hudView, hud);
        }
    }
}

void HttpClient::showHUD(const std::string& label, ui::View* view,
                         const std::shared_ptr<ProgressHUD>& hud) {
    if (!view || !hud) return;
    view->addSubview(hud);
    hud->setLabelText(label);
    hud->show(true);
}

void HttpClient::hideHUD(HTTPRequest& request) {
    auto hud = std::static_pointer_cast<ProgressHUD>(request.hud());
    if (!hud) return;
    hud->hide(true);
    removeOverlay(hud.get());
    request.setHud(nullptr);
}

bool HttpClient::hudWasHidden(ProgressHUD* hud) {
    removeOverlay(hud);
    return true;
}

void HttpClient::cancelRequest() {
    if (!httpReq_) return;
    httpReq_->clearDelegatesAndCancel();
    httpReq_->setCompletionBlock({});
    httpReq_->setFailedBlock({});
}

URLRequest HttpClient::multipartRequestWithURL(const std::string& url, const std::string& method,
                                               const ns::Dictionary& dataDictionary) {
    URLRequest out;
    out.url = url;
    out.method = method;
    const std::string boundary = "BOUNDARY-" +
                                 std::to_string(static_cast<long>(std::time(nullptr))) + "-" +
                                 NewUUID::makeUUIDString();
    out.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
    std::string body = "--" + boundary + "\r\n";
    bool first = true;
    for (const auto& [key, value] : dataDictionary) {
        if (!first) body += "\r\n--" + boundary + "\r\n";
        first = false;
        body += "Content-Disposition: form-data; name=\"" + key + "\"\r\n\r\n";
        body += value.stringValue();
    }
    body += "\r\n--" + boundary + "--\r\n";
    out.body.assign(body.begin(), body.end());
    return out;
}

ns::Value HttpClient::http_request_api(const ns::Dictionary& dict) {
    const URLRequest prepared = multipartRequestWithURL(OemEntry::url(), "POST", dict);
    auto r = HTTPRequest::requestWithURL(prepared.url);
    r->setRequestMethod(prepared.method);
    for (const auto& [name, value] : prepared.headers) r->addRequestHeader(name, value);
    r->setPostBody(prepared.body);
    OemEntry::applyTransportSettings(*r);
    r->startSynchronous();
    if (r->error()) {
        StringUtil::alert("发送请求失败");
        return ns::Value();
    }
    std::optional<JsonParseError> error;
    return JsonParse().jsonParse(r->responseData().value_or(ns::Data{}), &error);
}

}  // namespace core
