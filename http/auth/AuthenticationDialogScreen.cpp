/*
 * Shows a login form for an AuthenticationDialog and hands the typed text back. show() presents a
 * Controller from a hidden host controller, lets it build its views from the dialog's sections and
 * rows, then puts the cursor in the first field. The buttons call back into the dialog, the typed
 * text is read through textInField(), and dismiss() closes the form and reports
 * viewDidDisappear(). The Controller holds the dialog weakly, while its table is given the
 * Controller as a raw pointer that detach() clears.
 */
#include "http/auth/AuthenticationDialogScreen.h"

#include <vector>

#include "platform/uikit/Application.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"

namespace http {

namespace {
constexpr double kBarHeight = 44;
constexpr double kPromptHeight = 30;
constexpr double kFieldInset = 10;
}  // namespace

// Owns the views and serves as data source and delegate of its own table. Row counts and cells
// come from fields_, filled by build(), while section titles and heights are asked of the dialog
// at each call.
class AuthenticationDialogScreen::Controller : public ui::ViewController,
                                               public ui::TableViewDataSource,
                                               public ui::TableViewDelegate {
  public:
    explicit Controller(std::weak_ptr<AuthenticationDialog> dialog) : dialog_(std::move(dialog)) {}

    void build() {
        auto d = dialog_.lock();
        if (!d) return;
        auto root = view();
        // The loop runs over a copy of the list, because removing a view changes the list it came
        // from.
        for (auto& sub : std::vector<ui::ViewPtr>(root->subviews())) sub->removeFromSuperview();
        double width = root->bounds().size.width;
        // The prompt stands above the bar's title, as on the phone.
        double top = 0;
        std::string prompt = d->prompt(true);
        if (!prompt.empty()) {
            prompt_ = std::make_shared<ui::Label>(ui::Rect(0, 0, width, kPromptHeight));
            prompt_->setText(prompt);
            prompt_->setTextAlignment(ui::TextAlignment::Center);
            prompt_->setFont(ui::Font::systemFontOfSize(13));
            root->addSubview(prompt_);
            // With a prompt the bar starts at 30 and the table at 30 + 44 = 74; without one they
            // start at 0 and 44.
            top = kPromptHeight;
        }
        bar_ = std::make_shared<ui::NavigationBar>(ui::Rect(0, top, width, kBarHeight));
        item_.setTitle(d->title());
        // The button handlers hold the dialog weakly: they do not keep it alive, and a press after
        // it is gone does nothing.
        std::weak_ptr<AuthenticationDialog> weak = dialog_;
        item_.setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
            ui::BarButtonSystemItem::Cancel, [weak](ui::BarButtonItem*) {
                if (auto dlg = weak.lock()) dlg->cancelAuthenticationFromDialog();
            }));
        item_.setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
            "Login", ui::BarButtonItemStyle::Done, [weak](ui::BarButtonItem*) {
                if (auto dlg = weak.lock()) dlg->loginWithCredentialsFromDialog();
            }));
        // The bar gets the address of item_, which is a member so that it lasts beyond this call.
        bar_->showItem(&item_, "", {});
        root->addSubview(bar_);

        fields_.clear();
        // fields_ is indexed by section and then row, while the dialog's questions take the row
        // first.
        for (int section = 0; section < d->numberOfSections(); ++section) {
            std::vector<std::shared_ptr<ui::TextField>> row;
            for (int r = 0; r < d->numberOfRows(section); ++r) {
                auto f = std::make_shared<ui::TextField>();
                f->setPlaceholder(d->placeholder(r, section));
                f->setSecureTextEntry(d->isSecureEntry(r, section));
                row.push_back(f);
            }
            fields_.push_back(row);
        }
        table_ = std::make_shared<ui::TableView>(
            ui::Rect(0, top + kBarHeight, width, root->bounds().size.height - top - kBarHeight),
            ui::TableViewStyle::Grouped);
        table_->setDataSource(this);
        table_->setDelegate(this);
        root->addSubview(table_);
        table_->reloadData();
    }

    // Has an effect only after build() has made the fields; a dialog without rows is left without
    // focus.
    void focusUserName() {
        if (!fields_.empty() && !fields_[0].empty()) fields_[0][0]->becomeFirstResponder();
    }

    // Indexes outside fields_ give an empty string, the same answer as an empty field.
    std::string text(int row, int section) const {
        if (section < 0 || static_cast<std::size_t>(section) >= fields_.size()) return {};
        const auto& s = fields_[static_cast<std::size_t>(section)];
        if (row < 0 || static_cast<std::size_t>(row) >= s.size()) return {};
        return s[static_cast<std::size_t>(row)]->text();
    }

    // Runs from dismiss() and again from the screen's destructor, so it must bear being repeated.
    // table_ is null when build() found the dialog gone.
    void detach() {
        if (table_) {
            table_->setDataSource(nullptr);
            table_->setDelegate(nullptr);
        }
    }

    // Table of fields.
    long numberOfSectionsInTableView(ui::TableView*) override {
        return static_cast<long>(fields_.size());
    }
    long tableViewNumberOfRowsInSection(ui::TableView*, long section) override {
        return section >= 0 && static_cast<std::size_t>(section) < fields_.size()
                   ? static_cast<long>(fields_[static_cast<std::size_t>(section)].size())
                   : 0;
    }
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView* table,
                                                        ui::IndexPath path) override {
        auto cell = std::make_shared<ui::TableViewCell>();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        // The indexes are not checked here: they must stay within the counts given above. The
        // field is held by fields_, so the typed text does not depend on the cell, which is new at
        // each call.
        auto& field =
            fields_[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
        // A table 320 wide gives a field of 320 - 20 - 20 = 280 by 44 - 20 = 24.
        double w = table->bounds().size.width - 2 * kFieldInset - 20;
        field->setFrame(ui::Rect(kFieldInset, kFieldInset, w, 44 - 2 * kFieldInset));
        cell->contentView()->addSubview(field);
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(ui::TableView*,
                                                                long section) override {
        auto d = dialog_.lock();
        if (!d) return std::nullopt;
        std::string t = d->titleForHeader(static_cast<int>(section));
        if (t.empty()) return std::nullopt;
        return t;
    }
    std::optional<std::string> tableViewTitleForFooterInSection(ui::TableView*,
                                                                long section) override {
        auto d = dialog_.lock();
        if (!d) return std::nullopt;
        std::string t = d->titleForFooter(static_cast<int>(section));
        if (t.empty()) return std::nullopt;
        return t;
    }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView*, long section) override {
        auto d = dialog_.lock();
        if (!d) return std::nullopt;
        return d->heightForHeader(static_cast<int>(section), false);
    }
    std::optional<double> tableViewHeightForFooterInSection(ui::TableView*, long section) override {
        auto d = dialog_.lock();
        if (!d) return std::nullopt;
        return d->heightForFooter(static_cast<int>(section));
    }

  private:
    std::weak_ptr<AuthenticationDialog> dialog_;
    std::shared_ptr<ui::Label> prompt_;
    std::shared_ptr<ui::NavigationBar> bar_;
    ui::NavigationItem item_;
    std::shared_ptr<ui::TableView> table_;
    std::vector<std::vector<std::shared_ptr<ui::TextField>>> fields_;
};

namespace {

// The invisible screen the dialog is presented from, made on first use in the first window.
std::shared_ptr<ui::ViewController>& presentingController() {
    // Shared by all dialog screens and kept until the program ends, since dismiss() must reach the
    // same host that show() presented from.
    static std::shared_ptr<ui::ViewController> presenting;
    return presenting;
}

ui::ViewController* presenter() {
    auto& presenting = presentingController();
    const auto& windows = ui::Application::sharedApplication().windows();
    // Tested before the host is made, so a call that comes before the first window leaves nothing
    // behind and a later one can still succeed.
    if (windows.empty()) return nullptr;
    if (!presenting) {
        presenting = std::make_shared<ui::ViewController>();
        auto v = presenting->view();
        // The host view sits in the application's window, so it gets no size and takes no touches.
        v->setFrame(ui::Rect(0, 0, 0, 0));
        v->setUserInteractionEnabled(false);
        windows.front()->addSubview(v);
    }
    return presenting.get();
}

}  // namespace

AuthenticationDialogScreen::AuthenticationDialogScreen() = default;

AuthenticationDialogScreen::~AuthenticationDialogScreen() {
    if (controller_) controller_->detach();
}

void AuthenticationDialogScreen::installAsDialogView() {
    AuthenticationDialog::install([] { return std::make_unique<AuthenticationDialogScreen>(); });
}

void AuthenticationDialogScreen::show(AuthenticationDialog& dialog) {
    ui::ViewController* from = presenter();
    if (!from) {
        // Without a window there is no one to ask: the request gives up as if cancelled.
        dialog.cancelAuthenticationFromDialog();
        return;
    }
    // The dialog must be owned by a shared_ptr. Otherwise this weak pointer is empty and build()
    // returns without drawing anything.
    controller_ = std::make_shared<Controller>(dialog.weak_from_this());
    from->presentViewController(controller_, true);
    // build() takes its sizes from the view's bounds, so it follows the presentation, and the
    // focus follows build(), which makes the fields.
    controller_->build();
    controller_->focusUserName();
}

void AuthenticationDialogScreen::dismiss(AuthenticationDialog& dialog) {
    // The dismissal is animated and may end after the dialog is gone, so the completion holds it
    // weakly.
    std::weak_ptr<AuthenticationDialog> weak = dialog.weak_from_this();
    auto done = [weak] {
        if (auto d = weak.lock()) d->viewDidDisappear();
    };
    if (controller_) controller_->detach();
    auto& presenting = presentingController();
    if (presenting && controller_) {
        presenting->dismissViewControllerAnimated(true, done);
    } else {
        // Nothing was presented, as when show() found no window, so the end is reported at once.
        done();
    }
}

std::string AuthenticationDialogScreen::textInField(int row, int section) {
    // Still works after dismiss(), because detach() leaves fields_ untouched.
    return controller_ ? controller_->text(row, section) : std::string();
}

}  // namespace http
