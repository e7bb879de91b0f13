#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/rtl/Streams.h"
#include "platform/rtl/ZipArchive.h"
#include "xlsx/ZipFileProviderVx.h"

namespace vx {
namespace {

String Noise(std::size_t N) {
  String r(N, '\0');
  UInt64 x = 0x9E3779B97F4A7C15ull;
  for (auto& c : r) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    c = static_cast<char>(x >> 56);
  }
  return r;
}

// A stream of the bytes themselves (a string stream would re-encode them).
std::unique_ptr<TMemoryStream> BytesStream(const String& Bytes) {
  auto s = std::make_unique<TMemoryStream>();
  if (!Bytes.empty()) s->WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
  s->SetPosition(0);
  return s;
}

String ReadAll(TStream* S) {
  String r(static_cast<std::size_t>(S->Size() - S->Position()), '\0');
  if (!r.empty()) S->ReadBuffer(r.data(), static_cast<Int64>(r.size()));
  return r;
}

struct TMember {
  String Name;
  String Content;
};

void AddMembers(TCustomFileZipingProviderVx& P, const std::vector<TMember>& Members) {
  for (const auto& m : Members) {
    P.AddFile(BytesStream(m.Content).get(), m.Name);
  }
}

// Reads the archive in Bytes with the platform's archive class.
void ExpectArchive(const String& Bytes, const std::vector<TMember>& Members) {
  auto s = BytesStream(Bytes);
  TZipArchive zip;
  zip.OpenRead(s.get());
  ASSERT_EQ(zip.FileCount(), static_cast<Integer>(Members.size()));
  for (std::size_t i = 0; i < Members.size(); ++i) {
    EXPECT_EQ(zip.FileName(static_cast<Integer>(i)), Members[i].Name);
    std::unique_ptr<TStream> m(zip.Read(Members[i].Name));
    EXPECT_TRUE(ReadAll(m.get()) == Members[i].Content) << Members[i].Name;
  }
}

class ZipFileProvider : public ::testing::Test {
 protected:
  void TearDown() override { RegisterZipFileProviderClass(TSystemZipFileProviderVx::StaticClass()); }
  std::unique_ptr<TCustomFileZipingProviderVx> NewProvider() {
    return std::unique_ptr<TCustomFileZipingProviderVx>(
        TCustomFileZipingProviderVx::CreateInstance(ZipFileProviderClass()));
  }
  std::vector<TMember> Members = {
      {"xl/theme/theme1.xml", "<a:theme/>"}, {"_rels/.rels", "<Relationships/>"}, {"[Content_Types].xml", ""}};
};

TEST_F(ZipFileProvider, RegistryHoldsOneClassAndReturnsThePreviousOne) {
  EXPECT_EQ(ZipFileProviderClass(), TSystemZipFileProviderVx::StaticClass());
  EXPECT_EQ(RegisterZipFileProviderClass(nullptr), TSystemZipFileProviderVx::StaticClass());
  EXPECT_EQ(ZipFileProviderClass(), nullptr);
  EXPECT_EQ(NewProvider(), nullptr);
  EXPECT_EQ(RegisterZipFileProviderClass(TSystemZipFileProviderVx::StaticClass()), nullptr);
  EXPECT_TRUE(Is<TSystemZipFileProviderVx>(NewProvider().get()));

  // Only provider classes are accepted; the registry stays as it was.
  EXPECT_THROW(RegisterZipFileProviderClass(TMemoryStream::StaticClass()), EArgumentException);
  EXPECT_EQ(ZipFileProviderClass(), TSystemZipFileProviderVx::StaticClass());
  // The abstract contract itself makes no provider.
  EXPECT_EQ(TCustomFileZipingProviderVx::CreateInstance(TCustomFileZipingProviderVx::StaticClass()), nullptr);
}

TEST_F(ZipFileProvider, InMemoryArchiveIsCopiedIntoTheCallersStream) {
  auto p = NewProvider();
  auto& sys = static_cast<TSystemZipFileProviderVx&>(*p);
  TStream* archive = p->InitZipFileWriting("");
  EXPECT_TRUE(Is<TMemoryStream>(archive));
  EXPECT_EQ(sys.Stream(), archive);
  // More than the copy buffer of 1 MiB, in several pieces.
  Members.push_back({"big.bin", Noise(3 * 1048576 + 5)});
  AddMembers(*p, Members);
  EXPECT_EQ(p->FileCount(), 4);
  TMemoryStream out;
  out.WriteBuffer("XYZ", 3);
  p->FinalizeZipFile(&out);
  EXPECT_EQ(sys.Stream(), nullptr);
  EXPECT_GT(out.Size(), 3 * 1048576);
  out.SetPosition(0);
  String bytes = ReadAll(&out);
  EXPECT_EQ(bytes.substr(0, 5), "XYZPK");
  ExpectArchive(bytes.substr(3), Members);
}

UInt32 LittleEndian(const String& Bytes, std::size_t At, int Size) {
  UInt32 r = 0;
  for (int i = Size - 1; i >= 0; --i) r = (r << 8) | static_cast<unsigned char>(Bytes.at(At + static_cast<std::size_t>(i)));
  return r;
}

// The archive with the times of writing blanked: the modification time and
// date of every local and central header, and the extended time stamps of
// their extra fields. Walks the central directory, so member bytes that happen
// to look like a header are never touched.
String WithoutTimes(String Bytes) {
  auto blank = [&](std::size_t At, std::size_t N) { Bytes.replace(At, N, N, '\0'); };
  auto blankStamps = [&](std::size_t Extra, std::size_t Length) {
    for (std::size_t at = Extra; at + 4 <= Extra + Length;) {
      const std::size_t size = LittleEndian(Bytes, at + 2, 2);
      if (LittleEndian(Bytes, at, 2) == 0x5455) blank(at + 4, size);
      at += 4 + size;
    }
  };
  const std::size_t end = Bytes.size() - 22;
  EXPECT_EQ(LittleEndian(Bytes, end, 4), 0x06054b50u);
  const std::size_t count = LittleEndian(Bytes, end + 10, 2);
  std::size_t at = LittleEndian(Bytes, end + 16, 4);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(LittleEndian(Bytes, at, 4), 0x02014b50u);
    const std::size_t name = LittleEndian(Bytes, at + 28, 2), extra = LittleEndian(Bytes, at + 30, 2);
    const std::size_t local = LittleEndian(Bytes, at + 42, 4);
    blank(at + 12, 4);
    blankStamps(at + 46 + name, extra);
    EXPECT_EQ(LittleEndian(Bytes, local, 4), 0x04034b50u);
    blank(local + 10, 4);
    blankStamps(local + 30 + LittleEndian(Bytes, local + 26, 2), LittleEndian(Bytes, local + 28, 2));
    at += 46 + name + extra + LittleEndian(Bytes, at + 32, 2);
  }
  return Bytes;
}

// The copy into the caller's stream is the archive itself, byte for byte:
// the same members written to a file give the same bytes but for the times of
// writing, which a slow run can see change between the two.
TEST_F(ZipFileProvider, CopyOfALargeArchiveIsTheArchive) {
  Members.push_back({"big.bin", Noise(2 * 1048576 + 12345)});
  String name = ::testing::TempDir() + "vx_provider_copy.zip";
  auto p = NewProvider();
  p->InitZipFileWriting("");
  AddMembers(*p, Members);
  TMemoryStream out;
  p->FinalizeZipFile(&out);
  out.SetPosition(0);
  const String copied = ReadAll(&out);
  p->InitZipFileWriting(name);
  AddMembers(*p, Members);
  p->FinalizeZipFile();
  String filed;
  {
    TFileStream f(name, fmOpenRead);
    filed = ReadAll(&f);
  }
  std::remove(name.c_str());
  EXPECT_GT(copied.size(), 2u * 1048576);
  ASSERT_EQ(copied.size(), filed.size());
  EXPECT_TRUE(WithoutTimes(copied) == WithoutTimes(filed));
  ExpectArchive(copied, Members);
}

TEST_F(ZipFileProvider, WritesAFileAndStartsAgainAfterFinalizing) {
  String name = ::testing::TempDir() + "vx_provider.zip";
  auto p = NewProvider();
  p->FinalizeZipFile();  // idle: nothing happens
  TStream* s = p->InitZipFileWriting(name);
  // The file is replaced only when the archive is complete.
  EXPECT_TRUE(Is<TAtomicFileWriter>(s));
  AddMembers(*p, Members);
  // A second start is refused and the archive goes on.
  try {
    p->InitZipFileWriting("");
    ADD_FAILURE() << "started twice";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "ZipFile is already Initialized.");
  }
  p->AddFileFromWriter("xl/worksheets/sheet1.xml", [](TStream& Out) { Out.WriteBuffer("<worksheet/>", 12); });
  p->FinalizeZipFile();
  Members.push_back({"xl/worksheets/sheet1.xml", "<worksheet/>"});

  TFileStream f(name, fmOpenRead);
  ExpectArchive(ReadAll(&f), Members);

  p->InitZipFileWriting("");
  AddMembers(*p, {{"again.txt", "again"}});
  TMemoryStream out;
  p->FinalizeZipFile(&out);
  out.SetPosition(0);
  ExpectArchive(ReadAll(&out), {{"again.txt", "again"}});

  p->ReadFile(name);
  EXPECT_EQ(p->GetFileCount(), 4);
  EXPECT_EQ(p->GetFileName(3), "xl/worksheets/sheet1.xml");
  EXPECT_EQ(p->IndexOf("_rels/.rels"), 1);
  EXPECT_EQ(p->IndexOf("absent"), -1);
  TStream* m = nullptr;
  p->Read("_rels/.rels", m);
  std::unique_ptr<TStream> own(m);
  EXPECT_EQ(ReadAll(m), "<Relationships/>");
  EXPECT_THROW(p->Read("absent", m), EZipError);
  EXPECT_THROW(p->GetFileName(4), EArgumentOutOfRangeException);
  EXPECT_THROW(p->ReadFile(name), Exception);  // still reading
  p->FinalizeZipFile();
  std::remove(name.c_str());
}

TEST_F(ZipFileProvider, ReadingWhatIsNoArchiveFailsAndLeavesItIdle) {
  String name = ::testing::TempDir() + "vx_not_a_zip.zip";
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("plain text", 10);
  }
  auto p = NewProvider();
  EXPECT_THROW(p->ReadFile(name), EZipError);
  EXPECT_THROW(p->GetFileCount(), EZipError);
  p->InitZipFileWriting("");  // idle again
  p->FinalizeZipFile();
  std::remove(name.c_str());
}

}  // namespace
}  // namespace vx
