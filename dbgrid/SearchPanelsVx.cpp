/*
 * Puts a text editor and a row of flat buttons on a panel and turns typing, keys and clicks into
 * find and filter calls on a master control. The editor offers each key to the panel first; the
 * panel acts through its MasterControl hooks, many of which throw here until a descendant
 * overrides them, and zeroes the keys it used. After an action the panel sets the editor's
 * modified and applied-as-filter flags and calls UpdateModified, whose callback brings the buttons
 * in line with them. The options menu is one object shared by all panels and refilled before each
 * popup. The last part draws the small search pictures in code and keeps them in image lists for
 * themed and unthemed display.
 */
#include "dbgrid/SearchPanelsVx.h"

#include <memory>

#include "foundation/VexorImageReses.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Windows.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace vx {

VX_IMPLEMENT_CLASS(TNavFindButtonVx)
VX_IMPLEMENT_CLASS(TSearchPanelTextEditVx)
VX_IMPLEMENT_CLASS(TSearchPanelControlVx)

// ---------------------------------------------------------------------------
// The find editor
// ---------------------------------------------------------------------------

TSearchPanelTextEditVx::TSearchPanelTextEditVx(TSearchPanelControlVx* APanel) : TDBComboBoxVx(APanel) {
  // A string list drops duplicates only while it is sorted, so dupIgnore needs SetSorted as well.
  if (auto* L = dynamic_cast<TStringList*>(Items())) {
    L->SetSorted(true);
    L->SetDuplicates(dupIgnore);
  }
  SetCaseInsensitiveTextSearch(false);
  FMRUEditButton = EditButtons()->Add();
  // Hidden until the MRU list reports that it is active; MRUListActiveChanged then shows it.
  FMRUEditButton->SetVisible(false);
  FMRUEditButton->SetStyle(ebsAltDropDownVx);
  FMRUEditButton->SetDrawBackTime(edbtWhenHotVx);
  // The click toggles the MRU list: an open list closes, a closed one drops down. Without a list
  // Handled stays as it came.
  FMRUEditButton->SetOnClick([this](TObject*, bool& Handled) {
    TMRUListVx* L = MRUList();
    if (!L) return;
    if (L->DroppedDown())
      L->CloseUp(false);
    else
      L->DropDown();
    Handled = true;
  });
  if (TMRUListVx* L = MRUList()) L->SetOnActiveChanged([this](TObject* Sender) { MRUListActiveChanged(Sender); });
}

void TSearchPanelTextEditVx::MRUListActiveChanged(TObject*) {
  TMRUListVx* L = MRUList();
  FMRUEditButton->SetVisible(L && L->Active());
}

TColor TSearchPanelTextEditVx::GetBorderColor() {
  TSearchPanelControlVx* P = GetSearchPanelControl();
  return P ? P->GetFindEditorBorderColor() : cl3DDkShadow;
}

namespace {

// A one-pixel frame of Color around the window rectangle of Wnd.
void FrameWindow(HWND Wnd, TColor Color) {
  // The window DC covers the non-client area too and has its origin at the window's corner, so the
  // screen rectangle is moved to 0,0: a window at (100,50)-(180,70) is framed as (0,0)-(80,20).
  HDC DC = GetWindowDC(Wnd);
  if (!DC) return;
  TRect R;
  GetWindowRect(Wnd, &R);
  R = TRect(0, 0, R.Width(), R.Height());
  // GDI needs a plain RGB value, so a system colour constant is resolved first.
  HBRUSH Brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(StyleServices()->GetSystemColor(Color))));
  FrameRect(DC, &R, Brush);
  DeleteObject(Brush);
  ReleaseDC(Wnd, DC);
}

}  // namespace

void TSearchPanelTextEditVx::DrawNonClientBorder() {
  if (HandleAllocated()) FrameWindow(Handle(), GetBorderColor());
}

// The inherited handler is not called, so this frame is all that gets drawn in the non-client
// area.
void TSearchPanelTextEditVx::WMNCPaint(TMessage& Message) {
  DrawNonClientBorder();
  Message.Result = 0;
}

void TSearchPanelTextEditVx::CreateWnd() {
  TDBComboBoxVx::CreateWnd();
  SetColor(InactiveColor());
}

void TSearchPanelTextEditVx::CMMouseEnter(TMessage& Message) {
  TDBComboBoxVx::CMMouseEnter(Message);
  SetColor(StyleServices()->GetSystemColor(clWindow));
}

void TSearchPanelTextEditVx::CMMouseLeave(TMessage& Message) {
  TDBComboBoxVx::CMMouseLeave(Message);
  // A focused editor keeps the bright colour when the mouse leaves; DoExit dims it later.
  if (!Focused()) SetColor(InactiveColor());
}

// The panel is the editor's owner, given in the constructor. The result is null under another kind
// of owner, so callers test it.
TSearchPanelControlVx* TSearchPanelTextEditVx::GetSearchPanelControl() const {
  return dynamic_cast<TSearchPanelControlVx*>(Owner());
}

void TSearchPanelTextEditVx::SetIsEmptyState(bool Value) {
  if (FIsEmptyState == Value) return;
  FIsEmptyState = Value;
  Invalidate();
}

// Stores the flag without a notice. The filter button follows at the next UpdateModified, which
// the caller has to make.
void TSearchPanelTextEditVx::SetTextAppliedAsFilter(bool Value) { FTextAppliedAsFilter = Value; }

// Sets text on behalf of the program, not the user. FInternalChanging makes Change return before
// it tells the panel or touches the applied flag, so the listener gets one notice, after the text
// and the modified flag are both settled.
void TSearchPanelTextEditVx::SpecInternalSetText(const String& Text) {
  {
    TScopedFlag Changing(FInternalChanging);
    SetText(Text);
    SetModified(false);
  }
  UpdateModified();
}

void TSearchPanelTextEditVx::CancelSearchEditorMode() {
  if (TSearchPanelControlVx* P = GetSearchPanelControl()) P->CancelSearchEditorMode();
}

void TSearchPanelTextEditVx::ApplySearchFilter() {
  if (TSearchPanelControlVx* P = GetSearchPanelControl()) P->ApplySearchFilter();
}

void TSearchPanelTextEditVx::ClearSearchFilter() {
  if (TSearchPanelControlVx* P = GetSearchPanelControl()) P->ClearSearchFilter();
}

// SpecInternalSetText already notifies, but with the applied flag still set. The second
// UpdateModified, after the flag is cleared, is the one that turns the filter button back to its
// apply look.
void TSearchPanelTextEditVx::CancelFilter() {
  SpecInternalSetText(String());
  SetModified(false);
  // The text is gone: no filter is left to cancel.
  FTextAppliedAsFilter = false;
  UpdateModified();
}

void TSearchPanelTextEditVx::UpdateModified() {
  if (FOnUpdateModified) FOnUpdateModified(this);
}

// A font 13 pixels high gives an editor of 18, or 16 with the mini height.
Integer TSearchPanelTextEditVx::CalcAutoHeight() {
  return GetFontTextHeight(nullptr, Font(), false) + (FMiniHeight ? 3 : 5);
}

// The focus test keeps out text that is applied while the user is elsewhere.
void TSearchPanelTextEditVx::CheckAddTextToMRUList() {
  TMRUListVx* L = MRUList();
  if (L && L->AutoAdd() && L->Active() && Focused()) L->Add(Text());
}

void TSearchPanelTextEditVx::DoChangeAction() {
  if (TSearchPanelControlVx* P = GetSearchPanelControl()) P->FindEditorUserChanged();
}

void TSearchPanelTextEditVx::Change() {
  TDBComboBoxVx::Change();
  if (FInternalChanging) return;
  DoChangeAction();
  TSearchPanelControlVx* P = GetSearchPanelControl();
  // An edited text no longer matches the filter in force, unless the panel filters on typing.
  // Otherwise the flag drops, and the filter button offers to apply again.
  if (!(P && P->FilterEnabled() && P->FilterOnTyping())) FTextAppliedAsFilter = false;
  UpdateModified();
}

// The panel sees the key first. A key it sets to 0 is used up and does not reach the combo box;
// KeyPress and KeyUp follow the same rule.
void TSearchPanelTextEditVx::KeyDown(Word& Key, TShiftState Shift) {
  if (TSearchPanelControlVx* P = GetSearchPanelControl()) P->FindEditorKeyDown(Key, Shift);
  if (Key != 0) TDBComboBoxVx::KeyDown(Key, Shift);
}

void TSearchPanelTextEditVx::KeyPress(Char& Key) {
  if (TSearchPanelControlVx* P = GetSearchPanelControl()) P->FindEditorKeyPress(Key);
  if (Key != 0) TDBComboBoxVx::KeyPress(Key);
}

void TSearchPanelTextEditVx::KeyUp(Word& Key, TShiftState Shift) {
  if (TSearchPanelControlVx* P = GetSearchPanelControl()) P->FindEditorKeyUp(Key, Shift);
  if (Key != 0) TDBComboBoxVx::KeyUp(Key, Shift);
}

void TSearchPanelTextEditVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TSearchPanelControlVx* P = GetSearchPanelControl();
  // The master control enters search mode before the combo box handles the press.
  if (Button == mbLeft && P && CanFocus()) P->SetGetMasterControlSearchEditMode(true);
  TDBComboBoxVx::MouseDown(Button, Shift, X, Y);
}

void TSearchPanelTextEditVx::WMGetDlgCode(TMessage& Message) {
  TDBComboBoxVx::WMGetDlgCode(Message);
  // Without this a dialog would use Tab to move the focus, and FindEditorKeyDown would not get the
  // VK_TAB with which it leaves search mode.
  Message.Result |= DLGC_WANTTAB;
}

// The colour of an idle editor is worked out from the parent's colour and clWindow, with clBtnFace
// standing in while there is no parent.
TColor TSearchPanelTextEditVx::InactiveColor() {
  TCustomStyleServices* S = StyleServices();
  const TColor ParentColor = Parent() ? Parent()->Color() : clBtnFace;
  return ApproximateColor(S->GetSystemColor(ParentColor), S->GetSystemColor(clWindow), 170);
}

void TSearchPanelTextEditVx::DoEnter() {
  TDBComboBoxVx::DoEnter();
  SetColor(clWindow);
  Font()->SetColor(clWindowText);
  // The clearing goes through the internal route, so entering an empty editor does not count as
  // typing.
  if (FIsEmptyState) SpecInternalSetText(String());
}

void TSearchPanelTextEditVx::DoExit() {
  TDBComboBoxVx::DoExit();
  SetColor(InactiveColor());
  // Remembers for the next DoEnter, and for painting, whether the editor was left without text.
  SetIsEmptyState(Text().empty());
}

// ---------------------------------------------------------------------------
// The buttons
// ---------------------------------------------------------------------------

namespace {

// The options menu all panels share; the screen owns it.
TPopupMenuVx* GSharedOptionsMenu = nullptr;

class TSharedOptionsMenuVx : public TPopupMenuVx {
 public:
  using TPopupMenuVx::TPopupMenuVx;
  // Delete takes an item out without freeing it. Items still inside when the inherited destructor
  // runs would be freed there, although their owners free them too. Resetting the global tells
  // panels destroyed later that the menu is gone.
  ~TSharedOptionsMenuVx() override {
    // The items belong to the panels and centers that put them in.
    while (Items()->Count() > 0) Items()->Delete(Items()->Count() - 1);
    if (GSharedOptionsMenu == this) GSharedOptionsMenu = nullptr;
  }
};

// Null for the search info box, which draws text instead of a picture.
TResourceImageItemVx* ButtonImage(TDBGridVxNavigatorFindBtn Btn) {
  TVexorImageResources* R = VexorImageResources();
  switch (Btn) {
    case gnfbCancelSearchFilterVx:
      return R->SearchPanelFilterImageItem();
    case gnfbFindNextVx:
      return R->SearchPanelFindNextImageItem();
    case gnfbFindPrevVx:
      return R->SearchPanelFindPriorImageItem();
    case gnfbOptionsVx:
      return R->SearchPanelMenuImageItem();
    default:
      return nullptr;
  }
}

}  // namespace

void TNavFindButtonVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomSpeedButtonVx::MouseDown(Button, Shift, X, Y);
  // Runs after the inherited handling, so the button already has its pressed state when the panel
  // opens a menu from here.
  if (FOnPostMouseDown) FOnPostMouseDown(this, Button, Shift, X, Y);
}

void TNavFindButtonVx::Paint() {
  // The info box is a button in layout only: it writes the panel's text in gray with a clear
  // brush, leaving the panel's background visible behind it.
  if (FIndex != gnfbSearchInfoBoxVx) {
    TCustomSpeedButtonVx::Paint();
    return;
  }
  auto* Panel = dynamic_cast<TSearchPanelControlVx*>(Owner());
  if (!Panel) return;
  TCanvas* C = Canvas();
  C->SetFont(Font());
  C->Font()->SetColor(clGrayText);
  C->Brush()->SetStyle(bsClear);
  WriteTextVx(C, ClientRect(), false, 0, 0, Panel->GetSearchInfoBoxText(), taCenter, tlCenter, false, false, 0, 0,
              UseRightToLeftAlignment(), true);
}

// ---------------------------------------------------------------------------
// The base search panel
// ---------------------------------------------------------------------------

TSearchPanelControlVx::TSearchPanelControlVx(TComponent* AOwner) : TCustomControl(AOwner) {
  TControlStyle Style = ControlStyle();
  // Keeps the VCL from copying the control's name into its caption.
  Style.Exclude(csSetCaption);
  SetControlStyle(Style);
  SetDoubleBuffered(true);
  // During construction virtual calls resolve to this class, not to a descendant, so nothing on
  // this path may end in a hook that throws NotImplemented.
  InitItems();
}

TSearchPanelControlVx::~TSearchPanelControlVx() {
  // The editor is a component owned by the panel and outlives this destructor body; its callback
  // holds the panel's pointer and has to go first.
  if (FFindEditor) FFindEditor->SetOnUpdateModified(nullptr);
  // The shared menu must not keep the test item this panel frees.
  if (GSharedOptionsMenu && FTestMenuItem && FTestMenuItem->Parent() == GSharedOptionsMenu->Items())
    GSharedOptionsMenu->Items()->Remove(FTestMenuItem);
}

// Never returns, which is why the bool hooks that call it have no return statement.
void TSearchPanelControlVx::NotImplemented(const char* Name, bool Terse) const {
  throw Exception(String("Method TSearchPanelControlVx.") + Name + (Terse ? " is not implemented " : " is not implemented."));
}

void TSearchPanelControlVx::InitItems() {
  // Set before the editor is made, since RecreateFindEditor takes the editor's height from it: 10
  // gives a height of 9.
  FMinBtnSize = TPoint{10, 10};
  RecreateFindEditor();
  Integer X = 85;
  // Relies on the enum values being contiguous from the info box to the options button, because
  // they also index FFindButtons. The positions given here are provisional; SetSize replaces them
  // once the panel has a window handle.
  for (Integer I = gnfbSearchInfoBoxVx; I <= gnfbOptionsVx; ++I) {
    auto* B = new TNavFindButtonVx(this, static_cast<TDBGridVxNavigatorFindBtn>(I));
    B->SetFlat(true);
    B->SetEnabled(true);
    B->SetBounds(X, 0, FMinBtnSize.X, FMinBtnSize.Y);
    X += FMinBtnSize.X;
    B->SetResourceImageItem(ButtonImage(static_cast<TDBGridVxNavigatorFindBtn>(I)));
    B->SetOnClick([this](TObject* Sender) { ClickHandler(Sender); });
    B->SetOnPostMouseDown([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer MX, Integer MY) {
      BtnMouseDown(Sender, Button, Shift, MX, MY);
    });
    B->SetParent(this);
    FFindButtons[static_cast<std::size_t>(I)] = B;
  }
  // Has to come last, as it reads the editor and the buttons made above.
  UpdateLanguageVars();
}

void TSearchPanelControlVx::RecreateFindEditor() {
  delete FFindEditor;
  // Cleared before the new editor is created, so the member does not keep a freed pointer if the
  // creation throws.
  FFindEditor = nullptr;
  FFindEditor = CreateSearchPanelTextEdit();
  FFindEditor->SetFlat(true);
  FFindEditor->SetBounds(0, 1, 100, FMinBtnSize.Y - 1);
  FFindEditor->SetTabStop(false);
  FFindEditor->SetParent(this);
  // A new editor starts without a listener, so each recreation has to attach it again.
  FFindEditor->SetOnUpdateModified([this](TObject* Sender) { FindEditorUpdateModified(Sender); });
  FFindEditor->EmptyDataInfo()->SetText(VexorLanguageConsts()->SearchPanelEditorPromptText());
}

void TSearchPanelControlVx::SetLocation(TSearchPanelLocationVx Value) {
  if (FLocation == Value) return;
  FLocation = Value;
  // The mini height takes two pixels off the editor's automatic height. The controls are not moved
  // here; that happens at the next SetSize.
  FFindEditor->SetMiniHeight(Value == splHorzScrollBarExtraPanelVx);
}

void TSearchPanelControlVx::FindNext() {
  MasterControlFindNext();
  // The text has now been searched for, so it stops counting as modified and its earlier versions
  // can no longer be brought back by undo.
  FFindEditor->SetModified(false);
  FFindEditor->ClearUndo();
}

void TSearchPanelControlVx::FindPrev() {
  MasterControlFindPrev();
  FFindEditor->SetModified(false);
  FFindEditor->ClearUndo();
}

void TSearchPanelControlVx::RestartFind() { MasterControlRestartFind(); }

String TSearchPanelControlVx::GetSearchingText() { return FFindEditor->Text(); }

bool TSearchPanelControlVx::IsSearchingState() { return FFindEditor->Focused() && !FFindEditor->Text().empty(); }

// Lays out the buttons from the outer edge inwards and gives the editor what is left. Left to
// right at the grid's top, with a client width of 300, a height of 24 and two visible picture
// buttons, each button is 23 wide, X goes 297, 274, 251, and the editor gets left 3, width 247 and
// height 17. The width used is ClientWidth, not AWidth.
void TSearchPanelControlVx::SetSize(Integer& AWidth, Integer& AHeight) {
  // Without a window handle there is nothing to lay out yet; the call made during construction
  // ends here.
  if (ComponentState().Contains(csLoading) || !HandleAllocated()) return;
  (void)AWidth;
  FButtonWidth = AHeight - 1;
  const bool RTL = UseRightToLeftAlignment();
  const Integer CW = ClientWidth();
  Integer X = RTL ? 3 : CW - 3;
  for (Integer I = gnfbOptionsVx; I >= gnfbSearchInfoBoxVx; --I) {
    TNavFindButtonVx* B = FFindButtons[static_cast<std::size_t>(I)];
    if (!B->Visible()) {
      // A hidden button takes no room, since X does not move for it.
      B->SetBounds(0, 0, 0, 0);
      continue;
    }
    const Integer W = I == gnfbSearchInfoBoxVx ? CalcSearchInfoBoxWidth() : FButtonWidth;
    // X is the free edge. Right to left it moves before the placing, so a button of 23 at X = 3
    // lands at 3 and leaves 26; left to right it moves after, so at X = 297 the button lands at
    // 274.
    if (RTL) X += W;
    B->SetBounds(X - W, 0, W, FButtonWidth);
    if (!RTL) X -= W;
  }
  Integer H = AHeight - 7;
  Integer T = 3;
  if (FLocation != splGridTopVx) {
    H = FFindEditor->CalcAutoHeight();
    // Centres the editor, and pins it to the top when it does not fit. A height of 16 in 21 gives
    // (16 + 21) / 2 - 16 = 2.
    T = H < AHeight ? (H + AHeight) / 2 - H : 0;
  }
  auto Place = [&](Integer L, Integer Top, Integer W, Integer Hh) {
    // In a narrow panel the buttons can use up the width; the remainder then turns negative and is
    // cut to 0.
    FFindEditor->SetBounds(L, Top, std::max(0, W), std::max(0, Hh));
  };
  if (!RTL) {
    if (FLocation == splGridTopVx)
      Place(3, 3, X - 4, AHeight - 7);
    else
      Place(3, T, X - 4, CustomStyleActive() ? H + 1 : H);
  } else {
    if (FLocation == splGridTopVx)
      Place(X + 1, 3, CW - X - 5, AHeight - 7);
    else
      Place(X, T, CW - X - 4, H);
  }
}

// The 7 is what SetSize takes off again at the grid's top: an editor of 18 asks for a panel of 25
// and gets its 18 back.
Integer TSearchPanelControlVx::CalcAutoHeight() { return FFindEditor->CalcAutoHeight() + 7; }

// Brings the filter and options buttons in line with the master control and renews the hints. The
// visibility of the find buttons depends on the text and is left to FindEditorUpdateModified. The
// closing realignment gives the room of hidden buttons to the editor.
void TSearchPanelControlVx::ResetVisibleControls() {
  TNavFindButtonVx* FilterButton = FFindButtons[gnfbCancelSearchFilterVx];
  const bool FilterVisible = MasterControlFilterEnabled();
  if (FilterVisible != FilterButton->Visible()) {
    FilterButton->SetVisible(FilterVisible);
    Integer W = Width();
    Integer H = Height();
    SetSize(W, H);
  }
  FFindButtons[gnfbOptionsVx]->SetVisible(IsOptionsButtonVisible());
  TVexorLanguageConsts* L = VexorLanguageConsts();
  FilterButton->SetHint(L->SearchPanelApplyFilterVx());
  FFindButtons[gnfbFindNextVx]->SetHint(L->SearchPanelFindNextVx());
  FFindButtons[gnfbFindPrevVx]->SetHint(L->SearchPanelFindPrevVx());
  FFindButtons[gnfbOptionsVx]->SetHint(L->SearchPanelOptionsVx());
  RealignControls();
}

// The filter button has two faces: cancel while the text is applied as a filter, apply otherwise.
// FindBtnClick branches on the same flag, so picture, hint and action agree.
void TSearchPanelControlVx::FindEditorUpdateModified(TObject*) {
  if (!Parent()) return;
  TNavFindButtonVx* FilterButton = FFindButtons[gnfbCancelSearchFilterVx];
  TVexorLanguageConsts* L = VexorLanguageConsts();
  if (FFindEditor->TextAppliedAsFilter()) {
    FilterButton->SetResourceImageItem(VexorImageResources()->SearchPanelCancelSearchImageItem());
    FilterButton->SetEnabled(CancelSearchFilterEnable());
    FilterButton->SetHint(L->SearchPanelCancelFilterVx());
    // Undo could bring back a text other than the one being filtered by.
    FFindEditor->ClearUndo();
  } else {
    FilterButton->SetResourceImageItem(VexorImageResources()->SearchPanelFilterImageItem());
    FilterButton->SetEnabled(true);
    FilterButton->SetHint(L->SearchPanelApplyFilterVx());
  }
  // There is nothing to look for without text, so the two find buttons come and go with it.
  const bool HasText = !FFindEditor->Text().empty();
  for (TDBGridVxNavigatorFindBtn Btn : {gnfbFindNextVx, gnfbFindPrevVx}) {
    FFindButtons[Btn]->SetVisible(HasText);
    FFindButtons[Btn]->SetEnabled(HasText);
  }
}

// The hooks here that call NotImplemented are the contract with the master control. A descendant
// has to override those its use can reach, for instance this one as soon as a text can be applied
// as a filter.
bool TSearchPanelControlVx::CancelSearchFilterEnable() { NotImplemented("CancelSearchFilterEnable"); }

// The panel passed here becomes the editor's owner, which is how GetSearchPanelControl finds its
// way back.
TSearchPanelTextEditVx* TSearchPanelControlVx::CreateSearchPanelTextEdit() { return new TSearchPanelTextEditVx(this); }

bool TSearchPanelControlVx::GetMasterControlSearchEditMode() { NotImplemented("GetMasterControlSearchEditMode"); }

void TSearchPanelControlVx::AcquireMasterControlFocus() { NotImplemented("AcquireMasterControlFocus"); }

void TSearchPanelControlVx::MasterControlApplySearchFilter() { NotImplemented("MasterControlApplySearchFilter"); }

void TSearchPanelControlVx::MasterControlCancelSearchEditorMode() {
  NotImplemented("MasterControlCancelSearchEditorMode");
}

void TSearchPanelControlVx::MasterControlFindNext() { NotImplemented("MasterControlFindNext"); }

void TSearchPanelControlVx::MasterControlFindPrev() { NotImplemented("MasterControlFindPrev"); }

void TSearchPanelControlVx::SetGetMasterControlSearchEditMode(bool) {
  NotImplemented("SetGetMasterControlSearchEditMode");
}

bool TSearchPanelControlVx::CanPerformSearchActionInMasterControl() {
  NotImplemented("CanPerformSearchActionInMasterControl");
}

// The editor's Change asks this only after FilterEnabled has answered true.
bool TSearchPanelControlVx::FilterOnTyping() { NotImplemented("FilterOnTyping", true); }

bool TSearchPanelControlVx::FilterEnabled() { NotImplemented("FilterEnabled", true); }

void TSearchPanelControlVx::CancelSearchEditorMode() {
  // The text goes first, so a master control that asks for the searching text while it leaves the
  // mode gets an empty one.
  FFindEditor->SpecInternalSetText(String());
  MasterControlCancelSearchEditorMode();
  FFindEditor->SetModified(false);
  FFindEditor->SetTextAppliedAsFilter(false);
  // SpecInternalSetText notified before the applied flag was cleared; this notice shows the
  // buttons the final state.
  FFindEditor->UpdateModified();
}

// The master control filters first: if that throws, the text is not marked as applied. The flag
// then has to be set before UpdateModified, which turns the filter button into a cancel button.
void TSearchPanelControlVx::ApplySearchFilter() {
  MasterControlApplySearchFilter();
  FFindEditor->SetModified(false);
  FFindEditor->SetTextAppliedAsFilter(true);
  FFindEditor->UpdateModified();
  FFindEditor->CheckAddTextToMRUList();
}

void TSearchPanelControlVx::RealignControls() {
  if (!HandleAllocated()) return;
  Integer W = Width();
  Integer H = Height();
  SetSize(W, H);
}

void TSearchPanelControlVx::UpdateLanguageVars() {
  ResetVisibleControls();
  FFindEditor->EmptyDataInfo()->SetText(VexorLanguageConsts()->SearchPanelEditorPromptText());
}

// The master control gets the key first and can use it up by setting it to 0, which matches no
// case below. The keys handled here are zeroed as well, so that the combo box does not act on
// them, for example by moving its selection on Down.
void TSearchPanelControlVx::FindEditorKeyDown(Word& Key, TShiftState Shift) {
  MasterControlProcessFindEditorKeyDown(Key, Shift);
  // With a shift key held these keys belong to the editor.
  if (!Shift.Empty()) return;
  switch (Key) {
    case VK_DOWN:
      FindNext();
      Key = 0;
      break;
    case VK_UP:
      FindPrev();
      Key = 0;
      break;
    case VK_TAB:
      SetGetMasterControlSearchEditMode(false);
      Key = 0;
      break;
    case VK_RETURN:
      // Enter depends on the text and the filter: an empty text ends the search, a text is applied
      // where the master control allows filtering, and otherwise Enter looks for the next match.
      if (FFindEditor->Text().empty())
        CancelSearchEditorMode();
      else if (MasterControlFilterEnabled())
        ApplySearchFilter();
      else
        FindNext();
      Key = 0;
      break;
    case VK_ESCAPE:
      CancelSearchEditorMode();
      Key = 0;
      break;
    default:
      break;
  }
}

void TSearchPanelControlVx::FindEditorKeyPress(Char& Key) { MasterControlProcessFindEditorKeyPress(Key); }

void TSearchPanelControlVx::FindEditorKeyUp(Word& Key, TShiftState Shift) {
  MasterControlProcessFindEditorKeyUp(Key, Shift);
}

void TSearchPanelControlVx::MasterControlProcessFindEditorKeyDown(Word&, TShiftState) {
  NotImplemented("MasterControlProcessFindEditorKeyDown");
}

void TSearchPanelControlVx::MasterControlProcessFindEditorKeyPress(Char&) {
  NotImplemented("MasterControlProcessFindEditorKeyPress");
}

void TSearchPanelControlVx::FindBtnClick(TDBGridVxNavigatorFindBtn Btn) {
  if (!CanPerformSearchActionInMasterControl()) return;
  // A click may come while the master control is not in search mode, so the mode is entered before
  // the action runs.
  if (!GetMasterControlSearchEditMode()) SetGetMasterControlSearchEditMode(true);
  switch (Btn) {
    case gnfbCancelSearchFilterVx:
      if (FFindEditor->TextAppliedAsFilter())
        FFindEditor->CancelSearchEditorMode();
      else
        FFindEditor->ApplySearchFilter();
      break;
    case gnfbFindNextVx:
      FindNext();
      break;
    case gnfbFindPrevVx:
      FindPrev();
      break;
    // The info box has no action, and the options button has already worked on the mouse press.
    default:
      break;
  }
}

void TSearchPanelControlVx::ClickHandler(TObject* Sender) {
  if (auto* B = dynamic_cast<TNavFindButtonVx*>(Sender)) FindBtnClick(B->Index());
}

void TSearchPanelControlVx::BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                         Integer Y) {
  AcquireMasterControlFocus();
  if (TabStop() && !Focused() && CanFocus()) {
    SetFocus();
    // The focus can be refused, for instance by the control that would lose it; the press then has
    // no further effect.
    if (!Focused()) return;
  }
  if (Sender == FFindButtons[gnfbOptionsVx]) OptionsButtonMouseDown(Sender, Button, Shift, X, Y);
}


// Empties the shared menu, which may still hold another panel's items, and fills it again for this
// panel. Removing an item does not free it, so the panel's own test item is made once and added
// anew each time.
void TSearchPanelControlVx::BuildOptionsPopupMenu(TPopupMenu*& PopupMenu) {
  if (!GSharedOptionsMenu) GSharedOptionsMenu = new TSharedOptionsMenuVx(Screen());
  // Stops the VCL from inserting accelerator marks into the captions.
  GSharedOptionsMenu->SetAutoHotkeys(maManual);
  TMenuItem* Items = GSharedOptionsMenu->Items();
  while (Items->Count() > 0) Items->Delete(Items->Count() - 1);
  PopupMenu = GSharedOptionsMenu;
  if (!FTestMenuItem) FTestMenuItem = new TMenuItemVx(this);
  FTestMenuItem->SetCaption("Test");
  FTestMenuItem->SetEnabled(true);
  Items->Add(FTestMenuItem);
}

void TSearchPanelControlVx::OptionsButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState, Integer,
                                                   Integer) {
  if (Button != mbLeft) return;
  auto* Btn = dynamic_cast<TNavFindButtonVx*>(Sender);
  if (!Btn) return;
  TPopupMenu* Menu = nullptr;
  BuildOptionsPopupMenu(Menu);
  if (!Menu || Menu->Items()->Count() == 0) return;
  Btn->Invalidate();
  // The menu hangs from the button's lower left corner, or the lower right one when reading right
  // to left.
  const TPoint P = Btn->ClientToScreen(
      UseRightToLeftAlignment() ? TPoint(Btn->Width(), Btn->Height()) : TPoint(0, Btn->Height()));
  Menu->Popup(P.X, P.Y);
  KillMouseUp(Btn);
  // Popup returns after the menu has closed, and the menu has swallowed the real mouse release.
  // The button is sent one so that it does not stay pressed.
  Btn->Perform(WM_LBUTTONUP, 0, 0);
}

void TSearchPanelControlVx::GetPaintColors(TColor&, TColor&, TColor&) { NotImplemented("GetPaintColors"); }

void TSearchPanelControlVx::DrawNonClientBorder() {
  if (!HandleAllocated() || TStyleManager::IsCustomStyleActive()) return;
  FrameWindow(Handle(), static_cast<TColor>(0xC5DEE2));
}

// The hook may replace the three colours set here as defaults. Without themes both ends of the
// gradient become the same colour, which gives a flat fill.
void TSearchPanelControlVx::Paint() {
  TColor From = clWindow;
  TColor To = clBtnFace;
  TColor Highlight = clHighlight;
  GetPaintColors(From, To, Highlight);
  TRect R = ClientRect();
  // Keeps the lowest row free for the border line: with a client height of 25 the gradient fills
  // rows 0 to 23 and the line lies in row 24.
  if (FLocation == splGridTopVx) R.Bottom -= 1;
  if (!ThemesEnabled()) From = To;
  FillGradientVx(Canvas(), R, From, To);
  if (FLocation == splGridTopVx) {
    Canvas()->Pen()->SetColor(GetBorderColor());
    // A polyline leaves out its last point, so it ends one pixel above the top to cover the corner
    // pixel too.
    Canvas()->Polyline({TPoint(R.Left, R.Bottom), TPoint(R.Right - 1, R.Bottom), TPoint(R.Right - 1, R.Top - 1)});
  }
}

void TSearchPanelControlVx::Resize() {
  TCustomControl::Resize();
  RealignControls();
}

}  // namespace vx

// ---------------------------------------------------------------------------
// TSearchPanelRes

namespace vx {

VX_IMPLEMENT_CLASS(TSearchPanelRes)

namespace {

// The order is the pictures' index in every list, since NewSearchPictureList adds them from 0 up;
// spCount has to stay last.
enum TSearchPicture { spFilter, spCancel, spNext, spPrior, spOptions, spCount };

// One picture of Size x Size in Color on the mask colour.
void DrawSearchPicture(TCanvas* C, TSearchPicture Picture, Integer Size, TColor Color) {
  C->Brush()->SetColor(Color);
  C->Pen()->SetColor(Color);
  // The middle and the last pixel: size 10 gives 5 and 9, size 12 gives 6 and 11.
  const Integer M = Size / 2, E = Size - 1;
  switch (Picture) {
    case spFilter:  // a funnel
      C->Polygon({TPoint(0, 1), TPoint(E, 1), TPoint(M + 1, M), TPoint(M + 1, E), TPoint(M - 1, E - 1), TPoint(M - 1, M)});
      break;
    case spCancel:  // a cross, two pixels wide
      // One row per step, two pixels on each arm. At size 10, row 1 fills columns 1-2 and 7-8, and
      // row 8 fills columns 8-9 and 0-1.
      for (Integer I = 1; I < E; ++I) {
        C->FillRect(TRect(I, I, I + 2, I + 1));
        C->FillRect(TRect(E - I - 1, I, E - I + 1, I + 1));
      }
      break;
    case spNext:  // a triangle pointing down
      C->Polygon({TPoint(1, M - 2), TPoint(E - 1, M - 2), TPoint(M, E - 1)});
      break;
    case spPrior:  // a triangle pointing up
      C->Polygon({TPoint(1, M + 2), TPoint(E - 1, M + 2), TPoint(M, 1)});
      break;
    case spOptions:  // three lines
      // Each bar is two rows high; the comparison moves the first one down a row, away from the
      // edge. Size 10 gives rows 1-2, 4-5 and 7-8.
      for (Integer Y : {1, M, E - 1}) C->FillRect(TRect(1, Y - 1 + (Y == 1), E, Y + 1 + (Y == 1)));
      break;
    case spCount: break;
  }
}

TCustomImageList* NewSearchPictureList(TComponent* Owner, const char* Name, Integer Size, bool Disabled) {
  auto* L = new TImageList(Owner);
  L->SetName(Name);
  L->SetSize(Size, Size);
  // Pixels left in this colour become transparent in AddMasked, so no picture may be drawn in it;
  // black and gray keep clear of it.
  const TColor Mask = clFuchsia;
  for (Integer P = 0; P < spCount; ++P) {
    TBitmap B;
    B.SetSize(Size, Size);
    B.Canvas()->Brush()->SetColor(Mask);
    B.Canvas()->FillRect(TRect(0, 0, Size, Size));
    DrawSearchPicture(B.Canvas(), static_cast<TSearchPicture>(P), Size, Disabled ? clGray : clBlack);
    L->AddMasked(&B, Mask);
  }
  return L;
}

}  // namespace

TSearchPanelRes::TSearchPanelRes(TComponent* AOwner) : TDataModule(AOwner, 0) {
  FIMList10 = NewSearchPictureList(this, "IMList10", 10, false);
  FIMList10D = NewSearchPictureList(this, "IMList10D", 10, true);
  FIMList12 = NewSearchPictureList(this, "IMList12", 12, false);
  FIMList12_D = NewSearchPictureList(this, "IMList12_D", 12, true);
  // Drawn just like the lists of size 10 above; the getters hand these out when themes are off.
  FIMList10Bmp = NewSearchPictureList(this, "IMList10Bmp", 10, false);
  FIMList10DBmp = NewSearchPictureList(this, "IMList10DBmp", 10, true);
}

// Chosen anew at each call, so a caller that keeps the pointer does not follow a later change of
// theme.
TCustomImageList* TSearchPanelRes::GetIMList10() { return ThemesEnabled() ? FIMList10 : FIMList10Bmp; }

TCustomImageList* TSearchPanelRes::GetIMList10Disabled() { return ThemesEnabled() ? FIMList10D : FIMList10DBmp; }

TSearchPanelRes* SearchPanelRes() {
  // Made after the screen, so that it goes before the screen at exit.
  Screen();
  // Made at the first call and kept until exit. It has no owner component, so this pointer alone
  // frees it.
  static const std::unique_ptr<TSearchPanelRes> Res(new TSearchPanelRes(nullptr));
  return Res.get();
}

}  // namespace vx
