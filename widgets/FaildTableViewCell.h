#pragma once
// The row of a rejected photo: the reason of the rejection and the suggested remedy.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/TableView.h"

namespace widgets {

class FaildTableViewCell : public ui::TableViewCell {
  public:
    explicit FaildTableViewCell(const std::string& reuseIdentifier = "");
    // The cell as the layout "FaildTableViewCell" builds it (320 x 73).
    static std::shared_ptr<FaildTableViewCell> loadFromNib(const std::string& reuseIdentifier = "");
    // The review list's row for one photo, reused under "FSidentifier": its rejection reason and
    // suggestion, each after its indent; a "占位符" entry, or none, shows empty.
    static std::shared_ptr<FaildTableViewCell> reviewRow(ui::TableView* table,
                                                         const std::vector<std::string>& reasons,
                                                         const std::vector<std::string>& remedies,
                                                         std::size_t row,
                                                         const std::string& reasonIndent = "",
                                                         const std::string& remedyIndent = "");

    ui::Label* lab_jujueMsg() const { return jujue_.get(); }
    void setLab_jujueMsg(std::shared_ptr<ui::Label> l) { jujue_ = std::move(l); }
    ui::Label* lab_jianyiMsg() const { return jianyi_.get(); }
    void setLab_jianyiMsg(std::shared_ptr<ui::Label> l) { jianyi_ = std::move(l); }

    void awakeFromNib() {}
    void setSelected(bool selected, bool animated = false) override {
        ui::TableViewCell::setSelected(selected, animated);
    }

  private:
    std::shared_ptr<ui::Label> jujue_, jianyi_;
};

}  // namespace widgets
