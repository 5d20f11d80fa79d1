#pragma once
// One statement entry: label-value rows chosen by the kind of operation.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"
#include "platform/uikit/ScrollView.h"

namespace records {

class SZMXDetailViewController : public core::UIViewControllerForTVP,
                                 public core::navBarBtnForTVPDelegate {
  public:
    static constexpr const char* kTitle = "收支明细详情";

    SZMXDetailViewController();

    void viewDidLoad() override;

    const ns::Dictionary& dict() const { return dict_; }
    void setDict(ns::Dictionary d) { dict_ = std::move(d); }

    // (label, value) rows for the entry's "操作类型".
    static std::vector<std::pair<std::string, std::string>> rowsFor(const ns::Dictionary& entry);

    void navBarLeftBtnForTVPAction() override;
    ui::ScrollView* scrollView() const { return scrollView_.get(); }

  private:
    std::shared_ptr<ui::ScrollView> scrollView_;
    ns::Dictionary dict_;
};

// Lays label-value rows out from y: titles left, values right-aligned beside them, each at least
// 30 high, a divider under every row whose texts are both there. Answers the y below them.
double layoutValueRows(ui::View& into, const std::vector<std::pair<std::string, std::string>>& rows,
                       double y, double width);
// A clear scroll view the size of the screen under the bar with the rows laid out in it from
// top, its content tall enough to read the last row.
std::shared_ptr<ui::ScrollView> valueRowsPage(
    const std::vector<std::pair<std::string, std::string>>& rows, double top);

}  // namespace records
