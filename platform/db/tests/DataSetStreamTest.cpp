// A data set read from a form stream opens only once the whole stream is
// read (Loaded), and an error of that opening reaches the reader's caller.

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// Active comes first: the definitions and the filter after it must be in
// place before the data set opens.
const char* const PeopleText =
    "object People: TRefDataSet\r\n"
    "  Active = True\r\n"
    "  FieldDefs = <\r\n"
    "    item\r\n"
    "      Name = 'Id'\r\n"
    "      DataType = ftInteger\r\n"
    "    end\r\n"
    "    item\r\n"
    "      Name = 'Name'\r\n"
    "      DataType = ftString\r\n"
    "      Size = 20\r\n"
    "    end>\r\n"
    "  Filter = 'Id > 1'\r\n"
    "  Filtered = True\r\n"
    "end\r\n";

TEST(DataSetStreamTest, StreamedActiveOpensAfterLoading) {
  TRefDataSet DS(nullptr);
  for (int i = 1; i <= 3; ++i) DS.AddRecordValues({Variant(i), Variant("N" + std::to_string(i))});
  int Opened = 0;
  DS.SetBeforeOpen([&](TDataSet* D) {
    ++Opened;
    EXPECT_FALSE(D->ComponentState().Contains(csReading));
    EXPECT_FALSE(D->ComponentState().Contains(csLoading));
    EXPECT_EQ(D->FieldDefs()->Count(), 2);
    EXPECT_TRUE(D->Filtered());
  });
  test::ReadFormText(&DS, PeopleText);
  EXPECT_EQ(Opened, 1);
  ASSERT_TRUE(DS.Active());
  EXPECT_EQ(DS.Name(), "People");
  EXPECT_EQ(DS.RecordCount(), 2);
  EXPECT_EQ(DS.FieldByName("Name")->AsString(), "N2");
  EXPECT_EQ(DS.FieldByName("Name")->Size(), 20);
}

TEST(DataSetStreamTest, ActiveSetWhileReadingIsOnlyRemembered) {
  TRefDataSet DS(nullptr);
  const char* Text =
      "object People: TRefDataSet\r\n"
      "  Active = True\r\n"
      "  Active = False\r\n"
      "end\r\n";
  // The last value read wins; without definitions an open would fail.
  test::ReadFormText(&DS, Text);
  EXPECT_FALSE(DS.Active());
  EXPECT_FALSE(DS.ComponentState().Contains(csLoading));
}

TEST(DataSetStreamTest, OpenErrorInLoadedIsRaised) {
  TRefDataSet DS(nullptr);
  const char* Text =
      "object People: TRefDataSet\r\n"
      "  Active = True\r\n"
      "end\r\n";
  ExpectRaises<EDatabaseError>([&] { test::ReadFormText(&DS, Text); }, "People: Field name missing");
  EXPECT_FALSE(DS.Active());
  EXPECT_EQ(DS.State(), dsInactive);
  EXPECT_FALSE(DS.ComponentState().Contains(csLoading));
  EXPECT_FALSE(DS.ComponentState().Contains(csReading));
  // Nothing is left half open: defining the fields lets it open.
  DS.FieldDefs()->Add("Id", ftInteger);
  DS.Open();
  EXPECT_TRUE(DS.Active());
}

TEST(DataSetStreamTest, DefinitionsAreWrittenAndReadBack) {
  auto Src = dbtest::MakePeople(0);
  Src->SetName("People");
  TMemoryStream Bin;
  WriteComponent(Bin, Src.get());
  Bin.SetPosition(0);
  TRefDataSet DS(nullptr);
  ReadComponent(Bin, &DS);
  ASSERT_EQ(DS.FieldDefs()->Count(), 5);
  EXPECT_EQ(DS.FieldDefs()->Items(1)->Name(), "Name");
  EXPECT_EQ(DS.FieldDefs()->Items(1)->Size(), 20);
  EXPECT_EQ(DS.FieldDefs()->Items(4)->DataType(), ftDate);
  EXPECT_FALSE(DS.Active());
}

void RegisterStreamedClasses() {
  static const bool Done = [] {
    RegisterClasses({TRefDataSet::StaticClass(), TIntegerField::StaticClass(), TStringField::StaticClass(),
                     TADTField::StaticClass()});
    return true;
  }();
  (void)Done;
}

// A form holding a data set with persistent fields, an ADT among them.
const char* const FormText =
    "object Form1: TComponent\r\n"
    "  object People: TRefDataSet\r\n"
    "    Active = True\r\n"
    "    ObjectView = True\r\n"
    "    object PeopleId: TIntegerField\r\n"
    "      FieldName = 'Id'\r\n"
    "    end\r\n"
    "    object PeopleName: TStringField\r\n"
    "      DisplayLabel = 'Full name'\r\n"
    "      FieldName = 'Name'\r\n"
    "      Size = 30\r\n"
    "    end\r\n"
    "    object PeopleAddr: TADTField\r\n"
    "      FieldName = 'Addr'\r\n"
    "      object PeopleAddrCity: TStringField\r\n"
    "        FieldName = 'City'\r\n"
    "      end\r\n"
    "    end\r\n"
    "  end\r\n"
    "end\r\n";

TEST(DataSetStreamTest, PersistentFieldsAreReadAsChildrenOfTheirDataSet) {
  RegisterStreamedClasses();
  TComponent Form(nullptr);
  test::ReadFormText(&Form, FormText);
  auto* DS = dynamic_cast<TRefDataSet*>(Form.FindComponent("People"));
  ASSERT_NE(DS, nullptr);
  EXPECT_TRUE(DS->Active());
  EXPECT_FALSE(DS->DefaultFields());
  ASSERT_EQ(DS->FieldCount(), 3);
  TField* Name = DS->FieldByName("Name");
  EXPECT_EQ(Name, Form.FindComponent("PeopleName"));
  EXPECT_EQ(Name->Owner(), &Form);
  EXPECT_EQ(Name->GetParentComponent(), DS);
  EXPECT_EQ(Name->DisplayLabel(), "Full name");
  EXPECT_EQ(Name->Size(), 30);
  TField* City = DS->FieldByName("Addr.City");
  EXPECT_EQ(City, Form.FindComponent("PeopleAddrCity"));
  EXPECT_EQ(City->GetParentComponent(), DS->FieldByName("Addr"));
  // The definitions follow the persistent fields.
  EXPECT_EQ(DS->FieldDefList()->Count(), 4);
  DS->AppendRecord({Variant(1), Variant("Ann"), Variant(VarArrayOf({Variant("Oslo")}))});
  EXPECT_EQ(City->AsString(), "Oslo");
  // Only the fields the root owns are its children in a stream.
  std::vector<TComponent*> Children;
  DS->GetChildren([&](TComponent* C) { Children.push_back(C); }, &Form);
  EXPECT_EQ(Children.size(), 3u);
  Children.clear();
  DS->GetChildren([&](TComponent* C) { Children.push_back(C); }, DS);
  EXPECT_TRUE(Children.empty());
}

}  // namespace
}  // namespace vx
