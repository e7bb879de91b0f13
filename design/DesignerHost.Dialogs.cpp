// The stock editors of the host: the colour, font, shortcut, string-list,
// picture, collection and field-link property editors and the editor windows
// they open. Their values work already; the windows are the plain minimum
// until the stock editor forms are built here.

#include <algorithm>

#include "design/DesignerHost.h"
#include "design/IdeInterfaces.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

namespace vx {

VX_IMPLEMENT_CLASS(TColorProperty)
VX_IMPLEMENT_CLASS(TFontNameProperty)
VX_IMPLEMENT_CLASS(TFontProperty)
VX_IMPLEMENT_CLASS(TShortCutProperty)
VX_IMPLEMENT_CLASS(TStringListProperty)
VX_IMPLEMENT_CLASS(TPictureProperty)
VX_IMPLEMENT_CLASS(TCollectionProperty)
VX_IMPLEMENT_CLASS(TDBStringProperty)
VX_IMPLEMENT_CLASS(TValueListProperty)
VX_IMPLEMENT_CLASS(TFieldLinkProperty)
VX_IMPLEMENT_CLASS(TCollectionEditor)
VX_IMPLEMENT_CLASS(TFieldsEditor)
VX_IMPLEMENT_CLASS(TStringsEditDlg)
VX_IMPLEMENT_CLASS(TPictureEditor)

namespace {
constexpr const char* SInvalidPropertyValue = "Invalid property value";
}

// ---------------------------------------------------------------------------
// Value editors

void TColorProperty::Edit() {
  TColorDialog Dialog(nullptr);
  Dialog.SetColor(static_cast<TColor>(GetOrdValue()));
  if (Dialog.Execute()) SetOrdValue(Dialog.Color());
}

TPropertyAttributes TColorProperty::GetAttributes() {
  return {paMultiSelect, paDialog, paValueList, paRevertable};
}

String TColorProperty::GetValue() { return ColorToString(static_cast<TColor>(GetOrdValue())); }

void TColorProperty::GetValues(const TGetStrProc& Proc) { GetColorValues(Proc); }

void TColorProperty::SetValue(const String& Value) {
  TColor C;
  try {
    C = StringToColor(Value);
  } catch (EConvertError&) {
    throw EDesignError(SInvalidPropertyValue);
  }
  SetOrdValue(C);
}

void TColorProperty::ListMeasureWidth(const String&, TCanvas* ACanvas, Integer& AWidth) {
  if (ACanvas) AWidth += ACanvas->TextHeight("M");
}

void TColorProperty::ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  TPropertyEditor::ListDrawValue(Value, ACanvas, ARect, ASelected);
}

void TColorProperty::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  TPropertyEditor::PropDrawValue(ACanvas, ARect, ASelected);
}

TPropertyAttributes TFontNameProperty::GetAttributes() {
  return {paMultiSelect, paValueList, paSortList, paRevertable};
}

void TFontNameProperty::GetValues(const TGetStrProc& Proc) {
  TStrings* Fonts = Screen()->Fonts();
  for (Integer I = 0; I < Fonts->Count(); ++I) Proc(Fonts->Strings(I));
}

void TFontProperty::Edit() {}

TPropertyAttributes TFontProperty::GetAttributes() { return {paMultiSelect, paSubProperties, paDialog, paReadOnly}; }

TPropertyAttributes TShortCutProperty::GetAttributes() { return {paMultiSelect, paValueList, paRevertable}; }

String TShortCutProperty::GetValue() {
  const auto S = static_cast<TShortCut>(GetOrdValue());
  return S == 0 ? String("(None)") : ShortCutToText(S);
}

void TShortCutProperty::GetValues(const TGetStrProc& Proc) { Proc("(None)"); }

void TShortCutProperty::SetValue(const String& Value) {
  if (Value.empty() || SameText(Value, "(None)")) {
    SetOrdValue(0);
    return;
  }
  const TShortCut S = TextToShortCut(Value);
  if (S == 0) throw EDesignError(SInvalidPropertyValue);
  SetOrdValue(S);
}

void TStringListProperty::Edit() {}

TPropertyAttributes TStringListProperty::GetAttributes() { return {paMultiSelect, paDialog, paRevertable}; }

void TPictureProperty::Edit() {}

TPropertyAttributes TPictureProperty::GetAttributes() { return {paDialog}; }

String TPictureProperty::GetValue() { return TClassProperty::GetValue(); }

void TPictureProperty::SetValue(const String&) {}

void TCollectionProperty::Edit() {}

TPropertyAttributes TCollectionProperty::GetAttributes() { return {paDialog, paReadOnly}; }

TCollectionEditorClass TCollectionProperty::GetEditorClass() { return TCollectionEditorClass::Of<TCollectionEditor>(); }

TColOptions TCollectionProperty::GetColOptions() { return AllColOptions; }

TPropertyAttributes TDBStringProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList}; }

void TDBStringProperty::GetValues(const TGetStrProc& Proc) {
  TStringList List;
  GetValueList(&List);
  for (Integer I = 0; I < List.Count(); ++I) Proc(List.Strings(I));
}

void TDBStringProperty::GetValueList(TStrings*) {}

TPropertyAttributes TValueListProperty::GetAttributes() { return {paMultiSelect, paValueList}; }

void TValueListProperty::GetValues(const TGetStrProc& Proc) {
  TStringList List;
  GetValueList(&List);
  for (Integer I = 0; I < List.Count(); ++I) Proc(List.Strings(I));
}

void TValueListProperty::GetValueList(TStrings*) {}

void TFieldLinkProperty::Edit() { FDataSet = dynamic_cast<TDataSet*>(GetComponent(0)); }

TPropertyAttributes TFieldLinkProperty::GetAttributes() { return {paMultiSelect, paDialog, paRevertable}; }

String TFieldLinkProperty::GetIndexFieldNames() { return String(); }

String TFieldLinkProperty::GetIndexName() { return String(); }

String TFieldLinkProperty::GetMasterFields() { return GetValue(); }

void TFieldLinkProperty::SetIndexFieldNames(const String&) {}

void TFieldLinkProperty::SetIndexName(const String&) {}

void TFieldLinkProperty::SetMasterFields(const String& Value) { SetValue(Value); }

void TFieldLinkProperty::GetFieldNamesForIndex(TStrings*) {}

// ---------------------------------------------------------------------------
// Editor windows

struct TCollectionEditor::TParts {};

TCollectionEditor::TCollectionEditor(TComponent* AOwner) : TDesignWindow(AOwner), FParts(std::make_unique<TParts>()) {}

TCollectionEditor::~TCollectionEditor() = default;

void TCollectionEditor::SetCollection(TCollection* ACollection, TComponent* AComponent, const String& APropertyName,
                                      TColOptions AOptions) {
  FCollection = ACollection;
  FComponent = AComponent;
  FCollectionPropertyName = APropertyName;
  FOptions = AOptions;
  UpdateListbox();
}

bool TCollectionEditor::CanAdd(Integer) { return FOptions.Contains(coAdd); }

void TCollectionEditor::UpdateListbox() {}

void TCollectionEditor::ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) {
  if (AItem && AItem == FComponent) {
    FCollection = nullptr;
    FComponent = nullptr;
    Close();
  }
  TDesignWindow::ItemDeleted(ADesigner, AItem);
}

void TCollectionEditor::ItemsModified(IDesigner*) { UpdateListbox(); }

void TCollectionEditor::SelectionChanged(IDesigner*, const IDesignerSelections*) {}

TCollectionEditor* ShowCollectionEditorClass(IDesigner* ADesigner, TCollectionEditorClass ColClass,
                                             TComponent* AComponent, TCollection* ACollection,
                                             const String& PropertyName, TColOptions ColOptions) {
  std::unique_ptr<TCollectionEditor> Editor = ColClass.Create(nullptr);
  if (!Editor) return nullptr;
  Editor->SetDesigner(ADesigner);
  Editor->SetCollection(ACollection, AComponent, PropertyName, ColOptions);
  Editor->Show();
  return Editor.release();
}

TCollectionEditor* ShowCollectionEditor(IDesigner* ADesigner, TComponent* AComponent, TCollection* ACollection,
                                        const String& PropertyName) {
  return ShowCollectionEditorClass(ADesigner, TCollectionEditorClass::Of<TCollectionEditor>(), AComponent,
                                   ACollection, PropertyName, AllColOptions);
}

struct TFieldsEditor::TParts {};

TFieldsEditor::TFieldsEditor(TComponent* AOwner)
    : TDesignWindow(AOwner), FDSDesignerClass(TDSDesignerClass::Of<TDSDesigner>()), FParts(std::make_unique<TParts>()) {}

TFieldsEditor::~TFieldsEditor() = default;

void TFieldsEditor::SetDataSet(TDataSet* Value) {
  FDataSet = Value;
  FDSDesigner = Value ? FDSDesignerClass.Create(Value) : nullptr;
  UpdateDisplay();
}

void TFieldsEditor::UpdateDisplay() {}

void TFieldsEditor::ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) {
  if (AItem && AItem == FDataSet) {
    FDSDesigner.reset();
    FDataSet = nullptr;
    Close();
  }
  TDesignWindow::ItemDeleted(ADesigner, AItem);
}

void TFieldsEditor::ItemsModified(IDesigner*) { UpdateDisplay(); }

TFieldsEditor* ShowFieldsEditor(IDesigner* ADesigner, TDataSet* ADataSet, TDSDesignerClass DesignerClass) {
  auto Editor = std::make_unique<TFieldsEditor>(nullptr);
  Editor->SetDesigner(ADesigner);
  if (DesignerClass) Editor->SetDSDesignerClass(DesignerClass);
  Editor->SetDataSet(ADataSet);
  Editor->Show();
  return Editor.release();
}

struct TStringsEditDlg::TParts {
  TStringList Lines;
};

TStringsEditDlg::TStringsEditDlg(TComponent* AOwner) : TForm(AOwner, 0), FParts(std::make_unique<TParts>()) {}

TStringsEditDlg::~TStringsEditDlg() = default;

TStrings* TStringsEditDlg::Lines() const { return &FParts->Lines; }

void TStringsEditDlg::SetLines(TStrings* Value) { FParts->Lines.Assign(Value); }

bool TStringsEditDlg::Execute(TStrings* Strings) {
  SetLines(Strings);
  if (ShowModal() != mrOk) return false;
  Strings->Assign(Lines());
  return true;
}

TPictureEditor::TPictureEditor(TComponent* AOwner) : TComponent(AOwner), FPicture(std::make_unique<TPicture>()) {}

TPictureEditor::~TPictureEditor() = default;

void TPictureEditor::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

bool TPictureEditor::Execute() { return false; }

}  // namespace vx
