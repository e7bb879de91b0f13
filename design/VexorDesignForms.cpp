/*
 * Supplies the gallery wizard that adds a drop-down form unit to the active project, the templates
 * it fills, and a property editor that lists the project's form classes. Execute settles the unit,
 * class and file names, then passes the wizard itself to CreateModule as the module creator, and
 * the creator getters answer from the names and the project held in its fields. NewImplSource and
 * NewFormFile return file objects whose GetSource fills a template through Format. A static
 * registrar adds the custom module and the wizard to the unit's design steps, and puts the
 * property editor into the catalogue by name.
 */
#include "design/VexorDesignForms.h"

#include "design/VexorReg.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "toolctrls/DropDownFormVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TProjectFormClassNames)

namespace {

// Puts CR LF between lines and none after the last: "a", "b" gives "a\r\nb". An empty entry still
// gets its line break, which is how the templates make blank lines.
String JoinLines(std::initializer_list<const char*> Lines) {
  String S;
  bool First = true;
  for (const char* L : Lines) {
    if (!First) S += "\r\n";
    S += L;
    First = false;
  }
  return S;
}

// Runs during static initialisation. The order in which source files are initialised does not
// matter, because the catalogue, the step list and the unit names all live in function-local
// statics. The unit name must be one of VexorDesignUnits, or AddVexorUnitSteps raises.
struct TDesignFormsRegistrar {
  TDesignFormsRegistrar() {
    RegisterVexorPropertyEditor("TProjectFormClassNames", TPropertyEditorClass::Of<TProjectFormClassNames>());
    AddVexorUnitSteps("VexorDesignForms", {nullptr,
                                           [] {
                                             RegisterCustomModule(TCustomDropDownFormVx::StaticClass(),
                                                                  TCustomModuleClass::Of<TCustomModule>());
                                             // Handed over by unique_ptr, so nothing here keeps
                                             // the wizard; each run of the step makes a new one.
                                             RegisterPackageWizard(std::make_unique<TCustomDropDownFormVxWizard>());
                                           },
                                           nullptr});
  }
} DesignFormsRegistrar;

}  // namespace

// The template writes the "T" of the class name itself, so the form identifier must come without
// it: DropDownForm1 gives "TDropDownForm1 = class(TCustomDropDownFormVx)" and the variable
// "DropDownForm1: TDropDownForm1".
const String& DropDownFormUnitTemplate() {
  static const String Text = JoinLines({"unit %0:s;",
                                        "",
                                        "interface",
                                        "",
                                        "uses",
                                        "  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,",
                                        "  DropDownFormVx, Dialogs, DynVarsVx, ToolCtrlsVx;",
                                        "",
                                        "type",
                                        "  T%1:s = class(TCustomDropDownFormVx)",
                                        "  private",
                                        "    { Private declarations }",
                                        "  public",
                                        "    { Public declarations }",
                                        "  end;",
                                        "",
                                        "var",
                                        "  %1:s: T%1:s;",
                                        "",
                                        "implementation",
                                        "",
                                        "{$R *.dfm}",
                                        "",
                                        "end."});
  return Text;
}

// One argument serves three places: DropDownForm1 becomes the object's name, its class
// TDropDownForm1 and its caption.
const String& DropDownFormFormTemplate() {
  static const String Text = JoinLines({"object %0:s: T%0:s", "    Caption = '%0:s'", "end"});
  return Text;
}

String TFormFile::GetSource() { return Format(DropDownFormFormTemplate(), {FFormName}); }

String TUnitFile::GetSource() { return Format(DropDownFormUnitTemplate(), {FModuleName, FFormName}); }

// ---------------------------------------------------------------------------
// The wizard

String TCustomDropDownFormVxWizard::GetIDString() { return "Vexor.DropDownFormWizard"; }
String TCustomDropDownFormVxWizard::GetName() { return "DropDown Form"; }
TWizardState TCustomDropDownFormVxWizard::GetState() { return TWizardState{wsEnabled}; }
String TCustomDropDownFormVxWizard::GetAuthor() { return "Vexor Team"; }
String TCustomDropDownFormVxWizard::GetComment() { return "Creates a new DropDown Form."; }
String TCustomDropDownFormVxWizard::GetPage() { return "Vexor Forms"; }
NativeUInt TCustomDropDownFormVxWizard::GetGlyph() { return 0; }
String TCustomDropDownFormVxWizard::GetGalleryCategory() { return String(); }
String TCustomDropDownFormVxWizard::GetPersonality() { return "Delphi.Personality"; }
String TCustomDropDownFormVxWizard::GetDesigner() { return "dfm"; }

String TCustomDropDownFormVxWizard::GetCreatorType() { return "Form"; }
bool TCustomDropDownFormVxWizard::GetExisting() { return false; }
String TCustomDropDownFormVxWizard::GetFileSystem() { return String(); }
// Set only while Execute is inside CreateModule; null at other times.
IOTAModule* TCustomDropDownFormVxWizard::GetOwner() { return FProj; }
bool TCustomDropDownFormVxWizard::GetUnnamed() { return true; }
String TCustomDropDownFormVxWizard::GetAncestorName() { return "CustomDropDownFormVx"; }
String TCustomDropDownFormVxWizard::GetImplFileName() { return FFileName; }
String TCustomDropDownFormVxWizard::GetIntfFileName() { return String(); }
// Drops the leading "T" that the templates put back: "TDropDownForm1" gives "DropDownForm1". The
// empty test comes first because the class name is empty until Execute has run.
String TCustomDropDownFormVxWizard::GetFormName() {
  return !FClassName.empty() && FClassName[0] == 'T' ? FClassName.substr(1) : FClassName;
}
bool TCustomDropDownFormVxWizard::GetMainForm() { return false; }
bool TCustomDropDownFormVxWizard::GetShowForm() { return true; }
bool TCustomDropDownFormVxWizard::GetShowSource() { return true; }

// The module name stays empty, since the form template uses the form identifier alone.
std::unique_ptr<IOTAFile> TCustomDropDownFormVxWizard::NewFormFile(const String& FormIdent,
                                                                  const String& AncestorIdent) {
  return std::make_unique<TFormFile>(String(), FormIdent, AncestorIdent);
}

std::unique_ptr<IOTAFile> TCustomDropDownFormVxWizard::NewImplSource(const String& ModuleIdent,
                                                                    const String& FormIdent,
                                                                    const String& AncestorIdent) {
  return std::make_unique<TUnitFile>(ModuleIdent, FormIdent, AncestorIdent);
}

std::unique_ptr<IOTAFile> TCustomDropDownFormVxWizard::NewIntfSource(const String&, const String&, const String&) {
  return nullptr;
}

void TCustomDropDownFormVxWizard::FormCreated(IOTAFormEditor*) {}

void TCustomDropDownFormVxWizard::Execute() {
  IOTAModuleServices* Services = ModuleServices();
  if (!Services) return;
  String ClassName;
  Services->GetNewModuleAndClassName(String(), FUnitIdent, ClassName, FFileName);
  // Cuts four characters to keep the unit's number: "Unit12" leaves "12" and gives
  // "TDropDownForm12". An identifier of four characters or fewer adds nothing. The class name
  // returned by GetNewModuleAndClassName is not used.
  FClassName = "TDropDownForm" + (FUnitIdent.size() > 4 ? FUnitIdent.substr(4) : String());
  IOTAProject* Project = GetActiveProject();
  if (!Project) return;
  FProj = Project;
  // Clears the project on every way out, an exception from CreateModule included, so the wizard
  // holds no project pointer after the call.
  TScopeGuard Done([&] { FProj = nullptr; });
  Services->CreateModule(this);
}

// ---------------------------------------------------------------------------
// The project's form classes

TPropertyAttributes TProjectFormClassNames::GetAttributes() {
  return TPropertyAttributes{paValueList, paMultiSelect, paSortList};
}

// Offers nothing without an active project. A module without a form has an empty form name and is
// skipped; DropDownForm1 is offered as TDropDownForm1.
void TProjectFormClassNames::GetValues(const TGetStrProc& Proc) {
  IOTAProject* Project = GetActiveProject();
  if (!Project) return;
  for (Integer I = 0; I < Project->GetModuleCount(); ++I) {
    const String FormName = Project->GetModuleFormName(I);
    if (!FormName.empty()) Proc("T" + FormName);
  }
}

}  // namespace vx
