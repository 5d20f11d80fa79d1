#pragma once
// "商户信息填写": the lease road's shop city, address, merchant name and business period; kept
// per user in the defaults, sent as the business information, then on to the lease photos.

#include "platform/uikit/ScrollView.h"
#include "records/AreaFormViewController.h"
#include "records/FormViews.h"

namespace records {

class LeasNewViewController : public AreaFormViewController {
  public:
    LeasNewViewController() = default;
    ~LeasNewViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void next1() override;
    void setDetailInfo();
    void keyboardWasShown(const ns::Value& userInfo);
    void keyboardWillBeHidden(const ns::Value& userInfo);

    void textFieldDidBeginEditing(ui::TextField* field) override { activeField_ = field; }
    void textFieldDidEndEditing(ui::TextField*) override { activeField_ = nullptr; }
    bool textField(ui::TextField* field, ns::Range range, const std::string& replacement) override;
    void onApiSucess(const ns::Dictionary& answer, const ns::Dictionary& requestDict) override;

    ui::TextField* addressTxt() const { return addressTxt_.get(); }
    ui::TextField* merchantTxt() const { return merchantTxt_.get(); }
    ui::TextField* businessPeriod() const { return businessPeriod_.get(); }

    // The user-defaults key of the saved entries.
    static std::string userKey();

    static constexpr const char* kTitle = "商户信息填写";
    static constexpr const char* kInterface = "商户_经营信息";
    static constexpr int kNextTag = 11;

  protected:
    std::vector<ui::TextField*> inputFields() const override {
        return {addressTxt_.get(), merchantTxt_.get(), businessPeriod_.get()};
    }

  private:
    std::shared_ptr<ui::TextField> addressTxt_, merchantTxt_, businessPeriod_;
    std::shared_ptr<ui::ScrollView> scrollview_;
    ui::TextField* activeField_ = nullptr;
    KeyboardObserver keyboard_;
};

}  // namespace records
