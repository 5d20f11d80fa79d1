/*
 * Shows a static notice: a bar with a back button and one label as tall as its wrapped text; the
 * bar's left button pops the screen.
 */
#include "records/ZDTXTSViewController.h"

#include "platform/uikit/NavigationController.h"
#include "records/RecordViews.h"

namespace records {

void ZDTXTSViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value("返回"), ns::Value(""), ns::Value("")}, ns::Value(),
                     titleArray(kTitle));
    setTitle(kTitle);
    const std::string text =
        "T+2自动提现：每笔销售的货款在结算后的第二个工作日自动提取到您的默认提现卡，"
        "无需手动操作。\n\n节假日顺延至下一个工作日到账。如需更换到账银行卡，请在"
        "“提现账户”中设置默认提现卡。";
    const ui::Font font = ui::Font::systemFontOfSize(16);
    auto label = recordLabel(ui::Rect(15, 20, 290, 0), text, font);
    // The label is created with height 0 and gets its real height here. Both calls must use the
    // same font and the width 290, or the text is cut off or leaves a gap.
    label->setFrame(ui::Rect(15, 20, 290, measure(text, font, 290).height));
    view()->addSubview(label);
}

void ZDTXTSViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace records
