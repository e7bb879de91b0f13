// The vertical grid's clipboard commands: copy in three formats at once,
// paste from the richest form the clipboard holds, delete and cut.
#include <string>
#include <utility>
#include <vector>

#include "dbctrls/DBLookupUtilsVx.h"
#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "impexp/DBGridVxImpExp.h"
#include "impexp/XMLSpreadsheetFormatVx.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clipboard.h"
#include "vertgrid/DBVertGridVxXMLSpreadsheetExp.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

// Windows gives the same number for a name that is already registered, so the format can be asked
// for at each use instead of being stored. Registered numbers lie between 0xC000 and 0xFFFF and so
// fit a Word.
Word ZivedodFormat() { return Word(RegisterClipboardFormat("ZIVEDOD")); }

// Null covers three cases at once: no data source, no dataset, or a dataset that is closed.
TDataSet* ActiveDataSet(TCustomDBVertGridVx* Grid) {
  TDataSet* DS = Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
  return DS && DS->Active() ? DS : nullptr;
}

bool Editing(TDataSet* DS) { return DS->State() == dsEdit || DS->State() == dsInsert; }

// Keeps the record's values as they were before a paste or a clear: when
// the operation fails, a record it put into edit is cancelled, and in a
// record already being edited every field it changed gets its value back.
class TRecordGuard {
 public:
  // Values are saved just for a record already being edited; otherwise Cancel undoes the change
  // and FValues stays empty. A null dataset is accepted and makes Restore do nothing.
  explicit TRecordGuard(TDataSet* DS) : FDataSet(DS), FWasEditing(DS && Editing(DS)) {
    if (!FWasEditing || !DS) return;
    for (Integer I = 0; I < DS->FieldCount(); ++I) FValues.emplace_back(DS->Fields()->Fields(I)->Value());
  }
  void Restore() {
    if (!FDataSet) return;
    if (!FWasEditing) {
      if (Editing(FDataSet)) FDataSet->Cancel();
      return;
    }
    // Values are matched to fields by position, and the second bound keeps the index inside
    // FValues should the field count have grown.
    for (Integer I = 0; I < FDataSet->FieldCount() && std::size_t(I) < FValues.size(); ++I) {
      TField* F = FDataSet->Fields()->Fields(I);
      // Calculated, lookup and read-only fields are passed over, since they are not plain stored
      // values to be written back.
      if (F->FieldKind() != fkData || F->ReadOnly()) continue;
      const Variant& Old = FValues[std::size_t(I)];
      if (!VarSameValue(F->Value(), Old)) F->SetValue(Old);
    }
  }

 private:
  TDataSet* FDataSet;
  bool FWasEditing;
  std::vector<Variant> FValues;
};

template <typename Fn>
void Guarded(TDataSet* DS, Fn&& Work) {
  TRecordGuard Guard(DS);
  try {
    Work();
  } catch (...) {
    // A second failure inside Restore is swallowed, so that the bare throw below still passes on
    // the first exception.
    try {
      Guard.Restore();
    } catch (...) {
    }
    throw;
  }
}

void ClearField(TField* Field) {
  if (!Field || !Field->DataSet()) return;
  TDataSet* DS = Field->DataSet();
  if (DS->CanModify()) DS->Edit();
  // The state is tested after Edit, so a dataset that did not enter an edit state is left alone.
  if (Editing(DS)) Field->Clear();
}

String CopyText(TCustomDBVertGridVx* Grid) {
  const TDBVertGridSelectionTypeVx Kind = Grid->Selection()->SelectionType();
  const bool Captions = Kind == vgstRowsVx || Kind == vgstAllVx;
  String Text;
  bool First = true;
  for (TFieldRowVx* Row : DBVertGridVx_ExportRows(Grid, false, nullptr)) {
    // The break goes before each row but the first, so there is no trailing one: two whole rows
    // give Name TAB Ann CRLF City TAB Rome.
    if (!First) Text += "\r\n";
    First = false;
    if (Captions) Text += Row->RowLabel()->Caption() + "\t";
    Text += Row->EditText();
  }
  return Text;
}

String Utf16Text(TMemoryStream& Stream) {
  const auto* Data = static_cast<const Byte*>(Stream.Memory());
  const std::size_t Size = std::size_t(Stream.Size());
  std::u16string Text;
  Text.reserve(Size / 2);
  // Two bytes make one unit, low byte first: 0x41 0x00 gives 0x0041, the letter A. The text ends
  // at the first zero unit, and an odd last byte is ignored.
  for (std::size_t I = 0; I + 1 < Size; I += 2) {
    const char16_t C = char16_t(Data[I] | Data[I + 1] << 8);
    if (C == 0) break;
    Text.push_back(C);
  }
  return Utf16ToUtf8(Text);
}

// The clipboard keeps 8-bit text in the system code page, not in UTF-8.
String AnsiText(TMemoryStream& Stream) {
  const auto* Data = static_cast<const Byte*>(Stream.Memory());
  std::size_t Size = std::size_t(Stream.Size());
  // The memory block can be longer than the text in it, so the first zero byte ends the text;
  // without one the whole block counts.
  for (std::size_t I = 0; I < Size; ++I)
    if (Data[I] == 0) {
      Size = I;
      break;
    }
  return TEncoding::ANSI()->GetString(Data, Size);
}

}  // namespace

std::vector<TFieldRowVx*> DBVertGridVx_PasteTargets(TCustomDBVertGridVx* Grid) {
  TDBVertGridSelectionVx* Sel = Grid->Selection();
  // Copying takes its rows from the same call, so with the same selection the pasted values meet
  // the rows they came from.
  if (Sel->SelectionType() != vgstNonVx) return DBVertGridVx_ExportRows(Grid, false, nullptr);
  // Without a selection: the current row and the visible rows below it.
  std::vector<TFieldRowVx*> Rows;
  TFieldRowVx* Current = Grid->FieldRowAtRow(Grid->Row());
  bool Started = false;
  for (Integer I = 0; I < Grid->VisibleFieldRowCount(); ++I) {
    TFieldRowVx* Row = Grid->VisibleFieldRow(I);
    // Started stays true once the current row is met: with A, B, C, D visible and C current, the
    // result is C, D. If the current row is not among the visible ones the list stays empty and a
    // paste changes no row.
    Started = Started || Row == Current;
    if (Started) Rows.push_back(Row);
  }
  return Rows;
}

void DBVertGridVx_DoCopyAction(TCustomDBVertGridVx* Grid, bool) {
  TClipboard* Clip = Clipboard();
  // One opening: the first put empties the clipboard, the others join it.
  Clip->Open();
  // Closes the clipboard on an exception too; left open, it would stay blocked for other programs.
  TScopeGuard Close([&] { Clip->Close(); });
  Clip->SetAsText(CopyText(Grid));
  TMemoryStreamVx Stream;
  TAxisBarsVxList List;
  for (TFieldRowVx* Row : DBVertGridVx_ExportRows(Grid, false, nullptr)) List.Add(Row);
  WriteZIVEDODStreamPrefix(&Stream, &List);
  for (Integer I = 0; I < List.Count(); ++I) WriteDataCellToStreamAsZIVEDODData(&Stream, List.Items(I));
  WriteZIVEDODStreamSuffix(&Stream);
  Clipboard_PutFromStream(ZivedodFormat(), &Stream);
  // The stream is used again, so the first format's bytes must go before the XML is written.
  Stream.Clear();
  DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &Stream, TExportAsXMLSpShOptionsVx{xmlssColoredVx}, false);
  Clipboard_PutFromStream(Word(CF_XML_Spreadsheet), &Stream);
}

void DBVertGridVx_DoCutAction(TCustomDBVertGridVx* Grid, bool Flag) {
  // Copying comes first: if it throws, nothing is deleted. Declining the confirmation of the
  // delete leaves the copy on the clipboard.
  DBVertGridVx_DoCopyAction(Grid, Flag);
  DBVertGridVx_DoDeleteAction(Grid, Flag);
}

void DBVertGridVx_DoDeleteAction(TCustomDBVertGridVx* Grid, bool) {
  TDataSet* DS = ActiveDataSet(Grid);
  if (!DS) return;
  const std::vector<TFieldRowVx*> Rows = DBVertGridVx_ExportRows(Grid, false, nullptr);
  if (Rows.empty()) return;
  if (Grid->Options().Contains(dgvhConfirmDelete) &&
      MessageDlg(VexorLanguageConsts()->ClearSelectedCells(), mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0) ==
          mrCancel)
    return;
  Guarded(DS, [&] {
    for (TFieldRowVx* Row : Rows) {
      if (!Row->CanModify(true)) continue;
      TDBLookupDataVx* Lookup = Row->LookupParams();
      // The value shown by an active lookup comes from its key fields, so those are cleared
      // instead of the row's own field.
      if (Lookup && Lookup->LookupActive()) {
        for (TField* Key : Lookup->KeyFields()) ClearField(Key);
      } else {
        ClearField(Row->Field());
      }
    }
  });
}

void ReadDBVertGridVxFromZIVEDODStream(TStream* Stream, TCustomDBVertGridVx* Grid, bool) {
  // The whole stream first: a damaged one changes nothing.
  CheckZIVEDODStream(Stream);
  TZIVEDOD_BOF Prefix;
  TStringList Names;
  ReadZIVEDODStreamPrefix(Stream, Prefix, &Names);
  const std::vector<TFieldRowVx*> Targets = DBVertGridVx_PasteTargets(Grid);
  Guarded(ActiveDataSet(Grid), [&] {
    bool IgnoreAll = false;
    Variant Value;
    // The number of names in the prefix sets how many values are read; values beyond the last
    // target row are dropped.
    for (Integer I = 0; I < Names.Count() && std::size_t(I) < Targets.size(); ++I) {
      if (!ReadValueFromZIVEDODStream(Stream, Value)) break;
      AssignAsixBarValueFromZIVEDODStream(Value, Targets[std::size_t(I)], IgnoreAll);
    }
  });
}

void ReadDBVertGridVxFromString(const String& Text, TCustomDBVertGridVx* Grid, bool) {
  TDataSet* DS = ActiveDataSet(Grid);
  if (!DS) return;
  TStringList Lines;
  // Without a zero character find returns npos and substr keeps the whole text.
  Lines.SetText(Text.substr(0, Text.find('\0')));
  const std::vector<TFieldRowVx*> Targets = DBVertGridVx_PasteTargets(Grid);
  Guarded(DS, [&] {
    for (Integer I = 0; I < Lines.Count() && std::size_t(I) < Targets.size(); ++I) {
      TFieldRowVx* Row = Targets[std::size_t(I)];
      // A row that cannot be changed still uses up its line, so the lines after it keep to their
      // own rows.
      if (!Row->CanModify(true)) continue;
      DS->Edit();
      if (!Editing(DS)) continue;
      // A copied row reads "caption TAB value": the value is what goes back.
      String Line = Lines.Strings(I);
      // Name TAB Ann becomes Ann; a line without a tab is taken whole.
      const std::size_t Tab = Line.find('\t');
      if (Tab != String::npos) Line.erase(0, Tab + 1);
      Row->SetValueAsText(Line);
    }
  });
}

void DBVertGridVx_DoPasteAction(TCustomDBVertGridVx* Grid, bool Flag) {
  TClipboard* Clip = Clipboard();
  Clip->Open();
  TScopeGuard Close([&] { Clip->Close(); });
  TMemoryStream Stream;
  // The first format found wins and the others are not tried, even if reading it fails.
  if (Clip->HasFormat(ZivedodFormat())) {
    Clipboard_GetToStream(ZivedodFormat(), &Stream);
    // This reader works from the stream's position, which must be back at the start after filling;
    // the text branches read the memory directly.
    Stream.SetPosition(0);
    ReadDBVertGridVxFromZIVEDODStream(&Stream, Grid, Flag);
  } else if (Clip->HasFormat(CF_UNICODETEXT)) {
    Clipboard_GetToStream(CF_UNICODETEXT, &Stream);
    ReadDBVertGridVxFromString(Utf16Text(Stream), Grid, Flag);
  } else if (Clip->HasFormat(CF_TEXT)) {
    Clipboard_GetToStream(CF_TEXT, &Stream);
    ReadDBVertGridVxFromString(AnsiText(Stream), Grid, Flag);
  }
}

}  // namespace vx
