/*
 * Reads and writes zip archives through libzip, over a caller's stream or a file opened here.
 * libzip reaches the stream through one callback, which keeps offsets relative to the archive's
 * start and stores stream exceptions until libzip has returned. When writing, each member is
 * deflated into memory as it is added, and the archive itself is produced by Close; destroying an
 * archive without Close drops it. When reading, members are inflated on demand and the bytes
 * delivered are charged to limits on member size, total size and compression ratio. An archive
 * object is closed, writing or reading, and must be closed before it is opened again.
 */
#include "platform/rtl/ZipArchive.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <exception>

namespace vx {

VX_IMPLEMENT_CLASS(EZipError)
VX_IMPLEMENT_CLASS(EZipLimitError)
VX_IMPLEMENT_CLASS(TZipArchive)

namespace {

// zlib's fastest compressing level.
constexpr int kDeflateLevel = 1;
constexpr std::size_t kOutChunk = 64 * 1024;

String ZipErrorText(zip_error_t* Error) { return zip_error_strerror(Error); }

// Raw deflate of everything written into it, with the CRC and size the zip
// headers need. Reading is not possible; the position is the count written.
class TDeflateStream : public TStream {
 public:
  TDeflateStream() {
    // Zeroed so that zlib finds null allocator hooks and uses its default ones.
    std::memset(&FZ, 0, sizeof FZ);
    // Negative window bits select raw deflate without zlib's header and trailer, which is the form
    // a zip member holds.
    if (deflateInit2(&FZ, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw EZipError("Zip archive: the compressor cannot start");
  }
  ~TDeflateStream() override { deflateEnd(&FZ); }

  Int64 Read(void*, Int64) override { return 0; }
  Int64 Write(const void* Buffer, Int64 Count) override {
    if (Count <= 0) return 0;
    const Bytef* p = static_cast<const Bytef*>(Buffer);
    Int64 left = Count;
    while (left > 0) {
      // zlib counts input in a uInt, which a large Count would overflow, so it goes in pieces of
      // at most 1 GiB: 3 GiB takes three rounds. The CRC covers the uncompressed bytes.
      uInt n = static_cast<uInt>(std::min<Int64>(left, 1 << 30));
      FCrc = crc32(FCrc, p, n);
      FZ.next_in = const_cast<Bytef*>(p);
      FZ.avail_in = n;
      // Returns once the whole piece is consumed, so p can advance and the caller's buffer is not
      // needed after Write.
      Run(Z_NO_FLUSH);
      p += n;
      left -= n;
    }
    FSize += static_cast<UInt64>(Count);
    return Count;
  }
  using TStream::Read;
  using TStream::Write;
  using TStream::Seek;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    // Only requests that leave the position alone succeed, which lets it be queried. After 10
    // bytes, Seek(0, soCurrent) and Seek(10, soBeginning) return 10, and Seek(0, soBeginning)
    // raises.
    if ((Origin == soCurrent || Origin == soEnd) && Offset == 0) return static_cast<Int64>(FSize);
    if (Origin == soBeginning && Offset == static_cast<Int64>(FSize)) return Offset;
    throw EZipError("Zip archive: a member being written cannot be repositioned");
  }

  // Call once, after the last write. Until then zlib may hold back data, and FOut is longer than
  // what it contains; the resize cuts it to the bytes produced.
  void Finish() {
    FZ.next_in = nullptr;
    FZ.avail_in = 0;
    Run(Z_FINISH);
    FOut.resize(FUsed);
  }
  std::string& Out() { return FOut; }
  uLong Crc() const { return FCrc; }
  UInt64 Size() const { return FSize; }

 private:
  // Drives deflate until the input is used up or, with Z_FINISH, until the stream has ended.
  void Run(int Flush) {
    for (;;) {
      // Keeps at least 16 KiB free. An empty buffer becomes 64 KiB; with 50,000 of those bytes
      // used, 15,536 are left and it doubles to 128 KiB.
      if (FOut.size() - FUsed < kOutChunk / 4) FOut.resize(std::max(FOut.size() * 2, FUsed + kOutChunk));
      // Set anew in each round because the resize may have moved the buffer.
      FZ.next_out = reinterpret_cast<Bytef*>(FOut.data() + FUsed);
      FZ.avail_out = static_cast<uInt>(FOut.size() - FUsed);
      int rc = deflate(&FZ, Flush);
      FUsed = FOut.size() - FZ.avail_out;
      if (rc == Z_STREAM_END) return;
      // Z_BUF_ERROR means that no progress was possible, not that data is damaged; the loop offers
      // more room and tries again.
      if (rc != Z_OK && rc != Z_BUF_ERROR) throw EZipError("Zip archive: compression failed");
      if (Flush == Z_NO_FLUSH && FZ.avail_in == 0) return;
    }
  }

  z_stream FZ;
  std::string FOut;
  std::size_t FUsed = 0;
  uLong FCrc = crc32(0, nullptr, 0);
  UInt64 FSize = 0;
};

// A member's compressed bytes, handed to libzip as already deflated data.
struct TCompressedMember {
  std::string Data;
  // The uncompressed size; the compressed one is Data.size().
  UInt64 Size = 0;
  uLong Crc = 0;
  time_t MTime = 0;
  std::size_t Pos = 0;
  zip_error_t Error;
};

// Serves one member's bytes when libzip asks for them, which for the content happens as the
// archive is closed. Until then the TCompressedMember stays in memory.
zip_int64_t MemberSource(void* UserData, void* Data, zip_uint64_t Len, zip_source_cmd_t Cmd) {
  auto* m = static_cast<TCompressedMember*>(UserData);
  switch (Cmd) {
    case ZIP_SOURCE_OPEN:
      // Rewinds, so the source can be opened and read more than once.
      m->Pos = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // At the end n is 0, which tells libzip that the data is complete.
      std::size_t n = std::min<std::size_t>(Len, m->Data.size() - m->Pos);
      std::memcpy(Data, m->Data.data() + m->Pos, n);
      m->Pos += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(Data);
      zip_stat_init(st);
      // Reporting deflate as the method makes libzip copy the bytes instead of compressing them
      // again. It then relies on the size and CRC given here, so they must describe the
      // uncompressed data.
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME |
                  ZIP_STAT_ENCRYPTION_METHOD;
      st->size = m->Size;
      st->comp_size = m->Data.size();
      st->comp_method = ZIP_CM_DEFLATE;
      st->encryption_method = ZIP_EM_NONE;
      st->crc = static_cast<zip_uint32_t>(m->Crc);
      st->mtime = m->MTime;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
      auto* a = static_cast<zip_file_attributes_t*>(Data);
      a->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
      // With DOS as host system and attributes of 0, the entry carries no Unix permission bits.
      a->host_system = ZIP_OPSYS_DOS;
      a->external_file_attributes = 0;
      return 0;
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&m->Error, Data, Len);
    // The one place where a member is deleted once its source exists; AddFile must not touch it
    // after handing it over.
    case ZIP_SOURCE_FREE:
      zip_error_fini(&m->Error);
      delete m;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      // Has to agree with the cases handled above; the -1 ends the list.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
      zip_error_set(&m->Error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// The end record of an archive without members.
constexpr unsigned char kEmptyArchive[22] = {'P', 'K', 5, 6};

}  // namespace

// libzip holds this object's address as callback data. It therefore lives on the heap, and moving
// the unique_ptr between functions leaves the address unchanged.
struct TZipArchive::TImpl {
  zip_t* Zip = nullptr;
  // The stream the archive is read from or written to; OwnedFile when the
  // archive object opened a file itself.
  TStream* Stream = nullptr;
  std::unique_ptr<THandleStream> OwnedFile;
  // OwnedFile when it replaces a file: committed once the archive is whole.
  TAtomicFileWriter* Replacement = nullptr;
  // Stream offset at which the archive begins. libzip sees offsets relative to it, so whatever a
  // caller wrote earlier in the stream is preserved.
  Int64 Base = 0;
  // Read position relative to Base. It is kept apart from the stream's own position, which serves
  // as the write position.
  Int64 ReadPos = 0;
  bool Writable = false;
  zip_error_t Error;
  // An exception raised by the stream inside libzip's callbacks, raised again
  // once libzip returns.
  std::exception_ptr Pending;

  TImpl() { zip_error_init(&Error); }
  ~TImpl() {
    // Gives up the archive without writing it. This runs before the members are destroyed, so
    // OwnedFile still exists if libzip calls back.
    if (Zip) zip_discard(Zip);
    zip_error_fini(&Error);
  }

  // Called after a failed libzip call and before its error text is raised, so that the stream's
  // own exception wins. Returns normally when there is none.
  void RaisePending() {
    if (Pending) {
      std::exception_ptr p = Pending;
      Pending = nullptr;
      std::rethrow_exception(p);
    }
  }

  Int64 Length() { return Stream->Size() - Base; }

  zip_int64_t Fail(int Code) {
    zip_error_set(&Error, Code, 0);
    return -1;
  }

  // Carries out one libzip request on the stream. libzip is C code, so no exception may leave this
  // method: it is kept in Pending and a plain error code is returned.
  zip_int64_t Command(void* Data, zip_uint64_t Len, zip_source_cmd_t Cmd) {
    try {
      switch (Cmd) {
        case ZIP_SOURCE_OPEN:
          ReadPos = 0;
          return 0;
        case ZIP_SOURCE_READ: {
          // Clamped to what is left: with Length() 100, ReadPos 90 and Len 64, n is 10. Past the
          // end it is 0, which libzip takes as end of data.
          Int64 n = std::min<Int64>(static_cast<Int64>(Len), std::max<Int64>(0, Length() - ReadPos));
          // Set before each read because the stream may have been moved since the last one.
          Stream->SetPosition(Base + ReadPos);
          Int64 got = n > 0 ? Stream->Read(Data, n) : 0;
          ReadPos += got;
          return got;
        }
        case ZIP_SOURCE_CLOSE:
          return 0;
        case ZIP_SOURCE_SEEK: {
          // Works out the target from the seek request in Data, and records an error in Error when
          // it lies outside the archive.
          zip_int64_t p = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(ReadPos),
                                                         static_cast<zip_uint64_t>(Length()), Data, Len, &Error);
          if (p < 0) return -1;
          ReadPos = p;
          return 0;
        }
        case ZIP_SOURCE_TELL:
          return ReadPos;
        case ZIP_SOURCE_STAT: {
          auto* st = static_cast<zip_stat_t*>(Data);
          zip_stat_init(st);
          st->valid = ZIP_STAT_SIZE;
          // While writing, the size is given as 0, so libzip starts from an empty archive and does
          // not examine what the stream held before.
          st->size = Writable ? 0 : static_cast<zip_uint64_t>(Length());
          return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_BEGIN_WRITE:
          // Cuts off everything from Base on, not before libzip starts to write.
          Stream->SetSize(Base);
          Stream->SetPosition(Base);
          return 0;
        case ZIP_SOURCE_WRITE:
          return Stream->Write(Data, static_cast<Int64>(Len));
        case ZIP_SOURCE_SEEK_WRITE: {
          Int64 cur = Stream->Position() - Base;
          zip_int64_t p = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(cur),
                                                         static_cast<zip_uint64_t>(Length()), Data, Len, &Error);
          if (p < 0) return -1;
          Stream->SetPosition(Base + p);
          return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
          return Stream->Position() - Base;
        case ZIP_SOURCE_COMMIT_WRITE:
          // libzip may have gone back to complete earlier headers; this leaves the stream behind
          // the archive, where a caller can go on writing.
          Stream->Seek(0, soEnd);
          return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
          // Removes a partly written archive and keeps what precedes Base.
          Stream->SetSize(Base);
          return 0;
        case ZIP_SOURCE_ERROR:
          return zip_error_to_data(&Error, Data, Len);
        case ZIP_SOURCE_FREE:
          return 0;
        case ZIP_SOURCE_ACCEPT_EMPTY:
          // Says whether a source without bytes counts as an empty archive. It does for writing;
          // for reading, an empty stream is refused as not being a zip archive.
          return Writable ? 1 : 0;
        case ZIP_SOURCE_SUPPORTS:
          // The writing commands are announced just for an archive being written.
          if (Writable)
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_ACCEPT_EMPTY,
                ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE,
                ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_REMOVE, -1);
          return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_SEEK,
                                                ZIP_SOURCE_TELL, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_ACCEPT_EMPTY, -1);
        default:
          return Fail(ZIP_ER_OPNOTSUPP);
      }
    } catch (...) {
      Pending = std::current_exception();
      // The code merely tells libzip to stop; the real cause is in Pending.
      return Fail(Cmd == ZIP_SOURCE_READ || Cmd == ZIP_SOURCE_SEEK ? ZIP_ER_READ : ZIP_ER_WRITE);
    }
  }

  static zip_int64_t Callback(void* UserData, void* Data, zip_uint64_t Len, zip_source_cmd_t Cmd) {
    return static_cast<TImpl*>(UserData)->Command(Data, Len, Cmd);
  }

  // Opens the archive over Stream; raises with What naming it.
  void OpenOverStream(int Flags, const String& What) {
    zip_source_t* src = zip_source_function_create(&Callback, this, &Error);
    if (!src) throw EZipError("Cannot open zip archive " + What + ": " + ZipErrorText(&Error));
    zip_error_t err;
    zip_error_init(&err);
    Zip = zip_open_from_source(src, Flags, &err);
    if (!Zip) {
      // libzip takes over src only when opening succeeds, so on failure it is released here.
      zip_source_free(src);
      // Copied first because zip_error_fini may free the text, and the cleanup comes before
      // RaisePending because that may throw.
      String text = ZipErrorText(&err);
      zip_error_fini(&err);
      RaisePending();
      throw EZipError("Cannot open zip archive " + What + ": " + text);
    }
    zip_error_fini(&err);
  }
};

TZipArchive::TZipArchive() = default;

// An archive still open for writing is discarded: its members were held in memory, and a file
// replacement is never committed.
TZipArchive::~TZipArchive() = default;

void TZipArchive::CheckClosed() const {
  if (FMode != zmClosed) throw EZipError("Zip archive is already open");
}

void TZipArchive::CheckMode(TZipMode AMode) const {
  if (FMode == AMode) return;
  if (AMode == zmWriting) throw EZipError("Zip archive is not open for writing");
  if (FMode != zmWriting) throw EZipError("Zip archive is not open");
}

void TZipArchive::OpenWriteImpl(std::unique_ptr<TImpl> Impl) {
  // Writable and Base must be set before OpenOverStream, since libzip's callbacks already use
  // them. FImpl and FMode change after it succeeds, so a failure leaves this object closed.
  Impl->Writable = true;
  Impl->Base = Impl->Stream->Position();
  Impl->OpenOverStream(ZIP_CREATE | ZIP_TRUNCATE, "for writing");
  FImpl = std::move(Impl);
  FMode = zmWriting;
}

void TZipArchive::OpenWrite(TStream* Stream) {
  CheckClosed();
  if (!Stream) throw EArgumentNilException("Zip archive: no stream to write to");
  auto impl = std::make_unique<TImpl>();
  impl->Stream = Stream;
  OpenWriteImpl(std::move(impl));
}

void TZipArchive::OpenWrite(const String& FileName) {
  CheckClosed();
  auto impl = std::make_unique<TImpl>();
  auto file = std::make_unique<TAtomicFileWriter>(FileName);
  // Taken before the move into OwnedFile, whose type does not show Commit. The pointer does not
  // own the writer.
  impl->Replacement = file.get();
  impl->OwnedFile = std::move(file);
  impl->Stream = impl->OwnedFile.get();
  OpenWriteImpl(std::move(impl));
}

void TZipArchive::OpenReadImpl(std::unique_ptr<TImpl> Impl, const String& What) {
  Impl->Writable = false;
  // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse
  // contradictions.
  Impl->OpenOverStream(ZIP_RDONLY | ZIP_CHECKCONS, What);
  // The impl's destructor releases the archive when this raises.
  if (zip_get_num_entries(Impl->Zip, 0) > FReadLimits.MaxMembers)
    throw EZipLimitError("Zip archive has too many members");
  FImpl = std::move(Impl);
  FMode = zmReading;
  // The total counts from each opening and covers all members, including one that is read
  // repeatedly.
  FInflated = 0;
}

void TZipArchive::OpenRead(TStream* Stream) {
  CheckClosed();
  if (!Stream) throw EArgumentNilException("Zip archive: no stream to read from");
  auto impl = std::make_unique<TImpl>();
  impl->Stream = Stream;
  // Reading takes the stream from its very start, whatever its current position, unlike writing,
  // which begins at the position.
  impl->Base = 0;
  OpenReadImpl(std::move(impl), "from a stream");
}

void TZipArchive::OpenRead(const String& FileName) {
  CheckClosed();
  auto impl = std::make_unique<TImpl>();
  impl->OwnedFile = std::make_unique<TFileStream>(FileName, fmOpenRead);
  impl->Stream = impl->OwnedFile.get();
  OpenReadImpl(std::move(impl), "\"" + FileName + "\"");
}

void TZipArchive::AddFile(TStream* Data, const String& Name) {
  if (!Data) throw EArgumentNilException("Zip archive: no data for member \"" + Name + "\"");
  // Copies Data from its current position to its end. The other overload checks mode and name
  // before calling this, so a refused member leaves Data unread.
  AddFile(Name, [Data](TStream& Out) {
    char buf[64 * 1024];
    for (;;) {
      Int64 n = Data->Read(buf, sizeof buf);
      if (n <= 0) break;
      Out.WriteBuffer(buf, n);
    }
  });
}

void TZipArchive::AddFile(const String& Name, const TMemberWriter& Writer) {
  CheckMode(zmWriting);
  // Names are relative with forward slashes: "a/b.xml" passes, "/a" and "a\b" raise. A zero byte
  // would cut the name short in libzip's C strings.
  if (Name.empty() || Name.find('\0') != String::npos || Name.front() == '/' || Name.find('\\') != String::npos)
    throw EZipError("Invalid zip member name \"" + Name + "\"");
  // Tested before Writer runs, so a duplicate costs no compression.
  if (IndexOf(Name) >= 0) throw EZipError("Zip member \"" + Name + "\" already exists");
  TDeflateStream out;
  // Runs to completion here and fills memory alone; if it throws, the archive has not been
  // changed.
  Writer(out);
  out.Finish();
  auto* m = new TCompressedMember;
  m->Data = std::move(out.Out());
  m->Size = out.Size();
  m->Crc = out.Crc();
  m->MTime = std::time(nullptr);
  zip_error_init(&m->Error);
  zip_source_t* src = zip_source_function(FImpl->Zip, &MemberSource, m);
  // Without a source, m still belongs to this method. From here on src owns it, and once
  // zip_file_add succeeds the archive owns src.
  if (!src) {
    zip_error_fini(&m->Error);
    delete m;
    throw EZipError("Cannot add zip member \"" + Name + "\": " + ZipErrorText(zip_get_error(FImpl->Zip)));
  }
  zip_int64_t index = zip_file_add(FImpl->Zip, Name.c_str(), src, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // Freeing src also deletes m through ZIP_SOURCE_FREE, so deleting it here would be a double
    // free.
    zip_source_free(src);
    throw EZipError("Cannot add zip member \"" + Name + "\": " + ZipErrorText(zip_get_error(FImpl->Zip)));
  }
  // Names the method that MemberSource reports, so the data is stored as it is.
  zip_set_file_compression(FImpl->Zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
}

Integer TZipArchive::FileCount() const {
  if (FMode == zmClosed) throw EZipError("Zip archive is not open");
  return static_cast<Integer>(zip_get_num_entries(FImpl->Zip, 0));
}

String TZipArchive::FileName(Integer Index) const {
  if (Index < 0 || Index >= FileCount()) throw EArgumentOutOfRangeException("Zip member index out of range");
  // With this flag libzip converts names that are not marked as UTF-8 from the encoding it
  // detects.
  const char* name = zip_get_name(FImpl->Zip, static_cast<zip_uint64_t>(Index), ZIP_FL_ENC_GUESS);
  if (!name) throw EZipError("Cannot read zip member name: " + ZipErrorText(zip_get_error(FImpl->Zip)));
  return name;
}

Integer TZipArchive::IndexOf(const String& Name) const {
  if (FMode == zmClosed) throw EZipError("Zip archive is not open");
  // Flags of 0 compare exactly, so "A.xml" and "a.xml" are different members.
  zip_int64_t i = zip_name_locate(FImpl->Zip, Name.c_str(), 0);
  return i < 0 ? -1 : static_cast<Integer>(i);
}

// A member being inflated. Every byte read counts against the archive's
// limits, and what its header claims is one of them: going beyond raises.
class TZipArchive::TMemberStream : public TStream {
 public:
  // Takes over AFile and closes it when destroyed. The bound is the smaller of the claim and the
  // allowance: a member claiming 100 bytes raises as soon as it yields more. AArchive is used by
  // every read that reaches libzip, so the archive must outlive the stream.
  TMemberStream(TZipArchive* AArchive, zip_file_t* AFile, const String& AName, Int64 AClaimed, Int64 AAllowed)
      : FArchive(AArchive), FFile(AFile), FName(AName), FClaimed(AClaimed), FAllowed(std::min(AAllowed, AClaimed)) {}
  ~TMemberStream() override { zip_fclose(FFile); }

  Int64 Read(void* Buffer, Int64 Count) override {
    if (Count <= 0 || FDone) return 0;
    // A call delivers at most 1 GiB and may deliver less than asked, so callers loop until 0.
    zip_int64_t n = zip_fread(FFile, Buffer, static_cast<zip_uint64_t>(std::min<Int64>(Count, 1 << 30)));
    if (n < 0) {
      String text = ZipErrorText(zip_file_get_error(FFile));
      FArchive->FImpl->RaisePending();
      throw EZipError("Cannot read zip member \"" + FName + "\": " + text);
    }
    if (n == 0) FDone = true;
    // Tested before the counters move, so bytes beyond the bound are never counted as delivered.
    if (FPosition + n > FAllowed) throw EZipLimitError(TooLarge(FName));
    FPosition += n;
    FArchive->FInflated += n;
    return n;
  }
  Int64 Write(const void*, Int64) override { throw EZipError("Zip archive: a member being read cannot be written"); }
  using TStream::Read;
  using TStream::Write;
  using TStream::Seek;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    if ((Origin == soCurrent && Offset == 0) || (Origin == soBeginning && Offset == FPosition)) return FPosition;
    throw EZipError("Zip archive: a member being read cannot be repositioned");
  }
  // The size the header claims, available before anything is read.
  Int64 Size() override { return FClaimed; }

  static String TooLarge(const String& Name) { return "Zip member \"" + Name + "\" exceeds the size limit"; }

 private:
  TZipArchive* FArchive;
  zip_file_t* FFile;
  String FName;
  Int64 FClaimed;
  Int64 FAllowed;
  Int64 FPosition = 0;
  bool FDone = false;
};

// Opens a member for streaming; the caller owns the result and must delete it before the archive
// goes.
TStream* TZipArchive::OpenMember(const String& Name) {
  CheckMode(zmReading);
  Integer index = IndexOf(Name);
  if (index < 0) throw EZipError("Zip member \"" + Name + "\" not found");
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(FImpl->Zip, static_cast<zip_uint64_t>(index), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE) ||
      !(st.valid & ZIP_STAT_COMP_SIZE))
    throw EZipError("Cannot read zip member \"" + Name + "\": " + ZipErrorText(zip_get_error(FImpl->Zip)));
  // The tightest bound wins: with 50 per member, 100 in total and 80 already inflated, 20 remain.
  Int64 allowed = std::min(FReadLimits.MaxMemberSize, FReadLimits.MaxTotalSize - FInflated);
  // The division keeps the product below from overflowing; a compressed size beyond it would give
  // a bound no Int64 could exceed. With a ratio of 100 and 1,000 bytes free, 5 compressed bytes
  // allow 1,000 and 50 allow 5,000. A ratio of 0 turns the rule off.
  if (FReadLimits.MaxRatio > 0 && st.comp_size <= static_cast<zip_uint64_t>(INT64_MAX / FReadLimits.MaxRatio))
    allowed = std::min(allowed, std::max(FReadLimits.RatioFreeSize,
                                         static_cast<Int64>(st.comp_size) * FReadLimits.MaxRatio));
  // A negative rest would turn into a huge number in the unsigned comparison below. At 0, an empty
  // member can still be opened.
  allowed = std::max<Int64>(allowed, 0);
  // An honest header fails before anything is inflated; a lying one while
  // it is read.
  if (st.size > static_cast<zip_uint64_t>(allowed)) throw EZipLimitError(TMemberStream::TooLarge(Name));
  zip_file_t* f = zip_fopen_index(FImpl->Zip, static_cast<zip_uint64_t>(index), 0);
  if (!f) {
    FImpl->RaisePending();
    throw EZipError("Cannot read zip member \"" + Name + "\": " + ZipErrorText(zip_get_error(FImpl->Zip)));
  }
  return new TMemberStream(this, f, Name, static_cast<Int64>(st.size), allowed);
}

// Returns the whole member in memory, positioned at its start; the caller owns it.
TStream* TZipArchive::Read(const String& Name) {
  std::unique_ptr<TStream> member(OpenMember(Name));
  auto ms = std::make_unique<TMemoryStream>();
  char buf[64 * 1024];
  for (;;) {
    Int64 n = member->Read(buf, sizeof buf);
    if (n <= 0) break;
    // Grown by doubling, not block by block: each growth may copy all
    // that was read so far.
    const Int64 end = ms->Position() + n;
    // With full 64 KiB blocks the size goes 64, 128, 256 KiB, so the fourth block fits without
    // growing.
    if (end > ms->Size()) ms->SetSize(std::max<Int64>(end, 2 * ms->Size()));
    ms->WriteBuffer(buf, n);
  }
  // Drops the unused part of the last doubling.
  ms->SetSize(ms->Position());
  ms->SetPosition(0);
  return ms.release();
}

void TZipArchive::Close() {
  if (FMode == zmClosed) return;
  // State is taken out first, so the object counts as closed even if writing raises. Such a Close
  // cannot be repeated; the local impl then discards the archive.
  std::unique_ptr<TImpl> impl = std::move(FImpl);
  TZipMode mode = FMode;
  FMode = zmClosed;
  if (mode == zmReading) return;  // the impl's destructor releases the archive
  if (zip_get_num_entries(impl->Zip, 0) == 0) {
    // libzip would remove an empty archive; a valid empty one is written.
    zip_discard(impl->Zip);
    // Already released, so the destructor must not discard it again.
    impl->Zip = nullptr;
    impl->Stream->SetSize(impl->Base);
    impl->Stream->SetPosition(impl->Base);
    impl->Stream->WriteBuffer(kEmptyArchive, sizeof kEmptyArchive);
  } else {
    // The archive is actually written here, through the callbacks. On failure libzip keeps the
    // handle, which is why Zip stays set for the destructor.
    if (zip_close(impl->Zip) < 0) {
      String text = ZipErrorText(zip_get_error(impl->Zip));
      impl->RaisePending();
      throw EZipError("Cannot write zip archive: " + text);
    }
    impl->Zip = nullptr;
  }
  // Last, so a file is replaced after the complete archive has been written; an earlier exception
  // skips it.
  if (impl->Replacement) impl->Replacement->Commit();
}

}  // namespace vx
