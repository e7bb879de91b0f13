// The data grid's clipboard commands: copy in six formats at once, paste
// from the richest form the clipboard holds, delete and cut.

#include <algorithm>
#include <cstring>
#include <vector>

#include "dbgrid/DBUtilsVx.h"
#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "impexp/DBGridVxImpExp.h"
#include "impexp/DBGridVxImpExpInternal.h"
#include "impexp/DBGridVxXMLSpreadsheetExp.h"
#include "impexp/XMLSpreadsheetFormatVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"

namespace vx {

bool ExtendedZIVEDODImpExpRowSelect = true;

namespace {

// Both numbers stay 0 until the registrar at the end of this file registers their names at
// start-up. The zeros are constant initializers, in place before any constructor runs, so they
// cannot overwrite the registered numbers later.
UINT CF_CSV = 0;
UINT CF_RICH_TEXT_FORMAT = 0;

// The grid's own format; the same number for the same name, so whoever
// registers it first gives it its number.
Word ZivedodFormat() {
  if (CF_ZIVEDOD == 0) CF_ZIVEDOD = RegisterClipboardFormat("ZIVEDOD");
  // Windows numbers registered formats from 0xC000 to 0xFFFF, so the cast to Word loses nothing.
  return static_cast<Word>(CF_ZIVEDOD);
}

TDataSet* GridDataSetOf(TCustomDBGridVx* Grid) {
  if (!Grid || !Grid->DataSource()) return nullptr;
  return Grid->DataSource()->DataSet();
}

using impexp::Editing;

// Puts the record into edit state if the data set allows it, then clears the field only if an
// editing state was really reached. A data set that cannot be edited is left alone without an
// error, and nothing is posted here.
void ClearField(TField* Field) {
  if (!Field || !Field->DataSet()) return;
  TDataSet* DS = Field->DataSet();
  if (DS->CanModify()) DS->Edit();
  if (Editing(DS)) Field->Clear();
}

void ClearColumns(TColumnsVxList* List) {
  for (Integer I = 0; I < List->Count(); ++I) {
    TColumnVx* Column = List->Columns(I);
    if (!Column->CanModify(false)) continue;
    TDBLookupDataVx* Lookup = Column->LookupParams();
    // A lookup column shows a text found through its key fields, so those are emptied instead of
    // the column's own field.
    if (Lookup && Lookup->LookupActive()) {
      for (TField* Key : Lookup->KeyFields()) ClearField(Key);
    } else {
      ClearField(Column->Field());
    }
  }
}

// Whether the delete goes on: with dgConfirmDelete the user is asked first.
bool DeletePrompt(TCustomDBGridVx* Grid, TDBGridVxSelectionType Kind) {
  if (!Grid->Options().Contains(dgConfirmDelete)) return true;
  TVexorLanguageConsts* L = VexorLanguageConsts();
  String Question;
  switch (Kind) {
    case gstRecordBookmarks: {
      const Integer Count = Grid->Selection()->Rows()->Count();
      // Fewer than two marked records get the single-record wording; three get the plural question
      // with 3 filled in.
      Question = Count < 2 ? String(SDeleteRecordQuestion) : Format(L->DeleteMultipleRecordsQuestionVx(), {Count});
      break;
    }
    case gstAll:
      Question = L->DeleteAllRecordsQuestionVx();
      break;
    // Clearing selected columns empties them in every record: it is asked
    // like clearing a rectangle.
    case gstRectangle:
    case gstColumns:
      Question = L->ClearSelectedCells();
      break;
    case gstNon:
      return false;
  }
  // Any answer but Cancel lets the delete go on.
  return MessageDlg(Question, mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0) != mrCancel;
}

}  // namespace

UINT DBGridVxClipboardFormatCsv() { return CF_CSV; }
UINT DBGridVxClipboardFormatRtf() { return CF_RICH_TEXT_FORMAT; }

// Copies the whole stream, whatever its position, into a global block and hands that to the
// clipboard. Once SetAsHandle succeeds the block belongs to the clipboard and must not be freed
// here; a failure after the allocation leaves it with this function, which frees it before the
// exception goes on.
void Clipboard_PutFromStream(Word Format, TMemoryStream* Stream) {
  TClipboard* Clip = Clipboard();
  Clip->Open();
  TScopeGuard Close([&] { Clip->Close(); });
  const Int64 Size = Stream->Size();
  HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, SIZE_T(Size));
  if (!Data) throw EOutOfMemory("Out of memory");
  // A moveable block of 0 bytes cannot be locked, so without this test an empty stream would end
  // in the out-of-memory error.
  if (Size > 0) {
    void* P = GlobalLock(Data);
    if (!P) {
      GlobalFree(Data);
      throw EOutOfMemory("Out of memory");
    }
    std::memcpy(P, Stream->Memory(), std::size_t(Size));
    GlobalUnlock(Data);
  }
  try {
    Clip->SetAsHandle(Format, Data);
  } catch (...) {
    GlobalFree(Data);
    throw;
  }
}

// A format the clipboard does not hold, or a null handle, writes nothing to the stream and raises
// no error.
void Clipboard_GetToStream(Word Format, TStream* Stream) {
  TClipboard* Clip = Clipboard();
  Clip->Open();
  TScopeGuard Close([&] { Clip->Close(); });
  if (Clip->HasFormat(Format)) {
    HANDLE Data = Clip->GetAsHandle(Format);
    if (Data) {
      const void* P = GlobalLock(Data);
      if (P) {
        TScopeGuard OnExit([&] { GlobalUnlock(Data); });
        // GlobalSize may exceed the size asked for at allocation, so stray bytes can follow the
        // real data; the text importers therefore stop at the first zero.
        Stream->WriteBuffer(P, Int64(GlobalSize(Data)));
      }
    }
  }
}

void DBGridVxImpExp_DoCopyAction(TCustomDBGridVx* Grid, bool IsExportAll) {
  TDataSet* DS = GridDataSetOf(Grid);
  if (!DS) return;
  struct TCopyForm {
    TDBGridVxExportClass Exporter;
    // How many zero bytes follow the exported data: one ends a byte text, two make the single
    // 16-bit zero that ends a UTF-16 text.
    Integer Zeros;
    Word Format;
  };
  const TCopyForm Forms[] = {
      {CreateDBGridVxExport<TDBGridVxExportAsText>, 1, Word(CF_TEXT)},
      {CreateDBGridVxExport<TDBGridVxExportAsUnicodeText>, 2, Word(CF_UNICODETEXT)},
      {CreateDBGridVxExport<TDBGridVxExportAsCSV>, 1, Word(CF_CSV)},
      {CreateDBGridVxExport<TDBGridVxExportAsRTF>, 1, Word(CF_RICH_TEXT_FORMAT)},
      {CreateDBGridVxExport<TDBGridVxExportAsZIVEDOD>, 0, ZivedodFormat()},
      {CreateDBGridVxExport<TDBGridVxExportAsXMLSpreadsheet>, 0, Word(CF_XML_Spreadsheet)},
  };
  TClipboard* Clip = Clipboard();
  // One opening: the first put empties the clipboard, the others join it.
  Clip->Open();
  // Disabled only after Open, so that an Open that throws does not leave the controls disabled.
  DS->DisableControls();
  TScopeGuard Close([&] {
    Clip->Close();
    DS->EnableControls();
  });
  TMemoryStreamVx Stream;
  for (const TCopyForm& F : Forms) {
    WriteDBGridVxToExportStream(F.Exporter, Grid, &Stream, IsExportAll);
    const Byte Zeros[2] = {0, 0};
    if (F.Zeros) Stream.WriteBuffer(Zeros, F.Zeros);
    Clipboard_PutFromStream(F.Format, &Stream);
    // One stream serves all the forms in turn; left uncleared, the CSV block would begin with the
    // two plain texts.
    Stream.Clear();
  }
}

void DBGridVxImpExp_DoPasteAction(TCustomDBGridVx* Grid, bool IsPasteAll) {
  struct TPasteForm {
    Word Format;
    TDBGridVxImportClass Importer;
  };
  // The order is the preference: with a ZIVEDOD block and text both present, the block is read and
  // the text ignored. An importer that throws ends the paste, and the next form is not tried.
  const TPasteForm Forms[] = {
      {ZivedodFormat(), CreateDBGridVxImport<TDBGridVxImportAsZIVEDOD>},
      {Word(CF_UNICODETEXT), CreateDBGridVxImport<TDBGridVxImportAsUnicodeText>},
      {Word(CF_TEXT), CreateDBGridVxImport<TDBGridVxImportAsText>},
  };
  TClipboard* Clip = Clipboard();
  Clip->Open();
  TScopeGuard Close([&] { Clip->Close(); });
  TMemoryStream Stream;
  for (const TPasteForm& F : Forms) {
    if (!Clip->HasFormat(F.Format)) continue;
    Clipboard_GetToStream(F.Format, &Stream);
    // Writing left the position at the end, and the text importers read from the position onwards:
    // without the rewind they would find no text.
    Stream.SetPosition(0);
    ReadDBGridVxFromImportStream(F.Importer, Grid, &Stream, IsPasteAll);
    break;
  }
}

// Marked records and the whole set are deleted, while rectangles and columns only have their
// fields cleared. The question comes before the cursor moves, so a refusal changes nothing. The
// clearing cases return to the saved place; the deleting cases do not, as that record may be gone.
void DBGridVxImpExp_DoDeleteAction(TCustomDBGridVx* Grid, bool IsDeleteAll) {
  TDataSet* DS = GridDataSetOf(Grid);
  if (!DS) return;
  TDBGridVxSelection* Sel = Grid->Selection();
  const TDBGridVxSelectionType Kind = IsDeleteAll ? gstAll : Sel->SelectionType();
  if (Kind == gstNon || !DeletePrompt(Grid, Kind)) return;
  Grid->SaveBookmark();
  DS->DisableControls();
  TScopeGuard Enable([&] { DS->EnableControls(); });
  switch (Kind) {
    case gstRecordBookmarks: {
      // The list may shrink as its records go: work on a copy.
      TBookmarkListVx* Rows = Sel->Rows();
      std::vector<TBookmark> Marks;
      for (Integer I = 0; I < Rows->Count(); ++I) Marks.push_back(Rows->Items(I));
      // Works from the back of the list: marks 2, 5, 7 are deleted as 7, 5, 2.
      for (auto It = Marks.rbegin(); It != Marks.rend(); ++It) {
        DS->GotoBookmark(*It);
        DS->Delete();
      }
      Sel->Clear();
      break;
    }
    case gstRectangle: {
      TDBGridVxSelectionRect* Rect = Sel->Rect();
      TColumnsVxList List;
      DBGridVxRectangleColumns(Grid, &List);
      const TBookmark Bottom = Rect->BottomRow();
      DS->GotoBookmark(Rect->TopRow());
      while (!DS->Eof()) {
        ClearColumns(&List);
        // Compared after the clearing, so the bottom row is included and a rectangle one row high
        // clears that row. Eof ends the walk if the bottom row is not met.
        if (DS->CompareBookmarks(DS->Bookmark(), Bottom) == 0) break;
        DS->Next();
      }
      Grid->RestoreBookmark();
      break;
    }
    case gstColumns: {
      DS->First();
      while (!DS->Eof()) {
        ClearColumns(Sel->Columns());
        DS->Next();
      }
      Grid->RestoreBookmark();
      break;
    }
    case gstAll: {
      // Delete leaves the cursor on the record that follows, so the loop needs no Next; one would
      // skip records.
      DS->First();
      while (!DS->Eof()) DS->Delete();
      break;
    }
    case gstNon:
      break;
  }
}

void DBGridVxImpExp_DoCutAction(TCustomDBGridVx* Grid, bool IsCutAll) {
  // The copy must come first: if it throws, nothing is deleted. If the user then refuses the
  // delete, the copy stays on the clipboard.
  DBGridVxImpExp_DoCopyAction(Grid, IsCutAll);
  DBGridVxImpExp_DoDeleteAction(Grid, IsCutAll);
}

namespace {

// The unit's start-up and shut-down: its clipboard formats and the grid's
// clipboard procedure variables.
class TDBGridVxImpExpRegistrar {
 public:
  TDBGridVxImpExpRegistrar() {
    CF_CSV = RegisterClipboardFormat("Csv");
    CF_RICH_TEXT_FORMAT = RegisterClipboardFormat("Rich Text Format");
    // Each accessor hands back the grid's procedure variable by reference, so assigning to the
    // call stores the action there.
    DBGridVx_DoCopyAction() = DBGridVxImpExp_DoCopyAction;
    DBGridVx_DoCutAction() = DBGridVxImpExp_DoCutAction;
    DBGridVx_DoPasteAction() = DBGridVxImpExp_DoPasteAction;
    DBGridVx_DoDeleteAction() = DBGridVxImpExp_DoDeleteAction;
  }
  ~TDBGridVxImpExpRegistrar() {
    DBGridVx_DoCopyAction() = nullptr;
    DBGridVx_DoCutAction() = nullptr;
    DBGridVx_DoPasteAction() = nullptr;
    DBGridVx_DoDeleteAction() = nullptr;
  }
};

// Its construction at program start is what installs the actions. In a static library something
// else must make the linker take this object file, or the hooks stay unset.
const TDBGridVxImpExpRegistrar Registrar;

}  // namespace

}  // namespace vx
