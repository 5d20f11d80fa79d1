// One screen of widgets in a real window, to see the screen layer work.
//   pos_uikit_demo [--screenshot <file.png>]   (with --screenshot: saves a picture after a
//   moment and quits)

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/SmallControls.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/Window.h"
#include "widgets/CustomAlertView.h"
#include "widgets/CustomPicker.h"
#include "widgets/DialogContainerView.h"
#include "widgets/DiscreetNotificationView.h"
#include "widgets/ProgressHUD.h"
#include "widgets/SmallViews.h"
#include "widgets/StyledTextFields.h"

using namespace ui;
using namespace widgets;

namespace {

class DemoScreen : public ViewController,
                   TableViewDataSource,
                   TableViewDelegate,
                   CustomPickerDelegate {
  public:
    void viewDidLoad() override {
        setTitle("控件演示");
        View* v = view().get();
        v->setBackgroundColor(Color::colorWithPatternImage(Image::imageNamed("mainBg")));

        auto steps = std::make_shared<CustomStepView>(Rect(0, 6, 320, 50), std::nullopt, 2, 0);
        v->addSubview(steps);

        field_ = std::make_shared<TVTableTextField>(Rect(10, 60, 300, 44));
        field_->setPlaceholder("请输入手机号");
        field_->setKeyboardType(KeyboardType::NumberPad);
        v->addSubview(field_);

        auto segments =
            std::make_shared<SegmentedControl>(std::vector<std::string>{"普通到账", "快速到账"});
        segments->setFrame(Rect(10, 114, 200, 29));
        segments->setSelectedSegmentIndex(0);
        v->addSubview(segments);
        auto sw = std::make_shared<Switch>(Rect(259, 113, 0, 0));
        sw->setOn(true);
        v->addSubview(sw);

        auto submit = std::make_shared<CustomButton>(Rect(10, 154, 300, 44));
        submit->setTitle("提交");
        submit->addTarget([this](Control*) { ask(); }, ControlEventTouchUpInside);
        v->addSubview(submit);

        table_ = std::make_shared<TableView>(Rect(0, 208, 320, 220));
        table_->setDataSource(this);
        table_->setDelegate(this);
        v->addSubview(table_);

        auto link = UIUnderlinedButton::underlinedButton();
        link->setFrame(Rect(100, 434, 120, 30));
        link->setTitle("查看服务协议");
        link->setTitleColor(Color::colorWithRed(0, 0.4, 0.9));
        link->titleLabel()->setFont(Font::systemFontOfSize(14));
        link->addTarget([this](Control*) { dialog(); }, ControlEventTouchUpInside);
        v->addSubview(link);
    }

    void viewDidAppear(bool) override {
        auto bar = DiscreetNotificationView::initWithText(
            "欢迎使用商户收款", true, DiscreetNotificationViewPresentationModeBottom, view().get());
        bar->showAndDismissAfter(2.6);
    }

  private:
    long tableViewNumberOfRowsInSection(TableView*, long) override { return 5; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView* t, IndexPath p) override {
        static const char* rows[] = {"显示等待框", "显示提示条", "选择到账方式", "弹出对话框",
                                     "暂无数据"};
        auto cell = t->dequeueReusableCellWithIdentifier("demo");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "demo");
        cell->textLabel()->setText(rows[p.row]);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView* t, IndexPath p) override {
        t->deselectRowAtIndexPath(p, true);
        switch (p.row) {
            case 0: {
                auto hud = ProgressHUD::showHUDAddedTo(navigationController()->view().get(), true);
                hud->setLabelText(std::string("数据加载中，请稍候..."));
                hud->setRemoveFromSuperViewOnHide(true);
                hud->hide(true, 2.0);
                break;
            }
            case 1: {
                auto bar = DiscreetNotificationView::initWithText("已复制到剪贴板", view().get());
                bar->showAndDismissAfter(2.6);
                break;
            }
            case 2: {
                auto picker = std::make_shared<CustomPicker>();
                picker->setNavigationControllerHeight(44);
                picker->initPickerDate({"普通到账（T+1）", "快速到账（2小时内）", "实时到账"});
                picker->setDelegate(this);
                view()->addSubview(picker);
                break;
            }
            case 3:
                dialog();
                break;
            default: {
                auto empty = CommonView::createLabelView();
                empty->setFrame(Rect(0, 470, 320, 21));
                view()->addSubview(empty);
            }
        }
    }
    void getSelectedRow(const std::string& row, long) override {
        auto alert = std::make_shared<AlertView>("提示", "已选择：" + row, nullptr, "确定");
        alert->show();
    }
    void ask() {
        std::string phone = field_->text().empty() ? "（未填写）" : field_->text();
        auto alert = std::make_shared<CustomAlertView>("提示", "提交手机号 " + phone + "？",
                                                       nullptr, "取消", "确定", [](long) {});
        alert->show();
    }
    void dialog() {
        auto content = std::make_shared<View>(Rect(0, 0, 280, 120));
        auto text = std::make_shared<Label>(Rect(15, 15, 250, 90));
        text->setNumberOfLines(0);
        text->setFont(Font::systemFontOfSize(15));
        text->setText("请拍摄身份证正面，保证四角完整、字迹清晰，无反光。");
        content->addSubview(text);
        auto d = std::make_shared<DialogContainerView>();
        d->setContainerView(content);
        d->setButtonTitles({"取消", "知道了"});
        d->setUseMotionEffects(true);
        d->show();
    }

    std::shared_ptr<TVTableTextField> field_;
    std::shared_ptr<TableView> table_;
};

class DemoDelegate : public ApplicationDelegate {
  public:
    explicit DemoDelegate(std::string shot) : shot_(std::move(shot)) {}
    bool didFinishLaunching(int, char**) override {
        window_ = std::make_shared<Window>(Screen::mainScreen().bounds());
        auto nav = std::make_shared<NavigationController>(std::make_shared<DemoScreen>());
        if (auto bg = Image::imageNamed("navBg")) nav->navigationBar()->setBackgroundImage(bg);
        nav->navigationBar()->setTitleTextAttributes(Font::boldSystemFontOfSize(18),
                                                     Color::whiteColor());
        window_->setRootViewController(nav);
        window_->makeKeyAndVisible();
        if (!shot_.empty()) {
            timer_ = ns::Timer::scheduledTimer(1.0, false, [this](ns::Timer&) {
                bool ok = window_->snapshot()->writePNGToFile(shot_);
                std::printf("%s %s\n", ok ? "saved" : "could not save", shot_.c_str());
                Application::sharedApplication().quit();
            });
        }
        return true;
    }

  private:
    std::string shot_;
    std::shared_ptr<Window> window_;
    std::shared_ptr<ns::Timer> timer_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string shot;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0) shot = argv[i + 1];
    return Application::main(argc, argv, std::make_shared<DemoDelegate>(shot));
}
