// The stock editors of the host as plain forms: the colour, font, shortcut,
// string-list, picture, collection and field-link property editors and the
// windows they open (the collection editor, the fields editor with its
// data-set designer, the string list editor, the picture editor, the field
// link designer), and the access libraries' connection-string and database
// editors. Every form is laid out in code; its parts carry names, so that
// tests and the modal-form answers find them.

#include <algorithm>
#include <cctype>
#include <vector>

#include "design/DatabaseEditors.h"
#include "design/DesignerHost.h"
#include "design/IdeInterfaces.h"
#include "platform/access/DBTables.h"
#include "platform/access/IBDatabase.h"
#include "platform/access/OdbcDrivers.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"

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
VX_IMPLEMENT_CLASS(TConnectionStringProperty)

namespace {

constexpr const char* SInvalidPropertyValue = "Invalid property value";
constexpr const char* SNoneShortCut = "(None)";

// ---------------------------------------------------------------------------
// Building plain forms

template <class T>
T* AddPart(TWinControl* Parent, const String& Name, Integer Left, Integer Top, Integer Width, Integer Height) {
  // The parent is also the owner, so a part is freed with its parent and the raw pointers that the
  // forms keep need no delete.
  auto* C = new T(Parent);
  C->SetName(Name);
  // An edit box named on a form takes its name as its text; ours start empty.
  if (auto* E = dynamic_cast<TCustomEdit*>(static_cast<TControl*>(C))) E->SetText(String());
  if (auto* B = dynamic_cast<TCustomComboBox*>(static_cast<TControl*>(C))) B->SetText(String());
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

TButton* AddButton(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top,
                   TModalResult Result = mrNone) {
  auto* B = AddPart<TButton>(Parent, Name, Left, Top, 90, 25);
  B->SetCaption(Caption);
  // A result other than mrNone closes a modal form with that result; mrNone leaves the click to
  // the button's OnClick handler alone.
  B->SetModalResult(Result);
  return B;
}

TLabel* AddLabel(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top) {
  auto* L = AddPart<TLabel>(Parent, Name, Left, Top, 150, 16);
  L->SetCaption(Caption);
  return L;
}

// The OK and Cancel buttons at the bottom right of a dialog.
void AddOkCancel(TForm* Form) {
  // Reads the client size, so SetUpDialog has to run first. On a form of 420 by 300 the buttons
  // stand at Top 265, OK at Left 220 and Cancel at 320. Enter presses the default button, Esc the
  // cancel one.
  const Integer Top = Form->ClientHeight() - 35;
  AddButton(Form, "OKButton", "OK", Form->ClientWidth() - 200, Top, mrOk)->SetDefault(true);
  AddButton(Form, "CancelButton", "Cancel", Form->ClientWidth() - 100, Top, mrCancel)->SetCancel(true);
}

// A dialog form of the client size, centred, its parts made by the caller.
void SetUpDialog(TForm* Form, const String& Caption, Integer Width, Integer Height) {
  Form->SetCaption(Caption);
  Form->SetBorderStyle(bsDialog);
  Form->SetPosition(poScreenCenter);
  Form->SetClientWidth(Width);
  Form->SetClientHeight(Height);
}

// A window that frees itself when it is closed.
void FreeOnClose(TForm* Form) {
  // Fits only windows made on the heap and handed over to themselves; a form on the stack or held
  // by a smart pointer when it closes would be freed twice.
  Form->SetOnClose([](TObject*, TCloseAction& Action) { Action = caFree; });
}

void NotifyDeleted(IDesigner* Designer, TPersistent* Item) {
  // Without a running host there is nobody to tell, and the change goes on unannounced.
  if (TDesignerHost* Host = TDesignerHost::Running()) Host->NotifyItemDeleted(Designer, Item);
}

void NotifyInserted(IDesigner* Designer, TPersistent* Item) {
  if (TDesignerHost* Host = TDesignerHost::Running()) Host->NotifyItemInserted(Designer, Item);
}

// The objects of a list's selected rows, row I showing ItemAt(I) of Count.
template <class T, class F>
std::vector<T*> SelectedRows(TListBox* List, Integer Count, F ItemAt) {
  std::vector<T*> R;
  // Both bounds count, since the list can lag behind the objects it shows: with 5 rows on screen
  // and 3 objects left, rows 3 and 4 are not asked for.
  for (Integer I = 0; I < List->Count() && I < Count; ++I)
    if (List->Selected(I)) R.push_back(ItemAt(I));
  return R;
}

// Selects the objects on the designer (none chosen: nothing changes).
template <class T>
void SelectOnDesigner(IDesigner* Designer, const std::vector<T*>& Objects) {
  if (!Designer || Objects.empty()) return;
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  for (T* O : Objects) List->Add(O);
  Designer->SetSelections(List.get());
}

// Deletes the objects of a design window: their owner becomes the
// selection, each is announced before it goes, and the module changed once.
template <class T>
bool DeleteOnDesigner(IDesigner* Designer, TPersistent* Owner, const std::vector<T*>& Doomed) {
  if (Doomed.empty()) return false;
  // The selection moves to the owner before anything is freed, so the designer does not keep
  // doomed objects selected.
  if (Designer) Designer->SelectComponent(Owner);
  // Doomed is a list of pointers collected beforehand, so the deletions may shift rows and indexes
  // without upsetting the loop. Each object is announced while it still exists, which lets other
  // windows compare and drop their pointers to it.
  for (T* O : Doomed) {
    NotifyDeleted(Designer, O);
    delete O;
  }
  if (Designer) Designer->Modified();
  return true;
}

void ModifiedOn(TComponent* Component) {
  // A nil component, or one that no designer holds, is passed over.
  if (IDesigner* D = Component ? FindRootDesigner(Component) : nullptr) D->Modified();
}

// The lines of S as a string list (nil-safe).
void CopyLines(TStrings* From, TStrings* To) {
  // To is emptied before From is read, so the two must be different lists. A nil From leaves To
  // empty.
  To->Clear();
  if (From) To->Assign(From);
}

// The shortcuts the value list offers.
std::vector<TShortCut> OfferedShortCuts() {
  std::vector<TShortCut> R;
  // The order here is the order in the drop-down, because TShortCutProperty does not ask for
  // sorting. The loops give 26 + 26 letter keys, 4 * 12 function keys, 2 * 3 for Insert and Delete
  // and 2 for Backspace, 108 in all. Letter key codes equal the capital letters, which is why 'A'
  // to 'Z' can be counted through.
  for (Word K = 'A'; K <= 'Z'; ++K) R.push_back(ShortCut(K, TShiftState{ssCtrl}));
  for (Word K = 'A'; K <= 'Z'; ++K) R.push_back(ShortCut(K, TShiftState{ssCtrl, ssAlt}));
  for (Word K = VK_F1; K <= VK_F12; ++K) R.push_back(ShortCut(K, TShiftState{}));
  for (Word K = VK_F1; K <= VK_F12; ++K) R.push_back(ShortCut(K, TShiftState{ssCtrl}));
  for (Word K = VK_F1; K <= VK_F12; ++K) R.push_back(ShortCut(K, TShiftState{ssShift}));
  for (Word K = VK_F1; K <= VK_F12; ++K) R.push_back(ShortCut(K, TShiftState{ssShift, ssCtrl}));
  for (Word K : {VK_INSERT, VK_DELETE}) {
    R.push_back(ShortCut(K, TShiftState{}));
    R.push_back(ShortCut(K, TShiftState{ssShift}));
    R.push_back(ShortCut(K, TShiftState{ssCtrl}));
  }
  R.push_back(ShortCut(VK_BACK, TShiftState{ssAlt}));
  R.push_back(ShortCut(VK_BACK, TShiftState{ssShift, ssAlt}));
  return R;
}

// The swatch of a colour value in front of its text.
void DrawColorValue(const String& Value, TCanvas* ACanvas, const TRect& ARect) {
  if (!ACanvas) return;
  // The swatch is a square 4 pixels lower than the row: a row 16 high gets a side of 12. The floor
  // of 2 keeps a box in very low rows, where the difference would be zero or negative.
  const Integer Side = std::max<Integer>(ARect.Height() - 4, 2);
  const TRect Box(ARect.Left + 2, ARect.Top + 2, ARect.Left + 2 + Side, ARect.Top + 2 + Side);
  // clNone stands both for a text that cannot be read and for the colour of that name; either way
  // the box is filled with the window colour below.
  TColor C = clNone;
  try {
    C = StringToColor(Value);
  } catch (EConvertError&) {
    // A text that names no colour gets an empty box.
  }
  // The canvas belongs to the caller, so its brush and pen colours are put back. That happens
  // before the text is drawn, so that the text gets the caller's background and not the swatch
  // colour.
  const TColor OldBrush = ACanvas->Brush()->Color();
  const TColor OldPen = ACanvas->Pen()->Color();
  ACanvas->Pen()->SetColor(clBlack);
  ACanvas->Brush()->SetColor(C == clNone ? clWindow : C);
  ACanvas->Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
  ACanvas->Brush()->SetColor(OldBrush);
  ACanvas->Pen()->SetColor(OldPen);
  ACanvas->TextRect(TRect(Box.Right + 2, ARect.Top, ARect.Right, ARect.Bottom), Box.Right + 3, ARect.Top + 1, Value);
}

}  // namespace

// ---------------------------------------------------------------------------
// Value editors

void TColorProperty::Edit() {
  TColorDialog Dialog(nullptr);
  Dialog.SetColor(static_cast<TColor>(GetOrdValue()));
  // Cancelling writes nothing, so the property is neither set nor marked as changed.
  if (Dialog.Execute()) SetOrdValue(Dialog.Color());
}

TPropertyAttributes TColorProperty::GetAttributes() {
  return {paMultiSelect, paDialog, paValueList, paRevertable};
}

String TColorProperty::GetValue() { return ColorToString(static_cast<TColor>(GetOrdValue())); }

void TColorProperty::GetValues(const TGetStrProc& Proc) { GetColorValues(Proc); }

void TColorProperty::SetValue(const String& Value) {
  TColor C;
  // The conversion error becomes an EDesignError with the same text the other value editors use. C
  // is read only after a conversion that succeeded.
  try {
    C = StringToColor(Value);
  } catch (EConvertError&) {
    throw EDesignError(SInvalidPropertyValue);
  }
  SetOrdValue(C);
}

void TColorProperty::ListMeasureWidth(const String&, TCanvas* ACanvas, Integer& AWidth) {
  // Widens the list item by about one line height, the room DrawColorValue takes for its square in
  // front of the text.
  if (ACanvas) AWidth += ACanvas->TextHeight("M");
}

void TColorProperty::ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect, bool) {
  DrawColorValue(Value, ACanvas, ARect);
}

void TColorProperty::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  // Selected objects with different colours have no single value to show, so the base drawing
  // takes over and no swatch appears.
  if (!AllEqual()) {
    TPropertyEditor::PropDrawValue(ACanvas, ARect, ASelected);
    return;
  }
  DrawColorValue(GetVisualValue(), ACanvas, ARect);
}

TPropertyAttributes TFontNameProperty::GetAttributes() {
  return {paMultiSelect, paValueList, paSortList, paRevertable};
}

void TFontNameProperty::GetValues(const TGetStrProc& Proc) {
  TStrings* Fonts = Screen()->Fonts();
  for (Integer I = 0; I < Fonts->Count(); ++I) Proc(Fonts->Strings(I));
}

void TFontProperty::Edit() {
  auto* Font = dynamic_cast<TFont*>(GetObjectValue());
  if (!Font) return;
  TFontDialog Dialog(nullptr);
  Dialog.SetFont(Font);
  if (!Dialog.Execute()) return;
  // The dialog starts from the first object's font, but OK copies the whole chosen font to every
  // selected object, including the attributes in which they differed before. Modified follows
  // once, after the last copy.
  for (Integer I = 0; I < PropCount(); ++I)
    if (auto* F = dynamic_cast<TFont*>(GetObjectValueAt(I))) F->Assign(Dialog.Font());
  Modified();
}

// paReadOnly only keeps text from being typed into the row; the font changes through the dialog or
// through its sub-properties.
TPropertyAttributes TFontProperty::GetAttributes() { return {paMultiSelect, paSubProperties, paDialog, paReadOnly}; }

TPropertyAttributes TShortCutProperty::GetAttributes() { return {paMultiSelect, paValueList, paRevertable}; }

String TShortCutProperty::GetValue() {
  const auto S = static_cast<TShortCut>(GetOrdValue());
  // Zero is the value of no shortcut. It shows as "(None)", the text SetValue takes back as zero,
  // so the shown value can be entered again unchanged.
  return S == 0 ? String(SNoneShortCut) : ShortCutToText(S);
}

void TShortCutProperty::GetValues(const TGetStrProc& Proc) {
  Proc(SNoneShortCut);
  for (TShortCut S : OfferedShortCuts()) Proc(ShortCutToText(S));
}

void TShortCutProperty::SetValue(const String& Value) {
  // "No shortcut" has to be settled before the conversion, because TextToShortCut also answers 0
  // for a text it cannot read, and below that 0 is an error.
  if (Value.empty() || SameText(Value, SNoneShortCut)) {
    SetOrdValue(0);
    return;
  }
  const TShortCut S = TextToShortCut(Value);
  if (S == 0) throw EDesignError(SInvalidPropertyValue);
  SetOrdValue(S);
}

void TStringListProperty::Edit() {
  auto* Lines = dynamic_cast<TStrings*>(GetObjectValue());
  if (!Lines) return;
  TStringsEditDlg Dialog(nullptr);
  // The dialog works on a copy, so cancelling leaves the property's own list alone. On OK the same
  // lines go to each selected object, whatever lines it had.
  TStringList Edited;
  Edited.Assign(Lines);
  if (!Dialog.Execute(&Edited)) return;
  for (Integer I = 0; I < PropCount(); ++I)
    if (auto* S = dynamic_cast<TStrings*>(GetObjectValueAt(I))) S->Assign(&Edited);
  Modified();
}

TPropertyAttributes TStringListProperty::GetAttributes() { return {paMultiSelect, paDialog, paRevertable}; }

void TPictureProperty::Edit() {
  TObject* Value = GetObjectValue();
  TPictureEditor Editor(nullptr);
  // The property may hold a TPicture, which takes any graphic, or a TGraphic of one class. For the
  // latter the editor is also told the class, and the Load dialog then filters its files by it.
  if (auto* P = dynamic_cast<TPicture*>(Value)) {
    Editor.SetPicture(P);
  } else if (auto* G = dynamic_cast<TGraphic*>(Value)) {
    Editor.Picture()->SetGraphic(G);
    Editor.SetGraphicClass(G->ClassType());
  }
  if (!Editor.Execute()) return;
  // Assign copies the content into the object the property already holds; the property's own
  // pointer is not replaced, so the editor can be freed afterwards.
  for (Integer I = 0; I < PropCount(); ++I) {
    TObject* Target = GetObjectValueAt(I);
    if (auto* P = dynamic_cast<TPicture*>(Target))
      P->Assign(Editor.Picture());
    else if (auto* G = dynamic_cast<TGraphic*>(Target))
      G->Assign(Editor.Picture()->Graphic());
  }
  Modified();
}

TPropertyAttributes TPictureProperty::GetAttributes() { return {paDialog}; }

String TPictureProperty::GetValue() {
  auto* P = dynamic_cast<TPicture*>(GetObjectValue());
  // For a TPicture the graphic inside it is named, for a graphic property the object itself. A
  // picture holding a filled TBitmap reads "(TBitmap)"; no graphic and an empty graphic both read
  // "(None)".
  TObject* G = P ? static_cast<TObject*>(P->Graphic()) : GetObjectValue();
  auto* Graphic = dynamic_cast<TGraphic*>(G);
  return Graphic && !Graphic->Empty() ? "(" + Graphic->ClassName() + ")" : String("(None)");
}

void TPictureProperty::SetValue(const String& Value) {
  // Only clearing can be typed.
  if (!Value.empty()) throw EDesignError(SInvalidPropertyValue);
  for (Integer I = 0; I < PropCount(); ++I)
    if (auto* P = dynamic_cast<TPicture*>(GetObjectValueAt(I))) P->SetGraphic(nullptr);
  Modified();
}

void TCollectionProperty::Edit() {
  auto* Collection = dynamic_cast<TCollection*>(GetObjectValue());
  auto* Owner = dynamic_cast<TComponent*>(GetComponent(0));
  // The collection window needs a component to name in its caption and to select after a deletion,
  // so a collection whose edited object is not a component opens no window.
  if (!Collection || !Owner) return;
  ShowCollectionEditorClass(Designer(), GetEditorClass(), Owner, Collection, GetName(), GetColOptions());
}

TPropertyAttributes TCollectionProperty::GetAttributes() { return {paDialog, paReadOnly}; }

TCollectionEditorClass TCollectionProperty::GetEditorClass() { return TCollectionEditorClass::Of<TCollectionEditor>(); }

TColOptions TCollectionProperty::GetColOptions() { return AllColOptions; }

TPropertyAttributes TDBStringProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList}; }

void TDBStringProperty::GetValues(const TGetStrProc& Proc) {
  // The names are gathered in a local list first, so whoever fills GetValueList only deals with a
  // string list and not with the callback. The fill here adds nothing, which gives an empty
  // drop-down.
  TStringList List;
  GetValueList(&List);
  for (Integer I = 0; I < List.Count(); ++I) Proc(List.Strings(I));
}

void TDBStringProperty::GetValueList(TStrings*) {}

// Without paSortList the values appear in the order GetValueList adds them, unlike those of
// TDBStringProperty.
TPropertyAttributes TValueListProperty::GetAttributes() { return {paMultiSelect, paValueList}; }

void TValueListProperty::GetValues(const TGetStrProc& Proc) {
  TStringList List;
  GetValueList(&List);
  for (Integer I = 0; I < List.Count(); ++I) Proc(List.Strings(I));
}

void TValueListProperty::GetValueList(TStrings*) {}

// ---------------------------------------------------------------------------
// The field link designer

namespace {

// The master data set of a detail: the data set of its MasterSource.
TDataSet* MasterDataSetOf(TDataSet* Detail) {
  if (!Detail) return nullptr;
  // The property is looked up by name at run time, so this works for any data set class that
  // publishes a MasterSource. A missing property, one that is not a class, an empty one or a
  // source without a data set all answer nil, and the dialog then lists no master fields.
  PPropInfo P = GetPropInfo(Detail, "MasterSource");
  if (!P || P->PropType->Kind != tkClass) return nullptr;
  auto* Source = dynamic_cast<TDataSource*>(GetObjectProp(Detail, P));
  return Source ? Source->DataSet() : nullptr;
}

// A published string of the data set (empty when it has none).
String DataSetText(TDataSet* DataSet, const char* Name) {
  PPropInfo P = DataSet ? GetPropInfo(DataSet, Name) : nullptr;
  return P && P->HasGetter() ? GetStrProp(DataSet, P) : String();
}

void SetDataSetText(TDataSet* DataSet, const char* Name, const String& Value) {
  PPropInfo P = DataSet ? GetPropInfo(DataSet, Name) : nullptr;
  // A data set that lacks the property, or has it read-only, is left as it is without an error.
  if (P && P->HasSetter()) SetStrProp(DataSet, P, Value);
}

constexpr const char* SJoinArrow = " -> ";

// Joins "Detail -> Master" lines: the detail names and the master names,
// each ";"-separated.
void SplitJoins(TStrings* Joins, String& Details, String& Masters) {
  for (Integer I = 0; I < Joins->Count(); ++I) {
    const String Line = Joins->Strings(I);
    const auto P = Line.find(SJoinArrow);
    // A line without the arrow adds to neither side, so the two lists keep the same length and the
    // nth detail name still belongs to the nth master name. Details and Masters are appended to
    // and must come in empty.
    if (P == String::npos) continue;
    if (!Details.empty()) Details += ";";
    if (!Masters.empty()) Masters += ";";
    Details += Line.substr(0, P);
    // The 4 is the length of SJoinArrow and has to change with it. For "CustNo -> ID" the arrow is
    // found at 6, so the detail is "CustNo" and the master starts at 10 with "ID".
    Masters += Line.substr(P + 4);
  }
}

// The link dialog: pick a detail field and a master field, Add joins them;
// OK writes the joined names.
class TFieldLinkForm : public TForm {
 public:
  TFieldLinkForm(TStrings* DetailFields, TStrings* MasterFields, const String& Details, const String& Masters)
      : TForm(nullptr, 0) {
    SetUpDialog(this, "Field Link Designer", 460, 330);
    AddLabel(this, "DetailLabel", "Detail Fields", 10, 10);
    FDetail = AddPart<TListBox>(this, "DetailList", 10, 30, 140, 150);
    FDetail->Items()->Assign(DetailFields);
    FAdd = AddButton(this, "AddButton", "&Add", 160, 80);
    FAdd->SetOnClick([this](TObject*) { AddJoin(); });
    AddLabel(this, "MasterLabel", "Master Fields", 260, 10);
    FMaster = AddPart<TListBox>(this, "MasterList", 260, 30, 140, 150);
    FMaster->Items()->Assign(MasterFields);
    AddLabel(this, "JoinedLabel", "Joined Fields", 10, 190);
    FJoined = AddPart<TListBox>(this, "JoinedList", 10, 210, 260, 80);
    AddButton(this, "DeleteButton", "&Delete", 280, 210)->SetOnClick([this](TObject*) { FJoined->DeleteSelected(); });
    AddButton(this, "ClearButton", "&Clear", 280, 240)->SetOnClick([this](TObject*) { FJoined->Clear(); });
    const std::vector<String> D = SplitFieldNames(Details), M = SplitFieldNames(Masters);
    // Existing joins are paired by position up to the shorter list: "A;B" with "X" gives the one
    // line "A -> X". The lines use the same arrow that SplitJoins looks for.
    for (std::size_t I = 0; I < D.size() && I < M.size(); ++I) FJoined->Items()->Add(D[I] + SJoinArrow + M[I]);
    AddOkCancel(this);
  }
  TListBox* Joined() const { return FJoined; }

 private:
  void AddJoin() {
    const Integer D = FDetail->ItemIndex(), M = FMaster->ItemIndex();
    // A join needs a current line in both lists; ItemIndex is -1 when there is none.
    if (D < 0 || M < 0) return;
    FJoined->Items()->Add(FDetail->Items()->Strings(D) + SJoinArrow + FMaster->Items()->Strings(M));
    // A detail field joins once.
    FDetail->Items()->Delete(D);
  }
  TListBox* FDetail;
  TListBox* FMaster;
  TListBox* FJoined;
  TButton* FAdd;
};

}  // namespace

void TFieldLinkProperty::Edit() {
  // The index accessors below all work through FDataSet, so it is set before any of them is
  // called. Outside Edit they answer for the data set of the last call, or do nothing when it is
  // nil.
  FDataSet = dynamic_cast<TDataSet*>(GetComponent(0));
  if (!FDataSet) return;
  TStringList DetailFields, MasterFields;
  GetFieldNamesForIndex(&DetailFields);
  if (TDataSet* Master = MasterDataSetOf(FDataSet)) Master->GetFieldNames(&MasterFields);
  TFieldLinkForm Form(&DetailFields, &MasterFields, GetIndexFieldNames(), GetMasterFields());
  if (Form.ShowModal() != mrOk) return;
  String Details, Masters;
  SplitJoins(Form.Joined()->Items(), Details, Masters);
  // The two strings are read side by side, nth name with nth name, so they are written together
  // and only after OK. With every join deleted both become empty, which removes the link.
  SetIndexFieldNames(Details);
  SetMasterFields(Masters);
  Modified();
}

TPropertyAttributes TFieldLinkProperty::GetAttributes() { return {paMultiSelect, paDialog, paRevertable}; }

String TFieldLinkProperty::GetIndexFieldNames() { return DataSetText(FDataSet, "IndexFieldNames"); }

String TFieldLinkProperty::GetIndexName() { return DataSetText(FDataSet, "IndexName"); }

// The master fields are the very property this editor stands on, so they go through GetValue and
// SetValue; the index properties are other properties of the data set and are reached by name.
String TFieldLinkProperty::GetMasterFields() { return GetValue(); }

void TFieldLinkProperty::SetIndexFieldNames(const String& Value) {
  SetDataSetText(FDataSet, "IndexFieldNames", Value);
}

void TFieldLinkProperty::SetIndexName(const String& Value) { SetDataSetText(FDataSet, "IndexName", Value); }

void TFieldLinkProperty::SetMasterFields(const String& Value) { SetValue(Value); }

void TFieldLinkProperty::GetFieldNamesForIndex(TStrings* List) {
  if (FDataSet) FDataSet->GetFieldNames(List);
}

// ---------------------------------------------------------------------------
// The collection editor

namespace {
// Never freed: a window still open at the end goes after the statics.
std::vector<TCollectionEditor*>& OpenCollectionEditors() {
  static auto* List = new std::vector<TCollectionEditor*>();
  return *List;
}
}  // namespace

struct TCollectionEditor::TParts {
  // The form owns these controls; the pointers are only for reaching them and are never deleted
  // here.
  TListBox* ItemList = nullptr;
  TButton* AddButton = nullptr;
  TButton* DeleteButton = nullptr;
  TButton* MoveUpButton = nullptr;
  TButton* MoveDownButton = nullptr;
  // True while code, not the user, refills or marks the list. The list's OnClick then sends
  // nothing to the designer, which keeps a selection that came from the designer from being sent
  // back to it.
  bool Updating = false;
};

TCollectionEditor::TCollectionEditor(TComponent* AOwner) : TDesignWindow(AOwner), FParts(std::make_unique<TParts>()) {
  SetClientWidth(300);
  SetClientHeight(260);
  FParts->AddButton = AddButton(this, "AddButton", "&Add New", 5, 5);
  FParts->DeleteButton = AddButton(this, "DeleteButton", "&Delete", 100, 5);
  FParts->MoveUpButton = AddButton(this, "MoveUpButton", "Move &Up", 5, 35);
  FParts->MoveDownButton = AddButton(this, "MoveDownButton", "Move D&own", 100, 35);
  FParts->ItemList = AddPart<TListBox>(this, "ItemList", 5, 65, 290, 190);
  FParts->ItemList->SetMultiSelect(true);
  const auto SelectedItems = [this] {
    return SelectedRows<TCollectionItem>(FParts->ItemList, FCollection ? FCollection->Count() : 0,
                                         [this](Integer I) { return FCollection->Items(I); });
  };
  FParts->AddButton->SetOnClick([this](TObject*) {
    // CanAdd is asked again with the current count, as the button may still be enabled from an
    // earlier state.
    if (!FCollection || !CanAdd(FCollection->Count())) return;
    TCollectionItem* Item = FCollection->Add();
    NotifyInserted(Designer(), Item);
    if (Designer()) Designer()->Modified();
    // The new row must be in the list before the item is selected: the selection notice comes back
    // through SelectionChanged, which can mark only rows that exist.
    UpdateListbox();
    if (Designer()) Designer()->SelectComponent(Item);
  });
  FParts->DeleteButton->SetOnClick([this, SelectedItems](TObject*) {
    // The option is checked here as well as in the button's visibility, so the click itself obeys
    // it.
    if (!FCollection || !FOptions.Contains(coDelete)) return;
    if (DeleteOnDesigner(Designer(), FComponent, SelectedItems())) UpdateListbox();
  });
  const auto Move = [this](Integer Step) {
    const Integer I = FParts->ItemList->ItemIndex();
    // Moves past either end are ignored: the first item up would go to -1, the last of 4 down to
    // 4. Only the current row moves, even when several are selected.
    if (!FCollection || !FOptions.Contains(coMove) || I < 0 || I + Step < 0 || I + Step >= FCollection->Count())
      return;
    FCollection->Items(I)->SetIndex(I + Step);
    if (Designer()) Designer()->Modified();
    UpdateListbox();
    // Refilling the list keeps the old position and drops the marks. Item 2 moved up is now item
    // 1, so both the current row and the mark are set to 1; a multi-select list box holds the two
    // separately, and the next click on Move Up needs the first.
    FParts->ItemList->SetItemIndex(I + Step);
    FParts->ItemList->SetSelected(I + Step, true);
  };
  FParts->MoveUpButton->SetOnClick([Move](TObject*) { Move(-1); });
  FParts->MoveDownButton->SetOnClick([Move](TObject*) { Move(1); });
  FParts->ItemList->SetOnClick([this, SelectedItems](TObject*) {
    if (FCollection && !FParts->Updating) SelectOnDesigner(Designer(), SelectedItems());
  });
  FreeOnClose(this);
  // ShowCollectionEditorClass searches this list to find a window again. It holds bare pointers,
  // so the destructor must take the entry out.
  OpenCollectionEditors().push_back(this);
}

TCollectionEditor::~TCollectionEditor() {
  auto& Open = OpenCollectionEditors();
  Open.erase(std::remove(Open.begin(), Open.end(), this), Open.end());
}

void TCollectionEditor::SetCollection(TCollection* ACollection, TComponent* AComponent, const String& APropertyName,
                                      TColOptions AOptions) {
  // Neither object is owned. ItemDeleted clears both pointers when one of them goes, and the other
  // methods treat a nil collection as nothing to show.
  FCollection = ACollection;
  FComponent = AComponent;
  FCollectionPropertyName = APropertyName;
  FOptions = AOptions;
  SetCaption("Editing " + (AComponent ? AComponent->Name() : String()) + "." + APropertyName);
  FParts->AddButton->SetVisible(AOptions.Contains(coAdd));
  FParts->DeleteButton->SetVisible(AOptions.Contains(coDelete));
  FParts->MoveUpButton->SetVisible(AOptions.Contains(coMove));
  FParts->MoveDownButton->SetVisible(AOptions.Contains(coMove));
  UpdateListbox();
}

// The item count is ignored here. Both the click handler and UpdateListbox pass the current count,
// so an answer that depends on it governs the button's state and the click alike.
bool TCollectionEditor::CanAdd(Integer) { return FOptions.Contains(coAdd); }

void TCollectionEditor::UpdateListbox() {
  TListBox* L = FParts->ItemList;
  // Set before the list is touched and cleared after the current row is restored, so that none of
  // these steps counts as a user's click.
  FParts->Updating = true;
  const Integer Keep = L->ItemIndex();
  L->Items()->BeginUpdate();
  L->Items()->Clear();
  if (FCollection)
    for (Integer I = 0; I < FCollection->Count(); ++I)
      L->Items()->Add(IntToStr(I) + " - " + FCollection->Items(I)->DisplayName());
  L->Items()->EndUpdate();
  // The current row is kept by position, not by item: after row 2 is deleted, the item that
  // followed it is current. If the position no longer exists, no row is made current.
  if (Keep >= 0 && Keep < L->Count()) L->SetItemIndex(Keep);
  FParts->Updating = false;
  FParts->AddButton->SetEnabled(FCollection && CanAdd(FCollection->Count()));
}

void TCollectionEditor::ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) {
  // Only the loss of the component or of the collection itself ends the window. A deleted item
  // needs nothing here, since the Modified call that follows a deletion refills the list.
  if (AItem && (AItem == FComponent || (FCollection && AItem == FCollection))) {
    // The pointers go first, because the notice comes before the object is freed while the window
    // may still repaint or get clicks until it is gone.
    FCollection = nullptr;
    FComponent = nullptr;
    UpdateListbox();
    // The window frees itself on closing, and the base method is still called below, so that
    // freeing has to happen later than this call, as caFree does in the VCL.
    Close();
  }
  TDesignWindow::ItemDeleted(ADesigner, AItem);
}

void TCollectionEditor::ItemsModified(IDesigner*) { UpdateListbox(); }

void TCollectionEditor::SelectionChanged(IDesigner*, const IDesignerSelections* ASelection) {
  if (!FCollection || !ASelection) return;
  FParts->Updating = true;
  // Every row is set, not only the selected ones, so a selection without any of these items
  // unmarks the whole list. The second bound covers a list that has not been refilled since items
  // went.
  for (Integer I = 0; I < FParts->ItemList->Count() && I < FCollection->Count(); ++I)
    FParts->ItemList->SetSelected(I, ASelection->IndexOf(FCollection->Items(I)) >= 0);
  FParts->Updating = false;
}

TCollectionEditor* ShowCollectionEditorClass(IDesigner* ADesigner, TCollectionEditorClass ColClass,
                                             TComponent* AComponent, TCollection* ACollection,
                                             const String& PropertyName, TColOptions ColOptions) {
  // A window is found again by collection, component, designer and editor class together. The
  // property name and the options are not compared, so an open window keeps the options it was
  // opened with.
  for (TCollectionEditor* Open : OpenCollectionEditors())
    if (Open->Collection() == ACollection && Open->Component() == AComponent && Open->Designer() == ADesigner &&
        Open->ClassType() == ColClass.ClassType()) {
      Open->Show();
      return Open;
    }
  // The smart pointer frees the editor if setting it up raises. Once shown, it is released,
  // because from then on the window frees itself on closing; the caller gets a pointer it must not
  // delete.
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

// ---------------------------------------------------------------------------
// The fields editor

namespace {

// The names of the field definitions that have no field yet.
void AvailableFieldNames(TDataSet* DataSet, TDSDesigner* Designer, TStrings* List) {
  List->Clear();
  if (!DataSet) return;
  // Update may have to ask the database and can raise. The scope guard makes sure that the end
  // call follows the begin call even then, so the data set designer is not left in its updating
  // state.
  if (Designer) Designer->BeginUpdateFieldDefs();
  {
    TScopeGuard End([&] {
      if (Designer) Designer->EndUpdateFieldDefs();
    });
    DataSet->FieldDefs()->Update();
  }
  TFieldDefs* Defs = DataSet->FieldDefs();
  // A definition whose field already exists is left out, so the list holds only what AddFields can
  // still make.
  for (Integer I = 0; I < Defs->Count(); ++I)
    if (!DataSet->FindField(Defs->Items(I)->Name())) List->Add(Defs->Items(I)->Name());
}

// "Add Fields": the available fields, all chosen at first.
class TAddFieldsForm : public TForm {
 public:
  explicit TAddFieldsForm(TStrings* Names) : TForm(nullptr, 0) {
    SetUpDialog(this, "Add Fields", 240, 300);
    AddLabel(this, "FieldsLabel", "Available fields", 10, 10);
    FList = AddPart<TListBox>(this, "FieldsList", 10, 30, 220, 220);
    FList->SetMultiSelect(true);
    FList->Items()->Assign(Names);
    for (Integer I = 0; I < FList->Count(); ++I) FList->SetSelected(I, true);
    AddOkCancel(this);
  }
  void Chosen(TStrings* Names) {
    // Names may be the very list the form was filled from, as in the Add fields button: the list
    // box has its own copy of the lines, so clearing Names first loses nothing.
    Names->Clear();
    for (Integer I = 0; I < FList->Count(); ++I)
      if (FList->Selected(I)) Names->Add(FList->Items()->Strings(I));
  }

 private:
  TListBox* FList;
};

// The field classes the new-field dialog offers: the framework's own, then
// those the loaded packages registered (RegisterFields).
std::vector<TFieldClass> NewFieldClasses() {
  std::vector<TFieldClass> Classes;
  auto Add = [&](TFieldClass C) {
    // Several field types can share one class and some have none, so nil and repeated classes are
    // dropped. The linear search keeps the order of first appearance, which is the order in the
    // combo box.
    if (C && std::find(Classes.begin(), Classes.end(), C) == Classes.end()) Classes.push_back(C);
  };
  for (Integer T = ftUnknown; T <= ftSingle; ++T) Add(DefaultFieldClass(static_cast<TFieldType>(T)));
  for (TFieldClass C : RegisteredFieldClasses()) Add(C);
  return Classes;
}

// "New Field": the name and class of one new persistent field.
class TNewFieldForm : public TForm {
 public:
  TNewFieldForm() : TForm(nullptr, 0) {
    SetUpDialog(this, "New Field", 260, 140);
    AddLabel(this, "NameLabel", "Name", 10, 12);
    FName = AddPart<TEdit>(this, "FieldNameEdit", 90, 10, 160, 21);
    AddLabel(this, "TypeLabel", "Field class", 10, 42);
    FClasses = AddPart<TComboBox>(this, "FieldClassCombo", 90, 40, 160, 21);
    FClasses->SetStyle(csDropDownList);
    // The class pointer is only parked in the object slot of the line and is not a TObject.
    // Nothing may call through it or free it; FieldClass casts it back to the class.
    for (TFieldClass C : NewFieldClasses())
      FClasses->Items()->AddObject(C->ClassName(), reinterpret_cast<TObject*>(const_cast<TMetaClass*>(C)));
    AddOkCancel(this);
  }
  String FieldName() const { return Trim(FName->Text()); }
  TFieldClass FieldClass() const {
    const Integer I = FClasses->ItemIndex();
    // With no class chosen the answer is nil, and AddNewField then makes no field.
    return I < 0 ? nullptr : reinterpret_cast<TFieldClass>(FClasses->Items()->Objects(I));
  }

 private:
  TEdit* FName;
  TComboBox* FClasses;
};

}  // namespace

struct TFieldsEditor::TParts {
  TListBox* FieldList = nullptr;
  TButton* AddFieldsButton = nullptr;
  TButton* AddAllButton = nullptr;
  TButton* NewFieldButton = nullptr;
  TButton* DeleteButton = nullptr;
  bool Updating = false;
};

namespace {

// A persistent field's name: the data set's name and the field's, without
// what an identifier cannot hold ("MemTableVx1Price"), numbered when taken.
String PersistentFieldName(IDesigner* Designer, TDataSet* DataSet, const String& FieldName) {
  String Name = DataSet->Name();
  // Letters, digits and underscores pass, everything else is dropped: "Unit Price" on the data set
  // Query1 gives "Query1UnitPrice". The cast is needed because isalnum is undefined for negative
  // char values. UniqueName is asked only when the plain name is taken.
  for (char C : FieldName)
    if (std::isalnum(static_cast<unsigned char>(C)) || C == '_') Name += C;
  return Designer->GetComponent(Name) ? Designer->UniqueName(Name) : Name;
}

// The fields of the fields editor's selected rows.
std::vector<TField*> SelectedFields(TFieldsEditor* Editor) {
  TDataSet* D = Editor->DataSet();
  return SelectedRows<TField>(Editor->Parts()->FieldList, D ? D->Fields()->Count() : 0,
                              [D](Integer I) { return D->Fields()->Fields(I); });
}

// Makes the persistent fields of Names, owned by the designer's root.
void AddFields(TFieldsEditor* Editor, TStrings* Names) {
  TDataSet* DataSet = Editor->DataSet();
  IDesigner* Designer = Editor->Designer();
  if (!DataSet || Names->Count() == 0) return;
  // Without a designer the fields get the owner the data set has, so that they live as long as it
  // does.
  TComponent* Owner = Designer ? Designer->GetRoot() : DataSet->Owner();
  // The field definitions are read in the loop, so the whole loop stands between the begin and end
  // calls, and the guard ends the update even if making one of the fields raises.
  if (Editor->DSDesigner()) Editor->DSDesigner()->BeginUpdateFieldDefs();
  {
    TScopeGuard End([&] {
      if (Editor->DSDesigner()) Editor->DSDesigner()->EndUpdateFieldDefs();
    });
    for (Integer I = 0; I < Names->Count(); ++I) {
      TFieldDef* Def = DataSet->FieldDefs()->Find(Names->Strings(I));
      // A name whose definition has gone since the list was made, or that has a field by now, is
      // skipped instead of failing the rest. It also makes a name given twice yield one field.
      if (!Def || DataSet->FindField(Def->Name())) continue;
      TField* F = Def->CreateField(Owner);
      // The component name is set only under a designer, since checking that it is free needs one;
      // otherwise the field stays unnamed.
      if (Designer) F->SetName(PersistentFieldName(Designer, DataSet, Def->Name()));
      NotifyInserted(Designer, F);
    }
  }
  if (Designer) Designer->Modified();
  Editor->UpdateDisplay();
}

// Makes one persistent field of the new-field dialog's class and name.
void AddNewField(TFieldsEditor* Editor, TFieldClass FieldClass, const String& FieldName) {
  TDataSet* DataSet = Editor->DataSet();
  IDesigner* Designer = Editor->Designer();
  if (!DataSet || !FieldClass) return;
  // DatabaseError raises, so both checks end the method before any object is made and the data set
  // stays unchanged.
  if (FieldName.empty()) DatabaseError("Field name missing");
  if (DataSet->FindField(FieldName)) DatabaseError("Duplicate field name '" + FieldName + "'");
  TComponent* Owner = Designer ? Designer->GetRoot() : DataSet->Owner();
  // Setting the names or joining the data set can raise, so the smart pointer holds the field
  // until it has joined. After that the owner and the data set keep it, and releasing the pointer
  // stops a second delete.
  std::unique_ptr<TField> F(As<TField>(FieldClass->Create(Owner)));
  // The field name is set before the field joins, so that it does not enter the data set nameless.
  F->SetFieldName(FieldName);
  if (Designer) F->SetName(PersistentFieldName(Designer, DataSet, FieldName));
  F->SetDataSet(DataSet);
  TField* Made = F.release();
  NotifyInserted(Designer, Made);
  if (Designer) Designer->Modified();
  Editor->UpdateDisplay();
}

}  // namespace

TFieldsEditor::TFieldsEditor(TComponent* AOwner)
    : TDesignWindow(AOwner), FDSDesignerClass(TDSDesignerClass::Of<TDSDesigner>()), FParts(std::make_unique<TParts>()) {
  SetClientWidth(300);
  SetClientHeight(300);
  FParts->AddFieldsButton = AddButton(this, "AddFieldsButton", "&Add fields...", 5, 5);
  FParts->AddAllButton = AddButton(this, "AddAllButton", "Add a&ll fields", 100, 5);
  FParts->DeleteButton = AddButton(this, "DeleteButton", "&Delete", 195, 5);
  FParts->NewFieldButton = AddButton(this, "NewFieldButton", "&New field...", 5, 270);
  FParts->FieldList = AddPart<TListBox>(this, "FieldList", 5, 35, 290, 230);
  FParts->FieldList->SetMultiSelect(true);
  FParts->AddFieldsButton->SetOnClick([this](TObject*) {
    TStringList Names;
    // The same list serves twice: it first carries the available names into the dialog and then
    // the chosen ones out. Cancelling returns before AddFields.
    AvailableFieldNames(FDataSet, FDSDesigner.get(), &Names);
    TAddFieldsForm Form(&Names);
    if (Form.ShowModal() != mrOk) return;
    Form.Chosen(&Names);
    AddFields(this, &Names);
  });
  FParts->AddAllButton->SetOnClick([this](TObject*) {
    TStringList Names;
    AvailableFieldNames(FDataSet, FDSDesigner.get(), &Names);
    AddFields(this, &Names);
  });
  FParts->NewFieldButton->SetOnClick([this](TObject*) {
    TNewFieldForm Form;
    if (Form.ShowModal() == mrOk) AddNewField(this, Form.FieldClass(), Form.FieldName());
  });
  FParts->DeleteButton->SetOnClick([this](TObject*) {
    // The data set becomes the designer's selection in place of the deleted fields. With no row
    // selected nothing is deleted and the list is not refilled.
    if (FDataSet && DeleteOnDesigner(Designer(), FDataSet, SelectedFields(this))) UpdateDisplay();
  });
  FParts->FieldList->SetOnClick([this](TObject*) {
    if (FDataSet && !FParts->Updating) SelectOnDesigner(Designer(), SelectedFields(this));
  });
  FreeOnClose(this);
}

TFieldsEditor::~TFieldsEditor() = default;

void TFieldsEditor::SetDataSet(TDataSet* Value) {
  FDataSet = Value;
  // Each data set gets a designer object of its own from FDSDesignerClass, and the former one is
  // freed here. The class must therefore be set before the data set; setting it later has no
  // effect until the next SetDataSet.
  FDSDesigner = Value ? FDSDesignerClass.Create(Value) : nullptr;
  String Caption = Value ? Value->Name() : String();
  // A data set Query1 on Form1 is titled "Form1.Query1"; without an owner, or with an unnamed one,
  // the title is just "Query1".
  if (Value && Value->Owner() && !Value->Owner()->Name().empty()) Caption = Value->Owner()->Name() + "." + Caption;
  SetCaption(Caption);
  UpdateDisplay();
}

void TFieldsEditor::UpdateDisplay() {
  TListBox* L = FParts->FieldList;
  // Refilling runs under the flag so that it does not change the designer's selection. The former
  // current row is not restored.
  FParts->Updating = true;
  L->Items()->BeginUpdate();
  L->Items()->Clear();
  if (FDataSet)
    for (Integer I = 0; I < FDataSet->Fields()->Count(); ++I) L->Items()->Add(FDataSet->Fields()->Fields(I)->FieldName());
  L->Items()->EndUpdate();
  FParts->Updating = false;
  FParts->DeleteButton->SetEnabled(FDataSet && FDataSet->Fields()->Count() > 0);
}

void TFieldsEditor::ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) {
  if (AItem && AItem == FDataSet) {
    // The data set designer was made for this data set and goes first, while the data set still
    // exists. Then the pointer is dropped, so that the window has nothing left to reach the data
    // set with until it closes.
    FDSDesigner.reset();
    FDataSet = nullptr;
    UpdateDisplay();
    Close();
  }
  TDesignWindow::ItemDeleted(ADesigner, AItem);
}

void TFieldsEditor::ItemsModified(IDesigner*) { UpdateDisplay(); }

TFieldsEditor* ShowFieldsEditor(IDesigner* ADesigner, TDataSet* ADataSet, TDSDesignerClass DesignerClass) {
  auto Editor = std::make_unique<TFieldsEditor>(nullptr);
  Editor->SetDesigner(ADesigner);
  // This has to come before SetDataSet, which makes the designer from the class. An empty class
  // keeps the default TDSDesigner. Each call opens a window of its own, also for a data set that
  // already has one open.
  if (DesignerClass) Editor->SetDSDesignerClass(DesignerClass);
  Editor->SetDataSet(ADataSet);
  Editor->Show();
  return Editor.release();
}

// ---------------------------------------------------------------------------
// The string list editor

struct TStringsEditDlg::TParts {
  TMemo* Memo = nullptr;
  TLabel* LineCount = nullptr;
};

TStringsEditDlg::TStringsEditDlg(TComponent* AOwner) : TForm(AOwner, 0), FParts(std::make_unique<TParts>()) {
  SetUpDialog(this, "String List Editor", 420, 300);
  FParts->LineCount = AddLabel(this, "LineCount", "0 lines", 10, 8);
  FParts->Memo = AddPart<TMemo>(this, "Memo", 10, 28, 400, 225);
  // Counts again at each change of the text. Only a count of one reads "line"; zero reads "0
  // lines".
  FParts->Memo->SetOnChange([this](TObject*) {
    const Integer N = FParts->Memo->Lines()->Count();
    FParts->LineCount->SetCaption(IntToStr(N) + (N == 1 ? " line" : " lines"));
  });
  AddOkCancel(this);
}

TStringsEditDlg::~TStringsEditDlg() = default;

TStrings* TStringsEditDlg::Lines() const { return FParts->Memo->Lines(); }

void TStringsEditDlg::SetLines(TStrings* Value) {
  CopyLines(Value, FParts->Memo->Lines());
  // The label is set here too, so that it is right after filling the memo from code, whether or
  // not that counts as a change of the text.
  const Integer N = FParts->Memo->Lines()->Count();
  FParts->LineCount->SetCaption(IntToStr(N) + (N == 1 ? " line" : " lines"));
}

bool TStringsEditDlg::Execute(TStrings* Strings) {
  // Strings is both the start text and the target and must not be nil, although SetLines alone
  // would accept nil. It is written only on OK.
  SetLines(Strings);
  if (ShowModal() != mrOk) return false;
  Strings->Assign(Lines());
  return true;
}

// ---------------------------------------------------------------------------
// The picture editor

namespace {

// The picture editor's window over the editor's picture (a working copy).
class TPictureEditorForm : public TForm {
 public:
  TPictureEditorForm(TPicture* Picture, TClass GraphicClass) : TForm(nullptr, 0), FPicture(Picture) {
    SetUpDialog(this, "Picture Editor", 420, 300);
    FImage = AddPart<TImage>(this, "Image", 10, 10, 290, 240);
    FImage->SetCenter(true);
    // The buttons act at once on FPicture. That is allowed only because Execute hands in a working
    // copy, which it drops when the dialog is cancelled.
    AddButton(this, "LoadButton", "&Load...", 315, 10)->SetOnClick([this, GraphicClass](TObject*) {
      TOpenPictureDialog Dialog(nullptr);
      // With no class given the dialog keeps its own filter.
      if (GraphicClass) Dialog.SetFilter(GraphicFilter(GraphicClass));
      if (!Dialog.Execute()) return;
      FPicture->LoadFromFile(Dialog.FileName());
      Show();
    });
    FSave = AddButton(this, "SaveButton", "&Save...", 315, 40);
    FSave->SetOnClick([this](TObject*) {
      TSavePictureDialog Dialog(nullptr);
      if (Dialog.Execute()) FPicture->SaveToFile(Dialog.FileName());
    });
    FClear = AddButton(this, "ClearButton", "&Clear", 315, 70);
    FClear->SetOnClick([this](TObject*) {
      FPicture->SetGraphic(nullptr);
      Show();
    });
    AddOkCancel(this);
    Show();
  }

 private:
  // The picture and what can be done with it now.
  void Show() {
    // Within this class a bare Show() means this method and not the form's own: it brings the
    // image and the buttons up to date and opens nothing.
    FImage->SetPicture(FPicture);
    // A picture without a graphic and one whose graphic holds no image count the same: there is
    // nothing to save or clear.
    const bool Empty = !FPicture->Graphic() || FPicture->Graphic()->Empty();
    FSave->SetEnabled(!Empty);
    FClear->SetEnabled(!Empty);
  }
  TPicture* FPicture;
  TImage* FImage;
  TButton* FSave;
  TButton* FClear;
};

}  // namespace

TPictureEditor::TPictureEditor(TComponent* AOwner) : TComponent(AOwner), FPicture(std::make_unique<TPicture>()) {}

TPictureEditor::~TPictureEditor() = default;

void TPictureEditor::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

bool TPictureEditor::Execute() {
  TPicture Working;
  // Loading and clearing happen on Working, so FPicture changes only on OK. The form gets a bare
  // pointer to Working, which is declared first and so outlives it.
  Working.Assign(FPicture.get());
  TPictureEditorForm Form(&Working, FGraphicClass);
  if (Form.ShowModal() != mrOk) return false;
  FPicture->Assign(&Working);
  return true;
}

// ---------------------------------------------------------------------------
// Connection strings

TConnectionStringPairs SplitConnectionString(const String& Text) {
  TConnectionStringPairs Pairs;
  std::size_t I = 0;
  const std::size_t N = Text.size();
  while (I < N) {
    const std::size_t Eq = Text.find('=', I);
    const std::size_t Semi = Text.find(';', I);
    // No "=" before the next semicolon means the part has no value. Blank parts, such as one after
    // a closing semicolon, are passed over; any other text is an error.
    if (Eq == String::npos || (Semi != String::npos && Semi < Eq)) {
      const String Part = Trim(Text.substr(I, Semi == String::npos ? String::npos : Semi - I));
      if (!Part.empty()) throw EDesignError("Invalid connection string part: " + Part);
      I = Semi == String::npos ? N : Semi + 1;
      continue;
    }
    const String Key = Trim(Text.substr(I, Eq - I));
    // Spaces before the value are skipped so that a brace after them is still seen as the opening
    // one.
    std::size_t J = Eq + 1;
    while (J < N && Text[J] == ' ') ++J;
    String Value;
    if (J < N && Text[J] == '{') {
      // A braced value runs to the first "}" that is not doubled.
      ++J;
      for (;;) {
        if (J >= N) throw EDesignError("Invalid connection string part: " + Text.substr(I));
        if (Text[J] == '}') {
          // Two closing braces stand for one in the value: "{a}}b}" reads as "a}b". A single one
          // ends the value, and a string that runs out before it raises.
          if (J + 1 < N && Text[J + 1] == '}') {
            Value += '}';
            J += 2;
            continue;
          }
          ++J;
          break;
        }
        Value += Text[J++];
      }
      const std::size_t End = Text.find(';', J);
      // After the closing brace only blanks may come before the semicolon. In "A={x}y;" the "y"
      // belongs to nothing, so the part raises instead of losing it.
      if (Trim(Text.substr(J, End == String::npos ? String::npos : End - J)) != "")
        throw EDesignError("Invalid connection string part: " + Text.substr(I, End == String::npos ? N - I : End - I));
      I = End == String::npos ? N : End + 1;
    } else {
      const std::size_t End = Text.find(';', J);
      // An unbraced value runs to the next semicolon and loses its outer blanks. Further "=" signs
      // stay in it, because only the first one was taken as the end of the key.
      Value = Trim(Text.substr(J, End == String::npos ? String::npos : End - J));
      I = End == String::npos ? N : End + 1;
    }
    Pairs.emplace_back(Key, Value);
  }
  return Pairs;
}

String JoinConnectionString(const TConnectionStringPairs& Pairs) {
  String R;
  for (const auto& [Key, Value] : Pairs) {
    if (Trim(Key).empty()) continue;
    // A key cannot be braced: one that could end the pair or start another
    // is refused rather than let it add keys.
    if (Key.find_first_of(";={}") != String::npos) throw EDesignError("Invalid connection string key: " + Key);
    if (!R.empty()) R += ";";
    // Braces are needed where SplitConnectionString would otherwise read something else: at a
    // semicolon or brace in the value, or at outer blanks, which it trims from unbraced values. An
    // "=" in the value needs none.
    const bool Braced = Value.find_first_of(";{}") != String::npos || Trim(Value) != Value;
    if (!Braced) {
      R += Trim(Key) + "=" + Value;
      continue;
    }
    String Escaped;
    for (char C : Value) {
      Escaped += C;
      // Doubling the closing brace is the counterpart of the reading loop: the value "a;b}" is
      // written as "{a;b}}}", of which the last brace ends the value and the two before it give
      // one.
      if (C == '}') Escaped += '}';
    }
    R += Trim(Key) + "={" + Escaped + "}";
  }
  return R;
}

namespace {

// The connection-string editor: the pairs as "Key=Value" lines, the driver
// chosen from the ODBC drivers (its DRIVER pair).
class TConnectionStringForm : public TForm {
 public:
  TConnectionStringForm(const String& Caption, const String& ConnectionString) : TForm(nullptr, 0) {
    SetUpDialog(this, Caption, 420, 320);
    AddLabel(this, "DriverLabel", "ODBC driver", 10, 10);
    FDriver = AddPart<TComboBox>(this, "DriverCombo", 10, 30, 300, 24);
    FDriver->SetStyle(csDropDownList);
    for (const String& Name : ODBCDriverNames()) FDriver->Items()->Add(Name);
    AddLabel(this, "PairsLabel", "Name=Value pairs", 10, 62);
    FPairs = AddPart<TMemo>(this, "PairsMemo", 10, 82, 400, 190);
    // One pair a line: a long value must not wrap into a line of its own.
    FPairs->SetWordWrap(false);
    // A string that cannot be split raises here, in the constructor, so the dialog does not appear
    // and the property stays as it is.
    const TConnectionStringPairs Pairs = SplitConnectionString(ConnectionString);
    for (const auto& [Key, Value] : Pairs) {
      if (SameText(Key, "DRIVER")) {
        // A driver that is not among the installed ones gives -1 and leaves the box without a
        // choice. FOriginalDriver then carries the name through, so that OK does not drop it.
        FDriver->SetItemIndex(FDriver->Items()->IndexOf(Value));
        continue;
      }
      // A password shows masked; the mask left standing keeps it.
      if (IsPasswordParam(Key) && !Value.empty()) {
        FPasswords.emplace_back(Key, Value);
        FPairs->Lines()->Add(Key + "=" + PasswordMask);
        continue;
      }
      FPairs->Lines()->Add(Key + "=" + Value);
    }
    FOriginalDriver = DriverOf(Pairs);
    AddOkCancel(this);
  }

  // The edited string; a line without "=" raises as a connection string would.
  String Result() {
    TConnectionStringPairs Pairs;
    const Integer D = FDriver->ItemIndex();
    // The chosen driver comes first, else the one the string came with, and it is written as the
    // first pair. With neither there is no DRIVER pair.
    const String Driver = D >= 0 ? FDriver->Items()->Strings(D) : FOriginalDriver;
    if (!Driver.empty()) Pairs.emplace_back("DRIVER", Driver);
    for (Integer I = 0; I < FPairs->Lines()->Count(); ++I) {
      const String Line = FPairs->Lines()->Strings(I);
      if (Trim(Line).empty()) continue;
      // The first "=" splits the line, so a value may contain more of them.
      const auto Eq = Line.find('=');
      if (Eq == String::npos) throw EDesignError("Invalid connection string part: " + Trim(Line));
      // The combo box alone decides the driver, so a DRIVER line typed into the memo is ignored
      // instead of making a second pair.
      if (SameText(Trim(Line.substr(0, Eq)), "DRIVER")) continue;
      const String Key = Trim(Line.substr(0, Eq));
      Pairs.emplace_back(Key, Trim(Line.substr(Eq + 1)));
      // Only a value that is still exactly the mask is exchanged for the kept password, found by
      // its key in any letter case. A newly typed value is taken as it stands, and a deleted line
      // removes the pair.
      if (Pairs.back().second == PasswordMask)
        for (const auto& [Hidden, Value] : FPasswords)
          if (SameText(Hidden, Key)) Pairs.back().second = Value;
    }
    return JoinConnectionString(Pairs);
  }

 private:
  static String DriverOf(const TConnectionStringPairs& Pairs) {
    for (const auto& [Key, Value] : Pairs)
      if (SameText(Key, "DRIVER")) return Value;
    return String();
  }
  TComboBox* FDriver;
  TMemo* FPairs;
  String FOriginalDriver;
  // The passwords the memo shows masked.
  TConnectionStringPairs FPasswords;
};

}  // namespace

bool IsPasswordParam(const String& Name) {
  const String N = Trim(Name);
  return SameText(N, "Password") || SameText(N, "PWD");
}

bool EditConnectionString(TComponent* Component) {
  // Works on any component that publishes a writable ConnectionString, found by name at run time.
  // Others answer false and no window opens.
  PPropInfo P = Component ? GetPropInfo(Component, "ConnectionString") : nullptr;
  if (!P || !P->HasSetter()) return false;
  TConnectionStringForm Form(Component->Name() + " ConnectionString", GetStrProp(Component, P));
  // The form lives outside the loop, so after an error message it opens again with the lines as
  // the user left them. Only errors from building the string are caught; what the property's
  // setter raises goes to the caller.
  for (;;) {
    if (Form.ShowModal() != mrOk) return false;
    // Lines that do not make a string are said and the form stays open.
    String Value;
    try {
      Value = Form.Result();
    } catch (EDesignError& E) {
      MessageDlg(E.Message(), mtError, TMsgDlgButtons{mbOK}, 0);
      continue;
    }
    SetStrProp(Component, P, Value);
    ModifiedOn(Component);
    return true;
  }
}

TPropertyAttributes TConnectionStringProperty::GetAttributes() { return {paMultiSelect, paDialog, paRevertable}; }

void TConnectionStringProperty::Edit() {
  if (auto* C = dynamic_cast<TComponent*>(GetComponent(0))) EditConnectionString(C);
}

// ---------------------------------------------------------------------------
// The database editors

namespace {

// The BDE database editor's window.
class TDatabaseEditorForm : public TForm {
 public:
  explicit TDatabaseEditorForm(TDatabase* Database) : TForm(nullptr, 0), FDatabase(Database) {
    SetUpDialog(this, "Database Editor", 420, 330);
    AddLabel(this, "NameLabel", "&Name", 10, 10);
    FName = AddPart<TEdit>(this, "NameEdit", 10, 28, 190, 24);
    FName->SetText(Database->DatabaseName());
    AddLabel(this, "AliasLabel", "&Alias name", 10, 58);
    FAlias = AddPart<TComboBox>(this, "AliasCombo", 10, 76, 190, 24);
    AddLabel(this, "DriverLabel", "&Driver name", 220, 58);
    FDriver = AddPart<TComboBox>(this, "DriverCombo", 220, 76, 190, 24);
    // The session supplies only the suggestions. Without one both boxes stay usable for typing,
    // with empty lists.
    if (TSession* S = Database->Session()) {
      S->GetAliasNames(FAlias->Items());
      S->GetDriverNames(FDriver->Items());
    }
    FAlias->SetText(Database->AliasName());
    FDriver->SetText(Database->DriverName());
    AddLabel(this, "ParamsLabel", "&Parameter overrides", 10, 108);
    FParams = AddPart<TMemo>(this, "ParamsMemo", 10, 126, 300, 150);
    FParams->Lines()->Assign(Database->Params());
    AddButton(this, "DefaultsButton", "De&faults", 320, 126)->SetOnClick([this](TObject*) { Defaults(); });
    AddButton(this, "ClearButton", "&Clear", 320, 156)->SetOnClick([this](TObject*) { FParams->Lines()->Clear(); });
    AddOkCancel(this);
  }

  // An alias and a driver exclude each other: the alias wins.
  void Apply() {
    FDatabase->SetDatabaseName(Trim(FName->Text()));
    const String Alias = Trim(FAlias->Text());
    // The losing setting is emptied before the winning one is written. With the alias "Sales" and
    // a driver name both filled in, the database ends with the alias "Sales" and no driver.
    if (!Alias.empty()) {
      FDatabase->SetDriverName(String());
      FDatabase->SetAliasName(Alias);
    } else {
      FDatabase->SetAliasName(String());
      FDatabase->SetDriverName(Trim(FDriver->Text()));
    }
    FDatabase->SetParams(FParams->Lines());
  }

 private:
  void Defaults() {
    TSession* S = FDatabase->Session();
    const String Alias = Trim(FAlias->Text());
    // Takes the alias as typed in the box, not the one the database has now, and replaces all
    // lines of the memo. The database itself changes only in Apply.
    if (!S || Alias.empty()) return;
    TStringList Params;
    S->GetAliasParams(Alias, &Params);
    FParams->Lines()->Assign(&Params);
  }
  TDatabase* FDatabase;
  TEdit* FName;
  TComboBox* FAlias;
  TComboBox* FDriver;
  TMemo* FParams;
};

// The InterBase database editor's window.
class TIBDatabaseEditorForm : public TForm {
 public:
  explicit TIBDatabaseEditorForm(TIBDatabase* Database) : TForm(nullptr, 0), FDatabase(Database) {
    SetUpDialog(this, "Database Component Editor", 420, 340);
    AddLabel(this, "DatabaseLabel", "&Database", 10, 10);
    FDatabaseName = AddPart<TEdit>(this, "DatabaseEdit", 10, 28, 400, 24);
    FDatabaseName->SetText(Database->DatabaseName());
    TStringList Rest;
    // The three named parameters are cut out of this copy before the memo is filled with it, so
    // each shows in its own box and not a second time under the settings. The database's own list
    // is not touched.
    Rest.Assign(Database->Params());
    FUser = AddNamed("UserName", "&User Name", 10, 60, TakeParam(Rest, "user_name"));
    FPassword = AddNamed("Password", "&Password", 10, 108, TakeParam(Rest, "password"));
    FRole = AddNamed("SQLRole", "SQL &Role", 10, 156, TakeParam(Rest, "sql_role_name"));
    AddLabel(this, "SettingsLabel", "&Settings", 220, 60);
    FSettings = AddPart<TMemo>(this, "SettingsMemo", 220, 78, 190, 210);
    FSettings->Lines()->Assign(&Rest);
    AddOkCancel(this);
  }

  void Apply() {
    FDatabase->SetDatabaseName(Trim(FDatabaseName->Text()));
    TStringList Params;
    const auto Put = [&Params](const char* Name, TEdit* Edit) {
      // An empty box leaves its parameter out altogether instead of writing a name without a
      // value.
      if (!Edit->Text().empty()) Params.Add(String(Name) + "=" + Edit->Text());
    };
    Put("user_name", FUser);
    Put("password", FPassword);
    Put("sql_role_name", FRole);
    for (Integer I = 0; I < FSettings->Lines()->Count(); ++I) {
      const String Line = FSettings->Lines()->Strings(I);
      // Without an "=" the find answers npos and the whole line is the name, so a bare "password"
      // line is also left to its box.
      const String Name = Trim(Line.substr(0, Line.find('=')));
      // The named boxes have the last word on their parameters.
      if (Trim(Line).empty() || SameText(Name, "user_name") || SameText(Name, "password") ||
          SameText(Name, "sql_role_name"))
        continue;
      Params.Add(Line);
    }
    FDatabase->SetParams(&Params);
  }

 private:
  TEdit* AddNamed(const String& Name, const String& Caption, Integer Left, Integer Top, const String& Value) {
    AddLabel(this, Name + "Label", Caption, Left, Top);
    // The label stands at Top and the edit 18 pixels below it. Name is the stem of both part
    // names: "UserName" gives "UserNameLabel" and "UserNameEdit".
    TEdit* E = AddPart<TEdit>(this, Name + "Edit", Left, Top + 18, 190, 24);
    E->SetText(Value);
    return E;
  }
  // The value of the parameter Name (letter case ignored), taken out of List.
  static String TakeParam(TStringList& List, const String& Name) {
    String Value;
    // Walks backwards so that deleting a line does not shift those still to come. Every line of
    // that name is removed and the first in the list wins: with "sql_role_name=A" before
    // "sql_role_name=B", B is read first and then replaced by A.
    for (Integer I = List.Count() - 1; I >= 0; --I) {
      const String Line = List.Strings(I);
      const auto Eq = Line.find('=');
      if (Eq == String::npos || !SameText(Trim(Line.substr(0, Eq)), Name)) continue;
      Value = Line.substr(Eq + 1);
      List.Delete(I);
    }
    return Value;
  }
  TIBDatabase* FDatabase;
  TEdit* FDatabaseName;
  TEdit* FUser;
  TEdit* FPassword;
  TEdit* FRole;
  TMemo* FSettings;
};

}  // namespace

bool EditDatabase(TDatabase* ADatabase) {
  if (!ADatabase) return false;
  TDatabaseEditorForm Form(ADatabase);
  if (Form.ShowModal() != mrOk) return false;
  // The form writes to the database only here, after OK, and the module is marked as changed only
  // once that has succeeded; an error in Apply goes to the caller.
  Form.Apply();
  ModifiedOn(ADatabase);
  return true;
}

bool EditIBDatabase(TIBDatabase* ADatabase) {
  if (!ADatabase) return false;
  TIBDatabaseEditorForm Form(ADatabase);
  if (Form.ShowModal() != mrOk) return false;
  // Follows the same order as EditDatabase: write the boxes, then tell the designer, if there is
  // one.
  Form.Apply();
  ModifiedOn(ADatabase);
  return true;
}

}  // namespace vx
