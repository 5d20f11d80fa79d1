#pragma once
// "基本信息填写": the lease road's remark and shop city, handed to the limit-raise hub.

#include "records/AreaFormViewController.h"

namespace records {

class LeasViewController : public AreaFormViewController {
  public:
    LeasViewController() = default;
    ~LeasViewController() override;

    void viewDidLoad() override;
    void next1() override;
    bool textField(ui::TextField* field, ns::Range range, const std::string& replacement) override;

    ui::TextField* jianyi() const { return jianyi_.get(); }

    static constexpr const char* kTitle = "基本信息填写";
    static constexpr int kNextTag = 11;

  protected:
    std::vector<ui::TextField*> inputFields() const override { return {jianyi_.get()}; }

  private:
    std::shared_ptr<ui::TextField> jianyi_;
};

}  // namespace records
