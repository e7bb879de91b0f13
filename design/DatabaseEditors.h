#pragma once
// The access libraries' design editors of the host, as plain modal forms:
// the connection-string editor (name and value pairs, the driver from the
// ODBC drivers the driver manager lists), the BDE database editor and the
// InterBase database editor, and the property editor that opens the first.
// Each returns true on OK, after writing the component and telling its
// designer (when it is designed) that the module changed; Cancel changes
// nothing.

#include <utility>
#include <vector>

#include "design/IdeInterfaces.h"

namespace vx {

class TDatabase;
class TIBDatabase;

// What a password value shows as in the design editors (typing replaces it;
// left standing it keeps the password).
inline constexpr const char* PasswordMask = "********";
// Whether a connection-string key names a password: "Password" or "PWD",
// any letter case, blanks around ignored.
bool IsPasswordParam(const String& Name);

// One key and its value of a connection string, in the string's order.
using TConnectionStringPairs = std::vector<std::pair<String, String>>;
// "A=1;B={x;y}": keys and values trimmed, a value in braces taken whole
// (a doubled "}}" inside stands for one). A part without "=" raises
// EDesignError "Invalid connection string part: <part>".
TConnectionStringPairs SplitConnectionString(const String& Text);
// The pairs joined by ";", a value holding ";", "{", "}" or surrounding
// blanks written in braces; pairs with an empty key are left out. A key
// holding ";", "=", "{" or "}" raises EDesignError "Invalid connection
// string key: <key>".
String JoinConnectionString(const TConnectionStringPairs& Pairs);

// Caption "<Name> ConnectionString". Edits the published string property
// "ConnectionString" of Component; false when it has none. Password values
// show as PasswordMask.
bool EditConnectionString(TComponent* Component);
// Caption "Database Editor". Name, alias (the session's aliases) or driver
// (the session's drivers), and the parameter overrides; "Defaults" fills
// the overrides with the alias's parameters.
bool EditDatabase(TDatabase* ADatabase);
// Caption "Database Component Editor". The database name, user name,
// password and role, and the other parameters.
bool EditIBDatabase(TIBDatabase* ADatabase);

// A ConnectionString property: the connection-string editor as its ellipsis.
class TConnectionStringProperty : public TStringProperty {
  VX_CLASS(TConnectionStringProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

}  // namespace vx
