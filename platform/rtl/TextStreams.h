#pragma once
// TStreamWriter and TStreamReader: text written to and read from a TStream
// in a TEncoding, through a buffer of BufferSize bytes. Text is UTF-8 on the
// library's side; the reader hands out code points.
//
// Neither owns its stream unless OwnStream is called; the encodings are the
// process-wide objects of TEncoding and are never owned.

#include <memory>

#include "platform/rtl/Object.h"

namespace vx {

class TEncoding;
class TStream;

class TStreamWriter : public TObject {
  VX_CLASS(TStreamWriter, TObject)
 public:
  // Encoding null means TEncoding::Default(). When the stream is at its
  // beginning and WritePreamble is set, the encoding's byte-order mark goes
  // first; a writer that continues a stream never writes one in the middle.
  // A BufferSize below 128 is taken as 128.
  TStreamWriter(TStream* Stream, TEncoding* Encoding = nullptr, Integer BufferSize = 4096, bool WritePreamble = true);
  // Writes the file, with Append after what it holds. The text goes to a
  // TAtomicFileWriter that Close commits: until then, and for good when
  // the writer goes by an exception or Close fails, the file stays as it
  // was. Raises the file streams' errors.
  TStreamWriter(const String& FileName, bool Append, TEncoding* Encoding = nullptr, Integer BufferSize = 4096);
  TStreamWriter(const TStreamWriter&) = delete;
  TStreamWriter& operator=(const TStreamWriter&) = delete;
  // Closes the writer unless an exception is passing through; a failure
  // there is lost, so callers that must know call Flush (or Close) first.
  ~TStreamWriter() override;

  void Write(const String& Value);
  void Write(Char Value);
  void WriteLine() { Write(FNewLine); }
  void WriteLine(const String& Value);
  // Hands the buffered bytes to the stream; raises EWriteError when the
  // stream takes fewer (the buffer is then empty all the same).
  void Flush();
  // Flushes and lets go of the stream (freeing it when owned); later writes
  // raise EInvalidOperation.
  void Close();
  // The writer frees the stream when it is closed or destroyed.
  void OwnStream() { FOwnsStream = true; }

  bool AutoFlush() const { return FAutoFlush; }
  void SetAutoFlush(bool Value) { FAutoFlush = Value; }
  // Written by WriteLine; sLineBreak at creation.
  const String& NewLine() const { return FNewLine; }
  void SetNewLine(const String& Value) { FNewLine = Value; }
  TEncoding* Encoding() const { return FEncoding; }
  TStream* BaseStream() const { return FStream; }

 private:
  void Init(bool WritePreamble);
  TStream* FStream;
  TEncoding* FEncoding;
  std::size_t FBufferSize;
  TBytes FBuffer;
  String FNewLine;
  bool FAutoFlush = false;
  bool FOwnsStream = false;
  bool FCommitsFile = false;   // FStream is the file constructor's writer
  int FUncaughtAtStart = 0;    // exceptions in flight when it was made
};

class TStreamReader : public TObject {
  VX_CLASS(TStreamReader, TObject)
 public:
  // Reads with Encoding (TEncoding::Default() when null). With DetectBOM a
  // byte-order mark of UTF-8 or UTF-16 at the start decides the encoding
  // instead; without it a mark of Encoding itself is still skipped. A
  // BufferSize below 128 is taken as 128.
  explicit TStreamReader(TStream* Stream, TEncoding* Encoding = nullptr, bool DetectBOM = false,
                         Integer BufferSize = 4096);
  TStreamReader(const String& FileName, TEncoding* Encoding = nullptr, bool DetectBOM = false,
                Integer BufferSize = 4096);
  TStreamReader(const TStreamReader&) = delete;
  TStreamReader& operator=(const TStreamReader&) = delete;
  ~TStreamReader() override;

  // The next code point, or -1 at the end; Read also moves past it.
  Integer Peek();
  Integer Read();
  // Characters up to a carriage return, a line feed or both together (which
  // are skipped); an empty text at the end of the stream.
  String ReadLine();
  String ReadToEnd();
  bool EndOfStream();
  // Forgets what was read ahead, after the stream was repositioned.
  void DiscardBufferedData();
  void Close();
  void OwnStream() { FOwnsStream = true; }

  // The encoding in use: after the first read, the one a byte-order mark chose.
  TEncoding* CurrentEncoding() const { return FEncoding; }
  TStream* BaseStream() const { return FStream; }

 private:
  // Decodes more of the stream into FChars; false at its end.
  bool FillBuffer();
  TStream* FStream;
  TEncoding* FEncoding;
  std::size_t FBufferSize;
  bool FDetectBOM;
  bool FPreambleChecked = false;
  bool FStreamEnded = false;
  bool FOwnsStream = false;
  TBytes FPending;  // bytes that do not form whole characters yet
  std::u32string FChars;
  std::size_t FCharPos = 0;
};

}  // namespace vx
