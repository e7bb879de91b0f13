#include "demos/common/DemoMessages.h"

#include "platform/vcl/Dialogs.h"

namespace vx::demo {

// Notes each message and hands the dialog on to the responder that
// answered before the log was made (the native or the headless one).
class TDemoMessageLog::TResponder : public TDialogResponder {
 public:
  TResponder(TDialogResponder* AInner, std::shared_ptr<std::vector<String>> AMessages)
      : FInner(AInner), FMessages(std::move(AMessages)) {}
  TDialogAnswer AnswerDialog(TCommonDialog* Dialog, HWND ParentWnd) override {
    return FInner->AnswerDialog(Dialog, ParentWnd);
  }
  TDialogAnswer AnswerMessage(const TMessageDialogRequest& Request) override {
    FMessages->push_back(Request.Msg);
    return FInner->AnswerMessage(Request);
  }

 private:
  TDialogResponder* FInner;
  std::shared_ptr<std::vector<String>> FMessages;
};

TDemoMessageLog::TDemoMessageLog() : FMessages(std::make_shared<std::vector<String>>()) {
  // Only the native and the headless responders are handed on: they live
  // for the program, unlike an installed one, which installing replaces.
  TDialogResponder* Inner = NativeDialogResponder();
  if (!Inner) Inner = HeadlessDialogResponder();
  SetDialogResponder(std::make_unique<TResponder>(Inner, FMessages));
}

TDemoMessageLog::~TDemoMessageLog() { SetDialogResponder(nullptr); }

const std::vector<String>& TDemoMessageLog::Messages() const { return *FMessages; }

String TDemoMessageLog::Last() const { return FMessages->empty() ? String() : FMessages->back(); }

void TDemoMessageLog::Clear() { FMessages->clear(); }

}  // namespace vx::demo
