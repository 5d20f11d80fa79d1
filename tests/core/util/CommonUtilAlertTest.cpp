#include <gtest/gtest.h>

#include "core/util/CommonUtil.h"
#include "core/util/StringUtil.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"

using namespace core;

namespace {

class AlertTest : public ::testing::Test {
  protected:
    void SetUp() override { ui::Application::sharedApplication(); }
    void TearDown() override {
        for (auto& a : ui::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    }
    ui::AlertViewDelegate delegate_;  // outlives the alerts it is given to

    static void expectOnlyAlert(const std::string& title, const std::string& message,
                                ui::AlertViewDelegate* delegate = nullptr) {
        const auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        const auto& a = *alerts.front();
        EXPECT_EQ(a.title(), title);
        EXPECT_EQ(a.message(), message);
        EXPECT_EQ(a.delegate(), delegate);
        ASSERT_EQ(a.numberOfButtons(), 1);
        EXPECT_EQ(a.buttonTitleAtIndex(0), "确定");
        EXPECT_EQ(a.cancelButtonIndex(), 0);
    }
};

TEST_F(AlertTest, FailedValidationShowsItsMessage) {
    EXPECT_FALSE(CommonUtil::commonValidate({"1380013800"}, {"^\\d{11}$"}, {"请输入手机号"},
                                            {"请输入正确的手机号"}));
    expectOnlyAlert("提示", "请输入正确的手机号");
}

TEST_F(AlertTest, PassingValidationShowsNothing) {
    EXPECT_TRUE(CommonUtil::commonValidate({"13800138000"}, {"^\\d{11}$"}, {"a"}, {"b"}));
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

TEST_F(AlertTest, CommonAlertWithAndWithoutDelegate) {
    CommonUtil::commonAlert("提示", "网络请求失败");
    expectOnlyAlert("提示", "网络请求失败");
    ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);

    CommonUtil::commonAlert("标题", "内容", &delegate_);
    expectOnlyAlert("标题", "内容", &delegate_);
}

TEST_F(AlertTest, StringAlert) {
    StringUtil::alert("会话已过期");
    expectOnlyAlert("提示", "会话已过期");
}

}  // namespace
