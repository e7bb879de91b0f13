// The value level of the binary component stream: every value type as the
// writer puts it and the reader takes it, skipping, copying, the x87
// extended conversion, and what damaged input does.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// Takes ints so that tags, lengths and character literals can stand in one list; the cast keeps
// the low eight bits, so 0xFF is stored as FF without a narrowing error.
TBytes Bytes(std::initializer_list<int> L) {
  TBytes B;
  for (int V : L) B.push_back(static_cast<Byte>(V));
  return B;
}

// A comes in by value and is extended in place, so the caller's left operand stays as it was and
// calls can be nested.
TBytes Concat(TBytes A, const TBytes& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

TBytes Ascii(const String& S) { return TBytes(S.begin(), S.end()); }

// Copies from the start of the stream's memory for its whole size, so the current position does
// not matter and the result outlives the stream.
TBytes StreamBytes(TMemoryStream& S) {
  const Byte* P = static_cast<const Byte*>(S.Memory());
  return TBytes(P, P + S.Size());
}

// Runs one write action against a fresh stream and returns the bytes it produced. The inner block
// ends the writer's life before the bytes are taken, so whatever it does on destruction is
// included.
TBytes Written(const std::function<void(TWriter&)>& Write) {
  TMemoryStream S;
  {
    TWriter W(&S);
    Write(W);
  }
  return StreamBytes(S);
}

// Comparing this text instead of the vectors makes a failed check show readable bytes. The high
// half of each byte comes first, so 0x3F becomes "3F" followed by a space.
String Hex(const TBytes& B) {
  static const char* D = "0123456789ABCDEF";
  String S;
  for (Byte X : B) {
    S += D[X >> 4];
    S += D[X & 15];
    S += ' ';
  }
  return S;
}

// ---------------------------------------------------------------------------
// The bytes of each value, derived by hand from the format.

struct TWriteCase {
  const char* Name;
  // Has to produce exactly Expected on an empty stream, with no help from an earlier case.
  std::function<void(TWriter&)> Write;
  TBytes Expected;
};

// Built on the first call and kept for the whole run. EveryValue takes its inputs from here too,
// so a case added to this table is also skipped and copied by the reader tests, unless its name
// marks it as something other than a value.
const std::vector<TWriteCase>& WriteCases() {
  // The integer rows sit on both sides of each width limit, because the writer must take the
  // smallest signed form that fits. 127 goes out as 02 7F, while 128 would read back as -128 in
  // one byte and so becomes 03 80 00, low byte first.
  static const std::vector<TWriteCase> Cases = {
      {"int 0", [](TWriter& W) { W.WriteInteger(0); }, Bytes({0x02, 0x00})},
      {"int 127", [](TWriter& W) { W.WriteInteger(127); }, Bytes({0x02, 0x7F})},
      {"int -128", [](TWriter& W) { W.WriteInteger(-128); }, Bytes({0x02, 0x80})},
      {"int 128", [](TWriter& W) { W.WriteInteger(128); }, Bytes({0x03, 0x80, 0x00})},
      {"int -129", [](TWriter& W) { W.WriteInteger(-129); }, Bytes({0x03, 0x7F, 0xFF})},
      {"int 32767", [](TWriter& W) { W.WriteInteger(32767); }, Bytes({0x03, 0xFF, 0x7F})},
      {"int 32768", [](TWriter& W) { W.WriteInteger(32768); }, Bytes({0x04, 0x00, 0x80, 0x00, 0x00})},
      {"int -32769", [](TWriter& W) { W.WriteInteger(-32769); }, Bytes({0x04, 0xFF, 0x7F, 0xFF, 0xFF})},
      {"int max32", [](TWriter& W) { W.WriteInteger(MaxInt); }, Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F})},
      {"int max32+1", [](TWriter& W) { W.WriteInteger(Int64(MaxInt) + 1); },
       Bytes({0x13, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00})},
      {"int64 min", [](TWriter& W) { W.WriteInteger(MinInt64); },
       Bytes({0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80})},
      {"false", [](TWriter& W) { W.WriteBoolean(false); }, Bytes({0x08})},
      {"true", [](TWriter& W) { W.WriteBoolean(true); }, Bytes({0x09})},
      {"ident", [](TWriter& W) { W.WriteIdent("alClient"); }, Concat(Bytes({0x07, 8}), Ascii("alClient"))},
      {"ident true", [](TWriter& W) { W.WriteIdent("true"); }, Bytes({0x09})},
      {"ident False", [](TWriter& W) { W.WriteIdent("False"); }, Bytes({0x08})},
      {"ident nil", [](TWriter& W) { W.WriteIdent("NIL"); }, Bytes({0x0D})},
      {"ident Null", [](TWriter& W) { W.WriteIdent("Null"); }, Bytes({0x00})},
      {"string ascii", [](TWriter& W) { W.WriteString("Hi"); }, Bytes({0x06, 2, 'H', 'i'})},
      {"string empty", [](TWriter& W) { W.WriteString(""); }, Bytes({0x06, 0})},
      {"string 255", [](TWriter& W) { W.WriteString(String(255, 'x')); },
       Concat(Bytes({0x06, 255}), Ascii(String(255, 'x')))},
      {"string 256", [](TWriter& W) { W.WriteString(String(256, 'x')); },
       Concat(Bytes({0x0C, 0x00, 0x01, 0x00, 0x00}), Ascii(String(256, 'x')))},
      // U+00E9: two UTF-8 bytes are not shorter than one UTF-16 unit.
      {"string e-acute", [](TWriter& W) { W.WriteString("\xC3\xA9"); }, Bytes({0x12, 1, 0, 0, 0, 0xE9, 0x00})},
      // "a" + U+00E9: three UTF-8 bytes against four UTF-16 bytes.
      {"string mostly ascii", [](TWriter& W) { W.WriteString("a\xC3\xA9"); },
       Bytes({0x14, 3, 0, 0, 0, 'a', 0xC3, 0xA9})},
      // U+65E5: three UTF-8 bytes against two.
      {"string cjk", [](TWriter& W) { W.WriteString("\xE6\x97\xA5"); }, Bytes({0x12, 1, 0, 0, 0, 0xE5, 0x65})},
      // U+1F600 is a surrogate pair in UTF-16.
      {"string astral", [](TWriter& W) { W.WriteString("\xF0\x9F\x98\x80"); },
       Bytes({0x12, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE})},
      {"wide string ascii", [](TWriter& W) { W.WriteWideString("ab"); }, Bytes({0x14, 2, 0, 0, 0, 'a', 'b'})},
      {"char", [](TWriter& W) { W.WriteChar(U'Z'); }, Bytes({0x06, 1, 'Z'})},
      {"char wide", [](TWriter& W) { W.WriteChar(U'\u0416'); }, Bytes({0x12, 1, 0, 0, 0, 0x16, 0x04})},
      {"extended 1.5", [](TWriter& W) { W.WriteFloat(1.5); },
       Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
      {"extended 0.1", [](TWriter& W) { W.WriteFloat(0.1); },
       Bytes({0x05, 0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F})},
      {"double 1.5", [](TWriter& W) { W.WriteDouble(1.5); }, Bytes({0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
      {"single 1.5", [](TWriter& W) { W.WriteSingle(1.5f); }, Bytes({0x0F, 0x00, 0x00, 0xC0, 0x3F})},
      {"currency 1.5", [](TWriter& W) { W.WriteCurrency(Currency::FromRaw(15000)); },
       Bytes({0x10, 0x98, 0x3A, 0, 0, 0, 0, 0, 0})},
      {"date 2.5", [](TWriter& W) { W.WriteDate(2.5); }, Bytes({0x11, 0, 0, 0, 0, 0, 0, 0x04, 0x40})},
      {"list", [](TWriter& W) {
         // A list carries no count: 01 opens it, the values follow with their own tags, and a 00
         // where the next tag would stand closes it.
         W.WriteListBegin();
         W.WriteInteger(1);
         W.WriteListEnd();
       },
       Bytes({0x01, 0x02, 0x01, 0x00})},
      {"binary", [](TWriter& W) { W.WriteBinary([](TStream* S) { S->WriteBuffer("\x01\x02\x03", 3); }); },
       Bytes({0x0A, 3, 0, 0, 0, 1, 2, 3})},
      {"signature", [](TWriter& W) { W.WriteSignature(); }, Ascii("TPF0")},
      {"prefix none", [](TWriter& W) { W.WritePrefix(TFilerFlags(), 7); }, TBytes()},
      {"prefix inherited", [](TWriter& W) { W.WritePrefix(TFilerFlags{ffInherited}, 0); }, Bytes({0xF1})},
      {"prefix childpos", [](TWriter& W) { W.WritePrefix(TFilerFlags{ffInherited, ffChildPos}, 3); },
       Bytes({0xF3, 0x02, 0x03})},
      {"prefix inline", [](TWriter& W) { W.WritePrefix(TFilerFlags{ffInline}, 0); }, Bytes({0xF4})},
      {"header", [](TWriter& W) { W.WriteHeader(TFilerFlags(), 0, "TA", "B"); }, Bytes({2, 'T', 'A', 1, 'B'})},
      {"header long class", [](TWriter& W) { W.WriteHeader(TFilerFlags(), 0, String(240, 'T'), ""); },
       Concat(Concat(Bytes({0xF0, 240}), Ascii(String(240, 'T'))), Bytes({0}))},
      {"variant unassigned", [](TWriter& W) { W.WriteVariant(Variant()); }, Bytes({0x0D})},
      {"variant null", [](TWriter& W) { W.WriteVariant(Null()); }, Bytes({0x00})},
      {"variant int", [](TWriter& W) { W.WriteVariant(Variant(300)); }, Bytes({0x03, 0x2C, 0x01})},
      {"variant bool", [](TWriter& W) { W.WriteVariant(Variant(true)); }, Bytes({0x09})},
  };
  return Cases;
}

TEST(FilerWriter, WritesEachValueAsTheClassLibrary) {
  for (const TWriteCase& C : WriteCases()) EXPECT_EQ(Hex(Written(C.Write)), Hex(C.Expected)) << C.Name;
}

// The length of a name is stored in a single byte, so 255 is the largest that can be written.
TEST(FilerWriter, RefusesNamesLongerThanAShortString) {
  TMemoryStream S;
  TWriter W(&S);
  // The message quotes the first 64 characters and an ellipsis, so an overlong name does not flood
  // it.
  ExpectRaises<EWriteError>([&] { W.WriteStr(String(256, 'n')); },
                            "'" + String(64, 'n') + "...' is too long for a stream name (255 bytes at most)");
  // The length must be checked before anything is written; a length byte already in the stream
  // would leave it damaged after the exception.
  EXPECT_EQ(S.Size(), 0);
  W.WriteStr(String(255, 'n'));
  // One length byte and 255 characters.
  EXPECT_EQ(S.Size(), 256);
}

// An array variant has no value tag. It must be refused before its first byte goes out, which the
// size of zero confirms.
TEST(FilerWriter, RefusesVariantsWithoutAStreamForm) {
  TMemoryStream S;
  TWriter W(&S);
  ExpectRaises<EWriteError>([&] { W.WriteVariant(VarArrayOf({Variant(1), Variant(2)})); }, "Stream write error");
  EXPECT_EQ(S.Size(), 0);
}

// ---------------------------------------------------------------------------
// Reading back

TEST(FilerReader, ReadsBackWhatTheWriterWrote) {
  // The reads further down must follow the order of these writes, because the stream holds tags
  // and values but no names to find them by.
  TMemoryStream S;
  {
    TWriter W(&S);
    W.WriteInteger(-129);
    W.WriteInteger(MinInt64);
    W.WriteFloat(0.1);
    W.WriteDouble(-2.25);
    W.WriteSingle(1.5f);
    W.WriteCurrency(Currency::FromRaw(-123456789));
    W.WriteDate(45000.75);
    W.WriteString("plain");
    W.WriteString(String(300, 'y'));
    W.WriteString("a\xC3\xA9");
    W.WriteString("\xD0\x9F\xD1\x80\xD0\xB8");
    W.WriteString("\xF0\x9F\x98\x80");
    W.WriteIdent("clRed");
    W.WriteBoolean(true);
    W.WriteChar(U'\u20AC');
    W.WriteListBegin();
    W.WriteListEnd();
  }
  // The writer leaves the position at the end of the stream, so a reader started there would find
  // nothing.
  S.SetPosition(0);
  TReader R(&S);
  EXPECT_EQ(R.ReadInteger(), -129);
  // MinInt64 is stored in the eight-byte form and needs the 64-bit read; the value before it fits
  // ReadInteger.
  EXPECT_EQ(R.ReadInt64(), MinInt64);
  // Equality is exact here: a double's 53 significant bits all fit in the 64 of the extended
  // format, so the way out and back loses nothing.
  EXPECT_EQ(R.ReadFloat(), 0.1);
  EXPECT_EQ(R.ReadDouble(), -2.25);
  EXPECT_EQ(R.ReadSingle(), 1.5f);
  // Currency is compared by its raw count of ten-thousandths, which avoids any rounding in the
  // check itself.
  EXPECT_EQ(R.ReadCurrency().Raw(), -123456789);
  EXPECT_EQ(R.ReadDate(), 45000.75);
  EXPECT_EQ(R.ReadString(), "plain");
  EXPECT_EQ(R.ReadString(), String(300, 'y'));
  EXPECT_EQ(R.ReadString(), "a\xC3\xA9");
  EXPECT_EQ(R.ReadString(), "\xD0\x9F\xD1\x80\xD0\xB8");
  EXPECT_EQ(R.ReadString(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(R.ReadIdent(), "clRed");
  EXPECT_TRUE(R.ReadBoolean());
  EXPECT_EQ(R.ReadChar(), U'\u20AC');
  R.ReadListBegin();
  // EndOfList looks at the closing 00 without taking it, so ReadListEnd still has to follow.
  EXPECT_TRUE(R.EndOfList());
  R.ReadListEnd();
  // The reader must have used up the whole stream; a value read too short would show here even if
  // it compared equal.
  EXPECT_EQ(R.Position(), S.Size());
}

// ReadFloat accepts the integer, currency, date, single and double forms as well as the extended
// one. In the currency row the bytes 98 3A are 0x3A98, or 15000 ten-thousandths, which gives 1.5.
// In the 64-bit row the fifth byte is 1, which gives 2 to the power 32.
TEST(FilerReader, WidensNumbersAsTheClassLibrary) {
  struct TCase {
    TBytes Value;
    Extended Float;
  };
  const std::vector<TCase> Cases = {
      {Bytes({0x02, 0xFE}), -2},
      {Bytes({0x13, 0, 0, 0, 0, 1, 0, 0, 0}), 4294967296.0},
      {Bytes({0x0F, 0x00, 0x00, 0xC0, 0x3F}), 1.5},
      {Bytes({0x10, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}), 1.5},
      {Bytes({0x11, 0, 0, 0, 0, 0, 0, 0x04, 0x40}), 2.5},
      {Bytes({0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), 1.5},
  };
  for (const TCase& C : Cases) {
    TBytesStream S(C.Value);
    TReader R(&S);
    EXPECT_EQ(R.ReadFloat(), C.Float) << Hex(C.Value);
  }
  // An 8-bit string of the ANSI code page (older streams), and one of UTF-8.
  TBytesStream Ansi(Bytes({0x06, 3, 'c', 0xE9, 0x80}));
  // E9 opens a three-byte UTF-8 sequence that 80 alone cannot complete, so the bytes are taken as
  // ANSI: E9 becomes U+00E9 and 80 the euro sign. The string after this one is valid UTF-8 and
  // must pass unchanged.
  EXPECT_EQ(TReader(&Ansi).ReadString(), "c\xC3\xA9\xE2\x82\xAC");
  TBytesStream Utf8(Bytes({0x06, 3, 'c', 0xC3, 0xA9}));
  EXPECT_EQ(TReader(&Utf8).ReadString(), "c\xC3\xA9");
}

TEST(FilerReader, VariantsKeepTheirTypes) {
  struct TCase {
    Variant Value;
    // Stated by hand and not taken from Value, since an integer's stream form depends on its size:
    // the short 5 fits one byte and has to come back as varShortInt.
    TVarType Type;
  };
  const std::vector<TCase> Cases = {
      {Variant(), varEmpty},
      {Null(), varNull},
      {Variant(static_cast<short>(5)), varShortInt},
      {Variant(100000), varInteger},
      {Variant(static_cast<long long>(1) << 40), varInt64},
      {Variant(1.25), varDouble},
      {Variant(2.5f), varSingle},
      {Variant(Currency::FromRaw(12345)), varCurrency},
      {VarFromDateTime(45000.5), varDate},
      {Variant("text"), varUString},
      // Wide text goes as vaWString when UTF-8 is not shorter, and comes back wide.
      {VarAsType(Variant("\xD0\x9F\xD1\x80\xD0\xB8"), varOleStr), varOleStr},
      {Variant(false), varBoolean},
  };
  for (const TCase& C : Cases) {
    TMemoryStream S;
    // The temporary writer is gone at the end of this statement, before the stream is rewound and
    // read.
    TWriter(&S).WriteVariant(C.Value);
    S.SetPosition(0);
    TReader R(&S);
    const Variant V = R.ReadVariant();
    EXPECT_EQ(VarType(V), C.Type) << VarTypeAsText(C.Type);
    // Unassigned and Null are checked by type alone; the others must also give the same text as
    // before.
    if (!VarIsNullOrEmpty(C.Value)) {
      EXPECT_EQ(V.AsString(), C.Value.AsString()) << VarTypeAsText(C.Type);
    }
  }
}

TEST(FilerReader, PrefixAndSignature) {
  // F3 is the prefix mark F0 with bit 1 for inherited and bit 2 for a child position. The position
  // follows as an ordinary integer value, here 02 05, and the last 00 belongs to whatever comes
  // next.
  TBytesStream S(Bytes({0xF3, 0x02, 0x05, 0x00}));
  TReader R(&S);
  TFilerFlags Flags;
  Integer Pos = -1;
  R.ReadPrefix(Flags, Pos);
  EXPECT_TRUE(Flags == (TFilerFlags{ffInherited, ffChildPos}));
  EXPECT_EQ(Pos, 5);
  // Without a prefix the call must clear the flags left over from the first one and leave the 00
  // unread for NextValue.
  R.ReadPrefix(Flags, Pos);  // no prefix here
  EXPECT_TRUE(Flags.Empty());
  EXPECT_EQ(R.NextValue(), vaNull);

  TBytesStream Bad(Ascii("TPF1"));
  ExpectRaises<EReadError>([&] { TReader(&Bad).ReadSignature(); }, "Invalid stream format");
}

// A read that meets the wrong type has to consume the whole value before it raises. A caller that
// catches the error can then go on with the next value and does not land in the middle of the
// rejected one.
TEST(FilerReader, AWrongValueIsSkippedAndReported) {
  using TRead = std::function<void(TReader&)>;
  const std::vector<std::pair<const char*, TRead>> Reads = {
      {"ReadInteger", [](TReader& R) { R.ReadInteger(); }},
      {"ReadBoolean", [](TReader& R) { R.ReadBoolean(); }},
      {"ReadIdent", [](TReader& R) { R.ReadIdent(); }},
      {"ReadFloat", [](TReader& R) { R.ReadFloat(); }},
  };
  for (const auto& Entry : Reads) {
    const char* Name = Entry.first;
    const TRead& Read = Entry.second;
    // A list holding a string where the read wants something else, then True.
    TBytesStream S(Bytes({0x01, 0x06, 0x02, 'a', 'b', 0x00, 0x09}));
    TReader R(&S);
    ExpectRaises<EReadError>([&] { Read(R); }, "Invalid property value");
    // Reaching True proves that the list was skipped to its closing 00; dropping just its tag
    // would leave the string as the next value.
    EXPECT_EQ(R.NextValue(), vaTrue) << Name;
  }
  // A string tag alone does not satisfy ReadChar: two characters are too many, and here too the
  // value is consumed before the error.
  TBytesStream S(Bytes({0x06, 0x02, 'a', 'b', 0x09}));
  TReader R(&S);
  ExpectRaises<EReadError>([&] { R.ReadChar(); }, "Invalid property value");
  EXPECT_EQ(R.NextValue(), vaTrue);
}

TEST(FilerReader, GivesBackWhatItBufferedButDidNotUse) {
  TMemoryStream S;
  {
    TWriter W(&S);
    W.WriteInteger(1000);
    W.WriteString("rest");
  }
  S.SetPosition(0);
  {
    // The 64-byte buffer is larger than the nine bytes in the stream, so the reader can take in
    // "rest" while it looks for the integer. Its destructor must then move the stream back to the
    // first unused byte.
    TReader R(&S, 64);
    EXPECT_EQ(R.ReadInteger(), 1000);
  }
  // The tag 03 and the two bytes of 1000.
  EXPECT_EQ(S.Position(), 3);
  TReader R(&S);
  EXPECT_EQ(R.ReadString(), "rest");
}

// ---------------------------------------------------------------------------
// Skipping and copying every value type

const std::vector<TBytes>& EveryValue() {
  static const std::vector<TBytes> Values = [] {
    std::vector<TBytes> V;
    for (const TWriteCase& C : WriteCases()) {
      const String Name = C.Name;
      // Prefixes, headers and the signature do not start with a value tag, so SkipValue and
      // CopyValue cannot take them alone. The filter goes by the case name, which makes the first
      // word of those names significant.
      if (Name.rfind("prefix", 0) == 0 || Name.rfind("header", 0) == 0 || Name == "signature") continue;
      V.push_back(C.Expected);
    }
    // The writer picks the one-byte length for strings up to 255 bytes, so this form of a short
    // string has to be spelled out by hand.
    V.push_back(Bytes({0x0C, 2, 0, 0, 0, 'h', 'i'}));                       // a short vaLString
    // A set is a run of names, each with its length in front, ended by an empty name.
    V.push_back(Bytes({0x0B, 1, 'a', 2, 'b', 'c', 0}));                     // a set
    V.push_back(Bytes({0x0B, 0}));                                          // an empty set
    V.push_back(Bytes({0x0E, 0x00}));                                       // an empty collection
    // In the first item 02 07 is the order 7, 01 opens the item, 01 and 'X' name a property, 02 05
    // is its value 5 and 00 ends the properties.
    V.push_back(Bytes({0x0E, 0x02, 0x07, 0x01, 1, 'X', 0x02, 0x05, 0x00,  // an item with its order
                       0x01, 0x00, 0x00}));                                // and one without
    // The first 00 after 06 is the length of an empty string and not the end of a list, so a
    // skipper that counted zeros would stop too early.
    V.push_back(Bytes({0x01, 0x01, 0x01, 0x00, 0x00, 0x06, 0x00, 0x00}));  // nested lists
    return V;
  }();
  return Values;
}

TEST(FilerReader, SkipsEveryValueType) {
  for (const TBytes& Value : EveryValue()) {
    // The True appended here acts as a marker: skipping too little or too much leaves something
    // else as the next value.
    TBytesStream S(Concat(Value, Bytes({0x09})));
    TReader R(&S);
    R.SkipValue();
    // Position must count the bytes consumed, whatever the reader has buffered beyond them.
    EXPECT_EQ(R.Position(), static_cast<Int64>(Value.size())) << Hex(Value);
    EXPECT_EQ(R.NextValue(), vaTrue) << Hex(Value);
  }
}

// The copy must keep the form it finds and not choose one again. The two-character string with a
// four-byte length, for example, must not come out in the shorter form that WriteString would give
// it.
TEST(FilerReader, CopiesEveryValueTypeUnchanged) {
  for (const TBytes& Value : EveryValue()) {
    TBytesStream In(Value);
    TMemoryStream Out;
    {
      // Reader and writer both end with this block, before the output is compared.
      TReader R(&In);
      TWriter W(&Out);
      R.CopyValue(&W);
    }
    EXPECT_EQ(Hex(StreamBytes(Out)), Hex(Value));
  }
}

// ---------------------------------------------------------------------------
// Damaged input

TEST(FilerReader, DamagedValuesRaiseReadErrors) {
  struct TCase {
    TBytes Input;
    String Message;
  };
  // The length rows guard the size arithmetic. FF FF FF FF is -1 as a signed length and is
  // rejected as a format error. In the row with tag 12 the length 0x40000000 counts two-byte
  // units, so the size is 2147483648, one more than a signed 32-bit number holds. A length beyond
  // the end of the stream must be reported as such.
  const std::vector<TCase> Cases = {
      {TBytes(), "Stream read error"},
      {Bytes({0x16}), "Invalid stream format"},
      {Bytes({0xF0}), "Invalid stream format"},
      {Bytes({0x02}), "Stream read error"},
      {Bytes({0x05, 1, 2, 3}), "Stream read error"},
      {Bytes({0x06, 5, 'a', 'b'}), "Stream read error"},
      {Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0x7F}), "Value of 2147483647 bytes exceeds the end of the stream"},
      {Bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF}), "Invalid stream format"},
      {Bytes({0x12, 0x00, 0x00, 0x00, 0x40}), "Value of 2147483648 bytes exceeds the end of the stream"},
      {Bytes({0x0A, 0x10, 0, 0, 0, 1, 2}), "Value of 16 bytes exceeds the end of the stream"},
      {Bytes({0x14, 0x03, 0, 0}), "Stream read error"},
      {Bytes({0x01, 0x02, 0x01}), "Stream read error"},
      {Bytes({0x0B, 0x01, 'a'}), "Stream read error"},
      {Bytes({0x0E, 0x05}), "Invalid stream format"},
      {TBytes(300, 0x01), "Stream nesting deeper than 256 levels"},
      {Concat(TBytes(100, 0x0E), Bytes({0x00})), "Invalid stream format"},
  };
  for (const TCase& C : Cases) {
    TBytesStream S(C.Input);
    TReader R(&S);
    // The nesting rows are up to 300 bytes long, so the trace shows at most the first 16 bytes.
    SCOPED_TRACE(Hex(C.Input.size() > 16 ? TBytes(C.Input.begin(), C.Input.begin() + 16) : C.Input));
    ExpectRaises<EReadError>([&] { R.SkipValue(); }, C.Message);
  }
}

// The counterpart of the row with 300 open lists: exactly MaxStreamNesting lists inside one
// another must still pass, so the limit cannot slip by one unnoticed.
TEST(FilerReader, NestingJustWithinTheLimitIsRead) {
  TBytes Deep(MaxStreamNesting, 0x01);
  // One closing 00 for each open list.
  Deep.insert(Deep.end(), MaxStreamNesting, 0x00);
  TBytesStream S(Deep);
  TReader R(&S);
  R.SkipValue();
  EXPECT_EQ(R.Position(), static_cast<Int64>(Deep.size()));
}

// ---------------------------------------------------------------------------
// The 80-bit extended format

struct TExtendedCase {
  Double Value;
  // Lowest byte first: eight bytes of significand whose top bit is the integer bit, then the
  // 15-bit exponent with a bias of 16383 and the sign above it. So 1.0 ends in 80 FF 3F, and -2.0
  // in 80 00 C0.
  TBytes Bytes;
};

// A double always has an exact extended form, so both directions are checked. Denormals become
// normal numbers: the smallest, 2^-1074, gets the exponent 0x3BCD, which is 15309 or -1074 after
// the bias.
TEST(Extended80, ConvertsDoublesExactly) {
  const std::vector<TExtendedCase> Cases = {
      {0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00})},
      {-0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80})},
      {1.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
      {-2.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
      {0.1, Bytes({0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F})},
      {DBL_MAX, Bytes({0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43})},
      {DBL_MIN, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C})},
      {std::bit_cast<Double>(UInt64(1)), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
      {std::bit_cast<Double>(UInt64(3)), Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCE, 0x3B})},
      {HUGE_VAL, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
      {-HUGE_VAL, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})},
      {std::bit_cast<Double>(UInt64(0x7FF8000000000000)), Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})},
  };
  for (const TExtendedCase& C : Cases) {
    Byte B[10];
    DoubleToExtended80(C.Value, B);
    EXPECT_EQ(Hex(TBytes(B, B + 10)), Hex(C.Bytes)) << C.Value;
    Byte In[10];
    std::memcpy(In, C.Bytes.data(), 10);
    // The bit patterns are compared because == would accept 0.0 for -0.0 and reject a NaN that
    // came back intact.
    EXPECT_EQ(std::bit_cast<UInt64>(Extended80ToDouble(In)), std::bit_cast<UInt64>(C.Value)) << C.Value;
  }
}

// Checks the narrowing direction alone, as these values have no exact double. The low 11 of the 64
// significand bits must go, so 0x400 there is an exact half and the 0x800 bit tells odd from even.
// With 0x0C00 the half sits above an odd step, and the result goes up to 0x1000.
TEST(Extended80, RoundsWiderValuesToNearestEven) {
  const std::vector<TExtendedCase> Cases = {
      // 1 + 2^-63: far below half a double step.
      {1.0, Bytes({0x01, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
      // 1 + 2^-53, exactly half: to the even 1.0.
      {1.0, Bytes({0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
      // 1 + 3 * 2^-53: half above an odd step, up to 1 + 2^-51.
      {1.0 + std::ldexp(1.0, -51), Bytes({0x00, 0x0C, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
      // Just below 2 with every bit set: rounds up into the next binade.
      {2.0, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F})},
      // Beyond the double range.
      {HUGE_VAL, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F})},
      {-HUGE_VAL, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC4})},
      // Below the smallest denormal: 2^-1075 is half of it, to the even zero.
      {0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B})},
      // 0.75 * 2^-1074 rounds up to the smallest denormal.
      {std::bit_cast<Double>(UInt64(1)), Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCC, 0x3B})},
      {-0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80})},
      // An unnormal (integer bit clear) is taken at its value: 0.5 * 2^0.
      {0.5, Bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F})},
  };
  for (const TExtendedCase& C : Cases) {
    Byte In[10];
    std::memcpy(In, C.Bytes.data(), 10);
    EXPECT_EQ(std::bit_cast<UInt64>(Extended80ToDouble(In)), std::bit_cast<UInt64>(C.Value)) << Hex(C.Bytes);
  }
  // A NaN whose payload only the extended format can hold stays a NaN.
  Byte NaN[10] = {0x01, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  // Its sole payload bit lies among those cut off. Plain truncation would leave an empty fraction
  // under the highest exponent, which is the pattern of infinity.
  EXPECT_TRUE(std::isnan(Extended80ToDouble(NaN)));
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// The x87 unit converts in hardware; ours must agree for any bit pattern.
TEST(Extended80, AgreesWithTheX87Unit) {
  // The fixed seed draws the same values on each run, so a failure can be repeated.
  std::mt19937_64 Random(20240601);
  for (int I = 0; I < 20000; ++I) {
    const Double D = std::bit_cast<Double>(Random());
    Byte Ours[10];
    DoubleToExtended80(D, Ours);
    const long double L = D;
    Byte Theirs[10];
    // A long double takes up 12 or 16 bytes in memory, but its value is in the first ten and the
    // rest is padding.
    std::memcpy(Theirs, &L, 10);
    // The bytes of a NaN are not compared, as the unit turns a signalling NaN into a quiet one
    // when it loads it.
    if (!std::isnan(D)) {
      ASSERT_EQ(Hex(TBytes(Ours, Ours + 10)), Hex(TBytes(Theirs, Theirs + 10))) << D;
    }

    Byte Wide[10];
    const UInt64 M = Random();
    std::memcpy(Wide, &M, 8);
    // Doubles cover about 2100 of the 32768 exponents, so roughly one draw in sixteen tests
    // rounding, and nearly all the others overflow or vanish to zero.
    const Word SE = static_cast<Word>(Random());
    std::memcpy(Wide + 8, &SE, 2);
    // With the integer bit clear the unit treats the pattern as invalid, while Extended80ToDouble
    // takes it at its value, so the two could not be compared.
    Wide[7] |= 0x80;  // a normal number, which the unit takes as it is
    long double W;
    // Clears the padding as well, so no indeterminate bytes remain in W.
    std::memset(&W, 0, sizeof(W));
    std::memcpy(&W, Wide, 10);
    const Double Expected = static_cast<Double>(W);
    const Double Got = Extended80ToDouble(Wide);
    if (std::isnan(Expected)) {
      ASSERT_TRUE(std::isnan(Got));
    } else {
      ASSERT_EQ(std::bit_cast<UInt64>(Got), std::bit_cast<UInt64>(Expected)) << Hex(TBytes(Wide, Wide + 10));
    }
  }
}
#endif

}  // namespace
}  // namespace vx
