// The popup box of the lookup controls: the inner grid that never takes
// the focus and chooses by hovering, the box that snaps to whole rows and
// passes the wheel on, and the unit's start-up.

#include <algorithm>

#include "dbgrid/DBLookupGridsVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Shows a lookup list in a popup: a box window holds a data grid that fills it, and nearly
// everything asked of the box is handed on to that grid. Input handlers in the grid raise
// FUserKeyValueChanged, so that key changes made by the user are reported and those made by code
// are not; a press arms FKeySelection and the release then tells the box whether to close and
// accept. Sizes go the other way too, with the box asking the grid for a height of whole rows. At
// start-up the unit registers a factory for the box and the style hooks, under a use count.
VX_IMPLEMENT_CLASS(TPopupInnerDataGridVx)
VX_IMPLEMENT_CLASS(TPopupLookupDataGridBoxVx)
VX_IMPLEMENT_CLASS(TPopupDataGridVxStyleHook)

namespace {

// The colour that marks the auto filter's text in the list.
constexpr TColor FilterHighlightColor = static_cast<TColor>(0x0096FFFF);  // RGB(255, 255, 150)

}  // namespace

// ---------------------------------------------------------------------------
// TPopupInnerDataGridVx

TPopupInnerDataGridVx::TPopupInnerDataGridVx(TComponent* AOwner) : TDBLookupGridVx(AOwner) {
  SetPopup(true);
  SetShowHint(true);
  SetSizeGripAlwaysShow(true);
  // The grid cannot shrink below the size of one scroll bar in either direction.
  Constraints()->SetMinWidth(GetSystemMetrics(SM_CXVSCROLL));
  Constraints()->SetMinHeight(GetSystemMetrics(SM_CYVSCROLL));
}

// Null when the grid is owned by something other than a lookup box; the grid then sizes itself.
TPopupLookupDataGridBoxVx* TPopupInnerDataGridVx::Box() const {
  return dynamic_cast<TPopupLookupDataGridBoxVx*>(Owner());
}

void TPopupInnerDataGridVx::KeyValueChanged() {
  TDBLookupGridVx::KeyValueChanged();
  // The flag is up only inside the key and mouse handlers, so a key value set by the program
  // raises no user event.
  if (FUserKeyValueChanged && FOnUserKeyValueChange) FOnUserKeyValueChange(this);
}

void TPopupInnerDataGridVx::SetColResizedControlWidth(Integer NewWidth) {
  // The grid is aligned to the box's client area, so a dragged column has to widen the box; a
  // width set on the grid alone would be overruled by the alignment.
  if (TPopupLookupDataGridBoxVx* B = Box())
    B->SetColResizedControlWidth(NewWidth);
  else
    TDBLookupGridVx::SetColResizedControlWidth(NewWidth);
}

void TPopupInnerDataGridVx::KeyDown(Word& Key, TShiftState Shift) {
  // Keys that move the selection change the key value inside the inherited call, so the flag must
  // already be up when it starts.
  TScopedFlag UserChange(FUserKeyValueChanged);
  TDBLookupGridVx::KeyDown(Key, Shift);
}

void TPopupInnerDataGridVx::KeyUp(Word& Key, TShiftState Shift) { TCustomDBGridVx::KeyUp(Key, Shift); }

void TPopupInnerDataGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // A press on a tree expander only expands or collapses: its release must
  // not close the popup.
  const bool OnTreeElement = CellTreeElementMouseDown(X, Y, true);
  {
    TScopedFlag UserChange(FUserKeyValueChanged);
    // Arms the release: MouseUp closes the popup just for a press that began in this grid, so the
    // release of a click made elsewhere does nothing.
    FKeySelection = true;
    TDBLookupGridVx::MouseDown(Button, Shift, X, Y);
  }
  if (OnTreeElement) FKeySelection = false;
}

void TPopupInnerDataGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TScopedFlag UserChange(FUserKeyValueChanged);
  TDBLookupGridVx::MouseMove(Shift, X, Y);
  // Hovering selects only with all three buttons up and the list writable. It runs under the user
  // flag, so a key value changed by hovering is reported like one changed by a key.
  if (!Shift.Contains(ssLeft) && !Shift.Contains(ssRight) && !Shift.Contains(ssMiddle) && !ReadOnly())
    SelectItemAt(X, Y);
}

void TPopupInnerDataGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The state is read before the inherited handler, which may return the grid to normal. A release
  // that ends a column drag or the like is thereby told apart from a choice and does not close the
  // popup.
  const TGridStateVx Before = GridState();
  {
    TScopedFlag UserChange(FUserKeyValueChanged);
    TDBLookupGridVx::MouseUp(Button, Shift, X, Y);
  }
  if (Before != gsNormalVx || !FKeySelection) return;
  // Cleared before the event is raised, so one press gives at most one close.
  FKeySelection = false;
  if (!FOnMouseCloseUp) return;
  // Three outcomes: a release outside the grid closes without accepting, one on the special row or
  // a data cell closes and accepts, and one on the title, the indicator or the empty space below
  // the rows leaves the popup open.
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) {
    FOnMouseCloseUp(this, false);
    return;
  }
  const Integer TitleH = GetTitleRowHeight();
  // Tested before the cells because the special row lies above TopDataOffset and would fail the
  // data cell test. With a title of 20 and a row of 18 it answers for Y from 21 to 38.
  if (SpecRow()->Visible() && TitleH < Y && Y <= TitleH + GetSpecRowHeight()) {
    FOnMouseCloseUp(this, true);
    return;
  }
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.X >= IndicatorOffset() && Cell.Y >= TopDataOffset() && Cell.Y < TCustomGridVx::RowCount())
    FOnMouseCloseUp(this, true);
}

// Corrects the size and does not refuse it. With a scroll bar 17 wide, the width comes out at 34
// or more; the height keeps room for the border, one data row and the special row if it is shown.
bool TPopupInnerDataGridVx::CanResize(Integer& NewWidth, Integer& NewHeight) {
  NewWidth = std::max<Integer>(NewWidth, 2 * GetSystemMetrics(SM_CXVSCROLL));
  const Integer Least = GetBorderSize() + GetDataRowHeight() + (SpecRow()->Visible() ? GetSpecRowHeight() : 0);
  NewHeight = std::max(NewHeight, Least);
  return true;
}

void TPopupInnerDataGridVx::DrawBorder() {
  // The raised edge stands where neither the 3D frame nor a style draws one.
  if (Ctl3D() == CustomStyleActive() || !HandleAllocated()) {
    TDBLookupGridVx::DrawBorder();
    return;
  }
  const HDC DC = GetWindowDC(Handle());
  TRect R;
  GetWindowRect(Handle(), &R);
  // GetWindowRect gives screen coordinates, while a window DC has its origin at the window's own
  // corner, so the rectangle is moved to 0, 0 with its size kept.
  R = TRect(0, 0, R.Width(), R.Height());
  DrawEdge(DC, &R, BDR_RAISEDOUTER, BF_RECT);
  // A DC from GetWindowDC has to be given back on the same window, so nothing may return between
  // the two calls.
  ReleaseDC(Handle(), DC);
}

void TPopupInnerDataGridVx::WndProc(TMessage& Message) {
  if (Message.Msg == CMSetSizeGripChangePosition) {
    // The low byte of WParam carries the request. A value beyond sgcpToBottom changes nothing, yet
    // the message still counts as handled and does not reach the base.
    const auto Request = static_cast<TSizeGripChangePosition>(Message.WParam & 0xFF);
    if (Request <= sgcpToBottom) SetSizeGripPostion(ChangedSizeGripPosition(SizeGripPostion(), Request));
    Message.Result = 0;
    return;
  }
  TDBLookupGridVx::WndProc(Message);
}

void TPopupInnerDataGridVx::WMSize(TMessage& Message) {
  TDBLookupGridVx::WMSize(Message);
  // Set by every size message, whether it comes from the grip or from code. A caller that wants to
  // learn of later resizing has to clear it through SetSizeGripResized after its own sizing.
  FSizeGripResized = true;
  Invalidate();
}

// One pixel is kept free for the raised edge when Ctl3D is on and no custom style is active.
void TPopupInnerDataGridVx::UpdateBorderWidth() { SetBorderWidth(Ctl3D() && !CustomStyleActive() ? 1 : 0); }

void TPopupInnerDataGridVx::CMCtl3DChanged(TMessage& Message) {
  TDBLookupGridVx::CMCtl3DChanged(Message);
  // The new border width is set before the window is rebuilt, so the rebuilt window already has
  // it.
  UpdateBorderWidth();
  if (HandleAllocated()) RecreateWnd();
}

void TPopupInnerDataGridVx::ResetHighlightSubstr(const String& Text, bool AllColumns) {
  // The grid holds a bare pointer to the parameters that FHighlightOwned owns, so they are taken
  // out of the grid before they are freed. The reverse order would leave the grid with a pointer
  // to freed memory.
  if (FHighlight) {
    RemoveHighlightSubstr(FHighlight);
    FHighlight = nullptr;
  }
  FHighlightOwned.reset();
  // An empty text just removes the old mark.
  if (Text.empty()) return;
  auto P = std::make_unique<TGridHighlightTextParamsVx>();
  P->SetCaseInsensitivity(true);
  P->SetText(Text);
  P->SetColor(FilterHighlightColor);
  // The columns are gathered at the time of the call; when the visible columns change, the mark
  // has to be set again. Without AllColumns just the column of the searched list field is marked.
  if (AllColumns) {
    TColumnsVxList* Visible = VisibleColumns();
    for (Integer I = 0; I < Visible->Count(); ++I) P->ColumnsList()->Add(Visible->Items(I));
  } else if (TField* F = ListFieldOfText()) {
    if (auto* C = dynamic_cast<TColumnVx*>(FindFieldColumn(F->FieldName()))) P->ColumnsList()->Add(C);
  }
  // The bare pointer is taken before the move, which leaves P empty.
  FHighlight = P.get();
  FHighlightOwned = std::move(P);
  AddHighlightSubstr(FHighlight);
}

// ---------------------------------------------------------------------------
// TPopupLookupDataGridBoxVx

// The settings of a drop-down box reach the inner grid through this view.
class TPopupLookupDataGridBoxVx::TGridView : public ILookupGridViewVx {
 public:
  // The grid is not owned here; the box owns both the view and the grid it points to.
  explicit TGridView(TPopupInnerDataGridVx* G) : FGrid(G) {}
  TBaseColumnsVx* Columns() override { return FGrid->Columns(); }
  TCustomColumnDefValuesVx* ColumnDefValues() override {
    // Null when the grid's default values are of another type, so callers have to allow for that.
    return dynamic_cast<TCustomColumnDefValuesVx*>(FGrid->AxisBarDefValues());
  }
  bool SortLocal() override { return FGrid->SortLocal(); }
  void SetSortLocal(bool Value) override { FGrid->SetSortLocal(Value); }
  Integer RowHeight() override { return FGrid->RowHeight(); }
  void SetRowHeight(Integer Value) override { FGrid->SetRowHeight(Value); }
  Integer RowLines() override { return FGrid->RowLines(); }
  void SetRowLines(Integer Value) override { FGrid->SetRowLines(Value); }
  const TCheckTitleVxBtnEvent& OnCheckButton() override { return FGrid->OnCheckButton(); }
  void SetOnCheckButton(TCheckTitleVxBtnEvent Value) override { FGrid->SetOnCheckButton(std::move(Value)); }
  const TDrawColumnVxCellEvent& OnDrawColumnCell() override { return FGrid->OnDrawColumnCell(); }
  void SetOnDrawColumnCell(TDrawColumnVxCellEvent Value) override { FGrid->SetOnDrawColumnCell(std::move(Value)); }
  const TGetCellVxParamsEvent& OnGetCellParams() override { return FGrid->OnGetCellParams(); }
  void SetOnGetCellParams(TGetCellVxParamsEvent Value) override { FGrid->SetOnGetCellParams(std::move(Value)); }
  const TNotifyEvent& OnSortMarkingChanged() override { return FGrid->OnSortMarkingChanged(); }
  void SetOnSortMarkingChanged(TNotifyEvent Value) override { FGrid->SetOnSortMarkingChanged(std::move(Value)); }
  const TTitleVxClickEvent& OnTitleBtnClick() override { return FGrid->OnTitleBtnClick(); }
  void SetOnTitleBtnClick(TTitleVxClickEvent Value) override { FGrid->SetOnTitleBtnClick(std::move(Value)); }

 private:
  TPopupInnerDataGridVx* FGrid;
};

TPopupLookupDataGridBoxVx::TPopupLookupDataGridBoxVx(TComponent* AOwner) : TPopupDataGridBoxVx(AOwner) {
  // The box is passed as owner, which is how the grid's Box finds it again and why the destructor
  // does not delete the grid.
  FInnerDataGrid = new TPopupInnerDataGridVx(this);
  FInnerDataGrid->SetParent(this);
  FInnerDataGrid->SetAlign(alClient);
  FInnerDataGrid->SetParentColor(true);
  SetMasterActionsControl(FInnerDataGrid);
  FGridView = std::make_unique<TGridView>(FInnerDataGrid);
  // The box's events are the grid's: read when they fire, so that setting
  // them on the box is enough.
  FInnerDataGrid->SetOnMouseCloseUp([this](TObject* Sender, bool Accept) {
    // The handler is looked up on the box at each call and tested first, so a box without one
    // ignores the event.
    if (OnMouseCloseUp()) OnMouseCloseUp()(Sender, Accept);
  });
  FInnerDataGrid->SetOnColumnMoved([this](TObject* Sender, Integer FromIndex, Integer ToIndex) {
    if (OnColumnMoved()) OnColumnMoved()(Sender, FromIndex, ToIndex);
  });
}

// The link to the grid is cut while the grid still exists; the inherited destructor frees it
// afterwards.
TPopupLookupDataGridBoxVx::~TPopupLookupDataGridBoxVx() { SetMasterActionsControl(nullptr); }

void TPopupLookupDataGridBoxVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The box's frame is taken off, the rest rounded to whole rows by the grid, and the frame put
  // back. With a frame of 2, a title of 20, a special row of 18, rows of 18 and a grid border of
  // 2, a height of 142 offers the grid 140, which makes 131, and the box becomes 133. A grid that
  // is not aligned to the client, as between StartInitSize and StopInitSize, leaves the height as
  // asked.
  if (FInnerDataGrid && FInnerDataGrid->Align() == alClient)
    AHeight = FInnerDataGrid->AdjustHeight(AHeight - (Height() - ClientHeight())) + (Height() - ClientHeight());
  TPopupDataGridBoxVx::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TPopupLookupDataGridBoxVx::HandleNeeded() {
  TPopupDataGridBoxVx::HandleNeeded();
  // Asked for here as well because CreateHandle runs only when the box's window is made; if that
  // window already exists, the grid's may still be lacking.
  FInnerDataGrid->HandleNeeded();
}

void TPopupLookupDataGridBoxVx::CreateHandle() {
  TPopupDataGridBoxVx::CreateHandle();
  // The grid's border and heights are measured on its window: a caller that
  // holds the box as its base and asks only for the box's window must find
  // the grid's there too, or row counts are turned into heights without it.
  FInnerDataGrid->HandleNeeded();
}

bool TPopupLookupDataGridBoxVx::InrenalListDataChanging() { return FInnerDataGrid->InrenalListDataChanging(); }

void TPopupLookupDataGridBoxVx::SetColResizedControlWidth(Integer NewWidth) {
  if (UseRightToLeftAlignment()) {
    // The box keeps its right edge.
    const Integer W = NewWidth + Width() - FInnerDataGrid->ClientWidth();
    SetBounds(Left() + Width() - W, Top(), W, Height());
  } else {
    SetWidth(NewWidth);
  }
}

void TPopupLookupDataGridBoxVx::ResetHighlightSubstr(const String& Text, bool AllColumns) {
  FInnerDataGrid->ResetHighlightSubstr(Text, AllColumns);
}

TPersistent* TPopupLookupDataGridBoxVx::AxisBarOwner() const { return FInnerDataGrid->AxisBarOwner(); }
void TPopupLookupDataGridBoxVx::SetAxisBarOwner(TPersistent* Owner) { FInnerDataGrid->SetAxisBarOwner(Owner); }

// Frees the grid from the box's size, so that it can be sized by rows and columns on its own.
// StopInitSize has to follow, or the grid stays unaligned and the box no longer rounds its height.
void TPopupLookupDataGridBoxVx::StartInitSize() {
  FInnerDataGrid->SetAlign(alNone);
  FInnerDataGrid->SetBounds(0, 0, FInnerDataGrid->Width(), FInnerDataGrid->Height());
}

void TPopupLookupDataGridBoxVx::StopInitSize() {
  // The box takes the grid's height before the alignment comes back; the other way round the grid
  // would be stretched to the box's old height and the prepared size lost.
  SetHeight(FInnerDataGrid->Height() + (Height() - ClientHeight()));
  FInnerDataGrid->SetAlign(alClient);
}

Integer TPopupLookupDataGridBoxVx::RowCount() { return FInnerDataGrid->RowCount(); }

void TPopupLookupDataGridBoxVx::SetRowCount(Integer Value) {
  Value = std::clamp<Integer>(Value, 1, 100);
  // The height is set on the box, not through the grid's SetRowCount, because the aligned grid
  // takes its size from the box. Its own SetBounds then reads the count back: a grid height of 131
  // for five rows gives five again. The limits are the grid's own, 1 to 100.
  SetHeight(FInnerDataGrid->CalcAutoHeightForRowCount(Value) + (Height() - ClientHeight()));
}

Integer TPopupLookupDataGridBoxVx::CalcAutoHeightForRowCount(Integer Rows) {
  return FInnerDataGrid->CalcAutoHeightForRowCount(Rows);
}

// From here on the properties are the grid's: the box keeps no copies, so a value set on either is
// seen through both.
Integer TPopupLookupDataGridBoxVx::GetColumnsWidthToFit() { return FInnerDataGrid->GetColumnsWidthToFit(); }
bool TPopupLookupDataGridBoxVx::ShowTitles() { return FInnerDataGrid->ShowTitles(); }
void TPopupLookupDataGridBoxVx::SetShowTitles(bool Value) { FInnerDataGrid->SetShowTitles(Value); }
String TPopupLookupDataGridBoxVx::KeyFieldName() { return FInnerDataGrid->KeyField(); }
void TPopupLookupDataGridBoxVx::SetKeyFieldName(const String& Value) { FInnerDataGrid->SetKeyField(Value); }
Integer TPopupLookupDataGridBoxVx::ListFieldIndex() { return FInnerDataGrid->ListFieldIndex(); }
void TPopupLookupDataGridBoxVx::SetListFieldIndex(Integer Value) { FInnerDataGrid->SetListFieldIndex(Value); }
String TPopupLookupDataGridBoxVx::ListFieldName() { return FInnerDataGrid->ListField(); }
void TPopupLookupDataGridBoxVx::SetListFieldName(const String& Value) { FInnerDataGrid->SetListField(Value); }

// Copies the field pointers into a new array, so later changes to the grid's list do not show in
// it. The fields still belong to their data set.
TFieldsArrVx TPopupLookupDataGridBoxVx::ListFields() {
  TFieldsArrVx Result;
  TFieldListVx* L = FInnerDataGrid->ListFields();
  for (Integer I = 0; I < L->Count(); ++I) Result.push_back(L->Items(I));
  return Result;
}

TDataSource* TPopupLookupDataGridBoxVx::ListSource() { return FInnerDataGrid->ListSource(); }
void TPopupLookupDataGridBoxVx::SetListSource(TDataSource* Value) { FInnerDataGrid->SetListSource(Value); }
Variant TPopupLookupDataGridBoxVx::KeyValue() { return FInnerDataGrid->KeyValue(); }
void TPopupLookupDataGridBoxVx::SetKeyValue(const Variant& Value) { FInnerDataGrid->SetKeyValue(Value); }
bool TPopupLookupDataGridBoxVx::LocateKey() { return FInnerDataGrid->LocateKey(); }
String TPopupLookupDataGridBoxVx::SelectedItem() { return FInnerDataGrid->SelectedItem(); }
TSpecRowVx* TPopupLookupDataGridBoxVx::SpecRow() { return FInnerDataGrid->SpecRow(); }
void TPopupLookupDataGridBoxVx::SetSpecRow(TSpecRowVx* Value) { FInnerDataGrid->SetSpecRow(Value); }
bool TPopupLookupDataGridBoxVx::AutoFitColWidths() { return FInnerDataGrid->AutoFitColWidths(); }
void TPopupLookupDataGridBoxVx::SetAutoFitColWidths(bool Value) { FInnerDataGrid->SetAutoFitColWidths(Value); }
bool TPopupLookupDataGridBoxVx::UseMultiTitle() { return FInnerDataGrid->UseMultiTitle(); }
void TPopupLookupDataGridBoxVx::SetUseMultiTitle(bool Value) { FInnerDataGrid->SetUseMultiTitle(Value); }
TPersistent* TPopupLookupDataGridBoxVx::TitleParams() { return FInnerDataGrid->TitleParams(); }
bool TPopupLookupDataGridBoxVx::SizeGripAlwaysShow() { return FInnerDataGrid->SizeGripAlwaysShow(); }
void TPopupLookupDataGridBoxVx::SetSizeGripAlwaysShow(bool Value) { FInnerDataGrid->SetSizeGripAlwaysShow(Value); }
bool TPopupLookupDataGridBoxVx::SizeGripResized() { return FInnerDataGrid->SizeGripResized(); }
void TPopupLookupDataGridBoxVx::SetSizeGripResized(bool Value) { FInnerDataGrid->SetSizeGripResized(Value); }
TRect TPopupLookupDataGridBoxVx::DataRect() { return FInnerDataGrid->DataRect(); }
bool TPopupLookupDataGridBoxVx::DrawMemoText() { return FInnerDataGrid->DrawMemoText(); }
void TPopupLookupDataGridBoxVx::SetDrawMemoText(bool Value) { FInnerDataGrid->SetDrawMemoText(Value); }
// These are the lookup options, which SetLookupOptions translates into the data grid's own sets,
// and not the grid's Options.
TDBLookupGridVxOptions TPopupLookupDataGridBoxVx::Options() { return FInnerDataGrid->LookupOptions(); }
void TPopupLookupDataGridBoxVx::SetOptions(TDBLookupGridVxOptions Value) { FInnerDataGrid->SetLookupOptions(Value); }
bool TPopupLookupDataGridBoxVx::ReadOnly() { return FInnerDataGrid->ReadOnly(); }
void TPopupLookupDataGridBoxVx::SetReadOnly(bool Value) { FInnerDataGrid->SetReadOnly(Value); }
String TPopupLookupDataGridBoxVx::SearchText() { return FInnerDataGrid->SearchText(); }
void TPopupLookupDataGridBoxVx::SetSearchText(const String& Value) { FInnerDataGrid->SetSearchText(Value); }
// The view stays the box's property and must not be used after the box is gone.
ILookupGridViewVx* TPopupLookupDataGridBoxVx::LookupGrid() { return FGridView.get(); }

void TPopupLookupDataGridBoxVx::CMMouseWheel(TMessage& Message) {
  TPopupDataGridBoxVx::CMMouseWheel(Message);
  // The inherited handler goes first, and a nonzero result means the wheel is used up. The flag
  // stops a loop: a wheel message the grid does not use can come back to its parent, this box,
  // while Perform is still running.
  if (Message.Result != 0 || FMouseWheelInInnerDataGrid) return;
  FMouseWheelInInnerDataGrid = true;
  TScopeGuard Restore([&] { FMouseWheelInInnerDataGrid = false; });
  Message.Result = FInnerDataGrid->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

void TPopupLookupDataGridBoxVx::WndProc(TMessage& Message) {
  if (Message.Msg == CMSetSizeGripChangePosition) {
    // The size grip belongs to the grid, so the request is handed on whole and the grid's result
    // returned.
    Message.Result = FInnerDataGrid->Perform(Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  TPopupDataGridBoxVx::WndProc(Message);
}

bool TPopupLookupDataGridBoxVx::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // The box has the first say; the grid scrolls when the inherited handler reports the wheel as
  // unused.
  if (TPopupDataGridBoxVx::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  return FInnerDataGrid->DoMouseWheel(Shift, WheelDelta, MousePos);
}

// ---------------------------------------------------------------------------
// Start-up

namespace {

// Counts the calls to the start-up routine, both from the static object below and from any
// explicit caller. Being a constant initialization, it is 0 before any constructor in the program
// runs.
Integer DBLookupGridsVxStartCount = 0;

// The factory behind CreatePopupDataGridBoxProcVx: code that has this pointer can create the box
// without naming its class.
TPopupDataGridBoxVx* CreateLookupPopupDataGridBox(TComponent* AOwner) {
  return new TPopupLookupDataGridBoxVx(AOwner);
}

// Ties start-up and shutdown to the lifetime of one static object, so that the calls stay paired.
struct TDBLookupGridsVxUnit {
  TDBLookupGridsVxUnit() { DBLookupGridsVxInitialization(); }
  ~TDBLookupGridsVxUnit() { DBLookupGridsVxFinalization(); }
};

}  // namespace

void DBLookupGridsVxInitialization() {
  // Just the first call registers; later ones raise the count, and each needs its own call to the
  // finalization.
  if (DBLookupGridsVxStartCount++ > 0) return;
  CreatePopupDataGridBoxProcVx = &CreateLookupPopupDataGridBox;
  TCustomStyleEngine::RegisterStyleHook(TDBLookupGridVx::StaticClass(), TPopupDataGridVxStyleHook::StaticClass());
  TCustomStyleEngine::RegisterStyleHook(TPopupInnerDataGridVx::StaticClass(),
                                        TPopupDataGridVxStyleHook::StaticClass());
}

void DBLookupGridsVxFinalization() {
  // A call without a matching start returns at once, so the count cannot go below 0. After two
  // starts the first call brings 2 to 1 and does nothing more, and the second reaches 0 and
  // unregisters.
  if (DBLookupGridsVxStartCount == 0 || --DBLookupGridsVxStartCount > 0) return;
  // The pointer is cleared only while it still names this factory; one installed by other code in
  // the meantime is left in place.
  if (CreatePopupDataGridBoxProcVx == &CreateLookupPopupDataGridBox) CreatePopupDataGridBoxProcVx = nullptr;
  TCustomStyleEngine::UnRegisterStyleHook(TDBLookupGridVx::StaticClass(), TPopupDataGridVxStyleHook::StaticClass());
  TCustomStyleEngine::UnRegisterStyleHook(TPopupInnerDataGridVx::StaticClass(),
                                          TPopupDataGridVxStyleHook::StaticClass());
}

namespace {
// Its constructor runs during static initialization and its destructor at program exit, so linking
// the unit in is enough to have the box available.
const TDBLookupGridsVxUnit LookupGridsUnit;
}  // namespace

}  // namespace vx
