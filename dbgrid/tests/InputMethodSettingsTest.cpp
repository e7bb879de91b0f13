// What the window system learns of the text being typed: the data grid's
// in-place editor and a data-aware edit tell it the input method's mode and
// whether their field takes digits, a number or free text; a password edit
// stays a password.

#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/backend/TextInput.h"

namespace vx::test {
namespace {

class InputMethodSettingsTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    for (const char* Name : {"ID", "NAME", "AMOUNT"}) Grid->Columns()->Add()->SetFieldName(Name);
    Grid->SetOptions(Grid->Options() + dgEditing);
    Pump();
  }
  // The editor on column Index, with the focus.
  TBackendTextInput EditorInput(Integer Index) {
    Grid->SetFocus();
    Grid->SetSelectedIndex(Index);
    Grid->SetEditorMode(true);
    Pump();
    EXPECT_TRUE(Grid->EditorMode());
    if (TInplaceEdit* E = Grid->InplaceEditor()) E->SetFocus();
    Pump();
    return BackendTextInput();
  }
  TDBEditVx* PlaceEdit(const char* FieldName) {
    auto* E = new TDBEditVx(Form);
    E->SetParent(Form);
    E->SetBounds(10, 320, 150, 24);
    E->SetDataSource(Source);
    E->SetDataField(FieldName);
    Pump();
    return E;
  }
};

TEST_F(InputMethodSettingsTest, TheGridsEditorTellsItsFieldsKindAndTheGridsMode) {
  struct TCase {
    Integer Column;
    TBackendTextPurpose Purpose;
  };
  for (const TCase& C : {TCase{0, btpDigits}, TCase{1, btpFreeForm}, TCase{2, btpNumber}}) {
    const TBackendTextInput In = EditorInput(C.Column);
    EXPECT_EQ(In.Purpose, C.Purpose) << C.Column;
    EXPECT_TRUE(In.Enabled) << C.Column;
  }
  Grid->SetImeMode(imDisable);
  Grid->SetFocus();
  Pump();
  EXPECT_FALSE(EditorInput(1).Enabled);
  // A column of its own mode comes before the grid's.
  Grid->Columns()->Columns(2)->SetImeMode(imOpen);
  EXPECT_TRUE(EditorInput(2).Enabled);
  EXPECT_FALSE(EditorInput(1).Enabled);
  // Leaving the editor for a plain edit leaves the grid's settings behind.
  TDBEditVx* Edit = PlaceEdit("NAME");
  Edit->SetFocus();
  Pump();
  EXPECT_EQ(BackendTextInput(), TBackendTextInput{});
}

TEST_F(InputMethodSettingsTest, DataAwareEditsTellTheirFieldsKindTheirModeAndAPassword) {
  TDBEditVx* Id = PlaceEdit("ID");
  TDBEditVx* Amount = PlaceEdit("AMOUNT");
  TDBEditVx* Name = PlaceEdit("NAME");
  Id->SetFocus();
  Pump();
  EXPECT_EQ(BackendTextInput().Purpose, btpDigits);
  Amount->SetFocus();
  Pump();
  EXPECT_EQ(BackendTextInput().Purpose, btpNumber);
  Name->SetPasswordChar(U'*');
  Name->SetImeMode(imDisable);
  Name->SetFocus();
  Pump();
  EXPECT_EQ(BackendTextInput().Purpose, btpPassword);
  EXPECT_FALSE(BackendTextInput().Enabled);
  // Focus moving out and back in with nothing changed tells the same.
  Id->SetFocus();
  Pump();
  EXPECT_TRUE(BackendTextInput().Enabled);
  Name->SetFocus();
  Pump();
  EXPECT_EQ(BackendTextInput().Purpose, btpPassword);
  EXPECT_FALSE(BackendTextInput().Enabled);
  Name->SetPasswordChar(0);
  Name->SetImeMode(imDontCare);
  Id->SetFocus();
  Name->SetFocus();
  Pump();
  EXPECT_EQ(BackendTextInput(), TBackendTextInput{});
}

}  // namespace
}  // namespace vx::test
