#include "urgent/ChoseTakePhotoTypeByJiaJiViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/WebView.h"
#include "urgent/TakePhotoForFapiaoShoujuViewController.h"
#include "urgent/TakePhotoForJiaoyipingzhengViewController.h"
#include "urgent/TakePhotoForMentouDianneiViewController.h"
#include "widgets/RedButton.h"

using namespace core;

namespace urgent {

namespace {

constexpr int kTitleLabelTag = 1;
constexpr int kContentLabelTag = 2;
constexpr int kCancelButtonTag = 3;
constexpr const char* kShopSet = "付款银行卡+门头照片+店内照片";

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

}  // namespace

ChoseTakePhotoTypeByJiaJiViewController::ChoseTakePhotoTypeByJiaJiViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

ChoseTakePhotoTypeByJiaJiViewController::~ChoseTakePhotoTypeByJiaJiViewController() {
    if (table_) {
        table_->setDelegate(nullptr);
        table_->setDataSource(nullptr);
    }
}

void ChoseTakePhotoTypeByJiaJiViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();  // the standard background and the red button images
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    table_ = std::make_shared<ui::TableView>(ui::Rect(0, 10, 320, 3 * 52));
    table_->setBackgroundColor(ui::Color::clearColor());
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table_->setScrollEnabled(false);
    table_->setDataSource(this);
    table_->setDelegate(this);
    view()->addSubview(table_);
    jiaJiArray_.clear();
    loadjiaJiArray();
}

void ChoseTakePhotoTypeByJiaJiViewController::loadjiaJiArray() {
    ns::Value takePhoto1, takePhoto2;
    if (takePhotoType_ == "1" || takePhotoType_ == "3") {
        takePhoto1 = ns::Value("发票或收据或出库单");
        takePhoto2 = ns::Value(kShopSet);
    } else if (takePhotoType_ == "2") {
        takePhoto1 = ns::Value("签购单+交易凭证（收据或发票）");
        takePhoto2 = ns::Value(kShopSet);
    }
    jiaJiArray_.clear();
    auto row = [](const ns::Value& content) {
        ns::Dictionary d{{"title", "拍摄内容:"}};
        if (!content.isNil()) d.set("neiRong", content);
        d.set("type", "内容");
        return ns::Value(d);
    };
    jiaJiArray_.push_back(row(takePhoto1));
    jiaJiArray_.push_back(row(takePhoto2));
    jiaJiArray_.push_back(ns::Dictionary{{"type", "取消"}});
    if (table_) table_->reloadData();
}

long ChoseTakePhotoTypeByJiaJiViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return long(jiaJiArray_.size());
}

std::optional<double> ChoseTakePhotoTypeByJiaJiViewController::tableViewHeightForRowAtIndexPath(
    ui::TableView*, ui::IndexPath) {
    return 52.0;
}

ui::TableViewCellPtr ChoseTakePhotoTypeByJiaJiViewController::tableViewCellForRowAtIndexPath(
    ui::TableView* table, ui::IndexPath path) {
    auto cell = table->dequeueReusableCellWithIdentifier("myCell");
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "myCell");
        auto title = std::make_shared<ui::Label>(ui::Rect(15, 0, 80, 52));
        title->setTag(kTitleLabelTag);
        title->setBackgroundColor(ui::Color::clearColor());
        title->setFont(ui::Font::systemFontOfSize(15));
        cell->contentView()->addSubview(title);
        auto content = std::make_shared<ui::Label>(ui::Rect(95, 0, 215, 52));
        content->setTag(kContentLabelTag);
        content->setBackgroundColor(ui::Color::clearColor());
        content->setNumberOfLines(2);
        content->setFont(ui::Font::systemFontOfSize(14));
        content->setTextColor(ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0));
        cell->contentView()->addSubview(content);
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        auto cancel =
            widgets::redButton(ui::Rect(10, 4, 300, 44), kCancelButtonTag, "取消加急结算",
                               btnRedImg(), btnRedImgHighlighted(), [weak, this](ui::Control*) {
                                   if (weak.lock()) quXiaoBtnClicked();
                               });
        cell->contentView()->addSubview(cancel);
    }
    if (path.row < 0 || std::size_t(path.row) >= jiaJiArray_.size()) return cell;
    const ns::Value& row = jiaJiArray_[std::size_t(path.row)];
    auto* title = dynamic_cast<ui::Label*>(cell->contentView()->viewWithTag(kTitleLabelTag));
    auto* content = dynamic_cast<ui::Label*>(cell->contentView()->viewWithTag(kContentLabelTag));
    ui::View* cancel = cell->contentView()->viewWithTag(kCancelButtonTag);
    const bool isCancel = text(row["type"]) == "取消";
    if (title) {
        title->setHidden(isCancel);
        title->setText(text(row["title"]));
    }
    if (content) {
        content->setHidden(isCancel);
        content->setText(text(row["neiRong"]));
    }
    if (cancel) cancel->setHidden(!isCancel);
    if (isCancel) {
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundView(nullptr);
        cell->setBackgroundColor(ui::Color::clearColor());
    } else {
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Default);
        auto bg = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 320, 52));
        bg->setImage(ui::Image::imageNamed("cellbg"));
        cell->setBackgroundView(bg);
        auto selected = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 320, 52));
        selected->setImage(ui::Image::imageNamed("cellbged"));
        cell->setSelectedBackgroundView(selected);
    }
    return cell;
}

void ChoseTakePhotoTypeByJiaJiViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* table,
                                                                               ui::IndexPath path) {
    if (table) table->deselectRowAtIndexPath(path, false);
    std::shared_ptr<UrgentPhotoSetViewController> next;
    const bool known = takePhotoType_ == "1" || takePhotoType_ == "2" || takePhotoType_ == "3";
    if (!known) return;
    if (path.row == 0) {
        if (takePhotoType_ == "2")
            next = std::make_shared<TakePhotoForJiaoyipingzhengViewController>();
        else
            next = std::make_shared<TakePhotoForFapiaoShoujuViewController>();
    } else if (path.row == 1) {
        next = std::make_shared<TakePhotoForMentouDianneiViewController>();
    }
    if (!next) return;
    next->setOrderId(orderId_);
    next->setBackCardNo(backCardNo_);
    next->setTakePhotoType(takePhotoType_);
    next->setInfoDict(infoDict_);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void ChoseTakePhotoTypeByJiaJiViewController::quXiaoBtnClicked() {
    auto alert = std::make_shared<ui::AlertView>(
        "提示信息", "取消加急结算后，此笔交易将正常进行结算，并且此笔交易不可再次进行加急结算。",
        this, "取消", std::vector<std::string>{"确定"});
    alert->setTag(kCancelAlertTag);
    alert->show();
}

void ChoseTakePhotoTypeByJiaJiViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    if (alert->tag() == kSessionExpiredAlertTag) {
        UIViewControllerForTVP::alertView(alert, buttonIndex);
        return;
    }
    if (alert->tag() != kCancelAlertTag || buttonIndex != 1) return;
    ns::Dictionary dict{{"type", kCancelQuery},
                        {"schema", "oem_personal"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@订单号", orderId_}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kCancelQuery));
}

void ChoseTakePhotoTypeByJiaJiViewController::onApiSucess(const ns::Dictionary& answer,
                                                          const ns::Dictionary&) {
    if (!response::succeeded(answer))
        CommonUtil::commonAlert("提示", response::description(answer));
}

void ChoseTakePhotoTypeByJiaJiViewController::onApiFailure(const ns::Dictionary&,
                                                           const ns::Dictionary&) {
    CommonUtil::commonAlert("提示", "网络请求超时!");
}

void ChoseTakePhotoTypeByJiaJiViewController::telPhone() {
    auto web = std::make_shared<ui::WebView>(ui::Rect());
    web->setTag(kHotlineWebViewTag);
    web->setHidden(true);
    web->loadRequest(
        ui::URLRequest::requestWithURL("tel:" + ns::Settings::shared().string("serviceHotline")));
    view()->addSubview(web);
}

void ChoseTakePhotoTypeByJiaJiViewController::navBarLeftBtnForTVPAction() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace urgent
