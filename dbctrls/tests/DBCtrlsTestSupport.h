#pragma once
// Fixtures of the data-aware edit tests: a form on the headless screen, a
// reference data set with a few fields and one record, and helpers that
// switch the locale and the clock for a test.

#include <gtest/gtest.h>

#include "platform/vcl/tests/FormTearDownSupport.h"
#include "dbctrls/DBCtrlsVx.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// The process's format settings of a locale for the life of the object;
// Installed says whether the locale is there.
class TScopedLocale {
 public:
  explicit TScopedLocale(const char* Name) : FSaved(FormatSettings()) {
    FormatSettings() = TFormatSettings::Create(Name);
    Installed = FormatSettings().DateSeparator != FSaved.DateSeparator ||
                FormatSettings().ShortDateFormat != TFormatSettings().ShortDateFormat;
  }
  ~TScopedLocale() { FormatSettings() = FSaved; }
  bool Installed = false;

 private:
  TFormatSettings FSaved;
};

// The headless clock at a date and time for the life of the object.
class TScopedNow {
 public:
  explicit TScopedNow(TDateTime Value) : FSaved(Now()) {
    if (THeadlessBackend* H = HeadlessBackend()) H->VirtualClock().SetNow(Value);
  }
  ~TScopedNow() {
    if (THeadlessBackend* H = HeadlessBackend()) H->VirtualClock().SetNow(FSaved);
  }

 private:
  TDateTime FSaved;
};

// The edit with the steps the tests drive opened up.
class TProbeEdit : public TDBEditVx {
 public:
  explicit TProbeEdit(TComponent* AOwner) : TDBEditVx(AOwner) {}
  using TComponent::Loading;
  using TComponent::SetDesigning;
  using TCustomDBEditVx::CalcEditRect;
  using TCustomDBEditVx::CreateParams;
  using TCustomDBEditVx::FixClipboardText;
  using TCustomDBEditVx::Loaded;
  using TCustomDBEditVx::PaintWindow;
};

// A drop-down form that records its runs; Finish ends a run as the form's
// own close would. Its class is implemented with the edit buttons' tests.
class TEditTestDropDownForm : public TForm, public IDropDownFormVx {
  VX_CLASS(TEditTestDropDownForm, TForm)
 public:
  explicit TEditTestDropDownForm(TComponent* AOwner) : TForm(AOwner, 0) {
    SetBounds(0, 0, 150, 90);
    ++Made;
  }
  ~TEditTestDropDownForm() override { ++Freed; }
  bool Execute(TControl*, TControl*, TDropDownAlign, TDynVarsVx*) override { return false; }
  bool GetReadOnly() override { return FReadOnly; }
  void ExecuteNomodal(const TRect&, TControl*, TDropDownAlign, TDynVarsVx* D, TDropDownFormSysParams* S,
                      TDropDownFormCallbackProcVx C) override {
    ++Opened;
    DynParams = D;
    SysParams = S;
    Callback = std::move(C);
    Show();
  }
  void Close() override {}
  void SetReadOnly(bool Value) override { FReadOnly = Value; }
  void Finish(bool Accept) {
    auto C = std::move(Callback);
    Callback = nullptr;
    C(this, Accept, DynParams, SysParams);
  }
  TDynVarsVx* DynParams = nullptr;
  TDropDownFormSysParams* SysParams = nullptr;
  TDropDownFormCallbackProcVx Callback;
  bool FReadOnly = false;
  static inline Integer Made = 0, Freed = 0, Opened = 0;
  static inline TEditTestDropDownForm* Shared = nullptr;
  static inline TEditTestDropDownForm* Last = nullptr;
  static TCustomForm* GetGlobalRef() { return Shared; }
};

// A form with a data set of an integer, a 20-character string, a required
// string and a date field, with one record (7, "seven", "", 2024-01-31).
class DBEditFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 400, 300);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("CODE", ftString, 10);
    DS->FieldDefs()->Add("DAY", ftDate);
    DS->Open();
    DS->FieldByName("CODE")->SetRequired(true);
    DS->Append();
    DS->FieldByName("ID")->SetAsInteger(7);
    DS->FieldByName("NAME")->SetAsString("seven");
    DS->FieldByName("DAY")->SetValue(VarFromDateTime(EncodeDate(2024, 1, 31)));
    DS->FieldByName("CODE")->SetAsString("c7");
    DS->Post();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 200, 100, 21);
    Form->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    FreeTestForm(Form);
  }
  // A new edit on the form, bound to Field when one is named.
  TProbeEdit* MakeEdit(const String& FieldName = String(), const TRect& R = TRect(10, 10, 160, 31)) {
    auto* E = new TProbeEdit(Form);
    E->SetParent(Form);
    E->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    if (!FieldName.empty()) {
      E->SetDataSource(Source);
      E->SetDataField(FieldName);
    }
    ProcessPendingMessages();
    return E;
  }
  void Focus(TWinControl* C) {
    C->SetFocus();
    ProcessPendingMessages();
  }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TEdit* Other = nullptr;
};

// A picker that shows nothing: it remembers what it was given and answers
// with Picked.
class TPickerDouble : public TCustomControl, public IPopupDateTimePickerVx {
  VX_CLASS(TPickerDouble, TCustomControl)
 public:
  explicit TPickerDouble(TComponent* AOwner) : TCustomControl(AOwner) { SetParentWindow(GetDesktopWindow()); }
  TDateTime GetDateTime() override { return Picked; }
  TCalendarDateTimeUnitsVx GetTimeUnits() override { return Units; }
  bool WantKeyDown(Word, TShiftState) override { return false; }
  bool WantFocus() override { return false; }
  void HidePicker() override { Shown = false; }
  void SetTimeUnits(TCalendarDateTimeUnitsVx Value) override { Units = Value; }
  void SetFontOptions(TFont*, bool) override {}
  void ShowPicker(TDateTime DateTime, const TPoint&, TCloseWinCallbackProcVx CloseCallback) override {
    Started = DateTime;
    Close = std::move(CloseCallback);
    Shown = true;
  }
  void UpdateSize() override {}

  TDateTime Picked = 0, Started = 0;
  TCalendarDateTimeUnitsVx Units;
  TCloseWinCallbackProcVx Close;
  bool Shown = false;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_POPUP;
  }
};

}  // namespace vx::test
