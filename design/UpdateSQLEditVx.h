#pragma once
// The update-SQL dialog of an SQL data driver: it generates the insert,
// update, delete and get-record commands from the driver's select command
// (through the design database's DB service when it has one, else by its
// own rules), with the server-specific parameters (SpecParams) and the
// dynamic-SQL lists. A small tokenizer, TSQLParser, reads table names from
// select texts and field names from an existing update text.

#include <memory>

#include "memtable/DataDriverVx.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TTabSheet;
class TDesignDataBaseVx;

// ===========================================================================
// TSQLParser

enum TSQLToken { stSymbol, stAlias, stNumber, stComma, stEQ, stOther, stLParen, stRParen, stEnd };

// Reads SQL text token by token. Reading on after the end raises the silent
// EAbort; the readers catch it and keep what they found, so a text that is
// not what they expect never raises.
class TSQLParser : public TObject {
  VX_CLASS(TSQLParser, TObject)
 public:
  explicit TSQLParser(const String& Text);

  TSQLToken Token() const { return FToken; }
  const String& TokenString() const { return FTokenString; }
  bool SymbolQuoted() const { return FSymbolQuoted; }
  TSQLToken NextToken();
  // The token is a symbol whose text equals S, letter case ignored.
  bool TokenSymbolIs(const String& S) const;
  void Reset();

  // The tables after FROM of a SELECT text (aliases skipped); an item's
  // object is non-nil when the name was written in quotes (see
  // SQLTableNameQuoted).
  void GetSelectTableNames(TStrings* List);
  // The table after UPDATE; empty when the text is no UPDATE.
  void GetUpdateTableName(String& TableName);
  // The fields set by an UPDATE text, and those its WHERE compares.
  void GetUpdateFields(TStrings* List);
  void GetWhereFields(TStrings* List);
  // Whether a SELECT text has a WHERE, GROUP BY, HAVING, ORDER BY or UNION
  // of its own outside parentheses (so lines cannot simply be appended to
  // it as a where clause).
  bool HasOwnSelectClause();

 private:
  // Runs Reader, ending quietly at the end of the text.
  template <class F>
  void ReadQuietly(F Reader);
  void SkipToSymbol(const char* Symbol);

  String FText;
  Integer FSourcePtr = 1;
  Integer FTokenPtr = 1;
  String FTokenString;
  TSQLToken FToken = stSymbol;
  bool FSymbolQuoted = false;
};

// Whether the table name at Index of a GetSelectTableNames list was quoted.
bool SQLTableNameQuoted(TStrings* List, Integer Index);

// ===========================================================================
// The dialog

// The message shown when OK is pressed with settings changed since the last
// generation, and the error of generating without fields.
inline constexpr const char* SSQLNotGeneratedText =
    "The update commands were not generated for the changed settings. Close anyway?";
inline constexpr const char* SSQLGenSelectText = "Select at least one key field and one update field";
// The dialog's note when the get-record text was left as it was.
inline constexpr const char* SGetRecNotGeneratedText =
    "The get-record SQL was not generated: the select text has its own WHERE, GROUP BY, HAVING, ORDER BY or UNION";

// Generates a driver's update commands. The parts are named for tests
// ("UpdateTableName", "KeyFieldList", "MemoModify", ...).
class TUpdateSQLEditFormVx : public TForm {
  VX_CLASS(TUpdateSQLEditFormVx, TForm)
 public:
  explicit TUpdateSQLEditFormVx(TComponent* AOwner);
  ~TUpdateSQLEditFormVx() override;

  TCustomSQLDataDriverVx* DataDriver = nullptr;

  // Shows the dialog for DataDriver; True when it closed with OK (the
  // driver then holds the dialog's texts).
  bool Edit();
  // The parts of the dialog's actions, for the buttons and for tests.
  void GetTableFieldNames();
  void SelectPrimaryKeyFields();
  void GenerateSQL();
  void UpdateButtonStates();

  TComboBox* UpdateTableName() const { return FUpdateTableName; }
  TListBox* KeyFieldList() const { return FKeyFieldList; }
  TListBox* UpdateFieldList() const { return FUpdateFieldList; }
  TCheckBox* QuoteFields() const { return FQuoteFields; }
  TMemo* MemoInsert() const { return FMemoInsert; }
  TMemo* MemoModify() const { return FMemoModify; }
  TMemo* MemoDelete() const { return FMemoDelete; }
  TMemo* MemoGetRec() const { return FMemoGetRec; }
  TMemo* SpecParamsMemo() const { return FSpecParams; }
  TMemo* MemoKeyFields() const { return FMemoKeyFields; }
  TMemo* MemoUpdateFields() const { return FMemoUpdateFields; }
  TEdit* TableNameEdit() const { return FTableNameEdit; }
  bool SettingsChanged() const { return FSettingsChanged; }

 private:
  void BuildLayout();
  TDesignDataBaseVx* DesignDataBase() const;
  void InitUpdateTableNames();
  void InitGenerateOptions();
  void SetDefaultSelections();
  void SettingsChangedNow();
  void DatasetDefaults();
  void BuildCheckClicked();
  // The field table of the table box's table from the design database.
  void FillFieldTable(TDataSet* Table);
  String QuotedTableName() const;
  void GenerateOwnSQL(const String& TableName);
  void GenerateSQLViaDBService(const String& TableName);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  bool FSettingsChanged = false;
  bool FDatasetDefaults = false;
  // The tables of the select text, with their quoted marks.
  std::unique_ptr<TStringList> FSelectTables;

  TPageControl* FPages = nullptr;
  TComboBox* FUpdateTableName = nullptr;
  TComboBox* FIncrementField = nullptr;
  TComboBox* FIncrementObject = nullptr;
  TLabel* FIncrementObjectLabel = nullptr;
  TButton* FGetTableFields = nullptr;
  TButton* FDatasetDefaultsButton = nullptr;
  TButton* FPrimaryKeys = nullptr;
  TButton* FGenerate = nullptr;
  TCheckBox* FQuoteFields = nullptr;
  TListBox* FKeyFieldList = nullptr;
  TListBox* FUpdateFieldList = nullptr;
  TCheckBox* FBuildInsert = nullptr;
  TCheckBox* FBuildUpdate = nullptr;
  TCheckBox* FBuildDelete = nullptr;
  TCheckBox* FBuildGetRec = nullptr;
  TCheckBox* FBuildSpecParams = nullptr;
  TCheckBox* FBuildUpdateFields = nullptr;
  TCheckBox* FBuildKeyFields = nullptr;
  TCheckBox* FBuildTableName = nullptr;
  TPageControl* FSQLPages = nullptr;
  TTabSheet* FInsertTab = nullptr;
  TTabSheet* FModifyTab = nullptr;
  TTabSheet* FDeleteTab = nullptr;
  TTabSheet* FGetRecTab = nullptr;
  TTabSheet* FOtherTab = nullptr;
  TMemo* FMemoInsert = nullptr;
  TMemo* FMemoModify = nullptr;
  TMemo* FMemoDelete = nullptr;
  TMemo* FMemoGetRec = nullptr;
  TMemo* FSpecParams = nullptr;
  TMemo* FMemoKeyFields = nullptr;
  TMemo* FMemoUpdateFields = nullptr;
  TEdit* FTableNameEdit = nullptr;
};

// Opens the dialog for DataDriver; True when it closed with OK.
bool EditDataDriverUpdateSQL(TCustomSQLDataDriverVx* DataDriver);

}  // namespace vx
