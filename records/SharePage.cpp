#include "records/SharePage.h"

#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace records {

void buildSharePage(ui::View& root) {
    const double width = root.bounds().width();
    auto logo = std::make_shared<ui::ImageView>(ui::Image::imageNamed("loginLogo"));
    const ui::Size size = logo->image() ? logo->image()->size() : ui::Size{0, 0};
    logo->setFrame(ui::Rect((width - size.width) / 2, 30, size.width, size.height));
    root.addSubview(logo);
    auto text = std::make_shared<ui::Label>(ui::Rect(20, 50 + size.height, width - 40, 150));
    text->setNumberOfLines(0);
    text->setFont(ui::Font::systemFontOfSize(16));
    text->setTextColor(ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1));
    text->setBackgroundColor(ui::Color::clearColor());
    text->setText(
        "把商户收款推荐给身边的商户朋友：\n\n1. 在应用商店搜索“商户收款”下载安装；\n2. "
        "使用手机号码注册并完成实名认证；\n3. 绑定刷卡器即可开始收款。");
    root.addSubview(text);
}

}  // namespace records
