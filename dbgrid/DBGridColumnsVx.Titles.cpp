// Column titles: the sort marker and sort index that title clicks set, the
// widths title drawing reserves, the grid-wide title and column defaults and
// the parameters of a title cell being drawn.

#include "dbgrid/DBGridColumnsVx.h"

#include "dbgrid/ColumnsVxInternal.h"
#include "platform/win/SystemInfo.h"

namespace vx {

using namespace dbgridcols;

// Keeps the sort state of column titles in three places that have to agree: the marker of a title,
// its sort index counting from 1, and the grid's list of sort-marked columns.
// SetNextSortMarkerValue chooses the marker that follows the present one and leaves the rest to
// SetSortMarker, which renumbers the other titles and edits the list. While the collection is
// being updated, the two setters store their value and touch nothing else. The rest works out the
// room a title must leave for its marker, filter button and image, and supplies the grid-wide
// defaults that titles without a value of their own fall back on.
VX_IMPLEMENT_CLASS(TColumnTitleVx)
VX_IMPLEMENT_CLASS(TColumnTitleDefValuesVx)
VX_IMPLEMENT_CLASS(TColumnDefValuesVx)
VX_IMPLEMENT_CLASS(TDBGridDrawTitleCellParamsVx)

// The tool-controls unit gives the marker no names; the title's stored
// property needs them.
VX_ENUM_NAMES(TSortMarkerVx, smNoneVx, smDownVx, smUpVx)

namespace {

// Gives null for an item that is not a column, so the loops below test the result before using it.
TColumnTitleVx* TitleOf(TCollectionItem* Item) {
  auto* C = dynamic_cast<TColumnVx*>(Item);
  return C ? C->Title() : nullptr;
}

}  // namespace

TColumnTitleVx::TColumnTitleVx(TColumnVx* Column) : TAxisBarTitleVx(Column) {}

TColumnVx* TColumnTitleVx::Column() const { return static_cast<TColumnVx*>(AxisBar()); }

TCustomDBGridVx* TColumnTitleVx::DBGrid() const { return Column()->Grid(); }

void TColumnTitleVx::Assign(TPersistent* Source) {
  TAxisBarTitleVx::Assign(Source);
  if (auto* Src = dynamic_cast<TColumnTitleVx*>(Source)) {
    // Inside an update both values are copied as they are. Outside one an unmarked title ignores
    // the index, and SetSortMarker then gives it a number that fits this grid, which may differ
    // from the source's.
    SetSortIndex(Src->SortIndex());
    SetSortMarker(Src->SortMarker());
  }
}

void TColumnTitleVx::RestoreDefaults() { TAxisBarTitleVx::RestoreDefaults(); }

// --- sort marker and sort index --------------------------------------------

void TColumnTitleVx::SetSortMarker(TSortMarkerVx Value) {
  if (Value == FSortMarker) return;
  FSortMarker = Value;
  TCollection* Owner = Column()->Collection();
  // Inside an update only the marker changes; the grid rebuilds its list
  // from the sort indexes when the update ends.
  if (!Owner || Owner->UpdateCount() > 0) return;
  TCustomDBGridVx* G = DBGrid();
  TColumnsVxList* List = G ? GridSortMarkedColumns(G) : nullptr;
  if (G && GridMultiSortMarking(G)) {
    // A newly marked title goes to the end of the order: with two titles already numbered it gets
    // 3. A title that has an index keeps it, so turning the marker from down to up does not change
    // its rank.
    if (Value != smNoneVx && FSortIndex == 0) {
      Integer Marked = 0;
      for (TCollectionItem* Item : *Owner) {
        TColumnTitleVx* T = TitleOf(Item);
        if (T && T->FSortIndex != 0) ++Marked;
      }
      FSortIndex = Marked + 1;
      if (List) List->Add(Column());
    } else if (Value == smNoneVx && FSortIndex != 0) {
      // Closes the gap the title leaves: of 1, 2 and 3, removing 2 turns the 3 into 2. The own
      // index is needed for the comparison and is cleared only afterwards.
      for (TCollectionItem* Item : *Owner) {
        TColumnTitleVx* T = TitleOf(Item);
        if (T && T != this && T->FSortIndex > FSortIndex) --T->FSortIndex;
      }
      if (List) List->Remove(Column());
      FSortIndex = 0;
    }
  } else if (Value != smNoneVx) {
    // With single marking at most this title stays marked. The nested calls take the last branch
    // below and clear the list as well, so this column may be added only after the loop.
    for (TCollectionItem* Item : *Owner) {
      TColumnTitleVx* T = TitleOf(Item);
      if (T && T != this && T->SortMarker() != smNoneVx) T->SetSortMarker(smNoneVx);
    }
    FSortIndex = 1;
    if (List) {
      List->Clear();
      List->Add(Column());
    }
  } else {
    FSortIndex = 0;
    if (List) List->Clear();
  }
  Column()->Changed(false);
}

// Outside an update this trades places and never makes a new number. With A, B and C at 1, 2 and
// 3, setting A to 3 gives C the 1 and exchanges the two in the grid's list. A value that no other
// title holds, 0 included, changes nothing, which keeps the numbers free of gaps and duplicates.
void TColumnTitleVx::SetSortIndex(Integer Value) {
  if (Value < 0) Value = 0;
  if (Value == FSortIndex) return;
  TCollection* Owner = Column()->Collection();
  if (!Owner || Owner->UpdateCount() > 0) {
    FSortIndex = Value;
    return;
  }
  // An unmarked title has no rank to trade; it gets one when SetSortMarker marks it.
  if (FSortMarker == smNoneVx) return;
  for (TCollectionItem* Item : *Owner) {
    TColumnTitleVx* T = TitleOf(Item);
    if (!T || T == this || T->FSortIndex == 0 || T->FSortIndex != Value) continue;
    T->FSortIndex = FSortIndex;
    FSortIndex = Value;
    if (TCustomDBGridVx* G = DBGrid()) {
      if (TColumnsVxList* List = GridSortMarkedColumns(G)) {
        const Integer A = List->IndexOf(Column());
        const Integer B = List->IndexOf(T->Column());
        if (A >= 0 && B >= 0) List->Exchange(A, B);
      }
    }
    Column()->Changed(false);
    return;
  }
}

// Without KeepMulti the marker goes from none to the grid's first state and then alternates
// between down and up. With KeepMulti the step after both directions is none, so a column can
// leave the sort order: with smDownVx first it runs none, down, up, none.
void TColumnTitleVx::SetNextSortMarkerValue(bool KeepMulti) {
  TCollection* Owner = Column()->Collection();
  if (!KeepMulti && Owner) {
    // The other markers are removed first, so that this title is numbered as the only one.
    for (TCollectionItem* Item : *Owner) {
      TColumnTitleVx* T = TitleOf(Item);
      if (T && T != this && T->SortMarker() != smNoneVx) T->SetSortMarker(smNoneVx);
    }
  }
  const TSortMarkerVx First = GridFirstSortMarkerState(DBGrid(), Column());
  TSortMarkerVx Next = smNoneVx;
  switch (FSortMarker) {
    case smNoneVx:
      Next = First;
      break;
    case smDownVx:
      Next = KeepMulti && First == smUpVx ? smNoneVx : smUpVx;
      break;
    case smUpVx:
      Next = KeepMulti && First == smDownVx ? smNoneVx : smDownVx;
      break;
  }
  SetSortMarker(Next);
}

// --- image and text ---------------------------------------------------------

bool TColumnTitleVx::DefaultShowImageAndText() const {
  // A title whose column has no grid, or whose grid has no column defaults, shows no image beside
  // the text.
  TCustomDBAxisGridVx* G = Column()->TAxisBarVx::Grid();
  auto* D = G ? dynamic_cast<TColumnDefValuesVx*>(G->AxisBarDefValues()) : nullptr;
  return D && D->Title() && D->Title()->ShowImageAndText();
}

bool TColumnTitleVx::ShowImageAndText() const {
  return FShowImageAndTextStored ? FShowImageAndText : DefaultShowImageAndText();
}

void TColumnTitleVx::SetShowImageAndText(bool Value) {
  // A first assignment counts even when it equals the default: from then on the title has its own
  // value and no longer follows the grid.
  if (FShowImageAndTextStored && FShowImageAndText == Value) return;
  FShowImageAndTextStored = true;
  FShowImageAndText = Value;
  if (TCustomDBAxisGridVx* G = Column()->TAxisBarVx::Grid()) G->Invalidate();
}

// --- reserved widths --------------------------------------------------------

Integer TColumnTitleVx::GetSortMarkingWidth() {
  if (FSortIndex == 0) return 0;
  Integer W = 16;
  Integer T = 0;
  TCustomDBGridVx* G = DBGrid();
  TColumnsVxList* List = G ? GridSortMarkedColumns(G) : nullptr;
  // The index is drawn as a number only when at least two columns are sorted, so a single marker
  // needs no room for digits.
  if (List && List->Count() >= 2) {
    TCanvas* Canvas = AsAxisGrid(G)->Canvas();
    if (TFont* F = GridSortMarkerFont(G)) Canvas->Font()->Assign(F);
    T = Canvas->TextWidth(IntToStr(FSortIndex));
    W += T;
  }
  // A narrow column gives up the 14 of the marker first, then the number with the last 2. With a
  // number 7 wide, W starts at 23; a column of 20 leaves room for 16 and gets 9, a column of 12
  // leaves 8 and gets 0. The two steps together take off exactly what was added, so the result
  // does not go below 0.
  const Integer Room = Column()->Width() - 4;
  if (Room < W) W -= 14;
  if (Room < W) W -= T + 2;
  return W;
}

// CreateFieldTree adds this to the indent of a title cell. It is 0 unless the grid shows filters
// in titles and the column's filter is visible.
Integer TColumnTitleVx::GetFilterButtonAreaWidth() {
  TCustomDBGridVx* G = DBGrid();
  if (!G || !GridInTitleFilter(G) || !Column()->STFilter() || !Column()->STFilter()->Visible()) return 0;
  TCustomDBAxisGridVx* A = AsAxisGrid(G);
  if (A->Flat()) return FlatButtonWidth + (ThemesEnabled() ? 0 : 1);
  return GetSystemMetrics(SM_CXVSCROLL);
}

Integer TColumnTitleVx::ImageAreaWidth() {
  TCustomDBGridVx* G = DBGrid();
  if (!G || ImageIndex() == -1) return 0;
  return GridTitleImagesAreaWidth(G);
}

// --- grid-wide defaults -----------------------------------------------------

void TColumnTitleDefValuesVx::Assign(TPersistent* Source) {
  TAxisBarCaptionDefValuesVx::Assign(Source);
  if (auto* Src = dynamic_cast<TColumnTitleDefValuesVx*>(Source)) SetShowImageAndText(Src->ShowImageAndText());
}

void TColumnTitleDefValuesVx::SetShowImageAndText(bool Value) {
  if (FShowImageAndText == Value) return;
  // Titles without a stored value read this one each time they are asked, so a repaint is enough
  // to bring them up to date.
  FShowImageAndText = Value;
  if (ColumnDefValues() && ColumnDefValues()->Grid()) ColumnDefValues()->Grid()->Invalidate();
}

TColumnDefValuesVx::TColumnDefValuesVx(TCustomDBAxisGridVx* Grid)
    : TCustomColumnDefValuesVx(Grid), FFooter(std::make_unique<TColumnFooterDefValuesVx>()) {
  // The base made plain title defaults: make them again of the column kind.
  CreateTitleDefaults();
}

TColumnDefValuesVx::~TColumnDefValuesVx() = default;

void TColumnDefValuesVx::Assign(TPersistent* Source) {
  TCustomColumnDefValuesVx::Assign(Source);
  if (auto* Src = dynamic_cast<TColumnDefValuesVx*>(Source)) FFooter->Assign(Src->Footer());
}

TColumnTitleDefValuesVx* TColumnDefValuesVx::Title() const {
  return static_cast<TColumnTitleDefValuesVx*>(TCustomColumnDefValuesVx::Title());
}

void TColumnDefValuesVx::SetTitle(TColumnTitleDefValuesVx* Value) { TCustomColumnDefValuesVx::SetTitle(Value); }

TAxisBarCaptionDefValuesVx* TColumnDefValuesVx::CreateAxisBarCaptionDefValues() {
  return new TColumnTitleDefValuesVx(this);
}

// --- title cell drawing parameters ------------------------------------------

TDBGridDrawTitleCellParamsVx::TDBGridDrawTitleCellParamsVx() : FFont(std::make_unique<TFont>()) {}

TDBGridDrawTitleCellParamsVx::~TDBGridDrawTitleCellParamsVx() = default;

// Whether the cell is drawn as a multi-level title is decided by the grid and not by the node;
// without a column or grid it is false.
void TDBGridDrawTitleCellParamsVx::InitParams(TColumnVx* AColumn, TDBGridMultiTitleNodeVx* AMultiTitleNode) {
  FColumn = AColumn;
  FMultiTitleNode = AMultiTitleNode;
  TCustomDBGridVx* G = AColumn ? AColumn->Grid() : nullptr;
  FMultiTitle = G && GridMultiTitle(G);
}

}  // namespace vx

VX_PUBLISHED(vx::TColumnTitleVx) {
  using T = vx::TColumnTitleVx;
  // Written only when the title has a value of its own; otherwise a loaded title would stop
  // following the grid's default.
  Prop("ShowImageAndText", &T::ShowImageAndText, &T::SetShowImageAndText).NoDefault().Stored(&T::IsShowImageAndTextStored);
  Prop("SortIndex", &T::SortIndex, &T::SetSortIndex).NoDefault();
  Prop("SortMarker", &T::SortMarker, &T::SetSortMarker).NoDefault();
}

VX_PUBLISHED(vx::TColumnTitleDefValuesVx) {
  using T = vx::TColumnTitleDefValuesVx;
  Prop("ShowImageAndText", &T::ShowImageAndText, &T::SetShowImageAndText).Default(false);
}

VX_PUBLISHED(vx::TColumnDefValuesVx) {
  using T = vx::TColumnDefValuesVx;
  Prop("Footer", &T::Footer, &T::SetFooter);
}
