// The platform wrapper routines and the base classes of VexorVCL.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "foundation/DynVarsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataLinks.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Regions.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx {
namespace {

// ---------------------------------------------------------------------------
// Base classes and lists

class TCounted : public TObject {
 public:
  // Adds one to the caller's counter and the destructor takes it off again, so the counter shows
  // how many objects live. The counter is held by reference and must outlive them, which is why
  // the tests declare it first.
  explicit TCounted(Integer& Alive) : FAlive(Alive) { ++FAlive; }
  ~TCounted() override { --FAlive; }

 private:
  Integer& FAlive;
};

TEST(ObjectListVxTest, WithoutArgumentItOwnsNothing) {
  Integer Alive = 0;
  TCounted A(Alive), B(Alive);
  TObjectListVx L;
  EXPECT_FALSE(L.OwnsObjects());
  L.Add(&A);
  L.Add(&B);
  // Both objects are on the stack. Delete and Clear may drop the pointers but must not free them,
  // so Alive stays at 2.
  L.Delete(0);
  L.Clear();
  EXPECT_EQ(Alive, 2);
}

TEST(ObjectListVxTest, OwningListFreesItsItems) {
  Integer Alive = 0;
  {
    TObjectListVx L(true);
    L.Add(new TCounted(Alive));
    L.Add(new TCounted(Alive));
    // An owning list frees the item as soon as it is deleted; the remaining one goes with the list
    // at the end of the block.
    L.Delete(0);
    EXPECT_EQ(Alive, 1);
  }
  EXPECT_EQ(Alive, 0);
}

TEST(ObjectListVxTest, SortTakesAPlainCompare) {
  Integer Alive = 0;
  TCounted A(Alive), B(Alive), C(Alive);
  TObjectListVx L;
  L.Add(&B);
  L.Add(&C);
  L.Add(&A);
  // Orders by address. Where the compiler puts A, B and C is not fixed, so the check compares
  // neighbours and does not expect a certain object first.
  L.Sort([](Pointer X, Pointer Y) { return X < Y ? -1 : (X > Y ? 1 : 0); });
  EXPECT_TRUE(L.Items(0) < L.Items(1) && L.Items(1) < L.Items(2));
}

// The using-declaration makes Capacity public, so the tests can compare the allocated size with
// the logical one.
class TVisibleStream : public TMemoryStreamVx {
 public:
  using TMemoryStreamVx::Capacity;
};

TEST(MemoryStreamVxTest, CapacityGrowsInSteps) {
  struct TCase {
    Integer Bytes;
    Int64 Capacity;
  };
  // The capacity is the size rounded up to a multiple of 8192: 8193 bytes need two steps, 16384,
  // and 20000 need three, 24576. A size exactly on a step does not take another.
  for (TCase C : {TCase{1, 8192}, TCase{8192, 8192}, TCase{8193, 16384}, TCase{20000, 24576}}) {
    TVisibleStream S;
    std::vector<Byte> Data(static_cast<std::size_t>(C.Bytes), 7);
    S.WriteBuffer(Data.data(), C.Bytes);
    EXPECT_EQ(S.Capacity(), C.Capacity) << C.Bytes;
    EXPECT_EQ(S.Size(), C.Bytes);
  }
  TVisibleStream S;
  S.SetSize(10);
  S.Clear();
  // Clear gives back the whole block and does not keep one step in reserve.
  EXPECT_EQ(S.Capacity(), 0);
}

TEST(MemoryStreamVxTest, AFailedGrowthKeepsTheOldBlock) {
  TVisibleStream S;
  S.WriteBuffer("abcdef", 6);
  // 2^62 bytes cannot be allocated. The error has to come before the size, capacity or block is
  // changed, so the six bytes written above can still be read.
  ExpectRaises<EStreamError>([&] { S.SetSize(Int64(1) << 62); }, "Out of memory while expanding memory stream");
  EXPECT_EQ(S.Size(), 6);
  EXPECT_EQ(S.Capacity(), 8192);
  EXPECT_EQ(String(static_cast<const char*>(S.Memory()), 6), "abcdef");
}

// The wrapper carries the object; it never frees it.
TEST(RefObjectTest, CopiesShareTheReferenceAndLeaveTheObjectAlone) {
  Integer Alive = 0;
  auto* Obj = new TCounted(Alive);
  {
    Variant V1 = RefObjectToVariant(Obj);
    Variant V2 = V1;
    EXPECT_EQ(VariantToRefObject(V1), VariantToRefObject(V2));
  }
  EXPECT_EQ(Alive, 1);
  delete Obj;
}

class TProbe : public TComponent {
 public:
  explicit TProbe(TComponent* AOwner) : TComponent(AOwner) {}
  // Starts at -1, so the 4 passed in the test can only have come through the call.
  Integer ChildOrderSet = -1;

 protected:
  void SetChildOrder(TComponent*, Integer Order) override { ChildOrderSet = Order; }
};

TEST(FilerAccessTest, ReachesTheProtectedStreamingMethods) {
  TProbe P(nullptr);
  TFilerAccess A(&P);
  A.Updating();
  EXPECT_TRUE(P.ComponentState().Contains(csUpdating));
  A.Updated();
  EXPECT_FALSE(P.ComponentState().Contains(csUpdating));
  A.SetAncestor(true);
  EXPECT_TRUE(P.ComponentState().Contains(csAncestor));
  A.SetChildOrder(nullptr, 4);
  EXPECT_EQ(P.ChildOrderSet, 4);
  // TProbe overrides neither method, so these are the component's defaults: itself as the parent
  // of its children and no owner for them.
  EXPECT_EQ(A.GetChildParent(), &P);
  EXPECT_EQ(A.GetChildOwner(), nullptr);
}

TEST(FilerAccessTest, ComponentMethodsNeedAComponent) {
  TDynVarsVx Vars(nullptr);
  // The accessor can be built on an object that is no component. The type is checked when a
  // component method is called, hence the EInvalidCast from Updating and not from here.
  TFilerAccess A(&Vars);
  ExpectRaises<EInvalidCast>([&] { A.Updating(); }, SInvalidCast);
}

// ---------------------------------------------------------------------------
// Object references and Variant helpers

TEST(RefObjectTest, SurvivesCopiesOfTheVariant) {
  TObject Obj;
  Variant V1 = RefObjectToVariant(&Obj);
  Variant V2 = V1;
  // Clearing one Variant gives up just its own reference; the wrapper has to live on in V2 with
  // the pointer intact.
  V1.Clear();
  EXPECT_EQ(VariantToRefObject(V2), &Obj);
  // The type name shows that the object travels inside an interface reference.
  EXPECT_EQ(VarTypeName(V2), "varUnknown");
}

TEST(RefObjectTest, APlainVariantIsNoReference) {
  // A number and an empty Variant both hold no wrapper and must raise, not yield a null or made-up
  // object.
  ExpectRaises<EVariantTypeCastError>([] { VariantToRefObject(Variant(5)); }, SInvalidVarCast);
  ExpectRaises<EVariantTypeCastError>([] { VariantToRefObject(Variant()); }, SInvalidVarCast);
}

TEST(VarTypeNameTest, NamesTheBaseType) {
  struct TCase {
    Variant V;
    const char* Name;
  };
  // An array is named by its element type, without the array flag. Signed char, UInt64 and string
  // Variants get the fallback text, so a caller cannot tell these apart by name.
  const TCase Cases[] = {
      {Variant(), "varEmpty"},
      {Null(), "varNull"},
      {Variant(short(1)), "varSmallInt"},
      {Variant(1), "varInteger"},
      {Variant(1.5f), "varSingle"},
      {Variant(1.5), "varDouble"},
      {Variant(Currency(2)), "varCurrency"},
      {VarFromDateTime(1.0), "varDate"},
      {Variant(true), "varBoolean"},
      {Variant(static_cast<unsigned char>(1)), "varByte"},
      {Variant(static_cast<unsigned short>(1)), "varWord"},
      {Variant(1u), "varLongWord"},
      {Variant(Int64(1)), "varInt64"},
      {VarArrayCreate({0, 2}, varInteger), "varInteger"},
      {Variant(static_cast<signed char>(1)), "(Unknown type)"},
      {Variant(UInt64(1)), "(Unknown type)"},
      {Variant("text"), "(Unknown type)"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(VarTypeName(C.V), C.Name) << C.Name;
}

TEST(DataVarCastTest, NullStaysNullAndVarVariantCopies) {
  Variant D;
  // Null is passed through although varInteger is asked for, so an empty database value does not
  // turn into 0.
  DataVarCast(D, Null(), varInteger);
  EXPECT_TRUE(VarIsNull(D));
  DataVarCast(D, Variant("12"), varInteger);
  EXPECT_EQ(D.VType(), varInteger);
  EXPECT_EQ(D.AsInteger(), 12);
  // With varVariant as the target no conversion takes place and the text stays a text.
  DataVarCast(D, Variant("x"), varVariant);
  EXPECT_EQ(D.AsString(), "x");
  DataVarCastAsObject(D, Null());
  EXPECT_TRUE(VarIsNull(D));
  EXPECT_THROW(DataVarCast(D, Variant("abc"), varInteger), EVariantTypeCastError);
}

TEST(ObjectIntPtrTest, RoundTripsThroughAPointerWideInteger) {
  TObject Obj;
  const NativeInt I = ObjectToIntPtr(&Obj);
  // A round trip needs an integer as wide as a pointer; a narrower one would cut off the upper
  // half of an address on a 64-bit platform.
  static_assert(sizeof(NativeInt) == sizeof(void*));
  EXPECT_EQ(IntPtrToObject(I), &Obj);
  EXPECT_TRUE(IsObjectAndIntegerRefSame(&Obj, I));
  EXPECT_EQ(ObjectToIntPtr(nullptr), 0);
  const char* Text = "abc";
  // The integer is taken as the address of zero-terminated text. The value 0 below is answered
  // with an empty string and is not read from.
  EXPECT_EQ(IntPtrToString(reinterpret_cast<NativeInt>(Text)), "abc");
  EXPECT_EQ(IntPtrToString(0), "");
}

TEST(VariantHelpersTest, NullAndAnsiText) {
  Variant V = 5;
  VarSetNull(V);
  EXPECT_TRUE(VarIsNullVx(V));
  // Null becomes an empty string here and raises nothing.
  EXPECT_EQ(VarToAnsiStr(V), "");
  EXPECT_EQ(VarToAnsiStr(Variant(12)), "12");
}

TEST(DataSetHelpersTest, AnEmptyBookmarkIsInvalidWithoutAskingTheDataSet) {
  // The data set is null, so the routine has to answer from the empty bookmark alone.
  EXPECT_FALSE(DataSetBookmarkValid(nullptr, TBytes()));
  EXPECT_EQ(GetMasterDataSet(nullptr, nullptr), nullptr);
}

TEST(DataSetHelpersTest, MasterDataSetThroughTheDataSourceProperty) {
  TComponent Owner(nullptr);
  auto* Master = new TRefDataSet(&Owner);
  auto* Detail = new TRefDataSet(&Owner);
  auto* Source = new TDataSource(&Owner);
  // The master is found through a property looked up by name: the property gives the data source,
  // and the data source gives the data set. A gap anywhere along that way yields null, as the
  // steps below show one by one.
  PPropInfo MasterSource = GetPropInfo(Detail, "MasterSource");
  ASSERT_NE(MasterSource, nullptr);
  EXPECT_EQ(GetMasterDataSet(Detail, MasterSource), nullptr);  // no source yet
  Detail->SetMasterSource(Source);
  EXPECT_EQ(GetMasterDataSet(Detail, MasterSource), nullptr);  // a source without data set
  Source->SetDataSet(Master);
  EXPECT_EQ(GetMasterDataSet(Detail, MasterSource), Master);
  // A property that is not of class type names no master.
  EXPECT_EQ(GetMasterDataSet(Detail, GetPropInfo(Detail, "ReadOnly")), nullptr);
  // The property of another class is not read from this object.
  EXPECT_EQ(GetMasterDataSet(Detail, GetPropInfo(TDataSource::StaticClass(), "DataSet")), nullptr);
}

TEST(TypeInfoHelpersTest, PropertyListIsSortedByName) {
  // The index checks below rely on the list being sorted by name, which puts "Name" before
  // "Value".
  const TPropListArray L = GetPropListAsArray(ClassTypeInfo(TDynVarVx::StaticClass()), tkProperties);
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(PropInfo_getName(L[0]), "Name");
  EXPECT_EQ(PropInfo_getName(L[1]), "Value");
  EXPECT_EQ(PropType_getKind(PropInfo_getPropType(L[1])), tkVariant);
}

// ---------------------------------------------------------------------------
// Rectangles

TEST(RectRoutinesTest, Table) {
  // Zero width is enough to be empty, and so is a bottom above the top, as in the next line.
  EXPECT_TRUE(IsRectEmptyVx(TRect(5, 5, 5, 10)));
  EXPECT_TRUE(IsRectEmptyVx(TRect(5, 5, 9, 4)));
  EXPECT_FALSE(IsRectEmptyVx(TRect(0, 0, 1, 1)));
  EXPECT_EQ(EmptyRect(), TRect(0, 0, 0, 0));
  // The four numbers are added to left, top, right and bottom in turn, so the right edge becomes
  // 10 - 3 = 7 and the bottom 10 - 4 = 6.
  EXPECT_EQ(ChangeRect(TRect(0, 0, 10, 10), 1, 2, -3, -4), TRect(1, 2, 7, 6));
  TRect R(3, 4, 13, 24);
  // The target is absolute and not an offset. The size is kept: 10 by 20 at (3, 4) becomes 10 by
  // 20 at (100, 200).
  MoveRect(R, 100, 200);
  EXPECT_EQ(R, TRect(100, 200, 110, 220));
  MoveRect(R, TPoint(-5, 0));
  EXPECT_EQ(R, TRect(-5, 0, 5, 20));
}

TEST(RectRoutinesTest, RightToLeftReflection) {
  struct TCase {
    TRect Container, R, Expected;
  };
  // A mirrored left edge is container left + container right - old right. In the third case that
  // is 20 + 120 - 25 = 115, so a container that does not start at 0 is handled as well. Top and
  // bottom stay.
  const TCase Cases[] = {
      {TRect(0, 0, 100, 50), TRect(10, 2, 30, 8), TRect(70, 2, 90, 8)},
      {TRect(0, 0, 100, 50), TRect(0, 0, 100, 50), TRect(0, 0, 100, 50)},
      {TRect(20, 0, 120, 50), TRect(20, 5, 25, 6), TRect(115, 5, 120, 6)},
  };
  for (const TCase& C : Cases) EXPECT_EQ(RightToLeftReflectRect(C.Container, C.R), C.Expected);
  EXPECT_EQ(RightToLeftReflectPoint(TRect(0, 0, 100, 50), TPoint(10, 2)), TPoint(90, 2));
  // A point has no width, so 20 + 120 - 20 = 120: the left edge maps onto the right edge itself.
  EXPECT_EQ(RightToLeftReflectPoint(TRect(20, 0, 120, 50), TPoint(20, 7)), TPoint(120, 7));
}

TEST(SmallPointTest, PacksLowWordFirstAndKeepsTheSign) {
  const TSmallPoint P{-2, 300};
  const Integer I = SmallPointToInteger(P);
  // -2 is 0xFFFE in 16 bits and fills the low word, with 300 above it. Unpacking has to extend the
  // sign, or -2 would come back as 65534.
  EXPECT_EQ(static_cast<UInt32>(I), (UInt32(300) << 16) | 0xFFFEu);
  EXPECT_EQ(LongintToSmallPoint(I), P);
  EXPECT_EQ(SmallPointToPointVx(P), TPoint(-2, 300));
}

// ---------------------------------------------------------------------------
// Text drawing

TEST(DrawTextVxTest, FlagsOfTheOptions) {
  struct TCase {
    TAlignment Alignment;
    TTextWrapStyleVx Wrap;
    bool Ellipsis, Rtl;
    UINT Flags;
  };
  // 0x840 is DT_NOPREFIX (0x800) with DT_EXPANDTABS (0x40) and is present in each case; 1 adds
  // DT_CENTER, 2 adds DT_RIGHT and 0x20000 is DT_RTLREADING. Right-to-left reading adds its flag
  // and leaves the alignment as given.
  const TCase Cases[] = {
      {taLeftJustify, twsNoWrapVx, false, false, 0x840},
      {taRightJustify, twsNoWrapVx, false, false, 0x842},
      {taCenter, twsNoWrapVx, false, false, 0x841},
      {taLeftJustify, twsWordWrapVx, false, false, 0x840 | DT_WORDBREAK},
      {taLeftJustify, twsSingleLineVx, false, false, 0x840 | DT_SINGLELINE},
      {taCenter, twsNoWrapVx, true, false, 0x841 | DT_END_ELLIPSIS},
      {taRightJustify, twsNoWrapVx, false, true, 0x842 | 0x20000},
  };
  for (const TCase& C : Cases) {
    TDrawTextOptionsVx O;
    O.Alignment = C.Alignment;
    O.WrapStyle = C.Wrap;
    O.EndEllipsis = C.Ellipsis;
    O.RightToLeft = C.Rtl;
    const UINT F = DrawTextVxFlags(O);
    EXPECT_EQ(F, C.Flags);
    // DT_NOCLIP would let long text run out of the rectangle.
    EXPECT_EQ(F & DT_NOCLIP, 0u);
  }
}

TEST(DrawTextVxTest, VerticalPlacement) {
  struct TCase {
    TTextLayout Layout;
    Integer Top;
  };
  // The rectangle runs from 10 to 110 and the text is 16 high: centred it starts at 10 + (100 -
  // 16) / 2 = 52, at the bottom at 110 - 16 = 94.
  for (TCase C : {TCase{tlTop, 10}, TCase{tlCenter, 52}, TCase{tlBottom, 94}})
    EXPECT_EQ(DrawTextVxTop(TRect(0, 10, 50, 110), C.Layout, 16), C.Top);
  // Top + 84 and Top + 42 of a 100 high rectangle at 0; the division truncates.
  EXPECT_EQ(DrawTextVxTop(TRect(0, 0, 50, 100), tlBottom, 16), 84);
  EXPECT_EQ(DrawTextVxTop(TRect(0, 0, 50, 100), tlCenter, 16), 42);
  EXPECT_EQ(DrawTextVxTop(TRect(0, 0, 50, 101), tlCenter, 16), 42);
  // Text higher than the rectangle gives a negative half: (11 - 16) / 2 truncates to -2, so the
  // top is -11 - 2 = -13. Rounding down would give -14.
  EXPECT_EQ(DrawTextVxTop(TRect(0, -11, 50, 0), tlCenter, 16), -13);
}

class DrawTextVxPixelTest : public ::testing::Test {
 protected:
  // Some tests call this again between drawings to get a white picture. It therefore sets the
  // brush style as well as its colour, because transparent drawing leaves the brush clear.
  void SetUp() override {
    B.SetPixelFormat(pf24bit);
    B.SetSize(200, 140);
    C = B.Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(0, 0, 200, 140));
    C->Font()->SetColor(clBlack);
    C->Font()->SetHeight(-14);
  }
  // The colour at (X, Y), read from the bitmap's rows (much faster than
  // Pixels for whole-image scans).
  TColor At(Integer X, Integer Y) {
    C->Handle();  // drawing is flushed into the bitmap
    // A pf24bit row stores 3 bytes a pixel in the order blue, green, red, so they are handed to
    // RGB in reverse.
    const Byte* Row = static_cast<const Byte*>(B.ScanLine(Y)) + 3 * X;
    return static_cast<TColor>(RGB(Row[2], Row[1], Row[0]));
  }
  // The first and last rows (and columns) with ink, or -1.
  void InkBounds(Integer& Top, Integer& Bottom, Integer& Left, Integer& Right) {
    // With no ink found all four stay at -1, which is why the tests check Top or Right before
    // relying on the other bounds.
    Top = Bottom = Left = Right = -1;
    for (Integer Y = 0; Y < 140; ++Y)
      for (Integer X = 0; X < 200; ++X)
        if (At(X, Y) != clWhite) {
          // Rows are scanned from the top, so the first hit fixes Top and the latest one is
          // Bottom. Columns start over in each row and have to be compared.
          if (Top < 0) Top = Y;
          Bottom = Y;
          if (Left < 0 || X < Left) Left = X;
          if (X > Right) Right = X;
        }
  }
  Integer CountColor(TColor Color) {
    Integer N = 0;
    for (Integer Y = 0; Y < 140; ++Y)
      for (Integer X = 0; X < 200; ++X) N += At(X, Y) == Color;
    return N;
  }
  Integer TextHeight() {
    TEXTMETRIC TM{};
    GetTextMetricsVx(C, TM);
    return TM.tmHeight;
  }
  TBitmap B;
  TCanvas* C = nullptr;
};

TEST_F(DrawTextVxPixelTest, LayoutPlacesTheLine) {
  const TRect R(10, 20, 190, 120);
  const Integer H = TextHeight();
  ASSERT_GT(H, 0);
  struct TCase {
    TTextLayout Layout;
    Integer From;
  };
  // The second value is the first row the line may use in a rectangle from 20 to 120. With H = 16,
  // centred text would start at 20 + 42 = 62 and bottom text at 104.
  for (TCase Case : {TCase{tlTop, 20}, TCase{tlCenter, 20 + (100 - H) / 2}, TCase{tlBottom, 120 - H}}) {
    // Wipes the line of the previous case, which would otherwise widen the measured bounds.
    SetUp();
    DrawTextVx(C, "Hxg", R, taLeftJustify, Case.Layout, twsNoWrapVx);
    Integer Top, Bottom, Left, Right;
    InkBounds(Top, Bottom, Left, Right);
    ASSERT_GE(Top, 0) << Case.Layout;
    EXPECT_GE(Top, Case.From) << Case.Layout;
    EXPECT_LT(Bottom, Case.From + H) << Case.Layout;
    // The capital H has to begin in the upper half of the line, so ink that merely falls somewhere
    // inside it is not enough.
    EXPECT_LE(Top, Case.From + H / 2) << Case.Layout;
  }
}

TEST_F(DrawTextVxPixelTest, TransparentDrawingLeavesTheBrushClear) {
  // Red differs from both the white paper and the black text, so a painted background can be told
  // from either.
  C->Brush()->SetColor(clRed);
  TDrawTextOptionsVx O;
  O.Opaque = false;
  DrawTextVx(C, "Text", TRect(10, 10, 100, 40), O);
  // The clear brush stays behind after the call. A caller that wants to fill something afterwards
  // has to set the style again.
  EXPECT_EQ(C->Brush()->Style(), bsClear);
  // Nothing red: the background was not painted.
  EXPECT_EQ(CountColor(clRed), 0);
}

TEST_F(DrawTextVxPixelTest, OpaqueDrawingPaintsTheBackground) {
  C->Brush()->SetColor(clRed);
  TDrawTextOptionsVx O;
  O.Opaque = true;
  DrawTextVx(C, "Text", TRect(10, 10, 100, 40), O);
  EXPECT_EQ(C->Brush()->Style(), bsSolid);
  EXPECT_GT(CountColor(clRed), 0);
}

TEST_F(DrawTextVxPixelTest, CentredTextIsClippedToTheRectangle) {
  const TRect R(60, 30, 140, 60);
  // The text is far wider than the 80 pixels of the rectangle, and centring makes it overhang on
  // both sides, so clipping is tested left and right at once. Without wrapping it must also stay
  // on one line.
  DrawTextVx(C, "A long line that does not fit & more\tafter a tab", R, taCenter, tlTop, twsNoWrapVx);
  Integer Top, Bottom, Left, Right;
  InkBounds(Top, Bottom, Left, Right);
  ASSERT_GE(Top, 0);
  EXPECT_GE(Left, R.Left);
  EXPECT_LT(Right, R.Right);
  EXPECT_GE(Top, R.Top);
  EXPECT_LT(Bottom, R.Top + TextHeight());
}

TEST_F(DrawTextVxPixelTest, AmpersandShowsAsItself) {
  // With DT_NOPREFIX the "&" takes room; as a prefix it would vanish.
  TRect A(0, 0, 200, 40), B2(0, 0, 200, 40);
  String S1 = "a&&b", S2 = "a&b";
  // tfCalcRect draws nothing and writes the measured size into the rectangle, so each text gets a
  // rectangle of its own.
  C->TextRect(A, S1, TTextFormat{tfCalcRect, tfNoPrefix});
  C->TextRect(B2, S2, TTextFormat{tfCalcRect, tfNoPrefix});
  EXPECT_GT(A.Right, B2.Right);
  DrawTextVx(C, "&&&&&&", TRect(0, 0, 200, 40));
  Integer Top, Bottom, Left, Right;
  InkBounds(Top, Bottom, Left, Right);
  EXPECT_GE(Top, 0);
}

TEST_F(DrawTextVxPixelTest, ExtentsAndMetrics) {
  TSize Size;
  const std::vector<Integer> Extents = GetTextExtentPointVx(C, "abcd", Size);
  ASSERT_EQ(Extents.size(), 4u);
  EXPECT_EQ(Extents.back(), Size.cx);
  EXPECT_GT(Size.cy, 0);
  for (std::size_t I = 1; I < Extents.size(); ++I) EXPECT_GT(Extents[I], Extents[I - 1]);
  EXPECT_EQ(GetFontTextHeight(C, C->Font(), false), TextHeight());
}

TEST_F(DrawTextVxPixelTest, GdiForwards) {
  // ExtTextOut of the first characters only.
  WindowsExtTextOut(C->Handle(), 10, 10, 0, nullptr, "abcdef", 2);
  Integer Top, Bottom, Left, Right;
  InkBounds(Top, Bottom, Left, Right);
  ASSERT_GE(Right, 0);
  // The two drawn characters start at x = 10 and have to end before a third one would. Measuring
  // "abc" leaves some room for overhanging strokes.
  EXPECT_LT(Right, 10 + C->TextWidth("abc"));
  // Two polylines in the pen's colour.
  SetUp();
  C->Pen()->SetColor(clRed);
  // The counts {2, 3} split the five points: the first two make the line at y = 5, the other three
  // run down from (0, 30) to (0, 60) and on to (40, 60).
  PolyPolyLineVx(C, {TPoint(0, 5), TPoint(50, 5), TPoint(0, 30), TPoint(0, 60), TPoint(40, 60)}, {2, 3}, 2);
  EXPECT_EQ(At(20, 5), clRed);
  EXPECT_EQ(At(0, 45), clRed);
  EXPECT_EQ(At(20, 60), clRed);
  EXPECT_EQ(At(20, 30), clWhite);
  // Mapping, layout and regions.
  HDC DC = C->Handle();
  // The moved origin shifts logical (0, 0) to device (10, 20), so the 5 by 5 rectangle is
  // rewritten in place to (10, 20, 15, 25). The origin is put back before the next check.
  SetViewportOrgEx(DC, 10, 20, nullptr);
  TRect R(0, 0, 5, 5);
  EXPECT_TRUE(WindowsLPtoDP(DC, R));
  EXPECT_EQ(R, TRect(10, 20, 15, 25));
  SetViewportOrgEx(DC, 0, 0, nullptr);
  // SetLayoutVx returns the layout that was in force before. The first call therefore gives 0, and
  // the second gives the right-to-left layout it has just replaced.
  EXPECT_EQ(SetLayoutVx(DC, LAYOUT_RTL), 0u);
  EXPECT_EQ(SetLayoutVx(DC, 0), DWORD(LAYOUT_RTL));
  const TPoint Triangle[] = {TPoint(0, 0), TPoint(20, 0), TPoint(0, 20)};
  HRGN Rgn = WindowsCreatePolygonRgn(Triangle, 3, ALTERNATE);
  ASSERT_NE(Rgn, nullptr);
  EXPECT_TRUE(PtInRegion(Rgn, 2, 2));
  // (18, 18) lies inside the triangle's bounding box but beyond its slanted side x + y = 20, so
  // this tells a polygon from a rectangle.
  EXPECT_FALSE(PtInRegion(Rgn, 18, 18));
  // The region handle belongs to the caller and has to be deleted.
  DeleteObject(Rgn);
  EXPECT_GT(GetCanvasScaleForStandardDpi(C), 0.0);
}

TEST(ScreenCanvasTest, MadeOnceAndFreedOnDemand) {
  TCanvas* S = GetScreenCanvas();
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(GetScreenCanvas(), S);
  TFont F;
  F.SetHeight(-20);
  // A negative font height is the character height without the leading above it, so the whole line
  // is at least 20 high. The null canvas makes the routine measure without one from the caller.
  EXPECT_GE(GetFontTextHeight(nullptr, &F, true), 20);
  TCanvas NoHandle;
  NoHandle.Font()->SetHeight(-20);
  TEXTMETRIC TM{};
  EXPECT_TRUE(GetTextMetricsVx(&NoHandle, TM));
  EXPECT_GE(TM.tmHeight, 20);
  // Measuring has to work for a canvas without a device context and must not create one as a side
  // effect.
  EXPECT_FALSE(NoHandle.HandleAllocated());
  FreeScreenCanvas();
  // Freeing twice must do no harm; the next request simply makes a canvas again.
  FreeScreenCanvas();
  EXPECT_NE(GetScreenCanvas(), nullptr);
  // The sign is dropped: a height of -20 is reported as 20.
  EXPECT_EQ(GetFontHeight(&F), 20);
  EXPECT_EQ(GetFontSize(&F, nullptr), F.Size());
}

// ---------------------------------------------------------------------------
// Cursors

HCURSOR TestCursorLoader(HINSTANCE, LPCSTR Name) {
  // A function-local static is made on the first call and then shared, so each successful load
  // returns the same handle.
  static HCURSOR Made = [] {
    const Byte And[32 * 4] = {}, Xor[32 * 4] = {};
    return CreateCursor(nullptr, 0, 0, 32, 32, And, Xor);
  }();
  // One name plays the resource that cannot be loaded, for the failure tests.
  return String(Name) == "VXMISSING" ? nullptr : Made;
}

class CursorTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCursorResourceLoader(&TestCursorLoader);
    // A slot counts as free while it holds the default arrow, so a table filled with arrows is an
    // empty one.
    Table.assign(32768, DefaultCursor());
    Get = [this](Integer I) { return Table[static_cast<std::size_t>(I)]; };
    Set = [this](Integer I, HCURSOR C) { Table[static_cast<std::size_t>(I)] = C; };
  }
  // The loader is global and would otherwise stay in place for later tests.
  void TearDown() override { SetCursorResourceLoader(nullptr); }
  static HCURSOR DefaultCursor() { return LoadCursor(nullptr, IDC_ARROW); }
  std::vector<HCURSOR> Table;
  std::function<HCURSOR(Integer)> Get;
  std::function<void(Integer, HCURSOR)> Set;
};

TEST_F(CursorTableTest, TakesTheLowestFreeSlots) {
  // Occupies slot 1, so the search has to step over it and hand out 2 and then 3.
  Table[1] = LoadCursor(nullptr, IDC_CROSS);
  const Integer A = RegisterCursorInTableVx("VXONE", Get, Set);
  const Integer B = RegisterCursorInTableVx("VXTWO", Get, Set);
  EXPECT_EQ(A, 2);
  EXPECT_EQ(B, 3);
  EXPECT_NE(Table[2], DefaultCursor());
}

TEST_F(CursorTableTest, AFullTableRaises) {
  // Slot 0 keeps its arrow and the search still reports a full table, so slot 0 is never handed
  // out.
  for (std::size_t I = 1; I < Table.size(); ++I) Table[I] = LoadCursor(nullptr, IDC_CROSS);
  EXPECT_EQ(FindFreeCursorSlotVx(Get), -1);
  ExpectRaises<Exception>([&] { RegisterCursorInTableVx("VXONE", Get, Set); },
                          "LoadRegisterCursorVx could not register cursor - \"VXONE\"");
}

TEST_F(CursorTableTest, AFailingLoadRaisesAndTakesNoSlot) {
  ExpectRaises<EOutOfResources>([&] { RegisterCursorInTableVx("VXMISSING", Get, Set); }, SCannotLoadCursorVx);
  // The cursor has to be loaded before the table is written; the failed load leaves slot 1 as the
  // next free one.
  EXPECT_EQ(FindFreeCursorSlotVx(Get), 1);
  ExpectRaises<EOutOfResources>([] { LoadCursorVx(HInstance(), "VXMISSING"); }, "Cannot load cursor resource");
}

TEST_F(CursorTableTest, TheScreenTableComesThroughTheHooks) {
  // The hooks put the fixture's table in place of the Screen's, so numbering starts at 1 whatever
  // the Screen holds.
  SetCursorTableHooksVx(Get, Set);
  EXPECT_EQ(LoadRegisterCursorVx("VXONE"), 1);
  EXPECT_EQ(LoadRegisterCursorVx("VXTWO"), 2);
}

// ---------------------------------------------------------------------------
// Locale, strings and numbers

class SysFloatTest : public ::testing::Test {
 protected:
  // The format settings are global, so each test gets them back as they were, even after a failed
  // check.
  void SetUp() override { Saved = FormatSettings(); }
  void TearDown() override { FormatSettings() = Saved; }
  TFormatSettings Saved;
};

TEST_F(SysFloatTest, PointWhateverTheLocale) {
  // The separators are the reverse of the expected ones. Routines that followed the settings would
  // fail on "1.5" or write "1,5".
  FormatSettings().DecimalSeparator = U',';
  FormatSettings().ThousandSeparator = U'.';
  EXPECT_DOUBLE_EQ(SysStrToFloat("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(SysStrToFloat("-2.25E3"), -2250.0);
  EXPECT_EQ(SysFloatToStr(1.5), "1.5");
  // 0.0625 is 1/16 and exact in binary, so the text has to match digit for digit; no thousands
  // separator may appear either.
  EXPECT_EQ(SysFloatToStr(-1234.0625), "-1234.0625");
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',');
}

TEST_F(SysFloatTest, TextThatIsNoNumberRaisesAndTheSeparatorStays) {
  FormatSettings().DecimalSeparator = U',';
  // The comma is refused although it is the separator in force: the routine accepts the point
  // alone.
  ExpectRaises<EConvertError>([] { SysStrToFloat("1,5"); }, "'1,5' is not a valid floating point value");
  ExpectRaises<EConvertError>([] { SysStrToFloat("abc"); }, "'abc' is not a valid floating point value");
  // The setting must also be intact after an exception, not just after a successful conversion.
  EXPECT_EQ(FormatSettings().DecimalSeparator, U',');
}

TEST_F(SysFloatTest, AnotherThreadNeverSeesThePoint) {
  FormatSettings().DecimalSeparator = U',';
  std::atomic<bool> Stop{false};
  std::atomic<Integer> PointsSeen{0};
  // Polls the shared separator while the main thread converts. If a conversion swapped in the
  // point for a moment, even with a correct restore afterwards, this thread could catch it.
  std::thread Reader([&] {
    while (!Stop.load())
      if (FormatSettings().DecimalSeparator != U',') ++PointsSeen;
  });
  for (Integer I = 0; I < 20000; ++I) {
    SysStrToFloat("2.5");
    SysFloatToStr(0.25);
  }
  // Has to be set before the join, or the reader would loop on and the join would not return.
  Stop = true;
  Reader.join();
  EXPECT_EQ(PointsSeen.load(), 0);
}

TEST(LocaleRoutinesTest, CompareStringOverALength) {
  // Over 2 characters just "ab" and "AB" are compared, which are equal without regard to case. A
  // length of 0 stands for the whole text, so c against d then decides.
  EXPECT_EQ(WideStringCompare("abc", "ABD", 2, true), 0);
  EXPECT_EQ(WideStringCompare("abc", "ABD", 0, true), -1);
  EXPECT_EQ(WideStringCompare("abd", "abc", 0, false), 1);
  EXPECT_EQ(AnsiStringCompare("same", "same", 0, false), 0);
  EXPECT_LT(NlsCompareText("a", "B"), 0);
  EXPECT_EQ(NlsUpperCase("straße"), AnsiUpperCase("straße"));
}

TEST(LocaleRoutinesTest, FirstDayOfWeekFollowsTheUserLocale) {
  const LCID Saved = GetUserDefaultLCID();
  ASSERT_TRUE(SetUserDefaultLCID(0x0409));  // en-US: Sunday
  // Days are counted from Monday as 0, so Sunday is 6. The locale is a process-wide setting and is
  // put back below.
  EXPECT_EQ(FirstDayOfWeekVx(), 6);
  ASSERT_TRUE(SetUserDefaultLCID(0x0407));  // de-DE: Monday
  EXPECT_EQ(FirstDayOfWeekVx(), 0);
  SetUserDefaultLCID(Saved);
}

TEST(StringRoutinesTest, Table) {
  // The length counts UTF-16 units, not bytes or characters: the text has 6 bytes and 3 characters
  // but 4 units. The literal is split because b is a hexadecimal digit and would be taken into the
  // escape before it.
  EXPECT_EQ(StrLength("a\xF0\x9F\x98\x80" "b"), 4);  // a, a surrogate pair, b
  EXPECT_EQ(StringNextCharPos("abc", 2), 3);
  EXPECT_TRUE(CharInSetVx(U'a', TSysCharSet{'a', 'b'}));
  // The low byte of U+0161 is 0x61, the code of 'a'. A test that cut the character down to a byte
  // would find it in the set.
  EXPECT_FALSE(CharInSetVx(U'\u0161', TSysCharSet{'a'}));
  EXPECT_FALSE(IsLeadCharVx(U'a'));
  EXPECT_EQ(ExplicitLongwordToLongInt(0xFFFFFFFFu), -1);
  EXPECT_EQ(MiddleDotChar(), U'\u00B7');
  // Red is the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x030201.
  EXPECT_EQ(RGBToColorVx(1, 2, 3), static_cast<TColor>(0x030201));
  char16_t Buf[8] = {};
  EXPECT_EQ(WStrCopy(Buf, u"xyz"), Buf);
  EXPECT_EQ(std::u16string(Buf), u"xyz");
  DWORD Words[3] = {};
  // The count is in 32-bit words, not bytes; the third word stays 0 and shows that the fill stops
  // in time.
  EXPECT_EQ(FillDWord(Words, 2, 0xA1B2C3D4u), 2);
  EXPECT_EQ(Words[0], 0xA1B2C3D4u);
  EXPECT_EQ(Words[1], 0xA1B2C3D4u);
  EXPECT_EQ(Words[2], 0u);
}

TEST(HexRoutinesTest, BothDirections) {
  TBytes B;
  // Here the count is in digits, so 6 digits make 3 bytes; digits are accepted in both cases.
  HexToBinVx("0aFf10", B, 6);
  EXPECT_EQ(B, (TBytes{0x0A, 0xFF, 0x10}));
  String S;
  BinToHexVx(B, S, 3);
  EXPECT_EQ(S, "0AFF10");
  // In this direction the count is in bytes: 2 of the 3 bytes give 4 digits.
  BinToHexVx(B, S, 2);
  EXPECT_EQ(S, "0AFF");
  // Conversion stops at the first character that is no digit; the rest stays 0.
  HexToBinVx(String("12zz34"), B, 6);
  // B held 0A FF 10 before the call, so the zeros show that old contents do not shine through. The
  // valid digits after "zz" are not used.
  EXPECT_EQ(B, (TBytes{0x12, 0x00, 0x00}));
  // A count beyond the text never reads past it.
  HexToBinVx(String("AB"), B, 8);
  // 8 digits ask for 4 bytes while the text supplies one; the size follows the count and the rest
  // is 0.
  EXPECT_EQ(B, (TBytes{0xAB, 0, 0, 0}));
}

TEST(StreamBytesTest, ReadingPastTheEndGivesZeros) {
  TMemoryStream M;
  StreamWriteBytes(&M, TBytes{1, 2, 3, 4, 5, 6});
  M.SetPosition(2);
  TBytes B;
  // Four bytes remain after position 2. The buffer still gets the 10 bytes asked for, with six
  // zeros at the end, and no error is raised.
  StreamReadBytes(&M, B, 10);
  EXPECT_EQ(B, (TBytes{3, 4, 5, 6, 0, 0, 0, 0, 0, 0}));
  // The buffer held ten bytes, so a count of 0 has to shrink it and not leave it alone.
  StreamReadBytes(&M, B, 0);
  EXPECT_TRUE(B.empty());
}

// ---------------------------------------------------------------------------
// Messages and windows

class VexorVCLWinTest : public test::TWinTest {};

TEST_F(VexorVCLWinTest, KillMessageRemovesOneMessage) {
  HWND W = MakeTop(TRect(0, 0, 50, 50));
  PostMessage(W, WM_USER + 7, 1, 0);
  PostMessage(W, WM_USER + 7, 2, 0);
  // The wParam tells the two messages apart: the older one, with 1, must go and the one with 2
  // must be left.
  KillMessage(W, WM_USER + 7);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, W, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  EXPECT_EQ(M.wParam, 2u);
  EXPECT_FALSE(PeekMessage(&M, W, WM_USER + 7, WM_USER + 7, PM_REMOVE));
}

TEST_F(VexorVCLWinTest, KillMessageKeepsAQuitRequest) {
  PostQuitMessage(3);
  // A quit request has to be in the queue afterwards with its exit code, or the message loop would
  // not end.
  KillMessage(nullptr, WM_QUIT);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(M.message, WM_QUIT);
  EXPECT_EQ(M.wParam, 3u);
}

// An edit window answers EM_CHARFROMPOS with the index's low word and the
// line in the high word; the whole index comes back from the line's start.
TEST_F(VexorVCLWinTest, CaretPositionKeepsTheWholeIndex) {
  struct TCase {
    const char* Name;
    Integer Index, Line, LineStart, LineLength, SelEnd;
  };
  // The low word leaves several indexes open. 70000 arrives as 4464, and in a line starting at
  // 65600 with 5000 characters only 65536 + 4464 fits. In a line of 200000 from 0 the candidates
  // include 4464, 70000 and 135536, so the selection end has to decide. For 140000, low word 8928,
  // a selection end of 139990 points to the third block.
  const TCase Cases[] = {
      {"short text", 12, 0, 0, 40, 12},
      {"second line", 45, 1, 41, 10, 45},
      {"beyond 65535", 70000, 3, 65600, 5000, 70000},
      {"line start beyond 65535", 131072 + 7, 9, 131072, 100, 0},
      {"one long line, caret in the second block", 70000, 0, 0, 200000, 70000},
      {"one long line, caret in the third block", 140000, 0, 0, 200000, 139990},
  };
  HWND W = MakeTop(TRect(0, 0, 50, 50));
  for (const TCase& C : Cases) {
    // Both values are cut to 16 bits here, which is the loss the routine has to make good.
    Answer(W, EM_CHARFROMPOS, MAKELRESULT(WORD(C.Index), WORD(C.Line)));
    // Answers for the expected line alone. Asking about another line gives -1, which would show up
    // as a wrong index.
    Log().Handlers[{W, EM_LINEINDEX}] = [&](HWND, UINT, WPARAM Line, LPARAM, LRESULT& R) {
      R = Integer(Line) == C.Line ? C.LineStart : -1;
      return true;
    };
    Log().Handlers[{W, EM_LINELENGTH}] = [&](HWND, UINT, WPARAM, LPARAM, LRESULT& R) {
      R = C.LineLength;
      return true;
    };
    // EM_GETSEL returns start and end through the two pointers. Both get the same value, a caret
    // without a selection. In the fourth case it is 0, far from the caret, and must not matter,
    // because a line of 100 characters leaves one candidate.
    Log().Handlers[{W, EM_GETSEL}] = [&](HWND, UINT, WPARAM S, LPARAM E, LRESULT& R) {
      *reinterpret_cast<DWORD*>(S) = C.SelEnd;
      *reinterpret_cast<DWORD*>(E) = C.SelEnd;
      R = 0;
      return true;
    };
    EXPECT_EQ(EditorGetCaretPosVx(W), C.Index) << C.Name;
  }
}

TEST_F(VexorVCLWinTest, GetTextMessageUsesTheLineBufferProtocol) {
  HWND W = MakeTop(TRect(0, 0, 50, 50));
  Word SeenCapacity = 0;
  Log().Handlers[{W, EM_GETLINE}] = [&](HWND, UINT, WPARAM, LPARAM L, LRESULT& R) {
    char* Buf = reinterpret_cast<char*>(L);
    // For EM_GETLINE the caller puts the buffer's capacity into its first word, where the answer
    // is then written over it.
    std::memcpy(&SeenCapacity, Buf, sizeof(SeenCapacity));
    std::memcpy(Buf, "line one", 8);
    // Eight bytes are written but four reported. The reply carries no terminating zero, so the
    // text has to be cut at the returned length.
    R = 4;
    return true;
  };
  String Text;
  EXPECT_EQ(SendGetTextMessage(W, EM_GETLINE, 0, Text, 8192), 4);
  // The size 8192 stands for 4096 characters of two bytes. In UTF-8 such a character can need
  // three bytes, so 4096 * 3 = 12288 are offered, which still fits the 16-bit capacity word.
  EXPECT_EQ(SeenCapacity, 4096 * 3);
  EXPECT_EQ(Text, "line");
}

TEST_F(VexorVCLWinTest, GetTextMessageReadsUpTo4096CharactersOfAnyScript) {
  HWND W = MakeTop(TRect(0, 0, 50, 50));
  String Line;
  // Answers as an edit does: whole characters, as many bytes as fit.
  Log().Handlers[{W, EM_GETLINE}] = [&](HWND, UINT, WPARAM, LPARAM L, LRESULT& R) {
    char* Buf = reinterpret_cast<char*>(L);
    Word Cap = 0;
    std::memcpy(&Cap, Buf, sizeof(Cap));
    std::size_t N = 0;
    while (N < Line.size()) {
      std::size_t Next = N;
      Utf8NextCodePoint(Line, Next);
      // Stops before a character that would not fit whole, so the reply does not end in the middle
      // of a UTF-8 sequence.
      if (Next > Cap) break;
      N = Next;
    }
    std::memcpy(Buf, Line.data(), N);
    R = static_cast<LRESULT>(N);
    return true;
  };
  auto Repeat = [](const String& S, Integer Count) {
    String R;
    for (Integer I = 0; I < Count; ++I) R += S;
    return R;
  };
  struct TCase {
    const char* Name;
    String Line;
    String Expected;
  };
  // The limit is 4096 UTF-16 units, not bytes. 4096 CJK characters fill the 12288 bytes exactly.
  // 5000 Latin letters would fit the buffer, so the routine itself has to cut them. The 3000 pairs
  // take 12000 bytes and also fit, but at two units each just 2048 may stay.
  const TCase Cases[] = {
      {"short", "abc", "abc"},
      {"Latin beyond the limit", Repeat("a", 5000), Repeat("a", 4096)},
      {"Cyrillic, two bytes each", Repeat("\u0416", 4000), Repeat("\u0416", 4000)},
      {"CJK, three bytes each", Repeat("\u6F22", 4096), Repeat("\u6F22", 4096)},
      {"CJK beyond the limit", Repeat("\u6F22", 4100), Repeat("\u6F22", 4096)},
      {"surrogate pairs count twice", Repeat("\U0001F600", 3000), Repeat("\U0001F600", 2048)},
  };
  for (const TCase& C : Cases) {
    // The handler refers to this variable, so assigning it changes the next reply.
    Line = C.Line;
    String Text;
    const Integer N = SendGetTextMessage(W, EM_GETLINE, 0, Text, 8192);
    EXPECT_EQ(Text, C.Expected) << C.Name;
    // The result counts the bytes of the returned text: 4096 CJK characters give 12288.
    EXPECT_EQ(N, static_cast<Integer>(C.Expected.size())) << C.Name;
  }
}

TEST_F(VexorVCLWinTest, ForwardsReachTheWindow) {
  HWND W = MakeTop(TRect(0, 0, 50, 50));
  HWND Child = MakeChild(W, TRect(0, 0, 10, 10));
  EXPECT_TRUE(WinServiceIsChild(W, Child));
  EXPECT_FALSE(WinServiceIsChild(Child, W));
  Answer(W, WM_USER + 3, 77);
  EXPECT_EQ(SendTextMessage(W, WM_USER + 3, 0, "x"), 77);
  EXPECT_EQ(SendStructMessage(W, WM_USER + 3, 0, nullptr), 77);
  EXPECT_NE(GetDesktopWindowVx(), nullptr);
  // A null rectangle stands for the whole client area.
  EXPECT_TRUE(WindowsInvalidateRect(W, nullptr, false));
  EXPECT_TRUE(WindowsValidateRect(W, nullptr));
  Headless->MouseMove({12, 34});
  EXPECT_EQ(SafeGetMouseCursorPos(), TPoint(12, 34));
  EXPECT_GT(GetWindowPPIScreen(W), 0);
}

// Last: it moves the clock by 49.7 days.
TEST(TickCountTest, WrapsAfterThe32BitRange) {
  THeadlessBackend* H = HeadlessBackend();
  ASSERT_NE(H, nullptr);
  const UInt64 Now = GetTickCount64();
  // Moves the clock to the next multiple of 2^32 and 5 ms beyond. If the low 32 bits of Now are L,
  // then Now + 2^32 - L + 5 has 5 in its low 32 bits, whatever the clock showed before.
  H->AdvanceClock((UInt64(1) << 32) - (Now & 0xFFFFFFFFu) + 5);
  EXPECT_EQ(GetTickCountVx(), 5u);
}

}  // namespace
}  // namespace vx
