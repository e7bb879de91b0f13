// Every data-aware edit as an application drives it, over the in-memory
// table and over an SQL query on SQLite: entering and leaving changes
// nothing, an arrow key and leaving changes nothing, typed input posts when
// the edit is left. And the edits with a drop-down get their own main button.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

#include "DBCtrlsTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/access/DBTables.h"
#include "platform/access/SqlExpr.h"
#include "platform/rtl/DateFormat.h"
#include "platform/vcl/Mask.h"

namespace vx::test {
namespace {

// One record of every kind of value the edits show.
struct TInputRecord {
  // The INSERT in TSQLiteInput repeats these values as literals. A change here has to be made
  // there too, or the two sources start from different records.
  const char* Name = "seven";
  const char* Code = "31/01/2024";
  TDateTime Day = EncodeDate(2024, 1, 31);
  double Amount = 12.5;
  bool Flag = false;
  const char* Note = "note";
  // Also the first entry of ShowItems, so the radio group starts at index 0 and Down takes it to
  // "green".
  const char* Color = "red";
};

// The data set the edits are bound to, and how to read back what was posted.
class TInputData {
 public:
  // Virtual because the fixture deletes through this base, and the SQLite variant removes its file
  // in the destructor.
  virtual ~TInputData() = default;
  virtual TDataSet* DataSet() = 0;
  // The stored record as a fresh read sees it (the same data set for the
  // in-memory table, a reopened query for SQLite).
  virtual TDataSet* Reread() = 0;
};

// The order matters: AppendRecord in TMemTableInput fills the fields by position. The names must
// match the FieldName entries of EditKinds.
void AddInputFieldDefs(TFieldDefs* Defs) {
  Defs->Add("ID", ftInteger);
  Defs->Add("NAME", ftString, 20);
  Defs->Add("CODE", ftString, 10);
  Defs->Add("DAY", ftDate);
  Defs->Add("AMOUNT", ftFloat);
  Defs->Add("FLAG", ftBoolean);
  Defs->Add("NOTE", ftMemo);
  Defs->Add("COLOR", ftString, 10);
  Defs->Add("PIC", ftBlob);
}

// The table belongs to Owner, so the plain pointer is not deleted here and is valid as long as the
// form lives.
class TMemTableInput : public TInputData {
 public:
  explicit TMemTableInput(TComponent* Owner) : FTable(new TMemTableVx(Owner)) {
    AddInputFieldDefs(FTable->FieldDefs());
    FTable->CreateDataSet();
    const TInputRecord R;
    FTable->AppendRecord({Variant(1), Variant(String(R.Name)), Variant(String(R.Code)), VarFromDateTime(R.Day),
                          Variant(R.Amount), Variant(R.Flag), Variant(String(R.Note)), Variant(String(R.Color)), Null()});
    // Puts the cursor on the one record before an edit is bound to it.
    FTable->First();
  }
  TDataSet* DataSet() override { return FTable; }
  TDataSet* Reread() override { return FTable; }

 private:
  TMemTableVx* FTable;
};

// Creates and fills the file through one connection, then reads it through a TDatabase and two
// queries that belong to Owner.
class TSQLiteInput : public TInputData {
 public:
  explicit TSQLiteInput(TComponent* Owner)
      : FFile(::testing::TempDir() + "/dbedit-input-" + std::to_string(getpid()) + ".sqlite") {
    // The process id keeps parallel runs apart, but tests within one process reuse the name. A
    // leftover file would already hold table T and make CREATE TABLE fail; a missing file is no
    // problem, as the result is ignored.
    std::remove(FFile.c_str());
    {
      // The inner block ends this connection before the TDatabase below is set up on the same
      // file. Q is declared after Conn, so it is destroyed first.
      TSQLConnection Conn(nullptr);
      Conn.SetDriverName("SQLITE");
      Conn.Params()->SetValues("Database", FFile);
      // The file does not exist at this point, so the connection has to be allowed to create it.
      Conn.Params()->SetValues("FailIfMissing", "False");
      Conn.SetLoginPrompt(false);
      Conn.SetConnected(true);
      TSQLQuery Q(nullptr);
      Q.SetSQLConnection(&Conn);
      Q.SQL()->SetText(
          "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CODE VARCHAR(10), DAY DATE, "
          "AMOUNT DOUBLE PRECISION, FLAG BOOLEAN, NOTE TEXT, COLOR VARCHAR(10), PIC BLOB)");
      Q.ExecSQL(true);
      Q.SQL()->SetText("INSERT INTO T VALUES (1, 'seven', '31/01/2024', '2024-01-31', 12.5, 0, 'note', 'red', NULL)");
      Q.ExecSQL(true);
    }
    auto* Db = new TDatabase(Owner);
    // The queries find their database by this name. It is taken from the low 24 bits of the
    // object's address.
    Db->SetDatabaseName("VXDBEDITINPUT" + std::to_string(reinterpret_cast<std::uintptr_t>(this) & 0xFFFFFF));
    Db->SetDriverName("SQLITE");
    Db->Params()->SetValues("PATH", FFile);
    Db->SetLoginPrompt(false);
    FQuery = MakeQuery(Owner, Db->DatabaseName());
    FQuery->Open();
    // Left closed until the first Reread. Being a query of its own, it can be closed and reopened
    // without moving or closing FQuery, which the edits are bound to.
    FRead = MakeQuery(Owner, Db->DatabaseName());
  }
  ~TSQLiteInput() override { std::remove(FFile.c_str()); }
  TDataSet* DataSet() override { return FQuery; }
  // Runs the SELECT again, so the result shows what is in the table and not an edit still pending
  // in FQuery. Closing replaces the query's fields, so look a field up again after each call
  // instead of keeping it.
  TDataSet* Reread() override {
    FRead->Close();
    FRead->Open();
    return FRead;
  }

 private:
  static TQuery* MakeQuery(TComponent* Owner, const String& Database) {
    auto* Q = new TQuery(Owner);
    Q->SetDatabaseName(Database);
    Q->SQL()->SetText("SELECT ID, NAME, CODE, DAY, AMOUNT, FLAG, NOTE, COLOR, PIC FROM T ORDER BY ID");
    return Q;
  }
  String FFile;
  TQuery* FQuery = nullptr;
  TQuery* FRead = nullptr;
};

void ShowItems(TStrings* Items) {
  for (const char* S : {"red", "green", "blue"}) Items->Add(S);
}

// The control belongs to the form and is freed with it. R is given as corners: the default (10,
// 10, 190, 31) makes a control 180 wide and 21 high.
template <class C>
C* Place(TForm* Form, TDataSource* Source, const char* FieldName, const TRect& R = TRect(10, 10, 190, 31)) {
  auto* E = new C(Form);
  E->SetParent(Form);
  E->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  E->SetDataSource(Source);
  E->SetDataField(FieldName);
  return E;
}

// The text a field holds, dates written in one way whatever the locale.
String Stored(TField* F) {
  // Keeps null apart from an empty string. PIC starts out null, so the image tests compare
  // "(null)" with "(null)".
  if (F->IsNull()) return "(null)";
  // A time of day is dropped here, so two values on the same date compare equal.
  if (F->DataType() == ftDate || F->DataType() == ftDateTime) return FormatDateTime("yyyy-mm-dd", F->AsDateTime());
  if (F->DataType() == ftBoolean) return F->AsBoolean() ? "true" : "false";
  return F->AsString();
}

using TKeys = std::function<void(THeadlessBackend*)>;

// The lambda keeps the pointer, not a copy of the text, so pass string literals or other text that
// outlives the test. The same holds for FromStart and SelectAllThen.
TKeys Typed(const char* Text) {
  return [Text](THeadlessBackend* H) { H->TypeText(Text); };
}
TKeys Key(Word K) {
  return [K](THeadlessBackend* H) { H->KeyPress(K); };
}
// Typed over the text from its first position on.
TKeys FromStart(const char* Text) {
  return [Text](THeadlessBackend* H) {
    H->KeyPress(VK_HOME);
    H->TypeText(Text);
  };
}
// The first typed character replaces the selection, so the old value needs no deleting.
TKeys SelectAllThen(const char* Text) {
  return [Text](THeadlessBackend* H) {
    H->KeyPress('A', {kmCtrl});
    H->TypeText(Text);
  };
}

// One row per control under test. Make returns the control already placed and bound.
struct TEditKind {
  // Becomes part of the test name, so it must be unique and hold nothing but letters, digits and
  // underscores.
  const char* Name;
  // Must be the field that Make binds: the fixture reads the result through this name, not through
  // the control.
  const char* FieldName;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  TWinControl* (*Make)(TForm*, TDataSource*);
  TKeys Arrow;   // moves without changing anything
  TKeys Typing;  // changes the value; nullptr: the control takes no typing
  // Written the way Stored returns it, not the way the control shows it: the date edit is typed as
  // 15032024 and expected as "2024-03-15". Not read where Typing is nullptr.
  const char* Posted;
};

// The row's index is the test parameter, so a new row is run by all three tests on both sources
// without further changes.
const TEditKind EditKinds[] = {
    {"Edit", "NAME", [](TForm* F, TDataSource* S) -> TWinControl* { return Place<TDBEditVx>(F, S, "NAME"); },
     Key(VK_RIGHT), SelectAllThen("eight"), "eight"},
    {"MaskedEdit", "CODE",
     [](TForm* F, TDataSource* S) -> TWinControl* {
       auto* E = Place<TDBEditVx>(F, S, "CODE");
       // The 1 in the second part keeps the slashes in the value, so the field receives all ten
       // characters. Typing 1503 from the start overwrites day and month and leaves the year:
       // "31/01/2024" becomes "15/03/2024".
       E->SetEditMask("00/00/0000;1;_");
       return E;
     },
     Key(VK_RIGHT), FromStart("1503"), "15/03/2024"},
    {"DateTimeEdit", "DAY",
     [](TForm* F, TDataSource* S) -> TWinControl* {
       auto* E = Place<TDBDateTimeEditVx>(F, S, "DAY");
       // Day first, so the digits 15032024 are read as 15 March 2024.
       E->SetEditFormat("DD/MM/YYYY");
       return E;
     },
     Key(VK_RIGHT),
     FromStart("15032024"), "2024-03-15"},
    {"NumberEdit", "AMOUNT",
     [](TForm* F, TDataSource* S) -> TWinControl* { return Place<TDBNumberEditVx>(F, S, "AMOUNT"); },
     Key(VK_RIGHT), SelectAllThen("42"), "42"},
    {"ComboBox", "COLOR",
     [](TForm* F, TDataSource* S) -> TWinControl* {
       auto* E = Place<TDBComboBoxVx>(F, S, "COLOR");
       ShowItems(E->Items());
       return E;
     },
     Key(VK_RIGHT), SelectAllThen("blue"), "blue"},
    {"Memo", "NOTE",
     [](TForm* F, TDataSource* S) -> TWinControl* {
       return Place<TDBMemoVx>(F, S, "NOTE", TRect(10, 10, 190, 80));
     },
     Key(VK_RIGHT), SelectAllThen("memo"), "memo"},
    {"CheckBox", "FLAG",
     [](TForm* F, TDataSource* S) -> TWinControl* { return Place<TDBCheckBoxVx>(F, S, "FLAG"); }, Key(VK_RIGHT),
     Typed(" "), "true"},
    {"RadioGroup", "COLOR",
     [](TForm* F, TDataSource* S) -> TWinControl* {
       auto* E = Place<TDBRadioGroupVx>(F, S, "COLOR", TRect(10, 10, 190, 100));
       // Arrow keys move the choice in a radio group, so this row uses Home as its harmless key:
       // "red" is already the first button. Down then goes from index 0 to 1, "green".
       ShowItems(E->Items());
       return E;
     },
     Key(VK_HOME), Key(VK_DOWN), "green"},
    {"RichEdit", "NAME",
     [](TForm* F, TDataSource* S) -> TWinControl* {
       return Place<TDBRichEditVx>(F, S, "NAME", TRect(10, 10, 190, 80));
     },
     Key(VK_RIGHT), SelectAllThen("rich"), "rich"},
    {"Image", "PIC",
     [](TForm* F, TDataSource* S) -> TWinControl* {
       return Place<TDBImageVx>(F, S, "PIC", TRect(10, 10, 110, 110));
     },
     Key(VK_RIGHT), nullptr, ""},
};

enum TInputSource { isMemTable, isSQLite };

// The parameter is a pair: the data source and an index into EditKinds. SetUp builds form, data
// and control; the tests then go through Enter, Press and Leave and compare with Before.
class DBEditFamilyInput : public ::testing::TestWithParam<std::tuple<TInputSource, Integer>> {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 400, 300);
    if (std::get<0>(GetParam()) == isMemTable)
      Data = std::make_unique<TMemTableInput>(Form);
    else
      Data = std::make_unique<TSQLiteInput>(Form);
    Source = new TDataSource(Form);
    Source->SetDataSet(Data->DataSet());
    // A plain edit without data. Focusing it is what makes the control under test lose the focus.
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 200, 100, 21);
    // Shown before the control exists, so showing the form cannot enter it; that is left to Enter.
    Form->Show();
    Control = Kind().Make(Form, Source);
    ProcessPendingMessages();
    Field = Data->DataSet()->FieldByName(Kind().FieldName);
    Before = Stored(Field);
  }
  void TearDown() override {
    // The form goes first because it owns the controls, the data source and the data sets. Data
    // follows, and for SQLite its destructor deletes the file, which should no longer be in use by
    // then.
    FreeTestForm(Form);
    Data.reset();
  }
  const TEditKind& Kind() const { return EditKinds[std::get<1>(GetParam())]; }
  void Enter() {
    // A radio group is entered at its checked button, as Tab does.
    auto* Group = dynamic_cast<TCustomDBRadioGroupVx*>(Control);
    // The cast gives null for the other controls. A group without a checked button has a negative
    // index and is focused as a whole.
    if (Group && Group->ItemIndex() >= 0)
      Group->Buttons(Group->ItemIndex())->SetFocus();
    else
      Control->SetFocus();
    ProcessPendingMessages();
  }
  void Press(const TKeys& Keys) {
    Keys(Headless);
    ProcessPendingMessages();
  }
  // The messages are processed before returning, so work queued by the focus change is done when
  // the checks run.
  void Leave() {
    Other->SetFocus();
    ProcessPendingMessages();
  }
  // Three separate checks: no edit was left open, the bound record still has its value, and so
  // does a fresh read.
  void ExpectUnchanged() {
    EXPECT_EQ(Data->DataSet()->State(), dsBrowse);
    EXPECT_EQ(Stored(Field), Before);
    EXPECT_EQ(Stored(Data->Reread()->FieldByName(Kind().FieldName)), Before);
  }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  std::unique_ptr<TInputData> Data;
  TDataSource* Source = nullptr;
  TEdit* Other = nullptr;
  TWinControl* Control = nullptr;
  // Belongs to the bound data set, which stays open for the whole test, so the pointer can be
  // kept.
  TField* Field = nullptr;
  String Before;
};

TEST_P(DBEditFamilyInput, EnteringAndLeavingChangesNothing) {
  Enter();
  EXPECT_NO_THROW(Leave());
  ExpectUnchanged();
}

TEST_P(DBEditFamilyInput, AnArrowKeyAndLeavingChangesNothing) {
  Enter();
  Press(Kind().Arrow);
  EXPECT_NO_THROW(Leave());
  ExpectUnchanged();
}

TEST_P(DBEditFamilyInput, TypedInputIsPostedOnLeaving) {
  if (!Kind().Typing) GTEST_SKIP() << Kind().Name << " takes no typed value";
  Enter();
  Press(Kind().Typing);
  // Typing alone must already have put the data set into edit mode, before the control is left.
  EXPECT_EQ(Data->DataSet()->State(), dsEdit);
  EXPECT_NO_THROW(Leave());
  EXPECT_EQ(Stored(Field), Kind().Posted);
  // Leaving has brought the value into the field. The explicit Post stores the record, without
  // which the reopened SQLite query would still find the old value.
  Data->DataSet()->Post();
  EXPECT_EQ(Stored(Data->Reread()->FieldByName(Kind().FieldName)), Kind().Posted);
}

// Two sources times ten rows give 20 parameters, named like SQLite_MaskedEdit. Taking the range
// from the table's size keeps the index within bounds.
INSTANTIATE_TEST_SUITE_P(
    EveryEdit, DBEditFamilyInput,
    ::testing::Combine(::testing::Values(isMemTable, isSQLite),
                       ::testing::Range(Integer(0), Integer(std::size(EditKinds)))),
    [](const ::testing::TestParamInfo<std::tuple<TInputSource, Integer>>& Info) {
      return String(std::get<0>(Info.param) == isMemTable ? "MemTable_" : "SQLite_") +
             EditKinds[std::get<1>(Info.param)].Name;
    });

// The masked edit the data-aware ones are held against.
TEST(MaskEditInput, TypingOverwritesTheLayoutFromTheCaret) {
  auto* Form = new TForm(nullptr, 0);
  Form->SetBounds(100, 100, 300, 200);
  auto* E = new TMaskEdit(Form);
  E->SetParent(Form);
  E->SetBounds(10, 10, 150, 21);
  E->SetEditMask("00/00/0000;1;_");
  E->SetText("31/01/2024");
  Form->Show();
  E->SetFocus();
  ProcessPendingMessages();
  // From position 0 the digits 1 and 5 replace the day, the caret passes the slash, and 0 and 3
  // replace the month. The year is not touched.
  HeadlessBackend()->KeyPress(VK_HOME);
  HeadlessBackend()->TypeText("1503");
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "15/03/2024");
  // Read-only refuses the typing.
  E->SetReadOnly(true);
  // With the caret at the start, an accepted "2" would show at once as "25/03/2024".
  E->SetSelStart(0);
  HeadlessBackend()->TypeText("2");
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "15/03/2024");
  FreeTestForm(Form);
}

// A read-only data-aware edit takes no typing, masked or not.
TEST_F(DBEditFixture, AReadOnlyMaskedEditRefusesTypingAndStaysInBrowse) {
  TProbeEdit* E = MakeEdit("DAY");
  E->SetReadOnly(true);
  Focus(E);
  // Read after focusing, so a different display of the focused edit would not be taken for typed
  // input.
  const String Before = E->Text();
  Headless->KeyPress(VK_HOME);
  Headless->TypeText("1503");
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), Before);
  EXPECT_EQ(DS->State(), dsBrowse);
}

// The edits whose main button drops something down make it themselves.
TEST_F(DBEditFixture, TheDropDownEditsHaveTheirOwnMainButton) {
  auto* Dates = new TDBDateTimeEditVx(Form);
  auto* Combo = new TDBComboBoxVx(Form);
  auto* Number = new TDBNumberEditVx(Form);
  const TShortCut AltDown = ShortCut(VK_DOWN, TShiftState{ssAlt});
  // The date and combo edits show their button from the start, while the number edit has one that
  // is hidden. Alt+Down is the shortcut in all three.
  const struct {
    TCustomDBEditVx* Edit;
    TClass ButtonClass;
    bool Visible;
  } Cases[] = {{Dates, TVisibleEditButtonVx::StaticClass(), true},
               {Combo, TVisibleEditButtonVx::StaticClass(), true},
               {Number, TDropDownEditButtonVx::StaticClass(), false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Edit->ClassName());
    C.Edit->SetParent(Form);
    C.Edit->SetBounds(10, 10, 180, 21);
    ProcessPendingMessages();
    // Compares the exact class; a button of a derived class would fail.
    EXPECT_EQ(C.Edit->EditButton()->ClassType(), C.ButtonClass);
    EXPECT_EQ(C.Edit->EditButton()->Visible(), C.Visible);
    EXPECT_EQ(C.Edit->EditButton()->ShortCut(), AltDown);
    // Looks the button control up on each call instead of holding a pointer across the change of
    // visibility. A missing control counts as not shown.
    auto Shown = [&] {
      TEditButtonControlVx* B = C.Edit->GetEditButtonControlByEditButton(C.Edit->EditButton());
      return B && B->Visible() && B->Width() > 0;
    };
    EXPECT_EQ(Shown(), C.Visible);
    // The button made last answers to the edit.
    C.Edit->EditButton()->SetVisible(!C.Visible);
    ProcessPendingMessages();
    EXPECT_EQ(Shown(), !C.Visible);
    C.Edit->EditButton()->SetVisible(C.Visible);
  }
}

TEST_F(DBEditFixture, AltDownOpensTheCalendarOfTheDateTimeEdit) {
  // The manager is shared by the whole process, so the class is put back at the end. Keep to
  // EXPECT checks in between: a failing ASSERT would return early and leave the double in place
  // for later tests.
  const TClass Saved = VexorManager()->PopupDateTimePickerClass();
  VexorManager()->SetPopupDateTimePickerClass(TPickerDouble::StaticClass());
  auto* E = new TDBDateTimeEditVx(Form);
  E->SetParent(Form);
  E->SetBounds(10, 10, 180, 21);
  E->SetDataSource(Source);
  E->SetDataField("DAY");
  Focus(E);
  Headless->KeyPress(VK_DOWN, {kmAlt});
  ProcessPendingMessages();
  EXPECT_TRUE(E->CalendarVisible());
  Headless->KeyPress(VK_ESCAPE);
  ProcessPendingMessages();
  EXPECT_FALSE(E->CalendarVisible());
  EXPECT_NO_THROW(Other->SetFocus());
  // Opening the calendar and leaving it with Escape must not start an edit of the record.
  EXPECT_EQ(DS->State(), dsBrowse);
  VexorManager()->SetPopupDateTimePickerClass(Saved);
}

TEST_F(DBEditFixture, AltDownOpensTheCalculatorOfTheNumberEdit) {
  auto* E = new TDBNumberEditVx(Form);
  E->SetParent(Form);
  E->SetBounds(10, 10, 180, 21);
  E->SetDataSource(Source);
  E->SetDataField("ID");
  // The calculator's button is hidden until the application shows it.
  E->EditButton()->SetVisible(true);
  Focus(E);
  Headless->KeyPress(VK_DOWN, {kmAlt});
  ProcessPendingMessages();
  EXPECT_TRUE(E->CalculatorVisible());
  Headless->KeyPress(VK_ESCAPE);
  ProcessPendingMessages();
  EXPECT_FALSE(E->CalculatorVisible());
  EXPECT_NO_THROW(Other->SetFocus());
}

}  // namespace
}  // namespace vx::test

