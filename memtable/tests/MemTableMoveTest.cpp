// Moving records of the in-memory data set, in a flat view (the records
// list's order) and in tree mode (the parent reference and the order).

#include <gtest/gtest.h>

#include "memtable/MemTableVx.h"

namespace vx {
namespace {

// A table with Id, Parent (both integer) and Name.
struct TMoveTable : ::testing::Test {
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(nullptr);

  void SetUp() override {
    // The order of creation fixes the column indexes: Id 0, Parent 1, Name 2. Stored and Shape
    // read the name by index 2.
    TMTDataStructVx* S = T->MemTableData()->DataStruct();
    for (const char* N : {"Id", "Parent"}) {
      auto* F = S->CreateField<TMTNumericDataFieldVx>();
      F->SetFieldName(N);
      F->SetNumericDataType(fdtIntegerVx);
    }
    S->CreateField<TMTStringDataFieldVx>()->SetFieldName("Name");
    T->Open();
  }
  // Makes one record per letter with ids counted from 1 and no parent: "ABC" gives (1, null, A),
  // (2, null, B), (3, null, C).
  void Flat(const char* Names) {
    Integer Id = 0;
    for (const char* C = Names; *C; ++C) T->AppendRecord({++Id, Variant(Null()), String(1, *C)});
    T->First();
  }
  // Rows (Id, Parent, Name) shown as a tree.
  void Tree(std::initializer_list<std::tuple<Integer, Integer, const char*>> Rows) {
    // A parent of 0 in the test data stands for a root row and is stored as null.
    for (auto& [Id, Parent, Name] : Rows) T->AppendRecord({Id, Parent ? Variant(Parent) : Variant(Null()), Name});
    TRecordsViewVx* V = T->RecordsView();
    V->SetTreeViewKeyFieldName("Id");
    V->SetTreeViewRefParentFieldName("Parent");
    // Expanded nodes make the children visible rows, which matters because the row numbers given
    // to MoveRecord count them.
    V->MemoryTreeList()->SetDefaultNodeExpanded(true);
    V->SetViewAsTreeList(true);
    T->Resync({});
    T->First();
  }
  // Reads through the data set and so gives the visible order. It moves the cursor, whereas Stored
  // reads the list directly and leaves it alone.
  String Names() {
    String R;
    for (T->First(); !T->Eof(); T->Next()) R += T->FieldByName("Name")->AsString();
    return R;
  }
  // The records list in its order.
  String Stored() {
    String R;
    TRecordsListVx* L = T->MemTableData()->RecordsList();
    for (Integer I = 0; I < L->Count(); ++I) R += VarToStr(L->Rec(I)->GetDataValue(2, dvvValueVx));
    return R;
  }
  // The tree as "A(B(C)),D".
  String Shape(TBaseTreeNodeVx* Node = nullptr) {
    // A call without a node starts at the root, which has no record and is not printed itself.
    if (!Node) Node = T->RecordsView()->MemoryTreeList()->Root();
    String R;
    for (Integer I = 0; I < Node->Count(); ++I) {
      auto* C = static_cast<TMemRecTreeNodeVx*>(Node->Items(I));
      if (!R.empty()) R += ",";
      R += VarToStr(C->Rec()->GetDataValue(2, dvvValueVx));
      // A leaf has no children and yields an empty text, which ends the recursion and leaves out
      // the brackets.
      const String Below = Shape(C);
      if (!Below.empty()) R += "(" + Below + ")";
    }
    return R;
  }
};

TEST_F(TMoveTable, OneRowLandsAfterTheTargetGoingDownAndBeforeItGoingUp) {
  struct TCase {
    Integer From, To;
    const char* Expected;
  };
  // Rows count from 0. From 1 to 3 puts B after D, from 3 to 1 puts D before B, 4 is the place
  // past the last row, and 2 to 2 changes nothing.
  const TCase Cases[] = {{1, 3, "ACDB"}, {3, 1, "ADBC"}, {0, 4, "BCDA"}, {2, 2, "ABCD"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.From) + "->" + std::to_string(C.To));
    T->EmptyTable();
    Flat("ABCD");
    // With true as the last argument the move is just checked, so the names stay as they were. The
    // call with false carries it out.
    EXPECT_TRUE(T->MoveRecord(C.From, C.To, 0, true));
    EXPECT_EQ("ABCD", Names());
    EXPECT_TRUE(T->MoveRecord(C.From, C.To, 0, false));
    EXPECT_EQ(C.Expected, Names());
  }
}

TEST_F(TMoveTable, TheCurrentRecordStaysCurrentAtItsNewRow) {
  Flat("ABCD");
  // RecNo counts from 1 while MoveRecord counts rows from 0, so RecNo 2 is row 1, and the target
  // row 3 becomes RecNo 4.
  T->SetRecNo(2);  // B
  T->MoveRecord(1, 3, 0, false);
  EXPECT_EQ("B", T->FieldByName("Name")->AsString());
  EXPECT_EQ(4, T->RecNo());
}

TEST_F(TMoveTable, SeveralBookmarkedRowsKeepTheirOrderAndGetTheirNewBookmarks) {
  Flat("ABCDE");
  TBMListVx Marks;
  T->SetRecNo(3);
  Marks.AppendItem(T->GetBookmark());  // C
  T->SetRecNo(2);
  Marks.AppendItem(T->GetBookmark());  // B
  // The marks were taken as C, then B. Sorting puts them in record order, so the moved block reads
  // "BC".
  Marks.CustomSort(T.get(), TBMListVx::CompareBookmarkStr);
  EXPECT_TRUE(T->MoveRecords(&Marks, 5, 0, true));
  EXPECT_EQ("ABCDE", Names());
  EXPECT_TRUE(T->MoveRecords(&Marks, 5, 0, false));
  EXPECT_EQ("ADEBC", Names());
  ASSERT_EQ(2, Marks.Count());
  // The list now holds bookmarks for the new places, with B at 4 and C at 5, so the caller can go
  // on using it.
  EXPECT_EQ(4, T->BookmarkToRecNo(Marks.Items(0)));
  EXPECT_EQ(5, T->BookmarkToRecNo(Marks.Items(1)));
}

TEST_F(TMoveTable, ADropAfterTheLastRowGoesToTheEnd) {
  Flat("ABC");
  // With three rows, target 3 is the place behind the last one.
  EXPECT_TRUE(T->MoveRecord(0, 3, 0, false));
  EXPECT_EQ("BCA", Names());
  // Rows outside the view move nothing.
  EXPECT_TRUE(T->MoveRecord(5, 0, 0, false));
  EXPECT_EQ("BCA", Names());
}

TEST_F(TMoveTable, ATreeDropAfterTheLastRowFollowsTheLastRow) {
  Tree({{1, 0, "A"}, {2, 0, "B"}, {3, 2, "C"}});
  ASSERT_EQ("A,B(C)", Shape());
  EXPECT_TRUE(T->MoveRecord(0, 3, 2, false));
  // The last row C is at level 2 below B, so a drop behind it at level 2 makes A its next sibling
  // under the same parent.
  EXPECT_EQ("B(C,A)", Shape());
}

TEST_F(TMoveTable, TheTreeLevelDecidesBetweenChildAndSibling) {
  struct TCase {
    Integer Level;
    const char* Shape;
  };
  for (const TCase& C : {TCase{2, "A(C),B"}, TCase{1, "A,C,B"}}) {
    SCOPED_TRACE(C.Level);
    // The tree is switched off before emptying so that Tree can append its rows to a plain table
    // and build the nodes afresh for the next level.
    T->RecordsView()->SetViewAsTreeList(false);
    T->EmptyTable();
    Tree({{1, 0, "A"}, {2, 0, "B"}, {3, 0, "C"}});
    // C is dropped between A and B. Level 2 is one deeper than A and makes C its child, while
    // level 1 makes it a sibling.
    EXPECT_TRUE(T->MoveRecord(2, 1, C.Level, false));
    EXPECT_EQ(C.Shape, Shape());
  }
}

TEST_F(TMoveTable, ANodeCannotBeDroppedOntoItsOwnDescendant) {
  Tree({{1, 0, "A"}, {2, 1, "B"}, {3, 2, "C"}});
  ASSERT_EQ("A(B(C))", Shape());
  // Level 3 behind C would give A the parent B, which is itself below A, and the branch would hang
  // on itself.
  EXPECT_FALSE(T->MoveRecord(0, 2, 3, true));
  // Carried out, the same drop is refused as well and changes nothing.
  EXPECT_FALSE(T->MoveRecord(0, 2, 3, false));
  EXPECT_EQ("A(B(C))", Shape());
}

TEST_F(TMoveTable, MovingDownJustAboveTheLastRowConsultsTheLastRow) {
  Tree({{1, 0, "A"}, {2, 0, "B"}, {3, 2, "b"}, {4, 3, "x"}, {5, 2, "c"}});
  ASSERT_EQ("A,B(b(x),c)", Shape());
  // Dropped between x (level 3) and c (level 2) at level 2: before c.
  EXPECT_TRUE(T->MoveRecord(0, 3, 2, false));
  EXPECT_EQ("B(b(x),A,c)", Shape());
  // The move changes the order in the store as well as the parent: A now lies directly before c.
  EXPECT_EQ("BbxAc", Stored());
}

TEST_F(TMoveTable, TheCheckHandlerCanForbidAMove) {
  Tree({{1, 0, "A"}, {2, 0, "B"}, {3, 0, "C"}});
  TBaseTreeNodeVx* Seen = nullptr;
  // The handler receives the proposed parent and answers false, which must stop the move before
  // the tree changes.
  T->SetOnRecordsViewCheckMoveNode([&](TCustomMemTableVx*, TMemRecTreeNodeVx*, TBaseTreeNodeVx* Parent, Integer) {
    Seen = Parent;
    return false;
  });
  TBMListVx Marks;
  T->SetRecNo(3);
  Marks.AppendItem(T->GetBookmark());
  EXPECT_FALSE(T->MoveRecords(&Marks, 2, 2, false));
  EXPECT_EQ("A,B,C", Shape());
  ASSERT_NE(nullptr, Seen);
  // Dropped there at level 2, C would have become a child of A, so A's node is what the handler
  // must have been shown.
  EXPECT_EQ("A", VarToStr(static_cast<TMemRecTreeNodeVx*>(Seen)->Rec()->GetDataValue(2, dvvValueVx)));
}

}  // namespace
}  // namespace vx
