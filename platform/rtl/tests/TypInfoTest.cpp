/*
 * Tests access to properties, events and methods by name at run time. VX_PUBLISHED blocks register
 * accessors for the fixture classes, and the library routines then list, read, write and compare
 * values through that data. The tests move from type information to property lists, typed access,
 * variants, default and stored rules, and finally events. Tables of cases drive most of them, and
 * refused writes are usually followed by a check that the old value is still there. Field
 * initialisers, declared defaults and expected lists depend on one another, so a change in a
 * fixture has to be carried through to the tables.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

namespace vx {
namespace {

// Ordinals run from 0 to 3 and double as bit positions in the set type, so 0b1010 means tsSquare
// and tsStar. New members shift the ranges and bit patterns expected below.
enum TTiShape { tsCircle, tsSquare, tsTriangle, tsStar };
VX_ENUM_NAMES(TTiShape, tsCircle, tsSquare, tsTriangle, tsStar)
using TTiShapes = TSet<TTiShape, 8>;
// The set has room for 8 elements but the enumeration names only four, so bit 4 fits the storage
// and still counts as out of range.
VX_SET_NAME(TTiShapes)

enum TTiMode { tmOff, tmOn };
VX_ENUM_NAMES(TTiMode, tmOff, tmOn)

class ITiGreeter : public virtual IInterface {
 public:
  virtual String Greet() = 0;

 protected:
  // Protected and not virtual: nobody can delete through the interface pointer, so the lifetime
  // stays with the implementing object.
  ~ITiGreeter() = default;
};

// Unrelated to ITiGreeter apart from the common root. It exists to be refused when assigned to a
// property of the other interface type.
class ITiOther : public virtual IInterface {
 protected:
  ~ITiOther() = default;
};

class TTiGreeter : public TNoRefCountObject, public ITiGreeter {
 public:
  String Greet() override { return "hello"; }
};

class TTiOther : public TNoRefCountObject, public ITiOther {};

// A persistent sub-object, as a font or a pen would be.
class TTiSub : public TPersistent {
  VX_CLASS(TTiSub, TPersistent)
 public:
  Integer Size() const { return FSize; }
  void SetSize(Integer V) { FSize = V; }

 private:
  // The same 8 appears as the declared default and as the value SetSub falls back to; the three
  // have to agree.
  Integer FSize = 8;
};

// Published through callables rather than member functions: captureless
// ones, and ones that carry state of their own.
class TTiCallables : public TPersistent {
  VX_CLASS(TTiCallables, TPersistent)
 public:
  // Public fields let the lambdas reach the storage and let the tests see what was stored, apart
  // from what the getter returns.
  Integer FCount = 0;
  String FText;
  // The properties use cells 1 and 2. Cell 0 should stay 0, which shows that the index is passed
  // on and not dropped.
  Integer FCells[3] = {};
  TPersistent* FLink = nullptr;
};

using TTiValidateEvent = std::function<void(TObject* Sender, Integer& Value)>;

// Holds one property of every kind.
class TTiBase : public TComponent {
  VX_CLASS(TTiBase, TComponent)
 public:
  explicit TTiBase(TComponent* AOwner) : TComponent(AOwner) {}

  Integer Count() const { return FCount; }
  void SetCount(Integer V) { FCount = V; }
  TTiShape Shape() const { return FShape; }
  void SetShape(TTiShape V) { FShape = V; }
  TTiShapes Shapes() const { return FShapes; }
  void SetShapes(TTiShapes V) { FShapes = V; }
  Single Ratio() const { return FRatio; }
  void SetRatio(Single V) { FRatio = V; }
  Double Weight() const { return FWeight; }
  void SetWeight(Double V) { FWeight = V; }
  Extended Precise() const { return FPrecise; }
  void SetPrecise(Extended V) { FPrecise = V; }
  Int64 Big() const { return FBig; }
  void SetBig(Int64 V) { FBig = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  Char Letter() const { return FLetter; }
  void SetLetter(Char V) { FLetter = V; }
  Boolean Enabled() const { return FEnabled; }
  void SetEnabled(Boolean V) { FEnabled = V; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& V) { FValue = V; }
  Currency Price() const { return FPrice; }
  void SetPrice(Currency V) { FPrice = V; }
  TDateTime When() const { return FWhen; }
  void SetWhen(TDateTime V) { FWhen = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor V) { FCursor = V; }
  Byte Small() const { return FSmall; }
  void SetSmall(Byte V) { FSmall = V; }
  Cardinal Flags() const { return FFlags; }
  void SetFlags(Cardinal V) { FFlags = V; }
  TTiSub* Sub() const { return FSub.get(); }
  // Copies the size and never keeps the pointer, so FSub stays the same object for life. Null
  // resets the size to 8.
  void SetSub(TTiSub* V) { FSub->SetSize(V ? V->Size() : 8); }
  TComponent* Buddy() const { return FBuddy; }
  // Keeps a bare reference without owning it, so the component has to outlive its use here.
  void SetBuddy(TComponent* V) { FBuddy = V; }
  ITiGreeter* Greeter() const { return FGreeter; }
  void SetGreeter(ITiGreeter* V) { FGreeter = V; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }
  const TTiValidateEvent& OnValidate() const { return FOnValidate; }
  void SetOnValidate(const TTiValidateEvent& V) { FOnValidate = V; }
  // Has no setter, which makes the published property read-only.
  Integer Fixed() const { return 42; }
  // Decides per object whether the caption is stored; only the exact text (none) turns it off.
  bool IsCaptionStored() const { return FCaption != "(none)"; }

 private:
  // Has to equal the default declared for this class, since declaring a default does not set the
  // field. The same holds for the shape, the set, the enabled flag, the colour and the cursor.
  Integer FCount = 5;
  TTiShape FShape = tsSquare;
  TTiShapes FShapes{tsCircle};
  Single FRatio = 0;
  Double FWeight = 0;
  Extended FPrecise = 0;
  Int64 FBig = 0;
  String FCaption;
  Char FLetter = U'a';
  Boolean FEnabled = true;
  Variant FValue;
  Currency FPrice;
  TDateTime FWhen = 0;
  TColor FColor = clWindow;
  TCursor FCursor = crDefault;
  Byte FSmall = 0;
  // Starts at 0 although the declared default is 0xFFFFFFFF, so a fresh object is not at its
  // default for this property.
  Cardinal FFlags = 0;
  // Owned here; Sub() hands out a pointer that is valid as long as this object lives.
  std::unique_ptr<TTiSub> FSub = std::make_unique<TTiSub>();
  TComponent* FBuddy = nullptr;
  ITiGreeter* FGreeter = nullptr;
  TNotifyEvent FOnChange;
  TTiValidateEvent FOnValidate;
};

// Adds properties, redeclares a default and hides nothing else.
class TTiDerived : public TTiBase {
  VX_CLASS(TTiDerived, TTiBase)
 public:
  using TTiBase::TTiBase;
  TTiMode Mode() const { return FMode; }
  void SetMode(TTiMode V) { FMode = V; }
  // One accessor pair serves two properties: Left passes index 0 and Top passes 1. Index must be 0
  // or 1.
  Integer Side(Integer Index) const { return FSides[Index]; }
  void SetSide(Integer Index, Integer V) { FSides[Index] = V; }
  void WriteOnly(Integer V) { FWritten = V; }
  // Lets the tests see what went in through the write-only property; it is not published itself.
  Integer Written() const { return FWritten; }
  AnsiChar Initial() const { return FInitial; }
  void SetInitial(AnsiChar V) { FInitial = V; }

 private:
  TTiMode FMode = tmOff;
  Integer FSides[2] = {0, 0};
  Integer FWritten = 0;
  AnsiChar FInitial = 'A';
};

// A root component with handlers that streamed events name.
class TTiForm : public TComponent {
  VX_CLASS(TTiForm, TComponent)
 public:
  explicit TTiForm(TComponent* AOwner) : TComponent(AOwner) {}
  // Records the sender's class, or nil for a null sender, so a test can tell that the argument
  // arrived and not just that a call was made.
  void ButtonClick(TObject* Sender) { Calls.push_back("ButtonClick:" + (Sender ? Sender->ClassName() : "nil")); }
  void OtherClick(TObject*) { Calls.push_back("OtherClick"); }
  // Changes its argument through the reference, so an event that passed a copy would be noticed.
  void CheckValue(TObject*, Integer& Value) { Value *= 2; }
  // Handlers append here in call order; a test that reuses the form clears it between cases.
  std::vector<String> Calls;
};

class TTiSubForm : public TTiForm {
  VX_CLASS(TTiSubForm, TTiForm)
 public:
  using TTiForm::TTiForm;
  void ButtonClick2(TObject*) { Calls.push_back("ButtonClick2"); }
  // Const and without parameters, so it fits neither event type; publishing it is allowed,
  // assigning it to an event is not.
  void Ping() const {}
};

// A class without its own published block lists its parent's.
class TTiPlain : public TTiDerived {
  VX_CLASS(TTiPlain, TTiDerived)
 public:
  using TTiDerived::TTiDerived;
};

// A block that declares a type of another storage: its class cannot be listed.
class TTiBroken : public TPersistent {
  VX_CLASS(TTiBroken, TPersistent)
 public:
  // The accessors work with Integer while the published block names String, and that mismatch is
  // what the property query has to report.
  Integer Width() const { return 0; }
  void SetWidth(Integer) {}
};

// Built from several threads at once.
class TTiConcurrent : public TPersistent {
  VX_CLASS(TTiConcurrent, TPersistent)
 public:
  Integer A() const { return 1; }
  void SetA(Integer) {}
};

}  // namespace

VX_IMPLEMENT_CLASS(TTiSub)
VX_IMPLEMENT_CLASS(TTiCallables)
VX_IMPLEMENT_CLASS(TTiBase)
VX_IMPLEMENT_CLASS(TTiDerived)
VX_IMPLEMENT_CLASS(TTiForm)
VX_IMPLEMENT_CLASS(TTiSubForm)
VX_IMPLEMENT_CLASS(TTiPlain)
VX_IMPLEMENT_CLASS(TTiBroken)
VX_IMPLEMENT_CLASS(TTiConcurrent)

VX_PUBLISHED(TTiSub) { Prop("Size", &TTiSub::Size, &TTiSub::SetSize).Default(8); }

// Here the accessors are lambdas that take the object as first argument, so the value type has to
// be given explicitly to Prop and IndexedProp.
VX_PUBLISHED(TTiCallables) {
  using C = TTiCallables;
  Prop<Integer>("Count", [](C* c) { return c->FCount; }, [](C* c, Integer v) { c->FCount = v; });
  // Captured by value, since this local is gone once the block has run while the accessors live
  // on. The setter appends the mark and the getter prepends it: abc is stored as abc* and read as
  // *abc*.
  const String Mark = "*";
  Prop<String>(
      "Text", [Mark](C* c) { return Mark + c->FText; }, [Mark](C* c, const String& v) { c->FText = v + Mark; });
  IndexedProp<Integer>(
      "Second", 1, [](C* c, Integer i) { return c->FCells[i]; }, [](C* c, Integer i, Integer v) { c->FCells[i] = v; });
  // Gives each cell its own offset. Third uses index 2, so writing 305 stores 305 - 300 = 5 and
  // reading adds the 300 again.
  const std::vector<Integer> Offsets{100, 200, 300};
  IndexedProp<Integer>(
      "Third", 2, [Offsets](C* c, Integer i) { return c->FCells[i] + Offsets[i]; },
      [Offsets](C* c, Integer i, Integer v) { c->FCells[i] = v - Offsets[i]; });
  Prop<TPersistent*>("Link", [](C* c) { return c->FLink; }, [](C* c, TPersistent* v) { c->FLink = v; });
}

// Properties are listed in the order written here, and BaseOrder repeats that order. A property
// added or moved here has to be changed there too.
VX_PUBLISHED(TTiBase) {
  Prop("Count", &TTiBase::Count, &TTiBase::SetCount).Default(5);
  Prop("Shape", &TTiBase::Shape, &TTiBase::SetShape).Default(tsSquare);
  Prop("Shapes", &TTiBase::Shapes, &TTiBase::SetShapes).Default(TTiShapes{tsCircle});
  Prop("Ratio", &TTiBase::Ratio, &TTiBase::SetRatio);
  Prop("Weight", &TTiBase::Weight, &TTiBase::SetWeight);
  Prop("Precise", &TTiBase::Precise, &TTiBase::SetPrecise);
  Prop("Big", &TTiBase::Big, &TTiBase::SetBig);
  // The stored rule is a member function asked for each object, in contrast to Fixed, which uses a
  // constant false.
  Prop("Caption", &TTiBase::Caption, &TTiBase::SetCaption).Stored(&TTiBase::IsCaptionStored);
  Prop("Letter", &TTiBase::Letter, &TTiBase::SetLetter);
  Prop("Enabled", &TTiBase::Enabled, &TTiBase::SetEnabled).Default(true);
  Prop("Value", &TTiBase::Value, &TTiBase::SetValue);
  Prop("Price", &TTiBase::Price, &TTiBase::SetPrice);
  // Double storage with another type name: Type replaces the type information taken from the
  // accessor, and the storage has to stay the same.
  Prop("When", &TTiBase::When, &TTiBase::SetWhen).Type(TypeInfoTDateTime());
  Prop("Color", &TTiBase::Color, &TTiBase::SetColor).Type(TypeInfoTColor()).Default(clWindow);
  Prop("Cursor", &TTiBase::Cursor, &TTiBase::SetCursor).Type(TypeInfoTCursor()).Default(crDefault);
  Prop("Small", &TTiBase::Small, &TTiBase::SetSmall);
  // Above the signed 32-bit range, so it is kept as the bit pattern -1.
  Prop("Flags", &TTiBase::Flags, &TTiBase::SetFlags).Default(0xFFFFFFFFu);
  Prop("Sub", &TTiBase::Sub, &TTiBase::SetSub);
  Prop("Buddy", &TTiBase::Buddy, &TTiBase::SetBuddy);
  Prop("Greeter", &TTiBase::Greeter, &TTiBase::SetGreeter);
  Event("OnChange", &TTiBase::OnChange, &TTiBase::SetOnChange);
  Event("OnValidate", &TTiBase::OnValidate, &TTiBase::SetOnValidate);
  // Given a getter alone, the property has no setter and a write raises.
  Prop("Fixed", &TTiBase::Fixed).Stored(false);
}

VX_PUBLISHED(TTiDerived) {
  Prop("Mode", &TTiDerived::Mode, &TTiDerived::SetMode);
  // Changes only the default, from 5 to 7, and only for this class and its descendants. Accessors
  // and list position stay those of the inherited property, and a new object still starts with 5.
  Redeclare("Count").Default(7);
  IndexedProp("Left", 0, &TTiDerived::Side, &TTiDerived::SetSide).Default(0);
  IndexedProp("Top", 1, &TTiDerived::Side, &TTiDerived::SetSide).Default(0);
  // A null getter makes the property write-only.
  Prop("WriteOnly", nullptr, &TTiDerived::WriteOnly);
  Prop("Initial", &TTiDerived::Initial, &TTiDerived::SetInitial);
}

// Only methods named here can be assigned to an event by name. The signature comes from the member
// pointer and is compared with the event's on assignment.
VX_PUBLISHED(TTiForm) {
  Method("ButtonClick", &TTiForm::ButtonClick);
  Method("OtherClick", &TTiForm::OtherClick);
  Method("CheckValue", &TTiForm::CheckValue);
}

VX_PUBLISHED(TTiSubForm) {
  Method("ButtonClick2", &TTiSubForm::ButtonClick2);
  Method("Ping", &TTiSubForm::Ping);
}

// Raises when the class is first queried and not while the program starts, so the other tests are
// unaffected.
VX_PUBLISHED(TTiBroken) { Prop("Width", &TTiBroken::Width, &TTiBroken::SetWidth).Type(TypeInfo<String>()); }

VX_PUBLISHED(TTiConcurrent) { Prop("A", &TTiConcurrent::A, &TTiConcurrent::SetA); }

namespace {

std::vector<String> Names(const TPropList& L) {
  std::vector<String> r;
  for (PPropInfo p : L) r.push_back(p->Name);
  return r;
}

// Passes only if Fn raises E or a descendant with exactly this message. The handler for E comes
// first, since the general one would otherwise take it; any other Exception is reported with its
// class and text.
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

// Name and Tag come first because they are published by TComponent, then the properties of TTiBase
// as its block declares them.
const std::vector<String> BaseOrder = {"Name",  "Tag",   "Count", "Shape",  "Shapes", "Ratio",   "Weight",
                                       "Precise", "Big", "Caption", "Letter", "Enabled", "Value", "Price",
                                       "When",  "Color", "Cursor", "Small", "Flags",  "Sub",     "Buddy",
                                       "Greeter", "OnChange", "OnValidate", "Fixed"};

// ---------------------------------------------------------------------------
// Type information of types

struct TOrdinalCase {
  PTypeInfo Info;
  TTypeKind Kind;
  const char* Name;
  TOrdType OrdType;
  Int64 Min;
  // The upper bound of UInt64 does not fit a signed 64-bit field and reads as -1, the same bit
  // pattern.
  Int64 Max;
};

TEST(TypInfoTypes, OrdinalTypesCarryKindNameAndRange) {
  const TOrdinalCase Cases[] = {
      {TypeInfo<ShortInt>(), tkInteger, "ShortInt", otSByte, -128, 127},
      {TypeInfo<Byte>(), tkInteger, "Byte", otUByte, 0, 255},
      {TypeInfo<SmallInt>(), tkInteger, "SmallInt", otSWord, -32768, 32767},
      {TypeInfo<Word>(), tkInteger, "Word", otUWord, 0, 65535},
      {TypeInfo<Integer>(), tkInteger, "Integer", otSLong, INT32_MIN, INT32_MAX},
      {TypeInfo<Cardinal>(), tkInteger, "Cardinal", otULong, 0, UINT32_MAX},
      {TypeInfo<Int64>(), tkInt64, "Int64", otSLong, INT64_MIN, INT64_MAX},
      {TypeInfo<long long>(), tkInt64, "Int64", otSLong, INT64_MIN, INT64_MAX},
      {TypeInfo<UInt64>(), tkInt64, "UInt64", otULong, 0, -1},
      {TypeInfo<bool>(), tkEnumeration, "Boolean", otUByte, 0, 1},
      {TypeInfo<AnsiChar>(), tkChar, "AnsiChar", otUByte, 0, 255},
      {TypeInfo<WideChar>(), tkWChar, "WideChar", otUWord, 0, 65535},
      {TypeInfo<Char>(), tkWChar, "Char", otULong, 0, 0x10FFFF},
      {TypeInfo<TTiShape>(), tkEnumeration, "TTiShape", otUByte, 0, 3},
      {TypeInfoTColor(), tkInteger, "TColor", otSLong, INT32_MIN, INT32_MAX},
      {TypeInfoTCursor(), tkInteger, "TCursor", otSWord, -32768, 32767},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    // Stops here on null, because the checks below follow the pointer.
    ASSERT_NE(c.Info, nullptr);
    EXPECT_EQ(c.Info->Kind, c.Kind);
    EXPECT_EQ(c.Info->Name, c.Name);
    EXPECT_EQ(GetTypeData(c.Info)->OrdType, c.OrdType);
    EXPECT_EQ(GetTypeData(c.Info)->MinValue, c.Min);
    EXPECT_EQ(GetTypeData(c.Info)->MaxValue, c.Max);
  }
}

TEST(TypInfoTypes, OtherTypesCarryKindNameAndData) {
  struct TCase {
    PTypeInfo Info;
    TTypeKind Kind;
    const char* Name;
  };
  const TCase Cases[] = {
      {TypeInfo<String>(), tkUString, "string"},       {TypeInfo<Variant>(), tkVariant, "Variant"},
      {TypeInfo<Single>(), tkFloat, "Single"},         {TypeInfo<Double>(), tkFloat, "Double"},
      {TypeInfo<Extended>(), tkFloat, "Extended"},     {TypeInfo<Currency>(), tkFloat, "Currency"},
      {TypeInfoTDateTime(), tkFloat, "TDateTime"},     {TypeInfoTDate(), tkFloat, "TDate"},
      {TypeInfoTTime(), tkFloat, "TTime"},             {TypeInfo<TTiShapes>(), tkSet, "TTiShapes"},
      {TypeInfo<TTiSub*>(), tkClass, "TTiSub"},        {TypeInfo<TNotifyEvent>(), tkMethod, "TNotifyEvent"},
      {TypeInfo<ITiGreeter*>(), tkInterface, "ITiGreeter"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Info->Kind, c.Kind);
    EXPECT_EQ(c.Info->Name, c.Name);
  }
  EXPECT_EQ(GetTypeData(TypeInfo<Single>())->FloatType, TFloatType::ftSingle);
  EXPECT_EQ(GetTypeData(TypeInfo<Extended>())->FloatType, TFloatType::ftExtended);
  EXPECT_EQ(GetTypeData(TypeInfo<Currency>())->FloatType, TFloatType::ftCurr);
  EXPECT_EQ(GetTypeData(TypeInfoTDateTime())->FloatType, TFloatType::ftDouble);
  // A set's information points at that of its element type, which is where the element names come
  // from.
  EXPECT_EQ(GetTypeData(TypeInfo<TTiShapes>())->CompType, TypeInfo<TTiShape>());
  EXPECT_EQ(GetTypeData(TypeInfo<TTiSub*>())->ClassType, TTiSub::StaticClass());
  // Both ways of reaching a class's information give the same object, so comparing pointers is
  // enough to compare types.
  EXPECT_EQ(ClassTypeInfo(TTiSub::StaticClass()), TypeInfo<TTiSub*>());
  EXPECT_EQ(GetTypeData(TypeInfo<TTiShape>())->BaseType, TypeInfo<TTiShape>());
  EXPECT_EQ(GetTypeData(TypeInfo<TTiShape>())->NameList,
            (std::vector<String>{"tsCircle", "tsSquare", "tsTriangle", "tsStar"}));
  // Aliases are made once per name and base.
  EXPECT_EQ(MakeAliasTypeInfo("TColor", TypeInfo<Integer>()), TypeInfoTColor());
  // The alias has the storage and range of Integer but is a separate type, which lets TColor and
  // Integer properties be told apart.
  EXPECT_NE(TypeInfoTColor(), TypeInfo<Integer>());
}

TEST(TypInfoTypes, EnumerationNamesBothWays) {
  struct TCase {
    PTypeInfo Info;
    const char* Name;
    Integer Value;
  };
  const TCase Cases[] = {
      {TypeInfo<TTiShape>(), "tsCircle", 0}, {TypeInfo<TTiShape>(), "tsStar", 3},
      {TypeInfo<TTiMode>(), "tmOn", 1},      {TypeInfo<bool>(), "False", 0},
      {TypeInfo<bool>(), "True", 1},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(GetEnumName(c.Info, c.Value), c.Name);
    EXPECT_EQ(GetEnumValue(c.Info, c.Name), c.Value);
    // Lookup ignores letter case, while GetEnumName returns the spelling that was declared.
    EXPECT_EQ(GetEnumValue(c.Info, UpperCase(c.Name)), c.Value);
  }
  // An unknown name gives -1 and does not raise. Blanks are not trimmed, so a leading space is
  // enough to miss, and a type without names gives -1 as well.
  const std::pair<PTypeInfo, const char*> Unknown[] = {
      {TypeInfo<TTiShape>(), "tsHexagon"}, {TypeInfo<TTiShape>(), ""},
      {TypeInfo<TTiShape>(), " tsStar"},   {TypeInfo<bool>(), "Yes"},
      {TypeInfo<String>(), "tsStar"},
  };
  for (const auto& [info, name] : Unknown) EXPECT_EQ(GetEnumValue(info, name), -1) << name;
  // An integer type has no name list, so its values are written and read as decimal text.
  EXPECT_EQ(GetEnumName(TypeInfo<Integer>(), -12), "-12");
  EXPECT_EQ(GetEnumValue(TypeInfo<Integer>(), "-12"), -12);
  EXPECT_EQ(GetEnumNameCount(TypeInfo<TTiShape>()), 4);
  // Ordinals outside 0 to 3 raise, in contrast to unknown names.
  for (Integer bad : {-1, 4, 1000}) EXPECT_THROW(GetEnumName(TypeInfo<TTiShape>(), bad), ERangeError) << bad;
  ExpectRaises<EPropertyError>([] { GetEnumName(TypeInfo<String>(), 0); }, "Invalid property type: string");
}

TEST(TypInfoTypes, SetsAsText) {
  struct TCase {
    Int64 Bits;
    const char* Plain;
    const char* Bracketed;
  };
  // Bit n stands for the element with ordinal n: 0b1010 has bits 1 and 3 set, which gives
  // tsSquare,tsStar. Names come out in ordinal order.
  const TCase Cases[] = {
      {0, "", "[]"},
      {1, "tsCircle", "[tsCircle]"},
      {0b1010, "tsSquare,tsStar", "[tsSquare,tsStar]"},
      {0b1111, "tsCircle,tsSquare,tsTriangle,tsStar", "[tsCircle,tsSquare,tsTriangle,tsStar]"},
  };
  PTypeInfo T = TypeInfo<TTiShapes>();
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Plain);
    EXPECT_EQ(SetToString(T, c.Bits), c.Plain);
    EXPECT_EQ(SetToString(T, c.Bits, true), c.Bracketed);
    EXPECT_EQ(StringToSet(T, c.Plain), c.Bits);
    EXPECT_EQ(StringToSet(T, c.Bracketed), c.Bits);
  }
  // Blanks, letter case and repeated separators are accepted.
  const std::pair<const char*, Int64> Loose[] = {
      {" [ tsSquare , tsStar ] ", 0b1010}, {"TSSQUARE", 0b10}, {"tsCircle,,tsStar", 0b1001},
      {"tsCircle tsStar", 0b1001},         {"[]", 0},          {"  ", 0},
  };
  for (const auto& [text, bits] : Loose) EXPECT_EQ(StringToSet(T, text), bits) << text;
  // A semicolon is no separator, so the two names around it are reported as a single element. Text
  // after the closing bracket is refused too.
  const std::pair<const char*, const char*> Bad[] = {
      {"tsCircle,tsOval", "Invalid property element: tsOval"},
      {"[tsSquare]x", "Invalid property element: x"},
      {"[tsCircle;tsSquare]", "Invalid property element: tsCircle;tsSquare"},
  };
  for (const auto& [text, msg] : Bad) ExpectRaises<EPropertyConvertError>([&] { StringToSet(T, text); }, msg);
  // Bit 4 lies beyond tsStar, so there is no name to write for it.
  EXPECT_THROW(SetToString(T, 0b10000), ERangeError);
  ExpectRaises<EPropertyError>([] { SetToString(TypeInfo<TTiShape>(), 1); }, "Invalid property type: TTiShape");
  // The typed forms.
  EXPECT_EQ(SetToString(TTiShapes{tsTriangle, tsCircle}, true), "[tsCircle,tsTriangle]");
  // The order of the names in the text does not matter; the result is the same set.
  EXPECT_EQ(StringToSet<TTiShapes>("tsStar,tsSquare"), (TTiShapes{tsSquare, tsStar}));
}

// ---------------------------------------------------------------------------
// Property lists

TEST(TypInfoLists, DeclarationOrderWithInheritedFirst) {
  EXPECT_EQ(Names(GetPropInfos(TTiBase::StaticClass())), BaseOrder);
  // The derived class's new names go at the end. Count is not added again, since redeclaring it
  // makes no second entry.
  std::vector<String> derived = BaseOrder;
  for (const char* n : {"Mode", "Left", "Top", "WriteOnly", "Initial"}) derived.push_back(n);
  EXPECT_EQ(Names(GetPropInfos(TTiDerived::StaticClass())), derived);
  // A class without a block of its own lists its parent's properties.
  EXPECT_EQ(Names(GetPropInfos(TTiPlain::StaticClass())), derived);
  EXPECT_EQ(Names(GetPropInfos(TypeInfo<TTiDerived*>())), derived);
  EXPECT_EQ(Names(GetPropInfos(TComponent::StaticClass())), (std::vector<String>{"Name", "Tag"}));
  // A class with nothing published, and a type that is not a class, both give an empty list and no
  // error.
  EXPECT_TRUE(GetPropInfos(TObject::StaticClass()).empty());
  EXPECT_TRUE(GetPropInfos(TypeInfo<Integer>()).empty());
  EXPECT_EQ(GetPropCount(TTiBase::StaticClass()), static_cast<Integer>(BaseOrder.size()));
  // NameIndex is the position; the redeclared Count keeps its place.
  TPropList l = GetPropInfos(TTiDerived::StaticClass());
  for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i]->NameIndex, static_cast<SmallInt>(i)) << l[i]->Name;
  // Name is at 0 and Tag at 1, so 2 is Count, which now names the redeclaring class. Shape at 3
  // still names the base.
  EXPECT_EQ(l[2]->ClassType, TTiDerived::StaticClass());
  EXPECT_EQ(l[3]->ClassType, TTiBase::StaticClass());
}

TEST(TypInfoLists, SortedAndFilteredByKind) {
  struct TCase {
    TTypeKinds Kinds;
    bool Sorted;
    std::vector<String> Expected;
  };
  const TCase Cases[] = {
      {TTypeKinds{tkInteger}, true, {"Color", "Count", "Cursor", "Flags", "Left", "Small", "Top", "WriteOnly", "Fixed"}},
      {TTypeKinds{tkMethod}, true, {"OnChange", "OnValidate"}},
      {TTypeKinds{tkEnumeration, tkSet}, true, {"Enabled", "Mode", "Shape", "Shapes"}},
      {TTypeKinds{tkEnumeration, tkSet}, false, {"Shape", "Shapes", "Enabled", "Mode"}},
      {TTypeKinds{tkFloat}, false, {"Ratio", "Weight", "Precise", "Price", "When"}},
      {TTypeKinds{tkClass, tkInterface}, true, {"Buddy", "Greeter", "Sub"}},
      {TTypeKinds{tkUString, tkVariant, tkWChar, tkInt64}, true, {"Big", "Caption", "Letter", "Name", "Tag", "Value"}},
      {TTypeKinds{tkRecord}, true, {}},
  };
  for (const auto& c : Cases) {
    std::vector<String> expected = c.Expected;
    // The expected names are written in any order and sorted here with the comparison that ignores
    // case. Unsorted cases keep their written order, which is the order of declaration.
    if (c.Sorted)
      std::sort(expected.begin(), expected.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    EXPECT_EQ(Names(GetPropList(TTiDerived::StaticClass(), c.Kinds, c.Sorted)), expected);
  }
  TTiDerived d(nullptr);
  TPropList all = GetPropList(&d);
  ASSERT_EQ(all.size(), GetPropInfos(TTiDerived::StaticClass()).size());
  // Strictly less, so the list is sorted and also free of duplicates, including the redeclared
  // Count.
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(CompareText(all[i - 1]->Name, all[i]->Name), 0);
  // The two events, OnChange and OnValidate, are not part of this kind set, hence two fewer.
  EXPECT_EQ(GetPropList(TypeInfo<TTiDerived*>(), tkProperties).size(), all.size() - 2);
}

TEST(TypInfoLists, LookupIgnoresCase) {
  TTiDerived d(nullptr);
  struct TCase {
    const char* Name;
    bool Found;
    TTypeKind Kind;
  };
  const TCase Cases[] = {
      {"caption", true, tkUString}, {"SHAPES", true, tkSet},  {"OnChange", true, tkMethod},
      {"mode", true, tkEnumeration}, {"Nope", false, tkUnknown}, {"", false, tkUnknown},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    PPropInfo p = GetPropInfo(&d, c.Name);
    EXPECT_EQ(p != nullptr, c.Found);
    EXPECT_EQ(IsPublishedProp(&d, c.Name), c.Found);
    EXPECT_EQ(IsPublishedProp(TTiDerived::StaticClass(), c.Name), c.Found);
    if (c.Found) {
      EXPECT_EQ(PropType(&d, c.Name), c.Kind);
      EXPECT_TRUE(PropIsType(TTiDerived::StaticClass(), c.Name, c.Kind));
      // The lookup by type returns the same record as the lookup by instance, so a caller may hold
      // on to either.
      EXPECT_EQ(GetPropInfo(TypeInfo<TTiDerived*>(), c.Name), p);
    } else {
      // A plain lookup of an unknown name returns null, while the routines that need the property
      // raise and quote the name.
      ExpectRaises<EPropertyError>([&] { PropType(&d, c.Name); }, Format("Property %s does not exist", {c.Name}));
      ExpectRaises<EPropertyError>([&] { GetOrdProp(&d, c.Name); }, Format("Property %s does not exist", {c.Name}));
    }
  }
  // A kind filter that excludes the property's kind gives nothing.
  EXPECT_EQ(GetPropInfo(&d, "Caption", TTypeKinds{tkInteger}), nullptr);
  EXPECT_NE(GetPropInfo(&d, "Caption", tkStrings), nullptr);
  // A null object gives null here; the cast is needed to choose among the overloads.
  EXPECT_EQ(GetPropInfo(static_cast<const TObject*>(nullptr), "Caption"), nullptr);
  // Inherited property information is shared, a redeclared one is the class's own.
  EXPECT_EQ(GetPropInfo(TTiDerived::StaticClass(), "Shape"), GetPropInfo(TTiBase::StaticClass(), "Shape"));
  EXPECT_NE(GetPropInfo(TTiDerived::StaticClass(), "Count"), GetPropInfo(TTiBase::StaticClass(), "Count"));
  // The redeclaration made a separate record, so the base class keeps its own default of 5.
  EXPECT_EQ(GetPropInfo(TTiDerived::StaticClass(), "Count")->Default, 7);
  EXPECT_EQ(GetPropInfo(TTiBase::StaticClass(), "Count")->Default, 5);
}

TEST(TypInfoLists, PropertyInformationFields) {
  PPropInfo count = GetPropInfo(TTiBase::StaticClass(), "Count");
  EXPECT_EQ(count->PropType, TypeInfo<Integer>());
  // A property declared without an index carries this marker, which differs from the valid index
  // 0.
  EXPECT_EQ(count->Index, TPropInfo::NoIndex);
  EXPECT_TRUE(count->HasGetter());
  EXPECT_TRUE(count->HasSetter());
  PPropInfo ratio = GetPropInfo(TTiBase::StaticClass(), "Ratio");
  // A property without a declared default carries a marker, so it can be told from one whose
  // default is 0.
  EXPECT_EQ(ratio->Default, TPropInfo::NoDefault);
  EXPECT_EQ(GetPropInfo(TTiBase::StaticClass(), "Color")->PropType, TypeInfoTColor());
  EXPECT_EQ(GetPropInfo(TTiBase::StaticClass(), "Color")->Default, clWindow);
  // The default set holds only tsCircle, which is bit 0, so it is kept as 1.
  EXPECT_EQ(GetPropInfo(TTiBase::StaticClass(), "Shapes")->Default, 1);
  EXPECT_EQ(GetPropInfo(TTiBase::StaticClass(), "Enabled")->Default, 1);
  PPropInfo fixed = GetPropInfo(TTiBase::StaticClass(), "Fixed");
  EXPECT_TRUE(fixed->HasGetter());
  EXPECT_FALSE(fixed->HasSetter());
  PPropInfo wo = GetPropInfo(TTiDerived::StaticClass(), "WriteOnly");
  EXPECT_FALSE(wo->HasGetter());
  EXPECT_TRUE(wo->HasSetter());
  EXPECT_EQ(GetPropInfo(TTiDerived::StaticClass(), "Top")->Index, 1);
  EXPECT_EQ(GetObjectPropClass(GetPropInfo(TTiBase::StaticClass(), "Sub")), TTiSub::StaticClass());
}

TEST(TypInfoLists, BadTypeDeclarationRaisesOnEveryQuery) {
  // Asked twice because a failed first attempt must not leave an empty or partial list that the
  // second query would return.
  for (int i = 0; i < 2; ++i)
    ExpectRaises<EPropertyError>([] { GetPropInfos(TTiBroken::StaticClass()); }, "Invalid property type: string");
}

// No other test here queries TTiConcurrent, so the eight threads race to build its list. Using the
// class elsewhere would build the list early and take the race away.
TEST(TypInfoLists, ConcurrentFirstQueriesSeeOneList) {
  std::vector<std::thread> threads;
  // Sized in advance so that each thread writes its own slot; nothing is moved and no lock is
  // needed. The slots are read after the joins.
  std::vector<PPropInfo> seen(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([i, &seen] { seen[i] = GetPropInfo(TTiConcurrent::StaticClass(), "A"); });
  for (auto& t : threads) t.join();
  for (PPropInfo p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_NE(seen[0], nullptr);
}

// ---------------------------------------------------------------------------
// Access routines

TEST(TypInfoAccess, OrdinalsRoundTrip) {
  TTiDerived d(nullptr);
  struct TCase {
    const char* Name;
    Int64 Value;
    // Reads through the class's own accessor, so a setter and a getter that are wrong in the same
    // way cannot hide each other.
    std::function<Int64()> Direct;
  };
  // The Flags value is above the signed 32-bit maximum of 2147483647 and has to come back
  // positive. Initial goes through unsigned char because plain char may be signed, and 200 would
  // then read as -56.
  const TCase Cases[] = {
      {"Count", -17, [&] { return d.Count(); }},
      {"Shape", tsStar, [&] { return d.Shape(); }},
      {"Shapes", 0b0110, [&] { return static_cast<Int64>(d.Shapes().ToBits()); }},
      {"Letter", U'\u00e9', [&] { return static_cast<Int64>(d.Letter()); }},
      {"Enabled", 0, [&] { return d.Enabled() ? 1 : 0; }},
      {"Color", clRed, [&] { return d.Color(); }},
      {"Cursor", crHourGlass, [&] { return d.Cursor(); }},
      {"Small", 255, [&] { return d.Small(); }},
      {"Flags", 4000000000LL, [&] { return static_cast<Int64>(d.Flags()); }},
      {"Mode", tmOn, [&] { return d.Mode(); }},
      {"Left", 11, [&] { return d.Side(0); }},
      {"Top", 22, [&] { return d.Side(1); }},
      {"Big", INT64_MIN, [&] { return d.Big(); }},
      {"Initial", 200, [&] { return static_cast<Int64>(static_cast<unsigned char>(d.Initial())); }},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    SetOrdProp(&d, c.Name, c.Value);
    EXPECT_EQ(c.Direct(), c.Value);
    EXPECT_EQ(GetOrdProp(&d, c.Name), c.Value);
  }
  // A Cardinal takes the 32-bit pattern of a negative value.
  SetOrdProp(&d, "Flags", -1);
  // The same 32 bits read as unsigned, so -1 becomes 4294967295. This is why negative values down
  // to INT32_MIN are accepted for this property.
  EXPECT_EQ(d.Flags(), 0xFFFFFFFFu);
  // An object reads as its address.
  EXPECT_EQ(GetOrdProp(&d, "Sub"), static_cast<Int64>(reinterpret_cast<NativeInt>(d.Sub())));
}

TEST(TypInfoAccess, OrdinalsOutOfRangeRaiseAndChangeNothing) {
  TTiDerived d(nullptr);
  // Mostly values just past a limit: Shape ends at 3, Small at 255 and Letter at 0x10FFFF. Flags
  // takes anything from INT32_MIN up to 4294967295, so it fails at 1 << 32 and one below
  // INT32_MIN.
  const std::pair<const char*, Int64> Cases[] = {
      {"Count", Int64(INT32_MAX) + 1}, {"Shape", 4},          {"Shape", -1},      {"Shapes", 0b10000},
      {"Small", 256},                  {"Small", -1},         {"Cursor", 40000}, {"Letter", 0x110000},
      {"Enabled", 2},                  {"Flags", Int64(1) << 32}, {"Flags", Int64(INT32_MIN) - 1}, {"Initial", 256},
  };
  for (const auto& [name, value] : Cases) {
    SCOPED_TRACE(name);
    // Taken before each attempt, so the check holds whatever the property contained.
    Int64 before = GetOrdProp(&d, name);
    ExpectRaises<ERangeError>([&] { SetOrdProp(&d, name, value); }, "Range check error");
    EXPECT_EQ(GetOrdProp(&d, name), before);
  }
}

TEST(TypInfoAccess, EnumerationsAndSetsAsText) {
  TTiDerived d(nullptr);
  SetEnumProp(&d, "Shape", "TSTRIANGLE");
  EXPECT_EQ(d.Shape(), tsTriangle);
  EXPECT_EQ(GetEnumProp(&d, "Shape"), "tsTriangle");
  SetEnumProp(&d, "Enabled", "false");
  EXPECT_FALSE(d.Enabled());
  EXPECT_EQ(GetEnumProp(&d, "Enabled"), "False");
  // The text has to be an element name. The digit 2 is refused although 2 is the ordinal of
  // tsTriangle.
  for (const char* bad : {"tsOval", "", "2"}) {
    ExpectRaises<EPropertyConvertError>([&] { SetEnumProp(&d, "Shape", bad); },
                                        Format("Invalid property element: %s", {bad}));
    EXPECT_EQ(d.Shape(), tsTriangle);
  }
  SetSetProp(&d, "Shapes", "[tsStar, tsCircle]");
  EXPECT_EQ(d.Shapes(), (TTiShapes{tsCircle, tsStar}));
  EXPECT_EQ(GetSetProp(&d, "Shapes"), "tsCircle,tsStar");
  EXPECT_EQ(GetSetProp(&d, "Shapes", true), "[tsCircle,tsStar]");
  // tsSquare is valid and comes first, yet it is not applied: the whole text has to be read before
  // the property is written.
  ExpectRaises<EPropertyConvertError>([&] { SetSetProp(&d, "Shapes", "tsSquare,tsBlob"); },
                                      "Invalid property element: tsBlob");
  EXPECT_EQ(d.Shapes(), (TTiShapes{tsCircle, tsStar}));
}

TEST(TypInfoAccess, FloatsStringsInt64Variants) {
  TTiDerived d(nullptr);
  SetFloatProp(&d, "Ratio", 0.1L);
  EXPECT_EQ(d.Ratio(), 0.1f);
  // The value was rounded to Single on the way in, so reading gives 0.1f widened again and not
  // 0.1L.
  EXPECT_EQ(GetFloatProp(&d, "Ratio"), static_cast<Extended>(0.1f));
  SetFloatProp(&d, "Weight", 1.0L / 3);
  EXPECT_EQ(d.Weight(), 1.0 / 3);
  SetFloatProp(&d, "Precise", 1.0L / 3);
  EXPECT_EQ(d.Precise(), 1.0L / 3);
  EXPECT_EQ(GetFloatProp(&d, "Precise"), 1.0L / 3);
  SetFloatProp(&d, "Price", 1234567890123.4567L);
  // Currency counts ten-thousandths in an integer, so 1234567890123.4567 is held exactly as
  // 12345678901234567.
  EXPECT_EQ(d.Price().Raw(), 12345678901234567LL);
  EXPECT_EQ(GetFloatProp(&d, "Price"), 1234567890123.4567L);
  SetFloatProp(&d, "When", 45000.5L);
  EXPECT_EQ(d.When(), 45000.5);
  // Too large for the storage: an overflow, and the value stays.
  EXPECT_THROW(SetFloatProp(&d, "Ratio", 1e39L), EOverflow);
  EXPECT_THROW(SetFloatProp(&d, "Price", 1e30L), EOverflow);
  EXPECT_EQ(d.Ratio(), 0.1f);
  // An infinity passed in is stored as it is; only a finite value that does not fit counts as
  // overflow.
  SetFloatProp(&d, "Weight", INFINITY);
  EXPECT_TRUE(std::isinf(d.Weight()));

  SetStrProp(&d, "Caption", "Grüße");
  EXPECT_EQ(d.Caption(), "Grüße");
  EXPECT_EQ(GetStrProp(&d, "Caption"), "Grüße");
  EXPECT_EQ(GetWideStrProp(&d, "caption"), "Grüße");
  SetStrProp(&d, "Name", "Box1");
  EXPECT_EQ(d.Name(), "Box1");

  SetInt64Prop(&d, "Big", INT64_MAX);
  EXPECT_EQ(d.Big(), INT64_MAX);
  EXPECT_EQ(GetInt64Prop(&d, "Big"), INT64_MAX);
  // Tag is a 64-bit property inherited from TComponent, so the Int64 routines reach it.
  SetInt64Prop(&d, "Tag", -5);
  EXPECT_EQ(d.Tag(), -5);

  SetVariantProp(&d, "Value", Variant("text"));
  EXPECT_EQ(VarToStr(d.Value()), "text");
  SetVariantProp(&d, "Value", Null());
  EXPECT_TRUE(VarIsNull(GetVariantProp(&d, "Value")));
}

TEST(TypInfoAccess, ObjectsAndInterfaces) {
  TTiDerived d(nullptr);
  TComponent other(nullptr);
  SetObjectProp(&d, "Buddy", &other);
  EXPECT_EQ(d.Buddy(), &other);
  EXPECT_EQ(GetObjectProp(&d, "Buddy"), &other);
  EXPECT_EQ(GetObjectProp(&d, "Buddy", TComponent::StaticClass()), &other);
  // The class argument acts as a filter: the buddy is a plain TComponent and no TTiBase, so the
  // result is null and nothing is raised.
  EXPECT_EQ(GetObjectProp(&d, "Buddy", TTiBase::StaticClass()), nullptr);
  // An object of another class is refused and the property stays.
  TTiSub sub;
  // A TTiSub is a TPersistent but no TComponent, and the property's type asks for a TComponent.
  ExpectRaises<EPropertyError>([&] { SetObjectProp(&d, "Buddy", &sub); }, "Invalid property value");
  EXPECT_EQ(d.Buddy(), &other);
  SetObjectProp(&d, "Buddy", nullptr);
  EXPECT_EQ(d.Buddy(), nullptr);
  // A sub-object's setter copies.
  sub.SetSize(20);
  SetObjectProp(&d, "Sub", &sub);
  EXPECT_EQ(d.Sub()->Size(), 20);
  EXPECT_NE(d.Sub(), &sub);

  TTiGreeter greeter;
  // Cast to the interface first, because its part lies at another address than the object and
  // IInterface is a virtual base.
  SetInterfaceProp(&d, "Greeter", static_cast<ITiGreeter*>(&greeter));
  EXPECT_EQ(d.Greeter(), &greeter);
  EXPECT_EQ(GetInterfaceProp(&d, "Greeter"), static_cast<IInterface*>(static_cast<ITiGreeter*>(&greeter)));
  TTiOther otherIntf;
  // The object is a valid interface but does not offer ITiGreeter, which the property's type
  // requires.
  ExpectRaises<EPropertyError>([&] { SetInterfaceProp(&d, "Greeter", static_cast<ITiOther*>(&otherIntf)); },
                               "Invalid property value");
  EXPECT_EQ(d.Greeter(), &greeter);
}

// Both kinds of callable reach the object and pass the index; the object
// channel also answers the ordinal routines and checks the class.
TEST(TypInfoAccess, CallablesWithAndWithoutState) {
  TTiCallables c;
  SetOrdProp(&c, "Count", 41);
  EXPECT_EQ(c.FCount, 41);
  EXPECT_EQ(GetOrdProp(&c, "Count"), 41);
  SetStrProp(&c, "Text", "abc");
  EXPECT_EQ(c.FText, "abc*");
  // Shows both halves of the captured state at work: the trailing mark came from the setter and
  // the leading one from the getter.
  EXPECT_EQ(GetStrProp(&c, "Text"), "*abc*");
  SetOrdProp(&c, "Second", 7);
  SetOrdProp(&c, "Third", 305);
  EXPECT_EQ(c.FCells[1], 7);
  EXPECT_EQ(c.FCells[2], 5);
  EXPECT_EQ(GetOrdProp(&c, "Second"), 7);
  EXPECT_EQ(GetOrdProp(&c, "Third"), 305);
  // Neither write touched cell 0, so each property passed on its own index.
  EXPECT_EQ(c.FCells[0], 0);

  TTiSub sub;
  SetObjectProp(&c, "Link", &sub);
  EXPECT_EQ(c.FLink, &sub);
  // Read as an ordinal, a reference gives the address of the TObject part, which need not be the
  // address of the derived type; hence the cast.
  EXPECT_EQ(GetOrdProp(&c, "Link"), static_cast<Int64>(reinterpret_cast<NativeInt>(static_cast<TObject*>(&sub))));
  // Writing 0 through the ordinal routine clears the reference.
  SetOrdProp(&c, "Link", 0);
  EXPECT_EQ(c.FLink, nullptr);
  TComponent notPersistentSub(nullptr);
  SetObjectProp(&c, "Link", &notPersistentSub);  // a TComponent is a TPersistent
  EXPECT_EQ(c.FLink, &notPersistentSub);
  TObject plain;
  // A bare TObject is not a TPersistent, so the class check applies to properties made from
  // lambdas as well.
  ExpectRaises<EPropertyError>([&] { SetObjectProp(&c, "Link", &plain); }, "Invalid property value");
  EXPECT_EQ(c.FLink, &notPersistentSub);
  // Another kind's routine raises and changes nothing.
  EXPECT_THROW(SetStrProp(&c, "Count", "1"), EPropertyError);
  EXPECT_THROW(SetFloatProp(&c, "Text", 1.0L), EPropertyError);
  EXPECT_EQ(c.FCount, 41);
  EXPECT_EQ(c.FText, "abc*");
}

TEST(TypInfoAccess, WrongKindRaisesAndChangesNothing) {
  TTiDerived d(nullptr);
  d.SetCaption("keep");
  struct TCase {
    const char* Routine;
    std::function<void()> Call;
    const char* Message;
  };
  // Each routine is given a property of a neighbouring kind, and the message names the type of the
  // property and not the routine. GetInt64Prop refuses an Integer although GetOrdProp reads both.
  const TCase Cases[] = {
      {"GetOrdProp string", [&] { GetOrdProp(&d, "Caption"); }, "Invalid property type: string"},
      {"SetOrdProp float", [&] { SetOrdProp(&d, "Ratio", 1); }, "Invalid property type: Single"},
      {"GetStrProp integer", [&] { GetStrProp(&d, "Count"); }, "Invalid property type: Integer"},
      {"SetStrProp enum", [&] { SetStrProp(&d, "Shape", "x"); }, "Invalid property type: TTiShape"},
      {"GetFloatProp Int64", [&] { GetFloatProp(&d, "Big"); }, "Invalid property type: Int64"},
      {"SetFloatProp string", [&] { SetFloatProp(&d, "Caption", 1); }, "Invalid property type: string"},
      {"GetInt64Prop integer", [&] { GetInt64Prop(&d, "Count"); }, "Invalid property type: Integer"},
      {"GetVariantProp string", [&] { GetVariantProp(&d, "Caption"); }, "Invalid property type: string"},
      {"SetVariantProp string", [&] { SetVariantProp(&d, "Caption", Variant(1)); }, "Invalid property type: string"},
      {"GetObjectProp integer", [&] { GetObjectProp(&d, "Count"); }, "Invalid property type: Integer"},
      {"SetObjectProp string", [&] { SetObjectProp(&d, "Caption", &d); }, "Invalid property type: string"},
      {"GetMethodProp set", [&] { GetMethodProp(&d, "Shapes"); }, "Invalid property type: TTiShapes"},
      {"SetMethodProp string", [&] { SetMethodProp(&d, "Caption", TMethod{}); }, "Invalid property type: string"},
      {"GetEnumProp set", [&] { GetEnumProp(&d, "Shapes"); }, "Invalid property type: TTiShapes"},
      {"SetEnumProp string", [&] { SetEnumProp(&d, "Caption", "tsStar"); }, "Invalid property type: string"},
      {"GetSetProp enum", [&] { GetSetProp(&d, "Shape"); }, "Invalid property type: TTiShape"},
      {"SetSetProp string", [&] { SetSetProp(&d, "Caption", ""); }, "Invalid property type: string"},
      {"GetInterfaceProp object", [&] { GetInterfaceProp(&d, "Buddy"); }, "Invalid property type: TComponent"},
      {"GetPropValue event", [&] { GetPropValue(&d, "OnChange"); }, "Invalid property type: TNotifyEvent"},
      {"SetPropValue object", [&] { SetPropValue(&d, "Buddy", Variant(0)); }, "Invalid property type: TComponent"},
      {"SetStrProp read-only", [&] { SetOrdProp(&d, "Fixed", 1); }, "Property is read-only"},
      {"GetOrdProp write-only", [&] { GetOrdProp(&d, "WriteOnly"); }, "Property is write-only"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Routine);
    ExpectRaises<EPropertyError>(c.Call, c.Message);
  }
  EXPECT_EQ(d.Caption(), "keep");
  // The write-only property can be written.
  SetOrdProp(&d, "WriteOnly", 9);
  EXPECT_EQ(d.Written(), 9);
  // A property of another class: the instance is refused.
  TTiSub sub;
  // A property record used with an object of an unrelated class is refused before the getter could
  // run on the wrong type. A null object or a null record raises another exception.
  EXPECT_THROW(GetOrdProp(&sub, GetPropInfo(TTiBase::StaticClass(), "Count")), EInvalidCast);
  EXPECT_THROW(GetOrdProp(nullptr, GetPropInfo(TTiBase::StaticClass(), "Count")), EArgumentNilException);
  EXPECT_THROW(GetOrdProp(&d, static_cast<PPropInfo>(nullptr)), EArgumentNilException);
}

TEST(TypInfoAccess, PropValuesAsVariants) {
  TTiDerived d(nullptr);
  struct TCase {
    const char* Name;
    Variant In;
    const char* TextOut;  // VarToStr of GetPropValue
    TVarType TypeOut;
  };
  // Input is converted to the property's type: 2.9 is cut to 2, 5 is 0b101 and so
  // tsCircle,tsTriangle, and a raw Currency of 12345 reads 1.2345. Enumerations and sets come back
  // as names, while Enabled stays a Boolean.
  const TCase Cases[] = {
      {"Count", Variant(12), "12", varInteger},
      {"Count", Variant("34"), "34", varInteger},
      {"Count", Variant(2.9), "2", varInteger},
      {"Shape", Variant("tsStar"), "tsStar", varUString},
      {"Shape", Variant(2), "tsTriangle", varUString},
      {"Shapes", Variant("[tsSquare,tsStar]"), "tsSquare,tsStar", varUString},
      {"Shapes", Variant(5), "tsCircle,tsTriangle", varUString},
      {"Enabled", Variant(false), "False", varBoolean},
      {"Enabled", Variant("True"), "True", varBoolean},
      {"Letter", Variant("ß"), "ß", varUString},
      {"Caption", Variant(7), "7", varUString},
      {"Weight", Variant(2.5), "2.5", varDouble},
      {"Big", Variant(Int64(1) << 40), "1099511627776", varInt64},
      {"Price", Variant(Currency::FromRaw(12345)), "1.2345", varCurrency},
      {"Value", Variant("any"), "any", varUString},
      {"Mode", Variant("TMON"), "tmOn", varUString},
      {"Left", Variant(3), "3", varInteger},
      {"Flags", Variant(4000000000u), "4000000000", varLongWord},
      {"Initial", Variant("é"), "é", varUString},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    SetPropValue(&d, c.Name, c.In);
    Variant out = GetPropValue(&d, c.Name);
    EXPECT_EQ(VarToStr(out), c.TextOut);
    EXPECT_EQ(VarType(out), c.TypeOut);
  }
  // With false as the last argument enumerations and sets come back as integers: 2 for tsTriangle,
  // and 5 for bits 0 and 2.
  EXPECT_EQ(VarType(GetPropValue(&d, "Shape", false)), varInteger);
  EXPECT_EQ(GetPropValue(&d, "Shape", false).AsInteger(), 2);
  EXPECT_EQ(GetPropValue(&d, "Shapes", false).AsInteger(), 5);
  SetPropValue(&d, "When", VarFromDateTime(44000.25));
  // The variant type follows the declared type TDateTime, not the Double that stores it.
  EXPECT_EQ(VarType(GetPropValue(&d, "When")), varDate);
  EXPECT_EQ(d.When(), 44000.25);

  // Bad values raise and change nothing.
  d.SetShape(tsSquare);
  d.SetCount(1);
  ExpectRaises<EPropertyConvertError>([&] { SetPropValue(&d, "Shape", Variant("tsOval")); },
                                      "Invalid property element: tsOval");
  ExpectRaises<ERangeError>([&] { SetPropValue(&d, "Shape", Variant(9)); }, "Range check error");
  // 1e12 is a valid number but lies outside the 32-bit range, so it fails on range and not on
  // conversion.
  ExpectRaises<ERangeError>([&] { SetPropValue(&d, "Count", Variant(1e12)); }, "Range check error");
  EXPECT_THROW(SetPropValue(&d, "Count", Variant("abc")), EVariantError);
  // An empty text has no character to store, so it is refused and not turned into a zero
  // character.
  ExpectRaises<EPropertyError>([&] { SetPropValue(&d, "Letter", Variant("")); }, "Invalid property value");
  ExpectRaises<EPropertyError>([&] { SetPropValue(&d, "Missing", Variant(1)); }, "Property Missing does not exist");
  ExpectRaises<EPropertyError>([&] { GetPropValue(&d, "Missing"); }, "Property Missing does not exist");
  EXPECT_EQ(d.Shape(), tsSquare);
  EXPECT_EQ(d.Count(), 1);
}

// ---------------------------------------------------------------------------
// Defaults and stored rules

TEST(TypInfoDefaults, DefaultValuesWithoutAncestor) {
  struct TCase {
    const char* Name;
    // Whether an untouched object already counts as default. The change that follows has to make
    // it differ in every case.
    bool FreshIsDefault;
    std::function<void(TTiDerived&)> Change;
  };
  // A reference is written by the component's name, so the named buddy counts as a change, and the
  // one without a name does not.
  TComponent named(nullptr);
  named.SetName("Named");
  TComponent unnamed(nullptr);
  // Without a declared default, ordinals such as Small, Mode and Letter are never default. Ratio,
  // Price, Big and Caption are compared with zero or empty instead.
  const TCase Cases[] = {
      {"Count", true, [](TTiDerived& d) { d.SetCount(5); }},  // redeclared default 7; 5 was the base's
      {"Shape", true, [](TTiDerived& d) { d.SetShape(tsStar); }},
      {"Shapes", true, [](TTiDerived& d) { d.SetShapes({}); }},
      {"Enabled", true, [](TTiDerived& d) { d.SetEnabled(false); }},
      {"Color", true, [](TTiDerived& d) { d.SetColor(clRed); }},
      {"Cursor", true, [](TTiDerived& d) { d.SetCursor(crArrow); }},
      {"Small", false, [](TTiDerived& d) { d.SetSmall(1); }},  // no declared default: always written
      {"Mode", false, [](TTiDerived& d) { d.SetMode(tmOn); }},
      {"Ratio", true, [](TTiDerived& d) { d.SetRatio(0.5f); }},
      {"Price", true, [](TTiDerived& d) { d.SetPrice(Currency(1)); }},
      {"Big", true, [](TTiDerived& d) { d.SetBig(1); }},
      {"Tag", true, [](TTiDerived& d) { d.SetTag(3); }},
      {"Caption", true, [](TTiDerived& d) { d.SetCaption("x"); }},
      {"Value", true, [](TTiDerived& d) { d.SetValue(Variant(0)); }},
      {"Buddy", true, [&](TTiDerived& d) { d.SetBuddy(&named); }},
      {"Letter", false, [](TTiDerived& d) { d.SetLetter(U'b'); }},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    TTiDerived d(nullptr);
    // A new object has 5 while this class declares 7, so the field is first set to the declared
    // value.
    if (String(c.Name) == "Count") d.SetCount(7);
    PPropInfo p = GetPropInfo(&d, c.Name);
    EXPECT_EQ(IsDefaultPropertyValue(&d, p), c.FreshIsDefault);
    c.Change(d);
    EXPECT_FALSE(IsDefaultPropertyValue(&d, p));
  }
  // A Cardinal's default above MaxInt is held by its bit pattern.
  TTiDerived d(nullptr);
  PPropInfo flags = GetPropInfo(&d, "Flags");
  EXPECT_EQ(flags->Default, -1);
  // The field starts at 0, which differs from the declared 0xFFFFFFFF.
  EXPECT_FALSE(IsDefaultPropertyValue(&d, flags));
  d.SetFlags(0xFFFFFFFFu);
  EXPECT_TRUE(IsDefaultPropertyValue(&d, flags));
  // A reference to a component without a name cannot be written.
  d.SetBuddy(&unnamed);
  EXPECT_TRUE(IsDefaultPropertyValue(&d, GetPropInfo(&d, "Buddy")));
  // A persistent sub-object is left to the caller; read-only and write-only properties are default.
  EXPECT_FALSE(IsDefaultPropertyValue(&d, GetPropInfo(&d, "Sub")));
  EXPECT_TRUE(IsDefaultPropertyValue(&d, GetPropInfo(&d, "Fixed")));
  EXPECT_TRUE(IsDefaultPropertyValue(&d, GetPropInfo(&d, "WriteOnly")));
}

TEST(TypInfoDefaults, ComparedWithTheAncestor) {
  // Two parallel trees, one for the ancestor and one for the object compared. Each has its own
  // root, so references can be matched by their place in the tree although the pointers differ.
  TTiForm rootAncestor(nullptr);
  TTiForm root(nullptr);
  TTiDerived ancestor(&rootAncestor);
  TTiDerived d(&root);
  TComponent ancestorBuddy(&rootAncestor);
  ancestorBuddy.SetName("Buddy1");
  TComponent buddy(&root);
  // Differs from Buddy1 in letter case only and still has to match.
  buddy.SetName("buddy1");
  // The callback reads this variable on each call, so the test can change the lookup root later
  // without a new callback.
  TTiForm* lookupRoot = &root;
  // Fills in, by reference, the ancestor to compare with, the root, the lookup root and the
  // ancestor's root. Without this callback the declared defaults are used.
  auto lookup = [&](TPersistent*& A, TPersistent*& R, TComponent*& L, TComponent*& RA) {
    A = &ancestor;
    R = &root;
    L = lookupRoot;
    RA = &rootAncestor;
  };
  struct TCase {
    const char* Name;
    std::function<void(TTiDerived&)> Change;
  };
  const TCase Cases[] = {
      {"Small", [](TTiDerived& x) { x.SetSmall(9); }},
      {"Caption", [](TTiDerived& x) { x.SetCaption("c"); }},
      {"Ratio", [](TTiDerived& x) { x.SetRatio(2); }},
      {"Big", [](TTiDerived& x) { x.SetBig(-2); }},
      {"Value", [](TTiDerived& x) { x.SetValue(Variant(3)); }},
      {"Mode", [](TTiDerived& x) { x.SetMode(tmOn); }},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Name);
    PPropInfo p = GetPropInfo(&d, c.Name);
    // Equal to the ancestor: default, even without a declared default.
    EXPECT_TRUE(IsDefaultPropertyValue(&d, p, lookup));
    c.Change(d);
    EXPECT_FALSE(IsDefaultPropertyValue(&d, p, lookup));
    // The same change to the ancestor makes both equal again, so the property is default once more
    // although its value is not the declared one.
    c.Change(ancestor);
    EXPECT_TRUE(IsDefaultPropertyValue(&d, p, lookup));
  }
  // Component references match by owner and name.
  PPropInfo bp = GetPropInfo(&d, "Buddy");
  ancestor.SetBuddy(&ancestorBuddy);
  d.SetBuddy(&buddy);
  EXPECT_TRUE(IsDefaultPropertyValue(&d, bp, lookup));
  // The owner still corresponds to the ancestor's, but the names no longer agree.
  buddy.SetName("Other");
  EXPECT_FALSE(IsDefaultPropertyValue(&d, bp, lookup));

  // Events match by method; a handler the lookup root does not publish is default.
  PPropInfo ep = GetPropInfo(&d, "OnChange");
  // The two events point at different form objects and are still equal, because both name the same
  // published method.
  SetMethodProp(&ancestor, ep, TMethod{&rootAncestor, "ButtonClick"});
  SetMethodProp(&d, ep, TMethod{&root, "ButtonClick"});
  EXPECT_TRUE(IsDefaultPropertyValue(&d, ep, lookup));
  SetMethodProp(&d, ep, TMethod{&root, "OtherClick"});
  EXPECT_FALSE(IsDefaultPropertyValue(&d, ep, lookup));
  TTiSubForm subForm(nullptr);
  // ButtonClick2 is published by TTiSubForm only. The lookup root is still a TTiForm, which cannot
  // find it, so the event counts as default although it differs from the ancestor's.
  SetMethodProp(&d, ep, TMethod{&subForm, "ButtonClick2"});
  EXPECT_TRUE(IsDefaultPropertyValue(&d, ep, lookup));
  // With a root that publishes ButtonClick2 the handler can be named, and the difference counts.
  lookupRoot = &subForm;
  EXPECT_FALSE(IsDefaultPropertyValue(&d, ep, lookup));
}

TEST(TypInfoDefaults, StoredRules) {
  TTiDerived d(nullptr);
  struct TCase {
    const char* Name;
    bool Stored;
  };
  const TCase Cases[] = {{"Count", true}, {"Fixed", false}, {"Name", false}, {"Caption", true}};
  for (const auto& c : Cases) EXPECT_EQ(IsStoredProp(&d, c.Name), c.Stored) << c.Name;
  d.SetCaption("(none)");
  // The rule is asked again on each query, so the answer follows the current caption.
  EXPECT_FALSE(IsStoredProp(&d, "Caption"));
  EXPECT_TRUE(GetPropInfo(&d, "Caption")->HasStoredProc());
  TTiSub sub;
  // The rule is a member function of TTiBase, so an object of another class is refused before it
  // is called.
  EXPECT_THROW(IsStoredProp(&sub, GetPropInfo(&d, "Caption")), EInvalidCast);
}

// ---------------------------------------------------------------------------
// Events and published methods

TEST(TypInfoMethods, EventsResolveByName) {
  TTiForm form(nullptr);
  TTiDerived d(&form);
  struct TCase {
    const char* Given;
    const char* Canonical;
    const char* Call;
  };
  const TCase Cases[] = {
      {"ButtonClick", "ButtonClick", "ButtonClick:TTiDerived"},
      {"buttonclick", "ButtonClick", "ButtonClick:TTiDerived"},
      {"OtherClick", "OtherClick", "OtherClick"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Given);
    form.Calls.clear();
    SetMethodProp(&d, "OnChange", TMethod{&form, c.Given});
    // Stops here if the event was left empty, because the next line calls it.
    ASSERT_TRUE(static_cast<bool>(d.OnChange()));
    d.OnChange()(&d);
    EXPECT_EQ(form.Calls, std::vector<String>{c.Call});
    TMethod m = GetMethodProp(&d, "OnChange");
    EXPECT_EQ(m.Data, &form);
    // The name returned is the declared spelling, even when the event was assigned with another
    // letter case.
    EXPECT_EQ(m.Name, c.Canonical);
  }
  // Parameters by reference reach the method.
  SetMethodProp(&d, "OnValidate", TMethod{&form, "CheckValue"});
  Integer v = 21;
  // CheckValue doubles its argument, so 21 becomes 42 in the caller's variable.
  d.OnValidate()(&d, v);
  EXPECT_EQ(v, 42);
  // A copy of the event keeps its name.
  TTiDerived other(nullptr);
  // A plain assignment between two objects, without the property routines. The expected handler is
  // OtherClick, the last case of the table.
  other.SetOnChange(d.OnChange());
  EXPECT_EQ(GetMethodProp(&other, "OnChange"), (TMethod{&form, "OtherClick"}));
  // Unassigning clears.
  SetMethodProp(&d, "OnChange", TMethod{});
  // An empty TMethod clears the event, and reading it back gives an empty TMethod again.
  EXPECT_FALSE(static_cast<bool>(d.OnChange()));
  EXPECT_EQ(GetMethodProp(&d, "OnChange"), TMethod{});
}

TEST(TypInfoMethods, LambdaEventsAreUnnamed) {
  TTiDerived d(nullptr);
  int called = 0;
  d.SetOnChange([&](TObject*) { ++called; });
  TMethod m = GetMethodProp(&d, "OnChange");
  EXPECT_EQ(m.Data, nullptr);
  EXPECT_TRUE(m.Name.empty());
  EXPECT_FALSE(m.Assigned());
  // A lambda has no published name that could be written out, so the event counts as default
  // although it is assigned and can be called.
  EXPECT_TRUE(IsDefaultPropertyValue(&d, GetPropInfo(&d, "OnChange")));
  d.OnChange()(&d);
  EXPECT_EQ(called, 1);
}

TEST(TypInfoMethods, BadMethodsRaiseAndChangeNothing) {
  TTiForm form(nullptr);
  TTiSubForm subForm(nullptr);
  TTiDerived d(nullptr);
  // A valid handler is in place first, so the check after the loop shows that no failed assignment
  // replaced or cleared it.
  SetMethodProp(&d, "OnChange", TMethod{&form, "ButtonClick"});
  struct TCase {
    const char* Prop;
    TMethod Value;
  };
  // Two reasons for refusal: the form's class does not publish the name, or the method's signature
  // differs from the event's.
  const TCase Cases[] = {
      {"OnChange", {&form, "NoSuchMethod"}},
      {"OnChange", {&form, "CheckValue"}},     // another signature
      {"OnValidate", {&form, "ButtonClick"}},  // another signature
      {"OnChange", {&form, "ButtonClick2"}},   // only the descendant publishes it
      {"OnChange", {&subForm, "Ping"}},        // a const method of another signature
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Value.Name);
    ExpectRaises<EPropertyError>([&] { SetMethodProp(&d, c.Prop, c.Value); }, "Invalid property value");
  }
  EXPECT_EQ(GetMethodProp(&d, "OnChange"), (TMethod{&form, "ButtonClick"}));
  EXPECT_EQ(GetMethodProp(&d, "OnValidate"), TMethod{});
  // A descendant form finds its ancestor's methods.
  SetMethodProp(&d, "OnChange", TMethod{&subForm, "ButtonClick"});
  // A null sender reaches the handler unchanged, which then records nil.
  d.OnChange()(nullptr);
  EXPECT_EQ(subForm.Calls, std::vector<String>{"ButtonClick:nil"});
}

TEST(TypInfoMethods, MethodAddressAndName) {
  TClass F = TTiForm::StaticClass();
  TClass S = TTiSubForm::StaticClass();
  TMethodCode click = MethodAddress(F, "BUTTONCLICK");
  ASSERT_NE(click, nullptr);
  // The descendant finds the inherited method under the same code value, so codes can be compared
  // across a class line.
  EXPECT_EQ(MethodAddress(S, "ButtonClick"), click);
  EXPECT_EQ(MethodName(F, click), "ButtonClick");
  EXPECT_EQ(MethodName(S, click), "ButtonClick");
  TMethodCode click2 = MethodAddress(S, "ButtonClick2");
  ASSERT_NE(click2, nullptr);
  EXPECT_EQ(MethodAddress(F, "ButtonClick2"), nullptr);
  // Lookup goes from a class up to its parents and never down, so the parent does not know a code
  // that only its descendant publishes.
  EXPECT_EQ(MethodName(F, click2), "");
  EXPECT_EQ(MethodAddress(F, ""), nullptr);
  EXPECT_EQ(MethodAddress(TTiBase::StaticClass(), "ButtonClick"), nullptr);
  // The class's own methods come first and the parent's after them, the reverse of the order in
  // property lists.
  EXPECT_EQ(GetMethodNames(S), (std::vector<String>{"ButtonClick2", "Ping", "ButtonClick", "OtherClick", "CheckValue"}));
}

// ---------------------------------------------------------------------------
// The component's own published properties

TEST(TypInfoComponent, NameAndTag) {
  TComponent owner(nullptr);
  // Both belong to the same owner, which is what makes their names compete with each other.
  TComponent a(&owner), b(&owner);
  SetStrProp(&a, "Name", "First");
  EXPECT_EQ(a.Name(), "First");
  // The component's own rules still apply through the property.
  EXPECT_THROW(SetStrProp(&b, "Name", "first"), EComponentError);
  EXPECT_THROW(SetStrProp(&b, "Name", "1x"), EComponentError);
  EXPECT_EQ(b.Name(), "");
  PPropInfo tag = GetPropInfo(&a, "Tag");
  EXPECT_EQ(tag->PropType->Kind, tkInt64);
  // A new component has Tag 0, which counts as the default.
  EXPECT_TRUE(IsDefaultPropertyValue(&a, tag));
  SetInt64Prop(&a, tag, 77);
  EXPECT_EQ(a.Tag(), 77);
  EXPECT_FALSE(IsDefaultPropertyValue(&a, tag));
}

}  // namespace
}  // namespace vx
