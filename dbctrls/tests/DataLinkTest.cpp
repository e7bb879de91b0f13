// The field data link: data-independent and bound modes, several fields,
// the notifications it passes on and the field-not-found error.

#include <gtest/gtest.h>

#include "dbctrls/tests/DBCtrlsTestSupport.h"
#include "platform/db/DBTypes.h"

namespace vx::test {
namespace {

// Each test gets a fresh link whose three callbacks only count, so a test can check how often a
// notification arrived and not just that it did.
class DataLinkTest : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    Owner = new TEdit(Form);
    Owner->SetName("OwnerEdit");
    Link.SetControl(Owner);
    Link.SetOnDataChange([this](TObject*) { ++DataChanges; });
    Link.SetOnUpdateData([this](TObject*) { ++Updates; });
    Link.SetOnEditingChange([this](TObject*) { ++EditingChanges; });
  }
  void TearDown() override {
    // The control owns its link in real use; here the form goes first.
    Link.SetControl(nullptr);
    // Link is a member and is destroyed only after TearDown returns, so it lets go of Source
    // before the base teardown runs.
    Link.SetDataSource(nullptr);
    DBEditFixture::TearDown();
  }
  TEdit* Owner = nullptr;
  TFieldDataLinkVx Link;
  Integer DataChanges = 0, Updates = 0, EditingChanges = 0;
};

TEST_F(DataLinkTest, ANewLinkKeepsItsOwnValue) {
  EXPECT_TRUE(Link.DataIndepended());
  EXPECT_TRUE(Link.Active());
  EXPECT_TRUE(Link.CanModify());
  EXPECT_TRUE(VarIsNull(Link.DataIndependentValue));
  Link.SetText("typed");
  EXPECT_EQ(Link.DataIndependentValue.AsString(), "typed");
  EXPECT_EQ(DataChanges, 1);
  // Editing and posting are imitated on the own value.
  EXPECT_TRUE(Link.Edit());
  EXPECT_EQ(EditingChanges, 1);
  // Modified is what makes UpdateRecord call the update handler here. Afterwards both flags are
  // down again, as they would be after a post.
  Link.Modified();
  Link.UpdateRecord();
  EXPECT_EQ(Updates, 1);
  EXPECT_FALSE(Link.Editing());
  EXPECT_FALSE(Link.IsModified());
  // A read-only link does not start editing.
  Link.SetReadOnly(true);
  EXPECT_FALSE(Link.Edit());
}

TEST_F(DataLinkTest, BindingAndUnbindingResetTheOwnValue) {
  Link.SetValue(String("own"));
  Link.SetDataSource(Source);
  EXPECT_FALSE(Link.DataIndepended());
  EXPECT_TRUE(VarIsNull(Link.DataIndependentValue));
  // A source without a field resolves nothing.
  EXPECT_FALSE(Link.Active());
  Link.SetFieldName("NAME");
  ASSERT_EQ(Link.Field(), DS->FieldByName("NAME"));
  EXPECT_TRUE(Link.Active());
  Link.SetFieldName("");
  Link.SetDataSource(nullptr);
  EXPECT_TRUE(Link.DataIndepended());
  EXPECT_TRUE(VarIsNull(Link.DataIndependentValue));
  EXPECT_GT(DataChanges, 0);
}

TEST_F(DataLinkTest, OneOrSeveralFields) {
  Link.SetDataSource(Source);
  // The link starts in single-field mode, where the whole string counts as one name, so the error
  // quotes 'ID;NAME' unsplit and also names the control.
  try {
    Link.SetFieldName("ID;NAME");
    ADD_FAILURE() << "no error for a single-field link with two names";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("Field 'ID;NAME' not found"), String::npos) << E.Message();
    EXPECT_NE(E.Message().find("OwnerEdit"), String::npos) << E.Message();
  }
  EXPECT_EQ(Link.Field(), nullptr);
  // The name survives the failed lookup: switching to several fields resolves it without another
  // SetFieldName.
  Link.SetMultiFields(true);
  ASSERT_EQ(Link.FieldsCount(), 2);
  EXPECT_EQ(Link.Field(), DS->FieldByName("ID"));
  EXPECT_EQ(Link.Fields(1), DS->FieldByName("NAME"));
  EXPECT_EQ(Link.Fields(2), nullptr);
  DS->Edit();
  // An array is spread over the fields by position, while a plain Null clears both of them.
  Link.SetValue(VarArrayOf({Variant(11), Variant(String("eleven"))}));
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 11);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "eleven");
  Link.SetValue(Null());
  EXPECT_TRUE(DS->FieldByName("ID")->IsNull());
  EXPECT_TRUE(DS->FieldByName("NAME")->IsNull());
  DS->Cancel();
}

TEST_F(DataLinkTest, OnlyItsOwnFieldsChangesReachTheControl) {
  Link.SetDataSource(Source);
  Link.SetFieldName("NAME");
  DS->Edit();
  Link.Modified();
  // Binding and editing may already have raised notifications, so the checks compare with this
  // baseline.
  const Integer Before = DataChanges;
  DS->FieldByName("ID")->SetAsInteger(8);
  EXPECT_EQ(DataChanges, Before);
  // The change to ID must not drop the user's pending input; the change to NAME below does replace
  // it and clears the flag.
  EXPECT_TRUE(Link.IsModified());
  DS->FieldByName("NAME")->SetAsString("eight");
  EXPECT_EQ(DataChanges, Before + 1);
  EXPECT_FALSE(Link.IsModified());
  // Bound: an update without a change writes nothing.
  DS->Post();
  EXPECT_EQ(Updates, 0);
}

TEST_F(DataLinkTest, EditingFollowsTheDataSet) {
  Link.SetDataSource(Source);
  Link.SetFieldName("NAME");
  EXPECT_FALSE(Link.Editing());
  EXPECT_TRUE(Link.Edit());
  // The link has no edit state of its own once bound: Edit moves the data set to dsEdit, and
  // cancelling there ends the link's editing.
  EXPECT_EQ(DS->State(), dsEdit);
  EXPECT_EQ(EditingChanges, 1);
  DS->Cancel();
  EXPECT_FALSE(Link.Editing());
  // A field that cannot change never edits.
  DS->FieldByName("NAME")->SetReadOnly(true);
  EXPECT_FALSE(Link.CanModify());
  EXPECT_FALSE(Link.Edit());
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(DataLinkTest, AFieldLookupWithoutAControlUsesTheDataSet) {
  TFieldDataLinkVx Plain;
  Plain.SetDataSource(Source);
  EXPECT_THROW(Plain.SetFieldName("MISSING"), EDatabaseError);
  // The bad name is cleared first, because switching to several fields looks up whatever name the
  // link still holds.
  Plain.SetFieldName("");
  Plain.SetMultiFields(true);
  Plain.SetFieldName("NAME;ID");
  EXPECT_EQ(Plain.FieldsCount(), 2);
  // Field() is the first field in the order of the name list.
  EXPECT_EQ(Plain.Field(), DS->FieldByName("NAME"));
}

}  // namespace
}  // namespace vx::test
