// Axis bar values: the bar's type, the texts of its cells and of the
// in-place editor, writing values back, modification rules, cell
// parameters, and the drop-down list data with its text filter.

#include "axisgrid/AxisBarsVxInternal.h"
#include "axisgrid/DBAxisGridsVx.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Gdi.h"

namespace vx {

// Turns a field's value into cell and editor text, and carries edited text or values back to the
// data set. GetBarType settles which source rules the bar, and the text methods read the lookup,
// the key and pick lists or the field. Writes from SetValueAsText and SetValueAsVariant meet in
// UpdateDataValues, where an OnUpdateData handler may change the write or take it over. Questions
// about a cell fill a scratch TAxisColCellParamsVx and then pass it to GetColCellParams for the
// final word. The list filter keeps its text and fields in the bar, while a hook holds the data
// set's former handler until it is put back.
VX_IMPLEMENT_CLASS(TPopupDataGridBoxVx)
VX_IMPLEMENT_CLASS(TAxisBarSearchFilterHookVx)
VX_IMPLEMENT_CLASS(TAxisBarVxMenuItem)

TCreatePopupDataGridBoxProcVx CreatePopupDataGridBoxProcVx = nullptr;

// ---------------------------------------------------------------- the filter hook

namespace {
// The OnFilterRecord handler a bar installs; Token tells it apart.
struct TBarSearchFilterFn {
  // Not owned. The bar holds the hook through a unique_ptr, and the hook's destructor takes the
  // installed handler out of the data set.
  TAxisBarVx* Bar;
  std::shared_ptr<int> Token;
  void operator()(TDataSet* DataSet, bool& Accept) const { Bar->SearchFilterEvent(DataSet, Accept); }
};
}  // namespace

// The number behind the token is not used; the pointer itself is the identity. Copies of the
// handler share it, so two hooks can be told apart although their handlers have the same type.
TAxisBarSearchFilterHookVx::TAxisBarSearchFilterHookVx(TAxisBarVx* AxisBar)
    : TComponent(nullptr), FAxisBar(AxisBar), FToken(std::make_shared<int>(0)) {}

// Dropping the hook gives the data set its former handler back even when a list filter is still
// on.
TAxisBarSearchFilterHookVx::~TAxisBarSearchFilterHookVx() { Restore(); }

// Looks at the handler that sits in the data set now. The answer turns false once other code
// assigns OnFilterRecord, and Restore then leaves that newer handler in place.
bool TAxisBarSearchFilterHookVx::Installed() const {
  if (!FDataSet) return false;
  const auto* Fn = FDataSet->OnFilterRecord().target<TBarSearchFilterFn>();
  return Fn && Fn->Token == FToken;
}

// A change of data set first releases the old one. A repeated call for the same data set returns
// early while the handler is in place; otherwise the hook would save its own handler in
// FLastFilterEvent and SearchFilterEvent would call itself without end.
void TAxisBarSearchFilterHookVx::Install(TDataSet* DataSet) {
  if (DataSet != FDataSet) {
    Restore();
    FDataSet = DataSet;
    // Asks for the notice that lets Notification drop the pointer when the data set is destroyed
    // first.
    if (FDataSet) FDataSet->FreeNotification(this);
  }
  if (!FDataSet || Installed()) return;
  FLastFilterEvent = FDataSet->OnFilterRecord();
  FDataSet->SetOnFilterRecord(TBarSearchFilterFn{FAxisBar, FToken});
}

// Does nothing without a data set, so it may be called repeatedly. Afterwards the hook holds
// neither a data set nor a saved handler and can be installed anew.
void TAxisBarSearchFilterHookVx::Restore() {
  TDataSet* D = FDataSet;
  if (!D) return;
  if (Installed()) {
    // The handler goes back before the records are tested again, so that pass no longer calls into
    // the bar, which may already be in its destructor.
    D->SetOnFilterRecord(FLastFilterEvent);
    FLastFilterEvent = nullptr;
    D->DisableControls();
    TScopeGuard Enable([&] { D->EnableControls(); });
    // Switching Filtered off and on makes the data set test its records again under the handler
    // just put back. Controls are disabled meanwhile, so the unfiltered state in between is not
    // drawn.
    D->SetFiltered(false);
    D->SetFiltered(true);
  }
  FLastFilterEvent = nullptr;
  D->RemoveFreeNotification(this);
  FDataSet = nullptr;
}

// A data set that is being destroyed is not touched any more; only the references are cleared, so
// that a later Restore does not reach into a freed object.
void TAxisBarSearchFilterHookVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDataSet) {
    FDataSet = nullptr;
    FLastFilterEvent = nullptr;
  }
}

// ---------------------------------------------------------------- unit routine

String FormatFieldDisplayValue(TField* Field, const String& Format) {
  if (Format.empty()) return Field->DisplayText();
  // With a format, null gives empty text. Without this test the conversions below would turn null
  // into a zero and format that.
  if (Field->IsNull()) return String();
  String S;
  // Formatted from its own decimal form, since the way through AsFloat could lose digits that a
  // double cannot hold.
  if (auto* B = dynamic_cast<TFMTBCDField*>(Field)) return FormatBCD(Format, B->AsBCD());
  if (dynamic_cast<TNumericField*>(Field)) return FormatFloat(Format, Field->AsFloat());
  if (dynamic_cast<TDateTimeField*>(Field) || dynamic_cast<TSQLTimeStampField*>(Field)) {
    DateTimeToString(S, Format, Field->AsDateTime());
    return S;
  }
  if (auto* A = dynamic_cast<TAggregateField*>(Field)) {
    // An aggregate is formatted by the type of its result, not by its field class. A result type
    // without a case here, such as an integer, falls through to the field's own text.
    switch (A->ResultType()) {
      case ftFloat:
      case ftCurrency:
      case ftSingle: return FormatFloat(Format, Field->AsFloat());
      case ftDate:
      case ftTime:
      case ftDateTime:
        DateTimeToString(S, Format, Field->AsDateTime());
        return S;
      default: break;
    }
  }
  // A format that does not apply to the field's class must not hide the
  // data: the field's own text shows.
  return Field->DisplayText();
}

// ---------------------------------------------------------------- bar type and texts

namespace {
using axisbars::HasItems;

// The grid's edit text and key value, which the bar keeps for the grid's
// in-place editor (the grid's own fields, reached as its descendants do).
struct TGridEditValues : TCustomDBAxisGridVx {
  // The pointer to member is named through the descendant, which is what gives access to a
  // protected field, but its type belongs to the grid class. It can therefore be applied to a
  // plain grid without casting the grid to this helper.
  static String& EditText(TCustomDBAxisGridVx* G) { return G->*(&TGridEditValues::FEditText); }
  static Variant& EditKeyValue(TCustomDBAxisGridVx* G) { return G->*(&TGridEditValues::FEditKeyValue); }
};

// Turns a lone CR, a lone LF and a CR LF pair into one CR LF each: "a\nb\r\nc\rd" becomes
// "a\r\nb\r\nc\r\nd". The LF of a pair is skipped, or the pair would give two breaks. Text that
// already has CR LF breaks comes out unchanged.
String NormaliseLineBreaksCRLF(const String& S) {
  String R;
  R.reserve(S.size());
  for (std::size_t i = 0; i < S.size(); ++i) {
    char C = S[i];
    if (C == '\r') {
      R += "\r\n";
      if (i + 1 < S.size() && S[i + 1] == '\n') ++i;
    } else if (C == '\n') {
      R += "\r\n";
    } else {
      R += C;
    }
  }
  return R;
}
}  // namespace

bool TAxisBarVx::IsMemoField(TField* F) {
  // A formatted memo is not drawn as text.
  const TFieldType T = F ? F->DataType() : ftUnknown;
  return F && Grid() && Grid()->DrawMemoText() && IsTextFieldType(T) && IsBlobFieldType(T) && T != ftFmtMemo;
}

// The order of the tests is the order of precedence: a bar with check boxes and a pick list counts
// as ctCheckboxes, and a lookup that is set up hides a list source. DisplayText, EditText,
// DefaultTextEditing and DefaultLimitTextToListValues depend on the result, so moving a test
// changes them too.
TAxisBarVxType TAxisBarVx::GetBarType() {
  if (Checkboxes()) return ctCheckboxes;
  if (LookupParams()->LookupIsSetUp()) return ctLookupField;
  if (DropDownBox()->ListSource()) return ctDataList;
  TField* F = Field();
  if (F && F->IsBlob() && dynamic_cast<TBlobField*>(F) &&
      static_cast<TBlobField*>(F)->BlobType() == ftGraphic && Grid() && Grid()->DrawGraphicData())
    return ctGraphicData;
  // A pick list alone wins over an image list, but with keys as well the image list wins unless
  // image and text show together. Keys without a pick list or images leave the bar ctCommon.
  bool Picks = HasItems(PickList()), Keys = HasItems(KeyList());
  if (Picks && !Keys) return ctPickList;
  if (ImageList() && !ShowImageAndText()) return ctKeyImageList;
  if (Keys && Picks) return ctKeyPickList;
  return ctCommon;
}

// An active lookup comes first, then the key list, then memo text, and last the formatted field.
// Without an open data set, or without a field and lookup, the text is empty.
String TAxisBarVx::DisplayText() {
  TCustomDBAxisGridVx* G = Grid();
  if (!G || !G->DataSetActive()) return String();
  TDBLookupDataVx* L = LookupParams();
  if (L->LookupActive() && G->DataLink()->Active()) {
    TSpecRowVx* Spec = DropDownSpecRow();
    if (Spec->Visible()) {
      // The special row replaces the looked-up text when the record's key equals the row's value,
      // or when the key fields are null and the row is set to stand in for unlisted keys.
      TDataSet* D = G->DataLink()->DataSet();
      Variant Key = D->FieldValues(L->KeyFieldNames());
      if (VarEquals(Key, Spec->Value()) || (Spec->ShowIfNotInKeyList() && L->KeyFieldsIsNull()))
        return Spec->GetCellText(0);
    }
    return FieldValueToDispayValue(L->GetLookupValue(), L->LookupDisplayField(), DisplayFormat());
  }
  TField* F = Field();
  if (F && GetBarType() != ctKeyImageList) {
    if (HasItems(KeyList())) {
      // The two lists are paired by position. With keys "1", "2" and picks "Yes", "No", the field
      // text "2" has index 1 and shows "No". An unlisted "7" gives -1 and falls back on
      // NotInKeyListIndex; if that is outside the pick list too, the cell is blank.
      Integer i = KeyList()->IndexOf(F->Text());
      TStrings* P = PickList();
      if (i >= 0 && i < P->Count()) return P->Strings(i);
      Integer n = NotInKeyListIndex();
      if (n >= 0 && n < P->Count()) return P->Strings(n);
      return String();
    }
    if (IsMemoField(F)) return F->AsString();
    return FormatFieldDisplayValue(F, DisplayFormat());
  }
  return String();
}

String TAxisBarVx::EditText() {
  TAxisBarVxType T = GetBarType();
  if (T == ctKeyImageList) return String();
  // With a key list the user edits the pick text, not the stored key, so the display text is the
  // edit text.
  if (HasItems(KeyList())) return DisplayText();
  TField* F = Field();
  if (IsMemoField(F)) return F->AsString();
  if (T == ctLookupField) return DisplayText();
  if (F) {
    if (!F->EditMask().empty()) return FormatMaskTextVx(F->EditMask(), F->Text());
    return F->Text();
  }
  return String();
}

// Follows the same order as EditText, but a plain field gives its typed value instead of its text,
// and a bar without a field gives Null.
Variant TAxisBarVx::EditValue() {
  if (HasItems(KeyList())) return Variant(DisplayText());
  TField* F = Field();
  if (IsMemoField(F)) return Variant(F->AsString());
  if (GetBarType() == ctLookupField) return Variant(DisplayText());
  if (F) return F->AsVariant();
  return Null();
}

String TAxisBarVx::GetTextValue(bool IsDisplayText) { return IsDisplayText ? DisplayText() : EditText(); }

// Prepares the in-place editor: besides returning the text, it leaves the key value and the final
// text in the grid's own edit fields. The key value is set in the branches below before the text
// is offered to GetColCellParams.
String TAxisBarVx::GetEditText() {
  TCustomDBAxisGridVx* G = Grid();
  if (!G || !G->DataLink()->Active()) return String();
  String Result;
  TDBLookupDataVx* L = LookupParams();
  TField* F = Field();
  if (L->LookupIsSetUp() && !L->KeyFieldNames().empty()) {
    TDataSet* D = G->DataLink()->DataSet();
    TSpecRowVx* Spec = DropDownSpecRow();
    Variant Key = D->FieldValues(L->KeyFieldNames());
    // Locating moves the cursor of the list's data set. It is called last in the test below, so
    // the cursor stays put when the key already equals the special row's value or the row does not
    // stand in for unlisted keys.
    auto LocateKey = [&]() {
      TDataSet* LD = UsedLookupDataSet();
      return F && LD && LD->Active() &&
             LD->Locate(L->LookupKeyFieldNames(), Key, TLocateOptions{loCaseInsensitive});
    };
    if (Spec->Visible() && (VarEquals(Key, Spec->Value()) || (Spec->ShowIfNotInKeyList() && !LocateKey())))
      TGridEditValues::EditKeyValue(G) = Spec->Value();
    else
      TGridEditValues::EditKeyValue(G) = G->DataSource()->DataSet()->FieldValues(L->KeyFieldNames());
    Result = DisplayText();
  } else if (F) {
    TGridEditValues::EditKeyValue(G) = Null();
    if (HasItems(KeyList())) {
      // The stored key is kept beside the text, because the editor shows the pick text from which
      // the key cannot be read directly. A key that is not listed leaves the text empty.
      TGridEditValues::EditKeyValue(G) = Variant(F->Text());
      Integer i = KeyList()->IndexOf(F->Text());
      if (i >= 0 && i < PickList()->Count()) Result = PickList()->Strings(i);
    } else if (IsMemoField(F)) {
      Result = NormaliseLineBreaksCRLF(F->AsString());
    } else {
      Result = F->Text();
    }
  }
  TAxisColCellParamsVx Params;
  // The text makes a round through GetColCellParams, so a replacement made there is what the
  // editor gets and what the grid keeps.
  Params.SetText(Result);
  Params.SetFont(G->Canvas()->Font());
  GetColCellParams(true, &Params);
  Result = Params.Text();
  TGridEditValues::EditText(G) = Result;
  return Result;
}

void TAxisBarVx::SetEditText(const String& Value) {
  if (Grid()) TGridEditValues::EditText(Grid()) = Value;
}

String TAxisBarVx::GetEditMask() {
  TCustomDBAxisGridVx* G = Grid();
  if (!G || !G->DataLink()->Active()) return String();
  // The bar's own mask comes before the field's. With a key list the field's mask is left out,
  // since it describes the stored key and not the pick text being edited.
  if (!EditMask().empty()) return EditMask();
  TField* F = Field();
  if (F && !HasItems(KeyList())) return F->EditMask();
  return String();
}

// ---------------------------------------------------------------- writing values

void TAxisBarVx::UpdateDataValues(const String& AText, const Variant& AValue, bool AUseText) {
  TCustomDBAxisGridVx* G = Grid();
  if (!G) return;
  // The link stays marked as inside an update while the value is written,
  // so that its own UpdateData does not run into this write again.
  TAxisGridDataLinkVx* Link = G->DataLink();
  // An outer write may already hold the mark. Only the call that set it clears it, so a nested
  // write does not end the outer one's cover too early.
  const bool Mark = Link && !Link->InUpdateData();
  if (Mark) Link->SetInUpdateData(true);
  // The mark is cleared by a destructor, so it also goes when the handler or the field throws.
  struct TUnmark {
    TAxisGridDataLinkVx* Link;
    ~TUnmark() {
      if (Link) Link->SetInUpdateData(false);
    }
  } Unmark{Mark ? Link : nullptr};
  {
    // Local copies, because the handler receives them by reference and may change the text, the
    // value and the choice between them before the default write below uses them.
    String Text = AText;
    Variant Value = AValue;
    bool UseText = AUseText;
    bool Handled = false;
    if (OnUpdateData()) OnUpdateData()(this, Text, Value, UseText, Handled);
    if (!Handled) {
      TField* F = Field();
      TDBLookupDataVx* L = LookupParams();
      if (F || L->LookupActive()) {
        if (UseText && F) {
          if (IsMemoField(F))
            F->SetAsString(Text);
          else
            F->SetText(Text);
        } else if (UseText) {
          // A lookup without a bound field: the text stands for a display
          // value of the list; its key is written. A text the list does not
          // hold writes nothing, and the editor shows the value again.
          Variant Key;
          if (LookupKeyOfText(Text, Key))
            DataSetSetFieldValues(G->DataLink()->DataSet(), L->KeyFieldNames(), Key);
          else
            G->InvalidateEditor();
        } else if (L->LookupActive()) {
          // The value holds the key, not the display text, and is written to the key fields named
          // by the lookup.
          DataSetSetFieldValues(G->DataLink()->DataSet(), L->KeyFieldNames(), Value);
        } else {
          F->SetAsVariant(Value);
        }
        TMRUListVx* M = MRUList();
        if (M->AutoAdd() && M->Active() && G->InplaceEditorVisible()) M->Add(Text);
      }
    }
  }
}

// Finds the list row whose display value equals the text, ignoring case, and reads its key. The
// list's cursor moves to that row on success. On failure Key keeps what the caller put in.
bool TAxisBarVx::LookupKeyOfText(const String& Text, Variant& Key) {
  TDBLookupDataVx* L = LookupParams();
  TDataSet* LD = L->LookupDataSet();
  if (!LD || !LD->Active() || L->LookupDisplayFieldName().empty() || L->LookupKeyFieldNames().empty()) return false;
  if (!LD->Locate(L->LookupDisplayFieldName(), Variant(Text), TLocateOptions{loCaseInsensitive})) return false;
  Key = LD->FieldValues(L->LookupKeyFieldNames());
  return true;
}

void TAxisBarVx::SetValueAsText(const String& Text) { UpdateDataValues(Text, Variant(Text), true); }
void TAxisBarVx::SetValueAsVariant(const Variant& Value) { UpdateDataValues(String(), Value, false); }
void TAxisBarVx::GetVarValue(Variant& Value) {
  TField* F = Field();
  Value = F ? F->AsVariant() : Null();
}
// Writing goes through text although GetVarValue reads the typed value, so the field parses the
// text as it would parse typed input.
void TAxisBarVx::SetVarValue(const Variant& Value) { SetValueAsText(VarToStr(Value)); }

// ---------------------------------------------------------------- modification rules

bool TAxisBarVx::KeyFieldCanModify(TField*& KeyField) {
  TCustomDBAxisGridVx* G = Grid();
  KeyField = nullptr;
  TDBLookupDataVx* L = LookupParams();
  if (L->LookupActive()) {
    if (L->KeyFieldNames().empty() || !G) return false;
    TFieldsArrVx Keys;
    // All key fields must be found and modifiable, because a chosen list row writes them together.
    // Only the first is passed back and goes through the tests below.
    if (!FindKeyFields(G->DataLink()->DataSet(), L->KeyFieldNames(), Keys) || !FieldsCanModify(Keys)) return false;
    KeyField = Keys[0];
  } else {
    KeyField = Field();
  }
  if (!KeyField) return false;
  if (!KeyField->CanModify()) return false;
  // A blob cannot take typed text unless its field has an OnSetText handler or the grid draws it
  // as memo text.
  if (KeyField->IsBlob() && !KeyField->OnSetText() && !IsMemoField(KeyField)) return false;
  return !G || G->AllowedOperationUpdate();
}

// Fails on the first name that is empty or unknown, and on an empty list. Success therefore
// promises at least one field, which KeyFieldCanModify relies on when it takes Keys[0]. After a
// failure the vector may hold the fields found so far.
bool TAxisBarVx::FindKeyFields(TDataSet* DataSet, const String& Names, TFieldsArrVx& Fields) {
  Fields.clear();
  if (!DataSet) return false;
  for (const String& N : SplitFieldNames(Names)) {
    TField* F = N.empty() ? nullptr : DataSet->FindField(N);
    if (!F) return false;
    Fields.push_back(F);
  }
  return !Fields.empty();
}

// Collects the grid's, the link's, the bar's and the field's rules, then puts the result to
// GetColCellParams. With TryEdit it also moves the data set into edit mode, so a plain question
// must pass false.
bool TAxisBarVx::CanModify(bool TryEdit) {
  TCustomDBAxisGridVx* G = Grid();
  bool Result = true;
  if (G) Result = !G->ReadOnly() && G->DataLink()->Active() && !G->DataLink()->ReadOnly();
  Result = Result && !ReadOnly();
  TField* KeyField = nullptr;
  Result = Result && KeyFieldCanModify(KeyField);
  if (G) {
    TAxisColCellParamsVx* P = ScratchCellParams();
    FillColCellParams(P);
    P->SetReadOnly(!Result);
    GetColCellParams(true, P);
    // What GetColCellParams leaves in ReadOnly decides, whichever way it was set before.
    Result = !P->ReadOnly();
  }
  if (Result && TryEdit && G) {
    G->DataLink()->Edit();
    // Asking for edit mode may be refused, so the state is read back, and the link is marked
    // modified only once editing has really begun.
    Result = G->DataLink()->Editing();
    if (Result) G->DataLink()->Modified();
  }
  return Result;
}

void TAxisBarVx::CheckDataIsReadOnly(bool& ReadOnlyValue) {
  ReadOnlyValue = !CanModify(false);
  TCustomDBAxisGridVx* G = Grid();
  // With AutoEdit off, typing must not start an edit, so a modifiable cell still counts as
  // read-only until the data set is being edited.
  if (!ReadOnlyValue && G && !G->DataLink()->Editing() && G->DataSource() && !G->DataSource()->AutoEdit())
    ReadOnlyValue = true;
}

bool TAxisBarVx::CanEditShow() {
  if (!Grid()) return TextEditing();
  TAxisColCellParamsVx* P = ScratchCellParams();
  FillColCellParams(P);
  // While the grid is loading, the bar's own settings answer and GetColCellParams is not asked.
  if (!(Grid() && Grid()->ComponentState().Contains(csLoading))) GetColCellParams(false, P);
  return P->TextEditing();
}

// Without a field a key is taken only when an OnUpdateData handler exists to receive the text.
// With a key list every character passes, since the typed text is a pick text that the field's own
// character rule does not describe.
bool TAxisBarVx::CanEditAcceptKey(Char Key) {
  TField* F = Field();
  if (!F) return static_cast<bool>(OnUpdateData());
  if (HasItems(KeyList())) return true;
  return F->IsValidChar(Key);
}

// Filters text one code point at a time and copies the accepted ones byte for byte, so a
// multi-byte UTF-8 character is kept or dropped whole. For a field that takes digits only, "1a2"
// becomes "12".
String TAxisBarVx::GetAcceptableEditText(const String& Text) {
  String Result;
  std::size_t i = 0;
  while (i < Text.size()) {
    std::size_t Start = i;
    Char C = Utf8NextCodePoint(Text, i);
    if (CanEditAcceptKey(C)) Result.append(Text, Start, i - Start);
  }
  return Result;
}

bool TAxisBarVx::IsTabStop() {
  TCustomDBAxisGridVx* G = Grid();
  if (!Visible() || ReadOnly() || !G || !G->DataLink()->Active()) return false;
  if (LookupParams()->LookupActive()) return true;
  TField* F = Field();
  if (!F || F->FieldKind() == fkCalculated) return false;
  return !ReadOnlyField(F);
}

// ---------------------------------------------------------------- cell parameters

void TAxisBarVx::FillColCellParams(TAxisColCellParamsVx* Params) {
  TCustomDBAxisGridVx* G = Grid();
  if (G) {
    Integer C = 0, R = 0;
    G->GetColRowForAxisCol(this, C, R);
    Params->SetCol(C);
    Params->SetRow(R);
    // A copy of the bar's font is handed out. Changing the bar's own font would run FontChanged
    // and mark the font as assigned. The copy lives in the grid and is overwritten by the next
    // fill.
    G->DummiFont()->Assign(Font());
    Params->SetFont(G->DummiFont());
  } else {
    Params->SetFont(Font());
  }
  Params->SetState(TGridDrawState());
  Params->SetBackground(Color());
  Params->SetAlignment(Alignment());
  Params->SetImageIndex(GetImageIndex());
  Params->SetText(DisplayText());
  Params->SetCheckboxState(CheckboxState());
  Params->SetReadOnly(ReadOnly());
  Params->SetTextEditing(TextEditing());
  Params->SetBlankCell(false);
  Params->SetTextIsLink(CellDataIsLink());
  Params->SetImageIsLink(CellDataIsLink());
  Params->SetAxisBarIndex(Index());
}

// Underlines the font when the cell is the link under the mouse. It compares the column and row in
// Params, so those must be filled in beforehand.
void TAxisBarVx::GetColCellParams(bool, TAxisColCellParamsVx* Params) {
  TCustomDBAxisGridVx* G = Grid();
  if (!G) return;
  TGridCoord Hot = G->HotTrackCell();
  if (Hot.X == Params->Col() && Hot.Y == Params->Row() && G->MouseCellIsTextLink() && Params->Font()) {
    TFontStyles S = Params->Font()->Style();
    S.Include(fsUnderline);
    Params->Font()->SetStyle(S);
  }
}

// The position in the key list, or else in the pick list, is the image number; without lists a
// numeric field gives its value, so 4 means image 4. Null, an unlisted text or a value of -1 ends
// at NotInKeyListIndex.
Integer TAxisBarVx::GetImageIndex() {
  TField* F = Field();
  TCustomDBAxisGridVx* G = Grid();
  if (!F || !G || !G->DataLink()->Active()) return -1;
  Integer Result = -1;
  if (HasItems(KeyList()))
    Result = KeyList()->IndexOf(F->Text());
  else if (HasItems(PickList()))
    Result = PickList()->IndexOf(F->Text());
  else if (IsFieldTypeNumeric(F->DataType()) && !F->IsNull())
    Result = SafeGetFieldAsInteger(F, -1);
  if (Result == -1) Result = NotInKeyListIndex();
  return Result;
}

namespace {
// A plain pointer, not a static owner: the unit's shut-down frees it, and a
// static owner made on first use would be destroyed before that shut-down
// runs at exit.
TAxisColCellParamsVx*& SharedLinkCellParams() {
  static TAxisColCellParamsVx* P = nullptr;
  return P;
}
}  // namespace

// The pointer is cleared after the delete, so a later request makes a new object instead of using
// the freed one.
void FreeAxisBarSharedCellParamsVx() {
  delete SharedLinkCellParams();
  SharedLinkCellParams() = nullptr;
}

// One object serves the bars of all grids and is made by the first grid that asks, so that call
// needs a grid. Its contents hold until the next bar fills it.
TAxisColCellParamsVx* AxisBarSharedCellParamsVx(TCustomDBAxisGridVx* Grid) {
  auto& P = SharedLinkCellParams();
  if (!P) P = Grid->CreateColCellParamsVx();
  // A grid class that makes none still gets answers.
  if (!P) P = new TAxisColCellParamsVx();
  return P;
}

// Prefers the object the bar got in its constructor; a bar without one borrows the shared object.
TAxisColCellParamsVx* TAxisBarVx::ScratchCellParams() {
  return FCheckModifyColCellParamsVx ? FCheckModifyColCellParamsVx : AxisBarSharedCellParamsVx(Grid());
}

// Needs a grid, which both callers check first. The result is the shared object, so it must be
// read before another bar asks.
TAxisColCellParamsVx* TAxisBarVx::LinkCellParams() {
  TCustomDBAxisGridVx* G = Grid();
  TAxisColCellParamsVx* P = AxisBarSharedCellParamsVx(G);
  FillColCellParams(P);
  P->SetFont(G->Canvas()->Font());
  GetColCellParams(false, P);
  return P;
}

bool TAxisBarVx::GetCellDataIsLink() {
  if (!Grid()) return CellDataIsLink();
  return LinkCellParams()->TextIsLink();
}

bool TAxisBarVx::GetCellImageIsLink() {
  if (!Grid()) return CellDataIsLink();
  return LinkCellParams()->ImageIsLink();
}

void TAxisBarVx::CellDataLinkClicked() {
  if (OnCellDataLinkClick()) OnCellDataLinkClick()(Grid(), this);
}

// Tells whether a row has room for more than one line of the bar's font. The canvas takes that
// font just for the measurement and gets its former one back before the method returns.
bool TAxisBarVx::CurLineWordWrap(Integer RowHeight) {
  if (!WordWrap()) return false;
  TCustomDBAxisGridVx* G = Grid();
  if (!G) return false;
  TCanvas* C = G->Canvas();
  TFont* Own = Font();
  std::unique_ptr<TFont> Saved;
  bool Switch = C->Font()->Handle() != Own->Handle();
  if (Switch) {
    Saved = std::make_unique<TFont>();
    Saved->Assign(C->Font());
    C->Font()->Assign(Own);
  }
  TTextMetric TM{};
  GetTextMetrics(C->Handle(), &TM);
  if (Switch) C->Font()->Assign(Saved.get());
  // With a text height of 13 and 4 between lines, a row of 17 does not wrap and a row of 18 does.
  return TM.tmHeight + G->Interlinear() < RowHeight;
}

// ---------------------------------------------------------------- drop-down lists

TDataSet* TAxisBarVx::UsedLookupDataSet() {
  if (TDataSource* S = DropDownBox()->ListSource()) return S->DataSet();
  if (LookupParams()->LookupIsSetUp()) return LookupParams()->LookupDataSet();
  return nullptr;
}

TDataSet* TAxisBarVx::FullListDataSet() {
  TField* F = Field();
  return F ? F->LookupDataSet() : nullptr;
}

// Tries the configured list field, then a list field with the bar's own field name, then the first
// field of the list. Bars that are not ctDataList use the lookup's display field.
String TAxisBarVx::GetDropDownBoxListField() {
  if (GetBarType() != ctDataList) return LookupParams()->LookupDisplayFieldName();
  String Actual = DropDownBox()->GetActualListField();
  if (!Actual.empty()) return Actual;
  TDataSource* S = DropDownBox()->ListSource();
  TDataSet* D = S ? S->DataSet() : nullptr;
  if (!D) return String();
  if (D->FindField(FieldName())) return FieldName();
  if (D->Fields()->Count() > 0) return D->Fields()->Fields(0)->FieldName();
  return String();
}

Integer TAxisBarVx::LocatePickList(const String& Text, bool PartialKey) {
  TLocateOptions Opts;
  if (PartialKey) Opts.Include(loPartialKey);
  // The search with matching case runs first, so that with picks "abc" and "ABC" the text "ABC"
  // finds the second. Case is ignored only after that search fails.
  Integer Result = StringsLocate(PickList(), Text, Opts);
  if (Result < 0 && CaseInsensitiveTextSearch()) {
    Opts.Include(loCaseInsensitive);
    Result = StringsLocate(PickList(), Text, Opts);
  }
  return Result;
}

// Makes the box on first use through the procedure pointer. While that is null the result is null,
// which the methods around it answer with null, with empty options or by doing nothing.
TPopupDataGridBoxVx* TAxisBarVx::GetDataListBox() {
  if (!FDataListBox && CreatePopupDataGridBoxProcVx) {
    TPopupDataGridBoxVx* Box = CreatePopupDataGridBoxProcVx(nullptr);
    FDataListBox = Box;
    Box->SetName("DropDownBox");
    Box->SetAxisBarOwner(DropDownBox());
  }
  return dynamic_cast<TPopupDataGridBoxVx*>(FDataListBox);
}

void TAxisBarVx::SetDropDownBoxListSource(TDataSource* ListSource) {
  // A new list source: the old list data set gets its own filter back.
  RestoreSearchFilter();
  // The notice goes to the grid because the bar is a collection item, not a component, and cannot
  // receive one itself.
  if (ListSource && Grid()) ListSource->FreeNotification(Grid());
}

ILookupGridViewVx* TAxisBarVx::GetLookupGrid() {
  TPopupDataGridBoxVx* Box = GetDataListBox();
  return Box ? Box->LookupGrid() : nullptr;
}

TDBLookupGridVxOptions TAxisBarVx::GetOptions() {
  TPopupDataGridBoxVx* Box = GetDataListBox();
  return Box ? Box->Options() : TDBLookupGridVxOptions();
}

void TAxisBarVx::SetOptions(TDBLookupGridVxOptions Value) {
  if (TPopupDataGridBoxVx* Box = GetDataListBox()) Box->SetOptions(Value);
}

// Works only while the in-place editor is visible, since the list is opened by the editor and not
// by the bar.
void TAxisBarVx::DropDown() {
  TCustomDBAxisGridVx* G = Grid();
  if (!G || !G->InplaceEditorVisible()) return;
  if (auto* E = dynamic_cast<TDBAxisGridInplaceEdit*>(G->InplaceEditor())) E->DropDown();
}

void TAxisBarVx::MRUListFillAutogenItems(TMRUListVx*, TStrings* Items) {
  TField* F = Field();
  if (!F || !F->DataSet() || !F->DataSet()->Active()) return;
  if (TAxisGridDatasetFeaturesVx* Features = AxisGridDatasetFeaturesVx(F->DataSet()))
    Features->FillFieldUniqueValues(F, Items);
}

// ---------------------------------------------------------------- list text filter

void TAxisBarVx::DropDownBoxApplyTextFilter(TDataSet* DataSet, const String& FieldName,
                                            TLSAutoFilterTypeVx, const String& FilterText) {
  DefaultDropDownBoxApplyTextFilter(DataSet, FieldName, lsftBeginsWithVx, FilterText);
}

// Sets the filter from the typed text, or ends it when the text is empty. The filter type argument
// is not used; SearchFilterEvent asks the drop-down box for it.
void TAxisBarVx::DefaultDropDownBoxApplyTextFilter(TDataSet* DataSet, const String& AFieldName,
                                                   TLSAutoFilterTypeVx, const String& FilterText) {
  if (!FSearchFilterHook) FSearchFilterHook = std::make_unique<TAxisBarSearchFilterHookVx>(this);
  // Another data set than the one filtered before gets its own handler back.
  if (FSearchFilterHook->DataSet() && FSearchFilterHook->DataSet() != DataSet) FSearchFilterHook->Restore();
  // Text and fields are stored before the handler goes in, because switching the filter on runs
  // SearchFilterEvent with them.
  FSearchFilterText = FilterText;
  FSearchFilterFieldName = AFieldName;
  if (!FilterText.empty()) {
    // The list only refers to the fields and does not own them, so clearing it or freeing it
    // leaves them alive.
    if (!FSearchFilterFields) FSearchFilterFields = new TObjectList(false);
    FSearchFilterFields->Clear();
    GetFieldsProperty(FSearchFilterFields, DataSet, nullptr, AFieldName);
    if (!DataSet->Active()) return;
    FSearchFilterHook->Install(DataSet);
    if (DataSet->Filtered()) {
      DataSet->DisableControls();
      TScopeGuard Enable([&] { DataSet->EnableControls(); });
      // A data set that is already filtered has to be switched off and on, or it would keep the
      // records chosen for the previous text.
      DataSet->SetFiltered(false);
      DataSet->SetFiltered(true);
    } else {
      DataSet->SetFiltered(true);
    }
  } else if (FSearchFilterHook->DataSet() == DataSet && FSearchFilterHook->Installed()) {
    if (FSearchFilterFields) FSearchFilterFields->Clear();
    FSearchFilterHook->Restore();
  }
}

// Runs once for each record tested. The data set's former handler goes first, and a record it
// rejects stays out, so the typed text can only narrow the list. After that, one matching field is
// enough.
void TAxisBarVx::SearchFilterEvent(TDataSet* DataSet, bool& Accept) {
  if (FSearchFilterHook && FSearchFilterHook->LastFilterEvent()) {
    FSearchFilterHook->LastFilterEvent()(DataSet, Accept);
    if (!Accept) return;
  }
  Accept = false;
  bool NoCase = CaseInsensitiveTextSearch();
  String Search = NoCase ? NlsUpperCase(FSearchFilterText) : FSearchFilterText;
  if (!FSearchFilterFields) return;
  for (Integer i = 0; i < FSearchFilterFields->Count(); ++i) {
    auto* F = static_cast<TField*>(FSearchFilterFields->Items(i));
    String Text = NoCase ? NlsUpperCase(F->AsString()) : F->AsString();
    if (Search.empty() && Text.empty()) {
      Accept = true;
      return;
    }
    Integer Pos = 0;
    if (NoCase && RoughStringPosProcVx)
      Pos = RoughStringPosProcVx(Search, Text, 1);
    else
      Pos = PosEx(Search, Text, 1);
    // Positions count from 1 and 0 means no match. "an" stands at 2 in "Banana", so the
    // begins-with type rejects that record and the other types accept it.
    bool Match = DropDownBox()->ListSourceAutoFilterType() == lsftBeginsWithVx ? Pos == 1 : Pos > 0;
    if (Match) {
      Accept = true;
      return;
    }
  }
}

void TAxisBarVx::RestoreSearchFilter() {
  if (FSearchFilterHook) FSearchFilterHook->Restore();
}

}  // namespace vx
