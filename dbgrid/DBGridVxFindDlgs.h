// The data grid's find dialog: the user types a text, picks a column or all
// of them, the matching mode, the direction and the case and format options
// (and, over a tree-shaped in-memory table, the tree range), and each
// "Find next" moves the grid to the next cell that matches through the
// grid's LocateText. One dialog serves the whole program; it is reached
// through ExecuteDBGridVxFindDialogProc (DBUtilsVx.h), which an
// application may replace with its own.

#pragma once

#include <vector>

#include "dbgrid/DBUtilsVx.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;

// The dialog form. It refers to the grid it searches (not owned) and drops
// it when the grid is freed; "Find next" then only records the text.
class TDBGridVxFindDlg : public TForm {
  VX_CLASS(TDBGridVxFindDlg, TForm)
 public:
  explicit TDBGridVxFindDlg(TComponent* AOwner);
  ~TDBGridVxFindDlg() override;

  TLabel* Label1 = nullptr;
  TComboBox* cbText = nullptr;
  TLabel* Label2 = nullptr;
  TComboBox* cbFindIn = nullptr;
  TLabel* cbMatchType = nullptr;
  TComboBox* cbMatchinType = nullptr;
  TLabel* Label3 = nullptr;
  TComboBox* cbFindDirection = nullptr;
  TCheckBox* cbCharCase = nullptr;
  TCheckBox* cbUseFormat = nullptr;
  TLabel* Label4 = nullptr;
  TComboBox* dbcTreeFindRange = nullptr;
  TButton* bFind = nullptr;
  TButton* bCancel = nullptr;

  // Prepares the dialog for Grid and shows it: modal, or stay-on-top and
  // modeless so that the user goes on working in the grid. An empty
  // ColumnFieldName and no ColumnFields list the grid's visible columns.
  void Execute(TCustomDBGridVx* Grid, const String& Text, const String& ColumnFieldName,
               const TColumnFieldsArrVx& ColumnFields, bool Modal);
  // Sets every text from the language constants, keeping each choice.
  virtual void ResourceLanguageChanged();

  TCustomDBGridVx* Grid() const { return FGrid; }
  // No hit yet since the dialog opened or the criteria changed.
  bool IsFirstTry() const { return FIsFirstTry; }
  // The columns chosen in "Find in" and the position in them.
  const std::vector<TColumnVx*>& FindColumnsList() const { return FFindColumnsList; }
  Integer CurInListColIndex() const { return FCurInListColIndex; }
  // Whether the chosen "Find in" item is the all-columns item.
  bool AllColumnsChosen();

  // Handlers of the controls (public so that a program or test can drive them).
  void bFindClick(TObject* Sender);
  void bCancelClick(TObject* Sender);
  // The text, the direction or the tree range changed: a new search.
  void cbTextChange(TObject* Sender);
  void cbFindInChange(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;

 private:
  void FormCreate();
  void SetGrid(TCustomDBGridVx* Value);
  void FillFindColumnsList();
  void ResetListPosition();
  void MirrorChildren();

  TCustomDBGridVx* FGrid = nullptr;
  bool FIsFirstTry = true;
  bool FModal = false;
  Integer FSourceHeight = 0;
  Integer FCurInListColIndex = 0;
  std::vector<TColumnVx*> FFindColumnsList;
  TColumnFieldsArrVx FColumnFields;
  bool FChildrenRightToLeft = false;
};

// The single dialog, or nil before the first opening.
TDBGridVxFindDlg* DBGridVxFindDlg();

}  // namespace vx
