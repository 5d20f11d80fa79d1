#pragma once
// Receives the outcome of one plug-in-road request; the request text handed back lets a screen
// tell its requests apart. Exactly one of the two is called per request.

#include <string>

namespace core {

class HttpConnDelegate {
  public:
    virtual ~HttpConnDelegate() = default;
    virtual void didHttpSucc(const std::string& reqData, const std::string& responseData) = 0;
    virtual void didHttpFail(const std::string& reqData) = 0;
};

}  // namespace core
