#pragma once
// Designing drop-down forms: the custom module that lets the designer open
// them like forms, the gallery wizard that makes a new drop-down form unit
// in the active project, the two files it generates, and the property
// editor that offers the project's form classes.

#include "design/IdeInterfaces.h"

namespace vx {

// The gallery's "DropDown Form" on the "Vexor Forms" page; it is its own
// module creator while it makes the module.
class TCustomDropDownFormVxWizard : public TNotifierObject,
                                    public virtual IOTAFormWizard,
                                    public virtual IOTARepositoryWizard80,
                                    public virtual IOTAModuleCreator {
 public:
  TCustomDropDownFormVxWizard() = default;

  // IOTAWizard
  String GetIDString() override;
  String GetName() override;
  TWizardState GetState() override;
  // Makes a drop-down form unit in the active project (none: nothing).
  void Execute() override;
  // IOTARepositoryWizard, IOTARepositoryWizard80
  String GetAuthor() override;
  String GetComment() override;
  String GetPage() override;
  NativeUInt GetGlyph() override;
  String GetGalleryCategory() override;
  String GetPersonality() override;
  String GetDesigner() override;
  // IOTACreator, IOTAModuleCreator
  String GetCreatorType() override;
  bool GetExisting() override;
  String GetFileSystem() override;
  IOTAModule* GetOwner() override;
  bool GetUnnamed() override;
  String GetAncestorName() override;
  String GetImplFileName() override;
  String GetIntfFileName() override;
  String GetFormName() override;
  bool GetMainForm() override;
  bool GetShowForm() override;
  bool GetShowSource() override;
  std::unique_ptr<IOTAFile> NewFormFile(const String& FormIdent, const String& AncestorIdent) override;
  std::unique_ptr<IOTAFile> NewImplSource(const String& ModuleIdent, const String& FormIdent,
                                          const String& AncestorIdent) override;
  std::unique_ptr<IOTAFile> NewIntfSource(const String& ModuleIdent, const String& FormIdent,
                                          const String& AncestorIdent) override;
  void FormCreated(IOTAFormEditor* FormEditor) override;

  const String& ClassName() const { return FClassName; }

 private:
  String FUnitIdent;
  String FClassName;
  String FFileName;
  IOTAProject* FProj = nullptr;
};

// The generated files: their text is the template filled by Format.
class TFormFile : public IOTAFile {
 public:
  TFormFile(const String& AModuleName, const String& AFormName, const String& AAncestorName)
      : FModuleName(AModuleName), FFormName(AFormName), FAncestorName(AAncestorName) {}
  String GetSource() override;
  TDateTime GetAge() override { return -1; }

 private:
  String FModuleName, FFormName, FAncestorName;
};

class TUnitFile : public IOTAFile {
 public:
  TUnitFile(const String& AModuleName, const String& AFormName, const String& AAncestorName)
      : FModuleName(AModuleName), FFormName(AFormName), FAncestorName(AAncestorName) {}
  String GetSource() override;
  TDateTime GetAge() override { return -1; }

 private:
  String FModuleName, FFormName, FAncestorName;
};

// The templates: %0:s the module (form file: the form) identifier, %1:s the
// form identifier; lines joined by CR LF, none after the last.
const String& DropDownFormUnitTemplate();
const String& DropDownFormFormTemplate();

// DropDownFormClassName: "T" and the form name of each module of the
// active project that has a form, in project order.
class TProjectFormClassNames : public TStringProperty {
  VX_CLASS(TProjectFormClassNames, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& Proc) override;
};

}  // namespace vx
