// The bar collection on its own: its state, names, item access, and its
// streams and files, including a save that fails half-way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "axisgrid/tests/AxisBarsTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"

namespace vx::test {

// Exercises a bar collection that has no grid behind it, with TTestBarVx as the class of its bars.
// Bars are added, moved, copied and deleted in memory, then sent through memory streams and files,
// and the field names that come back are compared in order. The file tests extend the plain
// fixture with a directory per test, so they can also count what a save leaves there. A failing
// save is provoked by a bar class whose property getter throws, which takes effect through the
// property registrations at the end.
VX_IMPLEMENT_CLASS(TTestBarVx)

namespace {

struct AxisBarCollection : ::testing::Test {
  std::unique_ptr<TGridAxisBarsVx> Bars = std::make_unique<TGridAxisBarsVx>(nullptr, TTestBarVx::StaticClass());

  // The collection owns the bar; the returned pointer is for further settings and goes stale once
  // the bar is deleted or the collection cleared.
  TAxisBarVx* AddBar(const String& FieldName) {
    TAxisBarVx* Bar = Bars->Add();
    Bar->SetFieldName(FieldName);
    return Bar;
  }
  // Takes the collection as an argument so that loaded and target collections can be read as well
  // as the fixture's own.
  std::vector<String> FieldNames(TGridAxisBarsVx* Of) {
    std::vector<String> r;
    for (Integer i = 0; i < Of->Count(); ++i) r.push_back(Of->Items(i)->FieldName());
    return r;
  }
};

TEST_F(AxisBarCollection, StateFollowsTheFirstBar) {
  EXPECT_EQ(Bars->State(), csDefault);
  Bars->InternalAdd();
  EXPECT_EQ(Bars->State(), csDefault) << "mirror bars leave the collection default";
  EXPECT_TRUE(Bars->IndexSeenPassthrough());
  EXPECT_TRUE(Bars->Items(0)->SeenPassthrough());
  // Emptied so that the bar from Add takes index 0. With the InternalAdd bar still there, the
  // checks below would read the wrong bar.
  Bars->Clear();
  Bars->Add();
  EXPECT_EQ(Bars->State(), csCustomized);
  EXPECT_FALSE(Bars->IndexSeenPassthrough());
  EXPECT_FALSE(Bars->Items(0)->SeenPassthrough());
}

TEST_F(AxisBarCollection, StateCustomizedWithoutDataSetStaysDefault) {
  // There are no fields here to make bars from, so the collection stays empty, and an empty
  // collection reports csDefault whatever was asked for.
  Bars->SetState(csCustomized);
  EXPECT_EQ(Bars->Count(), 0);
  EXPECT_EQ(Bars->State(), csDefault);
}

TEST_F(AxisBarCollection, StateDefaultClearsCustomizedBars) {
  AddBar("A");
  AddBar("B");
  Bars->SetState(csDefault);
  EXPECT_EQ(Bars->Count(), 0);
}

TEST_F(AxisBarCollection, NamesFollowIndexAndFieldName) {
  AddBar("ID");
  AddBar("NAME");
  TAxisBarVx* Empty = Bars->Add();
  EXPECT_EQ(Bars->Items(0)->GetName(), "Column_0_ID");
  EXPECT_EQ(Bars->Items(1)->GetName(), "Column_1_NAME");
  EXPECT_EQ(Empty->GetName(), "Column_2_") << "the separator stays without a field name";
  EXPECT_EQ(Bars->FindBarByName("Column_0_ID"), Bars->Items(0));
  EXPECT_EQ(Bars->FindBarByName("column_0_id"), nullptr) << "names compare case-sensitively";

  TAxisBarVx* First = Bars->Items(0);
  // The order becomes NAME, ID and the empty bar. Names are derived from the current index, so the
  // old name finds nothing and the same bar answers to Column_1_ID.
  First->SetIndex(1);
  EXPECT_EQ(Bars->FindBarByName("Column_0_ID"), nullptr);
  EXPECT_EQ(Bars->FindBarByName("Column_1_ID"), First);

  TStringList Names;
  Bars->GetBarNames(&Names);
  ASSERT_EQ(Names.Count(), 3);
  EXPECT_EQ(Names.Strings(0), "Column_0_NAME");
  EXPECT_EQ(Names.Strings(2), "Column_2_");
}

TEST_F(AxisBarCollection, CheckItemInListIsIdentity) {
  TAxisBarVx* Mine = AddBar("A");
  TGridAxisBarsVx Other(nullptr, TTestBarVx::StaticClass());
  TAxisBarVx* Theirs = Other.Add();
  // Both bars carry the field name A, so a comparison by name would accept this one too.
  Theirs->SetFieldName("A");
  EXPECT_TRUE(Bars->CheckItemInList(Mine));
  EXPECT_FALSE(Bars->CheckItemInList(Theirs));
}

TEST_F(AxisBarCollection, WritingAnItemCopiesTheBar) {
  TAxisBarVx* Target = AddBar("A");
  TGridAxisBarsVx Other(nullptr, TTestBarVx::StaticClass());
  TAxisBarVx* Source = Other.Add();
  Source->SetFieldName("B");
  Source->SetColor(clRed);
  Bars->SetItems(0, Source);
  EXPECT_EQ(Bars->Items(0), Target) << "the item stays, its contents change";
  EXPECT_EQ(Target->FieldName(), "B");
  EXPECT_EQ(Target->Color(), clRed);
}

// Records the notifications a descendant would react to.
class TNotifyingBars : public TGridAxisBarsVx {
 public:
  TNotifyingBars() : TGridAxisBarsVx(nullptr, TTestBarVx::StaticClass()) {}
  // Clears while the object is still a TNotifyingBars. After this body Log is destroyed and
  // virtual calls no longer reach the override, so removals made by the base destructor could not
  // be logged.
  ~TNotifyingBars() override { Clear(); }
  void BarsNotify(TAxisBarVx* Bar, TGridAxisBarsNotificationVx N) override { Log.push_back({Bar, N}); }
  std::vector<std::pair<TAxisBarVx*, TGridAxisBarsNotificationVx>> Log;
};

TEST(AxisBarCollectionNotify, AddMoveAndDeleteAreReported) {
  TNotifyingBars Bars;
  TAxisBarVx* A = Bars.Add();
  TAxisBarVx* B = Bars.Add();
  A->SetIndex(1);
  A->SetIndex(1);  // no move: nothing reported
  // Moves A from 1 back to 0, so the order is A, B again and Delete(1) takes B.
  A->SetIndex(5 - 5);
  Bars.Delete(1);
  using P = std::pair<TAxisBarVx*, TGridAxisBarsNotificationVx>;
  // The bar that was moved is reported, not the neighbour it displaces. B is freed by now, so its
  // pointer is compared but not followed.
  std::vector<P> Want{{A, gabnAddedVx}, {B, gabnAddedVx}, {A, gabnIndexChangingVx}, {A, gabnIndexChangingVx},
                      {B, gabnExtractingVx}};
  EXPECT_EQ(Bars.Log, Want);
}

// --- streams ----------------------------------------------------------------

TEST_F(AxisBarCollection, SaveAndLoadKeepsBarsInOrder) {
  TAxisBarVx* A = AddBar("ID");
  A->SetColor(clRed);
  A->SetWordWrap(false);
  A->PickList()->Add("one");
  AddBar("NAME")->SetVisible(false);
  AddBar("CITY")->Title()->SetCaption("Town");

  TMemoryStream Stream;
  Bars->SaveToStream(Stream);
  // Writing leaves the position at the end, so loading without this would find nothing to read.
  Stream.SetPosition(0);
  TGridAxisBarsVx Loaded(nullptr, TTestBarVx::StaticClass());
  Loaded.LoadFromStream(Stream);

  EXPECT_EQ(FieldNames(&Loaded), (std::vector<String>{"ID", "NAME", "CITY"}));
  EXPECT_EQ(Loaded.State(), csCustomized);
  EXPECT_EQ(Loaded.Items(0)->Color(), clRed);
  EXPECT_TRUE(Loaded.Items(0)->AssignedValues().Contains(cvWordWrap));
  EXPECT_EQ(Loaded.Items(0)->PickList()->Text(), "one" + String(sLineBreak));
  EXPECT_FALSE(Loaded.Items(1)->Visible());
  EXPECT_EQ(Loaded.Items(2)->Title()->Caption(), "Town");
}

TEST_F(AxisBarCollection, MalformedStreamChangesNothing) {
  AddBar("KEEP");
  TMemoryStream Good;
  Bars->SaveToStream(Good);
  // Cut the stream in the middle of its items.
  TMemoryStream Cut;
  Good.SetPosition(0);
  // Drops the last 6 bytes. CopyFrom reads from the current position, hence the rewind of Good
  // first.
  Cut.CopyFrom(&Good, Good.Size() - 6);
  Cut.SetPosition(0);
  TGridAxisBarsVx Target(nullptr, TTestBarVx::StaticClass());
  Target.Add()->SetFieldName("OLD");
  EXPECT_THROW(Target.LoadFromStream(Cut), Exception);
  // The old bar survives, so a load may not give up the existing bars before the stream has proved
  // readable.
  EXPECT_EQ(FieldNames(&Target), (std::vector<String>{"OLD"}));
}

struct AxisBarCollectionFile : AxisBarCollection {
  std::filesystem::path Dir;
  void SetUp() override {
    // The test's name in the path keeps the tests of one run out of each other's directories,
    // which matters because they count directory entries.
    Dir = std::filesystem::temp_directory_path() /
          ("vx-axisbars-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  static String ReadAll(const std::filesystem::path& P) {
    // Binary mode prevents newline translation, so the result can be compared byte for byte with
    // the stream.
    std::ifstream In(P, std::ios::binary);
    return String(std::istreambuf_iterator<char>(In), {});
  }
};

TEST_F(AxisBarCollectionFile, SaveToFileWritesTheStreamAndLoadsBack) {
  AddBar("A");
  AddBar("B");
  const String Name = (Dir / "bars.bin").string();
  Bars->SaveToFile(Name);
  TMemoryStream Stream;
  Bars->SaveToStream(Stream);
  EXPECT_EQ(ReadAll(Name), String(static_cast<const char*>(Stream.Memory()), Stream.Size()));

  TGridAxisBarsVx Loaded(nullptr, TTestBarVx::StaticClass());
  Loaded.LoadFromFile(Name);
  EXPECT_EQ(FieldNames(&Loaded), (std::vector<String>{"A", "B"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1) << "nothing is left beside the file";
}

// A bar whose stored property raises while it is written.
class TFailingBarVx : public TTestBarVx {
  VX_CLASS(TFailingBarVx, TTestBarVx)
 public:
  explicit TFailingBarVx(TCollection* Collection) : TTestBarVx(Collection) {}
  // Streaming reads the published value through this getter, so the exception comes up in the
  // middle of a save.
  Integer Boom() const { throw EWriteError("disk full"); }
  void SetBoom(Integer) {}
};

TEST_F(AxisBarCollectionFile, FailedSaveLeavesTheOldFileWhole) {
  const String Name = (Dir / "bars.bin").string();
  AddBar("OLD");
  Bars->SaveToFile(Name);
  const String Before = ReadAll(Name);

  TGridAxisBarsVx Failing(nullptr, TFailingBarVx::StaticClass());
  Failing.Add()->SetFieldName("NEW");
  EXPECT_THROW(Failing.SaveToFile(Name), EWriteError);
  // The name already held a good file, so the new contents may not touch it until they have been
  // written completely.
  EXPECT_EQ(ReadAll(Name), Before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1);
}

TEST_F(AxisBarCollectionFile, SaveToFileReplacesTheOldFileWholeOrNotAtAll) {
  for (int I = 0; I < 200; ++I) AddBar("FIELD_" + std::to_string(I));
  auto Save = [this](const String& FileName) { Bars->SaveToFile(FileName); };
  savetest::ExpectFailedSaveKeepsOldFile(Save, "bars.bin");
  savetest::ExpectPlantedLinksAreNotFollowed(Save, "bars.bin");
}

TEST_F(AxisBarCollectionFile, LoadFromMissingFileRaisesAndKeepsBars) {
  AddBar("KEEP");
  // The open fails before there is anything to read, and the bars must come through untouched.
  EXPECT_THROW(Bars->LoadFromFile((Dir / "missing.bin").string()), EFOpenError);
  EXPECT_EQ(FieldNames(Bars.get()), (std::vector<String>{"KEEP"}));
}

}  // namespace

VX_IMPLEMENT_CLASS(TFailingBarVx)

}  // namespace vx::test

VX_PUBLISHED(vx::test::TFailingBarVx) {
  using T = vx::test::TFailingBarVx;
  // Without this entry the writer would not call Boom and the failing save would succeed.
  Prop("Boom", &T::Boom, &T::SetBoom);
}

// The test bar stores its title as the data grid's columns do.
VX_PUBLISHED(vx::test::TTestBarVx) {
  using T = vx::test::TTestBarVx;
  // The caption Town in the save and load test travels through this property.
  Prop("Title", &T::Title, &T::SetTitle);
}
