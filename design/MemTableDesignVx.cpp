#include "design/MemTableDesignVx.h"

#include <algorithm>
#include <initializer_list>

#include "design/DesignerHost.h"
#include "design/MTCreateDataDriver.h"
#include "design/MemTableDesignVxInternal.h"
#include "design/MemTableEditVx.h"
#include "design/SQLDataEditWinVx.h"
#include "design/VexorDesignEditFavouriteComponents.h"
#include "design/VexorReg.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

namespace vx {

VX_IMPLEMENT_CLASS(TMemTableEditorVx)
VX_IMPLEMENT_CLASS(TDataSourceEditor)
VX_IMPLEMENT_CLASS(TDataSetDriverVxEditor)
VX_IMPLEMENT_CLASS(TSQLDataDriverVxEditor)
VX_IMPLEMENT_CLASS(TSQLCommandProperty)
VX_IMPLEMENT_CLASS(TMemTableFieldLinkProperty)
VX_IMPLEMENT_CLASS(TServerTypePropertyEditor)
VX_IMPLEMENT_CLASS(TMTDesigner)

// ---------------------------------------------------------------------------
// Shared parts

void UseMessageFontVx(TForm* Form) {
  if (Form->ParentFont()) Form->Font()->SetName(Screen()->MessageFont()->Name());
}

namespace {

constexpr const char* SFormFileFilter = "IDE form files (*.dfm)|*.dfm";

TObject* ClassObject(TClass C) { return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(C)); }

// A sub-item of a verb's item, its caption and what a click does.
TMenuItem* AddSubItem(TMenuItem* Parent, const String& Caption, TNotifyEvent OnClick) {
  auto* Item = new TMenuItem(Parent);
  Item->SetCaption(Caption);
  if (!Item->IsLine() && OnClick) Item->SetOnClick(std::move(OnClick));
  Parent->Add(Item);
  return Item;
}

// Sets the component property Prop of Instance to Value and tells the designer.
void SetLinkProperty(IDesigner* Designer, TComponent* Instance, const String& Prop, TComponent* Value) {
  SetObjectProp(Instance, Prop, Value);
  if (Designer) Designer->Modified();
}

// Creates a component of C through the designer, owned by Owner at 0, 0,
// and links it to Instance's property Prop.
void CreateAndLink(IDesigner* Designer, TComponent* Instance, const String& Prop, TClass C) {
  if (!Designer || !C) return;
  TComponent* Made = Designer->CreateComponent(C, Instance->Owner(), 0, 0, 0, 0);
  SetLinkProperty(Designer, Instance, Prop, Made);
}

// The "Assign ... by" sub-menu: each candidate of Class as "Line: TClass",
// " (assigned)" marking the current value of Prop.
void FillAssignItems(IDesigner* Designer, TComponent* Instance, const String& Prop, TClass Class, TStringList* List,
                     TMenuItem* AItem) {
  GetDesignCandidatesVx(Designer, Instance, Class, List, true);
  TObject* Current = GetObjectProp(Instance, Prop);
  for (Integer I = 0; I < List->Count(); ++I) {
    auto* C = static_cast<TComponent*>(List->Objects(I));
    String Caption = List->Strings(I) + ": " + C->ClassName();
    if (C == Current) Caption += " (assigned)";
    AddSubItem(AItem, Caption, [Designer, Instance, Prop, C](TObject*) { SetLinkProperty(Designer, Instance, Prop, C); });
  }
}

// The verb at Index of a list of verbs; empty outside it.
String VerbAt(Integer Index, std::initializer_list<const char*> Verbs) {
  return Index >= 0 && Index < static_cast<Integer>(Verbs.size()) ? String(Verbs.begin()[Index]) : String();
}

// Moves the line "TMemTableVx" to the top when the list has it.
void MemTableFirst(TStrings* List) {
  const Integer I = List->IndexOf("TMemTableVx");
  if (I > 0) List->Move(I, 0);
}

}  // namespace

bool LoadMemTableFromFileVx(TCustomMemTableVx* Table) {
  TOpenDialog Dialog(nullptr);
  Dialog.SetTitle("Open File");
  Dialog.SetDefaultExt("dfm");
  Dialog.SetFilter(SFormFileFilter);
  if (!Dialog.Execute()) return false;
  Table->LoadFromFile(Dialog.FileName());
  Table->Open();
  return true;
}

bool SaveMemTableToFileVx(TCustomMemTableVx* Table) {
  TSaveDialog Dialog(nullptr);
  Dialog.SetOptions(Dialog.Options() + ofOverwritePrompt);
  Dialog.SetDefaultExt("dfm");
  Dialog.SetFilter(SFormFileFilter);
  if (!Dialog.Execute()) return false;
  Table->SaveToFile(Dialog.FileName(), dfmTextVx);
  return true;
}

// ---------------------------------------------------------------------------
// TMemTableEditorVx

TMemTableEditorVx::~TMemTableEditorVx() = default;

TCustomMemTableVx* TMemTableEditorVx::Table() const { return dynamic_cast<TCustomMemTableVx*>(Component()); }

Integer TMemTableEditorVx::GetVerbCount() { return 9; }

String TMemTableEditorVx::GetVerb(Integer Index) {
  return VerbAt(Index, {"Fields Editor...", "Fetch Params", "Assign Local Data...", "Create DataDriver as",
                        "Assign DataDriver by", "Clear Data", "Create DataSet Struct", "Load from file...",
                        "Save to file..."});
}

TDSDesignerClass TMemTableEditorVx::GetDSDesignerClass() { return TDSDesignerClass::Of<TMTDesigner>(); }

namespace {

bool CanCreateDataSetStruct(TCustomMemTableVx* T) {
  return !T->Active() && (T->Fields()->Count() > 0 || T->FieldDefs()->Count() > 0);
}

}  // namespace

void TMemTableEditorVx::ExecuteVerb(Integer Index) {
  TCustomMemTableVx* T = Table();
  if (!T) return;
  IDesigner* D = Designer();
  auto Tell = [D] {
    if (D) D->Modified();
  };
  switch (Index) {
    case 0: ShowFieldsEditorVx(D, T, GetDSDesignerClass()); break;
    case 1:
      T->FetchParams();
      Tell();
      break;
    case 2:
      if (EditMemTable(T, D)) Tell();
      break;
    case 5:
      if (!T->Active()) break;
      T->Close();
      T->FieldDefs()->Clear();
      Tell();
      break;
    case 6:
      if (!CanCreateDataSetStruct(T)) break;
      T->CreateDataSet();
      Tell();
      break;
    case 7:
      if (LoadMemTableFromFileVx(T)) Tell();
      break;
    case 8: SaveMemTableToFileVx(T); break;
    default: break;  // 3 and 4 act through their sub-menus
  }
}

void TMemTableEditorVx::PrepareItem(Integer Index, TMenuItem* AItem) {
  TScopedValue<TMenuItem*> Hold(FMenuItem, AItem);  // while the verb's item is prepared
  TCustomMemTableVx* T = Table();
  if (!T) return;
  switch (Index) {
    case 3: PrepareCreateDriverItem(AItem); break;
    case 4: PrepareAssignDriverItem(AItem); break;
    case 5: AItem->SetEnabled(T->Active()); break;
    case 6: AItem->SetEnabled(CanCreateDataSetStruct(T)); break;
    default: break;
  }
}

void TMemTableEditorVx::PrepareCreateDriverItem(TMenuItem* AItem) {
  FDDRPropName = "DataDriver";
  TStringList Classes;
  GetComponentNamesVx(&Classes, TDataDriverVx::StaticClass(), false, nullptr, "");
  for (Integer I = 0; I < Classes.Count(); ++I) {
    TClass C = ComponentNamesClass(&Classes, I);
    AddSubItem(AItem, Classes.Strings(I), [this, C](TObject*) { CreateAndLink(Designer(), Table(), FDDRPropName, C); });
  }
}

void TMemTableEditorVx::PrepareAssignDriverItem(TMenuItem* AItem) {
  if (!FDataDriversList) FDataDriversList = std::make_unique<TStringList>();
  FillAssignItems(Designer(), Table(), "DataDriver", TDataDriverVx::StaticClass(), FDataDriversList.get(), AItem);
}

// ---------------------------------------------------------------------------
// TDataSourceEditor

TDataSourceEditor::~TDataSourceEditor() = default;

Integer TDataSourceEditor::GetVerbCount() { return 2; }

String TDataSourceEditor::GetVerb(Integer Index) { return VerbAt(Index, {"Create DataSet as", "Assign DataSet by"}); }

void TDataSourceEditor::ExecuteVerb(Integer) {}

void TDataSourceEditor::PrepareItem(Integer Index, TMenuItem* AItem) {
  TScopedValue<TMenuItem*> Hold(FMenuItem, AItem);  // while the verb's item is prepared
  if (Index == 0) PrepareCreateItem(AItem);
  if (Index == 1) {
    if (!FDataSetList) FDataSetList = std::make_unique<TStringList>();
    FillAssignItems(Designer(), Component(), "DataSet", TDataSet::StaticClass(), FDataSetList.get(), AItem);
  }
}

void TDataSourceEditor::PrepareCreateItem(TMenuItem* AItem) {
  FDDRPropName = "DataSet";
  TStringList Favourites, Creatable;
  GetFavouriteComponentList(TDataSet::StaticClass(), &Favourites, true);
  GetComponentNamesVx(&Creatable, TDataSet::StaticClass(), false, Component(), "DataSet");
  // Only what can be created stays (separators go too).
  for (Integer I = Favourites.Count() - 1; I >= 0; --I)
    if (Creatable.IndexOf(Favourites.Strings(I)) < 0) Favourites.Delete(I);
  if (Favourites.Count() == 0)
    Favourites.AddObject("TMemTableVx", ClassObject(TMemTableVx::StaticClass()));
  else
    MemTableFirst(&Favourites);
  for (Integer I = 0; I < Favourites.Count(); ++I) {
    const Integer At = Creatable.IndexOf(Favourites.Strings(I));
    TClass C = At >= 0 ? ComponentNamesClass(&Creatable, At) : TMemTableVx::StaticClass();
    AddSubItem(AItem, Favourites.Strings(I),
               [this, C](TObject*) { CreateAndLink(Designer(), Component(), FDDRPropName, C); });
  }
  AddSubItem(AItem, "-", nullptr);
  AddSubItem(AItem, "Change Favorite DataSets...", [this](TObject*) { ChangeFavourites(); });
}

void TDataSourceEditor::ChangeFavourites() {
  TStringList Favourites, All;
  GetFavouriteComponentList(TDataSet::StaticClass(), &Favourites, false);
  GetComponentNamesVx(&All, TDataSet::StaticClass(), false, nullptr, "");
  if (SelectFavouriteComponentList(&Favourites, &All))
    SetFavouriteComponentList(TDataSet::StaticClass(), &Favourites);
}

// ---------------------------------------------------------------------------
// TDataSetDriverVxEditor

TDataSetDriverVxEditor::~TDataSetDriverVxEditor() = default;

Integer TDataSetDriverVxEditor::GetVerbCount() { return 2; }

String TDataSetDriverVxEditor::GetVerb(Integer Index) {
  return VerbAt(Index, {"Create ProviderDataSet as", "Assign ProviderDataSet by"});
}

void TDataSetDriverVxEditor::ExecuteVerb(Integer) {}

void TDataSetDriverVxEditor::PrepareItem(Integer Index, TMenuItem* AItem) {
  TScopedValue<TMenuItem*> Hold(FMenuItem, AItem);  // while the verb's item is prepared
  if (Index == 0) {
    FDDRPropName = "ProviderDataSet";
    TStringList Classes;
    GetComponentNamesVx(&Classes, TDataSet::StaticClass(), true, nullptr, "");
    MemTableFirst(&Classes);
    for (Integer I = 0; I < Classes.Count(); ++I) {
      TClass C = ComponentNamesClass(&Classes, I);
      AddSubItem(AItem, Classes.Strings(I),
                 C ? TNotifyEvent([this, C](TObject*) { CreateAndLink(Designer(), Component(), FDDRPropName, C); })
                   : TNotifyEvent());
    }
  }
  if (Index == 1) {
    if (!FDataSetList) FDataSetList = std::make_unique<TStringList>();
    FillAssignItems(Designer(), Component(), "ProviderDataSet", TDataSet::StaticClass(), FDataSetList.get(), AItem);
  }
}

// ---------------------------------------------------------------------------
// TSQLDataDriverVxEditor

Integer TSQLDataDriverVxEditor::GetVerbCount() { return 1; }

String TSQLDataDriverVxEditor::GetVerb(Integer Index) { return VerbAt(Index, {"UpdateSQL Editor..."}); }

void TSQLDataDriverVxEditor::ExecuteVerb(Integer) {
  if (auto* Driver = dynamic_cast<TCustomSQLDataDriverVx*>(Component())) EditSQLDataDriverVx(Driver, Designer());
}

// ---------------------------------------------------------------------------
// Property editors

TPropertyAttributes TSQLCommandProperty::GetAttributes() { return TClassProperty::GetAttributes() + paDialog; }

void TSQLCommandProperty::SetCommandTextProp(std::unique_ptr<TPropertyEditor> Prop) {
  if (Prop && SameText(Prop->GetName(), "CommandText")) FCommandTextProp = std::move(Prop);
}

void TSQLCommandProperty::Edit() {
  FCommandTextProp.reset();
  auto* Command = dynamic_cast<TPersistent*>(GetObjectValue());
  if (!Command) return;
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  List->Add(Command);
  GetComponentProperties(List.get(), TTypeKinds{tkClass}, Designer(),
                         [this](std::unique_ptr<TPropertyEditor> Prop) { SetCommandTextProp(std::move(Prop)); });
  if (FCommandTextProp) FCommandTextProp->Edit();
  FCommandTextProp.reset();
}

void TMemTableFieldLinkProperty::Edit() {
  FMemTable = dynamic_cast<TMemTableVx*>(GetComponent(0));
  if (!FMemTable) throw EDesignError("The master/detail link designer needs a TMemTableVx");
  TFieldLinkProperty::Edit();
}

String TMemTableFieldLinkProperty::GetIndexFieldNames() { return FMemTable ? FMemTable->DetailFields() : String(); }

String TMemTableFieldLinkProperty::GetMasterFields() { return FMemTable ? FMemTable->MasterFields() : String(); }

void TMemTableFieldLinkProperty::SetIndexFieldNames(const String& Value) {
  if (FMemTable) FMemTable->SetDetailFields(Value);
}

void TMemTableFieldLinkProperty::SetMasterFields(const String& Value) {
  if (FMemTable) FMemTable->SetMasterFields(Value);
}

TPropertyAttributes TServerTypePropertyEditor::GetAttributes() { return {paValueList, paMultiSelect, paSortList}; }

void TServerTypePropertyEditor::GetValues(const TGetStrProc& Proc) {
  if (!dynamic_cast<TConnectionProviderVx*>(GetComponent(0))) return;
  const Integer Count = TConnectionProviderVx::GetServerTypesCount();
  for (Integer I = 0; I < Count; ++I) Proc(TConnectionProviderVx::GetServerTypes(I));
}

// ---------------------------------------------------------------------------
// TMTDesigner

void TMTDesigner::BeginUpdateFieldDefs() {
  if (DataSet() && DataSet()->Active()) ShowMessage("Close DataSet before adding new fields");
}

// ---------------------------------------------------------------------------
// The unit's editors in the package's catalogue

namespace {

struct TMemTableDesignRegistrar {
  TMemTableDesignRegistrar() {
    RegisterVexorComponentEditor("TMemTableEditorVx", TComponentEditorClass::Of<TMemTableEditorVx>());
    RegisterVexorComponentEditor("TDataSourceEditor", TComponentEditorClass::Of<TDataSourceEditor>());
    RegisterVexorComponentEditor("TSQLDataDriverVxEditor", TComponentEditorClass::Of<TSQLDataDriverVxEditor>());
    RegisterVexorComponentEditor("TDataSetDriverVxEditor", TComponentEditorClass::Of<TDataSetDriverVxEditor>());
    RegisterVexorPropertyEditor("TMemTableFieldLinkProperty", TPropertyEditorClass::Of<TMemTableFieldLinkProperty>());
    RegisterVexorPropertyEditor("TSQLCommandProperty", TPropertyEditorClass::Of<TSQLCommandProperty>());
    RegisterVexorPropertyEditor("TServerTypePropertyEditor", TPropertyEditorClass::Of<TServerTypePropertyEditor>());
  }
};

const TMemTableDesignRegistrar MemTableDesignRegistrar;

}  // namespace

}  // namespace vx
