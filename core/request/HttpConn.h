#pragma once
// Posts one plug-in-road text (UTF-8 body, header "CLIENT_VERSION") to the OEM entry, the POS
// centre or a given URL, and reports the answer text or a failure to its delegate on the run
// loop of the thread that posted, with a 60-second limit. One HttpConn per request; it keeps
// itself and its delegate alive until it has reported. Certificates are always validated
// (setting "serverCAFile" adds trusted roots).
//
// Only a completed 2xx exchange with a UTF-8 body is a success; any other status, an
// undecodable body, a network error or the time-out reaches didHttpFail.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/request/HttpConnDelegate.h"

namespace cf {
class ReadStream;
}
namespace ns {
class Timer;
}

namespace core {

class HttpConn : public std::enable_shared_from_this<HttpConn> {
  public:
    static constexpr double kTimeoutSeconds = 60;

    static std::shared_ptr<HttpConn> create();
    ~HttpConn();
    HttpConn(const HttpConn&) = delete;
    HttpConn& operator=(const HttpConn&) = delete;

    // To the OEM entry endpoint (setting "oemHost" + "/entry.php"). False, after didHttpFail,
    // when the connection could not be made.
    bool post(const std::string& text);
    // To the POS-centre endpoint (setting "posCenterHost" + "/DAVCenter/index.php").
    bool postTo(const std::string& text);
    bool postWithUrl(const std::string& text, const std::string& url);

    // The time limit ran out: the exchange is cancelled and the delegate told.
    void timeout();

    const std::shared_ptr<HttpConnDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<HttpConnDelegate> d) { delegate_ = std::move(d); }
    const std::string& reqData() const { return reqData_; }
    void setReqData(std::string text) { reqData_ = std::move(text); }

  private:
    HttpConn() = default;
    bool start(const std::string& text, const std::string& url);
    void handleEvent(int event);
    void finish(bool success);
    void cleanUp();

    std::vector<std::uint8_t> receivedData_;
    std::shared_ptr<HttpConnDelegate> delegate_;
    std::string reqData_;
    std::shared_ptr<cf::ReadStream> theConnection_;
    std::shared_ptr<ns::Timer> timeoutTimer_;
    std::shared_ptr<HttpConn> self_;  // alive until reported
    bool reported_ = false;
    bool sawResponse_ = false;
    int status_ = 0;
};

}  // namespace core
