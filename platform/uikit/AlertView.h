#pragma once
// The modal alert: title, message, buttons, tag, delegate; optional text input fields.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/View.h"

namespace ui {

class AlertView;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    // A button of the alert was tapped (index in the order the buttons were added).
    virtual void alertView(AlertView*, long /*buttonIndex*/) {}
    virtual void willPresentAlertView(AlertView*) {}
    virtual void didPresentAlertView(AlertView*) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView*, long) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView*, long) {}
};

class AlertView : public View {
  public:
    // An empty cancel title means no cancel button; the cancel button, when there is one, is
    // button 0 and the other titles follow in order.
    AlertView(const std::string& title, const std::string& message, AlertViewDelegate* delegate,
              const std::string& cancelButtonTitle,
              std::vector<std::string> otherButtonTitles = {});
    ~AlertView() override;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t);
    const std::string& message() const { return message_; }
    void setMessage(const std::string& m);
    // Nullptr once a delegate that is a shared screen or view has gone.
    AlertViewDelegate* delegate() const;
    void setDelegate(AlertViewDelegate* d);
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle s);

    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return long(buttons_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long i) {
        cancelIndex_ = i;
        setNeedsLayout();
    }
    long firstOtherButtonIndex() const;
    // The input fields of the text styles (nullptr otherwise or out of range).
    TextField* textFieldAtIndex(long index) const;
    Label* titleLabel() const { return titleLabel_.get(); }
    Label* messageLabel() const { return messageLabel_.get(); }

    // Puts the alert on screen (over the key window) and keeps it alive until dismissed. An
    // alert identical to one still showing (texts, buttons, style, tag, delegate) is not shown.
    void show();
    bool isVisible() const { return visible_; }
    // A press of a button by the user: the delegate hears the click, then the alert goes.
    virtual void clickButtonAtIndex(long index);
    // Dismissal by the program: no click is reported.
    void dismissWithClickedButtonIndex(long index, bool animated);

    // Alerts on screen now, oldest first (the last is the one in front).
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    Rect boxFrame() const { return box_; }

  private:
    bool sameAs(const AlertView& other) const;
    void rebuildButtons();
    // Tells the delegate unless it is known to have gone.
    template <class Call>
    void tell(Call call);
    std::string title_, message_;
    AlertViewDelegate* delegate_;
    std::weak_ptr<const void> delegateLife_;
    bool delegateGuarded_ = false;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    bool visible_ = false;
    std::shared_ptr<Label> titleLabel_, messageLabel_;
    std::vector<std::shared_ptr<Button>> buttonViews_;
    std::vector<std::shared_ptr<TextField>> fields_;
    Rect box_;
};

class ActionSheet;

class ActionSheetDelegate {
  public:
    virtual ~ActionSheetDelegate() = default;
    // A button of the sheet was tapped (index in the order the buttons were added).
    virtual void actionSheet(ActionSheet*, long /*buttonIndex*/) {}
    virtual void willPresentActionSheet(ActionSheet*) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet*, long) {}
};

class ActionSheet : public View {
  public:
    // Buttons in order: the destructive one, the others, the cancel one (empty titles: none).
    ActionSheet(const std::string& title, ActionSheetDelegate* delegate,
                const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles = {});
    ~ActionSheet() override;

    const std::string& title() const { return title_; }
    ActionSheetDelegate* delegate() const;
    void setDelegate(ActionSheetDelegate* d);
    long addButtonWithTitle(const std::string& title);
    long numberOfButtons() const { return long(buttons_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long i) { cancelIndex_ = i; }
    long destructiveButtonIndex() const { return destructiveIndex_; }

    void showInView(View* view);
    bool isVisible() const { return visible_; }
    virtual void clickButtonAtIndex(long index);
    void dismissWithClickedButtonIndex(long index, bool animated);
    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    template <class Call>
    void tell(Call call);
    std::string title_;
    ActionSheetDelegate* delegate_;
    std::weak_ptr<const void> delegateLife_;
    bool delegateGuarded_ = false;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1, destructiveIndex_ = -1;
    bool visible_ = false;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<Button>> buttonViews_;
};

}  // namespace ui
