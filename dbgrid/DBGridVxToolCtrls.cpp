// The data grid's scroll-bar panel and the navigator beside its
// horizontal bar.

#include "dbgrid/DBGridVxToolCtrls.h"

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/db/DBConsts.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Input.h"

namespace vx {

VX_IMPLEMENT_CLASS(TNavButtonVx)
VX_IMPLEMENT_CLASS(TNavDataLinkVx)
VX_IMPLEMENT_CLASS(TDBGridVxNavigatorPanel)
VX_IMPLEMENT_CLASS(TDBGridVxScrollBarPanelControl)

// ---------------------------------------------------------------------------
// Navigator button
// ---------------------------------------------------------------------------

TNavButtonVx::TNavButtonVx(TComponent* AOwner) : TCustomSpeedButtonVx(AOwner) { SetColor(clMenu); }

void TNavButtonVx::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Invalidate();
}

// ---------------------------------------------------------------------------
// Navigator data link
// ---------------------------------------------------------------------------

TNavDataLinkVx::TNavDataLinkVx(TDBGridVxNavigatorPanel* ANavigator) : FNavigator(ANavigator) {}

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

constexpr TNavigateBtnVx AllNavButtons[] = {nbFirstVx,  nbPriorVx, nbNextVx, nbLastVx,   nbInsertVx,
                                            nbDeleteVx, nbEditVx,  nbPostVx, nbCancelVx, nbRefreshVx};

}  // namespace

TDBGridVxNavigatorPanel::TDBGridVxNavigatorPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  TControlStyle S = ControlStyle();
  S.Exclude(csAcceptsControls);
  S.Exclude(csSetCaption);
  S.Exclude(csGestures);
  S.Include(csOpaque);
  S.Include(csNoDesignVisible);
  SetControlStyle(S);
  FDataLink = std::make_unique<TNavDataLinkVx>(this);
  InitItems();
  // Unbound: nothing to act on yet.
  ActiveChanged();
}

TDBGridVxNavigatorPanel::~TDBGridVxNavigatorPanel() {
  // The link goes first: its last notices must not reach half-gone items.
  FDataLink.reset();
}

TNavButtonVx* TDBGridVxNavigatorPanel::MakeItem() {
  auto* B = new TNavButtonVx(this);
  B->SetFlat(FFlat);
  B->SetParent(this);
  B->SetBounds(0, 0, 0, 0);
  return B;
}

void TDBGridVxNavigatorPanel::InitItems() {
  FRecordsInfoPanel = MakeItem();
  FRecordsInfoPanel->SetOnPaint([this](TObject* Sender) { PaintRecordsInfo(Sender); });
  FNavButtonsDivider = MakeItem();
  FNavButtonsDivider->SetOnPaint([this](TObject* Sender) { PaintDivider(Sender); });
  for (TNavigateBtnVx B : AllNavButtons) {
    TNavButtonVx* Btn = MakeItem();
    Btn->SetIndex(B);
    Btn->SetVisible(FVisibleButtons.Contains(B));
    Btn->SetLeft(31 + 10 * static_cast<Integer>(B));
    Btn->SetHint(DefaultNavHint(B));
    Btn->SetOnClick([this, Btn](TObject*) { NavBtnClick(Btn->Index()); });
    // Prior and next repeat while held.
    if (B == nbPriorVx || B == nbNextVx) Btn->SetAutoRepeat(true);
    FNavButtons[B] = Btn;
  }
  FFindEditDivider = MakeItem();
  FSelectionInfoDivider = MakeItem();
  FSelectionInfoPanel = MakeItem();
  for (TNavButtonVx* D : {FFindEditDivider, FSelectionInfoDivider})
    D->SetOnPaint([this](TObject* Sender) { PaintDivider(Sender); });
  FFindEditDivider->SetVisible(false);
  FSelectionInfoDivider->SetVisible(false);
  FSelectionInfoPanel->SetVisible(false);
}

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

void TDBGridVxNavigatorPanel::SetImages(TCustomImageList* Value) {
  FImages = Value;
  ResetVisibleControls();
}

void TDBGridVxNavigatorPanel::SetDisabledImages(TCustomImageList* Value) {
  FDisabledImages = Value;
  ResetVisibleControls();
}

TDataSource* TDBGridVxNavigatorPanel::DataSource() const { return FDataLink->DataSource(); }

void TDBGridVxNavigatorPanel::SetDataSource(TDataSource* Value) {
  if (Value == FDataLink->DataSource()) return;
  if (TDataSource* Old = FDataLink->DataSource()) Old->RemoveFreeNotification(this);
  FDataLink->SetDataSource(Value);
  if (!ComponentState().Contains(csLoading)) ActiveChanged();
  if (Value) Value->FreeNotification(this);
}

void TDBGridVxNavigatorPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FDataLink && AComponent == FDataLink->DataSource()) SetDataSource(nullptr);
  if (AComponent == FSearchPanelControl) FSearchPanelControl = nullptr;
}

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
    Btn->SetImages(FImages);
    Btn->SetDisabledImages(FDisabledImages);
    Btn->SetImageIndex(static_cast<Integer>(B));
  }
  FNavButtonsDivider->SetVisible(Info && AnyButton);
  FFindEditDivider->SetVisible(FSearchPanelControl && (Info || AnyButton));
  GridSelectionChanged();
  Integer W = Width(), H = Height();
  SetSize(W, H);
  if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) P->Resize();
  Invalidate();
}

void TDBGridVxNavigatorPanel::SetSize(Integer& W, Integer& H) {
  if (FInSetSize || ComponentState().Contains(csLoading) || !FNavButtons[nbRefreshVx]) return;
  FInSetSize = true;
  FButtonWidth = H;
  const bool RTL = UseRightToLeftAlignment();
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
  if (FSelectionInfoDivider->Visible())
    Place(FSelectionInfoPanel, FSelectionInfoPanel->Width());
  else
    FSelectionInfoPanel->SetBounds(0, 0, 0, 0);
  W = RTL ? ClientWidth() - X : X;
  FInSetSize = false;
}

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

void TDBGridVxNavigatorPanel::ResetWidth() {
  Integer W = OptimalWidth();
  if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) W = std::min(W, P->MaxSizeForExtraPanel());
  SetWidth(std::max(0, W));
}

bool TDBGridVxNavigatorPanel::CheckConfirmDelete() {
  TCustomDBGridVx* G = Grid();
  return G && G->Options().Contains(dgConfirmDelete);
}

void TDBGridVxNavigatorPanel::DataChanged() {
  if (ComponentState().Contains(csDestroying)) return;
  TDataSet* DS = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  const bool E = Enabled() && DS;
  const bool Up = E && !DS->Bof();
  const bool Down = E && !DS->Eof();
  TCustomDBGridVx* G = Grid();
  const bool CanModify = E && DS->CanModify() && !(G && G->ReadOnly());
  const bool Editing = E && (DS->State() == dsEdit || DS->State() == dsInsert);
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
  FNavButtons[nbDeleteVx]->SetEnabled(CanModify && Ops.Contains(alopDeleteVx) && !(DS->Bof() && DS->Eof()) &&
                                      NotGroup);
  bool EditOn = CanModify && !Editing && Ops.Contains(alopUpdateVx) && NotGroup;
  const bool InsertOn = CanModify && (Ops.Contains(alopInsertVx) || Ops.Contains(alopAppendVx)) && NotGroup;
  if (!InsertOn && DS && DS->IsEmpty()) EditOn = false;
  FNavButtons[nbEditVx]->SetEnabled(EditOn);
  FNavButtons[nbInsertVx]->SetEnabled(InsertOn);
  FNavButtons[nbPostVx]->SetEnabled(CanModify && Editing);
  FNavButtons[nbCancelVx]->SetEnabled(CanModify && Editing);
  FNavButtons[nbRefreshVx]->SetEnabled(true);
  GridSelectionChanged();
}

void TDBGridVxNavigatorPanel::ActiveChanged() {
  if (Enabled() && FDataLink->Active()) {
    DataChanged();
    return;
  }
  for (TNavButtonVx* B : FNavButtons) B->SetEnabled(false);
}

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
  Measure.Canvas()->Font()->Assign(G->Font());
  Measure.Canvas()->Font()->SetSize(G->Font()->Size() - 1);
  Integer W = Measure.Canvas()->TextWidth(" " + Text + " ");
  if (G->Options().Contains(dgIndicator)) W = std::max(W, G->ColWidths(0));
  return W;
}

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

void TDBGridVxNavigatorPanel::PaintDivider(TObject* Sender) {
  auto* Item = static_cast<TNavButtonVx*>(Sender);
  TCanvas* C = Item->Canvas();
  C->Pen()->SetColor(FBorderColor == clDefault ? clBtnShadow : FBorderColor);
  C->MoveTo(0, 0);
  C->LineTo(0, Item->Height());
}

void TDBGridVxNavigatorPanel::GridSelectionChanged() {
  if (FRecordsInfoPanel->Visible() && HandleAllocated()) {
    const Integer W = CalcWidthForRecordsInfoPanel();
    const bool Changed = W != FRecordsInfoPanel->Width();
    FRecordsInfoPanel->SetWidth(W);
    FRecordsInfoPanel->Invalidate();
    if (Changed)
      if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) P->Resize();
  }
  // The selection summary needs the in-memory table's view: until then
  // its box stays hidden.
  FSelectionInfoDivider->SetVisible(false);
  FSelectionInfoPanel->SetVisible(false);
}

void TDBGridVxNavigatorPanel::NavBtnClick(TNavigateBtnVx Button) {
  const bool Designing = ComponentState().Contains(csDesigning);
  TDataSet* DS = FDataLink->DataSource() && FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (DS) {
    if (FBeforeAction && !Designing) FBeforeAction(this, Button);
    switch (Button) {
      case nbFirstVx: DS->First(); break;
      case nbPriorVx: DS->Prior(); break;
      case nbNextVx: DS->Next(); break;
      case nbLastVx: DS->Last(); break;
      case nbInsertVx: DS->Insert(); break;
      case nbDeleteVx: {
        // A selection of records (or everything) goes through the grid's
        // delete action; an empty selection would make that a silent no-op,
        // so then, as without a selection, the current record goes.
        TCustomDBGridVx* G = Grid();
        const TDBGridVxSelectionType T = G ? G->Selection()->SelectionType() : gstNon;
        const bool HasSelection =
            T == gstAll || (T == gstRecordBookmarks && G->SelectedRows()->Count() > 0);
        if (HasSelection && DBGridVx_DoDeleteAction) {
          DBGridVx_DoDeleteAction(G, false);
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
    if (FNavButtons[FFocusedButton]->Enabled()) FNavButtons[FFocusedButton]->Click();
  } else if (Key == VK_LEFT) {
    Move(-1);
  } else if (Key == VK_RIGHT) {
    Move(1);
  }
}

void TDBGridVxNavigatorPanel::Resize() {
  TCustomControl::Resize();
  Integer W = Width() - 1, H = Height() - 1;
  SetSize(W, H);
}

void TDBGridVxNavigatorPanel::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  if (FBorderColor != clDefault && FBorderColor != clNone) {
    const TRect R = ClientRect();
    C->Pen()->SetColor(FBorderColor);
    C->MoveTo(R.Left, R.Top);
    C->LineTo(R.Right - 1, R.Top);
    C->LineTo(R.Right - 1, R.Bottom);
  }
}

void TDBGridVxNavigatorPanel::CMVisibleChanged(TMessage& Message) {
  TCustomControl::CMVisibleChanged(Message);
  // The boxes are measured only while shown.
  if (Visible()) GridSelectionChanged();
  if (auto* P = dynamic_cast<TDBGridVxScrollBarPanelControl*>(Parent())) P->Resize();
}

// ---------------------------------------------------------------------------
// Scroll-bar panel
// ---------------------------------------------------------------------------

TDBGridVxScrollBarPanelControl::TDBGridVxScrollBarPanelControl(TComponent* AOwner, TScrollBarKind AKind,
                                                               IGridScrollBarPanelOwnerVx* Owner)
    : TGridScrollBarPanelControlVx(AOwner, AKind, Owner) {
  FExtraPanel = new TDBGridVxNavigatorPanel(this);
  FExtraPanel->SetParent(this);
  FExtraPanel->SetVisible(AKind == sbHorizontal);
  FExtraPanel->SetFlat(true);
  FExtraPanel->SetParentColor(true);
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
  for (Integer I = 0; I < ControlCount(); ++I) Controls(I)->Invalidate();
}

void TDBGridVxScrollBarPanelControl::Resize() {
  TGridScrollBarPanelControlVx::Resize();
  if (!HandleAllocated() || !FExtraPanel->Visible()) return;
  TScrollBar* Bar = ScrollBar();
  if (!UseRightToLeftAlignment()) {
    FExtraPanel->SetBounds(0, 0, FExtraPanel->Width(), Height());
    FExtraPanel->ResetWidth();
    const Integer W = FExtraPanel->Width();
    Bar->SetBounds(Bar->Left() + W, Bar->Top(), std::max(0, Bar->Width() - W), Bar->Height());
  } else {
    FExtraPanel->ResetWidth();
    const Integer W = FExtraPanel->Width();
    Bar->SetBounds(0, Bar->Top(), std::max(0, ClientWidth() - W), Bar->Height());
    FExtraPanel->SetBounds(Bar->Width(), 0, W, Height());
  }
}

}  // namespace vx
