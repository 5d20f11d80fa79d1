/*
 * Runs the capture, upload and commit of a photo set described by UrgentPhotoSet. A plist book
 * records owner, image name and upload flag per slot tag, and the global batch handle ties the
 * uploads together. photoTaken saves the file, then the book, then redraws; subAction queues the
 * photos still to send, and sendNext and requestFinished1 alternate until the queue is empty. A
 * confirmed alert then leads to req_commit, and onApiSucess closes the batch and clears this
 * user's entries. backFlag_ is 1 during an upload and blocks camera and back button.
 */
#include "urgent/UrgentPhotoSetViewController.h"

#include <algorithm>
#include <cstdio>

#include "core/json/JSONParser.h"
#include "core/request/ResponseCode.h"
#include "core/session/Global.h"
#include "core/util/CommonUtil.h"
#include "merchant/SJVerifyViewController.h"
#include "photos/PhotoBook.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Color.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/TextView.h"
#include "platform/uikit/WebView.h"
#include "widgets/FaildTableViewCell.h"
#include "widgets/RedButton.h"

using namespace core;

namespace urgent {

namespace {

constexpr double kButtonSize = 100;
constexpr double kCaptionHeight = 35;
// In seconds, for a single photo, as each photo travels in its own request.
constexpr double kUploadTimeOut = 40.0;

std::string text(const ns::Value& v) { return v.isNilOrNull() ? std::string() : v.stringValue(); }

// Both an empty handle and "0" mean that no batch is open; onApiSucess writes "0" after a commit.
bool noBatchOpen() {
    const std::string handle = Global::getPhotosURLStr();
    return handle.empty() || handle == "0";
}

// Replaces the first %@ only. With value "1234", "**** %@" becomes "**** 1234"; a format without
// %@ comes back unchanged.
std::string fill(const std::string& format, const std::string& value) {
    std::string out = format;
    if (auto at = out.find("%@"); at != std::string::npos) out.replace(at, 2, value);
    return out;
}

// Accepts a key only if the whole of it is a number: "12" gives 12, while "12a" stops after two
// characters and gives 0. Text without digits or a number too large for int makes stoi throw,
// which also ends in 0.
int tagOfKey(const std::string& key) {
    try {
        std::size_t used = 0;
        const int t = std::stoi(key, &used);
        return used == key.size() ? t : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace

// Hands the engine's upload progress to the photo's bar and percentage label.
class UrgentPhotoSetViewController::ProgressRelay : public http::ProgressDelegate {
  public:
    ProgressRelay(std::shared_ptr<ui::ProgressView> bar, std::shared_ptr<ui::Label> label)
        : bar_(std::move(bar)), label_(std::move(label)) {}
    void setProgress(float p) override {
        if (auto bar = bar_.lock()) bar->setProgress(p);
        if (auto label = label_.lock()) {
            char buf[16];
            // Turns a fraction into a rounded percentage: 0.456 becomes "46%".
            std::snprintf(buf, sizeof buf, "%.0f%%", double(p) * 100);
            label->setText(buf);
        }
    }

  private:
    // Weak, because the bar and label belong to the photo's button and may be removed while
    // progress is still being reported; a late report then does nothing.
    std::weak_ptr<ui::ProgressView> bar_;
    std::weak_ptr<ui::Label> label_;
};

// groupArrays_ gets one tag list per group, at the same index as set_.groups. Its size is read
// from set_, so set_ must be declared ahead of it in the class.
UrgentPhotoSetViewController::UrgentPhotoSetViewController(UrgentPhotoSet set)
    : set_(std::move(set)), groupArrays_(set_.groups.size()) {
    setHttpResponse_Delegate(this);
    setNavBarBtn_Detegate(this);
}

UrgentPhotoSetViewController::~UrgentPhotoSetViewController() {
    if (uploadQueue_) {
        // The delegate goes first, so cancelling cannot report back to an object that is being
        // destroyed.
        uploadQueue_->setDelegate(nullptr);
        uploadQueue_->cancelAllOperations();
    }
    // Progress already on its way to the main queue still finds the relay; it goes after that.
    if (relay_) ns::mainQueue().async([relay = relay_] {});
    if (tabelview_) {
        tabelview_->setDataSource(nullptr);
        tabelview_->setDelegate(nullptr);
    }
}

// ---- bookkeeping ----

std::string UrgentPhotoSetViewController::plistPath() const {
    // One book file per set name, in the user's directory. The path is empty when there is no such
    // directory, which readBook tests for.
    const auto dir = UIViewControllerForTVP::userDirectory();
    return dir ? ns::appendPathComponent(*dir, set_.setName + ".plist") : std::string();
}

// A missing file, a missing directory or content that is not a dictionary reads as an empty book,
// so callers need no error path.
ns::Dictionary UrgentPhotoSetViewController::readBook() const {
    const std::string path = plistPath();
    if (path.empty() || !ns::fileExists(path)) return {};
    const ns::Value book = ns::Plist::read(path);
    return book.dictionary() ? *book.dictionary() : ns::Dictionary();
}

// Creates the directory before the first write. False means nothing was recorded, which photoTaken
// reports to the user.
bool UrgentPhotoSetViewController::writeBook(const ns::Dictionary& book) const {
    const auto dir = UIViewControllerForTVP::userDirectory();
    if (!dir || !ns::createDirectories(*dir)) return false;
    return ns::Plist::write(plistPath(), ns::Value(book));
}

// Returns the tag-to-entry part of the book. With typeLevel the book is {type: {tag: entry}} and
// the inner part for takePhotoType_ is returned, empty if absent; without it the book itself is
// that part. The result is a copy, so changes count only after storeLevel and writeBook.
ns::Dictionary UrgentPhotoSetViewController::levelOf(const ns::Dictionary& book) const {
    if (!set_.typeLevel) return book;
    const ns::Value& level = book[takePhotoType_];
    return level.dictionary() ? *level.dictionary() : ns::Dictionary();
}

// Counterpart of levelOf. With typeLevel the levels of other types in the book stay as they are;
// without it the whole book is replaced.
void UrgentPhotoSetViewController::storeLevel(ns::Dictionary& book, ns::Dictionary level) const {
    if (set_.typeLevel)
        book.set(takePhotoType_, ns::Value(std::move(level)));
    else
        book = std::move(level);
}

bool UrgentPhotoSetViewController::isMine(const ns::Value& entry) const {
    // An entry without an owner belongs to nobody.
    const ns::Value& owner = entry["userId"];
    // The test for an empty user number keeps an entry with an empty owner from matching when
    // nobody is logged in.
    return !owner.isNilOrNull() && !Global::getUserGid().empty() &&
           owner.stringValue() == Global::getUserGid();
}

// Each group owns kSlotsPerGroup consecutive tags from firstTag on, the upper bound excluded. The
// ranges must not overlap, since the first match wins; -1 means the tag belongs to no group.
int UrgentPhotoSetViewController::groupIndexOfTag(int tag) const {
    for (std::size_t g = 0; g < set_.groups.size(); ++g) {
        const int first = firstTag(set_.groups[g].viewTag);
        if (tag >= first && tag < first + kSlotsPerGroup) return int(g);
    }
    return -1;
}

// The slot number counts from 1, so the second slot of a group whose imageKind is "mentou" ends in
// "_mentou_2.jpg". A retake of a slot gets the same name again. Sets without a type level use the
// fixed part "_scece_".
std::string UrgentPhotoSetViewController::getImageName(int tag) const {
    const int g = groupIndexOfTag(tag);
    if (g < 0) return {};
    const int n = tag - firstTag(set_.groups[std::size_t(g)].viewTag) + 1;
    if (!set_.typeLevel) return set_.setName + "_scece_" + std::to_string(n) + ".jpg";
    return takePhotoType_ + "_" + set_.setName + "_" + set_.groups[std::size_t(g)].imageKind + "_" +
           std::to_string(n) + ".jpg";
}

// ---- views ----

ui::View* UrgentPhotoSetViewController::groupView(std::size_t group) const {
    return group < groupViews_.size() ? groupViews_[group].get() : nullptr;
}

// Null for a tag outside the groups and before viewDidLoad has built them, so callers test the
// result.
ui::Button* UrgentPhotoSetViewController::photoButton(int tag) const {
    const int g = groupIndexOfTag(tag);
    if (g < 0 || std::size_t(g) >= groupViews_.size()) return nullptr;
    // The group view's own tag can equal a button's: look among its buttons only.
    for (const auto& sub : groupViews_[std::size_t(g)]->subviews())
        if (auto* b = dynamic_cast<ui::Button*>(sub.get()); b && b->tag() == tag) return b;
    return nullptr;
}

// Builds the views in their order on screen, but most frames are provisional: layout() places
// them. restore() comes last because it needs the buttons and group views to exist.
void UrgentPhotoSetViewController::viewDidLoad() {
    UIViewControllerForTVP::viewDidLoad();
    CustomDrawView();  // the standard background and the red button images
    customNavBarView(ns::Array{ns::Value(""), ns::Value(""), ns::Value("")}, ns::Value(),
                     ns::Array{ns::Value(kTitle)});
    const double w = view()->bounds().size.width;
    myScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, w, 100));
    myScrollView_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(myScrollView_);
    topView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, 130));
    auto intro = std::make_shared<ui::Label>(ui::Rect(10, 5, w - 20, 90));
    intro->setBackgroundColor(ui::Color::clearColor());
    intro->setNumberOfLines(0);
    intro->setFont(ui::Font::systemFontOfSize(14));
    intro->setTextColor(ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0));
    intro->setText(
        "为加快审核，请按要求拍摄以下资料，照片须清晰完整。拍摄完成后点击“上传”，"
        "全部上传后提交审核。");
    topView_->addSubview(intro);
    std::weak_ptr<ui::ViewController> weakTop = weak_from_this();
    // The handlers capture this, so each is run only after the weak pointer shows that the screen
    // still exists.
    auto small = [&](const char* title, int tag, double x, std::function<void()> act) {
        auto b = std::make_shared<ui::Button>(ui::Rect(x, 100, 70, 26));
        b->setTag(tag);
        b->setTitle(title, ui::ControlStateNormal);
        b->setTitleColor(ui::Color::colorWithRed(0, 35 / 255.0, 101 / 255.0),
                         ui::ControlStateNormal);
        b->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
        b->addTarget(
            [weakTop, act](ui::Control*) {
                if (weakTop.lock()) act();
            },
            ui::ControlEventTouchUpInside);
        topView_->addSubview(b);
    };
    small("拍摄示例", 201, 10, [this] { sampleAction(201); });
    small("失败原因", kReasonsTag, 125, [this] { showFailMsg(); });
    small("客服电话", kHotlineTag, 240, [this] { telPhone(); });
    myScrollView_->addSubview(topView_);

    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The card number is put into the captions now, so backCardNo_ has to be set before the view
    // loads.
    const std::string card = text(backCardNo_);
    for (const auto& group : set_.groups) {
        auto gv = std::make_shared<ui::View>(ui::Rect(0, 0, w, kGroupHeight));
        gv->setTag(group.viewTag);
        // Slots in lower rows lie outside the group's initial height and stay cut off until
        // redrawGroup enlarges the frame.
        gv->setClipsToBounds(true);
        auto caption = std::make_shared<ui::Label>(ui::Rect(10, 0, w - 20, kCaptionHeight));
        caption->setBackgroundColor(ui::Color::clearColor());
        caption->setNumberOfLines(0);
        caption->setFont(ui::Font::systemFontOfSize(11));
        caption->setText(fill(group.caption, card));
        gv->addSubview(caption);
        groupLabels_.push_back(caption);
        const int first = firstTag(group.viewTag);
        for (int i = 0; i < kSlotsPerGroup; ++i) {
            // Three slots to a row. Slot 4 is in column 1 of row 1: x is 6 + 104 = 110 and y is 35
            // plus one kRowPitch.
            const double x = 6 + (i % 3) * (kButtonSize + 4);
            const double y = kCaptionHeight + (i / 3) * kRowPitch;
            auto b = std::make_shared<ui::Button>(ui::Rect(x, y, kButtonSize, kButtonSize));
            b->setTag(first + i);
            b->setBackgroundImage(ui::Image::imageNamed("take_photo"), ui::ControlStateNormal);
            b->setBackgroundImage(ui::Image::imageNamed("takephoto-hignt"),
                                  ui::ControlStateHighlighted);
            // An empty group offers one slot; redrawGroup uncovers the next as photos are added.
            b->setHidden(i != 0);
            b->setEnabled(i == 0);
            // The handler keeps a raw pointer because a shared_ptr to the button inside the
            // button's own handler would keep it alive forever.
            ui::Button* raw = b.get();
            b->addTarget(
                [weak, this, raw](ui::Control*) {
                    if (weak.lock()) takePhotoAction(raw);
                },
                ui::ControlEventTouchUpInside);
            gv->addSubview(b);
        }
        myScrollView_->addSubview(gv);
        // Pushed in the order of set_.groups, so one index serves groupViews_, groupArrays_ and
        // the descriptions.
        groupViews_.push_back(gv);
    }
    // The y of 0 is a placeholder that layout() replaces. op is a member function, called on this
    // after the weak check.
    auto bottom = [&](const char* title, int tag, void (UrgentPhotoSetViewController::*op)()) {
        auto b = widgets::redButton(ui::Rect(10, 0, 300, 44), tag, title, btnRedImg(),
                                    btnRedImgHighlighted(), [weak, this, op](ui::Control*) {
                                        if (weak.lock()) (this->*op)();
                                    });
        myScrollView_->addSubview(b);
        return b;
    };
    shangchuanBtn_ = bottom("上传", kSubmitTag, &UrgentPhotoSetViewController::subAction);
    // Without hasCancel quXiaoBtn_ stays null, so its users test it first.
    if (set_.hasCancel)
        quXiaoBtn_ = bottom("取消加急", kCancelTag, &UrgentPhotoSetViewController::quXiaoAction);
    buttomView_ = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 21));
    view()->addSubview(buttomView_);
    layout();
    restore();
}

// Stacks the groups below the 130 points of topView_, then the buttons, and has to run again
// whenever a group changes height. With the upload button at y 500 it ends at 544, the cancel
// button spans 554 to 598, and the content height becomes 648.
void UrgentPhotoSetViewController::layout() {
    const double w = view()->bounds().size.width;
    double y = 130;
    for (const auto& gv : groupViews_) {
        ui::Rect f = gv->frame();
        gv->setFrame(ui::Rect(0, y, w, f.size.height));
        y += f.size.height;
    }
    y += set_.submitOffset;
    shangchuanBtn_->setFrame(ui::Rect(10, y, 300, 44));
    double lowest = y + 44;
    if (quXiaoBtn_) {
        quXiaoBtn_->setFrame(ui::Rect(10, lowest + 10, 300, 44));
        lowest += 54;
    }
    // Keeps 25 points free under the scroll view, where buttomView_ is placed.
    const double h = view()->bounds().size.height - 25;
    myScrollView_->setFrame(ui::Rect(0, 0, w, h));
    myScrollView_->setContentSize(ui::Size{w, lowest + 50});
    buttomView_->setFrame(ui::Rect(0, h, 320, 21));
}

void UrgentPhotoSetViewController::viewDidLayoutSubviews() {
    UIViewControllerForTVP::viewDidLayoutSubviews();
    // The view has its final size only now.
    if (myScrollView_) layout();
}

// An upload or a commit may have left the upload button disabled; coming back to the screen makes
// it usable again.
void UrgentPhotoSetViewController::viewWillAppear(bool animated) {
    UIViewControllerForTVP::viewWillAppear(animated);
    setBottomButtonsEnabled(true);
}

void UrgentPhotoSetViewController::setBottomButtonsEnabled(bool on) {
    if (shangchuanBtn_) shangchuanBtn_->setEnabled(on);
    // The cancel button is never held back by an upload.
    if (quXiaoBtn_) quXiaoBtn_->setEnabled(true);
}

// ---- restore ----

void UrgentPhotoSetViewController::restore() {
    // A typed set without a type has no level to look up, so the slots stay as viewDidLoad made
    // them.
    if (set_.typeLevel && takePhotoType_.empty()) return;
    ns::Dictionary book = readBook();
    if (set_.typeLevel && !book.find(takePhotoType_)) return;
    ns::Dictionary level = levelOf(book);
    bool changed = false;
    // The keys are gathered first, so the entries can be changed afterwards without disturbing the
    // loop over level. Entries of other users are left out here and so keep their flags.
    std::vector<std::string> keys;
    for (const auto& [key, entry] : level)
        if (isMine(entry)) keys.push_back(key);
    for (const std::string& key : keys) {
        const int t = tagOfKey(key);
        const int g = groupIndexOfTag(t);
        if (g >= 0) {
            auto& tags = groupArrays_[std::size_t(g)];
            // The check avoids listing a tag twice if it is already known.
            if (std::find(tags.begin(), tags.end(), t) == tags.end()) tags.push_back(t);
        }
        // Without an open batch the server holds none of these photos.
        ns::Value* entry = level.find(key);
        if (noBatchOpen() && entry && entry->dictionary() &&
            text((*entry)[photos::PhotoBook::kUploadFlag]) != photos::PhotoBook::kNotUploaded) {
            entry->dictionary()->set(photos::PhotoBook::kUploadFlag,
                                     photos::PhotoBook::kNotUploaded);
            // The flags are changed in a local copy, so the book is written back below only when
            // something did change.
            changed = true;
        }
    }
    if (changed) {
        storeLevel(book, level);
        writeBook(book);
    }
    for (std::size_t g = 0; g < set_.groups.size(); ++g) redrawGroup(g, level);
    layout();
}

// Rebuilds one group from its tag list and the book level: drops tags without a usable photo,
// draws the others, sets which slots can be tapped and adjusts the height. The group views must
// exist, and the caller runs layout() afterwards because the groups below may have to move.
void UrgentPhotoSetViewController::redrawGroup(std::size_t group, const ns::Dictionary& level) {
    auto& tags = groupArrays_[group];
    std::sort(tags.begin(), tags.end());
    const int first = firstTag(set_.groups[group].viewTag);
    // Number of slots to show, at least one. A photo in slot 1, the second, raises it to 1 + 2 =
    // 3, so the next free slot can be tapped.
    int shown = 1;
    std::vector<int> kept;
    for (int t : tags) {
        ui::Button* b = photoButton(t);
        const ns::Value& entry = level[std::to_string(t)];
        ui::ImagePtr photo =
            photos::PhotoBook::loadPhoto(text(entry[photos::PhotoBook::kImageName]));
        if (!b || !photo) continue;  // a photo whose file is gone leaves its slot empty
        kept.push_back(t);
        // Works on a copy of the subview list, since removing a view changes the original. Bars
        // and percentage labels of an earlier upload go; the button's own title label must stay.
        for (auto& sub : std::vector<ui::ViewPtr>(b->subviews()))
            if (dynamic_cast<ui::ProgressView*>(sub.get()) ||
                (dynamic_cast<ui::Label*>(sub.get()) && sub.get() != b->titleLabel()))
                sub->removeFromSuperview();
        b->setBackgroundImage(photo, ui::ControlStateNormal);
        b->setBackgroundImage(photo, ui::ControlStateHighlighted);
        // An uploaded photo gets a standing 100% mark, so it can be told from one that is still
        // waiting after the screen is reopened.
        if (text(entry[photos::PhotoBook::kUploadFlag]) == photos::PhotoBook::kUploaded) {
            auto bar = std::make_shared<ui::ProgressView>();
            bar->setFrame(ui::Rect(0, 80, 100, 20));
            bar->setProgressImage(ui::Image::imageNamed("上传提额拍照进度条"));
            auto mark = std::make_shared<ui::Label>(ui::Rect(25, 25, 50, 50));
            mark->setBackgroundColor(ui::Color::clearColor());
            mark->setText("100%");
            b->addSubview(mark);
            b->addSubview(bar);
        }
        shown = std::max(shown, t - first + 2);
    }
    // Tags whose file is gone drop out here, so subAction does not count them when it asks for at
    // least one photo per group.
    tags = kept;
    // With the last slot filled the count would point one past the end.
    shown = std::min(shown, kSlotsPerGroup);
    for (int i = 0; i < kSlotsPerGroup; ++i) {
        ui::Button* b = photoButton(first + i);
        if (!b) continue;
        const bool stored = std::find(kept.begin(), kept.end(), first + i) != kept.end();
        // Covers gaps too: an empty slot before a filled one shows the camera picture again and
        // stays tappable.
        if (!stored) {
            b->setBackgroundImage(ui::Image::imageNamed("take_photo"), ui::ControlStateNormal);
            b->setBackgroundImage(ui::Image::imageNamed("takephoto-hignt"),
                                  ui::ControlStateHighlighted);
        }
        b->setHidden(i >= shown);
        b->setEnabled(i < shown);
    }
    ui::View* gv = groupView(group);
    ui::Rect f = gv->frame();
    // Integer division gives the extra rows: 3 slots shown give (3 - 1) / 3 = 0, 4 give 1, so the
    // fourth slot opens a second row.
    gv->setFrame(ui::Rect(f.origin.x, f.origin.y, f.size.width,
                          kGroupHeight + double((shown - 1) / 3) * kRowPitch));
}

// ---- popups and the hotline ----

namespace {

struct Sample {
    const char* title;
    // Fixed height for the instruction text, chosen per sample; it has to fit the lines given,
    // because the picture is placed right below it.
    double textHeight;
    const char* picture;
    std::vector<const char*> lines;
};

Sample sampleFor(int tag) {
    switch (tag) {
        case 200:
            return {"营业执照拍摄要求",
                    110,
                    "shili_yingyezhizhao",
                    {"1、请确保所拍摄证件为营业执照正本或副本原件。",
                     "2、请确保执照照片完整、清晰，注册号等文字可辨认。", "3、请实景拍摄。",
                     "4、请确保营业执照在有效期内。", "示例图:"}};
        case 201:
            return {"门头或摊位拍摄要求",
                    185,
                    "shili_mentouzhao.jpg",
                    {"1、请使用高像素手机拍摄，保证图片清晰。",
                     "2、请实景拍摄，确保拍摄场所为店铺、经营场所。",
                     "3、请拍摄包含店铺完整外观场景的远景图。",
                     "4、如有门头或招牌，至少应有一张门头照能够清晰识别出店铺名称或公。",
                     "5、如有门牌号，至少应有一张照片能够清晰识别出门牌号码。", "示例图:"}};
        case 202:
            return {"本人在店内照拍摄要求",
                    130,
                    "shili_renzaishouyin.jpg",
                    {"1、请实景拍摄，确保拍摄场所为店铺、经营场所。",
                     "2、拍摄时请商户本人站在店铺内，并能体现出店铺的实际经营情况或基本店铺构造（可"
                     "分2-3个角度拍摄）。",
                     "3、店铺如有收银台，请商户本人站在收银台或柜台内侧中间位置拍摄一张照片。",
                     "4、店铺若无收银台，请拍摄商户本人与销售人员在店铺内合影。", "示例图:"}};
        case 203:
            return {"经营商品拍摄要求",
                    100,
                    "shili_jingyingshangpin.jpg",
                    {"1、经营实物类商品的请拍摄店铺内实际经营的商品。",
                     "2、经营非实物类商品的请拍摄实际办公环境。", "3、请进行实景拍摄。", "示例图"}};
        // An unknown tag gives empty texts and an empty picture name, which sampleAction takes as
        // no picture.
        default:
            return {"", 0, "", {}};
    }
}

// Keeps empty parts so that positions hold: "a||b" gives three parts with an empty middle one. An
// empty text gives one empty part, so the reason table then has a single blank row.
std::vector<std::string> splitBars(const std::string& s) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = s.find('|', start);
        out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

}  // namespace

void UrgentPhotoSetViewController::sampleAction(int tag) {
    const Sample sample = sampleFor(tag);
    auto content = std::make_shared<ui::View>(ui::Rect(0, 0, 300, 0));
    auto closeImage = ui::Image::imageNamed("提示框返回");
    // Falls back to 30 by 30 if the image cannot be loaded, so the dialog can still be closed.
    const ui::Size closeSize = closeImage ? closeImage->size() : ui::Size{30, 30};
    auto close = std::make_shared<ui::Button>(ui::Rect(0, 0, closeSize.width, closeSize.height));
    close->setBackgroundImage(closeImage, ui::ControlStateNormal);
    close->setBackgroundImage(ui::Image::imageNamed("提示框返回高亮"), ui::ControlStateHighlighted);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    close->addTarget(
        [weak, this](ui::Control*) {
            if (weak.lock()) closeAlert();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(close);
    // y runs down the dialog and ends as its height. For tag 201 with a 30-point close button it
    // goes 30, 52, 237 and, after the picture, 337.
    double y = closeSize.height;
    auto title = std::make_shared<ui::Label>(ui::Rect(10, y, 300, 22));
    title->setFont(ui::Font::fontWithName("Helvetica-Bold", 16));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText(sample.title);
    content->addSubview(title);
    y += 22;
    std::string body;
    // Joins the lines with a line break between them but none before the first.
    for (const char* line : sample.lines) body += (body.empty() ? "" : "\n") + std::string(line);
    auto textView = std::make_shared<ui::TextView>(ui::Rect(0, y, 300, sample.textHeight));
    textView->setEditable(false);
    textView->setText(body);
    content->addSubview(textView);
    y += sample.textHeight;
    if (*sample.picture) {
        auto picture = std::make_shared<ui::Button>(ui::Rect(75, y, 150, 100));
        picture->setBackgroundImage(ui::Image::imageNamed(sample.picture), ui::ControlStateNormal);
        content->addSubview(picture);
        y += 100;
    }
    // The frame is set last because the height is known only now; 10 points are left below the
    // content.
    content->setFrame(ui::Rect(0, 0, 300, y + 10));
    childAlert_ = std::make_shared<widgets::DialogContainerView>();
    childAlert_->setContainerView(content);
    childAlert_->setUseMotionEffects(true);
    childAlert_->show();
}

void UrgentPhotoSetViewController::closeAlert() {
    if (childAlert_) childAlert_->close();
}

// Shows the stored review result as two columns, reasons and photo advice. Both texts are split at
// "|" and paired by position in tableViewCellForRowAtIndexPath. If no review information is held,
// the lists keep what they had before.
void UrgentPhotoSetViewController::showFailMsg() {
    const ns::Value info = Global::getShenheInfo();
    if (!info.isNilOrNull()) {
        // The review information may concern another photo set; its texts are used only if the
        // photo type matches this set's uploadType.
        const bool ours = text(info["验证拍照类型"]) == set_.uploadType;
        jujueMsgArray_ = splitBars(ours ? text(info["用户提示"]) : "");
        jianyiMsgArray_ = splitBars(ours ? text(info["客户端显示"]) : "");
    }
    const double w = 300;  // the popup's width
    auto content = std::make_shared<ui::View>(ui::Rect(0, 0, 300, 300));
    auto closeImage = ui::Image::imageNamed("提示框返回");
    const ui::Size closeSize = closeImage ? closeImage->size() : ui::Size{30, 30};
    auto close = std::make_shared<ui::Button>(ui::Rect(0, 0, closeSize.width, closeSize.height));
    close->setBackgroundImage(closeImage, ui::ControlStateNormal);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    close->addTarget(
        [weak, this](ui::Control*) {
            if (weak.lock()) closeAlert();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(close);
    auto bg1 = ui::Image::imageNamed("tiefailbg1");
    auto bg2 = ui::Image::imageNamed("tiefailbg2");
    const ui::Size s1 = bg1 ? bg1->size() : ui::Size{280, 30};
    const double h2 = bg2 ? bg2->size().height : 30;
    auto header =
        std::make_shared<ui::View>(ui::Rect(0, Y + closeSize.height, w, s1.height + 2 * h2));
    auto image = std::make_shared<ui::ImageView>(ui::Rect(MarginLeft, 0, s1.width, s1.height));
    image->setImage(bg1);
    header->addSubview(image);
    auto reasons = std::make_shared<ui::Label>(ui::Rect(MarginLeft, 0, s1.width / 2, s1.height));
    reasons->setText("失败原因");
    reasons->setTextAlignment(ui::TextAlignment::Center);
    reasons->setFont(ui::Font::systemFontOfSize(14));
    header->addSubview(reasons);
    auto advice = std::make_shared<ui::Label>(ui::Rect(s1.width / 2, 0, s1.width / 2, s1.height));
    advice->setText("拍照建议");
    advice->setTextAlignment(ui::TextAlignment::Center);
    advice->setTextColor(ui::Color::grayColor());
    advice->setFont(ui::Font::systemFontOfSize(14));
    header->addSubview(advice);
    // Kept in a member so that the destructor can clear its data source and delegate, which point
    // to this screen.
    tabelview_ = std::make_shared<ui::TableView>(ui::Rect(0, s1.height, w, 140));
    tabelview_->setBackgroundColor(ui::Color::clearColor());
    tabelview_->setDataSource(this);
    tabelview_->setDelegate(this);
    header->addSubview(tabelview_);
    content->addSubview(header);
    tabelview_->reloadData();
    childAlert_ = std::make_shared<widgets::DialogContainerView>();
    childAlert_->setContainerView(content);
    childAlert_->setUseMotionEffects(true);
    childAlert_->show();
}

// The reasons alone decide the row count; advice beyond the last reason gets no row.
long UrgentPhotoSetViewController::tableViewNumberOfRowsInSection(ui::TableView*, long) {
    return long(jujueMsgArray_.size());
}

std::optional<double> UrgentPhotoSetViewController::tableViewHeightForRowAtIndexPath(
    ui::TableView*, ui::IndexPath) {
    return 73.0;
}

ui::TableViewCellPtr UrgentPhotoSetViewController::tableViewCellForRowAtIndexPath(
    ui::TableView* table, ui::IndexPath path) {
    return widgets::FaildTableViewCell::reviewRow(table, jujueMsgArray_, jianyiMsgArray_,
                                                  std::size_t(path.row));
}

void UrgentPhotoSetViewController::telPhone() {
    // The platform shows the number instead of dialling.
    auto web = std::make_shared<ui::WebView>(ui::Rect());
    // The web view stays hidden, as it serves only to open the tel: address; the number itself
    // comes from the serviceHotline setting.
    web->setTag(kHotlineWebViewTag);
    web->setHidden(true);
    web->loadRequest(
        ui::URLRequest::requestWithURL("tel:" + ns::Settings::shared().string("serviceHotline")));
    view()->addSubview(web);
}

// ---- capture and preview ----

void UrgentPhotoSetViewController::takePhotoAction(ui::Button* button) {
    // No new photo while an upload runs, because sendNext reads the book and the files as it goes
    // along.
    if (!button || backFlag_ == 1) return;
    // Without a user directory the book could not be written, so the user is told before taking
    // the photo and not after.
    if (!UIViewControllerForTVP::userDirectory()) {
        CommonUtil::commonAlert("提示", "无法保存照片，请重新登录后再拍摄");
        return;
    }
    // No photo of this merchant here (or its file is gone): the camera opens, else the preview.
    camera_.tap(std::size_t(button->tag()));
}

// Returns the photo of a slot only if the entry belongs to the logged-in user; null also when the
// entry or its file is missing.
ui::ImagePtr UrgentPhotoSetViewController::storedPhoto(int tag) const {
    const ns::Dictionary level = levelOf(readBook());
    const ns::Value& entry = level[std::to_string(tag)];
    if (!isMine(entry)) return nullptr;
    return photos::PhotoBook::loadPhoto(text(entry[photos::PhotoBook::kImageName]));
}

// Saves the file first, then the book entry, then updates the view. If either save fails the
// method stops with a message, and the slot on screen keeps its former state.
void UrgentPhotoSetViewController::photoTaken(int tag, const ui::Image& taken) {
    const int g = groupIndexOfTag(tag);
    if (g < 0) return;
    const std::string name = getImageName(tag);
    if (!photos::PhotoBook::savePhoto(name, taken)) {
        CommonUtil::commonAlert("提示", "照片保存失败，请重新拍摄");
        return;
    }
    // Read afresh before writing, so nothing recorded meanwhile is lost.
    ns::Dictionary book = readBook();
    ns::Dictionary level = levelOf(book);
    // Replaces the whole entry. The flag goes back to kNotUploaded, so a retaken photo is sent
    // again even if the earlier one had been uploaded.
    level.set(std::to_string(tag), ns::Dictionary{{"userId", Global::getUserGid()},
                                                  {"imageName", name},
                                                  {"uploadFlag", photos::PhotoBook::kNotUploaded}});
    storeLevel(book, level);
    if (!writeBook(book)) {
        CommonUtil::commonAlert("提示", "照片保存失败，请重新拍摄");
        return;
    }
    auto& tags = groupArrays_[std::size_t(g)];
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    redrawGroup(std::size_t(g), level);
    layout();
}

// ---- upload ----

void UrgentPhotoSetViewController::showAlert(const std::string& title, const std::string& message,
                                             int tag) {
    // The tag tells alertView what was asked. Button 0 is 取消 and button 1 is 确定.
    auto alert = std::make_shared<ui::AlertView>(title, message, this, "取消",
                                                 std::vector<std::string>{"确定"});
    alert->setTag(tag);
    alert->show();
}

// Requires a photo in each group, collects the keys still to send and starts the chain. The upload
// button stays off until the chain fails or the closing alert is answered, so a second tap cannot
// start a parallel run.
void UrgentPhotoSetViewController::subAction() {
    for (std::size_t g = 0; g < set_.groups.size(); ++g)
        if (groupArrays_[g].empty()) {
            CommonUtil::commonAlert("提示", set_.groups[g].missingText);
            return;
        }
    if (Global::getUserGid().empty() || !UIViewControllerForTVP::userDirectory()) {
        CommonUtil::commonAlert("提示", "无法上传照片，请重新登录");
        return;
    }
    shangchuanBtn_->setEnabled(false);
    // Set before the first request; endSubmit, the last finished photo and alertView set it back
    // to 0.
    backFlag_ = 1;
    const ns::Dictionary level = levelOf(readBook());
    currentArray_.clear();
    for (const auto& [key, entry] : level) {
        // Skips photos of other users and keys that are not slot tags of this set.
        if (!isMine(entry) || groupIndexOfTag(tagOfKey(key)) < 0) continue;
        // With a batch open, photos already uploaded are left out, so a repeat after a failure
        // sends just the rest. Without one the flags count for nothing and the photos are sent
        // again.
        if (!noBatchOpen() &&
            text(entry[photos::PhotoBook::kUploadFlag]) != photos::PhotoBook::kNotUploaded)
            continue;
        if (std::find(currentArray_.begin(), currentArray_.end(), key) == currentArray_.end())
            currentArray_.push_back(key);
    }
    // With nothing left to send, the user goes straight to the confirmation that normally follows
    // the last upload.
    if (currentArray_.empty()) {
        showAlert("提示信息", kUploadDone, kConfirmAlertTag);
        shangchuanBtn_->setEnabled(true);
        return;
    }
    // Compares the numbers, not the texts: as strings "10" would come before "9".
    std::sort(currentArray_.begin(), currentArray_.end(),
              [](const std::string& a, const std::string& b) { return tagOfKey(a) < tagOfKey(b); });
    // Prefers the navigation controller's view, so the overlay covers the bar as well; without one
    // the screen's own view is used.
    if (auto* host = navigationController() ? navigationController()->view().get() : view().get()) {
        auto hud = widgets::ProgressHUD::initWithView(host);
        if (hud) {
            host->addSubview(hud);
            // Not the screen's delegate: the overlay may finish hiding after the screen is gone.
            hud->setRemoveFromSuperViewOnHide(true);
            hud->setLabelText("正在上传,请稍候...");
            hud->setMinSize(ui::Size{135, 135});
            hud->show(true);
            uploadHUD_ = hud;
        }
    }
    sendNext();
}

// Starts the upload of the first photo in currentArray_ and returns; requestFinished1 removes that
// photo and calls this again, so photos go one after another. Entries without a button or file are
// dropped on the way.
void UrgentPhotoSetViewController::sendNext() {
    const ns::Dictionary level = levelOf(readBook());
    while (!currentArray_.empty()) {
        const std::string key = currentArray_.front();
        const int tag = tagOfKey(key);
        ui::Button* button = photoButton(tag);
        const auto path =
            photos::PhotoBook::photoPath(text(level[key][photos::PhotoBook::kImageName]));
        if (!button || !path || !ns::fileExists(*path)) {
            currentArray_.erase(currentArray_.begin());  // nothing there to send
            continue;
        }
        // requestFinished1 uses these two to find the book entry by tag and the queue entry by
        // key, which works because one photo is under way at a time.
        currentImageTag_ = tag;
        currentImageName_ = key;
        const int g = groupIndexOfTag(tag);
        // Removes the bar and label of an earlier attempt, so a repeated upload does not draw over
        // them.
        for (auto& sub : std::vector<ui::ViewPtr>(button->subviews()))
            if (dynamic_cast<ui::ProgressView*>(sub.get()) ||
                (dynamic_cast<ui::Label*>(sub.get()) && sub.get() != button->titleLabel()))
                sub->removeFromSuperview();
        // In sets of two or more groups, photos of the first group get a 5-point bar instead of
        // 20, except for the very first send, when sendNextCount_ is still 0.
        const bool thin = g == 0 && set_.groups.size() >= 2 && sendNextCount_ > 0;
        auto bar = std::make_shared<ui::ProgressView>();
        bar->setFrame(ui::Rect(0, 80, 100, thin ? 5 : 20));
        bar->setProgressImage(ui::Image::imageNamed("上传提额拍照进度条"));
        progressLabel_ = std::make_shared<ui::Label>(ui::Rect(25, 25, 50, 50));
        progressLabel_->setBackgroundColor(ui::Color::clearColor());
        button->addSubview(progressLabel_);
        button->addSubview(bar);
        relay_ = std::make_shared<ProgressRelay>(bar, progressLabel_);
        ++sendNextCount_;

        // The first photo of a new batch carries the flag "0". The answer names the batch,
        // requestFinished1 stores that handle, and the following photos are sent with it.
        ns::Dictionary dict{{"@userNo", Global::getUserGid()},
                            {"@photoFlag", noBatchOpen() ? "0" : Global::getPhotosURLStr()},
                            {"@photoType", set_.groups[std::size_t(g)].photoType},
                            {"@uploadType", set_.uploadType},
                            {"type", kUploadQuery},
                            {"schema", "oem_personal"}};
        const ns::Dictionary envelope = requestConnForReturnDict(dict, kUploadQuery);
        auto request = http::FormDataRequest::requestWithURL(entryURL());
        // The request gets a raw pointer, so relay_ has to keep the object alive while the upload
        // runs.
        request->setUploadProgressDelegate(relay_.get());
        for (const auto& [k, v] : envelope) request->setPostValue(v, k);
        request->setFile(*path, "photo");
        request->addRequestHeader("Content-Type", "application/json");
        // The platform's certificate is checked; a private CA is a setting.
        request->setValidatesSecureCertificate(true);
        const std::string ca = ns::Settings::shared().string("serverCAFile");
        // An empty setting leaves the CA file unset.
        if (!ca.empty()) request->setCAFile(ca);
        request->setTimeOutSeconds(kUploadTimeOut);
        request->setShowAccurateProgress(true);

        // For later photos this runs inside the previous queue's own callback, so that queue is
        // detached before it is replaced.
        if (uploadQueue_) uploadQueue_->setDelegate(nullptr);
        uploadQueue_ = std::make_shared<http::NetworkQueue>();
        uploadQueue_->setDelegate(this);
        std::weak_ptr<ui::ViewController> weak = weak_from_this();
        // Both callbacks lock the weak pointer first, so an answer that arrives after the screen
        // has gone is dropped.
        uploadQueue_->setRequestDidFinishSelector(
            [weak, this](http::HTTPRequestDelegate&, http::HTTPRequest& r) {
                if (weak.lock()) requestFinished1(r);
            });
        uploadQueue_->setRequestDidFailSelector(
            [weak, this](http::HTTPRequestDelegate&, http::HTTPRequest& r) {
                if (weak.lock()) requestFailed1(r);
            });
        uploadQueue_->setMaxConcurrentOperationCount(1);
        uploadQueue_->addOperation(request);
        uploadQueue_->go();
        return;
    }
    // Nothing left that could be sent.
    endSubmit(kNetworkPoor);
}

// Ends a run that could not be completed: unlocks the screen, hides the overlay and says why.
// Photos confirmed so far keep their flag and the batch handle stays, so the next attempt can
// continue from there.
void UrgentPhotoSetViewController::endSubmit(const std::string& message) {
    backFlag_ = 0;
    if (uploadHUD_) uploadHUD_->hide(true);
    setBottomButtonsEnabled(true);
    CommonUtil::commonAlert("提示", message);
}

// Checks the answer step by step: there is a body, it is a dictionary, it reports success, and it
// names a batch for this kind of request. A failed check ends the run through endSubmit, and the
// photo stays marked as not uploaded.
void UrgentPhotoSetViewController::requestFinished1(http::HTTPRequest& request) {
    if (uploadHUD_) uploadHUD_->hide(true);
    const std::string body = request.responseString().value_or("");
    if (body.empty()) {
        endSubmit(kNetworkPoor);
        return;
    }
    const ns::Value answer = JSONValue(body);
    if (!answer.dictionary()) {
        endSubmit(kNetworkPoor);
        return;
    }
    if (!response::succeeded(answer)) {
        endSubmit(response::description(answer));
        return;
    }
    const std::string handle = text(answer["@photoFlag"]);
    // Only an answer to this upload that names the batch confirms the photo.
    if (text(answer["@请求类型"]) != kUploadQuery || handle.empty()) {
        endSubmit("照片上传失败，请重新上传");
        return;
    }
    // Stored before the next sendNext, which puts it into the following request.
    Global::setPhotosURLStr(handle);
    // Read again from disk, so the change is applied to the current book and not to the state at
    // the start of the upload.
    ns::Dictionary book = readBook();
    ns::Dictionary level = levelOf(book);
    if (ns::Value* entry = level.find(std::to_string(currentImageTag_));
        entry && entry->dictionary())
        entry->dictionary()->set(photos::PhotoBook::kUploadFlag, photos::PhotoBook::kUploaded);
    storeLevel(book, level);
    writeBook(book);
    // Without this sendNext would find the same photo at the front and send it again.
    currentArray_.erase(std::remove(currentArray_.begin(), currentArray_.end(), currentImageName_),
                        currentArray_.end());
    // The last photo is through: the user is asked whether to submit, and the commit is sent only
    // on 确定.
    if (currentArray_.empty()) {
        backFlag_ = 0;
        showAlert("提交审核", kUploadDone, kConfirmAlertTag);
        return;
    }
    sendNext();
}

void UrgentPhotoSetViewController::requestFailed1(http::HTTPRequest&) { endSubmit(kNetworkPoor); }

// ---- commit and cancellation ----

void UrgentPhotoSetViewController::alertView(ui::AlertView* alert, long buttonIndex) {
    if (!alert) return;
    // The base class handles its own alert, and backFlag_ is left alone for it.
    if (alert->tag() == kSessionExpiredAlertTag) {
        UIViewControllerForTVP::alertView(alert, buttonIndex);
        return;
    }
    // Answering one of this screen's alerts ends the upload phase, so camera and back button work
    // again.
    backFlag_ = 0;
    if (alert->tag() == kConfirmAlertTag) {
        // Button 1 is 确定. With 取消 the uploaded photos and the batch stay, and the upload button
        // can bring the question up again.
        if (buttonIndex == 1)
            req_commit();
        else
            setBottomButtonsEnabled(true);
    } else if (alert->tag() == kCancelAlertTag) {
        if (buttonIndex == 1)
            req_quxiaojiaji();
        else
            setBottomButtonsEnabled(true);
    }
}

// Submits the batch for the order by its handle; no photos travel here, as they were uploaded
// before. The same commitQuery is what onApiSucess later compares the answer with.
void UrgentPhotoSetViewController::req_commit() {
    ns::Dictionary dict{{"type", set_.commitQuery},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@照片URL", noBatchOpen() ? "0" : Global::getPhotosURLStr()},
                        {"schema", "oem_personal"},
                        {"@验证类型", set_.uploadType},
                        {"@订单号", orderId_},
                        {"@备注1", ""},
                        {"@备注2", ""},
                        {"@备注3", ""},
                        {"@备注4", ""}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, set_.commitQuery));
}

// Asks first, because the text warns that a cancelled sale cannot be settled urgently again;
// alertView sends the request on 确定.
void UrgentPhotoSetViewController::quXiaoAction() {
    showAlert("提示信息",
              "取消加急结算后，此笔交易将正常进行结算，并且此笔交易不可再次进行加急结算。",
              kCancelAlertTag);
}

void UrgentPhotoSetViewController::req_quxiaojiaji() {
    ns::Dictionary dict{{"type", kCancelQuery},
                        {"schema", "oem_personal"},
                        {"@用户编号", Global::getUserGid()},
                        {"@访问凭证", Global::getLoginFlag()},
                        {"@订单号", orderId_}};
    HUDShowWithHTTPReq("", requestConnForReturnDict(dict, kCancelQuery));
}

void UrgentPhotoSetViewController::onApiSucess(const ns::Dictionary& answer,
                                               const ns::Dictionary&) {
    // Sets without a type level get the upload button back before the answer is judged, so also
    // after a refusal.
    if (!set_.typeLevel) setBottomButtonsEnabled(true);
    if (!answerAccepted(answer)) return;
    const std::string type = response::type(answer);
    // Other answers, such as the one to kCancelQuery, stop here and leave batch and book
    // untouched.
    if (type != set_.commitQuery) return;
    // The batch is closed only once the platform has taken the set; its photos are spent.
    Global::setPhotosURLStr("0");
    ns::Dictionary book = readBook();
    ns::Dictionary level = levelOf(book);
    // Entries of other users in the same book are carried over; those of the current user are
    // removed.
    ns::Dictionary left;
    for (const auto& [key, entry] : level)
        if (!isMine(entry)) left.set(key, entry);
    storeLevel(book, left);
    writeBook(book);
    // Must go together with the book entries, or subAction would still count the spent photos as
    // present.
    for (auto& tags : groupArrays_) tags.clear();
    if (type == kReviewCommit) {
        ns::Value& flags = Global::getUserInfoFlagDict();
        // The flags may not be a dictionary yet, and the two writes below need one. flags is a
        // reference, so the new dictionary is stored globally.
        if (!flags.dictionary()) flags = ns::Dictionary();
        flags.dictionary()->set("isReadUserInfoFlagDict", "NO");
        flags.dictionary()->set("item2_submit", answer["@返回备注1"]);
        if (auto* nav = navigationController())
            nav->pushViewController(std::make_shared<merchant::SJVerifyViewController>(), true);
        return;
    }
    // With the tag lists empty, each group falls back to one free slot and its initial height.
    for (std::size_t g = 0; g < set_.groups.size(); ++g) redrawGroup(g, left);
    layout();
}

// Batch handle and book are not touched, so the uploaded photos are still there for another
// commit.
void UrgentPhotoSetViewController::onApiFailure(const ns::Dictionary&, const ns::Dictionary&) {
    CommonUtil::commonAlert("提示", "网络请求超时!");
}

void UrgentPhotoSetViewController::navBarLeftBtnForTVPAction() {
    // Leaving is refused while photos are being uploaded.
    if (backFlag_ != 0) return;
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace urgent
