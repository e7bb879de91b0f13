/*
 * Text passes between callers and a byte stream here, with a byte buffer on the writing side and
 * two stages on the reading side. The writer encodes each piece at once and sends the buffer on
 * when it reaches its size, on Flush or on Close, which also commits a file opened by name. The
 * reader gathers raw bytes, settles the encoding once from the first of them, then decodes whole
 * characters into a code point buffer. Every reading method goes through Peek, which refills that
 * buffer when it runs out.
 */
#include "platform/rtl/TextStreams.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_IMPLEMENT_CLASS(TStreamWriter)
VX_IMPLEMENT_CLASS(TStreamReader)

namespace {

constexpr Integer MinBufferSize = 128;
const char* const SWriterClosed = "The text writer is closed";
const char* const SReaderClosed = "The text reader is closed";

// The maximum is taken while the value is still signed: -1 becomes 128, where a direct cast to
// size_t would give a huge size.
std::size_t BufferSizeOf(Integer BufferSize) { return std::size_t(std::max(BufferSize, MinBufferSize)); }

bool FileOnDisk(const String& FileName) {
  // With the error code overload a missing or unreadable path yields false instead of an
  // exception, so appending to a file that does not exist simply starts a new one.
  std::error_code Ec;
  return std::filesystem::is_regular_file(FileName, Ec);
}

}  // namespace

// ---------------------------------------------------------------------------
// TStreamWriter

TStreamWriter::TStreamWriter(TStream* Stream, TEncoding* Encoding, Integer BufferSize, bool WritePreamble)
    : FStream(Stream), FEncoding(Encoding ? Encoding : TEncoding::Default()), FBufferSize(BufferSizeOf(BufferSize)),
      FNewLine(sLineBreak) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  Init(WritePreamble);
}

TStreamWriter::TStreamWriter(const String& FileName, bool Append, TEncoding* Encoding, Integer BufferSize)
    : FStream(nullptr), FEncoding(Encoding ? Encoding : TEncoding::Default()), FBufferSize(BufferSizeOf(BufferSize)),
      FNewLine(sLineBreak) {
  auto Stream = std::make_unique<TAtomicFileWriter>(FileName);
  if (Append && FileOnDisk(FileName)) {
    TFileStream Old(FileName, fmOpenRead | fmShareDenyWrite);
    // The old content is copied first, which moves the position past 0, so Init adds no second
    // mark; an old file of 0 bytes still gets one.
    Stream->CopyFrom(&Old, Old.Size());
  }
  FStream = Stream.release();
  FOwnsStream = true;
  FCommitsFile = true;
  // The count is kept rather than a flag: a writer made while one exception is already unwinding
  // starts at 1 and still commits, unless a second one raises the count to 2.
  FUncaughtAtStart = std::uncaught_exceptions();
  Init(true);
}

void TStreamWriter::Init(bool WritePreamble) {
  FBuffer.reserve(FBufferSize);
  // The mark is only buffered here, so a writer closed without any text still puts it in the
  // stream.
  if (WritePreamble && FStream->Position() == 0) FBuffer = FEncoding->GetPreamble();
}

TStreamWriter::~TStreamWriter() {
  // A file whose writing an exception broke off is not replaced by half.
  if (FCommitsFile && std::uncaught_exceptions() > FUncaughtAtStart) FCommitsFile = false;
  try {
    Close();
  } catch (...) {
    // A destructor cannot report it; Flush and Close do.
  }
}

void TStreamWriter::Write(const String& Value) {
  if (!FStream) throw EInvalidOperation(SWriterClosed);
  if (Value.empty()) return;
  const TBytes Bytes = FEncoding->GetBytes(Value);
  FBuffer.insert(FBuffer.end(), Bytes.begin(), Bytes.end());
  // The size is a threshold, not a limit: a long Value is buffered whole and then goes out in one
  // piece.
  if (FAutoFlush || FBuffer.size() >= FBufferSize) Flush();
}

void TStreamWriter::Write(Char Value) { Write(CharToStr(Value)); }

void TStreamWriter::WriteLine(const String& Value) {
  Write(Value);
  Write(FNewLine);
}

void TStreamWriter::Flush() {
  if (!FStream || FBuffer.empty()) return;
  TBytes Bytes;
  // The bytes leave FBuffer before the write, so after a failure a later Flush or Close does not
  // send the same bytes again.
  Bytes.swap(FBuffer);
  FBuffer.reserve(FBufferSize);
  FStream->WriteBuffer(Bytes.data(), Int64(Bytes.size()));
}

void TStreamWriter::Close() {
  if (!FStream) return;
  // The stream is let go also when the last bytes cannot be written.
  struct TRelease {
    TStreamWriter* W;
    ~TRelease() {
      if (W->FOwnsStream) delete W->FStream;
      W->FStream = nullptr;
      W->FBuffer.clear();
    }
  } Release{this};
  // An exception from here skips the commit below, while Release still frees an owned stream and
  // clears the fields.
  Flush();
  if (FCommitsFile) static_cast<TAtomicFileWriter*>(FStream)->Commit();
}

// ---------------------------------------------------------------------------
// TStreamReader

TStreamReader::TStreamReader(TStream* Stream, TEncoding* Encoding, bool DetectBOM, Integer BufferSize)
    : FStream(Stream), FEncoding(Encoding ? Encoding : TEncoding::Default()), FBufferSize(BufferSizeOf(BufferSize)),
      FDetectBOM(DetectBOM) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
}

TStreamReader::TStreamReader(const String& FileName, TEncoding* Encoding, bool DetectBOM, Integer BufferSize)
    : FStream(new TFileStream(FileName, fmOpenRead | fmShareDenyWrite)),
      FEncoding(Encoding ? Encoding : TEncoding::Default()), FBufferSize(BufferSizeOf(BufferSize)),
      FDetectBOM(DetectBOM), FOwnsStream(true) {}

TStreamReader::~TStreamReader() { Close(); }

void TStreamReader::Close() {
  if (FOwnsStream) delete FStream;
  FStream = nullptr;
  FChars.clear();
  FCharPos = 0;
  FPending.clear();
}

// FPreambleChecked and FEncoding stay as they are, so the encoding settled at the first read
// remains in force after repositioning.
void TStreamReader::DiscardBufferedData() {
  FChars.clear();
  FCharPos = 0;
  FPending.clear();
  FStreamEnded = false;
}

bool TStreamReader::FillBuffer() {
  if (!FStream) throw EInvalidOperation(SReaderClosed);
  FChars.erase(0, FCharPos);
  FCharPos = 0;
  // One pass may yield no character, for instance when it brings only a mark or part of a
  // character, so reading goes on until there is one or the stream ends.
  while (FCharPos >= FChars.size() && !FStreamEnded) {
    const std::size_t Old = FPending.size();
    FPending.resize(Old + FBufferSize);
    Int64 Got = 0;
    // A mark needs its first bytes together, also from a stream that
    // delivers a few bytes at a time.
    do {
      const Int64 N = FStream->Read(FPending.data() + Old + std::size_t(Got), Int64(FBufferSize) - Got);
      if (N <= 0) {
        FStreamEnded = true;
        break;
      }
      Got += N;
    } while (!FPreambleChecked && Old + std::size_t(Got) < 4);
    FPending.resize(Old + std::size_t(Got));
    // A stream of 2 bytes never reaches 4; its end lets the check run on what there is.
    if (!FPreambleChecked && (FPending.size() >= 4 || FStreamEnded)) {
      FPreambleChecked = true;
      TEncoding* Found = FDetectBOM ? nullptr : FEncoding;
      const Integer Skip = TEncoding::GetBufferEncoding(FPending, Found, FEncoding);
      FEncoding = Found;
      FPending.erase(FPending.begin(), FPending.begin() + Skip);
    }
    // An incomplete tail waits in FPending for the next read: if C3 arrives without the A9 that
    // completes a UTF-8 character, it is held back. At the end of the stream nothing can complete
    // it, so everything left is decoded.
    const std::size_t Whole = FStreamEnded ? FPending.size() : FEncoding->CompleteByteCount(FPending.data(), FPending.size());
    if (Whole > 0) {
      FChars += Utf8Decode(FEncoding->GetString(FPending.data(), Whole));
      FPending.erase(FPending.begin(), FPending.begin() + std::ptrdiff_t(Whole));
    }
  }
  return FCharPos < FChars.size();
}

Integer TStreamReader::Peek() {
  if (FCharPos >= FChars.size() && !FillBuffer()) return -1;
  return Integer(FChars[FCharPos]);
}

Integer TStreamReader::Read() {
  const Integer C = Peek();
  if (C >= 0) ++FCharPos;
  return C;
}

bool TStreamReader::EndOfStream() { return Peek() < 0; }

String TStreamReader::ReadLine() {
  String Line;
  for (Integer C = Read(); C >= 0; C = Read()) {
    if (C == '\r') {
      // This Peek may refill the buffer, so a pair split between two reads still counts as one
      // line break.
      if (Peek() == '\n') Read();
      break;
    }
    if (C == '\n') break;
    AppendUtf8(Line, Char(C));
  }
  // An empty line gives the same result as the end of the stream; EndOfStream before the call
  // tells them apart.
  return Line;
}

String TStreamReader::ReadToEnd() {
  String Text;
  while (Peek() >= 0) {
    Text += Utf8Encode(FChars.substr(FCharPos));
    FCharPos = FChars.size();
  }
  return Text;
}

}  // namespace vx
