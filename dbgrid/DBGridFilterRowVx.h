// The data grid's filter row and column filters: a column's filter (its
// text, parsed expression, lookup and value-list ticks), the grid's
// filter-row settings, the shared line items of a column's filter list, the
// filter row's editor, and the filter row itself (TDBGridFilterRowVx), the
// part of a data grid that edits the filters and opens their lists. The
// grid (dbgrid/DBGridVx.h) owns its filter row and forwards its public
// filter-row members to it; this header does not include the grid's.

#pragma once

#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "grids/GridsVx.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
class TCustomForm;
// The data grid's filter drop-down form (DBGridFilterDropDownFormsVx
// declares it); the filter list's items find their column through it.
class TDBGridFilterDropDownForm;
class TDynVarsVx;
class TGridDataGroupLevelVx;
class TParentFontVx;

// Where the filter row sits: a row of its own under the titles, or a
// drop-down button in each title.
enum TSTFilterLocationVx { stflUnderTitleFilterVx, stflInTitleFilterVx };
VX_ENUM_NAMES(TSTFilterLocationVx, stflUnderTitleFilterVx, stflInTitleFilterVx)

// When the filter cells draw their drop-down buttons.
enum TDBGridFilterButtonDrawTimeVx { fbdtAlwaysVx, fbdtWhenRowHotVx, fbdtWhenCellHotVx };
VX_ENUM_NAMES(TDBGridFilterButtonDrawTimeVx, fbdtAlwaysVx, fbdtWhenRowHotVx, fbdtWhenCellHotVx)

// A column's filter: the text the user typed in the filter row, the parsed
// expression behind it, an optional lookup (list data set, key and list
// fields) through which display values are typed or ticked while the filter
// works on keys, and the ticked state of the drop-down value list. Converts
// between the three forms. Owned by its column; owns its string lists, its
// list link, the drop-down form parameters and the object the drop-down
// attaches; the list data source is only referred to.
class TSTColumnFilterVx : public TPersistent {
  VX_CLASS(TSTColumnFilterVx, TPersistent)
 public:
  explicit TSTColumnFilterVx(TColumnVx* Column);
  ~TSTColumnFilterVx() override;
  TSTColumnFilterVx(const TSTColumnFilterVx&) = delete;
  TSTColumnFilterVx& operator=(const TSTColumnFilterVx&) = delete;
  // From another column filter: DataField, Visible, KeyField, ListField and
  // ListSource; the expression stays.
  void Assign(TPersistent* Source) override;

  TColumnVx* Column() const { return FColumn; }
  TCustomDBGridVx* Grid() const { return GetGrid(); }
  TCustomDBGridVx* GetGrid() const;

  // Published.
  const String& DataField() const { return FDataField; }
  void SetDataField(const String& Value) { FDataField = Value; }
  const String& KeyField() const { return FKeyField; }
  void SetKeyField(const String& Value) { FKeyField = Value; }
  const String& ListField() const { return FListField; }
  void SetListField(const String& Value) { FListField = Value; }
  TDataSource* ListSource() const;
  // At design time, the grid's own data source here gets a warning (the
  // assignment stands).
  void SetListSource(TDataSource* Value);
  bool Visible() const { return FVisible; }
  // The column reports a change of itself.
  void SetVisible(bool Value);

  Integer DropDownListRows() const { return FDropDownListRows; }
  void SetDropDownListRows(Integer Value) { FDropDownListRows = Value; }
  // 0: as wide as the items need.
  Integer DropDownListWidth() const { return FDropDownListWidth; }
  void SetDropDownListWidth(Integer Value) { FDropDownListWidth = Value; }
  // Free text for the grid's use.
  const String& KeyCommaText() const { return FKeyCommaText; }
  void SetKeyCommaText(const String& Value) { FKeyCommaText = Value; }

  // The expression as a copy; setting it writes ExpressionStr from it.
  TSTFilterExpressionVx Expression() const { return GetExpression(); }
  TSTFilterExpressionVx GetExpression() const { return FExpression; }
  void SetExpression(const TSTFilterExpressionVx& Value);
  // The text as the user typed it. Setting it parses it: a text the parser
  // refuses raises the parser's error and keeps the previous expression and
  // text.
  const String& ExpressionStr() const { return FExpressionStr; }
  void SetExpressionStr(const String& Value);
  // KeyValues := Null and an empty text.
  void Clear();

  // The key values chosen through the list (Null when none).
  const Variant& KeyValues() const { return FKeyValues; }
  // The list data set's list-field values and keys, as text.
  TStrings* List() const { return FList.get(); }
  TStrings* Keys() const { return FKeys.get(); }
  TFieldDataLink* ListLink() const { return FListLink.get(); }
  bool ListIsLookup() { return GetListIsLookup(); }
  bool GetListIsLookup();

  // The drop-down value list's state; the filter list items keep theirs here.
  TStrings* PopupFilterItems() const { return FPopupFilterItems.get(); }
  Integer PopupListboxDownIndex() const { return FPopupListboxDownIndex; }
  void SetPopupListboxDownIndex(Integer Value) { FPopupListboxDownIndex = Value; }
  Integer PopupListboxDragHoverIndex() const { return FPopupListboxDragHoverIndex; }
  void SetPopupListboxDragHoverIndex(Integer Value) { FPopupListboxDragHoverIndex = Value; }
  // Owned: a new object frees the previous one.
  TObject* PopupListboxItemData() const { return FPopupListboxItemData.get(); }
  void SetPopupListboxItemData(TObject* Value);
  TDropDownFormCallParamsVx* DropDownFormParams() const { return FDropDownFormParams.get(); }
  void SetDropDownFormParams(TDropDownFormCallParamsVx* Value);
  bool EnterNotClearData() const { return FEnterNotClearData; }
  void SetEnterNotClearData(bool Value) { FEnterNotClearData = Value; }
  bool InFilterListBox() const { return FInFilterListBox; }
  void SetInFilterListBox(bool Value) { FInFilterListBox = Value; }
  // One flag per item of the drop-down value list.
  std::vector<bool>& ListValuesCheckingState() { return FListValuesCheckingState; }

  // The fields and the list data set the filter works through: its own
  // settings, else the column field's lookup, else the column's lookup.
  String CurrentKeyField();
  String CurrentDataField();
  TDataSet* CurrentListDataSet();
  String CurrentListField();

  // Parses Text into the expression (typed by the column) and gives the
  // normalised text; raises the parser's error, changing nothing, for a
  // text it refuses.
  String ParseExpression(const String& Text);
  // The key of a display value in the list data set; Null for an empty
  // display value that has none.
  Variant GetLookupKeyValue(const Variant& DisplayValue);
  // Replaces display values by keys (only with an active list data set);
  // an equality with a missing key becomes a Null test.
  void SetLookupKeyValues(Variant& Operand, TSTFilterOperatorVx& Operator);
  // An IN filter of Text over the keys KeyVals; Null KeyVals only clears.
  void SetKeyListValues(const String& Text, const Variant& KeyVals);
  // The keys of the list values Values, as an IN filter.
  void SetKeysFromListValues(TStrings* Values);
  // The distinct values of ListField over ListSource, or nothing.
  TInterfacePtr<IMemTableDataFieldValueListVx> GetFieldValueList();

  // The drop-down value list: ticks to filter, and filter to ticks (ticks
  // are only set there, never cleared).
  void UpdateFilterFromValuesCheckingState(TStrings* Items, const std::vector<bool>& CheckingState);
  void UpdateValuesCheckingStateFromFilter(TStrings* Items, std::vector<bool>& CheckingState);
  // An operand as the filter editor and dialog show it: quoted, with quotes
  // doubled, where the parser would misread it.
  String GetOperandAsString(TSTFilterOperatorVx Operator, const Variant& Value);

  virtual String GetExpressionAsString();
  virtual bool DropDownButtonVisible() { return true; }
  virtual void InternalSetExpressionStr(const String& Value);
  virtual String GetFilterFieldName() { return CurrentDataField(); }
  virtual Variant GetOperand1();
  virtual Variant GetOperand2() { return FExpression.Operand2; }
  // Pick-list texts to key-list values (DisplayToData) or back, for columns
  // with both lists.
  virtual void CheckRecodeKeyList(TSTFilterExpressionVx& Expression, bool DisplayToData);

 protected:
  void ListLinkActiveChange(TObject* Sender);

 private:
  TSTFilterExpressionVx ParsedExpression(const String& Text);
  String ConditionAsString(TSTFilterOperatorVx Operator, const Variant& Operand);
  TSTOperandTypeVx ColumnOperandType();
  bool ColumnHasKeyAndPickList();
  TField* ColumnLookupField();
  String OperandValueAsString(const Variant& Value);

  TColumnVx* FColumn;
  String FDataField;
  Integer FDropDownListRows = 15;
  Integer FDropDownListWidth = 0;
  String FKeyCommaText;
  String FKeyField;
  std::unique_ptr<TStrings> FKeys;
  Variant FKeyValues;
  std::unique_ptr<TStrings> FList;
  String FListField;
  std::unique_ptr<TFieldDataLink> FListLink;
  std::unique_ptr<TStrings> FPopupFilterItems;
  Integer FPopupListboxDownIndex = -1;
  Integer FPopupListboxDragHoverIndex = -1;
  std::unique_ptr<TObject> FPopupListboxItemData;
  bool FVisible = true;
  std::unique_ptr<TDropDownFormCallParamsVx> FDropDownFormParams;
  bool FEnterNotClearData = false;
  TSTFilterExpressionVx FExpression;
  String FExpressionStr;
  bool FInFilterListBox = false;
  std::vector<bool> FListValuesCheckingState;
};

// The grid's filter-row settings (the grid's STFilter): whether the row
// shows and where, whether filtering is local and applied at once, and the
// row's font, colours, height and button drawing. Owned by its grid; owns
// its font.
class TSTDBGridVxFilter : public TPersistent {
  VX_CLASS(TSTDBGridVxFilter, TPersistent)
 public:
  explicit TSTDBGridVxFilter(TCustomDBGridVx* AGrid);
  ~TSTDBGridVxFilter() override;
  TSTDBGridVxFilter(const TSTDBGridVxFilter&) = delete;
  TSTDBGridVxFilter& operator=(const TSTDBGridVxFilter&) = delete;
  // From another grid filter: Visible and Local only.
  void Assign(TPersistent* Source) override;

  TCustomDBGridVx* Grid() const { return FGrid; }

  // clDefault: GetColor gives a shade between the window colour and the
  // fixed colour.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TEditButtonDrawBackTimeVx FilterButtonDrawBackTime() { return GetFilterButtonDrawBackTime(); }
  TEditButtonDrawBackTimeVx GetFilterButtonDrawBackTime();
  void SetFilterButtonDrawBackTime(TEditButtonDrawBackTimeVx Value);
  bool FilterButtonDrawBackTimeStored() const { return FFilterButtonDrawBackTimeStored; }
  void SetFilterButtonDrawBackTimeStored(bool Value);
  // The columns' default EditButtonDrawBackTime.
  TEditButtonDrawBackTimeVx DefaultFilterButtonDrawBackTime();
  TDBGridFilterButtonDrawTimeVx FilterButtonDrawTime() const { return FFilterButtonDrawTime; }
  void SetFilterButtonDrawTime(TDBGridFilterButtonDrawTimeVx Value);
  TFont* Font() const;
  void SetFont(TFont* Value);
  bool IsFontStored() const;
  // clDefault: GetHorzLineColor gives the grid lines' dark colour.
  TColor HorzLineColor() const { return FHorzLineColor; }
  void SetHorzLineColor(TColor Value);
  // Follows Local until it is set.
  bool InstantApply() const { return GetInstantApply(); }
  bool GetInstantApply() const;
  void SetInstantApply(bool Value);
  bool IsInstantApplyStored() const { return FIsInstantApplyStored; }
  bool Local() const { return FLocal; }
  void SetLocal(bool Value) { FLocal = Value; }
  TSTFilterLocationVx Location() const { return FLocation; }
  void SetLocation(TSTFilterLocationVx Value);
  bool ParentFont() const;
  void SetParentFont(bool Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  TColor VertLineColor() const { return FVertLineColor; }
  void SetVertLineColor(TColor Value);
  bool Visible() const { return FVisible; }
  // Hiding the row stops an open filter edit.
  void SetVisible(bool Value);

  bool DataSetFilterEventNeeded() const { return FDataSetFilterEventNeeded; }
  // The grid re-checks its hook of the data set's record filter.
  void SetDataSetFilterEventNeeded(bool Value);
  // Raised while the grid moves or resizes columns.
  Integer UpdateCount() const { return FUpateCount; }
  void BeginUpdate() { ++FUpateCount; }
  void EndUpdate() { --FUpateCount; }
  // No column filter has a first or a second operator.
  bool IsEmpty() const { return GetIsEmpty(); }
  bool GetIsEmpty() const;

  Integer InplaceEditorButtonHeight() const { return FInplaceEditorButtonHeight; }
  void UpdateInplaceEditorButtonHeight();
  // The height of the filter row.
  Integer RowFullRowHeight();
  // Copies the grid's font in (blue unless a custom style is active)
  // while ParentFont is set; the grid calls it when its font changes.
  void RefreshDefaultFont();

  virtual TFont* DefaultFont();
  virtual TColor GetColor();
  virtual TColor GetHorzLineColor();
  virtual TColor GetVertLineColor();

 private:
  void FontChanged(TObject* Sender);

  TColor FColor = clDefault;
  bool FDataSetFilterEventNeeded = false;
  TEditButtonDrawBackTimeVx FFilterButtonDrawBackTime = edbtAlwaysVx;
  bool FFilterButtonDrawBackTimeStored = false;
  TDBGridFilterButtonDrawTimeVx FFilterButtonDrawTime = fbdtAlwaysVx;
  // The font and its ParentFont rule.
  std::unique_ptr<TParentFontVx> FFont;
  TCustomDBGridVx* FGrid;
  TColor FHorzLineColor = clDefault;
  Integer FInplaceEditorButtonHeight = 0;
  bool FInstantApply = false;
  bool FIsInstantApplyStored = false;
  bool FLocal = false;
  TSTFilterLocationVx FLocation = stflUnderTitleFilterVx;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  Integer FUpateCount = 0;
  TColor FVertLineColor = clDefault;
  bool FVisible = false;
  // Set while the filter copies the grid's font into its own.
  bool FSelfChangingFont = false;
};

// The commands of the special lines of a column's filter list.
enum TPopupListboxItemVxSpecType {
  ptFilterSpecItemClearFilter, ptFilterSpecItemAll, ptFilterSpecItemEmpties, ptFilterSpecItemNotEmties,
  ptFilterSpecItemDialog, ptFilterApply
};
VX_ENUM_NAMES(TPopupListboxItemVxSpecType, ptFilterSpecItemClearFilter, ptFilterSpecItemAll, ptFilterSpecItemEmpties,
              ptFilterSpecItemNotEmties, ptFilterSpecItemDialog, ptFilterApply)

// The base of the line items of a data grid's filter list. The items are
// shared, stateless objects (one of each kind for the whole program): what
// a line shows and does is read from the list box it is drawn in and from
// the column filter of the column the list belongs to, which holds the
// ticks and the mouse state.
class TDBGridFilterPopupListboxItemVx : public TPopupListboxItemVx {
  VX_CLASS(TDBGridFilterPopupListboxItemVx, TPopupListboxItemVx)
 public:
  // The column the list belongs to, found through the list box's owner: a
  // data grid (its in-title filter list column), a popup list-box form
  // owned by a filter drop-down form or by the filter row's editor (its
  // column), or a filter drop-down form; nil when none of these.
  virtual TColumnVx* GetColumn(TCustomListboxVx* Sender);
  // The grouping level whose title opened the list, when the list box is
  // the grid's in-title list opened from the group panel; else nil.
  virtual TGridDataGroupLevelVx* GetGroupLevel(TCustomListboxVx* Sender);

 protected:
  // Width of the check-box area at the start of a line.
  static Integer CheckAreaWidth();
  // Splits a line into the check-box area and the text area: the area sits
  // at the line's start, which is its right end for a right-to-left list
  // drawn on a canvas that is not mirrored.
  static void SplitLine(TCustomListboxVx* Sender, const TRect& Line, TRect& CheckArea, TRect& TextArea);
  // Fills the check-box area in the list's colour; the brush keeps its colour.
  static void FillCheckArea(TCustomListboxVx* Sender, const TRect& Area);
};

// The separator line "-" between the sort commands and the rest.
class TPopupListboxItemVxLine : public TDBGridFilterPopupListboxItemVx {
  VX_CLASS(TPopupListboxItemVxLine, TDBGridFilterPopupListboxItemVx)
 public:
  bool CanFocus(TCustomListboxVx* Sender, Integer Index) override;
  bool IsDataItem() override { return false; }
  bool CloseOnExecute(TCustomListboxVx* Sender, Integer Index) override;
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
};

// "(Order by ascending)" / "(Order by descending)": sorts the column, or
// the group rows of the grouping level the list was opened from.
class TPopupListboxItemVxSort : public TDBGridFilterPopupListboxItemVx {
  VX_CLASS(TPopupListboxItemVxSort, TDBGridFilterPopupListboxItemVx)
 public:
  explicit TPopupListboxItemVxSort(TSortMarkerVx SortState) : FSortState(SortState) {}
  TSortMarkerVx SortState() const { return FSortState; }
  bool CanFocus(TCustomListboxVx* Sender, Integer Index) override;
  bool IsDataItem() override { return false; }
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;

 private:
  TSortMarkerVx FSortState;
};

// The command lines: clear every filter, all values, empty or non-empty
// values, the two-condition dialog, apply the filter.
class TPopupListboxItemVxSpec : public TDBGridFilterPopupListboxItemVx {
  VX_CLASS(TPopupListboxItemVxSpec, TDBGridFilterPopupListboxItemVx)
 public:
  explicit TPopupListboxItemVxSpec(TPopupListboxItemVxSpecType Type) : FType(Type) {}
  TPopupListboxItemVxSpecType Type() const { return FType; }
  bool CanFocus(TCustomListboxVx* Sender, Integer Index) override;
  bool IsDataItem() override { return false; }
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;

 private:
  TPopupListboxItemVxSpecType FType;
};

// A value line with a check box. A click ticks or unticks the value and
// keeps the others; pressing on one value and releasing on another gives
// every value in between the opposite of the pressed value's tick. The
// list stays open after a release; the filter follows the ticks.
class TPopupListboxItemVxData : public TDBGridFilterPopupListboxItemVx {
  VX_CLASS(TPopupListboxItemVxData, TDBGridFilterPopupListboxItemVx)
 public:
  bool CanFocus(TCustomListboxVx* Sender, Integer Index) override;
  bool CloseOnExecute(TCustomListboxVx* Sender, Integer Index) override;
  // "(Empty)" for a value whose text is empty.
  String GetDisplayText(TCustomListboxVx* Sender, Integer Index) override;
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
  void MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
                 TShiftState Shift) override;
  void MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
  // A list box that is no popup releases through here too.
  void MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
               TShiftState Shift) override;
  void MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button, TShiftState Shift,
               bool& IsCloseListbox) override;
  void KeyPress(TCustomListboxVx* Sender, Integer Index, Char& Key, TShiftState Shift,
                bool& IsCloseListbox) override;
  // Toggles the value's tick; unless the column filter's EnterNotClearData
  // is set, every other tick is cleared first.
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
};

// The shared line items, made by the data grid unit's start-up and freed by
// its shut-down (nil outside that time). The texts in front of them come
// from VexorLanguageConsts.
TPopupListboxItemVxSort* PopupListboxItemVxSortAsc();
TPopupListboxItemVxSort* PopupListboxItemVxSortDes();
TPopupListboxItemVxLine* PopupListboxItemVxLine();
TPopupListboxItemVxSpec* PopupListboxItemVxClearFilter();
TPopupListboxItemVxSpec* PopupListboxItemVxAll();
TPopupListboxItemVxSpec* PopupListboxItemVxEmpties();
TPopupListboxItemVxSpec* PopupListboxItemVxNotEmties();
TPopupListboxItemVxSpec* PopupListboxItemVxDialog();
TPopupListboxItemVxSpec* PopupListboxItemVxApplyFilter();
TPopupListboxItemVxData* PopupListboxItemVxData();
// Makes the shared items; nothing when they exist.
void CreateDBGridFilterListItemsVx();
// Frees them; nothing when they were never made.
void FreeDBGridFilterListItemsVx();

// The filter row's editor: a combo box in the filter cell of one column,
// with the column's value list and filter commands in its drop-down. It
// belongs to its grid (owner and in-place holder), is never a tab stop, and
// its text is the column's filter text.
class TInplaceFilterEditVx : public TDBComboBoxVx {
  VX_CLASS(TInplaceFilterEditVx, TDBComboBoxVx)
 public:
  explicit TInplaceFilterEditVx(TComponent* AOwner);
  ~TInplaceFilterEditVx() override;
  TCustomDBGridVx* GetGrid() const;
  // The column being edited; nil while the editor is hidden.
  TColumnVx* Column() const { return FColumn; }
  void SetColumn(TColumnVx* Value) { FColumn = Value; }
  // The key value, then the shown text (a lookup or key column).
  void SetKeyDisplayText(const Variant& Value, const String& Text);
  // While a list line of the column runs, the list stays open.
  void CloseUp(bool Accept) override;
  // The list always opens without a current line.
  void DropDown(TEditButtonVx* Button = nullptr) override;
  // Steps to the next (or previous) value line of the list.
  void SelectNextValue(bool IsPrior) override;

  // The items as a column's list kept from one fill to the next (a column
  // of a large table lists a million values): kept for Column while
  // Signature (what else the list depends on) is the same and no data event
  // came from the grid's data set (other than of the grid's own local
  // filtering) nor from the list source of the column's filter, or the
  // column's value list the items came from still holds the same texts.
  bool ListKeptFor(TColumnVx* Column, const String& Signature) const;
  void KeepList(TColumnVx* Column, const String& Signature);
  void DropList();
  // The data events in between come from the grid's own local filtering.
  void BeginOwnFiltering() { ++FOwnFiltering; }
  void EndOwnFiltering() { --FOwnFiltering; }

 protected:
  void CalcEditRect(TRect& ARect) override;
  // A kept list the data has changed under is filled again. While a typed
  // key completes the text, a text the column's values cannot begin (an
  // operator before a number or date) lists none of them.
  Integer GetItemsList() override;
  void WMChar(TMessage& Message) override;
  // The list position does not follow the text.
  void UpdateItemIndex() override {}
  void UpdatePopupListboxItemIndex() override {}
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  TColor GetPopupListboxColor() override;
  TFont* SelfPopupListboxFont() override;

 private:
  TColumnVx* FColumn = nullptr;
  // The data links that tell the kept list of data events of the grid's
  // data set and of the filter's list source; made on first use.
  std::unique_ptr<TDataLink> FListWatch;
  std::unique_ptr<TDataLink> FListSourceWatch;
  TColumnVx* FListColumn = nullptr;
  String FListSignature;
  bool FListDataChanged = false;
  // The column's value list the kept items were copied from, and its
  // version then.
  TInterfacePtr<IMemTableDataFieldValueListVx> FListValues;
  Cardinal FListValuesVersion = 0;
  Integer FOwnFiltering = 0;
  bool FCompletingKey = false;

  // No data event since the list was kept, or none that changed its texts.
  bool ListDataUnchanged() const;
  // Whether a line of the column's list may begin with the edit text: not
  // when it starts with a condition's operator, the column's field holds
  // numbers or dates and no application handler adds lines of its own.
  bool ListCanCompleteText();
};

// What a filter row asks of the grid that owns it beyond the grid's public
// members: the editor and its column (which a derived grid may set), the
// overridable steps an application replaces on the grid, and the grid's
// layout of the filter row's cells.
class IDBGridFilterRowHostVx {
 public:
  virtual ~IDBGridFilterRowHostVx() = default;

  // The filter editor, nil until made, and the data column it edits (-1).
  virtual TInplaceFilterEditVx* FilterEditor() const = 0;
  virtual void SetFilterEditor(TInplaceFilterEditVx* Editor) = 0;
  virtual Integer FilterColumn() const = 0;
  virtual void SetFilterColumn(Integer DataCol) = 0;

  // The grid's overridable steps.
  virtual TInplaceFilterEditVx* CreateFilterEditor() = 0;
  virtual void UpdateFilterEditProps(Integer DataCol) = 0;
  virtual void FilterEditorKeyPress(TObject* Sender, Char& Key) = 0;
  virtual void FilterEditorExit(TObject* Sender) = 0;
  virtual void FilterEditorGetItemsList(TObject* Sender) = 0;
  virtual void FilterEditorClosingUp(TObject* Sender, bool& Accept) = 0;
  virtual void FilterEditorCloseUp(TObject* Sender, bool Accept) = 0;
  virtual void DefaultApplyFilter() = 0;

  // The layout: the grid row of the filter cells; scrolling (or moving the
  // current column) so that data column DataCol shows; the rectangle the
  // editor takes in its filter cell, and the rectangle of a column's title.
  virtual Integer FilterRowIndex() = 0;
  virtual void ShowFilterColumn(Integer DataCol) = 0;
  virtual TRect FilterCellEditRect(Integer DataCol) = 0;
  virtual TRect ColumnTitleRect(TColumnVx* Column) = 0;
  virtual void InvalidateGridRow(Integer Row) = 0;
  virtual void InvalidateGridCell(Integer DataCol, Integer Row) = 0;
  // The horizontal scroll position, kept over applying a filter.
  virtual Int64 HorzScrollPos() = 0;
  virtual void SetHorzScrollPos(Int64 Pos) = 0;
  // The cell editor: hidden while the filter editor shows, shown again
  // when filter editing ends and the grid always shows it.
  virtual void HideCellEditor() = 0;
  virtual void RestoreCellEditor() = 0;
};

// The filter row of one data grid: the editor in the filter cell of the
// column being edited (made on first use, owned by the grid as a
// component), moving between the filter cells by keys, the column's value
// list in the editor's drop-down, applying the filters, and the in-title
// filter form of a column. The grid makes its filter row when it is first
// needed and owns it; the filter row holds its host, through which it
// reaches the grid's protected side, and the grid itself for the public.
class TDBGridFilterRowVx {
 public:
  TDBGridFilterRowVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridFilterRowHostVx> Host);
  ~TDBGridFilterRowVx();
  TDBGridFilterRowVx(const TDBGridFilterRowVx&) = delete;
  TDBGridFilterRowVx& operator=(const TDBGridFilterRowVx&) = delete;

  // Hit tests that need no filter row made: a visible column with a
  // visible filter in the row under the titles; whether ARow is that row;
  // a column's filter text (empty out of range).
  static bool CanFilterCol(TCustomDBGridVx* Grid, Integer Index);
  static bool IsFilterCell(TCustomDBGridVx* Grid, Integer ARow);
  static String FilterValue(TCustomDBGridVx* Grid, Integer Index);

  // Editing the filter cells.
  bool EditMode() const { return FEditMode; }
  void SetEditMode(bool Value);
  bool CanEditShow();
  void StartEdit(Integer Index);
  void UpdateEdit(bool RefreshProps);
  void UpdateEditProps(Integer Index);
  void StopEdit();
  void HideEdit();
  void StoreValue(Integer Col);

  // The editor's keys: Enter applies, Ctrl+Space runs the list's line; the
  // key table moves between the filter cells and back to the data.
  void EditorKeyPress(Char& Key);
  void EditorKeyDown(Word& Key, TShiftState Shift);

  // Applying: the editor's text goes in first; the grid's OnApplyFilter,
  // else its DefaultApplyFilter.
  void Apply();

  // The editor's value list.
  void LoadDropDownFormValues(TSTColumnFilterVx* Filter, TStrings* Items);
  void LoadPopupListboxValues(TSTColumnFilterVx* Filter, TStrings* Items, TCustomListboxVx* List, Integer& Width);
  void EditorGetItemsList();
  void EditorClosingUp(bool& Accept);
  void EditorCloseUp(bool Accept);

  // The in-title filter form of a column.
  void InTitleDropDown(TColumnVx* Column);
  void InTitleDropDownForRect(TColumnVx* Column, const TRect& ARect);
  void InTitleFormClosed(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams);
  void DetachInTitleForm();
  bool InTitleListVisible() const { return FInTitleListVisible; }
  TColumnVx* InTitleListColumn() const;
  TGridDataGroupLevelVx* InTitleListGroupLevel() const;
  void SetInTitleList(TColumnVx* Column, TGridDataGroupLevelVx* GroupLevel);

 private:
  // The key table of EditorKeyDown; true when handled.
  bool FilterKeyDown(Word& Key, TShiftState Shift);
  // Moves filter editing to the next or previous filterable column.
  void Tab(bool GoForward, bool FirstOrLast);
  TInplaceFilterEditVx* Editor() const { return FHost->FilterEditor(); }
  Integer Col() const { return FHost->FilterColumn(); }

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridFilterRowHostVx> FHost;
  bool FEditMode = false;
  bool FInTitleListVisible = false;
  // By their collection IDs, so that a freed one is not reached.
  Integer FInTitleListColumnID = -1;
  Integer FInTitleListGroupLevelID = -1;
};

}  // namespace vx
