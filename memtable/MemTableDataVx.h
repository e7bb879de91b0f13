#pragma once
// The record store of an in-memory table: its structure (an ordered list of
// typed data fields), its records with current, old and pre-edit values, the
// records list with the cached-updates change log, the unique key indexes,
// and the component stream that saves all of it.
//
// Ownership: a record store owns its structures, its records list and its
// counter. A records list owns its attached records (and the deleted ones
// waiting to be released); a record made by NewRecord belongs to its creator
// until AddRecord, InsertRecord or FetchRecord takes it, which is why those
// take an owning pointer. Every other call hands out plain pointers that stay
// valid until the record is deleted, cancelled or the list is cleared.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TField;
class TFieldDef;
class TFieldDefs;
class TFields;
class TReader;
class TWriter;
class TStream;

class TMemTableDataVx;
class TMTDataStructVx;
class TMTDataFieldVx;
class TMemoryRecordVx;
class TRecordsListVx;
class TRecordsListNotificatorVx;
class TMTIndexesVx;
class TMTIndexVx;
class TUpdateErrorVx;
class TRecordsConversion;

using TIntArray = std::vector<Integer>;

// ---------------------------------------------------------------------------
// Values

// The values of one record, one per data field in structure order. Copies
// share the array (a change through one is seen through all), as the
// record's old values share the pre-edit copy they were taken from; Copy
// makes an independent array. The values live in one allocation.
class TRecDataValues {
 public:
  TRecDataValues() noexcept = default;
  // Count values, each Null.
  explicit TRecDataValues(Integer Count);
  TRecDataValues(const TRecDataValues& Other) noexcept : FData(Other.FData) { AddRef(); }
  TRecDataValues(TRecDataValues&& Other) noexcept : FData(Other.FData) { Other.FData = nullptr; }
  TRecDataValues& operator=(const TRecDataValues& Other) noexcept;
  TRecDataValues& operator=(TRecDataValues&& Other) noexcept;
  ~TRecDataValues() { Release(); }

  Integer Length() const { return FData ? FData->Count : 0; }
  bool IsEmpty() const { return Length() == 0; }
  // Unchecked: the caller keeps Index inside 0 .. Length() - 1.
  Variant& operator[](Integer Index) { return Values()[Index]; }
  const Variant& operator[](Integer Index) const { return Values()[Index]; }
  // An independent array with the same values.
  TRecDataValues Copy() const;
  // Empties this reference (the array lives on in other copies).
  void Clear() noexcept { Release(); }
  bool SameArray(const TRecDataValues& Other) const { return FData == Other.FData; }
  // The first value (null for an empty array); the rest follow it.
  Variant* Begin() const { return FData ? Values() : nullptr; }
  // Whether another reference holds the same array.
  bool Shared() const { return FData && FData->Refs > 1; }

 private:
  struct THeader {
    std::size_t Refs;
    Integer Count;
  };
  Variant* Values() const { return reinterpret_cast<Variant*>(reinterpret_cast<char*>(FData) + sizeof(THeader)); }
  void AddRef() noexcept {
    if (FData) ++FData->Refs;
  }
  void Release() noexcept;
  THeader* FData = nullptr;
};

// A record's current values, read in place. Valid while the record lives
// and its structure stays; a value written meanwhile is seen through it.
class TRecDataValuesView {
 public:
  TRecDataValuesView() noexcept = default;
  TRecDataValuesView(const Variant* AValues, Integer ACount) noexcept : FValues(AValues), FCount(ACount) {}
  Integer Length() const { return FCount; }
  bool IsEmpty() const { return FCount == 0; }
  // Unchecked: the caller keeps Index inside 0 .. Length() - 1.
  const Variant& operator[](Integer Index) const { return FValues[Index]; }
  const Variant* begin() const { return FValues; }
  const Variant* end() const { return FValues + FCount; }

 private:
  const Variant* FValues = nullptr;
  Integer FCount = 0;
};

// A stream holds a value its field cannot hold (a date past the calendar).
inline constexpr const char* SFieldValueOutOfRangeVx = "Value of field '%s' is out of range";

// The variant type code of a one-dimensional array of bytes, and of Unicode text.
extern const TVarType VarArrayOfBytesVarType;
extern const TVarType WideStringVarType;

// The record store's value cast lives apart from foundation's DataVarCast,
// whose rules differ.
namespace memtabledata {
// Dest := Source cast to VarType as stored values are: Null and Unassigned
// stay, varVariant takes Source as it is, a byte array cast to varString
// becomes the text of its bytes, anything else takes the platform's cast
// (whose conversion errors propagate; Dest is then unchanged).
void DataVarCast(Variant& Dest, const Variant& Source, TVarType VarType);
}  // namespace memtabledata

// The variant type in which values of a framework field type are held.
TVarType FieldTypeToVarDataType(TFieldType DataType);

// The error of a record whose apply failed; owns the exception. Made from a
// caught exception it keeps that object (of its own class) alive; copies
// share it.
class TUpdateErrorVx : public TPersistent {
  VX_CLASS(TUpdateErrorVx, TPersistent)
 public:
  explicit TUpdateErrorVx(std::unique_ptr<Exception> AException) : FException(std::move(AException)) {}
  // From std::current_exception() of a caught Exception; another exception
  // is kept as an Exception with its text.
  explicit TUpdateErrorVx(std::exception_ptr AException);
  TUpdateErrorVx(const TUpdateErrorVx& Other);
  Exception* ExceptionObject() const { return FException ? FException.get() : FCaught; }
  // The kept exception, to raise again (null for an error made from an object).
  std::exception_ptr ExceptionPtr() const { return FCaughtPtr; }

 private:
  std::unique_ptr<Exception> FException;
  std::exception_ptr FCaughtPtr;
  Exception* FCaught = nullptr;
};

// ---------------------------------------------------------------------------
// Data fields

// One column of a record store: name, framework type, size and the display
// properties handed to framework fields. Owned by the structure that made it.
class TMTDataFieldVx : public TComponent {
  VX_CLASS(TMTDataFieldVx, TComponent)
 public:
  explicit TMTDataFieldVx(TComponent* AOwner);
  ~TMTDataFieldVx() override;

  TMTDataStructVx* DataStruct() const { return FDataStruct; }
  // Leaves the current structure and joins AStruct (none: stays detached).
  void SetDataStruct(TMTDataStructVx* AStruct);
  TFieldType DataType() const { return GetDataType(); }
  Integer Size() const { return GetSize(); }
  Integer Index() const { return GetIndex(); }
  Int64 FieldId() const { return FFieldId; }
  const String& GUID() const { return FGUID; }
  TVarType VarDataType() const { return FVarDataType; }
  bool Calculated() const { return FCalculated; }
  void SetCalculated(bool Value);

  virtual Integer DefaultSize() const { return 0; }
  virtual TAlignment DefaultAlignment() const { return taLeftJustify; }
  virtual String DefValueForDefaultExpression() const { return String(); }
  virtual String DefaultDisplayLabel() const { return Name(); }
  virtual Integer DefaultDisplayWidth() const { return 50; }
  virtual String DefaultEditMask() const { return String(); }
  virtual bool DefaultRequired() const { return false; }
  virtual bool DefaultVisible() const { return true; }
  virtual TAlignment GetAlignment() const { return FAlignment; }
  virtual bool GetAutoIncrement() const { return FAutoIncrement; }
  virtual TFieldType GetDataType() const { return ftUnknown; }
  virtual String GetDefaultExpression() const { return FDefaultExpression; }
  virtual Integer GetDefaultWidth() const { return 10; }
  virtual String GetDisplayLabel() const { return FDisplayLabel; }
  virtual Integer GetDisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : GetDefaultWidth(); }
  virtual String GetEditMask() const { return FEditMask; }
  virtual String GetFieldName() const { return FFieldName; }
  virtual bool GetReadOnly() const { return FReadOnly; }
  virtual bool GetRequired() const { return FRequired; }
  virtual Integer GetSize() const { return FSize; }
  virtual bool GetVisible() const { return FVisible; }
  virtual void SetAlignment(TAlignment Value);
  virtual void SetAutoIncrement(bool Value);
  virtual void SetDefaultExpression(const String& Value);
  virtual void SetDisplayLabel(const String& Value);
  virtual void SetDisplayWidth(Integer Value);
  virtual void SetEditMask(const String& Value);
  virtual void SetReadOnly(bool Value);
  virtual void SetRequired(bool Value);
  virtual void SetVisible(bool Value);
  // An empty or duplicate name raises (the structure's CheckFieldName).
  virtual void SetFieldName(const String& Value);
  // Raises EDatabaseError "Invalid field size" for a class without variable size.
  virtual void SetSize(Integer Value);
  virtual bool CanDinaSize() const { return false; }
  virtual TVarType GetVarDataType() const { return FieldTypeToVarDataType(GetDataType()); }
  // Sets the kind from a framework type; the base raises.
  virtual void AssignDataType(TFieldType DataType);
  // Display properties from and to a framework field.
  virtual void AssignProps(TField* Field);
  virtual void AssignPropsTo(TField* Field);
  // One value of this field in a component stream.
  virtual void WriteDataToWriter(const Variant& Value, TWriter* Writer);
  virtual void ReadDataFromReader(Variant& Value, TReader* Reader);

  void Assign(TPersistent* Source) override;
  Integer GetIndex() const;
  // Moves the field inside its structure; always announces the change.
  void SetIndex(Integer Value);
  void PropertyChanged();
  void CheckInactive();
  // The component name for a field name: letters, digits and underscores of
  // it, numbered from 2 on when another field of the structure has it.
  String CreateUniqueName(const String& AFieldName);
  bool IsDisplayWidthStored() const { return FDisplayWidth > 0; }
  String GetName() const { return Name(); }

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;

 protected:
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;
  // Stores the cached variant type again after the kind changed.
  void RefreshVarDataType() { FVarDataType = GetVarDataType(); }
  // Raises EReadError when Value, read from Source in a stream, lies outside
  // what the field holds.
  void CheckReadValue(const Variant& Value, const Variant& Source) const;
  // Size written directly, without the variable-size check.
  void SetSizeDirect(Integer Value) { FSize = Value; }

 private:
  friend class TMTDataStructVx;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoIncrement = false;
  TMTDataStructVx* FDataStruct = nullptr;
  String FDefaultExpression;
  String FDisplayLabel;
  Integer FDisplayWidth = 0;
  String FEditMask;
  Int64 FFieldId = 0;
  String FFieldName;
  String FGUID;
  bool FReadOnly = false;
  bool FRequired = false;
  Integer FSize = 0;
  bool FVisible = true;
  bool FCalculated = false;
  TVarType FVarDataType = varEmpty;
};

using TMTDataFieldClassVx = TClass;

enum TStringDataFieldTypesVx {
  fdtStringVx,
  fdtFixedCharVx,
  fdtWideStringVx,
  fdtGuidVx,
  fdtFixedWideCharVx,
  fdtOraIntervalVx
};
enum TNumericDataFieldTypesVx {
  fdtSmallintVx,
  fdtIntegerVx,
  fdtWordVx,
  fdtFloatVx,
  fdtCurrencyVx,
  fdtBCDVx,
  fdtAutoIncVx,
  fdtLargeintVx,
  fdtFMTBcdVx,
  fdtLongWordVx,
  fdtShortintVx,
  fdtByteVx,
  fdtExtendedVx,
  fdtSingleVx
};
enum TDateTimeDataFieldTypesVx { fdtDateVx, fdtTimeVx, fdtDateTimeVx };
enum TInterfaceDataFieldTypesVx { fdtInterfaceVx, fdtIDispatchVx };
enum TVariantDataFieldTypesVx { fdtVariant, fdtBytes, fdtVarBytes };
enum TSQLTimeStampDataFieldTypesVx { fdtTimeStampVx, fdtOraTimeStampVx, fdtTimeStampOffsetVx };

// The framework type of each kind.
extern const TFieldType StringDataFieldsToFields[6];
extern const TFieldType NumericDataFieldsToFields[14];
extern const TFieldType DateTimeDataFieldsToFields[3];
extern const TFieldType InterfaceDataFieldsToFields[2];
extern const TFieldType VariantDataFieldsToFields[3];
extern const TFieldType SQLTimeStampDataFieldsToFields[3];

// Text columns; Size counts characters.
class TMTStringDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTStringDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTStringDataFieldVx(TComponent* AOwner);
  TStringDataFieldTypesVx StringDataType() const { return FStringDataType; }
  void SetStringDataType(TStringDataFieldTypesVx Value);
  bool FixedChar() const { return FFixedChar; }
  void SetFixedChar(bool Value) { FFixedChar = Value; }
  bool Transliterate() const { return FTransliterate; }
  void SetTransliterate(bool Value) { FTransliterate = Value; }

  void Assign(TPersistent* Source) override;
  Integer DefaultSize() const override { return FStringDataType == fdtGuidVx ? 38 : 20; }
  TFieldType GetDataType() const override { return StringDataFieldsToFields[FStringDataType]; }
  Integer GetDefaultWidth() const override { return GetSize() < 100 ? GetSize() : 100; }
  bool CanDinaSize() const override { return true; }
  void AssignDataType(TFieldType DataType) override;
  void AssignProps(TField* Field) override;
  void AssignPropsTo(TField* Field) override;

 private:
  bool FFixedChar = false;
  bool FTransliterate = false;
  TStringDataFieldTypesVx FStringDataType = fdtStringVx;
};

// Integer, floating-point, currency and BCD columns; Size is the BCD scale.
class TMTNumericDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTNumericDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTNumericDataFieldVx(TComponent* AOwner);
  TNumericDataFieldTypesVx NumericDataType() const { return FNumericDataType; }
  void SetNumericDataType(TNumericDataFieldTypesVx Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  const String& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& Value);
  bool IsCurrency() const { return FCurrency; }
  void SetCurrency(bool Value);
  Double MaxValue() const { return FMaxValue; }
  void SetMaxValue(Double Value);
  Double MinValue() const { return FMinValue; }
  void SetMinValue(Double Value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value);
  Integer GetScale() const { return GetSize(); }
  void SetScale(Integer Value) { SetSize(Value); }
  bool IsScaleStored() const { return CanDinaSize(); }

  void Assign(TPersistent* Source) override;
  Integer DefaultSize() const override { return CanDinaSize() ? 4 : 0; }
  TAlignment DefaultAlignment() const override { return taRightJustify; }
  TFieldType GetDataType() const override { return NumericDataFieldsToFields[FNumericDataType]; }
  Integer GetDefaultWidth() const override;
  bool CanDinaSize() const override {
    return FNumericDataType == fdtBCDVx || FNumericDataType == fdtFMTBcdVx;
  }
  void AssignDataType(TFieldType DataType) override;
  void AssignProps(TField* Field) override;
  void AssignPropsTo(TField* Field) override;

 private:
  String FDisplayFormat;
  String FEditFormat;
  bool FCurrency = false;
  Double FMaxValue = 0;
  Double FMinValue = 0;
  Integer FPrecision = 0;
  TNumericDataFieldTypesVx FNumericDataType = fdtSmallintVx;
};

class TMTDateTimeDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTDateTimeDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTDateTimeDataFieldVx(TComponent* AOwner);
  TDateTimeDataFieldTypesVx DateTimeDataType() const { return FDateTimeDataType; }
  void SetDateTimeDataType(TDateTimeDataFieldTypesVx Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }

  void Assign(TPersistent* Source) override;
  TFieldType GetDataType() const override { return DateTimeDataFieldsToFields[FDateTimeDataType]; }
  Integer GetDefaultWidth() const override { return 18; }
  void AssignDataType(TFieldType DataType) override;
  void AssignProps(TField* Field) override;
  void AssignPropsTo(TField* Field) override;

 private:
  String FDisplayFormat;
  TDateTimeDataFieldTypesVx FDateTimeDataType = fdtDateVx;
};

// Binary and long-text columns of the framework's blob types.
class TMTBlobDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTBlobDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTBlobDataFieldVx(TComponent* AOwner);
  TFieldType BlobType() const { return FBlobType; }
  void SetBlobType(TFieldType Value);
  bool GraphicHeader() const { return FGraphicHeader; }
  void SetGraphicHeader(bool Value);
  bool Transliterate() const { return FTransliterate; }
  void SetTransliterate(bool Value);

  void Assign(TPersistent* Source) override;
  TFieldType GetDataType() const override { return FBlobType; }
  void AssignDataType(TFieldType DataType) override;
  void AssignProps(TField* Field) override;
  void AssignPropsTo(TField* Field) override;

 private:
  bool FGraphicHeader = true;
  bool FTransliterate = false;
  TFieldType FBlobType = ftBlob;
};

class TMTBooleanDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTBooleanDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTBooleanDataFieldVx(TComponent* AOwner);
  const String& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& Value) { FDisplayValues = Value; }

  void Assign(TPersistent* Source) override;
  TFieldType GetDataType() const override { return ftBoolean; }
  Integer GetDefaultWidth() const override;
  void AssignDataType(TFieldType) override {}
  void AssignProps(TField* Field) override;
  void AssignPropsTo(TField* Field) override;

 private:
  String FDisplayValues;
};

class TMTInterfaceDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTInterfaceDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTInterfaceDataFieldVx(TComponent* AOwner);
  TInterfaceDataFieldTypesVx InterfaceDataType() const { return FInterfaceDataType; }
  void SetInterfaceDataType(TInterfaceDataFieldTypesVx Value);

  TFieldType GetDataType() const override { return InterfaceDataFieldsToFields[FInterfaceDataType]; }
  void AssignDataType(TFieldType DataType) override;

 private:
  TInterfaceDataFieldTypesVx FInterfaceDataType = fdtInterfaceVx;
};

class TMTVariantDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTVariantDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTVariantDataFieldVx(TComponent* AOwner);
  TVariantDataFieldTypesVx VariantDataType() const { return FVariantDataType; }
  void SetVariantDataType(TVariantDataFieldTypesVx Value);
  // Every variable size is written, so that a field reads back as it was.
  bool IsSizeStored() const { return CanDinaSize(); }

  TFieldType GetDataType() const override { return VariantDataFieldsToFields[FVariantDataType]; }
  Integer GetDefaultWidth() const override { return 15; }
  bool CanDinaSize() const override { return FVariantDataType != fdtVariant; }
  void AssignDataType(TFieldType DataType) override;

 private:
  TVariantDataFieldTypesVx FVariantDataType = fdtVariant;
};

// A column holding references to objects (as interface variants).
class TMTRefObjectFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTRefObjectFieldVx, TMTDataFieldVx)
 public:
  explicit TMTRefObjectFieldVx(TComponent* AOwner);
  TFieldType GetDataType() const override { return ftUnknown; }
  bool CanDinaSize() const override { return true; }
  TVarType GetVarDataType() const override { return varUnknown; }
  void AssignDataType(TFieldType DataType) override;
};

class TMTSQLTimeStampDataFieldVx : public TMTDataFieldVx {
  VX_CLASS(TMTSQLTimeStampDataFieldVx, TMTDataFieldVx)
 public:
  explicit TMTSQLTimeStampDataFieldVx(TComponent* AOwner);
  TSQLTimeStampDataFieldTypesVx SQLTimeStampDataFieldType() const { return FSQLTimeStampDataFieldType; }
  void SetSQLTimeStampDataFieldType(TSQLTimeStampDataFieldTypesVx Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }

  void Assign(TPersistent* Source) override;
  TFieldType GetDataType() const override { return SQLTimeStampDataFieldsToFields[FSQLTimeStampDataFieldType]; }
  void AssignDataType(TFieldType DataType) override;
  void AssignProps(TField* Field) override;
  void AssignPropsTo(TField* Field) override;

 private:
  String FDisplayFormat;
  TSQLTimeStampDataFieldTypesVx FSQLTimeStampDataFieldType = fdtTimeStampVx;
};

// The data-field class for a framework field type; null for the types
// without one (ftCursor, ftADT, ftArray, ...).
TMTDataFieldClassVx DefaultDataFieldClasses(TFieldType DataType);

// Builds the data field for a framework field when a data-set features
// object is registered for its data set; answers null to leave it to
// BuildAndCopyDataFieldForField. Installed by the in-memory table's features
// unit, empty until then. Made on first use and never destroyed, so the
// start-up order of the units does not matter.
using TBuildMTDataFieldForFieldProcVx = std::function<TMTDataFieldVx*(TMTDataStructVx* Struct, TField* Field)>;
TBuildMTDataFieldForFieldProcVx& BuildMTDataFieldForFieldHookVx();

// ---------------------------------------------------------------------------
// Structure

// The columns of a record store, in order. Owns its fields; tells its record
// store of every change (once per outermost BeginUpdate/EndUpdate bracket).
class TMTDataStructVx : public TComponent {
  VX_CLASS(TMTDataStructVx, TComponent)
 public:
  // AMemTableData owns the structure; none for a free-standing copy.
  explicit TMTDataStructVx(TMemTableDataVx* AMemTableData);
  ~TMTDataStructVx() override;

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // Raises EListError for a position outside the list.
  TMTDataFieldVx* DataFields(Integer Index) const;
  TMemTableDataVx* MemTableData() const { return FMemTableData; }
  const TNotifyEvent& OnStructChanged() const { return FOnStructChanged; }
  void SetOnStructChanged(TNotifyEvent Value) { FOnStructChanged = std::move(Value); }
  bool IsStructChanged() const { return FStructChanged; }

  void Clear();
  TMTDataFieldVx* CreateField(TMTDataFieldClassVx FieldClass);
  template <class T>
  T* CreateField() {
    return static_cast<T*>(CreateField(T::StaticClass()));
  }
  void InsertField(TMTDataFieldVx* Field);
  // Takes the field out without freeing it; the caller owns it then.
  void RemoveField(TMTDataFieldVx* Field);
  TMTDataFieldVx* ChangeFieldType(const String& FieldName, TMTDataFieldClassVx FieldClass);
  void CheckFieldName(const String& FieldName);
  TMTDataFieldVx* FindField(const String& FieldName) const;
  TMTDataFieldVx* FindFieldByGIUD(const String& GUID) const;
  TMTDataFieldVx* FieldByName(const String& FieldName) const;
  Integer FieldIndex(const String& FieldName) const;
  TIntArray FieldsIndex(const String& FieldNames) const;
  void GetFieldList(std::vector<TMTDataFieldVx*>* List, const String& FieldNames) const;

  void BuildStructFromFieldDefs(TFieldDefs* FieldDefs);
  TMTDataFieldVx* BuildDataFieldForFieldDef(TFieldDef* FieldDef);
  TMTDataFieldVx* BuildDataFieldForDef(const String& FieldName, TFieldType DataType, Integer Size, Integer Precision);
  TMTDataFieldVx* BuildDataFieldForField(TField* Field);
  TMTDataFieldVx* BuildAndCopyDataFieldForField(TField* Field);
  void BuildStructFromFields(TFields* Fields);
  void BuildFieldDefsFromStruct(TFieldDefs* FieldDefs);

  void Assign(TPersistent* Source) override;
  // A free-standing copy with the same fields (and GUIDs); the caller owns it.
  std::unique_ptr<TMTDataStructVx> GetCopy();
  std::unique_ptr<TMTDataStructVx> BeginRestructure() { return GetCopy(); }
  // Applies the copy when Apply; the copy is freed in every case.
  void EndRestructure(std::unique_ptr<TMTDataStructVx> Copy, bool Apply);
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate(bool Changed);
  void FieldPropertyChanged();
  void StructChanged();
  void ClearStructChanged() { FStructChanged = false; }
  // Converts the stored records to the layout of NewStruct: every record is
  // converted first, and only when all conversions succeeded do the records
  // take their new values (a failing cast raises and changes nothing).
  void ConvertRecordsData(TMTDataStructVx* NewStruct);

  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override { return this; }

 private:
  friend class TMTDataFieldVx;
  void ClearFields();
  void DestroyTableOrClear();
  std::vector<TMTDataFieldVx*> FList;
  TMemTableDataVx* FMemTableData = nullptr;
  Int64 FNextFieldId = 0;
  bool FStructChanged = false;
  TNotifyEvent FOnStructChanged;
  Integer FUpdateCount = 0;
};

// ---------------------------------------------------------------------------
// Records

enum TRecordEditStateVx { resBrowseVx, resEditVx, resInsertVx, resEditForRefresh };
enum TDataValueVersionVx {
  dvvOldValueVx,
  dvvCurValueVx,
  dvvEditValueVx,
  dvvValueVx,
  dvvOldestValue,
  dvvRefreshValue
};

// One row of a record store: current values, the old values of a cached
// change, the pre-edit copy of an edit, its edit state and log status.
//
// The current values live in the record's own allocation, right after it
// (one allocation per record); the rarer parts (old values, pre-edit copy,
// update error, change-log slot) live in a block made when first needed and
// freed once nothing is left in it. Values whose count no longer matches the
// record's slots (the structure changed) are held in that block instead.
class TMemoryRecordVx : public TPersistent {
  VX_CLASS(TMemoryRecordVx, TPersistent)
 public:
  ~TMemoryRecordVx() override;
  TMemoryRecordVx(const TMemoryRecordVx&) = delete;
  TMemoryRecordVx& operator=(const TMemoryRecordVx&) = delete;
  // Records are made by their records list only (NewRecord), with room for their values.
  static void operator delete(void* P) { ::operator delete(P); }
  static void* operator new(std::size_t) = delete;

  Integer Index() const { return FIndex; }
  bool Attached() const { return FIndex != -1; }
  inline TMTDataStructVx* DataStruct() const;
  // Never reused within the records list that made the record.
  UInt64 HashCode() const { return FHashCode; }
  // The current values, in place.
  TRecDataValuesView Data() const { return TRecDataValuesView(Values(), ValueCount()); }
  const TRecDataValues& OldData() const { return FExtras ? FExtras->OldData : NoValues(); }
  TRecordsListVx* RecordsList() const { return FRecordsList; }
  TUpdateErrorVx* UpdateError() const { return FExtras ? FExtras->UpdateError.get() : nullptr; }
  void SetUpdateError(std::unique_ptr<TUpdateErrorVx> Value);
  Integer UpdateIndex() const { return FExtras ? FExtras->UpdateIndex : -1; }
  void SetUpdateIndex(Integer Value);
  TUpdateStatus UpdateStatus() const { return static_cast<TUpdateStatus>(FUpdateStatus); }
  void SetUpdateStatus(TUpdateStatus Value);
  TRecordEditStateVx EditState() const { return static_cast<TRecordEditStateVx>(FEditState); }
  bool EditChanged() const { return FEditChanged != 0; }
  bool IsEditing() const { return FExtras && !FExtras->TmpOldRecValue.IsEmpty(); }

  void Edit();
  void EditForRefresh();
  // Posts an edit of an attached record. A new (detached) record is posted
  // through the overload that takes it, which hands it to its records list.
  void Post();
  static Integer Post(std::unique_ptr<TMemoryRecordVx>&& Rec);
  // Cancels an edit. A new record is cancelled (freed) through the overload.
  void Cancel();
  static void Cancel(std::unique_ptr<TMemoryRecordVx>&& Rec);
  void MergeChanges() { InernalMergeChanges(true); }
  void InernalMergeChanges(bool FreeDeleted);
  void RevertRecord();
  void RefreshRecord(const TMemoryRecordVx* Source);
  // Moves the record inside its records list.
  void SetIndex(Integer Value);

  Variant GetDataValue(Integer FieldIndex, TDataValueVersionVx Version) const;
  void SetDataValue(Integer FieldIndex, TDataValueVersionVx Version, const Variant& Value);
  Variant GetDataValues(const String& FieldNames, TDataValueVersionVx Version) const;
  void SetDataValues(const String& FieldNames, TDataValueVersionVx Version, const Variant& Value);
  Variant GetDataIndexValues(const TIntArray& FieldIndexes, TDataValueVersionVx Version) const;
  void SetDataIndexValues(const TIntArray& FieldIndexes, TDataValueVersionVx Version, const Variant& Value);
  Variant Value(Integer FieldIndex, TDataValueVersionVx Version) const { return GetDataValue(FieldIndex, Version); }

  // The values as one list of a component stream.
  void ReadData(TReader* Reader);
  void WriteData(TWriter* Writer);

 private:
  friend class TRecordsListVx;
  friend class TRecordsConversion;
  struct TExtrasVx {
    TRecDataValues OldData;
    TRecDataValues TmpOldRecValue;
    // The current values while their count differs from the record's slots.
    TRecDataValues Apart;
    std::unique_ptr<TUpdateErrorVx> UpdateError;
    Integer UpdateIndex = -1;
  };
  TMemoryRecordVx(TRecordsListVx* ARecordsList, UInt64 AHashCode, Integer ASlots);
  // A record and its Slots values in one block.
  static TMemoryRecordVx* Make(TRecordsListVx* ARecordsList, UInt64 AHashCode, Integer Slots);
  static const TRecDataValues& NoValues();
  Variant* Slots() const {
    return reinterpret_cast<Variant*>(reinterpret_cast<char*>(const_cast<TMemoryRecordVx*>(this)) +
                                      sizeof(TMemoryRecordVx));
  }
  Variant* Values() const { return FApart ? FExtras->Apart.Begin() : Slots(); }
  Integer ValueCount() const { return FApart ? FExtras->Apart.Length() : FSlots; }
  // The current values as an independent array.
  TRecDataValues CopyValues() const;
  // The current values become those of Source (moved when no one else holds them).
  void AssignValues(TRecDataValues Source);
  TExtrasVx& Extras();
  // Frees the rarer parts' block once nothing is left in it.
  void DropUnusedExtras() noexcept;
  Variant* ValuesFor(Integer FieldIndex, TDataValueVersionVx Version) const;

  // A million records hold a million of these: the id, the three states and
  // whether the values live apart share one word (ids never reach 2^56).
  TRecordsListVx* FRecordsList = nullptr;
  UInt64 FHashCode : 56 = 0;
  UInt64 FEditState : 2 = resInsertVx;
  UInt64 FUpdateStatus : 2 = usUnmodified;
  UInt64 FEditChanged : 1 = false;
  UInt64 FApart : 1 = false;
  Integer FIndex = -1;
  // The values made with the record, in its own allocation.
  Integer FSlots = 0;
  std::unique_ptr<TExtrasVx> FExtras;
};

// ---------------------------------------------------------------------------
// Columns

// Typed copies of the current values of a records list, by position, for
// passes that read a few fields of every record (a filter deciding many
// records at once) without reaching the records themselves. Each position
// has its record's update status (NoRecord for an empty slot); a number
// column holds each Integer or Double value as a double and NaN for any
// other value (Null, a NaN, a text, a date), which a reader then takes
// from the record; a text column holds the first bytes and the address of
// each narrow or wide text, no address for any other value.
//
// Owned by its records list, which keeps it exact: a value or a status
// written updates its record's row, and a record inserted, deleted or
// moved ends the valid rows at its position. Prepare reads the rows past
// that from the records again; until then only Rows() rows may be read.
// A column is made when first asked for and lives until a pass wants other
// columns (see WantOnly) or the structure changes.
class TRecordColumnsVx {
 public:
  static constexpr Byte NoRecord = 0xFF;
  enum TKind : Byte { ckNumber, ckText };
  // One text value.
  struct TText {
    // The text's first bytes, zeros past its end.
    char Prefix[8];
    // The text's address (its Variant's own string), with bit 0 set for
    // UTF-16 text; zero for a value that is no text.
    std::uintptr_t Bits;
    const String* Text() const { return reinterpret_cast<const String*>(Bits & ~std::uintptr_t(1)); }
    bool Wide() const { return (Bits & 1) != 0; }
  };

  // The positions whose rows are current (0 .. Rows() - 1).
  std::size_t Rows() const { return FValid; }
  // Makes the column of Field of that kind (if new, every row is read again
  // by the next Prepare).
  void Want(Integer Field, TKind Kind);
  // The columns one pass reads: those of Fields (with their kinds) are
  // made, every other one is dropped, so that the columns of a filter
  // taken away do not stay.
  void WantOnly(const std::vector<std::pair<Integer, TKind>>& Fields);
  // Reads the rows of List's positions past Rows(): afterwards every
  // position is current.
  void Prepare(const TRecordsListVx& List);
  // Per position: the record's update status, or NoRecord.
  const Byte* Statuses() const { return FStatuses.Data(); }
  // The column of Field, null when it was not made.
  const double* Numbers(Integer Field) const;
  const TText* Texts(Integer Field) const;

  // What the records list tells: the rows from Pos on no longer hold.
  void Truncate(std::size_t Pos) { FValid = std::min(FValid, Pos); }
  // Rec at Pos has new values or a new status.
  void RowWritten(std::size_t Pos, const TMemoryRecordVx* Rec) {
    if (Pos < FValid) ReadRow(Pos, Rec);
  }

 private:
  // Rows written once each: a new row is not cleared first (a million of
  // them would be written twice), and a longer list grows the room by a
  // quarter, so that records appended one by one are not copied each time.
  template <class T>
  class TRows {
   public:
    T* Data() const { return FData.get(); }
    T& operator[](std::size_t I) { return FData[I]; }
    // Room for Count rows, the first Keep of them kept.
    void Resize(std::size_t Count, std::size_t Keep) {
      if (Count > FRoom || Count < FRoom / 2) {
        const std::size_t Room = Count > FRoom && FRoom > 0 ? std::max(Count, FRoom + FRoom / 4) : Count;
        std::unique_ptr<T[]> New = std::make_unique_for_overwrite<T[]>(Room);
        std::copy(FData.get(), FData.get() + std::min(Keep, Count), New.get());
        FData = std::move(New);
        FRoom = Room;
      }
    }

   private:
    std::unique_ptr<T[]> FData;
    std::size_t FRoom = 0;
  };
  struct TColumn {
    Integer Field;
    TKind Kind;
    TRows<double> Numbers;
    TRows<TText> Texts;
  };
  void ReadRow(std::size_t Pos, const TMemoryRecordVx* Rec);
  const TColumn* Find(Integer Field, TKind Kind) const;
  std::vector<TColumn> FColumns;
  TRows<Byte> FStatuses;
  // The rows there is room for.
  std::size_t FCount = 0;
  std::size_t FValid = 0;
  // The structure's field count when the rows were read.
  Integer FFieldCount = 0;
};

// ---------------------------------------------------------------------------
// Records list

enum TRecordsListNotification {
  rlnRecAddingVx,
  rlnRecAddedVx,
  rlnRecChangingVx,
  rlnRecChangedVx,
  rlnRecDeletingVx,
  rlnRecDeletedVx,
  rlnListChangingVx,
  rlnListChangedVx,
  rlnRecMarkingForDelVx,
  rlnRecMarkedForDelVx
};

struct TRecordsRangeVx {
  Integer LowIndex = 0;
  Integer HighIndex = 0;
};

// Orders two records for SortData (negative, zero, positive).
using TCompareRecords = std::function<Integer(TMemoryRecordVx* Rec1, TMemoryRecordVx* Rec2, TObject* ParamSort)>;

// The records of a record store in order, with the change log of cached
// updates. Every change is announced to the key indexes, then to the
// store's listeners; nothing is announced while BeginUpdate is open.
class TRecordsListVx : public TComponent {
  VX_CLASS(TRecordsListVx, TComponent)
 public:
  // AOwner must be the record store (else an Exception with its class
  // name); the store holds and frees the list, which has no component owner.
  explicit TRecordsListVx(TComponent* AOwner);
  ~TRecordsListVx() override;

  bool CachedUpdates() const { return FCachedUpdates; }
  void SetCachedUpdates(bool Value) { FCachedUpdates = Value; }
  Integer Count() const { return static_cast<Integer>(FRecList.size()); }
  TMTDataStructVx* DataStruct() const;
  // The change log: records with a logged change; merged slots are null.
  const std::vector<TMemoryRecordVx*>& DeltaList() const { return FDeltaList; }
  Integer DeletedCount() const { return static_cast<Integer>(FDeletedList.size()); }
  TMTIndexesVx* Indexes() const { return FIndexes.get(); }
  TMemTableDataVx* MemTableData() const { return FMemTableData; }
  Integer RecValCount() const;
  // The record at a position (null for a slot left empty by a merge);
  // EListError outside the list.
  TMemoryRecordVx* Rec(Integer Index) const;
  // Rec without the check, for passes over every position (0 .. Count() - 1).
  TMemoryRecordVx* RecAt(std::size_t Index) const { return FRecList[Index].get(); }
  Variant GetValue(Integer Index, Integer FieldIndex) const;
  void SetValue(Integer Index, Integer FieldIndex, const Variant& Value);

  // A detached record with one Null value per field.
  std::unique_ptr<TMemoryRecordVx> NewRecord();
  // The list takes the record when the call returns; when the call raises
  // (a duplicate key, a failing apply) the caller keeps it.
  Integer AddRecord(std::unique_ptr<TMemoryRecordVx>&& Rec);
  void InsertRecord(Integer Index, std::unique_ptr<TMemoryRecordVx>&& Rec);
  Integer FetchRecord(std::unique_ptr<TMemoryRecordVx>&& Rec);
  void DeleteRecord(Integer Index);
  void DeleteRecords(const std::vector<TRecordsRangeVx>& Ranges);
  void PersistDeleteRecord(Integer Index);
  void PersistDeleteRecords(const std::vector<TRecordsRangeVx>& Ranges);
  void PersistRemoveRecord(Integer Index);
  void DeleteRecordNilPos(Integer Index);
  // Takes the record out without freeing it; the caller owns it then.
  std::unique_ptr<TMemoryRecordVx> Delete(Integer Index);
  void Move(Integer CurIndex, Integer NewIndex);
  // The record's position, or -1 when it is not in this list.
  Integer IndexOf(const TMemoryRecordVx* Rec) const;
  void InitRecord(TRecDataValues& Values) const;
  void Clear();
  void SortData(const TCompareRecords& Compare, TObject* ParamSort);
  UInt64 NewHashCode() { return FNewHashCode++; }
  void RevertRecord(Integer Index);
  void RefreshRecord(Integer Index, const TMemoryRecordVx* Source);
  bool HasCachedChanges() const { return !FDeltaList.empty(); }
  void CancelUpdates();
  void MergeChangeLog();
  void PackRecList();
  void CleanupChangedRecs();
  void FreeDeletedRecords();
  void ApplyUpdateFor(TMemoryRecordVx* Rec, TUpdateStatus Status);
  void ApplyUpdates(TMemTableDataVx* AMemTableData);
  void ReIndexRecs(Integer FromIndex, Integer ToIndex);
  // Swaps two slots without renumbering or notification.
  void RecListExchange(Integer Index1, Integer Index2);
  void CheckForDestroyRecord(const TMemoryRecordVx* Rec) const;
  void SetAutoIncValue(TMemoryRecordVx* Rec);
  bool IsEmpty() const { return FRecList.empty(); }
  Integer UpdateCount() const { return FUpdateCount; }
  // Puts ARec in the place of the record at Index and hands that record
  // back; it leaves the change log. Listeners are told of a delete at Index,
  // then of an add there. When the new record is refused (a duplicate key,
  // a listener's veto) the old one is back in place and the caller keeps
  // ARec. Nothing is applied to a database.
  std::unique_ptr<TMemoryRecordVx> SetRec(Integer Index, std::unique_ptr<TMemoryRecordVx>&& ARec);
  // Typed copies of the current values by position (see TRecordColumnsVx),
  // made on first use and kept exact from then on.
  TRecordColumnsVx& Columns();
  // Drops the columns (their fields may have changed).
  void DropColumns() { FColumns.reset(); }

  virtual void Notify(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);
  virtual void RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex);
  virtual void BeginUpdate() { ++FUpdateCount; }
  virtual void EndUpdate();
  virtual void QuickSort(Integer L, Integer R, const TCompareRecords& Compare, TObject* ParamSort);

  // The records as the "Data" property of a component stream.
  void ReadData(TReader* Reader);
  void WriteData(TWriter* Writer);

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  friend class TMemoryRecordVx;
  Integer AddInsertRecord(std::unique_ptr<TMemoryRecordVx>&& Rec, Integer Index, bool Append, bool Fetch);
  void CheckIndex(Integer Index) const;
  // Appends Rec to the change log.
  void LogRecord(TMemoryRecordVx* Rec);
  void ClearDeltaSlot(TMemoryRecordVx* Rec);
  // Frees a record that has left every list.
  void FreeRecord(std::unique_ptr<TMemoryRecordVx> Rec) const;
  // The columns' side of every change: the rows from Pos on moved, or
  // Rec's values or status were written.
  void RowsMoved(Integer Pos) {
    if (FColumns) FColumns->Truncate(Pos < 0 ? 0 : static_cast<std::size_t>(Pos));
  }
  void ValuesWritten(const TMemoryRecordVx* Rec);

  // Sorting by keys computed once per record.
 public:
  // Orders the records by Keys, one number per current position whose order
  // is the wanted one (no two equal); then as SortData. Keys of another
  // length raise EListError and change nothing.
  void SortDataByKeys(const std::vector<UInt64>& Keys);

 private:
  // The distinct short texts of each text column (up to a limit), so that
  // a repeated value shares one copy of its text instead of holding its own.
  struct TSharedTextVx {
    TVarType SourceType = varEmpty;
    TVarType TargetType = varEmpty;
    Variant Value;
  };
  // Dest := Source cast to Target, as DataVarCast; a text cast before from
  // the same text and types gives the value kept then.
  void StoreText(Integer FieldIndex, Variant& Dest, const Variant& Source, TVarType Target);
  std::vector<std::unordered_map<String, TSharedTextVx>> FSharedTexts;

  bool FCachedUpdates = false;
  std::vector<std::unique_ptr<TMemoryRecordVx>> FDeletedList;
  std::vector<TMemoryRecordVx*> FDeltaList;
  std::unique_ptr<TMTIndexesVx> FIndexes;
  TMemTableDataVx* FMemTableData = nullptr;
  UInt64 FNewHashCode = 1;
  std::vector<std::unique_ptr<TMemoryRecordVx>> FRecList;
  Integer FUpdateCount = 0;
  std::unique_ptr<TRecordColumnsVx> FColumns;
};

// The positions 0 .. Count - 1 in the order of their keys (Keys[0 ..
// Count - 1], no two equal), by a radix sort over the keys' significant
// bits: what a sort by keys computed once per record ends with.
std::vector<std::uint32_t> OrderByKeys(const UInt64* Keys, std::size_t Count);

// Whether the two lists would be written as the same "Data" property.
bool RecordsListDataEqual(TRecordsListVx* List1, TRecordsListVx* List2);

// What a listener can join: a record store or a records view.
class IRecordsListNotificatorHostVx {
 public:
  virtual void AddNotificator(TRecordsListNotificatorVx* Notificator) = 0;
  virtual void RemoveNotificator(TRecordsListNotificatorVx* Notificator) = 0;

 protected:
  ~IRecordsListNotificatorHostVx() = default;
};

using TRecordsListNotificatorDataEventVx =
    std::function<void(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action)>;
using TRecordsListApplyUpdatesEventVx = std::function<void(TMemTableDataVx* AMemTableData)>;
using TRecordsListFetchRecordsEventVx = std::function<Integer(Integer Count)>;
using TRecordsListRecordMovedEventVx = std::function<void(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex)>;

// The base of everything that listens to a record store (or a records view).
class TRecordsListNotificatorVx : public TComponent {
  VX_CLASS(TRecordsListNotificatorVx, TComponent)
 public:
  explicit TRecordsListNotificatorVx(TComponent* AOwner);
  ~TRecordsListNotificatorVx() override;

  TComponent* DataObject() const { return FDataObject; }
  void SetDataObject(TComponent* Value);
  TMemTableDataVx* MemTableData() const { return FMemTableData; }
  void SetMemTableData(TMemTableDataVx* Value);

  const TRecordsListNotificatorDataEventVx& OnAfterDataEvent() const { return FOnAfterDataEvent; }
  void SetOnAfterDataEvent(TRecordsListNotificatorDataEventVx Value) { FOnAfterDataEvent = std::move(Value); }
  const TRecordsListNotificatorDataEventVx& OnDataEvent() const { return FOnDataEvent; }
  void SetOnDataEvent(TRecordsListNotificatorDataEventVx Value) { FOnDataEvent = std::move(Value); }
  const TRecordsListApplyUpdatesEventVx& OnApplyUpdates() const { return FOnApplyUpdates; }
  void SetOnApplyUpdates(TRecordsListApplyUpdatesEventVx Value) { FOnApplyUpdates = std::move(Value); }
  const TRecordsListApplyUpdatesEventVx& OnStructChanged() const { return FOnStructChanged; }
  void SetOnStructChanged(TRecordsListApplyUpdatesEventVx Value) { FOnStructChanged = std::move(Value); }
  const TRecordsListFetchRecordsEventVx& OnFetchRecords() const { return FOnFetchRecords; }
  void SetOnFetchRecords(TRecordsListFetchRecordsEventVx Value) { FOnFetchRecords = std::move(Value); }
  const TRecordsListRecordMovedEventVx& OnRecordMoved() const { return FOnRecordMoved; }
  void SetOnRecordMoved(TRecordsListRecordMovedEventVx Value) { FOnRecordMoved = std::move(Value); }

  virtual Integer FetchRecords(Integer Count);
  virtual void AfterDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);
  virtual void DataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);
  virtual void RecordAdded(TMemoryRecordVx*, Integer) {}
  virtual void RecordChanged(TMemoryRecordVx*, Integer) {}
  virtual void RecordDeleted(TMemoryRecordVx*, Integer) {}
  virtual void RecordListChanged() {}
  virtual void RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex);
  virtual void StructChanged(TMemTableDataVx* AMemTableData);
  void ApplyUpdates(TMemTableDataVx* AMemTableData);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void Join(TComponent* Value);
  void Leave(TComponent* Old);
  TMemTableDataVx* FMemTableData = nullptr;
  TRecordsListNotificatorDataEventVx FOnAfterDataEvent;
  TRecordsListNotificatorDataEventVx FOnDataEvent;
  TRecordsListApplyUpdatesEventVx FOnApplyUpdates;
  TRecordsListApplyUpdatesEventVx FOnStructChanged;
  TRecordsListFetchRecordsEventVx FOnFetchRecords;
  TRecordsListRecordMovedEventVx FOnRecordMoved;
  TComponent* FDataObject = nullptr;
};

// ---------------------------------------------------------------------------
// Record store

// The auto-increment counter: InitValue, then InitValue + Step, ...
class TAutoIncrementVx : public TPersistent {
  VX_CLASS(TAutoIncrementVx, TPersistent)
 public:
  TAutoIncrementVx() { Reset(); }
  Integer Step() const { return FStep; }
  void SetStep(Integer Value) { FStep = Value; }
  Integer InitValue() const { return FInitValue; }
  void SetInitValue(Integer Value);
  Integer CurValue() const { return FCurValue; }
  void SetCurValue(Integer Value) { FCurValue = Value; }
  Integer Promote();
  void Reset() { FCurValue = FInitValue; }
  void Assign(TPersistent* Source) override;

 private:
  Integer FStep = -1;
  Integer FInitValue = -1;
  Integer FCurValue = -1;
};

using TMemoryRecordEventVx = std::function<void(TMemoryRecordVx* Rec, std::vector<Variant>& Values)>;

// The data of one in-memory table: structure, records list, counter and the
// listeners it tells about every change. Saved as a component stream.
class TMemTableDataVx : public TComponent, public IRecordsListNotificatorHostVx {
  VX_CLASS(TMemTableDataVx, TComponent)
 public:
  explicit TMemTableDataVx(TComponent* AOwner);
  ~TMemTableDataVx() override;

  TAutoIncrementVx* AutoIncrement() { return GetAutoIncrement(); }
  TMTDataStructVx* DataStruct() const { return GetDataStruct(); }
  TRecordsListVx* RecordsList() const { return GetRecordsList(); }
  bool IsEmpty() const;
  bool StoreStructInStream() const { return FStoreStructInStream; }
  void SetStoreStructInStream(bool Value) { FStoreStructInStream = Value; }
  bool StoreRecordsInStream() const { return FStoreRecordsInStream; }
  void SetStoreRecordsInStream(bool Value) { FStoreRecordsInStream = Value; }
  const TMemoryRecordEventVx& OnFieldCalculation() const { return FOnFieldCalculation; }
  // Recomputes the calculated fields of every record.
  void SetOnFieldCalculation(TMemoryRecordEventVx Value);
  bool RestructMode() const { return FRestructMode; }
  const TIntArray& IncFieldIndexes() const { return FIncFieldIndexes; }
  Integer NotificatorCount() const { return static_cast<Integer>(FNotificators.size()); }

  virtual std::unique_ptr<TRecordsListVx> CreateRecordsList();
  virtual TAutoIncrementVx* GetAutoIncrement() { return FAutoIncrement.get(); }
  virtual TMTDataStructVx* GetDataStruct() const { return FDataStruct; }
  virtual TRecordsListVx* GetRecordsList() const { return FRecordsList.get(); }
  void AddNotificator(TRecordsListNotificatorVx* Notificator) override;
  void RemoveNotificator(TRecordsListNotificatorVx* Notificator) override;
  virtual void ApplyUpdates(TMemTableDataVx* AMemTableData);
  virtual void CheckInactive() {}
  virtual void Notify(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);
  virtual void RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex);
  virtual void SetAutoIncrement(TAutoIncrementVx* Value);
  virtual void SetAutoIncValue(TMemoryRecordVx* Rec);
  virtual void StructChanged();
  virtual TMTDataStructVx* BeginRestruct();
  virtual Integer FetchRecords(Integer Count);
  virtual void CancelRestruct();
  // Leaves the live structure as it is.
  virtual void CommitRestruct();
  virtual void DestroyTable();
  virtual void ResetRecords();

  void UpdateCalculatedField(TMemoryRecordVx* Rec);
  bool CheckApplyUpdatesConsumers() const;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  // Reads the structure and the records list into the existing objects;
  // under the structure only the data-field classes are made, and any other
  // class named in the stream raises EReadError before it is created.
  void ReadState(TReader* Reader) override;

 private:
  std::unique_ptr<TAutoIncrementVx> FAutoIncrement;
  TMTDataStructVx* FDataStruct = nullptr;
  TIntArray FIncFieldIndexes;
  TMTDataStructVx* FNewDataStruct = nullptr;
  std::vector<TRecordsListNotificatorVx*> FNotificators;
  std::unique_ptr<TRecordsListVx> FRecordsList;
  bool FRestructMode = false;
  bool FStoreStructInStream = false;
  bool FStoreRecordsInStream = false;
  TMemoryRecordEventVx FOnFieldCalculation;
};

// A temporary store on another one's structure; it carries single changes
// to the apply handlers when cached updates are off.
class TMemTableDataShadowVx : public TMemTableDataVx {
  VX_CLASS(TMemTableDataShadowVx, TMemTableDataVx)
 public:
  explicit TMemTableDataShadowVx(TMemTableDataVx* AMasterTable);
  TMemTableDataVx* MasterTable() const { return FMasterTable; }
  TMTDataStructVx* GetDataStruct() const override;
  void SetAutoIncValue(TMemoryRecordVx*) override {}

 private:
  TMemTableDataVx* FMasterTable;
};

// ---------------------------------------------------------------------------
// Stream values

// "2024-03-05T14:07:09.250-05:30"; no fraction for 0 milliseconds, no offset
// for a zero offset.
String EncodeISO8601Time(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Minute, Integer Second,
                         Integer Milliseconds, Integer OffsetHour, Integer OffsetMinute);
String VarSQLTimeStampToISO8601(const Variant& Value);
String VarSQLTimeStampOffsetToISO8601(const Variant& Value);
// Reads the text by fixed positions; date parts that are no integers raise EConvertError.
void DecodeISO8601DateTime(const String& Text, Integer& Year, Integer& Month, Integer& Day, Integer& Hour,
                           Integer& Minute, Integer& Second, Integer& Milliseconds, Integer& OffsetHour,
                           Integer& OffsetMinute);
Variant ISO8601ToVarSQLTimeStamp(const String& Text);
Variant ISO8601ToVarSQLTimeStampOffset(const String& Text);
// The bytes of a byte array or of a one-byte text; any other value raises.
TBytes VarToVarBytes(const Variant& Value);
// Bytes stored as a value of VarType; other types leave Value as it was.
void VarBytesToVar(const TBytes& Bytes, Variant& Value, TVarType VarType);

// ---------------------------------------------------------------------------
// Unique indexes

// One entry of a key index: a record's key and its records-list position.
struct TIndexItemVx {
  Variant Value;
  Integer RecIndex = 0;
};

// A key index of a records list: its entries sorted by key. Unique and
// primary indexes refuse a duplicate key before it enters the list.
class TMTIndexVx : public TCollectionItem {
  VX_CLASS(TMTIndexVx, TCollectionItem)
 public:
  using TCreateArg = TCollection;
  explicit TMTIndexVx(TCollection* Collection);
  // A stand-alone index over a records list, owned by its creator.
  static std::unique_ptr<TMTIndexVx> CreateApart(TRecordsListVx* ARecordsList);
  ~TMTIndexVx() override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  const String& Fields() const { return FFields; }
  void SetFields(const String& Value);
  bool Primary() const { return FPrimary; }
  void SetPrimary(bool Value);
  bool Unique() const { return FUnique; }
  void SetUnique(bool Value);
  Integer Count() const { return static_cast<Integer>(FRecList.size()); }
  const TIndexItemVx& Items(Integer Index) const;
  const Variant& KeyValue(Integer Index) const { return Items(Index).Value; }
  void SetKeyValue(Integer Index, const Variant& Value);
  TRecordsListVx* RecordsList() const;

  void RebuildIndex();
  void ClearIndex() { FRecList.clear(); }
  void CheckUnique();
  void QuickSort(Integer L, Integer R);
  bool FindKeyValueIndex(const Variant& Value, Integer& Index) const;
  bool FindRecordIndexByKey(const Variant& Value, Integer& Index) const;
  void FillMatchedKeyList(const Variant& Value, std::vector<const TIndexItemVx*>& List) const;
  void FillMatchedRecsList(const Variant& Value, std::vector<TMemoryRecordVx*>& List) const;
  void RLDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);

  virtual void RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex);
  virtual void InsertIndexItemForValue(Integer Index, const Variant& Value, Integer RecIndex);

 private:
  bool Maintained() const { return FActive && !FFields.empty(); }
  bool Enforced() const { return FUnique || FPrimary; }
  Variant KeyOf(const TMemoryRecordVx* Rec, TDataValueVersionVx Version) const;
  // The entry for the record at RecIndex among those whose key is Key; -1 when none.
  Integer FindEntry(const Variant& Key, Integer RecIndex) const;
  [[noreturn]] void RaiseViolation(const Variant& Key) const;
  void ShiftPositions(Integer FromRecIndex, Integer Delta);

  bool FActive = false;
  String FFields;
  Variant FOldValue;
  bool FPrimary = false;
  std::vector<TIndexItemVx> FRecList;
  TRecordsListVx* FRecordsList = nullptr;
  bool FUnique = false;
};

// The key indexes of a records list.
class TMTIndexesVx : public TCollection {
  VX_CLASS(TMTIndexesVx, TCollection)
 public:
  explicit TMTIndexesVx(TRecordsListVx* ARecList);
  TMTIndexVx* Add() { return static_cast<TMTIndexVx*>(TCollection::Add()); }
  TMTIndexVx* Items(Integer Index) const { return static_cast<TMTIndexVx*>(TCollection::Items(Index)); }
  TRecordsListVx* RecList() const { return FRecList; }
  TMTIndexVx* GetIndexForFields(const String& Fields) const;
  void RLDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action);
  void UpdateIndexes();
  virtual void RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex);

 private:
  TRecordsListVx* FRecList;
};

// A duplicate key in a unique or primary index.
class EUniqueKeyViolationVx : public EDatabaseError {
  VX_CLASS(EUniqueKeyViolationVx, EDatabaseError)
 public:
  EUniqueKeyViolationVx(const String& Msg, const String& AFieldNames, const Variant& AValue)
      : EDatabaseError(Msg), FieldNames(AFieldNames), Value(AValue) {}
  String FieldNames;
  Variant Value;
};

inline TMTDataStructVx* TMemoryRecordVx::DataStruct() const { return FRecordsList->MemTableData()->GetDataStruct(); }

// ---------------------------------------------------------------------------
// Class registration (run by the unit's start-up and shut-down).

void RegisterMemTableClasses();
void UnregisterMemTableClasses();

}  // namespace vx
