// The data grid's scroll-bar panel and the navigator beside its
// horizontal bar.

#include "dbgrid/DBGridVxToolCtrls.h"

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "foundation/VexorImageReses.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace vx {

// Builds and runs the record navigator that shares the horizontal scroll-bar strip of a data grid,
// along with the glyph lists and copy menu it draws on. Dataset notices arrive through the data
// link and set which buttons are enabled, while selection changes from the grid recompute the info
// texts and their widths. A width change goes up to the scroll-bar panel, whose Resize asks the
// navigator for its best width and gives the rest to the bar. A click is offered to the event
// handler and the grid first and reaches the dataset only if the grid has not processed it. The
// glyph lists sit in one lazily created module that navigators share, so free notifications guard
// the pointers to them.
VX_IMPLEMENT_CLASS(TDBGridVxRes)
VX_IMPLEMENT_CLASS(TNavButtonVx)
VX_IMPLEMENT_CLASS(TNavDataLinkVx)
VX_IMPLEMENT_CLASS(TDBGridVxNavigatorPanel)
VX_IMPLEMENT_CLASS(TDBGridVxScrollBarPanelControl)

// ---------------------------------------------------------------------------
// Resources
// ---------------------------------------------------------------------------

namespace {

// Our own navigator glyphs, drawn in Color into a Size square: arrows to
// the first, prior, next and last record, plus, minus, a pen stroke, a
// tick, a cross and a circle of two arrow heads.
void DrawNavGlyph(TCanvas* C, Integer Kind, Integer Size, TColor Color) {
  C->Pen()->SetColor(Color);
  C->Brush()->SetColor(Color);
  // For Size 10 this gives M = 5, L = T = 2 and R = B = 7, which leaves two pixels free on each
  // side. FillRect stops before its right and bottom edges, hence the + 1 on R and B in the calls
  // below.
  const Integer M = Size / 2, L = 2, R = Size - 3, T = 2, B = Size - 3;
  // Tip and Base are x positions, so the order of the arguments decides the direction: a tip left
  // of the base points left, a tip right of it points right.
  const auto Triangle = [&](Integer Tip, Integer Base) {
    C->Polygon({TPoint(Tip, M), TPoint(Base, T), TPoint(Base, B)});
  };
  switch (Kind) {
    case nbFirstVx:
      C->FillRect(TRect(L, T, L + 2, B + 1));
      Triangle(L + 3, R);
      break;
    case nbPriorVx: Triangle(L + 1, R - 1); break;
    case nbNextVx: Triangle(R - 1, L + 1); break;
    case nbLastVx:
      C->FillRect(TRect(R - 1, T, R + 1, B + 1));
      Triangle(R - 2, L);
      break;
    case nbInsertVx:
      C->FillRect(TRect(L, M - 1, R + 1, M + 1));
      C->FillRect(TRect(M - 1, T, M + 1, B + 1));
      break;
    case nbDeleteVx: C->FillRect(TRect(L, M - 1, R + 1, M + 1)); break;
    case nbEditVx:
      C->MoveTo(L, B);
      C->LineTo(R, T);
      C->MoveTo(L + 1, B);
      C->LineTo(R + 1, T);
      break;
    case nbPostVx:
      C->MoveTo(L, M);
      C->LineTo(M - 1, B);
      // LineTo leaves out its end pixel, so the stroke aims one step past (R, T) to have that
      // pixel drawn. The cross below does the same.
      C->LineTo(R + 1, T - 1);
      break;
    case nbCancelVx:
      C->MoveTo(L, T);
      C->LineTo(R + 1, B + 1);
      C->MoveTo(R, T);
      C->LineTo(L - 1, B + 1);
      break;
    case nbRefreshVx:
      // A clear brush leaves the inside of the circle in the mask colour, so it becomes
      // transparent in the list; a solid brush would make it a disc.
      C->Brush()->SetStyle(bsClear);
      C->Ellipse(L, T, R + 1, B + 1);
      break;
    default: break;
  }
}

// Slot numbers are the TNavigateBtnVx values, because the buttons use their own value as the image
// index. Slots past nbRefreshVx that get no filter picture are still added, fully masked, so a
// list of Count images keeps its numbering. The returned list belongs to Owner.
TImageList* MakeGlyphList(TComponent* Owner, const char* Name, Integer Size, Integer Count, bool Disabled) {
  auto* List = new TImageList(Owner, Size, Size);
  List->SetName(Name);
  for (Integer I = 0; I < Count; ++I) {
    TBitmap Image;
    Image.SetSize(Size, Size);
    TCanvas* C = Image.Canvas();
    // Fuchsia is the mask colour given to AddMasked below. The whole square is filled with it
    // first, so whatever the glyph does not cover turns transparent.
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(TRect(0, 0, Size, Size));
    // The filter picture is loaded only for the enabled lists of size 10; in the other lists that
    // slot is drawn or left blank like its neighbours.
    if (I == DBGridVxFilterGlyphIndex && Size == 10 && !Disabled)
      BitmapLoadFromResourceName(&Image, HInstance(), "DBFILTERVX");
    else if (I <= nbRefreshVx)
      DrawNavGlyph(C, I, Size, Disabled ? clGrayText : clBlack);
    List->AddMasked(&Image, clFuchsia);
  }
  return List;
}

// Returns a reference to the pointer, so the accessor and the free function below can both read
// and replace the single instance. It starts as null.
TDBGridVxRes*& ResSlot() {
  static TDBGridVxRes* Res = nullptr;
  return Res;
}

}  // namespace

// The lists, the menu and its item are owned by this module and go with it. Counts differ by list,
// 18 enabled against 16 disabled at size 10, so an index valid in an enabled list can lie past the
// end of its disabled partner.
TDBGridVxRes::TDBGridVxRes(TComponent* AOwner) : TDataModule(AOwner, 0) {
  FIMList10 = MakeGlyphList(this, "IMList10", 10, 18, false);
  FIMList10D = MakeGlyphList(this, "IMList10D", 10, 16, true);
  FIMList12 = MakeGlyphList(this, "IMList12", 12, 19, false);
  FIMList12_D = MakeGlyphList(this, "IMList12_D", 12, 17, true);
  FIMList10Bmp = MakeGlyphList(this, "IMList10Bmp", 10, 18, false);
  FIMList10DBmp = MakeGlyphList(this, "IMList10DBmp", 10, 16, true);
  FPopupMenu1 = new TPopupMenu(this);
  FPopupMenu1->SetName("PopupMenu1");
  FCopy1 = new TMenuItem(this);
  FCopy1->SetName("Copy1");
  FCopy1->SetCaption("Copy");
  FCopy1->SetOnClick([this](TObject* Sender) { Copy1Click(Sender); });
  FPopupMenu1->Items()->Add(FCopy1);
}

// The choice is made at the time of the call. A caller that stores the result, as the scroll-bar
// panel's constructor does, keeps that list even if theming changes afterwards.
TCustomImageList* TDBGridVxRes::GetIMList10() { return ThemesEnabled() ? FIMList10 : FIMList10Bmp; }

TCustomImageList* TDBGridVxRes::GetIMList10Disabled() { return ThemesEnabled() ? FIMList10D : FIMList10DBmp; }

// The text to copy travels in the menu item's hint; SelectionInfoPanelMouseUp puts it there just
// before it opens the menu.
void TDBGridVxRes::Copy1Click(TObject*) { Clipboard()->SetAsText(FCopy1->Hint()); }

// Created on first use without an owner, so it lives until FreeDBGridVxRes. A call after that
// builds a new instance.
TDBGridVxRes* DBGridVxRes() {
  if (!ResSlot()) ResSlot() = new TDBGridVxRes(nullptr);
  return ResSlot();
}

// Deleting the module destroys its image lists, and navigators still alive drop their pointers
// through Notification. The slot is cleared so that a later call does not return the dead object
// and a second free does nothing.
void FreeDBGridVxRes() {
  delete ResSlot();
  ResSlot() = nullptr;
}

// ---------------------------------------------------------------------------
// Navigator button
// ---------------------------------------------------------------------------

TNavButtonVx::TNavButtonVx(TComponent* AOwner) : TCustomSpeedButtonVx(AOwner) { SetColor(clMenu); }

// The scale has to be set before the inherited paint, since that is where PaintForeground picks it
// up. A button outside a navigator, or a navigator without a grid, keeps the scale it had.
void TNavButtonVx::Paint() {
  // The glyphs follow the grid's scale.
  if (auto* Nav = dynamic_cast<TDBGridVxNavigatorPanel*>(Parent()))
    if (TCustomDBGridVx* G = Nav->Grid()) SetForegroundScaleFactor(G->ScaleFactor());
  TCustomSpeedButtonVx::Paint();
  auto* Nav = dynamic_cast<TDBGridVxNavigatorPanel*>(Parent());
  // Keyboard focus belongs to the panel, not to the button, so the button asks its parent whether
  // it is the one to mark.
  if (Nav && Nav->Focused() && Nav->NavButtons(Nav->FocusedButton()) == this) {
    // The frame is inset by three pixels: a 20 by 20 button gets (3, 3, 17, 17). While pressed it
    // moves one pixel right and down, to (4, 4, 18, 18).
    TRect R(3, 3, Width() - 3, Height() - 3);
    if (GetState() == ebstPressedVx) R = TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    Canvas()->DrawFocusRect(R);
  }
}

void TNavButtonVx::PaintForeground(const TRect& PaintRect, const TPoint& PressOffset) {
  TCustomImageList* List = Enabled() ? FImages : FDisabledImages;
  // Without a list for the disabled state the normal images are drawn, so a disabled button still
  // shows its glyph.
  if (!List && !Enabled()) List = FImages;
  // With no list or a negative index the inherited drawing takes over. ResetVisibleControls relies
  // on this: it clears both lists when a named picture is to be shown.
  if (List && FImageIndex >= 0) {
    DrawClipped(List, nullptr, Canvas(), PaintRect, FImageIndex, PressOffset.X, PressOffset.Y, taCenter, PaintRect,
                Round(ForegroundScaleFactor()), true);
    return;
  }
  TCustomSpeedButtonVx::PaintForeground(PaintRect, PressOffset);
}

void TNavButtonVx::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Invalidate();
}

// ---------------------------------------------------------------------------
// Navigator data link
// ---------------------------------------------------------------------------

TNavDataLinkVx::TNavDataLinkVx(TDBGridVxNavigatorPanel* ANavigator) : FNavigator(ANavigator) {}

// The navigator owns the link and not the other way round, so the pointer is only let go.
TNavDataLinkVx::~TNavDataLinkVx() { FNavigator = nullptr; }

void TNavDataLinkVx::EditingChanged() {
  if (FNavigator) FNavigator->EditingChanged();
}

void TNavDataLinkVx::DataSetChanged() {
  if (FNavigator) FNavigator->DataChanged();
}

void TNavDataLinkVx::ActiveChanged() {
  if (FNavigator) FNavigator->ActiveChanged();
}

// ---------------------------------------------------------------------------
// Navigator panel
// ---------------------------------------------------------------------------

namespace {

// Texts are fetched from the language object at each call and not kept here. InitHints holds the
// copies, so a new text shows up only once that runs again.
String DefaultNavHint(TNavigateBtnVx B) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  switch (B) {
    case nbFirstVx: return L->FirstRecordVx();
    case nbPriorVx: return L->PriorRecordVx();
    case nbNextVx: return L->NextRecordVx();
    case nbLastVx: return L->LastRecordVx();
    case nbInsertVx: return L->InsertRecordVx();
    case nbDeleteVx: return L->DeleteRecordVx();
    case nbEditVx: return L->EditRecordVx();
    case nbPostVx: return L->PostEditVx();
    case nbCancelVx: return L->CancelEditVx();
    case nbRefreshVx: return L->RefreshRecordVx();
  }
  return String();
}

// The order must follow the enum values from zero. InitHints adds the default hints in this order
// and then reads them back with the button value as the index, so a swapped pair would exchange
// hints.
constexpr TNavigateBtnVx AllNavButtons[] = {nbFirstVx,  nbPriorVx, nbNextVx, nbLastVx,   nbInsertVx,
                                            nbDeleteVx, nbEditVx,  nbPostVx, nbCancelVx, nbRefreshVx};

}  // namespace

// The order of the last steps matters: the hint lists must exist before InitHints fills them, and
// InitItems must have made the buttons before InitHints and ActiveChanged touch them.
TDBGridVxNavigatorPanel::TDBGridVxNavigatorPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  TControlStyle S = ControlStyle();
  S.Exclude(csAcceptsControls);
  S.Exclude(csSetCaption);
  S.Exclude(csGestures);
  // Paint fills the whole client area, so the background behind the panel need not be drawn first.
  S.Include(csOpaque);
  S.Include(csNoDesignVisible);
  SetControlStyle(S);
  FDataLink = std::make_unique<TNavDataLinkVx>(this);
  FDefHints = std::make_unique<TStringList>();
  FHints = std::make_unique<TStringList>();
  // Any edit of the custom hints, including one made straight on the list that Hints returns, is
  // carried to the buttons by this handler.
  FHints->SetOnChange([this](TObject*) { InitHints(); });
  InitItems();
  InitHints();
  // Unbound: nothing to act on yet.
  ActiveChanged();
}

TDBGridVxNavigatorPanel::~TDBGridVxNavigatorPanel() {
  // The link goes first: its last notices must not reach half-gone items.
  FDataLink.reset();
}

// The panel is both owner and parent, so items are freed with it. They start with no size, and
// SetSize gives them their place.
TNavButtonVx* TDBGridVxNavigatorPanel::MakeItem() {
  auto* B = new TNavButtonVx(this);
  B->SetFlat(FFlat);
  B->SetParent(this);
  B->SetBounds(0, 0, 0, 0);
  return B;
}

// Besides the ten buttons, the info boxes and the dividers are button objects too, with their own
// paint handlers. That lets SetSize place all of them through one routine.
void TDBGridVxNavigatorPanel::InitItems() {
  FRecordsInfoPanel = MakeItem();
  FRecordsInfoPanel->SetOnPaint([this](TObject* Sender) { PaintRecordsInfo(Sender); });
  FNavButtonsDivider = MakeItem();
  FNavButtonsDivider->SetOnPaint([this](TObject* Sender) { PaintDivider(Sender); });
  for (TNavigateBtnVx B : AllNavButtons) {
    TNavButtonVx* Btn = MakeItem();
    Btn->SetIndex(B);
    Btn->SetVisible(FVisibleButtons.Contains(B));
    // Gives starting positions from 31 for the first button to 121 for refresh. SetSize replaces
    // them with the real layout.
    Btn->SetLeft(31 + 10 * static_cast<Integer>(B));
    // The button is captured by value because the loop variable is gone when the click comes; the
    // index is read from the button at that moment.
    Btn->SetOnClick([this, Btn](TObject*) { NavBtnClick(Btn->Index()); });
    Btn->SetOnMouseDown([this, Btn](TObject*, TMouseButton, TShiftState, Integer, Integer) { BtnMouseDown(Btn); });
    // Prior and next repeat while held.
    if (B == nbPriorVx || B == nbNextVx) Btn->SetAutoRepeat(true);
    FNavButtons[B] = Btn;
  }
  FFindEditDivider = MakeItem();
  FSelectionInfoDivider = MakeItem();
  FSelectionInfoPanel = MakeItem();
  for (TNavButtonVx* D : {FFindEditDivider, FSelectionInfoDivider})
    D->SetOnPaint([this](TObject* Sender) { PaintDivider(Sender); });
  FSelectionInfoPanel->SetOnPaint([this](TObject* Sender) { PaintRecordsInfo(Sender); });
  FSelectionInfoPanel->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                           Integer Y) { SelectionInfoPanelMouseUp(Sender, Button, Shift, X, Y); });
  // These three stay hidden until there is something to separate or show: ResetVisibleControls
  // decides about the search divider, GridSelectionChanged about the other two.
  FFindEditDivider->SetVisible(false);
  FSelectionInfoDivider->SetVisible(false);
  FSelectionInfoPanel->SetVisible(false);
}

// Defaults are written to all buttons first and non-empty custom hints laid over them by position.
// With custom lines "" and "Back", the first button keeps its default and the prior button gets
// "Back". Clearing a custom line therefore restores the default.
void TDBGridVxNavigatorPanel::InitHints() {
  FDefHints->BeginUpdate();
  FDefHints->Clear();
  for (TNavigateBtnVx B : AllNavButtons) FDefHints->Add(DefaultNavHint(B));
  FDefHints->EndUpdate();
  for (TNavigateBtnVx B : AllNavButtons) FNavButtons[B]->SetHint(FDefHints->Strings(B));
  // Lines beyond the refresh button's index have no button and are ignored.
  for (Integer I = 0; I < FHints->Count() && I <= nbRefreshVx; ++I)
    if (!FHints->Strings(I).empty()) FNavButtons[I]->SetHint(FHints->Strings(I));
}

// In the designer an empty custom list shows the defaults as a starting point for editing. During
// reading and writing the real list is returned, so the defaults are neither overwritten nor
// stored as if they were custom.
TStrings* TDBGridVxNavigatorPanel::Hints() {
  const TComponentState S = ComponentState();
  if (S.Contains(csDesigning) && !S.Contains(csReading) && !S.Contains(csWriting) && FHints->Count() == 0)
    return FDefHints.get();
  return FHints.get();
}

void TDBGridVxNavigatorPanel::SetHints(TStrings* Value) {
  // Text equal to the defaults is kept as an empty list. The buttons then go on following the
  // default texts instead of a frozen copy of them.
  if (Value && Value->Text() == FDefHints->Text())
    FHints->Clear();
  else if (Value)
    FHints->Assign(Value);
  else
    FHints->Clear();
}

// The focused button is recorded before SetFocus, because DoEnter repaints whichever button
// FFocusedButton names. If the panel already has the focus no enter notice comes, so the old and
// the new button are repainted here to move the focus frame.
void TDBGridVxNavigatorPanel::BtnMouseDown(TNavButtonVx* Button) {
  if (TCustomDBGridVx* G = Grid()) G->AcquireFocus();
  const TNavigateBtnVx Old = FFocusedButton;
  FFocusedButton = Button->Index();
  if (TabStop() && !Focused() && CanFocus()) {
    SetFocus();
  } else if (Focused() && Old != FFocusedButton) {
    FNavButtons[Old]->Invalidate();
    FNavButtons[FFocusedButton]->Invalidate();
  }
}

// Raises W and H to at least ten pixels for each visible button and ten in height; it never lowers
// H. While loading, both values are left as they came.
void TDBGridVxNavigatorPanel::CalcMinSize(Integer& W, Integer& H) {
  if (ComponentState().Contains(csLoading)) return;
  Integer Count = 0;
  for (TNavButtonVx* B : FNavButtons)
    if (B->Visible()) ++Count;
  // Counting at least one keeps the division below valid when no button is visible.
  Count = std::max(Count, 1);
  W = std::max(W, Count * 10);
  H = std::max(H, 10);
  // An unaligned panel is cut to a whole multiple of the count, so three buttons with W = 35 give
  // 35 / 3 * 3 = 33.
  if (Align() == alNone) W = W / Count * Count;
}

// The grid is found as the owner of the parent, not as the parent itself. A navigator without a
// parent, or on a parent that no grid owns, gets null, and callers must allow for that.
TCustomDBGridVx* TDBGridVxNavigatorPanel::Grid() const {
  TWinControl* P = Parent();
  return P ? dynamic_cast<TCustomDBGridVx*>(P->Owner()) : nullptr;
}

void TDBGridVxNavigatorPanel::SetVisibleButtons(TNavButtonSetVx Value) {
  if (FVisibleButtons == Value) return;
  FVisibleButtons = Value;
  ResetVisibleControls();
}

void TDBGridVxNavigatorPanel::SetVisibleItems(TGridSBItemsVx Value) {
  if (FVisibleItems == Value) return;
  FVisibleItems = Value;
  ResetVisibleControls();
  if (TCustomDBGridVx* G = Grid()) G->Invalidate();
}

void TDBGridVxNavigatorPanel::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  for (TNavButtonVx* B : FNavButtons) B->SetFlat(Value);
}

void TDBGridVxNavigatorPanel::SetBorderColor(TColor Value) {
  if (FBorderColor == Value) return;
  FBorderColor = Value;
  if (HandleAllocated()) Invalidate();
}

// The lists belong to the unit's resources, which may go first: their
// free notification clears them here and in the buttons.
void TDBGridVxNavigatorPanel::SetImages(TCustomImageList* Value) {
  // Both properties may hold the same list. The notification is given up only if the other
  // property does not still need it; otherwise freeing the list would leave a dangling pointer
  // there.
  if (FImages && FImages != FDisabledImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  ResetVisibleControls();
}

void TDBGridVxNavigatorPanel::SetDisabledImages(TCustomImageList* Value) {
  if (FDisabledImages && FDisabledImages != FImages) FDisabledImages->RemoveFreeNotification(this);
  FDisabledImages = Value;
  if (Value) Value->FreeNotification(this);
  ResetVisibleControls();
}

TDataSource* TDBGridVxNavigatorPanel::DataSource() const { return FDataLink->DataSource(); }

void TDBGridVxNavigatorPanel::SetDataSource(TDataSource* Value) {
  if (Value == FDataLink->DataSource()) return;
  // The request on the old source is withdrawn before the link changes, since afterwards the link
  // no longer knows that source.
  if (TDataSource* Old = FDataLink->DataSource()) Old->RemoveFreeNotification(this);
  FDataLink->SetDataSource(Value);
  // While loading, the button states are left alone; Loaded brings them up to date at the end.
  if (!ComponentState().Contains(csLoading)) ActiveChanged();
  if (Value) Value->FreeNotification(this);
}

void TDBGridVxNavigatorPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // FDataLink is tested first because it is empty before the constructor has made it and after the
  // destructor has reset it. Going through SetDataSource also refreshes the buttons.
  if (FDataLink && AComponent == FDataLink->DataSource()) SetDataSource(nullptr);
  if (AComponent == FSearchPanelControl) FSearchPanelControl = nullptr;
  if (AComponent == FImages || AComponent == FDisabledImages) {
    if (AComponent == FImages) FImages = nullptr;
    if (AComponent == FDisabledImages) FDisabledImages = nullptr;
    // Each button holds its own copies of the list pointers, so clearing the panel's fields alone
    // would leave the buttons drawing from a freed list.
    for (TNavButtonVx* B : FNavButtons) {
      if (B->Images() == AComponent) B->SetImages(nullptr);
      if (B->DisabledImages() == AComponent) B->SetDisabledImages(nullptr);
    }
  }
}

// The panel hosts the control but does not own it. The old one is only taken off the panel and is
// not freed, so its owner still has to do that.
void TDBGridVxNavigatorPanel::SetSearchPanelControl(TWinControl* Value) {
  if (Value == FSearchPanelControl) return;
  if (FSearchPanelControl) {
    FSearchPanelControl->RemoveFreeNotification(this);
    FSearchPanelControl->SetParent(nullptr);
  }
  FSearchPanelControl = Value;
  if (Value) {
    Value->FreeNotification(this);
    Value->SetParent(this);
  }
  ResetVisibleControls();
}

// The common end of changes to items, buttons, images or the search control: it sets visibility
// and pictures, then measures, lays out and tells the parent. Both the button's own flag and
// gsbiNavigator must be set for a button to show.
void TDBGridVxNavigatorPanel::ResetVisibleControls() {
  const bool Info = FVisibleItems.Contains(gsbiRecordsInfoVx);
  const bool Nav = FVisibleItems.Contains(gsbiNavigator);
  FRecordsInfoPanel->SetVisible(Info);
  bool AnyButton = false;
  for (TNavigateBtnVx B : AllNavButtons) {
    TNavButtonVx* Btn = FNavButtons[B];
    const bool Show = FVisibleButtons.Contains(B) && Nav;
    Btn->SetVisible(Show);
    AnyButton = AnyButton || Show;
    // A named picture wins; the lists stand in where it is missing.
    TResourceImageItemVx* Named = VexorImageResources()->Items(B);
    const bool HasNamed = Named && !Named->StdImages().empty();
    Btn->SetResourceImageItem(HasNamed ? Named : nullptr);
    Btn->SetImages(HasNamed ? nullptr : FImages);
    Btn->SetDisabledImages(HasNamed ? nullptr : FDisabledImages);
    Btn->SetImageIndex(static_cast<Integer>(B));
  }
  // A divider appears only when there is something on both sides of it.
  FNavButtonsDivider->SetVisible(Info && AnyButton);
  FFindEditDivider->SetVisible(FSearchPanelControl && (Info || AnyButton));
  // Comes before SetSize, because it fixes the width of the info box and whether the selection box
  // is shown, and the layout reads both.
  GridSelectionChanged();
  Integer W = Width(), H = Height();
  SetSize(W, H);
  if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) P->Resize();
  Invalidate();
}

// Lays the items out in a row, each as high as H and the buttons square, and returns the used
// width in W; the W passed in is not read. With H = 16, a 40 pixel info box and four buttons, no
// dividers or other items, W becomes 40 + 4 * 16 = 104.
void TDBGridVxNavigatorPanel::SetSize(Integer& W, Integer& H) {
  // Placing the items can lead back here through resize handling, so the flag stops nested runs.
  // The last button is tested because a resize may arrive before InitItems has created the set.
  if (FInSetSize || ComponentState().Contains(csLoading) || !FNavButtons[nbRefreshVx]) return;
  FInSetSize = true;
  FButtonWidth = H;
  const bool RTL = UseRightToLeftAlignment();
  // X is the running edge. It starts at the left and grows, or in right-to-left mode starts at the
  // client width and shrinks, which is why the step comes before placing in one mode and after it
  // in the other.
  Integer X = RTL ? ClientWidth() : 0;
  const auto Place = [&](TNavButtonVx* Item, Integer ItemWidth) {
    if (RTL) X -= ItemWidth;
    Item->SetBounds(X, 0, ItemWidth, H);
    if (!RTL) X += ItemWidth;
  };
  const auto PlaceOrHide = [&](TNavButtonVx* Item, Integer ItemWidth) {
    if (Item->Visible())
      Place(Item, ItemWidth);
    else
      Item->SetBounds(0, 0, 0, 0);
  };
  PlaceOrHide(FRecordsInfoPanel, FRecordsInfoPanel->Width());
  PlaceOrHide(FNavButtonsDivider, DividerWidth());
  // The move buttons read first to last from left to right either way.
  const TNavigateBtnVx MovesLTR[] = {nbFirstVx, nbPriorVx, nbNextVx, nbLastVx};
  // Right-to-left placing goes from the right edge inwards, so the last button has to be placed
  // first to end up rightmost of the four.
  const TNavigateBtnVx MovesRTL[] = {nbLastVx, nbNextVx, nbPriorVx, nbFirstVx};
  const auto PlaceButton = [&](TNavigateBtnVx B) {
    TNavButtonVx* Btn = FNavButtons[B];
    if (Btn->Visible())
      Place(Btn, FButtonWidth);
    else
      Btn->SetBounds(Width() + 1, 0, FButtonWidth, H);
  };
  for (TNavigateBtnVx B : RTL ? MovesRTL : MovesLTR) PlaceButton(B);
  for (TNavigateBtnVx B : {nbInsertVx, nbDeleteVx, nbEditVx, nbPostVx, nbCancelVx, nbRefreshVx}) PlaceButton(B);
  PlaceOrHide(FFindEditDivider, DividerWidth());
  if (FSearchPanelControl) {
    if (FSearchPanelControl->Visible()) {
      const Integer SW = SearchPanelWidthForHeight(H);
      if (RTL) X -= SW;
      FSearchPanelControl->SetBounds(X, 0, SW, H);
      if (!RTL) X += SW;
    } else {
      FSearchPanelControl->SetBounds(0, 0, 0, 0);
    }
  }
  PlaceOrHide(FSelectionInfoDivider, FSelectionInfoDivider->Width());
  // The selection box follows the visibility of its divider; GridSelectionChanged switches the two
  // together.
  if (FSelectionInfoDivider->Visible())
    Place(FSelectionInfoPanel, FSelectionInfoPanel->Width());
  else
    FSelectionInfoPanel->SetBounds(0, 0, 0, 0);
  W = RTL ? ClientWidth() - X : X;
  FInSetSize = false;
}

// Adds up the same kinds of items that SetSize places, with a button counted as wide as the client
// height, so ten visible buttons at height 16 count 160. The last term adds the non-client frame.
// Without a window there is no client height to go by, and the result is 0.
Integer TDBGridVxNavigatorPanel::OptimalWidth() {
  if (!HandleAllocated()) return 0;
  const Integer H = ClientHeight();
  Integer W = 0;
  if (FRecordsInfoPanel->Visible()) W += FRecordsInfoPanel->Width();
  if (FNavButtonsDivider->Visible()) W += DividerWidth();
  for (TNavButtonVx* B : FNavButtons)
    if (B->Visible()) W += H;
  if (FSelectionInfoPanel->Visible()) W += FSelectionInfoDivider->Width() + FSelectionInfoPanel->Width();
  if (FFindEditDivider->Visible()) W += DividerWidth();
  if (FSearchPanelControl && FSearchPanelControl->Visible()) W += SearchPanelWidthForHeight(H);
  return W + (Width() - ClientWidth());
}

// The parent limits how much of the strip the navigator may take. When the limit is smaller than
// the best width, items at the end of the row are cut off.
void TDBGridVxNavigatorPanel::ResetWidth() {
  Integer W = OptimalWidth();
  if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) W = std::min(W, P->MaxSizeForExtraPanel());
  SetWidth(std::max(0, W));
}

// Without a grid there is no option to read, so the answer is no and the record is deleted without
// a question.
bool TDBGridVxNavigatorPanel::CheckConfirmDelete() {
  TCustomDBGridVx* G = Grid();
  return G && G->Options().Contains(dgConfirmDelete);
}

// Derives each button's state from the dataset, the grid's permissions and the kind of the current
// row. DS is null when the link is inactive, and E then keeps the later tests from touching it.
void TDBGridVxNavigatorPanel::DataChanged() {
  if (ComponentState().Contains(csDestroying)) return;
  TDataSet* DS = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  const bool E = Enabled() && DS;
  const bool Up = E && !DS->Bof();
  const bool Down = E && !DS->Eof();
  TCustomDBGridVx* G = Grid();
  const bool CanModify = E && DS->CanModify() && !(G && G->ReadOnly());
  const bool Editing = E && (DS->State() == dsEdit || DS->State() == dsInsert);
  // Without a grid nothing restricts the operations, so only the dataset itself decides.
  const TDBGridVxAllowedOperations Ops =
      G ? G->AllowedOperations()
        : TDBGridVxAllowedOperations{alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx};
  FNavButtons[nbFirstVx]->SetEnabled(Up);
  FNavButtons[nbPriorVx]->SetEnabled(Up);
  FNavButtons[nbNextVx]->SetEnabled(Down);
  FNavButtons[nbLastVx]->SetEnabled(Down);
  // A group row is no record to delete, edit or insert at.
  TGroupDataTreeNodeVx* Node = G && G->DataGrouping() && G->DataGrouping()->IsGroupingWorks()
                                   ? G->CurGroupDataNode()
                                   : nullptr;
  const bool NotGroup = !Node || Node->NodeType() == dntDataSetRecordVx;
  // Bof and Eof both true means there is no record at all, hence nothing to delete.
  FNavButtons[nbDeleteVx]->SetEnabled(CanModify && Ops.Contains(alopDeleteVx) && !(DS->Bof() && DS->Eof()) &&
                                      NotGroup);
  bool EditOn = CanModify && !Editing && Ops.Contains(alopUpdateVx) && NotGroup;
  // Appending is enough to enable the insert button, because NavBtnClick falls back to an append
  // when inserting is not allowed.
  const bool InsertOn = CanModify && (Ops.Contains(alopInsertVx) || Ops.Contains(alopAppendVx)) && NotGroup;
  // Edit on an empty dataset starts a new record, so it is offered there only when inserting is
  // allowed too.
  if (!InsertOn && DS && DS->IsEmpty()) EditOn = false;
  FNavButtons[nbEditVx]->SetEnabled(EditOn);
  FNavButtons[nbInsertVx]->SetEnabled(InsertOn);
  FNavButtons[nbPostVx]->SetEnabled(CanModify && Editing);
  FNavButtons[nbCancelVx]->SetEnabled(CanModify && Editing);
  // Refresh does not depend on the dataset's position or on permissions; ActiveChanged is the
  // place that turns it off.
  FNavButtons[nbRefreshVx]->SetEnabled(true);
  GridSelectionChanged();
}

// A disabled panel or an inactive link switches all buttons off, refresh included. In other cases
// DataChanged works out each state.
void TDBGridVxNavigatorPanel::ActiveChanged() {
  if (Enabled() && FDataLink->Active()) {
    DataChanged();
    return;
  }
  for (TNavButtonVx* B : FNavButtons) B->SetEnabled(false);
}

// With 120 records and 3 selected rows the text is "120 (3)"; without selected rows it is just
// "120". An empty result means that no active dataset is at hand, and the box then gets width 0.
String TDBGridVxNavigatorPanel::RecordsInfoText() {
  TCustomDBGridVx* G = Grid();
  TDataSet* DS = G && G->DataLink()->Active() ? G->DataSet() : nullptr;
  if (!DS || !DS->Active()) return String();
  // The footer-sum list counts the records (a view's rows, say).
  String Text = IntToStr(G->SumList() ? G->SumList()->RecordCount() : DS->RecordCount());
  const Integer Selected = G->SelectedRows()->Count();
  if (Selected > 0) Text += " (" + IntToStr(Selected) + ")";
  return Text;
}

Integer TDBGridVxNavigatorPanel::CalcWidthForRecordsInfoPanel() {
  TCustomDBGridVx* G = Grid();
  const String Text = RecordsInfoText();
  if (!G || Text.empty()) return 0;
  // Measured off screen in the grid's font, one point smaller.
  TBitmap Measure;
  // The font is copied to a scratch bitmap, so making it smaller does not touch the grid's own
  // font, and no window is needed for measuring.
  Measure.Canvas()->Font()->Assign(G->Font());
  Measure.Canvas()->Font()->SetSize(G->Font()->Size() - 1);
  Integer W = Measure.Canvas()->TextWidth(" " + Text + " ");
  // When the grid shows its indicator column the box is at least as wide as that column.
  if (G->Options().Contains(dgIndicator)) W = std::max(W, G->ColWidths(0));
  return W;
}

// Serves both info boxes and tells them apart by Sender. The selection text is the one stored by
// GridSelectionChanged, while the record count is worked out afresh at each paint.
void TDBGridVxNavigatorPanel::PaintRecordsInfo(TObject* Sender) {
  auto* Item = static_cast<TNavButtonVx*>(Sender);
  TCustomDBGridVx* G = Grid();
  if (!G || !G->DataLink()->Active()) return;
  TCanvas* C = Item->Canvas();
  C->Font()->SetName(G->Font()->Name());
  C->Font()->SetSize(Font()->Size() - 1);
  C->Font()->SetColor(G->Font()->Color());
  C->Brush()->SetStyle(bsClear);
  WriteTextVx(C, TRect(0, 0, Item->Width(), Item->Height()), false, 0, 0,
              Sender == FSelectionInfoPanel ? FSelectionInfoPanelText : RecordsInfoText(), taCenter, tlCenter, false,
              false, 1, 1, UseRightToLeftReading(), true);
}

// Draws one line along the left edge; the rest of the divider's width is empty space.
void TDBGridVxNavigatorPanel::PaintDivider(TObject* Sender) {
  auto* Item = static_cast<TNavButtonVx*>(Sender);
  TCanvas* C = Item->Canvas();
  C->Pen()->SetColor(FBorderColor == clDefault ? clBtnShadow : FBorderColor);
  C->MoveTo(0, 0);
  C->LineTo(0, Item->Height());
}

// Measures both info boxes again after a change of data or selection. Measuring is skipped without
// a window handle, and CMVisibleChanged repeats the call when the panel is shown.
void TDBGridVxNavigatorPanel::GridSelectionChanged() {
  if (FRecordsInfoPanel->Visible() && HandleAllocated()) {
    const Integer W = CalcWidthForRecordsInfoPanel();
    const bool Changed = W != FRecordsInfoPanel->Width();
    FRecordsInfoPanel->SetWidth(W);
    FRecordsInfoPanel->Invalidate();
    // The bar beside the navigator has to move only when the width really changed; otherwise a
    // repaint of the box will do.
    if (Changed)
      if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) P->Resize();
  }
  if (FVisibleItems.Contains(gsbiSelAggregationInfoVx) && HandleAllocated()) {
    // The text must be stored before the width is computed, since CalcWidthSelectionInfoPanel
    // measures this field.
    FSelectionInfoPanelText = GetSelectionInfoPanelText();
    const bool Show = !FSelectionInfoPanelText.empty();
    FSelectionInfoDivider->SetVisible(Show);
    FSelectionInfoDivider->SetWidth(Show ? DividerWidth() : 0);
    FSelectionInfoPanel->SetVisible(Show);
    FSelectionInfoPanel->SetWidth(CalcWidthSelectionInfoPanel());
    FSelectionInfoPanel->Invalidate();
    ResetWidth();
    return;
  }
  FSelectionInfoDivider->SetVisible(false);
  FSelectionInfoPanel->SetVisible(false);
  FSelectionInfoPanel->Invalidate();
}

Integer TDBGridVxNavigatorPanel::CalcWidthSelectionInfoPanel() {
  TCustomDBGridVx* G = Grid();
  if (!G || !G->DataLink()->Active() || FSelectionInfoPanelText.empty()) return 0;
  TBitmap Measure;
  Measure.Canvas()->Font()->Assign(G->Font());
  Integer W = Measure.Canvas()->TextWidth(" " + FSelectionInfoPanelText + " ");
  if (G->Options().Contains(dgIndicator)) W = std::max(W, G->ColWidths(0));
  return W;
}

// Builds the line of aggregates and, alongside it, the horizontal pixel range of each value for
// the mouse-up handler. With captions Sum and Cnt and values 12 and 3 the text reads " Sum: 12
// Cnt: 3 ". Old ranges are dropped first, so an early return leaves none behind.
String TDBGridVxNavigatorPanel::GetSelectionInfoPanelText() {
  FSelectionInfoPanelData.clear();
  String Result;
  TCustomDBGridVx* G = Grid();
  if (!G || !G->MemTable() || G->Selection()->SelectionType() == gstNon) return Result;
  std::array<Variant, 5> Values;
  GetGridAggrInfo(Values);
  TCanvas* C = FRecordsInfoPanel->Canvas();
  C->Font()->Assign(G->Font());
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const String Captions[5] = {L->GridSelectionInfo_Sum(), L->GridSelectionInfo_Cnt(), L->GridSelectionInfo_Evg(),
                              L->GridSelectionInfo_Min(), L->GridSelectionInfo_Max()};
  for (Integer I = 0; I < 5; ++I) {
    // Aggregates without a value are left out. The count starts at 0 instead of null, so a
    // selection of text cells still shows it while the other four are missing.
    if (VarIsNull(Values[I])) continue;
    if (!Result.empty()) Result += "   ";
    TSelectionInfoPanelDataItemVx Item;
    Result += " " + Captions[I] + ": ";
    // Measured after the caption has been added, so the range from Start to Finish covers the
    // value alone.
    Item.Start = C->TextWidth(Result);
    Item.Text = VarToStr(Values[I]);
    Result += Item.Text;
    Item.Finish = C->TextWidth(Result);
    FSelectionInfoPanelData.push_back(Item);
  }
  if (!Result.empty()) Result += " ";
  return Result;
}

// The slots are sum, count, average, minimum and maximum, in the order of the captions in
// GetSelectionInfoPanelText. Cells holding 3, "abc", "", null and 5 give sum 8, count 3, average
// 4, minimum 3 and maximum 5.
void TDBGridVxNavigatorPanel::GetGridAggrInfo(std::array<Variant, 5>& Values) {
  Values = {Null(), Variant(0), Null(), Null(), Null()};
  TCustomDBGridVx* G = Grid();
  IMemTableVx* MT = G ? G->MemTable() : nullptr;
  if (!MT) return;
  TDBGridVxSelection* Sel = G->Selection();
  TDBGridColumnsVx* All = G->Columns();
  std::vector<TColumnVx*> Cols;
  Integer FirstRow = -1, LastRow = -1;
  const bool ByBookmarks = Sel->SelectionType() == gstRecordBookmarks;
  switch (Sel->SelectionType()) {
    case gstRectangle: {
      FirstRow = MT->InstantReadIndexOfBookmark(Sel->Rect()->TopRow());
      LastRow = MT->InstantReadIndexOfBookmark(Sel->Rect()->BottomRow());
      // The column range is limited to existing columns, and hidden ones inside the rectangle are
      // passed over.
      for (Integer I = Sel->Rect()->LeftCol(); I <= Sel->Rect()->RightCol() && I < All->Count(); ++I)
        if (I >= 0 && All->Columns(I)->Visible()) Cols.push_back(All->Columns(I));
      break;
    }
    case gstColumns:
      FirstRow = 0;
      LastRow = MT->InstantReadRowCount() - 1;
      for (Integer I = 0; I < Sel->Columns()->Count(); ++I) Cols.push_back(Sel->Columns()->Columns(I));
      break;
    case gstAll:
    case gstRecordBookmarks: {
      FirstRow = 0;
      // For bookmarks the range counts positions in the selected rows, not rows of the view; the
      // loop below translates each one. With nothing to read LastRow is -1 and the loop does not
      // run.
      LastRow = ByBookmarks ? G->SelectedRows()->Count() - 1 : MT->InstantReadRowCount() - 1;
      TColumnsVxList* Visible = G->VisibleColumns();
      for (Integer I = 0; I < Visible->Count(); ++I) Cols.push_back(Visible->Columns(I));
      break;
    }
    default:
      return;
  }
  // A negative start means the top row's bookmark was not found in the view, so the initial values
  // are returned.
  if (FirstRow < 0) return;
  Integer NumericCount = 0;
  const auto Take = [&](const Variant& V) {
    if (VarIsNull(V) || VarIsEmpty(V)) return;
    if (!(VarIsStr(V) && VarToStr(V).empty())) Values[1] = Variant(Values[1].AsInteger() + 1);
    if (!VarIsNumeric(V) && !VarIsFMTBcd(V)) return;
    // Numbers are turned into BCD before they are added or compared, so decimal fractions add up
    // without binary rounding and mixed numeric types compare as one type.
    const Variant B = VarFMTBcdCreate(VarToBcd(V));
    ++NumericCount;
    Values[0] = VarIsNull(Values[0]) ? B : Values[0] + B;
    if (VarIsNull(Values[3]) || Values[3] > B) Values[3] = B;
    if (VarIsNull(Values[4]) || Values[4] < B) Values[4] = B;
  };
  const Integer ViewRows = MT->InstantReadRowCount();
  for (Integer Row = FirstRow; Row <= LastRow; ++Row) {
    Integer ViewRow = Row;
    if (ByBookmarks) {
      // A selected record outside the view is skipped: reading the record
      // that happens to be current instead would count it twice.
      ViewRow = MT->InstantReadIndexOfBookmark(G->SelectedRows()->Items(Row));
      if (ViewRow < 0) continue;
    } else if (Row >= ViewRows) {
      // The range may reach past the rows the view has now, so reading stops at its end.
      break;
    }
    MT->InstantReadEnter(ViewRow);
    // The guard pairs each enter with a leave, even if reading a field throws halfway through the
    // row.
    TScopeGuard Leave([MT] { MT->InstantReadLeave(); });
    for (TColumnVx* C : Cols) {
      TField* F = C->Field();
      // A column not bound to a field counts as null and so adds to none of the results.
      Take(F ? F->Value() : Null());
    }
  }
  // Divides by the number of numeric cells, not by the count in slot 1, which includes text. In
  // the example above that is 8 / 2 and not 8 / 3.
  if (!VarIsNull(Values[0]) && NumericCount > 0)
    Values[2] = Variant(BcdToDouble(VarToBcd(Values[0])) / NumericCount);
}

// Finds the value under the mouse, both ends of the range included, and offers its text for
// copying. A click on a caption or a gap matches no range and opens nothing.
void TDBGridVxNavigatorPanel::SelectionInfoPanelMouseUp(TObject* Sender, TMouseButton, TShiftState, Integer X,
                                                        Integer Y) {
  for (const TSelectionInfoPanelDataItemVx& Item : FSelectionInfoPanelData) {
    if (Item.Start > X || X > Item.Finish) continue;
    TDBGridVxRes* Res = DBGridVxRes();
    Res->PopupMenu1()->Items()->Items(0)->SetHint(Item.Text);
    const TPoint P = static_cast<TControl*>(Sender)->ClientToScreen(TPoint(X, Y));
    Res->PopupMenu1()->Popup(P.X, P.Y);
    return;
  }
}

// Order of events: the before handler, the grid's chance to process the click, the default action,
// then the click handler. The two handlers are silent in the designer, though the action itself
// still runs there. Without an active dataset only the final click handler is called.
void TDBGridVxNavigatorPanel::NavBtnClick(TNavigateBtnVx Button) {
  const bool Designing = ComponentState().Contains(csDesigning);
  TDataSet* DS = FDataLink->DataSource() && FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  TCustomDBGridVx* Grid = this->Grid();
  bool Processed = false;
  if (DS) {
    if (FBeforeAction && !Designing) FBeforeAction(this, Button);
    if (Grid) Grid->NavigatorPanelButtonClick(Button, Processed);
  }
  if (DS && !Processed) {
    switch (Button) {
      case nbFirstVx: DS->First(); break;
      case nbPriorVx: DS->Prior(); break;
      case nbNextVx: DS->Next(); break;
      case nbLastVx: DS->Last(); break;
      case nbInsertVx:
        if (!Grid)
          DS->Insert();
        else if (Grid->AllowedOperations().Contains(alopInsertVx))
          Grid->DataInsert();
        else
          Grid->DataAppend();
        break;
      case nbDeleteVx: {
        // A selection of records (or everything) goes through the grid's
        // delete action; an empty selection would make that a silent no-op,
        // so then, as without a selection, the current record goes.
        TCustomDBGridVx* G = Grid;
        const TDBGridVxSelectionType T = G ? G->Selection()->SelectionType() : gstNon;
        const bool HasSelection =
            T == gstAll || (T == gstRecordBookmarks && G->SelectedRows()->Count() > 0);
        // The delete action is a hook that may not be set; without it the current record is
        // deleted, even when several are selected.
        if (HasSelection && DBGridVx_DoDeleteAction()) {
          DBGridVx_DoDeleteAction()(G, false);
          break;
        }
        if (CheckConfirmDelete() && MessageDlg(SDeleteRecordQuestion, mtConfirmation, mbOKCancel, 0) == mrCancel)
          break;
        DS->Delete();
        break;
      }
      case nbEditVx: DS->Edit(); break;
      case nbPostVx: DS->Post(); break;
      case nbCancelVx: DS->Cancel(); break;
      case nbRefreshVx: DS->Refresh(); break;
    }
  }
  if (FOnNavClick && !Designing) FOnNavClick(this, Button);
}

void TDBGridVxNavigatorPanel::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Looks for the next visible button in the given direction and does not wrap. With only first
  // and refresh visible, one step right goes from one to the other, and another step changes
  // nothing.
  const auto Move = [this](Integer Step) {
    Integer I = static_cast<Integer>(FFocusedButton);
    for (Integer J = I + Step; J >= nbFirstVx && J <= nbRefreshVx; J += Step)
      if (FNavButtons[J]->Visible()) {
        FNavButtons[I]->Invalidate();
        FFocusedButton = static_cast<TNavigateBtnVx>(J);
        FNavButtons[J]->Invalidate();
        return;
      }
  };
  if (Key == VK_SPACE) {
    // A disabled button can hold the focus, so its state is checked before the click is simulated.
    if (FNavButtons[FFocusedButton]->Enabled()) FNavButtons[FFocusedButton]->Click();
  } else if (Key == VK_LEFT) {
    Move(-1);
  } else if (Key == VK_RIGHT) {
    Move(1);
  }
}

void TDBGridVxNavigatorPanel::Resize() {
  TCustomControl::Resize();
  // One pixel is held back from the height, and the buttons become that high and wide. SetSize
  // writes the used width into W, which is dropped here because the panel's own width is set by
  // ResetWidth.
  Integer W = Width() - 1, H = Height() - 1;
  SetSize(W, H);
}

void TDBGridVxNavigatorPanel::Paint() {
  TCanvas* C = Canvas();
  TCustomDBGridVx* G = Grid();
  if (G && G->Flat()) {
    FillGradientVx(C, ClientRect(), G->InternalColor(), G->InternalFixedColor());
  } else {
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
  }
  // Without a frame the client area is the whole window, so the line the
  // non-client paint drew is drawn again over the client paint.
  if (FBorderColor != clDefault && FBorderColor != clNone) {
    const std::array<TPoint, 3> P = BorderLinePoints();
    C->Pen()->SetColor(StyleServices()->GetSystemColor(FBorderColor));
    C->MoveTo(P[0].X, P[0].Y);
    C->LineTo(P[1].X, P[1].Y);
    C->LineTo(P[2].X, P[2].Y);
  }
}

// Corner points of the line along the top and down the right side. A width of 100 gives x from 0
// to 99, and right-to-left mode moves both by one, to 1 and 100. Paint and WMNCPaint share the
// points so that both hit the same pixels.
std::array<TPoint, 3> TDBGridVxNavigatorPanel::BorderLinePoints() const {
  const Integer Shift = UseRightToLeftAlignment() ? 1 : 0;
  const Integer Right = Width() - 1 + Shift;
  return {TPoint(Shift, 0), TPoint(Right, 0), TPoint(Right, Height())};
}

// Draws with the window's own device context after the inherited frame, so the line is not covered
// by it. The default and none colours mean no line.
void TDBGridVxNavigatorPanel::WMNCPaint(TMessage& Message) {
  TCustomControl::WMNCPaint(Message);
  if (!HandleAllocated() || FBorderColor == clDefault || FBorderColor == clNone) return;
  HDC DC = GetWindowDC(Handle());
  if (!DC) return;
  const std::array<TPoint, 3> P = BorderLinePoints();
  HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(StyleServices()->GetSystemColor(FBorderColor)));
  HGDIOBJ Old = SelectObject(DC, Pen);
  MoveToEx(DC, P[0].X, P[0].Y, nullptr);
  LineTo(DC, P[1].X, P[1].Y);
  LineTo(DC, P[2].X, P[2].Y);
  // The old pen has to go back before the new one is deleted, since GDI does not delete an object
  // that is still selected into a device context.
  SelectObject(DC, Old);
  DeleteObject(Pen);
  ReleaseDC(Handle(), DC);
}

// Lays the items out for the proposed size but works on copies, so the size itself is accepted as
// it came.
bool TDBGridVxNavigatorPanel::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  Integer W = NewWidth - 1, H = NewHeight - 1;
  SetSize(W, H);
  return true;
}

void TDBGridVxNavigatorPanel::CreateWnd() {
  TCustomControl::CreateWnd();
  Integer W = Width() - 1, H = Height() - 1;
  SetSize(W, H);
}

// Takes over the grid's font name and character set for the search editor but leaves its size
// alone.
void TDBGridVxNavigatorPanel::CMParentFontChanged(TMessage& Message) {
  TCustomControl::CMParentFontChanged(Message);
  auto* Panel = dynamic_cast<TSearchPanelControlVx*>(FSearchPanelControl);
  TCustomDBGridVx* G = Grid();
  if (!Panel || !G || !Panel->FindEditor()) return;
  TFont* F = Panel->FindEditor()->Font();
  F->SetName(G->Font()->Name());
  F->SetCharset(G->Font()->Charset());
}

void TDBGridVxNavigatorPanel::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  if (!ComponentState().Contains(csLoading)) ActiveChanged();
}

// SetSize does nothing while loading, so the first layout after streaming happens here, once the
// inherited call has ended that state. Hints and button states follow, as SetDataSource and
// CMEnabledChanged put off their refresh until now.
void TDBGridVxNavigatorPanel::Loaded() {
  TCustomControl::Loaded();
  Integer W = Width(), H = Height();
  SetSize(W, H);
  if (W != Width() || H != Height()) SetBounds(Left(), Top(), W, H);
  InitHints();
  ActiveChanged();
}

// Without this answer a dialog would use the arrow keys to move between controls, and KeyDown
// would not see them.
void TDBGridVxNavigatorPanel::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// The focus frame is painted by the button, so the button has to be redrawn when the panel gains
// the focus, and again in DoExit when it loses it.
void TDBGridVxNavigatorPanel::DoEnter() {
  TCustomControl::DoEnter();
  FNavButtons[FFocusedButton]->Invalidate();
}

void TDBGridVxNavigatorPanel::DoExit() {
  TCustomControl::DoExit();
  FNavButtons[FFocusedButton]->Invalidate();
}

void TDBGridVxNavigatorPanel::CMVisibleChanged(TMessage& Message) {
  TCustomControl::CMVisibleChanged(Message);
  // The boxes are measured only while shown.
  if (Visible()) GridSelectionChanged();
  // Runs for hiding as well, so that the scroll bar can take back the space the navigator held.
  if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) P->Resize();
}

// ---------------------------------------------------------------------------
// Scroll-bar panel
// ---------------------------------------------------------------------------

TDBGridVxScrollBarPanelControl::TDBGridVxScrollBarPanelControl(TComponent* AOwner, TScrollBarKind AKind,
                                                               IGridScrollBarPanelOwnerVx* Owner)
    : TGridScrollBarPanelControlVx(AOwner, AKind, Owner) {
  // The navigator is created for both kinds of bar but shown only beside a horizontal one, so
  // other methods can use the pointer without a null test. It is assigned before any of the
  // setters, because several of them can lead to this panel's Resize, which reads it.
  FExtraPanel = new TDBGridVxNavigatorPanel(this);
  FExtraPanel->SetParent(this);
  FExtraPanel->SetVisible(AKind == sbHorizontal);
  FExtraPanel->SetFlat(true);
  FExtraPanel->SetImages(DBGridVxRes()->GetIMList10());
  FExtraPanel->SetDisabledImages(DBGridVxRes()->GetIMList10Disabled());
  FExtraPanel->SetParentColor(true);
  SetDoubleBuffered(true);
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
}

void TDBGridVxScrollBarPanelControl::GridSelectionChanged() {
  if (Kind() == sbHorizontal) FExtraPanel->GridSelectionChanged();
  Resize();
}

void TDBGridVxScrollBarPanelControl::DataSetChanged() { FExtraPanel->DataChanged(); }

void TDBGridVxScrollBarPanelControl::Invalidate() {
  TGridScrollBarPanelControlVx::Invalidate();
  // Child controls are invalidated one by one, so a repaint of the panel includes the bar and the
  // navigator.
  for (Integer I = 0; I < ControlCount(); ++I) Controls(I)->Invalidate();
}

void TDBGridVxScrollBarPanelControl::Resize() {
  // The inherited call must come first. The left-to-right branch shifts the bar from its current
  // place, so it counts on the bar having been laid out anew; otherwise repeated calls would push
  // it further and further.
  TGridScrollBarPanelControlVx::Resize();
  if (!HandleAllocated() || !FExtraPanel->Visible()) return;
  TScrollBar* Bar = ScrollBar();
  if (!UseRightToLeftAlignment()) {
    // The height is set before ResetWidth, because the best width depends on the client height.
    // With a navigator 120 wide, a bar at 0 with width 300 moves to 120 and keeps 180.
    FExtraPanel->SetBounds(0, 0, FExtraPanel->Width(), Height());
    FExtraPanel->ResetWidth();
    const Integer W = FExtraPanel->Width();
    Bar->SetBounds(Bar->Left() + W, Bar->Top(), std::max(0, Bar->Width() - W), Bar->Height());
  } else {
    FExtraPanel->ResetWidth();
    const Integer W = FExtraPanel->Width();
    // The mirrored case: with a client width of 300 and a navigator of 120 the bar takes 0 to 180
    // and the navigator starts at 180. The limit at zero keeps the bar's width from going negative
    // in a narrow panel.
    Bar->SetBounds(0, Bar->Top(), std::max(0, ClientWidth() - W), Bar->Height());
    FExtraPanel->SetBounds(Bar->Width(), 0, W, Height());
  }
}

}  // namespace vx
