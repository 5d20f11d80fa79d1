#pragma once
// Receives the outcome of one plug-in-road request; the request text handed back lets a screen
// tell its requests apart. Exactly one of the two is called per request.

#include <memory>
#include <string>

namespace core {

class HttpConnDelegate {
  public:
    virtual ~HttpConnDelegate() = default;
    virtual void didHttpSucc(const std::string& reqData, const std::string& responseData) = 0;
    virtual void didHttpFail(const std::string& reqData) = 0;
};

// Hands a request's outcome to a screen only while the screen is still alive: the request may
// outlive it.
template <class Screen>
class ScreenReceiver : public HttpConnDelegate {
  public:
    ScreenReceiver(std::weak_ptr<void> owner, Screen* screen)
        : owner_(std::move(owner)), screen_(screen) {}
    void didHttpSucc(const std::string& req, const std::string& response) override {
        if (auto alive = owner_.lock()) screen_->didHttpSucc(req, response);
    }
    void didHttpFail(const std::string& req) override {
        if (auto alive = owner_.lock()) screen_->didHttpFail(req);
    }

  private:
    std::weak_ptr<void> owner_;
    Screen* screen_;
};

}  // namespace core
