// The run-time library's writers of a user's file replace it whole or not
// at all: string lists, memory streams and text writers.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TextStreams.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"

namespace vx {
namespace {

using namespace savetest;

struct TWriterCase {
  const char* Name;
  std::function<void(const String& FileName)> Save;  // writes 20000 bytes or more
};

const TWriterCase WriterCases[] = {
    {"StringList",
     [](const String& FileName) {
       TStringList L;
       // A thousand lines of 20 letters make 20000 bytes before any line breaks are counted, which
       // meets the minimum stated for Save.
       for (int I = 0; I < 1000; ++I) L.Add(String(20, char('a' + I % 26)));
       L.SaveToFile(FileName);
     }},
    {"MemoryStream",
     [](const String& FileName) {
       TMemoryStream S;
       const String Data(20000, 'm');
       S.WriteBuffer(Data.data(), Int64(Data.size()));
       S.SaveToFile(FileName);
     }},
    {"StreamWriter",
     [](const String& FileName) {
       TStreamWriter W(FileName, false, TEncoding::UTF8());
       // A hundred separate writes of 200 bytes reach 20000 together, whereas the appending case
       // below hands over the same amount in one call.
       for (int I = 0; I < 100; ++I) W.Write(String(200, 'w'));
       W.Close();
     }},
    {"AppendingStreamWriter",
     [](const String& FileName) {
       TStreamWriter W(FileName, true, TEncoding::UTF8());
       W.Write(String(20000, 'w'));
       W.Close();
     }},
};

// googletest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure message would show the struct as raw bytes.
void PrintTo(const TWriterCase& Case, std::ostream* Out) { *Out << Case.Name; }

class RtlFileWriters : public ::testing::TestWithParam<TWriterCase> {};

TEST_P(RtlFileWriters, AFailedSaveLeavesTheOldFileByteForByte) { ExpectFailedSaveKeepsOldFile(GetParam().Save); }

TEST_P(RtlFileWriters, LinksPlantedBesideTheFileAreNotFollowed) { ExpectPlantedLinksAreNotFollowed(GetParam().Save); }

// The name function builds the test names from Name, so a new case needs a unique one made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Each, RtlFileWriters, ::testing::ValuesIn(WriterCases),
                         [](const auto& Info) { return String(Info.param.Name); });

// The file shows only what a closed writer wrote; one that an exception
// takes away leaves the file as it was, an appending one too.
TEST(StreamWriterFile, AppearsAtCloseAndNotWhenAnExceptionEndsTheWriting) {
  TSaveDir Dir;
  const String Name = Dir.File("log.txt");
  WriteBytes(Name, "old;");
  // The second pass starts from what the first one left, since nothing rewrites "old;" in between.
  for (bool Append : {false, true}) {
    SCOPED_TRACE(Append ? "append" : "replace");
    try {
      TStreamWriter W(Name, Append, TEncoding::UTF8());
      W.Write(String("half"));
      W.Flush();
      EXPECT_EQ(ReadBytes(Name), "old;") << "nothing shows before Close";
      // The exception destroys W without Close having been called, and on that path "half" must be
      // dropped.
      throw std::runtime_error("broken off");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadBytes(Name), "old;");
    // A single name in the directory shows that no temporary file stays behind.
    EXPECT_EQ(Dir.Names(), std::vector<String>{"log.txt"});
  }
  { TStreamWriter(Name, true, TEncoding::UTF8()).Write(String("more")); }
  EXPECT_EQ(ReadBytes(Name), "old;more") << "a writer that simply goes closes";
  {
    TStreamWriter W(Name, false, TEncoding::UTF8());
    W.Write(String("new"));
    W.Close();
  }
  // The replaced file starts with the UTF-8 byte order mark EF BB BF, whereas the append above
  // added its text alone.
  EXPECT_EQ(ReadBytes(Name), "\xEF\xBB\xBFnew");
}

}  // namespace
}  // namespace vx
