/*
 * Keeps the items of a collection and their back pointers in step while telling the collection
 * about additions, removals and changes. Entering and leaving a list goes through InsertItem and
 * RemoveItem, whether it starts from a constructor, a delete or SetCollection. Add holds back the
 * announcement of a new item until its constructors have finished. FUpdateCount gates the Update
 * calls, but Notify is not held back by it.
 */
#include "platform/rtl/Collection.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCollectionItem)
VX_IMPLEMENT_CLASS(TCollection)
VX_IMPLEMENT_CLASS(TOwnedCollection)

// --- TCollectionItem ---

TCollectionItem::TCollectionItem(TCollection* Collection) {
  // No class check here: while this constructor runs the item is only a
  // TCollectionItem, whatever it is being made as.
  if (Collection) Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  // RemoveItem also erases the pointer from the list, so deleting an item directly leaves no
  // dangling entry.
  if (FCollection) FCollection->RemoveItem(this);
}

// A destroying delete receives the object still alive, so it must run the destructor and free the
// memory itself. That leaves room to send cnDeleting first; the destructor then causes
// cnExtracting.
void TCollectionItem::operator delete(TCollectionItem* Obj, std::destroying_delete_t) {
  // Must be read before the destructor runs, since dynamic_cast needs a live object. The address
  // can differ from Obj when a descendant has several bases.
  void* Mem = dynamic_cast<void*>(Obj);  // the start of the most derived object
  if (Obj->FCollection) Obj->FCollection->Notify(Obj, cnDeleting);
  Obj->~TCollectionItem();
  ::operator delete(Mem);
}

void* TCollectionItem::operator new(std::size_t Size) { return ::operator new(Size); }

void TCollectionItem::operator delete(void* Ptr) { ::operator delete(Ptr); }

void TCollectionItem::SetCollection(TCollection* Value) {
  if (FCollection == Value) return;
  // Checked before leaving the old collection, so a refusal changes nothing.
  if (Value) Value->CheckItemClass(this);
  // Has to precede InsertItem, which overwrites FCollection. The new collection also gives the
  // item a new ID.
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

// A linear search, as items do not store their position.
Integer TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& L = FCollection->FItems;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

void TCollectionItem::SetIndex(Integer Value) {
  const Integer CurIndex = Index();
  if (CurIndex < 0 || CurIndex == Value) return;
  FCollection->CheckIndex(Value);
  auto& L = FCollection->FItems;
  // Value is the final position, counted after the erase. Moving A to 2 in A B C D gives B C D,
  // then B C A D.
  L.erase(L.begin() + CurIndex);
  L.insert(L.begin() + Value, this);
  // Other items shift too, so the whole collection is reported.
  Changed(true);
}

void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

String TCollectionItem::GetDisplayName() const { return ClassName(); }

String TCollectionItem::GetNamePath() {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() { return FCollection; }

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

// --- TCollection ---

TCollection::TCollection(TCollectionItemClass ItemClass) : FItemClass(ItemClass) {
  // Add relies on this check for its static_cast.
  if (!ItemClass || !ItemClass->InheritsFrom(TCollectionItem::StaticClass())) throw EInvalidCast(SInvalidCast);
}

TCollection::~TCollection() {
  // Clear raises the count to 2 and lowers it to 1, so it never reaches zero and no Update is
  // made.
  FUpdateCount = 1;  // nobody is to be told of changes any more
  Clear();
}

TCollectionItem* TCollection::Add() {
  // The hold state is saved so that an item constructor may itself call Add on this collection;
  // the inner call puts the outer state back.
  const bool SavedHold = FHoldNextAdded;
  TCollectionItem* const SavedHeld = FHeldItem;
  FHoldNextAdded = true;
  FHeldItem = nullptr;
  TObject* Obj = nullptr;
  try {
    Obj = FItemClass->Create(this);
  } catch (...) {
    // By now the destructor of the item's base part has taken a half-made item out of the list
    // without announcing it.
    FHoldNextAdded = SavedHold;
    FHeldItem = SavedHeld;
    throw;
  }
  TCollectionItem* Held = FHeldItem;
  FHoldNextAdded = SavedHold;
  FHeldItem = SavedHeld;
  TCollectionItem* Item = static_cast<TCollectionItem*>(Obj);  // the class was checked
  if (Held == Item) {
    // Sent after the hold state is restored, so a handler that adds another item starts from a
    // clean state.
    Notify(Item, cnAdded);
    Changed();
  } else if (Item->FCollection != this) {
    // A class without a constructor that takes the collection.
    Item->SetCollection(this);
  }
  return Item;
}

TCollectionItem* TCollection::Insert(Integer Index) {
  // Checked before Add, so a bad index creates nothing. Count itself is valid and appends.
  if (Index < 0 || Index > Count()) throw EListError(SListIndexError, {Index});
  TCollectionItem* Item = Add();
  // The item has already been announced at the end; a move from there causes a further Update.
  Item->SetIndex(Index);
  return Item;
}

void TCollection::Delete(Integer Index) {
  CheckIndex(Index);
  // No erase is needed here: deleting the item makes RemoveItem drop it from FItems.
  delete FItems[static_cast<std::size_t>(Index)];
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();
  EndUpdate();
}

void TCollection::ClearAndResetID() {
  Clear();
  // Clear alone lets the IDs run on, so a new item does not reuse the ID of a freed one.
  FNextID = 0;
}

void TCollection::Move(Integer CurIndex, Integer NewIndex) { Items(CurIndex)->SetIndex(NewIndex); }

TCollectionItem* TCollection::Items(Integer Index) const {
  CheckIndex(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItems(Integer Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

void TCollection::SetCapacity(Integer Value) {
  if (Value < Count()) throw EListError(SListCapacityError, {Value});
  // Only grows the storage; a smaller value that still holds the items has no effect.
  FItems.reserve(static_cast<std::size_t>(Value));
}

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  for (TCollectionItem* Item : FItems)
    if (Item->FID == ID) return Item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  // An unmatched EndUpdate would otherwise silence every later change.
  if (FUpdateCount == 0) return;
  --FUpdateCount;
  // Called at each level, but passes only at zero: going from 2 to 1 is silent, from 1 to 0 makes
  // one Update.
  Changed();
}

void TCollection::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TCollection*>(Source)) {
    if (Src == this) return;  // clearing first would lose the items
    BeginUpdate();
    {
      // Ends the update even when Add or an item's Assign raises, which would otherwise leave
      // Update blocked.
      TScopeGuard End([&] { EndUpdate(); });
      Clear();
      // Copies are of this collection's item class and get fresh IDs: after items 0 to 2, two
      // copies become 3 and 4.
      for (TCollectionItem* Item : Src->FItems) Add()->Assign(Item);
    }
    return;
  }
  inherited::Assign(Source);
}

String TCollection::GetNamePath() {
  TPersistent* O = GetOwner();
  if (!O) return ClassName();
  const String S = O->GetNamePath();
  if (S.empty()) return ClassName();
  const String P = PropName();
  if (P.empty()) return ClassName();
  return S + "." + P;
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::SetItemName(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  // The link and ID are set before SetItemName and Notify, so both see an item that knows its
  // place.
  Item->FCollection = this;
  Item->FID = FNextID++;
  SetItemName(Item);
  // Only the first item inserted during Add is held; any further one its constructor makes is
  // announced at once.
  if (FHoldNextAdded && !FHeldItem) {
    FHoldNextAdded = false;
    FHeldItem = Item;
    return;
  }
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // An item whose making failed was never announced.
  const bool Announced = Item != FHeldItem;
  // Forgets the failed item, so Add is not left with a pointer to freed memory.
  if (!Announced) FHeldItem = nullptr;
  if (Announced) Notify(Item, cnExtracting);
  // Clear frees from the back, so this shortcut spares it a search for each item.
  if (!FItems.empty() && FItems.back() == Item)
    FItems.pop_back();
  else
    FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
  Item->FCollection = nullptr;
  if (Announced) Changed();
}

void TCollection::CheckItemClass(TCollectionItem* Item) const {
  if (!Item->InheritsFrom(FItemClass)) throw EListError(SInvalidPropertyValue);
}

void TCollection::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(SListIndexError, {Index});
}

}  // namespace vx
