// Placeholder definitions of the pivot grid's interaction, tool box, print
// service and export, so that the control links before they are written.
// Each goes away with the source that defines it for real.

#include "pivot/PivotGridsVx.h"
#include "platform/db/DataLinks.h"

namespace vx {

// --- interaction -------------------------------------------------------------------

void TCustomPivotGridVx::CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                       const TRect& ACellRect, const TPoint& GridMousePos,
                                       const TPoint& CellMousePos) {
  TCustomGridVx::CellMouseDown(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}
void TCustomPivotGridVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                        const TRect& ACellRect, const TPoint& GridMousePos,
                                        const TPoint& CellMousePos) {
  TCustomGridVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}
bool TCustomPivotGridVx::CheckTopGroupRowMouseDown(TMouseButton, TShiftState, Integer, Integer) { return false; }
// Empties the caller's list, so that rectangles from an earlier call are not taken for a result.
void TCustomPivotGridVx::GetTopGroupRowCells(std::vector<TRect>& Cells) { Cells.clear(); }
Integer TCustomPivotGridVx::GetCellHitArea(TPivotCellVx*, const TRect&, const TPoint&) { return 0; }
// The result is 0 for any cell and point, and the last rectangle, an output, stays as the caller
// set it.
Integer TCustomPivotGridVx::GetMouseHitCellState(TPivotCellVx*, const TPoint&, const TRect&, TRect&) { return 0; }
// False comes back with the point, both numbers and the cell pointer untouched, so a caller must
// not read them unless it gave them values itself.
bool TCustomPivotGridVx::DragDropHitTestInfo(Integer, Integer, TPoint&, Integer&, Integer&, TPivotCellVx*&) {
  return false;
}
void TCustomPivotGridVx::FinishDragFrom(TObject*) {}
TFilterDropDownForm* TCustomPivotGridVx::GetInTitleFilterForm() { return nullptr; }
void TCustomPivotGridVx::FilterFormDropDown(TPivotCellVx*, const TRect&, const TRect&) {}
void TCustomPivotGridVx::InTitleFilterDropDownFormCallbackProc(TCustomForm*, bool, TDynVarsVx*,
                                                               TDropDownFormSysParams*) {}
// Column and row -1 lie outside the grid and stand for no position. Pos is written on each call,
// so an old position cannot pass for an answer.
void TCustomPivotGridVx::GetVisPivotGridArrayPosByAxisCell(TPivotCellVx*, TGridCoord& Pos) { Pos = {-1, -1}; }
void TCustomPivotGridVx::GetVisPivotGridArrayPosByAxisTreeNode(TPivotAxisTreeNodeVx*, TGridCoord& Pos) {
  Pos = {-1, -1};
}
TInplaceEdit* TCustomPivotGridVx::CreateEditor() { return new TPivotGridInplaceEditVx(this); }
void TCustomPivotGridVx::ShowEditor() { TCustomGridVx::ShowEditor(); }
void TCustomPivotGridVx::HideEditor() { TCustomGridVx::HideEditor(); }
String TCustomPivotGridVx::GetEditText(Integer, Integer) { return String(); }
void TCustomPivotGridVx::SetEditText(Integer, Integer, const String&) {}
// Together with the empty GetEditText and the SetEditText that drops its text, this keeps typed
// text from reaching the pivot data by way of these methods.
bool TCustomPivotGridVx::CanEditModify() { return false; }
void TCustomPivotGridVx::UpdateText(bool Flag) { TCustomGridVx::UpdateText(Flag); }
// Changed is written on each call, so the caller does not act on a value left in it.
void TCustomPivotGridVx::PostEditText(bool& Changed) { Changed = false; }
void TCustomPivotGridVx::CancelEditor() {}
void TCustomPivotGridVx::FillDataCellEditorParams(TPivotDataCellEditorParamsVx*, Integer, Integer) {}
void TCustomPivotGridVx::FillDataCellEditorSetValueParams(TPivotDataCellEditorSetValueParamsVx*, Integer, Integer) {}
// Both lists stay as the caller passed them; they are not emptied.
void TCustomPivotGridVx::SetColRowAxisPosForDataCell(Integer, Integer, std::vector<Variant>&, std::vector<Variant>&) {}
void TCustomPivotGridVx::UpdateInternalTablesForEditorValue(TPivotDataCellEditorSetValueParamsVx*) {}
void TCustomPivotGridVx::DoCopyAction() {}
String TCustomPivotGridVx::SelectionAsText() { return String(); }
void TCustomPivotGridVx::CurrentCellMoved(TGridCoord OldCurrent) { TCustomGridVx::CurrentCellMoved(OldCurrent); }
void TCustomPivotGridVx::SelectionChanged(const TGridRect& OldSelection) {
  TCustomGridVx::SelectionChanged(OldSelection);
  // The cast gives null both when there is no panel and when the panel is of another class; the
  // call is then left out.
  if (auto* Panel = dynamic_cast<TPivotGridScrollBarPanelControl*>(HorzScrollBarPanelControl()))
    Panel->GridSelectionChanged();
}
void TCustomPivotGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomGridVx::MouseDown(Button, Shift, X, Y);
}
void TCustomPivotGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) { TCustomGridVx::MouseMove(Shift, X, Y); }
void TCustomPivotGridVx::WMLButtonDown(TMessage& Message) { TCustomGridVx::WMLButtonDown(Message); }
void TCustomPivotGridVx::KeyDown(Word& Key, TShiftState Shift) { TCustomGridVx::KeyDown(Key, Shift); }
void TCustomPivotGridVx::DoStartDrag(TDragObject*& DragObject) { TCustomGridVx::DoStartDrag(DragObject); }
void TCustomPivotGridVx::DoEndDrag(TObject* Target, Integer X, Integer Y) { TCustomGridVx::DoEndDrag(Target, X, Y); }
// Messages have to go on to the base: this override comes first, and without the call the base
// would see none of them.
void TCustomPivotGridVx::WndProc(TMessage& Message) { TCustomGridVx::WndProc(Message); }
void TCustomPivotGridVx::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  TCustomGridVx::DragOver(Source, X, Y, State, Accept);
}
void TCustomPivotGridVx::DragDrop(TObject* Source, Integer X, Integer Y) { TCustomGridVx::DragDrop(Source, X, Y); }

// --- print service -----------------------------------------------------------------

VX_IMPLEMENT_CLASS(TCustomPivotGridPrintServiceVx)
VX_IMPLEMENT_CLASS(TPivotGridPrintServiceVx)

TPivotGridPrintServiceVx::TPivotGridPrintServiceVx(TComponent* AOwner) : TCustomPivotGridPrintServiceVx(AOwner) {}
TPivotGridPrintServiceVx::~TPivotGridPrintServiceVx() = default;
// The four draw methods put nothing on the canvas, and PrintCellData below does not call them, so
// no cell texts are printed.
void TPivotGridPrintServiceVx::DrawFieldNameCell(Integer, Integer, const TRect&, TPivotCellVx*) {}
void TPivotGridPrintServiceVx::DrawDataCell(Integer, Integer, const TRect&, TPivotCellVx*) {}
void TPivotGridPrintServiceVx::DrawAxisValueCell(Integer, Integer, const TRect&, TPivotCellVx*) {}
void TPivotGridPrintServiceVx::DrawAxisValueCellData(Integer, Integer, const TRect&, TPivotCellVx*, bool, bool) {}
TCanvas* TPivotGridPrintServiceVx::GetControlCanvas() {
  // Without a grid the choice of canvas is left to the base.
  return Grid() ? Grid()->Canvas() : TCustomPivotGridPrintServiceVx::GetControlCanvas();
}
void TPivotGridPrintServiceVx::PrintTo(TVirtualPrinter* VPrinter) {
  // Stops with the pivot grid's own error before the base does any work.
  if (!Grid()) throw EPivotGridVx(SPivotGridPrintNoGridVx);
  TCustomPivotGridPrintServiceVx::PrintTo(VPrinter);
}
bool TPivotGridPrintServiceVx::CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                             TColor& Color, Integer& Width) {
  return TCustomPivotGridPrintServiceVx::CheckDrawLine(ACol, ARow, BorderType, Color, Width);
}
void TPivotGridPrintServiceVx::PrintCellData(Integer, Integer, const TRect&) {}
void TPivotGridPrintServiceVx::SetColRowSize() { TCustomPivotGridPrintServiceVx::SetColRowSize(); }
TPivotCellDrawParamsVx* PivotPrintDrawCellParamsVx() {
  // Made at the first call and shared by later ones; it belongs to this function and must not be
  // deleted.
  static TPivotCellDrawParamsVx Params;
  return &Params;
}

// --- field lists and tool box ------------------------------------------------------

VX_IMPLEMENT_CLASS(TCustomPivotGridFieldsVx)
VX_IMPLEMENT_CLASS(TCustomPivotGridToolBoxVx)
VX_IMPLEMENT_CLASS(TPivotGridToolBoxVx)

TCustomPivotGridFieldsVx::TCustomPivotGridFieldsVx(TComponent* AOwner) : TCustomDBGridVx(AOwner) {}
TCustomPivotGridFieldsVx::~TCustomPivotGridFieldsVx() = default;
void TCustomPivotGridFieldsVx::PivotFieldGridDefinitionChanged() {}
bool TCustomPivotGridFieldsVx::DragDropHitTestInfo(Integer, Integer, TPoint&, Integer&, Integer& Position) {
  // Only Position is set; the point and the other number keep the caller's values.
  Position = -1;
  return false;
}

TCustomPivotGridToolBoxVx::TCustomPivotGridToolBoxVx(TComponent* AOwner) : TCustomPanel(AOwner) {}
// Setting null unregisters the tool box; otherwise the source would go on holding a destroyed
// object as its listener.
TCustomPivotGridToolBoxVx::~TCustomPivotGridToolBoxVx() { SetPivotDataSource(nullptr); }
void TCustomPivotGridToolBoxVx::SetPivotDataSource(TPivotDataSourceVx* Value) {
  // Setting the same source again does nothing, so the tool box is not registered a second time.
  if (Value == FPivotDataSource) return;
  // The old source is left before the pointer changes, since the pointer is the way to reach it.
  // Both links are undone: the change messages and the notice of its destruction.
  if (FPivotDataSource) {
    FPivotDataSource->UnRegisterChanges(this);
    FPivotDataSource->RemoveFreeNotification(this);
  }
  FPivotDataSource = Value;
  // Null is allowed and leaves the tool box without a source. FreeNotification makes Notification
  // run when the source is destroyed, even if it has another owner.
  if (FPivotDataSource) {
    FPivotDataSource->RegisterChanges(this);
    FPivotDataSource->FreeNotification(this);
  }
}
void TCustomPivotGridToolBoxVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  // The source is on its way out, so the pointer is just dropped. If it were kept, the destructor
  // would call UnRegisterChanges on a dead object.
  if (Operation == opRemove && AComponent == FPivotDataSource) FPivotDataSource = nullptr;
}
// The list stays the data source's own. Without a source this getter and the two below return
// null, which callers must test for.
TStringList* TCustomPivotGridToolBoxVx::GetColumnFields() const {
  return FPivotDataSource ? FPivotDataSource->ColumnFields() : nullptr;
}
TStringList* TCustomPivotGridToolBoxVx::GetRowFields() const {
  return FPivotDataSource ? FPivotDataSource->RowFields() : nullptr;
}
TValueFieldsCollectionVx* TCustomPivotGridToolBoxVx::GetValueFieldsInfo() const {
  return FPivotDataSource ? FPivotDataSource->ValueFieldDefs() : nullptr;
}
void TCustomPivotGridToolBoxVx::PivotGridDefinitionChanged(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataPanelResize(TObject*) {}
bool TCustomPivotGridToolBoxVx::PivotDataChangeProgress(TObject*, Cardinal, Integer) { return false; }
// The getters above read the source at each call, so the tool box holds no lists that a change
// could leave out of date.
void TCustomPivotGridToolBoxVx::PivotFieldsChanged(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotStructureChanged(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataChanged(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataStartChanging(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataChangingCanceled(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataFinishChanging(TObject*) {}

// --- export ------------------------------------------------------------------------

Variant ExportPivotGridVxToOleExcel(TCustomPivotGridVx*, TPivotGridExportAsOLEXLSOptionsVx) {
  // Throws before looking at the arguments, so a null grid gives this same error and no
  // application is started.
  throw Exception("Invalid class string");
}

}  // namespace vx

// These five lists are empty, so the classes add no published members of their own.
VX_PUBLISHED(vx::TCustomPivotGridPrintServiceVx) {}
VX_PUBLISHED(vx::TPivotGridPrintServiceVx) {}
VX_PUBLISHED(vx::TCustomPivotGridFieldsVx) {}
VX_PUBLISHED(vx::TCustomPivotGridToolBoxVx) {}
VX_PUBLISHED(vx::TPivotGridToolBoxVx) {}
