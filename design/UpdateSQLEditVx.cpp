/*
 * Turns a data driver's select command into insert, update, delete and get-record commands through
 * a modal dialog, and splits SQL text into tokens to do so. Edit copies the driver's texts into
 * memos, derives the starting table and field choices from the select text and any update text,
 * and copies the memos back only after OK. The buttons in between fill the field lists from the
 * design database and generate text from the selected items, through the database's own service or
 * with the rules here. Two flags steer this: FSettingsChanged makes closing with OK ask first, and
 * FDatasetDefaults lets the default selection run. DataDriver has to be set before Edit is called.
 */
#include "design/UpdateSQLEditVx.h"

#include <cctype>
#include <cstring>

#include "design/DBServicesVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/SQLEditFormParts.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TSQLParser)
VX_IMPLEMENT_CLASS(TUpdateSQLEditFormVx)

using namespace sql_edit_parts;

// ===========================================================================
// TSQLParser

namespace {

// Dots and double quotes continue a symbol, so dbo.Orders and dbo."Orders" are each read as one
// token. Bytes from 128 up count as letters, which keeps names with non-ASCII characters whole.
// The parameter is unsigned because std::isalnum is undefined for negative values.
bool IsSymbolChar(unsigned char C) {
  return std::isalnum(C) || C == '_' || C == '$' || C == '"' || C == '.' || C >= 128;
}

bool StartsSymbol(unsigned char C) { return std::isalpha(C) || C == '_' || C == '$' || C >= 128; }

// Signs and the exponent letter are accepted at any place after the start, so 1E+5 is one token,
// and so is 3-2. The readers below never use a number's value, so this loose rule is enough for
// them.
bool IsNumberChar(unsigned char C) { return std::isdigit(C) || C == '+' || C == '-' || C == '.' || C == 'E' || C == 'e'; }

constexpr const char* OtherChars = "!#%&*+./:;<>?[\\]^{|}~@`";

// The object that marks a quoted table name in a list.
TObject* QuotedMark() {
  // Only the address of this object matters. As a function-local static it is the same for the
  // whole run, so a list entry can be tested by comparing pointers.
  static TObject Mark;
  return &Mark;
}

}  // namespace

bool SQLTableNameQuoted(TStrings* List, Integer Index) { return List->Objects(Index) == QuotedMark(); }

// The added zero character is the end mark that the scanning loops stop at, which lets them look
// one character ahead without checking the length. A zero inside Text would end the reading there
// too.
TSQLParser::TSQLParser(const String& Text) : FText(Text + '\0') { Reset(); }

void TSQLParser::Reset() {
  FSourcePtr = 1;
  // NextToken aborts when the current token is stEnd, so the token is set to something else first;
  // otherwise a parser that had reached the end could not be started again.
  FToken = stSymbol;
  NextToken();
}

TSQLToken TSQLParser::NextToken() {
  if (FToken == stEnd) Abort();
  // Positions count from 1, so position 1 is index 0 of the string. The cast keeps bytes above 127
  // positive for the comparisons and the character tests.
  auto At = [this](Integer P) { return static_cast<unsigned char>(FText[static_cast<std::size_t>(P - 1)]); };
  FTokenString.clear();
  FSymbolQuoted = false;
  while (At(FSourcePtr) >= 1 && At(FSourcePtr) <= 32) ++FSourcePtr;
  FTokenPtr = FSourcePtr;
  Integer P = FSourcePtr;
  const unsigned char C = At(P);
  if (C == 0) {
    FToken = stEnd;
  } else if (C == '"' || C == '\'') {
    ++P;
    // A colon right after the opening quote is dropped from the token text, so ':ID' gives ID.
    if (At(P) == ':') ++P;
    const Integer Start = P;
    while (At(P) != C && At(P) != 0) ++P;
    // The text is taken without its quotes: for "My Table" at position 1, Start is 2 and P stops
    // at 11 on the closing quote, giving the 8 characters of My Table.
    FTokenString = FText.substr(static_cast<std::size_t>(Start - 1), static_cast<std::size_t>(P - Start));
    // The end of the text stays to be read as the end token.
    if (At(P) != 0) ++P;
    FToken = stSymbol;
    FSymbolQuoted = true;
  } else if (C == '(' || C == ')' || C == ',' || C == '=') {
    ++P;
    // Single-character tokens with a kind of their own; the readers steer by them.
    FToken = C == '(' ? stLParen : C == ')' ? stRParen : C == ',' ? stComma : stEQ;
  } else if (C == '-' || std::isdigit(C)) {
    ++P;
    while (IsNumberChar(At(P))) ++P;
    FToken = stNumber;
  } else if (std::strchr(OtherChars, C) || !StartsSymbol(C)) {
    // One character is taken whatever it is, so the parser moves on even at characters that belong
    // to no group. C cannot be zero here, which matters because strchr would find the terminator
    // of OtherChars.
    ++P;
    FToken = stOther;
  } else {
    while (IsSymbolChar(At(P))) ++P;
    FToken = stSymbol;
  }
  // A quoted symbol already has its text without the quotes; every other token is cut from the
  // source as written.
  if (FToken != stSymbol || !FSymbolQuoted)
    FTokenString = FText.substr(static_cast<std::size_t>(FTokenPtr - 1), static_cast<std::size_t>(P - FTokenPtr));
  if (FToken == stEnd) FTokenString.clear();
  // A trailing dot means the name after it was separated, as in "t. ID", which gives the alias
  // "t." and then the symbol ID. Written as "t.ID" it stays one symbol, since dots continue
  // symbols.
  if (FToken == stSymbol && !FSymbolQuoted && !FTokenString.empty() && FTokenString.back() == '.') FToken = stAlias;
  // At the end token P has not moved, so the position stays on the end mark and never runs past
  // the text.
  FSourcePtr = P;
  return FToken;
}

bool TSQLParser::TokenSymbolIs(const String& S) const { return FToken == stSymbol && SameText(FTokenString, S); }

template <class F>
void TSQLParser::ReadQuietly(F Reader) {
  // Each reader starts from the first token, so the readers can be called in any order on one
  // parser. They write through references into the caller's list or variable, which is why what
  // was found before the abort survives. Exceptions other than EAbort pass through.
  try {
    Reset();
    Reader();
  } catch (const EAbort&) {
  }
}

// Starts with the current token and leaves the parser on the symbol found, so callers step once
// more to reach what follows. If the symbol does not occur, NextToken aborts and the enclosing
// ReadQuietly ends the reader.
void TSQLParser::SkipToSymbol(const char* Symbol) {
  while (!TokenSymbolIs(Symbol)) NextToken();
}

void TSQLParser::GetSelectTableNames(TStrings* List) {
  List->Clear();
  ReadQuietly([&] {
    if (!TokenSymbolIs("SELECT")) return;
    SkipToSymbol("FROM");
    NextToken();
    while (FToken == stSymbol) {
      List->AddObject(FTokenString, FSymbolQuoted ? QuotedMark() : nullptr);
      // A symbol after the table name is taken for its alias and skipped. In "from Orders o, Items
      // where ..." this skips o, finds the comma and goes on to Items; there WHERE is skipped like
      // an alias, no comma follows and the loop ends with both tables found.
      if (NextToken() == stSymbol) NextToken();
      if (FToken != stComma) break;
      NextToken();
    }
  });
}

void TSQLParser::GetUpdateTableName(String& TableName) {
  TableName.clear();
  ReadQuietly([&] {
    if (!TokenSymbolIs("UPDATE")) return;
    if (NextToken() == stSymbol) TableName = FTokenString;
  });
}

void TSQLParser::GetUpdateFields(TStrings* List) {
  List->Clear();
  ReadQuietly([&] {
    if (!TokenSymbolIs("UPDATE")) return;
    SkipToSymbol("SET");
    NextToken();
    for (;;) {
      if (FToken == stAlias) NextToken();
      if (FToken != stSymbol) return;
      List->Add(FTokenString);
      if (NextToken() != stEQ) return;
      // Skips the assigned value up to the next comma or WHERE. There is no test for the end: for
      // an update without WHERE, NextToken aborts after the end token and the fields read so far
      // stay in the list.
      for (;;) {
        NextToken();
        if (FToken == stComma) break;
        if (TokenSymbolIs("WHERE")) return;
      }
      NextToken();
    }
  });
}

void TSQLParser::GetWhereFields(TStrings* List) {
  List->Clear();
  ReadQuietly([&] {
    if (!TokenSymbolIs("UPDATE")) return;
    SkipToSymbol("WHERE");
    NextToken();
    for (;;) {
      while (FToken == stAlias || FToken == stLParen) NextToken();
      if (FToken != stSymbol) return;
      List->Add(FTokenString);
      // Only equality comparisons are followed; at a different operator the reading stops with the
      // fields found so far, and the field just added stays in the list.
      if (NextToken() != stEQ) return;
      // Skips the compared value up to AND. For "where ID = :OLD_ID and N = :OLD_N" the colon and
      // OLD_ID are passed over, AND ends the loop, and N is the next field added.
      for (;;) {
        if (NextToken() == stEnd) return;
        if (TokenSymbolIs("AND")) break;
      }
      NextToken();
    }
  });
}

bool TSQLParser::HasOwnSelectClause() {
  bool Found = false;
  ReadQuietly([&] {
    if (!TokenSymbolIs("SELECT")) return;
    Integer Depth = 0;
    // Without such a clause the loop ends through the abort at the end of the text, with Found
    // still false.
    while (!Found) {
      NextToken();
      if (FToken == stLParen) ++Depth;
      // The depth does not go below zero, so a stray closing parenthesis cannot hide a clause that
      // comes later.
      if (FToken == stRParen && Depth > 0) --Depth;
      // A WHERE inside a subselect has Depth 1 or more and does not count, nor does a quoted name
      // such as "ORDER", which is an identifier and no keyword.
      if (Depth > 0 || FToken != stSymbol || FSymbolQuoted) continue;
      if (TokenSymbolIs("WHERE") || TokenSymbolIs("HAVING") || TokenSymbolIs("UNION")) Found = true;
      else if (TokenSymbolIs("GROUP") || TokenSymbolIs("ORDER"))
        Found = NextToken() == stSymbol && TokenSymbolIs("BY");
    }
  });
  return Found;
}

// ===========================================================================
// TUpdateSQLEditFormVx

namespace {

// Name in double quotes, inner quotes doubled.
String DoubleQuoted(const String& Name) {
  String R = "\"";
  for (char C : Name) {
    R += C;
    if (C == '"') R += '"';
  }
  return R + "\"";
}

// Each dotted part of Name in double quotes; a part already quoted stays.
String QuoteDottedParts(const String& Name) {
  String R;
  std::size_t I = 0;
  for (;;) {
    const std::size_t J = Name.find('.', I);
    const String Part = Name.substr(I, J == String::npos ? String::npos : J - I);
    // A part can arrive with its quotes because the parser keeps dbo."Orders" as one symbol. That
    // name becomes "dbo"."Orders"; quoting the second part again would double its inner quotes and
    // change the name.
    const bool Quoted = Part.size() >= 2 && Part.front() == '"' && Part.back() == '"';
    R += Quoted ? Part : DoubleQuoted(Part);
    if (J == String::npos) return R;
    R += ".";
    I = J + 1;
  }
}

// The result follows the order of the list, not the order in which the items were clicked, so the
// generated fields keep the list's order.
std::vector<String> SelectedItems(TListBox* List) {
  std::vector<String> R;
  for (Integer I = 0; I < List->Count(); ++I)
    if (List->Selected(I)) R.push_back(List->Items()->Strings(I));
  return R;
}

void SelectAllItems(TListBox* List, bool Value) {
  for (Integer I = 0; I < List->Count(); ++I) List->SetSelected(I, Value);
}

// Selects the entries that Names holds; none found selects all.
void SelectNamed(TListBox* List, TStrings* Names) {
  bool Any = false;
  for (Integer I = 0; I < List->Count(); ++I) {
    const bool S = Names->IndexOf(List->Items()->Strings(I)) >= 0;
    List->SetSelected(I, S);
    Any = Any || S;
  }
  if (!Any) SelectAllItems(List, true);
  if (List->Count() > 0) {
    List->SetItemIndex(0);
    List->SetTopIndex(0);
  }
}

// The lines "  (a, b, c)" with lines longer than 70 characters broken after
// a field, the next led by three spaces.
void AddFieldList(TStrings* Lines, const std::vector<String>& Items) {
  String Line = "  (";
  for (std::size_t I = 0; I < Items.size(); ++I) {
    Line += Items[I];
    if (I + 1 == Items.size()) break;
    Line += ", ";
    // The length includes the indent and the comma just added. With names of 10 characters a line
    // starts at 3 and grows by 12 for each, so it reaches 75 and breaks after the sixth. The last
    // field leaves the loop before this test, so no comma or empty line comes before the closing
    // parenthesis.
    if (Line.size() > 70) {
      Lines->Add(Line);
      Line = "   ";
    }
  }
  Lines->Add(Line + ")");
}

// Runs F under the hourglass cursor.
template <class F>
void WithHourGlass(F Action) {
  const TCursor Old = Screen()->Cursor();
  Screen()->SetCursor(crHourGlass);
  // The guard puts the old cursor back even when Action throws, for example when reading from the
  // database fails.
  TScopeGuard Restore([&] { Screen()->SetCursor(Old); });
  Action();
}

void AddSelectMenu(TListBox* List, TComponent* Owner, TNotifyEvent Changed) {
  auto* Menu = new TPopupMenu(Owner);
  for (const bool All : {true, false}) {
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption(All ? "&Select All" : "&Clear All");
    // List, All and Changed are captured by value because the handler runs long after this
    // function has returned. Calling Changed makes the menu count as a change of settings, like a
    // click in the list.
    Item->SetOnClick([List, All, Changed](TObject* Sender) {
      SelectAllItems(List, All);
      Changed(Sender);
    });
    Menu->Items()->Add(Item);
  }
  List->SetPopupMenu(Menu);
}

}  // namespace

TUpdateSQLEditFormVx::TUpdateSQLEditFormVx(TComponent* AOwner)
    : TForm(AOwner, 0), FSelectTables(std::make_unique<TStringList>()) {
  BuildLayout();
}

TUpdateSQLEditFormVx::~TUpdateSQLEditFormVx() = default;

void TUpdateSQLEditFormVx::BuildLayout() {
  SetCaption("Update SQL");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(582);
  SetClientHeight(426);
  auto* Ok = AddButton(this, "OkButton", "&OK", 310, 392, 85);
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  auto* Cancel = AddButton(this, "CancelButton", "Cancel", 400, 392, 85);
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  // The platform has no help system: the button is there and does nothing.
  AddButton(this, "HelpButton", "&Help", 490, 392, 85);
  FPages = AddPart<TPageControl>(this, "PageControl", 8, 8, 566, 376);
  auto* Options = new TTabSheet(this);
  Options->SetName("TabOptions");
  Options->SetCaption("Options");
  Options->SetPageControl(FPages);
  auto* SQLTab = new TTabSheet(this);
  SQLTab->SetName("TabSQL");
  SQLTab->SetCaption("SQL");
  SQLTab->SetPageControl(FPages);

  auto* Group = AddPart<TGroupBox>(Options, "GenerateGroup", 4, 4, 550, 336);
  Group->SetCaption(" SQL Generation ");
  const TNotifyEvent Changed = [this](TObject*) { SettingsChangedNow(); };
  AddLabel(Group, "TableNameLabel", "Table &Name:", 8, 16);
  FUpdateTableName = AddPart<TComboBox>(Group, "UpdateTableName", 8, 34, 140, 24);
  FUpdateTableName->SetOnChange(Changed);
  FUpdateTableName->SetOnClick([this](TObject*) {
    // Choices made in code before the form is shown are ignored here, so setting up the dialog
    // does not count as a change. SetDefaultSelections has to run before SettingsChangedNow, which
    // clears the flag it depends on.
    if (Visible()) WithHourGlass([this] {
        GetTableFieldNames();
        SetDefaultSelections();
        SettingsChangedNow();
      });
  });
  AddLabel(Group, "IncrementFieldLabel", "Increment field:", 8, 62);
  FIncrementField = AddPart<TComboBox>(Group, "cbIncrementField", 8, 80, 140, 24);
  FIncrementObjectLabel = AddLabel(Group, "IncrementObjectLabel", "Increment object:", 8, 108);
  FIncrementObject = AddPart<TComboBox>(Group, "cbIncrementObject", 8, 126, 140, 24);
  FGetTableFields = AddButton(Group, "GetTableFieldsButton", "Get &Table Fields", 8, 158, 140);
  FGetTableFields->SetOnClick([this](TObject*) {
    WithHourGlass([this] {
      GetTableFieldNames();
      SetDefaultSelections();
      SettingsChangedNow();
    });
  });
  FDatasetDefaultsButton = AddButton(Group, "DatasetDefaultsButton", "&Dataset Defaults", 8, 188, 140);
  FDatasetDefaultsButton->SetEnabled(false);
  FDatasetDefaultsButton->SetOnClick([this](TObject*) { DatasetDefaults(); });
  FPrimaryKeys = AddButton(Group, "PrimaryKeysButton", "Select &Primary Keys", 8, 218, 140);
  FPrimaryKeys->SetOnClick([this](TObject*) {
    WithHourGlass([this] { SelectPrimaryKeyFields(); });
    SettingsChangedNow();
  });
  FGenerate = AddButton(Group, "GenerateButton", "&Generate update commands", 8, 248, 140);
  // When GenerateSQL throws because nothing is selected, FSettingsChanged keeps its value, so
  // closing with OK still asks about changes that were not generated.
  FGenerate->SetOnClick([this](TObject*) {
    GenerateSQL();
    FSettingsChanged = false;
  });
  FQuoteFields = AddPart<TCheckBox>(Group, "QuoteFields", 8, 280, 140, 20);
  FQuoteFields->SetCaption("&Quote Field Names");
  FQuoteFields->SetOnClick(Changed);
  AddLabel(Group, "KeyFieldsLabel", "&Key Fields:", 160, 16);
  FKeyFieldList = AddPart<TListBox>(Group, "KeyFieldList", 160, 34, 120, 290);
  AddLabel(Group, "UpdateFieldsLabel", "Update &Fields:", 290, 16);
  FUpdateFieldList = AddPart<TListBox>(Group, "UpdateFieldList", 290, 34, 120, 290);
  for (TListBox* L : {FKeyFieldList, FUpdateFieldList}) {
    L->SetMultiSelect(true);
    L->SetOnClick(Changed);
    AddSelectMenu(L, this, Changed);
  }
  // Each entry holds the address of a member pointer, so the loop both creates the box and stores
  // it in its member. The order sets the position and the name: the insert box becomes BuildCheck1
  // at 34, the table name box BuildCheck8 at 34 + 7 * 24 = 202. Moving an entry renames the boxes
  // after it.
  const std::pair<TCheckBox**, const char*> Builds[] = {
      {&FBuildInsert, "Build insert SQL"},          {&FBuildUpdate, "Build update SQL"},
      {&FBuildDelete, "Build delete SQL"},          {&FBuildGetRec, "Build getrec SQL"},
      {&FBuildSpecParams, "Build SpecParams"},      {&FBuildUpdateFields, "Build updating fields list"},
      {&FBuildKeyFields, "Build key fields list"}, {&FBuildTableName, "Build table name"}};
  Integer Top = 34;
  Integer N = 0;
  // OnClick is attached after the box is checked, so BuildCheckClicked cannot run from here while
  // the tab members it uses are still null.
  for (auto [Box, Caption] : Builds) {
    *Box = AddPart<TCheckBox>(Group, "BuildCheck" + IntToStr(++N), 420, Top, 128, 20);
    (*Box)->SetCaption(Caption);
    (*Box)->SetChecked(true);
    (*Box)->SetOnClick([this](TObject*) { BuildCheckClicked(); });
    Top += 24;
  }

  FSQLPages = AddPart<TPageControl>(SQLTab, "SQLPages", 4, 4, 550, 336);
  auto AddTab = [this](const char* Name, const char* Caption) {
    auto* T = new TTabSheet(this);
    T->SetName(Name);
    T->SetCaption(Caption);
    T->SetPageControl(FSQLPages);
    return T;
  };
  auto AddMemo = [](TTabSheet* Tab, const char* Name) {
    auto* M = AddPart<TMemo>(Tab, Name, 0, 0, 540, 300);
    M->SetScrollBars(ssBoth);
    // A wrapped line would come back as two lines of SQL.
    M->SetWordWrap(false);
    return M;
  };
  FInsertTab = AddTab("TabInsert", "Insert");
  FMemoInsert = AddMemo(FInsertTab, "MemoInsert");
  FModifyTab = AddTab("TabModify", "Modify");
  FMemoModify = AddMemo(FModifyTab, "MemoModify");
  FMemoModify->SetOnKeyDown([this](TObject*, Word& Key, TShiftState Shift) {
    if (Key == VK_RETURN && Shift.Contains(ssCtrl)) SetModalResult(mrCancel);
  });
  FDeleteTab = AddTab("TabDelete", "Delete");
  FMemoDelete = AddMemo(FDeleteTab, "MemoDelete");
  FGetRecTab = AddTab("TabGetrec", "Getrec");
  FMemoGetRec = AddMemo(FGetRecTab, "MemoGetRec");
  FOtherTab = AddTab("TabOther", "Other");
  AddLabel(FOtherTab, "SpecParamsLabel", "SpecParams", 4, 4);
  FSpecParams = AddPart<TMemo>(FOtherTab, "mSpecParams", 4, 22, 260, 120);
  FSpecParams->SetWordWrap(false);
  AddButton(FOtherTab, "LoadListButton", "Load list", 180, 146, 84);
  AddLabel(FOtherTab, "UpdateTableLabel", "Update table", 280, 4);
  FTableNameEdit = AddPart<TEdit>(FOtherTab, "dbeTableName", 280, 22, 250, 24);
  AddLabel(FOtherTab, "KeyFieldsMemoLabel", "Key fields", 280, 52);
  FMemoKeyFields = AddPart<TMemo>(FOtherTab, "MemoKeyFields", 280, 70, 120, 220);
  AddLabel(FOtherTab, "UpdateFieldsMemoLabel", "Update fields", 410, 52);
  FMemoUpdateFields = AddPart<TMemo>(FOtherTab, "MemoUpdateFields", 410, 70, 120, 220);
  SetOnCloseQuery([this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); });
}

// Null when there is no driver or its design database is of another class. Callers test for null,
// except GenerateSQLViaDBService, which relies on the test in GenerateSQL.
TDesignDataBaseVx* TUpdateSQLEditFormVx::DesignDataBase() const {
  return DataDriver ? dynamic_cast<TDesignDataBaseVx*>(DataDriver->GetDesignDataBase()) : nullptr;
}

bool TUpdateSQLEditFormVx::Edit() {
  TDesignDataBaseVx* DDB = DesignDataBase();
  // The increment object box is usable only when the design database offers a list of such
  // objects.
  const bool Increments = DDB && DDB->GetIncrementObjectsList();
  FIncrementObject->SetEnabled(Increments);
  FIncrementObjectLabel->Font()->SetColor(Increments ? clWindowText : clGrayText);
  const String OwnerName = DataDriver->Owner() ? DataDriver->Owner()->Name() : String();
  SetCaption(OwnerName + "." + DataDriver->Name() + " ()");
  FMemoModify->Lines()->Assign(DataDriver->UpdateSQL());
  FMemoInsert->Lines()->Assign(DataDriver->InsertSQL());
  FMemoDelete->Lines()->Assign(DataDriver->DeleteSQL());
  FMemoGetRec->Lines()->Assign(DataDriver->GetrecSQL());
  FSpecParams->Lines()->Assign(DataDriver->SpecParams());
  TDynaSQLParamsVx* Dyna = DataDriver->DynaSQLParams();
  CommaTextToLines(Dyna->UpdateFields(), FMemoUpdateFields->Lines());
  CommaTextToLines(Dyna->KeyFields(), FMemoKeyFields->Lines());
  FTableNameEdit->SetText(Dyna->UpdateTable());
  // The three boxes for the dynamic-SQL lists start checked only if the driver has dynamic options
  // set; the other boxes keep the checked state from BuildLayout.
  const bool Dynamic = !Dyna->Options().Empty();
  FBuildUpdateFields->SetChecked(Dynamic);
  FBuildKeyFields->SetChecked(Dynamic);
  FBuildTableName->SetChecked(Dynamic);
  // The table box must be filled before InitGenerateOptions, which looks up the update text's
  // table in it, and the Modify memo must be loaded by then because that text is read from it.
  InitUpdateTableNames();
  WithHourGlass([this] { InitGenerateOptions(); });
  FPages->SetActivePageIndex(0);
  // The driver is not touched before this point, so leaving with anything but OK keeps its texts
  // as they were.
  if (ShowModal() != mrOk) return false;
  DataDriver->SetUpdateSQL(FMemoModify->Lines());
  DataDriver->SetInsertSQL(FMemoInsert->Lines());
  DataDriver->SetDeleteSQL(FMemoDelete->Lines());
  DataDriver->SetGetrecSQL(FMemoGetRec->Lines());
  DataDriver->SetSpecParams(FSpecParams->Lines());
  Dyna->SetUpdateFields(LinesToCommaText(FMemoUpdateFields->Lines()));
  Dyna->SetKeyFields(LinesToCommaText(FMemoKeyFields->Lines()));
  Dyna->SetUpdateTable(FTableNameEdit->Text());
  return true;
}

void TUpdateSQLEditFormVx::InitUpdateTableNames() {
  TSQLParser Parser(DataDriver->SelectSQL()->Text());
  // FSelectTables keeps the quoted marks that QuotedTableName needs later; the combo box receives
  // only the names.
  Parser.GetSelectTableNames(FSelectTables.get());
  FUpdateTableName->Items()->Clear();
  for (Integer I = 0; I < FSelectTables->Count(); ++I) FUpdateTableName->Items()->Add(FSelectTables->Strings(I));
  if (FUpdateTableName->Items()->Count() > 0) FUpdateTableName->SetItemIndex(0);
}

void TUpdateSQLEditFormVx::InitGenerateOptions() {
  auto FromTable = [this] {
    if (FUpdateTableName->Items()->Count() < 2)
      FDatasetDefaults = true;
    else
      GetTableFieldNames();
    SetDefaultSelections();
  };
  if (FMemoModify->Lines()->Count() == 0) {
    FromTable();
  } else {
    TSQLParser Parser(FMemoModify->Lines()->Text());
    String TableName;
    Parser.GetUpdateTableName(TableName);
    Integer Index = -1;
    for (Integer I = 0; I < FUpdateTableName->Items()->Count(); ++I)
      if (SameText(FUpdateTableName->Items()->Strings(I), TableName)) Index = I;
    if (Index >= 0) {
      FUpdateTableName->SetItemIndex(Index);
      TStringList Fields;
      Parser.GetUpdateFields(&Fields);
      SelectNamed(FUpdateFieldList, &Fields);
      Parser.GetWhereFields(&Fields);
      SelectNamed(FKeyFieldList, &Fields);
    } else {
      FromTable();
      // The update text's table becomes one of the choices although the select does not name it.
      // It is missing from FSelectTables, so QuotedTableName treats it as a name written without
      // quotes.
      if (!TableName.empty()) FUpdateTableName->Items()->Add(TableName);
    }
  }
  UpdateButtonStates();
}

void TUpdateSQLEditFormVx::FillFieldTable(TDataSet* Table) {
  // Without a design database the table stays empty, and so do the field lists filled from it.
  if (TDesignDataBaseVx* DDB = DesignDataBase()) DDB->GetFieldList(FUpdateTableName->Text(), Table);
}

namespace {

// The table GetFieldList fills: "FieldName", "InKey", "FieldSize".
std::unique_ptr<TMemTableVx> MakeFieldTable() {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("FieldName", ftString, 100);
  T->FieldDefs()->Add("InKey", ftBoolean);
  T->FieldDefs()->Add("FieldSize", ftInteger);
  T->CreateDataSet();
  return T;
}

}  // namespace

void TUpdateSQLEditFormVx::GetTableFieldNames() {
  auto Table = MakeFieldTable();
  // The fields are fetched before the lists are cleared, so an exception while fetching leaves the
  // old lists in place.
  FillFieldTable(Table.get());
  for (TStrings* L : {FKeyFieldList->Items(), FUpdateFieldList->Items(), FIncrementField->Items()}) L->Clear();
  for (Table->First(); !Table->Eof(); Table->Next()) {
    const String Name = Table->FieldByName("FieldName")->AsString();
    for (TStrings* L : {FKeyFieldList->Items(), FUpdateFieldList->Items(), FIncrementField->Items()}) L->Add(Name);
  }
  FIncrementObject->Items()->Clear();
  if (TDesignDataBaseVx* DDB = DesignDataBase())
    if (TStrings* Objects = DDB->GetIncrementObjectsList()) FIncrementObject->Items()->Assign(Objects);
}

void TUpdateSQLEditFormVx::SelectPrimaryKeyFields() {
  auto Table = MakeFieldTable();
  FillFieldTable(Table.get());
  for (Table->First(); !Table->Eof(); Table->Next()) {
    // Key fields are added to the current selection; nothing is deselected. A key field that is
    // not in the list is passed over.
    if (!Table->FieldByName("InKey")->AsBoolean()) continue;
    const Integer I = FKeyFieldList->Items()->IndexOf(Table->FieldByName("FieldName")->AsString());
    if (I >= 0) FKeyFieldList->SetSelected(I, true);
  }
}

void TUpdateSQLEditFormVx::SetDefaultSelections() {
  // Acts only while FDatasetDefaults is set. SettingsChangedNow clears the flag, so refilling the
  // lists after a change by the user does not select everything.
  if (!FDatasetDefaults) return;
  SelectAllItems(FKeyFieldList, true);
  SelectAllItems(FUpdateFieldList, true);
}

void TUpdateSQLEditFormVx::DatasetDefaults() {
  if (FUpdateTableName->Items()->Count() > 0) FUpdateTableName->SetItemIndex(0);
  FDatasetDefaults = true;
  SetDefaultSelections();
  if (FKeyFieldList->CanFocus()) FKeyFieldList->SetFocus();
  UpdateButtonStates();
}

void TUpdateSQLEditFormVx::SettingsChangedNow() {
  FSettingsChanged = true;
  FDatasetDefaults = false;
  UpdateButtonStates();
}

void TUpdateSQLEditFormVx::UpdateButtonStates() {
  const bool HasTable = !FUpdateTableName->Text().empty();
  FGetTableFields->SetEnabled(HasTable);
  FPrimaryKeys->SetEnabled(HasTable && FKeyFieldList->Count() > 0);
  // Counts the entries, not the selected ones, so the button can be enabled with nothing selected;
  // GenerateSQL makes that check itself.
  FGenerate->SetEnabled(HasTable && FKeyFieldList->Count() > 0 && FUpdateFieldList->Count() > 0);
}

// Hides or shows tabs only. The text in a hidden memo is kept, and Edit still writes it to the
// driver after OK.
void TUpdateSQLEditFormVx::BuildCheckClicked() {
  FInsertTab->SetTabVisible(FBuildInsert->Checked());
  FModifyTab->SetTabVisible(FBuildUpdate->Checked());
  FDeleteTab->SetTabVisible(FBuildDelete->Checked());
  FGetRecTab->SetTabVisible(FBuildGetRec->Checked());
  FOtherTab->SetTabVisible(FBuildSpecParams->Checked() || FBuildUpdateFields->Checked() ||
                           FBuildKeyFields->Checked() || FBuildTableName->Checked());
}

String TUpdateSQLEditFormVx::QuotedTableName() const {
  const String Name = FUpdateTableName->Text();
  const Integer Index = FUpdateTableName->Items()->IndexOf(Name);
  const Integer SelectIndex = Index >= 0 ? FSelectTables->IndexOf(Name) : -1;
  // A name quoted in the select text is one identifier, dots and all; an
  // unquoted dotted name is a path whose parts are quoted one by one.
  if (SelectIndex >= 0 && SQLTableNameQuoted(FSelectTables.get(), SelectIndex)) return DoubleQuoted(Name);
  if (Name.find('.') != String::npos) return QuoteDottedParts(Name);
  return Name;
}

void TUpdateSQLEditFormVx::GenerateSQL() {
  if (SelectedItems(FKeyFieldList).empty() || SelectedItems(FUpdateFieldList).empty())
    throw Exception(SSQLGenSelectText);
  const String TableName = QuotedTableName();
  TDesignDataBaseVx* DDB = DesignDataBase();
  // A database service knows its server's syntax, so it takes precedence over the general rules of
  // GenerateOwnSQL.
  if (DDB && DDB->GetCustomDBService())
    GenerateSQLViaDBService(TableName);
  else
    GenerateOwnSQL(TableName);
  FPages->SelectNextPage(true);
}

// The prepared table name is not used: the service receives the plain text of the table box. The
// design database and its service must exist, which GenerateSQL has checked before calling.
void TUpdateSQLEditFormVx::GenerateSQLViaDBService(const String&) {
  TCustomDBService* Service = DesignDataBase()->GetCustomDBService();
  TDesignUpdateParamsVx Params;
  Params.TableName = FUpdateTableName->Text();
  Params.IncremenField = FIncrementField->Text();
  Params.IncremenObject = FIncrementObject->Text();
  for (const String& K : SelectedItems(FKeyFieldList)) Params.KeyFields()->Add(K);
  for (const String& F : SelectedItems(FUpdateFieldList)) Params.UpdateFields()->Add(F);
  Params.SetSelectSQL(DataDriver->SelectSQL());
  TDesignUpdateInfoVx Info;
  // When the service reports false, the memos and the table name box keep their contents.
  if (!Service->GetUpdateSQLCommand(&Params, &Info)) return;
  if (FBuildInsert->Checked()) FMemoInsert->Lines()->Assign(Info.InsertSQL());
  if (FBuildUpdate->Checked()) FMemoModify->Lines()->Assign(Info.UpdateSQL());
  if (FBuildDelete->Checked()) FMemoDelete->Lines()->Assign(Info.DeleteSQL());
  if (FBuildGetRec->Checked()) {
    // The service leaves the get-record text empty for a select with
    // clauses of its own; the driver's text stays then.
    if (TSQLParser(DataDriver->SelectSQL()->Text()).HasOwnSelectClause())
      MessageDlg(SGetRecNotGeneratedText, mtInformation, TMsgDlgButtons{mbOK}, 0);
    else
      FMemoGetRec->Lines()->Assign(Info.GetRecSQL());
  }
  if (FBuildSpecParams->Checked()) FSpecParams->Lines()->Assign(Info.SpecParams());
  if (FBuildUpdateFields->Checked()) FMemoUpdateFields->Lines()->Assign(Info.UpdateFields());
  if (FBuildKeyFields->Checked()) FMemoKeyFields->Lines()->Assign(Info.KeyFields());
  if (FBuildTableName->Checked()) FTableNameEdit->SetText(Info.TableName);
}

void TUpdateSQLEditFormVx::GenerateOwnSQL(const String& TableName) {
  const String Q = FQuoteFields->Checked() ? "\"" : "";
  // The table prefix is used only together with quoting. For table Orders and field ID this gives
  // Orders."ID" with the box checked and just ID without it.
  const String R = Q.empty() ? String() : TableName + ".";
  const std::vector<String> Keys = SelectedItems(FKeyFieldList);
  const std::vector<String> Fields = SelectedItems(FUpdateFieldList);
  // The OLD_ prefix keeps the key's previous value apart from the new one, since an update can set
  // a field it also searches by: "ID = :ID" under set, "ID = :OLD_ID" under where. Each line but
  // the last ends in "and", so keys ID and N give "ID = :OLD_ID and" followed by "N = :OLD_N".
  auto AddWhere = [&](TStrings* Lines) {
    Lines->Add("where");
    for (std::size_t I = 0; I < Keys.size(); ++I)
      Lines->Add("  " + R + Q + Keys[I] + Q + " = :" + Q + "OLD_" + Keys[I] + Q + (I + 1 < Keys.size() ? " and" : ""));
  };
  if (FBuildInsert->Checked()) {
    TStrings* L = FMemoInsert->Lines();
    L->Clear();
    L->Add("insert into " + TableName);
    std::vector<String> Columns, Values;
    for (const String& F : Fields) {
      Columns.push_back(R + Q + F + Q);
      Values.push_back(":" + Q + F + Q);
    }
    AddFieldList(L, Columns);
    L->Add("values");
    AddFieldList(L, Values);
  }
  if (FBuildUpdate->Checked()) {
    TStrings* L = FMemoModify->Lines();
    L->Clear();
    L->Add("update " + TableName);
    L->Add("set");
    for (std::size_t I = 0; I < Fields.size(); ++I)
      L->Add("  " + R + Q + Fields[I] + Q + " = :" + Q + Fields[I] + Q + (I + 1 < Fields.size() ? "," : ""));
    AddWhere(L);
  }
  if (FBuildDelete->Checked()) {
    TStrings* L = FMemoDelete->Lines();
    L->Clear();
    L->Add("delete from " + TableName);
    AddWhere(L);
  }
  if (FBuildGetRec->Checked()) {
    // Key lines appended to a select that has a where clause (or grouping,
    // ordering, a union) of its own would not be SQL: the old text stays.
    TSQLParser Parser(DataDriver->SelectSQL()->Text());
    if (Parser.HasOwnSelectClause()) {
      MessageDlg(SGetRecNotGeneratedText, mtInformation, TMsgDlgButtons{mbOK}, 0);
    } else {
      TStrings* L = FMemoGetRec->Lines();
      // The memo starts again from the select text on each run, so repeated generation does not
      // pile up where clauses.
      L->Assign(DataDriver->SelectSQL());
      L->Add("where");
      for (std::size_t I = 0; I < Keys.size(); ++I)
        L->Add("  " + Keys[I] + " = :OLD_" + Keys[I] + (I + 1 < Keys.size() ? " and" : ""));
    }
  }
  if (FBuildUpdateFields->Checked()) {
    FMemoUpdateFields->Lines()->Clear();
    // These lists hold the plain field names, without the quotes and prefixes used in the
    // commands.
    for (const String& F : Fields) FMemoUpdateFields->Lines()->Add(F);
  }
  if (FBuildKeyFields->Checked()) {
    FMemoKeyFields->Lines()->Clear();
    for (const String& K : Keys) FMemoKeyFields->Lines()->Add(K);
  }
  if (FBuildTableName->Checked()) FTableNameEdit->SetText(FUpdateTableName->Text());
}

void TUpdateSQLEditFormVx::FormCloseQuery(TObject*, bool& CanClose) {
  // The question comes only when closing with OK after a change; cancelling discards the texts
  // anyway. The early return leaves CanClose as the caller set it.
  if (ModalResult() != mrOk || !FSettingsChanged) return;
  // Only Yes closes the dialog; No and Cancel both return to it, so the commands can still be
  // generated.
  CanClose = MessageDlg(SSQLNotGeneratedText, mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0) == mrYes;
}

bool EditDataDriverUpdateSQL(TCustomSQLDataDriverVx* DataDriver) {
  // The form has no owner, so the unique_ptr alone destroys it, also when Edit throws. The driver
  // is only pointed to and stays with the caller.
  auto Form = std::make_unique<TUpdateSQLEditFormVx>(nullptr);
  Form->DataDriver = DataDriver;
  return Form->Edit();
}

}  // namespace vx
