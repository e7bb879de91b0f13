#pragma once
// Fuzz entry of the data grid's paste: the first byte chooses how the rest
// travels (ZIVEDOD cells, UTF-16 text or ANSI text) and whether a rectangle
// is selected; the rest goes through the ZIVEDOD reader routines and is
// pasted from the clipboard onto a grid over an in-memory table of every
// field kind the table keeps. A paste the importers refuse must leave the
// table exactly as it was. The same clipboard then goes into a vertical
// grid over the table, which must keep the record whole when it fails.

#include <cstdint>
#include <cstring>

#include "dbgrid/DBGridVx.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "fuzz/FuzzSupport.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clipboard.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::fuzz {

namespace clipboardpaste {

// Every record's values as text, nulls apart.
inline String Snapshot(TDataSet* DS) {
  if (DS->State() == dsEdit || DS->State() == dsInsert) DS->Post();
  String Out;
  for (DS->First(); !DS->Eof(); DS->Next()) {
    for (Integer I = 0; I < DS->Fields()->Count(); ++I) {
      TField* F = DS->Fields()->Fields(I);
      Out += F->IsNull() ? String("\x01") : F->AsString();
      Out += '\x02';
    }
    Out += '\x03';
  }
  return Out;
}

inline void ReadCells(const uint8_t* Data, size_t Size) {
  TMemoryStream S;
  if (Size) S.WriteBuffer(Data, Int64(Size));
  S.SetPosition(0);
  try {
    TZIVEDOD_BOF Prefix;
    TStringList Names;
    ReadZIVEDODStreamPrefix(&S, Prefix, &Names);
    if (Names.Count() != Prefix.ColCount) InvariantBroken("the descriptors are not the column count");
    Variant V;
    while (ReadValueFromZIVEDODStream(&S, V)) {
    }
  } catch (const EDBGridVxImportError&) {
  }
  S.SetPosition(0);
  try {
    CheckZIVEDODStream(&S);
  } catch (const EDBGridVxImportError&) {
    if (S.Position() != 0) InvariantBroken("the check moved the stream");
  }
}

}  // namespace clipboardpaste

inline int FuzzClipboardPaste(const uint8_t* Data, size_t Size) {
  using namespace clipboardpaste;
  if (Size == 0) return 0;
  const uint8_t Selector = Data[0];
  ++Data;
  --Size;
  const int Form = Selector % 3;
  const bool Rectangle = (Selector / 3) % 2 == 1;
  if (Form == 0) ReadCells(Data, Size);

  TForm* Owner = new TForm(nullptr, 0);
  try {
    auto* DS = new TRefDataSet(Owner);
    DS->FieldDefs()->Add("I", ftInteger);
    DS->FieldDefs()->Add("SI", ftSmallint);
    DS->FieldDefs()->Add("LI", ftLargeint);
    DS->FieldDefs()->Add("F", ftFloat);
    DS->FieldDefs()->Add("CU", ftCurrency);
    DS->FieldDefs()->Add("D", ftDate);
    DS->FieldDefs()->Add("T", ftTime);
    DS->FieldDefs()->Add("DT", ftDateTime);
    DS->FieldDefs()->Add("S", ftString, 8);
    DS->FieldDefs()->Add("W", ftWideString, 8);
    DS->FieldDefs()->Add("M", ftMemo);
    DS->FieldDefs()->Add("BL", ftBlob);
    DS->FieldDefs()->Add("B", ftBoolean);
    for (int R = 0; R < 3; ++R)
      DS->AddRecordValues({R, R, Int64(R) << 40, R * 1.25, Currency::FromInt64(R), 45000.0 + R, 0.25, 45000.5 + R,
                           String("s") + IntToStr(R), String("w"), String("memo"), String("\x01\x02", 2), R % 2 == 0});
    DS->Open();
    auto* Source = new TDataSource(Owner);
    Source->SetDataSet(DS);
    Owner->Show();
    auto* Grid = new TDBGridVx(Owner);
    Grid->SetParent(Owner);
    Grid->SetDataSource(Source);
    Grid->SetAllowedOperations(TDBGridVxAllowedOperations{alopUpdateVx, alopAppendVx});
    DS->First();
    if (Rectangle) {
      DS->Next();
      const TBookmark Top = DS->Bookmark();
      DS->Next();
      Grid->Selection()->Rect()->Select(2, Top, false);
      Grid->Selection()->Rect()->Select(9, DS->Bookmark(), true);
    } else {
      Grid->Selection()->Clear();
      DS->Next();
      Grid->SetSelectedIndex(3);
    }
    const TBookmark Where = DS->Bookmark();
    const String Before = Snapshot(DS);
    DS->GotoBookmark(Where);

    const Word Formats[] = {Word(RegisterClipboardFormat("ZIVEDOD")), Word(CF_UNICODETEXT), Word(CF_TEXT)};
    TMemoryStream S;
    if (Size) S.WriteBuffer(Data, Int64(Size));
    // The clipboard's text forms end with their zero terminator.
    const char Zeros[2] = {0, 0};
    if (Form == 1) S.WriteBuffer(Zeros, 2);
    if (Form == 2) S.WriteBuffer(Zeros, 1);
    Clipboard()->Open();
    Clipboard()->Clear();
    Clipboard_PutFromStream(Formats[Form], &S);
    Clipboard()->Close();
    bool Refused = false;
    try {
      DBGridVxImpExp_DoPasteAction(Grid, false);
    } catch (const EDBGridVxImportError&) {
      Refused = true;
    } catch (const Exception&) {
      // Errors of single cells are the cells' own; they were asked about.
    }
    if (GetOpenClipboardWindow() != nullptr || DS->ControlsDisabled()) InvariantBroken("the paste left state behind");
    if (Refused && Snapshot(DS) != Before) InvariantBroken("a refused paste changed the table");

    // The same clipboard pasted into a vertical grid over the same table:
    // a refused or failing paste leaves the record as it was.
    DS->GotoBookmark(Where);
    const String VertBefore = Snapshot(DS);
    DS->GotoBookmark(Where);
    auto* VertGrid = new TDBVertGridVx(Owner);
    VertGrid->SetParent(Owner);
    VertGrid->SetDataSource(Source);
    if (Rectangle) VertGrid->Selection()->SetRangeSelection(1, 4);
    bool VertFailed = false;
    try {
      DBVertGridVx_DoPasteAction(VertGrid, false);
    } catch (const Exception&) {
      VertFailed = true;
    }
    if (GetOpenClipboardWindow() != nullptr) InvariantBroken("the vertical grid's paste left the clipboard open");
    if (VertFailed && Snapshot(DS) != VertBefore) InvariantBroken("a failed vertical grid paste changed the table");
  } catch (const Exception&) {
  }
  HeadlessDialogResponder()->Reset();
  Clipboard()->Clear();
  test::FreeTestForm(Owner);
  return 0;
}

}  // namespace vx::fuzz
