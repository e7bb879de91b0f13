#pragma once
// Field and index definitions: what a data set's columns and indexes are,
// before (and independent of) the TField objects made for them.

#include <memory>
#include <utility>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Collection.h"

namespace vx {

class TDataSet;
class TField;
class TComponent;
class TFieldDefs;
class TObjectField;

enum TFieldAttribute { faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed };
using TFieldAttributes = TSet<TFieldAttribute, 8>;

// The definition of one column; may hold child definitions (ADT, arrays).
class TFieldDef : public TCollectionItem {
  VX_CLASS(TFieldDef, TCollectionItem)
 public:
  explicit TFieldDef(TCollection* Collection);
  ~TFieldDef() override;

  const String& Name() const { return FName; }
  void SetName(const String& Value);
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value);
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; Changed(false); }
  bool Required() const { return FAttributes.Contains(faRequired); }
  void SetRequired(bool Value);
  TFieldAttributes Attributes() const { return FAttributes; }
  void SetAttributes(TFieldAttributes Value) { FAttributes = Value; Changed(false); }
  // 1-based position in the flat list of every definition (children after
  // their parent, see TFieldDefList); the top-level position when there are
  // no child definitions.
  Integer FieldNo() const;
  TFieldDefs* ChildDefs();
  bool HasChildDefs() const;
  TFieldDef* AddChild();
  // The definition whose ChildDefs hold this one, or nullptr at the top.
  TFieldDef* ParentDef() const;
  // Makes the TField for this definition: in the definitions' data set, or
  // a child of ParentField; named FieldName when given. An object field
  // gets its children made too when CreateChildren (Size elements of the
  // one child definition of an array).
  TField* CreateField(TComponent* Owner, TObjectField* ParentField = nullptr, const String& FieldName = String(),
                      bool CreateChildren = true);
  void Assign(TPersistent* Source) override;

 protected:
  String GetDisplayName() const override { return FName; }

 private:
  String FName;
  TFieldType FDataType = ftUnknown;
  Integer FSize = 0;
  Integer FPrecision = 0;
  TFieldAttributes FAttributes;
  std::unique_ptr<TFieldDefs> FChildDefs;  // made by ChildDefs
  friend class TFieldDefs;
};

class TFieldDefs : public TCollection {
  VX_CLASS(TFieldDefs, TCollection)
 public:
  explicit TFieldDefs(TDataSet* ADataSet);
  TDataSet* DataSet() const { return FDataSet; }
  TFieldDef* Items(Integer Index) const { return static_cast<TFieldDef*>(TCollection::Items(Index)); }
  TFieldDef* AddFieldDef() { return static_cast<TFieldDef*>(TCollection::Add()); }
  void Add(const String& Name, TFieldType DataType, Integer Size = 0, bool Required = false);
  TFieldDef* Find(const String& Name) const;
  Integer IndexOf(const String& Name) const;
  bool Updated() const { return FUpdated; }
  void SetUpdated(bool V) { FUpdated = V; }
  // Whether definitions marked faHiddenCol get fields too.
  bool HiddenFields() const { return FHiddenFields; }
  void SetHiddenFields(bool Value) { FHiddenFields = Value; }
  TFieldDef* ParentDef() const { return FParentDef; }
  // Refreshes the definitions from the data set when they are out of date.
  void Update();
  TPersistent* GetOwner() override;

 protected:
  // A definition changed: the data set hears of it (DefChanged) unless it is loading.
  void Update(TCollectionItem* Item) override;

 private:
  friend class TFieldDef;
  TDataSet* FDataSet;
  TFieldDef* FParentDef = nullptr;
  bool FUpdated = false;
  bool FHiddenFields = false;
};

// Every field definition in one flat list, children after their parent,
// each with its full name ("Address.City", "Phones[1]"); an array's
// element definition is listed once per element. Built from the
// definitions when asked for.
class TFieldDefList : public TObject {
  VX_CLASS(TFieldDefList, TObject)
 public:
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TFieldDef* FieldDefs(Integer Index) const;
  TFieldDef* operator[](Integer Index) const { return FieldDefs(Index); }
  const String& Strings(Integer Index) const;
  Integer IndexOf(const String& FullName) const;
  TFieldDef* Find(const String& FullName) const;
  TFieldDef* FieldByName(const String& FullName) const;
  void Populate(TFieldDefs* Defs);

 private:
  void Add(TFieldDefs* Defs, const String& Prefix);
  void AddDef(TFieldDef* Def, const String& FullName);
  TDataSet* FDataSet = nullptr;
  std::vector<std::pair<String, TFieldDef*>> FList;
};

class TIndexDef : public TCollectionItem {
  VX_CLASS(TIndexDef, TCollectionItem)
 public:
  explicit TIndexDef(TCollection* Collection) : TCollectionItem(Collection) {}
  const String& Name() const { return FName; }
  void SetName(const String& Value);
  const String& Fields() const { return FFields; }
  void SetFields(const String& Value) { FFields = Value; Changed(false); }
  const String& DescFields() const { return FDescFields; }
  void SetDescFields(const String& Value) { FDescFields = Value; Changed(false); }
  const String& CaseInsFields() const { return FCaseInsFields; }
  void SetCaseInsFields(const String& Value) { FCaseInsFields = Value; Changed(false); }
  TIndexOptions Options() const { return FOptions; }
  void SetOptions(TIndexOptions Value) { FOptions = Value; Changed(false); }
  const String& Expression() const { return FExpression; }
  void SetExpression(const String& Value) { FExpression = Value; }
  void Assign(TPersistent* Source) override;

 protected:
  String GetDisplayName() const override { return FName; }

 private:
  String FName, FFields, FDescFields, FCaseInsFields, FExpression;
  TIndexOptions FOptions;
};

class TIndexDefs : public TCollection {
  VX_CLASS(TIndexDefs, TCollection)
 public:
  explicit TIndexDefs(TDataSet* ADataSet);
  TDataSet* DataSet() const { return FDataSet; }
  TIndexDef* Items(Integer Index) const { return static_cast<TIndexDef*>(TCollection::Items(Index)); }
  TIndexDef* AddIndexDef() { return static_cast<TIndexDef*>(TCollection::Add()); }
  void Add(const String& Name, const String& Fields, TIndexOptions Options);
  TIndexDef* Find(const String& Name) const;  // raises when missing
  Integer IndexOf(const String& Name) const;
  // The index whose fields start with Fields (case-insensitive), or nullptr.
  TIndexDef* GetIndexForFields(const String& Fields, bool CaseInsensitive) const;
  TPersistent* GetOwner() override;
  // Asks the data set to bring the definitions up to date (UpdateIndexDefs);
  // the data set marks them Updated when it did.
  void Update();
  bool Updated() const { return FUpdated; }
  void SetUpdated(bool Value) { FUpdated = Value; }

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TDataSet* FDataSet;
  bool FUpdated = false;
};

// A copy of the definitions of IndexDefs whose options hold one of
// IndexTypes (all of them for an empty set), after IndexDefs->Update().
std::unique_ptr<TIndexDefs> GetIndexDefs(TIndexDefs* IndexDefs, TIndexOptions IndexTypes);

}  // namespace vx
