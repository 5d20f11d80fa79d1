#include "core/screens/ScreenRegistry.h"
#include "photos/TakePhotoForBusinessViewController.h"
#include "photos/TakePhotoForLeasViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"
#include "photos/TakePhotoHomeViewController.h"
#include "records/XSEDViewController.h"
#include "tests/support/screens/PhotoScreenFixture.h"

using namespace photos;
using namespace records;

namespace {

using testsupport::PhotoScreenFixture;

class PhotoChoiceTest : public PhotoScreenFixture {
  protected:
    void SetUp() override {
        PhotoScreenFixture::SetUp();
        core::ScreenRegistry::setClass<XSEDViewController>(core::ScreenName::LimitsQuery);
    }
};

TEST_F(PhotoChoiceTest, PhotoKindOpensTheSetWithOrWithoutLicence) {
    auto home = std::make_shared<TakePhotoHomeViewController>();
    home->setInfoDict(ns::Dictionary{{"businessNumber", "B-1"}});
    push(home);
    driver_.saveScreenshot("photos-choose-kind");
    ASSERT_TRUE(driver_.tapTag(TakePhotoHomeViewController::kWithLicenceTag));
    auto* business =
        dynamic_cast<TakePhotoForBusinessViewController*>(nav_->topViewController().get());
    ASSERT_NE(business, nullptr);
    EXPECT_EQ(business->infoDict().get("businessNumber").str(), "B-1");
    nav_->popViewControllerAnimated(false);
    driver_.processEvents();
    ASSERT_TRUE(driver_.tapTag(TakePhotoHomeViewController::kWithoutLicenceTag));
    EXPECT_TRUE(dynamic_cast<TakePhotoForLeasViewController*>(nav_->topViewController().get()));
}

TEST_F(PhotoChoiceTest, UserTypeOpensTheFormsByTagAndGoesBackByTheMarker) {
    std::vector<std::pair<int, ns::Dictionary>> opened;
    const std::pair<int, core::ScreenName> forms[] = {
        {TakePhotoHomeNewViewController::kLicenceTag, core::ScreenName::LicenceInfoForm},
        {TakePhotoHomeNewViewController::kEnterpriseTag, core::ScreenName::EnterpriseInfoForm},
        {TakePhotoHomeNewViewController::kPersonalTag, core::ScreenName::PersonalInfoForm}};
    for (const auto& [tag, name] : forms)
        core::ScreenRegistry::set(name, [&, t = tag](const ns::Dictionary& params) {
            opened.emplace_back(t, params);
            return std::make_shared<ui::ViewController>();
        });
    // The limits screen asks for its limits when it appears.
    server_.on(XSEDViewController::kInterface, ns::Dictionary{{"@@结果集1", ns::Array{}}});
    auto limits = std::make_shared<XSEDViewController>();
    push(limits);
    ASSERT_TRUE(waitFor([&] {
        return server_.requestCount() > 0 && (!limits->HUD() || !limits->HUD()->superview());
    }));
    push(std::make_shared<ui::ViewController>());
    auto chooser = std::make_shared<TakePhotoHomeNewViewController>();
    push(chooser);
    driver_.saveScreenshot("photos-choose-user-type");
    for (int tag : {1, 2, 3}) {
        ASSERT_TRUE(driver_.tapTag(tag));
        nav_->popViewControllerAnimated(false);
        driver_.processEvents();
    }
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].second.get("takeType").str(), "k1");
    EXPECT_EQ(opened[1].second.get("takeType").str(), "k2");
    EXPECT_TRUE(opened[2].second.empty());

    // Back: to the limits screen, or with the marker one screen only.
    chooser->setMyPopViewController("审核结果");
    ASSERT_TRUE(driver_.tapText("返回"));
    ASSERT_TRUE(waitFor([&] { return nav_->viewControllers().size() == 3; }));
    auto again = std::make_shared<TakePhotoHomeNewViewController>();
    push(again);
    ASSERT_TRUE(driver_.tapText("返回"));
    ASSERT_TRUE(waitFor([&] { return nav_->topViewController() == limits; }));
}

}  // namespace
