// Tree views: the nodes, their list, and the outline control.

#include <algorithm>

#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

// Keeps a tree of text nodes and shows its open branches as a scrolling outline. Nodes hang in
// sibling lists, the roots in the TTreeNodes object and the others in their parent, and rows are
// not stored: they are found by walking from the first node with GetNextVisible. Structural
// changes report to the view through NodeRemoving and NodesChanged, which keep the selection and
// the top node on living nodes. Scroll bars are only marked as out of date when something changes,
// and Paint brings them up to date before drawing. Deletion relies on a node staying linked until
// the view has heard of it.
VX_IMPLEMENT_CLASS(TTreeNode)
VX_IMPLEMENT_CLASS(TTreeNodes)
VX_IMPLEMENT_CLASS(TCustomTreeView)
VX_IMPLEMENT_CLASS(TTreeView)

namespace {
// Counts a node as within itself, which lets the callers test for a node or anything below it in
// one call.
bool IsWithin(const TTreeNode* Node, const TTreeNode* Ancestor) {
  for (const TTreeNode* P = Node; P; P = P->Parent())
    if (P == Ancestor) return true;
  return false;
}

// The first node after Node's subtree in tree order.
TTreeNode* AfterSubtree(const TTreeNode* Node) {
  // Climbs until some ancestor, or the node itself, has a next sibling. For the last child of the
  // last root there is none, and the result is null.
  for (const TTreeNode* N = Node; N; N = N->Parent())
    if (TTreeNode* S = N->GetNextSibling()) return S;
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------
// TTreeNode

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

// The order matters. Children go first, each telling the view in turn; then the view hears of this
// node while it is still linked, because NodeRemoving looks for neighbours through the sibling
// list. Only after that is the node unlinked, and NodesChanged then walks a tree without it.
TTreeNode::~TTreeNode() {
  DeleteChildren();
  if (TCustomTreeView* TV = TreeView()) TV->NodeRemoving(this);
  if (FOwner) {
    auto& Siblings = FOwner->SiblingsOf(FParent);
    Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
    if (TCustomTreeView* TV = TreeView()) TV->NodesChanged();
  }
}

void TTreeNode::Assign(TPersistent* Source) {
  auto* N = dynamic_cast<TTreeNode*>(Source);
  if (!N) {
    TPersistent::Assign(Source);
    return;
  }
  FText = N->FText;
  FData = N->FData;
  FImageIndex = N->FImageIndex;
  // Expansion and selection are not copied; the children are rebuilt below, one new node for each
  // source child, recursively.
  FHasChildren = N->FHasChildren;
  DeleteChildren();
  for (TTreeNode* C : N->FChildren) FOwner->AddChild(this, String())->Assign(C);
  if (TCustomTreeView* TV = TreeView()) TV->Invalidate();
}

TCustomTreeView* TTreeNode::TreeView() const { return FOwner ? FOwner->Owner() : nullptr; }

void TTreeNode::SetText(const String& Value) {
  FText = Value;
  // The cached content width may rest on the old text, so it is dropped as well as the picture.
  if (TCustomTreeView* TV = TreeView()) TV->ScrollBarsChanged(true);
}

TTreeNode* TTreeNode::Item(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(SListIndexError, {Index});
  return FChildren[Index];
}

Integer TTreeNode::Index() const {
  if (!FOwner) return -1;
  const auto& S = FOwner->SiblingsOf(FParent);
  return static_cast<Integer>(std::find(S.begin(), S.end(), this) - S.begin());
}

Integer TTreeNode::Level() const {
  Integer L = 0;
  for (TTreeNode* P = FParent; P; P = P->FParent) ++L;
  return L;
}

Integer TTreeNode::AbsoluteIndex() const {
  Integer I = 0;
  // Counts the nodes before this one in tree order, whether shown or not, so the cost grows with
  // the position.
  for (TTreeNode* N = GetPrev(); N; N = N->GetPrev()) ++I;
  return I;
}

void TTreeNode::SetHasChildren(bool Value) {
  FHasChildren = Value;
  if (TCustomTreeView* TV = TreeView()) TV->Invalidate();
}

void TTreeNode::SetExpanded(bool Value) {
  if (Value) Expand(false);
  else Collapse(false);
}

void TTreeNode::Expand(bool Recurse) {
  TCustomTreeView* TV = TreeView();
  // An open node, or one without children to show, raises no event. CanExpand runs before the
  // children are walked, so a handler can still add them.
  if (!FExpanded && HasChildren() && (!TV || TV->CanExpand(this))) {
    // Set before the view is told, since its row count must already include the children.
    FExpanded = true;
    if (TV) TV->Expand(this);
  }
  if (Recurse)
    for (Integer I = 0; I < Count(); ++I) FChildren[I]->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  TCustomTreeView* TV = TreeView();
  // Children close first, while this node is still open, so a selection deep inside climbs one
  // level at a time. Their events come before the event of this node.
  if (Recurse)
    for (Integer I = 0; I < Count(); ++I) FChildren[I]->Collapse(true);
  if (FExpanded && (!TV || TV->CanCollapse(this))) {
    FExpanded = false;
    if (TV) TV->Collapse(this);
  }
}

bool TTreeNode::Selected() const {
  TCustomTreeView* TV = TreeView();
  return TV && TV->Selected() == this;
}

void TTreeNode::SetSelected(bool Value) {
  TCustomTreeView* TV = TreeView();
  if (!TV) return;
  if (Value) TV->SetSelected(this);
  else if (TV->Selected() == this) TV->SetSelected(nullptr);
}

bool TTreeNode::IsVisible() const {
  for (TTreeNode* P = FParent; P; P = P->FParent)
    if (!P->FExpanded) return false;
  return true;
}

void TTreeNode::MakeVisible() {
  std::vector<TTreeNode*> Chain;
  for (TTreeNode* P = FParent; P; P = P->FParent) Chain.push_back(P);
  // The chain was gathered from the parent upward and is opened from the root down. A handler may
  // refuse one of the steps, which is why visibility is tested again below.
  for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) (*It)->Expand(false);
  TCustomTreeView* TV = TreeView();
  if (!TV || !IsVisible()) return;
  // Scrolls by the least amount that shows the row. With top row 2 and 5 rows in view, row 9 lies
  // below, and 9 - 5 + 1 makes row 5 the new top, so row 9 comes last.
  const Integer Row = TV->RowOf(this), Top = TV->TopRow(), Rows = std::max<Integer>(TV->VisibleCount(), 1);
  if (Row < Top) TV->SetTopItem(this);
  else if (Row >= Top + Rows) TV->SetTopItem(TV->NodeAtRow(Row - Rows + 1));
}

TTreeNode* TTreeNode::GetNextSibling() const {
  if (!FOwner) return nullptr;
  const auto& S = FOwner->SiblingsOf(FParent);
  auto It = std::find(S.begin(), S.end(), this);
  return It == S.end() || It + 1 == S.end() ? nullptr : *(It + 1);
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  if (!FOwner) return nullptr;
  const auto& S = FOwner->SiblingsOf(FParent);
  auto It = std::find(S.begin(), S.end(), this);
  return It == S.end() || It == S.begin() ? nullptr : *(It - 1);
}

TTreeNode* TTreeNode::GetNext() const {
  if (!FChildren.empty()) return FChildren.front();
  return AfterSubtree(this);
}

TTreeNode* TTreeNode::GetPrev() const {
  TTreeNode* P = GetPrevSibling();
  if (!P) return FParent;
  while (!P->FChildren.empty()) P = P->FChildren.back();
  return P;
}

TTreeNode* TTreeNode::GetNextVisible() const {
  // Skips the children of a closed node, but does not check that this node is itself visible;
  // walks stay on shown rows because they start from one.
  if (FExpanded && !FChildren.empty()) return FChildren.front();
  return AfterSubtree(this);
}

// Mirrors GetNextVisible: it goes down into the elder sibling only through open nodes, and a first
// child leads back to its parent.
TTreeNode* TTreeNode::GetPrevVisible() const {
  TTreeNode* P = GetPrevSibling();
  if (!P) return FParent;
  while (P->FExpanded && !P->FChildren.empty()) P = P->FChildren.back();
  return P;
}

TRect TTreeNode::DisplayRect(bool TextOnly) {
  TCustomTreeView* TV = TreeView();
  if (!TV || !IsVisible()) return TRect();
  const Integer H = TV->ItemHeight();
  // Measured from the top row, so a row scrolled off above gets a negative Y. Hidden nodes have no
  // row and return an empty rectangle.
  const Integer Y = (TV->RowOf(this) - TV->TopRow()) * H;
  TRect R(0, Y, TV->ClientWidth(), Y + H);
  if (!TextOnly) return R;
  const TRect Span = TV->TextSpan(this);
  return TRect(Span.Left - TV->FScrollX, Y, Span.Right - TV->FScrollX, Y + H);
}

void TTreeNode::Delete() { delete this; }

void TTreeNode::DeleteChildren() {
  while (!FChildren.empty()) delete FChildren.back();
}

// ---------------------------------------------------------------------------
// TTreeNodes

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : FOwner(AOwner) {}

TTreeNodes::~TTreeNodes() { Clear(); }

TPersistent* TTreeNodes::GetOwner() { return FOwner; }

void TTreeNodes::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TTreeNodes*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // Holds back the view's update until the new nodes are in; the nested pair in Clear only raises
  // and lowers the count.
  BeginUpdate();
  Clear();
  for (TTreeNode* N : S->FRoots) Add(nullptr, String())->Assign(N);
  EndUpdate();
}

Integer TTreeNodes::Count() const {
  Integer C = 0;
  for (TTreeNode* N = GetFirstNode(); N; N = N->GetNext()) ++C;
  return C;
}

TTreeNode* TTreeNodes::Item(Integer Index) const {
  TTreeNode* N = Index < 0 ? nullptr : GetFirstNode();
  // Nodes are numbered in tree order across all levels, so this walks from the first node; a loop
  // over indexes costs far more than following GetNext.
  for (Integer I = 0; N && I < Index; ++I) N = N->GetNext();
  if (!N) throw EListError(SListIndexError, {Index});
  return N;
}

void TTreeNodes::CheckNode(TTreeNode* Node) const {
  if (Node && Node->FOwner != this) throw EInvalidOperation(STreeNodeOfAnotherTree);
}

TTreeNode* TTreeNodes::InsertAt(TTreeNode* Parent, Integer Index, const String& S, void* Ptr) {
  auto* N = new TTreeNode(this);
  N->FParent = Parent;
  N->FText = S;
  N->FData = Ptr;
  auto& Siblings = SiblingsOf(Parent);
  // The index is clamped, so a value past the end appends. FParent is already set, as Index and
  // the sibling searches look in the parent's list.
  Siblings.insert(Siblings.begin() + std::clamp<Integer>(Index, 0, static_cast<Integer>(Siblings.size())), N);
  if (FOwner) FOwner->NodesChanged();
  return N;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
  CheckNode(Sibling);
  TTreeNode* Parent = Sibling ? Sibling->Parent() : nullptr;
  return InsertAt(Parent, static_cast<Integer>(SiblingsOf(Parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr) {
  CheckNode(Sibling);
  return InsertAt(Sibling ? Sibling->Parent() : nullptr, 0, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
  CheckNode(Parent);
  return InsertAt(Parent, static_cast<Integer>(SiblingsOf(Parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr) {
  CheckNode(Parent);
  return InsertAt(Parent, 0, S, Ptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, void* Ptr) {
  CheckNode(Sibling);
  if (!Sibling) return InsertAt(nullptr, static_cast<Integer>(FRoots.size()), S, Ptr);
  // The new node takes the index of Sibling, which moves one place down; a null Sibling appends a
  // root instead.
  return InsertAt(Sibling->Parent(), Sibling->Index(), S, Ptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
  if (!Node) return;
  CheckNode(Node);
  delete Node;
}

void TTreeNodes::Clear() {
  BeginUpdate();
  while (!FRoots.empty()) delete FRoots.back();
  EndUpdate();
}

void TTreeNodes::BeginUpdate() { ++FUpdateCount; }

void TTreeNodes::EndUpdate() {
  // Only the outermost call reaches the view, and a call without a matching BeginUpdate does
  // nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FOwner) FOwner->NodesChanged();
}

// ---------------------------------------------------------------------------
// TCustomTreeView

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
}

TCustomTreeView::~TCustomTreeView() {
  // The nodes call back into the view as they go, so they are cleared while it still exists. The
  // flag makes those calls return early, without events or selection changes.
  FDestroying = true;
  FItems->Clear();
}

void TCustomTreeView::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Shown by SetScrollInfo only while there is something to scroll.
  Params.Style |= WS_VSCROLL | WS_HSCROLL;
  if (FBorderStyle == bsSingle) {
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
  }
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is part of the window styles set in CreateParams, so the window has to be made
  // anew.
  RecreateWnd();
}

void TCustomTreeView::SetIndent(Integer Value) {
  FIndent = std::max<Integer>(Value, 0);
  ScrollBarsChanged(true);
}

void TCustomTreeView::SetShowButtons(bool Value) {
  FShowButtons = Value;
  Invalidate();
}

void TCustomTreeView::SetShowLines(bool Value) {
  FShowLines = Value;
  Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
  FShowRoot = Value;
  ScrollBarsChanged(true);
}

void TCustomTreeView::SetHideSelection(bool Value) {
  FHideSelection = Value;
  Invalidate();
}

Integer TCustomTreeView::ItemHeight() { return std::max<Integer>(FontHeight(Font()) + 2, 16); }

// Counts whole rows only and can be 0 in a very low window, so callers raise it to 1 where they
// need a page. A height of 97 with 16 pixel rows gives 6.
Integer TCustomTreeView::VisibleCount() { return ClientHeight() / ItemHeight(); }

Integer TCustomTreeView::RowOf(TTreeNode* Node) {
  if (!Node || !Node->IsVisible()) return -1;
  Integer Row = 0;
  for (TTreeNode* N = FItems->GetFirstNode(); N; N = N->GetNextVisible(), ++Row)
    if (N == Node) return Row;
  return -1;
}

TTreeNode* TCustomTreeView::NodeAtRow(Integer Row) {
  if (Row < 0) return nullptr;
  TTreeNode* N = FItems->GetFirstNode();
  for (Integer I = 0; N && I < Row; ++I) N = N->GetNextVisible();
  return N;
}

Integer TCustomTreeView::TopRow() { return std::max<Integer>(RowOf(FTopItem), 0); }

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
  // Null is accepted and leads CheckTopItem back to the first node; a node of another tree or one
  // in a closed branch is ignored.
  if (Value && (Value->Owner() != FItems.get() || !Value->IsVisible())) return;
  FTopItem = Value;
  CheckTopItem();
  Invalidate();
}

void TCustomTreeView::CheckTopItem() {
  if (FDestroying) return;
  if (!FTopItem || !FTopItem->IsVisible()) FTopItem = FItems->GetFirstNode();
  // No empty rows at the bottom while there are rows above.
  Integer Total = 0;
  for (TTreeNode* N = FItems->GetFirstNode(); N; N = N->GetNextVisible()) ++Total;
  // The last top row that still fills the window: 20 shown rows with 6 in view give 14, so a top
  // row of 17 is pulled back to 14.
  const Integer MaxTop = std::max<Integer>(Total - std::max<Integer>(VisibleCount(), 1), 0);
  if (TopRow() > MaxTop) FTopItem = NodeAtRow(MaxTop);
  ScrollBarsChanged(false);
}

void TCustomTreeView::ScrollBarsChanged(bool Widths) {
  // -1 means not measured, because 0 is a real width for an empty tree. The cache is dropped even
  // during an update of the bars, while the repaint request below is not made then, which keeps
  // that update from marking itself out of date.
  if (Widths) FContentWidth = -1;
  if (FUpdatingScrollBars) return;
  FScrollBarsDirty = true;
  Invalidate();
}

TRect TCustomTreeView::TextSpan(TTreeNode* Node) {
  const Integer Base = (Node->Level() + (FShowRoot ? 1 : 0)) * FIndent;
  const Integer W = MeasureControlText(Font(), Node->Text(), DT_SINGLELINE | DT_NOPREFIX, 0).cx;
  // Two pixels of padding on each side of the text, which Paint takes off again. The result is in
  // unscrolled coordinates: with FShowRoot, an indent of 19 and a text 50 wide, a level 1 node has
  // a base of 38 and spans 40 to 94.
  return TRect(Base + 2, 0, Base + 2 + W + 4, 0);
}

Integer TCustomTreeView::ContentWidth() {
  if (FContentWidth >= 0) return FContentWidth;
  Integer W = 0;
  // Only shown rows count, so opening or closing a branch must drop the cached width.
  for (TTreeNode* N = FItems->GetFirstNode(); N; N = N->GetNextVisible()) W = std::max(W, TextSpan(N).Right);
  FContentWidth = W;
  return W;
}

Integer TCustomTreeView::ShownRowCount() {
  Integer Rows = 0;
  for (TTreeNode* N = FItems->GetFirstNode(); N; N = N->GetNextVisible()) ++Rows;
  return Rows;
}

void TCustomTreeView::UpdateScrollBars() {
  if (!HandleAllocated() || FDestroying || FUpdatingScrollBars) return;
  // SetScrollInfo can change the client area and so lead back into Resize; the flag makes the
  // nested calls return.
  FUpdatingScrollBars = true;
  FScrollBarsDirty = false;
  // A bar that comes or goes takes room from the other direction: the
  // second pass settles on the client area the first one left.
  for (Integer Pass = 0; Pass < 2; ++Pass) {
    CheckTopItem();
    SCROLLINFO SI;
    SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The maximum is the last row itself, not the count: 20 rows give 19.
    SI.nMax = std::max<Integer>(ShownRowCount() - 1, 0);
    SI.nPage = static_cast<UINT>(std::max<Integer>(VisibleCount(), 1));
    SI.nPos = TopRow();
    SetScrollInfo(Handle(), SB_VERT, &SI, TRUE);
    const Integer Width = ContentWidth(), Page = std::max<Integer>(ClientWidth(), 1);
    // If the content shrank or the window grew, the old offset could lie past the end, so it is
    // brought back before it is given to the bar.
    FScrollX = std::clamp<Integer>(FScrollX, 0, std::max<Integer>(Width - Page, 0));
    SI.nMax = std::max<Integer>(Width - 1, 0);
    SI.nPage = static_cast<UINT>(Page);
    SI.nPos = FScrollX;
    SetScrollInfo(Handle(), SB_HORZ, &SI, TRUE);
  }
  FScrollBarsDirty = false;
  FUpdatingScrollBars = false;
}

void TCustomTreeView::SetScrollX(Integer Value) {
  const Integer Most = std::max<Integer>(ContentWidth() - std::max<Integer>(ClientWidth(), 1), 0);
  Value = std::clamp<Integer>(Value, 0, Most);
  if (Value == FScrollX) return;
  FScrollX = Value;
  if (HandleAllocated()) SetScrollPos(Handle(), SB_HORZ, FScrollX, TRUE);
  Invalidate();
}

void TCustomTreeView::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBars();
}

void TCustomTreeView::Resize() {
  TCustomControl::Resize();
  if (FUpdatingScrollBars) return;
  // A taller window may leave empty rows at the bottom, so the top row is checked again; this also
  // marks the bars for the next Paint.
  CheckTopItem();
}

void TCustomTreeView::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  ScrollBarsChanged(true);
}

namespace {

// Where a scroll message moves the position Pos of Bar; a dragged thumb
// gives its 32-bit place, not the 16 bits of the message.
Integer TreeScrollTarget(HWND Wnd, Integer Bar, WPARAM WParam, Integer Pos, Integer Line, Integer Page,
                         Integer Last) {
  // The result may lie outside the range: from position 2, a page of 6 upward gives -4. WMVScroll
  // and SetScrollX clamp it.
  switch (LOWORD(static_cast<DWORD>(WParam))) {
    case SB_LINEUP: return Pos - Line;
    case SB_LINEDOWN: return Pos + Line;
    case SB_PAGEUP: return Pos - Page;
    case SB_PAGEDOWN: return Pos + Page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO SI;
      SI.fMask = SIF_TRACKPOS;
      return GetScrollInfo(Wnd, Bar, &SI) ? SI.nTrackPos : HIWORD(static_cast<DWORD>(WParam));
    }
    case SB_TOP: return 0;
    case SB_BOTTOM: return Last;
    default: return Pos;
  }
}

}  // namespace

void TCustomTreeView::WMVScroll(TMessage& Message) {
  // A nonzero LParam names a scroll bar control, whose message goes to the inherited handler; the
  // window's own bars send zero.
  if (Message.LParam != 0) {
    TCustomControl::WMVScroll(Message);
    return;
  }
  const Integer Page = std::max<Integer>(VisibleCount(), 1);
  const Integer Last = std::max<Integer>(ShownRowCount() - Page, 0);
  const Integer Row =
      std::clamp<Integer>(TreeScrollTarget(Handle(), SB_VERT, Message.WParam, TopRow(), 1, Page, Last), 0, Last);
  if (Row != TopRow()) SetTopItem(NodeAtRow(Row));
  Message.Result = 0;
}

void TCustomTreeView::WMHScroll(TMessage& Message) {
  if (Message.LParam != 0) {
    TCustomControl::WMHScroll(Message);
    return;
  }
  const Integer Page = std::max<Integer>(ClientWidth(), 1);
  const Integer Last = std::max<Integer>(ContentWidth() - Page, 0);
  // One line sideways is one indent step, and a page is the client width.
  SetScrollX(TreeScrollTarget(Handle(), SB_HORZ, Message.WParam, FScrollX, FIndent, Page, Last));
  Message.Result = 0;
}

TTreeNode* TCustomTreeView::GetNodeAt(Integer X, Integer Y) {
  if (X < 0 || Y < 0 || X >= ClientWidth() || Y >= ClientHeight()) return nullptr;
  // A partly shown bottom row counts too. The whole width of the row belongs to the node, and a
  // point below the last row gives null.
  return NodeAtRow(TopRow() + Y / ItemHeight());
}

bool TCustomTreeView::CanChange(TTreeNode* Node) {
  bool Allow = true;
  if (FOnChanging) FOnChanging(this, Node, Allow);
  return Allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
  if (FOnChange) FOnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
  bool Allow = true;
  if (FOnExpanding) FOnExpanding(this, Node, Allow);
  return Allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
  FContentWidth = -1;
  CheckTopItem();
  Invalidate();
  if (FOnExpanded) FOnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
  bool Allow = true;
  if (FOnCollapsing) FOnCollapsing(this, Node, Allow);
  return Allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
  // A selection hidden inside the collapsed branch moves up to it.
  if (FSelected && FSelected != Node && IsWithin(FSelected, Node)) SetSelected(Node);
  if (FTopItem && FTopItem != Node && IsWithin(FTopItem, Node)) FTopItem = Node;
  FContentWidth = -1;
  CheckTopItem();
  Invalidate();
  if (FOnCollapsed) FOnCollapsed(this, Node);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
  if (FOnDeletion) FOnDeletion(this, Node);
}

void TCustomTreeView::NodeRemoving(TTreeNode* Node) {
  if (FDestroying) return;
  Delete(Node);
  if (FTopItem && IsWithin(FTopItem, Node)) {
    // The row above takes over as the top; if the first node goes, the one after its subtree does.
    TTreeNode* P = Node->GetPrevVisible();
    FTopItem = P ? P : AfterSubtree(Node);
  }
  if (FSelected && IsWithin(FSelected, Node)) {
    // The selection cannot stay on a node that goes: it moves to a neighbour.
    TTreeNode* Next = AfterSubtree(Node);
    // The order of choice is next sibling, previous sibling, parent, and null for the last node of
    // the tree. Children are removed first, so with a selected last child b of p after a, the
    // selection passes from b to a, to p and then to a neighbour of p, with a Change for each
    // step.
    if (Next && Next->Parent() != Node->Parent()) Next = nullptr;
    if (!Next) Next = Node->GetPrevSibling();
    if (!Next) Next = Node->Parent();
    FSelected = Next;
    Change(Next);
  }
}

void TCustomTreeView::NodesChanged() {
  // The width is dropped even inside an update, so that a measurement taken before EndUpdate isn't
  // left over.
  FContentWidth = -1;
  if (FDestroying || FItems->FUpdateCount > 0) return;
  CheckTopItem();
  Invalidate();
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
  if (Value && Value->Owner() != FItems.get()) throw EInvalidOperation(STreeNodeOfAnotherTree);
  // Selecting the same node again raises no events, and null clears the selection. A handler can
  // refuse the change before anything is altered; Change comes last, when the node is selected and
  // in view.
  if (Value == FSelected || !CanChange(Value)) return;
  FSelected = Value;
  if (Value) Value->MakeVisible();
  Invalidate();
  Change(Value);
}

void TCustomTreeView::FullExpand() {
  // The loop runs over a copy of the root list, so a handler that adds a root can't upset it;
  // roots added this way are not visited.
  for (TTreeNode* N : std::vector<TTreeNode*>(FItems->TopNodes())) N->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* N : std::vector<TTreeNode*>(FItems->TopNodes())) N->Collapse(true);
}

TRect TCustomTreeView::ButtonRect(TTreeNode* Node, const TRect& Row) {
  const Integer Level = Node->Level() + (FShowRoot ? 1 : 0);
  // Roots have no column for a button unless FShowRoot gives them one, and callers test for the
  // empty rectangle.
  if (Level == 0) return TRect();
  const Integer Cx = (Level - 1) * FIndent + FIndent / 2 - FScrollX, Cy = (Row.Top + Row.Bottom) / 2;
  // The square is 9 pixels across, an odd size, so that a one pixel stroke has a true middle. At
  // level 1 with an indent of 19 and a row from 0 to 16 the centre is (9, 8) and the square runs
  // from (5, 4) to (14, 13).
  return TRect(Cx - 4, Cy - 4, Cx + 5, Cy + 5);
}

void TCustomTreeView::ToggleNode(TTreeNode* Node) {
  if (Node->Expanded()) Node->Collapse(false);
  else Node->Expand(false);
}

void TCustomTreeView::Paint() {
  // This comes before any drawing because it can change the top node, the sideways offset and the
  // client size.
  if (FScrollBarsDirty) UpdateScrollBars();
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  const Integer H = ItemHeight();
  const COLORREF LineColor = ColorToRGB(clBtnShadow);
  // Dotted, every other pixel, as the common control draws its lines.
  auto VLine = [&](Integer X, Integer Y0, Integer Y1) {
    // Starts on a pixel whose X and Y add up to an even number, so pieces drawn row by row join
    // without a break in the dots. For X 9 and Y0 16 the first dot is at 17.
    for (Integer Y = Y0 + ((Y0 + X) & 1); Y < Y1; Y += 2) SetPixel(DC, X, Y, LineColor);
  };
  auto HLine = [&](Integer X0, Integer X1, Integer Y) {
    for (Integer X = X0 + ((X0 + Y) & 1); X < X1; X += 2) SetPixel(DC, X, Y, LineColor);
  };
  Integer Y = 0;
  for (TTreeNode* N = FTopItem ? FTopItem : FItems->GetFirstNode(); N && Y < Client.Bottom;
       N = N->GetNextVisible(), Y += H) {
    const TRect Row(0, Y, Client.Right, Y + H);
    const Integer Level = N->Level() + (FShowRoot ? 1 : 0);
    const Integer Base = Level * FIndent - FScrollX;
    const Integer Cy = Y + H / 2;
    if (FShowLines && Level > 0) {
      // The middle of the indent cell left of the text, the same column that ButtonRect uses.
      const Integer Cx = Base - FIndent + FIndent / 2;
      // Up to the node above (its parent or elder sibling), on to the next sibling.
      if (N->Parent() || N->GetPrevSibling()) VLine(Cx, Y, Cy);
      if (N->GetNextSibling()) VLine(Cx, Cy, Y + H);
      HLine(Cx, Base, Cy);
      // The lines of the ancestors that have younger siblings pass by.
      Integer L = Level - 1;
      // L is the column number of the ancestor A. With FShowRoot, a node at level 2 has its parent
      // in column 2 and its root in column 1; column 0 doesn't exist, which ends the walk when
      // roots have no lines.
      for (TTreeNode* A = N->Parent(); A && L > 0; A = A->Parent(), --L)
        if (A->GetNextSibling()) VLine((L - 1) * FIndent + FIndent / 2 - FScrollX, Y, Y + H);
    }
    if (FShowButtons && N->HasChildren() && Level > 0) {
      TRect B = ButtonRect(N, Row);
      HBRUSH Frame = CreateSolidBrush(LineColor);
      HBRUSH Back = CreateSolidBrush(ColorToRGB(clWindow));
      HBRUSH Ink = CreateSolidBrush(ColorToRGB(clWindowText));
      // Drawn after the lines, so that the filled square hides the dots behind it.
      FillRect(DC, &B, Back);
      FrameRect(DC, &B, Frame);
      const Integer Bx = (B.Left + B.Right) / 2, By = (B.Top + B.Bottom) / 2;
      TRect Minus(Bx - 2, By, Bx + 3, By + 1);
      FillRect(DC, &Minus, Ink);
      // A closed node gets the upright stroke as well, which turns the minus into a plus.
      if (!N->Expanded()) {
        TRect Plus(Bx, By - 2, Bx + 1, By + 3);
        FillRect(DC, &Plus, Ink);
      }
      DeleteObject(Frame);
      DeleteObject(Back);
      DeleteObject(Ink);
    }
    const TRect T = N->DisplayRect(true);
    const bool Sel = N == FSelected;
    TColor TextColor = Font()->Color();
    // Without focus the selection is shown in the button colour, or not at all when FHideSelection
    // is set.
    if (Sel && (Focused() || !FHideSelection)) {
      C->Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
      C->FillRect(T);
      if (Focused()) TextColor = clHighlightText;
    }
    TRect TT = T;
    InflateRect(TT, -2, 0);
    DrawControlText(DC, Font(), N->Text(), TT, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, TextColor);
    if (Sel && Focused()) DrawFocusRect(DC, &T);
  }
}

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (CanFocus() && !Focused()) SetFocus();
  if (Button == mbLeft || Button == mbRight) {
    if (TTreeNode* N = GetNodeAt(X, Y)) {
      const TRect Row = N->DisplayRect(false);
      TRect B = ButtonRect(N, Row);
      // The whole indent cell of the button toggles, as in the common control.
      if (!B.IsEmpty()) {
        // Widens the 9 pixel square to its cell. With an indent of 19 the left edge goes from 5 to
        // 5 + 4 - 9 = 0 and the right edge to 19, over the full row height.
        B.Left = B.Left + 4 - FIndent / 2;
        B.Right = B.Left + FIndent;
        B.Top = Row.Top;
        B.Bottom = Row.Bottom;
      }
      if (Button == mbLeft && FShowButtons && N->HasChildren() && B.Contains(TPoint(X, Y))) ToggleNode(N);
      else SetSelected(N);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::DblClick() {
  TCustomControl::DblClick();
  // DblClick carries no position, so the mouse is asked for its place on the screen, which is then
  // turned into client coordinates.
  const TPoint P = ScreenToClient([] { POINT Pt; GetCursorPos(&Pt); return Pt; }());
  if (TTreeNode* N = GetNodeAt(P.X, P.Y); N && N == FSelected) ToggleNode(N);
}

void TCustomTreeView::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Read after the inherited call, so a selection changed by a key handler is the one that counts.
  // A key the handler has set to 0 falls through to the default case.
  TTreeNode* S = FSelected;
  TTreeNode* First = FItems->GetFirstNode();
  if (!First) return;
  auto Last = [&] {
    TTreeNode* L = First;
    while (TTreeNode* N = L->GetNextVisible()) L = N;
    return L;
  };
  auto Walk = [&](Integer Rows) {
    TTreeNode* N = S ? S : First;
    // Stops at the first or last row instead of failing: 5 rows down from the row before the last
    // moves just one.
    for (Integer I = 0; I < std::abs(Rows); ++I) {
      TTreeNode* M = Rows > 0 ? N->GetNextVisible() : N->GetPrevVisible();
      if (!M) break;
      N = M;
    }
    return N;
  };
  // One row less than a full page, so a row of the old view stays in sight; never less than 1, or
  // the keys would do nothing in a low window.
  const Integer Page = std::max<Integer>(VisibleCount() - 1, 1);
  switch (Key) {
    case VK_DOWN: SetSelected(S ? Walk(1) : First); break;
    case VK_UP: SetSelected(S ? Walk(-1) : First); break;
    case VK_HOME: SetSelected(First); break;
    case VK_END: SetSelected(Last()); break;
    case VK_NEXT: SetSelected(Walk(Page)); break;
    case VK_PRIOR: SetSelected(Walk(-Page)); break;
    case VK_RIGHT:
      if (!S) break;
      // The first press opens the branch and the next one moves to its first child. VK_LEFT works
      // the other way round: close first, then go to the parent.
      if (S->HasChildren() && !S->Expanded()) S->Expand(false);
      else if (S->Expanded() && S->GetFirstChild()) SetSelected(S->GetFirstChild());
      break;
    case VK_LEFT:
      if (!S) break;
      if (S->Expanded()) S->Collapse(false);
      else if (S->Parent()) SetSelected(S->Parent());
      break;
    case VK_ADD:
      if (S) S->Expand(false);
      break;
    case VK_SUBTRACT:
      if (S) S->Collapse(false);
      break;
    default: return;
  }
  // Handled keys are cleared even if the selection could not move; other keys leave through the
  // default case with their value intact.
  Key = 0;
}

void TCustomTreeView::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  if (!FSelected) return;
  if (Key == U'+') FSelected->Expand(false);
  else if (Key == U'-') FSelected->Collapse(false);
  else return;
  Key = 0;
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A positive delta means away from the user and so upward: 120 gives -3, taking the top row from
  // 10 to 7.
  const Integer Rows = -WheelDelta / 120 * 3;
  if (Rows != 0) SetTopItem(NodeAtRow(std::max<Integer>(TopRow() + Rows, 0)));
  return true;
}

// Without these codes a dialog would use the arrow keys to move the focus, and KeyDown would not
// get them.
void TCustomTreeView::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomTreeView::CMEnter(TMessage& Message) {
  TCustomControl::CMEnter(Message);
  // The selection's colours and focus frame depend on Focused(), so gaining the focus needs a
  // repaint, as does losing it.
  Invalidate();
}

void TCustomTreeView::CMExit(TMessage& Message) {
  TCustomControl::CMExit(Message);
  Invalidate();
}

}  // namespace vx
