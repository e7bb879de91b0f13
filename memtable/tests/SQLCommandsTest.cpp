// SQL commands: final texts with macros, parameters from records, routing
// of a command to the provider and the resolver.

#include <gtest/gtest.h>

#include "SQLDriverTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

using sqltest::Joined;

// Goes through a string list because SetCommandText takes one, so "\n" in Text starts a new
// command line, which the tests see again as " / " in the text that Joined returns.
void SetText(TCustomSQLCommandVx* C, const String& Text) {
  TStringList L;
  L.SetText(Text);
  C->SetCommandText(&L);
}

TEST(SQLMacros, SubstituteMacroIsTextualLeftToRightAndCaseSensitive) {
  // A name followed by one more percent sign is an escape: the extra sign is dropped and the name
  // stays as text, so "a %Filter%% b %Filter%" with "v" gives "a %Filter% b v". The match looks at
  // no word boundaries, which is why "X10" becomes "v0", and an empty name changes nothing.
  struct {
    const char* Text;
    const char* Name;
    const char* Value;
    const char* Expected;
  } Cases[] = {
      {"a X1 b", "X1", "v", "a v b"},
      {"X10", "X1", "v", "v0"},  // names need delimiters of their own
      {"x1 X1", "X1", "v", "x1 v"},
      {"%Filter%%", "%Filter%", "WHERE A=1", "%Filter%"},
      {"a %Filter%% b %Filter%", "%Filter%", "v", "a %Filter% b v"},
      {"%M%", "%M%", "%M%", "%M%"},  // a value is never scanned again
      {"a %M% b", "%M%", "", "a  b"},
      {"text", "", "v", "text"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(TMacroVarsVx::SubstituteMacro(C.Text, C.Name, C.Value), C.Expected) << C.Text << " / " << C.Name;
}

// Each test gets a new driver without an owner and without a connection provider, so nothing can
// execute a command unless the test arranges it.
class SQLCommandFixture : public ::testing::Test {
 protected:
  TSQLDataDriverVx Driver{nullptr};
  TSQLCommandVx* Select() { return Driver.SelectCommand(); }
};

TEST_F(SQLCommandFixture, FilterMacroBecomesWhereClauseOnlyWhenUsed) {
  SetText(Select(), "select * from T\n%Filter%");
  // The default usages leave the macro as written.
  Driver.ApplyFilterText("A=1");
  EXPECT_EQ(Joined(Driver.FinalSelectSQL()), "select * from T / %Filter%");

  // This call replaces the whole set of usages. With both flags set, the filter "A=1" is written
  // as "WHERE A=1" in place of the macro, while the raw command text keeps the macro.
  Driver.MacroVars()->SetSpecMacrosUsages({smuUseFilterMacroVx, smuFilterAsWhereClauseVx});
  Driver.ApplyFilterText("A=1");
  EXPECT_EQ(Joined(Driver.FinalSelectSQL()), "select * from T / WHERE A=1");
  EXPECT_TRUE(Driver.FilterTextSupported());
  // An empty filter must not leave a bare WHERE behind. The macro becomes an empty text but its
  // line remains, hence the separator at the end of the expected string.
  Driver.ApplyFilterText("");
  EXPECT_EQ(Joined(Driver.FinalSelectSQL()), "select * from T / ");

  // This form suits a command that already has conditions. The filter is put in parentheses after
  // AND, so that an OR inside the filter cannot bind to the conditions before it.
  Driver.MacroVars()->SetSpecMacrosUsages({smuUseFilterMacroVx, smuFilterWithANDPrecedingVx});
  Driver.ApplyFilterText("B<2");
  EXPECT_EQ(Joined(Driver.FinalSelectSQL()), "select * from T / AND (B<2)");
  // The command text itself never changes.
  EXPECT_EQ(Joined(Select()->CommandText()), "select * from T / %Filter%");
}

TEST_F(SQLCommandFixture, SortOrderAndUserMacrosChangeTheNextFinalText) {
  SetText(Select(), "select * from %TABLE% %SortOrder%");
  // The comma form continues an order list that the command has already begun: "NAME" becomes ",
  // NAME". Without an order text neither the comma nor anything else is written.
  Driver.MacroVars()->SetSpecMacrosUsages({smuUseSortOrderMacroVx, smuSortOrderWithCommaPrecedingVx});
  TStringVarVx* Table = Driver.MacroVars()->Macros()->CreateDynVar("%TABLE%", "T1");
  EXPECT_EQ(Joined(Driver.FinalSelectSQL()), "select * from T1");
  // The variable is changed in place after a final text was already produced from "T1". The next
  // final text has to show "T2", so a stored result may not outlive a change of a macro value.
  Table->SetValue("T2");
  Driver.ApplyOrderByText("NAME");
  EXPECT_EQ(Joined(Driver.FinalSelectSQL()), "select * from T2 , NAME");
  EXPECT_TRUE(Driver.OrderByTextSupported());
  // The support flags are answered separately for each macro. Here the text holds only the sort
  // order macro, and only that one is switched on.
  EXPECT_FALSE(Driver.FilterTextSupported());
}

// Assigning a command text parses its parameters again and matches them by name with the ones it
// had. A keeps its 5, B is gone because the new text no longer names it, and C appears with a null
// value.
TEST_F(SQLCommandFixture, RebuildParamsKeepsValuesOfNamesThatStay) {
  SetText(Select(), "select * from T where A = :A and B = :B");
  Select()->Params()->ParamByName("A")->SetValue(5);
  Select()->Params()->ParamByName("B")->SetValue(6);
  SetText(Select(), "select * from T where A = :A and C = :C");
  // The count comes first and ends the test when it is wrong, as the lookups by name below rely on
  // both parameters being there.
  ASSERT_EQ(Select()->Params()->Count(), 2);
  EXPECT_EQ(Select()->Params()->ParamByName("A")->Value().AsInteger(), 5);
  EXPECT_TRUE(Select()->Params()->ParamByName("C")->IsNull());
  EXPECT_EQ(Select()->Params()->FindParam("B"), nullptr);
}

// The variant array is a flat list of names and values in turn: "ID", 5, "NAME", "x". A name that
// the list already has gets the value, and an unknown name gets a new parameter.
TEST(SQLParams, VarParamsToParamsFillsOrCreatesPairs) {
  TParams Params;
  // This one exists before the call, so "ID" takes the filling path and the count ends at 2 rather
  // than 3.
  Params.CreateParam(ftInteger, "ID", ptInput);
  VarParamsToParams(VarArrayOf({Variant("ID"), Variant(5), Variant("NAME"), Variant("x")}), &Params);
  ASSERT_EQ(Params.Count(), 2);
  EXPECT_EQ(Params.ParamByName("ID")->Value().AsInteger(), 5);
  EXPECT_EQ(Params.ParamByName("NAME")->AsString(), "x");
  // A created parameter has no field to take its type from, so the type follows from the variant's
  // own type, and the direction is input and output.
  EXPECT_EQ(Params.ParamByName("NAME")->DataType(), VarTypeToDataType(Variant("x").VType()));
  EXPECT_EQ(Params.ParamByName("NAME")->ParamType(), ptInputOutput);
  // A null in place of the array means that there are no parameters to pass. The ones already in
  // the list stay.
  VarParamsToParams(Null(), &Params);
  EXPECT_EQ(Params.Count(), 2);
  // A name without its value is not read past the array's end.
  VarParamsToParams(VarArrayOf({Variant("A"), Variant(1), Variant("B")}), &Params);
  // Only the complete pair "A", 1 was added to ID and NAME. The unpaired "B" creates no parameter,
  // not even an empty one.
  EXPECT_EQ(Params.Count(), 3);
  EXPECT_EQ(Params.FindParam("B"), nullptr);
}

// The record is read as (1, "a") and changed to (2, "b"), so each version can be told apart by its
// value. The prefix OLD_ counts in any letter case and selects the oldest version, whichever
// version the caller asks for.
TEST_F(SQLCommandFixture, RecordParametersTakeTheAskedVersionOrTheOldestForOldNames) {
  sqltest::TChangeStore S({{"ID", ftInteger}, {"NAME", ftString}});
  TMemoryRecordVx* R = S.Fetched({1, "a"});
  S.Modify(R, "ID", 2);
  S.Modify(R, "NAME", "b");
  TSQLCommandVx* U = Driver.UpdateCommand();
  SetText(U, "update T set ID = :ID, NAME = :NAME where ID = :old_id and NAME = :OLD_NAME and X = :OLD_X");
  U->RefreshParams(R, dvvValueVx);
  EXPECT_EQ(U->Params()->ParamByName("ID")->Value().AsInteger(), 2);
  EXPECT_EQ(U->Params()->ParamByName("NAME")->AsString(), "b");
  // The refresh gives the parameter the type of the field as well as its value.
  EXPECT_EQ(U->Params()->ParamByName("NAME")->DataType(), ftString);
  EXPECT_EQ(U->Params()->ParamByName("old_id")->Value().AsInteger(), 1);
  EXPECT_EQ(U->Params()->ParamByName("OLD_NAME")->AsString(), "a");
  EXPECT_TRUE(U->Params()->ParamByName("OLD_X")->IsNull());  // no such field: untouched
  // The asked version governs the names without a prefix: the same :ID that was 2 a moment ago is
  // now 1, the value as it was read.
  U->RefreshParams(R, dvvOldestValue);
  EXPECT_EQ(U->Params()->ParamByName("ID")->Value().AsInteger(), 1);
}

// With no provider set and no handler on the default resolver, the result is -1, the cursor stays
// null and the command is not marked as executed. A caller can thus tell an unhandled command from
// one that ran.
TEST_F(SQLCommandFixture, CommandNobodyRunsAnswersMinusOneAndIsNotExecuted) {
  SetText(Select(), "select 1");
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  EXPECT_EQ(Driver.ExecuteCommand(Select(), Cursor, FreeOnEof), -1);
  EXPECT_EQ(Cursor, nullptr);
  EXPECT_FALSE(Select()->Executed());

  TMTDataStructVx* Struct = nullptr;
  TMemTableDataVx Store(nullptr);
  Struct = Store.DataStruct();
  try {
    // Building a structure needs the columns of a cursor. An unhandled select brings none, and
    // here that has to surface as an exception instead of an empty structure.
    Driver.BuildDataStruct(Struct);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "SelectCommand.Execute does not get DataSet");
  }
}

TEST_F(SQLCommandFixture, ProviderThatDeclinesFallsBackToTheResolver) {
  sqltest::TRecordingProviderVx Provider;
  bool ProviderAsked = false;
  // Processed decides whether the provider has handled the command, not the returned number.
  // Setting it to false passes the command on to the resolver, whose 7 becomes the result.
  Provider.SetOnExecuteCommand([&](TCustomSQLDataDriverVx*, TCustomSQLCommandVx*, TDataSet*&, bool&, bool& Processed) {
    ProviderAsked = true;
    Processed = false;
    return -1;
  });
  Driver.SetConnectionProvider(&Provider);
  TSQLDataDriverResolver* Resolver = DefaultSQLDataDriverResolver();
  ASSERT_NE(Resolver, nullptr);
  Resolver->SetOnExecuteCommand([](TCustomSQLDataDriverVx*, TCustomSQLCommandVx*, TDataSet*&, bool&, bool& Processed) {
    Processed = true;
    return 7;
  });
  SetText(Select(), "select 1");
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  const Integer R = Driver.ExecuteCommand(Select(), Cursor, FreeOnEof);
  // The default resolver is shared by all drivers, so a handler left on it would answer commands
  // in other tests, such as the one that expects -1 from a command nobody runs. It is removed
  // before the results are checked.
  Resolver->SetOnExecuteCommand(nullptr);
  EXPECT_TRUE(ProviderAsked);
  EXPECT_EQ(R, 7);
  EXPECT_TRUE(Select()->Executed());
  // The provider is local to this test and is destroyed before the fixture's driver, so the driver
  // has to let go of it here.
  Driver.SetConnectionProvider(nullptr);
}

// No statement runs here. The parameter value and the row are set by hand as a server would leave
// them, and only the copying into the record is exercised.
TEST_F(SQLCommandFixture, OutputParametersAndResultRowsComeBackIntoTheRecord) {
  sqltest::TChangeStore S({{"ID", ftInteger}, {"NAME", ftString}, {"STAMP", ftInteger}});
  TMemoryRecordVx* R = S.Inserted({Null(), "a", Null()});
  TSQLCommandVx* I = Driver.InsertCommand();
  SetText(I, "insert into T (NAME) values (:NAME) returning :ID");
  // The direction matters: ID is an output parameter, so its 41 goes into the record, while NAME
  // keeps the value "a" it was inserted with.
  I->Params()->ParamByName("ID")->SetParamType(ptOutput);
  I->Params()->ParamByName("ID")->SetValue(41);
  // The row supplies STAMP, which the record has, and OTHER, which it lacks; a column without a
  // matching field must be passed over without an error. The test owns the cursor and only lends
  // it to the driver.
  std::unique_ptr<TDataSet> Row(sqltest::MakeRowCursor({{"STAMP", Variant(9)}, {"OTHER", Variant(1)}}));
  Driver.DefaultGetUpdatedServerValues(R, I, Row.get());
  EXPECT_EQ(S.Value(R, "ID").AsInteger(), 41);
  EXPECT_EQ(S.Value(R, "STAMP").AsInteger(), 9);
  EXPECT_EQ(S.Value(R, "NAME").AsString(), "a");
}

// A builder registered for a class also serves the classes derived from it. The search starts at
// the asked class and climbs, so the base driver's builder (2) is found before the custom driver's
// (1).
TEST(SQLDriverRegistry, DesignDataBuilderOfTheNearestClassWins) {
  int Which = 0;
  RegisterDesignDataBuilderProcVx(TCustomSQLDataDriverVx::StaticClass(), [&](TCustomSQLDataDriverVx*) { Which = 1; });
  RegisterDesignDataBuilderProcVx(TBaseSQLDataDriverVx::StaticClass(), [&](TCustomSQLDataDriverVx*) { Which = 2; });
  TDesignDataBuilderProcVx P = GetDesignDataBuilderProcVx(TSQLDataDriverVx::StaticClass());
  ASSERT_TRUE(P);
  // The registered builders only set Which and never touch their argument, so null will do.
  P(nullptr);
  EXPECT_EQ(Which, 2);
  // Removing the nearer entry uncovers the farther one. Both have to be gone before the test ends,
  // as they hold a reference to its local variable.
  UnregisterDesignDataBuilderProcVx(TBaseSQLDataDriverVx::StaticClass());
  GetDesignDataBuilderProcVx(TSQLDataDriverVx::StaticClass())(nullptr);
  EXPECT_EQ(Which, 1);
  UnregisterDesignDataBuilderProcVx(TCustomSQLDataDriverVx::StaticClass());
  EXPECT_FALSE(GetDesignDataBuilderProcVx(TSQLDataDriverVx::StaticClass()));
}

TEST(SQLDriverRegistry, DesignCopyCarriesTheSettingsInItsOwnClass) {
  TSQLDataDriverVx Driver(nullptr);
  SetText(Driver.SelectCommand(), "select * from T");
  Driver.DynaSQLParams()->SetUpdateTable("T");
  Driver.SpecParams()->Add("GENERATOR=G");
  // The caller owns the copy. It is created in the base driver class and not in the class of the
  // source, so code that receives it cannot rely on members of the source's class.
  std::unique_ptr<TCustomSQLDataDriverVx> Copy(Driver.CreateDesignCopy());
  EXPECT_EQ(Copy->ClassType(), TBaseSQLDataDriverVx::StaticClass());
  EXPECT_EQ(Joined(Copy->SelectSQL()), "select * from T");
  EXPECT_EQ(Copy->DynaSQLParams()->UpdateTable(), "T");
  // The nested parameters object points back to its driver. After copying, that must be the copy,
  // or its settings would work on the source.
  EXPECT_EQ(Copy->DynaSQLParams()->DataDriver(), Copy.get());
  // The lookup ignores letter case: "generator" finds the line "GENERATOR=G".
  EXPECT_EQ(Copy->SpecParamValue("generator"), "G");
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The driver's published settings survive a component stream.
TEST(SQLDriverStreaming, SettingsRoundTripThroughTheFormText) {
  TSQLDataDriverVx Source(nullptr);
  Source.SetName("Driver1");
  SetText(Source.SelectCommand(), "select * from T where ID = :ID\n%Filter%");
  SetText(Source.UpdateCommand(), "update T set NAME = :NAME where ID = :OLD_ID");
  // Only the update command gets another command type. The select command is left alone, so the
  // checks below show both that a changed type is restored and that it does not spread to the
  // other command.
  Source.UpdateCommand()->SetCommandType(cthStoredProc);
  Source.MacroVars()->SetSpecMacrosUsages({smuUseFilterMacroVx, smuFilterAsWhereClauseVx});
  Source.MacroVars()->SpecMacros()->SetFilterMacroName("%F%");
  Source.MacroVars()->Macros()->CreateDynVar("%TABLE%", "T1");
  Source.DynaSQLParams()->SetUpdateTable("T");
  Source.DynaSQLParams()->SetKeyFields("ID");
  Source.DynaSQLParams()->SetUpdateFields("NAME,PRICE");
  Source.DynaSQLParams()->SetSkipUnchangedFields(true);
  Source.DynaSQLParams()->SetOptions({dsoDynamicSQLUpdateVx});
  Source.SpecParams()->Add("GENERATOR=G");
  TMemoryStream Stream;
  WriteComponent(Stream, &Source);
  // Writing leaves the position at the end of the stream; without going back to the start there
  // would be nothing to read.
  Stream.SetPosition(0);
  TSQLDataDriverVx Copy(nullptr);
  ReadComponent(Stream, &Copy);
  EXPECT_EQ(Joined(Copy.SelectSQL()), "select * from T where ID = :ID / %Filter%");
  // The one parameter is ID, named in the command text. The macro on the second line is not a
  // parameter.
  EXPECT_EQ(Copy.SelectCommand()->Params()->Count(), 1);
  EXPECT_EQ(Copy.SelectCommand()->CommandType(), cthSelectQuery);
  EXPECT_EQ(Copy.UpdateCommand()->CommandType(), cthStoredProc);
  EXPECT_TRUE(Copy.MacroVars()->SpecMacrosUsages() == (TSpecMacrosUsagesVx{smuUseFilterMacroVx, smuFilterAsWhereClauseVx}));
  EXPECT_EQ(Copy.MacroVars()->SpecMacros()->FilterMacroName(), "%F%");
  // The count must be exactly one before the first item is read by index.
  ASSERT_EQ(Copy.MacroVars()->Macros()->Count(), 1);
  EXPECT_EQ(Copy.MacroVars()->Macros()->Items(0)->Value(), "T1");
  EXPECT_EQ(Copy.DynaSQLParams()->UpdateFields(), "NAME,PRICE");
  EXPECT_TRUE(Copy.DynaSQLParams()->SkipUnchangedFields());
  EXPECT_TRUE(Copy.DynaSQLParams()->Options() == TDynaSQLOptionsVx{dsoDynamicSQLUpdateVx});
  EXPECT_EQ(Copy.SpecParamValue("GENERATOR"), "G");
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The special parameter names the field, and its type decides whether the flag is set: the integer
// ID gets it, the string CODE does not. Letter case and blanks around the equals sign make no
// difference to the lookup.
TEST(SQLDriverStruct, AutoIncrementFieldOfTheSpecParamsIsSwitchedOnWhenNumeric) {
  TSQLDataDriverVx Driver(nullptr);
  TMemTableDataVx Store(nullptr);
  Store.DataStruct()->BuildDataFieldForDef("ID", ftInteger, 0, 0);
  Store.DataStruct()->BuildDataFieldForDef("CODE", ftString, 10, 0);
  Driver.SpecParams()->SetText("auto_increment_field = ID");
  Driver.SetAutoIncFields(nullptr, Store.DataStruct());
  EXPECT_TRUE(Store.DataStruct()->FieldByName("ID")->GetAutoIncrement());
  Driver.SpecParams()->SetText("AUTO_INCREMENT_FIELD=CODE");
  Driver.SetAutoIncFields(nullptr, Store.DataStruct());
  EXPECT_FALSE(Store.DataStruct()->FieldByName("CODE")->GetAutoIncrement());
}

// A design-time database that the registered builder hands to the driver.
class TFakeDesignDataBase : public TComponent, public IDesignDataBaseVx {
 public:
  TFakeDesignDataBase() : TComponent(nullptr) {}
  Integer Executed = 0;
  TCustomSQLDataDriverVx* CreateDesignCopy(TCustomSQLDataDriverVx*) override { return nullptr; }
  // The cursor is created on the heap, and FreeOnEof hands it to the caller, who frees it after
  // reading. The counter shows that the command arrived here and ran once.
  Integer Execute(TCustomSQLCommandVx*, TDataSet*& Cursor, bool& FreeOnEof) override {
    ++Executed;
    Cursor = sqltest::MakeRowCursor({{"A", Variant(1)}});
    FreeOnEof = true;
    return 0;
  }
  bool BuildUpdates(TCustomSQLDataDriverVx*) override { return false; }
  bool BuildObjectTree(TObjectList*) override { return false; }
  bool GetFieldList(const String&, TDataSet*) override { return false; }
  void EditDatabaseParams() override {}
  bool GetConnected() override { return true; }
  void SetConnected(bool) override {}
  void SetServerTypeAsServerSpecOperationsClass(TClass) override {}
};

// Designing is set in the constructor, so the driver is in design mode before its first command.
// Its commands then go to the design database, and no connection provider is needed.
class TDesignedDriver : public TSQLDataDriverVx {
 public:
  TDesignedDriver() : TSQLDataDriverVx(nullptr) { SetDesigning(true); }
};

// The driver has no design database at first; the registered builder supplies it when the
// structure is built. The structure then takes its single field A from the cursor of the fake
// database.
TEST(SQLDriverDesign, DesignTimeCommandsRunOnTheBuildersDataBase) {
  TFakeDesignDataBase DataBase;
  RegisterDesignDataBuilderProcVx(TSQLDataDriverVx::StaticClass(),
                                  [&](TCustomSQLDataDriverVx* D) { D->SetDesignDataBase(&DataBase); });
  TDesignedDriver Driver;
  SetText(Driver.SelectCommand(), "select A from T");
  TMemTableDataVx Store(nullptr);
  Driver.BuildDataStruct(Store.DataStruct());
  // The registration is removed before the first ASSERT, which could leave the test early. The
  // builder refers to the local database and must not stay in the registry after it.
  UnregisterDesignDataBuilderProcVx(TSQLDataDriverVx::StaticClass());
  EXPECT_EQ(DataBase.Executed, 1);
  ASSERT_EQ(Store.DataStruct()->Count(), 1);
  EXPECT_EQ(Store.DataStruct()->DataFields(0)->GetFieldName(), "A");
  EXPECT_TRUE(Driver.SelectCommand()->Executed());
  Driver.SetDesignDataBase(nullptr);
}

}  // namespace
}  // namespace vx
