// Most-recently-used lists.

#include "toolctrls/ToolCtrlsVx.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

// Keeps a bounded list of texts, oldest first, and filters the current source list by a typed
// prefix for a drop-down. Remembered texts enter through Add, while generated ones sit in a second
// list that an event handler fills. A caller runs PrepareActiveItems before FilterItemsTo, because
// the filter reads whichever list is active as it stands. Opening, closing and activation are
// passed on to handlers; no window is handled here.
VX_IMPLEMENT_CLASS(TMRUListVx)

VX_PUBLISHED(TMRUListVx) {
  using C = TMRUListVx;
  Prop("Active", &C::Active, &C::SetActive).Default(false);
  Prop("AutoAdd", &C::AutoAdd, &C::SetAutoAdd).Default(true);
  Prop("CaseSensitive", &C::CaseSensitive, &C::SetCaseSensitive).Default(false);
  Prop("Items", &C::Items, &C::SetItems);
  Prop("Limit", &C::Limit, &C::SetLimit).Default(100);
  Prop("ListSourceKind", &C::ListSourceKind, &C::SetListSourceKind).Default(lskMRUListItemsVx);
  Prop("Rows", &C::Rows, &C::SetRows).Default(7);
}

namespace {

// Checked every this many texts, so that a long filter gives way to typing.
constexpr Integer KeyCheckInterval = 100;

// PM_NOREMOVE leaves the key press in the queue, so the normal message loop still delivers it
// after the filter has given way.
bool KeyDownQueued() {
  MSG M;
  return PeekMessage(&M, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE);
}

}  // namespace

TMRUListVx::TMRUListVx(TPersistent* AOwner)
    : FAutogenItems(std::make_unique<TStringList>()), FItems(std::make_unique<TStringList>()), FOwner(AOwner) {}

TMRUListVx::~TMRUListVx() = default;

void TMRUListVx::DropDown() {
  if (FOnSetDropDown) FOnSetDropDown(this);
}

void TMRUListVx::CloseUp(bool Accept) {
  if (FOnSetCloseUp) FOnSetCloseUp(this, Accept);
}

void TMRUListVx::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  if (FOnActiveChanged) FOnActiveChanged(this);
}

void TMRUListVx::SetItems(TStrings* Value) { FItems->Assign(Value); }

// A limit below 0 keeps nothing, as 0 does.
void TMRUListVx::TrimToLimit() {
  while (FItems->Count() > 0 && FItems->Count() > FLimit) FItems->Delete(0);
}

void TMRUListVx::SetLimit(Integer Value) {
  if (Value == FLimit) return;
  FLimit = Value;
  TrimToLimit();
}

// Items go in before the limit, so a changed limit trims the copied texts and not the old ones.
void TMRUListVx::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TMRUListVx*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  SetActive(Other->Active());
  SetItems(Other->Items());
  SetLimit(Other->Limit());
  SetRows(Other->Rows());
  SetCaseSensitive(Other->CaseSensitive());
}

// Index 0 is the oldest entry and the end the newest. With a limit of 3, adding d to a, b, c
// leaves b, c, d. Adding B without case sensitivity moves b to the end, giving a, c, b with the
// old spelling kept.
void TMRUListVx::Add(const String& S) {
  if (Trim(S).empty()) return;
  for (Integer I = 0; I < FItems->Count(); ++I) {
    const String& Item = FItems->Strings(I);
    if (FCaseSensitive ? Item == S : AnsiCompareText(Item, S) == 0) {
      FItems->Move(I, FItems->Count() - 1);
      return;
    }
  }
  FItems->Add(S);
  TrimToLimit();
}

// Returns false when a waiting key press stopped the run, and FilteredItems then holds only the
// matches found so far. FilteredItems must not be the active list itself, since it is cleared
// before the source is read.
bool TMRUListVx::FilterItemsTo(TStrings* FilteredItems, const String& MaskText) {
  const Integer MaskLength = Utf8Length(MaskText);
  TStrings* Source = GetActiveItems();
  bool Result = true;
  FilteredItems->BeginUpdate();
  detail::WithCleanupVx(
      [&] {
        FilteredItems->Clear();
        for (Integer I = 0; I < Source->Count(); ++I) {
          const String Item = Source->Strings(I);
          // An empty mask gives an empty head, so each text passes the prefix test.
          const String Head = Copy(Item, 1, MaskLength);
          bool Accept = FCaseSensitive ? AnsiCompareStr(Head, MaskText) == 0 : AnsiCompareText(Head, MaskText) == 0;
          if (FOnFilterItem) FOnFilterItem(this, Accept);
          if (Accept) FilteredItems->Add(Item);
          if (FCancelIfKeyInQueue && I % KeyCheckInterval == 0 && KeyDownQueued()) {
            Result = false;
            // Leaves only the lambda; the cleanup still ends the update.
            return;
          }
        }
      },
      [&] { FilteredItems->EndUpdate(); });
  return Result;
}

TStrings* TMRUListVx::GetActiveItems() const {
  return FListSourceKind != lskMRUListItemsVx ? FAutogenItems.get() : FItems.get();
}

void TMRUListVx::PrepareActiveItems() {
  if (FListSourceKind == lskDataSetFieldValuesVx && FOnFillAutogenItems) FOnFillAutogenItems(this, FAutogenItems.get());
}

}  // namespace vx
