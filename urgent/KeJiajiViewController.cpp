/*
 * Shows the merchant's urgent sales as a paged list and lets a sliding panel narrow it to a date
 * range. Loads reach req_list either through startLoadingMore, one delayed timer and loadMore, or
 * directly through reloadFromFirstPage. The answer comes back in onApiSucess, where list_ takes
 * the page and the table then draws from list_.rows(). The panel stores its choice in beginDate_
 * and endDate_, which req_list reads, and closing it asks for page 1 again. The table's loading
 * flag has to be cleared when a load ends, since viewDidLoad and viewDidAppear start none while it
 * is set.
 */
#include "urgent/KeJiajiViewController.h"

#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "records/XSDetailViewController.h"
#include "urgent/JiaJiViewController.h"
#include "widgets/RedButton.h"

using namespace core;

namespace urgent {

namespace {

// closeDatePicker writes dates in this form and submitAction parses them back, so both must use
// the same pattern; 9 March 2024 becomes "20240309".
constexpr const char* kDateFormat = "yyyyMMdd";

// Components run from 0 to 1; the divisor is 255.0 because 35 / 255 in integers would give 0.
ui::Color listColour() { return ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0); }

// Gives an empty string for nil or null, so a missing column leaves its label blank.
std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

// The three parts are told apart by position alone: title, normal image, highlighted image.
ns::Value navArray(const char* title, const char* image, const char* highlighted) {
    return ns::Array{ns::Value(title), ns::Value(image), ns::Value(highlighted)};
}

}  // namespace

KeJiajiViewController::KeJiajiViewController() {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

// The view tree shares ownership of the table and may keep it longer than this object lives, so
// the raw delegate pointers are cleared here. The pending timer is stopped for the same reason.
KeJiajiViewController::~KeJiajiViewController() {
    if (timer_) timer_->invalidate();
    if (table_) {
        table_->setPullDelegate(nullptr);
        table_->setDelegate(nullptr);
        table_->setDataSource(nullptr);
    }
}

// Runs op once after delay seconds. The screen has a single timer, so a new call cancels a pending
// one and two quick triggers lead to one load.
void KeJiajiViewController::after(double delay, void (KeJiajiViewController::*op)()) {
    if (timer_) timer_->invalidate();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The timer may fire after the screen has gone, so the weak pointer is locked before this is
    // touched; the lock also keeps the screen alive while op runs. The controller must be owned by
    // a shared_ptr, or weak_from_this yields an empty pointer and op does not run.
    timer_ = ns::Timer::scheduledTimer(delay, false, [weak, this, op](ns::Timer&) {
        if (auto alive = weak.lock()) (this->*op)();
    });
}

// Leaves the list on page 1 with the loading flag set and the first request half a second away.
// The table covers the area of msgLbl_, so onApiSucess shows one or the other.
void KeJiajiViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();  // the standard background and the red button images
    customNavBarView(navArray("", "", ""),
                     navArray("刷新", "pos_home_nav_btn", "pos_home_nav_btned"),
                     ns::Array{ns::Value(kTitle)});
    list_.rewind(1);
    pickerFlag_ = 0;
    isDisplay_ = false;

    msgLbl_ = std::make_shared<ui::Label>(ui::Rect(MarginLeft, MarginTop, ButtonWidth, 30));
    msgLbl_->setBackgroundColor(ui::Color::clearColor());
    msgLbl_->setTextColor(ui::Color::blackColor());
    msgLbl_->setText("暂无数据");
    msgLbl_->setHidden(true);
    view()->addSubview(msgLbl_);

    const ui::Rect bounds = view()->bounds();
    table_ = std::make_shared<widgets::PullRefreshTableView>(
        ui::Rect(0, 0, bounds.size.width, bounds.size.height));
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setPullArrowImage(ui::Image::imageNamed("blackArrow"));
    table_->setPullBackgroundColor(ui::Color::clearColor());
    table_->setPullTextColor(listColour());
    table_->setPullDelegate(this);
    table_->setBackgroundColor(ui::Color::clearColor());
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table_);

    if (!table_->pullRefreshTableIsLoadingMore()) startLoadingMore(0.5);
}

// isLoadList_ is set from outside to ask for a fresh load when the screen comes back. If a load is
// already running it stays set, so a later appearance tries again.
void KeJiajiViewController::viewDidAppear(bool animated) {
    UIViewControllerForTVP::viewDidAppear(animated);
    if (!isLoadList_) return;
    list_.rewind(1);
    if (table_ && !table_->pullRefreshTableIsLoadingMore()) {
        startLoadingMore(0.5);
        isLoadList_ = false;
    }
}

// The flag goes up before the delay, not when the request is sent, so viewDidAppear right after
// viewDidLoad does not start a second load.
void KeJiajiViewController::startLoadingMore(double delay) {
    table_->setPullRefreshTableIsLoadingMore(true);
    after(delay, &KeJiajiViewController::loadMore);
}

// Sends the next request if list_ says a page is due. Otherwise no answer will come to clear the
// loading flag, so it is cleared here.
void KeJiajiViewController::loadMore() {
    if (list_.pageDue())
        req_list(list_.currentPage());
    else if (table_)
        table_->setPullRefreshTableIsLoadingMore(false);
}

void KeJiajiViewController::req_list(int page) {
    // Dates not chosen yet go out as empty strings; chosen ones go out in kDateFormat, just as
    // closeDatePicker stored them.
    ns::Dictionary dict{{"type", kListQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@页数", std::to_string(page)},
                        {"@总记录数", "?"},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@开始时间", beginDate_.value_or("")},
                        {"@@结束时间", endDate_.value_or("")},
                        {"@@结果集1", "?"},
                        {"@查询订单类型", "urgent"},
                        {"schema", "oem_personal"}};
    setHttpResponse_Delegate(this);
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kListQuery));
}

// Shared by the pull, the right button and the closed date panel. The table is reloaded at once
// because its row count is read from list_ and has to match after the restart; the request goes
// out without the timer's delay.
void KeJiajiViewController::reloadFromFirstPage() {
    list_.restart(1);
    if (table_) table_->reloadData();
    req_list(1);
}

void KeJiajiViewController::navBarLeftBtnForTVPAction() {
    calnceRequest();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Before the first accepted answer the button reads 刷新 and asks for page 1; afterwards onApiSucess
// has relabelled it 查询时间 and it opens the date panel.
void KeJiajiViewController::navBarRightBtnForTVPAction() {
    if (answered_)
        drawRightBtnAction();
    else
        reloadFromFirstPage();
}

void KeJiajiViewController::onApiSucess(const ns::Dictionary& answer, const ns::Dictionary&) {
    // Cleared before the answer is judged, so a rejected answer does not block later loads.
    if (table_) table_->setPullRefreshTableIsLoadingMore(false);
    if (!answerAccepted(answer, {kListQuery})) return;
    if (!answered_) {
        answered_ = true;
        // From now on the right button opens the date panel.
        customNavBarView(ns::Value(),
                         navArray("查询时间", "pos_home_nav_btn", "pos_home_nav_btned"),
                         ns::Value());
    }
    // Read before takePage, so the test concerns the page that was asked for even if takePage
    // moves the counter. Page 1 gives true, page 2 and later give false.
    const bool firstPage = list_.currentPage() < 2;
    const bool hasRows = list_.takePage(ns::Value(answer));
    // A later page without rows ends the paging; the rows already shown stay.
    if (!hasRows && firstPage) {
        // Nothing on the first page, as with a date range without sales: the text 暂无数据 takes the
        // table's place.
        table_->setHidden(true);
        msgLbl_->setHidden(false);
    } else {
        msgLbl_->setHidden(hasRows);
        table_->setHidden(!hasRows);
        table_->reloadData();
    }
}

// Rows and dates stay as they were; just the loading flag is cleared, so the list can be loaded
// again.
void KeJiajiViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    if (table_) table_->setPullRefreshTableIsLoadingMore(false);
}

long KeJiajiViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return long(list_.rows().size());
}

// 55 points matches the height of the background image views made in
// tableViewCellForRowAtIndexPath; change them together.
std::optional<double> KeJiajiViewController::tableViewHeightForRowAtIndexPath(ui::TableView*,
                                                                              ui::IndexPath) {
    return 55.0;
}

// Labels are built once per cell and found again by tag when the cell is reused, so a reused cell
// needs just its texts and background refreshed.
ui::TableViewCellPtr KeJiajiViewController::tableViewCellForRowAtIndexPath(ui::TableView* table,
                                                                           ui::IndexPath path) {
    auto cell = table->dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
        auto label = [&](int tag, ui::Rect frame, ui::TextAlignment align) {
            auto l = std::make_shared<ui::Label>(frame);
            l->setTag(tag);
            l->setBackgroundColor(ui::Color::clearColor());
            l->setTextColor(listColour());
            l->setTextAlignment(align);
            l->setFont(ui::Font::systemFontOfSize(14));
            cell->contentView()->addSubview(l);
        };
        auto image = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 320, 55));
        image->setTag(105);
        cell->contentView()->addSubview(image);
        // Amount and state sit 20 points left of the cell's right edge for the indicator.
        label(101, ui::Rect(10, 5, 160, 22), ui::TextAlignment::Left);
        label(102, ui::Rect(10, 28, 180, 22), ui::TextAlignment::Left);
        label(103, ui::Rect(170 - 20, 5, 140, 22), ui::TextAlignment::Right);
        label(106, ui::Rect(170 - 20, 28, 140, 22), ui::TextAlignment::Right);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    // A row that list_ no longer holds gets the cell back without new texts, instead of a read
    // past the end.
    if (path.row < 0 || std::size_t(path.row) >= list_.rows().size()) return cell;
    // A row whose 可加急结算标识 is 1 shows 可加急结算 as its state; with another value the record's own 交易状态
    // appears.
    const ns::Value& row = list_.rows()[std::size_t(path.row)];
    auto set = [&](int tag, const std::string& s) {
        if (auto* l = dynamic_cast<ui::Label*>(cell->contentView()->viewWithTag(tag)))
            l->setText(s);
    };
    set(101, text(row["订单类型"]));
    set(102, text(row["交易时间"]));
    set(103, text(row["付款金额"]) + "元");
    set(106, row["可加急结算标识"].intValue() == 1 ? "可加急结算" : text(row["交易状态"]));
    // Rows count from 0, so the second, fourth and sixth rows are the odd ones and get the
    // listClearCellBg selection image.
    const bool odd = path.row % 2 == 1;
    auto selected = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 320, 55));
    selected->setImage(ui::Image::imageNamed(odd ? "listClearCellBg" : "listCellBged"));
    cell->setSelectedBackgroundView(selected);
    if (odd)
        if (auto* bg = dynamic_cast<ui::ImageView*>(cell->contentView()->viewWithTag(105)))
            bg->setImage(nullptr);
    return cell;
}

void KeJiajiViewController::tableViewDidSelectRowAtIndexPath(ui::TableView* table,
                                                             ui::IndexPath path) {
    if (table) table->deselectRowAtIndexPath(path, true);
    if (path.row < 0 || std::size_t(path.row) >= list_.rows().size()) return;
    // This is a reference into list_, so the assignment below changes the stored row as well.
    ns::Value& row = list_.rowAt(std::size_t(path.row));
    ns::Dictionary cleaned;
    // Null values become empty strings, so the detail screen meets none at this level. A row that
    // is not a dictionary yields an empty record.
    if (const ns::Dictionary* d = row.dictionary())
        for (const auto& [key, value] : *d)
            cleaned.set(key, value.isNull() ? ns::Value("") : value);
    // Assigned after the loop, because d points into row while the loop runs.
    row = cleaned;
    // The sale's detail offers the urgent settlement.
    auto next = std::make_shared<records::XSDetailViewController>();
    next->setDict(cleaned);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void KeJiajiViewController::pullRefreshTableViewDidTriggerRefresh(
    widgets::PullRefreshTableView* table) {
    if (table) table->setPullLastRefreshDate(ns::Date::now());
    // The pull asks for the first page again.
    reloadFromFirstPage();
}

void KeJiajiViewController::pullRefreshTableViewDidTriggerLoadMore(widgets::PullRefreshTableView*) {
    // Goes through the shared timer, so repeated triggers within the delay collapse into one load.
    after(0.1, &KeJiajiViewController::loadMore);
}

// ---- date panel ----

void KeJiajiViewController::drawRightBtnAction() {
    // isDisplay_ stays true until closePanel, so further taps do not stack a second panel.
    if (isDisplay_) return;
    isDisplay_ = true;
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    const double w = app.size.width, h = app.size.height;
    // Starts off screen, to the right and above: on a 320 by 460 frame it lies at (640, -876), 320
    // wide and 416 high. The animation below brings it to (0, 0).
    subView_ = std::make_shared<ui::View>(ui::Rect(2 * w, 44 - 2 * h, w, h - 44));
    subView_->setBackgroundColor(ui::Color::colorWithWhite(0, 0.5));
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    double y = MarginTop;
    // Places one button at y and moves y on for the next, so the order of the calls is the order
    // on screen. The tag decides the action: kDateSubmitTag confirms, the others open the picker
    // for their date.
    auto make = [&](const char* title, int tag) {
        auto b = widgets::redButton(ui::Rect(MarginLeft, y, ButtonWidth, ButtonHeight), tag, title,
                                    btnRedImg(), btnRedImgHighlighted(),
                                    [weak, this, tag](ui::Control*) {
                                        if (!weak.lock()) return;
                                        if (tag == kDateSubmitTag)
                                            submitAction();
                                        else
                                            chooseAciton(tag);
                                    });
        subView_->addSubview(b);
        y += ButtonHeight + 5;
        return b;
    };
    blueBtn1_ = make("请选择开始时间", kStartDateTag);
    blueBtn2_ = make("请选择结束时间", kEndDateTag);
    make("确定", kDateSubmitTag);
    view()->addSubview(subView_);
    // The animation holds its own reference, so the panel stays valid even if subView_ is reset
    // meanwhile.
    auto panel = subView_;
    ui::View::animateWithDuration(0.5, [panel] {
        ui::Rect f = panel->frame();
        f.origin = {0, 0};
        panel->setFrame(f);
    });
}

void KeJiajiViewController::chooseAciton(int tag) {
    // One picker at a time: while it is open a tap on a date button is ignored, so clickBtnTag_
    // keeps naming the date being chosen.
    if (pickerFlag_ == 1 || !subView_) return;
    pickerFlag_ = 1;
    clickBtnTag_ = tag;
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    datePicker_ = std::make_shared<ui::DatePicker>();
    datePicker_->setDatePickerMode(ui::DatePickerMode::Date);
    const double ph = datePicker_->frame().size.height;
    ui::Rect f = datePicker_->frame();
    // Picker and toolbar rest on the panel's lower edge. With a frame height of 460 and a picker
    // 216 high, the picker spans 200 to 416, the panel's own height, and the toolbar spans 156 to
    // 200, ending where the picker begins.
    f.origin = {0, app.size.height - 44 - ph};
    datePicker_->setFrame(f);
    subToolbar_ = std::make_shared<ui::Toolbar>(ui::Rect(0, app.size.height - ph - 88, 320, 44));
    subToolbar_->setBarStyle(ui::BarStyle::Black);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    auto done = std::make_shared<ui::BarButtonItem>("确定", ui::BarButtonItemStyle::Done,
                                                    [weak, this](ui::BarButtonItem*) {
                                                        if (weak.lock()) closeDatePicker();
                                                    });
    subToolbar_->setItems(
        {std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace), done});
    subView_->addSubview(datePicker_);
    subView_->addSubview(subToolbar_);
}

// Puts the picked date into the field and on the button named by clickBtnTag_. The text outlives
// the panel, so it still counts for later loads and when the panel is opened again.
void KeJiajiViewController::closeDatePicker() {
    pickerFlag_ = 0;
    if (!datePicker_) return;
    const std::string picked = ns::DateFormatter(kDateFormat).stringFromDate(datePicker_->date());
    if (clickBtnTag_ == kEndDateTag) {
        if (blueBtn2_) blueBtn2_->setTitle(picked, ui::ControlStateNormal);
        endDate_ = picked;
    } else if (clickBtnTag_ == kStartDateTag) {
        if (blueBtn1_) blueBtn1_->setTitle(picked, ui::ControlStateNormal);
        beginDate_ = picked;
    }
    // The panel holds its own references to both views, so resetting the members alone would leave
    // them on screen.
    if (subToolbar_) subToolbar_->removeFromSuperview();
    datePicker_->removeFromSuperview();
    subToolbar_.reset();
    datePicker_.reset();
}

// The first three checks cover the two half-filled cases and the empty one; past them both dates
// are set, which the dereferences further down rely on.
void KeJiajiViewController::submitAction() {
    if (beginDate_ && !endDate_) {
        CommonUtil::commonAlert("提示", "请选择结束时间");
        return;
    }
    if (!beginDate_ && endDate_) {
        CommonUtil::commonAlert("提示", "请选择开始时间");
        return;
    }
    if (!beginDate_ && !endDate_) {
        CommonUtil::commonAlert("提示", "请选择开始时间和结束时间");
        return;
    }
    pickerFlag_ = 0;
    const ns::DateFormatter fmt(kDateFormat);
    const auto start = fmt.dateFromString(*beginDate_);
    const auto end = fmt.dateFromString(*endDate_);
    // The same day gives 0 and passes; from 20240310 back to 20240309 gives -86400 and is refused.
    // If either text does not parse, the comparison is skipped.
    if (start && end && end->secondsSince1970 - start->secondsSince1970 <= -86400) {
        CommonUtil::commonAlert("提示", "开始时间不能大于结束时间！");
        return;
    }
    auto panel = subView_;
    if (!panel) return;
    const ui::Rect app = ui::Screen::mainScreen().applicationFrame();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    ui::View::animateWithDuration(
        0.5,
        [panel, app] {
            ui::Rect f = panel->frame();
            // The same off-screen origin as in drawRightBtnAction, so the panel leaves the way it
            // came.
            f.origin = {2 * app.size.width, 44 - 2 * app.size.height};
            panel->setFrame(f);
        },
        [weak, this](bool) {
            // The panel is taken down when the slide has ended, or it would vanish before moving.
            if (weak.lock()) closePanel();
        });
}

// Drops the panel with its buttons and a picker that may still be open, then lets the right button
// open a new one. The reload comes last and sends the confirmed dates.
void KeJiajiViewController::closePanel() {
    if (subView_) subView_->removeFromSuperview();
    subView_.reset();
    blueBtn1_.reset();
    blueBtn2_.reset();
    datePicker_.reset();
    subToolbar_.reset();
    isDisplay_ = false;
    if (beginDate_ && endDate_) reloadFromFirstPage();
}

}  // namespace urgent
