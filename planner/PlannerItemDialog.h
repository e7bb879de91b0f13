#pragma once
// PlannerItemDialog: the planner's own item editor. A modal dialog
// (TPlannerItemForm, made from the form resource "TPLANNERITEMFORM") edits
// one plan item's title, start and end, all-day flag, resource and body.
// EditPlanItem edits an existing item and writes the result back through
// the item's edit protocol; EditNewItem makes a new item at the planner's
// current cell or selection and edits it. The unit installs both as the
// planner control's item dialog (SetPlannerItemDialogProcVx) at its start-up.
//
// OK is refused while the end lies before the start: the user is told so in
// a message dialog and the dialog stays open with everything typed.

#include "platform/vcl/Forms.h"

namespace vx {

class TBevel;
class TButton;
class TCheckBox;
class TDBComboBoxVx;
class TDBDateTimeEditVx;
class TDBEditVx;
class TDBMemoVx;
class TLabel;
class TPlannerControlVx;
class TPlannerDataItemVx;
class TPlannerResourceVx;
class TPlannerResourcesVx;

// The dialog form. Its controls come from the form resource and are owned
// by the form; the planner and the item it is filled from are only looked
// at while InitForm runs.
class TPlannerItemForm : public TForm {
  VX_CLASS(TPlannerItemForm, TForm)
 public:
  explicit TPlannerItemForm(TComponent* AOwner);
  // Reads the form resource (EResNotFound without it) and finds the
  // controls it made; a control missing from it raises EComponentError.
  void AfterConstruction() override;

  // Fills the dialog from Item: texts, dates and times (without moving the
  // end), the all-day flag, the resource line (hidden when the item's data
  // source has no resources) and read-only editors when the item or the
  // planner does not allow changing it.
  void InitForm(TPlannerControlVx* Planner, TPlannerDataItemVx* Item);
  // The date of the start date editor with the time of the start time
  // editor; the same for the end. An empty editor counts as 0.
  TDateTime FormStarDate();
  TDateTime FormEndDate();
  // The resource the chosen entry of cbxRecource stands for (the entries
  // follow Resources, the item's resources, in order), nullptr for none.
  TPlannerResourceVx* SelectedResource(TPlannerResourcesVx* Resources) const;
  // Takes the captions from the language texts again.
  virtual void ResourceLanguageChanged();
  bool ChildrenRightToLeft() const { return FChildrenRightToLeft; }

  // The form's handlers, as the resource names them.
  void FormCreate(TObject* Sender);
  void cbStartTimeEditChange(TObject* Sender);
  void cbStartTimeEditEnter(TObject* Sender);
  void StartDateEditChange(TObject* Sender);
  void StartDateEditEnter(TObject* Sender);
  void StartTimeEditChange(TObject* Sender);
  void StartTimeEditEnter(TObject* Sender);

  // The controls, in the resource's order.
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TBevel* Bevel1 = nullptr;
  TBevel* bvlAfterResource = nullptr;
  TCheckBox* AllDayCheck = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
  TDBEditVx* eTitle = nullptr;
  TDBComboBoxVx* cbStartTimeEdit = nullptr;
  TDBComboBoxVx* cbFinishTimeEdit = nullptr;
  TDBMemoVx* eBody = nullptr;
  TBevel* Bevel3 = nullptr;
  TDBComboBoxVx* cbxRecource = nullptr;
  TBevel* bevelAfterDateTime = nullptr;
  TDBDateTimeEditVx* StartDateEdit = nullptr;
  TDBDateTimeEditVx* EndDateEdit = nullptr;
  TDBDateTimeEditVx* StartTimeEdit = nullptr;
  TDBDateTimeEditVx* FinishTimeEdit = nullptr;

 protected:
  // OK closes only when the end does not lie before the start; otherwise
  // the message dialog tells why and the form stays.
  bool CloseQuery() override;
  // Mirrors the controls when the form's reading order changes and anchors
  // them to the side they now start from.
  void CMBiDiModeChanged(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  virtual void WMSettingChange(TMessage& Message);
  // Anchors of the labels, the date and time editors and the buttons for
  // the current reading order.
  void SetControlAnchors();

 private:
  void FindControls();
  void MirrorChildren();

  // End minus start, recorded when a time editor is entered.
  TDateTime FDeltaTime = 0;
  // End date minus start date, recorded when the start date is entered;
  // -1 when either date editor is empty.
  TDateTime FDeltaDate = 0;
  bool FChildrenRightToLeft = false;
};

// Edits Item in the dialog; true when the changes were written to Item.
// The planner control's check (CheckPlannerItemInteractiveChanging) decides
// whether they may be: a refusal shows its error text in a message dialog
// and leaves Item unchanged. Errors of the item or its storage pass on with
// Item as it was.
bool EditPlanItem(TPlannerControlVx* Planner, TPlannerDataItemVx* Item);
// Makes a new item of the planner's data source at the place the active
// view gives (NewItemParams) and edits it in the dialog. The item is added
// only when the user confirms; on Cancel, and on every error (which passes
// on), the insert is cancelled, so no item is left behind.
void EditNewItem(TPlannerControlVx* Planner);

}  // namespace vx
