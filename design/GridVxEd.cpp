/*
 * Connects the grids and the lookup combo box to the form designer through menu verbs, collection
 * editors, value lists and the lookup link dialog. A namespace-scope object registers the
 * component and property editors by name during static initialization, while the two collection
 * editors are passed by class to ShowCollectionEditorClass from a verb or a property's Edit. The
 * value lists start at the first selected object, walk to its grid, data source or lookup data,
 * and add nothing when a link is missing. Menu clicks, column commands and the link dialog report
 * a change through Modified, which a cancelled prompt or dialog skips.
 */
#include "design/GridVxEd.h"

#include "axisgrid/DBAxisGridsVx.h"
#include "dbctrls/DBLookupUtilsVx.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridFilterRowVx.h"
#include "dbgrid/DBGridGroupingPartVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/DBLookupVx.h"
#include "design/LookupLinkDesignVx.h"
#include "design/VexorReg.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxEditor)
VX_IMPLEMENT_CLASS(TDBGridVxColumnsEditor)
VX_IMPLEMENT_CLASS(TDBGridVxGroupFooterItemsEditor)
VX_IMPLEMENT_CLASS(TDBGridVxColumnsProperty)
VX_IMPLEMENT_CLASS(TDBGridVxGroupFooterItemsProperty)
VX_IMPLEMENT_CLASS(TDBGridVxFieldProperty)
VX_IMPLEMENT_CLASS(TDBGridVxFieldAggProperty)
VX_IMPLEMENT_CLASS(TDBGridVxGroupLelelColumnProperty)
VX_IMPLEMENT_CLASS(TListFieldProperty)
VX_IMPLEMENT_CLASS(TFilterDataFieldProperty)
VX_IMPLEMENT_CLASS(TLookupParamsKeyListFieldProperty)
VX_IMPLEMENT_CLASS(TLookupParamsLookupFieldProperty)
VX_IMPLEMENT_CLASS(TDBLookupComboboxVxEditor)

namespace {

constexpr const char* SDeleteExistingColumns = "Delete existing columns?";

struct TGridEditorsRegistrar {
  TGridEditorsRegistrar() {
    RegisterVexorComponentEditor("TDBGridVxEditor", TComponentEditorClass::Of<TDBGridVxEditor>());
    RegisterVexorComponentEditor("TDBLookupComboboxVxEditor", TComponentEditorClass::Of<TDBLookupComboboxVxEditor>());
    // Each name is paired with its own class by hand, so a new property editor needs an entry here
    // as well as its class declaration.
    const std::pair<const char*, TPropertyEditorClass> Properties[] = {
        {"TDBGridVxColumnsProperty", TPropertyEditorClass::Of<TDBGridVxColumnsProperty>()},
        {"TDBGridVxGroupFooterItemsProperty", TPropertyEditorClass::Of<TDBGridVxGroupFooterItemsProperty>()},
        {"TDBGridVxFieldProperty", TPropertyEditorClass::Of<TDBGridVxFieldProperty>()},
        {"TDBGridVxFieldAggProperty", TPropertyEditorClass::Of<TDBGridVxFieldAggProperty>()},
        {"TDBGridVxGroupLelelColumnProperty", TPropertyEditorClass::Of<TDBGridVxGroupLelelColumnProperty>()},
        {"TListFieldProperty", TPropertyEditorClass::Of<TListFieldProperty>()},
        {"TFilterDataFieldProperty", TPropertyEditorClass::Of<TFilterDataFieldProperty>()},
        {"TLookupParamsKeyListFieldProperty", TPropertyEditorClass::Of<TLookupParamsKeyListFieldProperty>()},
        {"TLookupParamsLookupFieldProperty", TPropertyEditorClass::Of<TLookupParamsLookupFieldProperty>()},
    };
    for (const auto& [Name, Editor] : Properties) RegisterVexorPropertyEditor(Name, Editor);
  }
} GridEditorsRegistrar;

// These small helpers pass nullptr through, so callers can chain them and test just the final
// result.
TDataSet* DataSetOf(TDataSource* Source) { return Source ? Source->DataSet() : nullptr; }

TDataSet* GridDataSetOf(TCustomDBAxisGridVx* Grid) { return Grid ? DataSetOf(Grid->DataSource()) : nullptr; }

// Bars without a grid count as not customized, which makes the CanAdd methods refuse new items for
// them.
bool IsCustomized(TGridAxisBarsVx* Bars) { return Bars && Bars->Grid() && Bars->State() == csCustomized; }

// A property without type information yields "()", while one of type TCollection would yield
// "(TCollection)".
String TypeNameInParentheses(TPropertyEditor* Editor) {
  PTypeInfo T = Editor->GetPropType();
  return "(" + (T ? T->Name : String()) + ")";
}

// The lookup data's grid, through the bar that owns it.
TCustomDBAxisGridVx* LookupDataGrid(TPersistent* P) {
  // Each cast may fail, and a null P fails the first one, so an unrelated object simply gives
  // nullptr.
  auto* Lookup = dynamic_cast<TDBLookupDataVx*>(P);
  auto* Bar = Lookup ? dynamic_cast<TAxisBarVx*>(Lookup->AxisBar()) : nullptr;
  return Bar ? Bar->Grid() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// TDBGridVxEditor

TDBGridVxEditor::TDBGridVxEditor(TComponent* AComponent, IDesigner* ADesigner)
    : TComponentEditor(AComponent, ADesigner) {}

TDBGridVxEditor::~TDBGridVxEditor() = default;

TCustomDBGridVx* TDBGridVxEditor::Grid() const { return dynamic_cast<TCustomDBGridVx*>(Component()); }

String TDBGridVxEditor::GetVerb(Integer Index) {
  // The indexes must stay in step with ExecuteVerb, PrepareItem and the count of 3 that
  // GetVerbCount returns.
  switch (Index) {
    case 0: return "Columns Editor ...";
    case 1: return "Create DataSource as";
    case 2: return "Assign DataSource by";
    default: return String();
  }
}

void TDBGridVxEditor::ExecuteVerb(Integer Index) {
  // Verbs 1 and 2 do nothing when executed; their work is done by the click handlers of the
  // sub-items PrepareItem adds.
  if (Index != 0 || !Grid()) return;
  ShowCollectionEditorClass(Designer(), TCollectionEditorClass::Of<TDBGridVxColumnsEditor>(), Grid(),
                            Grid()->Columns(), "Columns", AllColOptions);
}

void TDBGridVxEditor::PrepareItem(Integer Index, TMenuItem* AItem) {
  TComponentEditor::PrepareItem(Index, AItem);
  if (!Grid() || !AItem || (Index != 1 && Index != 2)) return;
  FMenuItem = AItem;
  // The guard clears the pointer on every way out, including an exception while filling, so no
  // menu item is remembered after the call.
  TScopeGuard Done([this] { FMenuItem = nullptr; });
  if (Index == 1)
    FillCreateItems(AItem);
  else
    FillAssignItems(AItem);
}

TStringList* TDBGridVxEditor::DataSetList() {
  // One list serves both sub-menus and is created on first use; the editor keeps ownership of it.
  if (!FDataSetList) FDataSetList = std::make_unique<TStringList>();
  return FDataSetList.get();
}

// Needs FMenuItem set, so it may be called only from the fill methods while PrepareItem runs. The
// new item is constructed with the parent item as its owner, so callers must not delete it.
TMenuItem* TDBGridVxEditor::AddSubItem(const String& Caption, NativeInt Tag) {
  auto* Item = new TMenuItem(FMenuItem);
  Item->SetCaption(Caption);
  Item->SetTag(Tag);
  Item->SetEnabled(true);
  Item->SetChecked(false);
  FMenuItem->Add(Item);
  return Item;
}

void TDBGridVxEditor::FillCreateItems(TMenuItem*) {
  TStringList* List = DataSetList();
  GetComponentNamesVx(List, TDataSource::StaticClass(), false, Grid(), FDDRPropName);
  for (Integer I = 0; I < List->Count(); ++I) {
    TClass C = ComponentNamesClass(List, I);
    // A name that resolves to no class cannot be created, so it gets no menu item.
    if (!C) continue;
    TMenuItem* Item = AddSubItem(List->Strings(I), reinterpret_cast<NativeInt>(C));
    // The click may come after this editor is gone: it keeps what it needs.
    Item->SetOnClick([Designer = Designer(), Grid = Grid(), C, Prop = FDDRPropName](TObject*) {
      // The designer is captured without a check when the menu is filled, so the test for null
      // happens here.
      if (!Designer) return;
      // The grid's own owner becomes the owner of the new source, which puts both on the same form
      // or module.
      TComponent* Source = Designer->CreateComponent(C, Grid->Owner(), 0, 0, 0, 0);
      SetObjectProp(Grid, Prop, Source);
      Designer->Modified();
    });
  }
}

void TDBGridVxEditor::FillAssignItems(TMenuItem*) {
  IDesigner* D = Designer();
  if (!D) return;
  TCustomDBGridVx* G = Grid();
  TStringList* List = DataSetList();
  // The list is shared with FillCreateItems. Entries left over from it or from an earlier call
  // would be taken for components by the static_cast below.
  List->Clear();
  D->GetComponentNames(TDataSource::StaticClass(), [&](const String& Name) {
    TComponent* C = D->GetComponent(Name);
    if (!C) return;
    // A source with another owner is shown with that owner's name to tell equal names apart:
    // Orders on a module DM becomes "DM.Orders", while Orders beside the grid stays "Orders". A
    // source without an owner gets a bare leading dot.
    if (C->Owner() != G->Owner())
      List->AddObject((C->Owner() ? C->Owner()->Name() : String()) + "." + C->Name(), C);
    else if (!SameText(C->Name(), G->Name()))
      List->AddObject(C->Name(), C);
  });
  for (Integer I = 0; I < List->Count(); ++I) {
    auto* Source = static_cast<TComponent*>(List->Objects(I));
    // The class name follows the source's name, so the full caption can read "DM.Orders:
    // TDataSource (assigned)".
    String Caption = List->Strings(I) + ": " + Source->ClassName();
    if (G->DataSource() == Source) Caption += " (assigned)";
    TMenuItem* Item = AddSubItem(Caption, reinterpret_cast<NativeInt>(Source));
    // The property is set by name, with a copy of FDDRPropName, and the designer is told
    // afterwards so that the form counts as changed.
    Item->SetOnClick([D, G, Source, Prop = FDDRPropName](TObject*) {
      SetObjectProp(G, Prop, Source);
      D->Modified();
    });
  }
}

// ---------------------------------------------------------------------------
// TDBGridVxColumnsEditor

TDBGridVxColumnsEditor::TDBGridVxColumnsEditor(TComponent* AOwner) : TDefaultItemsCollectionEditorVx(AOwner) {
  SetCaption("DBGridVxColumnsEditor");
}

// Gives nullptr when the edited collection is not a set of axis bars; Grid, CanAdd and the
// commands below all rely on that.
TGridAxisBarsVx* TDBGridVxColumnsEditor::Bars() const { return dynamic_cast<TGridAxisBarsVx*>(Collection()); }

TCustomDBAxisGridVx* TDBGridVxColumnsEditor::Grid() const { return Bars() ? Bars()->Grid() : nullptr; }

bool TDBGridVxColumnsEditor::CanAdd(Integer) { return IsCustomized(Bars()); }

// Requires at least one field object in the data set, since the default items are columns made
// from fields.
bool TDBGridVxColumnsEditor::CanAddDefaultItems() {
  TDataSet* DataSet = GridDataSetOf(Grid());
  return DataSet && DataSet->FieldCount() > 0;
}

// Columns in the default state are switched to customized without a prompt; in other states
// AppendFieldColumns may ask first. If the user cancels there, the designer is not told of a
// change.
void TDBGridVxColumnsEditor::AddAllFields() {
  TGridAxisBarsVx* Columns = Bars();
  if (!Columns || !Grid()) return;
  if (Columns->State() == csDefault) {
    // Customizing makes a column for every field.
    Columns->SetState(csCustomized);
    UpdateListbox();
  } else if (!AppendFieldColumns(Columns)) {
    return;
  }
  if (Designer()) Designer()->Modified();
}

bool TDBGridVxColumnsEditor::AppendFieldColumns(TGridAxisBarsVx* Columns) {
  TCustomDBAxisGridVx* G = Columns->Grid();
  G->BeginLayout();
  // Runs on success, on cancel and on an exception, so BeginLayout is always matched. The layout
  // is released before the list box is refreshed.
  TScopeGuard Unlock([this, G] {
    G->EndLayout();
    UpdateListbox();
  });
  // With no columns there is nothing to delete, so the prompt is skipped and the fields are added
  // directly.
  if (Columns->Count() > 0) {
    switch (MessageDlg(SDeleteExistingColumns, mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0)) {
      case mrYes:
        // The list box drops its selection before the columns are destroyed, so it does not refer
        // to removed items. It is looked up by component name, so renaming ItemList would silently
        // skip this step.
        if (auto* List = dynamic_cast<TCustomListBox*>(FindComponent("ItemList"))) List->ClearSelection();
        // The object inspector must not keep columns that are about to go.
        if (Designer()) Designer()->SelectComponent(Component());
        Columns->Clear();
        break;
      case mrNo:
        break;
      // Covers Cancel and any other way of closing the prompt: nothing is added, and false tells
      // the caller to stop.
      default:
        return false;
    }
  }
  // At this point the collection is empty after Yes and still holds its old columns after No, in
  // which case the new ones join them.
  Columns->AddAllBars(false);
  return true;
}

void TDBGridVxColumnsEditor::RestoreDefaults() {
  // The loop below is bounded by both counts, so a list box out of step with the collection cannot
  // index past either: 5 rows and 3 columns restore 3 columns.
  TGridAxisBarsVx* Columns = Bars();
  auto* List = dynamic_cast<TCustomListBox*>(FindComponent("ItemList"));
  if (!Columns || !List) return;
  // Every column the list shows, selected or not.
  for (Integer I = 0; I < List->Count() && I < Columns->Count(); ++I) Columns->Items(I)->RestoreDefaults();
  if (Designer()) Designer()->Modified();
  UpdateListbox();
}

// ---------------------------------------------------------------------------
// TDBGridVxGroupFooterItemsEditor

bool TDBGridVxGroupFooterItemsEditor::CanAdd(Integer) {
  // The path runs from the items to their footer, then the grid, then its columns; a break
  // anywhere in it refuses adding.
  auto* Items = dynamic_cast<TGridDataGroupFooterColumnItemsVx*>(Collection());
  TCustomDBGridVx* Grid = Items && Items->Footer() ? Items->Footer()->Grid() : nullptr;
  return Grid && IsCustomized(Grid->Columns());
}

// ---------------------------------------------------------------------------
// Collection properties

String TDBGridVxColumnsProperty::GetValue() { return TypeNameInParentheses(this); }

void TDBGridVxColumnsProperty::Edit() {
  // The edited object may be a nested part such as a drop-down box, so the component that owns it
  // is looked up; the collection comes from the property value itself.
  TComponent* Owner = FindOwningComponent(GetComponent(0));
  auto* Columns = dynamic_cast<TCollection*>(GetObjectValue());
  if (!Owner || !Columns) return;
  ShowCollectionEditorClass(Designer(), TCollectionEditorClass::Of<TDBGridVxColumnsEditor>(), Owner, Columns,
                            "Columns", AllColOptions);
}

String TDBGridVxGroupFooterItemsProperty::GetValue() { return TypeNameInParentheses(this); }

void TDBGridVxGroupFooterItemsProperty::Edit() {
  TComponent* Owner = FindOwningComponent(GetComponent(0));
  auto* Items = dynamic_cast<TCollection*>(GetObjectValue());
  if (!Owner || !Items) return;
  // The empty option set withholds adding, deleting and moving, unlike the columns editor above,
  // which gets AllColOptions.
  ShowCollectionEditorClass(Designer(), TCollectionEditorClass::Of<TDBGridVxGroupFooterItemsEditor>(), Owner, Items,
                            "FooterItems", TColOptions{});
}

// ---------------------------------------------------------------------------
// Value lists

TDataSet* TDBGridVxFieldProperty::GridDataSet() {
  TPersistent* P = GetComponent(0);
  // A column leads straight to its grid, whereas a footer goes through its column. Anything else
  // has no data set to offer.
  if (auto* Column = dynamic_cast<TColumnVx*>(P)) return GridDataSetOf(Column->Grid());
  if (auto* Footer = dynamic_cast<TColumnFooterVx*>(P))
    return Footer->Column() ? GridDataSetOf(Footer->Column()->Grid()) : nullptr;
  return nullptr;
}

void TDBGridVxFieldProperty::GetValueList(TStrings* List) {
  if (TDataSet* DataSet = GridDataSet()) DataSet->GetFieldNames(List);
}

void TDBGridVxFieldAggProperty::GetValueList(TStrings* List) {
  TDataSet* DataSet = GridDataSet();
  if (!DataSet) return;
  // Plain fields come first and aggregates are appended: fields ID and Total with an aggregate
  // SumTotal add ID, Total, SumTotal. The data set is fetched here rather than through the
  // inherited method because its aggregate fields are needed too.
  DataSet->GetFieldNames(List);
  TFields* Aggregates = DataSet->AggFields();
  if (!Aggregates) return;
  for (Integer I = 0; I < Aggregates->Count(); ++I) List->Add(Aggregates->Fields(I)->FieldName());
}

void TDBGridVxGroupLelelColumnProperty::GetValueList(TStrings* List) {
  auto* Level = dynamic_cast<TDBGridVxDataGroupLevelVx*>(GetComponent(0));
  // A level knows its grid only through the collection that holds it, so a level outside such a
  // collection offers no names.
  auto* Levels = Level ? dynamic_cast<TGridDataGroupLevelsVx*>(Level->Collection()) : nullptr;
  if (TCustomDBGridVx* Grid = Levels ? Levels->Grid() : nullptr) Grid->Columns()->GetColumnNames(List);
}

void TListFieldProperty::GetValueList(TStrings* List) {
  // Descendants supply a data set by overriding GetDataSet. When that gives nullptr, the data
  // source property named by GetDataSourcePropName is tried instead, for descendants too.
  TDataSet* DataSet = GetDataSet();
  if (!DataSet) {
    TPersistent* P = GetComponent(0);
    PPropInfo Info = P ? vx::GetPropInfo(P->ClassType(), GetDataSourcePropName()) : nullptr;
    // The object's class may lack the property or declare it with another kind of type, so both
    // are checked before the value is read as an object.
    if (Info && Info->PropType && Info->PropType->Kind == tkClass)
      DataSet = DataSetOf(dynamic_cast<TDataSource*>(GetObjectProp(P, Info)));
  }
  if (DataSet) DataSet->GetFieldNames(List);
}

void TFilterDataFieldProperty::GetValueList(TStrings* List) {
  auto* Filter = dynamic_cast<TSTColumnFilterVx*>(GetComponent(0));
  if (TDataSet* DataSet = Filter ? GridDataSetOf(Filter->GetGrid()) : nullptr) DataSet->GetFieldNames(List);
}

TCustomDBAxisGridVx* TLookupParamsKeyListFieldProperty::LookupGrid() { return LookupDataGrid(GetComponent(0)); }

TDataSet* TLookupParamsKeyListFieldProperty::GetDataSet() { return GridDataSetOf(LookupGrid()); }

// This override changes just the value list to the lookup side; Edit is inherited and keeps
// working from the grid's data set.
TDataSet* TLookupParamsLookupFieldProperty::GetDataSet() {
  auto* Lookup = dynamic_cast<TDBLookupDataVx*>(GetComponent(0));
  return Lookup ? Lookup->LookupDataSet() : nullptr;
}

namespace {

// The four values the lookup link dialog edits.
struct TLookupLinkValues {
  String KeyFieldNames;
  String LookupKeyFieldNames;
  String LookupDisplayFieldName;
  TDataSet* LookupDataSet = nullptr;
};

TLookupLinkValues LookupLinkValuesOf(TDBLookupDataVx* Lookup) {
  // The values are matched to the struct's members by position. The first three are all strings,
  // so reordering either side would still compile but swap the names.
  return {Lookup->KeyFieldNames(), Lookup->LookupKeyFieldNames(), Lookup->LookupDisplayFieldName(),
          Lookup->LookupDataSet()};
}

// Writes the values in the order KeyFieldNames, LookupKeyFieldNames,
// LookupDisplayFieldName, LookupDataSet. The lookup data checks each name
// against its open lookup data set as it arrives, so a data set that
// changes is let go first: the new names are then checked against the new
// data set only.
void WriteLookupLinkValues(TDBLookupDataVx* Lookup, const TLookupLinkValues& V) {
  // Going from data set A to B detaches A, writes the three names with nothing attached, then
  // attaches B. When the data set is the same it stays attached, so each name is checked as it is
  // written.
  if (Lookup->LookupDataSet() != V.LookupDataSet) Lookup->SetLookupDataSet(nullptr);
  Lookup->SetKeyFieldNames(V.KeyFieldNames);
  Lookup->SetLookupKeyFieldNames(V.LookupKeyFieldNames);
  Lookup->SetLookupDisplayFieldName(V.LookupDisplayFieldName);
  Lookup->SetLookupDataSet(V.LookupDataSet);
}

}  // namespace

void TLookupParamsKeyListFieldProperty::Edit() {
  auto* Lookup = dynamic_cast<TDBLookupDataVx*>(GetComponent(0));
  TCustomDBAxisGridVx* Grid = LookupGrid();
  // Read from the grid and not through GetDataSet, because the descendant for lookup names
  // overrides that to return the lookup data set, while the dialog takes the grid's.
  TDataSet* DataSet = GridDataSetOf(Grid);
  if (!Lookup || !DataSet) return;
  // Old is kept for the rollback, while the dialog edits the copy New in place. Cancelling
  // therefore leaves the lookup data untouched.
  const TLookupLinkValues Old = LookupLinkValuesOf(Lookup);
  TLookupLinkValues New = Old;
  if (!EditLookupLink(Grid, Designer(), DataSet, New.KeyFieldNames, New.LookupKeyFieldNames,
                      New.LookupDisplayFieldName, New.LookupDataSet))
    return;
  try {
    WriteLookupLinkValues(Lookup, New);
  } catch (...) {
    // A refused value leaves the lookup as it was, not half written.
    WriteLookupLinkValues(Lookup, Old);
    // Passes the refusal on to the caller after the old values are written back, so Modified is
    // not reached for a change that did not take hold.
    throw;
  }
  Modified();
}

// ---------------------------------------------------------------------------
// TDBLookupComboboxVxEditor

String TDBLookupComboboxVxEditor::GetVerb(Integer Index) {
  // Keep these indexes in step with ExecuteVerb and the count of 2 in GetVerbCount.
  switch (Index) {
    case 0: return "DropDownBox.Columns Editor ...";
    case 1: return "Edit buttons";
    default: return String();
  }
}

void TDBLookupComboboxVxEditor::ExecuteVerb(Integer Index) {
  // Both verbs pass the combo box as the owning component, even though the columns of verb 0
  // belong to its drop-down box. Verb 0 shares the grid's columns editor, and verb 1 names no
  // editor class of its own.
  auto* Combo = dynamic_cast<TCustomDBLookupComboboxVx*>(Component());
  if (!Combo) return;
  if (Index == 0)
    ShowCollectionEditorClass(Designer(), TCollectionEditorClass::Of<TDBGridVxColumnsEditor>(), Combo,
                              Combo->DropDownBox()->Columns(), "Columns", AllColOptions);
  else if (Index == 1)
    ShowCollectionEditor(Designer(), Combo, Combo->EditButtons(), "EditButtons");
}

}  // namespace vx
