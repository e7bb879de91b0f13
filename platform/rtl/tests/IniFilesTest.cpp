/*
 * Tests TIniFile and TMemIniFile on real files in temporary directories. Three parameterised
 * suites run the same steps on both classes through TCustomIniFile; they call UpdateFile because
 * TMemIniFile keeps its changes in memory until then, while TIniFile saves at each write. Results
 * are mostly checked with a fresh object or by the bytes of the file, so that memory cannot hide
 * what was not saved. The later tests let several objects, threads and forked processes write one
 * file, and then cover what only one of the classes does. Process-wide settings and the save hook
 * are restored by guard objects.
 */
#include "platform/rtl/IniFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Owns a directory of its own, so that tests can run side by side and Entries() shows just what
// the test left there.
class IniDir {
 public:
  IniDir() {
    // mkdtemp replaces the six X in place, so the template has to be a writable array and not a
    // literal. FPath copies the result before the array goes away.
    char tmpl[] = "/tmp/vx_ini_XXXXXX";
    FPath = ::mkdtemp(tmpl);
  }
  ~IniDir() {
    // The overload with an error code does not throw for file system errors, which must not leave
    // a destructor.
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  String File(const String& Name) const { return FPath + "/" + Name; }
  const String& Path() const { return FPath; }
  // Names in the directory, to see that no temporary or lock file is left.
  std::vector<String> Entries() const {
    std::vector<String> r;
    for (const auto& e : fs::directory_iterator(FPath)) r.push_back(e.path().filename().string());
    // A directory iterator gives the names in no fixed order; sorting lets the tests compare with
    // a written list, which has to be in byte order too.
    std::sort(r.begin(), r.end());
    return r;
  }

 private:
  String FPath;
};

using savetest::ReadBytes;
using savetest::WriteBytes;

// Restores the process-wide format settings a test changed.
class SettingsGuard {
 public:
  // Saves what is set at this moment, so the guard has to be declared before the first change.
  SettingsGuard() : FSaved(FormatSettings()) {}
  ~SettingsGuard() { FormatSettings() = FSaved; }

 private:
  TFormatSettings FSaved;
};

// Removes the save hook when a test ends.
struct HookGuard {
  // The hook is process-wide. Left in place after a failed assertion, it would break the saves of
  // the tests that follow.
  ~HookGuard() { SetStoreSaveHook(nullptr); }
};

// ---------------------------------------------------------------------------
// The two file classes behind one interface: write with one object, save,
// read with a fresh one.

struct IniKind {
  const char* Name;
  // Makes an object for the given file name. Only the name is passed, so TMemIniFile uses its
  // defaults for encoding and name comparison.
  std::function<std::unique_ptr<TCustomIniFile>(const String&)> Make;
  bool Dequotes;  // TIniFile removes quotes around values, TMemIniFile keeps them
  // TIniFile puts quotes around a value with outer blanks and removes them on reading. With
  // TMemIniFile such blanks are lost on the way through the file.
  bool KeepsOuterBlanks;
};

const IniKind IniKinds[] = {
    {"TIniFile", [](const String& F) { return std::make_unique<TIniFile>(F); }, true, true},
    {"TMemIniFile", [](const String& F) { return std::make_unique<TMemIniFile>(F); }, false, false},
};

void PrintTo(const IniKind& K, std::ostream* Os) { *Os << K.Name; }

// Fixture for values that are written, saved and read back. A test passes its writes as a function
// and then checks the object that WriteAndReopen returns.
class IniRoundTrip : public ::testing::TestWithParam<IniKind> {
 protected:
  // Runs Write on a new object, saves, and gives a fresh object on the file.
  std::unique_ptr<TCustomIniFile> WriteAndReopen(const std::function<void(TCustomIniFile&)>& Write) {
    {
      // The block ends the life of the writing object before the reading one is made, so what is
      // read can only come from the file.
      auto ini = GetParam().Make(FFile);
      Write(*ini);
      ini->UpdateFile();
    }
    return GetParam().Make(FFile);
  }
  // Must stay before FFile, whose initialiser calls FDir.File(): members are initialised in the
  // order of their declaration.
  IniDir FDir;
  String FFile = FDir.File("test.ini");
};

TEST_P(IniRoundTrip, Strings) {
  struct Case {
    const char* Value;
    bool OuterBlanks;
  };
  // Values that look like comments, sections, further equals signs or unbalanced quotes must come
  // back as they are. OuterBlanks marks those whose expected text depends on the class. The key is
  // K and the position in this table, so both loops have to count in the same way.
  const Case cases[] = {
      {"plain", false},
      {"a=b=c", false},
      {"x;y", false},
      {"; starts like a comment", false},
      {"[looks like a section]", false},
      {"\"double quoted\"", false},
      {"'single quoted'", false},
      {"\"", false},
      {"'", false},
      {"mixed \"quotes\" inside", false},
      {"\"unbalanced", false},
      {"  leading", true},
      {"trailing  ", true},
      {" both ", true},
      {"\tinner\ttabs\t", true},
      {"", false},
      {"Ünïcödé 日本語 ✓", false},
      {"inner   spaces   kept", false},
  };
  auto ini = WriteAndReopen([&](TCustomIniFile& W) {
    int i = 0;
    for (const Case& c : cases) W.WriteString("Values", "K" + IntToStr(i++), c.Value);
  });
  int i = 0;
  for (const Case& c : cases) {
    String expected = c.Value;
    if (c.OuterBlanks && !GetParam().KeepsOuterBlanks) expected = Trim(expected);
    EXPECT_EQ(ini->ReadString("Values", "K" + IntToStr(i), "<default>"), expected) << "case " << i;
    // An empty value still exists: K15 reads as "" and not as the default.
    EXPECT_TRUE(ini->ValueExists("Values", "K" + IntToStr(i)));
    ++i;
  }
  EXPECT_EQ(ini->ReadString("Values", "Missing", "<default>"), "<default>");
  EXPECT_EQ(ini->ReadString("No Section", "K0", "<default>"), "<default>");
}

TEST_P(IniRoundTrip, Integers) {
  // The default 7 used for reading is in neither list, so a key that was not found cannot pass for
  // a stored value. The smallest integer is written as -MaxInt - 1 because its positive
  // counterpart does not fit the type.
  const Integer values[] = {0, 1, -1, 42, MaxInt, -MaxInt - 1};
  const Int64 bigs[] = {0, MaxInt64, MinInt64, Int64(1) << 40};
  auto ini = WriteAndReopen([&](TCustomIniFile& W) {
    for (Integer v : values) W.WriteInteger("I", "V" + IntToStr(v), v);
    for (Int64 v : bigs) W.WriteInt64("I64", "V" + IntToStr(v), v);
  });
  for (Integer v : values) EXPECT_EQ(ini->ReadInteger("I", "V" + IntToStr(v), 7), v);
  for (Int64 v : bigs) EXPECT_EQ(ini->ReadInt64("I64", "V" + IntToStr(v), 7), v);
}

TEST_P(IniRoundTrip, Booleans) {
  auto ini = WriteAndReopen([&](TCustomIniFile& W) {
    W.WriteBool("B", "T", true);
    W.WriteBool("B", "F", false);
  });
  EXPECT_EQ(ini->ReadString("B", "T", ""), "1");
  EXPECT_EQ(ini->ReadString("B", "F", ""), "0");
  // Each default is the opposite of the stored value, so a read that falls back to it fails.
  EXPECT_TRUE(ini->ReadBool("B", "T", false));
  EXPECT_FALSE(ini->ReadBool("B", "F", true));
  EXPECT_TRUE(ini->ReadBool("B", "Missing", true));
}

TEST_P(IniRoundTrip, FloatsUnderACommaLocale) {
  SettingsGuard guard;
  FormatSettings().DecimalSeparator = U',';
  FormatSettings().ThousandSeparator = U'.';
  // These are hard to carry through text: a sum that is not quite 0.3, the smallest positive
  // double (5e-324), and 2^53 + 1, which the literal itself already rounds to 9007199254740992.
  // The comparison is exact, so the text needs enough digits to give back the same double.
  const Double values[] = {0.0,     0.1,      1.0 / 3, -2.5,      1e300, -2.5e-300, 123456789.125,
                           0.1 + 0.2, 5e-324, 1e-7,    9007199254740993.0};
  auto ini = WriteAndReopen([&](TCustomIniFile& W) {
    int i = 0;
    for (Double v : values) W.WriteFloat("F", "V" + IntToStr(i++), v);
  });
  int i = 0;
  for (Double v : values) {
    const String text = ini->ReadString("F", "V" + IntToStr(i), "");
    // The file always uses the point, whatever the process settings say. A comma would make the
    // file unreadable under another locale.
    EXPECT_EQ(text.find(','), String::npos) << text;
    EXPECT_EQ(ini->ReadFloat("F", "V" + IntToStr(i), -99), v) << text;
    ++i;
  }
}

TEST_P(IniRoundTrip, DatesAndTimes) {
  const TDateTime date = EncodeDate(2024, 2, 29);
  const TDateTime time = EncodeTime(23, 59, 59, 999);
  const TDateTime both = EncodeDateTime(2001, 9, 8, 7, 6, 5, 4);
  const TDateTime before1900 = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);  // a negative value
  const TDateTime early = EncodeDate(1, 1, 1);
  auto ini = WriteAndReopen([&](TCustomIniFile& W) {
    W.WriteDate("D", "Date", date);
    W.WriteTime("D", "Time", time);
    W.WriteDateTime("D", "Both", both);
    W.WriteDateTime("D", "Before1900", before1900);
    W.WriteDate("D", "Early", early);
  });
  // Dates are stored year first with fixed separators, and times with milliseconds, so the text
  // sorts and does not depend on the format settings.
  EXPECT_EQ(ini->ReadString("D", "Date", ""), "2024-02-29");
  EXPECT_EQ(ini->ReadString("D", "Time", ""), "23:59:59.999");
  EXPECT_EQ(ini->ReadString("D", "Both", ""), "2001-09-08 07:06:05.004");
  EXPECT_EQ(ini->ReadString("D", "Before1900", ""), "1899-12-29 06:00:00.000");
  EXPECT_EQ(ini->ReadDate("D", "Date", 0), date);
  EXPECT_EQ(ini->ReadTime("D", "Time", 0), time);
  EXPECT_EQ(ini->ReadDateTime("D", "Both", 0), both);
  EXPECT_EQ(ini->ReadDateTime("D", "Before1900", 0), before1900);
  EXPECT_EQ(ini->ReadDate("D", "Early", 0), early);
  // The default comes back unchanged, with its time of day, although ReadDate is asked for a date.
  EXPECT_EQ(ini->ReadDate("D", "Missing", 12.5), 12.5);
}

TEST_P(IniRoundTrip, BinaryStreams) {
  TBytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<Byte>(i);
  // One zero byte, a short pattern, each possible byte value once, and 5000 bytes, which become
  // 10000 hex digits on one line.
  const std::vector<TBytes> cases = {{0x00}, {0xDE, 0xAD, 0xBE, 0xEF}, all, TBytes(5000, 0x5A)};
  auto ini = WriteAndReopen([&](TCustomIniFile& W) {
    int i = 0;
    for (const TBytes& b : cases) {
      TBytesStream s(b);
      // WriteBinaryStream starts at the position of the stream and puts the position back
      // afterwards, so it has to be set to the start here to write all the bytes.
      s.SetPosition(0);
      W.WriteBinaryStream("Bin", "B" + IntToStr(i++), &s);
      EXPECT_EQ(s.Position(), 0);
    }
    TMemoryStream tail;  // only the bytes from the position on are written
    tail.WriteBuffer("\x01\x02\x03", 3);
    tail.SetPosition(1);
    W.WriteBinaryStream("Bin", "Tail", &tail);
    EXPECT_EQ(tail.Position(), 1);
  });
  EXPECT_EQ(ini->ReadString("Bin", "B1", ""), "DEADBEEF");
  int i = 0;
  for (const TBytes& b : cases) {
    TMemoryStream m;
    m.WriteBuffer("xy", 2);  // read at the position, which stays
    EXPECT_EQ(ini->ReadBinaryStream("Bin", "B" + IntToStr(i++), &m), static_cast<Integer>(b.size()));
    EXPECT_EQ(m.Position(), 2);
    // Two bytes "xy" come before the data. This is an ASSERT because memcmp below would read past
    // the end of a shorter buffer.
    ASSERT_EQ(m.Size(), static_cast<Int64>(b.size() + 2));
    EXPECT_EQ(std::memcmp(static_cast<const char*>(m.Memory()) + 2, b.data(), b.size()), 0);
  }
  // Each byte is two hex digits. The 01 before the position is left out.
  EXPECT_EQ(ini->ReadString("Bin", "Tail", ""), "0203");
  TMemoryStream none;
  EXPECT_EQ(ini->ReadBinaryStream("Bin", "Missing", &none), 0);
  EXPECT_EQ(none.Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniRoundTrip, ::testing::ValuesIn(IniKinds));

// ---------------------------------------------------------------------------
// Reading text that other programs wrote

class IniReading : public ::testing::TestWithParam<IniKind> {
 protected:
  // The bytes are on disk before the object is made, so it makes no difference whether a class
  // reads them at once or on the first request.
  std::unique_ptr<TCustomIniFile> Open(const String& Text) {
    WriteBytes(FFile, Text);
    return GetParam().Make(FFile);
  }
  IniDir FDir;
  String FFile = FDir.File("read.ini");
};

TEST_P(IniReading, IntegerAndBooleanForms) {
  // A number may be decimal or hex with 0x or $, in either letter case and with blanks around it.
  // Text that is a number only in part, such as 12a or 1.5, gives the default instead of the
  // leading digits.
  auto ini = Open(
      "[N]\nhex1=0x1F\nhex2=$ff\nhex3=0XfF\nneg=-12\nspaced =  7  \nbad=12a\nempty=\nfloat=1.5\n"
      "[B]\none=1\nzero=0\nminus=-1\ntwo=2\nTrueText=True\nfalseText=false\nyes=yes\nnone=\n");
  struct Case {
    const char* Key;
    Integer Expected;
  };
  const Case ints[] = {{"hex1", 31}, {"hex2", 255}, {"hex3", 255}, {"neg", -12}, {"spaced", 7},
                       {"bad", -5},  {"empty", -5}, {"float", -5}, {"missing", -5}};
  for (const Case& c : ints) EXPECT_EQ(ini->ReadInteger("N", c.Key, -5), c.Expected) << c.Key;
  struct BoolCase {
    const char* Key;
    bool Default;
    bool Expected;
  };
  // A number is true unless it is zero, and the words true and false count in any letter case.
  // "yes" is neither, so it is read with both defaults to show that the default decides.
  const BoolCase bools[] = {{"one", false, true},      {"zero", true, false},     {"minus", false, true},
                            {"two", false, true},      {"TrueText", false, true}, {"falseText", true, false},
                            {"yes", false, false},     {"yes", true, true},       {"none", true, true},
                            {"missing", false, false}};
  for (const BoolCase& c : bools) EXPECT_EQ(ini->ReadBool("B", c.Key, c.Default), c.Expected) << c.Key;
}

TEST_P(IniReading, LocaleFormsOfFloatsAndDates) {
  SettingsGuard guard;
  FormatSettings().DecimalSeparator = U',';
  FormatSettings().DateSeparator = U'.';
  FormatSettings().ShortDateFormat = "dd.MM.yyyy";
  auto ini = Open("[V]\ncomma=1,5\ndot=2.25\nbad=abc\nlocaleDate=05.01.2024\nisoDate=2024-01-05\n"
                  "isoT=2024-01-05T10:20\nbadDate=2024-13-01\n");
  // A float is accepted with the separator of the settings or with a point: "1,5" and "2.25" both
  // work in one file. Dates are likewise taken in the local form or year first, also with a T and
  // without seconds. Text that fits neither form gives the default.
  EXPECT_EQ(ini->ReadFloat("V", "comma", 0), 1.5);
  EXPECT_EQ(ini->ReadFloat("V", "dot", 0), 2.25);
  EXPECT_EQ(ini->ReadFloat("V", "bad", -1), -1);
  EXPECT_EQ(ini->ReadDate("V", "localeDate", 0), EncodeDate(2024, 1, 5));
  EXPECT_EQ(ini->ReadDate("V", "isoDate", 0), EncodeDate(2024, 1, 5));
  EXPECT_EQ(ini->ReadDateTime("V", "isoT", 0), EncodeDateTime(2024, 1, 5, 10, 20, 0, 0));
  EXPECT_EQ(ini->ReadDate("V", "badDate", -3), -3);
}

TEST_P(IniReading, LayoutOfTheFile) {
  // A file with irregular lines: a key before the first section, blanks around names, a line
  // without an equals sign, a repeated key and a section that returns in another letter case.
  auto ini = Open(
      "orphan=before any section\n"
      "; a comment\n"
      "[First]\n"
      "  spaced key   =   spaced value  \n"
      "no equals sign\n"
      ";commented=1\n"
      "dup=one\n"
      "dup=two\n"
      "\n"
      "[ Second ]\n"
      "b=2\n"
      "[first]\n"
      "late=3\n"
      "[Empty]\n");
  TStringList list;
  ini->ReadSections(&list);
  // Section names are listed once, trimmed and in the spelling of their first line. [Empty] is
  // listed although SectionExists denies it below.
  EXPECT_EQ(list.CommaText(), "First,Second,Empty");
  ini->ReadSection("First", &list);
  // The comment and the line without an equals sign are not keys, and dup is listed once. Reading
  // it gives the first of its two values. late comes from the second [first] block.
  EXPECT_EQ(list.CommaText(), "\"spaced key\",dup,late");
  EXPECT_EQ(ini->ReadString("First", "spaced key", ""), "spaced value");
  EXPECT_EQ(ini->ReadString("First", "dup", ""), "one");
  EXPECT_EQ(ini->ReadString("First", "late", ""), "3");  // a repeated section is the same section
  EXPECT_EQ(ini->ReadString("Second", "b", ""), "2");
  EXPECT_EQ(ini->ReadString("", "orphan", "none"), "none");
  EXPECT_FALSE(ini->ValueExists("First", ";commented"));
  EXPECT_TRUE(ini->SectionExists("Second"));
  EXPECT_FALSE(ini->SectionExists("Empty"));  // as the class library: no keys, no section
  EXPECT_FALSE(ini->SectionExists("Nowhere"));
}

TEST_P(IniReading, QuotesAroundValues) {
  auto ini = Open("[Q]\nd=\"double\"\ns='single'\nhalf=\"half\nmixed=\"a'\n");
  // Just one pair of equal quotes around the whole value is removed, and only by TIniFile. A
  // single quote mark or a mixed pair belongs to the value for both classes.
  const String d = GetParam().Dequotes ? "double" : "\"double\"";
  const String s = GetParam().Dequotes ? "single" : "'single'";
  EXPECT_EQ(ini->ReadString("Q", "d", ""), d);
  EXPECT_EQ(ini->ReadString("Q", "s", ""), s);
  EXPECT_EQ(ini->ReadString("Q", "half", ""), "\"half");
  EXPECT_EQ(ini->ReadString("Q", "mixed", ""), "\"a'");
  TStringList values;
  ini->ReadSectionValues("Q", &values);
  EXPECT_EQ(values.Strings(0), "d=" + d);
}

TEST_P(IniReading, NamesIgnoreCaseAndBlanks) {
  // Names are compared without regard to letter case beyond ASCII, so "äPFEL" finds "Äpfel", and
  // blanks around the requested name are ignored.
  auto ini = Open("[Größe]\nÄpfel=1\nKey=2\n");
  const std::pair<const char*, const char*> names[] = {
      {"Größe", "Äpfel"}, {"GRÖSSE", "x"}, {"gRÖßE", "äPFEL"}, {" größe ", " äpfel "}, {"größe", "KEY"}};
  EXPECT_EQ(ini->ReadString(names[0].first, names[0].second, ""), "1");
  EXPECT_EQ(ini->ReadString(names[1].first, names[1].second, "none"), "none");
  EXPECT_EQ(ini->ReadString(names[2].first, names[2].second, ""), "1");
  EXPECT_EQ(ini->ReadString(names[3].first, names[3].second, ""), "1");
  EXPECT_EQ(ini->ReadString(names[4].first, names[4].second, ""), "2");
}

TEST_P(IniReading, EncodingsAreDetected) {
  struct Case {
    const char* Name;
    TEncoding* Encoding;
    bool BOM;
  };
  // With a byte order mark the mark decides. Without one, text that is valid UTF-8 is read as
  // UTF-8 and the rest in the Windows code page: there "é" is the byte E9, which cannot stand
  // before a line break in UTF-8.
  const Case cases[] = {{"utf-8", TEncoding::UTF8(), false},
                        {"utf-8 bom", TEncoding::UTF8(), true},
                        {"utf-16le bom", TEncoding::Unicode(), true},
                        {"utf-16be bom", TEncoding::BigEndianUnicode(), true},
                        {"windows-1252", TEncoding::ANSI(), false}};
  for (const Case& c : cases) {
    TBytes bytes = c.BOM ? c.Encoding->GetPreamble() : TBytes();
    TBytes text = c.Encoding->GetBytes("[Sect]\nkey=café\n");
    bytes.insert(bytes.end(), text.begin(), text.end());
    // The string serves as a byte container. Building it from iterators keeps the zero bytes of
    // UTF-16, which would end a C string.
    auto ini = Open(String(bytes.begin(), bytes.end()));
    EXPECT_EQ(ini->ReadString("Sect", "key", ""), "café") << c.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniReading, ::testing::ValuesIn(IniKinds));

// ---------------------------------------------------------------------------
// Changing a file: enumeration, erasing, deleting, and what else stays

class IniChanging : public ::testing::TestWithParam<IniKind> {
 protected:
  // Fixture for tests that change a file and look at what remains. The file does not exist until a
  // test or a save creates it. FDir comes first because FFile is built from it.
  IniDir FDir;
  String FFile = FDir.File("change.ini");
};

TEST_P(IniChanging, SectionsKeysAndDeletion) {
  auto ini = GetParam().Make(FFile);
  // A backslash in a section name only suggests a tree; to the file these are four separate
  // sections, and "Layouts" itself has none.
  ini->WriteString("Layouts\\Grid", "Width", "10");
  ini->WriteString("Layouts\\Grid\\Columns", "Count", "3");
  ini->WriteString("Layouts\\Bar", "Visible", "1");
  ini->WriteString("Other", "a", "1");
  ini->WriteString("Other", "b", "2");
  ini->WriteString("Other", "c", "3");
  ini->UpdateFile();
  auto check = GetParam().Make(FFile);
  TStringList list;
  list.Add("stale");  // every listing clears its list first
  check->ReadSections(&list);
  EXPECT_EQ(list.CommaText(), "Layouts\\Grid,Layouts\\Grid\\Columns,Layouts\\Bar,Other");
  // The names come back relative to the given section. Without the last argument only the direct
  // children are listed; with true the deeper ones follow as paths. An empty section name lists
  // the top level, where "Layouts" appears once although only its children exist.
  check->ReadSubSections("Layouts", &list);
  EXPECT_EQ(list.CommaText(), "Grid,Bar");
  check->ReadSubSections("Layouts", &list, true);
  EXPECT_EQ(list.CommaText(), "Grid,Grid\\Columns,Bar");
  check->ReadSubSections("", &list);
  EXPECT_EQ(list.CommaText(), "Layouts,Other");
  check->ReadSectionValues("Other", &list);
  EXPECT_EQ(list.CommaText(), "a=1,b=2,c=3");

  // Deleting ignores letter case, and a key or section that does not exist is no error.
  ini->DeleteKey("other", "B");
  ini->DeleteKey("Other", "missing");
  ini->EraseSection("LAYOUTS\\GRID");
  ini->EraseSection("Missing");
  ini->UpdateFile();
  check = GetParam().Make(FFile);
  check->ReadSections(&list);
  // Erasing Layouts\Grid leaves Layouts\Grid\Columns alone, since erasing does not follow the
  // tree.
  EXPECT_EQ(list.CommaText(), "Layouts\\Grid\\Columns,Layouts\\Bar,Other");
  check->ReadSection("Other", &list);
  EXPECT_EQ(list.CommaText(), "a,c");
  check->ReadSection("Layouts\\Grid", &list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(check->ValueExists("Other", "b"));
}

TEST_P(IniChanging, CommentsAndOtherLinesStay) {
  WriteBytes(FFile, "; settings of the demo\r\n[Main]\r\n; the width\r\nWidth = 10\r\nHeight=20\r\n\r\n[Tail]\r\nx=1\r\n");
  auto ini = GetParam().Make(FFile);
  ini->WriteString("Main", "Width", "11");
  ini->WriteString("Main", "Depth", "5");
  ini->WriteString("New", "k", "v");
  ini->DeleteKey("Tail", "x");
  ini->UpdateFile();
  // Only the line of the changed key is rewritten, which drops the blanks around its equals sign.
  // The new key goes after the last key of its section and before the blank line, and the new
  // section gets a blank line in front. [Tail] stays without keys, and the new lines take the \r\n
  // of the file.
  EXPECT_EQ(ReadBytes(FFile),
            "; settings of the demo\r\n[Main]\r\n; the width\r\nWidth=11\r\nHeight=20\r\nDepth=5\r\n\r\n"
            "[Tail]\r\n\r\n[New]\r\nk=v\r\n");
}

TEST_P(IniChanging, InvalidNamesAreRejected) {
  WriteBytes(FFile, "[S]\nk=v\n");
  const String before = ReadBytes(FFile);
  struct Case {
    const char* Section;
    const char* Ident;
    const char* Bad;
  };
  // Each of these would be read back as something else: a name with "=" would be split, a leading
  // "[" or ";" would make a section or a comment, even after a blank, and a line break would start
  // a new line. The message quotes the bad one of the two names.
  const Case cases[] = {{"Line\nbreak", "k", "Line\nbreak"}, {"S", "a=b", "a=b"},       {"S", "[x", "[x"},
                        {"S", " ;c", " ;c"},                {"S", "cr\rkey", "cr\rkey"}, {"Sec\r", "k", "Sec\r"}};
  auto ini = GetParam().Make(FFile);
  for (const Case& c : cases) {
    ExpectRaises<EIniFileException>([&] { ini->WriteString(c.Section, c.Ident, "x"); },
                                    Format(SIniFileInvalidName, {String(c.Bad)}));
  }
  // A refused write must leave nothing behind that a later save would store, so the bytes are
  // compared after UpdateFile.
  ini->UpdateFile();
  EXPECT_EQ(ReadBytes(FFile), before);
  EXPECT_EQ(ini->ReadString("S", "k", ""), "v");
}

// A value with a line break would come back as other keys and sections
// ("bob\n[Admin]\nIsAdmin=1" made a user an administrator).
TEST_P(IniChanging, ValuesWithLineBreaksAreRefused) {
  WriteBytes(FFile, "[User]\nName=alice\n");
  auto ini = GetParam().Make(FFile);
  // Lone \r and \n count as line breaks as well as the pair, at the end of a value too. The
  // message names the key. Saving after each attempt shows that the refused value was not kept for
  // later.
  for (const char* value : {"bob\n[Admin]\nIsAdmin=1", "a\rb", "a\r\nb", "\n", "trailing\n"}) {
    ExpectRaises<EIniFileException>([&] { ini->WriteString("User", "Name", value); },
                                    Format(SIniFileValueLineBreak, {String("Name")}));
    ini->UpdateFile();
    EXPECT_EQ(ReadBytes(FFile), "[User]\nName=alice\n");
  }
  EXPECT_EQ(ini->ReadString("User", "Name", ""), "alice");
  EXPECT_FALSE(ini->SectionExists("Admin"));
}

// One line in the Windows code page used to make the whole file code page
// 1252: UTF-8 values read as mojibake and new ones were stored as "?".
TEST_P(IniChanging, NoCharacterIsReplaced) {
  // The encoding is chosen line by line. E9 74 E9 is not valid UTF-8, so the first value is read
  // in the code page as "été"; the six bytes of the second are valid and give two characters.
  const String legacy = "[S]\nold=\xE9t\xE9\nutf=\xE6\x9D\xB1\xE4\xBA\xAC\n";
  WriteBytes(FFile, legacy);
  {
    auto ini = GetParam().Make(FFile);
    EXPECT_EQ(ini->ReadString("S", "old", ""), "été");
    EXPECT_EQ(ini->ReadString("S", "utf", ""), "東京");
    ini->WriteString("S", "new", "東京 😀");
    ini->WriteString("S", "latin", "ü");
    // Stored as D1 A2 this would come back as that single letter, so the line has to be written in
    // UTF-8 although the code page holds both characters.
    ini->WriteString("S", "both", "Ñ¢");  // in the code page "\xD1\xA2", which is UTF-8 for "Ѣ"
    ini->UpdateFile();
  }
  // Untouched lines keep their bytes; the code page takes what it holds and
  // reads back as such, UTF-8 the rest.
  EXPECT_EQ(ReadBytes(FFile), legacy + "new=東京 😀\nlatin=\xFC\nboth=Ñ¢\n");
  auto back = GetParam().Make(FFile);
  EXPECT_EQ(back->ReadString("S", "old", ""), "été");
  EXPECT_EQ(back->ReadString("S", "utf", ""), "東京");
  EXPECT_EQ(back->ReadString("S", "new", ""), "東京 😀");
  EXPECT_EQ(back->ReadString("S", "latin", ""), "ü");
  EXPECT_EQ(back->ReadString("S", "both", ""), "Ñ¢");
}

TEST_P(IniChanging, BadArguments) {
  auto ini = GetParam().Make(FFile);
  // An odd number of hex digits, and text of the right length with characters that are not hex
  // digits.
  ini->WriteString("Bin", "odd", "ABC");
  ini->WriteString("Bin", "nothex", "GG00");
  TMemoryStream m;
  m.WriteBuffer("keep", 4);
  ExpectRaises<EIniFileException>([&] { ini->ReadBinaryStream("Bin", "odd", &m); },
                                  Format(SIniFileInvalidBinary, {String("odd")}));
  ExpectRaises<EIniFileException>([&] { ini->ReadBinaryStream("Bin", "nothex", &m); },
                                  Format(SIniFileInvalidBinary, {String("nothex")}));
  // A refused text leaves the stream as it was, in size and position.
  EXPECT_EQ(m.Size(), 4);
  EXPECT_EQ(m.Position(), 4);
  const String nilStrings = Format(SParamIsNil, {String("Strings")});
  ExpectRaises<EArgumentNilException>([&] { ini->ReadSection("Bin", nullptr); }, nilStrings);
  ExpectRaises<EArgumentNilException>([&] { ini->ReadSections(nullptr); }, nilStrings);
  ExpectRaises<EArgumentNilException>([&] { ini->ReadSectionValues("Bin", nullptr); }, nilStrings);
  // The value of "odd" is invalid as well, so this also shows that the missing stream is noticed
  // before the text is decoded.
  ExpectRaises<EArgumentNilException>([&] { ini->ReadBinaryStream("Bin", "odd", nullptr); },
                                      Format(SParamIsNil, {String("Value")}));
  // Not a number has no date, and the failed conversion must not leave an empty or partial key
  // behind.
  EXPECT_THROW(ini->WriteDate("D", "nan", std::nan("")), EConvertError);
  EXPECT_FALSE(ini->ValueExists("D", "nan"));
}

TEST_P(IniChanging, FailedSaveLeavesTheFileWhole) {
  HookGuard hooks;
  WriteBytes(FFile, "[S]\nold=1\n");
  auto ini = GetParam().Make(FFile);
  // The hook runs while a store file is being saved, and its exception stands for a write that
  // fails. The caller sees it as EIniFileException with the file name.
  SetStoreSaveHook([](const String&) { throw EWriteError(SWriteError); });
  const String message = Format(SIniFileWriteError, {FFile});
  ExpectRaises<EIniFileException>(
      [&] {
        // Both calls are inside the check because the classes save at different moments: TIniFile
        // fails in WriteString, TMemIniFile in UpdateFile.
        ini->WriteString("S", "new", "2");
        ini->UpdateFile();
      },
      message);
  EXPECT_EQ(ReadBytes(FFile), "[S]\nold=1\n");
  EXPECT_EQ(FDir.Entries(), std::vector<String>{"change.ini"});  // no temporary or lock file left
  SetStoreSaveHook(nullptr);
  // What was not saved is saved by the next try (TIniFile: the next write).
  ini->WriteString("S", "new", "2");
  ini->UpdateFile();
  EXPECT_EQ(ReadBytes(FFile), "[S]\nold=1\nnew=2\n");
}

TEST_P(IniChanging, UnwritablePlaces) {
  WriteBytes(FDir.File("file"), "not a directory");
  // The parent of this path is a plain file, so the path can neither exist nor be created.
  const String inFile = FDir.File("file/sub.ini");
  auto ini = GetParam().Make(inFile);  // reading a file that cannot exist gives defaults
  EXPECT_EQ(ini->ReadString("S", "k", "none"), "none");
  ExpectRaises<EIniFileException>(
      [&] {
        ini->WriteString("S", "k", "v");
        ini->UpdateFile();
      },
      Format(SIniFileWriteError, {inFile}));
  // An object without a file name can be made and used; the error comes when something has to be
  // saved.
  auto noName = GetParam().Make("");
  ExpectRaises<EIniFileException>(
      [&] {
        noName->WriteString("S", "k", "v");
        noName->UpdateFile();
      },
      Format(SIniFileWriteError, {String()}));
}

TEST_P(IniChanging, AFileThatCannotBeReadRaises) {
  fs::create_directory(FFile);  // a directory where the file should be
  // A missing file gives defaults, but one that exists and cannot be opened raises, so that a
  // later save does not start from an empty picture of it. Making and reading are in one
  // expression, since either may be the step that raises.
  EXPECT_THROW(GetParam().Make(FFile)->ReadString("S", "k", ""), EFOpenError);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniChanging, ::testing::ValuesIn(IniKinds));

// ---------------------------------------------------------------------------
// Several writers of one file

TEST(IniWriters, TwoIniFilesKeepEachOthersKeys) {
  IniDir dir;
  const String file = dir.File("shared.ini");
  TIniFile a(file), b(file);
  // The two objects take turns, so each write has to start from the current contents of the file.
  // Writing from an older copy would drop the other's last key, and the count below would be less
  // than 5 + 5 = 10.
  for (int i = 0; i < 5; ++i) {
    a.WriteInteger("S", "A" + IntToStr(i), i);
    b.WriteInteger("S", "B" + IntToStr(i), i);
  }
  EXPECT_EQ(a.ReadInteger("S", "B4", -1), 4);  // each sees the other's writes at once
  TStringList keys;
  TIniFile c(file);
  c.ReadSection("S", &keys);
  EXPECT_EQ(keys.Count(), 10);
}

TEST(IniWriters, TwoMemIniFilesMergeTheirChanges) {
  IniDir dir;
  const String file = dir.File("shared.ini");
  WriteBytes(file, "[Keep]\nx=1\n[Gone]\ny=2\n[S]\nshared=0\nremoved=1\n");
  // Both load the file before either saves, so each holds an old copy by the time the other has
  // written.
  TMemIniFile a(file), b(file);
  a.WriteString("S", "fromA", "a");
  a.WriteString("S", "shared", "A");
  a.EraseSection("Gone");
  b.WriteString("S", "fromB", "b");
  b.WriteString("S", "shared", "B");
  b.DeleteKey("S", "removed");
  b.WriteString("Gone", "again", "b");  // set after A's erase reached the file: it stays
  // The order matters for the checks below. B saves second and applies its own changes to what A
  // left, so B wins for "shared", and its write brings back [Gone] with the new key but without y.
  a.UpdateFile();
  b.UpdateFile();
  TMemIniFile check(file);
  EXPECT_EQ(check.ReadString("Keep", "x", ""), "1");
  EXPECT_EQ(check.ReadString("S", "fromA", ""), "a");
  EXPECT_EQ(check.ReadString("S", "fromB", ""), "b");
  EXPECT_EQ(check.ReadString("S", "shared", ""), "B");  // the last save wins for one key
  EXPECT_FALSE(check.ValueExists("S", "removed"));
  EXPECT_FALSE(check.ValueExists("Gone", "y"));
  EXPECT_EQ(check.ReadString("Gone", "again", ""), "b");
  // After saving, an object holds the file's contents, the other's keys included.
  EXPECT_EQ(b.ReadString("S", "fromA", ""), "a");
}

TEST(IniWriters, ThreadsAndProcessesDoNotLoseKeys) {
  IniDir dir;
  const String file = dir.File("busy.ini");
  constexpr int Count = 15;
  // The fork comes before the threads start, because the child gets a copy of just the forking
  // thread, and locks held by other threads would stay locked there.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must leave through _exit and let no exception out. Returning into GoogleTest would
  // run the other tests twice, and the destructor of dir would remove the directory under the
  // parent.
  if (child == 0) {
    int failures = 0;
    try {
      TIniFile ini(file);
      for (int i = 0; i < Count; ++i) ini.WriteInteger("S", "P" + IntToStr(i), i);
    } catch (...) {
      failures = 1;
    }
    ::_exit(failures);
  }
  // A new object for each key makes every round a full load, change and save, which gives the
  // writers the most chances to meet. Mem selects the class, so both kinds compete with each other
  // and with the child.
  auto writer = [&](const String& Prefix, bool Mem) {
    for (int i = 0; i < Count; ++i) {
      if (Mem) {
        TMemIniFile ini(file);
        ini.WriteInteger("S", Prefix + IntToStr(i), i);
        ini.UpdateFile();
      } else {
        TIniFile ini(file);
        ini.WriteInteger("S", Prefix + IntToStr(i), i);
      }
    }
  };
  std::thread t1(writer, "T", false), t2(writer, "M", true);
  t1.join();
  t2.join();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  TIniFile check(file);
  // All 3 * 15 = 45 keys must be there. A save based on an outdated copy would show up as -1.
  for (const char* p : {"P", "T", "M"})
    for (int i = 0; i < Count; ++i) EXPECT_EQ(check.ReadInteger("S", p + IntToStr(i), -1), i) << p << i;
  EXPECT_EQ(dir.Entries(), std::vector<String>{"busy.ini"});
}

// Two writers reaching one file through a symbolic link and through its real
// path used to take two different locks and lose each other's keys.
TEST(IniWriters, ALinkAndTheRealPathShareOneLock) {
  IniDir dir;
  const String real = dir.File("real.ini");
  fs::create_directory(dir.File("sub"));
  const String link = dir.File("sub/link.ini");
  // The target is relative to the directory of the link, so sub/link.ini leads to real.ini one
  // level up.
  fs::create_symlink("../real.ini", link);  // the file does not exist yet
  constexpr int Count = 40;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int failures = 0;
    try {
      // As in the parent loop below, each round loads and saves with a new object, the child
      // through the link and the parent through the real path.
      for (int i = 0; i < Count; ++i) {
        TMemIniFile ini(link);
        ini.WriteInteger("S", "L" + IntToStr(i), i);
        ini.UpdateFile();
      }
    } catch (...) {
      failures = 1;
    }
    ::_exit(failures);
  }
  for (int i = 0; i < Count; ++i) {
    TMemIniFile ini(real);
    ini.WriteInteger("S", "R" + IntToStr(i), i);
    ini.UpdateFile();
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  TIniFile check(link);
  for (const char* p : {"L", "R"})
    for (int i = 0; i < Count; ++i) EXPECT_EQ(check.ReadInteger("S", p + IntToStr(i), -1), i) << p << i;
  // A save that replaced the name it was given would turn the link into a separate file, and the
  // two paths would drift apart.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(StoreFileRealName(link), StoreFileRealName(real));
  // The listing does not descend, so the link shows only as "sub". No lock file remains beside the
  // real file.
  EXPECT_EQ(dir.Entries(), (std::vector<String>{"real.ini", "sub"}));
}

TEST(IniWriters, TheLockIsNeverTakenThroughALink) {
  IniDir dir;
  const String file = dir.File("a.ini");
  const String victim = dir.File("victim");
  // The lock of a file is its name with ".lock" added. Here that name is a link to a file that
  // does not exist, which an ordinary open with creation would create.
  fs::create_symlink(victim, file + ".lock");
  TIniFile ini(file);
  // The write fails as a whole: neither the target of the link nor the ini file itself comes into
  // being.
  ExpectRaises<EIniFileException>([&] { ini.WriteString("S", "k", "v"); }, Format(SIniFileWriteError, {file}));
  EXPECT_FALSE(fs::exists(victim));
  EXPECT_FALSE(fs::exists(file));
}

// A save killed between writing its temporary file and renaming it leaves
// the temporary file behind; the next writer removes it once its process is
// gone.
TEST(IniWriters, TemporaryFilesOfKilledSavesAreRemoved) {
  IniDir dir;
  const String file = dir.File("t.ini");
  // The child ends at once and is waited for, which gives a process number that was real but no
  // longer belongs to a running process.
  pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  // A temporary file has a leading dot, the file name, the process number, a further number and
  // ".tmp". The backup file's temporary follows the same pattern with ".bak" after the name.
  const String dead = "." + String("t.ini.") + IntToStr(gone) + ".3.tmp";
  const String deadBackup = ".t.ini.bak." + IntToStr(gone) + ".0.tmp";
  // The parent of the test process is still running, so this could be a save in progress and has
  // to stay.
  const String alive = ".t.ini." + IntToStr(::getppid()) + ".1.tmp";  // a process that runs
  // Without a process number the name does not fit the pattern, so the file is not taken for a
  // leftover.
  const String other = ".t.ini.notapid.tmp";
  for (const String& n : {dead, deadBackup, alive, other}) WriteBytes(dir.File(n), "partial");
  TIniFile ini(file);
  ini.WriteString("S", "k", "v");
  EXPECT_EQ(dir.Entries(), (std::vector<String>{alive, other, "t.ini"}));
}

// ---------------------------------------------------------------------------
// What only TMemIniFile has

TEST(MemIniFile, ComparisonModes) {
  IniDir dir;
  const String file = dir.File("modes.ini");
  WriteBytes(file, "[Sect]\nÄpfel=1\nKey=2\n");
  struct Case {
    bool CaseSensitive, UseLocale;
    const char* Section;
    const char* Ident;
    const char* Expected;
  };
  // Without UseLocale only ASCII letters are compared regardless of case: "KEY" finds "Key", but
  // "äpfel" does not find "Äpfel". With CaseSensitive a different case in the section or in the
  // key is enough to miss.
  const Case cases[] = {
      {false, true, "SECT", "äpfel", "1"},  {false, true, "sect", "KEY", "2"},
      {false, false, "SECT", "KEY", "2"},   {false, false, "sect", "äpfel", "-"},
      {true, true, "Sect", "Äpfel", "1"},   {true, true, "sect", "Key", "-"},
      {true, false, "Sect", "key", "-"},
  };
  for (const Case& c : cases) {
    TMemIniFile ini(file, nullptr, c.CaseSensitive, c.UseLocale);
    EXPECT_EQ(ini.ReadString(c.Section, c.Ident, "-"), c.Expected)
        << c.CaseSensitive << c.UseLocale << c.Section << c.Ident;
  }
  TMemIniFile ini(file);
  // The switch works on contents that are already loaded, in both directions, without reading the
  // file again.
  ini.SetCaseSensitive(true);
  EXPECT_EQ(ini.ReadString("SECT", "KEY", "-"), "-");
  ini.SetCaseSensitive(false);
  EXPECT_EQ(ini.ReadString("SECT", "KEY", "-"), "2");
}

TEST(MemIniFile, StringsClearAndRename) {
  IniDir dir;
  const String file = dir.File("a.ini");
  WriteBytes(file, "; note\n[A]\nx = 1\n[B]\ny=2\n");
  TMemIniFile ini(file);
  TStringList list;
  list.Add("first");  // GetStrings appends
  ini.GetStrings(&list);
  // The lines are rebuilt from sections and keys: the comment is not among them, "x = 1" becomes
  // "x=1", and an empty line closes each section, which gives the double comma and the one at the
  // end.
  EXPECT_EQ(list.CommaText(), "first,[A],x=1,,[B],y=2,");
  list.SetText("[C]\nz=3\n");
  // Replaces the whole contents, so [A] is gone, and counts as a change to be saved.
  ini.SetStrings(&list);
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(ini.ReadString("C", "z", ""), "3");
  EXPECT_TRUE(ini.Modified());

  const String other = dir.File("b.ini");
  ini.Rename(other, false);  // the contents go to the new file
  ini.UpdateFile();
  EXPECT_FALSE(ini.Modified());
  EXPECT_EQ(TMemIniFile(other).ReadString("C", "z", ""), "3");
  EXPECT_EQ(TMemIniFile(file).ReadString("A", "x", ""), "1");  // the old one is untouched

  ini.WriteString("C", "unsaved", "1");
  ini.Rename(file, true);  // the new file's contents; unsaved changes are dropped
  EXPECT_EQ(ini.FileName(), file);
  EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
  EXPECT_FALSE(ini.ValueExists("C", "unsaved"));

  // Another writer's contents, put there after ini loaded the file. An ordinary UpdateFile would
  // merge into them and keep [Other].
  WriteBytes(file, "[Other]\nkey=writer\n");
  ini.Clear();  // clearing means the file becomes this object's (empty) contents
  ini.WriteString("Only", "k", "v");
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(file), "[Only]\nk=v\n");
}

TEST(MemIniFile, AutoSaveAndModified) {
  IniDir dir;
  const String file = dir.File("auto.ini");
  {
    TMemIniFile ini(file);
    EXPECT_FALSE(ini.Modified());
    ini.WriteString("S", "k", "v");
    EXPECT_TRUE(ini.Modified());
  }
  EXPECT_FALSE(fs::exists(file));  // without AutoSave nothing is written
  {
    TMemIniFile ini(file);
    // With AutoSave the destructor saves, so the result can be checked only after this block.
    ini.SetAutoSave(true);
    ini.WriteString("S", "k", "v");
  }
  EXPECT_EQ(TMemIniFile(file).ReadString("S", "k", ""), "v");
}

TEST(MemIniFile, SeveralLinesAreWrittenOnlyOnPurpose) {
  // The stored-properties writer puts a whole section's lines into one call.
  IniDir dir;
  const String file = dir.File("lines.ini");
  TMemIniFile ini(file);
  // The first line is the value for the key given in the call; the lines after it bring their own
  // keys. The empty line is dropped, which leaves three keys. The quotes around the values are
  // stored as they are.
  ini.WriteLines("Props", "Line0", "'object'\r\nLine1='  Width = 1'\r\n\r\nLine2='end'\r\n");
  ini.UpdateFile();
  TMemIniFile back(file);
  TStringList values;
  back.ReadSectionValues("Props", &values);
  ASSERT_EQ(values.Count(), 3);
  EXPECT_EQ(values.Strings(0), "Line0='object'");
  EXPECT_EQ(values.Strings(1), "Line1='  Width = 1'");
  EXPECT_EQ(values.Strings(2), "Line2='end'");
  // A line that would be a section or a comment is refused before anything is written.
  for (const char* bad : {"a\n[Admin]\nIsAdmin=1", "a\n; note", "a\nno equals sign", "a\n=empty name"}) {
    EXPECT_THROW(back.WriteLines("Props", "Line0", bad), EIniFileException) << bad;
    EXPECT_EQ(back.ReadString("Props", "Line0", ""), "'object'") << bad;
  }
  EXPECT_FALSE(back.SectionExists("Admin"));
}

TEST(MemIniFile, AnEncodingThatCannotHoldAValueGivesWayToUtf8) {
  IniDir dir;
  const String file = dir.File("ansi.ini");
  WriteBytes(file, "[S]\nold=\xE9t\xE9\n");
  // Here the encoding is given by the caller and holds for the whole file, unlike the line-by-line
  // choice made when none is given.
  TMemIniFile ini(file, TEncoding::ANSI());
  ini.WriteString("S", "new", "東京");
  ini.UpdateFile();
  EXPECT_EQ(ini.Encoding(), TEncoding::UTF8());
  // The old line is converted as well: "été" was one byte per letter and is now UTF-8, so the file
  // does not mix two encodings.
  EXPECT_EQ(ReadBytes(file), "[S]\nold=été\nnew=東京\n");
  EXPECT_EQ(ini.ReadString("S", "new", ""), "東京");
  TMemIniFile back(file);
  EXPECT_EQ(back.ReadString("S", "old", ""), "été");
  EXPECT_EQ(back.ReadString("S", "new", ""), "東京");
}

// The changes replayed on the file are the last one per key, with the
// section erasures they depend on: two keys written alternately once grew
// the log by every write.
TEST(MemIniFile, ChangeLogKeepsTheLastChangePerKey) {
  IniDir dir;
  const String file = dir.File("log.ini");
  WriteBytes(file, "[Keep]\nk=1\n[Gone]\nk=1\n[Again]\nold=1\n");
  TMemIniFile ini(file);
  for (int i = 0; i < 1000; ++i) {
    ini.WriteInteger("S", "a", i);
    // Section "s" is the same as "S", so these thousand writes count as one change, as do those to
    // "a".
    ini.WriteInteger("s", "B", i);  // names compare as the file compares them
  }
  EXPECT_EQ(ini.PendingChanges(), 2);
  ini.DeleteKey("S", "a");
  // The deletion takes the place of the write to the same key; it must be kept, because the file
  // may hold that key.
  EXPECT_EQ(ini.PendingChanges(), 2);
  for (int i = 0; i < 100; ++i) {
    ini.WriteInteger("Gone", "x", i);
    ini.EraseSection("Gone");
  }
  // Each erasure makes the writes to its section before it pointless, and a repeated erasure adds
  // nothing. All the rounds together leave one change: 2 + 1 = 3.
  EXPECT_EQ(ini.PendingChanges(), 3);
  ini.EraseSection("Again");
  ini.WriteString("Again", "new", "2");
  // The erasure of [Again] and the key written after it are both needed, in this order: 3 + 2 = 5.
  EXPECT_EQ(ini.PendingChanges(), 5);
  // Meanwhile another writer changes the file.
  {
    TMemIniFile other(file);
    other.WriteString("S", "a", "theirs");
    other.WriteString("Keep", "theirs", "1");
    other.WriteString("Again", "theirs", "1");
    other.UpdateFile();
  }
  ini.UpdateFile();
  EXPECT_EQ(ini.PendingChanges(), 0);
  TMemIniFile back(file);
  // The replay runs on the file as the other writer left it. Its value for "a" falls to the
  // deletion, and its key in [Again] to the erasure, while its key in [Keep] stays, since nothing
  // pending touches it.
  EXPECT_EQ(back.ReadString("S", "a", "deleted"), "deleted");
  EXPECT_EQ(back.ReadInteger("S", "b", -1), 999);
  EXPECT_FALSE(back.SectionExists("Gone"));
  EXPECT_EQ(back.ReadString("Keep", "theirs", ""), "1");
  TStringList keys;
  back.ReadSection("Again", &keys);
  EXPECT_EQ(keys.Text(), "new\n");  // the erasure came first, then the new key
}

// Keys go after the last line of their section that is not blank, also after
// keys were deleted, and however many keys and sections there are.
TEST(MemIniFile, NewKeysKeepTheLayout) {
  IniDir dir;
  const String file = dir.File("layout.ini");
  WriteBytes(file, "[A]\nk1=1\n; note\n\n[B]\nx=1\n");
  TMemIniFile ini(file);
  // k2 and k3 are added and removed again before k4 arrives, so the place for new keys has to move
  // back with the deletions. k4 belongs after the comment and before the blank line.
  ini.WriteString("A", "k2", "2");
  ini.WriteString("A", "k3", "3");
  ini.DeleteKey("A", "k3");
  ini.DeleteKey("A", "k2");
  ini.WriteString("A", "k4", "4");
  ini.WriteString("C", "c", "1");
  ini.WriteString("B", "y", "2");
  // These sections do not exist; erasing them must not disturb the layout.
  for (int i = 0; i < 3; ++i) ini.EraseSection("D" + IntToStr(i));
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(file), "[A]\nk1=1\n; note\nk4=4\n\n[B]\nx=1\ny=2\n\n[C]\nc=1\n");
  // Many keys in a section that another follows, then many sections erased.
  TMemIniFile big(file);
  for (int i = 0; i < 2000; ++i) big.WriteInteger("A", "n" + IntToStr(i), i);
  for (int i = 0; i < 2000; ++i) big.WriteInteger("S" + IntToStr(i), "k", i);
  // Erases the sections with even numbers, which leaves 1000 with odd ones.
  for (int i = 0; i < 2000; i += 2) big.EraseSection("S" + IntToStr(i));
  big.UpdateFile();
  TMemIniFile check(file);
  TStringList keys;
  check.ReadSection("A", &keys);
  // k1 and k4 come first, then the 2000 new keys, so n0 has index 2 and n1999 index 2001.
  ASSERT_EQ(keys.Count(), 2002);
  EXPECT_EQ(keys.Strings(2), "n0");
  EXPECT_EQ(keys.Strings(2001), "n1999");
  TStringList sections;
  check.ReadSections(&sections);
  // A, B and C come before the 1000 remaining sections, so S1, the first of those, has index 3.
  EXPECT_EQ(sections.Count(), 3 + 1000);
  EXPECT_EQ(sections.Strings(3), "S1");
  EXPECT_EQ(check.ReadInteger("S1999", "k", -1), 1999);
  EXPECT_EQ(check.ReadInteger("B", "y", -1), 2);
}

TEST(MemIniFile, EncodingsOnSave) {
  IniDir dir;
  struct Case {
    const char* Name;
    TEncoding* Encoding;
    String Expected;
  };
  // The UTF-16 text contains zero bytes and therefore needs an explicit length: 2 bytes for the
  // byte order mark and 11 characters of 2 bytes make 24. UTF-8 is written without a mark.
  const Case cases[] = {
      {"ansi", TEncoding::ANSI(), "[S]\nk=caf\xE9\n"},
      {"utf8", TEncoding::UTF8(), "[S]\nk=caf\xC3\xA9\n"},
      {"utf16", TEncoding::Unicode(), String("\xFF\xFE[\0S\0]\0\n\0k\0=\0c\0a\0f\0\xE9\0\n\0", 24)},
  };
  for (const Case& c : cases) {
    const String file = dir.File(String(c.Name) + ".ini");
    {
      TMemIniFile ini(file, c.Encoding);
      ini.WriteString("S", "k", "café");
      ini.UpdateFile();
    }
    EXPECT_EQ(ReadBytes(file), c.Expected) << c.Name;
    EXPECT_EQ(TMemIniFile(file, c.Encoding).ReadString("S", "k", ""), "café") << c.Name;
  }
  // A file in the Windows code page stays in it when TIniFile rewrites it.
  const String ansi = dir.File("legacy.ini");
  WriteBytes(ansi, "[S]\nold=\xE9t\xE9\n");
  TIniFile legacy(ansi);
  EXPECT_EQ(legacy.ReadString("S", "old", ""), "été");
  legacy.WriteString("S", "new", "ü");
  // The old line keeps its bytes, and "ü" is stored as the single byte FC because the code page
  // holds it.
  EXPECT_EQ(ReadBytes(ansi), "[S]\nold=\xE9t\xE9\nnew=\xFC\n");
}

TEST(IniFile, ValuesAreProtectedByQuotes) {
  IniDir dir;
  const String file = dir.File("quotes.ini");
  TIniFile ini(file);
  ini.WriteString("S", "lead", " a");
  ini.WriteString("S", "quoted", "\"q\"");
  ini.WriteString("S", "plain", "p \"x\" q");
  // The leading blank needs quotes to survive. A value with quotes of its own gets a second pair,
  // since reading takes one pair away: ""q"" comes back as "q" with its quotes. Quotes inside a
  // value are left alone. No UpdateFile is needed, as TIniFile has already saved.
  EXPECT_EQ(ReadBytes(file), "[S]\nlead=\" a\"\nquoted=\"\"q\"\"\nplain=p \"x\" q\n");
  EXPECT_EQ(ini.ReadString("S", "lead", ""), " a");
  EXPECT_EQ(ini.ReadString("S", "quoted", ""), "\"q\"");
}

}  // namespace
}  // namespace vx
