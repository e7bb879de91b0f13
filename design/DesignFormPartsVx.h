#pragma once
// Small helpers the package's own dialogs are put together with: named
// parts placed on a parent, a centred dialog frame, and a check list (a
// list box whose lines carry a check box each).

#include <vector>

#include "platform/rtl/Object.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// A part of class T named Name on Parent at the given bounds. Edits start
// empty (a named edit would show its name).
template <class T>
T* AddDesignPart(TWinControl* Parent, const String& Name, Integer Left, Integer Top, Integer Width,
                 Integer Height) {
  auto* C = new T(Parent);
  C->SetName(Name);
  if (auto* E = dynamic_cast<TCustomEdit*>(static_cast<TControl*>(C))) E->SetText(String());
  if (auto* B = dynamic_cast<TCustomComboBox*>(static_cast<TControl*>(C))) B->SetText(String());
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

TButton* AddDesignButton(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top,
                         TModalResult Result = mrNone);
TLabel* AddDesignLabel(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top);
// Caption, dialog border, centred on the screen, the client size given.
void SetUpDesignDialog(TForm* Form, const String& Caption, Integer ClientWidth, Integer ClientHeight);

// A list box with a check box before each line. A click on the box, or
// the space bar on the current line, turns the mark over.
class TDesignCheckListBox : public TCustomListBox {
  VX_CLASS(TDesignCheckListBox, TCustomListBox)
 public:
  explicit TDesignCheckListBox(TComponent* AOwner);
  bool Checked(Integer Index) const;
  // Index out of the lines raises EListError.
  void SetChecked(Integer Index, bool Value);

 protected:
  void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyPress(Char& Key) override;

 private:
  static constexpr Integer CheckWidth = 16;
  void Toggle(Integer Index);
  // The marks by line position; lines past the end are unmarked.
  std::vector<bool> FChecked;
};

}  // namespace vx
