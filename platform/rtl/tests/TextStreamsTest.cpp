/*
 * Tests text writers and readers against in-memory streams and one temporary file. Writers are
 * checked by the exact bytes that reach the stream, including when the byte order mark appears and
 * when buffered text is flushed. Readers are checked by decoding prepared bytes back to the same
 * UTF-8 text and by the encoding they report afterwards. Parameter tables repeat each scenario per
 * encoding, and a stream that returns short reads forces characters to be split between reads.
 */
#include "platform/rtl/TextStreams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

using namespace vx;

namespace {

TBytes StreamBytes(TMemoryStream& S) {
  const Byte* P = static_cast<const Byte*>(S.Memory());
  return TBytes(P, P + S.Size());
}

// A stream that hands out at most a few bytes per read, as a pipe may.
class TTrickleStream : public TMemoryStream {
 public:
  explicit TTrickleStream(std::size_t Step) : FStep(Step) {}
  // Capping Count gives a legal short read, so a caller has to keep asking until it gets 0 bytes.
  // The using line below keeps the base class's other Read overloads visible, which this override
  // would otherwise hide.
  Int64 Read(void* Buffer, Int64 Count) override { return TMemoryStream::Read(Buffer, std::min<Int64>(Count, FStep)); }
  using TMemoryStream::Read;

 private:
  std::size_t FStep;
};

const String MixedWidths = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // 1, 2, 3 and 4 bytes in UTF-8

}  // namespace

struct WriterCase {
  const char* Name;
  // A function pointer, so the encoding is fetched when the test runs and not while the static
  // tables are built.
  TEncoding* (*Get)();
  TBytes Expected;  // "A\u00e9" written at the start of an empty stream
};

class StreamWriterEncodingTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(StreamWriterEncodingTest, WritesThePreambleOnlyAtTheStart) {
  TMemoryStream S;
  {
    // The inner block matters: the writer's destructor pushes out its buffer, and the stream
    // outlives it for the checks below.
    TStreamWriter W(&S, GetParam().Get());
    W.Write(String("A\xC3\xA9"));
  }
  EXPECT_EQ(StreamBytes(S), GetParam().Expected);
  // A second writer continuing the stream adds no mark in the middle.
  const Int64 Before = S.Size();
  {
    TStreamWriter W(&S, GetParam().Get());
    W.Write(String("A"));
  }
  // For UTF-8 the growth must be 1 byte; a repeated mark would make it 4.
  EXPECT_EQ(S.Size() - Before, Int64(GetParam().Get()->GetBytes(String("A")).size()));
}

// In the UTF-7 row, U+00E9 is 16 bits, padded to the 6-bit groups 0, 14 and 36, which base64
// writes as "AOk" between '+' and '-'.
INSTANTIATE_TEST_SUITE_P(
    Encodings, StreamWriterEncodingTest,
    ::testing::Values(WriterCase{"Utf8", &TEncoding::UTF8, {0xEF, 0xBB, 0xBF, 'A', 0xC3, 0xA9}},
                      WriterCase{"Utf16LE", &TEncoding::Unicode, {0xFF, 0xFE, 'A', 0, 0xE9, 0}},
                      WriterCase{"Utf16BE", &TEncoding::BigEndianUnicode, {0xFE, 0xFF, 0, 'A', 0, 0xE9}},
                      WriterCase{"Ansi", &TEncoding::ANSI, {'A', 0xE9}},
                      WriterCase{"Utf7", &TEncoding::UTF7, {'A', '+', 'A', 'O', 'k', '-'}}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(StreamWriter, CanLeaveOutThePreambleAndBuffersUntilFlushed) {
  TMemoryStream S;
  TStreamWriter W(&S, TEncoding::UTF8(), 128, false);
  W.Write(String("abc"));
  W.Write(U'\u00E9');
  W.WriteLine(String("x"));
  EXPECT_EQ(S.Size(), 0);  // still in the buffer
  W.Flush();
  EXPECT_EQ(StreamBytes(S), (TBytes{'a', 'b', 'c', 0xC3, 0xA9, 'x', '\n'}));
  // A full buffer goes to the stream by itself.
  W.Write(String(200, 'q'));
  // 7 bytes were flushed before, so 207 means that all 200 new ones arrived without a Flush, not
  // just the first 128.
  EXPECT_GE(S.Size(), 207);
  W.Close();
  EXPECT_THROW(W.Write(String("late")), EInvalidOperation);
}

TEST(StreamWriter, AppendsToAFileByName) {
  const String Name = (std::filesystem::temp_directory_path() / "vx_textstreams_append.txt").string();
  std::remove(Name.c_str());
  { TStreamWriter W(Name, false, TEncoding::Unicode()); W.Write(String("a")); }
  { TStreamWriter W(Name, true, TEncoding::Unicode()); W.Write(String("b")); }
  // UTF-8 is given on purpose: only the mark written by the first writer can switch the reader to
  // UTF-16. A second mark from the appending writer would show up between "a" and "b".
  TStreamReader R(Name, TEncoding::UTF8(), true);
  EXPECT_EQ(R.ReadToEnd(), "ab");
  EXPECT_EQ(R.CurrentEncoding(), TEncoding::Unicode());
  std::remove(Name.c_str());
}

struct ReaderCase {
  const char* Name;
  TBytes Preamble;
  // Written encodes the body, Given is handed to the reader, and Used is what the reader must
  // report after reading.
  TEncoding* (*Written)();
  TEncoding* (*Given)();
  bool DetectBOM;
  TEncoding* (*Used)();
};

class StreamReaderBomTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(StreamReaderBomTest, ChoosesTheEncodingAndSkipsTheMark) {
  const auto& C = GetParam();
  TBytes Data = C.Preamble;
  const TBytes Body = C.Written()->GetBytes(MixedWidths);
  Data.insert(Data.end(), Body.begin(), Body.end());
  TBytesStream S(Data);
  TStreamReader R(&S, C.Given(), C.DetectBOM);
  EXPECT_EQ(R.ReadToEnd(), MixedWidths);
  // This compares pointers, so it relies on each TEncoding getter returning the same object on
  // every call.
  EXPECT_EQ(R.CurrentEncoding(), C.Used());
}

// The first row shows a mark overriding the given encoding; "OwnMarkSkippedWithoutDetection" shows
// that the given encoding's own mark is dropped even with detection off.
INSTANTIATE_TEST_SUITE_P(
    Marks, StreamReaderBomTest,
    ::testing::Values(ReaderCase{"Utf8Mark", {0xEF, 0xBB, 0xBF}, &TEncoding::UTF8, &TEncoding::ANSI, true, &TEncoding::UTF8},
                      ReaderCase{"Utf16LEMark", {0xFF, 0xFE}, &TEncoding::Unicode, &TEncoding::UTF8, true, &TEncoding::Unicode},
                      ReaderCase{"Utf16BEMark", {0xFE, 0xFF}, &TEncoding::BigEndianUnicode, &TEncoding::UTF8, true,
                                 &TEncoding::BigEndianUnicode},
                      ReaderCase{"NoMarkKeepsGiven", {}, &TEncoding::Unicode, &TEncoding::Unicode, true, &TEncoding::Unicode},
                      ReaderCase{"OwnMarkSkippedWithoutDetection", {0xEF, 0xBB, 0xBF}, &TEncoding::UTF8, &TEncoding::UTF8,
                                 false, &TEncoding::UTF8},
                      ReaderCase{"Utf7", {}, &TEncoding::UTF7, &TEncoding::UTF7, true, &TEncoding::UTF7}),
    [](const auto& Info) { return String(Info.param.Name); });

struct PieceCase {
  const char* Name;
  TEncoding* (*Get)();
  std::size_t Step;
};

class StreamReaderPiecesTest : public ::testing::TestWithParam<PieceCase> {};

// Characters cut by the buffer's or the stream's pieces come out whole.
TEST_P(StreamReaderPiecesTest, ReadsCharacterByCharacterAcrossPieces) {
  String Text;
  // Each repeat is 12 bytes in UTF-8, so byte 128 falls 8 bytes into the eleventh, halfway through
  // the four-byte character. The '+' is there for UTF-7, where it opens a shifted run and must
  // itself be escaped.
  for (int I = 0; I < 200; ++I) Text += MixedWidths + "+";
  TTrickleStream S(GetParam().Step);
  const TBytes Bytes = GetParam().Get()->GetBytes(Text);
  S.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
  // Writing left the position at the end, so without this the reader would find nothing.
  S.SetPosition(0);
  TStreamReader R(&S, GetParam().Get(), false, 128);
  String Got;
  EXPECT_EQ(R.Peek(), 'A');
  // Read returns an Integer so that -1 can mean the end; the cast to Char is made only after that
  // check. The first 'A' must still arrive here, as Peek does not consume it.
  for (Integer C = R.Read(); C >= 0; C = R.Read()) AppendUtf8(Got, Char(C));
  EXPECT_EQ(Got, Text);
  EXPECT_TRUE(R.EndOfStream());
  EXPECT_EQ(R.Peek(), -1);
  EXPECT_EQ(R.Read(), -1);
}

INSTANTIATE_TEST_SUITE_P(Pieces, StreamReaderPiecesTest,
                         ::testing::Values(PieceCase{"Utf8ByBytes", &TEncoding::UTF8, 1},
                                           PieceCase{"Utf8Buffered", &TEncoding::UTF8, 4096},
                                           PieceCase{"Utf16ByThree", &TEncoding::Unicode, 3},
                                           PieceCase{"Utf7ByBytes", &TEncoding::UTF7, 1},
                                           PieceCase{"Utf7Buffered", &TEncoding::UTF7, 4096}),
                         [](const auto& Info) { return String(Info.param.Name); });

// "\r\n" has to count as one break, or an empty line would come between "a" and "b". Past the end
// ReadLine returns "", as it would for a blank line, so only EndOfStream tells them apart.
TEST(StreamReader, ReadLineEndsAtEveryKindOfBreak) {
  TStringStream S(String("a\r\nb\rc\nd"));
  TStreamReader R(&S);
  EXPECT_EQ(R.ReadLine(), "a");
  EXPECT_EQ(R.ReadLine(), "b");
  EXPECT_EQ(R.ReadLine(), "c");
  EXPECT_FALSE(R.EndOfStream());
  EXPECT_EQ(R.ReadLine(), "d");
  EXPECT_TRUE(R.EndOfStream());
  EXPECT_EQ(R.ReadLine(), "");
}

TEST(StreamReader, AnEmptyStreamEndsAtOnce) {
  TMemoryStream S;
  // With no encoding given and no bytes to detect a mark in, the reader falls back to the default
  // encoding.
  TStreamReader R(&S, nullptr, true);
  EXPECT_TRUE(R.EndOfStream());
  EXPECT_EQ(R.ReadToEnd(), "");
  EXPECT_EQ(R.CurrentEncoding(), TEncoding::Default());
}
