// The ADO connection provider's design editor.

#include "design/ADOConnectionProviderDesignEdit.h"

#include <filesystem>
#include <fstream>

#include "dbgrid/DBGridVx.h"
#include "design/DatabaseEditors.h"
#include "design/DesignFormPartsVx.h"
#include "drivers/ADODataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/access/ADODB.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// Edits the inline connection string of an ADO connection provider in a modal dialog, with a
// parser and a composer that turn the string into name and value pairs and back. Edit loads the
// string, FillData spreads it over the table behind the lower grid, and
// UpdateConnectionStringFromMemTableConnParams gathers the table back into FDesignConnectionString
// before the handlers use it. In file mode the table holds the path of a data-link file, while
// that file's own parameters are edited as a separate pending string. After OK, Edit writes the
// pending file and then stores the provider's string if the list changed.
VX_IMPLEMENT_CLASS(TFormADOConnProviderEdit)
VX_IMPLEMENT_CLASS(TADOConnectionProviderVxEditor)

// ---------------------------------------------------------------------------
// Connection strings

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// Doubling the quote inside the value is how the parser tells it from the closing one: it's quoted
// with ' becomes 'it''s'.
String Quoted(const String& Value, char Quote) {
  String R(1, Quote);
  for (char C : Value) {
    R += C;
    if (C == Quote) R += C;
  }
  return R + Quote;
}

}  // namespace

// Each turn of the outer loop reads one pair and the separators behind it. For A==B="x;""y""";C=1
// the first turn gives the name A=B with the value x;"y", and the second gives C with 1. Names
// keep their letter case and trailing blanks, so callers that need a loose match must trim and
// compare without case themselves.
TADOConnParams ParseADOConnectionString(const String& S) {
  TADOConnParams R;
  std::size_t I = 0;
  const std::size_t N = S.size();
  for (;;) {
    String Name;
    while (I < N) {
      if (S[I] == '=') {
        if (I + 1 < N && S[I + 1] == '=') {
          Name += '=';
          I += 2;
          continue;
        }
        break;
      }
      // A semicolon is an ordinary character within a name, so A;B=1 yields the single name A;B. A
      // name that runs to the end of the string gets an empty value.
      Name += S[I++];
    }
    while (I < N && (IsBlank(S[I]) || S[I] == '=')) ++I;
    String Value;
    if (I < N && (S[I] == '"' || S[I] == '\'')) {
      const char Quote = S[I++];
      while (I < N) {
        // Two quotes in a row stand for one and reading goes on; a lone one closes the value. A
        // value whose closing quote is absent takes the rest of the string.
        if (S[I] == Quote) {
          if (I + 1 < N && S[I + 1] == Quote) {
            Value += Quote;
            I += 2;
            continue;
          }
          ++I;
          break;
        }
        Value += S[I++];
      }
    } else {
      while (I < N && S[I] != ';') Value += S[I++];
    }
    while (I < N && (IsBlank(S[I]) || S[I] == ';')) ++I;
    // At the end of the input no name can be read, so this is also the normal way out of the loop.
    if (Name.empty()) return R;
    R.emplace_back(Name, Value);
  }
}

String ComposeADOConnectionString(const TADOConnParams& Params) {
  String R;
  for (const auto& [Name, Value] : Params) {
    if (!R.empty()) R += ';';
    R += StringReplace(Name, "=", "==", {rfReplaceAll});
    R += '=';
    // The double quote is tested first because a value may hold both kinds: a"b'c becomes
    // 'a"b''c'. A plain value such as 10 is written without quotes.
    if (Value.find('"') != String::npos)
      R += Quoted(Value, '\'');
    else if (Value.find_first_of("';=") != String::npos)
      R += Quoted(Value, '"');
    else
      R += Value;
  }
  return R;
}

// Without a password parameter S comes back exactly as given. Otherwise the string is composed
// anew, so quoting and separators may differ from S even in the other parameters.
String MaskADOConnectionString(const String& S) {
  TADOConnParams P = ParseADOConnectionString(S);
  bool Any = false;
  for (auto& [Name, Value] : P)
    if (IsPasswordParam(Name)) {
      Value = PasswordMask;
      Any = true;
    }
  return Any ? ComposeADOConnectionString(P) : S;
}

bool IsFileModeConnectionString(const String& S) { return S.rfind("FILE NAME=", 0) == 0; }

bool IsDataLinkFile(const String& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) return false;
  char Head[18] = {};
  In.read(Head, sizeof Head);
  // The check needs 18 bytes: 2 for the byte-order mark, 14 for the seven characters of the
  // heading, and 2 more that must be present but are not compared. A shorter file is refused.
  if (In.gcount() < static_cast<std::streamsize>(sizeof Head)) return false;
  // The text contains zero bytes, so it has to be compared by length and not as a C string.
  static const char Expected[] = "\xFF\xFE[\0o\0l\0e\0d\0b\0]\0";
  return std::equal(Head, Head + 16, Expected);
}

void PutConnectionStringToUdlFile(const String& ConnectionString, const String& FileName) {
  std::error_code E;
  // The error_code overload does not raise when the file system cannot answer; that counts as no
  // file, and the write is attempted.
  if (std::filesystem::exists(FileName, E) && !IsDataLinkFile(FileName))
    throw EDesignError(FileName + " is not a data-link file");
  WriteDataLinkFile(FileName, ConnectionString);
}

String GetConnectionStringFromUdlFile(const String& FileName) {
  // Another kind of file holds no connection string.
  if (!IsDataLinkFile(FileName)) return String();
  // A failed read ends as an empty string, so callers cannot tell an unreadable file from one that
  // stores nothing.
  try {
    return ReadDataLinkFile(FileName);
  } catch (Exception&) {
    return String();
  }
}

// ---------------------------------------------------------------------------
// The dialog

namespace {

// Makes an in-memory table without an owner component; the caller must take it over, as the form
// does with its unique_ptr members. The fields must be defined before CreateDataSet builds the
// table from them.
TMemTableVx* NewParamsTable(TFieldType Type, Integer NameSize, Integer ValueSize) {
  auto* T = new TMemTableVx(nullptr);
  T->FieldDefs()->Add("Name", Type, NameSize);
  T->FieldDefs()->Add("Value", Type, ValueSize);
  T->CreateDataSet();
  return T;
}

TDBGridVx* AddParamsGrid(TWinControl* Parent, const String& Name, TDataSource* Source, Integer Top, Integer NameWidth,
                         Integer ValueWidth) {
  auto* G = AddDesignPart<TDBGridVx>(Parent, Name, 8, Top, 380, 150);
  G->SetAutoFitColWidths(true);
  // The options are changed in a copy and set back, which leaves the other options as they were.
  TDBGridOptions Options = G->Options();
  Options.Include(dgIndicator);
  G->SetOptions(Options);
  TColumnVx* N = G->Columns()->Add();
  N->SetFieldName("Name");
  N->Title()->SetCaption("Name");
  N->SetWidth(NameWidth);
  TColumnVx* V = G->Columns()->Add();
  V->SetFieldName("Value");
  V->Title()->SetCaption("Value");
  V->SetWidth(ValueWidth);
  G->SetDataSource(Source);
  return G;
}

// The value of a password parameter shows masked, wherever it is shown.
void MaskPasswordValues(TMemTableVx* Table) {
  // The handler changes only the text that is displayed. AsString still returns the stored value,
  // which is why composing the string from the table keeps the real password. An empty password
  // shows as empty, not as the mask.
  TField* NameField = Table->FieldByName("Name");
  Table->FieldByName("Value")->SetOnGetText([NameField](TField* Sender, String& Text, bool) {
    Text = IsPasswordParam(NameField->AsString()) && !Sender->AsString().empty() ? String(PasswordMask)
                                                                                 : Sender->AsString();
  });
}

// Returns the first provider found, matching the name without regard to case or surrounding
// blanks; empty when there is none.
String ProviderOf(const String& S) {
  for (const auto& [Name, Value] : ParseADOConnectionString(S))
    if (SameText(Trim(Name), "Provider")) return Value;
  return String();
}

// The host's connection-string editor over S; S itself when cancelled.
String PromptConnectionString(const String& S) {
  // The editor works on a temporary connection, so the provider's own connection is not touched
  // here.
  TADOConnection Temp(nullptr);
  Temp.SetName("DataLink");
  Temp.SetConnectionString(S);
  if (!EditConnectionString(&Temp)) return S;
  const String Provider = ProviderOf(S);
  String R = Temp.ConnectionString();
  // The provider named in S is put in front of the edited text: with Provider=P in S and A=2 from
  // the editor, the result is Provider=P;A=2. Composing it quotes the provider name where needed.
  if (!Provider.empty()) R = ComposeADOConnectionString({{"Provider", Provider}}) + (R.empty() ? "" : ";" + R);
  return R;
}

}  // namespace

TFormADOConnProviderEdit::TFormADOConnProviderEdit(TComponent* AOwner) : TForm(AOwner, 0) {
  SetUpDesignDialog(this, "ADOConnectionProviderDesignEdit", 412, 521);
  Font()->SetName("Tahoma");
  Font()->SetSize(8);
  FmtMacros.reset(NewParamsTable(ftString, 100, 200));
  FmtConnParams.reset(NewParamsTable(ftWideString, 200, 255));
  // Cached updates make the table remember edits, and HasCachedChanges later reports whether the
  // user changed a value.
  FmtConnParams->SetCachedUpdates(true);
  MaskPasswordValues(FmtConnParams.get());
  FdsMacros = std::make_unique<TDataSource>(nullptr);
  FdsMacros->SetDataSet(FmtMacros.get());
  FdsConnParams = std::make_unique<TDataSource>(nullptr);
  FdsConnParams->SetDataSet(FmtConnParams.get());

  FrbUseMacros = AddDesignPart<TRadioButton>(this, "rbUseMacros", 8, 8, 300, 20);
  FrbUseMacros->SetCaption("Use macro variables");
  // Checked before its click handler is attached, so setting the initial state does not run
  // rbUseMacrosClick.
  FrbUseMacros->SetChecked(true);
  FrbUseMacros->SetOnClick([this](TObject* S) { rbUseMacrosClick(S); });
  FrbUseFile = AddDesignPart<TRadioButton>(this, "rbUseFile", 8, 30, 300, 20);
  FrbUseFile->SetCaption("Use file to keep Connection parameters");
  FrbUseFile->SetOnClick([this](TObject* S) { rbUseFileClick(S); });

  auto* Pages = AddDesignPart<TPageControl>(this, "PageControl1", 4, 56, 404, 180);
  auto* Page = new TTabSheet(this);
  Page->SetName("tsMacros");
  Page->SetCaption("Available Macro Variables");
  Page->SetPageControl(Pages);
  FDBGridVx1 = AddParamsGrid(Page, "DBGridVx1", FdsMacros.get(), 4, 112, 181);
  TDBGridOptions Options = FDBGridVx1->Options();
  Options.Exclude(dgEditing);
  FDBGridVx1->SetOptions(Options);

  auto* Group = AddDesignPart<TGroupBox>(this, "gbConnParams", 4, 240, 404, 230);
  Group->SetCaption("ADO Connection parameters");
  FDBGridVx2 = AddParamsGrid(Group, "DBGridVx2", FdsConnParams.get(), 18, 111, 182);
  FDBGridVx2->Columns()->Columns(0)->SetReadOnly(true);
  TMemTableVx* Table = FmtConnParams.get();
  // The handler writes the value itself and sets Handled at once, so the grid does not store the
  // text on its own. Otherwise the mask could end up in the table as the password.
  FDBGridVx2->Columns()->Columns(1)->SetOnUpdateData([Table](TObject*, String& Text, Variant&, bool&, bool& Handled) {
    Handled = true;
    // The mask typed back (or left standing) keeps the password.
    if (IsPasswordParam(Table->FieldByName("Name")->AsString()) && Text == PasswordMask) return;
    // Only a browsing table needs Edit; one that is already editing or inserting keeps its state.
    if (Table->State() == dsBrowse) Table->Edit();
    Table->FieldByName("Value")->SetAsString(Text);
    Table->Post();
  });

  AddDesignButton(Group, "bEditConnection", "Edit connection", 8, 196)->SetOnClick([this](TObject* S) {
    bEditConnectionClick(S);
  });
  AddDesignButton(Group, "bTestConn", "Test connection", 120, 196)->SetOnClick([this](TObject* S) {
    bTestConnClick(S);
  });
  TButton* Ok = AddDesignButton(this, "bOk", "Ok", 240, 485, mrOk);
  Ok->SetDefault(true);
  AddDesignButton(this, "bCancel", "Cancel", 325, 485, mrCancel);
}

TFormADOConnProviderEdit::~TFormADOConnProviderEdit() {
  // The data sources are members and are destroyed before the TForm base, so the grids must let go
  // of them first.
  FDBGridVx1->SetDataSource(nullptr);
  FDBGridVx2->SetDataSource(nullptr);
}

String TFormADOConnProviderEdit::ProjectPath() { return FADOConnProvider ? FADOConnProvider->Path() : String(); }

void TFormADOConnProviderEdit::InitData() {
  // Setting Checked can fire the click handlers, and rbUseFileClick would replace the loaded
  // parameters with the default file name. The flag makes both handlers return at once.
  FInternalSet = true;
  if (IsFileModeConnectionString(FDesignConnectionString))
    FrbUseFile->SetChecked(true);
  else
    FrbUseMacros->SetChecked(true);
  FInternalSet = false;
}

// Rebuilds both tables from FDesignConnectionString, so edits still standing only in the grid are
// lost unless they were gathered into the string first. The macro table gets one row, the project
// path macro with its current value.
void TFormADOConnProviderEdit::FillData() {
  FmtConnParams->EmptyTable();
  for (const auto& [Name, Value] : ParseADOConnectionString(FDesignConnectionString)) {
    FmtConnParams->Append();
    FmtConnParams->FieldByName("Name")->SetAsString(Name);
    FmtConnParams->FieldByName("Value")->SetAsString(Value);
    FmtConnParams->Post();
  }
  FmtConnParams->First();
  FmtMacros->EmptyTable();
  FmtMacros->Append();
  FmtMacros->FieldByName("Name")->SetAsString(ProjectPathMacro);
  FmtMacros->FieldByName("Value")->SetAsString(ProjectPath());
  FmtMacros->Post();
  FmtMacros->First();
}

void TFormADOConnProviderEdit::UpdateConnectionStringFromMemTableConnParams() {
  TADOConnParams P;
  // Posts a row still being edited, so that its value is part of the composed string.
  FmtConnParams->CheckBrowseMode();
  for (FmtConnParams->First(); !FmtConnParams->Eof(); FmtConnParams->Next())
    P.emplace_back(FmtConnParams->FieldByName("Name")->AsString(), FmtConnParams->FieldByName("Value")->AsString());
  // The walk moves the table's cursor, which ends on the first row and not where the user left it.
  FmtConnParams->First();
  FDesignConnectionString = ComposeADOConnectionString(P);
}

// Gathers the table first if it has changes, then returns the first parameter with exactly this
// name, letter case included. A missing parameter and an empty one both give an empty string.
String TFormADOConnProviderEdit::GetParameter(const String& Name) {
  if (FmtConnParams->HasCachedChanges()) UpdateConnectionStringFromMemTableConnParams();
  for (const auto& [N, V] : ParseADOConnectionString(FDesignConnectionString))
    if (N == Name) return V;
  return String();
}

String TFormADOConnProviderEdit::DataLinkFileName() {
  // Older strings separate the macro with a backslash.
  String Name = StringReplace(GetParameter(FileNameParam), String(ProjectPathMacro) + "\\",
                              String(ProjectPathMacro) + "/", {rfReplaceAll});
  return FADOConnProvider ? FADOConnProvider->UnmacrosConnectionString(Name) : Name;
}

void TFormADOConnProviderEdit::rbUseFileClick(TObject*) {
  if (FInternalSet || !FrbUseFile->Checked()) return;
  // The former parameters are replaced by a single FILE NAME row. FListReplaced then makes OK
  // store the string.
  FmtConnParams->EmptyTable();
  FmtConnParams->Append();
  FmtConnParams->FieldByName("Name")->SetAsString(FileNameParam);
  FmtConnParams->FieldByName("Value")->SetAsString(DefaultDataLinkFileName);
  FmtConnParams->Post();
  FListReplaced = true;
  UpdateConnectionStringFromMemTableConnParams();
}

void TFormADOConnProviderEdit::rbUseMacrosClick(TObject*) {
  if (FInternalSet || !FrbUseMacros->Checked()) return;
  // The list must be gathered before FILE NAME is looked up, because the lookup reads the composed
  // string. The parameters then come from the file on disk, and a pending edit of that file is
  // dropped. Without a file name, or when the file cannot be read, the list becomes empty.
  UpdateConnectionStringFromMemTableConnParams();
  const bool HasFile = !GetParameter(FileNameParam).empty();
  FDesignConnectionString = HasFile ? GetConnectionStringFromUdlFile(DataLinkFileName()) : String();
  FHasPendingFile = false;
  FListReplaced = true;
  FillData();
}

String TFormADOConnProviderEdit::CheckReplacePathToMacro(const String& ACommStr) {
  TADOConnParams P = ParseADOConnectionString(ACommStr);
  const String Path = ProjectPath();
  if (Path.empty()) return ACommStr;
  for (auto& [Name, Value] : P) {
    // The comparison is case-sensitive and covers only the start of the value. With the path C:/P,
    // the value C:/P/a.mdb becomes %PROJECT_PATH%/a.mdb if the user agrees.
    if (Value.compare(0, Path.size(), Path) != 0) continue;
    const String Question = "Parameter \"" + Name + "\" contains a string of \"" + Path + "\" path\r" +
                            "Do you want to replace the path by the macro variable %PROJECT_PATH% ?";
    if (MessageDlg(Question, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes)
      Value = ProjectPathMacro + Value.substr(Path.size());
  }
  return ComposeADOConnectionString(P);
}

void TFormADOConnProviderEdit::bEditConnectionClick(TObject*) {
  const bool FileMode = FrbUseFile->Checked();
  String FileName, Current;
  if (FileMode) {
    UpdateConnectionStringFromMemTableConnParams();
    // In file mode the editor is given the contents of the data-link file, not the FILE NAME
    // string. An earlier pending edit is used again only while the path is the same, so changing
    // the path in the grid starts from the new file.
    FileName = DataLinkFileName();
    Current =
        FHasPendingFile && FPendingFileName == FileName ? FPendingFileString : GetConnectionStringFromUdlFile(FileName);
  } else {
    UpdateConnectionStringFromMemTableConnParams();
    Current = FDesignConnectionString;
  }
  String New = PromptConnectionString(Current);
  // Covers cancelling too, since the prompt then returns the string it was given.
  if (New == Current) return;
  New = CheckReplacePathToMacro(New);
  if (FileMode) {
    // Written when the dialog closes with OK.
    FHasPendingFile = true;
    FPendingFileName = FileName;
    FPendingFileString = New;
  } else {
    // The list is refilled at once so the grid shows the edited string; a later gathering would
    // otherwise bring back the old rows.
    FDesignConnectionString = New;
    FListReplaced = true;
    FillData();
  }
}

void TFormADOConnProviderEdit::bTestConnClick(TObject*) {
  // The test runs on a connection of its own; the inline one stays as it is.
  TADOConnection Temp(nullptr);
  // Without a login prompt, the test uses only what the string itself holds.
  Temp.SetLoginPrompt(false);
  UpdateConnectionStringFromMemTableConnParams();
  String S;
  if (FrbUseFile->Checked()) {
    const String FileName = DataLinkFileName();
    S = FHasPendingFile && FPendingFileName == FileName ? FPendingFileString : GetConnectionStringFromUdlFile(FileName);
  } else {
    S = FADOConnProvider ? FADOConnProvider->UnmacrosConnectionString(FDesignConnectionString)
                         : FDesignConnectionString;
  }
  Temp.SetConnectionString(S);
  // A failed Open raises, so the message below appears only after a successful connection.
  Temp.Open();
  ShowMessage("Test connetion succeeded");
}

bool TFormADOConnProviderEdit::Edit(TADOConnectionProviderVx* ADOConnProvider) {
  FADOConnProvider = ADOConnProvider;
  FDesignConnectionString = ADOConnProvider->InlineConnection()->ConnectionString();
  FHasPendingFile = false;
  FListReplaced = false;
  InitData();
  FillData();
  // FillData's own rows would count as cached changes. Merging them here means that only later
  // edits make HasCachedChanges true.
  FmtConnParams->MergeChangeLog();
  if (ShowModal() != mrOk) return false;
  // The file is written first: if that raises, the provider's connection string has not been
  // changed.
  if (FHasPendingFile) PutConnectionStringToUdlFile(FPendingFileString, FPendingFileName);
  // An untouched list skips the store, so the provider's string keeps its exact spelling and is
  // not composed anew.
  if (FmtConnParams->HasCachedChanges() || FListReplaced) {
    UpdateConnectionStringFromMemTableConnParams();
    ADOConnProvider->InlineConnection()->SetConnectionString(FDesignConnectionString);
  }
  return true;
}

bool EditFormADOConnProvider(TADOConnectionProviderVx* ADOConnProvider) {
  // ExecuteVerb passes the result of a dynamic_cast, which is null for a component of another
  // class.
  if (!ADOConnProvider) return false;
  TFormADOConnProviderEdit Form(Application());
  return Form.Edit(ADOConnProvider);
}

// ---------------------------------------------------------------------------
// The component editor

String TADOConnectionProviderVxEditor::GetVerb(Integer Index) {
  return Index == 0 ? String("ConnectionProvider Editor ...") : String();
}

void TADOConnectionProviderVxEditor::ExecuteVerb(Integer Index) {
  if (Index != 0) return;
  // The designer is told of a modification only after OK, even when OK changed nothing.
  if (EditFormADOConnProvider(dynamic_cast<TADOConnectionProviderVx*>(Component())) && Designer())
    Designer()->Modified();
}

}  // namespace vx
