/*
 * Exercises the stream classes and atomic file saving against exact bytes, sizes, positions and
 * error messages. One parameterised fixture runs a shared set of rules on four kinds of stream,
 * each made afresh by a factory for each test; plain tests then cover what differs between memory,
 * string, file and handle streams. Small helpers write and read files through the standard
 * library, so results on disk are checked by a second route. Tests that touch files work in a
 * temporary directory of their own, and listing that directory shows whether a save left anything
 * behind. A few tests change state of the whole process, such as the current directory or a
 * resource limit, and have to put it back before they end.
 */
#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal. It returns a pointer into that array, which FPath copies before
    // the array goes out of scope.
    char tmpl[] = "/tmp/vx_streams_XXXXXX";
    FPath = ::mkdtemp(tmpl);
  }
  ~TempDir() {
    // With an error_code, remove_all reports a failed removal there. The throwing overload could
    // end the process, since an exception leaving a destructor calls terminate.
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  String File(const String& Name) const { return FPath + "/" + Name; }
  const String& Path() const { return FPath; }

 private:
  String FPath;
};

// Reads through the standard library, independently of the streams under test. A file that cannot
// be opened reads as an empty string, so a comparison with "" does not tell a missing file from an
// empty one.
String ReadFile(const String& Name) {
  std::ifstream f(Name, std::ios::binary);
  return String(std::istreambuf_iterator<char>(f), {});
}

// The stream is flushed and closed on return, so the data is on hand for whatever opens the file
// next.
void WriteFile(const String& Name, const String& Data) {
  std::ofstream f(Name, std::ios::binary | std::ios::trunc);
  f << Data;
}

// Rewinds first, so the result does not depend on the current position, and leaves the position at
// the end. ReadBuffer raises if the stream delivers fewer bytes than Size() claims, so a short
// result cannot pass unnoticed.
String ReadAll(TStream& S) {
  S.SetPosition(0);
  String r(static_cast<std::size_t>(S.Size()), '\0');
  S.ReadBuffer(r.data(), static_cast<Int64>(r.size()));
  return r;
}

// Writes at the current position, overwriting what is there, and adds no terminator. To append,
// seek to the end first.
void WriteText(TStream& S, const String& Text) { S.WriteBuffer(Text.data(), static_cast<Int64>(Text.size())); }

// ---------------------------------------------------------------------------
// Semantics every writable, seekable stream shares.

struct StreamKind {
  // Becomes part of the test name, so it must be unique within the table and hold only characters
  // that GoogleTest accepts in names.
  const char* Name;
  // Takes the test's directory because the file kind needs somewhere to put its file; the
  // in-memory kinds ignore it.
  std::function<std::unique_ptr<TStream>(const TempDir&)> Make;
};

// A kind added here goes through all the StreamSemantics tests. It has to start out empty,
// writable and seekable, since the tests write to it straight away and the first one expects size
// 0.
const StreamKind StreamKinds[] = {
    {"Memory", [](const TempDir&) { return std::make_unique<TMemoryStream>(); }},
    {"Bytes", [](const TempDir&) { return std::make_unique<TBytesStream>(); }},
    {"String", [](const TempDir&) { return std::make_unique<TStringStream>(); }},
    {"File", [](const TempDir& D) { return std::make_unique<TFileStream>(D.File("s.bin"), fmCreate); }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StreamKind. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const StreamKind& K, std::ostream* Os) { *Os << K.Name; }

class StreamSemantics : public ::testing::TestWithParam<StreamKind> {
 protected:
  // Must stay declared before S. Members are initialised in this order and destroyed in reverse,
  // so the directory exists when the factory creates a file in it and is removed after the stream
  // is gone.
  TempDir Dir;
  std::unique_ptr<TStream> S = GetParam().Make(Dir);
};

TEST_P(StreamSemantics, WriteMovesPositionAndGrowsSize) {
  EXPECT_EQ(S->Size(), 0);
  EXPECT_EQ(S->Write("hello", 5), 5);
  EXPECT_EQ(S->Position(), 5);
  EXPECT_EQ(S->Size(), 5);
  S->SetPosition(1);
  // Overwriting inside the contents changes bytes 1 and 2 and leaves the size at 5; only writing
  // beyond the end makes a stream grow.
  EXPECT_EQ(S->Write("EL", 2), 2);
  EXPECT_EQ(S->Size(), 5);
  EXPECT_EQ(ReadAll(*S), "hELlo");
}

TEST_P(StreamSemantics, SeekTable) {
  WriteText(*S, "0123456789");
  struct Case {
    Int64 Start;
    TSeekOrigin Origin;
    Int64 Offset;
    Int64 Expected;
  };
  const Case cases[] = {
      {0, soBeginning, 3, 3},  {3, soCurrent, 2, 5},    {9, soCurrent, -9, 0},
      {0, soEnd, -4, 6},       {0, soEnd, 0, 10},       {0, soEnd, 5, 15},  // past the end is allowed
      {4, soCurrent, 0, 4},    {0, soBeginning, 10, 10},
  };
  for (const Case& c : cases) {
    // Each row sets its own start, so the rows do not depend on each other. The start matters for
    // soCurrent, where 9 - 9 gives 0; the soEnd rows count from size 10, so -4 gives 6 and 5 gives
    // 15.
    S->SetPosition(c.Start);
    EXPECT_EQ(S->Seek(c.Offset, c.Origin), c.Expected) << c.Start << " " << c.Offset;
    EXPECT_EQ(S->Position(), c.Expected);
  }
  EXPECT_EQ(S->Size(), 10) << "seeking does not change the size";
}

TEST_P(StreamSemantics, SeekBeforeBeginningRaisesAndKeepsPosition) {
  WriteText(*S, "0123456789");
  struct Case {
    TSeekOrigin Origin;
    Int64 Offset;
  };
  // Each row lands exactly one byte before the beginning: 0 - 1, 4 - 5 and 10 - 11 all give -1.
  // The position of 4 set before each attempt has to survive the refusal.
  const Case cases[] = {{soBeginning, -1}, {soCurrent, -5}, {soEnd, -11}};
  for (const Case& c : cases) {
    S->SetPosition(4);
    ExpectRaises<EArgumentOutOfRangeException>([&] { S->Seek(c.Offset, c.Origin); },
                                              "Argument out of range");
    EXPECT_EQ(S->Position(), 4);
  }
}

TEST_P(StreamSemantics, ReadsStopAtTheEnd) {
  WriteText(*S, "abcdef");
  struct Case {
    Int64 Position;
    Int64 Count;
    String Expected;
  };
  // The contents are six bytes, so reading 10 from position 4 gives the two that are left. At the
  // end, past the end, or with a zero or negative count the result is 0 bytes and no exception.
  const Case cases[] = {
      {0, 3, "abc"}, {4, 10, "ef"}, {6, 1, ""}, {9, 2, ""}, {2, 0, ""}, {2, -1, ""},
  };
  for (const Case& c : cases) {
    S->SetPosition(c.Position);
    char buf[16] = {};
    Int64 n = S->Read(buf, c.Count);
    EXPECT_EQ(String(buf, static_cast<std::size_t>(n)), c.Expected) << c.Position;
    // The position moves by the bytes delivered, not by the count asked for. From position 9, past
    // the end, it stays at 9 and is not pulled back to the size.
    EXPECT_EQ(S->Position(), c.Position + n);
  }
}

TEST_P(StreamSemantics, WritePastTheEndFillsTheGapWithZeros) {
  // The truncated bytes must not come back in the gap.
  WriteText(*S, "abXYZWV");
  S->SetSize(2);
  // The size is 2 here, so the position becomes 5. Writing two bytes there gives size 7, with
  // bytes 2 to 4 as the gap where X, Y and Z used to be.
  S->Seek(3, soEnd);
  WriteText(*S, "cd");
  EXPECT_EQ(S->Size(), 7);
  // The length is given because a string built from the bare literal would stop at the first zero
  // byte.
  EXPECT_EQ(ReadAll(*S), String("ab\0\0\0cd", 7));
}

TEST_P(StreamSemantics, ShortReadBufferRaisesReadError) {
  WriteText(*S, "abc");
  // Two bytes remain from here and five are asked for. Read would return 2 in this case, while
  // ReadBuffer treats anything short of the full count as an error.
  S->SetPosition(1);
  char buf[8];
  ExpectRaises<EReadError>([&] { S->ReadBuffer(buf, 5); }, "Stream read error");
  S->SetPosition(0);
  EXPECT_NO_THROW(S->ReadBuffer(buf, 0));
}

TEST_P(StreamSemantics, FixedSizeValuesRoundTrip) {
  const Integer i = -123456;
  const double d = 3.25;
  const Word w = 0xBEEF;
  EXPECT_EQ(S->WriteData(i), 4);
  S->WriteBufferData(d);
  S->WriteBufferData(w);
  // 4 bytes for the Integer, 8 for the double and 2 for the Word, with no padding or type marks
  // between them.
  EXPECT_EQ(S->Size(), 14);
  S->SetPosition(0);
  Integer i2 = 0;
  double d2 = 0;
  Word w2 = 0;
  EXPECT_EQ(S->ReadData(i2), 4);
  S->ReadBufferData(d2);
  S->ReadBufferData(w2);
  EXPECT_EQ(i2, i);
  EXPECT_EQ(d2, d);
  EXPECT_EQ(w2, w);
  Int64 more = 0;
  // At the end the two forms part ways: ReadData returns the number of bytes it got, here 0, and
  // ReadBufferData raises.
  EXPECT_EQ(S->ReadData(more), 0);
  ExpectRaises<EReadError>([&] { S->ReadBufferData(more); }, "Stream read error");
}

TEST_P(StreamSemantics, ByteArrayFormsCheckTheirRange) {
  TBytes data = {1, 2, 3, 4, 5};
  // The first number is an offset into the array, not into the stream: elements 1 to 3, the values
  // 2, 3 and 4, go to the stream's start. The read below puts them at elements 2 to 4 and leaves
  // the first two untouched.
  EXPECT_EQ(S->Write(data, 1, 3), 3);
  S->SetPosition(0);
  TBytes back(5, 0);
  EXPECT_EQ(S->Read(back, 2, 3), 3);
  EXPECT_EQ(back, (TBytes{0, 0, 2, 3, 4}));

  struct Case {
    Int64 Offset;
    Int64 Count;
  };
  // Both arrays have five elements. Offset 5 with one byte reaches past the end, and offset 6 is
  // refused even with a count of 0, because the offset itself lies outside the array.
  const Case bad[] = {{-1, 1}, {0, 6}, {5, 1}, {6, 0}, {2, -1}};
  for (const Case& c : bad) {
    S->SetPosition(0);
    ExpectRaises<EArgumentOutOfRangeException>([&] { S->Read(back, c.Offset, c.Count); },
                                              "Argument out of range");
    ExpectRaises<EArgumentOutOfRangeException>([&] { S->Write(data, c.Offset, c.Count); },
                                              "Argument out of range");
    EXPECT_EQ(S->Size(), 3) << "a refused write writes nothing";
  }
}

TEST_P(StreamSemantics, SetSizeTruncatesAndExtendsWithZeros) {
  WriteText(*S, "abcdef");
  S->SetSize(3);
  EXPECT_EQ(S->Size(), 3);
  EXPECT_EQ(ReadAll(*S), "abc");
  S->SetSize(5);
  // The two added bytes have to be zeros and not the "de" that stood there before the stream was
  // cut to 3.
  EXPECT_EQ(ReadAll(*S), String("abc\0\0", 5));
  ExpectRaises<EArgumentOutOfRangeException>([&] { S->SetSize(-1); }, "Argument out of range");
  EXPECT_EQ(S->Size(), 5);
}

TEST_P(StreamSemantics, CopyFrom) {
  TMemoryStream src;
  WriteText(src, "0123456789");
  struct Case {
    Int64 SourcePosition;
    Int64 Count;
    Int64 Copied;
    String Expected;
    Int64 SourceAfter;
  };
  // A count of 0 or less rewinds the source and copies it whole, whatever its position. A positive
  // count copies from where the source stands: 3 bytes from position 2 give "234" and leave it at
  // 5.
  const Case cases[] = {
      {4, 0, 10, "0123456789", 10},  // 0: everything, from the source's beginning
      {7, -1, 10, "0123456789", 10},
      {2, 3, 3, "234", 5},
      {0, 10, 10, "0123456789", 10},
  };
  for (const Case& c : cases) {
    // Empties the target for each row; otherwise a short copy such as "234" would leave the tail
    // of the longer one before it.
    S->SetSize(0);
    S->SetPosition(0);
    src.SetPosition(c.SourcePosition);
    EXPECT_EQ(S->CopyFrom(&src, c.Count), c.Copied);
    EXPECT_EQ(ReadAll(*S), c.Expected);
    EXPECT_EQ(src.Position(), c.SourceAfter);
  }
  // Two bytes remain from position 8, so a request for five cannot be met and raises instead of
  // returning a smaller count.
  src.SetPosition(8);
  ExpectRaises<EReadError>([&] { S->CopyFrom(&src, 5); }, "Stream read error");
  ExpectRaises<EArgumentNilException>([&] { S->CopyFrom(nullptr, 1); }, "Parameter Source cannot be nil");
}

TEST_P(StreamSemantics, CopyFromLargeSourceInChunks) {
  // Larger than any one chunk, and not a multiple of it.
  const std::size_t n = 3 * 65536 + 123;
  String data(n, '\0');
  for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<char>((i * 7919) >> 3);
  TStringStream src(TBytes(data.begin(), data.end()));
  // The count of 0 asks for the whole source, which is 3 * 65536 + 123 = 196731 bytes.
  EXPECT_EQ(S->CopyFrom(&src, 0), static_cast<Int64>(n));
  EXPECT_EQ(ReadAll(*S), data);
}

// The generator puts the kind's name in place of an index, giving names such as
// Streams/StreamSemantics.SeekTable/Memory.
INSTANTIATE_TEST_SUITE_P(Streams, StreamSemantics, ::testing::ValuesIn(StreamKinds),
                         [](const auto& Info) { return String(Info.param.Name); });

// ---------------------------------------------------------------------------
// Memory streams

TEST(MemoryStream, CapacityGrowsInSteps) {
  struct Case {
    std::vector<Int64> Writes;
    Int64 Capacity;
  };
  // The capacity is the size rounded up to a multiple of 8192; it does not double. 8192 bytes fit
  // exactly, one more takes a second step, and 100000 needs 13 steps, 106496. Splitting the
  // writes, as in 4000 + 4193, ends at the same capacity as one write of the total.
  const Case cases[] = {
      {{1}, 8192},
      {{8192}, 8192},
      {{8193}, 16384},
      {{4000, 4192}, 8192},
      {{4000, 4193}, 16384},
      {{100000}, 106496},
  };
  for (const Case& c : cases) {
    TMemoryStream m;
    Int64 total = 0;
    for (Int64 n : c.Writes) {
      String chunk(static_cast<std::size_t>(n), 'x');
      WriteText(m, chunk);
      total += n;
    }
    EXPECT_EQ(m.Capacity(), c.Capacity) << total;
    EXPECT_EQ(m.Size(), total);
  }
}

TEST(MemoryStream, SetSizeKeepsPositionUnlessPastTheEnd) {
  struct Case {
    Int64 Position;
    Int64 NewSize;
    Int64 Expected;
  };
  // Only a position beyond the new size is moved, and then to the new end: 8 becomes 5 when the
  // size becomes 5, while 3 stays 3 when the stream grows to 20. File streams behave differently;
  // see SetSizeMovesThePositionToTheNewSize.
  const Case cases[] = {{2, 5, 2}, {8, 5, 5}, {5, 5, 5}, {3, 20, 3}, {9, 0, 0}};
  for (const Case& c : cases) {
    TMemoryStream m;
    WriteText(m, "0123456789");
    m.SetPosition(c.Position);
    m.SetSize(c.NewSize);
    EXPECT_EQ(m.Position(), c.Expected) << c.Position << " -> " << c.NewSize;
  }
}

TEST(MemoryStream, ClearFreesTheBlock) {
  TMemoryStream m;
  WriteText(m, "data");
  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Position(), 0);
  EXPECT_EQ(m.Capacity(), 0);
  EXPECT_EQ(m.Memory(), nullptr);
  // A cleared stream stays usable: the next write allocates a new block.
  WriteText(m, "again");
  EXPECT_EQ(ReadAll(m), "again");
}

// Grows in steps of its own, as a derived class of the library does.
class TFixedStepStream : public TMemoryStream {
 public:
  // Counts the calls of Realloc, so a test can tell a write that fitted the block from one that
  // had to grow it.
  int Calls = 0;

 protected:
  // NewCapacity goes in as the capacity needed and comes out as the capacity granted, so it has to
  // match the size of the returned block. 150 becomes (150 + 99) / 100 * 100 = 200.
  void* Realloc(Int64& NewCapacity) override {
    ++Calls;
    if (NewCapacity > 0) NewCapacity = (NewCapacity + 99) / 100 * 100;
    // FCapacity still holds the old capacity at this point. If rounding leads back to it, the
    // present block is large enough and is returned as it is.
    if (NewCapacity == FCapacity) return Memory();
    // Zero means release the block. It is handled apart because what realloc does with a size of 0
    // depends on the C library.
    if (NewCapacity == 0) {
      std::free(Memory());
      return nullptr;
    }
    return std::realloc(Memory(), static_cast<std::size_t>(NewCapacity));
  }
};

TEST(MemoryStream, GrowthGoesThroughRealloc) {
  TFixedStepStream m;
  WriteText(m, String(150, 'a'));
  EXPECT_EQ(m.Capacity(), 200);
  WriteText(m, String(40, 'b'));
  EXPECT_EQ(m.Capacity(), 200);
  // 150 + 40 = 190 bytes still fit in the 200 granted at first, so the second write must not call
  // Realloc. The next 20 bytes make 210 and raise the capacity to 300.
  EXPECT_EQ(m.Calls, 1);
  WriteText(m, String(20, 'c'));
  EXPECT_EQ(m.Capacity(), 300);
  EXPECT_EQ(ReadAll(m), String(150, 'a') + String(40, 'b') + String(20, 'c'));
}

// A source that gives out fewer bytes than its size claims.
class TShortStream : public TMemoryStream {
 public:
  // The size is overstated by 10 while reads still end at the real data: with "xyz" inside, the
  // stream claims 13 bytes and delivers 3.
  Int64 Size() override { return TMemoryStream::Size() + 10; }
};

TEST(MemoryStream, LoadFromStreamReplacesContents) {
  TMemoryStream m;
  WriteText(m, "old contents");
  m.SetPosition(2);
  TStringStream src("new");
  // The source stands past its first byte, yet the whole of "new" is expected: loading starts from
  // the beginning of the source.
  src.SetPosition(1);
  m.LoadFromStream(&src);
  EXPECT_EQ(ReadAll(m), "new");

  TShortStream bad;
  WriteText(bad, "xyz");
  ExpectRaises<EReadError>([&] { m.LoadFromStream(&bad); }, "Stream read error");
  EXPECT_EQ(ReadAll(m), "new") << "a failed load keeps the contents";

  // Loading a stream from itself must leave the contents as they are, although source and target
  // share one block.
  m.LoadFromStream(&m);
  EXPECT_EQ(ReadAll(m), "new");
  ExpectRaises<EArgumentNilException>([&] { m.LoadFromStream(nullptr); }, "Parameter Stream cannot be nil");
}

TEST(MemoryStream, FileRoundTrip) {
  TempDir d;
  TMemoryStream m;
  // The length is explicit because the data holds a zero byte, where a string built from the bare
  // literal would stop. The 21 bytes take in the literal's own terminating zero too.
  const String data("line 1\nbinary \0\xff end", 21);
  WriteText(m, data);
  m.SaveToFile(d.File("m.bin"));
  EXPECT_EQ(ReadFile(d.File("m.bin")), data);

  TMemoryStream back;
  back.LoadFromFile(d.File("m.bin"));
  EXPECT_EQ(ReadAll(back), data);
  ExpectRaises<EFOpenError>([&] { back.LoadFromFile(d.File("missing.bin")); },
                           "Cannot open file \"" + d.File("missing.bin") + "\". No such file or directory");
  EXPECT_EQ(ReadAll(back), data);
}

TEST(BytesStream, BytesHoldTheCapacity) {
  TBytesStream b(TBytes{1, 2, 3});
  EXPECT_EQ(b.Size(), 3);
  EXPECT_EQ(b.Bytes(), (TBytes{1, 2, 3}));
  b.Seek(0, soEnd);
  // The array handed to the constructor has room for just its three bytes, so this fourth one
  // makes the block grow to the 8192 step.
  b.WriteBufferData(Byte(4));
  EXPECT_EQ(b.Size(), 4);
  // Stops the test on a mismatch, since the next check reads the first four elements. After growth
  // Size() tells how many bytes are contents; the length of Bytes() does not.
  ASSERT_EQ(b.Bytes().size(), 8192u) << "as in the class library, Bytes is the whole block";
  EXPECT_EQ(TBytes(b.Bytes().begin(), b.Bytes().begin() + 4), (TBytes{1, 2, 3, 4}));
  EXPECT_EQ(b.Memory(), b.Bytes().data());
}

// ---------------------------------------------------------------------------
// String streams

TEST(StringStream, EncodesWithItsEncoding) {
  struct Case {
    const char* Name;
    TEncoding* Encoding;
    String Text;
    TBytes Bytes;
  };
  // The hex escapes are the UTF-8 form of the text, and the last column holds the bytes expected
  // in memory. "\x9f" and "e" are separate literals because e is a hex digit and would be read as
  // part of the escape. UTF-16 puts the low byte first, so U+00FC is stored as FC 00.
  const Case cases[] = {
      {"default UTF-8", nullptr, "Gr\xc3\xbc\xc3\x9f" "e", {'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F, 'e'}},
      {"UTF-8", TEncoding::UTF8(), "\xe2\x82\xac", {0xE2, 0x82, 0xAC}},
      {"UTF-16", TEncoding::Unicode(), "A\xc3\xbc", {'A', 0, 0xFC, 0}},
      {"ANSI", TEncoding::ANSI(), "\xc3\xbc\xe2\x82\xac", {0xFC, 0x80}},
      {"empty", nullptr, "", {}},
  };
  for (const Case& c : cases) {
    TStringStream s(c.Text, c.Encoding);
    EXPECT_EQ(TBytes(static_cast<const Byte*>(s.Memory()), static_cast<const Byte*>(s.Memory()) + s.Size()),
              c.Bytes)
        << c.Name;
    EXPECT_EQ(s.DataString(), c.Text) << c.Name;
    // Compares pointers, not names: a null encoding selects the very object that TEncoding::UTF8()
    // returns.
    EXPECT_EQ(s.Encoding(), c.Encoding ? c.Encoding : TEncoding::UTF8()) << c.Name;
    // A stream built from text starts at its beginning, so a write without a seek overwrites the
    // text instead of adding to it.
    EXPECT_EQ(s.Position(), 0) << c.Name;
  }
}

TEST(StringStream, ReadAndWriteStrings) {
  TStringStream s("abcdef");
  struct Case {
    Int64 Position;
    Int64 Count;
    String Expected;
    Int64 After;
  };
  const Case cases[] = {
      {0, 2, "ab", 2}, {4, 10, "ef", 6}, {6, 3, "", 6}, {9, 3, "", 9}, {1, 0, "", 1}, {1, -2, "", 1},
  };
  for (const Case& c : cases) {
    s.SetPosition(c.Position);
    EXPECT_EQ(s.ReadString(c.Count), c.Expected) << c.Position;
    EXPECT_EQ(s.Position(), c.After);
  }
  s.SetPosition(2);
  // Overwrites the two bytes "cd" at position 2, leaving "ef" behind them, so the size stays at 6.
  s.WriteString("\xc3\xa4");  // two bytes in UTF-8
  EXPECT_EQ(s.DataString(), "ab\xc3\xa4" "ef");
  s.Seek(0, soEnd);
  s.WriteString("!");
  EXPECT_EQ(s.DataString(), "ab\xc3\xa4" "ef!");

  TStringStream u(String(), TEncoding::Unicode());
  u.WriteString("hi");
  EXPECT_EQ(u.Size(), 4) << "no byte-order mark";
  u.SetPosition(0);
  // The count is in bytes, not characters: two bytes of UTF-16 are the one character "h".
  EXPECT_EQ(u.ReadString(2), "h");
}

// ---------------------------------------------------------------------------
// Files

TEST(FileStream, OpenModes) {
  TempDir d;
  const String name = d.File("f.txt");
  {
    // The inner block destroys this exclusive stream before the loop opens the same file again.
    TFileStream f(name, fmCreate | fmShareExclusive);
    EXPECT_EQ(f.FileName(), name);
    WriteText(f, "created");
  }
  struct Case {
    Word Mode;
    bool CanRead;
    bool CanWrite;
  };
  const Case cases[] = {
      {fmOpenRead, true, false},
      {fmOpenRead | fmShareDenyWrite, true, false},
      {fmOpenWrite | fmShareDenyNone, false, true},
      {fmOpenReadWrite | fmShareDenyRead, true, true},
      {fmOpenReadWrite | fmShareCompat, true, true},
  };
  for (const Case& c : cases) {
    TFileStream f(name, c.Mode);
    EXPECT_EQ(f.Size(), 7) << c.Mode;
    char buf[8];
    // Reading from a stream opened for writing only gives a count other than 3 and must not raise.
    // The same goes for the write below on a stream opened for reading.
    EXPECT_EQ(f.Read(buf, 3) == 3, c.CanRead) << c.Mode;
    // Where the read worked it moved the position to 3; the write has to hit the first byte.
    f.SetPosition(0);
    // Replaces the "c" of "created" with a byte of its own, so the size of 7 holds for each later
    // mode.
    EXPECT_EQ(f.Write("C", 1) == 1, c.CanWrite) << c.Mode;
  }
  EXPECT_EQ(ReadFile(name), "Created");
  {
    TFileStream f(name, fmCreate);
    EXPECT_EQ(f.Size(), 0) << "fmCreate truncates";
  }
}

TEST(FileStream, ErrorsNameTheFileAndTheReason) {
  TempDir d;
  WriteFile(d.File("exists.txt"), "x");
  ::mkdir(d.File("dir").c_str(), 0755);
  struct Case {
    const char* What;
    String Name;
    Word Mode;
    // Picks the expected exception and wording: EFCreateError with "Cannot create file", or
    // EFOpenError with "Cannot open file".
    bool Create;
    String Reason;
  };
  const Case cases[] = {
      {"missing file", d.File("missing.txt"), fmOpenRead, false, "No such file or directory"},
      {"missing folder", d.File("no/such.txt"), fmCreate, true, "No such file or directory"},
      {"directory", d.File("dir"), fmOpenRead, false, "Is a directory"},
      {"create over directory", d.File("dir"), fmCreate, true, "Is a directory"},
      {"exclusive create", d.File("exists.txt"), fmCreate | fmExclusive, true, "File exists"},
      {"bad access mode", d.File("exists.txt"), 3, false, "Invalid argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Create)
      ExpectRaises<EFCreateError>([&] { TFileStream f(c.Name, c.Mode); },
                                 "Cannot create file \"" + c.Name + "\". " + c.Reason);
    else
      ExpectRaises<EFOpenError>([&] { TFileStream f(c.Name, c.Mode); },
                               "Cannot open file \"" + c.Name + "\". " + c.Reason);
  }
  // The refused attempts, the exclusive create among them, must not have truncated the file.
  EXPECT_EQ(ReadFile(d.File("exists.txt")), "x");
}

TEST(FileStream, RelativeNamesAreExpandedInMessages) {
  TempDir d;
  // The current directory belongs to the whole process, so it is put back below, before the
  // temporary directory is removed.
  const fs::path old = fs::current_path();
  fs::current_path(d.Path());
  // The message shows the full path with "sub/.." folded away. No folder "sub" exists here, so the
  // name is worked out from its text alone.
  ExpectRaises<EFOpenError>([&] { TFileStream f("sub/../nothing.txt", fmOpenRead); },
                           "Cannot open file \"" + d.File("nothing.txt") + "\". No such file or directory");
  fs::current_path(old);
}

TEST(FileStream, SetSizeMovesThePositionToTheNewSize) {
  TempDir d;
  TFileStream f(d.File("s.bin"), fmCreate);
  WriteText(f, "0123456789");
  f.SetPosition(2);
  // The position moves to 6 although 2 lies within the new size; a memory stream would keep 2.
  f.SetSize(6);
  EXPECT_EQ(f.Position(), 6);
  EXPECT_EQ(f.Size(), 6);
}

TEST(HandleStream, PipeIsNotSeekable) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    THandleStream w(fds[1]);
    THandleStream r(fds[0]);
    EXPECT_EQ(w.Handle(), fds[1]);
    // Writing before reading in a single thread works because four bytes fit in the pipe's buffer;
    // a text larger than the buffer would block here for good.
    WriteText(w, "ping");
    char buf[4];
    r.ReadBuffer(buf, 4);
    EXPECT_EQ(String(buf, 4), "ping");
    try {
      // Moving by 0 from the current position merely asks where the stream stands, and even that
      // must raise on a pipe.
      r.Seek(0, soCurrent);
      ADD_FAILURE() << "a pipe seeks";
    } catch (const EOSError& e) {
      // 29 is ESPIPE on Linux, and the text after the line break is the system's own wording for
      // it.
      EXPECT_EQ(e.Message(), "System Error.  Code: 29.\nIllegal seek");
    }
  }
  // THandleStream does not own its descriptor.
  EXPECT_EQ(::close(fds[0]), 0);
  EXPECT_EQ(::close(fds[1]), 0);
}

// ---------------------------------------------------------------------------
// Atomic saving

std::vector<String> FilesIn(const String& Dir) {
  std::vector<String> r;
  for (const auto& e : fs::directory_iterator(Dir)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

TEST(AtomicSave, CreatesAndReplaces) {
  TempDir d;
  const String name = d.File("store.ini");
  SaveFileAtomically(name, "first");
  EXPECT_EQ(ReadFile(name), "first");
  SaveFileAtomically(name, "second, longer");
  EXPECT_EQ(ReadFile(name), "second, longer");
  // Going from longer contents to none shows that the old file's tail does not survive a shorter
  // save.
  SaveFileAtomically(name, "");
  EXPECT_EQ(ReadFile(name), "");
  EXPECT_EQ(FilesIn(d.Path()), std::vector<String>{"store.ini"}) << "no temporary file is left";
}

TEST(AtomicSave, KeepsPermissionsAndLinks) {
  TempDir d;
  const String name = d.File("data.txt");
  WriteFile(name, "old");
  ::chmod(name.c_str(), 0640);
  ASSERT_EQ(::symlink(name.c_str(), d.File("link.txt").c_str()), 0);
  // Saves through the link: the new contents have to reach data.txt, while link.txt itself is not
  // replaced by a regular file.
  SaveFileAtomically(d.File("link.txt"), "new");
  struct stat st;
  // lstat describes the link itself; the stat below follows a link and describes the file with the
  // data.
  ASSERT_EQ(::lstat(d.File("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  // The mask drops the file type bits. The mode 0640 set on the old file must carry over to the
  // saved one.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(name), "new");
}

TEST(AtomicSave, WriterWithoutCommitLeavesTheOldFile) {
  TempDir d;
  const String name = d.File("store.ini");
  WriteFile(name, "old contents");
  {
    // The inner block ends the writer's life without a Commit, which has to discard the data and
    // remove any temporary file.
    TAtomicFileWriter w(name);
    WriteText(w, "half of the new");
    EXPECT_EQ(ReadFile(name), "old contents") << "nothing shows before Commit";
  }
  EXPECT_EQ(ReadFile(name), "old contents");
  EXPECT_EQ(FilesIn(d.Path()), std::vector<String>{"store.ini"});

  TAtomicFileWriter w(name);
  WriteText(w, "new");
  w.Commit();
  EXPECT_TRUE(w.Committed());
  // A second Commit is allowed and changes nothing.
  w.Commit();
  EXPECT_EQ(ReadFile(name), "new");
}

TEST(AtomicSave, FailuresRaiseAndLeaveTheOldFileWhole) {
  TempDir d;
  ::mkdir(d.File("dir").c_str(), 0755);
  WriteFile(d.File("dir/inner.txt"), "inner");
  struct Case {
    const char* What;
    String Name;
    String Reason;
  };
  const Case cases[] = {
      {"name is a directory", d.File("dir"), "Is a directory"},
      {"missing folder", d.File("none/x.ini"), "No such file or directory"},
      {"name ends in a slash", d.File("dir/"), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The message gives the name in normalised form. Normalising keeps the trailing slash of
    // "dir/", so that row expects the slash in the message.
    ExpectRaises<EFCreateError>([&] { SaveFileAtomically(c.Name, "data"); },
                               "Cannot create file \"" + fs::path(c.Name).lexically_normal().string() +
                                   "\". " + c.Reason);
  }
  EXPECT_EQ(ReadFile(d.File("dir/inner.txt")), "inner");
  EXPECT_EQ(FilesIn(d.File("dir")), std::vector<String>{"inner.txt"});
}

TEST(AtomicSave, WriteFailureLeavesTheOldFileWhole) {
  TempDir d;
  const String name = d.File("store.ini");
  const String old(10000, 'o');
  WriteFile(name, old);
  // A file size limit makes the write fail part way, as a full disk would.
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit sends SIGXFSZ, which by default kills the process. With the signal
  // ignored, the write returns an error instead, and the stream can turn it into an exception.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit small = saved;
  // Lowers the soft limit and leaves the hard one alone, since an unprivileged process may raise
  // the soft limit again up to the hard one. Of the 20000 bytes saved below, at most 4096 fit in a
  // file.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The outcome is noted here and checked after the limit and the signal handler are restored.
  // Both apply to the whole process and would otherwise affect the tests that follow.
  bool raised = false;
  try {
    SaveFileAtomically(name, String(20000, 'n'));
  } catch (const EWriteError& e) {
    raised = true;
    EXPECT_EQ(e.Message(), "Stream write error");
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_TRUE(raised);
  // The old 10000 bytes are longer than the limit, which restricts writing and leaves existing
  // contents alone.
  EXPECT_EQ(ReadFile(name), old);
  EXPECT_EQ(FilesIn(d.Path()), std::vector<String>{"store.ini"});
}

// Links planted under every name a save could be expected to use: the names
// of the process's own counter, as they were made before. The save neither
// fails nor writes through any of them.
TEST(AtomicSave, LinksPlantedUnderForeseeableNamesAreNeverWritten) {
  TempDir d;
  const String name = d.File("store.ini");
  WriteFile(d.File("victim"), "victim's bytes");
  WriteFile(name, "old");
  for (unsigned n = 0; n < 200; ++n) {
    // Builds names from the process id and a counter from 0 to 199, each linked to "victim". A
    // save that opened one of them for writing would change that file's bytes, which is checked
    // below.
    const String planted = d.File(".store.ini." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp");
    ASSERT_EQ(::symlink(d.File("victim").c_str(), planted.c_str()), 0);
  }
  SaveFileAtomically(name, "new");
  EXPECT_EQ(ReadFile(name), "new");
  EXPECT_EQ(ReadFile(d.File("victim")), "victim's bytes");
  struct stat st;
  // lstat does not follow links, so this shows that store.ini is itself a regular file and that no
  // planted link was moved into its place.
  ASSERT_EQ(::lstat(name.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // 200 links, "victim" and "store.ini" make 202.
  EXPECT_EQ(FilesIn(d.Path()).size(), 202u) << "the save leaves nothing of its own";
}

}  // namespace
}  // namespace vx
