// The dbExpress connection dialog.

#include "design/SQLConnEdVx.h"

#include "design/DatabaseEditors.h"
#include "design/DesignFormPartsVx.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Dialogs.h"

namespace vx {

namespace {

String& DefaultPassword() {
  static String Value;
  return Value;
}

// The value of Key in the section Section of the registry file FileName
// (empty when either is absent).
String ReadSectionValue(const String& FileName, const String& Section, const String& Key) {
  TMemIniFile Ini(FileName);
  TStringList Lines;
  Ini.ReadSectionValues(Section, &Lines);
  return Lines.Values(Key);
}

void SetWorkingDefaults(TSQLConnection* C) {
  C->SetDriverName("Interbase");
  C->SetGetDriverFunc("getSQLDriverINTERBASE");
  C->SetLibraryName("dbexpint.dll");
  C->SetVendorLib("GDS32.DLL");
  TStrings* P = C->Params();
  for (const char* Line : {"BlobSize=-1", "CommitRetain=False", "Database=database.gdb", "ErrorResourceFile=",
                           "LocaleCode=0000"})
    P->Add(Line);
  P->Add("Password=" + DefaultPassword());
  for (const char* Line : {"RoleName=RoleName", "ServerCharSet=", "SQLDialect=1",
                           "Interbase TransIsolation=ReadCommited", "User_Name=sysdba", "WaitOnLocks=True"})
    P->Add(Line);
}

TComboBox* AddCombo(TfEditDBXConn* Form, const String& Name, const String& Caption, Integer Left, Integer Top) {
  AddDesignLabel(Form, "l" + Name, Caption, Left, Top);
  auto* C = AddDesignPart<TComboBox>(Form, Name, Left, Top + 16, 280, 21);
  C->SetDropDownCount(17);
  return C;
}

}  // namespace

const String& DBXConnectionDefaultPassword() { return DefaultPassword(); }
void SetDBXConnectionDefaultPassword(const String& Value) { DefaultPassword() = Value; }

String MaskedParamLine(const String& Line) {
  const auto Eq = Line.find('=');
  if (Eq == String::npos || !IsPasswordParam(Line.substr(0, Eq)) || Eq + 1 == Line.size()) return Line;
  return Line.substr(0, Eq + 1) + PasswordMask;
}

// ---------------------------------------------------------------------------
// TfEditDBXConn

TfEditDBXConn::TfEditDBXConn(TComponent* AOwner)
    : TForm(AOwner, 0),
      FSQLConnection1(std::make_unique<TSQLConnection>(nullptr)),
      FParamLines(std::make_unique<TStringList>()) {
  SetUpDesignDialog(this, "Edit DBExpress Connection", 592, 202);
  FcbConnectionName = AddCombo(this, "cbConnectionName", "Connection name", 8, 4);
  FcbDriverName = AddCombo(this, "cbDriverName", "Driver name", 8, 44);
  FcbLibraryName = AddCombo(this, "cbLibraryName", "Library name", 8, 84);
  FcbVendorLib = AddCombo(this, "cbVendorLib", "Vendor library", 8, 124);
  for (TComboBox* C : {FcbConnectionName, FcbDriverName, FcbLibraryName, FcbVendorLib})
    C->SetOnChange([this, C](TObject*) { Changed(C); });
  FValueListEditor1 = AddDesignPart<TListBox>(this, "ValueListEditor1", 296, 8, 291, 156);
  FbbConnect = AddDesignButton(this, "bbConnect", "Test connection", 8, 170);
  FbbConnect->SetOnClick([this](TObject*) { bbConnectClick(); });
  AddDesignButton(this, "bbOk", "Ok", 400, 170, mrOk)->SetDefault(true);
  AddDesignButton(this, "bbCancel", "Cancel", 496, 170, mrCancel)->SetCancel(true);
  FSQLConnection1->SetLoginPrompt(false);
  SetWorkingDefaults(FSQLConnection1.get());
  // FormCreate
  ConnectionAdmin = GetConnectionAdmin();
  ConnectionAdmin->GetConnectionNames(FcbConnectionName->Items(), String());
  ConnectionAdmin->GetDriverNames(FcbDriverName->Items());
}

TfEditDBXConn::~TfEditDBXConn() = default;

void TfEditDBXConn::Changed(TComboBox* Combo) {
  if (FSettingText) return;
  if (Combo == FcbConnectionName)
    cbConnectionNameChange();
  else if (Combo == FcbDriverName)
    cbDriverNameChange();
  else if (Combo == FcbLibraryName)
    cbLibraryNameChange();
  else
    cbVendorLibChange();
}

void TfEditDBXConn::ChooseComboText(TComboBox* Combo, const String& Text) {
  FSettingText = true;
  {
    TScopeGuard Done([&] { FSettingText = false; });
    Combo->SetText(Text);
  }
  Changed(Combo);
}

void TfEditDBXConn::AssignFromConnection(TSQLConnection* C) {
  FSQLConnection1->Close();
  FSQLConnection1->SetConnectionName(C->ConnectionName());
  FSQLConnection1->SetDriverName(C->DriverName());
  FSQLConnection1->SetVendorLib(C->VendorLib());
  FSQLConnection1->SetLibraryName(C->LibraryName());
  FSQLConnection1->SetGetDriverFunc(C->GetDriverFunc());
  FSQLConnection1->SetParams(C->Params());
  RegetProperties();
}

void TfEditDBXConn::AssignToConnection(TSQLConnection* C) {
  C->Close();
  C->SetConnectionName(FSQLConnection1->ConnectionName());
  C->SetDriverName(FSQLConnection1->DriverName());
  C->SetVendorLib(FSQLConnection1->VendorLib());
  C->SetLibraryName(FSQLConnection1->LibraryName());
  C->SetGetDriverFunc(FSQLConnection1->GetDriverFunc());
  C->SetParams(FSQLConnection1->Params());
}

void TfEditDBXConn::RegetProperties() {
  if (Regeting) return;
  Regeting = true;
  FSettingText = true;
  TScopeGuard Done([&] {
    FSettingText = false;
    Regeting = false;
  });
  FcbConnectionName->SetText(FSQLConnection1->ConnectionName());
  FcbDriverName->SetText(FSQLConnection1->DriverName());
  FcbLibraryName->SetText(FSQLConnection1->LibraryName());
  FcbVendorLib->SetText(FSQLConnection1->VendorLib());
  FParamLines->Assign(FSQLConnection1->Params());
  FValueListEditor1->Items()->Clear();
  for (Integer I = 0; I < FParamLines->Count(); ++I)
    FValueListEditor1->Items()->Add(MaskedParamLine(FParamLines->Strings(I)));
}

void TfEditDBXConn::cbConnectionNameChange() {
  if (Regeting) return;
  const String Name = FcbConnectionName->Text();
  FSQLConnection1->SetConnectionName(Name);
  if (!Name.empty()) {
    const String File = GetConnectionRegistryFile(true);
    const String Driver = ReadSectionValue(File, Name, "DriverName");
    if (Driver != FSQLConnection1->DriverName()) ChooseComboText(FcbDriverName, Driver);
    FSQLConnection1->LoadParamsFromIniFile();
  }
  RegetProperties();
}

void TfEditDBXConn::cbDriverNameChange() {
  if (Regeting) return;
  const String Driver = FcbDriverName->Text();
  FSQLConnection1->SetDriverName(Driver);
  FSQLConnection1->Params()->Clear();
  FSQLConnection1->SetParamsLoaded(false);
  if (!Driver.empty()) {
    const String File = GetDriverRegistryFile(true);
    FSQLConnection1->SetVendorLib(ReadSectionValue(File, Driver, "VendorLib"));
    FSQLConnection1->SetLibraryName(ReadSectionValue(File, Driver, "LibraryName"));
    FSQLConnection1->SetGetDriverFunc(ReadSectionValue(File, Driver, "GetDriverFunc"));
  }
  RegetProperties();
}

void TfEditDBXConn::cbLibraryNameChange() { FSQLConnection1->SetLibraryName(FcbLibraryName->Text()); }

void TfEditDBXConn::cbVendorLibChange() { FSQLConnection1->SetVendorLib(FcbVendorLib->Text()); }

void TfEditDBXConn::ValueListEditor1SetEditText(Integer Row, const String& Value) {
  if (Regeting) return;
  if (Row < 0 || Row >= FParamLines->Count())
    throw EListError("Parameter row %d is not a row of the list", {Row});
  FParamLines->SetValueFromIndex(Row, Value);
  FSQLConnection1->Params()->Assign(FParamLines.get());
  FValueListEditor1->Items()->SetStrings(Row, MaskedParamLine(FParamLines->Strings(Row)));
}

void TfEditDBXConn::bbConnectClick() {
  FSQLConnection1->Open();
  ShowMessage(SDBXTestConnectionOkVx);
  FSQLConnection1->Close();
  RegetProperties();
}

bool EditSQLConnection(TSQLConnection* Connection) {
  TfEditDBXConn Dialog(nullptr);
  Dialog.AssignFromConnection(Connection);
  if (Dialog.ShowModal() != mrOk) return false;
  Dialog.AssignToConnection(Connection);
  return true;
}

VX_IMPLEMENT_CLASS(TfEditDBXConn)

}  // namespace vx
