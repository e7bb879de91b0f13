// The summary-function dialog of a pivot value definition.

#include "pivot/EditPivotFieldFormVx.h"

#include <cstdint>
#include <memory>

#include "foundation/VexorLangConsts.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// Runs a modal form that edits the summary function and display format of one value definition.
// The constructor builds the controls with design texts, and FormCreate then replaces the captions
// with those of the current language. EditPivotField fills the list, selects the current function,
// shows the form and writes back only after OK. A row is tied to its function through the object
// slot, so neither its text nor its position identifies the function.
VX_IMPLEMENT_CLASS(TfEditPivotField)

namespace {

// The list entries carry their function's ordinal in the object slot.
TObject* FunctionObject(TPivotValueTypeVx Value) {
  // The pointer is only a number in disguise: it must never be dereferenced or freed, only turned
  // back by ObjectFunction.
  return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Value));
}

TPivotValueTypeVx ObjectFunction(TObject* Object) {
  return static_cast<TPivotValueTypeVx>(reinterpret_cast<std::intptr_t>(Object));
}

String FunctionDisplayName(TPivotValueTypeVx Value) {
  return CreatePivotAggregateFunctionCalculatorVx(Value, String())->ClassDisplayName();
}

}  // namespace

TfEditPivotField::TfEditPivotField(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetClientWidth(353);
  SetClientHeight(314);
  SetPosition(poScreenCenter);
  auto Place = [this](TControl* C, Integer L, Integer T, Integer W, Integer H) {
    C->SetParent(this);
    C->SetLeft(L);
    C->SetTop(T);
    // A zero width or height keeps the control's own size, as for the labels and the height of
    // cbDisplayFormat.
    if (W > 0) C->SetWidth(W);
    if (H > 0) C->SetHeight(H);
  };
  lFieldName = new TLabel(this);
  Place(lFieldName, 8, 8, 0, 0);
  lFieldName->SetCaption("lFieldName");
  fAggrFunc = new TLabel(this);
  Place(fAggrFunc, 8, 32, 0, 0);
  fAggrFunc->SetCaption("Summary function:");
  ListBox1 = new TListBox(this);
  Place(ListBox1, 8, 50, 337, 186);
  // These rows carry no function objects; SetVisibleAggregateFunction clears them before the form
  // is shown.
  for (const char* Design : {"Sum", "Count", "Average", "Max", "Min", "Count distinct", "Product", "StDev", "StDevp",
                             "Var", "Varp"})
    ListBox1->Items()->Add(Design);
  lDisplayFormat = new TLabel(this);
  Place(lDisplayFormat, 8, 244, 0, 0);
  lDisplayFormat->SetCaption("Display Format:");
  cbDisplayFormat = new TDBComboBoxVx(this);
  Place(cbDisplayFormat, 104, 240, 241, 0);
  cbDisplayFormat->SetText("'#,00");
  bOk = new TButton(this);
  Place(bOk, 189, 280, 75, 25);
  bOk->SetCaption("Ok");
  bOk->SetDefault(true);
  bOk->SetModalResult(mrOk);
  bCancel = new TButton(this);
  Place(bCancel, 270, 280, 75, 25);
  bCancel->SetCaption("Cancel");
  bCancel->SetCancel(true);
  bCancel->SetModalResult(mrCancel);
  // Must stay last, because it writes through the label and button pointers set above. Called from
  // a constructor, ResourceLanguageChanged runs in this class's version, not a descendant's
  // override.
  FormCreate();
}

void TfEditPivotField::FormCreate() { ResourceLanguageChanged(); }

void TfEditPivotField::WndProc(TMessage& Message) {
  TForm::WndProc(Message);
  if (Message.Msg == WM_SETTINGCHANGE) ResourceLanguageChanged();
}

void TfEditPivotField::ResourceLanguageChanged() {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  SetCaption(L->EditPivotField_Caption());
  fAggrFunc->SetCaption(L->EditPivotField_AggrFunc());
  lDisplayFormat->SetCaption(L->EditPivotField_DisplayFormat());
  bOk->SetCaption(L->OKButtonVx());
  bCancel->SetCaption(L->CancelButtonVx());
}

void TfEditPivotField::SetSumFunction(TPivotValueTypeVx Value) {
  FSumFunction = Value;
  UpdateSumFunctionSelection();
}

void TfEditPivotField::UpdateSumFunctionSelection() {
  TStrings* Items = ListBox1->Items();
  // Rows are searched by function because functions that are not offered leave no gap: with only
  // svtSumVx and svtVarpVx offered, svtVarpVx is row 1.
  for (Integer I = 0; I < Items->Count(); ++I)
    if (ObjectFunction(Items->Objects(I)) == FSumFunction) {
      ListBox1->SetItemIndex(I);
      return;
    }
  // With no row selected, SelectedSumFunction returns false, and OK then leaves the definition's
  // function as it was.
  ListBox1->SetItemIndex(-1);
}

void TfEditPivotField::SetVisibleAggregateFunction(TPivotValueTypesVx Value) {
  FVisibleAggregateFunction = Value;
  TStrings* Items = ListBox1->Items();
  // The selection goes with the old rows and is not restored here, so SetSumFunction or
  // UpdateSumFunctionSelection has to follow.
  Items->Clear();
  for (Integer F = svtSumVx; F <= svtVarpVx; ++F) {
    const auto Function = static_cast<TPivotValueTypeVx>(F);
    if (Value.Contains(Function)) Items->AddObject(FunctionDisplayName(Function), FunctionObject(Function));
  }
}

bool TfEditPivotField::SelectedSumFunction(TPivotValueTypeVx& Value) {
  const Integer Index = ListBox1->ItemIndex();
  // Value is left untouched when the answer is false.
  if (Index < 0 || Index >= ListBox1->Items()->Count()) return false;
  Value = ObjectFunction(ListBox1->Items()->Objects(Index));
  return true;
}

bool EditPivotField(TPivotFieldValueInfoVx* ValueInfo, TPivotValueTypesVx VisibleFunctions) {
  if (!ValueInfo || !ValueInfo->PivotField()) throw EPivotFieldVx("The value definition has no pivot field");
  // The form is freed on every way out, including Cancel and an exception.
  std::unique_ptr<TfEditPivotField> Form(new TfEditPivotField(Application()));
  Form->lFieldName->Font()->Assign(Form->Font());
  Form->lFieldName->Font()->SetStyle(Form->Font()->Style() + TFontStyles{fsBold});
  Form->lFieldName->SetCaption(ValueInfo->PivotField()->FieldName());
  Form->SetVisibleAggregateFunction(VisibleFunctions);
  // Comes after the list is filled, since it can only select a row that already exists.
  Form->SetSumFunction(ValueInfo->SumFunction());
  Form->cbDisplayFormat->SetText(ValueInfo->DisplayFormat());
  // Any result other than mrOk counts as Cancel.
  if (Form->ShowModal() != mrOk) return false;
  TPivotValueTypeVx Selected = svtSumVx;
  // Both changes or none: the format is read before the definition changes.
  const String Format = Form->cbDisplayFormat->Text();
  if (Form->SelectedSumFunction(Selected)) ValueInfo->SetSumFunction(Selected);
  ValueInfo->SetDisplayFormat(Format);
  return true;
}

}  // namespace vx
