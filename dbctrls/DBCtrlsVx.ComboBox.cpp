// The data-aware combo box edit: items with optional keys, a popup list,
// incremental search and completion, and stepping through the items.

#include <algorithm>

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBCtrlsVxInternal.h"
#include "grids/GridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Windows.h"

namespace vx {

// Runs a combo box edit whose value is either the text itself or, once key items exist, the key at
// the same index as the chosen text. Field data enters through DataChanged and sets index, text
// and key together; typing, stepping and the popup list change the same three and mark the link as
// modified, and UpdateData writes the key or the text back. Changes to either list pass through
// UpdateItems, which recounts the usable items before the index is looked up again. When text is
// limited to the list, the inner edit is read-only and typed characters become searches. The item
// list keeps the first byte of each entry so that searches can skip most comparisons.
VX_IMPLEMENT_CLASS(TDropDownBoxVx)
VX_IMPLEMENT_CLASS(TCustomComboBoxStringsVx)
VX_IMPLEMENT_CLASS(TCustomDBComboBoxVx)
VX_IMPLEMENT_CLASS(TDBComboBoxVx)

VX_PUBLISHED(TDropDownBoxVx) {
  using C = TDropDownBoxVx;
  Prop("Align", &C::Align, &C::SetAlign).Default(daLeft);
  Prop("AutoDrop", &C::AutoDrop, &C::SetAutoDrop).Default(false);
  Prop("AutoFilterType", &C::AutoFilterType, &C::SetAutoFilterType).Default(lsftBeginsWithVx);
  Prop("AutoFilter", &C::AutoFilter, &C::SetAutoFilter).Default(false);
  // In DropDown this is the largest number of rows shown; a shorter list gets fewer.
  Prop("Rows", &C::Rows, &C::SetRows).Default(7);
  Prop("Sizable", &C::Sizable, &C::SetSizable).Default(false);
  // Zero gives the list the control's width and -1 fits it to the widest item. A positive width
  // still never falls below the control's own.
  Prop("Width", &C::Width, &C::SetWidth).Default(0);
}

VX_PUBLISHED(TDBComboBoxVx) {
  using C = TDBComboBoxVx;
  VX_PUBLISH_DBEDIT(C);
  Prop("CaseInsensitiveTextSearch", &C::CaseInsensitiveTextSearch, &C::SetCaseInsensitiveTextSearch);
  Prop("DropDownBox", &C::DropDownBox, &C::SetDropDownBox);
  Prop("EditButton", &C::EditButton, &C::SetEditButton);
  Prop("Images", &C::Images, &C::SetImages);
  Prop("Items", &C::Items, &C::SetItems);
  Prop("KeyItems", &C::KeyItems, &C::SetKeyItems);
  // Streamed just when it has been set on purpose; otherwise the limit follows from the key items
  // and the OnNotInList handler.
  Prop("LimitTextToListValues", &C::LimitTextToListValues, &C::SetLimitTextToListValues)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->LimitTextToListValuesStored(); });
  // Needs no streaming of its own, because setting LimitTextToListValues turns this flag on.
  Prop("LimitTextToListValuesStored", &C::LimitTextToListValuesStored, &C::SetLimitTextToListValuesStored)
      .Stored(false);
  Event("OnCloseUp", &C::OnCloseUp, &C::SetOnCloseUp);
  Event("OnDropDown", &C::OnDropDown, &C::SetOnDropDown);
  Event("OnGetItemImageIndex", &C::OnGetItemImageIndex, &C::SetOnGetItemImageIndex);
  Event("OnNotInList", &C::OnNotInList, &C::SetOnNotInList);
}

void TDropDownBoxVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TDropDownBoxVx*>(Source)) {
    FAlign = S->FAlign;
    FRows = S->FRows;
    FWidth = S->FWidth;
    FSizable = S->FSizable;
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------- item list

namespace {

// Zero stands for an empty entry or text, which Locate and LeadMayMatch treat apart.
unsigned char LeadOf(const String& S) { return S.empty() ? 0 : static_cast<unsigned char>(S[0]); }

unsigned char AsciiFolded(unsigned char C) { return C >= 'A' && C <= 'Z' ? static_cast<unsigned char>(C + 32) : C; }

// Whether an entry whose first byte is Lead may match a text whose first
// byte is TextLead. A byte of a longer character may fold to anything.
bool LeadMayMatch(unsigned char Lead, unsigned char TextLead, bool IgnoreCase) {
  if (!IgnoreCase) return Lead == TextLead;
  // Folding is known for plain ASCII alone. The Kelvin sign, for example, starts with a byte above
  // 0x7F but lower-cases to "k", so such pairs go on to the full comparison. An empty entry, with
  // lead 0, is ruled out.
  if (Lead >= 0x80 || TextLead >= 0x80) return Lead != 0;
  return AsciiFolded(Lead) == AsciiFolded(TextLead);
}

}  // namespace

// Any change drops the first bytes by default. KeepLeads uses the count to find out whether its
// own change was the sole one, and then marks them valid again.
void TCustomComboBoxStringsVx::Changing() {
  ++FNotifications;
  FLeadsValid = false;
  TStringList::Changing();
}

void TCustomComboBoxStringsVx::Changed() {
  ++FNotifications;
  FLeadsValid = false;
  TStringList::Changed();
}

// Applies a change and then repairs the first bytes in place of reading them all again.
// Notifications is the number of Changing and Changed calls that the change raises by itself: two
// for an edit, one for the start or end of an update.
template <class TChange, class TAdjust>
void TCustomComboBoxStringsVx::KeepLeads(Integer Notifications, TChange Change, TAdjust Adjust) {
  const bool WasValid = FLeadsValid;
  const std::uint64_t Before = FNotifications;
  Change();
  // A change handler may search the list and so have the bytes read again already; adjusting them
  // then would count the new entry twice. If the count is higher than expected, a handler changed
  // the list as well, and the bytes stay invalid until the next search reads them.
  if (FLeadsValid || !WasValid || FNotifications != Before + static_cast<std::uint64_t>(Notifications)) return;
  Adjust();
  FLeadsValid = true;
}

void TCustomComboBoxStringsVx::Clear() {
  if (Count() == 0) return;
  KeepLeads(2, [this] { TStringList::Clear(); }, [this] { FLeads.clear(); });
}

void TCustomComboBoxStringsVx::InsertItem(Integer Index, const String& S, TObject* AObject) {
  KeepLeads(
      2, [&] { TStringList::InsertItem(Index, S, AObject); },
      [&] { FLeads.insert(FLeads.begin() + Index, LeadOf(S)); });
}

void TCustomComboBoxStringsVx::AppendStrings(TStrings* Strings, TObject* AObject) {
  const Integer Before = Count();
  KeepLeads(2, [&] { TStringList::AppendStrings(Strings, AObject); }, [&] {
    // Reads the new entries back from this list: with 3 entries before and 2 appended, bytes are
    // added for indexes 3 and 4.
    for (Integer I = Before; I < Count(); ++I) FLeads.push_back(LeadOf(StringRef(I)));
  });
}

void TCustomComboBoxStringsVx::PutObject(Integer Index, TObject* AObject) {
  // An entry's object has no part in the search, so there is nothing to adjust.
  KeepLeads(2, [&] { TStringList::PutObject(Index, AObject); }, [] {});
}

void TCustomComboBoxStringsVx::SetUpdateState(bool Updating) {
  // Starting or ending an update changes no text and raises a single notification.
  KeepLeads(1, [&] { TStringList::SetUpdateState(Updating); }, [] {});
}

void TCustomComboBoxStringsVx::Batch(const std::function<void()>& Body) {
  // A failed batch puts the old entries back behind the first bytes' back.
  try {
    TStringList::Batch(Body);
  } catch (...) {
    // The entries may have changed back without a notification that matches, so the bytes are read
    // again at the next search.
    FLeadsValid = false;
    throw;
  }
}

void TCustomComboBoxStringsVx::ReadLeads() {
  const Integer N = Count();
  FLeads.resize(static_cast<std::size_t>(N));
  for (Integer I = 0; I < N; ++I) FLeads[static_cast<std::size_t>(I)] = LeadOf(Strings(I));
  FLeadsValid = true;
}

// Returns the first matching index in list order, or -1. The first bytes only rule entries out;
// what passes is still compared in full.
Integer TCustomComboBoxStringsVx::Locate(const String& Text, TLocateOptions Options) {
  // The empty text, and a list searched inside an update (its first bytes
  // would be read again at once), take the plain search.
  const unsigned char TextLead = LeadOf(Text);
  if (TextLead == 0 || UpdateCount() > 0) return StringsLocate(this, Text, Options);
  if (!FLeadsValid) ReadLeads();
  const bool IgnoreCase = Options.Contains(loCaseInsensitive);
  TStringList One;
  for (std::size_t I = 0; I < FLeads.size(); ++I) {
    if (!LeadMayMatch(FLeads[I], TextLead, IgnoreCase)) continue;
    // The entry alone through the plain search: the same rules.
    One.Clear();
    One.Add(Strings(static_cast<Integer>(I)));
    if (StringsLocate(&One, Text, Options) == 0) return static_cast<Integer>(I);
  }
  return -1;
}

// ---------------------------------------------------------------- construction

TCustomDBComboBoxVx::TCustomDBComboBoxVx(TComponent* AOwner) : TCustomDBEditVx(AOwner) {
  FItems.reset(CreateItems());
  // A descendant may create another kind of list, hence the casts. FindItem then falls back to the
  // plain search.
  if (auto* CS = dynamic_cast<TCustomComboBoxStringsVx*>(FItems.get())) CS->SetComboBox(this);
  if (auto* SL = dynamic_cast<TStringList*>(FItems.get())) SL->SetOnChange([this](TObject*) { ItemsChanged(); });
  // The items' change handler reads the key list, so the items must not change before this list
  // exists.
  FKeyItems = std::make_unique<TStringList>();
  // Keys are matched exactly, so "a" and "A" can stand for different items.
  FKeyItems->SetCaseSensitive(true);
  FKeyItems->SetOnChange([this](TObject*) { KeyItemsChanged(); });
  FVarValue = Null();
  FDropDownBox.reset(CreateDropDownBox());
  FItemIndex = -1;
  SetCaseInsensitiveTextSearch(true);
  // The main button is the list's drop-down button.
  RecreateFactoryParts();
}

TCustomDBComboBoxVx::~TCustomDBComboBoxVx() {
  // The list is closed while the members it needs still exist. A handler's error is dropped
  // because a destructor must not throw.
  try {
    CloseUp(false);
  } catch (...) {
  }
  // Both handlers capture this, so they are removed before the lists are destroyed.
  if (auto* SL = dynamic_cast<TStringList*>(FItems.get())) SL->SetOnChange(nullptr);
  FKeyItems->SetOnChange(nullptr);
  SetDataSource(nullptr);
  delete FPopupListbox;
  FPopupListbox = nullptr;
}

TDropDownBoxVx* TCustomDBComboBoxVx::CreateDropDownBox() { return new TDropDownBoxVx; }

TStrings* TCustomDBComboBoxVx::CreateItems() { return new TCustomComboBoxStringsVx; }

TEditButtonVx* TCustomDBComboBoxVx::CreateEditButton() {
  return new TVisibleEditButtonVx(static_cast<TWinControl*>(this));
}

void TCustomDBComboBoxVx::SetCaseInsensitiveTextSearch(bool Value) {
  FCaseInsensitiveTextSearch = Value;
  // The list's own IndexOf, used by InternalSetText, has to follow the same case rule as the
  // searches here.
  if (auto* SL = dynamic_cast<TStringList*>(FItems.get())) SL->SetCaseSensitive(!Value);
}

void TCustomDBComboBoxVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDBEditVx::Notification(AComponent, Operation);
  // The popup can be freed from elsewhere. Clearing the pointer lets GetPopupListbox make a new
  // one, and clearing the flag keeps CloseUp from touching the old one.
  if (Operation == opRemove && AComponent == FPopupListbox) {
    FPopupListbox = nullptr;
    FListVisible = false;
  }
}

// ---------------------------------------------------------------- item model

void TCustomDBComboBoxVx::UpdateItems() {
  FItemsCount = FItems->Count();
  FKeyBased = FKeyItems->Count() > 0;
  if (FKeyBased) {
    // An item without a key, or a key without an item, cannot be used: 5 items and 3 keys give 3
    // usable entries.
    FItemsCount = std::min(FItems->Count(), FKeyItems->Count());
    // The same key may now stand for another text, so the value is loaded again.
    DataChanged();
  }
  UpdateControlReadOnly();
}

void TCustomDBComboBoxVx::ItemsChanged() {
  // Must come first: it sets FItemsCount and FKeyBased, on which the steps after it rely.
  UpdateItems();
  UpdateItemIndex();
  ResetMaxLength();
}

void TCustomDBComboBoxVx::KeyItemsChanged() {
  UpdateItems();
  UpdateItemIndex();
  ResetMaxLength();
  // UpdateItems reloads just while keys remain, so this call also covers the removal of the last
  // key, when the field's text becomes the value again.
  if (!ComponentState().Contains(csDestroying)) DataChanged();
}

Integer TCustomDBComboBoxVx::GetItemsList() {
  Integer N = FItems->Count();
  // Lets a handler fill the list when it is first needed. A list still empty after that asks again
  // the next time.
  if (N == 0 && FOnGetItemsList) {
    FOnGetItemsList(this);
    N = FItems->Count();
  }
  return N;
}

Integer TCustomDBComboBoxVx::FindItem(const String& Text, TLocateOptions Options) const {
  if (auto* CS = dynamic_cast<TCustomComboBoxStringsVx*>(FItems.get())) return CS->Locate(Text, Options);
  return StringsLocate(FItems.get(), Text, Options);
}

Integer TCustomDBComboBoxVx::IndexOfText(const String& Text) const {
  TLocateOptions O;
  if (FCaseInsensitiveTextSearch) O.Include(loCaseInsensitive);
  return FindItem(Text, O);
}

void TCustomDBComboBoxVx::UpdateItemIndex() {
  // Takes the index from the text, so with equal texts the first one wins. A text that is not in
  // the list gives -1.
  FItemIndex = IndexOfText(Text());
  UpdatePopupListboxItemIndex();
  UpdateImageIndex();
}

void TCustomDBComboBoxVx::UpdatePopupListboxItemIndex() {
  if (FListVisible && FPopupListbox) FPopupListbox->SetItemIndex(FItemIndex);
}

void TCustomDBComboBoxVx::InternalSetItemIndex(Integer Index) {
  if (Index == FItemIndex) return;
  // The list may be filled here, so this has to come before the range check against FItemsCount.
  GetItemsList();
  if (Index < 0 || Index >= FItemsCount) {
    // An index out of range means no item: the key becomes null and the text empty.
    FItemIndex = -1;
    FVarValue = Null();
  } else {
    FItemIndex = Index;
    if (FKeyBased) FVarValue = Variant(FKeyItems->Strings(Index));
  }
  UpdateImageIndex();
  UpdatePopupListboxItemIndex();
  // The base method is called because this class's own version would look the text up again. With
  // two equal items it would then take the first one's index and key instead of those asked for.
  if (FItemIndex == -1)
    TCustomDBEditVx::InternalSetText(String());
  else
    TCustomDBEditVx::InternalSetText(FItems->Strings(FItemIndex));
}

void TCustomDBComboBoxVx::SetItemIndex(Integer Value) {
  if (ComponentState().Contains(csDesigning) && !IsDataIndepended()) return;
  // Unlike a choice made by the user, a change from code is written at once. If that fails, the
  // link is reset and the error passes on.
  const bool Bound = !IsDataIndepended();
  TDataSet* DS = Bound && GetDataSource() ? GetDataSource()->DataSet() : nullptr;
  // A field name without a data source has nothing to write to: only the
  // control changes.
  if (Bound && !DS) {
    InternalSetItemIndex(Value);
    return;
  }
  if (DS) DS->Edit();
  InternalSetItemIndex(Value);
  try {
    UpdateData();
  } catch (...) {
    FDataLink->Reset();
    throw;
  }
}

// More than a test: it puts the link into edit mode. ReadOnly is checked first, so a read-only
// combo does not start an edit.
bool TCustomDBComboBoxVx::CanModifyValue() { return !ReadOnly() && FDataLink->Edit(); }

void TCustomDBComboBoxVx::SelectNextValue(bool IsPrior) {
  if (!EditCanModify()) return;
  GetItemsList();
  const Integer Old = FItemIndex;
  // Steps do not wrap around. With 3 items and no selection, up goes to 2 and down to 0; at index
  // 0, up does nothing. An empty list leaves New at -1, equal to Old, and returns.
  Integer New = Old;
  if (IsPrior) {
    if (Old > 0)
      New = Old - 1;
    else if (Old < 0)
      New = FItemsCount - 1;
  } else if (Old < FItemsCount - 1) {
    New = Old + 1;
  }
  if (New == Old) return;
  InternalSetItemIndex(New);
  FDataLink->Modified();
  SetModified(true);
  SelectAll();
}

void TCustomDBComboBoxVx::UpdateImageIndex() {
  // The item's own index is the default image, which the handler may replace before the base class
  // uses it.
  FDefaultItemIndex = FItemIndex;
  if (FOnGetItemImageIndex) FOnGetItemImageIndex(this, FItemIndex, FDefaultItemIndex);
  TCustomDBEditVx::UpdateImageIndex();
}

// ---------------------------------------------------------------- value and text

Variant TCustomDBComboBoxVx::GetVariantValue() {
  // With keys the value is the key, never the text on show.
  return FKeyBased ? FVarValue : TCustomDBEditVx::GetVariantValue();
}

void TCustomDBComboBoxVx::InternalSetValue(const Variant& AValue) {
  if (!FKeyBased) {
    TCustomDBEditVx::InternalSetValue(AValue);
    UpdateItemIndex();
    return;
  }
  // Kept even when no item has this key, so an unknown key shows an empty text but is not lost on
  // the next write.
  FVarValue = AValue;
  if (VarIsNull(AValue)) {
    FItemIndex = -1;
    TCustomDBEditVx::InternalSetText(String());
  } else {
    FItemIndex = FKeyItems->IndexOf(DBCtrlsVx::VarToStr(AValue));
    // Keys past the last item have no text to show, so they count as not found.
    if (FItemIndex >= FItemsCount) FItemIndex = -1;
    TCustomDBEditVx::InternalSetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String());
  }
  UpdateImageIndex();
  UpdatePopupListboxItemIndex();
}

void TCustomDBComboBoxVx::InternalSetText(const String& AText) {
  if (!FKeyBased) {
    TCustomDBEditVx::InternalSetText(AText);
    UpdateItemIndex();
    return;
  }
  // With keys, a text that is not a usable item is ignored, because there would be no key to store
  // for it. Otherwise the key is taken from the same index.
  const Integer I = FItems->IndexOf(AText);
  if (I < 0 || I >= FItemsCount) return;
  FItemIndex = I;
  UpdateImageIndex();
  UpdatePopupListboxItemIndex();
  FVarValue = Variant(FKeyItems->Strings(I));
  TCustomDBEditVx::InternalSetText(AText);
}

void TCustomDBComboBoxVx::Change() {
  // The index is brought up to date first, so that what the base call sets off sees the index of
  // the new text.
  UpdateItemIndex();
  TCustomDBEditVx::Change();
}

void TCustomDBComboBoxVx::DataChanged() {
  // List handlers and the base class can call this while the lists are not both there, or during
  // destruction.
  if (ComponentState().Contains(csDestroying) || !FItems || !FKeyItems) return;
  TField* F = Field();
  const bool Editable = Focused() && FDataLink->CanModify();
  if (F) {
    Variant V;
    bool Handled = false;
    if (OnGetFieldData()) OnGetFieldData()(this, V, Handled);
    // The plain text is needed for editing and for looking up a key. A combo without keys that is
    // not being edited shows the field's formatted text.
    if (!Handled) V = Variant((Editable || FKeyBased) ? F->Text() : F->DisplayText());
    if (AssignedValues().Contains(evAlignmentVx) && Alignment() != F->Alignment()) Invalidate();
    if (!AssignedValues().Contains(evEditMaskVx)) SetControlEditMask(F->EditMask());
    // The field's size becomes the limit just when none is set. With keys the size applies to the
    // stored key, not to the item text, so no limit is taken from it.
    if (!ComponentState().Contains(csDesigning) && !FKeyBased && MaxLength() == 0 &&
        (F->DataType() == ftString || F->DataType() == ftWideString))
      SetMaxLength(F->Size());
    if (Editable || FKeyBased)
      InternalSetValue(Variant(DBCtrlsVx::VarToStr(V)));
    else
      TCustomDBEditVx::InternalSetText(DBCtrlsVx::VarToStr(V));
    if (!FKeyBased) UpdateItemIndex();
  } else if (IsDataIndepended()) {
    if (!AssignedValues().Contains(evEditMaskVx)) SetControlEditMask(String());
    if (FKeyBased)
      InternalSetValue(FDataLink->DataIndependentValue);
    else {
      TCustomDBEditVx::InternalSetText(DBCtrlsVx::VarToStr(FDataLink->DataIndependentValue));
      UpdateItemIndex();
    }
  } else {
    if (!AssignedValues().Contains(evEditMaskVx)) SetControlEditMask(String());
    TCustomDBEditVx::InternalSetText(String());
    UpdateItemIndex();
  }
  UpdateControlReadOnly();
  // Comes last, because loading the field's value is not an edit by the user.
  SetModified(false);
}

void TCustomDBComboBoxVx::InternalUpdatePostData() {
  // Writes the key when there are keys. An unbound combo without keys stores its edit text as it
  // stands.
  if (!IsDataIndepended() || FKeyBased)
    FDataLink->SetText(DBCtrlsVx::VarToStr(GetVariantValue()));
  else
    FDataLink->SetText(EditText());
}

// A handler that added the text to the items asks for it to be looked up
// again, so that a key-based combo posts the new item's key, not the old one.
void TCustomDBComboBoxVx::UpdateData() {
  if (FOnNotInList && FItemIndex == -1) {
    bool Recheck = false;
    // A copy is needed: when the handler adds an item, a key-based combo reloads the field's
    // value, and that replaces the typed text.
    const String T = Text();
    FOnNotInList(this, T, Recheck);
    if (Recheck) {
      // Counts again, since the new text is usable just when a key was added along with it. An
      // item without its key ends at -1 and posts null.
      UpdateItems();
      const Integer I = IndexOfText(T);
      FItemIndex = I < FItemsCount ? I : -1;
      if (FKeyBased) FVarValue = FItemIndex >= 0 ? Variant(FKeyItems->Strings(FItemIndex)) : Null();
      UpdateImageIndex();
      UpdatePopupListboxItemIndex();
    }
  }
  TCustomDBEditVx::UpdateData();
}

void TCustomDBComboBoxVx::Clear() {
  // With keys, clearing means a null key; emptying the text alone would leave the old key in
  // place.
  if (FKeyBased)
    TCustomDBEditVx::SetVariantValue(Null());
  else
    TCustomDBEditVx::Clear();
}

bool TCustomDBComboBoxVx::IsValidChar(Char InputChar) {
  // With keys the typed characters search the item texts and do not reach the field, so the base
  // check does not apply.
  return FKeyBased || TCustomDBEditVx::IsValidChar(InputChar);
}

TAlignment TCustomDBComboBoxVx::DefaultAlignment() {
  return FKeyBased ? taLeftJustify : TCustomDBEditVx::DefaultAlignment();
}

void TCustomDBComboBoxVx::ResetMaxLength() {
  if (MaxLength() <= 0) return;
  // The length limit belongs to the stored value. Item texts may be longer than their keys, so the
  // limit is lifted.
  if (FKeyBased)
    SetMaxLength(0);
  else
    TCustomDBEditVx::ResetMaxLength();
}

// Turns a stored key into its text without touching the current selection. With keys "1" and "2"
// for "Red" and "Blue", "2" gives "Blue" and an unknown key gives an empty text.
String TCustomDBComboBoxVx::ConvertDataText(const String& Text) {
  if (!FKeyBased) return Text;
  const Integer I = FKeyItems->IndexOf(Text);
  return I >= 0 && I < FItems->Count() ? FItems->Strings(I) : String();
}

String TCustomDBComboBoxVx::GetDisplayTextForPaintCopy() {
  if (ComponentState().Contains(csDesigning) && !FDataLink->Active()) return Name();
  TField* F = Field();
  // Painting a copy shows the field's value rather than the live edit text, with the letter case
  // applied here.
  if (ControlState().Contains(csPaintCopy) && F) {
    String S = FKeyBased ? ConvertDataText(F->Text()) : F->DisplayText();
    if (CharCase() == ecUpperCase) S = AnsiUpperCase(S);
    if (CharCase() == ecLowerCase) S = AnsiLowerCase(S);
    return S;
  }
  return EditText();
}

// ---------------------------------------------------------------- limit to the list

bool TCustomDBComboBoxVx::DefaultLimitTextToListValues() const {
  // By default text is limited when there are keys, since a free text would have none. A handler
  // for unknown texts lifts that.
  return FKeyItems->Count() > 0 && !FOnNotInList;
}

bool TCustomDBComboBoxVx::LimitTextToListValues() const {
  return FLimitTextToListValuesStored ? FLimitTextToListValues : DefaultLimitTextToListValues();
}

void TCustomDBComboBoxVx::SetLimitTextToListValues(bool Value) {
  // Setting the value that is already the default still goes on: from then on it is fixed and no
  // longer follows the key items.
  if (FLimitTextToListValuesStored && Value == FLimitTextToListValues) return;
  FLimitTextToListValuesStored = true;
  FLimitTextToListValues = Value;
  UpdateControlReadOnly();
}

void TCustomDBComboBoxVx::SetLimitTextToListValuesStored(bool Value) {
  if (Value == FLimitTextToListValuesStored) return;
  // Turning the flag on freezes the default of this moment; turning it off goes back to the
  // computed one.
  if (Value) FLimitTextToListValues = DefaultLimitTextToListValues();
  FLimitTextToListValuesStored = Value;
  UpdateControlReadOnly();
}

void TCustomDBComboBoxVx::SetOnNotInList(TNotInListEventVx Value) {
  FOnNotInList = std::move(Value);
  // The handler takes part in the default limit, so the read-only state may change with it.
  UpdateControlReadOnly();
}

void TCustomDBComboBoxVx::UpdateControlReadOnly() {
  // A read-only inner edit keeps typed text out, and KeyPress turns the characters into searches
  // instead. The key list is tested because this may run before it is created.
  if (FKeyItems && LimitTextToListValues())
    SetControlReadOnly(true);
  else
    TCustomDBEditVx::UpdateControlReadOnly();
}

// ---------------------------------------------------------------- search

// A failure while searching leaves the item index and the text as they were
// and passes on: a swallowed error would hide a broken item list or handler.
bool TCustomDBComboBoxVx::LocateStr(const String& Text, bool PartialKey) {
  if (!EditCanModify()) return false;
  const Integer Old = FItemIndex;
  const String OldText = EditText();
  try {
    TLocateOptions O;
    if (PartialKey) O.Include(loPartialKey);
    // The first pass respects case, so with "red" and "Red" in the list the exact one wins; case
    // is ignored just when that pass finds nothing.
    Integer I = FindItem(Text, O);
    if (I < 0 && FCaseInsensitiveTextSearch) {
      O.Include(loCaseInsensitive);
      I = FindItem(Text, O);
    }
    if (I >= FItemsCount) I = -1;
    if (I >= 0) {
      InternalSetItemIndex(I);
      // Needed even after setting the index, which returns early if the item is already current:
      // the edit then still holds the partly typed text.
      TCustomDBEditVx::InternalSetText(FItems->Strings(I));
      FDataLink->Modified();
      SetModified(true);
      // The part not yet typed is selected, so the next character replaces it: "Re" found as "Red"
      // puts the caret at 2 and selects 1. Lengths are in characters, not bytes.
      const Integer Typed = Utf8Length(Text);
      SetSelStart(Typed);
      SetSelLength(Utf8Length(FItems->Strings(I)) - Typed);
    } else if (!LimitTextToListValues()) {
      UpdateItemIndex();
    }
    // Has to follow the caret change, because the filter is the text before the caret.
    SetPopupListboxFilterFromSelection();
    return I != Old && (I >= 0 || !LimitTextToListValues());
  } catch (...) {
    FItemIndex = Old;
    TCustomDBEditVx::InternalSetText(OldText);
    UpdatePopupListboxItemIndex();
    UpdateImageIndex();
    throw;
  }
}

bool TCustomDBComboBoxVx::ProcessSearchStr(const String& Text) {
  if ((!Field() && !IsDataIndepended()) || !EditCanModify()) return false;
  if (Text == String(1, '\b')) {
    const Integer Len = Utf8Length(EditText());
    const Integer Sel = SelLength();
    // Backspace in a limited combo deletes nothing; it moves the start of the selection back by
    // one. For "Green" with 2 characters selected at 3, NewSel is 5 - 3 + 1 = 3 and the caret goes
    // to 2, leaving "Gr" as the search text. With everything selected, just the last character
    // stays selected.
    const bool All = Sel >= Len;
    const Integer NewSel = All ? std::min<Integer>(1, Len) : std::min<Integer>(Len, Len - SelStart() + 1);
    SetSelStart(Len - NewSel);
    SetSelLength(NewSel);
    SetPopupListboxFilterFromSelection();
    return false;
  }
  // The caret counts characters, so the text is decoded before it is cut; cutting the bytes could
  // split a character.
  const std::u32string Whole = Utf8Decode(EditText());
  const std::size_t Caret = std::min<std::size_t>(static_cast<std::size_t>(std::max<Integer>(SelStart(), 0)),
                                                  Whole.size());
  // Text after the caret, including a selected completion, is dropped: "Red" with the caret at 1
  // and "o" typed searches for "Ro". An empty Text searches for what stands before the caret.
  const String Search = Utf8Encode(Whole.substr(0, Caret)) + Text;
  GetItemsList();
  if (Search.empty()) return false;
  return LocateStr(Search, true);
}

void TCustomDBComboBoxVx::SetPopupListboxFilterFromSelection() {
  if (!FListVisible || !FPopupListbox || !FDropDownBox->AutoFilter()) return;
  const std::u32string Whole = Utf8Decode(EditText());
  const std::size_t Caret = std::min<std::size_t>(static_cast<std::size_t>(std::max<Integer>(SelStart(), 0)),
                                                  Whole.size());
  // Filters by the typed part alone, because the completion after the caret was not entered by the
  // user.
  FPopupListbox->ApplyFilter(Utf8Encode(Whole.substr(0, Caret)), FDropDownBox->AutoFilterType(),
                             FCaseInsensitiveTextSearch);
}

// ---------------------------------------------------------------- popup list

void TCustomDBComboBoxVx::SetPopupListboxClass(TClass Value) {
  if (Value == FPopupListboxClass) return;
  // The old list is closed and deleted here; GetPopupListbox makes one of the new class when it is
  // next needed.
  CloseUp(false);
  delete FPopupListbox;
  FPopupListbox = nullptr;
  FPopupListboxClass = Value;
}

TPopupListboxFormVx* TCustomDBComboBoxVx::GetPopupListbox() {
  if (!FPopupListbox) {
    TPopupListboxFormVx* L = nullptr;
    if (FPopupListboxClass) {
      TObject* O = FPopupListboxClass->Create(this);
      L = dynamic_cast<TPopupListboxFormVx*>(O);
      // A class that is not a popup list form is not used: its object is deleted and the standard
      // form takes its place.
      if (!L) delete O;
    }
    if (!L) L = new TPopupListboxFormVx(this);
    L->SetVisible(false);
    L->SetCtl3D(true);
    L->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
      ListMouseUp(Sender, Button, Shift, X, Y);
    });
    L->SetOnGetImageIndex([this](TObject*, Integer Index, Integer& ImageIndex) {
      if (FOnGetItemImageIndex) FOnGetItemImageIndex(this, Index, ImageIndex);
    });
    // Ensures that Notification hears of the form being freed and clears FPopupListbox.
    L->FreeNotification(this);
    FPopupListbox = L;
  }
  return FPopupListbox;
}

void TCustomDBComboBoxVx::DropDown(TEditButtonVx* EditButton) {
  if (FListVisible) return;
  TEditButtonVx* B = EditButton ? EditButton : GetFirstDefaultActionEditButton();
  if (B) SetEditButtonDroppedDown(B, GetEditButtonControlByEditButton(B));
  // Runs before the items are handed to the list, so a handler can still fill or change them.
  if (FOnDropDown) FOnDropDown(this);
  TPopupListboxFormVx* L = GetPopupListbox();
  L->HandleNeeded();
  GetItemsList();
  L->SetColor(GetPopupListboxColor());
  L->Font()->Assign(SelfPopupListboxFont());
  L->SetImageList(Images());
  Integer H = L->GetTextHeight();
  // A row must be high enough for both the text and, if asked for, the image.
  if (Images() && EditImage()->UseImageHeight()) H = std::max(H, Images()->Height());
  L->SetItemHeight(H);
  L->ClearFilter();
  L->SetItems(FItems.get());
  const Integer Count = FItems->Count();
  Integer Rows = FDropDownBox->Rows();
  if (FItemIndex < Count) L->SetItemIndex(FItemIndex);
  Integer W = FDropDownBox->Width();
  // Measures the items on a screen DC. A widest text of 120 and images 16 wide give 120 + 5 + 16 +
  // 4 = 145, plus the frame and any scroll bar of the list.
  if (W == -1) {
    TCanvas C;
    HDC DC = GetDC(nullptr);
    C.SetHandle(DC);
    C.Font()->Assign(Font());
    Integer Widest = 0;
    for (Integer I = 0; I < Count; ++I) Widest = std::max(Widest, C.TextWidth(FItems->Strings(I)));
    // The canvas lets go of the DC before it is released, so it does not keep a handle that is no
    // longer valid.
    C.SetHandle(nullptr);
    ReleaseDC(nullptr, DC);
    W = Widest + 5;
    if (Images()) W += Images()->Width() + 4;
    W += L->Width() - L->ClientWidth();
  } else if (W <= 0) {
    W = Width();
  }
  W = std::max(W, Width());
  // Seven rows with 3 items show 3; an empty list still shows one row, through the lower bound
  // below.
  if (Rows > Count) Rows = Count;
  L->SetSizeGripAlwaysShow(FDropDownBox->Sizable());
  TDropDownAlign A = FDropDownBox->Align();
  // Right-to-left layout swaps left and right; a centred list stays centred.
  if (UseRightToLeftAlignment()) A = A == daLeft ? daRight : A == daRight ? daLeft : A;
  L->SetWidth(W);
  L->SetRowCount(std::max<Integer>(Rows, 1));
  // Placed after the size is set, since the position has to fit the final size.
  const TPoint P = AlignDropDownWindow(this, L, A);
  L->SetBounds(P.X, P.Y, L->Width(), L->Height());
  L->SetMasterFocusControl(this);
  L->Show();
  FListVisible = true;
  // Cleared after the sizing done here, so that CloseUp stores rows and width just when the user
  // has dragged the size grip.
  L->SetSizeGripResized(false);
  FDroppedDown = true;
}

void TCustomDBComboBoxVx::CloseUp(bool Accept) {
  // Also stops a second call: closing moves the focus and runs handlers, which can lead back here
  // once FListVisible is false.
  if (!FListVisible || !FPopupListbox) return;
  TPopupListboxFormVx* L = FPopupListbox;
  // Focus is taken back before the list is hidden; hiding a window that holds it would leave the
  // choice of the next one to Windows.
  TakeFocusBackFromPopupVx(this, L);
  L->SetVisible(false);
  if (L->GetSizeGripResized()) {
    FDropDownBox->SetRows(L->RowCount());
    FDropDownBox->SetWidth(L->Width());
  }
  // Cleared before the events and before the index is set, so the index change below no longer
  // updates the closing list.
  FListVisible = false;
  SetEditButtonClosedUp();
  TCustomDBEditVx::CloseUp(Accept);
  if (FOnClosingUp) FOnClosingUp(this, Accept);
  // The choice is dropped when the link refuses to edit. Choosing the current item again marks
  // nothing as modified.
  if (Accept && !ReadOnly() && FDataLink->Edit()) {
    const Integer I = L->GetItemIndex();
    if (I != FItemIndex) {
      InternalSetItemIndex(I);
      FDataLink->Modified();
      SetModified(true);
    }
    if (Focused()) SelectAll();
  }
  if (FOnCloseUp) FOnCloseUp(this, Accept);
  // The filter is removed after the chosen index has been read from the filtered list.
  L->ClearFilter();
}

void TCustomDBComboBoxVx::ListMouseUp(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
  if (Button != mbLeft || !FPopupListbox || !FPopupListbox->GetIsMouseUpCloseListbox()) return;
  const TRect R = FPopupListbox->ListGrid()->ClientRect();
  // Releasing the button over the rows accepts the choice; releasing it outside closes the list
  // without one.
  CloseUp(PointInRect(R, TPoint(X, Y)));
}

void TCustomDBComboBoxVx::DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                         bool& Handled) {
  if (EditButtonControl) EditButtonControl->SetAlwaysDown(true);
  TCustomDBEditVx::DropDownAction(EditButton, EditButtonControl, Handled);
  DropDown(EditButton);
  Handled = true;
}

void TCustomDBComboBoxVx::EditButtonDownDefaultAction(TEditButtonVx* EditButton,
                                                      TEditButtonControlVx* EditButtonControl, bool TopButton,
                                                      bool&, bool& Handled) {
  // An up/down button steps through the items and never opens the list.
  if (StepOnUpDownButtonVx(
          EditButton, [this] { return CanModifyValue(); }, [&] { SelectNextValue(TopButton); }, Handled))
    return;
  if (FListVisible) {
    // The press on the button of an open list closes it.
    CloseUp(false);
    Handled = true;
    return;
  }
  DropDownAction(EditButton, EditButtonControl, Handled);
  // The press that opened the list is followed by a Click, which would close it again without this
  // flag.
  FNoClickCloseUp = true;
}

bool TCustomDBComboBoxVx::TraceMouseMoveForPopupListbox(TControl* Sender, TShiftState, Integer X, Integer Y) {
  auto* W = dynamic_cast<TWinControl*>(Sender);
  // Just a drag that started on this control counts: the list is open and the control still holds
  // the mouse capture.
  if (!FListVisible || !FPopupListbox || !W || !W->HandleAllocated() || GetCapture() != W->Handle()) return false;
  TPopupListboxGridVx* G = FPopupListbox->ListGrid();
  const TPoint P = G->ScreenToClient(W->ClientToScreen(TPoint(X, Y)));
  if (!PointInRect(G->ClientRect(), P)) return false;
  // Gives up the capture first, then starts a press in the list grid at the same point, so one
  // drag from the button goes on through the rows.
  W->Perform(WM_CANCELMODE, 0, 0);
  if (G->HandleAllocated()) SendMessage(G->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
  return true;
}

void TCustomDBComboBoxVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (!TraceMouseMoveForPopupListbox(this, Shift, X, Y)) TCustomDBEditVx::MouseMove(Shift, X, Y);
}

void TCustomDBComboBoxVx::EditButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y) {
  TraceMouseMoveForPopupListbox(dynamic_cast<TControl*>(Sender), Shift, X, Y);
}

// ---------------------------------------------------------------- keys and mouse

void TCustomDBComboBoxVx::KeyPress(Char& Key) {
  if (FListVisible && (Key == 13 || Key == 27)) {
    // Enter accepts and Escape cancels. The key is set to zero so that nothing else acts on it.
    CloseUp(Key == 13);
    Key = 0;
    return;
  }
  TCustomDBEditVx::KeyPress(Key);
  if (Key == 0) return;
  const bool Limited = LimitTextToListValues() && !ReadOnly();
  if (Key == 8 && Limited) {
    ProcessSearchStr(String(1, '\b'));
    Key = 0;
  } else if (Key >= 32) {
    // The list is opened before the search, because the filter is applied just to a visible list.
    if (FDropDownBox->AutoDrop() && !FListVisible) DropDown(nullptr);
    if (Limited) {
      const String S = GetCompleteKeyPress().empty() ? Utf8Encode(std::u32string(1, Key)) : GetCompleteKeyPress();
      // The inner edit is read-only here, so the character has to go to the search in place of the
      // edit.
      ProcessSearchStr(S);
      Key = 0;
    }
  }
}

void TCustomDBComboBoxVx::WMChar(TMessage& Message) {
  const Char Key = static_cast<Char>(Message.WParam);
  const bool Completing = Key != 0 && !LimitTextToListValues() && Key != '.' && GetKeyState(VK_CONTROL) >= 0;
  // Measured before the base call, which inserts the character and moves the caret.
  const Integer Len = Utf8Length(EditText());
  const bool AtEnd = SelStart() >= Len && SelLength() == 0;
  TCustomDBEditVx::WMChar(Message);
  if (!Completing || (Key < 32 && Key != 8)) return;
  // After Backspace or typing in the middle, just a whole match is accepted; completing would
  // bring back what was deleted. The caret is then put back where the user left it.
  if (!AtEnd || Key == 8) {
    const Integer C = SelStart();
    GetItemsList();
    if (LocateStr(EditText(), false)) {
      const Integer End = Utf8Length(EditText());
      SetSelStart(C);
      SetSelLength(End - C);
    }
  } else {
    // The edit already holds the new character, so the empty addition searches for the text up to
    // the caret.
    ProcessSearchStr(String());
  }
}

void TCustomDBComboBoxVx::KeyDown(Word& Key, TShiftState Shift) {
  // Escape on an open list only closes it (in KeyPress); the edit's reset
  // of the value is for Escape on a closed one.
  if (Key == VK_ESCAPE && FListVisible) return;
  TCustomDBEditVx::KeyDown(Key, Shift);
  if (Key == 0) return;
  const bool Limited = LimitTextToListValues() && !ReadOnly();
  if ((Key == VK_UP || Key == VK_DOWN) && !Shift.Contains(ssAlt)) {
    // In a wrapped text the arrows move the caret between lines, unless the whole text is
    // selected.
    if (WordWrap() && SelLength() < Utf8Length(EditText())) return;
    if (!ReadOnly() && !FListVisible && EditCanModify()) SelectNextValue(Key == VK_UP);
    // Cleared even when no step was made, so the arrow does not move the caret instead.
    Key = 0;
  } else if ((Key == VK_UP || Key == VK_DOWN) && Shift.Contains(ssAlt)) {
    if (FListVisible)
      CloseUp(true);
    else
      DropDown(nullptr);
    Key = 0;
  } else if (Key == VK_DELETE && Limited && EditCanModify()) {
    TField* F = Field();
    // A required field must not become null, so Delete leaves it alone.
    if ((F && !F->Required()) || IsDataIndepended()) InternalSetValue(Null());
  } else if (Key == 'V' && (Shift * TShiftState{ssShift, ssCtrl, ssAlt}) == TShiftState{ssCtrl} && Limited) {
    // The inner edit is read-only, so the paste is sent as a message that Dispatch turns into a
    // search.
    Perform(WM_PASTE, 0, 0);
    Key = 0;
  }
}

void TCustomDBComboBoxVx::PasteSearch() {
  // Pasted text is searched for like typed text: it joins what stands before the caret and must
  // match the start of an item.
  if (Clipboard()->HasFormat(CF_TEXT) || Clipboard()->HasFormat(CF_UNICODETEXT)) ProcessSearchStr(ClipboardText());
}

void TCustomDBComboBoxVx::WndProc(TMessage& Message) {
  if (FListVisible && FPopupListbox && (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN)) {
    const Word K = static_cast<Word>(Message.WParam);
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    // These keys move through the open list while the focus stays in the edit. Home and End go
    // there just with Ctrl, since alone they move the caret.
    const bool ListKey = K == VK_PRIOR || K == VK_NEXT || K == VK_UP || K == VK_DOWN ||
                         ((K == VK_HOME || K == VK_END) && Ctrl);
    const bool Alt = GetKeyState(VK_MENU) < 0 || Message.Msg == WM_SYSKEYDOWN;
    // Alt with an arrow is left to KeyDown, which closes the list, and a key that is an edit
    // button's shortcut keeps that meaning.
    if (ListKey && !(Alt && (K == VK_UP || K == VK_DOWN)) &&
        !GetEditButtonByShortCut(ShortCut(K, KeyDataToShiftState(static_cast<LongInt>(Message.LParam))))) {
      TPopupListboxGridVx* G = FPopupListbox->ListGrid();
      if (G->HandleAllocated()) SendMessage(G->Handle(), Message.Msg, Message.WParam, Message.LParam);
      return;
    }
  }
  if (Message.Msg == CM_MOUSEWHEEL && FListVisible && FPopupListbox && !FWheelEventInListbox) {
    LRESULT R = 0;
    {
      // While the flag is set, a wheel message that comes back from the list is not sent to it
      // again.
      TScopedFlag Passing(FWheelEventInListbox);
      R = FPopupListbox->Perform(Message.Msg, Message.WParam, Message.LParam);
    }
    if (R != 0) {
      Message.Result = R;
      return;
    }
  }
  TCustomDBEditVx::WndProc(Message);
}

void TCustomDBComboBoxVx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PASTE:
      if (LimitTextToListValues()) {
        PasteSearch();
        return;
      }
      break;
    case WM_CLEAR:
      if (FKeyBased && EditCanModify()) {
        // Clears the key along with the text; the standard clear would act on the edit's text
        // alone.
        InternalSetValue(Null());
        return;
      }
      break;
    case WM_KILLFOCUS:
      if (FListVisible && FPopupListbox && FPopupListbox->HandleAllocated()) {
        // WParam is the window that gets the focus. The list stays open when that is the list or
        // one of its children; a null window closes it.
        const HWND To = reinterpret_cast<HWND>(Message.WParam);
        const HWND LH = FPopupListbox->Handle();
        if (!To || (To != LH && !IsChild(LH, To))) CloseUp(false);
      }
      break;
    default: break;
  }
  TCustomDBEditVx::Dispatch(Message);
}

void TCustomDBComboBoxVx::DefaultHandler(TMessage& Message) {
  // With the limit on, mouse presses do not reach the native edit, so they neither place a caret
  // nor select text.
  if (LimitTextToListValues() && Message.Msg >= WM_LBUTTONDOWN && Message.Msg <= WM_MBUTTONDBLCLK) {
    DropMouseMessageKeepingContextMenu(Message);
    return;
  }
  TCustomDBEditVx::DefaultHandler(Message);
}

void TCustomDBComboBoxVx::CMWantSpecialKey(TMessage& Message) {
  const Word Key = static_cast<Word>(Message.WParam);
  // Claims Enter and Escape while the list is open, so that KeyPress gets them and the form's
  // default and cancel buttons do not.
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && FListVisible) {
    Message.Result = 1;
    return;
  }
  TCustomDBEditVx::CMWantSpecialKey(Message);
}

void TCustomDBComboBoxVx::CMCancelMode(TMessage& Message) {
  auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
  // LParam is the control that was clicked. Clicks on the combo, the list or their children leave
  // the list open.
  if (FListVisible && FPopupListbox && Sender != this && Sender != FPopupListbox &&
      !(Sender && ContainsControl(Sender)) && !(Sender && Sender->Parent() == FPopupListbox))
    CloseUp(false);
  TCustomDBEditVx::CMCancelMode(Message);
}

void TCustomDBComboBoxVx::WMSetCursor(TMessage& Message) {
  if (LimitTextToListValues()) {
    // The text cannot be edited in place, so the arrow replaces the text cursor.
    vx::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    Message.Result = 1;
    return;
  }
  TCustomDBEditVx::WMSetCursor(Message);
}

void TCustomDBComboBoxVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomDBEditVx::MouseDown(Button, Shift, X, Y);
  // With the limit on, the text area works like the button: a single left press opens the list.
  // The button area is left out because it has its own handling.
  if (Button == mbLeft && LimitTextToListValues() && ButtonEnabled() && !FDroppedDown &&
      !Shift.Contains(ssDouble) && !PointInRect(ButtonRect(), TPoint(X, Y))) {
    if (!Focused() && CanFocus()) SetFocus();
    // Set before the list opens, so that the Click ending this same press does not close it.
    FNoClickCloseUp = true;
    DropDown(nullptr);
  }
}

void TCustomDBComboBoxVx::Click() {
  TCustomDBEditVx::Click();
  // The first click finds the flag set and just clears it; the next one on an open list closes it
  // without taking a choice.
  if (LimitTextToListValues() && ButtonEnabled() && FDroppedDown && !FNoClickCloseUp) CloseUp(false);
  FNoClickCloseUp = false;
}

bool TCustomDBComboBoxVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (TCustomDBEditVx::DoMouseWheelDown(Shift, MousePos)) return true;
  // The base class and its handlers come first, and an item step is tried just when they leave the
  // wheel unhandled.
  return StepOnWheelVx(Shift * TShiftState{ssShift, ssCtrl, ssAlt}, [this] { return CanModifyValue(); },
                       [this] { SelectNextValue(false); });
}

bool TCustomDBComboBoxVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (TCustomDBEditVx::DoMouseWheelUp(Shift, MousePos)) return true;
  return StepOnWheelVx(Shift * TShiftState{ssShift, ssCtrl, ssAlt}, [this] { return CanModifyValue(); },
                       [this] { SelectNextValue(true); });
}

}  // namespace vx
