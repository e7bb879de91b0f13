#pragma once
// The design-time editor of an ADO connection provider's inline connection
// string, and the component editor that opens it.
//
// The string is kept either as name/value parameters (values may hold
// "%PROJECT_PATH%", the project folder, replaced when the provider
// connects) or as "FILE NAME=" and the path of a data-link file holding the
// real parameters. Nothing is written before OK: "Edit connection" keeps
// what it gets pending, and on OK a data-link file is written only where no
// file or a data-link file is. A data-link file never keeps a password.
//
// Password values (keys "Password" and "PWD", any letter case) show as
// PasswordMask in the grid and every text the dialog shows; typing replaces
// them, and the stored string keeps them.

#include <memory>
#include <utility>
#include <vector>

#include "design/DatabaseEditors.h"
#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TADOConnectionProviderVx;
class TMemTableVx;
class TDataSource;
class TDBGridVx;
class TRadioButton;
class TButton;

// One name and value of a connection string, in the string's order.
using TADOConnParams = std::vector<std::pair<String, String>>;

inline constexpr const char* ProjectPathMacro = "%PROJECT_PATH%";
inline constexpr const char* DefaultDataLinkFileName = "%PROJECT_PATH%/DesignConnectionParamsVx.Udl";
inline constexpr const char* FileNameParam = "FILE NAME";

// Names end at the first single "=" ("==" stands for one); a value quoted
// in " or ' runs to the next single quote of its kind (doubled inside);
// another value runs to the next ";". Parsing ends at an empty name.
TADOConnParams ParseADOConnectionString(const String& S);
// Names with "=" doubled; a value holding " goes in '...' with ' doubled,
// else one holding ', ; or = goes in "..." with " doubled.
String ComposeADOConnectionString(const TADOConnParams& Params);
// The string with every password value replaced by PasswordMask.
String MaskADOConnectionString(const String& S);
// Whether the string keeps its parameters in a data-link file: it starts
// with exactly "FILE NAME=".
bool IsFileModeConnectionString(const String& S);
// Whether FileName is a data-link file (a UTF-16 text whose first line is
// "[oledb]").
bool IsDataLinkFile(const String& FileName);
// Writes ConnectionString to the data-link file FileName (without its
// passwords, through a renamed temporary file). Raises EDesignError "<path>
// is not a data-link file" and writes nothing when another file is there.
void PutConnectionStringToUdlFile(const String& ConnectionString, const String& FileName);
// The stored connection string of a data-link file; empty when it cannot be read.
String GetConnectionStringFromUdlFile(const String& FileName);

// "ADOConnectionProviderDesignEdit".
class TFormADOConnProviderEdit : public TForm {
  VX_CLASS(TFormADOConnProviderEdit, TForm)
 public:
  explicit TFormADOConnProviderEdit(TComponent* AOwner);
  ~TFormADOConnProviderEdit() override;

  // Shows the dialog over the provider's inline connection string; true
  // when it closed with OK (the string is stored and the pending data-link
  // file written then).
  bool Edit(TADOConnectionProviderVx* ADOConnProvider);

  void InitData();
  void FillData();
  // Asks, per parameter whose value starts with the project folder, whether
  // to put the macro in its place; with no project folder the string comes
  // back unchanged.
  String CheckReplacePathToMacro(const String& ACommStr);
  String GetParameter(const String& Name);
  void UpdateConnectionStringFromMemTableConnParams();
  const String& DesignConnectionString() const { return FDesignConnectionString; }

  void rbUseMacrosClick(TObject* Sender);
  void rbUseFileClick(TObject* Sender);
  void bEditConnectionClick(TObject* Sender);
  void bTestConnClick(TObject* Sender);

  TRadioButton* rbUseMacros() const { return FrbUseMacros; }
  TRadioButton* rbUseFile() const { return FrbUseFile; }
  TMemTableVx* mtMacros() const { return FmtMacros.get(); }
  TMemTableVx* mtConnParams() const { return FmtConnParams.get(); }
  TDBGridVx* DBGridVx1() const { return FDBGridVx1; }
  TDBGridVx* DBGridVx2() const { return FDBGridVx2; }

 private:
  // The "FILE NAME" parameter with the macro expanded.
  String DataLinkFileName();
  String ProjectPath();
  TADOConnectionProviderVx* FADOConnProvider = nullptr;
  bool FInternalSet = false;
  // The list was filled anew (a mode switch, an edited string): OK stores it.
  bool FListReplaced = false;
  String FDesignConnectionString;
  // What "Edit connection" produced in file mode, written on OK.
  bool FHasPendingFile = false;
  String FPendingFileName;
  String FPendingFileString;
  std::unique_ptr<TMemTableVx> FmtMacros;
  std::unique_ptr<TMemTableVx> FmtConnParams;
  std::unique_ptr<TDataSource> FdsMacros;
  std::unique_ptr<TDataSource> FdsConnParams;
  TRadioButton* FrbUseMacros;
  TRadioButton* FrbUseFile;
  TDBGridVx* FDBGridVx1;
  TDBGridVx* FDBGridVx2;
};

bool EditFormADOConnProvider(TADOConnectionProviderVx* ADOConnProvider);

// Verb 0 "ConnectionProvider Editor ...".
class TADOConnectionProviderVxEditor : public TComponentEditor {
  VX_CLASS(TADOConnectionProviderVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(Integer Index) override;
  String GetVerb(Integer Index) override;
  Integer GetVerbCount() override { return 1; }
};

}  // namespace vx
