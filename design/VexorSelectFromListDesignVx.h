#pragma once
// A general select-one-item dialog that the design package offers other
// packages: a description, a list, OK and Cancel.

#include "platform/vcl/Forms.h"

namespace vx {

class TLabel;
class TListBox;
class TStrings;

// The sizeable dialog of SelectFromList.
class TSelectFromListDesignForm : public TForm {
  VX_CLASS(TSelectFromListDesignForm, TForm)
 public:
  explicit TSelectFromListDesignForm(TComponent* AOwner);
  TLabel* Description() const { return FDescription; }
  TListBox* List() const { return FList; }

 private:
  TLabel* FDescription = nullptr;
  TListBox* FList = nullptr;
};

// Shows Description and the lines of List, ItemIndex's line selected. On
// OK ItemIndex becomes the selected line's index (-1 when none is) and
// the answer is true; otherwise ItemIndex stays and the answer is false.
bool SelectFromList(TStrings* List, Integer& ItemIndex, const String& Description);

}  // namespace vx
