#pragma once
// The small forms of the SQL data-driver design environment: the engine and
// DB-service dialog that starts a new design connection, the list of the
// active (public) design connections, a plain list-selection dialog for the
// driver design packages, and the frame that edits one SQL command with
// its parameters.

#include <memory>

#include "design/DesignDataBaseVx.h"
#include "memtable/MemTableVx.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

class TAction;
class TActionList;
class TDataSource;
class TDBGridVx;
class TPanel;
class TSpeedButton;
class TSplitter;

// Edits one SQL command of a driver's design copy: its text in a rich
// memo (cut, copy, paste and select all on a toolbar and their shortcuts)
// and, on a panel to the right, its parameters in a grid over mtParams
// ("ParName", "ParType", "ParValue", "ParVarValue"). The editor window
// keeps four of them; the refresh button rebuilds the parameter list from
// the text through the window.
class TSQLEditFrame : public TFrame {
  VX_CLASS(TSQLEditFrame, TFrame)
 public:
  explicit TSQLEditFrame(TComponent* AOwner);
  ~TSQLEditFrame() override;

  // Not owned.
  TCustomSQLCommandVx* Command() const { return FCommand; }
  void SetCommand(TCustomSQLCommandVx* Value) { FCommand = Value; }
  // The parameter panel's width while it is hidden; 0 or -1 while shown.
  Integer Panel3Width = 0;

  // Called once by the editor window once the frame is placed on it: the
  // memo starts empty, the grid's cells write through the
  // parameter-row rules, the type column picks from the field-type names
  // and the refresh button works.
  void Created();
  // The memo takes Command's text, mtParams a row per parameter (name,
  // type name, value as text).
  void AssignToDesignControls(TCustomSQLCommandVx* Command);
  void RefreshFromCommand() {}
  void PutToCommand() {}
  void sbRefreshClick(TObject* Sender);
  // Hides the parameter panel (0 wide), or gives it back its width.
  void sbHideParamsClick(TObject* Sender);

  TRichEdit* RichEdit1() const { return FRichEdit1; }
  TMemTableVx* mtParams() const { return FmtParams.get(); }
  TDBGridVx* gridParams() const { return FgridParams; }
  TPanel* Panel3() const { return FPanel3; }
  TSpeedButton* sbRefresh() const { return FsbRefresh; }
  TSpeedButton* sbHideParams() const { return FsbHideParams; }
  TToolBar* ToolBar() const { return FToolBar; }
  TAction* acCut() const { return FacCut; }
  TAction* acCopy() const { return FacCopy; }
  TAction* acPaste() const { return FacPaste; }
  TAction* acSelectAll() const { return FacSelectAll; }

 private:
  void SelectionChanged();
  TCustomSQLCommandVx* FCommand = nullptr;
  std::unique_ptr<TMemTableVx> FmtParams;
  std::unique_ptr<TDataSource> FdsParams;
  TPanel* FPanelMain;
  TToolBar* FToolBar;
  TRichEdit* FRichEdit1;
  TSplitter* FSplitter;
  TPanel* FPanel3;
  TDBGridVx* FgridParams;
  TSpeedButton* FsbRefresh;
  TSpeedButton* FsbHideParams;
  TActionList* FActionList;
  TAction* FacCut;
  TAction* FacCopy;
  TAction* FacPaste;
  TAction* FacSelectAll;
};

// "Select Engine and DB Service": an engine, a DB service (the items'
// objects are the DB service classes) and a database name. With a pair list
// set, the DB-service box lists only the services paired with the engine
// whose name stands in the engine box (letter case counting). Ok answers
// mrOk, Cancel mrNo.
class TfSelectFromList : public TForm {
  VX_CLASS(TfSelectFromList, TForm)
 public:
  explicit TfSelectFromList(TComponent* AOwner);

  TComboBox* cbEngine() const { return FcbEngine; }
  TComboBox* cbDBService() const { return FcbDBService; }
  TEdit* eDataBaseName() const { return FeDataBaseName; }
  TButton* bOk() const { return FbOk; }

  // Not owned; nil stops the filtering.
  TObjectList* DBServiceEngineList() const { return FDBServiceEngineList; }
  void SetDBServiceEngineList(TObjectList* List);
  // Refills the DB-service box from the pair list for the engine box's text.
  void UpdateComboboxes();

  // A DB-service box item and its class.
  static void AddServiceItem(TComboBox* Box, const String& Name, TCustomDBServiceClass ServiceClass);
  static TCustomDBServiceClass ServiceOfItem(TComboBox* Box, Integer Index);

 private:
  void cbEngineChange(TObject* Sender);
  TObjectList* FDBServiceEngineList = nullptr;
  TComboBox* FcbEngine;
  TComboBox* FcbDBService;
  TEdit* FeDataBaseName;
  TButton* FbOk;
};

// Shows the engine dialog and answers -1 whatever is chosen (kept for the
// driver packages that call it).
Integer SelectFromList(TObjectList* List);

// "Active design connections": a row per design database with its
// connection name, engine, server type and connection state; "&Select"
// answers the current row's database, "&New" makes one through the engine
// dialog, "&Edit" opens its connection parameters, "&Delete" destroys it.
class TfDesignConnectionListVx : public TForm {
  VX_CLASS(TfDesignConnectionListVx, TForm)
 public:
  explicit TfDesignConnectionListVx(TComponent* AOwner);
  ~TfDesignConnectionListVx() override;

  // Appends a row per design database of List.
  void PrepareList(TObjectList* List);
  TDesignDataBaseVx* CurrentDesignDataBase() { return nullptr; }
  // The database "&Select" chose.
  TDesignDataBaseVx* DesignDataBase() const { return FDesignDataBase; }

  TMemTableVx* Table() const { return FTable.get(); }
  TDBGridVx* Grid() const { return FGrid; }
  TToolButton* tbSelect() const { return FtbSelect; }
  TToolButton* tbCancel() const { return FtbCancel; }
  TToolButton* tbEdit() const { return FtbEdit; }
  TToolButton* tbNew() const { return FtbNew; }
  TToolButton* tbDelete() const { return FtbDelete; }

  void SelectClick(TObject* Sender);
  void NewClick(TObject* Sender);
  void EditClick(TObject* Sender);
  void DeleteClick(TObject* Sender);

 private:
  TDesignDataBaseVx* RowDataBase();
  void RowsChanged();
  TDesignDataBaseVx* FDesignDataBase = nullptr;
  std::unique_ptr<TMemTableVx> FTable;
  std::unique_ptr<TDataSource> FSource;
  TDBGridVx* FGrid;
  TToolButton* FtbSelect;
  TToolButton* FtbCancel;
  TToolButton* FtbEdit;
  TToolButton* FtbNew;
  TToolButton* FtbDelete;
};

// Shows the connection list of DesignDataBaseList: the chosen database on
// "&Select" (nil when its row has none), nil on Cancel.
TDesignDataBaseVx* SelectDesignConnectionListVx(TObjectList* DesignDataBaseList);

// "Dialog": a list box with OK and Cancel.
class TfSelectFromListDialog : public TForm {
  VX_CLASS(TfSelectFromListDialog, TForm)
 public:
  explicit TfSelectFromListDialog(TComponent* AOwner);
  TListBox* ListBox() const { return FListBox; }

 private:
  TListBox* FListBox;
};

// Shows Strings in the list dialog: the index chosen on OK (-1 when none
// is), -1 on Cancel.
Integer SelectFromList(TStrings* Strings);

}  // namespace vx
