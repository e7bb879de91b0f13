// The planner's item dialog: the form made from its resource, filling it
// from an item, keeping the duration while the user edits, the mirrored
// layout, and the two routines that edit an item or make a new one.

#include "planner/PlannerItemDialog.h"

#include <memory>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Messages.h"

namespace vx {

// Shows one plan item in a modal form and carries the confirmed values back to it. EditPlanItem
// fills the form through InitForm, gathers the input in a temporary item, lets the planner check
// that, and only then copies it into the real item within one edit. EditNewItem makes an item in
// the insert state and sends it down the same path. While the form is open, the Enter handlers
// record the distance between start and end in FDeltaDate and FDeltaTime, and the Change handlers
// apply it. A static object registers the dialog with the planner controls.
VX_IMPLEMENT_CLASS(TPlannerItemForm)

VX_PUBLISHED(TPlannerItemForm) {
  using C = TPlannerItemForm;
  Method("FormCreate", &C::FormCreate);
  Method("cbStartTimeEditChange", &C::cbStartTimeEditChange);
  Method("cbStartTimeEditEnter", &C::cbStartTimeEditEnter);
  Method("StartDateEditChange", &C::StartDateEditChange);
  Method("StartDateEditEnter", &C::StartDateEditEnter);
  Method("StartTimeEditChange", &C::StartTimeEditChange);
  Method("StartTimeEditEnter", &C::StartTimeEditEnter);
}

namespace {

// The control of the resource named Name, of class T.
template <class T>
T* ResourceControl(TComponent* Form, const char* Name) {
  // The cast gives null both for a missing name and for a control of another class, so both end in
  // the error below.
  T* Control = dynamic_cast<T*>(Form->FindComponent(Name));
  if (!Control)
    throw EComponentError(String("TPlannerItemForm: the form resource has no ") + T::StaticClass()->ClassName() +
                          " \"" + Name + "\"");
  return Control;
}

bool HoldsValue(TCustomDBEditVx* Edit) { return !VarIsNullOrEmpty(Edit->Value()); }

// An empty edit reads as 0, so callers that must tell empty from a real value ask HoldsValue
// first.
TDateTime EditDateTime(TCustomDBEditVx* Edit) { return HoldsValue(Edit) ? VarToDateTime(Edit->Value()) : 0; }

void SetEditDateTime(TCustomDBEditVx* Edit, TDateTime Value) { Edit->SetValue(VarFromDateTime(Value)); }

bool IsDigitOrBlank(char Ch) { return Ch == ' ' || (Ch >= '0' && Ch <= '9'); }

Integer DigitValue(char Ch) { return Ch == ' ' ? 0 : Ch - '0'; }

// The time of a half-hour box's text "HH:MM", each of the four digits a
// digit or a blank (which counts as 0); false for any other text.
bool HalfHourBoxTime(const String& Text, TDateTime& Time) {
  // The length is checked first, which makes the fixed indexes here and below valid.
  if (Text.size() != 5 || Text[2] != ':') return false;
  for (size_t I : {0u, 1u, 3u, 4u})
    if (!IsDigitOrBlank(Text[I])) return false;
  const Integer Hours = DigitValue(Text[0]) * 10 + DigitValue(Text[1]);
  const Integer Minutes = DigitValue(Text[3]) * 10 + DigitValue(Text[4]);
  // The 24.0 forces a floating-point division; in integers any time below 24 hours would become 0.
  // For " 9:30", Hours is 9 and Minutes 30, giving 570 / 1440 = 0.3958.
  Time = (Hours * 60 + Minutes) / (24.0 * 60);
  return true;
}

// Both flags are read before either is removed. Left alone becomes right alone, while a control
// anchored on both sides keeps both and still stretches.
TAnchors MirroredAnchors(TAnchors Anchors) {
  const bool Left = Anchors.Contains(akLeft), Right = Anchors.Contains(akRight);
  Anchors.Exclude(akLeft);
  Anchors.Exclude(akRight);
  if (Left) Anchors.Include(akRight);
  if (Right) Anchors.Include(akLeft);
  return Anchors;
}

}  // namespace

TPlannerItemForm::TPlannerItemForm(TComponent* AOwner) : TForm(AOwner) {}

void TPlannerItemForm::AfterConstruction() {
  // The base call may already have resolved the controls through FormCreate. Looking them up again
  // only assigns the same pointers, and it covers a form whose OnCreate did not run.
  TForm::AfterConstruction();
  FindControls();
}

void TPlannerItemForm::FindControls() {
  // Label1 is also the mark that the controls have been looked up: CMBiDiModeChanged and
  // WMSettingChange do nothing of their own while it is null.
  Label1 = ResourceControl<TLabel>(this, "Label1");
  Label2 = ResourceControl<TLabel>(this, "Label2");
  Label3 = ResourceControl<TLabel>(this, "Label3");
  Bevel1 = ResourceControl<TBevel>(this, "Bevel1");
  bvlAfterResource = ResourceControl<TBevel>(this, "bvlAfterResource");
  AllDayCheck = ResourceControl<TCheckBox>(this, "AllDayCheck");
  OKButton = ResourceControl<TButton>(this, "OKButton");
  CancelButton = ResourceControl<TButton>(this, "CancelButton");
  eTitle = ResourceControl<TDBEditVx>(this, "eTitle");
  cbStartTimeEdit = ResourceControl<TDBComboBoxVx>(this, "cbStartTimeEdit");
  cbFinishTimeEdit = ResourceControl<TDBComboBoxVx>(this, "cbFinishTimeEdit");
  eBody = ResourceControl<TDBMemoVx>(this, "eBody");
  Bevel3 = ResourceControl<TBevel>(this, "Bevel3");
  cbxRecource = ResourceControl<TDBComboBoxVx>(this, "cbxRecource");
  bevelAfterDateTime = ResourceControl<TBevel>(this, "bevelAfterDateTime");
  StartDateEdit = ResourceControl<TDBDateTimeEditVx>(this, "StartDateEdit");
  EndDateEdit = ResourceControl<TDBDateTimeEditVx>(this, "EndDateEdit");
  StartTimeEdit = ResourceControl<TDBDateTimeEditVx>(this, "StartTimeEdit");
  FinishTimeEdit = ResourceControl<TDBDateTimeEditVx>(this, "FinishTimeEdit");
}

void TPlannerItemForm::FormCreate(TObject*) {
  // OnCreate runs inside AfterConstruction, before it looks for the controls.
  FindControls();
  ResourceLanguageChanged();
}

// Runs at creation and again on each WM_SETTINGCHANGE, so it only sets captions and leaves the
// user's input alone.
void TPlannerItemForm::ResourceLanguageChanged() {
  TVexorLanguageConsts* Texts = VexorLanguageConsts();
  SetCaption(Texts->PlannerItemForm_Caption());
  Label1->SetCaption(Texts->PlannerItemForm_Item_Title());
  Label2->SetCaption(Texts->PlannerItemForm_Item_StartTime());
  Label3->SetCaption(Texts->PlannerItemForm_Item_EndTime());
  AllDayCheck->SetCaption(Texts->PlannerItemForm_AllDayCheck());
  cbxRecource->ControlLabel()->SetCaption(Texts->PlannerItemForm_Resource());
  OKButton->SetCaption(Texts->OKButtonVx());
  CancelButton->SetCaption(Texts->CancelButtonVx());
}

// ---------------------------------------------------------------------------
// Filling and reading

void TPlannerItemForm::InitForm(TPlannerControlVx* Planner, TPlannerDataItemVx* Item) {
  eTitle->SetText(Item->Title());
  eBody->SetText(Item->Body());
  {
    // Filling the start date must not move the end date.
    TNotifyEvent Handler = StartDateEdit->OnChange();
    StartDateEdit->SetOnChange(nullptr);
    // The guard puts the handler back even when setting the value raises.
    TScopeGuard Reattach([&] { StartDateEdit->SetOnChange(Handler); });
    SetEditDateTime(StartDateEdit, Item->StartTime());
  }
  SetEditDateTime(EndDateEdit, Item->EndTime());
  AllDayCheck->SetChecked(Item->AllDay());
  // The start time is filled before the finish time, so a finish moved by StartTimeEditChange is
  // overwritten with the item's own end.
  SetEditDateTime(StartTimeEdit, TimeOf(Item->StartTime()));
  SetEditDateTime(FinishTimeEdit, TimeOf(Item->EndTime()));

  TPlannerDataSourceVx* Source = Item->Source();
  TPlannerResourcesVx* Resources = Source ? Source->Resources() : nullptr;
  if (!Resources || Resources->Count() == 0) {
    cbxRecource->SetVisible(false);
    bvlAfterResource->SetVisible(false);
    // The bottom edge is taken before the move, so the memo grows upwards into the freed room.
    // With the bevel ending at 130 and the memo at 200 with height 150, the memo becomes top 130,
    // height 220.
    const Integer Bottom = eBody->Top() + eBody->Height();
    const Integer Top = bevelAfterDateTime->Top() + bevelAfterDateTime->Height();
    eBody->SetBounds(eBody->Left(), Top, eBody->Width(), Bottom - Top);
  } else {
    // Names and keys are added in the order of Resources, one entry each. SelectedResource relies
    // on this when it uses the box's index as a resource index.
    cbxRecource->Items()->Clear();
    cbxRecource->KeyItems()->Clear();
    Integer Selected = -1;
    for (Integer I = 0; I < Resources->Count(); ++I) {
      TPlannerResourceVx* Resource = Resources->Items(I);
      cbxRecource->Items()->Add(Resource->Name());
      cbxRecource->KeyItems()->Add(VarToStr(Resource->ResourceID()));
      // The entry of the item's own resource; a key that only matches in
      // its text form still finds it.
      if (Selected < 0 && (Resource == Item->Resource() ||
                           (!VarIsNullOrEmpty(Item->ResourceID()) &&
                            VarToStr(Resource->ResourceID()) == VarToStr(Item->ResourceID()))))
        Selected = I;
    }
    cbxRecource->SetItemIndex(Selected);
  }

  // Without a planner, without the change operation, or for a read-only item the form only
  // displays. New items pass through here too, so they need the same operation allowed.
  const bool CanEdit =
      !Item->ReadOnly() && Planner && Planner->AllowedOperations().Contains(paoChangePlanItemVx);
  OKButton->SetEnabled(CanEdit);
  AllDayCheck->SetEnabled(CanEdit);
  for (TCustomDBEditVx* Edit : std::initializer_list<TCustomDBEditVx*>{
           eTitle, cbStartTimeEdit, cbFinishTimeEdit, eBody, cbxRecource, StartDateEdit, EndDateEdit, StartTimeEdit,
           FinishTimeEdit})
    Edit->SetReadOnly(!CanEdit);
}

TDateTime TPlannerItemForm::FormStarDate() {
  // Each edit contributes only its own half. InitForm puts the full start into the date edit: for
  // noon on day 45000 that is 45000.5, and adding the time 0.5 without DateOf would give 45001.
  return DateOf(EditDateTime(StartDateEdit)) + TimeOf(EditDateTime(StartTimeEdit));
}

TDateTime TPlannerItemForm::FormEndDate() {
  return DateOf(EditDateTime(EndDateEdit)) + TimeOf(EditDateTime(FinishTimeEdit));
}

TPlannerResourceVx* TPlannerItemForm::SelectedResource(TPlannerResourcesVx* Resources) const {
  const Integer Index = cbxRecource->ItemIndex();
  // No selection (-1) gives null, which EditPlanItem takes as leaving the resource unchanged.
  if (!Resources || Index < 0 || Index >= Resources->Count()) return nullptr;
  return Resources->Items(Index);
}

// ---------------------------------------------------------------------------
// Keeping the duration

void TPlannerItemForm::StartDateEditEnter(TObject*) {
  // Whole days between the dates, 2 for the 10th to the 12th. With either date empty, -1 tells
  // StartDateEditChange to leave the end alone; 0 is a real distance, an item within one day.
  FDeltaDate = HoldsValue(StartDateEdit) && HoldsValue(EndDateEdit)
                   ? DateOf(EditDateTime(EndDateEdit)) - DateOf(EditDateTime(StartDateEdit))
                   : -1;
}

void TPlannerItemForm::StartDateEditChange(TObject*) {
  if (FDeltaDate >= 0 && HoldsValue(StartDateEdit))
    SetEditDateTime(EndDateEdit, DateOf(EditDateTime(StartDateEdit)) + FDeltaDate);
}

void TPlannerItemForm::StartTimeEditEnter(TObject*) {
  // When either time is empty, the distance recorded earlier stays in force.
  if (HoldsValue(StartTimeEdit) && HoldsValue(FinishTimeEdit))
    FDeltaTime = TimeOf(EditDateTime(FinishTimeEdit)) - TimeOf(EditDateTime(StartTimeEdit));
}

void TPlannerItemForm::StartTimeEditChange(TObject*) {
  // TimeOf wraps past midnight: with a distance of one hour, a start of 23:30 gives a finish of
  // 00:30. The end date is not touched, and a distance of 0 leaves the finish as it is.
  if (FDeltaTime != 0 && HoldsValue(StartTimeEdit))
    SetEditDateTime(FinishTimeEdit, TimeOf(TimeOf(EditDateTime(StartTimeEdit)) + FDeltaTime));
}

void TPlannerItemForm::cbStartTimeEditEnter(TObject*) {
  TDateTime Start = 0, Finish = 0;
  // Shares FDeltaTime with the time edits. If either text is not a complete time, the old distance
  // remains.
  if (HalfHourBoxTime(cbStartTimeEdit->Text(), Start) && HalfHourBoxTime(cbFinishTimeEdit->Text(), Finish))
    FDeltaTime = Finish - Start;
}

void TPlannerItemForm::cbStartTimeEditChange(TObject*) {
  TDateTime Start = 0;
  // Half-typed text fails the parse and changes nothing. For 09:00 to 10:30 the distance is 1.5
  // hours, so a start of 09:30 writes "11:00"; "nn" stands for minutes.
  if (FDeltaTime != 0 && HalfHourBoxTime(cbStartTimeEdit->Text(), Start))
    cbFinishTimeEdit->SetText(FormatDateTime("hh:nn", TimeOf(Start + FDeltaTime)));
}

// ---------------------------------------------------------------------------
// Closing, reading order and system settings

bool TPlannerItemForm::CloseQuery() {
  // Only OK is checked, so Cancel closes with any dates. Equal start and end pass; an earlier end
  // must stop here, because SetEndTime in EditPlanItem would raise on it.
  if (ModalResult() == mrOk && NormalizeDateTime(FormEndDate()) < NormalizeDateTime(FormStarDate())) {
    MessageDlg(VexorLanguageConsts()->PlannerEndTimeBeforeStartTimeVx(), mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
  }
  return TForm::CloseQuery();
}

void TPlannerItemForm::MirrorChildren() {
  const Integer Width = ClientWidth();
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* Child = Controls(I);
    // In a client width of 400, a control at 10 with width 100 moves to 290, and a second pass
    // brings it back to 10. The caller must therefore mirror only when the direction really flips.
    Child->SetLeft(Width - Child->Left() - Child->Width());
    Child->SetAnchors(MirroredAnchors(Child->Anchors()));
  }
}

void TPlannerItemForm::CMBiDiModeChanged(TMessage& Message) {
  TForm::CMBiDiModeChanged(Message);
  // The message can arrive while the form is still being built, before the controls are known.
  if (!Label1) return;
  const bool RightToLeft = UseRightToLeftReading();
  // Comparing with the recorded direction keeps a message without a real flip from mirroring the
  // layout back.
  if (RightToLeft != FChildrenRightToLeft) {
    FChildrenRightToLeft = RightToLeft;
    cbxRecource->ControlLabelLocation()->SetPosition(RightToLeft ? lpRightTextBaselineVx : lpLeftTextBaselineVx);
    MirrorChildren();
  }
  SetControlAnchors();
}

void TPlannerItemForm::SetControlAnchors() {
  // The anchors are set outright from the current direction rather than swapped, so repeated calls
  // give the same result.
  const TAnchors Side = FChildrenRightToLeft ? TAnchors{akTop, akRight} : TAnchors{akLeft, akTop};
  for (TControl* Control : std::initializer_list<TControl*>{Label1, Label2, Label3, StartDateEdit, StartTimeEdit,
                                                            cbStartTimeEdit, EndDateEdit, FinishTimeEdit,
                                                            cbFinishTimeEdit, AllDayCheck})
    Control->SetAnchors(Side);
  const TAnchors Buttons = FChildrenRightToLeft ? TAnchors{akLeft, akBottom} : TAnchors{akRight, akBottom};
  OKButton->SetAnchors(Buttons);
  CancelButton->SetAnchors(Buttons);
}

void TPlannerItemForm::WMSettingChange(TMessage&) {
  if (Label1) ResourceLanguageChanged();
}

void TPlannerItemForm::WndProc(TMessage& Message) {
  TForm::WndProc(Message);
  if (Message.Msg == WM_SETTINGCHANGE) WMSettingChange(Message);
}

// ---------------------------------------------------------------------------
// The routines

bool EditPlanItem(TPlannerControlVx* Planner, TPlannerDataItemVx* Item) {
  // Returns true only after the item has taken the new values; on cancel or refusal it returns
  // false with the item untouched.
  if (!Planner || !Item) throw Exception("EditPlanItem: the planner and the item must be given");
  TPlannerDataSourceVx* Source = Item->Source();
  if (!Source) throw Exception("EditPlanItem: the item belongs to no data source");
  std::unique_ptr<TPlannerItemForm> Form(NewForm<TPlannerItemForm>(Application()));
  Form->InitForm(Planner, Item);
  if (Form->ShowModal() != mrOk) return false;

  // Collecting the input in a temporary item lets the planner refuse it before the real item
  // changes.
  std::unique_ptr<TPlannerDataItemVx> New(Source->CreateTmpPlannerItem());
  New->Assign(Item);
  New->SetTitle(Form->eTitle->Text());
  New->SetBody(Form->eBody->Text());
  // The start must go first. Moving an item from 10:00-11:00 to 08:00-09:00 with the end first
  // would put 09:00 before the old start and raise.
  New->SetStartTime(Form->FormStarDate());
  New->SetEndTime(Form->FormEndDate());
  New->SetAllDay(Form->AllDayCheck->Checked());
  if (Source->Resources()->Count() > 0)
    if (TPlannerResourceVx* Resource = Form->SelectedResource(Source->Resources())) New->SetResourceID(Resource->ResourceID());
  New->EndEdit(true);

  String ErrorText;
  if (!Planner->CheckPlannerItemInteractiveChanging(Planner->ActivePlannerView(), Item, New.get(), ErrorText)) {
    MessageDlg(ErrorText, mtError, TMsgDlgButtons{mbOK}, 0);
    return false;
  }
  // A copy of the values before the edit, needed for the notification at the end.
  std::unique_ptr<TPlannerDataItemVx> Old(Source->CreateTmpPlannerItem());
  Old->Assign(Item);
  // This outer level makes one write-through of the whole copy, since Assign opens and ends a
  // level of its own inside it. An item still being inserted already has a level open, so the
  // EndEdit below does not post it; EditNewItem does.
  Item->BeginEdit();
  try {
    Item->Assign(New.get());
  } catch (...) {
    Item->EndEdit(false);
    throw;
  }
  // Outside the try, so an error from the storage does not end the edit twice. It passes on, and
  // the planner is not told of a change.
  Item->EndEdit(true);
  Planner->PlannerItemInteractiveChanged(Planner->ActivePlannerView(), Item, Old.get());
  return true;
}

void EditNewItem(TPlannerControlVx* Planner) {
  if (!Planner) throw Exception("EditNewItem: the planner must be given");
  TDateTime StartTime = 0, EndTime = 0;
  TPlannerResourceVx* Resource = nullptr;
  // When the planner gives no period for a new item, nothing has been created yet and there is
  // nothing to undo.
  if (!Planner->NewItemParams(StartTime, EndTime, Resource)) return;
  TPlannerDataItemVx* Item = Planner->CreatePlannerItem();
  bool Confirmed = false;
  try {
    Item->SetTitle("New Item");
    Item->SetBody("");
    Item->SetAllDay(false);
    Item->SetStartTime(StartTime);
    Item->SetEndTime(EndTime);
    if (Item->Source()->Resources()->Count() > 0) Item->SetResource(Resource);
    Confirmed = EditPlanItem(Planner, Item);
  } catch (...) {
    // Ends the insert and frees the item, which must not be used afterwards. The posting call
    // stays outside the try so that a failed post does not lead here with an item already dropped.
    Item->EndEdit(false);
    throw;
  }
  // Posting hands the item to its source, which drops it again when the
  // storage refuses it; cancelling frees it.
  Item->EndEdit(Confirmed);
}

// ---------------------------------------------------------------------------
// Unit start-up

namespace {

// For an insert the Item argument is ignored, because EditNewItem asks the planner for its own.
void ShowItemDialog(TPlannerControlVx* Planner, TPlannerDataItemVx* Item, TPlanItemChangeModeVx ChangeMode) {
  if (ChangeMode == picmInsertVx)
    EditNewItem(Planner);
  else
    EditPlanItem(Planner, Item);
}

// Registers the dialog procedure for as long as this unit is loaded; clearing it on destruction
// leaves no pointer to code that is going away.
struct TPlannerItemDialogUnit {
  TPlannerItemDialogUnit() { SetPlannerItemDialogProcVx(ShowItemDialog); }
  ~TPlannerItemDialogUnit() { SetPlannerItemDialogProcVx(nullptr); }
};
// Nothing refers to this object by name, yet its construction is what connects the dialog.
const TPlannerItemDialogUnit PlannerItemDialogUnit;

}  // namespace

}  // namespace vx
