#pragma once
// The zip container behind XLSX packages. Producers and consumers of a
// package never use a zip implementation directly: they ask for the
// registered provider class, create one provider from it, drive it through
// the operations below and free it. One class is registered at a time; this
// unit registers TSystemZipFileProviderVx (over the platform's zip archive,
// deflate for every member) and an application may register its own.
//
// Callers raise "ZipFileProviderClass is not assigned" themselves when no
// class is registered, before they touch any file.

#include <functional>
#include <memory>

#include "foundation/VexorVCL.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/ZipArchive.h"

namespace vx {

// Writes the content of one member into Out.
using TZipFileWriterProcVx = std::function<void(TStream& Out)>;

// The provider contract. Writing: InitZipFileWriting, AddFile per member,
// FinalizeZipFile (to the file, or copied into a caller's stream). Reading:
// ReadFile, then GetFileCount, GetFileName, IndexOf and Read, then
// FinalizeZipFile(). A provider serves one caller on one thread.
class TCustomFileZipingProviderVx : public TObject {
  VX_CLASS(TCustomFileZipingProviderVx, TObject)
 public:
  TCustomFileZipingProviderVx() = default;
  ~TCustomFileZipingProviderVx() override = default;

  // A new provider of class AClass (a descendant of this class registered
  // with VX_CLASS), owned by the caller; nil for a class that cannot be
  // created, such as this abstract one.
  static TCustomFileZipingProviderVx* CreateInstance(TClass AClass);

  // Starts an archive in a file, or in memory when FileName is empty;
  // returns the stream that receives it, which the provider keeps and owns.
  // A provider freed while writing discards the archive; one that writes a
  // file replaces it only in FinalizeZipFile, so that a save that fails
  // before leaves the old file's bytes.
  virtual TStream* InitZipFileWriting(const String& FileName) = 0;
  virtual Integer GetFileCount() = 0;
  virtual String GetFileName(Integer Index) = 0;
  // Adds the member FilePathAndName ("xl/styles.xml") with the content of
  // Data from its position on; the caller keeps Data.
  virtual void AddFile(TStream* Data, const String& FilePathAndName) = 0;
  // Adds a member whose content Writer writes, so that a large member need
  // not be held in memory whole. This form writes into a memory stream and
  // hands it to AddFile; a provider that can do better overrides it.
  virtual void AddFileFromWriter(const String& FilePathAndName, const TZipFileWriterProcVx& Writer);
  // Completes the archive in its file (or discards an in-memory one) and
  // returns to idle; on an idle provider it does nothing.
  virtual void FinalizeZipFile() = 0;
  // Completes the archive and copies it whole into AStream at its position,
  // then returns to idle.
  virtual void FinalizeZipFile(TStream* AStream) = 0;
  virtual Integer IndexOf(const String& FileName) = 0;
  virtual void ReadFile(const String& FileName) = 0;
  // Stream receives a new stream with the member's content from its start;
  // the caller owns it.
  virtual void Read(const String& FileName, TStream*& Stream) = 0;
  // Stream receives a stream of the member that may inflate it as it is
  // read, for members too large to hold whole: it reads forward only from
  // its start; the caller owns it and frees it before FinalizeZipFile. This
  // form hands over Read's stream.
  virtual void ReadStream(const String& FileName, TStream*& Stream);
  // The bounds of reading (members, bytes of one member, bytes of all) for
  // the archives ReadFile opens afterwards. This form ignores them: a
  // provider that cannot apply them keeps whatever bounds it has.
  virtual void SetReadLimits(const TZipReadLimits& Limits);

  Integer FileCount() { return GetFileCount(); }
};

using TCustomFileZipingProviderVxClass = TClass;

// The registered class; nil when none is.
TCustomFileZipingProviderVxClass ZipFileProviderClass();
// Registers AClass (nil empties the registry) and returns the class
// registered before. A class that is not a TCustomFileZipingProviderVx
// raises EArgumentException and changes nothing.
TCustomFileZipingProviderVxClass RegisterZipFileProviderClass(TCustomFileZipingProviderVxClass AClass);

// The default provider, over the platform's zip archive class. It is idle
// (no archive), writing (after InitZipFileWriting) or reading (after
// ReadFile); InitZipFileWriting and ReadFile on a provider that is not idle
// raise "ZipFile is already Initialized." and keep the current archive.
// Errors of files and archives propagate unchanged.
class TSystemZipFileProviderVx : public TCustomFileZipingProviderVx {
  VX_CLASS(TSystemZipFileProviderVx, TCustomFileZipingProviderVx)
 public:
  TSystemZipFileProviderVx();
  ~TSystemZipFileProviderVx() override;

  TStream* InitZipFileWriting(const String& FileName) override;
  Integer GetFileCount() override;
  String GetFileName(Integer Index) override;
  void AddFile(TStream* Data, const String& FilePathAndName) override;
  void AddFileFromWriter(const String& FilePathAndName, const TZipFileWriterProcVx& Writer) override;
  void FinalizeZipFile() override;
  void FinalizeZipFile(TStream* AStream) override;
  Integer IndexOf(const String& FileName) override;
  void ReadFile(const String& FileName) override;
  void Read(const String& FileName, TStream*& Stream) override;
  void ReadStream(const String& FileName, TStream*& Stream) override;
  // Applies to the platform archive; the archive's own defaults until set.
  void SetReadLimits(const TZipReadLimits& Limits) override;
  const TZipReadLimits& ReadLimits() const { return FReadLimits; }

  // The archive stream while writing; nil otherwise. It cannot be replaced:
  // the open archive writes into it.
  TStream* Stream() const { return FStream.get(); }
  const String& FileName() const { return FFileName; }

 private:
  TZipArchive& Archive();
  void CheckIdle() const;
  // Closes the archive and, when AStream is given, copies the archive stream
  // into it; the provider is idle afterwards, also on failure.
  void Finalize(TStream* AStream);

  std::unique_ptr<TStream> FStream;
  String FFileName;
  std::unique_ptr<TZipArchive> FZipFile;
  TObjectListVx FWriteStreams;
  TZipReadLimits FReadLimits;
};

}  // namespace vx
