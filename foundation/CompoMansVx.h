#pragma once
// The component manager: a non-visual component placed on a form so that the
// design-time list editor can show the form's components. At run time it
// only keeps, and streams with the form, the lines that editor stores about
// the components it shows; it interprets none of them.

#include <memory>

#include "platform/rtl/Component.h"

namespace vx {

class TStringList;

class TCompoManVx : public TComponent {
  VX_CLASS(TCompoManVx, TComponent)
 public:
  explicit TCompoManVx(TComponent* AOwner);
  ~TCompoManVx() override;

  // The stored lines, in order.
  TStringList* VisibleComponentListPos() const { return FVisibleComponentListPos.get(); }

 protected:
  // Adds "VisibleComponentListPos", always written, as a list of strings.
  void DefineProperties(TFiler* Filer) override;

 private:
  void ReadCompoPoses(TReader* Reader);
  void WriteCompoPoses(TWriter* Writer);

  std::unique_ptr<TStringList> FVisibleComponentListPos;
};

}  // namespace vx
