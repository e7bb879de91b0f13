/*
 * Holds the design package's registrations as tables of names and turns them into calls to the
 * IDE. A static object adds one design unit per name in VexorDesignUnits; each unit's Register
 * walks the palette, streaming and hidden rows that carry its name, and VexorReg and
 * StorablePropsDesignIntfVx also register the editor, category and storable rows. Class names
 * resolve through FindVexorClass and editor names through a catalogue that other source files fill
 * during static initialisation, so names must be in the catalogue before the rows are walked.
 * Finalization undoes the streaming registrations and drops the shared lists.
 */
#include "design/VexorReg.h"

#include <algorithm>
#include <map>
#include <set>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBLookupUtilsVx.h"
#include "dbfeatures/DBSumLst.h"
#include "dbgrid/DBGridFilterRowVx.h"
#include "dbgrid/DBGridGroupingPartVx.h"
#include "dbgrid/DBGridSearchVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/DBLookupVx.h"
#include "design/DesignerHost.h"
#include "foundation/CompoMansVx.h"
#include "foundation/PropStorageVx.h"
#include "grids/GridsVx.h"
#include "memtable/DataDriverVx.h"
#include "memtable/DataSetImpExpVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "planner/PlannerCalendarPickerVx.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "printing/PrViewVx.h"
#include "printing/PrintUtilsVx.h"
#include "printing/PrnDbgvx.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

// Names compared without regard to case, as the IDE compares them.
struct TNameLess {
  // As the ordering of the maps below, this makes "TDBGridVx" and "tdbgridvx" one and the same
  // key.
  bool operator()(const String& L, const String& R) const { return CompareText(L, R) < 0; }
};

}  // namespace

VX_IMPLEMENT_CLASS(TVexorSelectionEditor)
VX_IMPLEMENT_CLASS(TPropStorageVxSelectionEditor)
VX_IMPLEMENT_CLASS(TTDBLookupComboboxVxSelectionEditor)
VX_IMPLEMENT_CLASS(TDBGridVxSelectionEditor)
VX_IMPLEMENT_CLASS(TDataDriverVxSelectionEditor)
VX_IMPLEMENT_CLASS(TCustomDropDownFormVxEditor)

// ---------------------------------------------------------------------------
// The tables

const std::vector<TVexorPaletteRow>& VexorPaletteRows() {
  // One row per unit and page, so a unit with classes on two pages, such as VexorReg, has two
  // rows. A name that resolves to no class is left out when the row is registered.
  static const std::vector<TVexorPaletteRow> Rows = {
      {"DataSetImpExpDesignVx", VexorComponentsPage, {"TDataSetTextExporterVx", "TDataSetTextImporterVx"}},
      {"VexorReg",
       VexorControlsPage,
       {"TDBGridVx", "TDBEditVx", "TDBDateTimeEditVx", "TDBNumberEditVx", "TDBComboBoxVx", "TDBLookupComboboxVx",
        "TDBCheckBoxVx", "TDBMemoVx", "TDBImageVx", "TDBRadioGroupVx", "TDBRichEditVx"}},
      {"VexorReg",
       VexorComponentsPage,
       {"TDBSumList", "TPropStorageVx", "TIniPropStorageManVx", "TRegPropStorageManVx", "TPrintDBGridVx",
        "TPreviewBox"}},
      {"MemTableDesignVx",
       VexorComponentsPage,
       {"TMemTableVx", "TDataSetDriverVx", "TSQLDataDriverVx", "TSQLConnectionProviderVx"}},
      {"PlannerDesignEditorsVx", VexorControlsPage, {"TPlannerControlVx", "TPlannerCalendarPickerVx"}},
      {"PlannerDesignEditorsVx", VexorComponentsPage, {"TPlannerDataSourceVx"}},
      {"CompoMansDesignVx", VexorComponentsPage, {"TCompoManVx"}},
      {"PivotGridRegVx", VexorControlsPage, {"TPivotGridVx", "TPivotGridToolBoxVx"}},
      {"PivotGridRegVx", VexorComponentsPage, {"TPivotDataSourceVx"}},
      {"DBVertGridsDesignEditorVx", VexorControlsPage, {"TDBVertGridVx"}},
  };
  return Rows;
}

const std::vector<TVexorStreamingRow>& VexorStreamingRows() {
  // The last column marks field classes, which are offered to the fields editors as well as
  // registered for streaming.
  static const std::vector<TVexorStreamingRow> Rows = {
      {"VexorReg", "TSpeedButtonVx", false},
      {"MemTableDesignVx", "TMTStringFieldVx", true},
      {"MemTableDesignVx", "TRefObjectField", true},
      {"PlannerDesignEditorsVx", "TPlannerDayViewVx", false},
      {"PlannerDesignEditorsVx", "TPlannerWeekViewVx", false},
      {"PlannerDesignEditorsVx", "TPlannerMonthViewVx", false},
      {"PlannerDesignEditorsVx", "TPlannerVertDayslineViewVx", false},
      {"PlannerDesignEditorsVx", "TPlannerHorzDayslineViewVx", false},
      {"PlannerDesignEditorsVx", "TPlannerVertHourslineViewVx", false},
      {"PlannerDesignEditorsVx", "TPlannerHorzHourslineViewVx", false},
      {"PlannerDesignEditorsVx", "TPlannerHorzYearViewVx", false},
  };
  return Rows;
}

const std::vector<const char*>& VexorControlGroupClasses() {
  // IsInControlFrameworkGroup tests by inheritance, so naming a base class here covers its
  // descendants too.
  static const std::vector<const char*> Classes = {"TDBSumList", "TPropStorageVx", "TPropStorageManagerVx",
                                                   "TPrintDBGridVx"};
  return Classes;
}

const std::vector<TVexorComponentEditorRow>& VexorComponentEditorRows() {
  // Pairs a class with an editor's catalogue name. Both must resolve for the row to register, so a
  // misspelt name shows up just as a missing editor.
  static const std::vector<TVexorComponentEditorRow> Rows = {
      {"TDBEditVx", "TDBEditVxEditor"},
      {"TDBComboBoxVx", "TDBEditVxEditor"},
      {"TDBNumberEditVx", "TDBEditVxEditor"},
      {"TDBDateTimeEditVx", "TDBEditVxEditor"},
      {"TPropStorageVx", "TPropStorageVxEditor"},
      {"TDBGridVx", "TDBGridVxEditor"},
      {"TDBLookupComboboxVx", "TDBLookupComboboxVxEditor"},
      {"TCustomDBRichEditVx", "TDBRichEditVxEditor"},
      {"TCustomDBMemoVx", "TDBMemoVxEditor"},
      {"TDBVertGridVx", "TDBVertGridVxEditor"},
      {"TPivotDataSourceVx", "TPivotDataSourceVxEditor"},
      {"TPlannerControlVx", "TPlannerVxEditor"},
      {"TPlannerDataSourceVx", "TPlannerDataSourceEditorVx"},
      {"TCustomMemTableVx", "TMemTableEditorVx"},
      {"TDataSource", "TDataSourceEditor"},
      {"TSQLDataDriverVx", "TSQLDataDriverVxEditor"},
      {"TDataSetDriverVx", "TDataSetDriverVxEditor"},
      {"TCompoManVx", "TCompoManVxEditor"},
      {"TDataSetTextExporterVx", "TDataSetTextImpExpEditorVx"},
      {"TDataSetTextImporterVx", "TDataSetTextImpExpEditorVx"},
  };
  return Rows;
}

const std::vector<TVexorPropertyEditorRow>& VexorPropertyEditorRows() {
  // The columns are type, class, properties and editor. An empty class means any class, and an
  // empty property list means every property of the type. The two names prefixed with
  // "DBVertGridsDesignEditorVx." keep the vertical grid's editors apart from the grid's editors of
  // the same class name, because the catalogue has one flat set of names.
  static const std::vector<TVexorPropertyEditorRow> Rows = {
      {"string", "TSTColumnFilterVx", {"KeyField", "ListField"}, "TListFieldProperty"},
      {"string", "TSTColumnFilterVx", {"DataField"}, "TFilterDataFieldProperty"},
      {"TShortCut", "TDBGridSearchPanelVx", {"ShortCut"}, "TShortCutProperty"},
      {"TShortCut", "TEditButtonVx", {"ShortCut"}, "TShortCutProperty"},
      {"TShortCut", "TSpecRowVx", {"ShortCut"}, "TShortCutProperty"},
      {"string", "TDBLookupComboboxVx", {"KeyField", "ListField"}, "TListFieldProperty"},
      {"Variant", "TCustomDBDateTimeEditVx", {"Value"}, "TVarDateProperty"},
      {"Variant", "TCustomDBNumberEditVx", {"Value"}, "TVarNumberProperty"},
      {"TStrings", "TPropStorageVx", {"StoredProps"}, "TPropertyNamesVxProperty"},
      {"HKEY", "TRegPropStorageManVx", {"Key"}, "TRegistryKeyProperty"},
      {"string", "TColumnVx", {"FieldName"}, "TDBGridVxFieldProperty"},
      {"TImageIndex", "TColumnTitleVx", {"ImageIndex"}, "TDBGridColumnTitleImageIndexEditorVx"},
      {"TImageIndex", "TRowLabelVx", {"ImageIndex"}, "TDBVertGridRowLabelImageIndexEditorVx"},
      {"TImageIndex", "TEditImageVx", {"ImageIndex"}, "TEditControlImageIndexEditorVx"},
      {"TImageIndex",
       "TEditButtonImagesVx",
       {"NormalIndex", "HotIndex", "PressedIndex", "DisabledIndex"},
       "TEditButtonImageIndexEditorVx"},
      {"TCollection", "TCustomDBGridVx", {"Columns"}, "TDBGridVxColumnsProperty"},
      {"TCollection", "TGridDataGroupFooterVx", {"ColumnItems"}, "TDBGridVxGroupFooterItemsProperty"},
      {"string", "TDBLookupDataVx", {"KeyFieldNames"}, "TLookupParamsKeyListFieldProperty"},
      {"string",
       "TDBLookupDataVx",
       {"LookupKeyFieldNames", "LookupDisplayFieldName"},
       "TLookupParamsLookupFieldProperty"},
      {"TCollection", "TColumnDropDownBoxVx", {"Columns"}, "TDBGridVxColumnsProperty"},
      {"string", "TColumnFooterVx", {"FieldName"}, "TDBGridVxFieldAggProperty"},
      {"string", "TDBGridVxDataGroupLevelVx", {"ColumnName"}, "TDBGridVxGroupLelelColumnProperty"},
      {"string", "TPrintDBGridVx", {"PrintFontName"}, "TFontNameProperty"},
      {"TBasePrintServiceComponentVx", "", {}, "TBasePrintControlComponentPropertyVx"},
      {"TStrings", "TPrintDBGridVx", {"BeforeGridText", "AfterGridText"}, "TRichEditStringsVx"},
      {"TStrings", "TCustomDBRichEditVx", {"Lines"}, "TRichEditStringsVx"},
      {"string",
       "TBasePrintServiceComponentVx",
       {"TextAfterContent", "TextBeforeContent"},
       "TRichEditStringPropertyVx"},
      {"string", "TPageColontitleVx", {"CenterText", "LeftText", "RightText"}, "TRichEditStringPropertyVx"},
      {"string", "TFieldRowVx", {"FieldName"}, "DBVertGridsDesignEditorVx.TDBGridVxFieldProperty"},
      {"string", "TFieldRowVx", {"CategoryName"}, "TDBVertGridVxRowCategoryProperty"},
      {"TCollection", "TCustomDBVertGridVx", {"Rows"}, "DBVertGridsDesignEditorVx.TDBGridVxColumnsProperty"},
      {"string", "TDropDownFormCallParamsVx", {"DropDownFormClassName"}, "TProjectFormClassNames"},
      {"TCollection", "TPlannerItemSourceParamsVx", {"FieldsMap"}, "TDefaultItemsCollectionProperty"},
      {"string", "TItemSourceFieldsMapItemVx", {"DataSetFieldName"}, "TFieldsMapItemDataSetFieldNameProperty"},
      {"string", "TItemSourceFieldsMapItemVx", {"PropertyName"}, "TFieldsMapItemPropertyNameProperty"},
      {"string", "TCustomMemTableVx", {"MasterFields", "DetailFields"}, "TMemTableFieldLinkProperty"},
      {"TSQLCommandVx", "TSQLDataDriverVx", {}, "TSQLCommandProperty"},
      {"string", "TConnectionProviderVx", {"ServerType"}, "TServerTypePropertyEditor"},
      {"TFieldsMapCollectionVx", "TDataSetTextExporterVx", {"FieldsMap"}, "TDefaultItemsCollectionProperty"},
      {"TFieldsMapCollectionVx", "TDataSetTextImporterVx", {"FieldsMap"}, "TDefaultItemsCollectionProperty"},
      {"string", "TFieldsMapItemVx", {"DataSetFieldName", "FileFieldName"}, "TDataSetTextImpExpListFieldProperty"},
  };
  return Rows;
}

const std::vector<TVexorStorableRow>& VexorStorableRows() {
  // Each property here has a companion named with "Stored" at the end, such as AlignmentStored for
  // Alignment. The row gives the first an editor and hides the second; the last column names
  // further classes on which the companion is hidden without an editor being registered.
  static const std::vector<TVexorStorableRow> Rows = {
      {{"TDBGridLineParamsVx"}, {"DataHorzLines", "DataVertLines"}, "Boolean", "TStoreableBoolProperty", {}},
      {{"TDBGridTitleParamsVx", "TDBGridFooterParamsVx", "TDBGridIndicatorParamsVx", "TDBVertGridLabelColParamVx"},
       {"HorzLines", "VertLines"},
       "Boolean",
       "TStoreableEnumProperty",
       {}},
      {{"TControlBorderVx"}, {"ExtendedDraw"}, "Boolean", "TStoreableBoolProperty", {}},
      {{"TGridDataGroupFooterColumnItemVx", "TGridDataGroupFooterVx"},
       {"ShowFunctionName", "RunTimeCustomizable"},
       "Boolean",
       "TStoreableBoolProperty",
       {}},
      {{"TGridSelectionDrawParamsVx"}, {"DrawFocusFrame"}, "Boolean", "TStoreableBoolProperty", {}},
      {{"TFieldRowVx"}, {"FitRowHeightToData"}, "Boolean", "TStoreableBoolProperty", {}},
      {{"TRowLabelVx"}, {"FitHeightToData"}, "Boolean", "TStoreableBoolProperty", {}},
      {{"TAxisBarVx"},
       {"LimitTextToListValues"},
       "Boolean",
       "TStoreableBoolProperty",
       {"TDBGridColumnVx", "TFieldRowVx"}},
      {{"TAxisBarVx"}, {"Alignment"}, "TAlignment", "TStoreableEnumProperty", {"TDBGridColumnVx", "TFieldRowVx"}},
      {{"TDBComboBoxVx"}, {"LimitTextToListValues"}, "Boolean", "TStoreableBoolProperty", {}},
      {{"TEditButtonVx"}, {"DrawBackTime"}, "TEditButtonDrawBackTimeVx", "TStoreableEnumProperty", {}},
      {{"TAxisBarMainEditButtonVx"}, {"Visible"}, "Boolean", "TStoreableBoolProperty", {}},
      {{"TSTDBGridVxFilter"},
       {"FilterButtonDrawBackTime"},
       "TEditButtonDrawBackTimeVx",
       "TStoreableEnumProperty",
       {}},
  };
  return Rows;
}

const std::vector<TVexorHiddenRow>& VexorHiddenRows() {
  // These properties are unlisted by the Register of the unit in the first column, not by VexorReg
  // for all of them.
  static const std::vector<TVexorHiddenRow> Rows = {
      {"VexorDesignForms",
       "TCustomDropDownFormVx",
       {"BorderIcons", "BorderStyle",  "BorderWidth", "UseDockManager", "DefaultMonitor", "DockSite",
        "DragKind",    "DragMode",     "FormStyle",   "Position",       "ScreenSnap",     "SnapBuffer",
        "Visible",     "WindowState",  "WindowMenu",  "OnDockDrop",     "OnDockOver",     "OnDragDrop",
        "OnDragOver",  "OnEndDock",    "OnGetSiteInfo", "OnStartDock",  "OnUnDock"}},
      {"PlannerDesignEditorsVx",
       "TCustomPlannerViewVx",
       {"AlignWithMargins", "Left", "Top", "Width", "Height", "Margins"}},
  };
  return Rows;
}

const std::vector<TVexorSelectionEditorRow>& VexorSelectionEditorRows() {
  // The last column names the units that RequiresUnits reports for the editor; the classes in the
  // first column all receive that same editor.
  static const std::vector<TVexorSelectionEditorRow> Rows = {
      {{"TPropStorageVx"}, "TPropStorageVxSelectionEditor", {"PropFilerVx"}},
      {{"TCustomDBLookupComboboxVx"}, "TTDBLookupComboboxVxSelectionEditor", {"DBGridVx"}},
      {{"TDBGridVx"},
       "TDBGridVxSelectionEditor",
       {"DBGridVxGrouping", "ToolCtrlsVx", "DBGridVxToolCtrls", "DynVarsVx"}},
      {{"TDataDriverVx", "TMemTableVx"}, "TDataDriverVxSelectionEditor", {"MemTableDataVx", "Data.DB"}},
      {{"TCustomDropDownFormVx"}, "TCustomDropDownFormVxEditor", {"DropDownFormVx"}},
  };
  return Rows;
}

const std::vector<TVexorCategoryRow>& VexorCategoryRows() {
  // A row takes one of two shapes: with an empty class it files a whole property type under the
  // category, otherwise it files the named properties of the class.
  static const std::vector<TVexorCategoryRow> Rows = {
      {sDatabaseCategoryName, "", "TDBGridColumnsVx", {}},
      {sDatabaseCategoryName, "TColumnVx", "", {"FieldName"}},
      {sLocalizableCategoryName, "TColumnVx", "", {"Picklist", "KeyList"}},
      {sLocalizableCategoryName, "", "TColumnTitleVx", {}},
      {sVisualCategoryName,
       "TColumnVx",
       "",
       {"AlwaysShowEditButton", "AutoFitColWidth", "WordWrap", "EndEllipsis", "Checkboxes"}},
  };
  return Rows;
}

const std::vector<const char*>& VexorDesignUnits() {
  // Serves both as the list of units to add to the package and as the names AddVexorUnitSteps
  // accepts. VexorUnit compares some of them with regard to case, so their spelling must stay in
  // step with the names used there.
  static const std::vector<const char*> Units = {
      "DataSetImpExpDesignVx",     "VexorReg",         "MemTableDesignVx",
      "PlannerDesignEditorsVx",    "CompoMansDesignVx", "PivotGridRegVx",
      "DBVertGridsDesignEditorVx", "StorablePropsDesignIntfVx", "VexorDesignForms",
      "GridVxEd",                  "ComponentChildrenDesignEditorsVx"};
  return Units;
}

const std::vector<const char*>& VexorPaletteBitmapClasses() {
  // Written in upper case; VexorPaletteBitmapHasSmall compares without regard to case, so either
  // spelling can be passed to it.
  static const std::vector<const char*> Names = {
      "TADOCONNECTIONPROVIDERVX", "TADODATADRIVERVX",        "TADVFILTERPANELVX",
      "TBDECONNECTIONPROVIDERVX", "TBDEDATADRIVERVX",        "TCOMPOMANVX",
      "TDATASETDRIVERVX",         "TDATASETTEXTEXPORTERVX",  "TDATASETTEXTIMPORTERVX",
      "TDBCHECKBOXVX",            "TDBCOMBOBOXVX",           "TDBDATETIMEEDITVX",
      "TDBEDITVX",                "TDBGRIDVX",               "TDBIMAGEVX",
      "TDBLOOKUPCOMBOBOXVX",      "TDBMEMOVX",               "TDBNUMBEREDITVX",
      "TDBPROPSTORAGEMANVX",      "TDBRADIOGROUPVX",         "TDBRICHEDITVX",
      "TDBSUMLIST",               "TDBVERTGRIDVX",           "TDBXCONNECTIONPROVIDERVX",
      "TDBXDATADRIVERVX",         "TIBXCONNECTIONPROVIDERVX", "TIBXDATADRIVERVX",
      "TIMPEXPLISTVX",            "TINIPROPSTORAGEMANVX",    "TMEMTABLEVX",
      "TPIVOTDATASOURCEVX",       "TPIVOTGRIDVX",            "TPIVOTGRIDTOOLBOXVX",
      "TPLANNERCALENDARPICKERVX", "TPLANNERCONTROLVX",       "TPLANNERDATASOURCEVX",
      "TPREVIEWBOX",              "TPRINTDBGRIDVX",          "TPROPSTORAGEVX",
      "TREGPROPSTORAGEMANVX",     "TSQLCONNECTIONPROVIDERVX", "TSQLDBCONNECTIONPROVIDERVX",
      "TSQLDATADRIVERVX"};
  return Names;
}

// Lists the exceptions only: "TDBVertGridVx" gives false, and any name outside the three gives
// true, even one that has no bitmap at all.
bool VexorPaletteBitmapHasSmall(const String& ClassName) {
  static const char* const Without[] = {"TDBPROPSTORAGEMANVX", "TDBVERTGRIDVX", "TSQLDBCONNECTIONPROVIDERVX"};
  return std::none_of(std::begin(Without), std::end(Without),
                      [&](const char* Name) { return SameText(ClassName, Name); });
}

// ---------------------------------------------------------------------------
// Classes by name

namespace {

// The classes the tables name, for those the class registry does not list.
const std::vector<TClass>& TableClasses() {
  // Built at the first call and searched from the front. A class named in a table but neither
  // listed here nor in the class registry resolves to null, and its component, palette or
  // streaming entry is skipped.
  static const std::vector<TClass> Classes = {
      TDataSetTextExporterVx::StaticClass(), TDataSetTextImporterVx::StaticClass(),
      TDBGridVx::StaticClass(), TDBEditVx::StaticClass(), TDBDateTimeEditVx::StaticClass(),
      TDBNumberEditVx::StaticClass(), TDBComboBoxVx::StaticClass(), TDBLookupComboboxVx::StaticClass(),
      TDBCheckBoxVx::StaticClass(), TDBMemoVx::StaticClass(), TDBImageVx::StaticClass(),
      TDBRadioGroupVx::StaticClass(), TDBRichEditVx::StaticClass(), TDBSumList::StaticClass(),
      TPropStorageVx::StaticClass(), TIniPropStorageManVx::StaticClass(), TRegPropStorageManVx::StaticClass(),
      TPropStorageManagerVx::StaticClass(), TPrintDBGridVx::StaticClass(), TPreviewBox::StaticClass(),
      TMemTableVx::StaticClass(), TCustomMemTableVx::StaticClass(), TDataSetDriverVx::StaticClass(),
      TSQLDataDriverVx::StaticClass(), TSQLConnectionProviderVx::StaticClass(),
      TConnectionProviderVx::StaticClass(), TDataDriverVx::StaticClass(), TSQLCommandVx::StaticClass(),
      TPlannerControlVx::StaticClass(), TPlannerCalendarPickerVx::StaticClass(),
      TPlannerDataSourceVx::StaticClass(), TCustomPlannerViewVx::StaticClass(), TPlannerDayViewVx::StaticClass(),
      TPlannerWeekViewVx::StaticClass(), TPlannerMonthViewVx::StaticClass(),
      TPlannerVertDayslineViewVx::StaticClass(), TPlannerHorzDayslineViewVx::StaticClass(),
      TPlannerVertHourslineViewVx::StaticClass(), TPlannerHorzHourslineViewVx::StaticClass(),
      TPlannerHorzYearViewVx::StaticClass(), TPlannerItemSourceParamsVx::StaticClass(),
      TItemSourceFieldsMapItemVx::StaticClass(), TCompoManVx::StaticClass(), TPivotGridVx::StaticClass(),
      TPivotGridToolBoxVx::StaticClass(), TPivotDataSourceVx::StaticClass(), TDBVertGridVx::StaticClass(),
      TCustomDBVertGridVx::StaticClass(), TFieldRowVx::StaticClass(), TRowLabelVx::StaticClass(),
      TDBVertGridLabelColParamVx::StaticClass(), TSpeedButtonVx::StaticClass(),
      TMTStringFieldVx::StaticClass(), TRefObjectField::StaticClass(), TCustomDBRichEditVx::StaticClass(),
      TCustomDBMemoVx::StaticClass(), TDataSource::StaticClass(), TDataSet::StaticClass(),
      TSTColumnFilterVx::StaticClass(), TSTDBGridVxFilter::StaticClass(), TDBGridSearchPanelVx::StaticClass(),
      TEditButtonVx::StaticClass(), TSpecRowVx::StaticClass(), TCustomDBDateTimeEditVx::StaticClass(),
      TCustomDBNumberEditVx::StaticClass(), TColumnVx::StaticClass(), TColumnTitleVx::StaticClass(),
      TEditImageVx::StaticClass(), TEditButtonImagesVx::StaticClass(), TCustomDBGridVx::StaticClass(),
      TGridDataGroupFooterVx::StaticClass(), TGridDataGroupFooterColumnItemVx::StaticClass(),
      TDBLookupDataVx::StaticClass(), TColumnDropDownBoxVx::StaticClass(), TColumnFooterVx::StaticClass(),
      TDBGridVxDataGroupLevelVx::StaticClass(), TBasePrintServiceComponentVx::StaticClass(),
      TPageColontitleVx::StaticClass(), TDropDownFormCallParamsVx::StaticClass(),
      TFieldsMapItemVx::StaticClass(), TFieldsMapCollectionVx::StaticClass(),
      TDBGridLineParamsVx::StaticClass(), TDBGridTitleParamsVx::StaticClass(),
      TDBGridFooterParamsVx::StaticClass(), TDBGridIndicatorParamsVx::StaticClass(),
      TControlBorderVx::StaticClass(), TGridSelectionDrawParamsVx::StaticClass(), TAxisBarVx::StaticClass(),
      TDBGridColumnVx::StaticClass(), TAxisBarMainEditButtonVx::StaticClass(),
      TCustomDropDownFormVx::StaticClass(), TDBGridColumnsVx::StaticClass(),
      TCustomDBLookupComboboxVx::StaticClass(), TStrings::StaticClass(), TCollection::StaticClass()};
  return Classes;
}

}  // namespace

// The table is asked before the registry, so a listed class is found even when it has not been
// registered yet. An empty name gives null, which RegisterPropertyEditorRow passes on to mean "any
// class".
TClass FindVexorClass(const String& ClassName) {
  if (ClassName.empty()) return nullptr;
  for (TClass C : TableClasses())
    if (C->ClassNameIs(ClassName)) return C;
  return GetClass(ClassName);
}

// ---------------------------------------------------------------------------
// The editor catalogue

namespace {

// Two separate sets of names, so a component editor and a property editor may share one. The
// entries are class references, not editor instances.
struct TCatalogue {
  std::map<String, TComponentEditorClass, TNameLess> ComponentEditors;
  std::map<String, TPropertyEditorClass, TNameLess> PropertyEditors;
};

// A local static is made at its first use, which lets registrars in other source files add editors
// before the statics of this file are initialised. A namespace-level object would lose that.
TCatalogue& Catalogue() {
  static TCatalogue C;
  return C;
}

// The IDE's stock editors that rows name.
struct TStockEditors {
  // Uses the ordinary registration, so it replaces an entry made earlier under either of these two
  // names.
  TStockEditors() {
    RegisterVexorPropertyEditor("TShortCutProperty", TPropertyEditorClass::Of<TShortCutProperty>());
    RegisterVexorPropertyEditor("TFontNameProperty", TPropertyEditorClass::Of<TFontNameProperty>());
  }
};

// The static runs its constructor at the first call and does nothing afterwards; a stock editor
// unregistered after that is not put back.
void EnsureStockEditors() { static TStockEditors Once; }

}  // namespace

// A second registration under the same name replaces the first. The rows look names up while
// VexorReg registers, so an editor added later has no effect on that registration.
void RegisterVexorComponentEditor(const String& Name, TComponentEditorClass Editor) {
  Catalogue().ComponentEditors[Name] = Editor;
}

void RegisterVexorPropertyEditor(const String& Name, TPropertyEditorClass Editor) {
  Catalogue().PropertyEditors[Name] = Editor;
}

// Removes the name from both maps. Editors already passed to the IDE stay registered there, since
// only the catalogue changes.
void UnregisterVexorEditor(const String& Name) {
  Catalogue().ComponentEditors.erase(Name);
  Catalogue().PropertyEditors.erase(Name);
}

// An unknown name gives an empty class reference, which tests as false; the row functions rely on
// that to skip it.
TComponentEditorClass FindVexorComponentEditor(const String& Name) {
  auto It = Catalogue().ComponentEditors.find(Name);
  return It == Catalogue().ComponentEditors.end() ? TComponentEditorClass() : It->second;
}

// The stock editors are added here, at the first lookup, and not during static initialisation.
TPropertyEditorClass FindVexorPropertyEditor(const String& Name) {
  EnsureStockEditors();
  auto It = Catalogue().PropertyEditors.find(Name);
  return It == Catalogue().PropertyEditors.end() ? TPropertyEditorClass() : It->second;
}

// ---------------------------------------------------------------------------
// NiClasses and the control-framework group

namespace {

// Null until VexorReg's Initialization makes the list, and null again after its Finalization.
std::unique_ptr<TClassList>& NiClassesList() {
  static std::unique_ptr<TClassList> List;
  return List;
}

// Filled by VexorReg's Register and emptied by its Finalization.
std::vector<TClass>& ControlGroup() {
  static std::vector<TClass> Classes;
  return Classes;
}

// A class counts as its own descendant, and a null on either side gives false, so callers can pass
// the result of a failed lookup straight in.
bool IsBaseOrDescendant(TClass C, TClass BaseClass) { return C && BaseClass && C->InheritsFrom(BaseClass); }

// A class kept as a line's object, as the class library keeps class
// references in string lists.
TObject* ClassAsObject(TClass C) { return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(C)); }

}  // namespace

// The list stays owned here and the result may be null, so callers must test it and not keep it
// past the package's life.
TClassList* NiClasses() { return NiClassesList().get(); }

// Undoes ClassAsObject. It is valid for lists filled by GetComponentNamesVx or copied from one
// with their objects; a "-" line carries no class and gives null. The stored pointer is a class
// reference and must not be used as an object.
TClass ComponentNamesClass(const TStrings* List, Integer Index) {
  return reinterpret_cast<TClass>(List->Objects(Index));
}

// Gives false for a null class, and for every class while the group is empty, as it is before
// VexorReg registers and after it is finalized.
bool IsInControlFrameworkGroup(TClass ComponentClass) {
  return std::any_of(ControlGroup().begin(), ControlGroup().end(),
                     [&](TClass G) { return IsBaseOrDescendant(ComponentClass, G); });
}

// Lists the installed classes that descend from BaseClass, package by package, then the NiClasses
// that do. With separators, packages holding two, none and one matching classes give A1, A2, "-",
// C1. If the first package has no match but the second has, the list starts with "-";
// GetFavouriteComponentList trims such lines.
void GetComponentNamesVx(TStrings* List, TClass BaseClass, bool Separators, TComponent* Component,
                         const String& PropName) {
  List->Clear();
  if (IOTAPackageServices* Packages = PackageServices()) {
    bool AfterFirstPackage = false;
    for (Integer P = 0; P < Packages->GetPackageCount(); ++P) {
      bool PackageAdded = false;
      for (Integer I = 0; I < Packages->GetComponentCount(P); ++I) {
        // The package services deliver names; one that the class registry does not know gives null
        // and is passed over by the next test.
        TClass C = GetClass(Packages->GetComponentName(P, I));
        if (!IsBaseOrDescendant(C, BaseClass)) continue;
        // The separator waits for the package's first matching class, so a package that adds
        // nothing adds no line either, and later classes of the same package add no second one.
        if (Separators && AfterFirstPackage && !PackageAdded) List->Add("-");
        PackageAdded = true;
        List->AddObject(C->ClassName(), ClassAsObject(C));
      }
      // Set at the end of every package, whether it added classes or not.
      AfterFirstPackage = true;
    }
  }
  // Outside VexorReg's life the list is null, and the classes from the packages are then the whole
  // answer.
  TClassList* Ni = NiClasses();
  if (!Ni) return;
  // A call without a component, as the favourites make it, takes the extra classes
  // unconditionally. With one, it must support ISideOwnerVx and accept this property; otherwise
  // the classes already added from the packages stand alone.
  if (Component) {
    auto* Owner = Supports<ISideOwnerVx>(Component);
    if (!Owner || !Owner->IsSideParentableForProperty(PropName)) return;
  }
  for (Integer I = 0; I < Ni->Count(); ++I) {
    TClass C = Ni->Items(I);
    if (IsBaseOrDescendant(C, BaseClass)) List->AddObject(C->ClassName(), ClassAsObject(C));
  }
}

// ---------------------------------------------------------------------------
// Selection editors

namespace {

// The selection editors of the rows, by name.
TSelectionEditorClass SelectionEditorClass(const char* Name) {
  static const TSelectionEditorClass Editors[] = {
      TSelectionEditorClass::Of<TPropStorageVxSelectionEditor>(),
      TSelectionEditorClass::Of<TTDBLookupComboboxVxSelectionEditor>(),
      TSelectionEditorClass::Of<TDBGridVxSelectionEditor>(),
      TSelectionEditorClass::Of<TDataDriverVxSelectionEditor>(),
      TSelectionEditorClass::Of<TCustomDropDownFormVxEditor>()};
  for (const auto& E : Editors)
    if (SameText(E.ClassName(), Name)) return E;
  return TSelectionEditorClass();
}

TClass FindSelectionEditorClass(const char* Name) { return SelectionEditorClass(Name).ClassType(); }

}  // namespace

// Reports the units of every row whose editor this class is or descends from, after the inherited
// ones. For TDBGridVxSelectionEditor that adds DBGridVxGrouping, ToolCtrlsVx, DBGridVxToolCtrls
// and DynVarsVx.
void TVexorSelectionEditor::RequiresUnits(const TGetStrProc& Proc) {
  TSelectionEditor::RequiresUnits(Proc);
  for (const auto& Row : VexorSelectionEditorRows())
    if (ClassType()->InheritsFrom(FindSelectionEditorClass(Row.Editor)))
      for (const char* Unit : Row.Units) Proc(Unit);
}

// Looks at every grid of the designed root, not just the selected one, as the picture units depend
// on what the whole form holds.
void TDBGridVxSelectionEditor::RequiresUnits(const TGetStrProc& Proc) {
  TVexorSelectionEditor::RequiresUnits(Proc);
  if (Designer()) GetDBGridVxPictureUnits(Designer()->GetRoot(), Proc);
}

// Examines the components Root itself owns and does not descend into theirs. A unit may be
// reported more than once, for example when two grids show a JPEG, or when one grid shows a JPEG
// and also includes the JPEG module.
void GetDBGridVxPictureUnits(TComponent* Root, const TGetStrProc& Proc) {
  if (!Root) return;
  static const std::pair<const char*, const char*> GraphicUnits[] = {
      {"TPngImage", "VexorPNGImage"}, {"TGIFImage", "VexorGIFImage"}, {"TJPEGImage", "VexorJPegImage"}};
  for (Integer I = 0; I < Root->ComponentCount(); ++I) {
    auto* Grid = dynamic_cast<TCustomDBGridVx*>(Root->Components(I));
    if (!Grid) continue;
    TGridBackgroundDataVx* Background = Grid->BackgroundData();
    // Each link may be missing: no background data, no picture or no graphic all leave Graphic
    // null and skip the test by class.
    TGraphic* Graphic = Background && Background->Picture() ? Background->Picture()->Graphic() : nullptr;
    if (Graphic)
      for (const auto& [ClassName, Unit] : GraphicUnits)
        if (Graphic->ClassNameIs(ClassName)) Proc(Unit);
    // These flags ask for a unit whatever the background holds, for instance when pictures are
    // loaded at run time.
    const TIncludeImageModulesVx Modules = Grid->IncludeImageModules();
    if (Modules.Contains(iimJpegImageModuleVx)) Proc("VexorJPegImage");
    if (Modules.Contains(iimGIFImageModuleVx)) Proc("VexorGIFImage");
    if (Modules.Contains(iimPNGImageModuleVx)) Proc("VexorPNGImage");
  }
}

// ---------------------------------------------------------------------------
// Registering the rows

namespace {

// The type a row names: the basic types by their names, class types by
// the class.
PTypeInfo NamedType(const char* TypeName) {
  // Handles three basic types and classes. A type such as TShortCut or TAlignment is neither, so
  // it gives null and must come from a published property instead.
  const String N = TypeName;
  if (SameText(N, "string")) return TypeInfo<String>();
  if (SameText(N, "Variant")) return TypeInfo<Variant>();
  if (SameText(N, "Boolean")) return TypeInfo<bool>();
  TClass TypeClass = FindVexorClass(N);
  return TypeClass ? ClassTypeInfo(TypeClass) : nullptr;
}

// The type of a property row: the published property's own type, so that
// the editor matches it (TShortCut, TImageIndex and the other aliases);
// for a class that publishes the property only in its descendants, the
// type the row names.
PTypeInfo RowPropertyType(TClass ComponentClass, const char* TypeName, const char* PropName) {
  // With a class and a property name the published property decides and the row's type name is not
  // read. A missing name, a missing class or an unpublished property falls back to the type name.
  if (PropName && *PropName && ComponentClass)
    if (PPropInfo P = GetPropInfo(ComponentClass, PropName)) return P->PropType;
  return NamedType(TypeName);
}

// Registers each matching row by itself, because a row belongs to one page: "VexorReg" leads to
// one call for the controls page and one for the components page.
void RegisterPaletteRows(const char* Unit) {
  for (const auto& Row : VexorPaletteRows()) {
    if (!SameText(Row.Unit, Unit)) continue;
    std::vector<TClass> Classes;
    for (const char* Name : Row.Classes)
      if (TClass C = FindVexorClass(Name)) Classes.push_back(C);
    RegisterComponents(Row.Page, Classes);
  }
}

// The streaming classes a unit registered (those the registry did not list
// yet), to take away at its shut-down.
std::map<String, std::vector<TClass>, TNameLess>& StreamingRegistered() {
  static std::map<String, std::vector<TClass>, TNameLess> Map;
  return Map;
}

// The field classes a unit offered to the fields editors, likewise.
std::map<String, std::vector<TClass>, TNameLess>& FieldClassesRegistered() {
  static std::map<String, std::vector<TClass>, TNameLess> Map;
  return Map;
}

// Records what it registers under the unit's name, so that UnregisterStreamingRows can take back
// exactly that.
void RegisterStreamingRows(const char* Unit) {
  for (const auto& Row : VexorStreamingRows()) {
    if (!SameText(Row.Unit, Unit)) continue;
    TClass C = FindVexorClass(Row.ClassName);
    if (!C) continue;
    if (Row.FieldClass) {
      RegisterFields({C});
      FieldClassesRegistered()[Unit].push_back(C);
    }
    // A class already registered by someone else is neither registered again nor recorded;
    // recording it would make this unit's shut-down remove a registration it did not make. Field
    // classes have been offered by then, as that is a separate list.
    if (GetClass(Row.ClassName) == C) continue;
    RegisterClass(C);
    StreamingRegistered()[Unit].push_back(C);
  }
}

// Each entry is erased once undone, so a second call finds nothing to do and a later Register
// starts with empty lists.
void UnregisterStreamingRows(const char* Unit) {
  if (auto F = FieldClassesRegistered().find(Unit); F != FieldClassesRegistered().end()) {
    UnRegisterFields(F->second);
    FieldClassesRegistered().erase(F);
  }
  auto It = StreamingRegistered().find(Unit);
  if (It == StreamingRegistered().end()) return;
  // Takes the classes away in the reverse of the order in which they were registered.
  for (auto C = It->second.rbegin(); C != It->second.rend(); ++C) UnRegisterClass(*C);
  StreamingRegistered().erase(It);
}

// Runs once, from VexorReg, for the rows of all units, so editors of the other units must already
// be in the catalogue by then.
void RegisterComponentEditorRows() {
  for (const auto& Row : VexorComponentEditorRows()) {
    TClass C = FindVexorClass(Row.ClassName);
    TComponentEditorClass Editor = FindVexorComponentEditor(Row.Editor);
    if (C && Editor) RegisterComponentEditor(C, Editor);
  }
}

// The four index properties of TEditButtonImagesVx make four registrations with one editor. A row
// without properties, such as the one for TSQLCommandVx, makes a single registration with an empty
// property name, covering all properties of that type.
void RegisterPropertyEditorRow(const TVexorPropertyEditorRow& Row) {
  TPropertyEditorClass Editor = FindVexorPropertyEditor(Row.Editor);
  if (!Editor) return;
  TClass C = FindVexorClass(Row.ClassName);
  if (Row.Properties.empty()) {
    if (PTypeInfo T = RowPropertyType(C, Row.TypeName, nullptr)) RegisterPropertyEditor(T, C, "", Editor);
    return;
  }
  for (const char* Prop : Row.Properties)
    if (PTypeInfo T = RowPropertyType(C, Row.TypeName, Prop)) RegisterPropertyEditor(T, C, Prop, Editor);
}

// For Alignment of TAxisBarVx this registers the editor on TAxisBarVx alone, then hides
// AlignmentStored on TAxisBarVx, TDBGridColumnVx and TFieldRowVx. The hiding does not depend on
// the editor having been found.
void RegisterStorableRows() {
  for (const auto& Row : VexorStorableRows()) {
    TPropertyEditorClass Editor = FindVexorPropertyEditor(Row.Editor);
    // A copy, because the rows are shared static data and the extra classes are to be added for
    // the hiding only.
    std::vector<const char*> Hidden = Row.Classes;
    Hidden.insert(Hidden.end(), Row.AlsoHiddenOn.begin(), Row.AlsoHiddenOn.end());
    for (const char* Prop : Row.Properties) {
      for (const char* ClassName : Row.Classes) {
        TClass C = FindVexorClass(ClassName);
        if (!C || !Editor) continue;
        if (PTypeInfo T = RowPropertyType(C, Row.TypeName, Prop)) RegisterPropertyEditor(T, C, Prop, Editor);
      }
      for (const char* ClassName : Hidden)
        if (TClass C = FindVexorClass(ClassName)) UnlistPublishedProperty(C, String(Prop) + "Stored");
    }
  }
}

void RegisterHiddenRows(const char* Unit) {
  for (const auto& Row : VexorHiddenRows()) {
    if (!SameText(Row.Unit, Unit)) continue;
    if (TClass C = FindVexorClass(Row.ClassName))
      for (const char* Prop : Row.Properties) UnlistPublishedProperty(C, Prop);
  }
}


// A row with two classes registers the same editor twice: TDataDriverVx and TMemTableVx both get
// TDataDriverVxSelectionEditor.
void RegisterSelectionEditorRows() {
  for (const auto& Row : VexorSelectionEditorRows())
    for (const char* ClassName : Row.Classes)
      if (TClass C = FindVexorClass(ClassName)) RegisterSelectionEditor(C, SelectionEditorClass(Row.Editor));
}

void RegisterCategoryRows() {
  for (const auto& Row : VexorCategoryRows()) {
    // An empty class marks a row for a type. Its property list is not used, hence the early
    // continue.
    if (!*Row.ClassName) {
      if (TClass T = FindVexorClass(Row.TypeName)) RegisterPropertyInCategory(Row.Category, ClassTypeInfo(T));
      continue;
    }
    if (TClass C = FindVexorClass(Row.ClassName))
      for (const char* Prop : Row.Properties) RegisterPropertyInCategory(Row.Category, C, Prop);
  }
}

// Clears first, so running Register again does not list the classes twice.
void GroupControlFrameworkClasses() {
  ControlGroup().clear();
  for (const char* Name : VexorControlGroupClasses())
    if (TClass C = FindVexorClass(Name)) ControlGroup().push_back(C);
}

// The sorted list of its own that the vertical grid's design unit keeps
// while the package is loaded (nothing fills it).
std::unique_ptr<TStringList>& VertGridDesignList() {
  static std::unique_ptr<TStringList> List;
  return List;
}

// The Id is what RemoveVexorUnitSteps finds the entry by; several entries may name the same unit.
struct TAddedSteps {
  Integer Id;
  String Unit;
  TDesignUnitSteps Steps;
};

std::vector<TAddedSteps>& AddedSteps() {
  static std::vector<TAddedSteps> List;
  return List;
}

// Copies the matching steps before running any, so a step may itself add or remove steps without
// disturbing the loop. One added during the run waits for the next run, and one removed during it
// still runs. Steps left null are skipped.
void RunAdded(const String& Unit, std::function<void()> TDesignUnitSteps::*Step, bool Reverse) {
  std::vector<TDesignUnitSteps> Steps;
  for (const TAddedSteps& A : AddedSteps())
    if (SameText(A.Unit, Unit)) Steps.push_back(A.Steps);
  if (Reverse) std::reverse(Steps.begin(), Steps.end());
  for (const TDesignUnitSteps& S : Steps)
    if (S.*Step) (S.*Step)();
}

// What each unit of the package does at start-up, in Register and at shut-down.
TDesignUnit VexorUnit(const char* Name) {
  TDesignUnit U{Name, nullptr, nullptr, nullptr};
  const String UnitName = Name;
  if (UnitName == "VexorReg") {
    U.Initialization = [] { NiClassesList() = std::make_unique<TClassList>(); };
    // Drops the class references along with the list, so neither NiClasses nor the control group
    // answers with them after shut-down.
    U.Finalization = [] {
      NiClassesList().reset();
      ControlGroup().clear();
    };
  } else if (UnitName == "DBVertGridsDesignEditorVx") {
    U.Initialization = [] {
      VertGridDesignList() = std::make_unique<TStringList>();
      VertGridDesignList()->SetSorted(true);
    };
    U.Finalization = [] { VertGridDesignList().reset(); };
  }
  U.Register = [Name] {
    RegisterPaletteRows(Name);
    RegisterStreamingRows(Name);
    RegisterHiddenRows(Name);
    const String N = Name;
    // VexorReg registers the editors for the classes of all units in one go, while the three calls
    // above handle just the rows of the unit at hand.
    if (N == "VexorReg") {
      GroupControlFrameworkClasses();
      RegisterComponentEditorRows();
      for (const auto& Row : VexorPropertyEditorRows()) RegisterPropertyEditorRow(Row);
      RegisterSelectionEditorRows();
      RegisterCategoryRows();
    } else if (N == "StorablePropsDesignIntfVx") {
      RegisterStorableRows();
    }
  };
  // Takes the present callback out before U.Initialization is replaced, because the new one must
  // call the old. It is empty for units without work of their own, hence the test inside.
  auto Init = U.Initialization;
  U.Initialization = [Name, Init] {
    if (Init) Init();
    RunAdded(Name, &TDesignUnitSteps::Init, false);
  };
  // Needs no such test, as Register has just been set for every unit. The added steps follow the
  // unit's own rows, so they can build on those registrations.
  auto Register = U.Register;
  U.Register = [Name, Register] {
    Register();
    RunAdded(Name, &TDesignUnitSteps::Register, false);
  };
  // Streaming classes leave with the unit; the host takes the other
  // registrations away with the package.
  auto Fini = U.Finalization;
  U.Finalization = [Name, Fini] {
    // Shut-down mirrors start-up: added steps first and in reverse order, then the streaming
    // classes, then the unit's own lists. A Fini step can therefore still use what Initialization
    // made, such as NiClasses.
    RunAdded(Name, &TDesignUnitSteps::Fini, true);
    UnregisterStreamingRows(Name);
    if (Fini) Fini();
  };
  return U;
}

}  // namespace

// Raises for a name that is not a design unit, so a misspelling fails at once instead of leaving
// steps that do not run. Steps added after a phase has passed are not run for it.
Integer AddVexorUnitSteps(const String& Unit, TDesignUnitSteps Steps) {
  const auto& Units = VexorDesignUnits();
  if (std::none_of(Units.begin(), Units.end(), [&](const char* U) { return SameText(U, Unit); }))
    throw EDesignError("Unit " + Unit + " is not a unit of the design package");
  // Numbers start at 1 and are not reused after a removal, so an old Id cannot hit a newer entry.
  static Integer LastId = 0;
  AddedSteps().push_back({++LastId, Unit, std::move(Steps)});
  return LastId;
}

// Forgets the steps without running their Fini; an Id that is not in the list changes nothing.
void RemoveVexorUnitSteps(Integer Id) {
  std::erase_if(AddedSteps(), [&](const TAddedSteps& A) { return A.Id == Id; });
}

namespace {

// Builds the units during static initialisation. This does not fix which steps take part:
// VexorUnit stores callbacks that read the added steps when they run, so source files initialised
// later can still add theirs.
struct TVexorRegUnits {
  TVexorRegUnits() {
    for (const char* Unit : VexorDesignUnits()) AddDesignPackageUnit(DesignPackageName, VexorUnit(Unit));
  }
};

const TVexorRegUnits VexorRegUnits;

}  // namespace

}  // namespace vx
