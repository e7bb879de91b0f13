// The base DB service: SQL classes from the template file, node tables and
// templates, the object tree, drop menus and the base update-SQL generation.

#include "design/DBServicesVx.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "design/DesignerHost.h"
#include "design/UpdateSQLEditVx.h"
#include "memtable/MemTableDataVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Messages.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Turns a database's catalogue into a tree of nodes, and a table's key and update fields into its
// update statements. SQL texts come from sections of the template file and are kept under class
// names; templates say which class, memory table, fields and filter make the nodes of a level.
// CreateRootNodes starts with the first template and CreateNodes goes on below a node, both using
// FillNode to pick the next template from the row. Nodes share memory tables, so a node's filter
// is set again before its rows are used. GetUpdateSQLCommand runs the SQL generators in turn,
// apart from the tree.
VX_IMPLEMENT_CLASS(TSQLTreeDragObjectEx)
VX_IMPLEMENT_CLASS(TSQLTreeNode)
VX_IMPLEMENT_CLASS(TSQLTreeNodeTemplate)
VX_IMPLEMENT_CLASS(TDesignUpdateParamsVx)
VX_IMPLEMENT_CLASS(TDesignUpdateInfoVx)
VX_IMPLEMENT_CLASS(TCustomDBService)

namespace {

const char* const CRLF = "\r\n";
// Serves as a mark and as a name: a row with this TEMPLATE_NAME becomes a node that shows its own
// fields as a list, and the memory table for such lists is kept under the same name.
const char* const RecordAsListName = "_RecordAsList";

// ---------------------------------------------------------------------------
// The template file

String& DefaultPathOverride() {
  // Made on the first call, so it is ready even for code that runs while other statics are still
  // being set up. An empty path means no override.
  static String Path;
  return Path;
}

// The template file as last found (the registry's value replaces it).
String& KnownSqlTextPath() {
  static String Path;
  return Path;
}

// The folder of the shared object holding this code.
String LibraryFolder() {
  // Asks the loader which file holds this very function. The result is empty when the loader does
  // not know or the path has no folder part.
  Dl_info Info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &Info) == 0 || !Info.dli_fname) return String();
  return std::filesystem::path(Info.dli_fname).parent_path().string();
}

// The key of the library's IDE settings: the host's base key and VexorRegKey.
String SettingsKey() {
  // Without a running host a fixed base key takes its place, so the settings can still be read and
  // written.
  const TDesignerHost* Host = TDesignerHost::Running();
  const String Base = Host ? Host->BaseRegKey() : String("Software\\Vexor\\DesignerHost");
  return Base + "\\" + VexorRegKey;
}

// The lines of a section, each with CR LF; empty when the name is not there.
String SectionOf(const String& FileText, const String& SectionName) {
  // Starts after the line that is exactly # and the name, letter case and blanks included, and
  // ends at the next line beginning with #. With the lines #A, x, #B, asking for A gives x and CR
  // LF. Of two sections with one name the first is returned.
  std::istringstream In(FileText);
  String Line, Text;
  bool Inside = false;
  const String Header = "#" + SectionName;
  while (std::getline(In, Line)) {
    // getline cuts at the line feed, so the CR of a CR LF file has to go before the line is
    // compared with the header.
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (Inside) {
      if (!Line.empty() && Line[0] == '#') return Text;
      Text += Line + CRLF;
    } else if (Line == Header) {
      Inside = true;
    }
  }
  // Reached when the section is the last in the file, or when it was not found and Text is still
  // empty.
  return Text;
}

// With the prefix ":" the fields ID and NAME become the parameters :ID and :NAME.
std::vector<String> ListOf(TStrings* Fields, const String& Prefix) {
  std::vector<String> Out;
  for (Integer I = 0; I < Fields->Count(); ++I) Out.push_back(Prefix + Fields->Strings(I));
  return Out;
}

// The key lines "  K = :OLD_K", " and" after all but the last.
void AddKeyLines(TStrings* KeyFields, TStrings* SQL) {
  for (Integer I = 0; I < KeyFields->Count(); ++I) {
    const String K = KeyFields->Strings(I);
    // The OLD_ parameter stands for the value before the edit, so an update that changes the key
    // itself still finds its row.
    String Line = "  " + K + " = :OLD_" + K;
    if (I + 1 < KeyFields->Count()) Line += " and";
    SQL->Add(Line);
  }
}

}  // namespace

// Tries the path set by SetDefaultSqlTextFilePath, then the file beside the library, then a path
// built in at compile time. The result may name a file that does not exist; CheckSqlTextFile tests
// that and shows the path to the user.
String DefaultSqlTextFilePath() {
  if (!DefaultPathOverride().empty()) return DefaultPathOverride();
  const String Beside = LibraryFolder();
  if (!Beside.empty() && std::filesystem::exists(std::filesystem::path(Beside) / "sql_text.sql"))
    return (std::filesystem::path(Beside) / "sql_text.sql").string();
#ifdef VEXOR_DESIGN_SQL_TEXT
  return VEXOR_DESIGN_SQL_TEXT;
#else
  return (std::filesystem::path(Beside) / "sql_text.sql").string();
#endif
}

// Clearing the known path makes the next CheckSqlTextFile work it out again. A sql_text value in
// the registry still goes before the path set here.
void SetDefaultSqlTextFilePath(const String& Path) {
  DefaultPathOverride() = Path;
  KnownSqlTextPath().clear();
}

namespace {
// Text with its "--" and "/* */" comments blanked; quoted text kept as it is.
String WithoutComments(const String& Text) {
  String Out;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    const char Next = I + 1 < Text.size() ? Text[I + 1] : '\0';
    // A doubled quote needs no case of its own: 'it''s' is taken as two quoted pieces side by
    // side. A quote that is not closed takes the rest of the text.
    if (C == '\'' || C == '"') {
      const std::size_t End = Text.find(C, I + 1);
      const std::size_t Stop = End == String::npos ? Text.size() : End + 1;
      Out += Text.substr(I, Stop - I);
      I = Stop - 1;
    } else if (C == '-' && Next == '-') {
      const std::size_t End = Text.find('\n', I);
      // Stops just before the line feed, which the next turn copies, so the text after a line
      // comment stays on its own line.
      I = End == String::npos ? Text.size() : End - 1;
      Out += ' ';
    } else if (C == '/' && Next == '*') {
      const std::size_t End = Text.find("*/", I + 2);
      I = End == String::npos ? Text.size() : End + 1;
      Out += ' ';
    } else {
      Out += C;
    }
  }
  return Out;
}
}  // namespace

// Comments go first, so that a where or an order by inside one does not count as a clause of the
// select. GenGetRecSQL relies on the answer before it adds its own where.
bool SelectTextHasOwnClauses(TStrings* SelectSQL) {
  return TSQLParser(WithoutComments(SelectSQL->Text())).HasOwnSelectClause();
}

// Puts the record's values in place of the %[field] marks. Quotes are doubled because the filters
// set the marks between quotes: with the name O'NEIL, [tabid] = '%[name]' becomes [tabid] =
// 'O''NEIL'. A mark that matches no data field stays in the text.
String ExpandNodeFilterMacros(TDataSet* Record, const String& Filter) {
  String Out = Filter;
  for (Integer I = 0; I < Record->Fields()->Count(); ++I) {
    TField* F = Record->Fields()->Fields(I);
    if (F->FieldKind() != fkData) continue;
    Out = ReplaceText(Out, "%[" + F->FieldName() + "]", ReplaceStr(F->AsString(), "'", "''"));
  }
  return Out;
}

// ===========================================================================
// TSQLTreeNode

TSQLTreeNode::TSQLTreeNode() = default;
TSQLTreeNode::~TSQLTreeNode() = default;

// Nodes keep the order of these calls, which later is also the order of the columns in a generated
// select.
void TSQLTreeNode::AddChild(TSQLTreeNode* Node) {
  Node->FParent = this;
  FNodes.emplace_back(Node);
}

// Gives either the shared table filtered to this node's children or, in record mode, a table of
// names and values made from the node's own record. Both forms set up a shared table anew, so a
// pointer got for one node shows another node's rows once that node has asked for the same table.
TMemTableVx* TSQLTreeNode::GetTable() {
  if (!FTable) return nullptr;
  if (!FParentRecordToTableMode) {
    FTable->SetFilter(FTableFilter);
    FTable->First();
    return FTable;
  }
  // EmptyTable and Append below need an open table with these two fields. It is built on first use
  // and then kept, and later calls just replace its rows.
  if (FTable->FieldDefs()->Count() == 0 || !FTable->Active()) {
    FTable->Close();
    FTable->FieldDefs()->Clear();
    FTable->FieldDefs()->Add("Name", ftString, 100);
    FTable->FieldDefs()->Add("Value", ftString, 100);
    FTable->CreateDataSet();
  }
  FTable->SetFilter(String());
  FTable->EmptyTable();
  // The values come from the node's record and not from the current row of the table it belongs
  // to, so that table's cursor does not move. Without a record the list stays empty.
  if (FMemRec) {
    TMTDataStructVx* Struct = FMemRec->DataStruct();
    for (Integer I = 0; Struct && I < Struct->Count(); ++I) {
      FTable->Append();
      FTable->FieldByName("Name")->SetAsString(Struct->DataFields(I)->GetFieldName());
      FTable->FieldByName("Value")->SetAsString(VarToStr(FMemRec->GetDataValue(I, dvvCurValueVx)));
      FTable->Post();
    }
  }
  FTable->First();
  return FTable;
}

// ===========================================================================
// TSQLTreeNodeTemplate

TSQLTreeNodeTemplate::TSQLTreeNodeTemplate(TCustomDBService* ANodeManager, const String& AName)
    : FName(AName), FNodeManager(ANodeManager) {
  // Binds a method of this template as an event. The event holds this, so the template must stay
  // alive and at its address as long as the entries can be called.
  auto Text = [this](String (TSQLTreeNodeTemplate::*F)(TObject*)) -> TGetTextEvent {
    return [this, F](TObject* Sender) { return (this->*F)(Sender); };
  };
  // In each entry the third member gives the line shown in the menu and the fourth the text for
  // the memo. The first three entries use one text for both. The last shows a short form in the
  // menu and lists the real columns when it is chosen.
  FTableNodeDropMenuParams = {
      {String(), nullptr, Text(&TSQLTreeNodeTemplate::DropMenuNodeText), Text(&TSQLTreeNodeTemplate::DropMenuNodeText)},
      {String(), nullptr, Text(&TSQLTreeNodeTemplate::DropMenuNlCommaNodeText),
       Text(&TSQLTreeNodeTemplate::DropMenuNlCommaNodeText)},
      {String(), nullptr, Text(&TSQLTreeNodeTemplate::DropMenuSelectAstFromName),
       Text(&TSQLTreeNodeTemplate::DropMenuSelectAstFromName)},
      {String(), nullptr, Text(&TSQLTreeNodeTemplate::DropMenuSelectAllFieldsFromName),
       Text(&TSQLTreeNodeTemplate::DropDataSelectAllFieldsFromName)},
  };
  // The service's list owns the template from here on, so a template made with a service has to
  // come from new and must not be deleted elsewhere.
  if (FNodeManager) FNodeManager->AddTemplate(this);
}

TSQLTreeNodeTemplate::~TSQLTreeNodeTemplate() = default;

TSQLTreeNode* TSQLTreeNodeTemplate::CreateNode() { return new TSQLTreeNode(); }

namespace {
// Returns a reference, so a static empty string stands in when Sender is no tree node; a local one
// would be gone on return.
const String& NodeName(TObject* Sender) {
  static const String None;
  auto* Node = dynamic_cast<TSQLTreeNode*>(Sender);
  return Node ? Node->Name() : None;
}
}  // namespace

// Line break, two blanks and a comma come before the name, so the text carries on a list already
// in the memo.
String TSQLTreeNodeTemplate::DropMenuNodeText(TObject* Sender) { return String(CRLF) + "  ," + NodeName(Sender); }

// The bare name, with nothing in front of it.
String TSQLTreeNodeTemplate::DropMenuNlCommaNodeText(TObject* Sender) { return NodeName(Sender); }

String TSQLTreeNodeTemplate::DropMenuSelectAstFromName(TObject* Sender) {
  return String("select *") + CRLF + "from" + CRLF + "  " + NodeName(Sender);
}

String TSQLTreeNodeTemplate::DropMenuSelectAllFieldsFromName(TObject* Sender) {
  return "select <All Fields> from " + NodeName(Sender);
}

// For a node T with the children A and B the lines read select, A, ,B, from and T, the comma
// leading each column after the first. The columns are the child nodes there at the moment;
// nothing is loaded here, so they have to be made beforehand.
String TSQLTreeNodeTemplate::DropDataSelectAllFieldsFromName(TObject* Sender) {
  auto* Node = dynamic_cast<TSQLTreeNode*>(Sender);
  String Text = String("select") + CRLF;
  if (Node) {
    for (Integer I = 0; I < Node->Count(); ++I)
      Text += String("  ") + (I > 0 ? "," : "") + Node->Nodes(I)->Name() + CRLF;
  }
  return Text + "from" + CRLF + "  " + NodeName(Sender);
}

namespace {
// The popup of both services and templates: the entries as items tagged with
// their index; SelectedIndex is set by the click handler.
Integer RunPopup(TCustomMemo* Memo, TObject* Source, const TPoint& Coord, const TServicePopupParams& Params,
                 Integer& SelectedIndex, const TNotifyEvent& OnClick) {
  TComponent* Owner = Memo ? static_cast<TComponent*>(GetParentForm(Memo)) : nullptr;
  std::unique_ptr<TPopupMenu> Menu = std::make_unique<TPopupMenu>(Owner);
  for (std::size_t I = 0; I < Params.size(); ++I) {
    auto* Item = new TMenuItem(Menu.get());
    // An entry without a text function shows its fixed Text.
    Item->SetCaption(Params[I].OnGetMenuText ? Params[I].OnGetMenuText(Source) : Params[I].Text);
    Item->SetTag(static_cast<NativeInt>(I));
    Item->SetOnClick(OnClick);
    Menu->Items()->Add(Item);
  }
  // -1 means that nothing was chosen. It is set before the popup because the click handler writes
  // the same variable, and the choice from an earlier menu would otherwise still stand.
  SelectedIndex = -1;
  if (Memo) Menu->SetPopupComponent(Memo);
  Menu->Popup(Coord.X, Coord.Y);
  // A click may still be waiting as a message when Popup returns. It has to be handled here, while
  // the items and their tags exist and before the index is read.
  Application()->ProcessMessages();
  Menu.reset();
  return SelectedIndex;
}

}  // namespace

void InsertTextAtMemoPoint(TCustomMemo* Memo, Integer X, Integer Y, const String& Text) {
  // X and Y are client coordinates of the memo. The answer holds the character index in its low
  // word and the line in its high word, and the index is the part used.
  const LRESULT Answer = Memo->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(Y)));
  Memo->SetSelStart(static_cast<Integer>(LOWORD(static_cast<DWORD>(Answer))));
  // With nothing selected SetSelText inserts; a selection would be replaced by the text.
  Memo->SetSelLength(0);
  Memo->SetSelText(Text);
}

// The memo comes from the service, where TableEditorDrop puts it just before the call. Without one
// the menu has no owner form and no popup component.
Integer TSQLTreeNodeTemplate::ShowPopup(TObject* Source, const TPoint& Coord, const TServicePopupParams& Params) {
  TCustomMemo* Memo = FNodeManager ? FNodeManager->DropMemo() : nullptr;
  return RunPopup(Memo, Source, Coord, Params, FSelectedIndex, [this](TObject* S) { OnPopupClick(S); });
}

// The tag is the entry's index, set by RunPopup, which reads FSelectedIndex back once the click
// has been handled.
void TSQLTreeNodeTemplate::OnPopupClick(TObject* Sender) {
  if (auto* C = dynamic_cast<TComponent*>(Sender)) FSelectedIndex = static_cast<Integer>(C->Tag());
}

// Lets the user choose which text the dropped node turns into and inserts it where it was dropped.
// A drop from another kind of source, or on something that is not a memo, is ignored.
void TSQLTreeNodeTemplate::TableEditorDrop(TObject* Sender, TObject* Source, Integer X, Integer Y) {
  auto* Memo = dynamic_cast<TCustomMemo*>(Sender);
  auto* Drag = dynamic_cast<TSQLTreeDragObjectEx*>(Source);
  if (!Memo || !Drag || !Drag->SQLTreeNode) return;
  TSQLTreeNode* Node = Drag->SQLTreeNode;
  Integer Chosen = -1;
  if (FTableNodeDropMenuParams.size() > 1) {
    if (FNodeManager) FNodeManager->SetDropMemo(Memo);
    Chosen = ShowPopup(Node, Memo->ClientToScreen(TPoint(X, Y)), FTableNodeDropMenuParams);
    if (FNodeManager) FNodeManager->SetDropMemo(nullptr);
  }
  // A dismissed menu gives -1 and leaves the memo as it was.
  if (Chosen < 0 || Chosen >= static_cast<Integer>(FTableNodeDropMenuParams.size())) return;
  // Stands in for a chosen entry that has no OnGetDataText.
  String Text = String(CRLF) + " ," + LowerCase(Node->Name());
  const TServicePopupParam& Entry = FTableNodeDropMenuParams[static_cast<std::size_t>(Chosen)];
  if (Entry.OnGetDataText) Text = Entry.OnGetDataText(Node);
  InsertTextAtMemoPoint(Memo, X, Y, Text);
}

void TSQLTreeNodeTemplate::SetColumnAttributes(const String& Value) {
  TStringList Parts;
  Parts.SetCommaText(Value);
  std::vector<TColumnAtribute> Columns;
  for (Integer I = 0; I + 2 < Parts.Count(); I += 3)
    Columns.push_back({Parts.Strings(I), Parts.Strings(I + 1), StrToInt(Parts.Strings(I + 2))});
  FColumnAttributes = std::move(Columns);
  FColumnAttributesStr = Value;
}

// ===========================================================================
// Update parameters and results

TDesignUpdateParamsVx::TDesignUpdateParamsVx()
    : FKeyFields(std::make_unique<TStringList>()),
      FUpdateFields(std::make_unique<TStringList>()),
      FSelectSQL(std::make_unique<TStringList>()) {}
TDesignUpdateParamsVx::~TDesignUpdateParamsVx() = default;

TDesignUpdateInfoVx::TDesignUpdateInfoVx()
    : FDeleteSQL(std::make_unique<TStringList>()),
      FGetRecSQL(std::make_unique<TStringList>()),
      FUpdateSQL(std::make_unique<TStringList>()),
      FInsertSQL(std::make_unique<TStringList>()),
      FSpecParams(std::make_unique<TStringList>()),
      FUpdateFields(std::make_unique<TStringList>()),
      FKeyFields(std::make_unique<TStringList>()) {}
TDesignUpdateInfoVx::~TDesignUpdateInfoVx() = default;

// Copies the contents of the lists and not their pointers, so the two objects share no list
// afterwards. A source of another class goes to the base. A list added to this class needs a pair
// here too.
void TDesignUpdateInfoVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TDesignUpdateInfoVx*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  TableName = S->TableName;
  for (auto [D, F] : {std::pair{FDeleteSQL.get(), S->FDeleteSQL.get()}, {FGetRecSQL.get(), S->FGetRecSQL.get()},
                      {FUpdateSQL.get(), S->FUpdateSQL.get()}, {FInsertSQL.get(), S->FInsertSQL.get()},
                      {FSpecParams.get(), S->FSpecParams.get()}, {FUpdateFields.get(), S->FUpdateFields.get()},
                      {FKeyFields.get(), S->FKeyFields.get()}})
    D->Assign(F);
}

// ===========================================================================
// TCustomDBService

TCustomDBService::TCustomDBService(TDesignDataBaseVx* ADesignDB)
    : FMTList(std::make_unique<TStringList>(true)),
      FTempateList(std::make_unique<TStringList>(true)),
      FSQLClassListNames(std::make_unique<TStringList>()),
      FSQLClassListTexts(std::make_unique<TStringList>()),
      FLoadedSQLClasses(std::make_unique<TStringList>()),
      FDesignDB(ADesignDB) {
  // Called from a constructor, this runs the CreateNode of this class even when a descendant has
  // its own, so the root is a plain TSQLTreeNode. It stands for no row itself and just holds the
  // top nodes.
  FSQLRoot.reset(CreateNode());
}

TCustomDBService::~TCustomDBService() {
  // Nodes first: they point into the node tables and templates.
  FSQLRoot.reset();
}

TSQLTreeNode* TCustomDBService::CreateNode() { return new TSQLTreeNode(); }

// The caller owns the reader. Null means there is no design database, and the callers have to test
// for it.
TDataSet* TCustomDBService::CreateReader(const String& SQL, const TParamsArr& Params) {
  return FDesignDB ? FDesignDB->CreateReader(SQL, Params) : nullptr;
}

// The vx:: picks the free function; without it the method would call itself.
void TCustomDBService::AssignRecord(TDataSet* Source, TDataSet* Dest) { vx::AssignRecord(Source, Dest); }

// A service that needs other field sizes overrides this and changes the structure after the base
// has built it.
void TCustomDBService::MemTableBuildStruct(TMemTableVx* MemTable, TDataSet* Source) {
  MemTable->MemTableData()->DataStruct()->BuildStructFromFields(Source->Fields());
}

Integer TCustomDBService::LoadMemTable(TMemTableVx* MemTable, TDataSet* Source, bool UseLoadFromDataSet,
                                       bool KeepStructure) {
  // Appending a table to itself would keep producing rows still to be read.
  if (static_cast<TDataSet*>(MemTable) == Source) return 0;
  const bool WasOpen = Source->Active();
  TDataSetControlsDisabledScope SourceScope(Source);
  TDataSetControlsDisabledScope TableScope(MemTable);
  Source->Open();
  Source->CheckBrowseMode();
  Source->UpdateCursorPos();
  // Rebuilding throws away the rows already held. With KeepStructure the new rows are added to
  // them, which lets two SQL classes share one table; the structure built for the first then has
  // to suit both.
  if (!KeepStructure) {
    MemTable->Close();
    MemTable->DestroyTable();
    MemTableBuildStruct(MemTable, Source);
  }
  if (!MemTable->Active()) MemTable->Open();
  MemTable->CheckBrowseMode();
  // Every row of the source reaches the table, also when it already holds
  // rows of another SQL class.
  Integer Count = 0;
  // The source may have been passed in open and standing on another row.
  Source->First();
  if (UseLoadFromDataSet) {
    // This way does not call AssignRecord, so a service's own handling of values, such as cutting
    // off padding, takes effect just in the loop below.
    Count = MemTable->LoadFromDataSet(Source, -1, lmAppend, false);
  } else {
    for (; !Source->Eof(); Source->Next(), ++Count) {
      MemTable->Append();
      AssignRecord(Source, MemTable);
      MemTable->Post();
    }
  }
  MemTable->First();
  // The source is left open or closed, as it was found.
  if (!WasOpen) Source->Close();
  return Count;
}

TSQLTreeNodeTemplate* TCustomDBService::Templates(Integer Index) const {
  return static_cast<TSQLTreeNodeTemplate*>(FTempateList->Objects(Index));
}

void TCustomDBService::AddTemplate(TSQLTreeNodeTemplate* Template) {
  FTempateList->AddObject(Template->Name(), Template);
}

// Null stands for the record list mark as well as for an unknown name. FillNode passes it on to
// the node, and CreateNodes makes nothing below a node without a template.
TSQLTreeNodeTemplate* TCustomDBService::GetTemplate(const String& Name) const {
  if (SameText(Name, RecordAsListName)) return nullptr;
  const Integer I = FTempateList->IndexOf(Name);
  return I < 0 ? nullptr : Templates(I);
}

// Made on the first request and kept under its name, so templates that name the same table get the
// same object. FMTList owns the tables. Filtered is on from the start, so setting a filter is
// enough to narrow the rows.
TMemTableVx* TCustomDBService::GetMemTable(const String& Name) {
  const Integer I = FMTList->IndexOf(Name);
  if (I >= 0) return static_cast<TMemTableVx*>(FMTList->Objects(I));
  auto* Table = new TMemTableVx(nullptr);
  Table->SetName(Name);
  Table->SetFiltered(true);
  FMTList->AddObject(Name, Table);
  return Table;
}

// Name and text share an index in two lists, so they must be added together. Of two classes with
// one name the lookup finds the first.
void TCustomDBService::AddSQLClass(const String& Name, const String& Text) {
  FSQLClassListNames->Add(Name);
  FSQLClassListTexts->Add(Text);
}

String TCustomDBService::SQLClassTextByName(const String& Name) const {
  const Integer I = FSQLClassListNames->IndexOf(Name);
  return I < 0 ? String() : FSQLClassListTexts->Strings(I);
}

// Settles where the template file is and asks the user when it is not there. The registry is read
// on each call and its value replaces the known path, so a changed setting counts at once. False
// means that the user cancelled the dialog.
bool TCustomDBService::CheckSqlTextFile() {
  String& Path = KnownSqlTextPath();
  if (Path.empty()) Path = DefaultSqlTextFilePath();
  {
    TRegistry R;
    if (R.OpenKey(SettingsKey(), true) && R.ValueExists("sql_text")) Path = R.ReadString("sql_text");
  }
  if (std::filesystem::exists(Path)) return true;
  ShowMessage("File sql_text.sql does not exists in path: " + Path + "\n\rPlease specify new path.");
  TOpenDialog Dialog(nullptr);
  Dialog.SetFileName("sql_text.sql");
  if (!Dialog.Execute()) return false;
  // Path refers to the shared path, so LoadText goes on with the chosen file right away. The
  // registry keeps the choice for later sessions.
  Path = Dialog.FileName();
  TRegistry R;
  if (R.OpenKey(SettingsKey(), true)) R.WriteString("sql_text", Path);
  return true;
}

String TCustomDBService::LoadText(const String& SectionName) {
  if (!CheckSqlTextFile()) return String();
  // Binary mode leaves the line ends as they are, and SectionOf deals with them. The file is read
  // anew for each section.
  std::ifstream In(KnownSqlTextPath(), std::ios::binary);
  if (!In) return String();
  std::ostringstream Text;
  Text << In.rdbuf();
  return SectionOf(Text.str(), SectionName);
}

// Works on the table's current row, so the caller has to stand on the right one. T describes the
// node's own level and says which fields give id and caption; the row's TEMPLATE_NAME picks the
// template for the level below.
void TCustomDBService::FillNode(TSQLTreeNode* Node, TSQLTreeNodeTemplate* T, TMemTableVx* Table, bool ExpandFilter) {
  Node->SetObjId(Table->FieldByName(T->ObjIdFieldName())->AsString());
  Node->SetName(Table->FieldByName(T->InTreeTextFieldName())->AsString());
  TMTRecBuf* Buf = nullptr;
  // The node points to the record inside the memory table, which record mode in GetTable reads
  // later. The table therefore has to outlive the node.
  if (Table->GetActiveRecBuf(Buf) && Buf) Node->SetMemRec(Buf->MemRec);
  const String TemplateName = Table->FieldByName("TEMPLATE_NAME")->AsString();
  TSQLTreeNodeTemplate* Child = GetTemplate(TemplateName);
  Node->SetNodesTemplate(Child);
  // The filter is for the node's children but takes its values from the node's own row: with tabid
  // 107, [tabid] = '%[tabid]' becomes [tabid] = '107'. It is expanded now because the table soon
  // moves on.
  if (Child)
    Node->SetTableFilter(ExpandFilter ? ExpandNodeFilterMacros(Table, Child->NodesFilter()) : Child->NodesFilter());
  Node->SetNodesLoaded(false);
}

// The nodes hang under FSQLRoot, and the returned list just points to them without freeing them.
// With no templates or no reader the list is empty.
std::unique_ptr<TObjectList> TCustomDBService::CreateRootNodes() {
  auto List = std::make_unique<TObjectList>(false);
  if (FTempateList->Count() == 0) return List;
  TSQLTreeNodeTemplate* T = Templates(0);
  TMemTableVx* Table = GetMemTable(T->NodesMemTableName());
  std::unique_ptr<TDataSet> Reader(CreateReader(SQLClassTextByName(T->NodesSQLClassName()), T->Params()));
  if (!Reader) return List;
  LoadMemTable(Table, Reader.get(), false, Table->Active());
  // The rows are in memory by now, so the reader is let go before the nodes are made.
  Reader.reset();
  TDataSetControlsDisabledScope Scope(Table);
  for (Table->First(); !Table->Eof(); Table->Next()) {
    TSQLTreeNode* Node = CreateNode();
    FSQLRoot->AddChild(Node);
    FillNode(Node, T, Table, false);
    Node->SetImageIndex(Table->FieldByName("IMAGE_INDEX")->AsInteger());
    List->Add(Node);
  }
  Table->First();
  return List;
}

// Makes the nodes one level below Parent and adds them to it; the returned list does not own them.
// Parent's loaded flag is neither tested nor set here, and a second call for the same node would
// add its children again.
std::unique_ptr<TObjectList> TCustomDBService::CreateNodes(TSQLTreeNode* Parent) {
  auto List = std::make_unique<TObjectList>(false);
  TSQLTreeNodeTemplate* P = Parent->NodesTemplate();
  if (!P || P->NodesMemTableName().empty()) return List;
  TMemTableVx* Table = GetMemTable(P->NodesMemTableName());
  Parent->SetTable(Table);
  // A class is read for the first node that needs it, and later nodes with the same class just
  // filter the rows in memory. SQL class names are remembered rather than tables, because several
  // classes can fill one table.
  if (FLoadedSQLClasses->IndexOf(P->NodesSQLClassName()) < 0) {
    FLoadedSQLClasses->Add(P->NodesSQLClassName());
    std::unique_ptr<TDataSet> Reader(CreateReader(SQLClassTextByName(P->NodesSQLClassName()), P->Params()));
    if (!Reader) return List;
    // An open table already has a structure and perhaps rows of another class, so both are kept; a
    // closed one is built from this reader.
    LoadMemTable(Table, Reader.get(), false, Table->Active());
  }
  if (!Table->Active()) return List;
  TDataSetControlsDisabledScope Scope(Table);
  // Narrows the shared table to Parent's children before the loop starts. Without it the rows of
  // other parents would become nodes here too.
  Table->SetFilter(Parent->TableFilter());
  TField* ImageField = Table->FindField("IMAGE_INDEX");
  for (Table->First(); !Table->Eof(); Table->Next()) {
    TSQLTreeNode* Node = CreateNode();
    Parent->AddChild(Node);
    FillNode(Node, P, Table, true);
    // The image column is optional at this level, while CreateRootNodes requires it.
    if (ImageField && !ImageField->IsNull()) Node->SetImageIndex(ImageField->AsInteger());
    // Drop handler and menu come from P, the template that made this node, and not from the one
    // for its children.
    Node->OnDragDrop = P->OnNodeDragDrop();
    Node->PopupParams = P->NodeDropMenuParams();
    // The node shows its own record, so it gets the shared list table, which GetTable fills when
    // asked. It counts as loaded because there is no level below it.
    if (SameText(Table->FieldByName("TEMPLATE_NAME")->AsString(), RecordAsListName)) {
      Node->SetParentRecordToTableMode(true);
      Node->SetTable(GetMemTable(RecordAsListName));
      Node->SetNodesLoaded(true);
    }
    List->Add(Node);
  }
  Table->First();
  return List;
}

void AddTemplateRows(TCustomDBService* Service, const std::vector<TTemplateRowVx>& Rows,
                     const TDragDropEvent& ServiceDrop) {
  for (const TTemplateRowVx& R : Rows) {
    // The constructor hands T to Service, which owns it from then on. The order of the rows is
    // kept, and the very first template of a service becomes its root.
    auto* T = new TSQLTreeNodeTemplate(Service, R.Name);
    T->SetNodesSQLClassName(R.SQLClass);
    T->SetMasterTemplateName(R.Master);
    T->SetNodesMemTableName(R.Table);
    T->SetObjIdFieldName(R.ObjId);
    T->SetInTreeTextFieldName(R.Caption);
    T->SetHasNodes(R.HasNodes);
    T->SetNodesFilter(R.Filter);
    T->SetColumnAttributes(R.Columns);
    // tdTemplateMenu leads to the template's own menu and tdService to the handler passed in; with
    // tdNone no handler is set. The first form holds T, so it must not be called once the service
    // is gone.
    if (R.Drop == tdTemplateMenu)
      T->SetOnNodeDragDrop(
          [T](TObject* Sender, TObject* Source, Integer X, Integer Y) { T->TableEditorDrop(Sender, Source, X, Y); });
    else if (R.Drop == tdService)
      T->SetOnNodeDragDrop(ServiceDrop);
  }
}

// Uses the service's own memo and index, so SetDropMemo has to come before this call if the menu
// is to belong to a form.
Integer TCustomDBService::ShowPopup(TObject* Source, const TPoint& Coord, const TServicePopupParams& Params) {
  return RunPopup(FDropMemo, Source, Coord, Params, SelectedIndex, [this](TObject* S) { OnPopupClick(S); });
}

void TCustomDBService::OnPopupClick(TObject* Sender) {
  if (auto* C = dynamic_cast<TComponent*>(Sender)) SelectedIndex = static_cast<Integer>(C->Tag());
}

// ---------------------------------------------------------------------------
// Update SQL

void TCustomDBService::AddBrokenList(TStrings* SQL, const std::vector<String>& Items) {
  // The items A and B give "  (A, B)", and an empty list gives "  ()". Lines after the first start
  // with three blanks, so the items line up behind the bracket.
  String Line = "  (";
  for (std::size_t I = 0; I < Items.size(); ++I) {
    Line += Items[I];
    const bool Last = I + 1 == Items.size();
    if (!Last) Line += ", ";
    // The length is tested after an item is added, so a line may run past 70. With names of 20
    // characters it grows to 25, 47, 69 and 91, and the break comes after the fourth. The last
    // item never breaks, as the closing bracket has to follow it.
    if (!Last && Line.size() > 70) {
      SQL->Add(Line);
      Line = "   ";
    }
  }
  SQL->Add(Line + ")");
}


// Needs at least one key field, or the statement would end with the bare word where.
// GetUpdateSQLCommand checks this before it runs the generators.
void TCustomDBService::GenWhereClause(TDesignUpdateParamsVx* Params, TStrings* SQL) {
  SQL->Add("where");
  AddKeyLines(Params->KeyFields(), SQL);
}

// Columns and parameters come from the same list in the same order, because the server pairs them
// by position. The increment field gets no special place here.
void TCustomDBService::GenInsertSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  TStrings* SQL = Info->InsertSQL();
  SQL->Clear();
  SQL->Add("insert into " + Params->TableName);
  AddBrokenList(SQL, ListOf(Params->UpdateFields(), String()));
  SQL->Add("values");
  AddBrokenList(SQL, ListOf(Params->UpdateFields(), ":"));
}

void TCustomDBService::GenModifySQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  TStrings* SQL = Info->UpdateSQL();
  SQL->Clear();
  SQL->Add("update " + Params->TableName);
  SQL->Add("set");
  TStrings* Fields = Params->UpdateFields();
  // New values use the plain field name as parameter, and the where clause uses OLD_ for the
  // former ones. A and B give "A = :A," and "B = :B", the last without a comma because where
  // follows.
  for (Integer I = 0; I < Fields->Count(); ++I)
    SQL->Add("  " + Fields->Strings(I) + " = :" + Fields->Strings(I) + (I + 1 < Fields->Count() ? "," : ""));
  GenWhereClause(Params, SQL);
}

void TCustomDBService::GenDeleteSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  TStrings* SQL = Info->DeleteSQL();
  SQL->Clear();
  SQL->Add("delete from " + Params->TableName);
  GenWhereClause(Params, SQL);
}

void TCustomDBService::GenGetRecSQL(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  // A select with its own where, grouping, order or union cannot take the
  // key lines: the get-record text it had stays.
  if (SelectTextHasOwnClauses(Params->SelectSQL())) return;
  TStrings* SQL = Info->GetRecSQL();
  // A copy of the select is extended, so the select in Params stays as it was.
  SQL->Assign(Params->SelectSQL());
  GenWhereClause(Params, SQL);
}

// The base has no special parameters; a service for a server with increment fields or generators
// writes them in its override.
void TCustomDBService::GenGetSpecParams(TDesignUpdateParamsVx*, TDesignUpdateInfoVx*) {}

bool TCustomDBService::GetUpdateSQLCommand(TDesignUpdateParamsVx* Params, TDesignUpdateInfoVx* Info) {
  // Raised before a generator runs, so Info keeps its former texts. Without keys the update and
  // the delete would have no condition to pick out one row.
  if (Params->KeyFields()->Count() == 0) throw Exception(SNoKeyFieldsForWhere);
  GenInsertSQL(Params, Info);
  GenModifySQL(Params, Info);
  GenDeleteSQL(Params, Info);
  GenGetRecSQL(Params, Info);
  GenGetSpecParams(Params, Info);
  Info->SetUpdateFields(Params->UpdateFields());
  Info->SetKeyFields(Params->KeyFields());
  Info->TableName = Params->TableName;
  return true;
}

}  // namespace vx
