#pragma once
// The "MemTable Data" dialog, which copies another data set's records into
// an in-memory table at design time, and the candidate rule that every
// "Assign ... by" menu and both table dialogs list data sets and drivers by.

#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TButton;
class TCustomMemTableVx;
class TGroupBox;
class TListBox;
class TStrings;

// Fills List with the components of ComponentClass that the designer
// reaches, as the edited component's editors offer them: a component of
// another owner as "Owner.Name", one of the edited component's owner by
// its name, never the edited component itself (names compared without
// regard to case). With WithObjects each line holds its component.
void GetDesignCandidatesVx(IDesigner* Designer, TComponent* Edited, TClass ComponentClass, TStrings* List,
                           bool WithObjects);

// The caption of the table dialogs: the IDE's data-set editor caption for
// the table's owner and name ("Form1.MemTableVx1").
String MemTableDialogCaptionVx(TCustomMemTableVx* Table);

// The dialog: the candidate data sets in a sorted list, "OK" copies the
// chosen one's records into the table. A copy that fails leaves the table
// as it was (the records are read into a scratch table first) and the
// dialog open, and the error passes on.
class TMemTableDataForm : public TForm {
  VX_CLASS(TMemTableDataForm, TForm)
 public:
  TMemTableDataForm(TCustomMemTableVx* ADataSet, IDesigner* ADesigner);
  ~TMemTableDataForm() override;

  TListBox* DataSetList() const { return FDataSetList; }
  TButton* OkButton() const { return FOkButton; }
  TButton* CancelButton() const { return FCancelButton; }
  // Copies the chosen data set's records into the table (the "OK" click).
  void CopyChosenData();

 private:
  TCustomMemTableVx* FDataSet;
  IDesigner* FDesigner;
  TGroupBox* FGroup = nullptr;
  TListBox* FDataSetList = nullptr;
  TButton* FOkButton = nullptr;
  TButton* FCancelButton = nullptr;
  TButton* FHelpButton = nullptr;
};

// Shows the dialog modally; true when it closed with OK.
bool EditMemTable(TCustomMemTableVx* Table, IDesigner* Designer);

}  // namespace vx
