#pragma once
// Streams: the class library's TStream family over memory, byte arrays,
// strings, POSIX file descriptors, files and compiled-in resources, and an
// atomic file writer for stores that must never be left half written.
//
// Positions and counts are 64-bit. A stream may be positioned past its end;
// reading there gives nothing, and writing to a memory stream there grows it,
// filling the gap with zero bytes. Positioning before the beginning raises
// EArgumentOutOfRangeException and leaves the position as it was.

#include <type_traits>

#include "platform/rtl/Object.h"
#include "platform/rtl/Resources.h"

namespace vx {

class TEncoding;

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// The older Word origins of Seek, for code that still passes them.
inline constexpr Word soFromBeginning = 0;
inline constexpr Word soFromCurrent = 1;
inline constexpr Word soFromEnd = 2;

// File open modes: one access mode or'ed with one share mode, or fmCreate
// (which may be or'ed with a share mode and fmExclusive).
inline constexpr Word fmCreate = 0xFF00;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
// With fmCreate: fail when the file exists already.
inline constexpr Word fmExclusive = 0x0004;
// Share modes are accepted and ignored: POSIX has no mandatory sharing locks,
// and advisory locks would protect only against other users of this library.
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

// The abstract stream. Read and Write move as many bytes as they can and say
// how many; ReadBuffer and WriteBuffer insist on all of them.
class TStream : public TObject {
  VX_CLASS(TStream, TObject)
 public:
  TStream() = default;
  ~TStream() override = default;

  // Count < 0 reads or writes nothing.
  virtual Int64 Read(void* Buffer, Int64 Count) = 0;
  virtual Int64 Write(const void* Buffer, Int64 Count) = 0;
  // Returns the new position.
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;
  Int64 Seek(Int64 Offset, Word Origin);

  // Bytes Offset .. Offset + Count - 1 of Buffer; a range outside Buffer
  // raises EArgumentOutOfRangeException.
  Int64 Read(TBytes& Buffer, Int64 Offset, Int64 Count);
  Int64 Read(TBytes& Buffer, Int64 Count) { return Read(Buffer, 0, Count); }
  Int64 Write(const TBytes& Buffer, Int64 Offset, Int64 Count);
  Int64 Write(const TBytes& Buffer, Int64 Count) { return Write(Buffer, 0, Count); }

  // Raise EReadError / EWriteError "Stream read error" / "Stream write error"
  // when fewer than Count bytes move (the bytes that did move stay moved).
  void ReadBuffer(void* Buffer, Int64 Count);
  void WriteBuffer(const void* Buffer, Int64 Count);
  void ReadBuffer(TBytes& Buffer, Int64 Count) { ReadBuffer(Buffer, 0, Count); }
  void ReadBuffer(TBytes& Buffer, Int64 Offset, Int64 Count);
  void WriteBuffer(const TBytes& Buffer, Int64 Count) { WriteBuffer(Buffer, 0, Count); }
  void WriteBuffer(const TBytes& Buffer, Int64 Offset, Int64 Count);

  // Fixed-size values in the machine's byte order. ReadData and WriteData
  // return the count moved; the Buffer forms raise as ReadBuffer does.
  template <typename T>
  Int64 ReadData(T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Read(&Value, sizeof(T));
  }
  template <typename T>
  Int64 WriteData(const T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Write(&Value, sizeof(T));
  }
  template <typename T>
  void ReadBufferData(T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    ReadBuffer(&Value, sizeof(T));
  }
  template <typename T>
  void WriteBufferData(const T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    WriteBuffer(&Value, sizeof(T));
  }

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Value) { Seek(Value, soBeginning); }
  // The base finds the size by seeking to the end and back.
  virtual Int64 Size();
  // The base cannot change its size and does nothing, as the class library's.
  virtual void SetSize(Int64 NewSize);

  // Copies Count bytes from Source's position; Count <= 0 copies the whole
  // of Source from its beginning. Works in chunks, so Source may be large.
  // Returns the count copied; a short Source raises EReadError. A null
  // Source raises EArgumentNilException.
  Int64 CopyFrom(TStream* Source, Int64 Count);
};

// A stream over a POSIX file descriptor that it does not own.
class THandleStream : public TStream {
  VX_CLASS(THandleStream, TStream)
 public:
  explicit THandleStream(int AHandle) : FHandle(AHandle) {}
  ~THandleStream() override = default;

  int Handle() const { return FHandle; }

  // An OS failure reads or writes nothing (count 0), as the class library's.
  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  using TStream::Read;
  using TStream::Write;
  using TStream::Seek;
  // An OS failure (a pipe, a closed handle) raises EOSError.
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  // Truncates or extends (with zero bytes) the file and, as the class
  // library's, leaves the position at NewSize. Raises EOSError on failure and
  // EArgumentOutOfRangeException for a negative size.
  void SetSize(Int64 NewSize) override;

 protected:
  int FHandle;
};

// A file opened or created by name; the descriptor is closed with the stream.
class TFileStream : public THandleStream {
  VX_CLASS(TFileStream, THandleStream)
 public:
  // Mode is fmCreate (create or truncate, read and write) or fmOpenRead,
  // fmOpenWrite or fmOpenReadWrite, each or'ed with a share mode. Rights are
  // the permission bits of a file that is created (less the umask).
  // Failures raise EFCreateError "Cannot create file "<name>". <reason>" or
  // EFOpenError "Cannot open file "<name>". <reason>" with the absolute name
  // and the OS's reason; a directory cannot be opened.
  TFileStream(const String& AFileName, Word Mode, Cardinal Rights = 0666);
  ~TFileStream() override;

  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
};

// A stream over a block of memory that it is given; it cannot grow.
class TCustomMemoryStream : public TStream {
  VX_CLASS(TCustomMemoryStream, TStream)
 public:
  TCustomMemoryStream() = default;
  ~TCustomMemoryStream() override = default;

  Int64 Read(void* Buffer, Int64 Count) override;
  using TStream::Read;
  using TStream::Write;
  using TStream::Seek;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return FSize; }

  void SaveToStream(TStream* Stream);
  // Creates (replaces) the file; see SaveFileAtomically for stores.
  void SaveToFile(const String& FileName);

  void* Memory() const { return FMemory; }

 protected:
  void SetPointer(void* Ptr, Int64 ASize) {
    FMemory = Ptr;
    FSize = ASize;
  }
  Int64 FPosition = 0;
  Int64 FSize = 0;

 private:
  void* FMemory = nullptr;
};

// A memory stream that owns its block and grows as it is written.
class TMemoryStream : public TCustomMemoryStream {
  VX_CLASS(TMemoryStream, TCustomMemoryStream)
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  Int64 Write(const void* Buffer, Int64 Count) override;
  using TCustomMemoryStream::Write;
  // Grows with zero bytes or shrinks; a position past the new end moves to
  // it. A negative size raises EArgumentOutOfRangeException.
  void SetSize(Int64 NewSize) override;
  void Clear();

  // Replace the contents with the whole of Stream (read from its beginning)
  // or of the file. On failure the contents stay as they were.
  void LoadFromStream(TStream* Stream);
  void LoadFromFile(const String& FileName);

  // The size of the block, at least Size().
  Int64 Capacity() const { return FCapacity; }

 protected:
  void SetCapacity(Int64 NewCapacity);
  // Gives the block for NewCapacity bytes, adjusting NewCapacity to what it
  // really allocates. The class library's rule: a positive capacity that
  // differs from the size rounds up to a multiple of 8 KiB; 0 frees the
  // block. Raises EStreamError "Out of memory while expanding memory stream"
  // and keeps the old block when memory runs out. The base allocates with
  // malloc; an override that allocates otherwise frees its block itself in
  // its destructor (and sets the capacity to 0), as TBytesStream does.
  virtual void* Realloc(Int64& NewCapacity);

  static constexpr Int64 MemoryDelta = 0x2000;
  Int64 FCapacity = 0;
};

// A memory stream whose block is a TBytes.
class TBytesStream : public TMemoryStream {
  VX_CLASS(TBytesStream, TMemoryStream)
 public:
  explicit TBytesStream(const TBytes& ABytes = TBytes());
  ~TBytesStream() override;

  // The block itself: as in the class library its length is the capacity,
  // which may exceed Size(); only the first Size() bytes are the stream's.
  const TBytes& Bytes() const { return FBytes; }

 protected:
  void* Realloc(Int64& NewCapacity) override;

 private:
  TBytes FBytes;
};

// A stream of the bytes of a text in an encoding (UTF-8 unless given). The
// encoding is not owned: TEncoding's objects are process-wide.
class TStringStream : public TBytesStream {
  VX_CLASS(TStringStream, TBytesStream)
 public:
  TStringStream() : TStringStream(String()) {}
  explicit TStringStream(const String& AString, TEncoding* AEncoding = nullptr);
  explicit TStringStream(const TBytes& ABytes, TEncoding* AEncoding = nullptr);
  ~TStringStream() override = default;

  // The whole stream decoded with the encoding.
  String DataString() const;
  TEncoding* Encoding() const { return FEncoding; }

  // The next Count bytes (fewer at the end) decoded; moves past them.
  String ReadString(Int64 Count);
  // Writes AString encoded (without a byte-order mark) at the position.
  void WriteString(const String& AString);

 private:
  TEncoding* FEncoding;
};

// A read-only stream over a compiled-in or registered resource (see
// Resources.h). A missing resource raises EResNotFound "Resource <name> not
// found"; writing or resizing raises EStreamError "Can't write to a
// read-only resource stream". Memory() must not be written through.
class TResourceStream : public TCustomMemoryStream {
  VX_CLASS(TResourceStream, TCustomMemoryStream)
 public:
  // Instance null searches as FindResource does. ResName and ResType are
  // names ("VXTESTDATA", "MYTYPE"), ids ("#12", MAKEINTRESOURCE) or RT_ types.
  TResourceStream(HINSTANCE Instance, const TResourceId& ResName, const TResourceId& ResType);
  // The class library's CreateFromID.
  static TResourceStream* CreateFromID(HINSTANCE Instance, Word ResID, const TResourceId& ResType);
  ~TResourceStream() override = default;

  Int64 Write(const void* Buffer, Int64 Count) override;
  using TCustomMemoryStream::Write;
  void SetSize(Int64 NewSize) override;
};

// Writes a file so that readers only ever see the old or the new contents:
// the data goes to a new temporary file in the same directory, under a name
// no one can foresee (nothing planted there ever receives it), which Commit
// flushes and renames over FileName. Destroying the writer without Commit
// (or a failed Commit) removes it and leaves FileName untouched. A symbolic
// link as FileName is followed; a replaced file keeps its permission bits.
class TAtomicFileWriter : public THandleStream {
  VX_CLASS(TAtomicFileWriter, THandleStream)
 public:
  // Raises EFCreateError when the temporary file cannot be made.
  explicit TAtomicFileWriter(const String& AFileName);
  ~TAtomicFileWriter() override;

  // Raises EFCreateError (naming FileName) when flushing or renaming fails.
  void Commit();

  const String& FileName() const { return FFileName; }
  bool Committed() const { return FCommitted; }

 private:
  void Discard();
  String FFileName;
  String FTargetName;  // FileName with a symbolic link resolved
  String FTempName;
  bool FCommitted = false;
};

// Replaces (or creates) FileName with Size bytes of Data atomically, as
// TAtomicFileWriter. Raises EFCreateError or EWriteError on failure, leaving
// the old file whole.
void SaveFileAtomically(const String& FileName, const void* Data, std::size_t Size);
void SaveFileAtomically(const String& FileName, const String& Data);

// An object that saves itself to, and loads itself from, a stream (a
// graphic, for one): blob fields take such an object's bytes in Assign.
class IStreamPersist {
 public:
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;

 protected:
  ~IStreamPersist() = default;
};

}  // namespace vx
