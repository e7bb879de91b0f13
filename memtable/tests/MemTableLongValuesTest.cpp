// Long texts written through fields: the table stores the text it is handed
// without a copy of its own, and edits, cancels and the change log over such
// values keep exactly the values they had.

#include <gtest/gtest.h>

#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Variant.h"

namespace vx {
namespace {

const String TextA(100000, 'a'), TextB(100000, 'b'), TextC(100000, 'c');

// A table with Memo, Blob and Name (string of 8) fields.
struct LongValues : ::testing::Test {
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);
  LongValues() {
    T->FieldDefs()->Add("Memo", ftMemo);
    T->FieldDefs()->Add("Blob", ftBlob);
    T->FieldDefs()->Add("Name", ftString, 8);
    T->CreateDataSet();
  }
  TField* Memo() { return T->FieldByName("Memo"); }
  TField* Blob() { return T->FieldByName("Blob"); }
  TField* Name() { return T->FieldByName("Name"); }
  // The text stored for Field in the current record, read from the store.
  const Variant& Stored(TField* Field) {
    return T->MemTableData()->RecordsList()->Rec(T->RecNo() - 1)->Data()[Field->FieldNo() - 1];
  }
  void AppendOne(const String& MemoText) {
    T->Append();
    Memo()->SetValue(Variant(MemoText));
    Blob()->SetValue(Variant(MemoText));
    Name()->SetValue(Variant("n"));
    T->Post();
  }
  // Edits the current record: Memo, and Blob too when asked, take Text.
  void EditTo(const String& Text, bool AlsoBlob) {
    T->Edit();
    Memo()->SetValue(Variant(Text));
    if (AlsoBlob) Blob()->SetValue(Variant(Text));
  }
};

TEST_F(LongValues, TextSetThroughAFieldIsStoredAsHandedOver) {
  const Variant V(TextA);
  const Variant N("abc");
  T->Append();
  Memo()->SetValue(V);
  Name()->SetValue(N);
  T->Post();
  // The store holds the caller's text, not a copy of it, and the caller's
  // value stays what it was.
  EXPECT_EQ(Stored(Memo()).StringData(), V.StringData());
  EXPECT_EQ(*V.StringData(), TextA);
  EXPECT_EQ(Memo()->AsString(), TextA);
  EXPECT_EQ(Name()->AsString(), "abc");
  // Another kind of text Variant is stored as its own copy would be.
  T->Edit();
  Memo()->SetValue(VarAsType(Variant(TextB), varString));
  T->Post();
  EXPECT_EQ(Memo()->AsString(), TextB);
  EXPECT_EQ(*V.StringData(), TextA);
}

TEST_F(LongValues, TooLongTextIsStillCutToTheFieldSize) {
  T->Append();
  const Variant V("abcdefghij");
  Name()->SetValue(V);
  T->Post();
  EXPECT_EQ(Name()->AsString(), "abcdefgh");
  EXPECT_EQ(*V.StringData(), "abcdefghij");
}

TEST_F(LongValues, EditCancelledOrPostedAgainKeepsTheRightValues) {
  AppendOne(TextA);
  // An edit taken back shows the stored values again.
  EditTo(TextB, true);
  EXPECT_EQ(Memo()->AsString(), TextB);
  T->Cancel();
  EXPECT_EQ(Memo()->AsString(), TextA);
  EXPECT_EQ(Blob()->AsString(), TextA);
  // Posted, edited again and cancelled: the posted values stay.
  EditTo(TextB, false);
  T->Post();
  EditTo(TextC, true);
  T->Cancel();
  EXPECT_EQ(Memo()->AsString(), TextB);
  EXPECT_EQ(Blob()->AsString(), TextA);
  // An insert cancelled leaves nothing behind.
  T->Append();
  Memo()->SetValue(Variant(TextC));
  T->Cancel();
  EXPECT_EQ(T->RecordCount(), 1);
  T->First();
  EXPECT_EQ(Memo()->AsString(), TextB);
}

TEST_F(LongValues, ChangeLogKeepsOldValuesAndUndoesChanges) {
  AppendOne(TextA);
  T->SetCachedUpdates(true);
  EditTo(TextB, false);
  T->Post();
  EXPECT_EQ(Memo()->AsString(), TextB);
  EXPECT_EQ(Memo()->OldValue().AsString(), TextA);
  // A second edit keeps the values from before the first.
  EditTo(TextC, true);
  T->Post();
  EXPECT_EQ(Memo()->OldValue().AsString(), TextA);
  EXPECT_EQ(Blob()->OldValue().AsString(), TextA);
  T->RevertRecord();
  EXPECT_EQ(Memo()->AsString(), TextA);
  EXPECT_EQ(Blob()->AsString(), TextA);
  // Changes of an inserted record and of an edit are undone together.
  AppendOne(TextB);
  T->First();
  EditTo(TextC, false);
  T->Post();
  T->CancelUpdates();
  EXPECT_EQ(T->RecordCount(), 1);
  T->First();
  EXPECT_EQ(Memo()->AsString(), TextA);
  EXPECT_EQ(Blob()->AsString(), TextA);
}

}  // namespace
}  // namespace vx
