/*
 * Builds a modal pick-one dialog in code and wraps it in a function that fills it, runs it and
 * hands back the chosen index. The constructor lays out the controls; SelectFromList then sets the
 * description, lines and selection before ShowModal and reads the list only after OK.
 */
#include "design/VexorSelectFromListDesignVx.h"

#include <memory>

#include "design/DesignFormPartsVx.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TSelectFromListDesignForm)

TSelectFromListDesignForm::TSelectFromListDesignForm(TComponent* AOwner) : TForm(AOwner, 0) {
  SetCaption("Select from list");
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  SetClientWidth(320);
  SetClientHeight(300);
  FDescription = AddDesignLabel(this, "DescriptionLabel", String(), 8, 8);
  FDescription->SetWidth(304);
  FDescription->SetHeight(32);
  FDescription->SetWordWrap(true);
  FList = AddDesignPart<TListBox>(this, "ItemsList", 8, 44, 304, 212);
  FList->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  TButton* Ok = AddDesignButton(this, "OKButton", "OK", 124, 266, mrOk);
  Ok->SetDefault(true);
  TButton* Cancel = AddDesignButton(this, "CancelButton", "Cancel", 222, 266, mrCancel);
  Cancel->SetCancel(true);
  // Anchored right and bottom, the buttons follow that corner on resizing while the list takes up
  // the growth.
  for (TButton* B : {Ok, Cancel}) B->SetAnchors(TAnchors{akRight, akBottom});
}

bool SelectFromList(TStrings* List, Integer& ItemIndex, const String& Description) {
  auto Form = std::make_unique<TSelectFromListDesignForm>(nullptr);
  Form->Description()->SetCaption(Description);
  if (List) Form->List()->Items()->Assign(List);
  // Checked after the lines are copied, since Count depends on them: with three lines, -1 and 3
  // are both passed over.
  if (ItemIndex >= 0 && ItemIndex < Form->List()->Count()) Form->List()->SetItemIndex(ItemIndex);
  if (Form->ShowModal() != mrOk) return false;
  ItemIndex = Form->List()->ItemIndex();
  return true;
}

}  // namespace vx
