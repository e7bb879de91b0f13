// The editors of the edit controls and of value properties on the designer
// host: the edit, memo and property storage verbs, image indexes listed and
// drawn with the right image list, Variant dates and numbers typed in the
// local formats, the registry key by its identifiers, and the page setup
// behind a print service reference.

#include <gtest/gtest.h>

#include "DesignTestSupport.h"
#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/VexorReg.h"
#include "foundation/PropStorageVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {
namespace {

// Every test runs on a new host with its own form module. EditorOf asks for a property editor the
// way the inspector would, Create puts components on the form, and MenuOf gives the context menu
// whose items are the component editor's verbs.
class ValueEditors : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    // The design package is loaded before a module exists, so it is there for every component
    // created and every editor looked up later.
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
  }
  void TearDown() override {
    // An answer still queued means that a dialog the test expected never opened. The check needs
    // the host, so it stands before the reset.
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    // Module is a raw pointer obtained from the host and must not be used after this line.
    Host.reset();
    ProcessPendingMessages();
    DesignHostTest::TearDown();
  }
  // The size may stay 0 for components without a window. The cast relies on CreateComponent making
  // exactly the class it is given.
  template <class T>
  T* Create(Integer Width = 0, Integer Height = 0) {
    return static_cast<T*>(Module->CreateComponent(T::StaticClass(), nullptr, 0, 0, Width, Height));
  }
  // A missing editor is only a non-fatal failure here and null is returned, so callers assert on
  // the result before using it.
  std::unique_ptr<TPropertyEditor> EditorOf(TPersistent* Object, const String& Name) {
    auto E = PropertyEditorOf(Module, {Object}, Name);
    EXPECT_NE(E, nullptr) << Name;
    return E;
  }
  static std::vector<String> Values(TPropertyEditor* E) { return ValueListOf(E); }
  // A list of Count images of Size, image I filled with Colors[I].
  TImageList* Images(Integer Size, std::vector<TColor> Colors) {
    // The module's root owns the list, so the tests hand it to a component and never delete it.
    auto* L = new TImageList(Module->Root());
    L->SetSize(Size, Size);
    for (TColor C : Colors) {
      TBitmap B;
      B.SetSize(Size, Size);
      B.Canvas()->Brush()->SetColor(C);
      B.Canvas()->FillRect(TRect(0, 0, Size, Size));
      L->Add(&B, nullptr);
    }
    return L;
  }
  // The menu is built for the current selection, so the component is selected first. The caller
  // owns the returned menu.
  std::unique_ptr<TPopupMenu> MenuOf(TComponent* C) {
    Module->SelectComponent(C);
    return Module->GetSelectionContextMenu(TPoint(0, 0));
  }
  TDesignModule* Module = nullptr;
};

TEST_F(ValueEditors, DatesAndNumbersReadInTheLocalFormatsAndTheEmptyTextIsNull) {
  auto* DateEdit = Create<TDBDateTimeEditVx>(100, 22);
  auto* NumberEdit = Create<TDBNumberEditVx>(100, 22);
  // A TDateTime counts days, with the time as the fraction: Moment is Day plus 13:45:10, which is
  // 49510 / 86400 or about 0.573. Moment - Day is therefore the bare time.
  const TDateTime Day = EncodeDate(2024, 5, 6);
  const TDateTime Moment = Day + EncodeTime(13, 45, 10, 0);
  // The typed texts come from the same formatting functions the local settings drive, so the test
  // holds under any date and time format.
  const struct {
    TDateTimeKindVx Kind;
    String Typed;
    TDateTime Stored;
  } Dates[] = {
      {dtkDateVx, DateToStr(Day), Day},
      {dtkTimeVx, TimeToStr(Moment), Moment - Day},
      {dtkDateTimeVx, DateTimeToStr(Moment), Moment},
  };
  for (const auto& C : Dates) {
    // The kind is set before the editor is asked for. The edit is reused, so from the second pass
    // on it starts with the Null left by the pass before.
    DateEdit->SetKind(C.Kind);
    auto E = EditorOf(DateEdit, "Value");
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->ClassName(), "TVarDateProperty");
    E->SetValue(C.Typed);
    // A time keeps only its time of day.
    const TDateTime Got = DateEdit->Value().AsDateTime();
    // The tolerance is one second, the finest step the typed text carries. For the time kind the
    // whole days are cut off first, so a value of N + 0.573 compares as 0.573.
    EXPECT_NEAR(C.Kind == dtkTimeVx ? Got - static_cast<Integer>(Got) : Got, C.Stored, 1.0 / 86400) << C.Typed;
    EXPECT_EQ(E->GetValue(), C.Typed);
    // A text that does not read raises and leaves the value.
    EXPECT_THROW(E->SetValue("no date"), EConvertError);
    EXPECT_EQ(E->GetValue(), C.Typed);
    // Clearing stores Null and shows empty.
    const Integer Changes = Module->ModifiedCount();
    E->SetValue("");
    EXPECT_TRUE(VarIsNull(DateEdit->Value())) << C.Typed;
    EXPECT_EQ(E->GetValue(), "");
    EXPECT_GT(Module->ModifiedCount(), Changes);
  }
  auto N = EditorOf(NumberEdit, "Value");
  ASSERT_NE(N, nullptr);
  EXPECT_EQ(N->ClassName(), "TVarNumberProperty");
  // FloatToStr writes the local decimal separator, which the editor has to read back. 12.5 has an
  // exact binary form, so nothing is lost on the way.
  N->SetValue(FloatToStr(12.5));
  EXPECT_DOUBLE_EQ(NumberEdit->Value().AsDouble(), 12.5);
  EXPECT_EQ(N->GetValue(), FloatToStr(12.5));
  EXPECT_THROW(N->SetValue("twelve"), EConvertError);
  EXPECT_DOUBLE_EQ(NumberEdit->Value().AsDouble(), 12.5);
  N->SetValue("");
  EXPECT_TRUE(VarIsNull(NumberEdit->Value()));
  EXPECT_EQ(N->GetValue(), "");
}

TEST_F(ValueEditors, ImageIndexesComeFromTheListOfTheEditedStateElseTheNormalImages) {
  auto* Edit = Create<TDBEditVx>(100, 22);
  TEditButtonVx* Button = Edit->EditButtons()->Add();
  // The lists differ in length, three normal and two pressed images, so the number of values tells
  // which list an index property was served from.
  Button->Images()->SetNormalImages(Images(8, {clRed, clLime, clBlue}));
  Button->Images()->SetPressedImages(Images(8, {clRed, clLime}));
  Edit->EditImage()->SetImages(Images(8, {clRed}));
  auto* VertGrid = Create<TDBVertGridVx>(200, 100);
  TFieldRowVx* Row = VertGrid->Rows()->Add();
  VertGrid->LabelColParams()->SetImages(Images(8, {clRed, clLime}));
  // Each row names the edited object, its index property, the editor class expected for it and the
  // indexes it must offer.
  const struct {
    TPersistent* Object;
    const char* Prop;
    const char* Editor;
    std::vector<String> Values;
  } Cases[] = {
      {Button->Images(), "NormalIndex", "TEditButtonImageIndexEditorVx", {"0", "1", "2"}},
      // No hot images: the normal images' indexes.
      {Button->Images(), "HotIndex", "TEditButtonImageIndexEditorVx", {"0", "1", "2"}},
      {Button->Images(), "PressedIndex", "TEditButtonImageIndexEditorVx", {"0", "1"}},
      {Edit->EditImage(), "ImageIndex", "TEditControlImageIndexEditorVx", {"0"}},
      {Row->RowLabel(), "ImageIndex", "TDBVertGridRowLabelImageIndexEditorVx", {"0", "1"}},
  };
  for (const auto& C : Cases) {
    // The editor is given the nested object, not the control, so it has to find the image list
    // from there. For the row label the list belongs to the grid's label column parameters.
    auto E = EditorOf(C.Object, C.Prop);
    ASSERT_NE(E, nullptr) << C.Prop;
    EXPECT_EQ(E->ClassName(), C.Editor);
    EXPECT_TRUE(E->GetAttributes().Contains(paValueList));
    EXPECT_EQ(Values(E.get()), C.Values) << C.Prop;
  }
}

TEST_F(ValueEditors, AColumnTitleIsMeasuredAndDrawnWithItsGridsTitleImagesOrAsAPlainNumber) {
  auto* Grid = Create<TDBGridVx>(200, 100);
  TColumnVx* Column = Grid->Columns()->Add();
  auto E = EditorOf(Column->Title(), "ImageIndex");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->ClassName(), "TDBGridColumnTitleImageIndexEditorVx");
  TBitmap Canvas;
  Canvas.SetSize(120, 40);
  TCanvas* C = Canvas.Canvas();
  // Text sizes are measured on the same canvas the editor gets, so the expected numbers follow
  // whatever font it has.
  const Integer TextWidth = C->TextWidth("1"), TextHeight = C->TextHeight("1");
  // Without title images: a plain number, no entries.
  EXPECT_EQ(Values(E.get()), std::vector<String>());
  Integer Width = 0, Height = 0;
  E->ListMeasureWidth("1", C, Width);
  E->ListMeasureHeight("1", C, Height);
  // A plain number takes its text plus 4 pixels in width and 2 in height.
  EXPECT_EQ(Width, TextWidth + 4);
  EXPECT_EQ(Height, TextHeight + 2);
  // With them: the indexes, room for the image, the image drawn at (2, 2).
  Grid->SetTitleImages(Images(24, {clRed, clBlue}));
  // The editor was made before the grid had images and is asked again, so it must look the list up
  // on each call and not once at creation.
  EXPECT_EQ(Values(E.get()), (std::vector<String>{"0", "1"}));
  E->ListMeasureWidth("1", C, Width);
  E->ListMeasureHeight("1", C, Height);
  // Width and Height still hold the first results; the expected sizes count the text only once and
  // add the 24 pixels of the image.
  EXPECT_EQ(Width, TextWidth + 4 + 24);
  // The image needs 24 + 4 = 28 pixels. The text decides only when it is taller: a text height of
  // 13 gives max(15, 28) = 28, one of 30 gives 32.
  EXPECT_EQ(Height, std::max(TextHeight + 2, 28));
  // A white brush makes the area around the image a known colour for the pixel checks.
  C->Brush()->SetColor(clWhite);
  E->ListDrawValue("1", C, TRect(0, 0, 120, 30), false);
  // Value "1" picks the second image, the blue one. Drawn at (2, 2) with 24 pixels it covers 2 to
  // 25 on both axes, so (25, 25) is its last pixel while (1, 1) and (26, 2) lie just outside.
  EXPECT_EQ(C->Pixels(2, 2), clBlue);
  EXPECT_EQ(C->Pixels(25, 25), clBlue);
  EXPECT_EQ(C->Pixels(1, 1), clWhite);
  EXPECT_EQ(C->Pixels(26, 2), clWhite);
}

TEST_F(ValueEditors, TheRegistryKeyReadsBackAsItsIdentifierElseAsANumber) {
  auto* Manager = Create<TRegPropStorageManVx>();
  auto E = EditorOf(Manager, "Key");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->ClassName(), "TRegistryKeyProperty");
  const std::vector<String> Idents = Values(E.get());
  EXPECT_EQ(Idents.size(), 7u);
  EXPECT_NE(std::find(Idents.begin(), Idents.end(), "HKEY_CURRENT_USER"), Idents.end());
  // The last two rows are numbers for root keys: -2147483646 + 4294967296 = 2147483650, or
  // 0x80000002, which is HKEY_LOCAL_MACHINE, and 2147483649 is 0x80000001, HKEY_CURRENT_USER. 1234
  // matches no root key and stays a number.
  const struct {
    const char* Typed;
    const char* Shown;
    TRegistryKeyVx Root;
  } Cases[] = {
      {"HKEY_LOCAL_MACHINE", "HKEY_LOCAL_MACHINE", rkLocalMachineVx},
      {"HKEY_CURRENT_USER", "HKEY_CURRENT_USER", rkCurrentUserVx},
      {"1234", "1234", rkCustomRegistryKeyVx},
      // The signed 32-bit text of a root key is that root key.
      {"-2147483646", "HKEY_LOCAL_MACHINE", rkLocalMachineVx},
      {"2147483649", "HKEY_CURRENT_USER", rkCurrentUserVx},
  };
  for (const auto& C : Cases) {
    E->SetValue(C.Typed);
    EXPECT_EQ(E->GetValue(), C.Shown) << C.Typed;
    EXPECT_EQ(Manager->RegistryKey(), C.Root) << C.Typed;
  }
  // The last case leaves the current user key in place, and the refusals below are compared with
  // it.
  EXPECT_EQ(Manager->Key(), HKEY_CURRENT_USER);
  // Neither an identifier nor a number the key can hold: refused, nothing changes.
  for (const char* Bad : {"HKEY_NOWHERE", "99999999999", "-99999999999"}) {
    EXPECT_ANY_THROW(E->SetValue(Bad)) << Bad;
    EXPECT_EQ(E->GetValue(), "HKEY_CURRENT_USER") << Bad;
  }
  // Only a key that is no root key goes into the form.
  EXPECT_EQ(Module->SaveToText().find("Key = "), String::npos);
  // 1234 is stored as a custom key, so it must now appear in the saved text, where the root key
  // did not.
  E->SetValue("1234");
  EXPECT_NE(Module->SaveToText().find("Key = 1234"), String::npos);
}

TEST_F(ValueEditors, TheVerbsOpenTheEditButtonsTheLinesAndTheStoredProperties) {
  auto* Edit = Create<TDBEditVx>(100, 22);
  auto Menu = MenuOf(Edit);
  ASSERT_EQ(Menu->Items()->Count(), 1);
  EXPECT_EQ(Menu->Items()->Items(0)->Caption(), "Edit buttons");
  Menu->Items()->Items(0)->Click();
  bool Opened = false;
  // This verb opens a window that is not modal, so no answer is queued and the window is looked
  // for among the screen's forms. Both the component and the property must match, as another
  // collection editor could be open.
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (auto* F = dynamic_cast<TCollectionEditor*>(Screen()->Forms(I)))
      Opened |= F->Component() == Edit && F->CollectionPropertyName() == "EditButtons";
  EXPECT_TRUE(Opened);

  auto* Memo = Create<TDBMemoVx>(100, 60);
  Memo->Lines()->SetText("one");
  Menu = MenuOf(Memo);
  ASSERT_EQ(Menu->Items()->Items(0)->Caption(), "Edit lines");
  // The answer is queued before the click, because the click runs the dialog to its end. The line
  // is added in the dialog's own memo, so Cancel must leave the component's single line alone.
  Host->QueueModalAnswer(TModalAnswer::For("String List Editor")
                             .Do([](TCustomForm* F) {
                               dynamic_cast<TMemo*>(F->FindComponent("Memo"))->Lines()->Add("two");
                             })
                             .Press("Cancel"));
  Menu->Items()->Items(0)->Click();
  EXPECT_EQ(Memo->Lines()->Count(), 1);
  Integer Changes = Module->ModifiedCount();
  Host->QueueModalAnswer(TModalAnswer::For("String List Editor")
                             .Do([](TCustomForm* F) {
                               dynamic_cast<TMemo*>(F->FindComponent("Memo"))->Lines()->Add("two");
                             })
                             .Press("OK"));
  // The same menu item runs again on the unchanged "one", so OK gives exactly two lines.
  Menu->Items()->Items(0)->Click();
  ASSERT_EQ(Memo->Lines()->Count(), 2);
  EXPECT_EQ(Memo->Lines()->Strings(1), "two");
  EXPECT_GT(Module->ModifiedCount(), Changes);

  auto* Storage = Create<TPropStorageVx>();
  Menu = MenuOf(Storage);
  ASSERT_EQ(Menu->Items()->Items(0)->Caption(), "Stored properties ...");
  Changes = Module->ModifiedCount();
  Host->QueueModalAnswer(TModalAnswer::For("Editing properties list").Press("Cancel"));
  Menu->Items()->Items(0)->Click();
  // Cancel must not mark the form as changed. Changes therefore still holds the current count and
  // serves the OK case further down.
  EXPECT_EQ(Module->ModifiedCount(), Changes);
  auto Stored = EditorOf(Storage, "StoredProps");
  ASSERT_NE(Stored, nullptr);
  EXPECT_EQ(Stored->ClassName(), "TPropertyNamesVxProperty");
  EXPECT_TRUE(Stored->GetAttributes().Contains(paReadOnly));
  // The inspector text is the property type's name in parentheses, not the list's content.
  EXPECT_EQ(Stored->GetValue(), "(" + Stored->GetPropType()->Name + ")");
  Host->QueueModalAnswer(TModalAnswer::For("Editing properties list").Press("OK"));
  Stored->Edit();
  // Nothing was edited in the dialog; pressing OK alone already counts as a change.
  EXPECT_GT(Module->ModifiedCount(), Changes);
}

TEST_F(ValueEditors, APrintServiceReferenceOpensItsPageSetup) {
  auto* Grid = Create<TDBVertGridVx>(200, 100);
  auto E = EditorOf(Grid, "PrintService");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->ClassName(), "TBasePrintControlComponentPropertyVx");
  EXPECT_TRUE(E->GetAttributes().Contains(paDialog));
  // The page setup runs inside Edit, so its answer has to be waiting. Cancel is enough, since only
  // the opening of the dialog is checked.
  Host->QueueModalAnswer(TModalAnswer::For("Page setup").Press("Cancel"));
  E->Edit();
  // The host records the captions of answered forms, and the last one shows which dialog Edit
  // opened.
  EXPECT_EQ(Host->AnsweredForms().back(), "Page setup");
}

}  // namespace
}  // namespace vx
