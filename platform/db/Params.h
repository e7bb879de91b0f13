#pragma once
// TParam and TParams: the parameters of a query or stored procedure, their
// values as Variants and their data types, and ParseSQL, which finds the
// ":name" markers of an SQL text.
//
// Assigning a value through one of the As... setters sets DataType to the
// matching field type, as the class library does; assigning Value sets it
// only while DataType is ftUnknown.

#include "platform/db/DBTypes.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TField;
class TParams;

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
using TParamTypes = TSet<TParamType>;

// The field type for a Variant type (ftUnknown for Empty and Null and for
// types without one).
TFieldType VarTypeToDataType(TVarType VarType);

// One parameter. Its collection is a TParams (or none).
class TParam : public TCollectionItem {
  VX_CLASS(TParam, TCollectionItem)
 public:
  explicit TParam(TCollection* ACollection);
  TParam(TParams* AParams, TParamType AParamType);

  // From another TParam: data type, value, Bound, name, size, precision and
  // scale; the parameter type only while this one's is ptUnknown.
  void Assign(TPersistent* Source) override;
  void AssignParam(TParam* Param);
  // Sets the value with the data type its Variant type means (Clear for
  // Empty and Null).
  void AssignValue(const Variant& Value);
  void Clear();
  // Same name, types, value, Bound and nullness.
  bool IsEqual(const TParam* Value) const;

  TParams* Params() const;

  const String& Name() const { return FName; }
  void SetName(const String& Value) { FName = Value; }
  TFieldType DataType() const { return FDataType; }
  // Converts a value that has one to the new type; when it does not
  // convert, the error propagates and the parameter stays as it was.
  void SetDataType(TFieldType Value);
  TParamType ParamType() const { return FParamType; }
  void SetParamType(TParamType Value) { FParamType = Value; }
  bool Bound() const { return FBound; }
  void SetBound(bool Value) { FBound = Value; }
  Integer Size() const { return FSize; }
  void SetSize(Integer Value) { FSize = Value; }
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; }
  Integer NumericScale() const { return FNumericScale; }
  void SetNumericScale(Integer Value) { FNumericScale = Value; }

  // Null (or never set).
  bool IsNull() const { return VarIsNullOrEmpty(FData); }
  const Variant& Value() const { return FData; }
  // Bound becomes true unless Value is Unassigned.
  void SetValue(const Variant& Value);

  // The getters give 0, "", False or a blank time stamp for Null; values
  // that do not convert raise the Variant conversion errors.
  String AsString() const;
  void SetAsString(const String& Value);
  String AsWideString() const { return AsString(); }
  void SetAsWideString(const String& Value);
  String AsMemo() const { return AsString(); }
  void SetAsMemo(const String& Value);
  Integer AsInteger() const;
  void SetAsInteger(Integer Value);
  Integer AsSmallInt() const { return AsInteger(); }
  void SetAsSmallInt(Integer Value);
  Integer AsWord() const { return AsInteger(); }
  void SetAsWord(Integer Value);
  Int64 AsLargeInt() const;
  void SetAsLargeInt(Int64 Value);
  Double AsFloat() const;
  void SetAsFloat(Double Value);
  Currency AsCurrency() const;
  void SetAsCurrency(const Currency& Value);
  // A BCD parameter holds a Currency value, as in the class library.
  Currency AsBCD() const { return AsCurrency(); }
  void SetAsBCD(const Currency& Value);
  TBcd AsFMTBCD() const;
  void SetAsFMTBCD(const TBcd& Value);
  bool AsBoolean() const;
  void SetAsBoolean(bool Value);
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime Value);
  TDateTime AsDate() const { return AsDateTime(); }
  void SetAsDate(TDateTime Value);
  TDateTime AsTime() const { return AsDateTime(); }
  void SetAsTime(TDateTime Value);
  TSQLTimeStamp AsSQLTimeStamp() const;
  void SetAsSQLTimeStamp(const TSQLTimeStamp& Value);
  // Bytes are held as a Variant array of varByte; text gives its bytes.
  TBytes AsBytes() const;
  void SetAsBytes(const TBytes& Value);
  TBytes AsBlob() const { return AsBytes(); }
  void SetAsBlob(const TBytes& Value);

  // Name, data type and value from a field; AssignFieldValue takes the
  // field's type and the given value. They are defined with the field
  // classes (Fields.cpp), so that this unit does not depend on them.
  void AssignField(TField* Field);
  void AssignFieldValue(TField* Field, const Variant& Value);

 protected:
  // The name, or the class name while there is none.
  String GetDisplayName() const override;

 private:
  void SetTyped(TFieldType DataType, Variant Value);

  String FName;
  TFieldType FDataType = ftUnknown;
  TParamType FParamType = ptUnknown;
  Variant FData;
  bool FBound = false;
  Integer FSize = 0;
  Integer FPrecision = 0;
  Integer FNumericScale = 0;
};

// The parameters of one command, in the order of their markers.
class TParams : public TCollection {
  VX_CLASS(TParams, TCollection)
 public:
  explicit TParams(TPersistent* AOwner = nullptr);
  ~TParams() override;

  TParam* Items(Integer Index) const { return static_cast<TParam*>(TCollection::Items(Index)); }
  TParam* operator[](Integer Index) const { return Items(Index); }

  // Case-insensitive; the first of that name.
  TParam* FindParam(const String& Value) const;
  // Raises EDatabaseError with SParameterNotFound.
  TParam* ParamByName(const String& Value) const;
  TParam* CreateParam(TFieldType FldType, const String& ParamName, TParamType ParamType);
  // Moves Value into this collection.
  void AddParam(TParam* Value);
  // Takes Value out of this collection; the caller owns it then.
  void RemoveParam(TParam* Value);
  // Each parameter of Value assigns itself to the one of the same name here.
  void AssignValues(TParams* Value);
  bool IsEqual(const TParams* Value) const;
  // The parameters named in the ";"-separated list, in its order; an
  // unknown name raises EDatabaseError and List is left as it was.
  void GetParamList(std::vector<TParam*>& List, const String& ParamNames) const;

  // One name gives its value; several give a Variant array of their values.
  Variant ParamValues(const String& ParamName) const;
  // For several names Value is an array with one element for each, checked
  // before any parameter changes.
  void SetParamValues(const String& ParamName, const Variant& Value);

  // SQL with each ":name" marker outside quotes and comments replaced by
  // "?" and "::" by ":". With DoCreate the list is made anew, one parameter
  // per marker (a repeated name gives one for each position). A name is a
  // run of letters, digits and "_", "$", "#", "." or a quoted name, :"a b".
  String ParseSQL(const String& SQL, bool DoCreate);

  TPersistent* GetOwner() override { return FOwner; }

 private:
  TPersistent* FOwner;
};

// Provider packaging. PackageParams gives a varVariant array with one
// element per parameter of the given types, each an array (Name, Value,
// DataType, ParamType, Size, Precision, NumericScale), custom-typed values
// (BCD, time stamps) as text; Null when no parameter qualifies.
inline const TParamTypes AllParamTypes{ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult};
Variant PackageParams(TParams* Params, TParamTypes Types = AllParamTypes);
// Replaces the parameters of Dest with those of such an array (Null or
// Unassigned leave them). An array that is not of that shape raises
// EVariantInvalidArgError before Dest changes.
void UnpackParams(const Variant& Source, TParams* Dest);

}  // namespace vx
