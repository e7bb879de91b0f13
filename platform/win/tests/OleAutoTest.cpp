// Late-bound automation: the server registry, objects held in Variants, the
// calls and their errors, and the LibreOffice Calc server.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <unistd.h>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"
#include "platform/win/OleAuto.h"

namespace vx {
namespace {

// Answers every call with what it was asked, and counts the objects alive.
class TEchoObject : public IDispatch {
 public:
  // The count belongs to the test and is held by pointer, so it has to outlive every Variant that
  // still holds the object. The tests declare it before those Variants for that reason.
  explicit TEchoObject(Integer* Alive) : FAlive(Alive) { ++*FAlive; }
  ~TEchoObject() override { --*FAlive; }
  // The reply spells out the call: the name, the flags as a number, then the arguments, all joined
  // by slashes. A property read of Cells with 1 and 2 answers "Cells/2/1/2". Two names throw
  // instead: one a plain Exception, the other an automation error that already carries its own
  // code.
  Variant Invoke(const String& Name, Word Flags, const TOleArgs& Args) override {
    if (Name == "Fail") throw Exception("disk full");
    if (Name == "Missing") throw EOleSysError("Unknown name.", DISP_E_UNKNOWNNAME);
    String Text = Name + "/" + IntToStr(Flags);
    for (const Variant& A : Args) Text += "/" + VarToStr(A);
    return Text;
  }

 private:
  Integer* FAlive;
};

constexpr const char* kProgID = "Vexor.EchoTest";

// Runs Body and returns a copy of what it threw, so that a test can check both message and code. A
// type derived from E is caught too and copied down to E; an unrelated type passes through and
// fails the test.
template <class E>
E Raised(const std::function<void()>& Body) {
  try {
    Body();
  } catch (const E& Error) {
    return Error;
  }
  // The test fails with this error.
  throw std::logic_error("nothing raised");
}

TEST(OleAutoTest, WithoutAServerCreationRaisesInvalidClassString) {
  // A null factory leaves the ProgID without a server, so the result does not depend on what was
  // registered before.
  RegisterOleServer(kProgID, nullptr);
  const EOleSysError E = Raised<EOleSysError>([] { CreateOleObject(kProgID); });
  EXPECT_EQ(E.Message(), "Invalid class string");
  EXPECT_EQ(E.ErrorCode(), CO_E_CLASSSTRING);
  EXPECT_THROW(CheckOleClassString(kProgID), EOleSysError);
}

TEST(OleAutoTest, RegistrationFindsTheServerWithoutRegardToCaseAndPutsBackThePreviousOne) {
  Integer Alive = 0;
  // The factory makes a new object on each call, so Alive tells how many creations are still held.
  auto Factory = [&Alive] { return VarFromDispatch(std::make_shared<TEchoObject>(&Alive)); };
  {
    TOleServerRegistration Outer(kProgID, Factory);
    {
      // A second registration hides the first for as long as it lives.
      TOleServerRegistration Inner(kProgID, [] { return Variant(1); });
      // The inner factory returns a number. That this throws shows that the inner registration was
      // asked, since the outer factory would have delivered an object.
      EXPECT_THROW(CreateOleObject(kProgID), EOleSysError);  // no object: no such interface
    }
    // With Inner gone the outer factory answers again, here under a name spelled in other case.
    const Variant Obj = CreateOleObject("vexor.ECHOTEST");
    EXPECT_TRUE(VarIsDispatch(Obj));
    EXPECT_EQ(Alive, 1);
  }
  // Obj was declared after Outer, so it is released first, and both are gone at the closing brace.
  EXPECT_EQ(Alive, 0);
  EXPECT_FALSE(IsOleServerRegistered(kProgID));
}

TEST(OleAutoTest, AFailingFactoryRaisesAServerErrorWithItsText) {
  // The lambda only throws, so its return type has to be written out; it would otherwise be
  // deduced as void and not fit a factory.
  TOleServerRegistration R(kProgID, []() -> Variant { throw Exception("no such program"); });
  const EOleSysError E = Raised<EOleSysError>([] { CreateOleObject(kProgID); });
  // The text of the factory's plain exception survives, while the code becomes the general one for
  // a server that did not start.
  EXPECT_EQ(E.Message(), "no such program");
  EXPECT_EQ(E.ErrorCode(), CO_E_SERVER_EXEC_FAILURE);
}

TEST(OleAutoTest, VariantsShareTheObjectAndTheLastOneReleasesIt) {
  Integer Alive = 0;
  {
    Variant A = VarFromDispatch(std::make_shared<TEchoObject>(&Alive));
    Variant B = A;
    // Copying a Variant copies the reference: both yield the same object pointer.
    EXPECT_EQ(VarToDispatch(A).get(), VarToDispatch(B).get());
    // Overwriting A drops one of two holders, so the count stays at 1 until B goes out of scope.
    A = Unassigned();
    EXPECT_EQ(Alive, 1);
    EXPECT_EQ(OlePropertyGet(B, "Name"), Variant("Name/2"));
  }
  EXPECT_EQ(Alive, 0);
  // A Variant holding a number is refused before any server is involved, and with EOleError, as
  // there is no call result to report.
  const EOleError E = Raised<EOleError>([] { OlePropertyGet(Variant(5), "Name"); });
  EXPECT_EQ(E.Message(), "Variant does not reference an automation object");
}

TEST(OleAutoTest, CallsCarryTheirKindAndArgumentsWithThePutValueLast) {
  Integer Alive = 0;
  const Variant Obj = VarFromDispatch(std::make_shared<TEchoObject>(&Alive));
  EXPECT_EQ(OlePropertyGet(Obj, "Cells", {1, 2}).AsString(), "Cells/2/1/2");
  // The flag of a method call is 1, against 2 for the property read above. Without arguments
  // nothing follows it.
  EXPECT_EQ(OleFunction(Obj, "Add").AsString(), "Add/1");
  EXPECT_NO_THROW(OlePropertySet(Obj, "Value", {3}, "x"));
  EXPECT_NO_THROW(OlePropertySet(Obj, "Visible", true));
  EXPECT_NO_THROW(OleProcedure(Obj, "Quit"));
}

TEST(OleAutoTest, ServerErrorsBecomeAutomationErrors) {
  Integer Alive = 0;
  const Variant Obj = VarFromDispatch(std::make_shared<TEchoObject>(&Alive));
  // The object throws a plain Exception, which reaches the caller as EOleException with the
  // original text and the code for an exception inside the server.
  const EOleException E = Raised<EOleException>([&] { OleProcedure(Obj, "Fail"); });
  EXPECT_EQ(E.Message(), "disk full");
  EXPECT_EQ(E.ErrorCode(), DISP_E_EXCEPTION);
  // An automation error of the server passes as it is.
  try {
    OleProcedure(Obj, "Missing");
    ADD_FAILURE() << "nothing raised";
  } catch (const EOleException&) {
    ADD_FAILURE() << "wrapped";
  } catch (const EOleSysError& U) {
    EXPECT_EQ(U.ErrorCode(), DISP_E_UNKNOWNNAME);
  }
}

// ---- the LibreOffice Calc server ----

class LibreOfficeOleTest : public ::testing::Test {
 protected:
  // Runs once for the suite, so its tests share one application, workbook and sheet. They
  // therefore write to separate rows: 1, 10 to 11, 20 to 23, 30 to 37 and 100 to 159. A new test
  // should pick rows of its own.
  static void SetUpTestSuite() {
    // The first pair of parentheses makes the factory and the second calls it, so the server
    // registry is not involved.
    App = new Variant(LibreOfficeCalcOleServerFactory()());
    Book = new Variant(OleFunction(OlePropertyGet(*App, "WorkBooks"), "Add"));
    Sheet = new Variant(OlePropertyGet(*Book, "ActiveSheet"));
  }
  // Sheet and book are released before Quit, and App last because Quit is called through it. If
  // setup threw early, the pointers not yet set are still null: delete ignores them and the guard
  // skips Quit.
  static void TearDownTestSuite() {
    delete Sheet;
    delete Book;
    if (App && VarIsDispatch(*App)) OleProcedure(*App, "Quit");
    delete App;
    Sheet = Book = App = nullptr;
  }
  // Row comes first and both count from 1, so Cell(1, 4) is D1.
  static Variant Cell(Integer Row, Integer Col) { return OlePropertyGet(*Sheet, "Cells", {Row, Col}); }
  // Reads the value back from the cell just written, so the result is what Calc made of the input
  // and not the input itself.
  static Variant Put(Integer Row, Integer Col, const Variant& Value) {
    const Variant C = Cell(Row, Col);
    OlePropertySet(C, "Value", Value);
    return OlePropertyGet(C, "Value");
  }

  // These are pointers so that teardown can release the objects at a chosen moment, instead of
  // leaving them to the destruction of statics at program end.
  static inline Variant* App = nullptr;
  static inline Variant* Book = nullptr;
  static inline Variant* Sheet = nullptr;
};

// Text is read as typed input: an apostrophe keeps it text, "=" makes a
// formula, a number a number, the text format keeps the text as it is.
TEST_F(LibreOfficeOleTest, TextIsReadAsTypedInputUnlessTheCellIsText) {
  EXPECT_EQ(Put(1, 1, "'=1+2"), Variant("=1+2"));
  EXPECT_EQ(Put(1, 2, "=1+2"), Variant(3));
  EXPECT_EQ(Put(1, 3, "007"), Variant(7));
  // The format has to be set before the text is written, because it decides how that text is read.
  OlePropertySet(Cell(1, 4), "NumberFormat", "@");
  EXPECT_EQ(Put(1, 4, "007"), Variant("007"));
  EXPECT_EQ(Put(1, 5, 2.5), Variant(2.5));
  // Null clears the cell, which then reads back as Empty and not as Null.
  EXPECT_TRUE(VarIsEmpty(Put(1, 6, Null())));
  // A date keeps its type: the cell returns varDate with the same day number, not a bare double.
  const Variant D = Put(1, 7, VarFromDateTime(EncodeDate(2021, 1, 17)));
  EXPECT_EQ(VarType(D), varDate);
  EXPECT_EQ(D.AsDouble(), EncodeDate(2021, 1, 17));
}

// Every kind of value crosses to LibreOffice and back as what it was.
TEST_F(LibreOfficeOleTest, ValuesKeepTheirKindThereAndBack) {
  struct TCase {
    Variant In;
    Variant Out;
  };
  // Out differs from In where the cell cannot keep the kind. 5000000000 is beyond the 32-bit limit
  // of 2147483647 and returns as a double, Currency with the raw value 123456 returns as the
  // double 12.3456, and an empty string leaves the cell empty.
  const TCase Cases[] = {
      {Variant(true), Variant(true)},
      {Variant(false), Variant(false)},
      {Variant(42), Variant(42)},
      {Variant(static_cast<long long>(5000000000LL)), Variant(5000000000.0)},
      {Variant(-0.25), Variant(-0.25)},
      {Variant(Currency::FromRaw(123456)), Variant(12.3456)},
      {Variant("Gr\u00fc\u00dfe \u2713"), Variant("Gr\u00fc\u00dfe \u2713")},
      {Variant(""), Unassigned()},
  };
  Integer Row = 30;
  for (const TCase& C : Cases) {
    const Variant Back = Put(Row++, 1, C.In);
    // The type is compared on its own, so a right number of the wrong kind still fails. For an
    // expected Empty this is the whole check.
    EXPECT_EQ(VarType(Back), VarType(C.Out)) << VarToStr(C.In);
    if (!VarIsEmpty(C.Out)) {
      EXPECT_TRUE(VarSameValue(Back, C.Out)) << VarToStr(C.In) << " came back as " << VarToStr(Back);
    }
  }
}

TEST_F(LibreOfficeOleTest, ABlockTakesATwoDimensionalArrayInOneAssignment) {
  // The bounds come in pairs of low and high, one pair per dimension: 0 to 1 and 0 to 2 make two
  // rows of three columns.
  Variant Values = VarArrayCreate({0, 1, 0, 2}, varVariant);
  const char* Texts[2][3] = {{"a", "1", "x y"}, {"b", "2.5", "'-3"}};
  for (Integer R = 0; R < 2; ++R)
    for (Integer C = 0; C < 3; ++C) Values.SetElement({R, C}, Texts[R][C]);
  const Variant Cells = OleFunction(*Sheet, "Cells");
  // Range takes a corner as an address or as a cell object. Item 11, 3 of all cells is C11, so the
  // block is A10:C11, the same 2 by 3 shape as the array.
  const Variant Block = OlePropertyGet(*Sheet, "Range", {"A10", OlePropertyGet(Cells, "Item", {11, 3})});
  OlePropertySet(Block, "Value", Values);
  const Variant Back = OlePropertyGet(Block, "Value");
  ASSERT_EQ(VarArrayDimCount(Back), 2);
  // The array read back counts from 1, whatever the bounds of the one written: element 1, 1 holds
  // what went in at 0, 0, and 2, 3 what went in at 1, 2.
  EXPECT_EQ(Back.GetElement({1, 1}), Variant("a"));
  EXPECT_EQ(Back.GetElement({1, 2}), Variant(1));
  EXPECT_EQ(Back.GetElement({2, 2}), Variant(2.5));
  EXPECT_EQ(Back.GetElement({2, 3}), Variant("-3"));
  // Item of a block counts from the block's own corner, so 2, 3 is C11 here.
  EXPECT_EQ(OlePropertyGet(OlePropertyGet(Block, "Item", {2, 3}), "Value"), Variant("-3"));
}

TEST_F(LibreOfficeOleTest, FormatsFontsAndSizesGoThroughTheirObjects) {
  const Variant C = Cell(20, 1);
  const Variant Font = OlePropertyGet(C, "Font");
  OlePropertySet(Font, "Bold", true);
  OlePropertySet(Font, "Size", 14);
  EXPECT_TRUE(OlePropertyGet(Font, "Bold").AsBoolean());
  EXPECT_EQ(OlePropertyGet(Font, "Size").AsDouble(), 14.0);
  OlePropertySet(OlePropertyGet(C, "Interior"), "Color", 0x0000FF);  // red, as blue-green-red
  EXPECT_EQ(OlePropertyGet(OlePropertyGet(C, "Interior"), "Color").AsInteger(), 0x0000FF);
  const Variant Column = OlePropertyGet(OlePropertyGet(*Sheet, "Columns"), "Item", {2});
  OlePropertySet(Column, "ColumnWidth", 20.0);
  // Allows a small difference, since the width may be rounded on its way through Calc. ColumnWidth
  // counts characters while Width is in points, hence the much larger number in the next check.
  EXPECT_NEAR(OlePropertyGet(Column, "ColumnWidth").AsDouble(), 20.0, 0.1);
  EXPECT_GT(OlePropertyGet(Column, "Width").AsDouble(), 100.0);
  const Variant Block = OlePropertyGet(*Sheet, "Range", {"A22", "C23"});
  // Selecting has to come first: the merge is made through the application's Selection and then
  // read back through Block, which shows that both mean the same cells.
  OleProcedure(Block, "Select");
  OlePropertySet(OlePropertyGet(*App, "Selection"), "MergeCells", true);
  EXPECT_TRUE(OlePropertyGet(Block, "MergeCells").AsBoolean());
  EXPECT_NO_THROW(OlePropertySet(OlePropertyGet(Block, "Borders", {9}), "LineStyle", 1));
  EXPECT_NO_THROW(OlePropertySet(OlePropertyGet(Block, "Borders"), "LineStyle", 1));
}

TEST_F(LibreOfficeOleTest, UnknownNamesAndBadCallsRaiseAutomationErrors) {
  const EOleSysError U = Raised<EOleSysError>([] { OlePropertyGet(*Sheet, "NoSuchThing"); });
  EXPECT_EQ(U.ErrorCode(), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(U.Message(), "Unknown name.");
  // The property exists but refuses the value, so the error is one raised by the server and not an
  // unknown name.
  EXPECT_THROW(OlePropertySet(Cell(1, 1), "HorizontalAlignment", 99), EOleException);
  EXPECT_THROW(OlePropertyGet(*Sheet, "Range", {"not a reference!"}), EOleException);
}

TEST_F(LibreOfficeOleTest, SaveAsWritesTheFileItsExtensionNames) {
  // The process id keeps test runs that go on at the same time out of each other's directory.
  const std::filesystem::path Dir =
      std::filesystem::path(::testing::TempDir()) / ("vx_oleauto_" + std::to_string(::getpid()));
  std::filesystem::create_directories(Dir);
  // SaveAs gets a bare file name below, so this folder decides where the file lands and has to be
  // set first.
  OlePropertySet(*App, "DefaultFilePath", Dir.string());
  OleProcedure(*Book, "SaveAs", {"book.xlsx"});
  EXPECT_GT(std::filesystem::file_size(Dir / "book.xlsx"), 1000u);
  std::filesystem::remove_all(Dir);
}

// The workbook's file is replaced whole or not at all, and a failed save
// leaves the workbook's name as it was.
TEST_F(LibreOfficeOleTest, SaveAsReplacesTheOldFileWholeOrNotAtAll) {
  // The bounds start at 1 this time; 60 rows by 10 columns match A100:J159 exactly.
  Variant Block = VarArrayCreate({1, 60, 1, 10}, varVariant);
  // The factors are applied from left to right, which varies the text between cells. For R = 2 and
  // C = 3, 15838 % 10007 is 5831, and times 3 gives "text 17493".
  for (Integer R = 1; R <= 60; ++R)
    for (Integer C = 1; C <= 10; ++C) Block.SetElement({R, C}, "text " + std::to_string(R * 7919 % 10007 * C));
  OlePropertySet(OlePropertyGet(*Sheet, "Range", {"A100", "J159"}), "Value", Block);
  const String NameBefore = OlePropertyGet(*Book, "FullName").AsString();
  auto Save = [](const String& FileName) { OleProcedure(*Book, "SaveAs", {FileName}); };
  savetest::ExpectFailedSaveKeepsOldFile(Save, "book.xlsx");
  EXPECT_EQ(OlePropertyGet(*Book, "FullName").AsString(), NameBefore);
  savetest::ExpectPlantedLinksAreNotFollowed(Save, "book.xlsx");
}

TEST(LibreOfficeOleStartTest, AMissingLibreOfficeFailsToStartWithAServerError) {
  TLibreOfficeOleOptions Options;
  Options.Soffice = "/nonexistent/soffice";
  // Making the factory and calling it both happen inside the body, so an error from either step is
  // caught.
  const EOleSysError E = Raised<EOleSysError>([&] { LibreOfficeCalcOleServerFactory(Options)(); });
  EXPECT_EQ(E.ErrorCode(), CO_E_SERVER_EXEC_FAILURE);
  EXPECT_NE(E.Message().find("LibreOffice Calc could not be started"), String::npos) << E.Message();
}

TEST(LibreOfficeOleStartTest, QuitDisconnectsEveryObject) {
  // Uses an application of its own, because Quit would take the shared one away from the other
  // tests.
  const Variant App = LibreOfficeCalcOleServerFactory()();
  const Variant Books = OlePropertyGet(App, "Workbooks");
  OleProcedure(App, "Quit");
  // Books was fetched before Quit and is still held, yet a call on it raises the disconnected
  // error.
  const EOleSysError E = Raised<EOleSysError>([&] { OleFunction(Books, "Add"); });
  EXPECT_EQ(E.ErrorCode(), RPC_E_DISCONNECTED);
}

}  // namespace
}  // namespace vx
