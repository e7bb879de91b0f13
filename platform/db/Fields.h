#pragma once
// TField and its family: one object per column of a data set, converting the
// record's value to and from the types and texts the controls ask for.
// Values travel between a field and its data set as Variants through
// TDataSet::GetFieldData / SetFieldData; Null means "no value".

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TDataSet;
class TField;
class TFields;
class TObjectField;
class TStream;
class TStrings;
struct TBcd;
struct TSQLTimeStamp;
struct TSQLTimeStampOffset;

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
using TFieldKinds = TSet<TFieldKind, 8>;

// TAlignment is in platform/rtl/Events.h.

enum TProviderFlag { pfInUpdate, pfInWhere, pfInKey, pfHidden };
using TProviderFlags = TSet<TProviderFlag, 8>;

enum TAutoRefreshFlag { arNone, arAutoInc, arDefault };

enum TBlobType : Byte {};

using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const String& Text)>;

// One column of a data set.
template <class C>
class TPublisher;

class TField : public TComponent {
  VX_CLASS(TField, TComponent)
  friend class TPublisher<TField>;  // the stored rules read the raw label and width
 public:
  explicit TField(TComponent* AOwner);
  ~TField() override;
  // Leaves its data set's field list before anyone hears it go, so that a
  // control told of the removal cannot look the field up again by name.
  void BeforeDestruction() override;

  // Binding
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* ADataSet);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  // The name with the names of the parent fields before it ("Address.City");
  // elements of an array field carry their index in their own name ("Phones[0]").
  String FullName() const;
  // The object field (ADT, array, nested data set) this field is a child of.
  // Setting it moves the field from the data set's Fields into the parent's;
  // setting nullptr moves it back.
  TObjectField* ParentField() const { return FParentField; }
  void SetParentField(TObjectField* Value);
  TFieldType DataType() const { return FDataType; }
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Value);
  bool Calculated() const { return FFieldKind == fkCalculated; }
  bool Lookup() const { return FFieldKind == fkLookup; }
  Integer FieldNo() const { return FFieldNo; }
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  // Position in DataSet()->Fields(); setting it reorders the fields.
  Integer Index() const;
  void SetIndex(Integer Value);
  // Slot of the value in the data set's record buffer (data fields: FieldNo - 1,
  // calculated and lookup fields after them); assigned by TDataSet::BindFields.
  Integer Offset() const { return FOffset; }
  virtual bool IsBlob() const { return false; }
  virtual Integer DataSize() const { return FSize; }

  // Presentation
  String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const String& Value);
  String DisplayName() const { return DisplayLabel(); }
  Integer DisplayWidth() const;
  void SetDisplayWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Required() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  // "mask;save;blank" (see MaskUtils.h). A text field shows its value laid
  // out by the mask in Text and DisplayText; setting Text checks it against
  // the mask (EDBEditError) and stores it with the literals when the mask
  // keeps them. An empty text is not checked.
  const String& EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value) { FEditMask = Value; }
  const String& Origin() const { return FOrigin; }
  void SetOrigin(const String& Value) { FOrigin = Value; }
  TProviderFlags ProviderFlags() const { return FProviderFlags; }
  void SetProviderFlags(TProviderFlags Value) { FProviderFlags = Value; }
  TAutoRefreshFlag AutoGenerateValue() const { return FAutoGenerateValue; }
  void SetAutoGenerateValue(TAutoRefreshFlag Value) { FAutoGenerateValue = Value; }
  const String& DefaultExpression() const { return FDefaultExpression; }
  void SetDefaultExpression(const String& Value) { FDefaultExpression = Value; }
  const String& CustomConstraint() const { return FCustomConstraint; }
  void SetCustomConstraint(const String& Value) { FCustomConstraint = Value; }
  const String& ConstraintErrorMessage() const { return FConstraintErrorMessage; }
  void SetConstraintErrorMessage(const String& Value) { FConstraintErrorMessage = Value; }
  // Characters a control may let the user type; empty means any.
  const std::vector<Char>& ValidChars() const { return FValidChars; }
  void SetValidChars(std::vector<Char> Value) { FValidChars = std::move(Value); }
  virtual bool IsValidChar(Char InputChar) const;
  // Asks the controls to focus the control editing this field.
  void FocusControl();

  // Lookup definition
  const String& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& Value) { FKeyFields = Value; }
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* Value);
  const String& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const String& Value) { FLookupKeyFields = Value; }
  const String& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const String& Value) { FLookupResultField = Value; }
  bool LookupCache() const { return FLookupCache; }
  void SetLookupCache(bool Value) { FLookupCache = Value; }
  // Fills the cache of key/result pairs from the lookup data set.
  void RefreshLookupList();
  // The cached pairs (key value, result value).
  const std::vector<std::pair<Variant, Variant>>& LookupList() const { return FLookupList; }
  // The cached result for a key (one value, or an array for several key
  // fields); Null when the list has no such key. Null keys match nothing.
  Variant LookupListValue(const Variant& Key) const;

  // Values
  Variant Value() const { return GetAsVariant(); }
  void SetValue(const Variant& V) { SetAsVariant(V); }
  Variant AsVariant() const { return GetAsVariant(); }
  void SetAsVariant(const Variant& V);
  String AsString() const { return GetAsString(); }
  void SetAsString(const String& V) { SetAsStringImpl(V); }
  String AsWideString() const { return GetAsString(); }
  void SetAsWideString(const String& V) { SetAsStringImpl(V); }
  String AsAnsiString() const { return GetAsString(); }
  void SetAsAnsiString(const String& V) { SetAsStringImpl(V); }
  Integer AsInteger() const { return GetAsInteger(); }
  void SetAsInteger(Integer V) { SetAsIntegerImpl(V); }
  Int64 AsLargeInt() const { return GetAsLargeInt(); }
  void SetAsLargeInt(Int64 V) { SetAsLargeIntImpl(V); }
  Double AsFloat() const { return GetAsFloat(); }
  void SetAsFloat(Double V) { SetAsFloatImpl(V); }
  Currency AsCurrency() const { return GetAsCurrency(); }
  void SetAsCurrency(const Currency& V) { SetAsCurrencyImpl(V); }
  bool AsBoolean() const { return GetAsBoolean(); }
  void SetAsBoolean(bool V) { SetAsBooleanImpl(V); }
  TDateTime AsDateTime() const { return GetAsDateTime(); }
  void SetAsDateTime(TDateTime V) { SetAsDateTimeImpl(V); }
  TBytes AsBytes() const { return GetAsBytes(); }
  void SetAsBytes(const TBytes& V) { SetAsBytesImpl(V); }
  TBcd AsBCD() const;
  void SetAsBCD(const TBcd& V);
  TSQLTimeStamp AsSQLTimeStamp() const;
  void SetAsSQLTimeStamp(const TSQLTimeStamp& V);
  Variant OldValue() const;
  Variant NewValue() const;
  Variant CurValue() const;
  virtual bool IsNull() const;
  virtual void Clear();
  bool CanModify() const;

  // Texts
  String Text() const;
  void SetText(const String& Value);
  String DisplayText() const;

  // Checks a proposed value through OnValidate before it is stored.
  void Validate(const Variant& Proposed);

  // Events
  const TFieldNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TFieldNotifyEvent V) { FOnChange = std::move(V); }
  const TFieldNotifyEvent& OnValidate() const { return FOnValidate; }
  void SetOnValidate(TFieldNotifyEvent V) { FOnValidate = std::move(V); }
  const TFieldGetTextEvent& OnGetText() const { return FOnGetText; }
  void SetOnGetText(TFieldGetTextEvent V) { FOnGetText = std::move(V); }
  const TFieldSetTextEvent& OnSetText() const { return FOnSetText; }
  void SetOnSetText(TFieldSetTextEvent V) { FOnSetText = std::move(V); }

  // Called by the data set after a value changed.
  virtual void Change();
  void Assign(TPersistent* Source) override;

  // Streamed as a child of its data set (or of its object field).
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;

 protected:
  friend class TDataSet;
  friend class TFields;
  friend class TFieldDef;
  friend class TObjectField;

  // The stored value, Null when there is none.
  Variant GetData() const;
  bool GetData(Variant& V) const;
  // The stored value as text, read without a Variant where the data set
  // can; empty and false when there is none.
  bool GetDataString(String& Text) const;
  void SetData(const Variant& V);

  virtual Variant GetAsVariant() const;
  virtual String GetAsString() const;
  virtual Integer GetAsInteger() const;
  virtual Int64 GetAsLargeInt() const;
  virtual Double GetAsFloat() const;
  virtual Currency GetAsCurrency() const;
  virtual bool GetAsBoolean() const;
  virtual TDateTime GetAsDateTime() const;
  virtual TBytes GetAsBytes() const;
  virtual void SetVarValue(const Variant& V);
  // True for a field its data set lets change while browsing (a calculated
  // value the data set keeps beside the record); others need an edit state.
  virtual bool WritableOutsideEditing() { return false; }
  virtual void SetAsStringImpl(const String& V);
  virtual void SetAsIntegerImpl(Integer V);
  virtual void SetAsLargeIntImpl(Int64 V);
  virtual void SetAsFloatImpl(Double V);
  virtual void SetAsCurrencyImpl(const Currency& V);
  virtual void SetAsBooleanImpl(bool V);
  virtual void SetAsDateTimeImpl(TDateTime V);
  virtual void SetAsBytesImpl(const TBytes& V);

  virtual void GetText(String& Text, bool DisplayText) const;
  bool MaskedText(String& Text) const;
  virtual void SetTextImpl(const String& Value) { SetAsStringImpl(Value); }
  virtual Integer DefaultDisplayWidth() const { return FSize; }
  virtual void CheckTypeSize(Integer Value) const;
  void SetDataType(TFieldType Value) { FDataType = Value; }
  void SetFieldNo(Integer Value) { FFieldNo = Value; }
  void SetOffset(Integer Value) { FOffset = Value; }
  void PropertyChanged(bool LayoutAffected);
  [[noreturn]] void AccessError(const char* TypeName) const;
  [[noreturn]] void RangeError(Extended Value, Extended Min, Extended Max) const;
  void CalcLookupValue();
  // The list the field sits in: its parent's, else DS's (null without either).
  TFields* ListOf(TDataSet* DS) const;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetParentComponent(TComponent* AParent) override;
  // Joins the data set or object field it is read under, once its own
  // properties (the field name first of all) are read.
  void ReadState(TReader* Reader) override;

  TAlignment FAlignment = taLeftJustify;

 private:
  TDataSet* FDataSet = nullptr;
  TObjectField* FParentField = nullptr;
  String FFieldName;
  TFieldType FDataType = ftUnknown;
  TFieldKind FFieldKind = fkData;
  Integer FFieldNo = 0;
  Integer FOffset = -1;
  Integer FSize = 0;
  Integer FDisplayWidth = 0;
  String FDisplayLabel;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FRequired = false;
  String FEditMask, FOrigin, FDefaultExpression, FCustomConstraint, FConstraintErrorMessage;
  TProviderFlags FProviderFlags{pfInUpdate, pfInWhere};
  TAutoRefreshFlag FAutoGenerateValue = arNone;
  std::vector<Char> FValidChars;
  String FKeyFields, FLookupKeyFields, FLookupResultField;
  TDataSet* FLookupDataSet = nullptr;
  bool FLookupCache = false;
  std::vector<std::pair<Variant, Variant>> FLookupList;
  // While OnValidate runs, reads see the proposed value.
  const Variant* FValidating = nullptr;
  TFieldNotifyEvent FOnChange, FOnValidate;
  TFieldGetTextEvent FOnGetText;
  TFieldSetTextEvent FOnSetText;
};

using TFieldClass = TClass;

// Text of fixed or variable length; Size is its length in characters.
class TStringField : public TField {
  VX_CLASS(TStringField, TField)
 public:
  explicit TStringField(TComponent* AOwner);
  bool FixedChar() const { return FFixedChar; }
  void SetFixedChar(bool V) { FFixedChar = V; }
  bool Transliterate() const { return FTransliterate; }
  void SetTransliterate(bool V) { FTransliterate = V; }

 protected:
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  Double GetAsFloat() const override;
  bool GetAsBoolean() const override;
  TDateTime GetAsDateTime() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsIntegerImpl(Integer V) override;
  void SetAsLargeIntImpl(Int64 V) override;
  void SetAsFloatImpl(Double V) override;
  void SetAsBooleanImpl(bool V) override;
  void SetAsDateTimeImpl(TDateTime V) override;
  void SetVarValue(const Variant& V) override;
  void CheckTypeSize(Integer Value) const override;

 private:
  bool FFixedChar = false;
  bool FTransliterate = true;
};

class TWideStringField : public TStringField {
  VX_CLASS(TWideStringField, TStringField)
 public:
  explicit TWideStringField(TComponent* AOwner);
};

// A GUID kept as its 38-character text "{xxxxxxxx-...}".
class TGuidField : public TStringField {
  VX_CLASS(TGuidField, TStringField)
 public:
  explicit TGuidField(TComponent* AOwner);

 protected:
  void SetAsStringImpl(const String& V) override;
  void CheckTypeSize(Integer Value) const override;
};

// Base of the number fields: display and edit formats.
class TNumericField : public TField {
  VX_CLASS(TNumericField, TField)
 public:
  explicit TNumericField(TComponent* AOwner);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& V);
  const String& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& V);
  bool IsValidChar(Char InputChar) const override;

 protected:
  String FDisplayFormat, FEditFormat;
};

// Integer fields; MinValue/MaxValue of 0 and 0 mean "the type's range".
class TIntegerField : public TNumericField {
  VX_CLASS(TIntegerField, TNumericField)
 public:
  explicit TIntegerField(TComponent* AOwner);
  Int64 MinValue() const { return FMinValue; }
  void SetMinValue(Int64 V) { FMinValue = V; }
  Int64 MaxValue() const { return FMaxValue; }
  void SetMaxValue(Int64 V) { FMaxValue = V; }

 protected:
  TIntegerField(TComponent* AOwner, TFieldType AType, Int64 AMinRange, Int64 AMaxRange);
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  Double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  bool GetAsBoolean() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsIntegerImpl(Integer V) override;
  void SetAsLargeIntImpl(Int64 V) override;
  void SetAsFloatImpl(Double V) override;
  void SetAsCurrencyImpl(const Currency& V) override;
  void SetAsBooleanImpl(bool V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  Integer DefaultDisplayWidth() const override { return 10; }
  void CheckTypeSize(Integer) const override {}
  void CheckRange(Int64 V) const;
  virtual Variant MakeVariant(Int64 V) const { return Variant(static_cast<Integer>(V)); }

  Int64 FMinRange, FMaxRange;
  Int64 FMinValue = 0, FMaxValue = 0;
};

class TSmallintField : public TIntegerField {
  VX_CLASS(TSmallintField, TIntegerField)
 public:
  explicit TSmallintField(TComponent* AOwner);
 protected:
  Variant MakeVariant(Int64 V) const override { return Variant(static_cast<short>(V)); }
};
class TShortintField : public TIntegerField {
  VX_CLASS(TShortintField, TIntegerField)
 public:
  explicit TShortintField(TComponent* AOwner);
 protected:
  Variant MakeVariant(Int64 V) const override { return Variant(static_cast<signed char>(V)); }
};
class TByteField : public TIntegerField {
  VX_CLASS(TByteField, TIntegerField)
 public:
  explicit TByteField(TComponent* AOwner);
 protected:
  Variant MakeVariant(Int64 V) const override { return Variant(static_cast<unsigned char>(V)); }
};
class TWordField : public TIntegerField {
  VX_CLASS(TWordField, TIntegerField)
 public:
  explicit TWordField(TComponent* AOwner);
 protected:
  Variant MakeVariant(Int64 V) const override { return Variant(static_cast<unsigned short>(V)); }
};
class TLongWordField : public TIntegerField {
  VX_CLASS(TLongWordField, TIntegerField)
 public:
  explicit TLongWordField(TComponent* AOwner);
 protected:
  Variant MakeVariant(Int64 V) const override { return Variant(static_cast<unsigned>(V)); }
};
class TAutoIncField : public TIntegerField {
  VX_CLASS(TAutoIncField, TIntegerField)
 public:
  explicit TAutoIncField(TComponent* AOwner);
};
class TLargeintField : public TIntegerField {
  VX_CLASS(TLargeintField, TIntegerField)
 public:
  explicit TLargeintField(TComponent* AOwner);
 protected:
  Integer DefaultDisplayWidth() const override { return 15; }
  Variant MakeVariant(Int64 V) const override { return Variant(static_cast<long long>(V)); }
};

// Floating point numbers; Currency switches the default texts to money.
class TFloatField : public TNumericField {
  VX_CLASS(TFloatField, TNumericField)
 public:
  explicit TFloatField(TComponent* AOwner);
  bool IsCurrency() const { return FCurrency; }
  void SetCurrency(bool V);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer V);
  Double MinValue() const { return FMinValue; }
  void SetMinValue(Double V) { FMinValue = V; }
  Double MaxValue() const { return FMaxValue; }
  void SetMaxValue(Double V) { FMaxValue = V; }

 protected:
  TFloatField(TComponent* AOwner, TFieldType AType);
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  Double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsIntegerImpl(Integer V) override { SetAsFloatImpl(V); }
  void SetAsLargeIntImpl(Int64 V) override { SetAsFloatImpl(static_cast<Double>(V)); }
  void SetAsFloatImpl(Double V) override;
  void SetAsCurrencyImpl(const Currency& V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  Integer DefaultDisplayWidth() const override { return 10; }
  void CheckTypeSize(Integer) const override {}

  bool FCurrency = false;
  Integer FPrecision = 15;
  Double FMinValue = 0, FMaxValue = 0;
};

class TSingleField : public TFloatField {
  VX_CLASS(TSingleField, TFloatField)
 public:
  explicit TSingleField(TComponent* AOwner);
};
class TExtendedField : public TFloatField {
  VX_CLASS(TExtendedField, TFloatField)
 public:
  explicit TExtendedField(TComponent* AOwner);
};
class TCurrencyField : public TFloatField {
  VX_CLASS(TCurrencyField, TFloatField)
 public:
  explicit TCurrencyField(TComponent* AOwner);
};

// True/False with the texts of DisplayValues ("True;False" by default).
class TBooleanField : public TField {
  VX_CLASS(TBooleanField, TField)
 public:
  explicit TBooleanField(TComponent* AOwner);
  const String& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& Value);

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  bool GetAsBoolean() const override;
  Integer GetAsInteger() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsBooleanImpl(bool V) override;
  void SetAsIntegerImpl(Integer V) override { SetAsBooleanImpl(V != 0); }
  void SetVarValue(const Variant& V) override;
  Integer DefaultDisplayWidth() const override;
  void CheckTypeSize(Integer) const override {}

 private:
  String FDisplayValues;
  String FTextValues[2];  // [False], [True]
};

// Date and time fields; the texts follow DisplayFormat or the format settings.
class TDateTimeField : public TField {
  VX_CLASS(TDateTimeField, TField)
 public:
  explicit TDateTimeField(TComponent* AOwner);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& V);

 protected:
  TDateTimeField(TComponent* AOwner, TFieldType AType);
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  TDateTime GetAsDateTime() const override;
  Double GetAsFloat() const override { return GetAsDateTime(); }
  void SetAsStringImpl(const String& V) override;
  void SetAsDateTimeImpl(TDateTime V) override;
  void SetAsFloatImpl(Double V) override { SetAsDateTimeImpl(V); }
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  Integer DefaultDisplayWidth() const override { return 18; }
  void CheckTypeSize(Integer) const override {}

  String FDisplayFormat;
};
class TDateField : public TDateTimeField {
  VX_CLASS(TDateField, TDateTimeField)
 public:
  explicit TDateField(TComponent* AOwner);
 protected:
  Integer DefaultDisplayWidth() const override { return 10; }
};
class TTimeField : public TDateTimeField {
  VX_CLASS(TTimeField, TDateTimeField)
 public:
  explicit TTimeField(TComponent* AOwner);
 protected:
  Integer DefaultDisplayWidth() const override { return 10; }
};

// A fixed-point number kept as Currency (four decimals at most); Size is
// the number of decimals.
class TBCDField : public TNumericField {
  VX_CLASS(TBCDField, TNumericField)
 public:
  explicit TBCDField(TComponent* AOwner);
  bool IsCurrency() const { return FCurrency; }
  void SetCurrency(bool V);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer V);
  Currency MinValue() const { return FMinValue; }
  void SetMinValue(const Currency& V) { FMinValue = V; }
  Currency MaxValue() const { return FMaxValue; }
  void SetMaxValue(const Currency& V) { FMaxValue = V; }

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  Double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsIntegerImpl(Integer V) override { SetAsCurrencyImpl(Currency(V)); }
  void SetAsLargeIntImpl(Int64 V) override { SetAsCurrencyImpl(Currency::FromInt64(V)); }
  void SetAsFloatImpl(Double V) override;
  void SetAsCurrencyImpl(const Currency& V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  void CheckTypeSize(Integer Value) const override;
  Integer DefaultDisplayWidth() const override { return FPrecision + 2; }

 private:
  bool FCurrency = false;
  Integer FPrecision = 0;
  Currency FMinValue, FMaxValue;
};

// An exact decimal of up to 64 digits; Size is the scale.
class TFMTBCDField : public TNumericField {
  VX_CLASS(TFMTBCDField, TNumericField)
 public:
  explicit TFMTBCDField(TComponent* AOwner);
  bool IsCurrency() const { return FCurrency; }
  void SetCurrency(bool V);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer V);

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  Double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsIntegerImpl(Integer V) override;
  void SetAsLargeIntImpl(Int64 V) override;
  void SetAsFloatImpl(Double V) override;
  void SetAsCurrencyImpl(const Currency& V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  void CheckTypeSize(Integer Value) const override;
  Integer DefaultDisplayWidth() const override { return FPrecision + 2; }

 private:
  friend class TField;
  void StoreBcd(const TBcd& V);
  TBcd GetBcd() const;
  bool FCurrency = false;
  Integer FPrecision = 15;
};

// A date and time kept as a TSQLTimeStamp.
class TSQLTimeStampField : public TField {
  VX_CLASS(TSQLTimeStampField, TField)
 public:
  explicit TSQLTimeStampField(TComponent* AOwner);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& V);

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  TDateTime GetAsDateTime() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsDateTimeImpl(TDateTime V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  Integer DefaultDisplayWidth() const override { return 20; }
  void CheckTypeSize(Integer) const override {}

 private:
  String FDisplayFormat;
};

// A date and time with the offset of its time zone, kept as a
// TSQLTimeStampOffset. Its text is the local time as TSQLTimeStampField
// writes it, then the offset ("+05:30"); a text without offset reads as UTC.
// As a date and time it is the local time, the offset dropped.
class TSQLTimeStampOffsetField : public TField {
  VX_CLASS(TSQLTimeStampOffsetField, TField)
 public:
  explicit TSQLTimeStampOffsetField(TComponent* AOwner);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& V);
  // A zero stamp when the field is Null. Setting checks the date, the time
  // and the offset (EDatabaseError or EConvertError).
  TSQLTimeStampOffset AsSQLTimeStampOffset() const;
  void SetAsSQLTimeStampOffset(const TSQLTimeStampOffset& V);

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  TDateTime GetAsDateTime() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsDateTimeImpl(TDateTime V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  Integer DefaultDisplayWidth() const override { return 27; }
  void CheckTypeSize(Integer) const override {}

 private:
  String FDisplayFormat;
};

// Raw bytes of fixed (TBytesField) or variable (TVarBytesField) length.
class TBinaryField : public TField {
  VX_CLASS(TBinaryField, TField)
 public:
  explicit TBinaryField(TComponent* AOwner);
 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  TBytes GetAsBytes() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsBytesImpl(const TBytes& V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  void CheckTypeSize(Integer Value) const override;
};
class TBytesField : public TBinaryField {
  VX_CLASS(TBytesField, TBinaryField)
 public:
  explicit TBytesField(TComponent* AOwner);
};
class TVarBytesField : public TBinaryField {
  VX_CLASS(TVarBytesField, TBinaryField)
 public:
  explicit TVarBytesField(TComponent* AOwner);
};

// Large values kept whole; the data set stores them as byte strings.
class TBlobField : public TField {
  VX_CLASS(TBlobField, TField)
 public:
  explicit TBlobField(TComponent* AOwner);
  bool IsBlob() const override { return true; }
  TFieldType BlobType() const { return DataType(); }
  void SetBlobType(TFieldType Value);
  Integer BlobSize() const;
  bool Modified() const { return FModified; }
  void SetModified(bool V) { FModified = V; }
  bool GraphicHeader() const { return FGraphicHeader; }
  void SetGraphicHeader(bool V) { FGraphicHeader = V; }
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;
  void Clear() override;
  // Takes the bytes of another blob field, the text of a string list, or
  // what an IStreamPersist object (a graphic) saves; anything else as any
  // field does. A failing save changes nothing.
  void Assign(TPersistent* Source) override;

 protected:
  TBlobField(TComponent* AOwner, TFieldType AType);
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  TBytes GetAsBytes() const override;
  void SetAsStringImpl(const String& V) override;
  void SetAsBytesImpl(const TBytes& V) override;
  void SetVarValue(const Variant& V) override;
  void GetText(String& Text, bool DisplayText) const override;
  void CheckTypeSize(Integer Value) const override;

 private:
  bool FModified = false;
  bool FGraphicHeader = true;
};
class TMemoField : public TBlobField {
  VX_CLASS(TMemoField, TBlobField)
 public:
  explicit TMemoField(TComponent* AOwner);
 protected:
  TMemoField(TComponent* AOwner, TFieldType AType) : TBlobField(AOwner, AType) {}
  void GetText(String& Text, bool DisplayText) const override;
};
class TWideMemoField : public TMemoField {
  VX_CLASS(TWideMemoField, TMemoField)
 public:
  explicit TWideMemoField(TComponent* AOwner);
};
class TGraphicField : public TBlobField {
  VX_CLASS(TGraphicField, TBlobField)
 public:
  explicit TGraphicField(TComponent* AOwner);
};

// Holds any Variant.
class TVariantField : public TField {
  VX_CLASS(TVariantField, TField)
 public:
  explicit TVariantField(TComponent* AOwner);
 protected:
  String GetAsString() const override;
  Integer GetAsInteger() const override { return GetData().AsInteger(); }
  Int64 GetAsLargeInt() const override { return GetData().AsInt64(); }
  Double GetAsFloat() const override { return GetData().AsDouble(); }
  bool GetAsBoolean() const override { return GetData().AsBoolean(); }
  TDateTime GetAsDateTime() const override { return GetData().AsDateTime(); }
  void SetAsStringImpl(const String& V) override { SetVarValue(V); }
  void SetAsIntegerImpl(Integer V) override { SetVarValue(V); }
  void SetAsLargeIntImpl(Int64 V) override { SetVarValue(static_cast<long long>(V)); }
  void SetAsFloatImpl(Double V) override { SetVarValue(V); }
  void SetAsBooleanImpl(bool V) override { SetVarValue(V); }
  void SetAsDateTimeImpl(TDateTime V) override { SetVarValue(VarFromDateTime(V)); }
  void SetVarValue(const Variant& V) override;
  void CheckTypeSize(Integer) const override {}
};

// A summary value (SUM, COUNT...) over the records of a data set, kept by
// whoever maintains the data set's aggregates; lives in AggFields.
class TAggregateField : public TField {
  VX_CLASS(TAggregateField, TField)
 public:
  explicit TAggregateField(TComponent* AOwner);
  const String& Expression() const { return FExpression; }
  void SetExpression(const String& Value);
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  Integer GroupingLevel() const { return FGroupingLevel; }
  void SetGroupingLevel(Integer Value) { FGroupingLevel = Value; }
  const String& IndexName() const { return FIndexName; }
  void SetIndexName(const String& Value) { FIndexName = Value; }
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  bool IsCurrency() const { return FCurrency; }
  void SetCurrency(bool Value) { FCurrency = Value; }
  // The aggregate object computing the value, owned elsewhere.
  TObject* Handle() const { return FHandle; }
  void SetHandle(TObject* Value) { FHandle = Value; }
  // The result type the expression gives, and the value itself.
  TFieldType ResultType() const { return FResultType; }
  void SetResultType(TFieldType Value) { FResultType = Value; }
  void SetAggregateValue(const Variant& Value);
  // The value last handed to SetAggregateValue.
  const Variant& AggregateValue() const { return FValue; }
  bool IsNull() const override { return VarIsNull(GetAsVariant()); }

 protected:
  // The value comes from the data set (GetAggregateValue).
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  Double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  void GetText(String& Text, bool DisplayText) const override;
  void CheckTypeSize(Integer) const override {}

 private:
  void DefinitionChanged();
  String FExpression, FIndexName, FDisplayFormat;
  bool FActive = false;
  bool FCurrency = false;
  Integer FGroupingLevel = 0;
  TObject* FHandle = nullptr;
  TFieldType FResultType = ftUnknown;
  Variant FValue = Null();
};

// The fields of a data set, in display order. Does not own persistent fields;
// the data set frees the ones it made itself.
class TFields : public TObject {
  VX_CLASS(TFields, TObject)
 public:
  explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  ~TFields() override;
  TFields(const TFields&) = delete;
  TFields& operator=(const TFields&) = delete;

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TField* Fields(Integer Index) const;
  TField* operator[](Integer Index) const { return Fields(Index); }
  TDataSet* DataSet() const { return FDataSet; }
  void Add(TField* Field);
  void Remove(TField* Field);
  void Clear();
  Integer IndexOf(const TField* Field) const;
  TField* FindField(const String& FieldName) const;
  TField* FieldByName(const String& FieldName) const;
  TField* FieldByNumber(Integer FieldNo) const;
  void GetFieldNames(TStrings* List) const;
  void CheckFieldName(const String& FieldName) const;
  void SetFieldIndex(TField* Field, Integer Value);
  std::vector<TField*>::const_iterator begin() const { return FList.begin(); }
  std::vector<TField*>::const_iterator end() const { return FList.end(); }

 private:
  friend class TObjectField;
  void Changed();
  TDataSet* FDataSet;
  std::vector<TField*> FList;
};

// A field made of child fields (Fields), its value a Variant array of the
// children's values. The children belong to it: those without an owner die
// with it.
class TObjectField : public TField {
  VX_CLASS(TObjectField, TField)
 public:
  ~TObjectField() override;
  TFields* Fields() const { return FFields.get(); }
  Integer FieldCount() const { return FFields->Count(); }
  Variant FieldValues(Integer Index) const;
  void SetFieldValues(Integer Index, const Variant& Value);
  // The server's name of the object type.
  const String& ObjectType() const { return FObjectType; }
  void SetObjectType(const String& Value) { FObjectType = Value; }
  bool UnNamed() const { return FUnNamed; }
  void SetUnNamed(bool Value) { FUnNamed = Value; }
  bool IsNull() const override;
  void Clear() override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

 protected:
  TObjectField(TComponent* AOwner, TFieldType AType);
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetVarValue(const Variant& V) override;
  void CheckTypeSize(Integer Value) const override;
  Integer DefaultDisplayWidth() const override { return 10; }

 private:
  friend class TField;
  friend class TFields;
  friend void FollowParent(TField* Field);
  // Children follow the data set of their parent.
  void UpdateChildDataSet();
  std::unique_ptr<TFields> FFields;
  String FObjectType;
  bool FUnNamed = false;
};

// A structured value (an abstract data type) of named children.
class TADTField : public TObjectField {
  VX_CLASS(TADTField, TObjectField)
 public:
  explicit TADTField(TComponent* AOwner);
};

// A fixed number (Size) of elements of one type, named "Name[0]", "Name[1]"...
class TArrayField : public TObjectField {
  VX_CLASS(TArrayField, TObjectField)
 public:
  explicit TArrayField(TComponent* AOwner);
};

// A column holding a whole data set per record; NestedDataSet shows the rows
// of the parent's current record. The field stores them as a Variant array
// of rows, each a Variant array of the nested data set's values.
class TDataSetField : public TObjectField {
  VX_CLASS(TDataSetField, TObjectField)
 public:
  explicit TDataSetField(TComponent* AOwner);
  ~TDataSetField() override;
  // The nested data set; made by the parent data set the first time it is
  // asked for when none was assigned (TDataSet::CreateNestedDataSet). One
  // made so without an owner belongs to the field.
  TDataSet* NestedDataSet() const;
  bool IncludeObjectField() const { return FIncludeObjectField; }
  void SetIncludeObjectField(bool Value);
  // The stored rows, not children, make the value.
  bool IsNull() const override { return TField::IsNull(); }
  void Clear() override { SetData(Null()); }

 protected:
  TDataSetField(TComponent* AOwner, TFieldType AType);
  Variant GetAsVariant() const override { return GetData(); }
  String GetAsString() const override;
  void SetVarValue(const Variant& V) override { SetData(V); }

 private:
  friend class TDataSet;
  void AssignNestedDataSet(TDataSet* Value);
  TDataSet* FNestedDataSet = nullptr;
  // The data set that lists FNestedDataSet among its nested ones.
  TDataSet* FNestedParent = nullptr;
  // The nested data set made for this field, which dies with it.
  std::unique_ptr<TDataSet> FOwnedDataSet;
  bool FIncludeObjectField = false;
};

// A reference to a row of another table (ReferenceTableName); its value is
// the reference data as stored.
class TReferenceField : public TDataSetField {
  VX_CLASS(TReferenceField, TDataSetField)
 public:
  explicit TReferenceField(TComponent* AOwner);
  const String& ReferenceTableName() const { return FReferenceTableName; }
  void SetReferenceTableName(const String& Value) { FReferenceTableName = Value; }
  void Assign(TPersistent* Source) override;

 protected:
  String GetAsString() const override;

 private:
  String FReferenceTableName;
};

// Every field of a data set in one flat list, the children of object fields
// after their parent; found by full name. Built from Fields when asked for.
class TFieldList : public TObject {
  VX_CLASS(TFieldList, TObject)
 public:
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TField* Fields(Integer Index) const;
  TField* operator[](Integer Index) const { return Fields(Index); }
  TField* Find(const String& FullName) const;
  TField* FieldByName(const String& FullName) const;
  Integer IndexOf(const TField* Field) const;
  std::vector<TField*>::const_iterator begin() const { return FList.begin(); }
  std::vector<TField*>::const_iterator end() const { return FList.end(); }

 private:
  friend class TDataSet;
  void Populate(const TFields* Fields);
  TDataSet* FDataSet = nullptr;
  std::vector<TField*> FList;
};

// The field class the framework makes for a field type (nullptr when none).
TFieldClass DefaultFieldClass(TFieldType DataType);

// The field classes that design tools offer for new persistent fields (the
// fields editor's new-field dialog lists them), in registration order, each
// class once. A package registers its own field classes when it loads and
// takes them out again when it unloads. A class that is nil or no TField
// raises EDatabaseError ("RegisterFields: FieldClass is nil", "RegisterFields:
// TFoo is not a field class") and nothing of the call is registered.
void RegisterFields(const std::vector<TFieldClass>& FieldClasses);
// Takes the classes out of the list; classes not in it are ignored.
void UnRegisterFields(const std::vector<TFieldClass>& FieldClasses);
std::vector<TFieldClass> RegisteredFieldClasses();

// Bytes as a one-dimensional Variant array of varByte, and back. The reverse
// also takes text (its bytes) and raises EVariantNotAnArrayError otherwise.
Variant BytesToVarArray(const TBytes& Bytes);
bool VarIsByteArray(const Variant& V);
TBytes VarByteArrayOrTextToBytes(const Variant& V);

}  // namespace vx
