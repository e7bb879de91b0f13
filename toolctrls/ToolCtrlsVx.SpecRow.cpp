// The special row of lookup lists and the routines that read and write
// several fields' values at once.

#include "toolctrls/ToolCtrlsVx.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

// Holds the data of one extra list row (cell texts, key value, colour, font and shortcut) and
// moves values between variants and several dataset fields. The row's setters ignore an unchanged
// value and otherwise report through Changed, which stays silent while an update is open. Colour
// and font come from the owner, when that is a control, until the row gets its own. The field
// routines at the end stand apart from the row: they turn a list of field names into fields and
// read or write these together.
VX_IMPLEMENT_CLASS(TSpecRowVx)

VX_PUBLISHED(TSpecRowVx) {
  using C = TSpecRowVx;
  Prop("CellsText", &C::CellsText, &C::SetCellsText);
  Prop("Color", &C::GetColor, &C::SetColor).Type(TypeInfoTColor()).Stored(&C::IsColorStored);
  Prop("Font", &C::GetFont, &C::SetFont).Stored(&C::IsFontStored);
  Prop("ShortCut", &C::ShortCut, &C::SetShortCut).Default(C::DefaultShortCut);
  Prop("ShowIfNotInKeyList", &C::ShowIfNotInKeyList, &C::SetShowIfNotInKeyList).Default(true);
  Prop<Variant>("Value", &C::Value, &C::SetValue).Stored(&C::IsValueStored);
  Prop("Visible", &C::Visible, &C::SetVisible).Default(false);
}

// The owner's font is copied before the handler is bound, so this first copy does not mark the
// font as the row's own.
TSpecRowVx::TSpecRowVx(TPersistent* AOwner)
    : FCellsStrings(std::make_unique<TStringList>()), FFont(std::make_unique<TFont>()), FOwner(AOwner), FValue(Null()) {
  if (TFont* Default = DefaultFont(); Default != FFont.get()) FFont->Assign(Default);
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
}

TSpecRowVx::~TSpecRowVx() = default;

// Calls may be nested: only the one that brings the count to 0 notifies, and it does so even if no
// property has changed. Each call needs its BeginUpdate.
void TSpecRowVx::EndUpdate() {
  --FUpdateCount;
  Changed();
}

void TSpecRowVx::Changed() {
  if (FOnChanged && FUpdateCount == 0) FOnChanged(this);
}

void TSpecRowVx::SetCellsText(const String& Value) {
  if (Value == FCellsText) return;
  FCellsText = Value;
  // The cells are rebuilt before the notification, so that a listener already reads the new ones.
  SetCellsStrings();
  Changed();
}

// Cells are separated by ";"; a cell that starts with a double quote runs to
// the closing quote (a doubled quote inside stands for one). Blanks after a
// separator belong to the next cell, and text right behind a closing quote
// starts one. A #0 ends the text.
void TSpecRowVx::SetCellsStrings() {
  const std::u32string S = Utf8Decode(FCellsText);
  const std::size_t Length = S.find(U'\0') == std::u32string::npos ? S.size() : S.find(U'\0');
  FCellsStrings->BeginUpdate();
  detail::WithCleanupVx(
      [&] {
        // For example a;;"b;c"; gives the three cells a, an empty one and b;c. The separator at
        // the very end adds no further cell.
        FCellsStrings->Clear();
        std::size_t I = 0;
        const auto Skip = [&](Char Last) {
          while (I < Length && S[I] >= 1 && S[I] <= Last) ++I;
        };
        // Blanks are dropped only at the start of the whole text; the later calls skip control
        // characters alone.
        Skip(32);
        while (I < Length) {
          std::u32string Cell;
          if (S[I] == U'"') {
            ++I;
            while (I < Length) {
              if (S[I] == U'"') {
                // The text "x""y"z gives the cell x"y and then a second cell z. A quote that is
                // never closed takes everything up to the end.
                if (I + 1 < Length && S[I + 1] == U'"') {
                  Cell += U'"';
                  I += 2;
                  continue;
                }
                ++I;
                break;
              }
              Cell += S[I++];
            }
          } else {
            while (I < Length && S[I] >= 32 && S[I] != U';') Cell += S[I++];
          }
          FCellsStrings->Add(Utf8Encode(Cell));
          // A control character ends an unquoted cell too, so a tab or line break between two
          // words separates them even without a semicolon.
          Skip(31);
          if (I < Length && S[I] == U';') {
            ++I;
            Skip(31);
          }
        }
      },
      [this] { FCellsStrings->EndUpdate(); });
}

TColor TSpecRowVx::GetColor() const { return FColorAssigned ? FColor : DefaultColor(); }

void TSpecRowVx::SetColor(TColor Value) {
  // Setting the colour that already shows by default still goes on, because it makes the colour
  // the row's own and detaches it from the owner's.
  if (Value == GetColor() && FColorAssigned) return;
  FColor = Value;
  FColorAssigned = true;
  Changed();
}

// Until the row has a font of its own it shows the owner's: the copy is
// made with the notification unbound, so that it does not count as set.
TFont* TSpecRowVx::GetFont() {
  TFont* Default = DefaultFont();
  // Equal handles mean the same font is already in place, which spares the copy on repeated calls.
  if (!FFontAssigned && Default != FFont.get() && FFont->Handle() != Default->Handle()) {
    TNotifyEvent Saved = FFont->OnChange();
    FFont->SetOnChange(nullptr);
    detail::WithCleanupVx([&] { FFont->Assign(Default); }, [&] { FFont->SetOnChange(Saved); });
  }
  return FFont.get();
}

// Assigning fires the font's OnChange and so FontChanged, which marks the font as the row's own.
// Changing the object that GetFont returns takes the same way.
void TSpecRowVx::SetFont(TFont* Value) { FFont->Assign(Value); }

void TSpecRowVx::FontChanged(TObject*) {
  Changed();
  FFontAssigned = true;
}

void TSpecRowVx::SetShowIfNotInKeyList(bool Value) {
  if (Value == FShowIfNotInKeyList) return;
  FShowIfNotInKeyList = Value;
  Changed();
}

void TSpecRowVx::SetValue(const Variant& Value) {
  if (VarEquals(Value, FValue)) return;
  FValue = Value;
  Changed();
}

void TSpecRowVx::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed();
}

// The owner's colour and font when it is a control; the row's own otherwise.
TColor TSpecRowVx::DefaultColor() const {
  if (auto* Control = dynamic_cast<TControl*>(FOwner)) return Control->Color();
  return FColor;
}

TFont* TSpecRowVx::DefaultFont() {
  if (auto* Control = dynamic_cast<TControl*>(FOwner)) return Control->Font();
  return FFont.get();
}

// An index outside the list yields an empty text, so a row may have fewer cells than the list has
// columns.
String TSpecRowVx::GetCellText(Integer Index) const {
  if (Index < 0 || Index >= FCellsStrings->Count()) return String();
  return FCellsStrings->Strings(Index);
}

// A hidden row matches no key, whatever its value.
bool TSpecRowVx::LocateKey(const Variant& KeyValue) const { return FVisible && VarEquals(FValue, KeyValue); }

void TSpecRowVx::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TSpecRowVx*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  // Holds back the notifications of the single setters; the closing EndUpdate sends one for all of
  // them, unless an outer update is still open.
  BeginUpdate();
  detail::WithCleanupVx(
      [&] {
        SetCellsText(Other->CellsText());
        SetColor(Other->GetColor());
        // A font the source merely shows from its owner is not copied, and this row's font stays
        // as it was.
        if (Other->FFontAssigned) SetFont(Other->GetFont());
        SetShortCut(Other->ShortCut());
        SetShowIfNotInKeyList(Other->ShowIfNotInKeyList());
        SetValue(Other->Value());
        SetVisible(Other->Visible());
      },
      [this] { EndUpdate(); });
}

// ---------------------------------------------------------------------------
// Several fields at once

void GetFieldsProperty(TObjectList* List, TDataSet* DataSet, TComponent* Control, const String& FieldNames) {
  Integer Pos = 1;
  const Integer Length = Utf8Length(FieldNames);
  while (Pos <= Length) {
    // ExtractFieldName moves Pos, which counts from 1, past the name it returns; the loop ends
    // through that.
    const String Name = ExtractFieldName(FieldNames, Pos);
    TField* Field = DataSet->FindField(Name);
    if (!Field) DatabaseErrorFmt(SFieldNotFound, {Name}, Control);
    // With no List the call still checks that every name exists.
    if (List) List->Add(Field);
  }
}

TFieldsArrVx GetFieldsProperty(TDataSet* DataSet, TComponent* Control, const String& FieldNames) {
  TObjectListVx List;
  GetFieldsProperty(&List, DataSet, Control, FieldNames);
  TFieldsArrVx Result;
  for (Integer I = 0; I < List.Count(); ++I) Result.push_back(static_cast<TField*>(List.Items(I)));
  return Result;
}

void DataSetSetFieldValues(TDataSet* DataSet, const String& Fields, const Variant& Value) {
  // A single Null holds no element for each of several fields, so the fields are cleared one by
  // one instead.
  if (VarEquals(Value, Null())) {
    std::vector<TField*> List;
    DataSet->GetFieldList(List, Fields);
    for (TField* Field : List) Field->Clear();
  } else {
    DataSet->SetFieldValues(Fields, Value);
  }
}

// No field leaves Result cleared, one field gives its plain value, and more give an array: three
// fields fill the elements 0 to 2.
void DataSetGetFieldValues(TDataSet*, const TFieldsArrVx& Fields, Variant& Result) {
  Result.Clear();
  if (Fields.size() == 1) {
    Result = Fields[0]->Value();
  } else if (Fields.size() > 1) {
    Variant Values = VarArrayCreate({0, Integer(Fields.size()) - 1}, varVariant);
    for (std::size_t I = 0; I < Fields.size(); ++I) Values[Integer(I)] = Fields[I]->Value();
    // Result receives the array only when every value has been read.
    Result = Values;
  }
}

}  // namespace vx
