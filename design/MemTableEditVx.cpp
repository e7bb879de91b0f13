#include "design/MemTableEditVx.h"

#include "design/MemTableDesignVxInternal.h"
#include "memtable/MemTableVx.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"

namespace vx {

VX_IMPLEMENT_CLASS(TMemTableDataForm)

void GetDesignCandidatesVx(IDesigner* Designer, TComponent* Edited, TClass ComponentClass, TStrings* List,
                           bool WithObjects) {
  List->Clear();
  if (!Designer) return;
  TComponent* EditedOwner = Edited ? Edited->Owner() : nullptr;
  Designer->GetComponentNames(ComponentClass, [&](const String& Name) {
    TComponent* C = Designer->GetComponent(Name);
    if (!C || C == Edited) return;
    String Line;
    if (C->Owner() != EditedOwner)
      Line = (C->Owner() ? C->Owner()->Name() : String()) + "." + C->Name();
    else if (Edited && AnsiSameText(C->Name(), Edited->Name()))
      return;
    else
      Line = C->Name();
    if (WithObjects)
      List->AddObject(Line, C);
    else
      List->Add(Line);
  });
}

bool ListDataSetCandidatesVx(TForm* Form, TListBox* List, IDesigner* Designer, TComponent* Edited,
                             TWinControl* FocusWhenEmpty) {
  TStringList Names;
  GetDesignCandidatesVx(Designer, Edited, TDataSet::StaticClass(), &Names, false);
  List->Items()->Assign(&Names);
  if (List->Count() == 0) {
    Form->SetActiveControl(FocusWhenEmpty);
    return false;
  }
  List->SetEnabled(true);
  List->SetItemIndex(0);
  Form->SetActiveControl(List);
  return true;
}

String MemTableDialogCaptionVx(TCustomMemTableVx* Table) {
  const String Owner = Table && Table->Owner() ? Table->Owner()->Name() : String();
  return Format(SDataSetEditorCaptionVx, {Owner, ".", Table ? Table->Name() : String()});
}

TMemTableDataForm::TMemTableDataForm(TCustomMemTableVx* ADataSet, IDesigner* ADesigner)
    : TForm(nullptr, 0), FDataSet(ADataSet), FDesigner(ADesigner) {
  SetUpDesignDialog(this, "MemTable Data", 300, 260);
  UseMessageFontVx(this);
  FGroup = AddDesignPart<TGroupBox>(this, "GroupBox1", 8, 8, 284, 205);
  FGroup->SetCaption(" Assign Data From ");
  FDataSetList = AddDesignPart<TListBox>(FGroup, "DataSetList", 8, 20, 268, 175);
  FDataSetList->SetSorted(true);
  FDataSetList->SetEnabled(false);
  FOkButton = AddDesignButton(this, "OkBtn", "OK", 8, 225, mrNone);
  FOkButton->SetDefault(true);
  FOkButton->SetEnabled(false);
  FCancelButton = AddDesignButton(this, "CancelBtn", "Cancel", 104, 225, mrCancel);
  FCancelButton->SetCancel(true);
  FHelpButton = AddDesignButton(this, "HelpBtn", "&Help", 200, 225, mrNone);
  // The platform has no help system: "&Help" stands where the dialog has it.
  FOkButton->SetOnClick([this](TObject*) { CopyChosenData(); });
  FDataSetList->SetOnDblClick([this](TObject*) {
    if (FOkButton->Enabled()) FOkButton->Click();
  });
  FDataSetList->SetOnKeyDown([this](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RETURN && FOkButton->Enabled()) FOkButton->Click();
  });

  SetCaption(MemTableDialogCaptionVx(FDataSet));
  if (ListDataSetCandidatesVx(this, FDataSetList, FDesigner, FDataSet, FCancelButton)) FOkButton->SetEnabled(true);
}

TMemTableDataForm::~TMemTableDataForm() = default;

void TMemTableDataForm::CopyChosenData() {
  const Integer Index = FDataSetList->ItemIndex();
  if (Index < 0 || !FDesigner) {
    SetModalResult(mrOk);
    return;
  }
  auto* Source = dynamic_cast<TDataSet*>(FDesigner->GetComponent(FDataSetList->Items()->Strings(Index)));
  if (!Source) {
    SetModalResult(mrOk);
    return;
  }
  Screen()->SetCursor(crHourGlass);
  TScopeGuard RestoreCursor([] { Screen()->SetCursor(crDefault); });
  try {
    // Read into a scratch table first: a source that fails half-way leaves
    // the edited table as it was.
    TMemTableVx Scratch(nullptr);
    Scratch.LoadFromDataSet(Source, -1, lmCopy, false);
    FDataSet->LoadFromDataSet(&Scratch, -1, lmCopy, false);
  } catch (...) {
    SetModalResult(mrNone);
    throw;
  }
  SetModalResult(mrOk);
}

bool EditMemTable(TCustomMemTableVx* Table, IDesigner* Designer) {
  TMemTableDataForm Form(Table, Designer);
  return Form.ShowModal() == mrOk;
}

}  // namespace vx
