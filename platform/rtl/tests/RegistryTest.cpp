/*
 * Exercises a registry kept in text files, one for each root key, through TRegistry and the
 * INI-style classes over it. The fixture gives a test an empty store directory; many tests write
 * through one object, switch to another spelling of the directory, and check what a fresh reader
 * finds in the files. Writers often live in an inner block because their end saves what is still
 * pending, so the block must close before the files are read. Later tests damage the files on
 * purpose or make saves fail, and check that reads still answer and the file keeps its content.
 */
#include "platform/rtl/Registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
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

// The value LastError gives after reads from a damaged store, which tells damage apart from a key
// that is merely absent.
constexpr Integer ERROR_REGISTRY_CORRUPT = 1015;

using savetest::ReadBytes;
using savetest::WriteBytes;

// Every test has a store directory of its own. Another spelling of the same
// directory ("<dir>/.") is a second store over the same files, which is what
// another process sees.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/vx_reg_XXXXXX";
    FDir = ::mkdtemp(tmpl);
    SetRegistryStoreDirectory(FDir);
  }
  void TearDown() override {
    // The hook does not belong to the fixture and would outlive it. Clearing it here also covers a
    // test that stopped early at an ASSERT, whose failing hook would otherwise break the saves of
    // the tests after it.
    SetStoreSaveHook(nullptr);
    SetRegistryStoreDirectory(String());
    // The overload with an error code does not throw for file system errors, so a failed clean-up
    // does not hide the result of the test.
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }
  String StoreFile(const String& Root = "HKEY_CURRENT_USER") const { return FDir + "/" + Root + ".reg"; }
  // Makes the objects created from now on see the files only, as a new process does.
  void AsAnotherProcess() {
    // Each call lengthens the alias, so repeated calls in one test give different spellings: first
    // "/.", then "/./.". Reusing a spelling could lead back to a store that already holds a view
    // in memory.
    FAlias += "/.";
    SetRegistryStoreDirectory(FDir + FAlias);
  }
  String FDir;
  String FAlias;
};

// Asks for the size first and then reads that many bytes. The std::max keeps the -1 of a missing
// value from turning into a huge size_t.
String BinaryOf(TRegistry& R, const String& Name) {
  Integer size = R.GetDataSize(Name);
  String r(static_cast<std::size_t>(std::max(size, 0)), '\0');
  R.ReadBinaryData(Name, r.data(), size);
  return r;
}

// ---------------------------------------------------------------------------
// Values

TEST_F(RegistryTest, EveryTypeRoundTripsThroughTheFile) {
  // The text holds a NUL in the middle, so it is later built from the array with its length,
  // sizeof less one for the closing NUL. Built from the pointer alone it would end at the inner
  // NUL.
  const char controls[] = "control \x01\x1f\x7f and nul \0 inside";
  const String strings[] = {"",
                            "plain",
                            "with \"quotes\" and \\ backslashes",
                            "line\nbreak\r\nand\ttab",
                            String(controls, sizeof controls - 1),
                            "Grüße 日本語 ✓",
                            "\xff\xfe not UTF-8 \xc3",
                            "=;[]@\"",
                            "  outer blanks  "};
  const Integer ints[] = {0, 1, -1, MaxInt, -MaxInt - 1};
  const Int64 bigs[] = {0, MaxInt64, MinInt64};
  const Double floats[] = {0.1, -1e300, 5e-324, 1.0 / 3};
  // Holds each of the 256 byte values once, so a byte that the hex form in the file drops or
  // changes is noticed.
  String allBytes;
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  const String binaries[] = {String(), allBytes, String(10000, '\x5a')};
  {
    // LazyWrite is on by default, so the values reach the file when this object is destroyed at
    // the end of the block.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Vexor\\Values", true));
    for (std::size_t i = 0; i < std::size(strings); ++i) reg.WriteString("S" + IntToStr(i), strings[i]);
    reg.WriteExpandString("Expand", "%HOME%\\bin");
    for (Integer v : ints) reg.WriteInteger("I" + IntToStr(v), v);
    for (Int64 v : bigs) reg.WriteInt64("Q" + IntToStr(v), v);
    for (std::size_t i = 0; i < std::size(floats); ++i) reg.WriteFloat("F" + IntToStr(i), floats[i]);
    reg.WriteBool("True", true);
    reg.WriteBool("False", false);
    reg.WriteDate("Date", EncodeDate(2024, 2, 29));
    reg.WriteTime("Time", EncodeTime(1, 2, 3, 4));
    reg.WriteDateTime("DateTime", EncodeDateTime(1899, 12, 29, 6, 0, 0, 0));
    reg.WriteCurrency("Money", Currency::FromRaw(-123456789));
    for (std::size_t i = 0; i < std::size(binaries); ++i)
      reg.WriteBinaryData("B" + IntToStr(i), binaries[i].data(), static_cast<Integer>(binaries[i].size()));
    reg.WriteString("", "the default");
  }
  AsAnotherProcess();
  TRegistry reg;
  // The path is absolute and in other letter cases than the one written, so this also checks that
  // keys are found without regard to case.
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SOFTWARE\\vexor\\VALUES"));
  for (std::size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(reg.ReadString("S" + IntToStr(i)), strings[i]) << i;
  EXPECT_EQ(reg.ReadString("Expand"), "%HOME%\\bin");
  for (Integer v : ints) EXPECT_EQ(reg.ReadInteger("I" + IntToStr(v)), v);
  for (Int64 v : bigs) EXPECT_EQ(reg.ReadInt64("Q" + IntToStr(v)), v);
  EXPECT_EQ(reg.ReadInt64("I-1"), -1);  // a REG_DWORD reads as Int64 too
  // The floats come back bit for bit, including 5e-324, the smallest denormal, so they cannot pass
  // through a shortened decimal text.
  for (std::size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(reg.ReadFloat("F" + IntToStr(i)), floats[i]);
  EXPECT_TRUE(reg.ReadBool("True"));
  EXPECT_FALSE(reg.ReadBool("False"));
  EXPECT_EQ(reg.ReadDate("Date"), EncodeDate(2024, 2, 29));
  EXPECT_EQ(reg.ReadTime("Time"), EncodeTime(1, 2, 3, 4));
  EXPECT_EQ(reg.ReadDateTime("DateTime"), EncodeDateTime(1899, 12, 29, 6, 0, 0, 0));
  EXPECT_EQ(reg.ReadCurrency("Money"), Currency::FromRaw(-123456789));
  for (std::size_t i = 0; i < std::size(binaries); ++i) EXPECT_EQ(BinaryOf(reg, "B" + IntToStr(i)), binaries[i]);
  EXPECT_EQ(reg.ReadString(""), "the default");
  // The value with the empty name is the default value of the key, and the file writes it as @ in
  // place of a quoted name.
  EXPECT_NE(ReadBytes(StoreFile()).find("@=\"the default\"\n"), String::npos);
}

TEST_F(RegistryTest, ValueNamesAreAnyText) {
  // Names need the same escaping in the file as strings do: a backslash, a quote or a line break
  // written as it stands would end the name or the line too soon.
  const String names[] = {"", "Name With Spaces", "back\\slash", "\"quoted\"", "Ünïcode", "line\nbreak"};
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Names", true));
    for (std::size_t i = 0; i < std::size(names); ++i) reg.WriteInteger(names[i], static_cast<Integer>(i));
  }
  AsAnotherProcess();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Names", false));
  TStringList list;
  reg.GetValueNames(&list);
  ASSERT_EQ(list.Count(), static_cast<Integer>(std::size(names)));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(list.Strings(static_cast<Integer>(i)), names[i]);  // in the order they were made
    EXPECT_EQ(reg.ReadInteger(names[i]), static_cast<Integer>(i));
  }
  EXPECT_EQ(reg.ReadInteger("name with SPACES"), 1);  // case is ignored
  // Case is folded beyond ASCII as well: ü finds Ü, and Ï finds ï.
  EXPECT_EQ(reg.ReadInteger("üNÏCODE"), 4);
}

TEST_F(RegistryTest, DataTypesAndSizes) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Types", true));
  reg.WriteString("Str", "abc");
  reg.WriteString("Wide", "日本");
  reg.WriteExpandString("Exp", "%x%");
  reg.WriteInteger("Int", 5);
  reg.WriteInt64("Big", 5);
  reg.WriteBinaryData("Bin", "\x01\x02\x03", 3);
  reg.WriteFloat("Float", 1.5);
  struct Case {
    const char* Name;
    TRegDataType Type;
    Integer Size;
  };
  // Strings are measured as UTF-16 with a closing NUL, whatever the file holds: "abc" gives (3 +
  // 1) * 2 = 8 and the two characters of "Wide" give (2 + 1) * 2 = 6. A 64-bit integer has no data
  // type of its own and shows as rdUnknown, and a float is stored as 8 bytes of binary data.
  const Case cases[] = {{"Str", rdString, 8},   {"Wide", rdString, 6},    {"Exp", rdExpandString, 8},
                        {"Int", rdInteger, 4},  {"Big", rdUnknown, 8},    {"Bin", rdBinary, 3},
                        {"Float", rdBinary, 8}, {"Missing", rdUnknown, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(reg.GetDataType(c.Name), c.Type) << c.Name;
    EXPECT_EQ(reg.GetDataSize(c.Name), c.Size) << c.Name;
    TRegDataInfo info;
    // For a missing value GetDataInfo returns false and leaves rdUnknown with size 0, while
    // GetDataSize answers -1. The std::max below bridges that difference.
    EXPECT_EQ(reg.GetDataInfo(c.Name, info), c.Size >= 0) << c.Name;
    EXPECT_EQ(info.RegData, c.Type);
    EXPECT_EQ(info.DataSize, std::max(c.Size, 0));
    EXPECT_EQ(reg.ValueExists(c.Name), c.Size >= 0);
  }
  Byte big[8];
  EXPECT_EQ(reg.ReadBinaryData("Big", big, 8), 8);  // rdUnknown data reads as bytes
  // The lowest byte comes first, so the 5 is found at index 0.
  EXPECT_EQ(big[0], 5);
}

TEST_F(RegistryTest, ReadingTheWrongTypeRaises) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Wrong", true));
  reg.WriteString("Str", "12");
  reg.WriteInteger("Int", 12);
  reg.WriteBinaryData("Bin", "\x01\x02", 2);
  reg.WriteInt64("Big", 1);
  // Two different messages: this one for a value that exists but has the wrong type or size, the
  // next for a value that does not exist.
  auto type = [](const char* N) { return Format(SInvalidRegType, {String(N)}); };
  auto missing = [](const char* N) { return Format(SRegGetDataFailed, {String(N)}); };
  Byte buf[4];
  Byte tiny[1];
  // The calls are stored as functions so that they run inside ExpectRaises and not while the table
  // is built.
  const std::pair<std::function<void()>, String> cases[] = {
      {[&] { reg.ReadInteger("Str"); }, type("Str")},
      {[&] { reg.ReadInteger("Bin"); }, type("Bin")},
      {[&] { reg.ReadString("Int"); }, type("Int")},
      {[&] { reg.ReadString("Bin"); }, type("Bin")},
      {[&] { reg.ReadFloat("Int"); }, type("Int")},
      {[&] { reg.ReadFloat("Bin"); }, type("Bin")},  // binary, but not 8 bytes
      {[&] { reg.ReadDate("Str"); }, type("Str")},
      {[&] { reg.ReadCurrency("Int"); }, type("Int")},
      {[&] { reg.ReadBool("Str"); }, type("Str")},
      {[&] { reg.ReadInt64("Str"); }, type("Str")},
      {[&] { reg.ReadBinaryData("Str", buf, 4); }, type("Str")},
      {[&] { reg.ReadBinaryData("Int", buf, 4); }, type("Int")},
      {[&] { reg.ReadBinaryData("Bin", tiny, 1); }, type("Bin")},  // the buffer is too small
      {[&] { reg.ReadInteger("Missing"); }, missing("Missing")},
      {[&] { reg.ReadFloat("Missing"); }, missing("Missing")},
      {[&] { reg.ReadBool("Missing"); }, missing("Missing")},
      {[&] { reg.ReadInt64("Missing"); }, missing("Missing")},
  };
  for (const auto& [call, message] : cases) ExpectRaises<ERegistryException>(call, message);
  // What the class library gives instead of raising.
  EXPECT_EQ(reg.ReadString("Missing"), "");
  // An absent value gives 0 bytes here, so a caller that must tell it from an empty one has to ask
  // ValueExists or GetDataSize.
  EXPECT_EQ(reg.ReadBinaryData("Missing", buf, 4), 0);
}

TEST_F(RegistryTest, WritingWhereItCannotRaises) {
  // The expected text names the value and not the reason: having no open key, read-only access and
  // a deleted key all give this same message.
  auto failed = [](const char* N) { return Format(SRegSetDataFailed, {String(N)}); };
  TRegistry none;  // no key open
  ExpectRaises<ERegistryException>([&] { none.WriteString("A", "x"); }, failed("A"));
  {
    TRegistry w;
    ASSERT_TRUE(w.OpenKey("ReadOnly", true));
    w.WriteString("Old", "1");
  }
  TRegistry ro;
  ASSERT_TRUE(ro.OpenKeyReadOnly("ReadOnly"));
  EXPECT_EQ(ro.Access(), KEY_READ);
  ExpectRaises<ERegistryException>([&] { ro.WriteInteger("B", 1); }, failed("B"));
  // Deleting reports a refusal through its result and LastError, where the write methods raise.
  EXPECT_FALSE(ro.DeleteValue("Old"));
  EXPECT_EQ(ro.LastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ro.ReadString("Old"), "1");

  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Doomed", true));
  TRegistry other;
  ASSERT_TRUE(other.DeleteKey("Doomed"));  // deleted under the open key: writes fail, nothing is made again
  ExpectRaises<ERegistryException>([&] { reg.WriteString("C", "x"); }, failed("C"));
  EXPECT_FALSE(other.KeyExists("Doomed"));
  ExpectRaises<ERegistryException>([&] { reg.WriteBinaryData("D", nullptr, 3); }, failed("D"));
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(RegistryTest, OpeningKeysAndPaths) {
  TRegistry reg;
  EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
  // A CurrentKey of 0 means that no key is open.
  EXPECT_EQ(reg.CurrentKey(), 0u);
  EXPECT_FALSE(reg.OpenKey("Software\\Vexor", false));
  EXPECT_EQ(reg.LastError(), ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(reg.OpenKey("Software\\Vexor", true));
  EXPECT_NE(reg.CurrentKey(), 0u);
  EXPECT_EQ(reg.CurrentPath(), "Software\\Vexor");
  ASSERT_TRUE(reg.OpenKey("Grid\\Columns\\", true));  // relative; a trailing "\" is ignored
  EXPECT_EQ(reg.CurrentPath(), "Software\\Vexor\\Grid\\Columns");
  ASSERT_TRUE(reg.OpenKey("\\software\\VEXOR", false));  // absolute, in any case
  // CurrentPath repeats the spelling the caller used for opening, not the one the key was made
  // with.
  EXPECT_EQ(reg.CurrentPath(), "software\\VEXOR");
  ASSERT_TRUE(reg.OpenKey("", false));  // the current key again
  EXPECT_EQ(reg.CurrentPath(), "software\\VEXOR");
  ASSERT_TRUE(reg.OpenKey("\\", false));  // the root
  EXPECT_EQ(reg.CurrentPath(), "");
  reg.CloseKey();
  EXPECT_EQ(reg.CurrentKey(), 0u);
  // With no key open, a path without a leading backslash starts at the root too.
  EXPECT_TRUE(reg.KeyExists("Software\\Vexor\\Grid"));
  EXPECT_TRUE(reg.KeyExists("\\SOFTWARE\\vexor\\grid\\columns"));
  EXPECT_FALSE(reg.KeyExists("Software\\Vexor\\Nothing"));
  // The key keeps the case it was made with.
  ASSERT_TRUE(reg.OpenKey("\\Software", false));
  TStringList names;
  reg.GetKeyNames(&names);
  EXPECT_EQ(names.CommaText(), "Vexor");
}

TEST_F(RegistryTest, InvalidKeyNames) {
  // In turn: an empty level, control characters, a name one character too long, and bytes that are
  // not UTF-8. 255 characters are still allowed, as the call after the loop shows.
  const String bad[] = {"a\\\\b", "tab\tname", "new\nline", String(256, 'k'), "\xff\xfe"};
  TRegistry reg;
  for (const String& k : bad) {
    EXPECT_FALSE(reg.OpenKey(k, true)) << k;
    EXPECT_FALSE(reg.KeyExists(k));
    // For the same bad name OpenKey returns false while CreateKey raises, so callers of the two
    // need different error handling.
    ExpectRaises<ERegistryException>([&] { reg.CreateKey(k); }, Format(SRegCreateFailed, {k}));
  }
  EXPECT_TRUE(reg.OpenKey(String(255, 'k'), true));
  reg.SetRootKey(0x12345);  // not a root key
  // Changing the root closes the open key, even when the new root is unknown. After that no key
  // can be opened, not even with permission to create it.
  EXPECT_EQ(reg.CurrentKey(), 0u);
  EXPECT_FALSE(reg.OpenKey("Software", true));
  EXPECT_EQ(reg.RootKeyName(), "");
}

TEST_F(RegistryTest, EnumeratingAndInformation) {
  TRegistry reg;
  reg.SetLazyWrite(false);  // the file exists, so it has a time
  ASSERT_TRUE(reg.OpenKey("Enum", true));
  for (const char* k : {"zeta", "Alpha", "beta", "Ärger"}) ASSERT_TRUE(reg.CreateKey(k));
  // Missing levels are made on the way. They lie below beta, so the count of direct subkeys stays
  // at 4 further down.
  ASSERT_TRUE(reg.CreateKey("\\Enum\\beta\\deep\\deeper"));
  EXPECT_EQ(reg.CurrentPath(), "Enum");  // CreateKey leaves the current key
  reg.WriteString("second", "22");
  reg.WriteString("first", "1");
  TStringList list;
  // The old entry has to disappear: GetKeyNames replaces the content of the list and does not add
  // to it.
  list.Add("stale");
  reg.GetKeyNames(&list);
  // Subkeys come sorted without regard to case, with Ä after z, although they were made in another
  // order. Values below keep the order in which they were written.
  EXPECT_EQ(list.CommaText(), "Alpha,beta,zeta,Ärger");
  reg.GetValueNames(&list);
  EXPECT_EQ(list.CommaText(), "second,first");
  EXPECT_TRUE(reg.HasSubKeys());
  TRegKeyInfo info;
  ASSERT_TRUE(reg.GetKeyInfo(info));
  EXPECT_EQ(info.NumSubKeys, 4);
  // Lengths count characters and not UTF-8 bytes: "Ärger" has 5, although its first letter takes
  // two bytes. MaxDataLen follows the UTF-16 rule, so "22" gives (2 + 1) * 2 = 6.
  EXPECT_EQ(info.MaxSubKeyLen, 5);
  EXPECT_EQ(info.NumValues, 2);
  EXPECT_EQ(info.MaxValueLen, 6);
  EXPECT_EQ(info.MaxDataLen, 6);
  EXPECT_GT(info.FileTime, 0);
  ASSERT_TRUE(reg.OpenKey("Alpha", false));
  EXPECT_FALSE(reg.HasSubKeys());
  ExpectRaises<EArgumentNilException>([&] { reg.GetKeyNames(nullptr); }, Format(SParamIsNil, {String("Strings")}));
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Del\\Child\\Grandchild", true));
  reg.WriteString("v", "x");
  ASSERT_TRUE(reg.OpenKey("\\Del", false));
  reg.WriteString("keep", "1");
  reg.WriteString("drop", "2");
  // Finds the value made as "drop", since names ignore case. The second call has nothing left to
  // delete and returns false.
  EXPECT_TRUE(reg.DeleteValue("DROP"));
  EXPECT_FALSE(reg.DeleteValue("drop"));
  EXPECT_FALSE(reg.DeleteKey(""));    // never the current key through an empty name
  EXPECT_FALSE(reg.DeleteKey("\\"));  // nor the root
  EXPECT_TRUE(reg.DeleteKey("child"));  // with its subkeys
  EXPECT_FALSE(reg.DeleteKey("Child"));
  EXPECT_FALSE(reg.KeyExists("Child\\Grandchild"));
  EXPECT_EQ(reg.ReadString("keep"), "1");
  reg.CloseKey();
  // The deletions must be in the file too, not just in the view of the object that made them.
  AsAnotherProcess();
  TRegistry back;
  ASSERT_TRUE(back.OpenKey("Del", false));
  EXPECT_FALSE(back.HasSubKeys());
  EXPECT_FALSE(back.ValueExists("drop"));
  EXPECT_TRUE(back.ValueExists("keep"));
}

TEST_F(RegistryTest, MovingKeysAndRenamingValues) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Move\\Old\\Sub", true));
  reg.WriteInteger("n", 7);
  ASSERT_TRUE(reg.OpenKey("\\Move", false));
  reg.WriteString("name", "v");
  ASSERT_TRUE(reg.OpenKey("Old", false));
  reg.WriteString("top", "t");
  ASSERT_TRUE(reg.OpenKey("\\Move", false));
  // The last argument decides whether the source is removed: false leaves a copy beside it, true
  // moves it.
  reg.MoveKey("Old", "Copy", false);
  reg.MoveKey("Old", "Old\\Inside", true);  // into itself: nothing happens
  // Had the move into itself gone ahead, removing the source would have taken the new copy with
  // it.
  EXPECT_TRUE(reg.KeyExists("Old\\Sub"));
  reg.MoveKey("Old", "New", true);
  EXPECT_FALSE(reg.KeyExists("Old"));
  reg.MoveKey("Copy", "New", true);  // the target exists: nothing happens
  EXPECT_TRUE(reg.KeyExists("Copy"));
  // Both the copy and the moved key must carry their own values and those of their subkeys. The
  // absolute paths are needed because the second OpenKey runs while Sub is the current key.
  for (const char* k : {"\\Move\\Copy", "\\Move\\New"}) {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey(String(k) + "\\Sub", false)) << k;
    EXPECT_EQ(r.ReadInteger("n"), 7);
    ASSERT_TRUE(r.OpenKey(k, false));
    EXPECT_EQ(r.ReadString("top"), "t");
  }
  reg.RenameValue("name", "renamed");
  EXPECT_FALSE(reg.ValueExists("name"));
  EXPECT_EQ(reg.ReadString("renamed"), "v");
  reg.WriteString("other", "o");
  // MoveKey and RenameValue do nothing when the target exists and raise no error, so a caller who
  // needs the change has to look at the result.
  reg.RenameValue("renamed", "other");  // the new name exists: nothing happens
  EXPECT_EQ(reg.ReadString("renamed"), "v");
  EXPECT_EQ(reg.ReadString("other"), "o");
}

TEST_F(RegistryTest, EachRootHasItsFile) {
  const HKEY roots[] = {HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
                        HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};
  for (HKEY root : roots) {
    TRegistry reg;
    reg.SetRootKey(root);
    ASSERT_TRUE(reg.OpenKey("Test", true));
    // Stores the name of the root in its own file, so that values written to the wrong file would
    // be noticed in the second loop.
    reg.WriteString("Root", reg.RootKeyName());
  }
  // The handles keep the numbers that Windows gives these root keys.
  EXPECT_EQ(HKEY_CLASSES_ROOT, 0x80000000u);
  EXPECT_EQ(HKEY_DYN_DATA, 0x80000006u);
  for (HKEY root : roots) {
    const String name = RootKeyToName(root);
    const String text = ReadBytes(StoreFile(name));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: the signature has to be the first line.
    EXPECT_EQ(text.rfind("Vexor Registry Store 1\n", 0), 0u) << name;
    EXPECT_NE(text.find("[" + name + "\\Test]\n\"Root\"=\"" + name + "\"\n"), String::npos) << text;
  }
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(RegistryTest, LazyWriteSavesAtCloseKey) {
  TRegistry lazy;
  ASSERT_TRUE(lazy.LazyWrite());
  ASSERT_TRUE(lazy.OpenKey("Lazy", true));
  lazy.WriteString("a", "1");
  // Making the key is held back as well, not just the value: no file exists before CloseKey.
  EXPECT_FALSE(fs::exists(StoreFile()));
  {
    TRegistry sameProcess;  // sees the change before it is saved, as on Windows
    ASSERT_TRUE(sameProcess.OpenKey("Lazy", false));
    EXPECT_EQ(sameProcess.ReadString("a"), "1");
  }
  lazy.CloseKey();
  EXPECT_NE(ReadBytes(StoreFile()).find("\"a\"=\"1\""), String::npos);

  TRegistry direct;
  direct.SetLazyWrite(false);
  ASSERT_TRUE(direct.OpenKey("Direct", true));
  direct.WriteInteger("n", 42);
  // The object is still open here, so the write itself must have saved. 42 appears as eight hex
  // digits, 0000002a.
  EXPECT_NE(ReadBytes(StoreFile()).find("\"n\"=dword:0000002a"), String::npos);
}

TEST_F(RegistryTest, TwoWritersKeepEachOthersValues) {
  TRegistry first;
  ASSERT_TRUE(first.OpenKey("Shared", true));
  first.WriteString("fromFirst", "1");
  first.WriteString("both", "first");
  first.WriteString("removed", "x");
  first.CloseKey();
  // From here on new objects use a store that knows nothing of the first one's memory and can
  // learn of its changes only from the file.
  AsAnotherProcess();
  TRegistry second;
  ASSERT_TRUE(second.OpenKey("Shared", false));
  second.WriteString("fromSecond", "2");
  second.WriteString("both", "second");
  second.DeleteValue("removed");
  ASSERT_TRUE(second.OpenKey("\\Second\\Only", true));
  second.CloseKey();
  SetRegistryStoreDirectory(FDir);  // back to the first "process", which still holds its view
  ASSERT_TRUE(first.OpenKey("Shared", false));
  EXPECT_EQ(first.ReadString("fromSecond"), "2");  // the other's save is seen at the next call
  first.WriteString("late", "3");
  first.CloseKey();
  AsAnotherProcess();
  TRegistry check;
  ASSERT_TRUE(check.OpenKey("Shared", false));
  EXPECT_EQ(check.ReadString("fromFirst"), "1");
  EXPECT_EQ(check.ReadString("fromSecond"), "2");
  // Where both wrote the same name the later save wins, and the save that brought "late" does not
  // bring back the value deleted in between.
  EXPECT_EQ(check.ReadString("both"), "second");
  EXPECT_EQ(check.ReadString("late"), "3");
  EXPECT_FALSE(check.ValueExists("removed"));
  EXPECT_TRUE(check.KeyExists("\\Second\\Only"));
}

TEST_F(RegistryTest, ASaveMergesWhatOthersSavedSinceTheLastRead) {
  TRegistry a;
  ASSERT_TRUE(a.OpenKey("Race", true));
  a.WriteString("fromA", "a");  // pending; A's view is read before B saves
  AsAnotherProcess();
  {
    // This object saves at the end of the block. By then the file holds a value that A has never
    // read, and writing out A's view as it stands would lose it.
    TRegistry b;
    ASSERT_TRUE(b.OpenKey("Race", true));
    b.WriteString("fromB", "b");
  }
  a.CloseKey();  // no read in between: the save itself must read the file again
  AsAnotherProcess();
  TRegistry check;
  ASSERT_TRUE(check.OpenKey("Race", false));
  EXPECT_EQ(check.ReadString("fromA"), "a");
  EXPECT_EQ(check.ReadString("fromB"), "b");
}

TEST_F(RegistryTest, ProcessesDoNotLoseValues) {
  constexpr int Count = 20;
  // Two real processes now change the same key of the same file at once. Each round opens, writes
  // and saves with a fresh object, which gives the saves many chances to overlap.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Failures recorded by GoogleTest in the child would stay in the child's memory, so the count
    // goes back as its exit status.
    int failures = 0;
    // No exception may leave the child's branch: the child would then carry on as a second copy of
    // the test program.
    try {
      SetRegistryStoreDirectory(FDir + "/./.");  // a store of the child's own
      for (int i = 0; i < Count; ++i) {
        TRegistry reg;
        if (!reg.OpenKey("Busy", true)) ++failures;
        reg.WriteInteger("child" + IntToStr(i), i);
      }
    } catch (...) {
      failures = 1;
    }
    ::_exit(failures);
  }
  for (int i = 0; i < Count; ++i) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Busy", true));
    reg.WriteInteger("parent" + IntToStr(i), i);
  }
  int status = 0;
  // Waiting comes before the check, since only an ended child is sure to have made its last save.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WIFEXITED comes first because the exit status means something only for a child that ended by
  // itself and not through a signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  AsAnotherProcess();
  TRegistry check;
  ASSERT_TRUE(check.OpenKey("Busy", false));
  for (int i = 0; i < Count; ++i) {
    EXPECT_EQ(check.ReadInteger("child" + IntToStr(i)), i);
    EXPECT_EQ(check.ReadInteger("parent" + IntToStr(i)), i);
  }
}

TEST_F(RegistryTest, FailedSaveLeavesTheFileWhole) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Safe", true));
    reg.WriteString("old", "1");
  }
  const String before = ReadBytes(StoreFile());
  // Makes every save from here on fail, as a full disk would, until the hook is taken out.
  SetStoreSaveHook([](const String&) { throw EWriteError(SWriteError); });
  TRegistry lazy;
  ASSERT_TRUE(lazy.OpenKey("Safe", false));
  lazy.WriteString("pending", "2");
  // With LazyWrite the failure appears at CloseKey and names the file, since no single value is to
  // blame. The direct write further down names its value.
  ExpectRaises<ERegistryException>([&] { lazy.CloseKey(); }, Format(SIniFileWriteError, {StoreFile()}));
  EXPECT_EQ(ReadBytes(StoreFile()), before);

  TRegistry direct;
  direct.SetLazyWrite(false);
  ASSERT_TRUE(direct.OpenKey("Safe", false));
  ExpectRaises<ERegistryException>([&] { direct.WriteString("direct", "3"); },
                                   Format(SRegSetDataFailed, {String("direct")}));
  EXPECT_FALSE(direct.ValueExists("direct"));  // a write that failed changed nothing
  EXPECT_TRUE(direct.ValueExists("pending"));  // the unsaved change is still there
  EXPECT_EQ(ReadBytes(StoreFile()), before);
  for (const auto& e : fs::directory_iterator(FDir))
    EXPECT_EQ(e.path().filename().string(), "HKEY_CURRENT_USER.reg");  // no temporary or lock file

  // CloseKey failed before but kept its change, so calling it again is enough. The direct write
  // was undone, so the next save has nothing of it to write.
  SetStoreSaveHook(nullptr);
  lazy.CloseKey();  // the pending change goes out with the next save
  AsAnotherProcess();
  TRegistry check;
  ASSERT_TRUE(check.OpenKey("Safe", false));
  EXPECT_EQ(check.ReadString("pending"), "2");
  EXPECT_FALSE(check.ValueExists("direct"));
}

TEST_F(RegistryTest, AStoreDirectoryThatCannotBeMade) {
  // An ordinary file in the middle of the path makes it impossible to create the directory, even
  // for a user whom permissions do not stop.
  WriteBytes(FDir + "/blocker", "a file");
  SetRegistryStoreDirectory(FDir + "/blocker/registry");
  TRegistry reg;
  reg.SetLazyWrite(false);
  // With LazyWrite off, making the key includes saving it, so the failure shows at once and not at
  // some later close.
  EXPECT_FALSE(reg.OpenKey("Key", true));
  EXPECT_EQ(reg.LastError(), ERROR_CANTWRITE);
  ExpectRaises<ERegistryException>([&] { reg.CreateKey("Key"); }, Format(SRegCreateFailed, {String("Key")}));
}

// ---------------------------------------------------------------------------
// Damaged stores

TEST_F(RegistryTest, DamagedStoresAnswerReadsAndRefuseWrites) {
  const String sig = "Vexor Registry Store 1\n";
  struct Case {
    String Text;
    Integer Line;
    const char* What;
  };
  // Each row breaks one rule of the format, and the message must name that rule with its line. The
  // spoiled line is in most rows the last one, so nothing after it can blur the result.
  const Case cases[] = {
      {"REGEDIT4\n", 1, "this is not a registry store"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"unterminated\n", 3, "a string without its closing quote"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"bad \\q escape\"\n", 3, "an unknown escape in a string"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"\\x4\"\n", 3, "\\x without two hex digits"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=dword:123\n", 3, "a number of the wrong length"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=qword:00000000000000zz\n", 3, "a number that is not hex"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex:01,0g\n", 3, "binary data must be hex bytes separated by commas"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex(4):01\n", 3, "a number of the wrong length"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex(1):41,00\n", 3, "a string written as hex"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=float:1\n", 3, "a value of an unknown form"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"x\" trailing\n", 3, "text after a string"},
      {sig + "[HKEY_CURRENT_USER\\A]\nv=\"x\"\n", 3, "a line that is neither a key nor a value"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"\n", 3, "a value name without \"=\""},
      {sig + "\"v\"=\"x\"\n", 2, "a value before the first key"},
      {sig + "[HKEY_LOCAL_MACHINE\\A]\n", 2, "a key outside the store's root key"},
      {sig + "[HKEY_CURRENT_USER\\A\\\\B]\n", 2, "a key name that is empty or holds control characters"},
      {sig + "[HKEY_CURRENT_USER\\A\n", 2, "a key line must end with \"]\""},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"\xff\"\n", 3, "the text is not UTF-8"},
      {sig + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"tab\tinside\"\n", 3, "a control character in a string"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A directory for each case gives it a store of its own, so no damage is remembered from the
    // case before.
    const String dir = FDir + "/d" + IntToStr(n++);
    fs::create_directory(dir);
    SetRegistryStoreDirectory(dir);
    const String file = dir + "/HKEY_CURRENT_USER.reg";
    WriteBytes(file, c.Text);
    const String message = Format(SRegStoreDamaged, {file, c.Line, String(c.What)});
    SCOPED_TRACE(c.What);
    {
      // Reads answer (with defaults where the damage hides a value) and say so.
      TRegistry reg;
      // Holds also for rows in which the damage hides key A or there is none at all: opening it
      // for creation answers true, and the damage is seen in LastError. The comparison at the end
      // of the loop proves that nothing of it reached the file.
      EXPECT_TRUE(reg.OpenKey("A", true));
      EXPECT_EQ(reg.LastError(), ERROR_REGISTRY_CORRUPT);
      EXPECT_EQ(reg.ReadString("missing"), "");
      EXPECT_EQ(reg.LastError(), ERROR_REGISTRY_CORRUPT);
      TRegIniFile ini("Software");
      // The file holds no such section, so the default comes back and the damage does not turn
      // into an exception.
      EXPECT_EQ(ini.ReadInteger("Grid", "Width", 42), 42);
      // Writes raise the damage and change nothing.
      ExpectRaises<ERegistryException>([&] { reg.WriteString("v", "new"); }, message);
      EXPECT_EQ(reg.LastError(), ERROR_REGISTRY_CORRUPT);
      ExpectRaises<ERegistryException>([&] { reg.CreateKey("\\B"); }, message);
      ExpectRaises<ERegistryException>([&] { ini.WriteInteger("Grid", "Width", 1); }, message);
    }
    // The objects are gone by now, so this also shows that ending them did not write anything.
    EXPECT_EQ(ReadBytes(file), c.Text);
  }
}

TEST_F(RegistryTest, KeysBeforeTheDamageStayReadable) {
  const String file = StoreFile();
  // The faulty line is number 6, "x"=garbage. What stands above it is loaded and what stands below
  // is not, so Width and Name can be read while y cannot.
  const String text =
      "Vexor Registry Store 1\n[HKEY_CURRENT_USER\\App]\n\"Width\"=dword:0000002a\n"
      "\"Name\"=\"grid\"\n[HKEY_CURRENT_USER\\App\\Later]\n\"x\"=garbage\n\"y\"=\"never read\"\n";
  WriteBytes(file, text);
  TRegistryIniFile ini("App");
  EXPECT_EQ(ini.ReadInteger("", "Width", 0), 42);
  EXPECT_EQ(ini.ReadString("", "Name", ""), "grid");
  // The key line comes before the damage, so the key exists, although no value of it could be
  // loaded.
  EXPECT_TRUE(ini.RegIniFile()->KeyExists("\\App\\Later"));
  EXPECT_EQ(ini.ReadString("Later", "y", "default"), "default");
  EXPECT_EQ(ini.RegIniFile()->LastError(), ERROR_REGISTRY_CORRUPT);
  ExpectRaises<ERegistryException>([&] { ini.WriteInteger("", "Width", 1); },
                                   Format(SRegStoreDamaged, {file, 6, String("a value of an unknown form")}));
  EXPECT_EQ(ReadBytes(file), text);
  // Once the file is sound again, so is the store.
  WriteBytes(file, "Vexor Registry Store 1\n[HKEY_CURRENT_USER\\App]\n");
  // The same object goes on working: it must notice that the file was replaced, read it again and
  // drop the remembered damage.
  ini.WriteInteger("", "Width", 1);
  EXPECT_EQ(ini.ReadInteger("", "Width", 0), 1);
  EXPECT_EQ(ini.RegIniFile()->LastError(), ERROR_SUCCESS);
}

TEST_F(RegistryTest, EachSaveKeepsTheFileItReplaces) {
  const String file = StoreFile();
  TRegistry reg;
  reg.SetLazyWrite(false);
  ASSERT_TRUE(reg.OpenKey("App", true));
  EXPECT_FALSE(fs::exists(file + ".bak"));  // nothing was replaced yet
  // With LazyWrite off each write is a save of its own, so after each one the backup must equal
  // the file as it was just before.
  const String first = ReadBytes(file);
  reg.WriteInteger("n", 1);
  EXPECT_EQ(ReadBytes(file + ".bak"), first);
  const String second = ReadBytes(file);
  reg.WriteInteger("n", 2);
  EXPECT_EQ(ReadBytes(file + ".bak"), second);
  // A damaged file is neither overwritten nor made the backup, so going back
  // to the last sound file is one rename.
  WriteBytes(file, ReadBytes(file) + "junk\n");
  // The write must be refused before any file is touched. Copying the damaged file over the backup
  // would destroy the last good state.
  EXPECT_THROW(reg.WriteInteger("n", 3), ERegistryException);
  EXPECT_EQ(ReadBytes(file + ".bak"), second);
  fs::rename(file + ".bak", file);
  // The backup dates from before n became 2, so n is 1 again, and the open object sees the renamed
  // file without being reopened.
  EXPECT_EQ(reg.ReadInteger("n"), 1);
  reg.WriteInteger("n", 4);
  EXPECT_EQ(reg.ReadInteger("n"), 4);
}

// Keys nest at most 512 levels: deeper paths are refused, and a store line
// that nests deeper (a million levels once crashed the process when the tree
// was freed or saved) is damage.
TEST_F(RegistryTest, KeysNestAtMost512Levels) {
  // Builds a path of the given depth from levels all named k: path(3) is k\k\k.
  auto path = [](int Levels) {
    String p;
    for (int i = 0; i < Levels; ++i) p += i ? "\\k" : "k";
    return p;
  };
  {
    TRegistry reg;
    EXPECT_TRUE(reg.CreateKey(path(512)));
    EXPECT_FALSE(reg.OpenKey(path(513), true));
    EXPECT_EQ(reg.LastError(), ERROR_INVALID_PARAMETER);
    ExpectRaises<ERegistryException>([&] { reg.CreateKey(path(513)); }, Format(SRegCreateFailed, {path(513)}));
    EXPECT_EQ(reg.LastError(), ERROR_INVALID_PARAMETER);
    ASSERT_TRUE(reg.OpenKey(path(512), false));
    // The limit counts from the root and not from the length of the argument: one short name is
    // refused when the current key is already at level 512.
    EXPECT_FALSE(reg.OpenKey("k", true));  // relative: one level more
    reg.CloseKey();
    // Moving a key must leave what is below it within the limit too.
    ASSERT_TRUE(reg.CreateKey("m"));
    // Below k\k lie 510 more levels. Under m\x\k, itself level 3, the deepest would be level 513
    // and the move is refused. Under mk, level 1, the deepest is 511, so the second move succeeds.
    reg.MoveKey("k\\k", "m\\x\\k", false);
    EXPECT_EQ(reg.LastError(), ERROR_INVALID_PARAMETER);
    // The refused move must not leave behind the levels it would have needed on the way.
    EXPECT_FALSE(reg.KeyExists("m\\x"));
    reg.MoveKey("k\\k", "mk", false);
    EXPECT_TRUE(reg.KeyExists("mk\\" + path(510)));
  }
  AsAnotherProcess();
  {
    TRegistry reg;
    EXPECT_TRUE(reg.KeyExists(path(512)));
  }
  const String file = StoreFile();
  String deep = "Vexor Registry Store 1\n[HKEY_CURRENT_USER\\ok]\n\"v\"=dword:00000001\n[HKEY_CURRENT_USER";
  for (int i = 0; i < 1000000; ++i) deep += "\\a";
  deep += "]\n";
  WriteBytes(file, deep);
  AsAnotherProcess();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("ok", false));
  EXPECT_EQ(reg.ReadInteger("v"), 1);
  EXPECT_EQ(reg.LastError(), ERROR_REGISTRY_CORRUPT);
  // The expected path contains the alias, because the message gives the file under the directory
  // spelling in use.
  ExpectRaises<ERegistryException>([&] { reg.WriteInteger("v", 2); },
                                   Format(SRegStoreDamaged, {FDir + FAlias + "/HKEY_CURRENT_USER.reg", 4,
                                                             String("a key nested deeper than 512 levels")}));
}

TEST_F(RegistryTest, AcceptedVariationsOfTheFormat) {
  const String file = StoreFile();
  // In one file: a byte order mark, CRLF line ends, blanks around lines, a comment, a bracket
  // inside a key name, a blank between hex bytes and capital hex digits. The key appears twice in
  // different case, and the values of both places belong to one key.
  WriteBytes(file,
             "\xEF\xBB\xBF\r\n  Vexor Registry Store 1  \r\n; comment\r\n"
             "[HKEY_CURRENT_USER\\Key With ] Bracket]\r\n"
             "  \"s\"=\"a\"  \r\n"
             "\"b\"=hex:01, 02,ff\r\n"
             "\"d\"=dword:FFFFFFFF\r\n"
             "\"o\"=hex(7):41,00,00,00\r\n"
             "\"dup\"=\"first\"\r\n"
             "\"dup\"=\"second\"\r\n"
             "[hkey_current_user\\key with ] bracket]\r\n"
             "\"more\"=\"m\"\r\n");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Key With ] Bracket", false));
  EXPECT_EQ(reg.ReadString("s"), "a");
  EXPECT_EQ(BinaryOf(reg, "b"), "\x01\x02\xff");
  // dword:FFFFFFFF is all 32 bits set, which is -1 for a signed Integer.
  EXPECT_EQ(reg.ReadInteger("d"), -1);
  EXPECT_EQ(reg.GetDataType("o"), rdUnknown);
  // The type in hex(7) has no data type of its own here, but its bytes are kept. The length 4 is
  // given because the text contains NULs.
  EXPECT_EQ(BinaryOf(reg, "o"), String("A\0\0\0", 4));
  EXPECT_EQ(reg.ReadString("dup"), "second");  // a later line wins
  EXPECT_EQ(reg.ReadString("more"), "m");
}

TEST_F(RegistryTest, MutatedStoresNeverCrash) {
  String valid;
  {
    TRegistry reg;
    // Each write is then saved at once, so the complete file can be read below while the object is
    // still open.
    reg.SetLazyWrite(false);
    ASSERT_TRUE(reg.OpenKey("Fuzz\\Sub", true));
    reg.WriteString("s", "text \"q\" \\ \n");
    reg.WriteInteger("i", 5);
    reg.WriteInt64("q", 6);
    reg.WriteBinaryData("b", "\x01\x02", 2);
    reg.WriteExpandString("e", "%x%");
    reg.WriteString("", "default");
    valid = ReadBytes(StoreFile());
  }
  // A fixed seed produces the same damaged files in each run, so a failure can be repeated.
  std::mt19937 rng(20240229);
  const char alphabet[] = "\"\\[]@=:,\n\r\t x0fgh()";
  int damaged = 0, loaded = 0;
  for (int i = 0; i < 400; ++i) {
    String text = valid;
    const int edits = 1 + static_cast<int>(rng() % 4);
    // An edit can empty the text, for instance by cutting it at position 0. The test in the loop
    // condition then prevents a remainder by zero in the next round.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0:
          // The characters are those with a meaning in the format, which reaches more of the
          // parser's branches than random bytes would. The size less one leaves out the closing
          // NUL.
          text[at] = alphabet[rng() % (sizeof alphabet - 1)];
          break;
        case 1:
          // Near the end fewer characters may be left than asked for; erase then stops at the end
          // of the text.
          text.erase(at, 1 + rng() % 8);
          break;
        case 2:
          text.insert(at, 1, static_cast<char>(rng() % 256));
          break;
        case 3:
          text.resize(at);  // truncated
          break;
      }
    }
    const String dir = FDir + "/m" + IntToStr(i);
    fs::create_directory(dir);
    SetRegistryStoreDirectory(dir);
    WriteBytes(dir + "/HKEY_CURRENT_USER.reg", text);
    // Reads never raise; on a damaged store writes raise its damage.
    TRegistry reg;
    // Opening may fail without any damage, for example when an edit changed the name of the key.
    // Where it succeeds, asking for the size of each value touches all the data that was loaded.
    if (reg.OpenKey("Fuzz\\Sub", false)) {
      TStringList names;
      reg.GetValueNames(&names);
      for (Integer k = 0; k < names.Count(); ++k) reg.GetDataSize(names.Strings(k));
    }
    // The last read decides the group: on a damaged store a change must raise, and here it must be
    // the damage itself and no other error.
    if (reg.LastError() == ERROR_REGISTRY_CORRUPT) {
      ++damaged;
      try {
        reg.CreateKey("\\New");
        ADD_FAILURE() << "a damaged store was changed";
      } catch (const ERegistryException& ex) {
        // The message has to begin with this case's directory, which shows that it speaks of this
        // store and not of an earlier one.
        EXPECT_EQ(ex.Message().rfind("Registry store " + dir, 0), 0u) << ex.Message();
      }
    } else {
      ++loaded;
    }
  }
  // Both counters must have moved. Edits that damage each file, or none of them, would leave one
  // of the two branches untested.
  EXPECT_GT(damaged, 0);
  EXPECT_GT(loaded, 0);
}

// ---------------------------------------------------------------------------
// The INI faces

TEST_F(RegistryTest, RegIniFile) {
  {
    // The constructor opens the key, and the sections of the INI methods are subkeys below it.
    TRegIniFile ini("Software\\Vexor\\Layout");
    EXPECT_EQ(ini.CurrentPath(), "Software\\Vexor\\Layout");
    ini.WriteString("Grid", "Name", "Orders");
    ini.WriteInteger("Grid", "Width", -120);
    ini.WriteBool("Grid", "Visible", true);
    ini.WriteString("Bar", "Caption", "Tools");
    ini.WriteString("", "Version", "2");  // the key itself
    // The empty section stands for the opened key, so the value can be asked for without opening
    // anything else.
    EXPECT_EQ(ini.GetDataType("Version"), rdString);
    EXPECT_EQ(ini.CurrentPath(), "Software\\Vexor\\Layout");  // sections do not move the key
  }
  AsAnotherProcess();
  TRegIniFile ini("Software\\Vexor\\Layout");
  EXPECT_EQ(ini.FileName(), "Software\\Vexor\\Layout");
  EXPECT_EQ(ini.ReadString("grid", "NAME", ""), "Orders");
  EXPECT_EQ(ini.ReadInteger("Grid", "Width", 0), -120);
  EXPECT_TRUE(ini.ReadBool("Grid", "Visible", false));
  EXPECT_EQ(ini.ReadString("Grid", "Missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Missing", "Name", "def"), "def");
  EXPECT_EQ(ini.ReadString("", "Version", ""), "2");
  ASSERT_TRUE(ini.OpenKey("Grid", false));
  EXPECT_EQ(ini.GetDataType("Width"), rdString);  // written as a string, as the class library
  ini.WriteInteger("Dword", 9);                   // a REG_DWORD reads as well
  ASSERT_TRUE(ini.OpenKey("\\Software\\Vexor\\Layout", false));
  // A number stored as REG_DWORD is accepted beside the text form that this class writes itself.
  EXPECT_EQ(ini.ReadInteger("Grid", "Dword", 0), 9);
  TStringList list;
  ini.ReadSections(&list);
  EXPECT_EQ(list.CommaText(), "Bar,Grid");
  ini.ReadSection("Grid", &list);
  EXPECT_EQ(list.CommaText(), "Name,Width,Visible,Dword");
  ini.ReadSectionValues("Grid", &list);
  // Values of either form are listed as text: true was written as 1, and the REG_DWORD appears in
  // decimal.
  EXPECT_EQ(list.CommaText(), "Name=Orders,Width=-120,Visible=1,Dword=9");
  ini.DeleteKey("Grid", "Visible");
  // The value was true, so getting the default false shows that it is gone.
  EXPECT_FALSE(ini.ReadBool("Grid", "Visible", false));
  ini.EraseSection("Bar");
  ini.ReadSections(&list);
  EXPECT_EQ(list.CommaText(), "Grid");
  ini.EraseSection("");  // never the key itself
  EXPECT_TRUE(ini.KeyExists("\\Software\\Vexor\\Layout"));
}

TEST_F(RegistryTest, RegistryIniFileStoresTypedValues) {
  const TDateTime when = EncodeDateTime(2020, 5, 6, 7, 8, 9, 10);
  TBytes bytes = {0, 1, 2, 250, 255};
  {
    TRegistryIniFile ini("Software\\Vexor\\Ini");
    // The calls go through the base class, which checks that code knowing only TCustomIniFile
    // reaches the registry versions.
    TCustomIniFile& base = ini;
    base.WriteString("S", "Str", "text");
    base.WriteInteger("S", "Int", -7);
    base.WriteInt64("S", "Big", MinInt64);
    base.WriteBool("S", "Bool", true);
    base.WriteFloat("S", "Float", 0.1);
    base.WriteDate("S", "Date", when);
    base.WriteTime("S", "Time", when);
    base.WriteDateTime("S", "DateTime", when);
    TBytesStream s(bytes);
    base.WriteBinaryStream("S", "Bin", &s);
    base.UpdateFile();
  }
  AsAnotherProcess();
  TRegistryIniFile ini("Software\\Vexor\\Ini");
  TCustomIniFile& base = ini;
  EXPECT_EQ(base.ReadString("S", "Str", ""), "text");
  EXPECT_EQ(base.ReadInteger("S", "Int", 0), -7);
  EXPECT_EQ(base.ReadInt64("S", "Big", 0), MinInt64);
  EXPECT_TRUE(base.ReadBool("S", "Bool", false));
  EXPECT_EQ(base.ReadFloat("S", "Float", 0), 0.1);
  // The expected value is the whole of "when" for the date and for the time alike: neither write
  // cuts off the other part.
  EXPECT_EQ(base.ReadDate("S", "Date", 0), when);
  EXPECT_EQ(base.ReadTime("S", "Time", 0), when);
  EXPECT_EQ(base.ReadDateTime("S", "DateTime", 0), when);
  TMemoryStream m;
  EXPECT_EQ(base.ReadBinaryStream("S", "Bin", &m), 5);
  EXPECT_EQ(String(static_cast<const char*>(m.Memory()), 5), String(bytes.begin(), bytes.end()));
  // A plain TRegistry on the same section key shows how the values are really stored: integers and
  // booleans as REG_DWORD, floats and streams as binary data, not as the text that TRegIniFile
  // writes.
  TRegistry raw;
  ASSERT_TRUE(raw.OpenKey("Software\\Vexor\\Ini\\S", false));
  EXPECT_EQ(raw.GetDataType("Int"), rdInteger);
  EXPECT_EQ(raw.GetDataType("Bool"), rdInteger);
  EXPECT_EQ(raw.GetDataType("Float"), rdBinary);
  EXPECT_EQ(raw.GetDataType("Bin"), rdBinary);

  // Values written as INI text read as their types too.
  base.WriteString("Text", "Int", "0x10");
  base.WriteString("Text", "Float", "2.5");
  base.WriteString("Text", "Bool", "True");
  base.WriteString("Text", "Date", "2024-01-02");
  base.WriteString("Text", "Bin", "CAFE");
  EXPECT_EQ(base.ReadInteger("Text", "Int", 0), 16);
  EXPECT_EQ(base.ReadFloat("Text", "Float", 0), 2.5);
  EXPECT_TRUE(base.ReadBool("Text", "Bool", false));
  EXPECT_EQ(base.ReadDate("Text", "Date", 0), EncodeDate(2024, 1, 2));
  TMemoryStream hex;
  // Text is taken as hex digits, two for each byte, so CAFE gives 2 bytes.
  EXPECT_EQ(base.ReadBinaryStream("Text", "Bin", &hex), 2);
  // The conversion works in one direction only: typed reads accept text, but a text read of a
  // stored integer raises, as does an integer read of binary data.
  ExpectRaises<ERegistryException>([&] { base.ReadString("S", "Int", ""); }, Format(SInvalidRegType, {String("Int")}));
  ExpectRaises<ERegistryException>([&] { base.ReadInteger("S", "Bin", 0); }, Format(SInvalidRegType, {String("Bin")}));

  TStringList list;
  base.ReadSections(&list);
  EXPECT_EQ(list.CommaText(), "S,Text");
  base.WriteString("S\\Deeper\\Deepest", "x", "1");
  // Lists only the direct subsections by default. With true it goes all the way down and gives
  // paths relative to the section.
  base.ReadSubSections("S", &list);
  EXPECT_EQ(list.CommaText(), "Deeper");
  base.ReadSubSections("S", &list, true);
  EXPECT_EQ(list.CommaText(), "Deeper,Deeper\\Deepest");
  EXPECT_TRUE(base.SectionExists("Text"));
  EXPECT_TRUE(base.ValueExists("text", "FLOAT"));
  base.DeleteKey("Text", "Float");
  EXPECT_FALSE(base.ValueExists("Text", "Float"));
  base.EraseSection("Text");
  EXPECT_FALSE(base.SectionExists("Text"));
  // The section was erased, so its former value 16 must not come back and the default is returned.
  EXPECT_EQ(base.ReadInteger("Text", "Int", 3), 3);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// A section written as a whole: erased first when asked, then every value,
// and without LazyWrite saved in one save that leaves the file as it was
// when it fails; with LazyWrite the values wait for CloseKey as any others.
TEST_F(RegistryTest, AWholeSectionIsWrittenInOneSave) {
  {
    TRegIniFile ini("Software\\Whole");
    // Not among the values written below, so it survives unless the section is really erased
    // first.
    ini.WriteString("S", "gone", "1");
  }
  // The pair with the empty name sets the default value of the section's key.
  const std::vector<std::pair<String, String>> values = {{"a", "1"}, {"b", "2"}, {"", "default"}};
  Integer saves = 0;
  // The hook runs for each save, which lets the test count them.
  SetStoreSaveHook([&saves](const String&) { ++saves; });
  {
    TRegIniFile ini("Software\\Whole");
    ini.SetLazyWrite(false);
    ini.WriteSectionStrings("S", values, true);
    // Erasing and three writes with LazyWrite off would normally save several times. The count of
    // 1 shows that they are gathered into one save, and the next line that LazyWrite is off again
    // afterwards.
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(ini.LazyWrite());
    EXPECT_EQ(ini.ReadString("S", "gone", "missing"), "missing");
    EXPECT_EQ(ini.ReadString("S", "b", ""), "2");
    EXPECT_EQ(ini.ReadString("S", "", ""), "default");
  }
  // The end of the object must add no save, since nothing was left pending.
  EXPECT_EQ(saves, 1);
  const String before = ReadBytes(StoreFile());
  SetStoreSaveHook([](const String&) { throw EWriteError(SWriteError); });
  {
    TRegIniFile ini("Software\\Whole");
    ini.SetLazyWrite(false);
    // This time nothing is erased first. The error names the file, as at CloseKey, because the
    // save covers all the values and not one of them.
    ExpectRaises<ERegistryException>([&] { ini.WriteSectionStrings("S", {{"a", "9"}, {"c", "3"}}, false); },
                                     Format(SIniFileWriteError, {StoreFile()}));
    EXPECT_EQ(ReadBytes(StoreFile()), before);
  }
  SetStoreSaveHook(nullptr);
  // The failing hook has to be gone before counting starts again, and the count starts from zero
  // because the first part already left it at 1.
  saves = 0;
  SetStoreSaveHook([&saves](const String&) { ++saves; });
  TRegIniFile lazy("Software\\Whole");
  lazy.WriteSectionStrings("T", values, false);
  // LazyWrite is on by default, so the whole section waits and goes out in the one save that
  // CloseKey makes.
  EXPECT_EQ(saves, 0);
  lazy.CloseKey();
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace vx
