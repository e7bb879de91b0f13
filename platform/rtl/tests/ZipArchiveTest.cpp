/*
 * Writes archives to memory streams and files, reads them back and compares names, order and
 * content. A small hand-written parser also looks at the raw bytes, so that a mistake shared by
 * the writing and reading sides of TZipArchive would still show. Close is the step that completes
 * an archive: the tests read the bytes only after it, and check that an archive destroyed without
 * it leaves nothing behind. The remaining tests cover failing member writers, misuse in the wrong
 * mode, input that is no archive, and the limits on reading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

#include "platform/rtl/Streams.h"
#include "platform/rtl/ZipArchive.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// One member as the central directory of an archive describes it.
struct TCentralEntry {
  String Name;
  // The starting values here and below cannot pass for the expected ones: -1 is never the result
  // of an unsigned 16-bit read, and the attributes are expected to be 0.
  int Method = -1;
  int HostSystem = -1;
  unsigned ExternalAttributes = 0xFFFFFFFF;
};

// Zip numbers are stored low byte first: the bytes 2E 01 give 0x2E | 0x100 = 302. Without the
// casts a byte above 0x7F could be sign-extended and spoil the upper bits. The caller makes sure
// that P + 1 lies inside S.
unsigned U16(const String& S, std::size_t P) {
  return static_cast<unsigned char>(S[P]) | static_cast<unsigned char>(S[P + 1]) << 8;
}
// The upper half is shifted as an unsigned value, so a set top bit does not overflow a signed int.
unsigned U32(const String& S, std::size_t P) { return U16(S, P) | U16(S, P + 2) << 16; }

// Reads the central directory by hand, independently of the archive class.
std::vector<TCentralEntry> CentralDirectory(const String& Zip) {
  std::vector<TCentralEntry> r;
  // The end record is the last structure of an archive, hence the search from the back.
  std::size_t eocd = Zip.rfind(String("PK\x05\x06", 4));
  // An empty list is enough to report this, since the caller compares the number of entries first.
  if (eocd == String::npos) return r;
  // In the end record, offset 10 holds the total number of entries and offset 16 the place where
  // the directory starts.
  unsigned count = U16(Zip, eocd + 10);
  std::size_t p = U32(Zip, eocd + 16);
  // An entry has a fixed part of 46 bytes, which must fit before any of it is read. A wrong
  // signature or a short buffer ends the loop early, and the list then comes out shorter than
  // expected.
  for (unsigned i = 0; i < count && p + 46 <= Zip.size() && Zip.compare(p, 4, "PK\x01\x02") == 0; ++i) {
    TCentralEntry e;
    // The field at offset 4 tells the version that made the entry in its low byte and the host
    // system in its high byte.
    e.HostSystem = static_cast<int>(U16(Zip, p + 4) >> 8);
    e.Method = static_cast<int>(U16(Zip, p + 10));
    e.ExternalAttributes = U32(Zip, p + 38);
    unsigned nameLen = U16(Zip, p + 28), extraLen = U16(Zip, p + 30), commentLen = U16(Zip, p + 32);
    e.Name = Zip.substr(p + 46, nameLen);
    r.push_back(e);
    // Name, extra field and comment follow the fixed part, so all three lengths count although
    // only the name is kept. With the name a.txt and nothing else the next entry is 46 + 5 = 51
    // bytes further on.
    p += 46 + nameLen + extraLen + commentLen;
  }
  return r;
}

// Returns the whole stream whatever its position was, and leaves the position at the end.
String StreamText(TStream* S) {
  String r(static_cast<std::size_t>(S->Size()), '\0');
  S->SetPosition(0);
  if (!r.empty()) S->ReadBuffer(r.data(), static_cast<Int64>(r.size()));
  return r;
}

// The stream returned by Read belongs to the caller. Its position is checked first, because
// StreamText rewinds and would hide a wrong one.
String ReadMember(TZipArchive& Zip, const String& Name) {
  std::unique_ptr<TStream> s(Zip.Read(Name));
  EXPECT_EQ(s->Position(), 0);
  return StreamText(s.get());
}

// A linear congruential generator with a fixed start value, so the bytes are the same in every
// run. The low bits of such a generator repeat after short periods, which deflate could exploit;
// the shift takes bits 23 to 30 instead. The unsigned multiplication wraps around by definition.
String Noise(std::size_t N) {
  String r(N, '\0');
  unsigned x = 12345;
  for (auto& c : r) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 23);
  }
  return r;
}

struct TMemberCase {
  const char* Name;
  String Content;
  bool Piecewise;  // written through a member writer in small pieces
};

class ZipArchiveRoundTrip : public ::testing::Test {
 protected:
  // The members differ in what they strain: an empty one, a long run that shrinks to little, more
  // than 3 MB that does not shrink, and a name outside ASCII in UTF-8. Their order matters, as
  // Check expects index i to be Members[i].
  ZipArchiveRoundTrip() {
    Members.push_back({"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>", false});
    Members.push_back({"empty.bin", "", false});
    String rows(300000, 'x');
    rows += "<row/>";
    Members.push_back({"xl/worksheets/sheet1.xml", rows, true});
    Members.push_back({"docs/noise.bin", Noise(3 * 1024 * 1024 + 17), true});
    Members.push_back({"n\xC3\xA4me/\xE2\x82\xAC.txt", "euro", false});
  }
  std::vector<TMemberCase> Members;

  void Write(TZipArchive& Zip) {
    for (const auto& m : Members) {
      if (m.Piecewise) {
        Zip.AddFile(m.Name, [&](TStream& Out) {
          // The pieces do not line up with the content: the noise of 3145745 bytes goes out as 449
          // pieces of 7001 and a last one of 2296, which is why the length is cut with min.
          for (std::size_t p = 0; p < m.Content.size(); p += 7001)
            Out.WriteBuffer(m.Content.data() + p, static_cast<Int64>(std::min<std::size_t>(7001, m.Content.size() - p)));
        });
      } else {
        TStringStream data(m.Content);
        data.SetPosition(0);
        Zip.AddFile(&data, m.Name);
      }
    }
  }

  void Check(TZipArchive& Zip) {
    // A failed ASSERT leaves only Check, not the test that called it; here it keeps the loop from
    // asking for members that are not there.
    ASSERT_EQ(Zip.FileCount(), static_cast<Integer>(Members.size()));
    for (std::size_t i = 0; i < Members.size(); ++i) {
      SCOPED_TRACE(Members[i].Name);
      EXPECT_EQ(Zip.FileName(static_cast<Integer>(i)), Members[i].Name);
      EXPECT_EQ(Zip.IndexOf(Members[i].Name), static_cast<Integer>(i));
      // Compared inside EXPECT_TRUE, so that a mismatch does not print megabytes of content.
      EXPECT_TRUE(ReadMember(Zip, Members[i].Name) == Members[i].Content);
    }
  }
};

TEST_F(ZipArchiveRoundTrip, StreamKeepsMembersInOrderDeflatedWithoutAttributes) {
  TMemoryStream archive;
  TZipArchive zip;
  zip.OpenWrite(&archive);
  EXPECT_EQ(zip.Mode(), TZipArchive::zmWriting);
  Write(zip);
  EXPECT_EQ(zip.FileCount(), static_cast<Integer>(Members.size()));
  zip.Close();
  EXPECT_EQ(zip.Mode(), TZipArchive::zmClosed);

  // The noise takes 3145745 bytes, which leaves 39983 for everything else. The sheet alone has
  // 300006 bytes, so storing it uncompressed would break the bound.
  String bytes = StreamText(&archive);
  // The noise does not shrink, the rest does: all members are compressed.
  EXPECT_LT(bytes.size(), 3 * 1024 * 1024 + 40000u);
  auto dir = CentralDirectory(bytes);
  ASSERT_EQ(dir.size(), Members.size());
  for (std::size_t i = 0; i < dir.size(); ++i) {
    EXPECT_EQ(dir[i].Name, Members[i].Name);
    // Holds for the empty member and the noise too: neither falls back to being stored.
    EXPECT_EQ(dir[i].Method, 8) << "deflate";
    EXPECT_EQ(dir[i].HostSystem, 0);
    EXPECT_EQ(dir[i].ExternalAttributes, 0u);
  }

  // StreamText left the stream at its end, so opening has to find the archive without help from
  // the position. The same object is used again after Close.
  zip.OpenRead(&archive);
  EXPECT_EQ(zip.Mode(), TZipArchive::zmReading);
  Check(zip);
  EXPECT_EQ(zip.IndexOf("absent.xml"), -1);
  zip.Close();
}

TEST_F(ZipArchiveRoundTrip, File) {
  String name = ::testing::TempDir() + "vx_zip_roundtrip.zip";
  {
    TZipArchive zip;
    zip.OpenWrite(name);
    Write(zip);
    // Destroying the archive would not do: only Close puts the finished file under its name.
    zip.Close();
  }
  TZipArchive zip;
  zip.OpenRead(name);
  Check(zip);
  zip.Close();
  std::remove(name.c_str());
}

// Writing starts at the current position of the stream. With the 4 bytes of HEAD cut off, the rest
// must open as an archive by itself.
TEST(ZipArchive, WritesAfterWhatTheStreamHoldsBeforeIt) {
  TMemoryStream archive;
  archive.WriteBuffer("HEAD", 4);
  TZipArchive zip;
  zip.OpenWrite(&archive);
  TStringStream data("body");
  zip.AddFile(&data, "a.txt");
  zip.Close();
  String bytes = StreamText(&archive);
  EXPECT_EQ(bytes.substr(0, 6), String("HEADPK"));
  TMemoryStream rest;
  rest.WriteBuffer(bytes.data() + 4, static_cast<Int64>(bytes.size() - 4));
  zip.OpenRead(&rest);
  EXPECT_EQ(ReadMember(zip, "a.txt"), "body");
}

TEST(ZipArchive, EmptyArchiveIsValid) {
  TMemoryStream archive;
  TZipArchive zip;
  zip.OpenWrite(&archive);
  zip.Close();
  // Without members and comment, an archive is just its end record of 22 bytes.
  EXPECT_EQ(archive.Size(), 22);
  zip.OpenRead(&archive);
  EXPECT_EQ(zip.FileCount(), 0);
}

// The writer has already delivered 7 bytes when it throws. The exception must reach the caller
// with its own class, and the half-written member must show neither in the count nor after
// reopening.
TEST(ZipArchive, FailedMemberWriterAddsNothing) {
  TMemoryStream archive;
  TZipArchive zip;
  zip.OpenWrite(&archive);
  TStringStream ok("ok");
  zip.AddFile(&ok, "ok.txt");
  EXPECT_THROW(zip.AddFile("bad.txt",
                           [](TStream& Out) {
                             Out.WriteBuffer("partial", 7);
                             throw EConvertError("boom");
                           }),
               EConvertError);
  EXPECT_EQ(zip.FileCount(), 1);
  zip.Close();
  zip.OpenRead(&archive);
  ASSERT_EQ(zip.FileCount(), 1);
  EXPECT_EQ(zip.FileName(0), "ok.txt");
}

TEST(ZipArchive, DestroyedWhileWritingLeavesTheStreamEmpty) {
  TMemoryStream archive;
  {
    TZipArchive zip;
    zip.OpenWrite(&archive);
    TStringStream data("lost");
    zip.AddFile(&data, "a.txt");
  }
  EXPECT_EQ(archive.Size(), 0);
}

// An archive written to a file replaces it only when it is whole.
TEST(ZipArchive, AFileIsReplacedOnlyByAWholeArchive) {
  // The process id keeps test runs that share a temporary directory from touching the same file.
  const String name = ::testing::TempDir() + "vx_zip_replace_" + std::to_string(::getpid()) + ".zip";
  {
    TFileStream old(name, fmCreate);
    old.WriteBuffer("old", 3);
  }
  // Opens the file anew at each call, so it reports what is on disk under that name and not what
  // the archive object holds.
  auto size = [&] { return TFileStream(name, fmOpenRead).Size(); };
  {
    TZipArchive zip;
    zip.OpenWrite(name);
    TStringStream data("lost");
    zip.AddFile(&data, "a.txt");
    EXPECT_EQ(size(), 3) << "nothing shows before Close";
  }
  EXPECT_EQ(size(), 3) << "a discarded archive leaves the old file";
  TZipArchive zip;
  zip.OpenWrite(name);
  TStringStream data("kept");
  zip.AddFile(&data, "a.txt");
  zip.Close();
  zip.OpenRead(name);
  EXPECT_EQ(zip.FileName(0), "a.txt");
  zip.Close();
  std::remove(name.c_str());
}

// Takes one object through closed, writing and reading. After the refused calls the count or a
// read shows that the state is unchanged.
TEST(ZipArchive, MisuseRaisesAndKeepsTheState) {
  TMemoryStream archive;
  TZipArchive zip;
  TStringStream data("x");
  ExpectRaises<EZipError>([&] { zip.AddFile(&data, "a.txt"); }, "Zip archive is not open for writing");
  ExpectRaises<EZipError>([&] { zip.Read("a.txt"); }, "Zip archive is not open");
  ExpectRaises<EZipError>([&] { zip.FileCount(); }, "Zip archive is not open");
  zip.Close();  // closed: nothing to do

  zip.OpenWrite(&archive);
  ExpectRaises<EZipError>([&] { zip.OpenWrite(&archive); }, "Zip archive is already open");
  zip.AddFile(&data, "a.txt");
  data.SetPosition(0);
  ExpectRaises<EZipError>([&] { zip.AddFile(&data, "a.txt"); }, "Zip member \"a.txt\" already exists");
  // A member name must not be empty, start with a slash or contain a backslash.
  for (const char* bad : {"", "/abs.txt", "back\\slash.txt"})
    ExpectRaises<EZipError>([&] { zip.AddFile(&data, bad); }, "Invalid zip member name \"" + String(bad) + "\"");
  EXPECT_EQ(zip.FileCount(), 1);
  zip.Close();

  zip.OpenRead(&archive);
  ExpectRaises<EZipError>([&] { zip.AddFile(&data, "b.txt"); }, "Zip archive is not open for writing");
  ExpectRaises<EZipError>([&] { zip.Read("b.txt"); }, "Zip member \"b.txt\" not found");
  // With one member, 1 is the first index past the end; negative indexes are refused in the same
  // way.
  ExpectRaises<EArgumentOutOfRangeException>([&] { zip.FileName(1); }, "Zip member index out of range");
  ExpectRaises<EArgumentOutOfRangeException>([&] { zip.FileName(-1); }, "Zip member index out of range");
  EXPECT_EQ(ReadMember(zip, "a.txt"), "x");
}

TEST(ZipArchive, NotAnArchiveIsRefused) {
  struct TCase {
    const char* What;
    String Bytes;
  };
  // The last case has the right signature but only 6 of the 22 bytes. Its length is passed
  // explicitly because a C string would end at the first zero byte.
  const TCase cases[] = {
      {"text", "this is not a zip archive at all"},
      {"nothing", ""},
      {"cut end record", String("PK\x05\x06\0\0", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TStringStream s(c.Bytes);
    TZipArchive zip;
    try {
      zip.OpenRead(&s);
      ADD_FAILURE() << "opened";
    } catch (const EZipError& e) {
      EXPECT_EQ(e.Message().rfind("Cannot open zip archive from a stream: ", 0), 0u) << e.Message();
    }
    EXPECT_EQ(zip.Mode(), TZipArchive::zmClosed);
  }
  TZipArchive zip;
  // A file that cannot be opened raises the error of the file stream, not EZipError.
  EXPECT_THROW(zip.OpenRead(::testing::TempDir() + "vx_no_such_archive.zip"), EFOpenError);
  EXPECT_EQ(zip.Mode(), TZipArchive::zmClosed);
}

// An archive of members of 100, 200 and 300 bytes.
String ArchiveOfSizes() {
  TMemoryStream out;
  TZipArchive zip;
  zip.OpenWrite(&out);
  // The name carries the size, which ReadingLimits reads back from it.
  for (int n : {100, 200, 300})
    zip.AddFile("m" + std::to_string(n), [n](TStream& Out) {
      const String data(static_cast<std::size_t>(n), 'x');
      Out.WriteBuffer(data.data(), n);
    });
  zip.Close();
  return StreamText(&out);
}

TEST(ZipArchive, ReadingLimits) {
  struct TCase {
    const char* What;
    TZipReadLimits Limits;
    std::vector<const char*> Reads;  // members in order; the last one fails when Fails
    bool Fails;
  };
  // The limits are the size of one member, the sum of what is read, and the number of members. A
  // size equal to the limit passes, as 300 against 300 shows. Reading a member again counts again:
  // 100 + 200 fits into 350, and the second m100 would make 400.
  const TCase cases[] = {
      {"defaults", TZipReadLimits(), {"m100", "m200", "m300"}, false},
      {"a member too large", {250, 1 << 20, 10}, {"m100", "m200", "m300"}, true},
      {"a member at the limit", {300, 1 << 20, 10}, {"m300"}, false},
      {"the archive's reads too large", {1 << 20, 350, 10}, {"m100", "m200", "m100"}, true},
  };
  const String bytes = ArchiveOfSizes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TMemoryStream s;
    s.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    TZipArchive zip;
    zip.SetReadLimits(c.Limits);
    zip.OpenRead(&s);
    for (std::size_t i = 0; i < c.Reads.size(); ++i) {
      const bool last = i + 1 == c.Reads.size();
      if (last && c.Fails) {
        try {
          // If the read succeeds against expectation, the stream is freed before the failure is
          // recorded.
          delete zip.Read(c.Reads[i]);
          ADD_FAILURE() << "read";
        } catch (const EZipLimitError& e) {
          EXPECT_EQ(e.Message(), "Zip member \"" + String(c.Reads[i]) + "\" exceeds the size limit");
        }
      } else {
        std::unique_ptr<TStream> m(zip.Read(c.Reads[i]));
        // Skips the leading m, so that m200 gives 200.
        EXPECT_EQ(m->Size(), std::stoi(c.Reads[i] + 1));
      }
    }
    // A failed read leaves the archive open.
    EXPECT_EQ(zip.Mode(), TZipArchive::zmReading);
  }
  TMemoryStream s;
  s.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  TZipArchive zip;
  // The number of members is checked on opening, so three members against a limit of 2 fail before
  // anything is read.
  zip.SetReadLimits({1 << 20, 1 << 20, 2});
  try {
    zip.OpenRead(&s);
    ADD_FAILURE() << "opened";
  } catch (const EZipLimitError& e) {
    EXPECT_EQ(e.Message(), "Zip archive has too many members");
  }
  EXPECT_EQ(zip.Mode(), TZipArchive::zmClosed);
}

}  // namespace
}  // namespace vx
