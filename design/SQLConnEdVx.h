#pragma once
// The dbExpress connection dialog "Edit DBExpress Connection": connection
// name, driver, driver library, vendor library and the connection's
// parameters, over the access layer's connection administration (the
// connection and driver registry files).
//
// Choosing a connection name loads its parameters from the connection
// registry file; the driver's library settings are read again only when
// that section names another driver. VendorLib, LibraryName and
// GetDriverFunc are settings shown and kept: nothing is ever loaded from
// them. The value of a password key ("Password", "PWD", any letter case) is
// shown as "********"; the connection keeps it.

#include <memory>

#include "platform/access/SqlExpr.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

class TButton;

inline constexpr const char* SDBXTestConnectionOkVx = "Test connection - OK.";

// The password the dialog's working connection starts with (empty unless
// set).
const String& DBXConnectionDefaultPassword();
void SetDBXConnectionDefaultPassword(const String& Value);

// A "Name=Value" line as shown: a password's value as PasswordMask
// (IsPasswordParam of DatabaseEditors.h).
String MaskedParamLine(const String& Line);

class TfEditDBXConn : public TForm {
  VX_CLASS(TfEditDBXConn, TForm)
 public:
  explicit TfEditDBXConn(TComponent* AOwner);
  ~TfEditDBXConn() override;

  std::unique_ptr<IConnectionAdmin> ConnectionAdmin;
  bool Regeting = false;

  void AssignFromConnection(TSQLConnection* C);
  void AssignToConnection(TSQLConnection* C);
  void RegetProperties();

  // The handlers of the dialog's parts.
  void cbConnectionNameChange();
  void cbDriverNameChange();
  void cbLibraryNameChange();
  void cbVendorLibChange();
  // A parameter value typed into row Row of the value list.
  void ValueListEditor1SetEditText(Integer Row, const String& Value);
  void bbConnectClick();

  TComboBox* cbConnectionName() const { return FcbConnectionName; }
  TComboBox* cbDriverName() const { return FcbDriverName; }
  TComboBox* cbLibraryName() const { return FcbLibraryName; }
  TComboBox* cbVendorLib() const { return FcbVendorLib; }
  // The parameter lines as shown.
  TListBox* ValueListEditor1() const { return FValueListEditor1; }
  TSQLConnection* SQLConnection1() const { return FSQLConnection1.get(); }

  // Puts Text into Combo and runs its change handler once.
  void ChooseComboText(TComboBox* Combo, const String& Text);

 private:
  void Changed(TComboBox* Combo);
  TComboBox* FcbConnectionName = nullptr;
  TComboBox* FcbDriverName = nullptr;
  TComboBox* FcbLibraryName = nullptr;
  TComboBox* FcbVendorLib = nullptr;
  TListBox* FValueListEditor1 = nullptr;
  TButton* FbbConnect = nullptr;
  std::unique_ptr<TSQLConnection> FSQLConnection1;
  // The parameters as the connection holds them (the list shows them masked).
  std::unique_ptr<TStringList> FParamLines;
  bool FSettingText = false;
};

// Runs the dialog on Connection: OK writes its values back and answers
// true; any other result leaves Connection untouched.
bool EditSQLConnection(TSQLConnection* Connection);

}  // namespace vx
