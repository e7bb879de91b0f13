#pragma once
// TCollection and TCollectionItem: an owned, ordered list of items of one
// class (grid columns, footers, edit buttons), streamed as a property of its
// owner. The collection owns its items: it frees them on Delete, Clear and
// destruction, and `delete Item` takes an item out of its collection.

#include <cstddef>
#include <new>
#include <vector>

#include "platform/rtl/Persistent.h"

namespace vx {

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
  VX_CLASS(TCollectionItem, TPersistent)
 public:
  // Virtual construction passes the collection.
  using TCreateArg = TCollection;

  // Adds the item to Collection (which may be null). Make items with
  // TCollection::Add, which announces them (cnAdded, Update) once they are
  // fully made; an item made directly is announced from this constructor.
  explicit TCollectionItem(TCollection* Collection);
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;
  // Takes the item out of its collection (cnExtracting, Update). A collection
  // told cnExtracting by a destructor sees only the TCollectionItem part.
  ~TCollectionItem() override;

  // `delete` tells the collection cnDeleting while the item is still whole.
  static void operator delete(TCollectionItem* Obj, std::destroying_delete_t);
  // Out of line, so that the compiler does not pair the global operator new
  // with the destroying delete and warn. The plain delete frees an object
  // whose constructor raised.
  static void* operator new(std::size_t Size);
  static void* operator new(std::size_t, void* Where) noexcept { return Where; }
  static void operator delete(void* Ptr);

  TCollection* Collection() const { return FCollection; }
  // Moves the item to another collection (or out of any, with null): the old
  // one is told cnExtracting, the new one cnAdded. Raises EListError with
  // SInvalidPropertyValue, and stays where it is, when the item is not of the
  // new collection's item class.
  virtual void SetCollection(TCollection* Value);
  // Unique within the collection, increasing in the order items were added.
  Integer ID() const { return FID; }
  // The position in the collection; -1 outside one.
  Integer Index() const;
  // Moves the item; raises EListError with SListIndexError for a position out
  // of range.
  virtual void SetIndex(Integer Value);
  String DisplayName() const { return GetDisplayName(); }
  virtual void SetDisplayName(const String& Value);

  // "CollectionPath[Index]", or the class name outside a collection.
  String GetNamePath() override;
  TPersistent* GetOwner() override;

 protected:
  // The class name unless a class has something better to show.
  virtual String GetDisplayName() const;
  // Tells the collection (Update) unless it is between BeginUpdate and
  // EndUpdate: about this item, or with AllItems about every item.
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  Integer FID = 0;
};

// A class reference to TCollectionItem or a descendant.
using TCollectionItemClass = TClass;

class TCollection : public TPersistent {
  VX_CLASS(TCollection, TPersistent)
 public:
  // ItemClass must be TCollectionItem or a descendant (EInvalidCast otherwise).
  explicit TCollection(TCollectionItemClass ItemClass);
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  // Frees the items without Update calls. A derived class whose Notify must
  // see the items go calls Clear() in its own destructor.
  ~TCollection() override;

  // Makes a new item of the item class at the end.
  TCollectionItem* Add();
  // Makes a new item at Index (0 .. Count); EListError beyond, nothing added.
  TCollectionItem* Insert(Integer Index);
  // Frees the item at Index (cnDeleting, cnExtracting, Update).
  void Delete(Integer Index);
  // Frees every item, the last first, with one Update at the end.
  void Clear();
  void ClearAndResetID();
  void Move(Integer CurIndex, Integer NewIndex);

  // Raises EListError with SListIndexError for an index out of range.
  TCollectionItem* Items(Integer Index) const;
  // Assigns Value to the item at Index.
  void SetItems(Integer Index, TCollectionItem* Value);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  Integer Capacity() const { return static_cast<Integer>(FItems.capacity()); }
  void SetCapacity(Integer Value);
  TCollectionItem* FindItemID(Integer ID) const;
  Integer NextID() const { return FNextID; }

  // Calls to Update wait until the outermost EndUpdate, which makes one
  // Update(nullptr). An EndUpdate without BeginUpdate does nothing.
  virtual void BeginUpdate();
  virtual void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

  // From another collection: clears this one and adds a copy of each of its
  // items (Item->Assign), with one Update at the end.
  void Assign(TPersistent* Source) override;

  TCollectionItemClass ItemClass() const { return FItemClass; }
  TPersistent* Owner() { return GetOwner(); }
  // "OwnerPath.PropName"; the class name without an owner path or PropName.
  String GetNamePath() override;
  // The name of the owner's property that holds this collection, as the
  // owner sets it with SetPropName (streaming finds it by that name).
  virtual String PropName() const { return FPropName; }
  void SetPropName(const String& Value) { FPropName = Value; }

  // Range-for over the items; adding or freeing items invalidates it.
  std::vector<TCollectionItem*>::const_iterator begin() const { return FItems.begin(); }
  std::vector<TCollectionItem*>::const_iterator end() const { return FItems.end(); }

 protected:
  // Update(nullptr) unless between BeginUpdate and EndUpdate.
  void Changed();
  // An item changed, or with null the collection as a whole.
  virtual void Update(TCollectionItem* Item);
  // cnAdded once the item is in the list; cnDeleting and cnExtracting before
  // it leaves the list. Must not raise: it is called from `delete`.
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
  // Lets a class name a new item (design time).
  virtual void SetItemName(TCollectionItem* Item);

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void CheckItemClass(TCollectionItem* Item) const;
  void CheckIndex(Integer Index) const;

  TCollectionItemClass FItemClass;
  std::vector<TCollectionItem*> FItems;
  Integer FUpdateCount = 0;
  Integer FNextID = 0;
  String FPropName;
  // Add holds back the announcement of the item it makes until the item's
  // constructors have finished.
  bool FHoldNextAdded = false;
  TCollectionItem* FHeldItem = nullptr;
};

// A collection with an owner, for streaming and name paths.
class TOwnedCollection : public TCollection {
  VX_CLASS(TOwnedCollection, TCollection)
 public:
  TOwnedCollection(TPersistent* AOwner, TCollectionItemClass ItemClass)
      : TCollection(ItemClass), FOwner(AOwner) {}
  TPersistent* GetOwner() override { return FOwner; }

 private:
  TPersistent* FOwner;
};

}  // namespace vx
