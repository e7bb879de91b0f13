// The text form of component streams: the text ObjectBinaryToText writes for
// each value type, ObjectTextToBinary back to the same bytes, the parser's
// tokens and errors, the format test and the resource form.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

using namespace std::string_literals;

// Built from pointer and size rather than as a C string, so zero bytes inside binary streams
// survive. The copy covers the whole stream from its start, whatever the current position.
String Contents(TMemoryStream& S) {
  return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

// Copies by iterators, so zero bytes are kept here too.
TBytes ToBytes(const String& S) { return TBytes(S.begin(), S.end()); }

// A stream of one object "A: TA" whose properties Body writes.
String Binary(const std::function<void(TWriter&)>& Body, const std::function<void(TWriter&)>& Children = nullptr) {
  TMemoryStream S;
  {
    // The writer lives in an inner block, so it is destroyed before Contents reads S and nothing
    // it still holds can be missed.
    TWriter W(&S);
    W.WriteSignature();
    W.WriteHeader(TFilerFlags(), 0, "TA", "A");
    Body(W);
    // An object ends with two list ends: this one closes the properties, the one after Children
    // closes the child objects. Body and Children must therefore leave the outer lists open, while
    // Children closes both lists of each object it writes itself.
    W.WriteListEnd();
    if (Children) Children(W);
    W.WriteListEnd();
  }
  return Contents(S);
}

// Converts a single object, read from the start of Bin.
String ToText(const String& Bin) {
  TBytesStream In(ToBytes(Bin));
  TMemoryStream Out;
  ObjectBinaryToText(&In, &Out);
  return Contents(Out);
}

String ToBinary(const String& Text) {
  TBytesStream In(ToBytes(Text));
  TMemoryStream Out;
  ObjectTextToBinary(&In, &Out);
  return Contents(Out);
}

// Ends the last line with CR LF as well, because the writer's text ends that way after the final
// "end". Expected texts would differ by two bytes without it.
String Lines(std::initializer_list<String> L) {
  String S;
  for (const String& Line : L) S += Line + "\r\n";
  return S;
}

// Makes strings comparable in readable form: bytes outside 32..126 become their decimal value in
// angle brackets, so CR LF shows as <13><10>.
String Dump(const String& S) {
  String R;
  // The loop variable must be unsigned. With a signed char, byte 0xC3 would be printed as <-61>
  // instead of <195>.
  for (unsigned char C : S) {
    if (C >= 32 && C < 127)
      R += static_cast<char>(C);
    else
      R += "<" + std::to_string(C) + ">";
  }
  return R;
}

// ---------------------------------------------------------------------------
// Values: the text of each, and the byte-exact way back.

struct TValueCase {
  // Printed when an expectation fails, to tell which case it was.
  const char* Name;
  std::function<void(TWriter&)> Write;  // the value, after the property name
  // For values spread over several lines this includes the line breaks and the indentation, which
  // assume a property of the outermost object.
  String Text;                          // what follows "  X = "
};

// Two tests share this table. Integers step just past each smaller size: -129 no longer fits 8
// bits, 100000 no longer fits 16, and 2^40 no longer fits 32. Strings break after 64 UTF-16 units:
// 100 characters give pieces of 64 and 36 on lines of their own, while exactly 64 stay beside the
// equals sign. A value whose text reads back as different bytes can't be added here.
const std::vector<TValueCase>& ValueCases() {
  static const std::vector<TValueCase> Cases = {
      {"int8", [](TWriter& W) { W.WriteInteger(5); }, "5"},
      {"int16", [](TWriter& W) { W.WriteInteger(-129); }, "-129"},
      {"int32", [](TWriter& W) { W.WriteInteger(100000); }, "100000"},
      {"int64", [](TWriter& W) { W.WriteInteger(Int64(1) << 40); }, "1099511627776"},
      {"extended", [](TWriter& W) { W.WriteFloat(1.5); }, "1.500000000000000000"},
      {"extended tenth", [](TWriter& W) { W.WriteFloat(0.1); }, "0.100000000000000000"},
      {"extended fraction", [](TWriter& W) { W.WriteFloat(123456.789); }, "123456.789000000000000000"},
      {"extended large", [](TWriter& W) { W.WriteFloat(1e20); }, "1E20"},
      {"extended 17 digits", [](TWriter& W) { W.WriteFloat(0.1 + 0.2); }, "0.30000000000000004"},
      {"extended tiny", [](TWriter& W) { W.WriteFloat(1e-20); }, "1E-20"},
      {"extended tinier", [](TWriter& W) { W.WriteFloat(1e-200); }, "1E-200"},
      {"extended denormal", [](TWriter& W) { W.WriteFloat(5e-324); }, "4.94065645841247E-324"},
      {"extended negative zero", [](TWriter& W) { W.WriteFloat(-0.0); }, "-0.000000000000000000"},
      {"extended infinity", [](TWriter& W) { W.WriteFloat(HUGE_VAL); }, "1E5000"},
      {"extended minus infinity", [](TWriter& W) { W.WriteFloat(-HUGE_VAL); }, "-1E5000"},
      {"single", [](TWriter& W) { W.WriteSingle(1.5f); }, "1.5s"},
      {"single tenth", [](TWriter& W) { W.WriteSingle(0.1f); }, "0.100000001490116s"},
      {"currency", [](TWriter& W) { W.WriteCurrency(Currency::FromRaw(15000)); }, "15000c"},
      {"currency huge", [](TWriter& W) { W.WriteCurrency(MaxCurrency); }, "9223372036854775807c"},
      {"date", [](TWriter& W) { W.WriteDate(45000.5); }, "45000.5d"},
      {"string", [](TWriter& W) { W.WriteString("Hi"); }, "'Hi'"},
      {"string empty", [](TWriter& W) { W.WriteString(""); }, "''"},
      {"string quote", [](TWriter& W) { W.WriteString("It's"); }, "'It'#39's'"},
      {"string controls", [](TWriter& W) { W.WriteString("a\tb\r\n"); }, "'a'#9'b'#13#10"},
      {"string cyrillic", [](TWriter& W) { W.WriteString("\xD0\x9F\xD1\x80\xD0\xB8"); }, "#1055#1088#1080"},
      {"string mixed", [](TWriter& W) { W.WriteString("caf\xC3\xA9!"); }, "'caf'#233'!'"},
      {"string astral", [](TWriter& W) { W.WriteString("\xF0\x9F\x98\x80"); }, "#55357#56832"},
      {"string long", [](TWriter& W) { W.WriteString(String(64, 'a') + String(36, 'b')); },
       "\r\n    '" + String(64, 'a') + "' +\r\n    '" + String(36, 'b') + "'"},
      // A line break between the halves of a surrogate pair, as the class
      // library makes it; reading joins them again.
      {"string pair split", [](TWriter& W) {
         // With 63 letters first, the high half of the pair is unit 64 and ends the first line as
         // #55357; the low half, #56832, opens the second. One letter more or less would move the
         // break off the pair.
         String S(63, 'a');
         // The literal is split before "b" because b is a hex digit and would otherwise be taken
         // into the \x80 escape.
         S.append("\xF0\x9F\x98\x80" "b");
         W.WriteString(S);
       },
       "\r\n    '" + String(63, 'a') + "'#55357 +\r\n    #56832'b'"},
      {"string exactly 64", [](TWriter& W) { W.WriteString(String(64, 'c')); }, "'" + String(64, 'c') + "'"},
      {"string very long", [](TWriter& W) { W.WriteString(String(300, 'd')); },
       "\r\n    '" + String(64, 'd') + "' +\r\n    '" + String(64, 'd') + "' +\r\n    '" + String(64, 'd') +
           "' +\r\n    '" + String(64, 'd') + "' +\r\n    '" + String(44, 'd') + "'"},
      {"wide string", [](TWriter& W) { W.WriteString("\xE6\x97\xA5\xE6\x9C\xAC"); }, "#26085#26412"},
      {"ident", [](TWriter& W) { W.WriteIdent("alClient"); }, "alClient"},
      {"ident path", [](TWriter& W) { W.WriteIdent("Form2.Button1"); }, "Form2.Button1"},
      {"true", [](TWriter& W) { W.WriteBoolean(true); }, "True"},
      {"false", [](TWriter& W) { W.WriteBoolean(false); }, "False"},
      {"nil", [](TWriter& W) { W.WriteValue(vaNil); }, "nil"},
      {"null", [](TWriter& W) { W.WriteValue(vaNull); }, "Null"},
      {"set", [](TWriter& W) {
         // A set has no count: its element names follow one another and an empty name ends it.
         W.WriteValue(vaSet);
         W.WriteStr("fsBold");
         W.WriteStr("fsItalic");
         W.WriteStr("");
       },
       "[fsBold, fsItalic]"},
      {"set empty", [](TWriter& W) {
         // With no elements, only the ending empty name remains.
         W.WriteValue(vaSet);
         W.WriteStr("");
       },
       "[]"},
      {"list", [](TWriter& W) {
         W.WriteListBegin();
         W.WriteString("one");
         W.WriteString("two");
         W.WriteListEnd();
       },
       "(\r\n    'one'\r\n    'two')"},
      {"list empty", [](TWriter& W) {
         W.WriteListBegin();
         W.WriteListEnd();
       },
       "()"},
      {"binary short", [](TWriter& W) { W.WriteBinary([](TStream* S) { S->WriteBuffer("\x01\xAB\x7F", 3); }); },
       "{01AB7F}"},
      {"binary empty", [](TWriter& W) { W.WriteBinary([](TStream*) {}); }, "{}"},
      {"binary lines", [](TWriter& W) {
         W.WriteBinary([](TStream* S) {
           for (int I = 0; I < 40; ++I) {
             const Byte B = static_cast<Byte>(I);
             S->WriteBuffer(&B, 1);
           }
         });
       },
       "{\r\n    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\r\n    2021222324252627}"},
      {"collection", [](TWriter& W) {
         // An item is a list of properties, optionally preceded by an integer. The first item here
         // has none and reads "item"; the second has 3 and reads "item [3]".
         W.WriteValue(vaCollection);
         W.WriteListBegin();
         W.WriteStr("Value");
         W.WriteInteger(1);
         W.WriteListEnd();
         W.WriteInteger(3);
         W.WriteListBegin();
         W.WriteListEnd();
         // Closes the collection itself; the list end before it closed the second item.
         W.WriteListEnd();
       },
       "<\r\n    item\r\n      Value = 1\r\n    end\r\n    item [3]\r\n    end>"},
      {"collection empty", [](TWriter& W) {
         W.WriteValue(vaCollection);
         W.WriteListEnd();
       },
       "<>"},
  };
  return Cases;
}

// Checks the writing side alone, so a mistake made alike in writing and reading can't cancel out
// here as it could in a round trip.
TEST(FormText, WritesEachValueAsTheClassLibrary) {
  for (const TValueCase& C : ValueCases()) {
    const String Bin = Binary([&](TWriter& W) {
      W.WriteStr("X");
      C.Write(W);
    });
    EXPECT_EQ(Dump(ToText(Bin)), Dump(Lines({"object A: TA", "  X = " + C.Text, "end"}))) << C.Name;
  }
}

// The way back works only if the text keeps the type as well as the number: 1.5 as a single is
// written "1.5s", as an extended "1.500000000000000000", and the two must give different bytes
// again.
TEST(FormText, TextBackToBinaryIsByteExact) {
  for (const TValueCase& C : ValueCases()) {
    const String Bin = Binary([&](TWriter& W) {
      W.WriteStr("X");
      C.Write(W);
    });
    EXPECT_EQ(Dump(ToBinary(ToText(Bin))), Dump(Bin)) << C.Name;
  }
  // Every value in one stream, with children, flags and paths.
  const String All = Binary(
      [](TWriter& W) {
        // Numbers the properties Sub.P1, Sub.P2 and so on, so that names differ and each one is a
        // dotted path.
        Integer I = 0;
        for (const TValueCase& C : ValueCases()) {
          W.WriteStr("Sub.P" + std::to_string(++I));
          C.Write(W);
        }
      },
      [](TWriter& W) {
        // B stays open past its own properties: F is written as its child before B's child list is
        // closed.
        W.WriteHeader(TFilerFlags{ffInherited, ffChildPos}, 2, "TB", "B");
        W.WriteStr("Y");
        W.WriteInteger(1);
        W.WriteListEnd();
        W.WriteHeader(TFilerFlags{ffInline}, 0, "TFrame1", "F");
        // F has neither properties nor children, so its two list ends come in a row. The third one
        // closes B's child list.
        W.WriteListEnd();
        W.WriteListEnd();
        W.WriteListEnd();
        // An empty name makes the text "object TC", without a colon, and the reader must turn that
        // back into an empty name.
        W.WriteHeader(TFilerFlags(), 0, "TC", "");
        W.WriteListEnd();
        W.WriteListEnd();
      });
  EXPECT_EQ(Dump(ToBinary(ToText(All))), Dump(All));
}

// The position in brackets appears only with ffChildPos: B shows [2], while F and TC, whose
// headers pass 0 without the flag, show none. Each level of nesting indents by two spaces.
TEST(FormText, WritesHeadersAndNesting) {
  const String Bin = Binary([](TWriter&) {},
                            [](TWriter& W) {
                              W.WriteHeader(TFilerFlags{ffInherited, ffChildPos}, 2, "TB", "B");
                              W.WriteStr("Y");
                              W.WriteInteger(1);
                              W.WriteListEnd();
                              W.WriteHeader(TFilerFlags{ffInline}, 0, "TFrame1", "F");
                              W.WriteListEnd();
                              W.WriteListEnd();
                              W.WriteListEnd();
                              W.WriteHeader(TFilerFlags(), 0, "TC", "");
                              W.WriteListEnd();
                              W.WriteListEnd();
                            });
  EXPECT_EQ(Dump(ToText(Bin)), Dump(Lines({"object A: TA", "  inherited B: TB [2]", "    Y = 1",
                                           "    inline F: TFrame1", "    end", "  end", "  object TC", "  end",
                                           "end"})));
}

// Covers the reading side only, as much of this syntax is not what the writer would produce:
// "$FF", for instance, reads as 255, which is written back in decimal.
TEST(FormText, ReadsHandWrittenSyntax) {
  struct TCase {
    const char* Name;
    String Text;
    // Writes the value that Text should be read as, after the property name.
    std::function<void(TWriter&)> Expected;
  };
  const std::vector<TCase> Cases = {
      {"hex integer", "$FF", [](TWriter& W) { W.WriteInteger(255); }},
      {"negative", "-42", [](TWriter& W) { W.WriteInteger(-42); }},
      {"doubled quote", "'It''s'", [](TWriter& W) { W.WriteString("It's"); }},
      {"joined", "'ab' +\n    'cd'#33", [](TWriter& W) { W.WriteString("abcd!"); }},
      {"float exponent", "2.5E3", [](TWriter& W) { W.WriteFloat(2500); }},
      {"float suffixes", "(1.5s 1.5S 2c 7d 0.25f)", [](TWriter& W) {
         W.WriteListBegin();
         W.WriteSingle(1.5f);
         W.WriteSingle(1.5f);
         // The number before "c" counts raw currency units, so "2c" is raw 2 and not two whole
         // units. The separate case "1.5c" also gives raw 2: a fraction is rounded to a whole raw
         // unit.
         W.WriteCurrency(Currency::FromRaw(2));
         W.WriteDate(7);
         // The suffix "f" gives the same value type as no suffix.
         W.WriteFloat(0.25);
         W.WriteListEnd();
       }},
      {"currency decimal", "1.5c", [](TWriter& W) { W.WriteCurrency(Currency::FromRaw(2)); }},
      {"ident case", "tRUE", [](TWriter& W) { W.WriteBoolean(true); }},
      {"set of numbers and chars", "[1, 'a', fsBold]", [](TWriter& W) {
         W.WriteValue(vaSet);
         // Set elements are stored as strings whatever their form: the number 1 becomes "1" and
         // the character 'a' becomes "#97", its code.
         W.WriteStr("1");
         W.WriteStr("#97");
         W.WriteStr("fsBold");
         W.WriteStr("");
       }},
      {"binary with blanks", "{ 0A 0b\n 0C }", [](TWriter& W) {
         W.WriteBinary([](TStream* S) { S->WriteBuffer("\x0A\x0B\x0C", 3); });
       }},
      {"collection", "<item X = 1 end item [4] end>", [](TWriter& W) {
         W.WriteValue(vaCollection);
         W.WriteListBegin();
         W.WriteStr("X");
         W.WriteInteger(1);
         W.WriteListEnd();
         // The bracketed number is stored before the item's list begins, so it must be written
         // ahead of WriteListBegin.
         W.WriteInteger(4);
         W.WriteListBegin();
         W.WriteListEnd();
         W.WriteListEnd();
       }},
      {"unicode in quotes", "'\xC3\xA9t\xC3\xA9'", [](TWriter& W) { W.WriteString("\xC3\xA9t\xC3\xA9"); }},
      {"code point above the BMP", "#128512", [](TWriter& W) { W.WriteString("\xF0\x9F\x98\x80"); }},
  };
  for (const TCase& C : Cases) {
    const String Expected = Binary([&](TWriter& W) {
      W.WriteStr("X");
      C.Expected(W);
    });
    // The wrapper ends its lines with a bare LF, so these cases also show that the reader doesn't
    // need CR LF.
    EXPECT_EQ(Dump(ToBinary("object A: TA\n  X = " + C.Text + "\nend\n")), Dump(Expected)) << C.Name;
  }
  // Property paths, keywords in any case, records without names.
  const String Text = "OBJECT A:TA\n Font.Style=[]\n Inherited B : TB [1]\n End\n object TC end\nend";
  const String Expected = Binary(
      [](TWriter& W) {
        W.WriteStr("Font.Style");
        W.WriteValue(vaSet);
        W.WriteStr("");
      },
      [](TWriter& W) {
        W.WriteHeader(TFilerFlags{ffInherited, ffChildPos}, 1, "TB", "B");
        W.WriteListEnd();
        W.WriteListEnd();
        W.WriteHeader(TFilerFlags(), 0, "TC", "");
        W.WriteListEnd();
        W.WriteListEnd();
      });
  EXPECT_EQ(Dump(ToBinary(Text)), Dump(Expected));
}

// Besides the message, each case checks that a failed conversion leaves both streams as they were.
TEST(FormText, SyntaxErrorsNameTheLine) {
  struct TCase {
    String Text;
    String Message;
  };
  const std::vector<TCase> Cases = {
      {"", "OBJECT expected on line 1"},
      {"thing A: TA\nend", "OBJECT expected on line 1"},
      {"object", "Identifier expected on line 1"},
      {"object A: TA\n  X 5\nend", "'=' expected on line 2"},
      {"object A: TA\n  X = 'abc\nend", "Invalid string constant on line 2"},
      {"object A: TA\n  X = #\nend", "Invalid string constant on line 2"},
      {"object A: TA\n  X = #1114112\nend", "Invalid string constant on line 2"},
      {"object A: TA\n  X = {0A0}\nend", "Invalid binary value on line 2"},
      {"object A: TA\n  X = {zz}\nend", "Invalid binary value on line 2"},
      {"object A: TA\n  X = {0A", "Invalid binary value on line 2"},
      {"object A: TA\n  X = )\nend", "Invalid property value on line 2"},
      {"object A: TA\n  X = 'a' + 5\nend", "String expected on line 2"},
      {"object A: TA [x]\nend", "Number expected on line 1"},
      {"object A: TA [1\nend", "']' expected on line 2"},
      {"object A: TA\n  X = <\n    foo\n  >\nend", "item expected on line 3"},
      {"object A: TA\n  X = [a b]\nend", "',' expected on line 2"},
      {"object A: TA\n  X = [=]\nend", "Identifier expected on line 2"},
      {"object A: TA\n  X = 99999999999999999999\nend", "'99999999999999999999' is not a valid integer value on line 2"},
      {"object A: TA\n  X = 1.2.3\nend", "'1.2.3' is not a valid floating point value on line 2"},
      {"object A: TA\n  X = 1e400c\nend", "'1e400' is not a valid currency value on line 2"},
      {"object A: TA\n  X = (1\n", "Invalid property value on line 3"},
      {"object A: TA\n  X = 1\n", "Identifier expected on line 3"},
      {"object A: TA\n  X = '" + String(5000, 'x') + "'\nend", "Line too long on line 2"},
      {"object A: TA\n  X = " + String(300, '(') + "\nend", "Stream nesting deeper than 256 levels on line 2"},
  };
  for (const TCase& C : Cases) {
    TBytesStream In(ToBytes(C.Text));
    TMemoryStream Out;
    // Content already in the output shows that a failure neither clears it nor adds half a result
    // after it.
    Out.WriteBuffer("keep", 4);
    ExpectRaises<EParserError>([&] { ObjectTextToBinary(&In, &Out); }, C.Message);
    EXPECT_EQ(Contents(Out), "keep") << C.Message;
    // The input returns to where it began, so a caller can still try to read it another way.
    EXPECT_EQ(In.Position(), 0) << C.Message;
  }
}

TEST(FormText, DamagedBinaryRaisesReadErrorsAndWritesNothing) {
  // Holds a string, a nested list, a collection with binary data and a child object, so that the
  // cuts below fall inside each of these structures.
  const String Good = ToBinary(Lines({"object A: TA", "  X = 'text'", "  Y = (", "    1", "    2.5)", "  Z = <",
                                      "    item", "      V = {0102}", "    end>", "  object B: TB", "  end", "end"}));
  // Every cut short stream.
  for (std::size_t L = 0; L < Good.size(); ++L) {
    TBytesStream In(ToBytes(Good.substr(0, L)));
    TMemoryStream Out;
    EXPECT_THROW(ObjectBinaryToText(&In, &Out), EReadError) << L;
    EXPECT_EQ(Out.Size(), 0);
    EXPECT_EQ(In.Position(), 0);
  }
  struct TCase {
    String Bin;
    String Message;
  };
  // The literals are split before "A" because A is a hex digit and would extend the \x01 escape.
  // The s suffix keeps the zero bytes, at which a plain literal would end. In the last case the
  // four size bytes FF FF FF 00, low byte first, make 16777215, far more than the bytes left.
  const std::vector<TCase> Cases = {
      {"TPF1" + Good.substr(4), "Invalid stream format"},
      {"TPF0\x02TA\x01" "A\x01X\x30\x00\x00"s, "Error reading A.X: Invalid stream format"},
      {"TPF0\x02TA\x01" "A\x01X\x0C\xFF\xFF\xFF\x00\x00\x00"s,
       "Value of 16777215 bytes exceeds the end of the stream"},
  };
  for (const TCase& C : Cases) {
    TBytesStream In(ToBytes(C.Bin));
    TMemoryStream Out;
    ExpectRaises<EReadError>([&] { ObjectBinaryToText(&In, &Out); }, C.Message);
  }
}

TEST(FormText, TestStreamFormat) {
  struct TCase {
    String Bytes;
    TStreamOriginalFormat Format;
  };
  // Keywords match in any case and may follow white space. Eight zero bytes count as binary, yet a
  // single one is unknown.
  const std::vector<TCase> Cases = {
      {"TPF0\x02TA", sofBinary},
      {String("\xFF\x0A\x00TA\x00", 6), sofBinary},
      {String(8, '\0'), sofBinary},
      {"object A: TA", sofText},
      {"Object", sofText},
      {"inherited A: TA", sofText},
      {"Inline", sofText},
      {" object", sofText},
      {"\tobject", sofText},
      {"\r\nobject", sofText},
      {"\nobject", sofText},  // a text file with Unix line ends
      {"\xEF\xBB\xBFobject", sofUTF8Text},
      {"xyz", sofUnknown},
      {"", sofUnknown},
      {String(1, '\0'), sofUnknown},
  };
  for (const TCase& C : Cases) {
    // The two bytes in front show that the test looks from the current position, not from the
    // start of the stream, and returns to it afterwards.
    TBytesStream S(ToBytes("--" + C.Bytes));
    S.SetPosition(2);
    EXPECT_EQ(TestStreamFormat(&S), C.Format) << Dump(C.Bytes);
    EXPECT_EQ(S.Position(), 2);
  }
}

TEST(FormText, Utf8And8BitInput) {
  // With a byte-order mark, and remembered as UTF-8 text.
  {
    TBytesStream In(ToBytes("\xEF\xBB\xBFobject A: TA\n  X = 'caf\xC3\xA9'\nend"));
    TMemoryStream Out;
    // Starts as sofUnknown so that the value checked below must come from the conversion. Handing
    // it on to ObjectBinaryToText is what puts the byte-order mark back.
    TStreamOriginalFormat Format = sofUnknown;
    ObjectTextToBinary(&In, &Out, Format);
    EXPECT_EQ(Format, sofUTF8Text);
    // Writing left the position at the end, and the reader starts from the current position.
    Out.SetPosition(0);
    TMemoryStream Text;
    ObjectBinaryToText(&Out, &Text, Format);
    EXPECT_EQ(Dump(Contents(Text)), Dump("\xEF\xBB\xBF" + Lines({"object A: TA", "  X = 'caf'#233", "end"})));
  }
  // UTF-8 without a mark, names included.
  {
    const String Text = Lines({"object \xD0\x98\xD0\xBC\xD1\x8F: TA", "  X = '\xD0\xB4\xD0\xB0'", "end"});
    TBytesStream In(ToBytes(Text));
    TMemoryStream Out;
    TStreamOriginalFormat Format = sofUnknown;
    ObjectTextToBinary(&In, &Out, Format);
    // Without a mark the format is plain text, although the content is read as UTF-8. Going back,
    // the name keeps its UTF-8 bytes while the string turns into character codes.
    EXPECT_EQ(Format, sofText);
    EXPECT_EQ(Dump(ToText(Contents(Out))),
              Dump(Lines({"object \xD0\x98\xD0\xBC\xD1\x8F: TA", "  X = #1076#1072", "end"})));
  }
  // Marked as UTF-8 but not: the bad byte becomes U+FFFD, in names too, so
  // that the text written back reads the same.
  {
    const String Bin = ToBinary("\xEF\xBB\xBFobject A\x9D: TA\n  X = 'b\x9D'\nend");
    EXPECT_EQ(Dump(ToText(Bin)), Dump(Lines({"object A\xEF\xBF\xBD: TA", "  X = 'b'#65533", "end"})));
    // The replacement is stable: a second trip through text changes nothing more.
    EXPECT_EQ(ToBinary(ToText(Bin)), Bin);
  }
  // 8-bit text in the ANSI code page.
  {
    // The bytes E9 and 80 don't form valid UTF-8 in this text and there is no mark, so they are
    // read by code page, as U+00E9 and U+20AC.
    const String Expected = Binary([](TWriter& W) {
      W.WriteStr("X");
      W.WriteString("caf\xC3\xA9 \xE2\x82\xAC");
    });
    EXPECT_EQ(Dump(ToBinary("object A: TA\n  X = 'caf\xE9 \x80'\nend")), Dump(Expected));
  }
}

TEST(FormText, ParserTokens) {
  // The parser stands on its first token once constructed, so the loop checks before it calls
  // NextToken.
  TBytesStream In(ToBytes("abc_1 12 -3 1.5 2.5s 3C $1F 'x'#65 + ( ) = : . [ ] < > { } Form2.Button1\n x"));
  TParser P(&In);
  struct TToken {
    char Token;
    String Text;
  };
  // The text of a float leaves out its type suffix: "2.5s" gives "2.5". Quoted parts and character
  // codes that touch form one string, so 'x'#65 is "xA".
  const std::vector<TToken> Expected = {
      {toSymbol, "abc_1"}, {toInteger, "12"}, {toInteger, "-3"}, {toFloat, "1.5"}, {toFloat, "2.5"},
      {toFloat, "3"},      {toInteger, "$1F"}, {toString, "xA"}, {'+', "+"},     {'(', "("},
      {')', ")"},          {'=', "="},        {':', ":"},       {'.', "."},     {'[', "["},
      {']', "]"},          {'<', "<"},        {'>', ">"},       {'{', "{"},     {'}', "}"},
  };
  for (const TToken& T : Expected) {
    EXPECT_EQ(P.Token(), T.Token) << T.Text;
    EXPECT_EQ(P.TokenString(), T.Text);
    P.NextToken();
  }
  // Reads a whole dotted path from its first identifier on. The NextToken that follows then moves
  // to the x on the second line.
  EXPECT_EQ(P.TokenComponentIdent(), "Form2.Button1");
  EXPECT_EQ(P.SourceLine(), 1);
  P.NextToken();
  // Symbols compare without regard to case: the text has a small x.
  EXPECT_TRUE(P.TokenSymbolIs("X"));
  EXPECT_EQ(P.SourceLine(), 2);
  P.NextToken();
  EXPECT_EQ(P.Token(), toEOF);
  ExpectRaises<EParserError>([&] { P.CheckToken(toString); }, "String expected on line 2");
  ExpectRaises<EParserError>([&] { P.CheckTokenSymbol("end"); }, "end expected on line 2");

  // A second parser checks the numeric values, which the token texts above don't show.
  TBytesStream Numbers(ToBytes("1.5s 3C 255 $FF -9223372036854775808"));
  TParser N(&Numbers);
  EXPECT_EQ(N.TokenFloat(), 1.5);
  EXPECT_EQ(N.FloatType(), 's');
  N.NextToken();
  EXPECT_EQ(N.TokenFloat(), 3);
  // The suffix is reported as written, so a caller must accept both "c" and "C".
  EXPECT_EQ(N.FloatType(), 'C');
  N.NextToken();
  EXPECT_EQ(N.TokenInt(), 255);
  N.NextToken();
  EXPECT_EQ(N.TokenInt(), 255);
  N.NextToken();
  // The magnitude is one more than the largest Int64, so the sign has to be part of the
  // conversion; negating a parsed positive number would overflow.
  EXPECT_EQ(N.TokenInt(), MinInt64);
}

TEST(FormText, LeavesTheInputAfterTheObject) {
  const String Text = Lines({"object A: TA", "end"});
  TBytesStream In(ToBytes(Text + "object B: TB\r\nend\r\n"));
  TMemoryStream Out;
  ObjectTextToBinary(&In, &Out);
  // However far the parser has read ahead, the position ends just past the line break after "end",
  // here at byte 19. Objects that follow each other in one stream depend on this.
  EXPECT_EQ(In.Position(), static_cast<Int64>(Text.size()));
  // Appends the second object to Out, so T1 must be read first to bring the position to it.
  ObjectTextToBinary(&In, &Out);
  Out.SetPosition(0);
  TMemoryStream T1, T2;
  ObjectBinaryToText(&Out, &T1);
  ObjectBinaryToText(&Out, &T2);
  EXPECT_EQ(Contents(T2), Lines({"object B: TB", "end"}));
}

TEST(FormText, ResourceForm) {
  const String Text = Lines({"object Form1: TForm1", "  Tag = 7", "end"});
  TBytesStream In(ToBytes(Text));
  TMemoryStream Res;
  ObjectTextToResource(&In, &Res);
  const String Bin = ToBinary(Text);
  // The resource name is the class name in capitals, TFORM1, not the object's name. The explicit
  // length 12 keeps the zero bytes in the literal. The size field has four bytes, low byte first,
  // and is built here from one byte and three zeros, which holds only while Bin is shorter than
  // 256 bytes.
  const String Header = String("\xFF\x0A\x00TFORM1\x00\x30\x10", 12) + static_cast<char>(Bin.size()) + String(3, '\0');
  EXPECT_EQ(Dump(Contents(Res)), Dump(Header + Bin));
  Res.SetPosition(0);
  TMemoryStream Back;
  ObjectResourceToText(&Res, &Back);
  EXPECT_EQ(Contents(Back), Text);

  // An object stream without the resource header must be refused, with the input back at its
  // start.
  TBytesStream NotRes(ToBytes(Bin));
  TMemoryStream Out;
  ExpectRaises<EInvalidImage>([&] { ObjectResourceToText(&NotRes, &Out); }, "Invalid stream format");
  EXPECT_EQ(NotRes.Position(), 0);
}

}  // namespace
}  // namespace vx
