/*
 * Shows a merchant how a limit-raise application stands and offers the step that fits. Loading
 * builds a fixed page and then asks for the review state; the first row of the answer replaces
 * paramDict_, is published through Global, and drawView() turns it into the under-review page, the
 * rejection page or a pass alert. An accepted upgrade code takes a shorter way: it sets one flag
 * in the paramDict_ already held and redraws. Views made for one state are recorded in drawn_ and
 * removed by the next draw, while the views of buildLayout() stay and are only shown, hidden or
 * moved.
 */
#include "merchant/SJVerifyViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/session/ReviewFlagState.h"
#include "core/util/CommonUtil.h"
#include "merchant/BusinessListenForQiYeViewController.h"
#include "merchant/BusinessListenNewViewController.h"
#include "merchant/ReviewPhotoReset.h"
#include "merchant/UpgradeCode.h"
#include "photos/TakePhotoForPersonalViewController.h"
#include "photos/TakePhotoHomeNewViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/WebView.h"
#include "widgets/FaildTableViewCell.h"

using namespace core;

namespace merchant {

namespace {

// A value given as text: present, not "" and not null.
bool given(const ns::Value& v) { return !v.isNilOrNull() && !v.stringValue().empty(); }

// Empty parts are kept, so positions stay in step between two lists split this way: "a||b" gives
// "a", "", "b", and "a|" gives "a", "". An empty text gives one empty part, not an empty list.
std::vector<std::string> splitBars(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // After a trailing bar, from equals the length of the text. find() then reports no match and
    // the substr() after the loop yields "", as that position is still allowed.
    for (std::size_t bar; (bar = s.find('|', from)) != std::string::npos; from = bar + 1)
        parts.push_back(s.substr(from, bar - from));
    parts.push_back(s.substr(from));
    return parts;
}

// Sets one mark of the limit-raise progress, creating the progress when there is none yet.
void markProgress(const char* key, const char* value) {
    // The stored progress is read, changed and written back whole, so marks under other keys
    // survive. A value that is no dictionary, such as nil, is replaced by an empty one before
    // set() goes through its pointer.
    ns::Value progress = Global::getTGEDFlagDict();
    if (!progress.dictionary()) progress = ns::Dictionary();
    progress.dictionary()->set(key, value);
    Global::setTGEDFlagDict(std::move(progress));
}

// The label comes back unattached: the caller adds it to a parent and, if the view belongs to one
// state only, records it with addDrawn().
std::shared_ptr<ui::Label> greyLabel(const ui::Rect& frame, double size) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setBackgroundColor(ui::Color::clearColor());
    l->setFont(ui::Font::systemFontOfSize(size));
    l->setTextColor(ui::Color::grayColor());
    return l;
}

}  // namespace

// Returns the first match in the navigation controller's own order, or null without a controller
// or a match. The pointer is borrowed from that list and holds only while the screen stays on it,
// so use it at once and don't store it.
ui::ViewController* SJVerifyViewController::firstScreen(ui::NavigationController* nav,
                                                        ScreenName name) {
    if (!nav) return nullptr;
    for (const auto& vc : nav->viewControllers())
        if (vc && ScreenRegistry::is(name, *vc)) return vc.get();
    return nullptr;
}

SJVerifyViewController::SJVerifyViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

// The layout has to exist before refreshAction() is called, because the answer is drawn into the
// views made there.
void SJVerifyViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    initCustomPoint();
    buildLayout();
    refreshAction();
    // This object owns the recognizer, so a strong pointer in its handler would form a cycle and
    // keep the screen alive for good. weak_from_this() also needs a shared_ptr that already owns
    // the screen; taken in the constructor it would be empty and the tap would do nothing.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    singleTap_ = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer*) {
        if (auto self = std::dynamic_pointer_cast<SJVerifyViewController>(weak.lock()))
            self->dismissKeyboard();
    });
    singleTap_->setDelegate(this);
    // Touches still reach the view under the finger. With the default setting, a recognised tap
    // would cancel them there.
    singleTap_->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(singleTap_);
}

// The page as it stands before the first answer: the state picture and two lines, the
// upgrade-code field with its button, and the hotline block the rejection page shows.
void SJVerifyViewController::buildLayout() {
    ui::View& root = *view();
    scrollview_ = std::make_shared<ui::ScrollView>(root.bounds());
    root.addSubview(scrollview_);
    topImageView_ = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 90, 100));
    topImageView_->setImage(ui::Image::imageNamed("uploadShenhe"));
    scrollview_->addSubview(topImageView_);
    headLbl_ = std::make_shared<ui::Label>(ui::Rect(110, 14, 200, 24));
    headLbl_->setBackgroundColor(ui::Color::clearColor());
    headLbl_->setFont(ui::Font::systemFontOfSize(16));
    headLbl_->setTextColor(ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1));
    headLbl_->setText("您的提额申请正在审核中...");
    scrollview_->addSubview(headLbl_);
    bodyLbl1_ = greyLabel(ui::Rect(110, 44, 200, 21), 14);
    bodyLbl2_ = greyLabel(ui::Rect(110, 66, 200, 21), 14);
    scrollview_->addSubview(bodyLbl1_);
    scrollview_->addSubview(bodyLbl2_);

    auto note = std::make_shared<ui::Label>(ui::Rect(MarginLeft, 200, ButtonWidth, 21));
    note->setBackgroundColor(ui::Color::clearColor());
    note->setFont(ui::Font::systemFontOfSize(13));
    note->setTextColor(ui::Color::grayColor());
    note->setText("已有账户升级码？输入后可直接提升额度");
    note->setTag(21);
    scrollview_->addSubview(note);
    sjmTxt_ = std::make_shared<widgets::TVTableTextField>(
        ui::Rect(MarginLeft, 224, ButtonWidth, ButtonHeight));
    sjmTxt_->setKeyboardType(ui::KeyboardType::Default);
    sjmTxt_->setReturnKeyType(ui::ReturnKeyType::Done);
    sjmTxt_->setFont(ui::Font::systemFontOfSize(14));
    sjmTxt_->setPlaceholder("请输入账户升级码");
    sjmTxt_->setDelegate(this);
    scrollview_->addSubview(sjmTxt_);
    // pageButton() attaches the button to scrollview_, which must therefore exist by now. This
    // button is not passed to addDrawn(), so it outlives redraws and is only hidden on the
    // rejection page.
    sjmBtn_ = pageButton(ui::Rect(MarginLeft, 274, ButtonWidth, ButtonHeight), "验证升级码",
                         &SJVerifyViewController::validateSJMAction);

    // The vertical positions of the hotline block are relative to 0 here; drawRejected() moves the
    // block below its own content once that height is known.
    bottomImageView_ = std::make_shared<ui::ImageView>(ui::Rect(16, 0, 45, 48));
    bottomImageView_->setImage(ui::Image::imageNamed("提额客服热线"));
    bottomLable1_ = greyLabel(ui::Rect(92, 0, 200, 21), 13);
    bottomLable1_->setText("照片有疑问？请致电客服热线");
    bottomLable2_ = greyLabel(ui::Rect(92, 21, 110, 27), 15);
    bottomLable2_->setTextColor(ui::Color::colorWithRed(0, 35.0 / 255, 101.0 / 255, 1));
    // phoneAction() dials the same setting, so the number shown and the number called agree.
    bottomLable2_->setText(ns::Settings::shared().string("serviceHotline"));
    bottomBtn_ = std::make_shared<ui::Button>(ui::Rect(207, 21, 90, 27));
    bottomBtn_->setTag(kBottomBtnTag);
    bottomBtn_->setTitle("拨打电话", ui::ControlStateNormal);
    bottomBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    bottomBtn_->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    bottomBtn_->setBackgroundImage(ui::Image::imageNamed("btnReded"), ui::ControlStateHighlighted);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    bottomBtn_->addTarget(
        [weak](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<SJVerifyViewController>(weak.lock()))
                self->phoneAction();
        },
        ui::ControlEventTouchUpInside);
    for (const auto& v : std::vector<ui::ViewPtr>{bottomImageView_, bottomLable1_, bottomLable2_})
        scrollview_->addSubview(v);
    showLayoutPage(false);
    scrollview_->setContentSize(ui::Size{root.bounds().width(), 330});
}

// The layout's own views: the upgrade code outside the rejection page, the hotline block on it.
void SJVerifyViewController::showLayoutPage(bool rejected) {
    headLbl_->setHidden(rejected);
    sjmTxt_->setHidden(rejected);
    sjmBtn_->setHidden(rejected);
    // No member keeps this line of text; it is found by the tag 21 given in buildLayout(). If the
    // two numbers drift apart, the line stays visible on the rejection page.
    if (auto* note = scrollview_->viewWithTag(21)) note->setHidden(rejected);
    for (auto* v : std::vector<ui::View*>{bottomImageView_.get(), bottomLable1_.get(),
                                          bottomLable2_.get(), bottomBtn_.get()})
        v->setHidden(!rejected);
}

// The button is attached to the scroll view but not recorded in drawn_. A caller whose button
// belongs to one state must pass the result to addDrawn(), or the button remains after the state
// has changed.
std::shared_ptr<ui::Button> SJVerifyViewController::pageButton(
    const ui::Rect& frame, const std::string& title, void (SJVerifyViewController::*action)()) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title, ui::ControlStateNormal);
    b->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    b->setBackgroundImage(ui::Image::imageNamed("btnRed"), ui::ControlStateNormal);
    b->setBackgroundImage(ui::Image::imageNamed("btnReded"), ui::ControlStateHighlighted);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    b->addTarget(
        [weak, action](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<SJVerifyViewController>(weak.lock()))
                ((*self).*action)();
        },
        ui::ControlEventTouchUpInside);
    scrollview_->addSubview(b);
    return b;
}

// Only records the view for removal by the next drawView(); attaching it is the caller's job.
void SJVerifyViewController::addDrawn(const ui::ViewPtr& v) { drawn_.push_back(v); }

std::string SJVerifyViewController::text(const char* key) const {
    return paramDict_.get(key).stringValue();
}

// ---- requests and answers ----

void SJVerifyViewController::refreshAction() {
    // The query name goes out as the type, and onApiSucess() picks its branch by comparing the
    // answer's type with the same constant. The rows are read back under the "@@结果集1" key
    // requested here.
    ns::Dictionary dict{{"type", kQuery},
                        {"@验证类型", "y"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@@结果集1", "?"},
                        {"schema", "oem_personal"}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kQuery));
}

void SJVerifyViewController::validateSJMAction() {
    dismissKeyboard();
    // A field that doesn't exist yet counts as empty, and an empty code ends in an alert without
    // any request being sent.
    const std::string code = sjmTxt_ ? sjmTxt_->text() : std::string();
    if (code.empty()) {
        CommonUtil::commonAlert("提示", UpgradeCode::kEmptyMessage);
        return;
    }
    ns::Dictionary dict = UpgradeCode::request(kUpgradeQuery, code, std::nullopt);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kUpgradeQuery));
}

void SJVerifyViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // An answer that is not accepted ends here, leaving paramDict_ and the page as they were.
    if (!answerAccepted(answer)) return;
    const std::string type = response::type(answer);
    const ns::Value& rows = answer["@@结果集1"];
    // The count is tested before row 0 is touched, and the row must be a dictionary because
    // takeReviewAnswer() dereferences that pointer without a further test.
    const bool hasRow = rows.isArray() && rows.count() > 0 && rows[std::size_t(0)].dictionary();
    if (type == kQuery) {
        if (hasRow) takeReviewAnswer(rows[std::size_t(0)]);
    } else if (type == kUpgradeQuery) {
        if (!hasRow) return;
        // The flag only matters once the review itself has passed: statusFor() then gives
        // kPassedWithCode instead of kPassed. With a review still running, the redraw shows the
        // under-review page again.
        paramDict_.set("提升额度标识", "1");
        drawView();
    }
}

void SJVerifyViewController::takeReviewAnswer(const ns::Value& row) {
    const std::string N = row["上传必要照片标识"].stringValue();
    const std::string A = row["审核标识"].stringValue();
    // An answer without this field keeps the progress stored earlier instead of erasing it.
    if (given(row["提额进度"])) Global::setTieJinDu(row["提额进度"]);
    Global::setUserInfoFlagDict(row);
    if (N == "2" && A == "1") markProgress("item3", "立即拍照");
    // The whole dictionary is replaced, so a "提升额度标识" set locally by an accepted code is lost
    // unless the new row carries it too.
    paramDict_ = *row.dictionary();
    ReviewPhotoReset::apply(row);
    drawView();
}

// ---- drawing ----

SJVerifyViewController::Status SJVerifyViewController::statusFor(int A, int T) {
    // Rejection is tested first and ignores T: statusFor(3, 1) is kRejected even though the code
    // flag is set.
    if (A == ReviewFlagState::Failed || A == 3) return kRejected;
    if (A == ReviewFlagState::Passed) return T == 1 ? kPassedWithCode : kPassed;
    // Only the platform's pass is shown as one: anything else waits for a refresh.
    return kUnderReview;
}

void SJVerifyViewController::drawView() {
    // Without the scroll view there is nothing to draw into, so a call before buildLayout()
    // changes no state at all.
    if (!scrollview_) return;
    // Detach first, then clear: the scroll view holds these views as well, so clearing alone would
    // leave them on the page with nothing left to remove them by.
    for (const auto& v : drawn_) v->removeFromSuperview();
    drawn_.clear();
    // The right bar item belongs to the rejection page, which sets it again if it is drawn now.
    navigationItem().setRightBarButtonItems({});

    Global::setShenheInfo(ns::Value(paramDict_));
    // Both lists keep their former content when the answer brings no text for them, so the table
    // may show the reasons of an earlier answer.
    if (given(paramDict_.get("用户提示"))) jujueMsgArray_ = splitBars(text("用户提示"));
    if (given(paramDict_.get("客户端显示"))) jianyiMsgArray_ = splitBars(text("客户端显示"));
    // None named: every photo; no batch named: none open.
    const std::string retake = text("重拍照片");
    Global::setReTakePhotosStr(retake.empty() ? "全部" : retake);
    const std::string batch = text("照片中间URL");
    Global::setPhotosURLStr(batch.empty() ? "0" : batch);
    Global::setCheckTakePhotoTypeStr(text("验证拍照类型"));

    const std::string auditFlag = text("审核标识");
    // A "NO" here overrides the review flags for one draw: the under-review page is shown and the
    // key is removed, so the next draw goes by the flags again.
    if (text("isReadUserInfoFlagDict") == "NO") {
        gVerifyStatus_ = kUnderReview;
        paramDict_.remove("isReadUserInfoFlagDict");
    } else {
        const int A = paramDict_.get("审核标识").intValue();
        const int T = paramDict_.get("提升额度标识").intValue();
        // The status has to be fixed before the flag is rewritten below. In the other order, a 3
        // would be shown as a pass straight away.
        gVerifyStatus_ = statusFor(A, T);
        // A 3 is drawn as a rejection once; afterwards the flag reads as passed.
        if (A == 3) paramDict_.set("审核标识", "1");
    }
    // Y is the running vertical position shared by the drawing methods. Without this reset, the
    // refresh button would slide further down with each redraw.
    Y = MarginTop;
    switch (gVerifyStatus_) {
        case kPassed:
        case kPassedWithCode: {
            // Both kinds of pass end in the same alert and draw no page. The tag leads its
            // dismissal to the branch in alertView() that records the step and leaves the screen.
            auto alert = std::make_shared<ui::AlertView>("提示", kPassedText, this, "确定",
                                                         std::vector<std::string>{});
            alert->setTag(kPassedAlertTag);
            alert->show();
            break;
        }
        case kUnderReview:
            drawUnderReview(auditFlag);
            break;
        case kRejected:
            drawRejected();
            break;
        default:
            break;
    }
}

void SJVerifyViewController::drawUnderReview(const std::string& auditFlag) {
    showLayoutPage(false);
    // The picture and the two lines are shared with the rejection page, so what that page swapped
    // or hid is put back here.
    topImageView_->setImage(ui::Image::imageNamed("uploadShenhe"));
    topImageView_->setFrame(ui::Rect(10, 10, 90, 100));
    bodyLbl1_->setHidden(false);
    bodyLbl2_->setHidden(false);
    // A submission time under "item2_submit" wins. Failing that, the photo time is used, but only
    // while the flag says under review; for other flags the line is emptied, so no text from an
    // earlier draw remains.
    const std::string submitted = text("item2_submit");
    if (!submitted.empty())
        bodyLbl2_->setText("提交时间：" + submitted);
    else if (auditFlag == ReviewFlagState::UnderReview)
        bodyLbl2_->setText("提交时间：" + text("协议拍照_提交时间"));
    else
        bodyLbl2_->setText(submitted);
    bodyLbl1_->setFont(ui::Font::systemFontOfSize(12));
    bodyLbl1_->setText(text("审核天数"));
    // The picture is 100 high, so the refresh button starts 120 below MarginTop.
    Y += int(topImageView_->frame().height()) + 20;
    if (!scrollview_->viewWithTag(kRefreshTag)) {
        auto refresh = pageButton(ui::Rect(MarginLeft, Y, ButtonWidth, ButtonHeight),
                                  "刷新审核结果", &SJVerifyViewController::refreshAction);
        refresh->setTag(kRefreshTag);
        addDrawn(refresh);
    }
}

void SJVerifyViewController::drawRejected() {
    showLayoutPage(true);
    // The right bar item: an empty button that asks again.
    auto again = std::make_shared<ui::Button>(ui::Rect(0, 0, 50, 30));
    // The screen's navigation item holds this button, so the handler keeps only a weak pointer to
    // the screen, as the other handlers do.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    again->addTarget(
        [weak](ui::Control*) {
            if (auto self = std::dynamic_pointer_cast<SJVerifyViewController>(weak.lock()))
                self->navBarRightBtnForTVPAction();
        },
        ui::ControlEventTouchUpInside);
    navigationItem().setRightBarButtonItems({std::make_shared<ui::BarButtonItem>(again)});

    topImageView_->setImage(ui::Image::imageNamed("提额拍照审核失败"));
    topImageView_->setFrame(ui::Rect(10, 10, 90, 100));
    bodyLbl1_->setHidden(true);
    bodyLbl2_->setHidden(true);
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    scrollview_->setFrame(ui::Rect(0, 0, app.width(), app.height()));
    scrollview_->setShowsVerticalScrollIndicator(false);
    scrollview_->setShowsHorizontalScrollIndicator(false);

    if (!scrollview_->viewWithTag(kSubmitTimeTag)) {
        auto submitted = greyLabel(ui::Rect(110, 30, ButtonWidth, 21), 14);
        submitted->setTag(kSubmitTimeTag);
        submitted->setText("提交时间：" + text("协议拍照_提交时间"));
        scrollview_->addSubview(submitted);
        addDrawn(submitted);
    }
    auto reviewed = greyLabel(ui::Rect(110, 51, ButtonWidth, 21), 14);
    reviewed->setText("审核时间：" + text("协议拍照_审核通过时间"));
    scrollview_->addSubview(reviewed);
    addDrawn(reviewed);

    // The position restarts at the lower edge of the picture, 10 + 100 = 110, whatever MarginTop
    // was. The button and its gap then take 40, so the table box starts at 150.
    Y = int(topImageView_->frame().maxY());
    addDrawn(pageButton(ui::Rect(MarginLeft, Y, ButtonWidth, 35), "重新拍摄",
                        &SJVerifyViewController::reTakePhotoAction));
    Y += 35 + 5;

    auto bg1 = ui::Image::imageNamed("tiefailbg1");
    auto bg2 = ui::Image::imageNamed("tiefailbg2");
    // An image that can't be loaded is null, and the fixed sizes stand in for it: with a width of
    // 280, the two column headings get 140 each.
    const ui::Size s1 = bg1 ? bg1->size() : ui::Size{280, 30};
    const double h2 = bg2 ? bg2->size().height : 30;
    const double width = app.width();
    auto box = std::make_shared<ui::View>(ui::Rect(0, Y, width, s1.height + 2 * h2));
    box->setBackgroundColor(ui::Color::clearColor());
    auto header = std::make_shared<ui::ImageView>(ui::Rect(MarginLeft, 0, s1.width, s1.height));
    header->setImage(bg1);
    box->addSubview(header);
    auto reasons = std::make_shared<ui::Label>(ui::Rect(MarginLeft, 0, s1.width / 2, s1.height));
    reasons->setBackgroundColor(ui::Color::clearColor());
    reasons->setText("失败原因");
    reasons->setTextAlignment(ui::TextAlignment::Center);
    reasons->setFont(ui::Font::systemFontOfSize(14));
    box->addSubview(reasons);
    auto advice = std::make_shared<ui::Label>(
        ui::Rect(MarginLeft + s1.width / 2, 0, s1.width / 2, s1.height));
    advice->setBackgroundColor(ui::Color::clearColor());
    advice->setText("拍照建议");
    advice->setTextAlignment(ui::TextAlignment::Center);
    advice->setTextColor(ui::Color::grayColor());
    advice->setFont(ui::Font::systemFontOfSize(14));
    box->addSubview(advice);
    // The table is made once and moved into the new box on each rejection, since the former box
    // was removed by drawView(). It reads its rows from this screen, so reloadData() is needed to
    // pick up changed lists.
    if (!tabelview_) {
        tabelview_ = std::make_shared<ui::TableView>(ui::Rect(10, s1.height, width - 20, 130),
                                                     ui::TableViewStyle::Plain);
        tabelview_->setBackgroundColor(ui::Color::clearColor());
        tabelview_->setOpaque(false);
        tabelview_->setSeparatorColor(ui::Color::clearColor());
        tabelview_->setDataSource(this);
        tabelview_->setDelegate(this);
    }
    box->addSubview(tabelview_);
    tabelview_->reloadData();
    scrollview_->addSubview(box);
    addDrawn(box);
    Y += 130 + 25;

    addDrawn(pageButton(ui::Rect(MarginLeft, Y, ButtonWidth, 35), "重新选择额度",
                        &SJVerifyViewController::reTakeEduAction));
    Y += 35 + 5;
    const ui::Size mode = ui::Screen::mainScreen().currentModeSize();
    // Y is 345 at this point: 150, plus 155 for the table, plus 40 for the second button. On this
    // screen size it becomes 395.
    if (mode.width == 640 && mode.height == 1136) Y += 50;
    auto note = greyLabel(ui::Rect(MarginLeft, Y, ButtonWidth, 21), 12);
    note->setText("注：您只需补拍失败的照片");
    scrollview_->addSubview(note);
    addDrawn(note);
    Y += 21;

    // Moves a view and keeps the size it got in buildLayout().
    const auto place = [](ui::View& v, double x, double y) {
        v.setFrame(ui::Rect(x, y, v.frame().width(), v.frame().height()));
    };
    bottomImageView_->setFrame(ui::Rect(16, Y, 45, 48));
    place(*bottomLable1_, 92, Y);
    // Each position is read from the view placed just before, so the order of these calls matters.
    // With Y at 366, the first line sits at 366 and the number and its button at 387.
    place(*bottomLable2_, 92, bottomLable1_->frame().maxY());
    place(*bottomBtn_, 207, bottomLable2_->frame().y());
    if (!bottomBtn_->superview()) view()->addSubview(bottomBtn_);
    // Ends 10 below the hotline picture: 366 + 48 + 10 = 424, or 474 on the taller screen.
    scrollview_->setContentSize(ui::Size{width, bottomImageView_->frame().maxY() + 10});
}

// ---- the rejection table ----

long SJVerifyViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    // The reasons alone set the number of rows, so surplus advice is not shown. The two lists come
    // from separate texts and may differ in length; a row number valid here need not be valid in
    // jianyiMsgArray_.
    return long(jujueMsgArray_.size());
}

std::optional<double> SJVerifyViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                               ui::IndexPath) {
    // The table is 130 high, so less than two full rows are visible and the rest is reached by
    // scrolling.
    return 73.0;
}

ui::TableViewCellPtr SJVerifyViewController::tableViewCellForRowAtIndexPath(ui::TableView* table,
                                                                            ui::IndexPath path) {
    return widgets::FaildTableViewCell::reviewRow(table, jujueMsgArray_, jianyiMsgArray_,
                                                  std::size_t(path.row), "        ", "       ");
}

// ---- actions ----

void SJVerifyViewController::reTakePhotoAction() {
    markProgress("item3", "未完成");
    const std::string set = text("验证拍照类型");
    ui::ViewControllerPtr next;
    if (set == "update_improve_saleBusiness") {
        next = std::make_shared<BusinessListenNewViewController>();
    } else if (set == "update_improve_salePersonal") {
        next = std::make_shared<BusinessListenForQiYeViewController>();
    } else {
        // Exactly one digit from 1 to 7 must follow the prefix: "personal_improve_3" gives 3,
        // while "personal_improve_12" fails the length test and "personal_improve_8" the range.
        // The length is tested first, so back() never meets an empty string. A kind of 0 leads to
        // the general photo screen.
        const std::string prefix = "personal_improve_";
        int kind = 0;
        if (set.size() == prefix.size() + 1 && set.compare(0, prefix.size(), prefix) == 0 &&
            set.back() >= '1' && set.back() <= '7')
            kind = set.back() - '0';
        if (kind) {
            auto personal = std::make_shared<photos::TakePhotoForPersonalViewController>();
            personal->setTakePhotoType(kind);
            next = personal;
        } else {
            next = std::make_shared<photos::TakePhotoHomeNewViewController>();
        }
    }
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void SJVerifyViewController::reTakeEduAction() {
    // Unlike reTakePhotoAction(), this leaves the "item3" mark as it is.
    auto choice = std::make_shared<photos::TakePhotoHomeNewViewController>();
    choice->setMyPopViewController(kTitle);
    if (auto* nav = navigationController()) nav->pushViewController(choice, true);
}

void SJVerifyViewController::phoneAction() {
    // No telephone here: the number is handed to whatever the system opens "tel:" with.
    auto web = std::make_shared<ui::WebView>(ui::Rect());
    web->setHidden(true);
    web->loadRequest(
        ui::URLRequest::requestWithURL("tel:" + ns::Settings::shared().string("serviceHotline")));
    // The view tree now holds the web view; otherwise it would be destroyed with the local pointer
    // when the method returns.
    view()->addSubview(web);
}

void SJVerifyViewController::finshAction() {
    auto* nav = navigationController();
    // With no home screen on the stack nothing happens, whereas the left bar button falls back to
    // going one screen back.
    if (auto* home = firstScreen(nav, ScreenName::Home)) nav->popToViewController(home, true);
}

void SJVerifyViewController::btnOkAction() { finshAction(); }

void SJVerifyViewController::navBarLeftBtnForTVPAction() {
    auto* nav = navigationController();
    if (!nav) return;
    if (auto* home = firstScreen(nav, ScreenName::Home))
        nav->popToViewController(home, true);
    else
        nav->popViewControllerAnimated(true);
}

void SJVerifyViewController::navBarRightBtnForTVPAction() { refreshAction(); }

void SJVerifyViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (alert && alert->tag() == kPassedAlertTag) {
        // The mark is set before the navigation controller is looked up, so the step counts as
        // done even if there is nowhere to go. The button index is ignored, as this alert has a
        // single button.
        markProgress("item2", "已完成");
        auto* nav = navigationController();
        if (!nav) return;
        if (auto* limits = firstScreen(nav, ScreenName::LimitsQuery))
            nav->popToViewController(limits, true);
        else
            nav->popViewControllerAnimated(true);
        return;
    }
    // Alerts with other tags are left to the base class; dropping this call would cut off its
    // handling of them.
    UIViewControllerForTVP::alertView(alert, buttonIndex);
}

// ---- the upgrade-code field ----

bool SJVerifyViewController::textField(ui::TextField* field, ns::Range range,
                                       const std::string& typed) {
    // The filter is also told whether the edit concerns the upgrade-code field, and its result
    // decides whether the typed text goes in.
    return UpgradeCode::filter(field, field == sjmTxt_.get(), range, typed);
}

bool SJVerifyViewController::textFieldShouldReturn(ui::TextField*) {
    dismissKeyboard();
    return true;
}

bool SJVerifyViewController::gestureRecognizer(ui::GestureRecognizer*, const ui::Touch& touch) {
    // A touch on a button or other control is refused, so the tap that closes the keyboard doesn't
    // fire there. Labels, pictures and a touch without a view are accepted, since the cast gives
    // null for them.
    return dynamic_cast<ui::Control*>(touch.view) == nullptr;
}

void SJVerifyViewController::dismissKeyboard() {
    if (sjmTxt_) sjmTxt_->resignFirstResponder();
}

}  // namespace merchant
