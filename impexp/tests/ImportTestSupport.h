#pragma once
// A grid over a small table for the import and clipboard tests, with the
// table's contents as text to tell whether anything changed, and a scripted
// dialog responder that starts and ends empty.

#include <gtest/gtest.h>

#include <vector>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ExportTestSupport.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Dialogs.h"

namespace vx::test {

class ImportFixture : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessDialogResponder()->Reset(); }
  void TearDown() override {
    HeadlessDialogResponder()->Reset();
    for (TForm* F : Forms) FreeTestForm(F);
  }

  TDBGridTestGrid* Make(const std::vector<TExportFieldDef>& Fields, const std::vector<std::vector<Variant>>& Rows) {
    TForm* Form = nullptr;
    TDBGridTestGrid* G = MakeTableGrid(Form, Fields, Rows);
    Forms.push_back(Form);
    TableOf(G)->First();
    return G;
  }

  // Every record as "v1|v2|...", nulls as "<null>", records joined by "/".
  static String Contents(TCustomDBGridVx* G) {
    TDataSet* DS = TableOf(G);
    if (DS->State() == dsEdit || DS->State() == dsInsert) DS->Post();
    const TBookmark Saved = DS->Bookmark();
    String Out;
    DS->First();
    while (!DS->Eof()) {
      if (!Out.empty()) Out += "/";
      for (Integer I = 0; I < DS->Fields()->Count(); ++I) {
        TField* F = DS->Fields()->Fields(I);
        if (I) Out += "|";
        Out += F->IsNull() ? String("<null>") : F->AsString();
      }
      DS->Next();
    }
    if (!Saved.empty()) DS->GotoBookmark(Saved);
    return Out;
  }

  static TBookmark BookmarkAt(TCustomDBGridVx* G, Integer RecNo) { return dbtest::BookmarkOfRecord(TableOf(G), RecNo); }

  static void Answer(TMsgDlgBtn Button) { HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(Button)); }
  static const std::vector<TDialogQuestion>& Questions() { return HeadlessDialogResponder()->Questions(); }

  static void Import(TDBGridVxImportClass Class, TCustomDBGridVx* G, const String& Bytes, bool All = false) {
    TMemoryStream S;
    if (!Bytes.empty()) S.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    S.SetPosition(0);
    ReadDBGridVxFromImportStream(Class, G, &S, All);
  }

  static String Export(TDBGridVxExportClass Class, TCustomDBGridVx* G, bool All) {
    TMemoryStream S;
    WriteDBGridVxToExportStream(Class, G, &S, All);
    return String(static_cast<const char*>(S.Memory()), std::size_t(S.Size()));
  }

  // UTF-16 little-endian bytes of a UTF-8 text.
  static String Utf16(const String& Text) {
    String Out;
    for (char16_t C : Utf8ToUtf16(Text)) {
      Out += char(C & 0xFF);
      Out += char(C >> 8);
    }
    return Out;
  }

  std::vector<TForm*> Forms;
};

}  // namespace vx::test
