#pragma once
// Dynamic variables: a collection of named Variant values looked up by name
// without regard to case. It is the parameter bag that controls hand to
// drop-down forms and get back, and the list of dynamic properties that
// columns and edit controls carry for the application.
//
// Asking for a variable that does not exist never fails and adds nothing:
// GetDynVar gives the collection's one detached dummy variable, relabelled
// with the name asked for. Only assigning a value (or a name) through it
// makes it a real member, and a fresh dummy takes its place.

#include <functional>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TCustomDynVarsVx;
class TDynVarsVx;

// The English text of the duplicate-name error; the language unit replaces
// it with the active language's through SetDuplicateVarNameTextProcVx.
inline constexpr const char* SDuplicateVarNameVx = "A Variable named '%s' already exists in the Collection";
inline constexpr const char* SDynVarNotExistsVx = "A Variable named '%s' doesn't exist in the Collection '%s'";
inline constexpr const char* SDummyVarMismatchVx = "DummyVar must be same as collection DummyVar";

// Where the duplicate-name text comes from; read each time the error is
// raised, so that it follows the active language. Null restores English.
// Gives back the source it replaces, so that a caller can put it back.
using TDynVarsTextProcVx = std::function<String()>;
TDynVarsTextProcVx SetDuplicateVarNameTextProcVx(TDynVarsTextProcVx Proc);
String DuplicateVarNameVxText();

// One named value. A variable belongs to its collection, except the
// collection's dummy variable, which belongs to none until a value is
// assigned to it.
class TCustomDynVarVx : public TCollectionItem {
  VX_CLASS(TCustomDynVarVx, TCollectionItem)
 public:
  // Joins Collection (at the end) with an Unassigned value; a null
  // collection makes a detached variable.
  explicit TCustomDynVarVx(TCollection* Collection);

  // The value becomes Unassigned, without change notification.
  void Clear() { FData = Variant(); }
  // Unassigned, Null or otherwise clear.
  bool IsNull() const;

  const String& Name() const { return FName; }
  // Raises the duplicate-name error when another variable of the collection
  // has the name (without regard to case).
  void SetName(const String& Value);
  const Variant& Data() const { return FData; }
  // Copies Value and reports the variable as changed.
  void SetData(const Variant& Value);

  // Typed views; a null variable gives the type's zero.
  bool AsBoolean() const;
  void SetAsBoolean(bool Value) { SetData(Value); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime Value) { SetData(VarFromDateTime(Value)); }
  Double AsFloat() const;
  void SetAsFloat(Double Value) { SetData(Value); }
  Currency AsCurrency() const;
  void SetAsCurrency(const Currency& Value) { SetData(Value); }
  Integer AsInteger() const;
  void SetAsInteger(Integer Value) { SetData(Value); }
  String AsString() const;
  // Reports the change like every other setter.
  void SetAsString(const String& Value) { SetData(Value); }
  // An object travels as its pointer-wide integer form.
  TObject* AsRefObject() const;
  void SetAsRefObject(TObject* Value);

  TCustomDynVarsVx* VarCollection() const;
  bool IsDummy() const { return FIsDummy; }
  // Same type, equal (or clear) values, names equal with case, same IsNull.
  bool IsEqual(const TCustomDynVarVx* Other) const;

 protected:
  String GetDisplayName() const override;
  void AssignTo(TPersistent* Dest) override;

 private:
  friend class TCustomDynVarsVx;
  // A set on a dummy variable makes it a member first.
  void MakeMember();

  Variant FData;
  bool FIsDummy = false;
  String FName;
  TCustomDynVarsVx* FOwnerWhenDummy = nullptr;
};

using TCustomDynVarClassVx = TClass;

// A collection of dynamic variables with unique names.
class TCustomDynVarsVx : public TCollection {
  VX_CLASS(TCustomDynVarsVx, TCollection)
 public:
  explicit TCustomDynVarsVx(TPersistent* AOwner);
  ~TCustomDynVarsVx() override;

  // The class of the items (and of the dummy variable).
  virtual TCustomDynVarClassVx GetDynVarClass() const { return ItemClass(); }

  // The first variable of the name, compared without regard to ASCII case.
  TCustomDynVarVx* FindDynVar(const String& Name) const;
  bool VarExists(const String& Name) const { return FindDynVar(Name) != nullptr; }
  // The variable, or the dummy variable labelled with Name.
  TCustomDynVarVx* GetDynVar(const String& Name) const;
  // Raise the duplicate-name error when the name exists.
  TCustomDynVarVx* CreateDynVar(const String& Name, const Variant& Value);
  TCustomDynVarVx* CreateDynVar(const String& Name, TObject* AObject);
  // Moves Var into this collection (appended).
  void AddDynVar(TCustomDynVarVx* Var);
  // Detaches Var from this collection without freeing it.
  void RemoveDynVar(TCustomDynVarVx* Var);
  // Frees the variable; nil, or a name without variable, does nothing.
  void DeleteDynVar(TCustomDynVarVx* Var);
  void DeleteDynVar(const String& Name);
  // Makes the dummy variable Var a member and gives the new dummy.
  TCustomDynVarVx* CreateDynVarFromDummy(TCustomDynVarVx* Var);
  // Takes the values of Source's variables that have a namesake here.
  void AssignValues(TCustomDynVarsVx* Source);
  bool IsEqual(const TCustomDynVarsVx* Other) const;

  TCustomDynVarVx* Items(Integer Index) const { return static_cast<TCustomDynVarVx*>(TCollection::Items(Index)); }
  TCustomDynVarVx* DummyVar() const { return FDummyVar; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  TPersistent* GetOwner() override { return FOwner; }

 protected:
  TCustomDynVarsVx(TPersistent* AOwner, TCustomDynVarClassVx ItemClass);
  void Update(TCollectionItem* Item) override;
  void AssignTo(TPersistent* Dest) override;

 private:
  TCustomDynVarVx* NewDummy();
  TCustomDynVarVx* FDummyVar = nullptr;
  TPersistent* FOwner;
  TNotifyEvent FOnChange;
};

using TCustomDynVarsClassVx = TClass;

// A variable with a published Name and Variant Value.
class TDynVarVx : public TCustomDynVarVx {
  VX_CLASS(TDynVarVx, TCustomDynVarVx)
 public:
  explicit TDynVarVx(TCollection* Collection) : TCustomDynVarVx(Collection) {}
  const Variant& Value() const { return Data(); }
  void SetValue(const Variant& V) { SetData(V); }
};

class TDynVarsVx : public TCustomDynVarsVx {
  VX_CLASS(TDynVarsVx, TCustomDynVarsVx)
 public:
  explicit TDynVarsVx(TPersistent* AOwner) : TCustomDynVarsVx(AOwner, TDynVarVx::StaticClass()) {}

  TDynVarVx* FindDynVar(const String& Name) const {
    return static_cast<TDynVarVx*>(TCustomDynVarsVx::FindDynVar(Name));
  }
  TDynVarVx* GetDynVar(const String& Name) const {
    return static_cast<TDynVarVx*>(TCustomDynVarsVx::GetDynVar(Name));
  }
  TDynVarVx* CreateDynVar(const String& Name, const Variant& Value) {
    return static_cast<TDynVarVx*>(TCustomDynVarsVx::CreateDynVar(Name, Value));
  }
  TDynVarVx* CreateDynVar(const String& Name, TObject* AObject) {
    return static_cast<TDynVarVx*>(TCustomDynVarsVx::CreateDynVar(Name, AObject));
  }
  TDynVarVx* Items(Integer Index) const { return static_cast<TDynVarVx*>(TCustomDynVarsVx::Items(Index)); }
};

// A variable with a published Name and string Value.
class TStringVarVx : public TCustomDynVarVx {
  VX_CLASS(TStringVarVx, TCustomDynVarVx)
 public:
  explicit TStringVarVx(TCollection* Collection) : TCustomDynVarVx(Collection) {}
  String Value() const { return AsString(); }
  void SetValue(const String& V) { SetData(V); }
};

class TStringVarsVx : public TCustomDynVarsVx {
  VX_CLASS(TStringVarsVx, TCustomDynVarsVx)
 public:
  explicit TStringVarsVx(TPersistent* AOwner) : TCustomDynVarsVx(AOwner, TStringVarVx::StaticClass()) {}

  TStringVarVx* CreateDynVar(const String& Name, const String& Value);
  TStringVarVx* FindDynVar(const String& Name) const {
    return static_cast<TStringVarVx*>(TCustomDynVarsVx::FindDynVar(Name));
  }
  TStringVarVx* Items(Integer Index) const { return static_cast<TStringVarVx*>(TCustomDynVarsVx::Items(Index)); }

  // Raise Exception "A Variable named '<Name>' doesn't exist in the
  // Collection 'TStringVarsVx'" for a missing name.
  String GetVarValue(const String& Name) const;
  void SetVarValue(const String& Name, const String& Value);

  // One "Name=Value" line per variable, each ended by CR LF.
  String GetAsTextString() const;
  // Replaces the variables with the text's lines; a repeated name raises
  // the duplicate-name error and keeps the lines before it.
  void SetFromTextString(const String& Text);
};

// Implemented by drop-down forms that take input parameters and hand back
// results.
class IDynParamsInteractableVx : public virtual IInterface {
  VX_INTERFACE(IDynParamsInteractableVx, "{7C1D2E53-94A8-4B6F-8E20-5D3F1A9B6C47}")
 public:
  virtual void SetInDynParams(TDynVarsVx* DynParams) = 0;
  virtual void GetOutDynParams(TDynVarsVx*& DynParams) = 0;

 protected:
  ~IDynParamsInteractableVx() = default;
};

}  // namespace vx
