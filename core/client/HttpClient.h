#pragma once
// Posts a request envelope to the OEM entry and hands the parsed answer to a completion block,
// with an optional progress overlay. Made for one request and dropped after sending: the
// blocks keep what they need.

#include <functional>
#include <memory>
#include <string>

#include "http/FormDataRequest.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/View.h"
#include "widgets/ProgressHUD.h"

namespace core {

// A prepared request: target, method, headers and body.
struct URLRequest {
    std::string url;
    std::string method;
    std::vector<std::pair<std::string, std::string>> headers;
    ns::Data body;
};

class HttpClient : public widgets::ProgressHUDDelegate {
  public:
    using SuccessBlock = std::function<void(const ns::Value&)>;
    using FailureBlock = std::function<void()>;

    // In block mode the answer is parsed and a successful one goes to succ; a transport failure
    // shows "网络请求失败". Without block mode nobody hears the answer. failed and delegate are
    // not used.
    void httpRequest(const ns::Dictionary& envelope, ui::View* hudView, bool showHUD, bool isBlock,
                     SuccessBlock succ, FailureBlock failed, void* delegate);

    void showHUD(const std::string& label, ui::View* view,
                 const std::shared_ptr<widgets::ProgressHUD>& hud);
    static void hideHUD(http::HTTPRequest& request);
    using widgets::ProgressHUDDelegate::hudWasHidden;
    bool hudWasHidden(widgets::ProgressHUD* hud) override;
    void cancelRequest();

    static URLRequest multipartRequestWithURL(const std::string& url, const std::string& method,
                                              const ns::Dictionary& dataDictionary);
    // Sends a multipart post synchronously; a transport error shows "发送请求失败" and answers nil.
    static ns::Value http_request_api(const ns::Dictionary& dict);

    std::shared_ptr<http::FormDataRequest> httpReq() const { return httpReq_; }

  private:
    std::shared_ptr<http::FormDataRequest> httpReq_;
};

}  // namespace core
