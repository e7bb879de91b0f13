/*
 * Checks the lookup of classes by name and the two-way maps between integers and identifiers. The
 * first half registers small test classes, singly, in lists or under aliases, then asks GetClass
 * and FindClass what the registry holds. The fixture's TearDown takes those classes out again,
 * since the registry outlives each test. ExpectRaises compares both the type and the text of an
 * error. The second half runs colour and cursor names through their maps and string conversions,
 * then checks the table that finds a map by an integer type's info.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/TypInfo.h"

namespace vx {
namespace {

// Middle link of the chain from TCrCircle and TCrSquare to TComponent. No test registers it
// directly, so finding it shows that a descendant brought it in.
class TCrShape : public TComponent {
  VX_CLASS(TCrShape, TComponent)
 public:
  using TComponent::TComponent;
};

class TCrCircle : public TCrShape {
  VX_CLASS(TCrCircle, TCrShape)
 public:
  using TCrShape::TCrShape;
};

class TCrSquare : public TCrShape {
  VX_CLASS(TCrSquare, TCrShape)
 public:
  using TCrShape::TCrShape;
};

// Another class under TCrCircle's name.
class TCrCircleTwin : public TPersistent {
  VX_CLASS(TCrCircleTwin, TPersistent)
};

// A plain object: registering it stops short of TObject.
class TCrPlain : public TObject {
  VX_CLASS(TCrPlain, TObject)
};

}  // namespace

// The two class references TCrCircle and TCrCircleTwin share one registered name through the NAMED
// line; the clash tests depend on that.
VX_IMPLEMENT_CLASS(TCrShape)
VX_IMPLEMENT_CLASS(TCrCircle)
VX_IMPLEMENT_CLASS(TCrSquare)
VX_IMPLEMENT_CLASS_NAMED(TCrCircleTwin, "TCrCircle")
VX_IMPLEMENT_CLASS(TCrPlain)

namespace {

// Runs Fn once. The handler for E must come first, because the one for Exception would also take
// it. Something thrown that is no vx Exception passes through to the test framework. The failures
// reported here do not stop the calling test.
template <class E, class F>
void ExpectRaises(F&& Fn, const String& Message) {
  try {
    Fn();
    ADD_FAILURE() << "no exception, expected: " << Message;
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), Message);
  } catch (const Exception& e) {
    ADD_FAILURE() << "other exception " << e.ClassName() << ": " << e.Message();
  }
}

// The registry is global: every test takes out what it put in.
class ClassRegistryTest : public ::testing::Test {
 protected:
  // Lists all five classes whether or not the test registered them, since unregistering an absent
  // class does nothing. TCrShape needs its own place because removing a descendant leaves it
  // registered. TComponent and TPersistent are not listed, so no test may expect them to be
  // absent.
  void TearDown() override {
    UnRegisterClasses({TCrShape::StaticClass(), TCrCircle::StaticClass(), TCrSquare::StaticClass(),
                       TCrCircleTwin::StaticClass(), TCrPlain::StaticClass()});
  }
};

TEST_F(ClassRegistryTest, RegisterClassAddsItsAncestorsUpToTPersistent) {
  // Holds only if tests run earlier in this process have cleaned up after themselves.
  EXPECT_EQ(GetClass("TCrCircle"), nullptr);
  RegisterClass(TCrCircle::StaticClass());
  struct TCase {
    const char* Name;
    TClass Expected;
  };
  // Lookup ignores case, so "tcrcircle" and "TCRSHAPE" are found. The walk up from TCrCircle adds
  // TCrShape, TComponent and TPersistent but not TObject, and the sibling TCrSquare is not pulled
  // in.
  const TCase Cases[] = {
      {"TCrCircle", TCrCircle::StaticClass()},   {"tcrcircle", TCrCircle::StaticClass()},
      {"TCRSHAPE", TCrShape::StaticClass()},     {"TComponent", TComponent::StaticClass()},
      {"TPersistent", TPersistent::StaticClass()}, {"TObject", nullptr},
      {"TCrSquare", nullptr},                    {"", nullptr},
  };
  for (const auto& c : Cases) EXPECT_EQ(GetClass(c.Name), c.Expected) << c.Name;
  EXPECT_EQ(FindClass("TCrCircle"), TCrCircle::StaticClass());
  // A class made by name is of that class.
  std::unique_ptr<TComponent> made(static_cast<TComponent*>(FindClass("TCrCircle")->Create(nullptr)));
  EXPECT_TRUE(Is<TCrCircle>(made.get()));
  // A class that is no persistent object stops before TObject.
  RegisterClass(TCrPlain::StaticClass());
  EXPECT_EQ(GetClass("TCrPlain"), TCrPlain::StaticClass());
  EXPECT_EQ(GetClass("TObject"), nullptr);
}

TEST_F(ClassRegistryTest, ErrorsCarryTheClassLibraryTexts) {
  // FindClass raises for an unknown name, where GetClass returns nullptr.
  ExpectRaises<EClassNotFound>([] { FindClass("TCrNowhere"); }, "Class TCrNowhere not found");
  RegisterClass(TCrCircle::StaticClass());
  // Registering again does nothing.
  RegisterClass(TCrCircle::StaticClass());
  ExpectRaises<EFilerError>([] { RegisterClass(TCrCircleTwin::StaticClass()); },
                            "A class named TCrCircle already exists");
  // The refused twin has not displaced the class that held the name first.
  EXPECT_EQ(GetClass("TCrCircle"), TCrCircle::StaticClass());
  EXPECT_THROW(RegisterClass(nullptr), EArgumentNilException);
  EXPECT_THROW(RegisterClassAlias(nullptr, "X"), EArgumentNilException);
}

TEST_F(ClassRegistryTest, AFailedRegistrationRegistersNothing) {
  RegisterClass(TCrCircleTwin::StaticClass());
  // TCrSquare would come first, but TCrCircle clashes: neither is added.
  ExpectRaises<EFilerError>([] { RegisterClasses({TCrSquare::StaticClass(), TCrCircle::StaticClass()}); },
                            "A class named TCrCircle already exists");
  // TCrSquare has no clash of its own, yet neither it nor its ancestor TCrShape may remain after
  // the error.
  EXPECT_EQ(GetClass("TCrSquare"), nullptr);
  EXPECT_EQ(GetClass("TCrShape"), nullptr);
  EXPECT_EQ(GetClass("TCrCircle"), TCrCircleTwin::StaticClass());
  // Within one call, two classes of one name clash as well.
  UnRegisterClass(TCrCircleTwin::StaticClass());
  // Here the registry holds neither class beforehand; the clash is between the two entries of the
  // list, and the first one must not stay behind.
  ExpectRaises<EFilerError>([] { RegisterClasses({TCrCircle::StaticClass(), TCrCircleTwin::StaticClass()}); },
                            "A class named TCrCircle already exists");
  EXPECT_EQ(GetClass("TCrCircle"), nullptr);
  // The same classes register normally once the clash is gone, so the failed calls left nothing in
  // the way.
  RegisterClasses({TCrSquare::StaticClass(), TCrCircle::StaticClass()});
  EXPECT_EQ(GetClass("TCrSquare"), TCrSquare::StaticClass());
  EXPECT_EQ(GetClass("TCrCircle"), TCrCircle::StaticClass());
}

TEST_F(ClassRegistryTest, AliasesAndUnregistering) {
  // An alias registers the class under its own name too, together with its ancestors, as the next
  // lookups and the TCrShape clash below show.
  RegisterClassAlias(TCrCircle::StaticClass(), "TRoundThing");
  EXPECT_EQ(GetClass("troundthing"), TCrCircle::StaticClass());
  EXPECT_EQ(GetClass("TCrCircle"), TCrCircle::StaticClass());
  // The same alias again is fine; an alias that names another class is not.
  RegisterClassAlias(TCrCircle::StaticClass(), "TRoundThing");
  ExpectRaises<EFilerError>([] { RegisterClassAlias(TCrSquare::StaticClass(), "TRoundThing"); },
                            "A class named TRoundThing already exists");
  // Aliases and class names share one name space: "TCrShape" is taken because it came in as
  // TCrCircle's ancestor.
  ExpectRaises<EFilerError>([] { RegisterClassAlias(TCrSquare::StaticClass(), "TCrShape"); },
                            "A class named TCrShape already exists");
  // A refused alias does not register its class either.
  EXPECT_EQ(GetClass("TCrSquare"), nullptr);
  // Unregistering takes the class and its aliases; its ancestors stay.
  UnRegisterClass(TCrCircle::StaticClass());
  EXPECT_EQ(GetClass("TCrCircle"), nullptr);
  EXPECT_EQ(GetClass("TRoundThing"), nullptr);
  EXPECT_EQ(GetClass("TCrShape"), TCrShape::StaticClass());
  // A second removal and a null class are both accepted silently, which TearDown relies on for
  // absent classes.
  UnRegisterClass(TCrCircle::StaticClass());
  UnRegisterClass(nullptr);
  // The name is free again for another class.
  RegisterClass(TCrCircleTwin::StaticClass());
  EXPECT_EQ(GetClass("TCrCircle"), TCrCircleTwin::StaticClass());
}

// ---------------------------------------------------------------------------
// Identifier maps

const TIdentMapEntry SmallMap[] = {{1, "one"}, {2, "two"}, {2, "deux"}};

// Names match without regard to case. Value 2 has two names: both read as 2, but the way back
// gives "two", the earlier entry.
TEST(IdentMaps, LookupBothWays) {
  struct TCase {
    const char* Ident;
    bool Known;
    Integer Value;
  };
  const TCase Cases[] = {{"one", true, 1}, {"TWO", true, 2}, {"deux", true, 2}, {"three", false, 0}, {"", false, 0}};
  for (const auto& c : Cases) {
    // The odd start value shows that a failed lookup leaves the output as it was; a zero start
    // could not tell this from a result of 0.
    Integer v = -99;
    EXPECT_EQ(IdentToInt(c.Ident, v, SmallMap), c.Known) << c.Ident;
    EXPECT_EQ(v, c.Known ? c.Value : -99) << c.Ident;
  }
  String s = "unchanged";
  EXPECT_TRUE(IntToIdent(2, s, SmallMap));
  EXPECT_EQ(s, "two");
  s = "unchanged";
  EXPECT_FALSE(IntToIdent(3, s, SmallMap));
  EXPECT_EQ(s, "unchanged");
}

TEST(IdentMaps, Colors) {
  struct TCase {
    TColor Value;
    const char* Name;
  };
  // Red is the low byte and blue the third one: 0x0000FF is clRed, 0xFF0000 is clBlue. The
  // clScrollBar to clMenuBar entries carry 0xFF in the top byte above a small index, as in
  // 0xFF000005 for clWindow.
  const TCase Cases[] = {
      {0x000000, "clBlack"},           {0x0000FF, "clRed"},           {0xFF0000, "clBlue"},
      {0xC0C0C0, "clSilver"},          {0xFFFFFF, "clWhite"},         {0xC0DCC0, "clMoneyGreen"},
      {0xF0CAA6, "clSkyBlue"},         {0xF0FBFF, "clCream"},         {0xA4A0A0, "clMedGray"},
      {TColor(0xFF000000), "clScrollBar"}, {TColor(0xFF000005), "clWindow"}, {TColor(0xFF000008), "clWindowText"},
      {TColor(0xFF00000F), "clBtnFace"}, {TColor(0xFF000018), "clInfoBk"}, {TColor(0xFF00001E), "clMenuBar"},
      {0x1FFFFFFF, "clNone"},          {0x20000000, "clDefault"},
  };
  // Each colour goes both ways twice, through the map functions and through the string
  // conversions, so the two pairs must agree.
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    String s;
    EXPECT_TRUE(ColorToIdent(c.Value, s));
    EXPECT_EQ(s, c.Name);
    Integer v = 0;
    EXPECT_TRUE(IdentToColor(c.Name, v));
    EXPECT_EQ(v, c.Value);
    EXPECT_EQ(ColorToString(c.Value), c.Name);
    EXPECT_EQ(StringToColor(c.Name), c.Value);
  }
  // clLtGray is clSilver's value: the map's first name wins.
  String s;
  EXPECT_TRUE(ColorToIdent(clLtGray, s));
  EXPECT_EQ(s, "clSilver");
  Integer v = 0;
  EXPECT_TRUE(IdentToColor("CLBTNFACE", v));
  EXPECT_EQ(v, clBtnFace);
  // clLtGray exists as a constant but has no entry in the map, so its name cannot be read back.
  EXPECT_FALSE(IdentToColor("clLtGray", v));
  // A colour without a name becomes "$" and eight hex digits, padded with zeros. Reading needs no
  // padding, and takes decimal as well.
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  EXPECT_EQ(ColorToString(TColor(0xFF000063)), "$FF000063");
  EXPECT_EQ(StringToColor("$123456"), 0x123456);
  EXPECT_EQ(StringToColor("255"), 255);
  // Text that is no known name is tried as a number, and the error is worded accordingly.
  ExpectRaises<EConvertError>([] { StringToColor("clMauve"); }, "'clMauve' is not a valid integer value");
  int count = 0;
  GetColorValues([&](const String& n) {
    Integer x = 0;
    EXPECT_TRUE(IdentToColor(n, x)) << n;
    ++count;
  });
  // GetColorValues must report as many names as the map has entries, and each must resolve.
  EXPECT_EQ(count, static_cast<int>(ColorIdentMap().size()));
}

TEST(IdentMaps, Cursors) {
  struct TCase {
    TCursor Value;
    const char* Name;
  };
  // The values run downwards from 0, with no entry for -5; that gap serves below as the cursor
  // without a name.
  const TCase Cases[] = {
      {0, "crDefault"},    {-1, "crNone"},      {-2, "crArrow"},     {-3, "crCross"},     {-4, "crIBeam"},
      {-6, "crSizeNESW"},  {-7, "crSizeNS"},    {-8, "crSizeNWSE"},  {-9, "crSizeWE"},    {-10, "crUpArrow"},
      {-11, "crHourGlass"}, {-12, "crDrag"},    {-13, "crNoDrop"},   {-14, "crHSplit"},   {-15, "crVSplit"},
      {-16, "crMultiDrag"}, {-17, "crSQLWait"}, {-18, "crNo"},       {-19, "crAppStart"}, {-20, "crHelp"},
      {-21, "crHandPoint"}, {-22, "crSize"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    String s;
    EXPECT_TRUE(CursorToIdent(c.Value, s));
    EXPECT_EQ(s, c.Name);
    Integer v = 99;
    EXPECT_TRUE(IdentToCursor(c.Name, v));
    EXPECT_EQ(v, c.Value);
    EXPECT_EQ(CursorToString(c.Value), c.Name);
    EXPECT_EQ(StringToCursor(c.Name), c.Value);
  }
  // crSizeAll and crSize are one cursor.
  Integer v = 0;
  // Both names read as -22, while the way back gives "crSize", as the table's last entry shows.
  EXPECT_TRUE(IdentToCursor("crSizeAll", v));
  EXPECT_EQ(v, crSizeAll);
  EXPECT_EQ(crSize, crSizeAll);
  String s = "x";
  EXPECT_FALSE(CursorToIdent(-5, s));
  EXPECT_EQ(s, "x");
  // Unlike colours, cursors without a name are written in decimal.
  EXPECT_EQ(CursorToString(5), "5");
  EXPECT_EQ(StringToCursor("-30"), -30);
  ExpectRaises<EConvertError>([] { StringToCursor("crPointer"); }, "'crPointer' is not a valid integer value");
  // 40000 parses as an integer but is still refused, so the range is checked and not just the
  // spelling.
  ExpectRaises<EConvertError>([] { StringToCursor("40000"); }, "'40000' is not a valid integer value");
}

TEST(IdentMaps, RegisteredForTheirIntegerTypes) {
  TIntToIdent toIdent = FindIntToIdent(TypeInfoTColor());
  TIdentToInt toInt = FindIdentToInt(TypeInfoTColor());
  // Stops the test here if either function is missing, because the lines below call them.
  ASSERT_TRUE(toIdent && toInt);
  String s;
  EXPECT_TRUE(toIdent(clBtnFace, s));
  EXPECT_EQ(s, "clBtnFace");
  Integer v = 0;
  // The colour function does not know cursor names: each type has its own map.
  EXPECT_TRUE(toInt("crHandPoint", v) == false);
  ASSERT_TRUE(FindIdentToInt(TypeInfoTCursor()));
  EXPECT_TRUE(FindIdentToInt(TypeInfoTCursor())("crHandPoint", v));
  EXPECT_EQ(v, crHandPoint);
  // Plain integers have no names; the alias is found by name as well.
  EXPECT_FALSE(FindIntToIdent(TypeInfo<Integer>()));
  EXPECT_FALSE(FindIntToIdent(nullptr));
  EXPECT_TRUE(FindIntToIdent(MakeAliasTypeInfo("TColor", TypeInfo<Integer>())));
}

TEST(IdentMaps, LatestRegistrationWinsUntilTakenOut) {
  // Static, so that the lambdas below can use the tables without capturing them.
  static const TIdentMapEntry Sizes[] = {{10, "szSmall"}, {20, "szLarge"}};
  static const TIdentMapEntry Sizes2[] = {{10, "szTiny"}};
  // A type name of its own keeps these registrations apart from those of plain Integer.
  PTypeInfo T = MakeAliasTypeInfo("TCrSize", TypeInfo<Integer>());
  EXPECT_FALSE(FindIntToIdent(T));
  RegisterIntegerConsts(
      T, [](const String& I, Integer& N) { return IdentToInt(I, N, Sizes); },
      [](Integer N, String& I) { return IntToIdent(N, I, Sizes); });
  RegisterIntegerConsts(
      T, [](const String& I, Integer& N) { return IdentToInt(I, N, Sizes2); },
      [](Integer N, String& I) { return IntToIdent(N, I, Sizes2); });
  String s;
  EXPECT_TRUE(FindIntToIdent(T)(10, s));
  EXPECT_EQ(s, "szTiny");
  // Takes out only the latest registration, so 10 reads as "szSmall" again. A second call is
  // needed before the type has no names, which also leaves the global table as it was found.
  UnregisterIntegerConsts(T);
  EXPECT_TRUE(FindIntToIdent(T)(10, s));
  EXPECT_EQ(s, "szSmall");
  UnregisterIntegerConsts(T);
  EXPECT_FALSE(FindIntToIdent(T));
  EXPECT_THROW(RegisterIntegerConsts(nullptr, nullptr, nullptr), EArgumentNilException);
}

}  // namespace
}  // namespace vx
