/*
 * Keeps the class from which zip providers are created and implements the default provider over
 * TZipArchive. A writing provider holds both a stream and an archive that writes into it; a
 * reading one holds only the archive. Operations on members go through Archive(), which raises
 * when nothing is open, while starting an archive goes through CheckIdle(), which raises when
 * something is. Finalize ends either state. A static object at the end of the code registers the
 * default class at load and empties the registry at unload.
 */
#include "xlsx/ZipFileProviderVx.h"

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ZipArchive.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomFileZipingProviderVx)
VX_IMPLEMENT_CLASS(TSystemZipFileProviderVx)

namespace {

constexpr Int64 kCopyBufferSize = 1048576;

// Constant-initialised, so it is already null before any static constructor runs, and the
// registrar's later assignment isn't overwritten.
TCustomFileZipingProviderVxClass FZipFileProviderClass = nullptr;

}  // namespace

TCustomFileZipingProviderVx* TCustomFileZipingProviderVx::CreateInstance(TClass AClass) {
  // The null test must come first, as the other two call through AClass.
  if (!AClass || !AClass->InheritsFrom(StaticClass()) || !AClass->CanCreate()) return nullptr;
  return As<TCustomFileZipingProviderVx>(AClass->Create());
}

void TCustomFileZipingProviderVx::AddFileFromWriter(const String& FilePathAndName,
                                                     const TZipFileWriterProcVx& Writer) {
  // This stream dies on return, so an AddFile reached from here must have taken the data by then
  // and can't keep the pointer for later.
  TMemoryStream data;
  Writer(data);
  // AddFile reads from the current position, which Writer has left at the end; without the rewind
  // the member would come out empty.
  data.SetPosition(0);
  AddFile(&data, FilePathAndName);
}

void TCustomFileZipingProviderVx::SetReadLimits(const TZipReadLimits& /*Limits*/) {}

void TCustomFileZipingProviderVx::ReadStream(const String& FileName, TStream*& Stream) { Read(FileName, Stream); }

TCustomFileZipingProviderVxClass ZipFileProviderClass() { return FZipFileProviderClass; }

TCustomFileZipingProviderVxClass RegisterZipFileProviderClass(TCustomFileZipingProviderVxClass AClass) {
  // Null passes, since it empties the registry. The check comes before the exchange, so a refused
  // class leaves the old one registered.
  if (AClass && !AClass->InheritsFrom(TCustomFileZipingProviderVx::StaticClass()))
    throw EArgumentException("RegisterZipFileProviderClass: " + AClass->ClassName() +
                             " is not a zip file provider class");
  TCustomFileZipingProviderVxClass previous = FZipFileProviderClass;
  FZipFileProviderClass = AClass;
  return previous;
}

// ---------------------------------------------------------------------------
// TSystemZipFileProviderVx

TSystemZipFileProviderVx::TSystemZipFileProviderVx() = default;

// Members are destroyed in reverse order of declaration, so FZipFile goes before FStream, the
// stream it writes into. Keep that order in the class.
TSystemZipFileProviderVx::~TSystemZipFileProviderVx() = default;

void TSystemZipFileProviderVx::CheckIdle() const {
  // Both are tested because writing sets the two, but reading sets FZipFile alone.
  if (FStream || FZipFile) throw Exception("ZipFile is already Initialized.");
}

TZipArchive& TSystemZipFileProviderVx::Archive() {
  if (!FZipFile) throw EZipError("Zip archive is not open");
  return *FZipFile;
}

TStream* TSystemZipFileProviderVx::InitZipFileWriting(const String& FileName) {
  CheckIdle();
  // Stream and archive stay local until OpenWrite has succeeded; if it throws, the members are
  // untouched and the provider is still idle.
  std::unique_ptr<TStream> stream;
  if (FileName.empty())
    stream = std::make_unique<TMemoryStream>();
  else
    stream = std::make_unique<TAtomicFileWriter>(FileName);
  auto zip = std::make_unique<TZipArchive>();
  zip->OpenWrite(stream.get());
  FStream = std::move(stream);
  FFileName = FileName;
  FZipFile = std::move(zip);
  return FStream.get();
}

Integer TSystemZipFileProviderVx::GetFileCount() { return Archive().FileCount(); }

String TSystemZipFileProviderVx::GetFileName(Integer Index) { return Archive().FileName(Index); }

void TSystemZipFileProviderVx::AddFile(TStream* Data, const String& FilePathAndName) {
  Archive().AddFile(Data, FilePathAndName);
}

void TSystemZipFileProviderVx::AddFileFromWriter(const String& FilePathAndName, const TZipFileWriterProcVx& Writer) {
  Archive().AddFile(FilePathAndName, Writer);
}

void TSystemZipFileProviderVx::Finalize(TStream* AStream) {
  // Both members are emptied before anything can throw, which is what makes the provider idle even
  // when closing or copying fails.
  std::unique_ptr<TZipArchive> zip = std::move(FZipFile);
  std::unique_ptr<TStream> stream = std::move(FStream);
  // Closing writes the zip's central directory, so it has to precede both the commit and the copy.
  if (zip) zip->Close();
  // The file is replaced only by a whole archive; a failure above leaves it.
  if (auto* file = dynamic_cast<TAtomicFileWriter*>(stream.get())) file->Commit();
  // A reading provider has no stream, so for it the call ends after closing the archive.
  if (AStream && stream) {
    // The size is kept between 1 byte and kCopyBufferSize: a stream of 500 bytes gets a buffer of
    // 500, one of 3000000 gets 1048576 and an empty one gets 1.
    std::vector<char> buffer(static_cast<std::size_t>(std::min(kCopyBufferSize, std::max<Int64>(stream->Size(), 1))));
    stream->SetPosition(0);
    for (;;) {
      Int64 n = stream->Read(buffer.data(), static_cast<Int64>(buffer.size()));
      if (n <= 0) break;
      AStream->WriteBuffer(buffer.data(), n);
    }
  }
}

void TSystemZipFileProviderVx::FinalizeZipFile() { Finalize(nullptr); }

void TSystemZipFileProviderVx::FinalizeZipFile(TStream* AStream) {
  // Checked before Finalize, so a null stream leaves the archive open and the caller can still
  // finish it.
  if (!AStream) throw EArgumentNilException("TSystemZipFileProviderVx.FinalizeZipFile: no stream to copy into");
  Finalize(AStream);
}

Integer TSystemZipFileProviderVx::IndexOf(const String& FileName) { return Archive().IndexOf(FileName); }

void TSystemZipFileProviderVx::ReadFile(const String& FileName) {
  CheckIdle();
  auto zip = std::make_unique<TZipArchive>();
  // Each ReadFile makes a new archive, so the stored limits are handed over each time, before
  // opening, so that they already hold while the archive is opened.
  zip->SetReadLimits(FReadLimits);
  zip->OpenRead(FileName);
  FFileName = FileName;
  FZipFile = std::move(zip);
}

void TSystemZipFileProviderVx::Read(const String& FileName, TStream*& Stream) { Stream = Archive().Read(FileName); }

void TSystemZipFileProviderVx::ReadStream(const String& FileName, TStream*& Stream) {
  Stream = Archive().OpenMember(FileName);
}

void TSystemZipFileProviderVx::SetReadLimits(const TZipReadLimits& Limits) { FReadLimits = Limits; }

namespace {
// Registers the default provider while the library is loaded.
struct TZipFileProviderRegistrar {
  // The order of static constructors across units is unspecified, so a class registered from
  // another unit's static object may be replaced here.
  TZipFileProviderRegistrar() { RegisterZipFileProviderClass(TSystemZipFileProviderVx::StaticClass()); }
  ~TZipFileProviderRegistrar() { RegisterZipFileProviderClass(nullptr); }
} ZipFileProviderRegistrar;
}  // namespace

}  // namespace vx
