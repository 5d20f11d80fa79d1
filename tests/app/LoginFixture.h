#pragma once
// A login screen at the root of a navigation stack in the driver's window.

#include <memory>

#include "app/LoginViewController.h"
#include "tests/app/AppTestSupport.h"

namespace apptest {

class LoginFixture : public AppFixture {
  protected:
    void releaseScreens() override {
        login_.reset();
        nav_.reset();
    }
    void open() {
        login_ = std::make_shared<app::LoginViewController>();
        showAtRoot(login_);
        driver_.processEvents();
    }
    // Skips the version check: the web-address table is already there.
    void haveWebAddresses() {
        core::Global::setWebAddressArray(
            ns::Value(ns::Dictionary{{"常见问题地址3", "https://faq"}}));
    }
    static ns::Dictionary row(ns::Value i, ns::Value r, ns::Value s, ns::Value p) {
        return ns::Dictionary{{"信息补全标识", i},
                              {"实名认证标识", r},
                              {"注册签字标识", s},
                              {"自拍照_身份证号审核标识", p},
                              {"绑定个数", "2"}};
    }
    static ns::Dictionary loginAnswer(ns::Array rows) {
        return ns::Dictionary{{"@请求响应描述", "登录成功"},
                              {"@返回手机号", "13800138000"},
                              {"@返回用户编号", "10001"},
                              {"@访问凭证", "credential-1"},
                              {"@返回身份证号", "110101199001011234"},
                              {"@返回姓名", "张三"},
                              {"@审核标识", "1"},
                              {"@@结果集1", std::move(rows)}};
    }

    std::shared_ptr<app::LoginViewController> login_;
};

}  // namespace apptest
