// The import walk over the data grid and the two tab-separated text
// importers. Every importer reads and checks its whole source before the
// walk starts, so that a source it cannot read changes nothing.

#include <memory>

#include "foundation/VexorLangConsts.h"
#include "impexp/DBGridVxImpExp.h"
#include "impexp/DBGridVxImpExpInternal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxImport)
VX_IMPLEMENT_CLASS(TDBGridVxImportAsText)
VX_IMPLEMENT_CLASS(TDBGridVxImportAsUnicodeText)

namespace {

TDataSet* ImportDataSet(TCustomDBGridVx* Grid) {
  if (!Grid || !Grid->DataSource()) return nullptr;
  return Grid->DataSource()->DataSet();
}

using impexp::Editing;

TBytes RestOf(TStream* Stream) {
  // The remainder is clamped at 0, since a position behind the end would otherwise give a negative
  // size.
  const Int64 Left = std::max<Int64>(0, Stream->Size() - Stream->Position());
  TBytes Data(static_cast<std::size_t>(Left));
  // Read may deliver fewer bytes than asked for; the buffer is cut to what really came.
  if (Left) Data.resize(static_cast<std::size_t>(Stream->Read(Data.data(), Left)));
  return Data;
}

}  // namespace

// ---- the walk ----

TDBGridVxImport::~TDBGridVxImport() = default;

void TDBGridVxImport::ReadRecord(TColumnsVxList* ColumnsList) {
  for (Integer I = 0; ColumnsList && I < ColumnsList->Count(); ++I) ReadDataCell(ColumnsList->Columns(I));
}

// Adds a record for each row left until the source ends. J counts rows handled so far, including
// those the caller has overwritten, and decides on posting: of three rows, the first two are
// posted by the time the next is added and the third after the loop. A single row leaves J at 1,
// so its record stays unposted.
void TDBGridVxImport::InsertRecords(TDataSet* DS, Integer& J, bool AppendMode) {
  while (!Eos) {
    if (J > 0 && Editing(DS)) DS->Post();
    if (AppendMode)
      DS->Append();
    else
      DS->Insert();
    ReadRecord(FImpCols);
    // Insert places a record in front of the current one. Stepping on after each keeps rows A, B,
    // C in that order; without it they would end up as C, B, A.
    if (!AppendMode && !Eos) DS->Next();
    ++J;
  }
  if (J > 1 && Editing(DS)) DS->Post();
}

void DBGridVxRectangleColumns(TCustomDBGridVx* Grid, TColumnsVxList* List) {
  TDBGridVxSelectionRect* Rect = Grid->Selection()->Rect();
  TDBGridColumnsVx* Columns = Grid->Columns();
  // Clamped to the existing columns: a rectangle from 1 to 5 in a grid of four columns takes 1 to
  // 3, and hidden ones are left out. With no columns Right is -1 and the loop does not run.
  const Integer Right = std::min(Rect->RightCol(), Columns->Count() - 1);
  for (Integer I = std::max(0, Rect->LeftCol()); I <= Right; ++I)
    if (Columns->Items(I)->Visible()) List->Add(Columns->Items(I));
}

// Chooses target columns and records by the grid's selection, then lets ReadRecord fill them row
// by row. In insert state new records are added whatever the selection; otherwise existing ones
// are overwritten, and only the case without a selection may go on to append. Without an active
// data set it returns before ReadPrefix.
void TDBGridVxImport::ImportFromStream(TStream* Stream, bool IsImportAll) {
  FStream = Stream;
  Eos = false;
  TCustomDBGridVx* Grid = FDBGridVx;
  TDataSet* DS = ImportDataSet(Grid);
  if (!DS || !DS->Active()) return;
  TDBGridColumnsVx* Columns = Grid->Columns();
  // Importing all drops the selection and starts at the first record and the first visible column.
  if (IsImportAll) {
    Grid->Selection()->Clear();
    DS->First();
    for (Integer I = 0; I < Columns->Count(); ++I)
      if (Columns->Items(I)->Visible()) {
        Grid->SetSelectedIndex(I);
        break;
      }
  }
  // Both are read before the walk moves the cursor: at the end of the set new rows are appended,
  // elsewhere they are inserted at the current record.
  bool AppendMode = DS->Eof();
  bool InsertMode = DS->State() == dsInsert;
  if (!InsertMode) Grid->SaveBookmark();
  DS->DisableControls();
  std::unique_ptr<TColumnsVxList> OwnList;
  // Captures InsertMode by reference, so the value at the end of the walk counts, not the one it
  // started with. FImpCols is reset because it may point into OwnList, which dies on return.
  auto End = [&]() {
    FImpCols = nullptr;
    if (!InsertMode) Grid->RestoreBookmark();
    DS->EnableControls();
  };
  {
    TScopeGuard Finish([&] { End(); });
    Integer J = 0;
    TDBGridVxSelection* Sel = Grid->Selection();
    switch (Sel->SelectionType()) {
      case gstRecordBookmarks: {
        FImpCols = Grid->VisibleColumns();
        ReadPrefix();
        if (InsertMode) {
          InsertRecords(DS, J, AppendMode);
        } else {
          TBookmarkListVx* Rows = Sel->Rows();
          // The selection sets the limit: source rows beyond the marked records are not used. When
          // the source is shorter, the text importers leave the remaining records as they are.
          for (Integer I = 0; I < Rows->Count(); ++I) {
            DS->GotoBookmark(Rows->Items(I));
            ReadRecord(Grid->VisibleColumns());
          }
        }
        break;
      }
      case gstRectangle: {
        TDBGridVxSelectionRect* Rect = Sel->Rect();
        OwnList = std::make_unique<TColumnsVxList>();
        DBGridVxRectangleColumns(Grid, OwnList.get());
        FImpCols = OwnList.get();
        ReadPrefix();
        if (InsertMode) {
          InsertRecords(DS, J, AppendMode);
        } else {
          const TBookmark Bottom = Rect->BottomRow();
          DS->GotoBookmark(Rect->TopRow());
          while (!DS->Eof()) {
            ReadRecord(OwnList.get());
            // Tested after the record is read, so the bottom row is filled too.
            if (DS->CompareBookmarks(DS->Bookmark(), Bottom) == 0) break;
            DS->Next();
          }
        }
        break;
      }
      case gstColumns:
      case gstAll: {
        TColumnsVxList* List = Sel->SelectionType() == gstColumns ? static_cast<TColumnsVxList*>(Sel->Columns())
                                                                   : Grid->VisibleColumns();
        FImpCols = List;
        ReadPrefix();
        if (InsertMode) {
          InsertRecords(DS, J, AppendMode);
        } else {
          DS->First();
          while (!DS->Eof()) {
            ReadRecord(List);
            DS->Next();
          }
        }
        break;
      }
      case gstNon: {
        OwnList = std::make_unique<TColumnsVxList>();
        // Columns to the left of the selected one are not touched; the first cell of a source row
        // lands in the first visible column from there on.
        for (Integer I = std::max(0, Grid->SelectedIndex()); I < Columns->Count(); ++I)
          if (Columns->Items(I)->Visible()) OwnList->Add(Columns->Items(I));
        FImpCols = OwnList.get();
        ReadPrefix();
        if (InsertMode) {
          InsertRecords(DS, J, AppendMode);
        } else {
          Grid->RestoreBookmark();
          // An empty data set has no record to overwrite.
          if (!DS->IsEmpty()) {
            for (;;) {
              ReadRecord(OwnList.get());
              // Leaving before J is raised keeps J one below the number of rows read. One row
              // gives J = 0 and its record is left unposted; three rows on three records give J =
              // 2 and the last is posted below.
              if (Eos) break;
              DS->Next();
              ++J;
              if (DS->Eof()) break;
            }
          }
          if (J >= 1 && Editing(DS)) DS->Post();
          if (Grid->AllowedOperations().Contains(alopAppendVx)) {
            // Set for End, which then leaves the cursor where the import put it. With five rows
            // and two records left, two are overwritten and J is 2, then InsertRecords appends the
            // other three. If the source has ended already, it adds nothing.
            InsertMode = true;
            AppendMode = true;
            InsertRecords(DS, J, AppendMode);
          }
        }
        break;
      }
    }
  }
  // Reached after the guard's block, so bookmark and controls are restored first. An exception
  // from the walk skips this call.
  ReadSuffix();
}

void TDBGridVxImport::ImportFromFile(const String& FileName, bool IsImportAll) {
  TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
  ImportFromStream(&File, IsImportAll);
}

void ReadDBGridVxFromImportStream(TDBGridVxImportClass ImportClass, TCustomDBGridVx* Grid, TStream* Stream,
                                  bool IsImportAll) {
  // The class value is a factory whose new importer belongs to this function and is freed even
  // when the import throws.
  std::unique_ptr<TDBGridVxImport> Importer(ImportClass());
  Importer->SetDBGridVx(Grid);
  Importer->ImportFromStream(Stream, IsImportAll);
}

void LoadDBGridVxFromImportFile(TDBGridVxImportClass ImportClass, TCustomDBGridVx* Grid, const String& FileName,
                                bool IsImportAll) {
  std::unique_ptr<TDBGridVxImport> Importer(ImportClass());
  Importer->SetDBGridVx(Grid);
  Importer->ImportFromFile(FileName, IsImportAll);
}

// ---- text cells ----

void TImportTextCellsVx::Start(String Text, const String& ErrorText) {
  const std::size_t Zero = Text.find('\0');
  if (Zero != String::npos) Text.resize(Zero);
  // A CR without its LF is refused here, inside quoted cells too. That lets CheckState skip the
  // character after a CR unseen. A lone LF passes and counts as ordinary cell text.
  for (std::size_t I = Text.find('\r'); I != String::npos; I = Text.find('\r', I + 1))
    if (I + 1 >= Text.size() || Text[I + 1] != '\n') throw EDBGridVxImportError(ErrorText);
  FText = std::move(Text);
  FPos = 0;
  FLastChar = 0;
  FEmptyChar = false;
  FHaveQuoted = false;
  FQuoted.clear();
  FLastState = itssNewLine;
}

void TImportTextCellsVx::Clear() {
  FText.clear();
  FText.shrink_to_fit();
  FPos = 0;
  FQuoted.clear();
  FHaveQuoted = false;
}

bool TImportTextCellsVx::GetChar(char& C) {
  if (FPos >= FText.size()) return false;
  C = FText[FPos++];
  return true;
}

// Reads one step of the text and keeps it as the last state: a character, a tab, a line end or the
// end. An empty cell and a whole quoted cell each count as one character step, with FEmptyChar or
// FHaveQuoted telling GetString what to add.
TImportTextSreamState TImportTextCellsVx::CheckState() {
  // Must be taken before FLastState changes: a delimiter or a quote has its special meaning only
  // as the first character of a cell.
  const bool CellStart = FLastState == itssTab || FLastState == itssNewLine;
  FEmptyChar = false;
  FHaveQuoted = false;
  char C = 0;
  if (!GetChar(C) || C == '\0') {
    FLastState = itssEof;
  } else if (C == '\t' || C == '\r') {
    // Start checked that an LF follows every CR.
    if (CellStart) {
      // An empty cell: the delimiter is read again as its end.
      --FPos;
      // In A, tab, tab, B the second tab first gives an empty character step and, on the next
      // call, the tab that ends the cell. This keeps B in the third column.
      FEmptyChar = true;
      FLastState = itssChar;
    } else if (C == '\t') {
      FLastState = itssTab;
    } else {
      ++FPos;
      FLastState = itssNewLine;
    }
  } else {
    FLastChar = C;
    FLastState = itssChar;
    // Tabs and line breaks between the quotes belong to the cell, and a doubled quote stands for
    // one: "a""b" gives a"b. Without a closing quote FPos stays put and the quote is plain text,
    // as it is in the middle of a cell.
    if (C == '"' && CellStart) {
      // A quoted cell, when its quote closes.
      String Cell;
      for (std::size_t I = FPos; I < FText.size(); ++I) {
        if (FText[I] != '"') {
          Cell += FText[I];
        } else if (I + 1 < FText.size() && FText[I + 1] == '"') {
          Cell += '"';
          ++I;
        } else {
          FQuoted = std::move(Cell);
          FHaveQuoted = true;
          FPos = I + 1;
          break;
        }
      }
    }
  }
  return FLastState;
}

// Collects one cell and stops on the delimiter behind it. The first character may have been
// consumed already by an earlier CheckState, so it is added before reading on.
TImportTextSreamState TImportTextCellsVx::GetString(String& Text) {
  Text.clear();
  auto Append = [&]() {
    if (FHaveQuoted) {
      Text += FQuoted;
      FHaveQuoted = false;
      FQuoted.clear();
    } else if (!FEmptyChar) {
      Text += FLastChar;
    }
  };
  if (FLastState == itssChar) Append();
  while (CheckState() == itssChar) Append();
  return FLastState;
}

// ---- text importers ----

void TDBGridVxImportAsText::ImportFromStream(TStream* Stream, bool IsImportAll) {
  // The answer to ignore errors holds for one import and is not carried into the next.
  FIgnoreAll = false;
  // The whole text is read and checked before the first cell changes.
  FCells.Start(ReadSourceText(Stream), InvalidFormatText());
  TScopeGuard OnExit([&] { FCells.Clear(); });
  TDBGridVxImport::ImportFromStream(Stream, IsImportAll);
}

String TDBGridVxImportAsText::ReadSourceText(TStream* Source) {
  TBytes Data = RestOf(Source);
  // Cut before decoding, because a clipboard block may hold stray bytes behind its terminator.
  for (std::size_t I = 0; I < Data.size(); ++I)
    if (Data[I] == 0) {
      Data.resize(I);
      break;
    }
  return TEncoding::ANSI()->GetString(Data.data(), Data.size());
}

String TDBGridVxImportAsText::InvalidFormatText() const {
  return "TDBGridVxImportAsText.CheckState: " + VexorLanguageConsts()->InvalidTextFormat();
}

TImportTextSreamState TDBGridVxImportAsText::CheckState() {
  const TImportTextSreamState State = FCells.CheckState();
  if (State == itssEof) Eos = true;
  return State;
}

TImportTextSreamState TDBGridVxImportAsText::GetString(String& Text) {
  const TImportTextSreamState State = FCells.GetString(Text);
  if (State == itssEof) Eos = true;
  return State;
}

// Reads one step ahead, so an empty text sets Eos before the walk asks for its first record.
void TDBGridVxImportAsText::ReadPrefix() { CheckState(); }

void TDBGridVxImportAsText::ReadSuffix() { FCells.Clear(); }

// Takes one line, and relies on the step read ahead by ReadPrefix or by the previous record.
// Missing cells leave their columns alone; surplus cells are read but dropped, so the next record
// still starts on its own line.
void TDBGridVxImportAsText::ReadRecord(TColumnsVxList* ColumnsList) {
  if (FCells.LastState() == itssEof) return;
  const Integer Listed = ColumnsList ? ColumnsList->Count() : 0;
  Integer Pos = 0;
  if (FCells.LastState() == itssChar) {
    GetString(FLastString);
    if (Listed > 0) ReadDataCell(ColumnsList->Columns(0));
    Pos = 1;
  }
  while (FCells.LastState() != itssNewLine && FCells.LastState() != itssEof) {
    GetString(FLastString);
    if (Pos < Listed) ReadDataCell(ColumnsList->Columns(Pos));
    ++Pos;
  }
  // Looks past the line end: a text that finishes with CR LF reaches its end here and sets Eos, so
  // no empty record is added for it.
  CheckState();
}

// Columns that cannot be changed, and lookup fields without key fields, are passed over while the
// text moves on. A lookup cell stores the key of the record found, not the text.
void TDBGridVxImportAsText::ReadDataCell(TColumnVx* Column) {
  if (!Column || !Column->CanModify(false)) return;
  TField* Field = Column->Field();
  if (!Field || (Field->Lookup() && Field->KeyFields().empty())) return;
  TDataSet* DS = Field->DataSet();
  if (!DS) return;
  if (DS->CanModify()) DS->Edit();
  if (!Editing(DS)) return;
  try {
    if (Field->Lookup()) {
      // The whole text, not a prefix: "Ann" must not find "Anna".
      TDataSet* List = Field->LookupDataSet();
      if (List && List->Locate(Field->LookupResultField(), FLastString, TLocateOptions{loCaseInsensitive}))
        Column->SetValueAsVariant(List->FieldValues(Field->LookupKeyFields()));
    } else if (Column->GetBarType() == ctKeyPickList) {
      // A text that names no item leaves the cell as it was.
      const Integer Index = Column->PickList()->IndexOf(FLastString);
      // With the items Yes, No and the keys 1, 0, the text No has index 1 and stores 0. The second
      // test covers a key list shorter than the pick list.
      if (Index >= 0 && Index < Column->KeyList()->Count()) Column->SetValueAsText(Column->KeyList()->Strings(Index));
    } else {
      Column->SetValueAsText(Column->GetAcceptableEditText(FLastString));
    }
  } catch (const EAbort&) {
    // EAbort is an Exception too, so it has to be caught first; passed on, it ends the whole
    // import instead of counting as one bad cell.
    throw;
  } catch (const Exception& E) {
    DBGridVxImportAssignError(E, FIgnoreAll);
  }
}

String TDBGridVxImportAsUnicodeText::ReadSourceText(TStream* Source) {
  const TBytes Data = RestOf(Source);
  // Two bytes a character; an odd last byte ends the text, as a zero does.
  std::u16string Text;
  Text.reserve(Data.size() / 2);
  for (std::size_t I = 0; I + 1 < Data.size(); I += 2) {
    // The low byte comes first: 41 00 gives 0x0041, the letter A. Surrogate pairs are stored as
    // two units and joined when the whole text is converted.
    const char16_t C = char16_t(Data[I] | Data[I + 1] << 8);
    if (C == 0) break;
    Text.push_back(C);
  }
  return Utf16ToUtf8(Text);
}

String TDBGridVxImportAsUnicodeText::InvalidFormatText() const {
  return "TDBGridVxImportAsUnicodeText.CheckState: " + VexorLanguageConsts()->InvalidTextFormat();
}

}  // namespace vx
