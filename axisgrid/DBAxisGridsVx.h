#pragma once
// DBAxisGridsVx: the data-aware axis grid. A grid whose one axis runs along
// the fields of a data set as bars (the data grid's columns, the vertical
// grid's rows) and whose other axis runs along records. This header holds the
// grid's data link and field map, the in-cell place boxes, the bars with
// their titles, defaults, edit buttons and cell buttons, the bar collection
// and its streams, the replaceable grid center, the line parameters and the
// border, the grid control itself (layout, data binding, cell drawing,
// in-cell controls, mouse, editing) and its data-aware in-place editor.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBLookupUtilsVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBAxisGridVx;
class TAxisGridDataLinkVx;
class TInCellPlaceBoxVx;
class TCellPlaceBoxVisibleListVx;
class TAxisBarVx;
class TAxisBarTitleVx;
class TAxisBarEditButtonVx;
class TAxisBarMainEditButtonVx;
class TAxisBarVisibleEditButtonVx;
class TAxisBarEditButtonsVx;
class TCellButtonVx;
class TCellButtonsVx;
class TGridAxisBarsVx;
class TBaseColumnsVx;
class TAxisBarDefValuesVx;
class TCustomColumnDefValuesVx;
class TColumnDropDownBoxVx;
class TDBAxisGridVxCenter;
class TDBAxisGridLineParamsVx;
class TControlBorderVx;
class TAxisColCellParamsVx;
class TDBAxisGridDataHintParamsVx;
class TDBAxisGridInplaceEdit;
class TDBAxisGridnplaceEditCoreControl;

// ===========================================================================
// Unit routines and the grid error
// ===========================================================================

// ===========================================================================
// Cell drawing: types and painting routines of the unit
// ===========================================================================

// ===========================================================================
// The in-cell control contract
// ===========================================================================

// ===========================================================================
// In-cell place boxes
// ===========================================================================

// ===========================================================================
// Data link and field map
// ===========================================================================

// ===========================================================================
// Bar edit buttons and drop-down call parameters
// ===========================================================================

// ===========================================================================
// Cell buttons
// ===========================================================================

// ===========================================================================
// Bar title
// ===========================================================================

// Text orientation of a bar's title.
enum TTextOrientationVx { tohHorizontal, tohVertical };
VX_ENUM_NAMES(TTextOrientationVx, tohHorizontal, tohVertical)

// The header cell of one bar: caption, alignment, colour, font, hint, image,
// orientation, popup menu, button behaviour, end ellipsis and tool tips. It
// keeps no assigned-value set of its own: it uses the title bits of its bar's
// AssignedValues, and each property whose bit is clear follows the grid-wide
// title defaults. Owned by its bar; owns its font. The popup menu is not owned.
class TAxisBarTitleVx : public TPersistent {
  VX_CLASS(TAxisBarTitleVx, TPersistent)
 public:
  explicit TAxisBarTitleVx(TAxisBarVx* AxisBar);
  ~TAxisBarTitleVx() override;
  TAxisBarTitleVx(const TAxisBarTitleVx&) = delete;
  TAxisBarTitleVx& operator=(const TAxisBarTitleVx&) = delete;

  void Assign(TPersistent* Source) override;

  TAxisBarVx* AxisBar() const { return FAxisBar; }

  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  String Caption() const;
  // A seen-passthrough bar writes the field's DisplayLabel instead.
  virtual void SetCaption(const String& Value);
  TColor Color() const;
  void SetColor(TColor Value);
  bool EndEllipsis() const;
  void SetEndEllipsis(bool Value);
  // Without an assigned font the default title font is copied in first.
  TFont* Font();
  void SetFont(TFont* Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TTextOrientationVx Orientation() const;
  void SetOrientation(TTextOrientationVx Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  bool TitleButton() const;
  void SetTitleButton(bool Value);
  bool ToolTips() const;
  void SetToolTips(bool Value);

  TAlignment DefaultAlignment() const;
  String DefaultCaption() const;
  TColor DefaultColor() const;
  bool DefaultEndEllipsis() const;
  TFont* DefaultFont() const;
  TTextOrientationVx DefaultOrientation() const;
  bool DefaultTitleButton() const;
  bool DefaultToolTips() const;

  // Copies the default title font in unless the font is assigned.
  void RefreshDefaultFont();
  // Clears the title's assigned bits and caption.
  virtual void RestoreDefaults();

  bool IsAlignmentStored() const;
  bool IsCaptionStored() const;
  bool IsColorStored() const;
  bool IsEndEllipsisStored() const;
  bool IsFontStored() const;
  bool IsOrientationStored() const;
  bool IsTitleButtonStored() const;
  bool IsToolTipsStored() const;

  // Mask of the title's bits in the bar's AssignedValues.
  static constexpr UInt64 TitleValuesMask = 0x1FE0;

 protected:
  void FontChanged(TObject* Sender);

  bool FTitleButton = false;

 private:

  TAlignment FAlignment = taLeftJustify;
  TAxisBarVx* FAxisBar;
  String FCaption;
  TColor FColor = clBtnFace;
  bool FEndEllipsis = false;
  std::unique_ptr<TFont> FFont;
  String FHint;
  TImageIndex FImageIndex = -1;
  TTextOrientationVx FOrientation = tohHorizontal;
  TPopupMenu* FPopupMenu = nullptr;
  bool FToolTips = false;
};

// ===========================================================================
// Column drop-down box settings
// ===========================================================================

enum TDBLookupGridVxOption {
  dlgColumnResizeVx, dlgColLinesVx, dlgRowLinesVx, dlgAutoSortMarkingVx, dlgMultiSortMarkingVx, dlgAutoFitRowHeightVx
};
VX_ENUM_NAMES(TDBLookupGridVxOption, dlgColumnResizeVx, dlgColLinesVx, dlgRowLinesVx, dlgAutoSortMarkingVx,
              dlgMultiSortMarkingVx, dlgAutoFitRowHeightVx)
using TDBLookupGridVxOptions = TSet<TDBLookupGridVxOption, 6>;
VX_SET_NAME(TDBLookupGridVxOptions)

// What a drop-down box's settings reach of the popup lookup grid that shows
// the list. The lookup grid (a data grid, above this unit) implements it; the
// settings object never sees that class itself.
class ILookupGridViewVx {
 public:
  virtual TBaseColumnsVx* Columns() = 0;
  virtual TCustomColumnDefValuesVx* ColumnDefValues() = 0;
  virtual bool SortLocal() = 0;
  virtual void SetSortLocal(bool Value) = 0;
  virtual Integer RowHeight() = 0;
  virtual void SetRowHeight(Integer Value) = 0;
  virtual Integer RowLines() = 0;
  virtual void SetRowLines(Integer Value) = 0;

 protected:
  ~ILookupGridViewVx() = default;
};

// The owner of a drop-down box (a bar or a lookup combo box) that holds the
// popup lookup grid the box's forwarded settings live in.
class ILookupGridOwner : public virtual IInterface {
  VX_INTERFACE(ILookupGridOwner, "{2A1F4552-15C3-4359-ADAB-F2F6719FAA97}")
 public:
  virtual void SetDropDownBoxListSource(TDataSource* ListSource) = 0;
  // Null when there is no popup grid to forward to.
  virtual ILookupGridViewVx* GetLookupGrid() = 0;
  virtual TDBLookupGridVxOptions GetOptions() = 0;
  virtual void SetOptions(TDBLookupGridVxOptions Value) = 0;
};

// The persistent settings of a bar's drop-down list: the list source and
// fields, filtering while the user types, and the look of the popup grid.
// Columns, ColumnDefValues, Options and SortLocal are not kept here but in
// the popup grid, reached through the owner's ILookupGridOwner; without that
// interface reads give nil, empty or false and writes do nothing. Owns its
// special row; the list source is not owned.
class TColumnDropDownBoxVx : public TPersistent {
  VX_CLASS(TColumnDropDownBoxVx, TPersistent)
 public:
  using TCreateArg = TPersistent;
  explicit TColumnDropDownBoxVx(TPersistent* Owner);
  ~TColumnDropDownBoxVx() override;
  TColumnDropDownBoxVx(const TColumnDropDownBoxVx&) = delete;
  TColumnDropDownBoxVx& operator=(const TColumnDropDownBoxVx&) = delete;

  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override { return FOwner; }
  // "DropDownBox", after the owner's name path and a dot when it has one.
  String GetNamePath() override;

  // The first of the ";"-separated ListFieldNames.
  virtual String GetActualListField();
  // The list data set's wildcard for several characters: an in-memory
  // table's own, else its registered data-set features', else "*".
  String GetLikeWildcardForSeveralCharacters();
  // Whether the popup grid's columns are customised (they are then stored).
  bool StoreColumns();

  TDropDownAlign Align() const { return FAlign; }
  void SetAlign(TDropDownAlign Value) { FAlign = Value; }
  bool AutoDrop() const { return FAutoDrop; }
  void SetAutoDrop(bool Value) { FAutoDrop = Value; }
  bool AutoFitColWidths() const { return FAutoFitColWidths; }
  void SetAutoFitColWidths(bool Value) { FAutoFitColWidths = Value; }
  TCustomColumnDefValuesVx* ColumnDefValues();
  void SetColumnDefValues(TCustomColumnDefValuesVx* Value);
  TBaseColumnsVx* Columns();
  void SetColumns(TBaseColumnsVx* Value);
  const String& ListFieldNames() const { return FListFieldNames; }
  void SetListFieldNames(const String& Value) { FListFieldNames = Value; }
  TDataSource* ListSource() const { return FListSource; }
  void SetListSource(TDataSource* Value);
  bool ListSourceAutoFilter() const { return FListSourceAutoFilter; }
  void SetListSourceAutoFilter(bool Value) { FListSourceAutoFilter = Value; }
  bool ListSourceAutoFilterAllColumns() const { return FListSourceAutoFilterAllColumns; }
  void SetListSourceAutoFilterAllColumns(bool Value) { FListSourceAutoFilterAllColumns = Value; }
  TLSAutoFilterTypeVx ListSourceAutoFilterType() const { return FListSourceAutoFilterType; }
  void SetListSourceAutoFilterType(TLSAutoFilterTypeVx Value) { FListSourceAutoFilterType = Value; }
  TDBLookupGridVxOptions Options();
  void SetOptions(TDBLookupGridVxOptions Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  Integer Rows() const { return FRows; }
  void SetRows(Integer Value) { FRows = Value; }
  bool ShowTitles() const { return FShowTitles; }
  void SetShowTitles(bool Value) { FShowTitles = Value; }
  bool Sizable() const { return FSizable; }
  void SetSizable(bool Value) { FSizable = Value; }
  bool SortLocal();
  void SetSortLocal(bool Value);
  TSpecRowVx* SpecRow() const { return FSpecRow.get(); }
  void SetSpecRow(TSpecRowVx* Value);
  bool UseMultiTitle() const { return FUseMultiTitle; }
  void SetUseMultiTitle(bool Value) { FUseMultiTitle = Value; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }

  // Stored rules of the published properties that keep no value here.
  bool IsOptionsStored();
  bool IsSortLocalStored();

 private:
  ILookupGridOwner* LookupGridOwner() const;
  ILookupGridViewVx* LookupGrid() const;

  TDropDownAlign FAlign = daLeft;
  bool FAutoDrop = false;
  bool FAutoFitColWidths = true;
  String FListFieldNames;
  TDataSource* FListSource = nullptr;
  bool FListSourceAutoFilter = false;
  bool FListSourceAutoFilterAllColumns = false;
  TLSAutoFilterTypeVx FListSourceAutoFilterType = lsftBeginsWithVx;
  TPersistent* FOwner;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  Integer FRows = 0;
  bool FShowTitles = false;
  bool FSizable = false;
  std::unique_ptr<TSpecRowVx> FSpecRow;
  bool FUseMultiTitle = false;
  Integer FWidth = 0;
};

// ===========================================================================
// Grid-wide bar defaults and bar lists
// ===========================================================================

// The grid-wide defaults of bar titles: what a title whose own value is not
// assigned shows. Alignment and Color are assigned values of their own (they
// otherwise follow the grid's title defaults); the other four are plain.
// Owned by its TAxisBarDefValuesVx.
enum TAxisBarCaptionDefValuesVxValue { cvdpTitleColorVx, cvdpTitleAlignmentVx };
VX_ENUM_NAMES(TAxisBarCaptionDefValuesVxValue, cvdpTitleColorVx, cvdpTitleAlignmentVx)
using TAxisBarCaptionDefValuesVxValues = TSet<TAxisBarCaptionDefValuesVxValue, 2>;
VX_SET_NAME(TAxisBarCaptionDefValuesVxValues)

class TAxisBarCaptionDefValuesVx : public TPersistent {
  VX_CLASS(TAxisBarCaptionDefValuesVx, TPersistent)
 public:
  explicit TAxisBarCaptionDefValuesVx(TAxisBarDefValuesVx* AxisBarDefValues);
  void Assign(TPersistent* Source) override;

  TAxisBarCaptionDefValuesVxValues AssignedValues() const { return FAssignedValues; }
  TAxisBarDefValuesVx* ColumnDefValues() const { return FColumnDefValues; }

  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  TColor Color() const;
  void SetColor(TColor Value);
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool Value);
  TTextOrientationVx Orientation() const { return FOrientation; }
  void SetOrientation(TTextOrientationVx Value);
  bool TitleButton() const { return FTitleButton; }
  void SetTitleButton(bool Value) { FTitleButton = Value; }
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool Value) { FToolTips = Value; }

  TAlignment DefaultAlignment() const;
  TColor DefaultColor() const;
  bool IsAlignmentStored() const;
  bool IsColorStored() const;

 private:
  TCustomDBAxisGridVx* Grid() const;

  TAlignment FAlignment = taLeftJustify;
  TAxisBarCaptionDefValuesVxValues FAssignedValues;
  TColor FColor = clBtnFace;
  TAxisBarDefValuesVx* FColumnDefValues;
  bool FEndEllipsis = false;
  TTextOrientationVx FOrientation = tohHorizontal;
  bool FTitleButton = false;
  bool FToolTips = false;
};

// The grid-wide defaults of the bars of one grid: what a bar property whose
// own value is not assigned reads. Owned by its grid (AxisBarDefValues); owns
// the title defaults. The grid is not owned.
class TAxisBarDefValuesVx : public TPersistent {
  VX_CLASS(TAxisBarDefValuesVx, TPersistent)
 public:
  explicit TAxisBarDefValuesVx(TCustomDBAxisGridVx* Grid);
  ~TAxisBarDefValuesVx() override;
  TAxisBarDefValuesVx(const TAxisBarDefValuesVx&) = delete;
  TAxisBarDefValuesVx& operator=(const TAxisBarDefValuesVx&) = delete;

  // Layout, HighlightRequired and EditButtonDrawBackTime stay the target's.
  void Assign(TPersistent* Source) override;

  TCustomDBAxisGridVx* Grid() const { return FGrid; }

  bool AlwaysShowEditButton() const { return FAlwaysShowEditButton; }
  void SetAlwaysShowEditButton(bool Value);
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
  bool DblClickNextVal() const { return FDblClickNextVal; }
  void SetDblClickNextVal(bool Value) { FDblClickNextVal = Value; }
  bool DropDownShowTitles() const { return FDropDownShowTitles; }
  void SetDropDownShowTitles(bool Value) { FDropDownShowTitles = Value; }
  bool DropDownSizing() const { return FDropDownSizing; }
  void SetDropDownSizing(bool Value) { FDropDownSizing = Value; }
  TEditButtonDrawBackTimeVx EditButtonDrawBackTime() const { return FEditButtonDrawBackTime; }
  void SetEditButtonDrawBackTime(TEditButtonDrawBackTimeVx Value);
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool Value);
  bool HighlightRequired() const { return FHighlightRequired; }
  void SetHighlightRequired(bool Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  TAxisBarCaptionDefValuesVx* Title() const { return FTitle.get(); }
  void SetTitle(TAxisBarCaptionDefValuesVx* Value);
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool Value) { FToolTips = Value; }

 protected:
  // Descendants return their own title-defaults class.
  virtual TAxisBarCaptionDefValuesVx* CreateAxisBarCaptionDefValues();
  // Finishes construction with the virtual factory; descendants' constructors
  // call it again after their own part is made.
  void CreateTitleDefaults();

 private:
  void GridInvalidate();

  bool FAlwaysShowEditButton = false;
  bool FAutoDropDown = false;
  bool FDblClickNextVal = false;
  bool FDropDownShowTitles = false;
  bool FDropDownSizing = false;
  TEditButtonDrawBackTimeVx FEditButtonDrawBackTime = edbtAlwaysVx;
  bool FEndEllipsis = false;
  TCustomDBAxisGridVx* FGrid;
  bool FHighlightRequired = false;
  TTextLayout FLayout = tlTop;
  std::unique_ptr<TAxisBarCaptionDefValuesVx> FTitle;
  bool FToolTips = false;
};

// The type under which the column defaults of a data grid (and of a lookup
// drop-down grid) are handed around.
class TCustomColumnDefValuesVx : public TAxisBarDefValuesVx {
  VX_CLASS(TCustomColumnDefValuesVx, TAxisBarDefValuesVx)
 public:
  explicit TCustomColumnDefValuesVx(TCustomDBAxisGridVx* Grid) : TAxisBarDefValuesVx(Grid) {}
};

// The default of the data grid's footers' tool-tips flag.
class TColumnFooterDefValuesVx : public TPersistent {
  VX_CLASS(TColumnFooterDefValuesVx, TPersistent)
 public:
  TColumnFooterDefValuesVx() = default;
  void Assign(TPersistent* Source) override;
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool Value) { FToolTips = Value; }

 private:
  bool FToolTips = false;
};

// An ordered list of bars that does not own them (the grid's visible bars).
class TAxisBarsVxList : public TObjectList {
  VX_CLASS(TAxisBarsVxList, TObjectList)
 public:
  TAxisBarsVxList() : TObjectList(false) {}
  TAxisBarVx* Items(Integer Index) const;
  void SetItems(Integer Index, TAxisBarVx* Value);
  // Empties this list and appends every bar of List in order.
  void Assign(TAxisBarsVxList* List);
};

// The further edit buttons of a bar, typed for the bar's buttons.
class TAxisBarEditButtonsVx : public TEditButtonsVx {
  VX_CLASS(TAxisBarEditButtonsVx, TEditButtonsVx)
 public:
  TAxisBarEditButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass) : TEditButtonsVx(Owner, ItemClass) {}
  TAxisBarEditButtonVx* Add();
  TAxisBarEditButtonVx* Items(Integer Index) const;
  void SetItems(Integer Index, TAxisBarEditButtonVx* Value);
};

// ===========================================================================
// Axis bar: assigned values and the bar's own types
// ===========================================================================

// The properties of a bar (and of its title) that can hold a value of their
// own; a property whose member is not in the bar's AssignedValues follows its
// default. The numbers are the members' bits in stored sets.
enum TAxisBarVxValue {
  cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont,
  cvTitleButton, cvTitleEndEllipsis, cvTitleToolTips, cvTitleOrientation, cvImeMode, cvImeName, cvWordWrap,
  cvLookupDisplayFields, cvCheckboxes, cvAlwaysShowEditButton, cvEndEllipsis, cvAutoDropDown, cvDblClickNextVal,
  cvToolTips, cvDropDownSizing, cvDropDownShowTitles, cvLayout, cvHighlightRequired, cvBiDiMode, cvTextEditing
};
VX_ENUM_NAMES(TAxisBarVxValue, cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption,
              cvTitleAlignment, cvTitleFont, cvTitleButton, cvTitleEndEllipsis, cvTitleToolTips, cvTitleOrientation,
              cvImeMode, cvImeName, cvWordWrap, cvLookupDisplayFields, cvCheckboxes, cvAlwaysShowEditButton,
              cvEndEllipsis, cvAutoDropDown, cvDblClickNextVal, cvToolTips, cvDropDownSizing, cvDropDownShowTitles,
              cvLayout, cvHighlightRequired, cvBiDiMode, cvTextEditing)
using TAxisBarVxValues = TSet<TAxisBarVxValue, 29>;
VX_SET_NAME(TAxisBarVxValues)

// Events of a bar's cells.
using TAxisBarNotifyEventVx = std::function<void(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar)>;
using TColCellUpdateDataEventVx =
    std::function<void(TObject* Sender, String& Text, Variant& Value, bool& UseText, bool& Handled)>;
using TDBAxisGridShowDropDownFormEventVx =
    std::function<void(TCustomDBAxisGridVx* Grid, TAxisBarVx* Column, TEditButtonVx* Button,
                       TCustomForm*& DropDownForm, TDynVarsVx* DynParams)>;
using TDBAxisGridCloseDropDownFormEventVx =
    std::function<void(TCustomDBAxisGridVx* Grid, TAxisBarVx* Column, TEditButtonVx* Button, bool Accept,
                       TCustomForm* DropDownForm, TDynVarsVx* DynParams)>;

// ===========================================================================
// Axis bar: types of the bar's values and its data list box
// ===========================================================================

// ===========================================================================
// Axis bar
// ===========================================================================

// One bar of an axis grid: a collection item of the grid's bar collection
// that binds one field of the grid's data set to one line of cells (a column
// of the data grid, a row of the vertical grid). Each customisable property
// either holds a value of its own (its member is in AssignedValues) or follows
// a default read from the field, the grid or the grid's bar defaults. The bar
// owns its title, font, buttons, lists, drop-down box, special row, MRU list,
// lookup data and dynamic properties; it does not own the image list, the
// popup menu, the field or the drop-down box's list source. Its interfaces do
// not count references: the collection frees the bar.
class TAxisBarVx : public TCollectionItem,
                   public TNoRefCountInterface,
                   public IEditButtonsOwnerVx,
                   public ILookupGridOwner,
                   public IDBLookupDataOwnerVx {
  VX_CLASS(TAxisBarVx, TCollectionItem)
  friend class TGridAxisBarsVx;

 public:
  // --- binding, assigned values and defaults -------------------------------
  explicit TAxisBarVx(TCollection* Collection);
  ~TAxisBarVx() override;

  // From another bar inside one update of the collection; see the source for
  // what is copied.
  void Assign(TPersistent* Source) override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  // The lookup data's view of the bar.
  TComponent* GetGrid() override;
  // The drop-down box's view of the bar's popup grid.
  void SetDropDownBoxListSource(TDataSource* ListSource) override;
  ILookupGridViewVx* GetLookupGrid() override;
  TDBLookupGridVxOptions GetOptions() override;
  void SetOptions(TDBLookupGridVxOptions Value) override;
  TDataSource* GetGridDataSource() override;
  TField* GetStoredField() override { return FField; }
  // Binds lazily: looks the field up by name when none is cached.
  TField* GetField() override;
  TField* Field() { return GetField(); }
  virtual void SetField(TField* Value);
  // Looks the field up by name (unbound when nothing matches).
  virtual void BindField();
  // A bar the grid made to mirror a field: it writes Alignment, ReadOnly and
  // the title's caption to the field instead of keeping them.
  virtual bool SeenPassthrough();
  // "Column_<index>_<FieldName>".
  String GetName() const;
  void SetCollection(TCollection* Value) override;
  // A mirroring bar in a default collection moves its field too.
  void SetIndex(Integer Value) override;

  TAxisBarVxValues AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(TAxisBarVxValues Value) { FAssignedValues = Value; }
  // Whether the bar is one the user or Add made (false for mirror bars).
  bool Stored() const { return FStored; }

  TAlignment Alignment();
  virtual void SetAlignment(TAlignment Value);
  bool AlignmentStored() const { return FAssignedValues.Contains(cvAlignment); }
  void SetAlignmentStored(bool Value);
  bool AlwaysShowEditButton();
  void SetAlwaysShowEditButton(bool Value);
  bool AutoDropDown();
  void SetAutoDropDown(bool Value);
  TBiDiMode BiDiMode();
  void SetBiDiMode(TBiDiMode Value);
  bool CaseInsensitiveTextSearch() const { return FCaseInsensitiveTextSearch; }
  void SetCaseInsensitiveTextSearch(bool Value) { FCaseInsensitiveTextSearch = Value; }
  bool CellDataIsLink() const { return FCellDataIsLink; }
  void SetCellDataIsLink(bool Value) { FCellDataIsLink = Value; }
  TCellButtonsVx* CellButtons() const { return FCellButtons; }
  void SetCellButtons(TCellButtonsVx* Value);
  bool Checkboxes();
  void SetCheckboxes(bool Value);
  TColor Color();
  void SetColor(TColor Value);
  bool DblClickNextVal();
  void SetDblClickNextVal(bool Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  TColumnDropDownBoxVx* DropDownBox() const { return FDropDownBox.get(); }
  void SetDropDownBox(TColumnDropDownBoxVx* Value);
  Cardinal DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(Cardinal Value) { FDropDownRows = Value; }
  bool DropDownShowTitles();
  void SetDropDownShowTitles(bool Value);
  bool DropDownSizing();
  void SetDropDownSizing(bool Value);
  TSpecRowVx* DropDownSpecRow() const { return FDropDownSpecRow.get(); }
  void SetDropDownSpecRow(TSpecRowVx* Value);
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer Value);
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value);
  TAxisBarMainEditButtonVx* EditButton() const { return FEditButton; }
  void SetEditButton(TAxisBarMainEditButtonVx* Value);
  TAxisBarEditButtonsVx* EditButtons() const { return FEditButtons; }
  void SetEditButtons(TAxisBarEditButtonsVx* Value);
  const String& EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value);
  bool EndEllipsis();
  void SetEndEllipsis(bool Value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  // Without an assigned font the default font is copied in when the handles
  // differ; the bar's own font object in every case.
  TFont* Font();
  void SetFont(TFont* Value);
  bool HighlightRequired();
  virtual void SetHighlightRequired(bool Value);
  TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(TCustomImageList* Value);
  TImeMode ImeMode();
  virtual void SetImeMode(TImeMode Value);
  TImeName ImeName();
  virtual void SetImeName(const TImeName& Value);
  Extended Increment() const { return FIncrement; }
  void SetIncrement(Extended Value) { FIncrement = Value; }
  // Made on first read.
  TStrings* KeyList();
  // Null frees the list; anything else is copied.
  void SetKeyList(TStrings* Value);
  TTextLayout Layout();
  void SetLayout(TTextLayout Value);
  bool LimitTextToListValues();
  void SetLimitTextToListValues(bool Value);
  bool LimitTextToListValuesStored() const { return FLimitTextToListValuesStored; }
  void SetLimitTextToListValuesStored(bool Value);
  String LookupDisplayFields();
  virtual void SetLookupDisplayFields(const String& Value);
  TDBLookupDataVx* LookupParams() const { return FLookupParams.get(); }
  void SetLookupParams(TDBLookupDataVx* Value);
  TMRUListVx* MRUList() const { return FMRUList.get(); }
  void SetMRUList(TMRUListVx* Value);
  Integer NotInKeyListIndex() const { return FNotInKeyListIndex; }
  void SetNotInKeyListIndex(Integer Value);
  // Made on first read.
  TStrings* PickList();
  // Null frees the list; anything else is copied.
  void SetPickList(TStrings* Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  bool ReadOnly();
  virtual void SetReadOnly(bool Value);
  bool ShowImageAndText() const { return FShowImageAndText; }
  void SetShowImageAndText(bool Value);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  bool TextEditing();
  void SetTextEditing(bool Value);
  TAxisBarTitleVx* Title() const { return FTitle.get(); }
  void SetTitle(TAxisBarTitleVx* Value);
  bool ToolTips();
  void SetToolTips(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool WordWrap();
  virtual void SetWordWrap(bool Value);

  const TNotInListEventVx& OnNotInList() const { return FOnNotInList; }
  void SetOnNotInList(const TNotInListEventVx& Value) { FOnNotInList = Value; }
  const TColCellUpdateDataEventVx& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(const TColCellUpdateDataEventVx& Value) { FOnUpdateData = Value; }
  const TDBAxisGridShowDropDownFormEventVx& OnOpenDropDownForm() const { return FOnOpenDropDownForm; }
  void SetOnOpenDropDownForm(const TDBAxisGridShowDropDownFormEventVx& Value) { FOnOpenDropDownForm = Value; }
  const TDBAxisGridCloseDropDownFormEventVx& OnCloseDropDownForm() const { return FOnCloseDropDownForm; }
  void SetOnCloseDropDownForm(const TDBAxisGridCloseDropDownFormEventVx& Value) { FOnCloseDropDownForm = Value; }
  const TAxisBarNotifyEventVx& OnCellDataLinkClick() const { return FOnCellDataLinkClick; }
  void SetOnCellDataLinkClick(const TAxisBarNotifyEventVx& Value) { FOnCellDataLinkClick = Value; }

  virtual TAlignment DefaultAlignment();
  virtual TColor DefaultColor();
  virtual TFont* DefaultFont();
  virtual bool DefaultReadOnly();
  virtual TImeMode DefaultImeMode();
  virtual TImeName DefaultImeName();
  bool DefaultWordWrap();
  bool DefaultCheckboxes();
  String DefaultLookupDisplayFields();
  bool DefaultAlwaysShowEditButton();
  bool DefaultEndEllipsis();
  bool DefaultAutoDropDown();
  bool DefaultDblClickNextVal();
  bool DefaultToolTips();
  bool DefaultDropDownSizing();
  bool DefaultDropDownShowTitles();
  TTextLayout DefaultLayout();
  bool DefaultHighlightRequired();
  bool DefaultTextEditing();
  bool DefaultLimitTextToListValues();
  TEditButtonDrawBackTimeVx DefaultEditButtonDrawBackTime() override;

  bool IsColorStored();
  bool IsReadOnlyStored();
  bool IsImeModeStored();
  bool IsImeNameStored();
  bool IsAlwaysShowEditButtonStored();
  bool IsEndEllipsisStored();
  bool IsAutoDropDownStored();
  bool IsDblClickNextValStored();
  bool IsToolTipsStored();
  bool IsDropDownSizingStored();
  bool IsDropDownShowTitlesStored();
  bool IsLayoutStored();
  bool IsHighlightRequiredStored();
  bool IsTextEditingStored();
  bool IsLookupDisplayFieldsStored();
  bool IsAlignmentStored() const;
  bool IsFontStored() const;
  bool IsWordWrapStored() const;
  bool IsCheckboxesStored() const;
  bool IsBiDiModeStored() const;
  bool IsIncrementStored() const;
  bool IsLimitTextToListValuesStored() const;

  // Copies the default font in unless the font is assigned.
  void RefreshDefaultFont();
  // Back to the defaults: no assigned values, no pick or key list, automatic
  // button style. Lookup data, drop-down box, buttons, events and the field
  // binding stay.
  virtual void RestoreDefaults();
  virtual void Changed(bool AllItems);
  // The grid asks the bar about changes of the current record.
  virtual void RecordChanged(TField* Field);
  void LookupStateChanged() override;

  bool UseRightToLeftReading();
  bool UseRightToLeftAlignment();
  bool UseRightToLeftScrollBar();
  UINT DrawTextBiDiModeFlagsReadingOnly();

  virtual TRect AxisBarRect(const TRect& R);
  virtual Integer CalcRowHeight();
  virtual Integer DefaultCellHeight();
  virtual Integer GetCellHeight(Integer Row);
  virtual Integer GetDataCellHorzOffset();
  // Descendants narrow R to the bar's text area; the base raises.
  virtual void SetTextArea(TRect& R);

 protected:
  String GetDisplayName() const override;
  virtual TAxisBarTitleVx* CreateTitle();
  virtual TAxisBarMainEditButtonVx* CreateFirstEditButton();
  virtual TAxisBarEditButtonVx* CreateEditButton();
  virtual TAxisBarEditButtonsVx* CreateEditButtons();
  virtual TCellButtonsVx* CreateCellButtons();
  virtual TDBLookupDataVx* CreateLookupData();
  virtual void FontChanged(TObject* Sender);
  virtual void SpecRowChanged(TObject* Sender);
  void EditButtonChanged(TObject* Sender);
  void DropDownFormParamsChanged(TObject* Sender);
  void ImageListChange(TObject* Sender);

 private:
  void SetUpDesignListSource(TField* AField);
  TAxisBarDefValuesVx* ColumnDefValues() const;
  template <class T>
  void SetAssigned(TAxisBarVxValue Member, T& Field, T Value, bool NotifyChange);

  TAlignment FAlignment = taLeftJustify;
  TAxisBarVxValues FAssignedValues;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FCaseInsensitiveTextSearch = true;
  bool FCheckboxes = false;
  TColor FColor = clWindow;
  bool FDblClickNextVal = false;
  String FDisplayFormat;
  std::unique_ptr<TColumnDropDownBoxVx> FDropDownBox;
  Cardinal FDropDownRows = 7;
  bool FDropDownShowTitles = false;
  bool FDropDownSizing = false;
  std::unique_ptr<TSpecRowVx> FDropDownSpecRow;
  std::unique_ptr<TDynVarsVx> FDynProps;
  TAxisBarMainEditButtonVx* FEditButton = nullptr;
  TAxisBarEditButtonsVx* FEditButtons = nullptr;
  TCellButtonsVx* FCellButtons = nullptr;
  String FEditMask;
  String FFieldName;
  std::unique_ptr<TFont> FFont;
  TCustomDBAxisGridVx* FGrid = nullptr;
  bool FHighlightRequired = false;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  TCustomImageList* FImageList = nullptr;
  Extended FIncrement = 1.0;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  std::unique_ptr<TStrings> FKeyList;
  TTextLayout FLayout = tlTop;
  bool FLimitTextToListValues = false;
  bool FLimitTextToListValuesStored = false;
  std::unique_ptr<TDBLookupDataVx> FLookupParams;
  std::unique_ptr<TMRUListVx> FMRUList;
  Integer FNotInKeyListIndex = -1;
  std::unique_ptr<TStrings> FPickList;
  TPopupMenu* FPopupMenu = nullptr;
  bool FReadonly = false;
  bool FShowImageAndText = false;
  TPopupMenu* FSystemPopupMenu = nullptr;
  Integer FTag = 0;
  bool FTextEditing = false;
  std::unique_ptr<TAxisBarTitleVx> FTitle;
  bool FToolTips = false;
  bool FVisible = true;
  TDBAxisGridCloseDropDownFormEventVx FOnCloseDropDownForm;
  TNotInListEventVx FOnNotInList;
  TDBAxisGridShowDropDownFormEventVx FOnOpenDropDownForm;
  TColCellUpdateDataEventVx FOnUpdateData;
  bool FCellDataIsLink = false;
  TAxisBarNotifyEventVx FOnCellDataLinkClick;
  TFilterRecordEvent FLastFilterPanelEvent;
  String FSearchFilterText;
  String FSearchFilterFieldName;
  TObjectList* FSearchFilterFields = nullptr;

 protected:
  bool FAlwaysShowEditButton = false;
  bool FAutoDropDown = false;
  TAxisColCellParamsVx* FCheckModifyColCellParamsVx = nullptr;
  TCustomForm* FDataListBox = nullptr;
  Integer FDropDownWidth = 0;
  TDataSource* FDTListSource = nullptr;
  bool FEndEllipsis = false;
  Integer FInplaceEditorButtonHeight = 0;
  String FLookupDisplayFields;
  bool FWordWrap = false;
  TField* FField = nullptr;
  // Descendants switch it for the length of an operation of their own.
  bool FStored = true;

 public:

  // --- display text, edit text, values and lookups -------------------------

  // --- value stepping, check boxes, clipboard and popup menu ---------------
};

// ===========================================================================
// Bar collection and its streams
// ===========================================================================

// Whether a grid's bars were customised or merely mirror the data set's fields.
enum TDBGridBarsState { csDefault, csCustomized };
VX_ENUM_NAMES(TDBGridBarsState, csDefault, csCustomized)

// What BarsNotify tells descendants about.
enum TGridAxisBarsNotificationVx { gabnAddedVx, gabnExtractingVx, gabnIndexChangingVx, gabnItemOrdersChangedVx };
VX_ENUM_NAMES(TGridAxisBarsNotificationVx, gabnAddedVx, gabnExtractingVx, gabnIndexChangingVx,
              gabnItemOrdersChangedVx)

// The bars of one axis grid, owned by the grid; the grid is not owned. It
// tells customised bars from mirror bars, fills itself with one bar per
// field, finds bars by their generated names, passes item notifications on,
// and saves and loads itself as a component stream.
class TGridAxisBarsVx : public TCollection {
  VX_CLASS(TGridAxisBarsVx, TCollection)
 public:
  TGridAxisBarsVx(TCustomDBAxisGridVx* Grid, TCollectionItemClass BarClass);
  ~TGridAxisBarsVx() override;

  // A customised bar.
  TAxisBarVx* Add();
  // A mirror bar (not stored).
  TAxisBarVx* InternalAdd();
  TAxisBarVx* Items(Integer Index) const;
  // Copies Value into the bar at Index.
  void SetItems(Integer Index, TAxisBarVx* Value);
  TCustomDBAxisGridVx* Grid() const { return FGrid; }
  Integer GetUpdateCount() const { return UpdateCount(); }

  TDBGridBarsState State() const;
  // csCustomized builds one bar per field; csDefault clears the bars.
  void SetState(TDBGridBarsState Value);
  void RebuildBars();
  void AddAllBars(bool DeleteExisting);
  void RestoreDefaults();
  // The copy runs inside one layout lock of the grid.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

  // The first bar whose GetName is Name (case-sensitive), or null.
  TAxisBarVx* FindBarByName(const String& Name) const;
  void GetBarNames(TStrings* List) const;
  bool CheckItemInList(TAxisBarVx* Bar) const;

  // The binary component stream of one TColumnsWrapper root.
  void SaveToStream(TStream& Stream);
  // Reads into a fresh collection first, so a bad stream changes nothing.
  void LoadFromStream(TStream& Stream);
  // Writes beside FileName first and replaces the file only after a
  // complete write, so a failed save leaves the old file whole.
  void SaveToFile(const String& FileName);
  void LoadFromFile(const String& FileName);

  virtual bool CheckAxisBarsToFieldsNoOrders();
  // True in the default state: moving a bar then moves its field.
  virtual bool IndexSeenPassthrough();
  virtual void BarsNotify(TAxisBarVx* Bar, TGridAxisBarsNotificationVx Notification);
  // The grid's data link changed its activity.
  virtual void ActiveChanged();

 protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  TCustomDBAxisGridVx* FGrid;
};

// The bar collection typed for columns: the columns of a lookup drop-down
// grid and the base of the data grid's column collection.
class TBaseColumnsVx : public TGridAxisBarsVx {
  VX_CLASS(TBaseColumnsVx, TGridAxisBarsVx)
 public:
  TBaseColumnsVx(TCustomDBAxisGridVx* Grid, TCollectionItemClass BarClass) : TGridAxisBarsVx(Grid, BarClass) {}
};

// ===========================================================================
// Axis grid center, line parameters and border
// ===========================================================================

// ===========================================================================
// The axis grid
// ===========================================================================

class TCustomDBAxisGridVx : public TCustomGridVx {
  VX_CLASS(TCustomDBAxisGridVx, TCustomGridVx)
 public:
  // --- construction, layout and data binding -------------------------------

  // --- cell drawing --------------------------------------------------------

  // --- in-cell controls, mouse, links and hints ----------------------------

  // --- editing, keyboard, focus and IME ------------------------------------
};

// ===========================================================================
// Data-aware in-place editor
// ===========================================================================

// ===========================================================================
// Unit start-up
// ===========================================================================

}  // namespace vx
