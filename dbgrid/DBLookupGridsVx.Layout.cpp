// The lookup grid's sizing in whole rows and its special row as a
// sub-title row.

#include <algorithm>
#include <functional>
#include <vector>

#include "dbgrid/DBLookupGridsVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"

namespace vx {

namespace {

// Converts between a count of rows and a pixel height, so that the grid shows whole data rows
// below its title and its special row. SetRowCount goes from count to height and SetBounds from
// height to count; FInternalHeightSetting keeps the second from undoing the first. Column fitting
// has a flag of its own, FInternalWidthSetting, which the size, rebuild and column width handlers
// test to stay out of a fit in progress. The special row is painted as the last sub-title row,
// from the columns' own cells or else from the row's defaults, and moving a column carries its
// text along.
constexpr Integer MinRowCount = 1;
constexpr Integer MaxRowCount = 100;

}  // namespace

// One step of the height sums: with a default height of 17 and a grid line of 1 it is 18, or 17
// when dgRowLines is off.
Integer TDBLookupGridVx::GetDataRowHeight() {
  return GetDefaultRowHeight() + (Options().Contains(dgRowLines) ? GridLineWidth() : 0);
}

Integer TDBLookupGridVx::GetSpecRowHeight() { return GetDataRowHeight(); }

// The row count is asked of TCustomGridVx by name because that one counts grid rows, fixed ones
// included, and row 0 must exist before its height is read.
Integer TDBLookupGridVx::GetTitleRowHeight() {
  return ShowTitles() && TCustomGridVx::RowCount() > 0 ? RowHeights(0) : 0;
}

// Gives 0 until there is a window to measure, so a height worked out earlier lacks the border;
// CreateWnd applies the row count again for that reason.
Integer TDBLookupGridVx::GetBorderSize() {
  if (!HandleAllocated()) return 0;
  // The scroll bars are the grid's own panels inside the client area: the
  // horizontal one takes the place of rows, it is no border.
  return Height() - ClientHeight();
}

// FSpecRowHeight is a cached value that nothing here refreshes when the special row is shown or
// hidden. Code that adds it to a height calls this first.
void TDBLookupGridVx::UpdateSpecRowHeight() {
  FSpecRowHeight = FSpecRow && FSpecRow->Visible() ? GetSpecRowHeight() : 0;
}

// The special row adds itself after the inherited sub-title rows, which puts it at TopDataOffset()
// - 1, the index the drawing code tests for.
Integer TDBLookupGridVx::GetSubTitleRows() {
  return TCustomDBGridVx::GetSubTitleRows() + (FSpecRow && FSpecRow->Visible() ? 1 : 0);
}

// With a title of 20, rows of 17, lines of 1, a border of 2 and a special row of 18, five rows
// need 20 + 1 + 5 * 17 + 5 * 1 + 2 + 18 = 131. The extra line counted with the title is the one
// AdjustHeight adds at its end, so both agree on the result.
Integer TDBLookupGridVx::CalcAutoHeightForRowCount(Integer N) {
  UpdateSpecRowHeight();
  const bool RowLines = Options().Contains(dgRowLines);
  Integer A = GetTitleRowHeight() + (RowLines ? GridLineWidth() : 0);
  if (OptionsVx().Contains(dghAutoFitRowHeight) && DataLink()->Active()) {
    // Fitted rows differ in height, so the real ones are summed. The loop stops at the last grid
    // row: a list shorter than N gives the height of the rows it has.
    const Integer First = FixedRowCount();
    for (Integer R = First; R < First + N && R < TCustomGridVx::RowCount(); ++R) A += RowHeights(R);
  } else {
    A += N * GetDefaultRowHeight() + (RowLines ? N * GridLineWidth() : 0);
  }
  return A + GetBorderSize() + FSpecRowHeight;
}

// Rounds an offered height down to whole rows, but not below one. With border 2, title 20, special
// row 18 and rows of 18, an offer of 140 leaves 100, which is 5 rows, and gives 40 + 90 + 1 = 131;
// an offer of 20 still gives one row, 59. Fitted rows have no common height, so there the offer is
// returned unchanged.
Integer TDBLookupGridVx::AdjustHeight(Integer Offered) {
  if (OptionsVx().Contains(dghAutoFitRowHeight) && DataLink()->Active()) return Offered;
  UpdateSpecRowHeight();
  const Integer Row = std::max<Integer>(1, GetDataRowHeight());
  const Integer Fixed = GetBorderSize() + GetTitleRowHeight() + FSpecRowHeight;
  const Integer N = std::max<Integer>(1, (Offered - Fixed) / Row);
  return Fixed + Row * N + (Options().Contains(dgRowLines) ? GridLineWidth() : 0);
}

void TDBLookupGridVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Reads the row count back from the height, held to 1 to 100, unless SetRowCount is setting that
  // height or the rows are fitted one by one. In both cases FRowCount stays as it was and the
  // height goes on as given.
  if (!FInternalHeightSetting && !(OptionsVx().Contains(dghAutoFitRowHeight) && DataLink()->Active())) {
    UpdateSpecRowHeight();
    const Integer Row = std::max<Integer>(1, GetDataRowHeight());
    const Integer Fixed = GetBorderSize() + GetTitleRowHeight() + FSpecRowHeight;
    FRowCount = std::clamp<Integer>((AHeight - Fixed) / Row, MinRowCount, MaxRowCount);
    if (AutoHeight()) AHeight = AdjustHeight(AHeight);
  }
  TCustomDBGridVx::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// The count is stored before the height is set, and later calls with FRowCount rebuild the height
// from it. That is how titles, fit mode or a new window change the control's height and not the
// number of rows shown.
void TDBLookupGridVx::SetRowCount(Integer Value) {
  Value = std::clamp(Value, MinRowCount, MaxRowCount);
  FRowCount = Value;
  const Integer H = CalcAutoHeightForRowCount(Value);
  // The row count is the given one, not one read back from the height.
  FInternalHeightSetting = true;
  TScopeGuard Restore([&] { FInternalHeightSetting = false; });
  SetHeight(H);
}

void TDBLookupGridVx::SetShowTitles(bool Value) {
  if (ShowTitles() == Value) return;
  TDBGridOptions O = Options();
  if (Value)
    O.Include(dgTitles);
  else
    O.Exclude(dgTitles);
  SetOptions(O);
  // Applying the same count again lets the title row add to the height or leave it, where
  // otherwise it would take the room of data rows.
  SetRowCount(FRowCount);
}

// Only this class's own flag is kept here. The inherited fit mode is switched on by RunAutoFitted
// for the length of a fit, and the horizontal scroll bar is hidden while columns are made to fit.
void TDBLookupGridVx::SetAutoFitColWidths(bool Value) {
  if (FLGAutoFitColWidths == Value) return;
  FLGAutoFitColWidths = Value;
  HorzScrollBar()->SetVisible(!Value);
  SetRowCount(FRowCount);
  UpdateColumnsList();
}

// The data grid's auto-fit mode is on only for the step: it fits the
// columns, which keep the fitted widths when it goes off again.
void TDBLookupGridVx::RunAutoFitted(const std::function<void()>& Step) {
  // While this is set, UpdateColumnsList and ColWidthsChanged's resizing do nothing, WMSize goes
  // straight to the base and window rebuilds are dropped. Without it the width changes made by the
  // fit would start another fit.
  FInternalWidthSetting = true;
  TScopeGuard Restore([&] { FInternalWidthSetting = false; });
  if (FLGAutoFitColWidths) TCustomDBGridVx::SetAutoFitColWidths(true);
  Step();
  if (FLGAutoFitColWidths) {
    TDBGridColumnsVx* Cols = Columns();
    // The fitted widths become the initial ones before the mode goes off; GetColumnsWidthToFit
    // sums these in fit mode.
    for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->SetInitWidth(Cols->Columns(I)->Width());
    TCustomDBGridVx::SetAutoFitColWidths(false);
  }
}

void TDBLookupGridVx::UpdateColumnsList() {
  if (FInternalWidthSetting) return;
  // The empty step means a plain fit: switching the inherited mode on is what does the work. The
  // row count follows, so that the height is taken from the rows as the fit leaves them.
  RunAutoFitted([] {});
  SetRowCount(FRowCount);
}

void TDBLookupGridVx::WMSetCursor(TMessage& Message) {
  if (FSpecRow && FSpecRow->Visible() && HandleAllocated()) {
    TPoint P;
    GetCursorPos(&P);
    P = ScreenToClient(P);
    const Integer TitleH = GetTitleRowHeight();
    // The special row begins just below the title: with a title of 20 and a row of 18 it takes Y
    // from 21 to 38. There the data grid's cursor handling is passed over in favour of the plain
    // control's. The popup grid's MouseUp uses the same bounds.
    if (P.Y > TitleH && P.Y <= TitleH + GetSpecRowHeight()) {
      TWinControl::WMSetCursor(Message);
      return;
    }
  }
  TCustomDBGridVx::WMSetCursor(Message);
}

void TDBLookupGridVx::CMRecreateWnd(TMessage& Message) {
  // A rebuild asked for during a width change is dropped, not put off until later.
  if (!FInternalWidthSetting) TCustomDBGridVx::CMRecreateWnd(Message);
}

void TDBLookupGridVx::WMSize(TMessage& Message) {
  if (FInternalWidthSetting) {
    TCustomDBGridVx::WMSize(Message);
    return;
  }
  // The inherited size handling runs as the step, with fit mode on, so the columns are fitted to
  // the new client width. A size message that comes while the flag is up takes the plain path
  // above.
  RunAutoFitted([&] { TCustomDBGridVx::WMSize(Message); });
}

void TDBLookupGridVx::SetUseMultiTitle(bool Value) {
  if (TitleParams()->MultiTitle() == Value) return;
  TitleParams()->SetMultiTitle(Value);
  SetRowCount(FRowCount);
}

void TDBLookupGridVx::CreateWnd() {
  TCustomDBGridVx::CreateWnd();
  // With the window there, GetBorderSize can measure the border, so the height is worked out anew
  // for the same count.
  SetRowCount(FRowCount);
}

Integer TDBLookupGridVx::GetColumnsWidthToFit() {
  Integer W = 0;
  TDBGridColumnsVx* Cols = Columns();
  const bool Lines = Options().Contains(dgColLines);
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    if (C->Visible()) W += FLGAutoFitColWidths ? C->InitWidth() : C->Width();
    if (Lines) W += GridLineWidth();
  }
  return W;
}

// The popup grid overrides this to size its box, so ColWidthsChanged must go through it and not
// set the width itself. Right to left, a control at 100 with width 200 that grows to 250 moves to
// 50, and its right edge stays at 300.
void TDBLookupGridVx::SetColResizedControlWidth(Integer NewWidth) {
  if (UseRightToLeftAlignment()) {
    // The control keeps its right edge.
    const Integer W = NewWidth;
    SetBounds(Left() + Width() - W, Top(), W, Height());
  } else {
    SetWidth(NewWidth);
  }
}

void TDBLookupGridVx::ColWidthsChanged() {
  TCustomDBGridVx::ColWidthsChanged();
  // Acts just while the user drags a column edge in fit mode; widths changed by code or by a fit
  // leave the control's size alone.
  if (FInternalWidthSetting || !HandleAllocated() || GridState() != gsColSizingVx || !FLGAutoFitColWidths) return;
  // Sizing a column sizes the whole control.
  Integer W = 0;
  const bool Lines = Options().Contains(dgColLines);
  for (Integer I = 0; I < ColCount(); ++I) W += ColWidths(I) + (Lines ? GridLineWidth() : 0);
  {
    TScopedFlag InternalWidthSetting(FInternalWidthSetting);
    // Keeps what lies outside the client area: with a width of 204, a client width of 200 and
    // columns adding up to 230, the control becomes 234 wide. The flag stops the size message from
    // fitting the columns again, which would work against the drag.
    SetColResizedControlWidth(Width() + W - ClientWidth());
  }
  TDBGridColumnsVx* Cols = Columns();
  for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->SetInitWidth(Cols->Columns(I)->Width());
}

// The rectangle starts right below the title, so it takes in the special row as well as the data
// rows. An indicator column is left out by starting at the first cell beside it.
TRect TDBLookupGridVx::DataRect() {
  UpdateSpecRowHeight();
  const Integer Top = GetTitleRowHeight();
  TRect R(0, Top, ClientWidth(), ClientHeight());
  if (IndicatorOffset() > 0 && ColCount() > 0) R.Left = CellRect(IndicatorOffset(), TopDataOffset()).Left;
  return R;
}

bool TDBLookupGridVx::CellHave3DRect(Integer ACol, Integer ARow, TGridDrawState State) {
  if (FSpecRow && FSpecRow->Visible() && ARow == TopDataOffset() - 1) return false;
  return TCustomDBGridVx::CellHave3DRect(ACol, ARow, State);
}

void TDBLookupGridVx::DrawSubTitleCell(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                       TCellAreaTypeVx CellAreaType, const TRect& ARect, TGridDrawState State,
                                       bool& Highlighted) {
  // Other sub-title rows and the indicator part of the special row are left to the data grid.
  if (!FSpecRow || !FSpecRow->Visible() || ARow != TopDataOffset() - 1 || CellAreaType.HorzType == hctIndicatorVx) {
    TCustomDBGridVx::DrawSubTitleCell(ACol, ARow, AreaCol, AreaRow, CellAreaType, ARect, State, Highlighted);
    return;
  }
  TCanvas* C = Canvas();
  TColumnsVxList* Visible = VisibleColumns();
  // AreaCol may lie outside the visible columns; then column and cell are null, and the row's own
  // font and colour with an empty text are used.
  TColumnVx* Column = AreaCol >= 0 && AreaCol < Visible->Count() ? Visible->Columns(AreaCol) : nullptr;
  auto* LookupColumn = dynamic_cast<TDBLookupGridColumnVx*>(Column);
  TGridColumnSpecCellVx* Cell = LookupColumn ? LookupColumn->SpecCell() : nullptr;
  C->Font()->Assign(Cell ? Cell->Font() : FSpecRow->Font());
  C->Font()->SetColor(CheckSysColor(C->Font()->Color()));
  TColor Color = CheckSysColor(Cell ? Cell->Color() : FSpecRow->Color());
  const String Text = Cell ? Cell->Text() : String();
  Highlighted = FSpecRow->Selected();
  if (Highlighted) HighlightLookupGridCellColor(AreaCol, AreaRow, true, Text, State, Color, C->Font());
  C->Brush()->SetColor(Color);
  C->FillRect(ARect);
  TRect T(ARect.Left + 2, ARect.Top + 1, ARect.Right - 2, ARect.Bottom);
  UINT Flags = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
  const TAlignment A = Column ? Column->Alignment() : taLeftJustify;
  Flags |= A == taRightJustify ? DT_RIGHT : A == taCenter ? DT_CENTER : DT_LEFT;
  TCustomImageList* Images = Column ? Column->ImageList() : nullptr;
  // An ImageIndex of -1, the published default, means text; the picture also needs an image list
  // on the column.
  if (Images && Cell && Cell->ImageIndex() >= 0) {
    // The cell's picture, centred, instead of its text.
    const Integer X = (ARect.Left + ARect.Right - Images->Width()) / 2;
    const Integer Y = (ARect.Top + ARect.Bottom - Images->Height()) / 2;
    Images->Draw(C, X, Y, Cell->ImageIndex());
  } else {
    // The clear brush keeps the text from painting a background over the fill; solid is put back
    // for the drawing that follows.
    C->Brush()->SetStyle(bsClear);
    DrawText(C->Handle(), Text, &T, Flags);
    C->Brush()->SetStyle(bsSolid);
  }
  // Done once, with the last column, as DrawFocusRect inverts pixels and a second call on the same
  // rectangle would erase the mark. The left edge is taken from the first column that is not
  // fixed.
  if (Highlighted && ACol == ColCount() - 1) {
    // The focus mark goes around the whole special row.
    TRect Row = ARect;
    Row.Left = CellRect(FixedColCount(), ARow).Left;
    C->Font()->SetColor(CheckSysColor(clWindowText));
    C->Brush()->SetColor(CheckSysColor(clWindow));
    C->DrawFocusRect(Row);
  }
}

// Makes the grid's columns TDBLookupGridColumnVx objects, which is what gives each a special cell
// and the overridden move and width handling.
TGridAxisBarsVx* TDBLookupGridVx::CreateAxisBars() {
  return new TDBLookupGridColumnsVx(this, TDBLookupGridColumnVx::StaticClass());
}

TAxisBarDefValuesVx* TDBLookupGridVx::CreateAxisBarDefValues() { return new TDBLookupGridColumnDefValuesVx(this); }

TDBLookupGridColumnVx::TDBLookupGridColumnVx(TCollection* Collection)
    : TColumnVx(Collection), FSpecCell(std::make_unique<TGridColumnSpecCellVx>(this)) {}

// Null when the column sits in another kind of grid or in none, so callers test the result.
TDBLookupGridVx* TDBLookupGridColumnVx::LookupGrid() const { return dynamic_cast<TDBLookupGridVx*>(Grid()); }

// ---------------------------------------------------------------------------
// TGridColumnSpecCellVx

VX_IMPLEMENT_CLASS(TGridColumnSpecCellVx)
VX_IMPLEMENT_CLASS(TDBLookupGridColumnDefValuesVx)
VX_IMPLEMENT_CLASS(TDBLookupGridColumnsVx)

VX_PUBLISHED(TGridColumnSpecCellVx) {
  using C = TGridColumnSpecCellVx;
  Prop("Text", &C::Text, &C::SetText).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsTextStored(); });
  Prop("Color", &C::Color, &C::SetColor).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsColorStored(); });
  Prop("Font", &C::Font, &C::SetFont).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsFontStored(); });
  Prop("ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
}

TGridColumnSpecCellVx::TGridColumnSpecCellVx(TPersistent* AOwner)
    : FOwner(AOwner), FFont(std::make_unique<TFont>()) {
  // Any change to the font, also one made through the pointer Font returns, makes it the cell's
  // own and ends its following of the row's font.
  FFont->SetOnChange([this](TObject*) { FFontAssigned = true; });
}

// The handler holds a pointer to this cell, so it is taken off before the members go.
TGridColumnSpecCellVx::~TGridColumnSpecCellVx() { FFont->SetOnChange(nullptr); }

TSpecRowVx* TGridColumnSpecCellVx::GridSpecRow() const {
  auto* Column = dynamic_cast<TDBLookupGridColumnVx*>(FOwner);
  TDBLookupGridVx* G = Column ? Column->LookupGrid() : nullptr;
  return G ? G->SpecRow() : nullptr;
}

String TGridColumnSpecCellVx::DefaultText() const {
  TSpecRowVx* S = GridSpecRow();
  // A special row was found, so FOwner has already passed the dynamic cast in GridSpecRow and the
  // static one holds. The text is looked up by the column's position, not by its field.
  return S ? S->GetCellText(static_cast<TDBLookupGridColumnVx*>(FOwner)->Index()) : FText;
}

TColor TGridColumnSpecCellVx::DefaultColor() const {
  TSpecRowVx* S = GridSpecRow();
  return S ? S->Color() : FColor;
}

TFont* TGridColumnSpecCellVx::DefaultFont() const {
  TSpecRowVx* S = GridSpecRow();
  return S ? S->Font() : FFont.get();
}

String TGridColumnSpecCellVx::Text() const { return FTextAssigned ? FText : DefaultText(); }

void TGridColumnSpecCellVx::SetText(const String& Value) {
  // The flag is tested along with the value: setting a text equal to the stored one still makes it
  // the cell's own the first time, and an empty text can be assigned too.
  if (FTextAssigned && Value == FText) return;
  FText = Value;
  FTextAssigned = true;
}

TColor TGridColumnSpecCellVx::Color() const { return FColorAssigned ? FColor : DefaultColor(); }

void TGridColumnSpecCellVx::SetColor(TColor Value) {
  if (FColorAssigned && Value == FColor) return;
  FColor = Value;
  FColorAssigned = true;
}

// Until the cell has a font of its own, each call copies the row's font afresh into FFont, so
// later changes of the row's font show up. The result is the cell's object in either case, never
// the row's.
TFont* TGridColumnSpecCellVx::Font() {
  if (FFontAssigned) return FFont.get();
  TFont* D = DefaultFont();
  if (D && D != FFont.get()) {
    // The default is copied without marking the font as the cell's own.
    const TNotifyEvent Saved = FFont->OnChange();
    FFont->SetOnChange(nullptr);
    FFont->Assign(D);
    FFont->SetOnChange(Saved);
  }
  return FFont.get();
}

void TGridColumnSpecCellVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TGridColumnSpecCellVx*>(Source)) {
    SetText(S->Text());
    SetColor(S->Color());
    if (S->IsFontStored()) SetFont(S->Font());
    return;
  }
  TPersistent::Assign(Source);
}

namespace {

// One cell text of the special row as its cells line stores it.
String QuotedCellText(const String& S) {
  // The line is split at semicolons, so a text holding one is put in quotes and quotes within it
  // are doubled: 5"x becomes "5""x". Other texts stay as they are, empty ones included.
  if (S.find(';') == String::npos && S.find('"') == String::npos) return S;
  String R = "\"";
  for (char C : S) {
    if (C == '"') R += '"';
    R += C;
  }
  return R + "\"";
}

}  // namespace

// The column counts as the user's while it moves, so the move stays in the
// grid and leaves the list data set's field order alone.
void TDBLookupGridColumnVx::MoveKeepingFieldOrder(Integer Value) {
  auto* Bars = dynamic_cast<TDBLookupGridColumnsVx*>(Collection());
  // A move made from inside another leaves the flag to the outer call; clearing it here would end
  // the protection too early.
  if (!Bars || Bars->FMovingColumn) {
    TColumnVx::SetIndex(Value);
    return;
  }
  Bars->FMovingColumn = true;
  TScopeGuard Restore([&] { Bars->FMovingColumn = false; });
  TColumnVx::SetIndex(Value);
}

void TDBLookupGridColumnVx::SetIndex(Integer Value) {
  TDBLookupGridVx* G = LookupGrid();
  const Integer Old = Index();
  // Without an active list, or with a position unchanged or out of range, there are no texts or
  // list fields to carry along, and the move goes on as it is.
  if (!G || !G->ListLink()->Active() || Old == Value || Value < 0 || Value >= Collection()->Count()) {
    MoveKeepingFieldOrder(Value);
    return;
  }
  const bool Default = G->Columns()->State() != csCustomized;
  G->BeginUpdate();
  TScopeGuard Cleanup([&] { G->EndUpdate(); });
  if (Default) {
    // ListFieldIndex must go on naming the same field, so it is shifted as if the column were
    // taken out and put back. Moving 0 to 2 with index 1 gives 0; moving 3 to 1 with index 1 gives
    // 2.
    Integer LFI = G->ListFieldIndex();
    if (LFI == Old) {
      LFI = Value;
    } else {
      if (Old < LFI) --LFI;
      if (LFI >= Value) ++LFI;
    }
    G->SetListFieldIndex(LFI);
  }
  // The special row's texts go where their columns go.
  std::vector<String> Texts;
  // With the texts a, b and c, moving column 0 to 2 writes b;c;a.
  for (Integer I = 0; I < Collection()->Count(); ++I) Texts.push_back(G->SpecRow()->GetCellText(I));
  const String Moved = Texts[Old];
  Texts.erase(Texts.begin() + Old);
  Texts.insert(Texts.begin() + Value, Moved);
  String Line;
  for (std::size_t I = 0; I < Texts.size(); ++I) Line += (I ? ";" : "") + QuotedCellText(Texts[I]);
  G->SpecRow()->SetCellsText(Line);
  MoveKeepingFieldOrder(Value);
  if (Default) {
    // Columns that are not customized follow the list fields, so the field names are written back
    // in the new column order. This comes after the move because it reads that order from the
    // collection; columns without a field are skipped.
    String Names;
    for (Integer I = 0; I < Collection()->Count(); ++I) {
      TField* F = static_cast<TColumnVx*>(Collection()->Items(I))->Field();
      if (!F) continue;
      if (!Names.empty()) Names += ";";
      Names += F->FieldName();
    }
    G->SetListFieldName(Names);
  }
}

void TDBLookupGridColumnVx::SetWidth(Integer Value) {
  TDBLookupGridVx* G = LookupGrid();
  if (!G || G->Columns()->State() == csCustomized || FStoredWhileSizing) {
    TColumnVx::SetWidth(Value);
    return;
  }
  // While the flag is up SeenPassthrough answers false, so the inherited setter treats the column
  // as one holding its own width. The flag also sends a nested call straight to the base.
  FStoredWhileSizing = true;
  TScopeGuard Restore([&] { FStoredWhileSizing = false; });
  TColumnVx::SetWidth(Value);
}

bool TDBLookupGridColumnVx::SeenPassthrough() { return !FStoredWhileSizing && TColumnVx::SeenPassthrough(); }

void TDBLookupGridVx::DefineFieldMap() {
  if (Columns()->State() == csCustomized) {
    TCustomDBGridVx::DefineFieldMap();
    return;
  }
  // Columns that are not customized map the list fields alone, in their order, and not the whole
  // data set.
  DataLink()->SetSparseMap(false);
  for (Integer I = 0; I < FListFields->Count(); ++I) DataLink()->AddMapping(FListFields->Items(I)->FieldName());
}

void TDBLookupGridVx::GetDatasetFieldList(TList* List) {
  for (Integer I = 0; I < FListFields->Count(); ++I) List->Add(FListFields->Items(I));
}

void TDBLookupGridVx::SetLookupOptions(TDBLookupGridVxOptions Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  // Starting from the present sets leaves options without a lookup counterpart as they are; the
  // mapped ones are switched on or off to match Value.
  TDBGridOptions O = Options();
  auto Map = [](auto& Set, bool On, auto Member) {
    if (On)
      Set.Include(Member);
    else
      Set.Exclude(Member);
  };
  Map(O, Value.Contains(dlgColumnResizeVx), dgColumnResize);
  Map(O, Value.Contains(dlgColLinesVx), dgColLines);
  Map(O, Value.Contains(dlgRowLinesVx), dgRowLines);
  SetOptions(O);
  TDBGridVxOptions OV = OptionsVx();
  Map(OV, Value.Contains(dlgAutoSortMarkingVx), dghAutoSortMarking);
  Map(OV, Value.Contains(dlgMultiSortMarkingVx), dghMultiSortMarking);
  Map(OV, Value.Contains(dlgAutoFitRowHeightVx), dghAutoFitRowHeight);
  SetOptionsVx(OV);
}

}  // namespace vx
