#pragma once
// Fuzz entries of the in-memory table's own files and of the text importer.
//
// - FuzzMemTableStream: the input as the table's stream (binary or text, as
//   LoadFromStream tells them apart), loaded once into an open table with
//   records and once into a closed one.
// - FuzzMemTableForm: the input as the binary form stream of a table (the
//   component with its store), read onto a table; what opens must read and
//   save.
// - FuzzTextImport: the first byte chooses delimited or fixed-width text and
//   a few options; the rest is imported into an open table of many field
//   kinds.
//
// A load that fails must leave the table exactly as it was; a load that
// succeeds must give a table whose every value reads and which saves in both
// forms. A failed import leaves no half-made record and never the table's
// earlier records changed. Only the library's exceptions may leave.

#include <cstdint>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "memtable/DataSetImpExpVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

namespace vx::fuzz {

namespace memtablefuzz {

// The current record's values as text, nulls apart.
inline String RecordText(TDataSet* T) {
  String Out;
  for (TField* F : *T->Fields()) {
    Out += F->IsNull() ? String("\x01") : F->AsString();
    Out += '\x02';
  }
  return Out;
}

// Every record's values as text, nulls apart, with the structure and the
// position; empty for a closed table but for its structure.
inline String Snapshot(TCustomMemTableVx* T) {
  String Out = T->Active() ? "open:" : "closed:";
  TMTDataStructVx* S = T->MemTableData()->DataStruct();
  for (Integer I = 0; I < S->Count(); ++I) Out += S->DataFields(I)->GetFieldName() + "\x04";
  Out += IntToStr(T->MemTableData()->RecordsList()->Count()) + "\x05";
  if (!T->Active()) return Out;
  Out += IntToStr(T->RecNo()) + "\x05";
  const Integer Was = T->RecNo();
  for (T->First(); !T->Eof(); T->Next()) Out += RecordText(T) + '\x03';
  if (Was > 0) T->SetRecNo(Was);
  return Out;
}

// An open table of a few kinds, three records, on its second.
inline std::unique_ptr<TMemTableVx> NewTable(bool Open) {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("Id", ftInteger);
  T->FieldDefs()->Add("Name", ftString, 8);
  T->FieldDefs()->Add("When", ftDateTime);
  T->FieldDefs()->Add("Raw", ftVarBytes, 4);
  T->CreateDataSet();
  for (Integer R = 1; R <= 3; ++R)
    T->AppendRecord({R, String("n") + IntToStr(R), VarFromDateTime(45000.5 + R), BytesToVarArray({Byte(R), 0xFF})});
  T->SetRecNo(2);
  if (!Open) T->Close();
  return T;
}

// A loaded table opens, reads every value and saves in both forms. What a
// form stream gives is only checked when the table opens: the reader of
// forms leaves refusing a structure (a field without a name) to the open.
inline void CheckLoaded(TCustomMemTableVx* T, bool MustOpen) {
  try {
    T->Open();
  } catch (const Exception&) {
    if (MustOpen) InvariantBroken("a loaded table does not open");
    return;
  }
  try {
    Snapshot(T);
  } catch (const Exception&) {
    InvariantBroken("a loaded table raises on reading its values");
  }
  for (TDfmStreamFormatVx Format : {dfmBinaryVx, dfmTextVx}) {
    TMemoryStream S;
    try {
      T->SaveToStream(&S, Format);
    } catch (const Exception&) {
      InvariantBroken("a loaded table does not save");
    }
  }
}

}  // namespace memtablefuzz

inline int FuzzMemTableStream(const uint8_t* Data, size_t Size) {
  using namespace memtablefuzz;
  for (bool Open : {true, false}) {
    std::unique_ptr<TMemTableVx> T = NewTable(Open);
    const String Before = Snapshot(T.get());
    TMemoryStream S;
    if (Size) S.WriteBuffer(Data, Int64(Size));
    S.SetPosition(0);
    try {
      T->LoadFromStream(&S);
    } catch (const Exception&) {
      if (Snapshot(T.get()) != Before) InvariantBroken("a failed load changed the table");
      continue;
    }
    CheckLoaded(T.get(), true);
  }
  return 0;
}

inline int FuzzMemTableForm(const uint8_t* Data, size_t Size) {
  using namespace memtablefuzz;
  auto T = std::make_unique<TMemTableVx>(nullptr);
  TMemoryStream S;
  if (Size) S.WriteBuffer(Data, Int64(Size));
  S.SetPosition(0);
  try {
    ReadComponent(S, T.get());
  } catch (const Exception&) {
    return 0;
  }
  if (T->MemTableData()->DataStruct()->Count() > 0) CheckLoaded(T.get(), false);
  return 0;
}

inline int FuzzTextImport(const uint8_t* Data, size_t Size) {
  using namespace memtablefuzz;
  if (Size == 0) return 0;
  const uint8_t Options = Data[0];
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("I", ftInteger);
  T->FieldDefs()->Add("S", ftString, 6);
  T->FieldDefs()->Add("F", ftFloat);
  T->FieldDefs()->Add("D", ftDate);
  T->FieldDefs()->Add("DT", ftDateTime);
  T->FieldDefs()->Add("C", ftCurrency);
  T->FieldDefs()->Add("B", ftBlob);
  T->FieldDefs()->Add("L", ftLargeint);
  T->FieldDefs()->Add("W", ftWideString, 6);
  T->FieldDefs()->Add("Y", ftVarBytes, 4);
  T->CreateDataSet();
  T->AppendRecord({1, String("one"), 1.5, VarFromDateTime(45000), VarFromDateTime(45000.5), Currency::FromDouble(2.5),
                   String("\x01\x02", 2), Int64(1) << 40, String("w"), BytesToVarArray({1, 2})});
  T->First();
  const String Before = RecordText(T.get());

  TDataSetTextImporterVx I(nullptr);
  I.SetDataSet(T.get());
  I.SetIsFirstLineFieldNames(Options & 1);
  I.SetLineBreakAutoDetect(Options & 2);
  if (Options & 4) I.SetValueDelimiter(U',');
  if (Options & 8) I.SetEncoding(eieUTF8Vx);
  if (Options & 16) {
    I.SetValueSeparationStyle(vssFixedPositionAndSizeVx);
    Integer Pos = 0;
    for (const char* Name : {"I", "S", "F", "D", "C", "B", "W"}) {
      TImportFieldsMapItemVx* Item = I.FieldsMap()->Add();
      Item->SetDataSetFieldName(Name);
      Item->SetFileFieldName(Name);
      Item->SetFileFieldLen(3 + (Options >> 5));
      if (Options & 32) Item->SetFileFieldPos(Pos);
      Pos += 3 + (Options >> 5);
    }
  }
  TBytesStream S(TBytes(Data + 1, Data + Size));
  try {
    I.ImportFromStream(&S);
  } catch (const Exception&) {
    if (T->State() != dsBrowse) InvariantBroken("a failed import left a record being edited");
  }
  // The record there before is the first and unchanged.
  T->First();
  if (T->Eof() || RecordText(T.get()) != Before) InvariantBroken("an import changed a record that was there before");
  return 0;
}

}  // namespace vx::fuzz
