// DBAxisGridsVx: the unit routines that are not about painting, the special
// row of a bar's drop-down list, and the unit's start-up and shut-down.

#include <cmath>
#include <typeinfo>

#include "axisgrid/DBAxisGridsVx.h"

#include "platform/db/Fields.h"
#include "platform/rtl/ProcessEnd.h"
#include "platform/vcl/Forms.h"

namespace vx {

VX_IMPLEMENT_CLASS(TAxisBarSpecRowVx)

// ---------------------------------------------------------------------------
// Field value routines

namespace {

constexpr Double MinIntegerAsFloat = -2147483648.0;
constexpr Double MaxIntegerAsFloat = 2147483647.0;

bool InIntegerRange(Double V) { return V >= MinIntegerAsFloat && V <= MaxIntegerAsFloat; }

}  // namespace

namespace {

enum class TIntegerSourceKind { LargeInt, Integer, Currency, Float, PlainFloat, Bcd, None };

// The large-integer and currency fields derive from the integer and float
// fields here, so they are told apart first.
TIntegerSourceKind IntegerSourceKindOf(TField* Field) {
  if (dynamic_cast<TLargeintField*>(Field)) return TIntegerSourceKind::LargeInt;
  if (dynamic_cast<TIntegerField*>(Field)) return TIntegerSourceKind::Integer;
  if (dynamic_cast<TCurrencyField*>(Field)) return TIntegerSourceKind::Currency;
  // The float classes of the framework round as TFloatField does; the value
  // is then read once instead of twice.
  const std::type_info& Type = typeid(*Field);
  if (Type == typeid(TFloatField) || Type == typeid(TSingleField) || Type == typeid(TExtendedField))
    return TIntegerSourceKind::PlainFloat;
  if (dynamic_cast<TFloatField*>(Field)) return TIntegerSourceKind::Float;
  if (dynamic_cast<TBCDField*>(Field) || dynamic_cast<TFMTBCDField*>(Field)) return TIntegerSourceKind::Bcd;
  return TIntegerSourceKind::None;
}

// Grids ask this for every painted or exported cell of a numeric column, so
// the answer for the last field class is kept: a chain of casts per cell
// costs more than reading the value.
TIntegerSourceKind CachedIntegerSourceKind(TField* Field) {
  thread_local const std::type_info* LastType = nullptr;
  thread_local TIntegerSourceKind LastKind = TIntegerSourceKind::None;
  const std::type_info* Type = &typeid(*Field);
  if (Type != LastType) {
    LastKind = IntegerSourceKindOf(Field);
    LastType = Type;
  }
  return LastKind;
}

}  // namespace

Integer SafeGetFieldAsInteger(TField* Field, Integer Default) {
  if (!Field) return Default;
  const TIntegerSourceKind Kind = CachedIntegerSourceKind(Field);
  if (Kind == TIntegerSourceKind::LargeInt) {
    const Int64 V = Field->AsLargeInt();
    return V >= -2147483648LL && V <= 2147483647LL ? static_cast<Integer>(V) : Default;
  }
  if (Kind == TIntegerSourceKind::Integer) return Field->AsInteger();
  if (Kind == TIntegerSourceKind::Currency)
    return InIntegerRange(Field->AsCurrency().ToDouble()) ? Field->AsInteger() : Default;
  if (Kind == TIntegerSourceKind::Float) return InIntegerRange(Field->AsFloat()) ? Field->AsInteger() : Default;
  if (Kind == TIntegerSourceKind::PlainFloat) {
    const Double D = Field->AsFloat();
    return InIntegerRange(D) ? static_cast<Integer>(std::llround(D)) : Default;
  }
  if (Kind == TIntegerSourceKind::Bcd) {
    const Variant V = Field->Value();
    if (VarIsNullOrEmpty(V)) return Default;
    return InIntegerRange(V.AsDouble()) ? Field->AsInteger() : Default;
  }
  return Default;
}

bool ReadOnlyField(TField* Field) {
  if (!Field) return false;
  if (Field->ReadOnly()) return true;
  if (Field->FieldKind() != fkLookup || Field->KeyFields().empty()) return false;
  TDataSet* DataSet = Field->DataSet();
  if (!DataSet) return true;
  std::vector<TField*> Keys;
  DataSet->GetFieldList(Keys, Field->KeyFields());
  for (TField* Key : Keys)
    if (!Key->ReadOnly()) return false;
  return true;
}

namespace {

TCalendarDateTimeUnitsVx TimeUnitsFor(const String& BarFormat, TField* Field) {
  String Format = BarFormat;
  if (Format.empty()) {
    if (auto* DT = dynamic_cast<TDateTimeField*>(Field))
      Format = DT->DisplayFormat();
    else if (auto* TS = dynamic_cast<TSQLTimeStampField*>(Field))
      Format = TS->DisplayFormat();
  }
  TCalendarDateTimeUnitsVx Units;
  if (!Format.empty()) {
    ParseDateTimeFormatForTimeUnits(Format, Units);
    return Units;
  }
  if (dynamic_cast<TDateField*>(Field)) return {cdtuYearVx, cdtuMonthVx, cdtuDayVx};
  if (dynamic_cast<TTimeField*>(Field)) return {cdtuHourVx, cdtuMinuteVx, cdtuSecondVx};
  if (dynamic_cast<TDateTimeField*>(Field) || dynamic_cast<TSQLTimeStampField*>(Field))
    return {cdtuYearVx, cdtuMonthVx, cdtuDayVx, cdtuHourVx, cdtuMinuteVx, cdtuSecondVx};
  return Units;
}

}  // namespace

TCalendarDateTimeUnitsVx GetTimeUnitsForAxisBar(TAxisBarVx* AxisBar) {
  if (!AxisBar) return {};
  return TimeUnitsFor(AxisBar->DisplayFormat(), AxisBar->Field());
}

TGridRect GridRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  TGridRect R;
  R.Left = ALeft;
  R.Top = ATop;
  R.Right = ARight;
  R.Bottom = ABottom;
  return R;
}

void RaiseGridError(const String& S) { throw EInvalidGridOperationVx(S); }

void GridInvalidateRow(TCustomDBAxisGridVx* Grid, Integer ARow) {
  for (Integer I = 0; I < Grid->FullColCount(); ++I) Grid->InvalidateCell(I, ARow);
}

TAxisGridDatasetFeaturesProcVx& AxisGridDatasetFeaturesProcVx() {
  static auto* Proc = new TAxisGridDatasetFeaturesProcVx;
  return *Proc;
}

TAxisGridDatasetFeaturesVx* AxisGridDatasetFeaturesVx(TDataSet* DataSet) {
  const TAxisGridDatasetFeaturesProcVx& Proc = AxisGridDatasetFeaturesProcVx();
  if (!DataSet || !Proc) return nullptr;
  return Proc(DataSet);
}

// ---------------------------------------------------------------------------
// The special row of a bar's list

TColor TAxisBarSpecRowVx::DefaultColor() const {
  if (auto* Bar = dynamic_cast<TAxisBarVx*>(Owner())) return Bar->Color();
  return TSpecRowVx::DefaultColor();
}

TFont* TAxisBarSpecRowVx::DefaultFont() {
  if (auto* Bar = dynamic_cast<TAxisBarVx*>(Owner())) return Bar->Font();
  return TSpecRowVx::DefaultFont();
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

Integer hcrDownCurVx = 0;
Integer hcrRightCurVx = 0;
Integer hcrLeftCurVx = 0;

namespace {

TDBAxisGridVxCenter*& CenterSlot() {
  static TDBAxisGridVxCenter* Center = nullptr;
  return Center;
}

Integer DBAxisGridsVxStartCount = 0;

// Runs the shut-down when the library unloads. Made by the first start-up,
// after the screen and its cursor table, so that it goes before them.
struct TDBAxisGridsVxUnit {
  ~TDBAxisGridsVxUnit() {
    if (DBAxisGridsVxStartCount > 0) {
      DBAxisGridsVxStartCount = 1;
      SetProcessEnding();
      DBAxisGridsVxFinalization();
    }
  }
};

}  // namespace

// The start-up runs on first need (the first grid or center access), not
// while the library loads: the cursors are compiled-in resources, and the
// order in which the library's static objects are made is not fixed.
void DBAxisGridsVxInitialization() {
  if (DBAxisGridsVxStartCount++ > 0) return;
  try {
    DBGridVxDebugDraw() = false;
    CenterSlot() = new TDBAxisGridVxCenter();
    hcrDownCurVx = LoadRegisterCursorVx("DOWNCURVX");
    hcrRightCurVx = LoadRegisterCursorVx("RIGHTCURVX");
    hcrLeftCurVx = LoadRegisterCursorVx("LEFTCURVX");
  } catch (...) {
    // A start-up that failed half-way leaves nothing started.
    DBAxisGridsVxFinalization();
    throw;
  }
  // Made after the cursors, so that it is destroyed before their tables.
  static TDBAxisGridsVxUnit Unit;
}

void DBAxisGridsVxFinalization() {
  if (DBAxisGridsVxStartCount == 0 || --DBAxisGridsVxStartCount > 0) return;
  // When the process ends the display backend may be gone already; the
  // cursors go with the process then.
  TScreen* S = ProcessEnding() ? nullptr : Screen();
  for (Integer* Index : {&hcrDownCurVx, &hcrRightCurVx, &hcrLeftCurVx}) {
    if (S && *Index > 0) S->SetCursors(*Index, nullptr);
    *Index = 0;
  }
  delete CenterSlot();
  CenterSlot() = nullptr;
  FreeAxisBarSharedCellParamsVx();
}

bool DBAxisGridsVxStarted() { return DBAxisGridsVxStartCount > 0; }

TDBAxisGridVxCenter* DBAxisGridVxCenter() {
  if (DBAxisGridsVxStartCount == 0) DBAxisGridsVxInitialization();
  return CenterSlot();
}

TDBAxisGridVxCenter* SetDBAxisGridVxCenter(TDBAxisGridVxCenter* Value) {
  if (DBAxisGridsVxStartCount == 0) DBAxisGridsVxInitialization();
  TDBAxisGridVxCenter* Old = CenterSlot();
  CenterSlot() = Value;
  if (Value) Value->Changed();
  return Old;
}

}  // namespace vx
