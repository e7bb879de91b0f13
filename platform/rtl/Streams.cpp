/*
 * Implements byte streams over descriptors, memory blocks and resources. TStream builds its
 * checked, whole-buffer and copying calls on the virtual Read, Write and Seek that its descendants
 * supply. Descriptor streams keep no position of their own but use the kernel's, while memory
 * streams share FPosition, FSize and a block set through SetPointer. A memory stream grows from
 * Write or SetSize through SetCapacity to the virtual Realloc, where TBytesStream replaces malloc
 * with its own array. SaveFileAtomically constructs a TAtomicFileWriter, writes to it and then
 * calls Commit; an exception before the rename leaves the old file in place.
 */
#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PathNamesInternal.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TStream)
VX_IMPLEMENT_CLASS(THandleStream)
VX_IMPLEMENT_CLASS(TFileStream)
VX_IMPLEMENT_CLASS(TCustomMemoryStream)
VX_IMPLEMENT_CLASS(TMemoryStream)
VX_IMPLEMENT_CLASS(TBytesStream)
VX_IMPLEMENT_CLASS(TStringStream)
VX_IMPLEMENT_CLASS(TResourceStream)
VX_IMPLEMENT_CLASS(TAtomicFileWriter)

namespace {

String ErrorText(int Err) {
  char buf[256];
  // The GNU strerror_r returns the text, which need not be in buf.
  return String(strerror_r(Err, buf, sizeof buf));
}

[[noreturn]] void RaiseOSError(int Err) { throw EOSError(SOSError, {Err, ErrorText(Err)}); }

[[noreturn]] void RaiseOutOfRange() { throw EArgumentOutOfRangeException(SArgumentOutOfRange); }

[[noreturn]] void RaiseNil(const char* Param) {
  throw EArgumentNilException(SParamIsNil, {Param});
}

// The absolute form of a file name, for messages (as ExpandFileName).
String ExpandName(const String& FileName) {
  if (FileName.empty()) return FileName;
  // With an error_code a failed lookup of the current directory does not throw, which would
  // replace the error being reported; the name is then shown as given. Normalizing works on the
  // text alone, so "a/../b" becomes "b" without following links.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(FileName, ec);
  return ec ? FileName : p.lexically_normal().string();
}

// Origin + Offset as a new position; raises when it is before the beginning.
Int64 NewPosition(Int64 Base, Int64 Offset) {
  Int64 r;
  // Overflow is tested together with the sign, so a huge Offset cannot wrap round to a valid
  // position. Base 5 with Offset -5 gives 0; with Offset -6 it raises.
  if (__builtin_add_overflow(Base, Offset, &r) || r < 0) RaiseOutOfRange();
  return r;
}

// The last test subtracts because Offset + Count could overflow. For 10 bytes, Offset 4 with Count
// 6 passes and Count 7 raises; Offset 10 with Count 0 is a valid empty range.
void CheckRange(const TBytes& Buffer, Int64 Offset, Int64 Count) {
  if (Offset < 0 || Count < 0 || Offset > static_cast<Int64>(Buffer.size()) ||
      Count > static_cast<Int64>(Buffer.size()) - Offset)
    RaiseOutOfRange();
}

// The most one read or write call is asked to move.
constexpr Int64 MaxIoChunk = 0x40000000;

}  // namespace

// ---------------------------------------------------------------------------
// TStream

Int64 TStream::Seek(Int64 Offset, Word Origin) {
  // Passing a TSeekOrigin selects the virtual overload, so this cannot call itself. A Word other
  // than these three falls out of the switch and raises.
  switch (Origin) {
    case soFromBeginning: return Seek(Offset, soBeginning);
    case soFromCurrent: return Seek(Offset, soCurrent);
    case soFromEnd: return Seek(Offset, soEnd);
  }
  RaiseOutOfRange();
}

Int64 TStream::Read(TBytes& Buffer, Int64 Offset, Int64 Count) {
  CheckRange(Buffer, Offset, Count);
  return Count ? Read(Buffer.data() + Offset, Count) : 0;
}

Int64 TStream::Write(const TBytes& Buffer, Int64 Offset, Int64 Count) {
  CheckRange(Buffer, Offset, Count);
  return Count ? Write(Buffer.data() + Offset, Count) : 0;
}

// Makes a single Read call, so an override must itself loop until Count bytes are in or no more
// can come, as THandleStream::Read does. Count 0 never reaches Read, so a null Buffer is fine
// then; with a negative Count the streams here return 0, which differs from Count and raises.
void TStream::ReadBuffer(void* Buffer, Int64 Count) {
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(SWriteError);
}

void TStream::ReadBuffer(TBytes& Buffer, Int64 Offset, Int64 Count) {
  CheckRange(Buffer, Offset, Count);
  ReadBuffer(Buffer.data() + Offset, Count);
}

void TStream::WriteBuffer(const TBytes& Buffer, Int64 Offset, Int64 Count) {
  CheckRange(Buffer, Offset, Count);
  WriteBuffer(Buffer.data() + Offset, Count);
}

// Moves the real position and puts it back, so the stream must be able to seek, and another user
// of the same position could see it at the end meanwhile.
Int64 TStream::Size() {
  Int64 pos = Seek(0, soCurrent);
  Int64 r = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return r;
}

void TStream::SetSize(Int64) {}

Int64 TStream::CopyFrom(TStream* Source, Int64 Count) {
  if (!Source) RaiseNil("Source");
  // Only this case moves Source to its start; a positive Count copies from wherever Source stands.
  // An empty Source leaves Count at 0, so the loop is skipped and 0 is returned.
  if (Count <= 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  constexpr Int64 MaxBufSize = 0x10000;
  const Int64 result = Count;
  std::vector<Byte> buf(static_cast<std::size_t>(std::min(Count, MaxBufSize)));
  // 150000 bytes go as chunks of 65536, 65536 and 18928. If Source runs short in a later chunk,
  // the chunks before it have already been written here and stay.
  while (Count > 0) {
    Int64 n = std::min(Count, MaxBufSize);
    Source->ReadBuffer(buf.data(), n);
    WriteBuffer(buf.data(), n);
    Count -= n;
  }
  return result;
}

// ---------------------------------------------------------------------------
// THandleStream

Int64 THandleStream::Read(void* Buffer, Int64 Count) {
  // One read may deliver less than asked, from a pipe for instance, so the loop goes on until
  // Count is reached, the data ends (0) or an error occurs. Bytes that arrived before an error are
  // still counted, and the error itself is not reported.
  Int64 done = 0;
  Byte* p = static_cast<Byte*>(Buffer);
  while (done < Count) {
    ssize_t n = ::read(FHandle, p + done, static_cast<std::size_t>(std::min(Count - done, MaxIoChunk)));
    // A signal that interrupts the call before any data moves is no failure; without the retry it
    // would look like the end of the data.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

// Loops as Read does, since a write may be partial. On a full disk the result is less than Count,
// which WriteBuffer turns into EWriteError.
Int64 THandleStream::Write(const void* Buffer, Int64 Count) {
  Int64 done = 0;
  const Byte* p = static_cast<const Byte*>(Buffer);
  while (done < Count) {
    ssize_t n = ::write(FHandle, p + done, static_cast<std::size_t>(std::min(Count - done, MaxIoChunk)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

Int64 THandleStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  if (Origin == soBeginning && Offset < 0) RaiseOutOfRange();
  int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
  if (r < 0) {
    // Saved at once, because later calls may overwrite errno. A failed lseek leaves the file
    // position unchanged.
    int err = errno;
    if (err == EINVAL) RaiseOutOfRange();  // before the beginning
    RaiseOSError(err);
  }
  return r;
}

// For a regular file fstat gives the size without touching the position. Other descriptors fall
// back on seeking, because st_size need not hold their size; a pipe then raises EOSError from
// Seek.
Int64 THandleStream::Size() {
  struct stat st;
  if (::fstat(FHandle, &st) == 0 && S_ISREG(st.st_mode)) return st.st_size;
  return TStream::Size();
}

void THandleStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) RaiseOutOfRange();
  if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0) RaiseOSError(errno);
  // ftruncate leaves the file offset alone, so the move to the new end has to be made separately.
  Seek(NewSize, soBeginning);
}

// ---------------------------------------------------------------------------
// TFileStream

TFileStream::TFileStream(const String& AFileName, Word Mode, Cardinal Rights)
    : THandleStream(-1), FFileName(AFileName) {
  // All the bits of fmCreate must be set, so the low bits remain free for fmExclusive and a share
  // mode. This is tested first, since the low two bits of fmCreate alone would read as fmOpenRead.
  if ((Mode & fmCreate) == fmCreate) {
    int flags = O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
    if (Mode & fmExclusive) flags |= O_EXCL;
    FHandle = ::open(AFileName.c_str(), flags, static_cast<mode_t>(Rights & 07777));
    if (FHandle < 0)
      throw EFCreateError(SFCreateErrorEx, {ExpandName(AFileName), ErrorText(errno)});
    return;
  }
  int flags = O_CLOEXEC;
  // The mask drops the share mode: 0x0022 leaves 2, fmOpenReadWrite. The value 3 names no access
  // mode and raises with the text for EINVAL.
  switch (Mode & 3) {
    case fmOpenRead: flags |= O_RDONLY; break;
    case fmOpenWrite: flags |= O_WRONLY; break;
    case fmOpenReadWrite: flags |= O_RDWR; break;
    default: throw EFOpenError(SFOpenErrorEx, {ExpandName(AFileName), ErrorText(EINVAL)});
  }
  FHandle = ::open(AFileName.c_str(), flags);
  if (FHandle < 0) throw EFOpenError(SFOpenErrorEx, {ExpandName(AFileName), ErrorText(errno)});
  // Linux opens a directory for reading; as a stream it would only fail later.
  struct stat st;
  // The descriptor must be closed here by hand: when a constructor throws, its own destructor does
  // not run, and THandleStream's does not close.
  if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError(SFOpenErrorEx, {ExpandName(AFileName), ErrorText(EISDIR)});
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

// ---------------------------------------------------------------------------
// TCustomMemoryStream

Int64 TCustomMemoryStream::Read(void* Buffer, Int64 Count) {
  if (FPosition < 0 || Count <= 0) return 0;
  // Zero or negative when the position is at or past the end. With size 10 and position 8, a Count
  // of 5 gives 2 bytes.
  Int64 n = FSize - FPosition;
  if (n <= 0) return 0;
  if (n > Count) n = Count;
  std::memcpy(Buffer, static_cast<const Byte*>(FMemory) + FPosition, static_cast<std::size_t>(n));
  FPosition += n;
  return n;
}

// There is no upper limit: a position past the end only takes up memory once something is written
// there. NewPosition raises before the assignment, so a bad seek changes nothing.
Int64 TCustomMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : FSize;
  FPosition = NewPosition(base, Offset);
  return FPosition;
}

// Writes the whole block from its first byte, whatever the position, and leaves this stream's
// position alone.
void TCustomMemoryStream::SaveToStream(TStream* Stream) {
  if (!Stream) RaiseNil("Stream");
  if (FSize != 0) Stream->WriteBuffer(FMemory, FSize);
}

void TCustomMemoryStream::SaveToFile(const String& FileName) {
  SaveFileAtomically(FileName, FMemory, static_cast<std::size_t>(FSize));
}

// ---------------------------------------------------------------------------
// TMemoryStream

TMemoryStream::~TMemoryStream() {
  // A capacity above zero means the block came from malloc and belongs to this class. A descendant
  // that allocates otherwise must have set the capacity to 0 in its own destructor, which runs
  // before this one.
  if (FCapacity > 0) std::free(Memory());
}

void* TMemoryStream::Realloc(Int64& NewCapacity) {
  // A capacity equal to the size is left exact, which lets SetSize with the current size trim the
  // block. Otherwise 10000 becomes 10000 + 8191 = 18191, masked down to 16384; the mask works only
  // while MemoryDelta is a power of two. The limit is checked first so that the addition cannot
  // overflow.
  if (NewCapacity > 0 && NewCapacity != FSize) {
    if (NewCapacity > INT64_MAX - (MemoryDelta - 1)) throw EStreamError(SMemoryStreamError);
    NewCapacity = (NewCapacity + (MemoryDelta - 1)) & ~(MemoryDelta - 1);
  }
  void* result = Memory();
  if (NewCapacity != FCapacity) {
    if (NewCapacity == 0) {
      std::free(result);
      result = nullptr;
    } else {
      if (static_cast<UInt64>(NewCapacity) > SIZE_MAX) throw EStreamError(SMemoryStreamError);
      // realloc keeps the old block when it fails, so result is replaced only after the check and
      // the stream still owns valid memory when this raises.
      void* p = std::realloc(result, static_cast<std::size_t>(NewCapacity));
      if (!p) throw EStreamError(SMemoryStreamError);
      result = p;
    }
  }
  return result;
}

// Realloc must come first: it compares against the old FSize and FCapacity, and if it raises no
// field has changed. It also rounds NewCapacity, and the rounded value is what gets stored. A
// capacity below the size cuts the size; the position is left to the caller.
void TMemoryStream::SetCapacity(Int64 NewCapacity) {
  if (NewCapacity < 0) RaiseOutOfRange();
  void* p = Realloc(NewCapacity);
  SetPointer(p, std::min(FSize, NewCapacity));
  FCapacity = NewCapacity;
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count) {
  if (FPosition < 0 || Count <= 0) return 0;
  Int64 pos;
  if (__builtin_add_overflow(FPosition, Count, &pos)) throw EStreamError(SMemoryStreamError);
  const Int64 oldSize = FSize;
  // Writing inside the present size only overwrites. With size 10, position 15 and 3 bytes, pos is
  // 18: bytes 10 to 14 are zeroed, the size becomes 18 and the data lands at 15 to 17. The
  // capacity grows in 8 KiB steps, so a run of small writes seldom reallocates.
  if (pos > oldSize) {
    if (pos > FCapacity) SetCapacity(pos);
    // Nothing of the gap left by a seek past the end may show old heap bytes.
    if (FPosition > oldSize)
      std::memset(static_cast<Byte*>(Memory()) + oldSize, 0,
                  static_cast<std::size_t>(FPosition - oldSize));
    SetPointer(Memory(), pos);
  }
  std::memcpy(static_cast<Byte*>(Memory()) + FPosition, Buffer, static_cast<std::size_t>(Count));
  FPosition = pos;
  return Count;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) RaiseOutOfRange();
  const Int64 oldPosition = FPosition;
  // Taken before SetCapacity, which may lower FSize.
  const Int64 oldSize = FSize;
  SetCapacity(NewSize);
  if (NewSize > oldSize)
    std::memset(static_cast<Byte*>(Memory()) + oldSize, 0,
                static_cast<std::size_t>(NewSize - oldSize));
  // SetCapacity never raises the size, so growth takes effect only here. Growing from 10 to 100
  // bytes gives a capacity of 8192, zeroes bytes 10 to 99 and sets the size to 100. Bytes left
  // behind by an earlier shrink are cleared in the same way when the stream grows again.
  SetPointer(Memory(), NewSize);
  if (oldPosition > NewSize) Seek(0, soEnd);
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  SetPointer(Memory(), 0);
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  if (!Stream) RaiseNil("Stream");
  // Read into a separate buffer first, so that a failing source (or a
  // source that is this stream) leaves the contents as they were.
  Stream->SetPosition(0);
  const Int64 count = Stream->Size();
  if (count < 0 || static_cast<UInt64>(count) > SIZE_MAX) throw EStreamError(SMemoryStreamError);
  TBytes data;
  try {
    data.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    throw EStreamError(SMemoryStreamError);
  } catch (const std::length_error&) {
    throw EStreamError(SMemoryStreamError);
  }
  Stream->ReadBuffer(data.data(), count);
  // The last step that can raise, and it does so before the old contents are touched. The position
  // is not rewound: it stays where it was unless it lies past the new end, so a caller that wants
  // to read from the start must seek there.
  SetSize(count);
  if (count) std::memcpy(Memory(), data.data(), data.size());
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&f);
}

// ---------------------------------------------------------------------------
// TBytesStream

TBytesStream::TBytesStream(const TBytes& ABytes) : FBytes(ABytes) {
  // The base works directly on the storage of FBytes, a copy of ABytes. Its length must match
  // FCapacity, and whatever resizes it must go through Realloc so that the base gets the new
  // address.
  SetPointer(FBytes.empty() ? nullptr : FBytes.data(), static_cast<Int64>(FBytes.size()));
  FCapacity = static_cast<Int64>(FBytes.size());
}

TBytesStream::~TBytesStream() {
  // The block is FBytes, which the base must not free.
  SetPointer(nullptr, 0);
  FCapacity = 0;
}

// Follows the base's rounding, but the block is the array, whose length becomes the capacity. A
// failed resize leaves the array as it was, so the pointer held by the base stays valid.
void* TBytesStream::Realloc(Int64& NewCapacity) {
  if (NewCapacity > 0 && NewCapacity != FSize) {
    if (NewCapacity > INT64_MAX - (MemoryDelta - 1)) throw EStreamError(SMemoryStreamError);
    NewCapacity = (NewCapacity + (MemoryDelta - 1)) & ~(MemoryDelta - 1);
  }
  if (NewCapacity != FCapacity) {
    if (static_cast<UInt64>(NewCapacity) > FBytes.max_size()) throw EStreamError(SMemoryStreamError);
    try {
      FBytes.resize(static_cast<std::size_t>(NewCapacity));
    } catch (const std::bad_alloc&) {
      throw EStreamError(SMemoryStreamError);
    } catch (const std::length_error&) {
      throw EStreamError(SMemoryStreamError);
    }
    // Resizing to 0 keeps the storage; this asks for it to be released.
    if (NewCapacity == 0) FBytes.shrink_to_fit();
  }
  return FBytes.empty() ? nullptr : FBytes.data();
}

// ---------------------------------------------------------------------------
// TStringStream

namespace {
TEncoding* EncodingOrDefault(TEncoding* E) { return E ? E : TEncoding::UTF8(); }
}  // namespace

// The default is worked out twice because the base is constructed before FEncoding is set. The
// stream holds the encoded bytes and not the text, so DataString reflects later writes.
TStringStream::TStringStream(const String& AString, TEncoding* AEncoding)
    : TBytesStream(EncodingOrDefault(AEncoding)->GetBytes(AString)),
      FEncoding(EncodingOrDefault(AEncoding)) {}

TStringStream::TStringStream(const TBytes& ABytes, TEncoding* AEncoding)
    : TBytesStream(ABytes), FEncoding(EncodingOrDefault(AEncoding)) {}

String TStringStream::DataString() const {
  const Int64 n = FSize;
  return FEncoding->GetString(static_cast<const Byte*>(Memory()), static_cast<std::size_t>(n));
}

String TStringStream::ReadString(Int64 Count) {
  // Count is in bytes, not characters: "é" in UTF-8 needs 2. A position past the end makes the
  // difference negative and gives an empty string without moving.
  Int64 len = std::min(Count, FSize - FPosition);
  if (len <= 0) return String();
  String r = FEncoding->GetString(static_cast<const Byte*>(Memory()) + FPosition,
                                  static_cast<std::size_t>(len));
  FPosition += len;
  return r;
}

void TStringStream::WriteString(const String& AString) {
  TBytes b = FEncoding->GetBytes(AString);
  WriteBuffer(b.data(), static_cast<Int64>(b.size()));
}

// ---------------------------------------------------------------------------
// TResourceStream

TResourceStream::TResourceStream(HINSTANCE Instance, const TResourceId& ResName,
                                 const TResourceId& ResType) {
  HRSRC info = FindResource(Instance, ResName, ResType);
  if (!info) {
    // An id made by MAKEINTRESOURCE is named by its number, as the class library does.
    String name = ResName.Name() ? String(ResName.Name()) : std::to_string(ResName.Id());
    throw EResNotFound(SResNotFound, {name});
  }
  HGLOBAL data = LoadResource(Instance, info);
  // The stream refers to the resource's own memory and frees nothing. The const_cast is there only
  // because SetPointer takes a plain pointer; Write is overridden to refuse.
  SetPointer(const_cast<void*>(LockResource(data)), SizeofResource(Instance, info));
}

// The caller owns the returned stream and must delete it.
TResourceStream* TResourceStream::CreateFromID(HINSTANCE Instance, Word ResID,
                                               const TResourceId& ResType) {
  return new TResourceStream(Instance, MAKEINTRESOURCE(ResID), ResType);
}

// Raises for any Count that gets here, but WriteBuffer and the TBytes overloads return early on a
// Count of 0 and so do not raise.
Int64 TResourceStream::Write(const void*, Int64) {
  throw EStreamError(SCantWriteResourceStreamError);
}

void TResourceStream::SetSize(Int64) { throw EStreamError(SCantWriteResourceStreamError); }

// ---------------------------------------------------------------------------
// TAtomicFileWriter: the library's one routine for temporary files beside a
// target; every save of a user's file goes through it.

namespace {

// The part of a temporary name that another process cannot foresee, so that
// nobody can plant a file or link there beforehand to make saves fail.
unsigned UnforeseeableNumber() {
  // Threads of one process share the pid in the temporary name, so this number is what tells their
  // files apart. The atomic counter lets them call this at the same time.
  static std::atomic<unsigned> Counter{std::random_device()()};
  return Counter.fetch_add(0x9E3779B9u) ^ static_cast<unsigned>(std::random_device()());
}

using pathnames::BaseNameOf;
using pathnames::DirectoryOf;

}  // namespace

TAtomicFileWriter::TAtomicFileWriter(const String& AFileName)
    : THandleStream(-1), FFileName(AFileName), FTargetName(AFileName) {
  auto fail = [&](int err) -> void {
    throw EFCreateError(SFCreateErrorEx, {ExpandName(FFileName), ErrorText(err)});
  };
  struct stat st;
  if (::lstat(FTargetName.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // Replace the file the link points to, not the link.
    if (char* real = ::realpath(FTargetName.c_str(), nullptr)) {
      FTargetName = real;
      std::free(real);
    }
  }
  const String base = BaseNameOf(FTargetName);
  if (base.empty() || base == "." || base == "..") fail(EISDIR);
  // stat fills st again, this time for the target itself, and the permission copy further down
  // relies on that. st may be used only when exists is true.
  const bool exists = ::stat(FTargetName.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) fail(EISDIR);
  // The temporary file sits beside the target so that both are on one file system; rename cannot
  // cross from one to another.
  const String dir = DirectoryOf(FTargetName);
  for (int attempt = 0; attempt < 100 && FHandle < 0; ++attempt) {
    // With dir "data", base "a.txt", pid 42 and number 7 the name is "data/.a.txt.42.7.tmp". Only
    // a name already taken leads to another attempt; any other error ends the loop at once.
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".%d.%u.tmp", static_cast<int>(::getpid()), UnforeseeableNumber());
    String temp = dir + "/." + base + suffix;
    // O_EXCL: whatever already has the name, a link included, is never opened.
    // Readable too, for writers (a zip archive) that read back what they wrote.
    FHandle = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (FHandle >= 0)
      FTempName = temp;
    else if (errno != EEXIST)
      fail(errno);
  }
  if (FHandle < 0) fail(EEXIST);
  // The replacement keeps the permissions of the file it replaces.
  if (exists && ::fchmod(FHandle, st.st_mode & 07777) != 0) {
    // errno is saved because the close and unlink in Discard may change it. Discard must be called
    // here, since the destructor does not run for a constructor that throws.
    int err = errno;
    Discard();
    fail(err);
  }
}

TAtomicFileWriter::~TAtomicFileWriter() {
  if (!FCommitted) Discard();
}

// May run more than once: it resets both the handle and the name, so the destructor finds nothing
// left to do after a failed Commit.
void TAtomicFileWriter::Discard() {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
  FTempName.clear();
}

// The order matters: the data is flushed before the rename, so that a crash cannot leave the new
// name on incomplete contents. A second call after success does nothing; after a failure it raises
// with EBADF, because Discard has dropped the handle.
void TAtomicFileWriter::Commit() {
  if (FCommitted) return;
  auto fail = [&](int err) -> void {
    Discard();
    throw EFCreateError(SFCreateErrorEx, {ExpandName(FFileName), ErrorText(err)});
  };
  if (FHandle < 0) fail(EBADF);
  if (::fsync(FHandle) != 0) fail(errno);
  int fd = FHandle;
  // Cleared before close, because Linux releases the descriptor even when close reports an error.
  // Discard would otherwise close the number again, perhaps after another thread had been given
  // it.
  FHandle = -1;
  if (::close(fd) != 0) fail(errno);
  if (::rename(FTempName.c_str(), FTargetName.c_str()) != 0) fail(errno);
  // The temporary name no longer exists after the rename, so there must be nothing left for
  // Discard to unlink.
  FTempName.clear();
  FCommitted = true;
  // Make the rename itself durable. The new file is in place by now, so a
  // failure here is not reported as a failed save.
  int dirfd = ::open(DirectoryOf(FTargetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
}

void SaveFileAtomically(const String& FileName, const void* Data, std::size_t Size) {
  // Null Data with Size 0 is allowed and gives an empty file, as when an empty memory stream is
  // saved. If WriteBuffer raises, the destructor of w removes the temporary file.
  if (Size && !Data) RaiseNil("Data");
  TAtomicFileWriter w(FileName);
  w.WriteBuffer(Data, static_cast<Int64>(Size));
  w.Commit();
}

void SaveFileAtomically(const String& FileName, const String& Data) {
  SaveFileAtomically(FileName, Data.data(), Data.size());
}

}  // namespace vx
