#include "transfer/AgreementRoad.h"

#include "core/json/JSONParser.h"
#include "core/json/JSONWriter.h"
#include "core/request/TolvaneApi.h"
#include "core/screens/ScreenRegistry.h"
#include "platform/uikit/AlertView.h"

using namespace core;

namespace transfer {

namespace {

AgreementRoad::RequestSource& requestSource() {
    static AgreementRoad::RequestSource s;
    return s;
}

class Relay : public HttpConnDelegate {
  public:
    Relay(std::weak_ptr<void> owner, AgreementRoad::Answer answer, AgreementRoad::Failure failure)
        : owner_(std::move(owner)), answer_(std::move(answer)), failure_(std::move(failure)) {}
    void didHttpSucc(const std::string&, const std::string& responseData) override {
        if (owner_.expired()) return;
        JSONParser parser;
        const ns::Value parsed = parser.objectWithString(responseData);
        if (!parsed.dictionary()) {
            if (failure_) failure_();
            return;
        }
        if (answer_) answer_(parsed);
    }
    void didHttpFail(const std::string&) override {
        if (!owner_.expired() && failure_) failure_();
    }

  private:
    std::weak_ptr<void> owner_;
    AgreementRoad::Answer answer_;
    AgreementRoad::Failure failure_;
};

}  // namespace

void AgreementRoad::setPluginRequestSource(RequestSource source) {
    requestSource() = std::move(source);
}

ns::Dictionary AgreementRoad::pluginRequest() {
    return requestSource() ? requestSource()() : ns::Dictionary();
}

std::string AgreementRoad::partner() { return text(pluginRequest()["partner"]); }

std::string AgreementRoad::leftButtonTitle() {
    return text(ns::Value(pluginRequest())["navBtns"]["leftBtn"]);
}

ui::ViewControllerPtr AgreementRoad::readerScreen(const std::vector<Device>& devices,
                                                  const Device* current, const std::string& from) {
    return ScreenRegistry::makeWith(ScreenName::AgreementCardReader,
                                    ReaderArgs{devices, current, from});
}

ui::ViewControllerPtr AgreementRoad::webPage(const std::string& title, int type,
                                             const ns::Dictionary& dInfo) {
    return ScreenRegistry::makeWith(ScreenName::InformationPage, PageArgs{title, type, dInfo});
}

void AgreementRoad::send(const ns::Dictionary& dict, const std::string& queryType,
                         std::weak_ptr<void> owner, Answer answer, Failure failure) {
    JSONWriter writer;
    const std::string json = writer.stringWithObject(ns::Value(dict)).value_or("");
    TolvaneApi api;
    api.setHttpConnDelegate(
        std::make_shared<Relay>(std::move(owner), std::move(answer), std::move(failure)));
    api.requestConn(ns::Dictionary{
        {"req", json}, {"encryptData", json}, {"queryType", queryType}, {"merchantNo", partner()}});
}

std::string AgreementRoad::text(const ns::Value& v) {
    return v.isNilOrNull() ? std::string() : v.stringValue();
}

void AgreementRoad::errorAlert(const std::string& message) {
    auto alert = std::make_shared<ui::AlertView>("错误提示", message, nullptr, "确定");
    alert->show();
}

}  // namespace transfer
