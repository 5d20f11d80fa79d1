#pragma once
// The photo screens' fixtures (the photo folder's and the urgent settlement's): the shared
// merchant screen fixture with the merchant's name set, and for the photo sets numbered upload
// answers.

#include <functional>
#include <string>

#include "core/session/Global.h"
#include "tests/support/screens/MerchantScreenFixture.h"

namespace testsupport {

class PhotoScreenFixture : public MerchantScreenFixture {
  protected:
    void SetUp() override {
        MerchantScreenFixture::SetUp();
        core::Global::setLoginName("张三");
    }
};

class PhotoSetFixture : public PhotoScreenFixture {
  protected:
    // Uploads answer with handles "H1", "H2", ...; refused while refuse() says so.
    void answerUploads(std::function<bool(const PlatformRequest&)> refuse = {}) {
        server_.on("新升级码_提额", [this, refuse](const PlatformRequest& r) {
            if (refuse && refuse(r))
                return PlatformReply::json(ns::Dictionary{{"@请求响应码", "9999"},
                                                          {"@请求响应描述", "照片模糊"},
                                                          {"@请求类型", "新升级码_提额"}});
            return PlatformReply::json(
                ns::Dictionary{{"@请求响应码", "0000"},
                               {"@请求类型", "新升级码_提额"},
                               {"@photoFlag", "H" + std::to_string(++handles_)}});
        });
    }
    int handles_ = 0;
};

}  // namespace testsupport
