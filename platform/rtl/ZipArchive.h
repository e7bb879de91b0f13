#pragma once
// TZipArchive: a zip archive written to or read from a stream or a file.
//
// Writing: every member is deflate-compressed while it is added (zlib at level
// 1, the fastest: the packages written here are XML, which compresses well at
// any level, and the time goes into the compressor), so the caller's data is
// not needed after the call and a member can be written piece by piece
// without its whole text ever being in memory. The compressed members are kept
// until Close, which writes the archive (local headers, data, central
// directory) into the stream or file. Members carry no file attributes (MS-DOS
// host, attributes 0), as a plain file added by an office program does.
//
// Reading: the members are listed, found by name and extracted into new
// memory streams. Reading is bounded (TZipReadLimits): the count of members,
// the bytes of one member and the bytes of all members read from one opened
// archive. The bytes counted are those actually inflated, not the sizes the
// headers claim, so a member that inflates far beyond its header fails too;
// a member beyond a limit raises EZipLimitError before it is returned (or,
// read as a stream, when its reading goes beyond the limit).
//
// An archive object is closed, writing or reading; failures raise EZipError
// with a fixed text and leave the object in the state it was in.

#include <functional>
#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_DECLARE_EXCEPTION(EZipError, Exception)
// A member or archive beyond the reading limits.
VX_DECLARE_EXCEPTION(EZipLimitError, EZipError)

struct TZipReadLimits {
  Int64 MaxMemberSize = Int64(256) << 20;  // inflated bytes of one member
  Int64 MaxTotalSize = Int64(1) << 30;     // inflated bytes of all members read
  Integer MaxMembers = 10000;              // members of the archive
  // Inflated bytes per stored byte of one member that inflates beyond
  // RatioFreeSize; 0 for no bound. A member whose header claims more fails
  // before anything is inflated.
  Integer MaxRatio = 0;
  Int64 RatioFreeSize = Int64(1) << 20;
};

class TZipArchive : public TObject {
  VX_CLASS(TZipArchive, TObject)
 public:
  enum TZipMode { zmClosed, zmWriting, zmReading };
  // Writes one member's uncompressed content into Out.
  using TMemberWriter = std::function<void(TStream& Out)>;

  TZipArchive();
  // An archive still being written is discarded: nothing more reaches its
  // stream or file.
  ~TZipArchive() override;
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  // Starts a new archive that Close writes into Stream from its current
  // position on (whatever follows is cut off). Stream is not owned and must
  // live until Close.
  void OpenWrite(TStream* Stream);
  // Starts a new archive that Close writes to the file, replacing it
  // atomically (TAtomicFileWriter): an archive that is discarded or fails
  // leaves the file's old bytes.
  void OpenWrite(const String& FileName);
  // Opens an existing archive: from the whole of Stream (not owned, must live
  // until Close) or from a file. More than MaxMembers members raise
  // EZipLimitError "Zip archive has too many members" and leave it closed.
  void OpenRead(TStream* Stream);
  void OpenRead(const String& FileName);

  TZipMode Mode() const { return FMode; }

  // The limits of reading; set them before OpenRead (the member count is
  // checked there) or between reads.
  const TZipReadLimits& ReadLimits() const { return FReadLimits; }
  void SetReadLimits(const TZipReadLimits& Value) { FReadLimits = Value; }

  // Adds a member with the bytes of Data from its position to its end.
  void AddFile(TStream* Data, const String& Name);
  // Adds a member whose content Writer writes. When Writer raises, no member
  // is added and the exception propagates.
  void AddFile(const String& Name, const TMemberWriter& Writer);

  // Members of the archive being read or written, in archive order.
  Integer FileCount() const;
  String FileName(Integer Index) const;
  // -1 when no member has that name (the comparison is exact).
  Integer IndexOf(const String& Name) const;
  // A new memory stream, positioned at 0, with the member's content; the
  // caller owns it. EZipLimitError "Zip member \"…\" exceeds the size
  // limit" when it inflates beyond MaxMemberSize or the archive's reads
  // beyond MaxTotalSize.
  TStream* Read(const String& Name);
  // A new stream that inflates the member as it is read, for a member too
  // large to hold whole: it reads forward only (Seek only tells the
  // position), its Size is the size the header claims, and the limits apply
  // while it is read, as to Read. The caller owns it and frees it before the
  // archive is closed.
  TStream* OpenMember(const String& Name);

  // Writing: writes the complete archive. Reading: releases the archive.
  // Closed: nothing. The archive is closed afterwards even when writing
  // failed (the failure is raised).
  void Close();

 private:
  struct TImpl;
  void CheckClosed() const;
  void CheckMode(TZipMode AMode) const;
  void OpenWriteImpl(std::unique_ptr<TImpl> Impl);
  void OpenReadImpl(std::unique_ptr<TImpl> Impl, const String& What);

  class TMemberStream;
  friend class TMemberStream;

  TZipMode FMode = zmClosed;
  std::unique_ptr<TImpl> FImpl;
  TZipReadLimits FReadLimits;
  Int64 FInflated = 0;  // bytes read from the open archive
};

}  // namespace vx
