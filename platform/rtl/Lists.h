#pragma once
// The class library's untyped lists: TList (pointers), TObjectList (objects,
// optionally owned), TClassList (class references) and TInterfaceList
// (reference-counted interfaces).
//
// Index errors raise EListError "List index out of bounds (<index>)" before
// anything changes. Notify tells a descendant about every pointer that enters
// or leaves the list, always after the list itself has changed, so code run
// from a notification (a destructor of an owned object, say) never finds the
// item still listed.

#include <functional>
#include <memory>

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Object.h"

namespace vx {

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// How TList::Assign combines the lists (dest = this list, source = ListA or
// ListB). Example with dest 1 2 3 4 5 and source 3 4 6:
//   laCopy 3 4 6; laAnd 3 4; laOr 1 2 3 4 5 6; laXor 1 2 5 6;
//   laSrcUnique 1 2 5 (dest items not in source); laDestUnique 6 (source
//   items not in dest).
enum TListAssignOp { laCopy, laAnd, laOr, laXor, laSrcUnique, laDestUnique };

// Negative when Item1 sorts before Item2, 0 when equal, positive after.
using TListSortCompare = std::function<Integer(Pointer Item1, Pointer Item2)>;

// The most items a list holds, as in the class library.
inline constexpr Integer MaxListSize = MaxInt / 16;

namespace detail {
// The stable sorted order of the indexes 0 .. Count-1 by Before. Only ever
// compares indexes in range, so an inconsistent Before still yields a
// permutation; an exception from Before passes through.
std::vector<Integer> SortedOrder(Integer Count, const std::function<bool(Integer, Integer)>& Before);
}  // namespace detail

// A list of untyped pointers. Null entries are allowed; they are not
// notified.
class TList : public TObject {
  VX_CLASS(TList, TObject)
 public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  // A descendant that overrides Notify must call Clear in its own destructor:
  // by the time this one runs, the override is gone.
  ~TList() override;

  // Appends Item; returns its index.
  Integer Add(Pointer Item);
  // Index may be Count (append).
  void Insert(Integer Index, Pointer Item);
  // Removes every item, last first, then frees the storage.
  virtual void Clear();
  void Delete(Integer Index);
  // Raises EListError with Msg formatted with Data.
  [[noreturn]] static void Error(const char* Msg, NativeInt Data);
  // Swaps two items; no notification.
  void Exchange(Integer Index1, Integer Index2);
  // Makes room for at least one more item.
  TList* Expand();
  // Takes the first occurrence of Item out without deleting it (notified as
  // lnExtracted); returns Item, or null when it was not listed.
  Pointer Extract(Pointer Item);
  Pointer First() const;
  Pointer Last() const;
  // The first index of Item, or -1.
  Integer IndexOf(Pointer Item) const;
  // Moves the item at CurIndex to NewIndex; no notification.
  void Move(Integer CurIndex, Integer NewIndex);
  // Deletes the null entries.
  void Pack();
  // Deletes the first occurrence of Item; returns its former index or -1.
  Integer Remove(Pointer Item);
  // Sorts with Compare. The sort is stable, and an inconsistent or throwing
  // Compare cannot corrupt the list: on an exception it is left as it was.
  void Sort(const TListSortCompare& Compare);
  // Combines this list with ListA (or, when ListB is given, first copies ListA
  // and then combines with ListB) as TListAssignOp describes. Any list may be
  // this one. A null ListA raises EArgumentNilException.
  void Assign(TList* ListA, TListAssignOp AOperator = laCopy, TList* ListB = nullptr);

  Integer Capacity() const { return static_cast<Integer>(FList.size()); }
  // Raises EListError "List capacity out of bounds" below Count or above MaxListSize.
  void SetCapacity(Integer NewCapacity);
  Integer Count() const { return FCount; }
  // Growing adds null entries; shrinking deletes from the end. Raises
  // EListError "List count out of bounds" outside 0 .. MaxListSize.
  void SetCount(Integer NewCount);
  Pointer Items(Integer Index) const { return Get(Index); }
  // Replacing an item notifies the old one as deleted and the new one as added.
  void SetItems(Integer Index, Pointer Item) { Put(Index, Item); }
  // The storage itself: Count() entries, valid until the list next changes.
  Pointer* List() { return FList.data(); }
  Pointer const* List() const { return FList.data(); }

  Pointer* begin() { return FList.data(); }
  Pointer* end() { return FList.data() + FCount; }
  Pointer const* begin() const { return FList.data(); }
  Pointer const* end() const { return FList.data() + FCount; }

 protected:
  Pointer Get(Integer Index) const;
  void Put(Integer Index, Pointer Item);
  virtual void Grow();
  // Called after Ptr (never null) entered or left the list.
  virtual void Notify(Pointer Ptr, TListNotification Action);

 private:
  void CheckIndex(Integer Index) const;
  std::vector<Pointer> FList;  // its size is the capacity
  Integer FCount = 0;
};

// A list of objects that frees them (when OwnsObjects) as they are deleted:
// by Delete, Remove, Clear, SetCount, replacement through SetItems and the
// list's own destruction. Each object is taken out of the list before it is
// freed; Clear does so one at a time from the last. Extract never frees. An
// object must be listed only once in an owning list.
class TObjectList : public TList {
  VX_CLASS(TObjectList, TList)
 public:
  explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  ~TObjectList() override;

  Integer Add(TObject* AObject) { return TList::Add(AObject); }
  void Insert(Integer Index, TObject* AObject) { TList::Insert(Index, AObject); }
  Integer Remove(TObject* AObject) { return TList::Remove(AObject); }
  TObject* Extract(TObject* Item) { return static_cast<TObject*>(TList::Extract(Item)); }
  Integer IndexOf(const TObject* AObject) const { return TList::IndexOf(const_cast<TObject*>(AObject)); }
  // The index of the first object from AStartAt on whose class is AClass
  // (AExact) or inherits from it; -1 when there is none. Null entries never
  // match. A negative AStartAt raises EListError.
  Integer FindInstanceOf(TClass AClass, bool AExact = true, Integer AStartAt = 0) const;
  TObject* First() const { return static_cast<TObject*>(TList::First()); }
  TObject* Last() const { return static_cast<TObject*>(TList::Last()); }
  TObject* Items(Integer Index) const { return static_cast<TObject*>(Get(Index)); }
  void SetItems(Integer Index, TObject* AObject) { Put(Index, AObject); }

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

 protected:
  void Notify(Pointer Ptr, TListNotification Action) override;

 private:
  bool FOwnsObjects;
};

// Iterates the items of a list as T*.
template <typename T>
class TTypedListIterator {
 public:
  explicit TTypedListIterator(Pointer const* P) : FP(P) {}
  T* operator*() const { return static_cast<T*>(static_cast<TObject*>(*FP)); }
  TTypedListIterator& operator++() {
    ++FP;
    return *this;
  }
  friend bool operator==(const TTypedListIterator& A, const TTypedListIterator& B) { return A.FP == B.FP; }

 private:
  Pointer const* FP;
};

// TObjectList with typed access for objects of class T (a TObject descendant).
// It reports TObjectList as its class.
template <typename T>
class TObjectListT : public TObjectList {
 public:
  explicit TObjectListT(bool AOwnsObjects = true) : TObjectList(AOwnsObjects) {}

  Integer Add(T* AObject) { return TObjectList::Add(AObject); }
  void Insert(Integer Index, T* AObject) { TObjectList::Insert(Index, AObject); }
  Integer Remove(T* AObject) { return TObjectList::Remove(AObject); }
  T* Extract(T* Item) { return static_cast<T*>(TObjectList::Extract(Item)); }
  Integer IndexOf(const T* AObject) const { return TObjectList::IndexOf(AObject); }
  T* First() const { return static_cast<T*>(TObjectList::First()); }
  T* Last() const { return static_cast<T*>(TObjectList::Last()); }
  T* Items(Integer Index) const { return static_cast<T*>(TObjectList::Items(Index)); }
  void SetItems(Integer Index, T* AObject) { TObjectList::SetItems(Index, AObject); }

  TTypedListIterator<T> begin() const { return TTypedListIterator<T>(TList::begin()); }
  TTypedListIterator<T> end() const { return TTypedListIterator<T>(TList::end()); }
};

// A list of class references.
class TClassList : public TList {
  VX_CLASS(TClassList, TList)
 public:
  TClassList() = default;

  Integer Add(TClass AClass) { return TList::Add(ToPointer(AClass)); }
  void Insert(Integer Index, TClass AClass) { TList::Insert(Index, ToPointer(AClass)); }
  Integer Remove(TClass AClass) { return TList::Remove(ToPointer(AClass)); }
  TClass Extract(TClass Item) { return static_cast<TClass>(TList::Extract(ToPointer(Item))); }
  Integer IndexOf(TClass AClass) const { return TList::IndexOf(ToPointer(AClass)); }
  TClass First() const { return static_cast<TClass>(TList::First()); }
  TClass Last() const { return static_cast<TClass>(TList::Last()); }
  TClass Items(Integer Index) const { return static_cast<TClass>(Get(Index)); }
  void SetItems(Integer Index, TClass AClass) { Put(Index, ToPointer(AClass)); }

 private:
  static Pointer ToPointer(TClass AClass) { return const_cast<TMetaClass*>(AClass); }
};

// A list of interfaces that holds one counted reference to each (null
// entries allowed). A reference is released after its entry has left the
// list. Lock/Unlock serialise use from several threads; every operation
// takes the lock itself. The list is itself reference counted: once a
// reference to it has been taken, the last release frees it.
class TInterfaceList : public TInterfacedObject {
  VX_CLASS(TInterfaceList, TInterfacedObject)
 public:
  TInterfaceList();
  TInterfaceList(const TInterfaceList&) = delete;
  TInterfaceList& operator=(const TInterfaceList&) = delete;
  ~TInterfaceList() override;

  Integer Add(IInterface* Item);
  void Insert(Integer Index, IInterface* Item);
  void Clear();
  void Delete(Integer Index);
  void Exchange(Integer Index1, Integer Index2);
  TInterfaceList* Expand();
  // Takes Item out; the caller gets the list's reference (null when not listed).
  TInterfacePtr<IInterface> Extract(IInterface* Item);
  // The entries themselves; the list keeps its reference.
  IInterface* First() const;
  IInterface* Last() const;
  IInterface* Items(Integer Index) const;
  void SetItems(Integer Index, IInterface* Item);
  Integer IndexOf(IInterface* Item) const;
  // Deletes the first occurrence; returns its former index or -1.
  Integer Remove(IInterface* Item);
  void Lock();
  void Unlock();

  Integer Capacity() const;
  void SetCapacity(Integer NewCapacity);
  Integer Count() const;
  // Growing adds null entries; shrinking releases the entries cut off.
  void SetCount(Integer NewCount);

 private:
  struct TState;
  void CheckIndex(Integer Index) const;
  std::unique_ptr<TState> FState;
};

}  // namespace vx
