// Axis bar: stepping a cell's value, check-box state, clipboard and the
// bar's popup menu.

#include "axisgrid/AxisBarsVxInternal.h"
#include "axisgrid/DBAxisGridsVx.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clipboard.h"

namespace vx {

namespace {
using axisbars::HasItems;
}  // namespace

// ---------------------------------------------------------------- stepping

bool TAxisBarVx::CanStepValue(TField*& KeyField) {
  // Besides answering, this sets KeyField to the field that has to be written and, with a grid,
  // puts the data set into edit mode. The cheap refusals come first so that a refused step leaves
  // the data set's state alone.
  TCustomDBAxisGridVx* G = Grid();
  if (G && (G->ReadOnly() || !G->DataLink()->Active() || G->DataLink()->ReadOnly())) return false;
  TField* F = Field();
  if (ReadOnly() || !F) return false;
  // A lookup field gets its value from its key fields, so those must exist and be modifiable. The
  // first of them stands for the whole key in the checks that follow.
  if (F->FieldKind() == fkLookup) {
    TFieldsArrVx Keys;
    if (!FindKeyFields(F->DataSet(), F->KeyFields(), Keys) || !FieldsCanModify(Keys)) return false;
    KeyField = Keys[0];
  } else {
    KeyField = F;
  }
  if (!KeyField->CanModify()) return false;
  // A blob can be stepped only if a handler turns text into its value.
  if (KeyField->IsBlob() && !KeyField->OnSetText()) return false;
  if (G && !G->AllowedOperationUpdate()) return false;
  if (G) {
    // The parameter object is shared between cells, so its read-only mark is set afresh before
    // GetColCellParams can change it. The answer is valid only after that call.
    TAxisColCellParamsVx* P = AxisBarSharedCellParamsVx(G);
    P->SetReadOnly(!CanModify(false));
    GetColCellParams(true, P);
    if (P->ReadOnly()) return false;
    // Edit may be refused without raising, which is why Editing is checked before the link is
    // marked as modified.
    G->DataLink()->Edit();
    if (!G->DataLink()->Editing()) return false;
    G->DataLink()->Modified();
  }
  return true;
}

void TAxisBarVx::SetNextFieldValue(Double Step) {
  // The sign of Step gives the direction, with zero counting as backward. Its size matters only
  // for image indexes and plain numbers; lists and lookup rows move by one.
  TField* KeyField = nullptr;
  if (!CanStepValue(KeyField)) return;
  TCustomDBAxisGridVx* G = Grid();
  TField* F = Field();
  // Text being typed in the visible editor is newer than the field's, so it is preferred.
  String CurText = G && G->InplaceEditorVisible() ? G->InplaceEditor()->Text() : F->Text();
  bool Forward = Step > 0;
  switch (GetBarType()) {
    case ctCheckboxes:
      // The direction is ignored here: a checked box becomes unchecked, and an unchecked or grayed
      // one becomes checked.
      SetCheckboxState(CheckboxState() == cbChecked ? cbUnchecked : cbChecked);
      return;
    case ctKeyPickList:
    case ctKeyImageList:
      if (HasItems(KeyList())) {
        TStrings* K = KeyList();
        Integer i = K->IndexOf(F->Text()), Last = K->Count() - 1;
        // Wraps at both ends. With three keys Last is 2: forward from 2 gives 0 and backward from
        // 0 gives 2. A text not in the list (-1) enters at 0 going forward and at 2 going
        // backward.
        Integer n = Forward ? (i == -1 || i == Last ? 0 : i + 1) : (i == -1 || i == 0 ? Last : i - 1);
        UpdateDataValues(CurText, Variant(K->Strings(n)), false);
        return;
      }
      if (GetBarType() == ctKeyImageList) {
        // Without keys the image index itself is the value, and null starts at 0 whatever the
        // step. With 5 images, 4 plus 1 gives 5 and wraps to 0, while 0 minus 1 wraps to 4. A
        // larger overshoot also lands on the end, not on a remainder: 3 plus 3 gives 0.
        Integer n = F->IsNull() ? 0 : static_cast<Integer>(Trunc(F->AsInteger() + Step));
        Integer Count = ImageList() ? ImageList()->Count() : 0;
        if (Count <= 0) return;
        if (n >= Count) n = 0;
        else if (n < 0) n = Count - 1;
        UpdateDataValues(String(), Variant(n), false);
        return;
      }
      break;
    case ctPickList: {
      TStrings* P = PickList();
      Integer i = P->IndexOf(F->Text()), Last = P->Count() - 1;
      String Item;
      if (Forward)
        Item = i == -1 || i == Last ? P->Strings(0) : P->Strings(i + 1);
      else
        Item = i == -1 || i == 0 ? P->Strings(Last) : P->Strings(i - 1);
      // The wrap too goes through the update path, so OnUpdateData and the
      // recent-values list see every step.
      UpdateDataValues(Item, Variant(Item), true);
      return;
    }
    case ctLookupField: {
      TDataSet* LD = UsedLookupDataSet();
      // Without a lookup data set or key names the step falls through to the plain numeric case
      // below.
      if (!LD) break;
      // A lookup field names its keys itself; a bar's own lookup names them
      // in its lookup data.
      const bool OwnKeys = !F->KeyFields().empty();
      const String KeyNames = OwnKeys ? F->KeyFields() : LookupParams()->KeyFieldNames();
      const String ListKeyNames = OwnKeys ? F->LookupKeyFields() : LookupParams()->LookupKeyFieldNames();
      if (KeyNames.empty() || ListKeyNames.empty()) break;
      Variant Key = F->DataSet()->FieldValues(KeyNames);
      // Locate first puts the lookup data set on the row of the present key, so that Next and
      // Prior move relative to it. A null or unknown key starts at the first row in either
      // direction.
      if (KeyField->IsNull() || !LD->Locate(ListKeyNames, Key, TLocateOptions())) {
        LD->First();
      } else if (Forward) {
        LD->Next();
        // Eof becomes true when Next finds no further row, so stepping on from the last row lands
        // on the first. Bof does the same for Prior. The cursor of the lookup data set stays on
        // the new row.
        if (LD->Eof()) LD->First();
      } else {
        LD->Prior();
        if (LD->Bof()) LD->Last();
      }
      UpdateDataValues(CurText, LD->FieldValues(ListKeyNames), false);
      return;
    }
    default: break;
  }
  switch (F->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftSingle:
      try {
        // Null starts at -Step so that the sum below is 0: with a step of 1, -1 plus 1 gives 0.
        Variant V = F->IsNull() ? Variant(-Step) : F->AsVariant();
        UpdateDataValues(CurText, V + Variant(Step), false);
      } catch (const EDatabaseError&) {
        // A value the field refuses leaves the cell as it was.
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- check boxes

namespace {
// Whether Text is one of the semicolon-separated values of Item (blanks
// trimmed, compared by the locale ignoring case). An empty item, or one
// ending with a semicolon, also matches an empty text.
bool ValueMatch(const String& Item, const String& Text) {
  if (Item.empty()) return Text.empty();
  if (Item.back() == ';' && Text.empty()) return true;
  std::size_t Start = 0;
  while (Start <= Item.size()) {
    std::size_t End = Item.find(';', Start);
    if (End == String::npos) End = Item.size();
    // For Item "Y; Yes" and Text "yes" the parts are "Y" and "Yes", and the second matches. After
    // the last part Start becomes size plus 1, which ends the loop.
    if (NlsCompareText(Trim(Item.substr(Start, End - Start)), Text) == 0) return true;
    Start = End + 1;
  }
  return false;
}

// The value written for a list that ValueMatch reads: "Y;Yes" gives "Y".
String FirstValue(const String& Item) {
  std::size_t End = Item.find(';');
  return Trim(End == String::npos ? Item : Item.substr(0, End));
}
}  // namespace

TCheckBoxState TAxisBarVx::GetCheckboxState() {
  TField* F = Field();
  // Without a field, a grid or an open data set the box is unchecked; grayed is kept for null and
  // unmatched values.
  if (!F || !Grid() || !Grid()->DataSetActive()) return cbUnchecked;
  bool Keys = HasItems(KeyList());
  if (F->DataType() == ftBoolean && !Keys) return F->IsNull() ? cbGrayed : (F->AsBoolean() ? cbChecked : cbUnchecked);
  if (!IsFieldTypeNumeric(F->DataType()) || Keys) {
    TStrings* K = KeyList();
    // Without key values nothing can match, so the text is not needed.
    if (K->Count() == 0) return cbGrayed;
    String Text = F->Text();
    // The first key line lists the values for checked and the second those for unchecked. With
    // "Y;Yes" and "N", the text "yes" is checked, "n" unchecked and "maybe" grayed.
    if (K->Count() > 0 && ValueMatch(K->Strings(0), Text)) return cbChecked;
    if (K->Count() > 1 && ValueMatch(K->Strings(1), Text)) return cbUnchecked;
    return cbGrayed;
  }
  if (F->IsNull()) return cbGrayed;
  // Without keys just the number 1 is checked; 0, 2 and -1 are all unchecked.
  return F->AsFloat() == 1 ? cbChecked : cbUnchecked;
}

void TAxisBarVx::SetCheckboxState(TCheckBoxState Value) {
  TField* F = Field();
  if (!F) return;
  if (Value == cbGrayed) {
    // Grayed is stored as null, which GetCheckboxState reads back as grayed for booleans and
    // numbers without keys.
    UpdateDataValues(String(), Null(), false);
  } else if (F->DataType() == ftBoolean) {
    UpdateDataValues(String(), Variant(Value == cbChecked), false);
  } else if (!IsFieldTypeNumeric(F->DataType()) || HasItems(KeyList())) {
    TStrings* K = KeyList();
    Integer i = Value == cbChecked ? 0 : 1;
    // Writes the first value of the matching key line, or an empty text when that line does not
    // exist.
    String Text = i < K->Count() ? FirstValue(K->Strings(i)) : String();
    UpdateDataValues(Text, Variant(Text), true);
  } else {
    UpdateDataValues(String(), Variant(Integer(Value == cbChecked ? 1 : 0)), false);
  }
}

// ---------------------------------------------------------------- clipboard and values

void TAxisBarVx::CopyValueToClipboard() {
  if (GetBarType() == ctGraphicData) {
    // The returned picture belongs to the caller and is freed here. Without a graphic the
    // clipboard keeps what it had.
    std::unique_ptr<TPicture> Pic(GetPictureFromBlobField());
    if (Pic && Pic->Graphic()) Clipboard()->Assign(Pic.get());
    return;
  }
  Clipboard()->SetAsText(EditText());
}

void TAxisBarVx::CutValueToClipboard() {
  // The copy must come first, because ClearValue sets the field to null.
  CopyValueToClipboard();
  ClearValue();
}

void TAxisBarVx::PasteValueFromClipboard() {
  TField* F = Field();
  if (!F) return;
  if (GetBarType() == ctGraphicData) {
    // Checked before Edit, so a clipboard without a bitmap does not put the data set into edit
    // mode.
    if (!Clipboard()->HasFormat(CF_BITMAP)) return;
    F->DataSet()->Edit();
    TPicture Pic;
    Pic.Bitmap()->Assign(Clipboard());
    F->Assign(Pic.Graphic());
    return;
  }
  // The data set has to be in edit mode before the field accepts a value.
  F->DataSet()->Edit();
  F->SetAsString(Clipboard()->AsText());
}

void TAxisBarVx::ClearValue() {
  TField* F = Field();
  if (!F) return;
  F->DataSet()->Edit();
  F->Clear();
}

void TAxisBarVx::LoadFromFileDialog() {
  TField* F = Field();
  if (!F || GetBarType() != ctGraphicData) return;
  TOpenPictureDialog Dialog(nullptr);
  Dialog.SetTitle("Load Picture");
  if (!Dialog.Execute()) return;
  TCustomDBAxisGridVx* G = Grid();
  if (G) {
    G->DataLink()->Edit();
    if (!G->DataLink()->Editing()) return;
  }
  TPicture Pic;
  // The file is read in full before the field is assigned, so an unreadable picture raises and
  // leaves the field's value as it was.
  Pic.LoadFromFile(Dialog.FileName());
  F->Assign(Pic.Graphic());
}

void TAxisBarVx::SaveToFileDialog() {}

TPicture* TAxisBarVx::GetPictureFromBlobField() { return Grid() ? Grid()->GetPictureForField(this) : nullptr; }

// ---------------------------------------------------------------- popup menu

TPopupMenu* TAxisBarVx::GetPopupMenu() { return PopupMenu() ? PopupMenu() : GetSystemPopupMenu(); }

TPopupMenu* TAxisBarVx::GetSystemPopupMenu() {
  // The menu is made on first use and then kept, but its items are built again on each call so
  // that they fit the present state.
  if (!FSystemPopupMenu) FSystemPopupMenu = new TPopupMenu(nullptr);
  FormSystemPopupMenu(FSystemPopupMenu);
  return FSystemPopupMenu;
}

void TAxisBarVx::FormSystemPopupMenu(TPopupMenu* Menu) {
  // Without this the items of the earlier call would pile up. A bar without a grid gets an empty
  // menu.
  Menu->Items()->Clear();
  if (Grid()) Grid()->FormSystemPopupMenuForAxisBar(this, Menu);
}

}  // namespace vx
