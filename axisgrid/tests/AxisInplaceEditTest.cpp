// The axis grid's data-aware in-place editor: loading a cell, its edit
// style, keys, incremental search, clipboard and its drop-down lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "axisgrid/DBAxisGridsVx.h"
#include "axisgrid/tests/AxisBarsTestSupport.h"
#include "axisgrid/tests/AxisGridTestSupport.h"
#include "axisgrid/tests/AxisInplaceEditTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

namespace ax = DBAxisGridsVx;
using test::TEditorTestGrid;

// A bar whose cell parameters an application's handler makes read-only or
// writable.
class TReadOnlyDecidingBar : public test::TTestBarVx {
 public:
  explicit TReadOnlyDecidingBar(TCollection* Collection) : TTestBarVx(Collection) {}
  // The inherited call runs first, so Params already holds the bar's own answer. Decision then
  // replaces it in either direction, and with Decides false the inherited answer stands.
  void GetColCellParams(bool EditMode, TAxisColCellParamsVx* Params) override {
    TTestBarVx::GetColCellParams(EditMode, Params);
    // Only the editor's own load of the cell (a focused cell) is decided.
    if (EditMode && Decides && Params->State().Contains(gdFocused)) Params->SetReadOnly(Decision);
  }
  bool Decides = false;
  bool Decision = false;
};

// A data list box that keeps what it is told; the list's columns fit in
// FitWidth pixels.
class TTestDataListBox : public TPopupDataGridBoxVx {
 public:
  explicit TTestDataListBox(TComponent* AOwner) : TPopupDataGridBoxVx(AOwner) { SetBounds(0, 0, 50, 60); }
  void SetAxisBarOwner(TPersistent*) override {}
  void StartInitSize() override {}
  void StopInitSize() override {}
  Integer RowCount() override { return FRows; }
  // Keeps the count within 1 to 100, so 0 becomes 1 and 250 becomes 100.
  void SetRowCount(Integer Value) override { FRows = std::clamp<Integer>(Value, 1, 100); }
  // A simple rule of 18 pixels a row plus 4, so the default 7 rows give 130.
  Integer CalcAutoHeightForRowCount(Integer Rows) override { return Rows * 18 + 4; }
  Integer GetColumnsWidthToFit() override { return FitWidth; }
  bool ShowTitles() override { return FShowTitles; }
  void SetShowTitles(bool Value) override { FShowTitles = Value; }
  String KeyFieldName() override { return FKeyField; }
  void SetKeyFieldName(const String& Value) override { FKeyField = Value; }
  Integer ListFieldIndex() override { return 0; }
  void SetListFieldIndex(Integer) override {}
  String ListFieldName() override { return FListField; }
  void SetListFieldName(const String& Value) override { FListField = Value; }
  TFieldsArrVx ListFields() override { return {}; }
  TDataSource* ListSource() override { return FListSource; }
  void SetListSource(TDataSource* Value) override { FListSource = Value; }
  Variant KeyValue() override { return FKey; }
  void SetKeyValue(const Variant& Value) override { FKey = Value; }
  // Nothing is searched here: the test sets Found and Selected to play the user's pick, and the
  // editor reads them when the list closes.
  bool LocateKey() override { return Found; }
  String SelectedItem() override { return Selected; }
  TSpecRowVx* SpecRow() override { return nullptr; }
  void SetSpecRow(TSpecRowVx*) override {}
  bool AutoFitColWidths() override { return false; }
  void SetAutoFitColWidths(bool) override {}
  bool UseMultiTitle() override { return false; }
  void SetUseMultiTitle(bool) override {}
  TPersistent* TitleParams() override { return nullptr; }
  bool SizeGripAlwaysShow() override { return false; }
  void SetSizeGripAlwaysShow(bool) override {}
  bool SizeGripResized() override { return Resized; }
  void SetSizeGripResized(bool Value) override { Resized = Value; }
  TRect DataRect() override { return ClientRect(); }
  void ResetHighlightSubstr(const String&) override {}
  bool DrawMemoText() override { return false; }
  void SetDrawMemoText(bool) override {}
  TDBLookupGridVxOptions Options() override { return FOptions; }
  void SetOptions(TDBLookupGridVxOptions Value) override { FOptions = Value; }
  ILookupGridViewVx* LookupGrid() override { return nullptr; }

  // Static because the box is made through CreatePopupDataGridBoxProcVx, so a test can set the
  // width before any box exists. It keeps its value from one test to the next.
  static inline Integer FitWidth = 0;
  // What the user picked: whether the key is in the list, and its text.
  bool Found = false;
  String Selected;
  bool Resized = false;

 private:
  Integer FRows = 7;
  bool FShowTitles = false;
  String FKeyField, FListField;
  TDataSource* FListSource = nullptr;
  Variant FKey;
  TDBLookupGridVxOptions FOptions;
};

// A calculator that records how it was shown and answers a set value.
class TTestCalculator : public TCustomControl, public IPopupCalculatorVx {
  VX_CLASS(TTestCalculator, TCustomControl)
 public:
  explicit TTestCalculator(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 120, 90); }
  // A top-level popup, as the library's popups are.
  void CreateParams(TCreateParams& Params) override {
    // The inherited call fills in the parameters first. The style is then assigned and not added
    // to, which drops the child window style that a control otherwise gets.
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
  }
  bool GetEnterCanClose() override { return true; }
  bool GetFlat() override { return FFlat; }
  Variant GetValue() override { return Result; }
  bool WantFocus() override { return false; }
  void SetFlat(bool Value) override { FFlat = Value; }
  // SetValue stores into Shown while GetValue answers Result. Keeping them apart lets a test tell
  // what the editor handed over from what it is given back.
  void SetValue(const Variant& Value) override { Shown = Value; }
  void SetTextHeight(const Variant&) override {}
  // Shows no window: it keeps the callback, so that the test decides when the popup closes, and
  // counts the call.
  void Show(const TPoint&, TCloseWinCallbackProcVx CloseCallback) override {
    Callback = std::move(CloseCallback);
    ++Shows;
  }
  void Hide() override {}
  // Plays the user closing the popup. The callback is moved out and the member cleared before the
  // call, so a callback that shows the popup again can store a new one without losing it. A second
  // Finish without a new Show does nothing.
  void Finish(bool Accept) {
    auto C = std::move(Callback);
    Callback = nullptr;
    if (C) C(this, Accept);
  }
  Variant Shown;
  Variant Result;
  TCloseWinCallbackProcVx Callback;
  Integer Shows = 0;

 private:
  bool FFlat = false;
};
VX_IMPLEMENT_CLASS(TTestCalculator)

// A date picker that records how it was shown and answers a set date.
class TTestDatePicker : public TCustomControl, public IPopupDateTimePickerVx {
  VX_CLASS(TTestDatePicker, TCustomControl)
 public:
  explicit TTestDatePicker(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 150, 120); }
  // A top-level popup, as the library's popups are.
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
  }
  TDateTime GetDateTime() override { return Result; }
  TCalendarDateTimeUnitsVx GetTimeUnits() override { return Units; }
  bool WantKeyDown(Word, TShiftState) override { return true; }
  bool WantFocus() override { return false; }
  void HidePicker() override { ++Hides; }
  void SetTimeUnits(TCalendarDateTimeUnitsVx Value) override { Units = Value; }
  void SetFontOptions(TFont*, bool) override {}
  // Records the date the editor starts from and keeps the callback for Finish. No window is shown.
  void ShowPicker(TDateTime DateTime, const TPoint&, TCloseWinCallbackProcVx CloseCallback) override {
    Start = DateTime;
    Callback = std::move(CloseCallback);
  }
  void UpdateSize() override {}
  // Works as the calculator's Finish does: Callback is emptied before the call, so each showing is
  // answered at most once. Set Result first, since the editor reads it through GetDateTime.
  void Finish(bool Accept) {
    auto C = std::move(Callback);
    Callback = nullptr;
    if (C) C(this, Accept);
  }
  TDateTime Start = 0, Result = 0;
  TCalendarDateTimeUnitsVx Units;
  TCloseWinCallbackProcVx Callback;
  Integer Hides = 0;
};
VX_IMPLEMENT_CLASS(TTestDatePicker)

// The library's popup classes replaced for the life of the object.
class TScopedPopupClasses {
 public:
  // The initializers save the current classes before the body replaces them. Create the object
  // before the editor picks its popup, as the tests here do, or the editor may already hold one of
  // the library's own.
  TScopedPopupClasses()
      : FCalculator(VexorManager()->PopupCalculatorClass()), FPicker(VexorManager()->PopupDateTimePickerClass()) {
    VexorManager()->SetPopupCalculatorClass(TTestCalculator::StaticClass());
    VexorManager()->SetPopupDateTimePickerClass(TTestDatePicker::StaticClass());
  }
  ~TScopedPopupClasses() {
    VexorManager()->SetPopupCalculatorClass(FCalculator);
    VexorManager()->SetPopupDateTimePickerClass(FPicker);
  }

 private:
  TClass FCalculator, FPicker;
};

// The process's format settings of a locale for the life of the object.
class TScopedDecimalSeparator {
 public:
  // The old separator is saved by the initializer and put back by the destructor, so a test that
  // fails halfway does not leave its locale to the next one.
  explicit TScopedDecimalSeparator(Char Separator) : FSaved(FormatSettings().DecimalSeparator) {
    FormatSettings().DecimalSeparator = Separator;
  }
  ~TScopedDecimalSeparator() { FormatSettings().DecimalSeparator = FSaved; }

 private:
  Char FSaved;
};

// The test grid over a data set of its own: ID, NAME (20), CODE (4), CUST
// (a key into Customers), DAY and PRICE, one record (7, "Apple", "abc", 2,
// null, null); Customers holds 1 Alice, 2 Bob, 3 Carol.
class AxisInplaceEditFixture : public test::AxisGridFixture {
 protected:
  // The base set-up supplies Form and Source. Its grid is replaced by a TEditorTestGrid, and
  // Source is moved to Data before the new grid is attached, so the new grid makes its bars from
  // the six fields defined here.
  void SetUp() override {
    test::AxisGridFixture::SetUp();
    // The qualified name is needed because this class has a Grid of its own that hides the base's.
    // The base pointer is cleared so that it does not dangle.
    delete test::AxisGridFixture::Grid;
    test::AxisGridFixture::Grid = nullptr;
    Data = new TRefDataSet(Form);
    Data->FieldDefs()->Add("ID", ftInteger);
    Data->FieldDefs()->Add("NAME", ftString, 20);
    Data->FieldDefs()->Add("CODE", ftString, 4);
    Data->FieldDefs()->Add("CUST", ftInteger);
    Data->FieldDefs()->Add("DAY", ftDate);
    Data->FieldDefs()->Add("PRICE", ftFloat);
    Data->Open();
    Data->Append();
    Data->FieldByName("ID")->SetAsInteger(7);
    Data->FieldByName("NAME")->SetAsString("Apple");
    Data->FieldByName("CODE")->SetAsString("abc");
    Data->FieldByName("CUST")->SetAsInteger(2);
    Data->Post();
    Source->SetDataSet(Data);
    Customers = new TRefDataSet(Form);
    Customers->FieldDefs()->Add("ID", ftInteger);
    Customers->FieldDefs()->Add("NAME", ftString, 20);
    Customers->Open();
    for (const auto& [Id, Name] : {std::pair<Integer, const char*>{1, "Alice"}, {2, "Bob"}, {3, "Carol"}}) {
      Customers->Append();
      Customers->FieldByName("ID")->SetAsInteger(Id);
      Customers->FieldByName("NAME")->SetAsString(Name);
      Customers->Post();
    }
    CustomerSource = new TDataSource(Form);
    CustomerSource->SetDataSet(Customers);
    Grid = new TEditorTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 460, 200);
    Grid->SetDataSource(Source);
    Form->SetBounds(100, 100, 500, 300);
    Pump();
  }
  // Finds a bar by its field name and answers null if there is none. A bar without a field name
  // cannot be reached this way.
  TAxisBarVx* Bar(const char* FieldName) {
    for (Integer I = 0; I < Grid->AxisBars()->Count(); ++I)
      if (Grid->AxisBars()->Items(I)->FieldName() == FieldName) return Grid->AxisBars()->Items(I);
    return nullptr;
  }
  // Shows the editor on the bar's cell and gives it the keyboard.
  TDBAxisGridInplaceEdit* EditCell(const char* FieldName) {
    // The order matters: the grid gets the focus, the cell is selected, and only then is the
    // editor shown and focused. EXPECT is used because gtest's ASSERT cannot leave a function that
    // returns a value. Callers must therefore check for null.
    TAxisBarVx* B = Bar(FieldName);
    EXPECT_NE(B, nullptr);
    if (!B) return nullptr;
    Grid->SetFocus();
    Grid->SetSelectedIndex(B->Index());
    Grid->SetRow(1);
    Grid->ShowEditor();
    ProcessPendingMessages();
    TDBAxisGridInplaceEdit* E = Grid->Editor();
    EXPECT_NE(E, nullptr);
    if (E) E->SetFocus();
    ProcessPendingMessages();
    return E;
  }
  void Press(Word Key, TKeyModifiers Modifiers = {}) {
    // Pending messages are handled before returning, so a check right after a key press sees its
    // full effect.
    Headless->KeyPress(Key, Modifiers);
    ProcessPendingMessages();
  }
  void Type(const String& Text) {
    Headless->TypeText(Text);
    ProcessPendingMessages();
  }

  // CUST looks its text up here: 1 Alice, 2 Bob, 3 Carol.
  // Bars make their data list boxes of the test class while it lives.
  struct TScopedDataListBoxes {
    // The creation hook is a global. It is saved here and put back by the destructor, also when an
    // assertion ends the test early. The boxes belong to the owner passed in.
    TScopedDataListBoxes() : Saved(CreatePopupDataGridBoxProcVx) {
      CreatePopupDataGridBoxProcVx = [](TComponent* Owner) -> TPopupDataGridBoxVx* {
        return new TTestDataListBox(Owner);
      };
    }
    ~TScopedDataListBoxes() { CreatePopupDataGridBoxProcVx = Saved; }
    TCreatePopupDataGridBoxProcVx Saved;
  };

  // Whether the lookup is active.
  bool MakeLookup(TAxisBarVx* B) {
    // Links CUST in the grid's data to ID in Customers and shows NAME, so the record's key 2
    // appears as "Bob". The answer must be checked, since the tests depend on an active lookup.
    TDBLookupDataVx* L = B->LookupParams();
    L->SetKeyFieldNames("CUST");
    L->SetLookupDataSet(Customers);
    L->SetLookupKeyFieldNames("ID");
    L->SetLookupDisplayFieldName("NAME");
    return L->LookupActive();
  }
  void SetPickList(TAxisBarVx* B, std::initializer_list<const char*> Items) {
    // Adds to what the list already holds; a test that uses one bar for several cases clears the
    // list first.
    for (const char* S : Items) B->PickList()->Add(S);
  }
  TWinControl* ListShown(TDBAxisGridInplaceEdit* E) {
    TWinControl* L = E->ActiveList();
    // Null stands for no list, a list without a window and a hidden window alike. HandleAllocated
    // is asked first because reading Handle would create the window.
    return L && L->HandleAllocated() && IsWindowVisible(L->Handle()) ? L : nullptr;
  }

  TRefDataSet* Data = nullptr;
  TRefDataSet* Customers = nullptr;
  TDataSource* CustomerSource = nullptr;
  // Hides the fixture's own grid, which SetUp removes.
  TEditorTestGrid* Grid = nullptr;
};

TEST_F(AxisInplaceEditFixture, ShowingTheEditorLoadsTheCell) {
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Text(), "Apple");
  EXPECT_EQ(E->GetAxisBar(), Bar("NAME"));
  EXPECT_TRUE(E->ReadOnlyStored());
}

TEST_F(AxisInplaceEditFixture, TheEditStyleFollowsTheButtonStyleAndTheBar) {
  // Pick gives the bar a pick list and ReadOnly makes its field read-only. Under cbsAuto the
  // content decides: a pick list gives esPickList, a date field esDateCalendar, and a read-only
  // field turns both into esSimple. An ellipsis or cbsNone wins over a pick list. The alternative
  // drop-down keeps its calendar even for a read-only date.
  const struct {
    const char* Field;
    TCellButtonStyleVx Style;
    bool Pick, ReadOnly;
    ax::TEditStyle Expected;
  } Cases[] = {
      {"NAME", cbsAuto, false, false, ax::esSimple},
      {"NAME", cbsAuto, true, false, ax::esPickList},
      {"NAME", cbsAuto, true, true, ax::esSimple},
      {"DAY", cbsAuto, false, false, ax::esDateCalendar},
      {"DAY", cbsAuto, false, true, ax::esSimple},
      {"NAME", cbsEllipsis, true, false, ax::esEllipsis},
      {"NAME", cbsUpDown, false, false, ax::esUpDown},
      {"NAME", cbsDropDown, false, false, ax::esDropDown},
      {"NAME", cbsDropDown, true, false, ax::esPickList},
      {"NAME", cbsAltDropDown, false, false, ax::esAltDropDown},
      {"NAME", cbsAltDropDown, true, false, ax::esAltPickList},
      {"DAY", cbsAltDropDown, false, true, ax::esAltCalendar},
      {"NAME", cbsNone, true, false, ax::esSimple},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Field << " " << C.Style << " " << C.Pick << " " << C.ReadOnly);
    TAxisBarVx* B = Bar(C.Field);
    // The cases share two bars, so list, read-only state and button style are all set anew each
    // time and nothing carries over from the case before.
    B->PickList()->Clear();
    if (C.Pick) SetPickList(B, {"Apple", "Banana"});
    B->Field()->SetReadOnly(C.ReadOnly);
    B->EditButton()->SetAxisBarButtonStyle(C.Style);
    EXPECT_EQ(GetColumnEditStile(B), C.Expected);
  }
  ASSERT_TRUE(MakeLookup(Bar("CUST")));
  EXPECT_EQ(GetColumnEditStile(Bar("CUST")), ax::esLookupDataList);
  // The same active lookup gives the alternative form once the button style asks for it.
  Bar("CUST")->EditButton()->SetAxisBarButtonStyle(cbsAltDropDown);
  EXPECT_EQ(GetColumnEditStile(Bar("CUST")), ax::esAltLookupDataList);
}

TEST_F(AxisInplaceEditFixture, DeleteInALookupCellNeedsTheNotInListHandlerForAPartialSelection) {
  ASSERT_TRUE(MakeLookup(Bar("CUST")));
  TDBAxisGridInplaceEdit* E = EditCell("CUST");
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->Text(), "Bob");
  // Selects only the "o" of "Bob". Cutting it would leave "Bb", which no customer has, so without
  // a handler the key press changes neither text nor key.
  E->SetSel(1, 1);
  Press(VK_DELETE);
  EXPECT_EQ(E->Text(), "Bob");
  EXPECT_EQ(Grid->EditKeyValue().AsInteger(), 2);

  Integer Calls = 0;
  // Having a handler at all is what allows text from outside the list.
  Bar("CUST")->SetOnNotInList([&](TObject*, const String&, bool&) { ++Calls; });
  E->SetSel(1, 1);
  Press(VK_DELETE);
  EXPECT_EQ(E->Text(), "Bb");
  EXPECT_EQ(E->SelStart(), 1);
  EXPECT_EQ(E->SelLength(), 0);
  // "Bb" belongs to no customer, so key 2 must not stay behind it.
  EXPECT_TRUE(VarIsNull(Grid->EditKeyValue()));
  EXPECT_EQ(Grid->EditedText(), "Bb");
}

// No handler is set here. An empty text is a valid state of its own, meaning no key, so the limit
// that protects a partial selection does not apply.
TEST_F(AxisInplaceEditFixture, DeletingTheWholeLookupTextClearsTheKey) {
  ASSERT_TRUE(MakeLookup(Bar("CUST")));
  TDBAxisGridInplaceEdit* E = EditCell("CUST");
  ASSERT_NE(E, nullptr);
  E->SelectAll();
  Press(VK_DELETE);
  EXPECT_EQ(E->Text(), "");
  EXPECT_TRUE(VarIsNull(Grid->EditKeyValue()));
}

TEST_F(AxisInplaceEditFixture, CtrlEnterClicksOnlyTheEllipsisAndDropDownFormButtons) {
  // Clicks is how often the grid's edit button handler runs for one Ctrl+Enter. No case has a pick
  // list, so cbsDropDown has nothing to open and counts as a form button.
  const struct {
    TCellButtonStyleVx Style;
    Integer Clicks;
  } Cases[] = {{cbsEllipsis, 1}, {cbsAltDropDown, 0}, {cbsDropDown, 1}, {cbsAuto, 0}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Style);
    // Hiding the editor makes the next EditCell load the cell again with the new button style.
    Grid->HideEditor();
    Bar("NAME")->EditButton()->SetAxisBarButtonStyle(C.Style);
    TDBAxisGridInplaceEdit* E = EditCell("NAME");
    ASSERT_NE(E, nullptr);
    Grid->EditButtonClicks = 0;
    Press(VK_RETURN, {kmCtrl});
    EXPECT_EQ(Grid->EditButtonClicks, C.Clicks);
    EXPECT_EQ(E->Text(), "Apple");
  }
}

// The list writes its current item into the editor as it moves. Enter keeps that text, while
// Escape must bring back the text from when the list was opened.
TEST_F(AxisInplaceEditFixture, CtrlEnterOpensThePickListEnterAcceptsAndEscapeRestores) {
  SetPickList(Bar("NAME"), {"Apple", "Banana", "Cherry"});
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->EditStyle(), ax::esPickList);
  Press(VK_RETURN, {kmCtrl});
  ASSERT_NE(ListShown(E), nullptr);
  // The list opens on the cell's own text, "Apple" at index 0, so one Down reaches "Banana".
  EXPECT_EQ(E->PickList()->GetItemIndex(), 0);
  Press(VK_DOWN);
  EXPECT_EQ(E->Text(), "Banana");
  Press(VK_RETURN);
  EXPECT_EQ(ListShown(E), nullptr);
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(E->Text(), "Banana");
  EXPECT_EQ(Grid->EditedText(), "Banana");

  Press(VK_RETURN, {kmCtrl});
  ASSERT_NE(ListShown(E), nullptr);
  Press(VK_DOWN);
  EXPECT_EQ(E->Text(), "Cherry");
  Press(VK_ESCAPE);
  EXPECT_EQ(ListShown(E), nullptr);
  // Escape goes back to "Banana", accepted in the first round, and not to the "Apple" still stored
  // in the record.
  EXPECT_EQ(E->Text(), "Banana");
}

TEST_F(AxisInplaceEditFixture, TheDecimalKeysOfANumericCellTypeTheLocalesSeparator) {
  // Either key gives the separator of the locale: with a comma locale "1.5" and "1,5" both end up
  // as "1,5".
  const struct {
    Char Locale;
    const char* Typed;
    const char* Expected;
  } Cases[] = {{U'.', "1,5", "1.5"}, {U'.', "1.5", "1.5"}, {U',', "1.5", "1,5"}, {U',', "1,5", "1,5"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    // Lives for one pass of the loop, so every case starts from the saved separator.
    TScopedDecimalSeparator Locale(C.Locale);
    Grid->HideEditor();
    TDBAxisGridInplaceEdit* E = EditCell("PRICE");
    ASSERT_NE(E, nullptr);
    E->SelectAll();
    Type(C.Typed);
    EXPECT_EQ(E->Text(), C.Expected);
  }
  // A text cell keeps the comma.
  Grid->HideEditor();
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  E->SelectAll();
  Type("a,b");
  EXPECT_EQ(E->Text(), "a,b");
}

TEST_F(AxisInplaceEditFixture, PastingIntoAFullCellKeepsWhatFits) {
  TDBAxisGridInplaceEdit* E = EditCell("CODE");
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->Text(), "abc");
  E->SetMaxLength(4);
  // Selects the "b". With it replaced, "a" and "c" remain and the limit of 4 leaves room for two
  // characters, so "XYZ" is cut to "XY" and the caret ends up behind it at 3.
  E->SetSel(1, 1);
  Clipboard()->SetAsText("XYZ");
  // The message goes to the inner edit control, which holds the text and the selection.
  E->EditCore()->Perform(WM_PASTE, 0, 0);
  EXPECT_EQ(E->Text(), "aXYc");
  EXPECT_EQ(E->SelStart(), 3);
  EXPECT_EQ(E->SelLength(), 0);
  EXPECT_EQ(Grid->EditedText(), "aXYc");
}

// A paste is treated like typing with completion. "Ch" finds "Cherry" and the added "erry" is
// selected, from 2 for 4 characters. "Kiwi" matches no item and is refused as a whole, although
// the entire text was selected.
TEST_F(AxisInplaceEditFixture, ALimitedPickCellTakesAPastedTextOnlyFromItsList) {
  TAxisBarVx* B = Bar("NAME");
  SetPickList(B, {"Apple", "Banana", "Cherry"});
  B->SetLimitTextToListValues(true);
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  E->SelectAll();
  Clipboard()->SetAsText("Ch");
  E->EditCore()->Perform(WM_PASTE, 0, 0);
  EXPECT_EQ(E->Text(), "Cherry");
  EXPECT_EQ(E->SelStart(), 2);
  EXPECT_EQ(E->SelLength(), 4);
  E->SelectAll();
  Clipboard()->SetAsText("Kiwi");
  E->EditCore()->Perform(WM_PASTE, 0, 0);
  EXPECT_EQ(E->Text(), "Cherry");
  // Only the whole text may be cut.
  E->SetSel(1, 2);
  E->EditCore()->Perform(WM_CUT, 0, 0);
  EXPECT_EQ(E->Text(), "Cherry");
}

TEST_F(AxisInplaceEditFixture, TheDataListIsNeverNarrowerThanTheEditor) {
  const TCreatePopupDataGridBoxProcVx Saved = CreatePopupDataGridBoxProcVx;
  CreatePopupDataGridBoxProcVx = [](TComponent* Owner) -> TPopupDataGridBoxVx* { return new TTestDataListBox(Owner); };
  // A local object restores the hook, so it is put back even when an ASSERT leaves the test from
  // inside the loop.
  struct TRestore {
    TCreatePopupDataGridBoxProcVx P;
    ~TRestore() { CreatePopupDataGridBoxProcVx = P; }
  } Restore{Saved};
  TAxisBarVx* B = Bar("NAME");
  B->DropDownBox()->SetListSource(CustomerSource);
  // With -1 the width comes from the list's columns, which the test box reports as FitWidth.
  B->SetDropDownWidth(-1);
  // A fit of 10 is less than the editor's width, so the editor's width counts. A fit of 600 is
  // wider than the whole grid of 460 and is taken exactly. It applies to the client width, since
  // the columns must fit inside any frame.
  const struct {
    Integer Fit;
    bool WiderThanEditor;
  } Cases[] = {{10, false}, {600, true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Fit);
    TTestDataListBox::FitWidth = C.Fit;
    Grid->HideEditor();
    TDBAxisGridInplaceEdit* E = EditCell("NAME");
    ASSERT_NE(E, nullptr);
    ASSERT_EQ(E->EditStyle(), ax::esDataList);
    E->DropDown();
    ASSERT_TRUE(E->ListVisible());
    TWinControl* L = E->ActiveList();
    EXPECT_GE(L->Width(), E->Width());
    if (C.WiderThanEditor) {
      EXPECT_EQ(L->ClientWidth(), C.Fit);
    }
    E->CloseUp(false);
    EXPECT_FALSE(E->ListVisible());
  }
}

TEST_F(AxisInplaceEditFixture, TheCellParametersDecideTheEditorsReadOnlyBothWays) {
  // The automatic bars are removed so that the deciding bar is the only one for NAME and EditCell
  // finds it.
  Grid->AxisBars()->Clear();
  auto* B = new TReadOnlyDecidingBar(Grid->AxisBars());
  B->SetFieldName("NAME");
  ASSERT_NE(B->Field(), nullptr);
  // The order is the field's own state, whether the bar decides, what it decides, and the result.
  // The last case is the telling one: the field is read-only, yet the bar's answer of false makes
  // the editor writable.
  const struct {
    bool FieldReadOnly, Decides, Decision, Expected;
  } Cases[] = {
      {false, false, false, false}, {true, false, false, true}, {false, true, true, true}, {true, true, false, false}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.FieldReadOnly << C.Decides << C.Decision);
    Data->FieldByName("NAME")->SetReadOnly(C.FieldReadOnly);
    B->Decides = C.Decides;
    B->Decision = C.Decision;
    // The parameters are asked for when the cell is loaded, so the editor must be hidden and shown
    // again for each case.
    Grid->HideEditor();
    TDBAxisGridInplaceEdit* E = EditCell("NAME");
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->ReadOnly(), C.Expected);
    EXPECT_TRUE(E->ReadOnlyStored());
  }
}

TEST_F(AxisInplaceEditFixture, UpAndDownMoveBetweenTheLinesOfAWrappedEditor) {
  Grid->SetRowHeights(1, 60);
  // A tall row and a narrow column force the text onto several lines; the LineCount check below
  // makes sure of it before any key is tested.
  Grid->SetColWidths(Grid->FixedColCount() + Bar("NAME")->Index(), 80);
  Bar("NAME")->SetWordWrap(true);
  Data->Edit();
  Data->FieldByName("NAME")->SetAsString("one two three four five");
  Data->Post();
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->WordWrap());
  ASSERT_GT(E->EditCore()->LineCount(), 1);
  E->SetSel(0, 0);
  Press(VK_DOWN);
  EXPECT_EQ(E->EditCore()->CaretLine(), 1);
  Press(VK_UP);
  EXPECT_EQ(E->EditCore()->CaretLine(), 0);
  // Without the editor always shown a key never leaves it.
  Press(VK_UP);
  EXPECT_EQ(Grid->UpDownKeys, 0);
  // Where a key may leave the editor, the grid takes it.
  Grid->SetOptions(Grid->Options() + goAlwaysShowEditorVx);
  Press(VK_UP);
  EXPECT_EQ(Grid->UpDownKeys, 1);
  // Puts the caret behind the last character. The length is counted in characters and not in
  // bytes, as SetSel expects.
  E->SetSel(Utf8Length(E->Text()), 0);
  Press(VK_DOWN);
  EXPECT_EQ(Grid->UpDownKeys, 2);
  // Back on the first line there is still a line below, so Down moves the caret and the grid's
  // count stays at 2.
  E->SetSel(0, 0);
  Press(VK_DOWN);
  EXPECT_EQ(Grid->UpDownKeys, 2);
  EXPECT_EQ(E->EditCore()->CaretLine(), 1);
}

TEST_F(AxisInplaceEditFixture, TheCalculatorOfANumericCellWritesOnlyANumberBack) {
  TScopedPopupClasses Popups;
  // A drop-down button on a numeric cell without a list is what brings up the calculator.
  Bar("PRICE")->EditButton()->SetAxisBarButtonStyle(cbsDropDown);
  TDBAxisGridInplaceEdit* E = EditCell("PRICE");
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->CanDropCalculator());
  // The cast succeeds only because Popups has replaced the library's calculator class.
  auto* Calc = dynamic_cast<TTestCalculator*>(E->ActiveList());
  ASSERT_NE(Calc, nullptr);
  E->DropDown();
  ASSERT_TRUE(E->ListVisible());
  EXPECT_EQ(Calc->Shows, 1);
  // PRICE is null in the record and reads as 0 when the calculator opens.
  EXPECT_DOUBLE_EQ(Calc->Shown.AsDouble(), 0.0);
  // While it is open the calculator takes the typed keys.
  Type("3");
  EXPECT_EQ(E->Text(), "");
  // Accepting closes the calculator even when its answer is no number, but the cell keeps its
  // text.
  Calc->Result = Variant(String("not a number"));
  Calc->Finish(true);
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(E->Text(), "");
  // The callback was used up by the first Finish, so the calculator must be opened again before it
  // can answer a second time.
  E->DropDown();
  Calc->Result = Variant(12.5);
  Calc->Finish(true);
  EXPECT_EQ(E->Text(), "12.5");
  EXPECT_EQ(Grid->EditedText(), "12.5");
}

// DAY is null in the record, so the picker has no date to start from and gets today's. The units
// come from the date field, which has a day but no hour.
TEST_F(AxisInplaceEditFixture, TheDatePickerOfADateCellStartsTodayAndWritesItsDate) {
  TScopedPopupClasses Popups;
  TDBAxisGridInplaceEdit* E = EditCell("DAY");
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->EditStyle(), ax::esDateCalendar);
  auto* Picker = dynamic_cast<TTestDatePicker*>(E->ActiveList());
  ASSERT_NE(Picker, nullptr);
  E->DropDown();
  ASSERT_TRUE(E->ListVisible());
  EXPECT_DOUBLE_EQ(Picker->Start, Date());
  EXPECT_TRUE(Picker->Units.Contains(cdtuDayVx));
  EXPECT_FALSE(Picker->Units.Contains(cdtuHourVx));
  // Closing without accepting writes nothing.
  Picker->Finish(false);
  EXPECT_FALSE(E->ListVisible());
  EXPECT_TRUE(Data->FieldByName("DAY")->IsNull());
  EXPECT_EQ(Picker->Hides, 1);
  E->DropDown();
  // Result has to be set before Finish, because the editor reads the date during the callback.
  Picker->Result = EncodeDate(2024, 1, 31);
  Picker->Finish(true);
  EXPECT_FALSE(E->ListVisible());
  // The accepted date is already in the field, with no further key press or post by the test.
  EXPECT_DOUBLE_EQ(Data->FieldByName("DAY")->AsDateTime(), EncodeDate(2024, 1, 31));
}

TEST_F(AxisInplaceEditFixture, TheRecentValuesFollowTheTypedText) {
  TMRUListVx* M = Bar("NAME")->MRUList();
  // The list has to be active for typing to open it. Its items are matched by their beginning: "a"
  // and "ap" both leave "apple" and "apricot", "apx" leaves none, and "b" leaves only "banana".
  M->SetActive(true);
  for (const char* S : {"apple", "apricot", "banana"}) M->Items()->Add(S);
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  // Loading the cell opens nothing.
  EXPECT_FALSE(M->DroppedDown());
  E->SelectAll();
  Type("a");
  ASSERT_TRUE(M->DroppedDown());
  auto* L = dynamic_cast<TPopupListboxFormVx*>(E->MRUListControl());
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Items()->Count(), 2);
  Type("p");
  EXPECT_EQ(L->Items()->Count(), 2);
  // A character no item follows closes the list.
  Type("x");
  EXPECT_FALSE(M->DroppedDown());
  E->SelectAll();
  Type("b");
  ASSERT_TRUE(M->DroppedDown());
  // Down moves onto the one remaining item and Enter takes it, replacing the typed "b".
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(M->DroppedDown());
  EXPECT_EQ(E->Text(), "banana");
  EXPECT_EQ(Grid->EditedText(), "banana");
}

// One typed "b" gives "Banana" in the list's own spelling. The completed "anana" stays selected,
// from 1 for 5 characters, so the next typed key replaces it.
TEST_F(AxisInplaceEditFixture, TypingInAPickCellCompletesFromTheList) {
  TAxisBarVx* B = Bar("NAME");
  SetPickList(B, {"Apple", "Banana", "Cherry"});
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  E->SelectAll();
  Type("b");
  EXPECT_EQ(E->Text(), "Banana");
  EXPECT_EQ(E->SelStart(), 1);
  EXPECT_EQ(E->SelLength(), 5);
  EXPECT_EQ(Grid->EditedText(), "Banana");
  // Outside the list a limited cell keeps its text, a free one takes the key.
  B->SetLimitTextToListValues(true);
  // The caret goes behind the last letter, so the typed "x" would make "Bananax", which is not an
  // item. While the limit is on, the key is dropped and the caret stays, so the same key works
  // once the limit is off.
  E->SetSel(6, 0);
  Type("x");
  EXPECT_EQ(E->Text(), "Banana");
  B->SetLimitTextToListValues(false);
  Type("x");
  EXPECT_EQ(E->Text(), "Bananax");
}

TEST_F(AxisInplaceEditFixture, TheImageFollowsThePickListAndLeavesRoomForItself) {
  TImageList Images(nullptr);
  Images.SetSize(16, 16);
  TAxisBarVx* B = Bar("NAME");
  SetPickList(B, {"Apple", "Banana"});
  B->SetImageList(&Images);
  B->SetShowImageAndText(true);
  // The image to use for a text that is not in the pick list. "Kiwi" therefore gets 1, while
  // "Apple" gets 0, its own place in the list.
  B->SetNotInKeyListIndex(1);
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  // The inner edit starts to the right of the 16 pixel image and at least 5 more pixels, so that
  // the text does not run under it.
  EXPECT_GE(E->EditCore()->Left(), 16 + 5);
  E->SelectAll();
  Type("Kiwi");
  EXPECT_EQ(E->ImageIndex(), 1);
  E->SelectAll();
  Type("Apple");
  EXPECT_EQ(E->ImageIndex(), 0);
  // The bar outlives this test's local image list, so the link is cut before Images is destroyed.
  B->SetImageList(nullptr);
}

TEST_F(AxisInplaceEditFixture, TheDropDownButtonOpensOnItsPressAndClosesOnTheNextClick) {
  SetPickList(Bar("NAME"), {"Apple", "Banana", "Cherry"});
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  ASSERT_GE(E->FirstVisibleButtonIndex(), 0);
  // Only this bar's button is of interest. The pointer is fetched once and used for all four
  // clicks, as is the point at its centre.
  TEditButtonControlVx* Button = E->ButtonsBox()->BtnCtlList()[0].EditButtonControl;
  ASSERT_NE(Button, nullptr);
  ASSERT_TRUE(Button->Visible());
  const TPoint P = Button->ClientToScreen(TPoint(Button->Width() / 2, Button->Height() / 2));
  const struct {
    bool Open;
  } Steps[] = {{true}, {false}, {true}, {false}};
  Integer Step = 0;
  for (const auto& S : Steps) {
    SCOPED_TRACE(++Step);
    // Each click is a full press and release. The list must survive the release of the click that
    // opened it, and the click that closes it must not open it again at once.
    Headless->Click(bmbLeft, P);
    ProcessPendingMessages();
    EXPECT_EQ(E->ListVisible(), S.Open);
    // The button stays drawn as pressed for as long as the list is open.
    EXPECT_EQ(Button->AlwaysDown(), S.Open);
  }
  EXPECT_EQ(E->Text(), "Apple");
}

TEST_F(AxisInplaceEditFixture, FocusComingIntoTheEditorMakesTheGridsSelectionActive) {
  // A second control is needed to take the focus out of the grid.
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(10, 240, 100, 21);
  // With this option the editor stays visible while the focus is elsewhere. Without it there would
  // be nothing to focus directly later on.
  Grid->SetOptions(Grid->Options() + goAlwaysShowEditorVx);
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  Other->SetFocus();
  ProcessPendingMessages();
  ASSERT_FALSE(Grid->IsSelectionActive());
  ASSERT_TRUE(E->Visible());
  // Only a rise of the counter is checked, so the grid may report the change more than once.
  const Integer Before = Grid->SelectionActiveChanges;
  E->SetFocus();
  ProcessPendingMessages();
  EXPECT_TRUE(Grid->IsSelectionActive());
  EXPECT_GT(Grid->SelectionActiveChanges, Before);
}

TEST_F(AxisInplaceEditFixture, AcceptingTheLookupListWritesTheChosenKey) {
  // Must be in place before the editor asks the bar for its data list, or the cast below finds a
  // box of another class.
  TScopedDataListBoxes Boxes;
  ASSERT_TRUE(MakeLookup(Bar("CUST")));
  TDBAxisGridInplaceEdit* E = EditCell("CUST");
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->EditStyle(), ax::esLookupDataList);
  E->DropDown();
  ASSERT_TRUE(E->ListVisible());
  auto* Box = dynamic_cast<TTestDataListBox*>(E->DataList());
  ASSERT_NE(Box, nullptr);
  // Opening hands the cell's current key to the box, here 2 for "Bob".
  EXPECT_EQ(Box->KeyValue().AsInteger(), 2);
  EXPECT_EQ(Box->ListSource(), E->LookupSource());
  EXPECT_EQ(E->LookupSource()->DataSet(), Customers);
  EXPECT_EQ(Box->KeyFieldName(), "ID");
  EXPECT_EQ(Box->ListFieldName(), "NAME");
  // Escape leaves the key and the text as they were.
  Box->SetKeyValue(Variant(3));
  Box->Found = true;
  Box->Selected = "Carol";
  E->CloseUp(false);
  EXPECT_EQ(E->Text(), "Bob");
  EXPECT_EQ(Data->FieldByName("CUST")->AsInteger(), 2);
  // The editor's own source is connected to Customers only while the list is open and lets go of
  // it on closing.
  EXPECT_EQ(E->LookupSource()->DataSet(), nullptr);

  E->DropDown();
  // Reopening loads the cell's key 2 again, so 3 has to be set once more. Found and Selected still
  // hold the earlier pick, because nothing in the test box resets them.
  Box->SetKeyValue(Variant(3));
  E->CloseUp(true);
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(E->Text(), "Carol");
  EXPECT_EQ(Grid->EditKeyValue().AsInteger(), 3);
  EXPECT_EQ(Data->FieldByName("CUST")->AsInteger(), 3);
}

TEST_F(AxisInplaceEditFixture, TypingInALookupCellCompletesFromTheListDataSet) {
  ASSERT_TRUE(MakeLookup(Bar("CUST")));
  TDBAxisGridInplaceEdit* E = EditCell("CUST");
  ASSERT_NE(E, nullptr);
  E->SelectAll();
  // "c" is completed to "Carol" from Customers. The key moves to 3 along with the text, so the two
  // never name different customers.
  Type("c");
  EXPECT_EQ(E->Text(), "Carol");
  EXPECT_EQ(E->SelStart(), 1);
  EXPECT_EQ(E->SelLength(), 4);
  EXPECT_EQ(Grid->EditKeyValue().AsInteger(), 3);
  // A text the list does not hold: refused while the bar limits its texts
  // (a lookup without OnNotInList does), else kept without a key.
  E->SetSel(5, 0);
  Type("x");
  EXPECT_EQ(E->Text(), "Carol");
  EXPECT_EQ(Grid->EditKeyValue().AsInteger(), 3);
  Bar("CUST")->SetLimitTextToListValues(false);
  Type("x");
  EXPECT_EQ(E->Text(), "Carolx");
  EXPECT_TRUE(VarIsNull(Grid->EditKeyValue()));
}

// Starts from the record's ID of 7 with a step of 5: up to 12, up to 17, then down to 12. Each
// step is already in the field when ButtonDown returns.
TEST_F(AxisInplaceEditFixture, TheUpDownButtonsStepTheCellByTheIncrement) {
  TAxisBarVx* B = Bar("ID");
  B->EditButton()->SetAxisBarButtonStyle(cbsUpDown);
  B->SetIncrement(5);
  TDBAxisGridInplaceEdit* E = EditCell("ID");
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->EditStyle(), ax::esUpDown);
  const struct {
    bool Lower;
    Integer Expected;
  } Steps[] = {{false, 12}, {false, 17}, {true, 12}};
  for (const auto& S : Steps) {
    // Reset for every step, so a true left over from the step before cannot hide an unhandled one.
    bool Handled = false;
    E->ButtonDown(S.Lower, Handled);
    EXPECT_TRUE(Handled);
    EXPECT_EQ(Data->FieldByName("ID")->AsInteger(), S.Expected);
  }
  // A typed value is written first, then stepped.
  E->SelectAll();
  Type("40");
  bool Handled = false;
  E->ButtonDown(false, Handled);
  // 40 plus 5 gives 45. Stepping the stored 12 instead would give 17.
  EXPECT_EQ(Data->FieldByName("ID")->AsInteger(), 45);
}

TEST_F(AxisInplaceEditFixture, ADataListWithoutADataSetDropsNothingDown) {
  TScopedDataListBoxes Boxes;
  // A source alone is enough for the editor to choose the data list style and make the box, but
  // with no data set there are no rows to show. DropDown must then leave no trace: no open list
  // and no button stuck in its pressed state.
  auto* Empty = new TDataSource(Form);
  Bar("NAME")->DropDownBox()->SetListSource(Empty);
  TDBAxisGridInplaceEdit* E = EditCell("NAME");
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->EditStyle(), ax::esDataList);
  ASSERT_NE(E->DataList(), nullptr);
  E->DropDown();
  EXPECT_FALSE(E->ListVisible());
  EXPECT_FALSE(E->DroppedDown());
  EXPECT_FALSE(E->GetEditButtonPressed());
}

TEST_F(AxisInplaceEditFixture, ThePickListShowsItsItemsUpToTheDropDownRows) {
  // Shown is the number of items in the list and VisibleRows how many its height has room for. 9
  // items with 4 rows keep all 9 but show 4 at a time. With 5 items and 2 keys only the 2 items
  // that have a key are offered.
  const struct {
    Integer Items, Keys, Rows;
    Integer Shown, VisibleRows;
  } Cases[] = {{3, 0, 7, 3, 3}, {9, 0, 4, 9, 4}, {5, 2, 7, 2, 2}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Items << " " << C.Keys << " " << C.Rows);
    Grid->HideEditor();
    TAxisBarVx* B = Bar("NAME");
    B->PickList()->Clear();
    B->KeyList()->Clear();
    for (Integer I = 0; I < C.Items; ++I) B->PickList()->Add("Item" + std::to_string(I));
    for (Integer I = 0; I < C.Keys; ++I) B->KeyList()->Add(std::to_string(I));
    B->SetDropDownRows(static_cast<Cardinal>(C.Rows));
    TDBAxisGridInplaceEdit* E = EditCell("NAME");
    ASSERT_NE(E, nullptr);
    // Any pick style will do, since the cases differ in whether the bar has a key list.
    ASSERT_TRUE(ax::IsPickEditStyle(E->EditStyle()));
    E->DropDown();
    ASSERT_TRUE(E->ListVisible());
    TPopupListboxFormVx* L = E->PickList();
    EXPECT_EQ(L->Items()->Count(), C.Shown);
    // The height must be whole rows plus the border, so no item is cut off at the bottom.
    EXPECT_EQ(L->Height(), L->GetBorderSize() + L->GetItemHeight() * C.VisibleRows);
    EXPECT_GE(L->Width(), E->Width());
    E->CloseUp(false);
  }
}

TEST_F(AxisInplaceEditFixture, ResizingTheDataListKeepsItsSizeForTheBar) {
  TScopedDataListBoxes Boxes;
  ASSERT_TRUE(MakeLookup(Bar("CUST")));
  TDBAxisGridInplaceEdit* E = EditCell("CUST");
  ASSERT_NE(E, nullptr);
  E->DropDown();
  auto* Box = dynamic_cast<TTestDataListBox*>(E->DataList());
  ASSERT_NE(Box, nullptr);
  // Opening forgets an earlier resize.
  EXPECT_FALSE(Box->SizeGripResized());
  // These three calls play the user dragging the size grip. The flag is what tells the editor to
  // keep the size.
  Box->SetRowCount(3);
  Box->SetWidth(333);
  Box->SetSizeGripResized(true);
  // Closing without accepting still stores the size: giving up the choice does not undo the
  // resize.
  E->CloseUp(false);
  EXPECT_EQ(Bar("CUST")->DropDownRows(), 3u);
  EXPECT_EQ(Bar("CUST")->DropDownWidth(), 333);
}

TEST_F(AxisInplaceEditFixture, AValueGivenAsTextToALookupWithoutAFieldWritesItsKey) {
  // The new bar gets no field name, so it has no field and lives from its lookup alone. EditCell
  // finds bars by field name, so the editor is shown by hand here.
  Grid->AxisBars()->Clear();
  auto* B = new test::TTestBarVx(Grid->AxisBars());
  ASSERT_TRUE(MakeLookup(B));
  ASSERT_EQ(B->Field(), nullptr);
  Grid->SetSelectedIndex(B->Index());
  Grid->SetRow(1);
  Grid->SetFocus();
  Grid->ShowEditor();
  ProcessPendingMessages();
  TDBAxisGridInplaceEdit* E = Grid->Editor();
  ASSERT_NE(E, nullptr);
  ASSERT_EQ(E->Text(), "Bob");
  // The key is written into CUST, which needs the data set in an edit state.
  Data->Edit();
  // The text is found without regard to case: "carol" matches "Carol" and writes key 3.
  E->SetVarValue(Variant(String("carol")));
  EXPECT_EQ(Data->FieldByName("CUST")->AsInteger(), 3);
  // A text the list does not hold writes nothing; the cell shows its value.
  E->SetVarValue(Variant(String("Nobody")));
  EXPECT_EQ(Data->FieldByName("CUST")->AsInteger(), 3);
  // The editor's text is brought back to the stored value by way of pending messages, so they are
  // handled before it is read.
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "Carol");
}

// ---------------------------------------------------------------------------
// The editor alone

class AxisInplaceEditAlone : public ::testing::Test {
 protected:
  // No grid and no bar here, so these tests see the editor's own defaults. The form owns the
  // editor, which is freed with it.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr, 0);
    Form->SetBounds(0, 0, 300, 200);
    Editor = new TDBAxisGridInplaceEdit(Form.get());
    Editor->SetParent(Form.get());
    Editor->SetBounds(10, 10, 120, 22);
  }
  std::unique_ptr<TForm> Form;
  TDBAxisGridInplaceEdit* Editor = nullptr;
};

TEST_F(AxisInplaceEditAlone, StartsSimpleWithAHiddenButtonsBoxOfItsOwn) {
  // Its inner edit is its own class, though the base made one first.
  EXPECT_NE(dynamic_cast<TDBAxisGridnplaceEditCoreControl*>(Editor->EditCoreControl()), nullptr);
  // One child is the inner edit and the other the buttons box. A count of 3 would mean that the
  // base's first inner edit had been left behind.
  EXPECT_EQ(Editor->ControlCount(), 2);
  EXPECT_EQ(Editor->EditStyle(), ax::esSimple);
  EXPECT_EQ(Editor->EditButtonStyle(), ax::esSimple);
  ASSERT_NE(Editor->ButtonsBox(), nullptr);
  EXPECT_EQ(Editor->ButtonsBox()->Parent(), Editor);
  EXPECT_FALSE(Editor->ButtonsBox()->Visible());
  EXPECT_NE(Editor->LookupSource(), nullptr);
  EXPECT_EQ(Editor->ActiveList(), nullptr);
  EXPECT_EQ(Editor->FirstVisibleButtonIndex(), -1);
}

TEST_F(AxisInplaceEditAlone, DeleteSeletedTextCutsTheSelectionOut) {
  // Start and Length count characters and not bytes: in "äöüß" a selection from 1 for 1 is the
  // whole "ö", although it takes two bytes in UTF-8. With nothing selected the text comes back
  // unchanged.
  const struct {
    const char* Text;
    Integer Start, Length;
    const char* Expected;
  } Cases[] = {
      {"abcd", 1, 2, "ad"}, {"abcd", 0, 4, ""}, {"abcd", 2, 0, "abcd"}, {"äöüß", 1, 1, "äüß"}, {"", 0, 0, ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    Editor->SetText(C.Text);
    Editor->SetSel(C.Start, C.Length);
    // Only the returned text is checked. Each case sets text and selection anew and so does not
    // depend on the one before.
    EXPECT_EQ(Editor->DeleteSeletedText(), C.Expected);
  }
}

}  // namespace
}  // namespace vx
