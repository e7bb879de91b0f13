// The data grid's published interface: the properties and events that form
// streaming, the property filer and layout storage find, with their defaults
// and stored rules, and the registration of the class for form streaming.
// Kept apart from the grid's code so that a change to either compiles alone.

#include "dbgrid/DBGridVx.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/StdCtrlsPublish.h"

namespace vx {

namespace {

// Makes the published grid known to form streaming at start-up and
// forgets it at shut-down.
class TDBGridVxClassRegistrar {
 public:
  // Registration hangs on this object's lifetime: the constructor registers the class and the
  // destructor withdraws it. Both must name the same class, or an entry would be left behind.
  TDBGridVxClassRegistrar() { RegisterClass(TDBGridVx::StaticClass()); }
  ~TDBGridVxClassRegistrar() { UnRegisterClass(TDBGridVx::StaticClass()); }
};

// Its constructor runs during static initialization, whose order against the statics of other
// source files the language does not fix. Registration therefore must not count on another file's
// globals being built already.
const TDBGridVxClassRegistrar GDBGridVxClassRegistrar;

}  // namespace

// Each entry ties a streamed name to a getter and a setter of the grid. The quoted name is what
// forms carry, so a method can be renamed freely, while a changed string cuts off forms that hold
// the old one.
VX_PUBLISHED(TDBGridVx) {
  using C = TDBGridVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, true);
  // Default only describes a value, it does not set one. Streaming leaves out a property equal to
  // its default, so the grid must start with that same value; otherwise a form that omits
  // BorderStyle would load with something other than bsSingle.
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsSingle);
  // Two rules decide whether the color is written: it must differ from clWindow, and the stored
  // function must return true. With ParentColor on, the function returns false and the color stays
  // out of the form whatever it is.
  Prop("Color", &C::Color, &C::SetColor).Type(TypeInfoTColor()).Default(clWindow).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentColor();
  });
  // False here goes with the clWindow default above: an untouched grid has a color of its own and
  // writes neither property.
  Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
  // No default is given, so the stored function alone decides. While ParentCtl3D is true, its
  // default, Ctl3D is not written; once it is false, Ctl3D is written whether true or false.
  Prop("Ctl3D", &C::Ctl3D, &C::SetCtl3D).StoredFn([](TObject* O) { return !static_cast<C*>(O)->ParentCtl3D(); });
  Prop("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D).Default(true);
  Prop("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode).Default(true);
  Prop<TCursor>("DragCursor", &C::DragCursor, &C::SetDragCursor).Type(TypeInfoTCursor()).Default(crDrag);
  Prop("DragKind", &C::DragKind, &C::SetDragKind).Default(dkDrag);
  Prop("DragMode", &C::DragMode, &C::SetDragMode).Default(dmManual);
  Prop("ImeMode", &C::ImeMode, &C::SetImeMode).Default(imDontCare);
  Prop("ImeName", &C::ImeName, &C::SetImeName);
  Prop("Touch", &C::Touch, &C::SetTouch);
  Prop("FixedColor", &C::FixedColor, &C::SetFixedColor).Type(TypeInfoTColor()).Default(clBtnFace);
  // Also affects layout: InRowPanelLineHeight adds one pixel to the row panel's line when the grid
  // is not flat.
  Prop("Flat", &C::Flat, &C::SetFlat).Default(false);

  // The default is the full set of four, so a form records this property as soon as one operation
  // is taken away. The grid's initial set has to match the one listed here.
  Prop("AllowedOperations", &C::AllowedOperations, &C::SetAllowedOperations)
      .Default(TDBGridVxAllowedOperations{alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx});
  Prop("AllowedSelections", &C::AllowedSelections, &C::SetAllowedSelections)
      .Default(TDBGridVxAllowedSelections{gstRecordBookmarks, gstRectangle, gstColumns, gstAll});
  Prop("AutoFitColWidths", &C::AutoFitColWidths, &C::SetAutoFitColWidths).Default(false);
  Prop("DefaultDrawing", &C::DefaultDrawing, &C::SetDefaultDrawing).Default(true);
  Prop("DrawGraphicData", &C::DrawGraphicData, &C::SetDrawGraphicData).Default(false);
  Prop("DrawMemoText", &C::DrawMemoText, &C::SetDrawMemoText).Default(false);
  // An empty set is the default, so the property is written once it holds at least one action.
  Prop("EditActions", &C::EditActions, &C::SetEditActions).Default(TGridEditActionsVx{});
  Prop("EditButtonsShowOptions", &C::EditButtonsShowOptions, &C::SetEditButtonsShowOptions)
      .Default(TEditButtonsShowOptionsVx{});
  // NoDefault removes the comparison with a fixed value, which leaves the decision to
  // IsEvenRowColorStored. A color is then written or skipped by that answer alone, even if it
  // equals some usual window color.
  Prop("EvenRowColor", &C::EvenRowColor, &C::SetEvenRowColor)
      .Type(TypeInfoTColor())
      .NoDefault()
      .Stored(&C::IsEvenRowColorStored);
  // Follows the same rule as EvenRowColor but asks its own method, so one of the two colors can be
  // stored without the other.
  Prop("OddRowColor", &C::OddRowColor, &C::SetOddRowColor)
      .Type(TypeInfoTColor())
      .NoDefault()
      .Stored(&C::IsOddRowColorStored);
  // ReadRange bounds the value taken from a form: 0 is the least and MaxGridFooterRowsVx the most,
  // so a negative count is out of range.
  Prop("FooterRowCount", &C::FooterRowCount, &C::SetFooterRowCount).Default(0).ReadRange(0, MaxGridFooterRowsVx);
  Prop("IncludeImageModules", &C::IncludeImageModules, &C::SetIncludeImageModules)
      .Default(TIncludeImageModulesVx{});
  Prop("IndicatorOptions", &C::IndicatorOptions, &C::SetIndicatorOptions)
      .Default(TDBGridVxIndicatorOptions{gioShowRowIndicatorVx});
  // Forms saved with the default omit Options. Changing DBGridVxDefaultOptions therefore changes
  // how those forms load, and the same holds for OptionsVx and its constant.
  Prop("Options", &C::Options, &C::SetOptions).Default(DBGridVxDefaultOptions);
  Prop("OptionsVx", &C::OptionsVx, &C::SetOptionsVx).Default(DBGridVxDefaultOptionsVx);
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  Prop("RowSizingAllowed", &C::RowSizingAllowed, &C::SetRowSizingAllowed).Default(false);
  Prop("SortLocal", &C::SortLocal, &C::SetSortLocal).Default(false);
  // With MaxInt as the upper end, the range in effect rules out negative counts and values too
  // large for an Integer.
  Prop("ContraColCount", &C::ContraColCount, &C::SetContraColCount).Default(0).ReadRange(0, MaxInt);
  Prop("FrozenCols", &C::FrozenCols, &C::SetFrozenCols).Default(0);
  Prop("MinAutoFitWidth", &C::MinAutoFitWidth, &C::WriteMinAutoFitWidth).Default(0).ReadRange(0, MaxGridExtentVx);
  // Negative heights are taken: the grid reads them as its least.
  Prop("RowHeight", &C::RowHeight, &C::SetRowHeight).Default(0).ReadRange(MinInt64, MaxGridExtentVx);
  // Counts text lines, not pixels, hence a limit of its own. As with RowHeight, the lower bound
  // lets negative values through.
  Prop("RowLines", &C::RowLines, &C::SetRowLines).Default(0).ReadRange(MinInt64, MaxGridTextLinesVx);

  Prop("PopupMenuParams", &C::PopupMenuParams, &C::SetPopupMenuParams);
  Prop("Border", &C::Border, &C::SetBorder);
  // The template argument is spelled out because the type cannot be deduced from lambdas. The cast
  // in the reader holds only while the grid's AxisBarDefValues is a TColumnDefValuesVx; a
  // descendant that makes another type there would break it.
  Prop<TColumnDefValuesVx*>(
      "ColumnDefValues", [](C* G) { return static_cast<TColumnDefValuesVx*>(G->AxisBarDefValues()); },
      [](C* G, TColumnDefValuesVx* V) { G->SetColumnDefValues(V); });
  // The base streams the columns itself under the name "Columns".
  Prop("Columns", &C::Columns, &C::SetColumns).Stored(false);
  Prop("DataGrouping", &C::DataGrouping, &C::SetDataGrouping);
  Prop("DataSource", &C::DataSource, &C::SetDataSource);
  Prop("DynProps", &C::DynProps, &C::SetDynProps);
  // The writer copies V's settings into the grid's own object through Assign and does not keep the
  // pointer. The caller still owns V, and pointers obtained earlier from FooterParams stay good.
  Prop<TDBGridFooterParamsVx*>(
      "FooterParams", [](C* G) { return G->FooterParams(); },
      [](C* G, TDBGridFooterParamsVx* V) { G->FooterParams()->Assign(V); });
  // The writer is SetGridLineColors, which despite its name is handed the whole parameter object.
  Prop<TDBGridLineParamsVx*>(
      "GridLineParams", [](C* G) { return G->GridLineParams(); },
      [](C* G, TDBGridLineParamsVx* V) { G->SetGridLineColors(V); });
  // The streamed name is shorter than the getter's, DBGridHorzScrollBar, which returns the grid's
  // own scroll bar type. VertScrollBar below is set up alike.
  Prop<THorzDBGridVxScrollBar*>(
      "HorzScrollBar", [](C* G) { return G->DBGridHorzScrollBar(); },
      [](C* G, THorzDBGridVxScrollBar* V) { G->SetHorzScrollBar(V); });
  Prop("IndicatorParams", &C::IndicatorParams, &C::SetIndicatorParams);
  Prop("IndicatorTitle", &C::IndicatorTitle, &C::SetIndicatorTitle);
  Prop("EmptyDataInfo", &C::EmptyDataInfo, &C::SetEmptyDataInfo);
  // Written by Assign, like FooterParams: the grid keeps its object and takes over the contents.
  Prop<TDBGridBackgroundDataVx*>(
      "BackgroundData", [](C* G) { return G->DBGridBackgroundData(); },
      [](C* G, TDBGridBackgroundDataVx* V) { G->DBGridBackgroundData()->Assign(V); });
  Prop("RowDetailPanel", &C::RowDetailPanel, &C::SetRowDetailPanel);
  // Read through GridRowPanel but written through SetRowPanel, which copies a given object. A null
  // does nothing there, except during form loading, when it switches the panel on.
  Prop("RowPanel", &C::GridRowPanel, &C::SetRowPanel);
  Prop("SearchPanel", &C::SearchPanel, &C::SetSearchPanel);
  Prop("SelectionDrawParams", &C::SelectionDrawParams, &C::SetSelectionDrawParams);
  Prop("STFilter", &C::STFilter, &C::SetSTFilter);
  Prop("SumList", &C::SumList, &C::SetSumList);
  Prop("TitleParams", &C::TitleParams, &C::SetTitleParams);
  Prop<TGridTreeViewParamsVx*>(
      "TreeViewParams", [](C* G) { return G->TreeViewParams(); },
      [](C* G, TGridTreeViewParamsVx* V) { G->TreeViewParams()->Assign(V); });
  Prop<TVertDBGridVxScrollBar*>(
      "VertScrollBar", [](C* G) { return G->DBGridVertScrollBar(); },
      [](C* G, TVertDBGridVxScrollBar* V) { G->SetVertScrollBar(V); });
  // Views of the parameter objects: they are stored there.
  Prop<TFont*>(
      "TitleFont", [](C* G) { return G->GetTitleFont(); }, [](C* G, TFont* V) { G->SetTitleFont(V); })
      .Stored(false);
  // Stored(false) stops the writing only. The property filer can still change the images, and a
  // form that carries the name is still read through the setter.
  Prop("TitleImages", &C::TitleImages, &C::SetTitleImages).Stored(false);
  Prop<TFont*>(
      "FooterFont", [](C* G) { return G->FooterFont(); }, [](C* G, TFont* V) { G->SetFooterFont(V); })
      .Stored(false);

  Event<TContextPopupEvent>("OnContextPopup", &C::OnContextPopup, &C::SetOnContextPopup);
  Event<TNotifyEvent>("OnDblClick", &C::OnDblClick, &C::SetOnDblClick);
  Event<TDragDropEvent>("OnDragDrop", &C::OnDragDrop, &C::SetOnDragDrop);
  Event<TDragOverEvent>("OnDragOver", &C::OnDragOver, &C::SetOnDragOver);
  Event("OnEndDock", &C::OnEndDock, &C::SetOnEndDock);
  Event<TEndDragEvent>("OnEndDrag", &C::OnEndDrag, &C::SetOnEndDrag);
  Event<TGestureEvent>("OnGesture", &C::OnGesture, &C::SetOnGesture);
  Event<TMouseEvent>("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown);
  Event<TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove);
  Event<TMouseEvent>("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp);
  Event<TNotifyEvent>("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);
  Event<TNotifyEvent>("OnMouseLeave", &C::OnMouseLeave, &C::SetOnMouseLeave);
  Event<TMouseWheelEvent>("OnMouseWheel", &C::OnMouseWheel, &C::SetOnMouseWheel);
  Event<TMouseWheelUpDownEvent>("OnMouseWheelDown", &C::OnMouseWheelDown, &C::SetOnMouseWheelDown);
  Event<TMouseWheelUpDownEvent>("OnMouseWheelUp", &C::OnMouseWheelUp, &C::SetOnMouseWheelUp);
  Event("OnStartDock", &C::OnStartDock, &C::SetOnStartDock);
  Event<TStartDragEvent>("OnStartDrag", &C::OnStartDrag, &C::SetOnStartDrag);

  Event("OnApplyFilter", &C::OnApplyFilter, &C::SetOnApplyFilter);
  Event("OnColEnter", &C::OnColEnter, &C::SetOnColEnter);
  Event("OnColExit", &C::OnColExit, &C::SetOnColExit);
  Event("OnColWidthsChanged", &C::OnColWidthsChanged, &C::SetOnColWidthsChanged);
  Event("OnEditButtonClick", &C::OnEditButtonClick, &C::SetOnEditButtonClick);
  Event("OnSelectionChanged", &C::OnSelectionChanged, &C::SetOnSelectionChanged);
  Event("OnSortMarkingChanged", &C::OnSortMarkingChanged, &C::SetOnSortMarkingChanged);
  // The handler is kept by the footers part, not by the grid, and only published under the grid's
  // name. FootersPart() is used unchecked, so it must yield a part even when streaming merely
  // reads the event. V arrives by value and is moved on, which saves a copy.
  Event<TNotifyEvent>(
      "OnSumListAfterRecalcAll", [](C* G) { return G->FootersPart()->OnSumListAfterRecalcAll(); },
      [](C* G, TNotifyEvent V) { G->FootersPart()->SetOnSumListAfterRecalcAll(std::move(V)); });
  // Kept in the same footers part as the event above, so the two handlers last as long as that
  // part.
  Event<TNotifyEvent>(
      "OnSumListRecalcAll", [](C* G) { return G->FootersPart()->OnSumListRecalcAll(); },
      [](C* G, TNotifyEvent V) { G->FootersPart()->SetOnSumListRecalcAll(std::move(V)); });

  Event("OnActiveGroupingStructChanged", &C::OnActiveGroupingStructChanged, &C::SetOnActiveGroupingStructChanged);
  Event("OnAdvDrawDataCell", &C::OnAdvDrawDataCell, &C::SetOnAdvDrawDataCell);
  Event("OnBuildIndicatorTitleMenu", &C::OnBuildIndicatorTitleMenu, &C::SetOnBuildIndicatorTitleMenu);
  Event("OnCellClick", &C::OnCellClick, &C::SetOnCellClick);
  Event("OnTitleClick", &C::OnTitleClick, &C::SetOnTitleClick);
  Event<TGridVxCellMouseEvent>("OnCellMouseClick", &C::OnCellMouseClick, &C::SetOnCellMouseClick);
  Event("OnIndicatorTitleMouseDown", &C::OnIndicatorTitleMouseDown, &C::SetOnIndicatorTitleMouseDown);
  Event("OnCheckButton", &C::OnCheckButton, &C::SetOnCheckButton);
  Event("OnCheckRowHaveDetailPanel", &C::OnCheckRowHaveDetailPanel, &C::SetOnCheckRowHaveDetailPanel);
  Event("OnColumnMoved", &C::OnColumnMoved, &C::SetOnColumnMoved);
  Event("OnDataGroupFooterAggregateValue", &C::OnDataGroupFooterAggregateValue,
        &C::SetOnDataGroupFooterAggregateValue);
  Event("OnDataGroupFooterFinalizeValue", &C::OnDataGroupFooterFinalizeValue, &C::SetOnDataGroupFooterFinalizeValue);
  Event("OnDataGroupFooterToDisplayText", &C::OnDataGroupFooterToDisplayText, &C::SetOnDataGroupFooterToDisplayText);
  Event("OnDataGroupGetRowText", &C::OnDataGroupGetRowText, &C::SetOnDataGroupGetRowText);
  Event("OnDataGroupGetRowParams", &C::OnDataGroupGetRowParams, &C::SetOnDataGroupGetRowParams);
  Event("OnDataGroupGetFooterParams", &C::OnDataGroupGetFooterParams, &C::SetOnDataGroupGetFooterParams);
  Event("OnDrawColumnCell", &C::OnDrawColumnCell, &C::SetOnDrawColumnCell);
  Event("OnDrawDataCell", &C::OnDrawDataCell, &C::SetOnDrawDataCell);
  Event("OnDrawFooterCell", &C::OnDrawFooterCell, &C::SetOnDrawFooterCell);
  Event("OnDataHintShow", &C::OnDataHintShow, &C::SetOnDataHintShow);
  Event("OnDrawTitleCell", &C::OnDrawTitleCell, &C::SetOnDrawTitleCell);
  Event("OnFillSTFilterListValues", &C::OnFillSTFilterListValues, &C::SetOnFillSTFilterListValues);
  Event("OnGetBtnParams", &C::OnGetBtnParams, &C::SetOnGetBtnParams);
  Event("OnGetCellParams", &C::OnGetCellParams, &C::SetOnGetCellParams);
  Event("OnGetFooterParams", &C::OnGetFooterParams, &C::SetOnGetFooterParams);
  Event("OnGetRowHeight", &C::OnGetRowHeight, &C::SetOnGetRowHeight);
  Event("OnGetTitleParams", &C::OnGetTitleParams, &C::SetOnGetTitleParams);
  Event("OnHintShowPause", &C::OnHintShowPause, &C::SetOnHintShowPause);
  // Once assigned, the handler replaces the built-in move: MoveDataRows returns its answer and
  // does not go on to DefaultMoveDataRows. It is also called with CheckOnly set, when it should
  // answer without moving anything.
  Event("OnMoveRecords", &C::OnMoveRecords, &C::SetOnMoveRecords);
  Event("OnNavigatorPanelButtonClick", &C::OnNavigatorPanelButtonClick, &C::SetOnNavigatorPanelButtonClick);
  Event("OnRowDetailPanelHide", &C::OnRowDetailPanelHide, &C::SetOnRowDetailPanelHide);
  Event("OnRowDetailPanelShow", &C::OnRowDetailPanelShow, &C::SetOnRowDetailPanelShow);
  Event("OnSelectedRowsItemChanged", &C::OnSelectedRowsItemChanged, &C::SetOnSelectedRowsItemChanged);
  // An event of its own beside OnTitleClick, with a separate getter and setter, so a form can
  // carry a handler for each.
  Event("OnTitleBtnClick", &C::OnTitleBtnClick, &C::SetOnTitleBtnClick);
}

}  // namespace vx
