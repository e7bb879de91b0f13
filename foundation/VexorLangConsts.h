/*
 * Declares the texts the library shows to a user as one component, together with the manager that
 * swaps their values between languages. A single macro list pairs each text's name with its
 * English value, and the component expands that list twice, into accessors and into fields, so the
 * two cannot drift apart. The manager keeps the active language, the placement of the
 * translations, the list of languages and two registries: components whose texts are re-read, and
 * consumers to be told of a change. Placement and folder come first, then the language list, then
 * the active language, because a language that is not listed is refused.
 */
#pragma once
// Localised texts. Every text the library shows to a user is a published
// string property of the one TVexorLanguageConsts component, read at the
// moment it is needed; TLanguageResourceManagerVx replaces the values of such
// components with another language's, read from a component stream embedded
// in the library (RCDATA TVEXORLANGUAGECONSTS_<abbr>) or from a file
// <folder>/<base name>.<abbr>.dfm, and tells the consumers and the open forms.

#include <functional>
#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypInfo.h"
#include "platform/win/WinTypes.h"

namespace vx {

// The names alone are enough here: the manager takes a stream by pointer and holds the two list
// classes in unique_ptr, so this header need not include their definitions.
class TStream;
class TStringList;
class TObjectListVx;

// The texts with their English values, in declaration order.
#define VX_LANGUAGE_CONSTS(X) \
  X(Language, "English") \
  X(ClearSelectedCells, "Clear selected cells?") \
  X(InvalidTextFormat, "Invalid text format") \
  X(InvalidZIVEDODFormat, "Invalid ZIVEDOD format") \
  X(ErrorDuringInsertValue, "Error during insert value:") \
  X(IgnoreError, "Ignore error?") \
  X(TabularInformation, "Tabular information") \
  X(PageOfPages, "Page %d of %d") \
  X(Preview, "Preview") \
  X(FieldNameNotFound, "Field name '%s' not found") \
  X(FindDialogStringNotFoundMessage, "String \"%s\" not found.") \
  X(VisibleColumns, "Visible columns") \
  X(Cut, "Cut") \
  X(Copy, "Copy") \
  X(Paste, "Paste") \
  X(Delete, "Delete") \
  X(SelectAll, "Select All") \
  X(STFilterListItem_Empties, "(Empty)") \
  X(STFilterListItem_NotEmpties, "(Not empty)") \
  X(STFilterListItem_All, "(All)") \
  X(STFilterListItem_SelectAll, "(Select All)") \
  X(STFilterListItem_ClearFilter, "(Clear filter)") \
  X(STFilterListItem_ClearFilterInColumn, "(Clear column filter)") \
  X(STFilterListItem_SortingByDescend, "(Order by descending)") \
  X(STFilterListItem_SortingByAscend, "(Order by ascending)") \
  X(STFilterListItem_ApplyFilter, "(Apply filter)") \
  X(STFilterListItem_CustomFilter, "(Custom...)") \
  X(SimpFilter_equals, "equals") \
  X(SimpFilter_does_not_equal, "does not equal") \
  X(SimpFilter_is_greate_than, "is greate than") \
  X(SimpFilter_is_greate_than_or_equall_to, "is greate than or equall to") \
  X(SimpFilter_is_less_than, "is less than") \
  X(SimpFilter_is_less_than_or_equall_to, "is less than or equall to") \
  X(SimpFilter_begins_with, "begins with") \
  X(SimpFilter_does_not_begin_with, "does not begin with") \
  X(SimpFilter_ends_with, "ends with") \
  X(SimpFilter_does_not_end_with, "does not end with") \
  X(SimpFilter_contains, "contains") \
  X(SimpFilter_does_not_contain, "does not contain") \
  X(SimpFilter_like, "like") \
  X(SimpFilter_not_like, "not like") \
  X(SimpFilter_in_list, "in list") \
  X(SimpFilter_not_in_list, "not in list") \
  X(SimpFilter_is_blank, "is blank") \
  X(SimpFilter_is_not_blank, "is not blank") \
  X(GroupingPanelText, "Drag a column header here to group by that column") \
  X(NoDataVx, "<No Records>") \
  X(CalculatorError, "Error") \
  X(QuoteIsAbsentVx, "Quote is absent: ") \
  X(LeftBracketExpectedVx, "'(' expected: ") \
  X(RightBracketExpectedVx, "')' expected: ") \
  X(ErrorInExpressionVx, "Error in expression: ") \
  X(UnexpectedExpressionBeforeNullVx, "Unexpected expression before Null: ") \
  X(UnexpectedExpressionAfterOperatorVx, "Unexpected expression after operator: ") \
  X(IncorrectExpressionVx, "Incorrect expression: ") \
  X(UnexpectedANDorORVx, "Unexpected AND or OR: ") \
  X(GridSelectionInfo_Sum, "Sum") \
  X(GridSelectionInfo_Cnt, "Count") \
  X(GridSelectionInfo_Evg, "Average") \
  X(GridSelectionInfo_Min, "Min") \
  X(GridSelectionInfo_Max, "Max") \
  X(CellCountVx, "Cell Count") \
  X(DBGridVxGroupingFooter_Sum, "Sum") \
  X(DBGridVxGroupingFooter_Count, "Count") \
  X(DBGridVxGroupingFooter_Avg, "Average") \
  X(DBGridVxGroupingFooter_Max, "Max") \
  X(DBGridVxGroupingFooter_Min, "Min") \
  X(DBGridVxGroupingFooter_Empty, "(Empty)") \
  X(FirstRecordVx, "First record") \
  X(PriorRecordVx, "Prior record") \
  X(NextRecordVx, "Next record") \
  X(LastRecordVx, "Last record") \
  X(InsertRecordVx, "Insert record") \
  X(DeleteRecordVx, "Delete record") \
  X(EditRecordVx, "Edit record") \
  X(PostEditVx, "Post edit") \
  X(CancelEditVx, "Cancel edit") \
  X(ConfirmCaptionVx, "Confirm") \
  X(RefreshRecordVx, "Refresh data") \
  X(DeleteMultipleRecordsQuestionVx, "Delete %d selected records?") \
  X(DeleteAllRecordsQuestionVx, "Delete All records?") \
  X(DuplicateVarNameVx, "A Variable named '%s' already exists in the Collection") \
  X(SearchPanelEditorPromptText, "Search...") \
  X(UnsupportedFieldTypeVx, "Unsupported field type (%s) in field %s") \
  X(SearchPanelApplyFilterVx, "Show records where the text is found") \
  X(SearchPanelCancelFilterVx, "Cancel filter and clear the search text") \
  X(SearchPanelFindNextVx, "Find next") \
  X(SearchPanelFindPrevVx, "Find prev") \
  X(SearchPanelOptionsVx, "Show find options") \
  X(SortingByThisColumnIsNotPossibleVx, "Sorting by this column is not possible") \
  X(GroupingByThisColumnIsNotPossibleVx, "Grouping by this column is not possible") \
  X(FindItemNameAllVx, "<All>") \
  X(ElapsedTimeVx, "Elapsed time") \
  X(PivotDataBuildingInProgressVx, "Pivot data building is in progress...") \
  X(PressESCToCancelVx, "Press ESC to cancel") \
  X(GrandTotalVx, "Grand Total") \
  X(TotalVx, "Total") \
  X(PivotValueFieldDisplayNameVx, "(Value)") \
  X(PivotRowsVx, "Rows") \
  X(PivotColumnsVx, "Columns") \
  X(PivotValuesVx, "Values") \
  X(PivotDataIsNotLoadedVx, "<Data is not loaded>") \
  X(PivotSliceNonDisplayNameVx, "Non") \
  X(PivotSliceYearDisplayNameVx, "Year") \
  X(PivotSliceQuarterDisplayNameVx, "Quarter") \
  X(PivotSliceMonthDisplayNameVx, "Month") \
  X(PivotSliceWeekDisplayNameVx, "Week") \
  X(PivotSliceDayDisplayNameVx, "Day") \
  X(PivotSliceHourDisplayNameVx, "Hour") \
  X(PivotSliceMinDisplayNameVx, "Min") \
  X(PivotSliceSecDisplayNameVx, "Sec") \
  X(PivotSliceMSecDisplayNameVx, "MSec") \
  X(PivotSumFunctionNon, "Non") \
  X(PivotSumFunctionSum, "Sum") \
  X(PivotSumFunctionCount, "Count") \
  X(PivotSumFunctiontAvg, "Avg") \
  X(PivotSumFunctionMax, "Max") \
  X(PivotSumFunctionMin, "Min") \
  X(PivotSumFunctionCountDistinct, "Count Distinct") \
  X(PivotSumFunctionProduct, "Product") \
  X(PivotSumFunctionStDev, "StDev") \
  X(PivotSumFunctionStDevp, "StDevp") \
  X(PivotSumFunctionVar, "Var") \
  X(PivotSumFunctionVarp, "Varp") \
  X(PivotSumFunctionCustom, "Custom") \
  X(PlannerResourceUnassignedVx, "Unassigned") \
  X(PlannerNextEventVx, "Next event") \
  X(PlannerPriorEventVx, "Prior event") \
  X(PlannerDeletePlanItemVx, "Delete Event?") \
  X(PlannerPeriodFromVx, "From") \
  X(PlannerPeriodToVx, "To") \
  X(PlannerWeekTextVx, "WEEK") \
  X(PlannerEndTimeBeforeStartTimeVx, "The EndTime is before the StartTime") \
  X(OKButtonVx, "OK") \
  X(CancelButtonVx, "Cancel") \
  X(GridLoadingModeTextVx, "Loading...") \
  X(SearchScopeVx, "Search Scope") \
  X(CurrentColumnVx, "Current Column") \
  X(TheEntireGridVx, "The entire Grid") \
  X(CaseSensitiveVx, "Case sensitive") \
  X(WholeWordsVx, "Whole words") \
  X(BeginsWithVx, "Begins with") \
  X(CloseInBracketsVx, "(Close)") \
  X(LabelColumnVx, "Label Column") \
  X(DataColumnVx, "Data Column") \
  X(TodayVx, "Today") \
  X(PreviewForm_Caption, "Preview") \
  X(PreviewForm_Print_Hint, "Print") \
  X(PreviewForm_Print_Caption, "Print") \
  X(PreviewForm_PrinterSetupDialog_Hint, "Printer setup") \
  X(PreviewForm_PrinterSetupDialog_Caption, "Printer setup") \
  X(PreviewForm_Scale_Hint, "Scale") \
  X(PreviewForm_Scale_Caption, "Scale") \
  X(PreviewForm_PrevPage_Hint, "Previous page") \
  X(PreviewForm_PrevPage_Caption, "Previous") \
  X(PreviewForm_NextPage_Hint, "Next page") \
  X(PreviewForm_NextPage_Caption, "Next") \
  X(PreviewForm_Stop_Caption, "Stop") \
  X(PreviewForm_Close_Hint, "Close preview") \
  X(PreviewForm_Close_Caption, "Close") \
  X(PreviewForm_MenuPageWidth, "Page Width") \
  X(PreviewForm_MenuFullPage, "Whole Page") \
  X(PrnDBGridVxSetupDialog_Caption, "Printer setup") \
  X(PrnDBGridVxSetupDialog_Margins, "&Margins ") \
  X(PrnDBGridVxSetupDialog_Top, "&Top") \
  X(PrnDBGridVxSetupDialog_Bottom, "&Bottom") \
  X(PrnDBGridVxSetupDialog_Left, "&Left") \
  X(PrnDBGridVxSetupDialog_Right, "&Right") \
  X(PrnDBGridVxSetupDialog_StretchLongLines, "&Stretch long lines") \
  X(PrnDBGridVxSetupDialog_PrinterSetup, "&Printer setup") \
  X(PrnDBGridVxSetupDialog_Colored, "&Colored") \
  X(PrnDBGridVxSetupDialog_ScaleWholeGrid, "Scale whole &grid") \
  X(PrnDBGridVxSetupDialog_ChangeColumnWidths, "C&hange column widths") \
  X(PrnDBGridVxSetupDialog_FitWidthToPage, "&Fits the width on one page") \
  X(PrnDBGridVxSetupDialog_OptimalColWidths, "Optimal column &widths") \
  X(PlannerItemForm_Caption, "Planner Item") \
  X(PlannerItemForm_Item_Title, "Title:") \
  X(PlannerItemForm_Item_StartTime, "Start time:") \
  X(PlannerItemForm_Item_EndTime, "End time:") \
  X(PlannerItemForm_AllDayCheck, "All day event") \
  X(PlannerItemForm_Resource, "Resource:") \
  X(PictureEditorDialog_Caption, "Picture Editor") \
  X(PictureEditorDialog_Load, "&Load...") \
  X(PictureEditorDialog_Save, "&Save...") \
  X(PictureEditorDialog_Clear, "&Clear") \
  X(PictureEditorDialog_Cut, "Cut") \
  X(PictureEditorDialog_Copy, "Copy") \
  X(PictureEditorDialog_Paste, "Paste") \
  X(PictureEditorDialog_ZoomIn, "Zoom In") \
  X(PictureEditorDialog_ZoomOut, "Zoom Out") \
  X(PictureEditorDialog_Reset, "Reset") \
  X(EditPivotField_Caption, "Summary function") \
  X(EditPivotField_AggrFunc, "Summary function:") \
  X(EditPivotField_DisplayFormat, "Display Format:") \
  X(DBGridVxSimpleFilterDialog_Caption, "Custom filter") \
  X(DBGridVxSimpleFilterDialog_ShowRecordsWhere, "Show records where:") \
  X(DBGridVxSimpleFilterDialog_OneCharWildcardInfo, "Use \"_\" to represent any single character") \
  X(DBGridVxSimpleFilterDialog_SeveralCharsWildcardInfo, "Use \"%\" to represent any series of characters") \
  X(DBGridVxSimpleFilterDialog_Or_Caption, "&Or") \
  X(DBGridVxSimpleFilterDialog_And_Caption, "&And") \
  X(DBGridVxFindDlg_Caption, "Find text") \
  X(DBGridVxFindDlg_FindWhat, "Fi&nd What:") \
  X(DBGridVxFindDlg_FindIn, "Find &in:") \
  X(DBGridVxFindDlg_Match, "Matc&h:") \
  X(DBGridVxFindDlg_Search, "Sea&rch:") \
  X(DBGridVxFindDlg_FindInTree, "Find in Tree:") \
  X(DBGridVxFindDlg_FindNext, "&Find next") \
  X(DBGridVxFindDlg_Close, "Close") \
  X(DBGridVxFindDlg_FromAnyPart, "From any part of field") \
  X(DBGridVxFindDlg_WholeField, "Whole field") \
  X(DBGridVxFindDlg_FromBeging, "From beging of field") \
  X(DBGridVxFindDlg_Direction_Up, "Up") \
  X(DBGridVxFindDlg_Direction_Down, "Down") \
  X(DBGridVxFindDlg_Direction_All, "All") \
  X(DBGridVxFindDlg_MatchCase, "Match &Case") \
  X(DBGridVxFindDlg_MatchFormat, "Match F&ormat") \
  X(DBGridVxFindDlg_TreeRange_InAllNodes, "In all nodes") \
  X(DBGridVxFindDlg_TreeRange_InExpandedNodes, "In expanded nodes") \
  X(DBGridVxFindDlg_TreeRange_InCurrentLevel, "In current level") \
  X(DBGridVxFindDlg_TreeRange_InCurrentNode, "In current node") \
  X(PrintPageSetupDialog_Caption, "Page setup") \
  X(PrintPageSetupDialog_Page, "Page") \
  X(PrintPageSetupDialog_Orientation, "Orientation") \
  X(PrintPageSetupDialog_Scaling, "Scaling") \
  X(PrintPageSetupDialog_Portrait, "Portrait") \
  X(PrintPageSetupDialog_Landscape, "Landscape") \
  X(PrintPageSetupDialog_PrNormalSize, "% normal size") \
  X(PrintPageSetupDialog_PageWideBy, "page(s) wide by") \
  X(PrintPageSetupDialog_tall, "tall") \
  X(PrintPageSetupDialog_AdjustTo, "Adjust to") \
  X(PrintPageSetupDialog_FitTo, "Fit to") \
  X(PrintPageSetupDialog_Margins, "Margins") \
  X(PrintPageSetupDialog_Left, "Left") \
  X(PrintPageSetupDialog_Top, "Top") \
  X(PrintPageSetupDialog_Bottom, "Bottom") \
  X(PrintPageSetupDialog_Right, "Right") \
  X(PrintPageSetupDialog_Header, "Header") \
  X(PrintPageSetupDialog_Footer, "Footer") \
  X(PrintPageSetupDialog_HeaderFooter, "Header/Footer") \
  X(PrintPageSetupDialog_ChangeFont, "Change font") \
  X(PrintPageSetupDialog_FontAbr, "F") \
  X(PrintPageSetupDialog_InsertPageNo_Hint, "Insert page number") \
  X(PrintPageSetupDialog_InsertPageNo_Abr, "Pn") \
  X(PrintPageSetupDialog_InsertPages_Hint, "Insert pages") \
  X(PrintPageSetupDialog_InsertPages_Abr, "Ps") \
  X(PrintPageSetupDialog_InsertDate_Hint, "Insert date") \
  X(PrintPageSetupDialog_InsertDate_Abr, "D") \
  X(PrintPageSetupDialog_InsertShortDate_Hint, "Insert short date") \
  X(PrintPageSetupDialog_InsertShortDate_Abr, "Ds") \
  X(PrintPageSetupDialog_InsertLongDate_Hint, "Insert long date") \
  X(PrintPageSetupDialog_InsertLongDate_Abr, "Dl") \
  X(PrintPageSetupDialog_InsertTime_Hint, "Insert time") \
  X(PrintPageSetupDialog_InsertTime_Abr, "T") \
  X(PrintPageSetupDialog_PageHeader, "Page header") \
  X(PrintPageSetupDialog_PageFooter, "Page footer") \
  X(PrintPageSetupDialog_Center, "Center") \
  X(PrintPageSetupDialog_Printer, "Printer") \
  X(PrintPageSetupDialog_PaperSize, "Paper size") \
  X(MemoEditWin_Caption, "Memo")

// One list entry makes one field, one getter and one setter: X(Cut, "Cut") becomes FCut, Cut() and
// SetCut(). A new text therefore takes one new list line and no other change in this class, while
// renaming an entry renames the accessors its callers use. An entry's name must be unique in the
// list, and one equal to a member inherited from TComponent would hide that member.
class TVexorLanguageConsts : public TComponent {
  VX_CLASS(TVexorLanguageConsts, TComponent)
 public:
  // English values, then the class's own resource TVEXORLANGUAGECONSTS when
  // the module has one.
  explicit TVexorLanguageConsts(TComponent* AOwner);

// The macro pastes the entry's name into the identifiers and ignores Text. The getter returns a
// reference to the component's own field, so a caller that keeps the reference sees another text
// once a setter has run; to hold on to a value, copy it into a String.
#define VX_LANG_CONST_ACCESS(Name, Text)                         \
  const String& Name() const { return F##Name; }                 \
  void Set##Name(const String& Value) { F##Name = Value; }
  // The helper macro exists just for this expansion and is undefined right after it, so that it
  // cannot leak into the sources that include this header.
  VX_LANGUAGE_CONSTS(VX_LANG_CONST_ACCESS)
#undef VX_LANG_CONST_ACCESS

 private:
// The fields come from the same list and so stand in the list's order. Text is ignored here as
// well: a field gets no English value from its declaration, and putting those values in is the
// constructor's work.
#define VX_LANG_CONST_FIELD(Name, Text) String F##Name;
  VX_LANGUAGE_CONSTS(VX_LANG_CONST_FIELD)
#undef VX_LANG_CONST_FIELD
};

// The single text component, created on first use.
TVexorLanguageConsts* VexorLanguageConsts();

// Implemented by components that cache texts: called after their texts were
// re-read or the language changed.
class ILanguageResourceLoadNotificationConsumer : public virtual IInterface {
  VX_INTERFACE(ILanguageResourceLoadNotificationConsumer, "{8C1D2E47-3B5A-4F60-9D7E-6A2B4C1F0E93}")
 public:
  // An implementer has to replace what it cached. A String copied from the text component before
  // the change still holds the former language, while code that asks the component each time it
  // draws needs no notification.
  virtual void ResourceLanguageChanged() = 0;
};

// One registered localizable component.
class TResObjectVx : public TObject {
  // A plain record of one registration. Its four fields correspond one to one to the parameters of
  // AddLocalizableObject, so a new parameter there needs a new field here.
  VX_CLASS(TResObjectVx, TObject)
 public:
  // A raw pointer: the record neither frees the component nor learns of its destruction. The
  // registration has to be withdrawn with DeleteLocalizableObject before the component goes, or
  // the next change of language would work on a dead pointer.
  TComponent* RefResObject = nullptr;
  // Two names are kept because the two placements name their data differently. An embedded
  // resource is found by a prefix followed by an underscore and the abbreviation, an external file
  // by its base name, the abbreviation and the .dfm extension.
  String ResourceName;
  String ExtResourceFileName;
  String DefaultResourceLanguage;
};

// The placement also decides how the name given to LoadListOfAvailableLanguages is understood, so
// changing it without changing that name looks for the wrong thing.
enum TLanguageResourcePlacementVx { lrpExternalVx, lrpEmbeddedVx };
// The enumerators are repeated here by name, so one that is added to the enum must be added to
// this line too, in the same position.
VX_ENUM_NAMES(TLanguageResourcePlacementVx, lrpExternalVx, lrpEmbeddedVx)

using TAutoselectResourceLanguageVx = std::function<void(TObject* Sender, String& LanguageAbbr)>;

// The registries and the active language are members of the instance, not globals. Components
// registered with one manager are therefore unknown to another one, and a change of language
// reaches those of its own instance.
class TLanguageResourceManagerVx : public TPersistent {
  VX_CLASS(TLanguageResourceManagerVx, TPersistent)
 public:
  TLanguageResourceManagerVx();
  // Declared here and defined where the list classes are complete: destroying a unique_ptr needs
  // the full type, so an inline or defaulted destructor in this header would not compile with the
  // forward declarations alone.
  ~TLanguageResourceManagerVx() override;

  // Fills the language list from the embedded resources (BaseFileName: the
  // resource prefix, a class name) or the external files (the base name).
  void LoadListOfAvailableLanguages(const String& BaseFileName);
  // Raises "Language "<abbr>" is not supported" for a language not listed.
  void SetActiveLanguageAbbr(const String& Value);
  // Returns a reference to the manager's own string, which reads as the new language after a
  // change. Copy it first when the former language is still needed, for example to switch back.
  const String& ActiveLanguageAbbr() const { return FActiveLanguageAbbr; }
  // Virtual, so that a descendant can add its own work to a change of language. It takes no
  // argument; the language to act on is the one ActiveLanguageAbbr() returns.
  virtual void ActiveLanguageChanged();

  // Registering here is for components that own translated texts and need them read again. A
  // component that merely shows or caches texts of others belongs in the consumer list below, and
  // one that does both needs both registrations.
  void AddLocalizableObject(TComponent* Component, const String& ResourceName,
                            const String& ExtResourceFileName, const String& DefaultResourceLanguage);
  // The component pointer alone identifies the registration, so the names given when it was added
  // are not needed to remove it.
  void DeleteLocalizableObject(TComponent* Component);
  void AddChangeNotifyConsumer(TComponent* Component, const String& DefaultResourceLanguage);
  void DeleteChangeNotifyConsumer(TComponent* Component);
  void NotifyConsumerChange(TComponent* Component);
  void NotifyAllConsumersChange();

  // Starts from a whole registration, which carries the names for both placements; the readers
  // below take the component and a single name, so their caller has already decided where to look.
  void ReadObjectResource(TResObjectVx* ResObject);
  void ReadComponentEmbeddedResource(TComponent* Component);
  // False when the module has no such resource.
  bool ReadComponentResource(TComponent* Component, const String& ResourceName);
  // False when there is no such file.
  bool ReadComponentExternalResource(TComponent* Component, const String& ResourceName);
  // A component stream carries just the properties that were written into it. Those it leaves out
  // keep the value the component had before the read, so an incomplete translation leaves the
  // other texts as they were.
  void ReadComponentFromStream(TComponent* Component, TStream* Stream);
  // The external file of a base name for the active language.
  String ExternalFileName(const String& ResourceName);

  // The result is an abbreviation, the form SetActiveLanguageAbbr takes. That method refuses a
  // language outside the list, so the list has to be filled before the result is passed on.
  String AutoselectLanguage(LCID Locale);
  String AutoselectLanguage();
  Integer IndexOfLanguage(const String& LangID) const;
  String GetNativeLanguageName(const String& LanguageAbbr) const;
  String GetSuffixForLocale(LCID Locale) const;
  bool CheckLangExtIsCorrect(const String& Ext) const;

  // The index counts registered localizable components, from 0 to GetResObjectCount() - 1. It has
  // nothing to do with the index that IndexOfLanguage gives, which belongs to the language list.
  TResObjectVx* GetResObject(Integer Index) const;
  Integer GetResObjectCount() const;

  // The manager keeps ownership through its unique_ptr. Callers may read the list but must not
  // delete it, and must not use the pointer after the manager is gone.
  TStringList* LanguageList() const { return FLanguageList.get(); }
  // The folder of the external files: set by the application, else the
  // "Res" folder beside the executable.
  String ResourceFolderPath();
  // Stores the path and does nothing more: languages already listed and texts already read stay as
  // they are. Set the folder before loading the list.
  void SetResourceFolderPath(const String& Value) { FResourceFolderPath = Value; }
  TLanguageResourcePlacementVx ResourcePlacement() const { return FResourcePlacement; }
  // Stores the value alone, like the folder setter. After a switch from external files to embedded
  // resources the language list still describes the files until it is loaded again.
  void SetResourcePlacement(TLanguageResourcePlacementVx Value) { FResourcePlacement = Value; }
  // The handler gets the abbreviation by non-const reference and can put another one in its place.
  // With no handler assigned the function is empty, and calling an empty std::function throws, so
  // test it before the call.
  const TAutoselectResourceLanguageVx& OnAutoselectLanguage() const { return FOnAutoselectLanguage; }
  // Taken by value and moved in, so a temporary lambda is not copied. What the lambda captures by
  // reference or pointer has to live as long as the handler stays assigned.
  void SetOnAutoselectLanguage(TAutoselectResourceLanguageVx Value) { FOnAutoselectLanguage = std::move(Value); }
  // The languages whose reading was asked for but found no resource or file
  // in the last change (the texts of those components were kept).
  const String& LastMissingResource() const { return FLastMissingResource; }

 private:
  // For example, with the base name MyTexts and the abbreviation DEU the external form is the file
  // MyTexts.DEU.dfm in the resource folder, while the embedded form of the text component is the
  // resource TVEXORLANGUAGECONSTS_DEU.
  void LoadExternalLanguages(const String& BaseFileName);
  void LoadEmbeddedLanguages(const String& BaseFileName);

  std::unique_ptr<TStringList> FLanguageList;
  std::unique_ptr<TObjectListVx> FLocObjects;
  std::unique_ptr<TObjectListVx> FChangeNotifyConsumers;
  String FActiveLanguageAbbr;
  TAutoselectResourceLanguageVx FOnAutoselectLanguage;
  String FResourceFolderPath;
  // External files are the default, so an application that ships its translations inside the
  // module has to call SetResourcePlacement before it loads the language list.
  TLanguageResourcePlacementVx FResourcePlacement = lrpExternalVx;
  String FLastMissingResource;
};

// Gives access to the manager that the library's components have in common. Register and switch
// languages through this pointer, since a manager constructed separately starts with registries of
// its own.
TLanguageResourceManagerVx* LanguageResourceManagerVx();

// The sub-folder of the default resource folder.
extern String LanguageResourcesFolder;

void BroadcastPerformMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
String GetLocaleDataW(LCID Locale, LCTYPE LCType);
// An LCID holds the primary language in its low ten bits and the region above them: 0x0407 and
// 0x0807 are German for Germany and for Switzerland and share the primary language 0x07.
String GetLangAbbrByLCID(LCID Locale);
String GetPriLangAbbrByLCID(LCID Locale);

}  // namespace vx
