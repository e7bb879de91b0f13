// The ticked-value filter form: its search box, list and lines, and the
// flat menu button.

#include "dbgrid/FilterDropDownFormsVx.h"

#include <algorithm>

#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TFilterDropDownFormListboxVx)
VX_IMPLEMENT_CLASS(TDDFormFilterPopupListboxItemVx)
VX_IMPLEMENT_CLASS(TDDFormListboxItemVxData)
VX_IMPLEMENT_CLASS(TDDFormListboxItemVxSelectAll)
VX_IMPLEMENT_CLASS(TMenuButtonVx)
VX_IMPLEMENT_CLASS(TFilterDropDownForm)

namespace {

// The background of matched text in a value line.
constexpr TColor MatchColor = RGB(255, 255, 150);

struct TUnitItems {
  std::unique_ptr<TDDFormListboxItemVxData> Data;
  std::unique_ptr<TDDFormListboxItemVxSelectAll> SelectAll;
};

TUnitItems& Items() {
  static TUnitItems I;
  return I;
}

struct TUnitStart {
  TUnitStart() {
    Items().Data = std::make_unique<TDDFormListboxItemVxData>();
    Items().SelectAll = std::make_unique<TDDFormListboxItemVxSelectAll>();
    if (!GetFilterDropDownFormProc) GetFilterDropDownFormProc = DefaultGetFilterDropDownForm;
  }
};

// The form's check box and text areas of a line.
void SplitLine(TCustomListboxVx* Sender, const TRect& Line, TRect& Box, TRect& Text) {
  Box = Line;
  Text = Line;
  if (Sender->UseRightToLeftAlignment()) {
    Box.Left = std::max(Line.Left, Line.Right - DefaultCheckBoxWidth);
    Text.Right = Box.Left - 2;
  } else {
    Box.Right = std::min(Line.Right, Line.Left + DefaultCheckBoxWidth);
    Text.Left = Box.Right + 2;
  }
}

void DrawLine(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State,
              TCheckBoxState Check, const String& Text, const String& Search) {
  TFilterDropDownForm* Form = TDDFormFilterPopupListboxItemVx::FilterForm(Sender);
  TCanvas* C = Sender->Canvas();
  bool InRange = false;
  if (Form && Form->PopupListboxDownIndex() >= 0 && Form->PopupListboxDragHoverIndex() >= 0) {
    const Integer Lo = std::min(Form->PopupListboxDownIndex(), Form->PopupListboxDragHoverIndex());
    const Integer Hi = std::max(Form->PopupListboxDownIndex(), Form->PopupListboxDragHoverIndex());
    InRange = Index >= Lo && Index <= Hi && Index > 0;
  }
  const bool Selected = State.Contains(gdSelected) || InRange;
  C->Brush()->SetColor(Selected ? clHighlight : Sender->Color());
  C->Font()->SetColor(Selected ? clHighlightText : Sender->Font()->Color());
  C->FillRect(ARect);
  TRect Box, TextRect;
  SplitLine(Sender, ARect, Box, TextRect);
  const bool Hot = State.Contains(gdHotTrack);
  PaintButtonControlVx(C, Box, C->Brush()->Color(), bcsCheckboxVx, 0, true, Hot, true, Check);
  const Integer Top = TextRect.Top + (TextRect.Height() - C->TextHeight("Wg")) / 2;
  if (!Search.empty()) {
    const String Up = AnsiUpperCase(Text);
    const String UpS = AnsiUpperCase(Search);
    const std::size_t P = Up.size() == Text.size() ? Up.find(UpS) : String::npos;
    if (P != String::npos) {
      const Integer X0 = TextRect.Left + C->TextWidth(Text.substr(0, P));
      const Integer X1 = X0 + C->TextWidth(Text.substr(P, UpS.size()));
      const TColor Saved = C->Brush()->Color();
      C->Brush()->SetColor(MatchColor);
      C->FillRect(TRect(X0, Top, X1, Top + C->TextHeight("Wg")));
      C->Brush()->SetColor(Saved);
    }
  }
  C->Brush()->SetStyle(bsClear);
  C->TextRect(TextRect, TextRect.Left, Top, Text);
  C->Brush()->SetStyle(bsSolid);
}

}  // namespace

TGetFilterDropDownFormProcVx GetFilterDropDownFormProc;

TFilterDropDownForm* DefaultGetFilterDropDownForm() {
  static TFilterDropDownForm* Form = nullptr;
  static TComponent* Keeper = nullptr;
  // The form goes with the application; a new application gets a new one.
  if (!Form || Keeper != Application()) {
    Keeper = Application();
    Form = new TFilterDropDownForm(Application());
  }
  return Form;
}

TDDFormListboxItemVxData* DDFormListboxItemVxData() { return Items().Data.get(); }
TDDFormListboxItemVxSelectAll* DDFormListboxItemVxSelectAll() { return Items().SelectAll.get(); }

// ===========================================================================
// The list and its lines
// ===========================================================================

TFilterDropDownFormListboxVx::TFilterDropDownFormListboxVx(TComponent* AOwner) : TCustomListboxVx(AOwner) {
  SetUseItemObjects(true);
  SelectionDrawParams()->SetSelectionStyle(gsdsClassicVx);
}

void TFilterDropDownFormListboxVx::KeyPress(Char& Key) {
  if (auto* Form = dynamic_cast<TFilterDropDownForm*>(Owner())) Form->FilterListKeyPress(this, Key);
  if (Key != 0) TCustomListboxVx::KeyPress(Key);
}

TFilterDropDownForm* TDDFormFilterPopupListboxItemVx::FilterForm(TCustomListboxVx* List) {
  return List ? dynamic_cast<TFilterDropDownForm*>(List->Owner()) : nullptr;
}

String TDDFormListboxItemVxData::GetDisplayText(TCustomListboxVx* Sender, Integer Index) {
  const String S = Sender->Items()->Strings(Index);
  return S.empty() ? VexorLanguageConsts()->STFilterListItem_Empties() : S;
}

void TDDFormListboxItemVxData::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                        TGridDrawState State) {
  TFilterDropDownForm* Form = FilterForm(Sender);
  const bool Ticked = Form && Form->LineChecked(Index);
  const String Search = Form && Form->SearchEdit() ? Form->SearchEdit()->Text() : String();
  DrawLine(Sender, Index, ARect, State, Ticked ? cbChecked : cbUnchecked, GetDisplayText(Sender, Index), Search);
}

void TDDFormListboxItemVxData::MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint, TMouseButton Button,
                                         TShiftState) {
  TFilterDropDownForm* Form = FilterForm(Sender);
  if (!Form || Button != mbLeft) return;
  Form->SetPopupListboxDownIndex(Index);
  Form->SetPopupListboxDragHoverIndex(Index);
  Sender->InvalidateIndex(Index);
}

void TDDFormListboxItemVxData::MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint, TShiftState) {
  TFilterDropDownForm* Form = FilterForm(Sender);
  if (!Form || Form->PopupListboxDownIndex() < 0 || Index == Form->PopupListboxDragHoverIndex()) return;
  Form->SetPopupListboxDragHoverIndex(Index);
  Sender->Invalidate();
}

void TDDFormListboxItemVxData::MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos,
                                       TMouseButton Button, TShiftState Shift) {
  TFilterDropDownForm* Form = FilterForm(Sender);
  if (!Form || Button != mbLeft) return;
  const Integer Down = Form->PopupListboxDownIndex();
  Form->SetPopupListboxDownIndex(-1);
  if (Down < 0) return;
  if (Down == Index) {
    Form->SetEnterNotClearData(true);
    Execute(Sender, Index, InItemPos, Shift);
    Sender->SetItemIndex(Index);
  } else {
    // A press on "(Select All)" counts as one on the first value.
    const Integer From = std::max(Down, 1);
    const std::vector<Integer>& Ref = Form->ListRefCheckingState();
    std::vector<bool>& Ticks = Form->ListValuesCheckingState();
    if (From < static_cast<Integer>(Ref.size())) {
      const bool NewState = !Ticks[static_cast<std::size_t>(Ref[static_cast<std::size_t>(From)])];
      const Integer Lo = std::max(1, std::min(From, Index));
      const Integer Hi = std::min(static_cast<Integer>(Ref.size()) - 1, std::max(From, Index));
      for (Integer I = Lo; I <= Hi; ++I) Ticks[static_cast<std::size_t>(Ref[static_cast<std::size_t>(I)])] = NewState;
      Form->UpdateFilterFromValuesCheckingState(Form->BaseList());
    }
  }
  Sender->Invalidate();
}

void TDDFormListboxItemVxData::Execute(TCustomListboxVx* Sender, Integer Index, TPoint, TShiftState) {
  TFilterDropDownForm* Form = FilterForm(Sender);
  if (!Form) return;
  const std::vector<Integer>& Ref = Form->ListRefCheckingState();
  if (Index < 0 || Index >= static_cast<Integer>(Ref.size()) || Ref[static_cast<std::size_t>(Index)] < 0) return;
  Form->SetInFilterListBox(true);
  {
    TScopeGuard Cleanup([&] { Form->SetInFilterListBox(false); });
    std::vector<bool>& Ticks = Form->ListValuesCheckingState();
    const std::size_t Mine = static_cast<std::size_t>(Ref[static_cast<std::size_t>(Index)]);
    const bool Was = Ticks[Mine];
    if (!Form->EnterNotClearData()) std::fill(Ticks.begin(), Ticks.end(), false);
    Ticks[Mine] = !Was;
    Form->UpdateFilterFromValuesCheckingState(Form->BaseList());
  }
  Sender->Invalidate();
}

String TDDFormListboxItemVxSelectAll::GetDisplayText(TCustomListboxVx*, Integer) {
  return VexorLanguageConsts()->STFilterListItem_SelectAll();
}

void TDDFormListboxItemVxSelectAll::DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect,
                                             TGridDrawState State) {
  TFilterDropDownForm* Form = FilterForm(Sender);
  const Integer S = Form ? Form->SelectAllState() : 0;
  DrawLine(Sender, Index, ARect, State, S == 1 ? cbChecked : S == 2 ? cbGrayed : cbUnchecked,
           GetDisplayText(Sender, Index), String());
}

void TDDFormListboxItemVxSelectAll::Execute(TCustomListboxVx* Sender, Integer, TPoint, TShiftState) {
  TFilterDropDownForm* Form = FilterForm(Sender);
  if (!Form) return;
  const std::vector<Integer>& Ref = Form->ListRefCheckingState();
  std::vector<bool>& Ticks = Form->ListValuesCheckingState();
  bool Any = false;
  for (Integer R : Ref)
    if (R >= 0 && Ticks[static_cast<std::size_t>(R)]) Any = true;
  for (Integer R : Ref)
    if (R >= 0) Ticks[static_cast<std::size_t>(R)] = !Any;
  Form->SetSelectAllState(Any ? 0 : 1);
  Sender->Invalidate();
}

// ===========================================================================
// TMenuButtonVx
// ===========================================================================

TMenuButtonVx::TMenuButtonVx(TComponent* AOwner) : TCustomControl(AOwner) {}

void TMenuButtonVx::SetCaptionMargin(Integer Value) {
  if (Value == FCaptionMargin) return;
  FCaptionMargin = Value;
  Invalidate();
}

void TMenuButtonVx::CMMouseEnter(TMessage& Message) {
  TCustomControl::CMMouseEnter(Message);
  if (ComponentState().Contains(csDesigning)) return;
  FMouseInControl = true;
  Invalidate();
}

void TMenuButtonVx::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  if (ComponentState().Contains(csDesigning)) return;
  FMouseInControl = false;
  Invalidate();
}

void TMenuButtonVx::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetColor(Parent() ? Parent()->Color() : clBtnFace);
  C->FillRect(R);
  if (IsLine()) {
    const Integer Y = R.Top + R.Height() / 2;
    C->Pen()->SetColor(clBtnShadow);
    C->MoveTo(R.Left + 2, Y);
    C->LineTo(R.Right - 2, Y);
    C->Pen()->SetColor(clBtnHighlight);
    C->MoveTo(R.Left + 2, Y + 1);
    C->LineTo(R.Right - 2, Y + 1);
    return;
  }
  const bool Hot = FMouseInControl || Focused();
  if (Hot) {
    C->Brush()->SetColor(clHighlight);
    C->FillRect(R);
  }
  C->Font()->Assign(Font());
  C->Font()->SetColor(!Enabled() ? clGrayText : Hot ? clHighlightText : Font()->Color());
  C->Brush()->SetStyle(bsClear);
  const Integer Top = R.Top + (R.Height() - C->TextHeight("Wg")) / 2;
  const String T = Caption();
  if (UseRightToLeftAlignment())
    C->TextOut(R.Right - FCaptionMargin - C->TextWidth(T), Top, T);
  else
    C->TextOut(R.Left + FCaptionMargin, Top, T);
  C->Brush()->SetStyle(bsSolid);
}

// ===========================================================================
// TFilterDropDownForm
// ===========================================================================

TFilterDropDownForm::TFilterDropDownForm(TComponent* AOwner)
    : TCustomDropDownFormVx(AOwner, 0), FBaseList(std::make_unique<TStringList>()) {
  SetClientWidth(273);
  SetClientHeight(320);
  SetColor(clBtnFace);
  SetBorderIcons({});
  SetKeyPreview(true);
  SetDropDownMode(true);
  SetFormElements({ddfeLeftGripVx, ddfeRightGripVx});
  FMenuItemHeight = GetSystemMetrics(SM_CYMENU) + 2;
  FLeftMargin = FMenuItemHeight;
  TVexorLanguageConsts* L = VexorLanguageConsts();

  FPanel1 = new TPanel(this);
  FPanel1->SetParent(this);
  FPanel1->SetAlign(alBottom);
  FPanel1->SetHeight(41);
  FPanel1->SetBevelOuter(bvNone);
  FbOk = new TButton(this);
  FbOk->SetParent(FPanel1);
  FbOk->SetBounds(101, 10, 75, 22);
  FbOk->SetAnchors({akRight, akTop});
  FbOk->SetDefault(true);
  FbOk->SetModalResult(mrOk);
  FbOk->SetCaption(L->OKButtonVx());
  FbCancel = new TButton(this);
  FbCancel->SetParent(FPanel1);
  FbCancel->SetBounds(182, 10, 75, 22);
  FbCancel->SetAnchors({akRight, akTop});
  FbCancel->SetModalResult(mrCancel);
  FbCancel->SetCaption(L->CancelButtonVx());
  // Opened without modality nothing waits for the result: the buttons close
  // the form, which then reports whether it was accepted.
  FbOk->SetOnClick([this](TObject*) { Close(); });
  FbCancel->SetOnClick([this](TObject*) { Close(); });

  // What the designed form's OnCreate makes.
  FSearchEdit = new TDBEditVx(this);
  FSearchEdit->SetParent(this);
  FSearchEdit->SetFlat(true);
  FSearchEdit->SetAnchors({akLeft, akTop, akRight});
  TEditButtonVx* Clear = FSearchEdit->EditButtons()->Add();
  Clear->SetStyle(ebsGlyphVx);
  // Picture 10 of the grid's small glyphs, the same in every state.
  TCustomImageList* Glyphs = DBGridVxRes()->GetIMList10();
  Clear->Images()->SetNormalImages(Glyphs);
  Clear->Images()->SetHotImages(Glyphs);
  Clear->Images()->SetPressedImages(Glyphs);
  Clear->Images()->SetDisabledImages(Glyphs);
  for (auto Set : {&TButtonImagesVx::SetNormalIndex, &TButtonImagesVx::SetHotIndex, &TButtonImagesVx::SetPressedIndex,
                   &TButtonImagesVx::SetDisabledIndex})
    (Clear->Images()->*Set)(10);
  Clear->SetEnabled(false);
  Clear->SetOnClick([this](TObject*, bool& Handled) {
    SearchEditButtonClick();
    Handled = true;
  });
  FSearchEdit->SetOnChange([this](TObject* Sender) { SearchEditChange(Sender); });
  FFilterList = new TFilterDropDownFormListboxVx(this);
  FFilterList->SetParent(this);
  FFilterList->SetAnchors({akLeft, akTop, akRight, akBottom});
  RealignControls();
}

TFilterDropDownForm::~TFilterDropDownForm() = default;

bool TFilterDropDownForm::LineChecked(Integer Index) const {
  if (Index < 0 || Index >= static_cast<Integer>(FListRefCheckingState.size())) return false;
  const Integer R = FListRefCheckingState[static_cast<std::size_t>(Index)];
  if (R < 0) return FSelectAllState == 1;
  return R < static_cast<Integer>(FListValuesCheckingState.size()) && FListValuesCheckingState[static_cast<std::size_t>(R)];
}

void TFilterDropDownForm::RefilterList() {
  TStrings* L = FFilterList->Items();
  L->BeginUpdate();
  TScopeGuard Cleanup([&] { L->EndUpdate(); });
  L->Clear();
  FListRefCheckingState.assign(static_cast<std::size_t>(FBaseList->Count() + 1), 0);
  Integer Added = 0;
  L->AddObject(VexorLanguageConsts()->STFilterListItem_SelectAll(), DDFormListboxItemVxSelectAll());
  FListRefCheckingState[static_cast<std::size_t>(Added++)] = -1;
  const String Search = AnsiUpperCase(FSearchEdit->Text());
  for (Integer I = 0; I < FBaseList->Count(); ++I) {
    // A key waiting for the search box refilters again; this pass stops.
    if (FSearchEdit->HandleAllocated()) {
      MSG Msg{};
      if (PeekMessage(&Msg, FSearchEdit->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) break;
    }
    const String& S = FBaseList->Strings(I);
    if (!Search.empty() && AnsiUpperCase(S).find(Search) == String::npos) continue;
    TObject* O = FBaseList->Objects(I);
    L->AddObject(S, O ? O : DDFormListboxItemVxData());
    FListRefCheckingState[static_cast<std::size_t>(Added++)] = I;
  }
  FListRefCheckingState.resize(static_cast<std::size_t>(Added));
}

void TFilterDropDownForm::SearchEditButtonClick() { FSearchEdit->SetText(""); }

void TFilterDropDownForm::SearchEditChange(TObject*) {
  if (FInternalChanging) return;
  RefilterList();
  UpdateSelectAllState();
  if (FSearchEdit->EditButtons()->Count() > 0)
    FSearchEdit->EditButtons()->EditButton(0)->SetEnabled(!FSearchEdit->Text().empty());
}

void TFilterDropDownForm::FilterListKeyPress(TObject*, Char& Key) {
  if (Key != ' ') return;
  const Integer I = FFilterList->ItemIndex();
  TStrings* L = FFilterList->Items();
  if (I >= 0 && I < L->Count())
    if (auto* Item = dynamic_cast<TCustomListboxItemVx*>(L->Objects(I))) {
      FEnterNotClearData = true;
      Item->Execute(FFilterList, I, TPoint{-1, -1}, GetShiftState());
    }
  Key = 0;
}

void TFilterDropDownForm::Init() {
  if (FFilterList->CanFocus()) SetActiveControl(FFilterList);
  {
    TScopedFlag InternalChanging(FInternalChanging);
    FSearchEdit->SetText("");
  }
  if (FSearchEdit->EditButtons()->Count() > 0) FSearchEdit->EditButtons()->EditButton(0)->SetEnabled(false);
}

void TFilterDropDownForm::InitDataForBaseList() {
  for (Integer I = 0; I < FBaseList->Count(); ++I)
    if (!FBaseList->Objects(I)) FBaseList->SetObjects(I, DDFormListboxItemVxData());
  FListValuesCheckingState.assign(static_cast<std::size_t>(FBaseList->Count()), false);
  FListRefCheckingState.assign(static_cast<std::size_t>(FBaseList->Count() + 1), 0);
}

void TFilterDropDownForm::RealignControls() {
  if (!FSearchEdit || !FFilterList || !FPanel1) return;
  const Integer W = ClientWidth();
  const Integer Top = SearchEditTop();
  if (UseRightToLeftAlignment()) {
    if (FbOk->Anchors().Contains(akRight)) {
      // Mirrored once: the buttons move to the left edge.
      for (TButton* B : {FbOk, FbCancel}) {
        B->SetLeft(FPanel1->ClientWidth() - B->Left() - B->Width());
        B->SetAnchors({akLeft, akTop});
      }
    }
    FSearchEdit->SetBounds(5, Top, W - FLeftMargin - 5, FSearchEdit->Height());
  } else {
    if (FbOk->Anchors().Contains(akLeft)) {
      for (TButton* B : {FbOk, FbCancel}) {
        B->SetLeft(FPanel1->ClientWidth() - B->Left() - B->Width());
        B->SetAnchors({akRight, akTop});
      }
    }
    FSearchEdit->SetBounds(FLeftMargin, Top, W - FLeftMargin - 5, FSearchEdit->Height());
  }
  const Integer ListTop = FSearchEdit->Top() + FSearchEdit->Height() + 5;
  FFilterList->SetBounds(FSearchEdit->Left(), ListTop, FSearchEdit->Width(),
                         std::max(0, FPanel1->Top() - ListTop));
}

void TFilterDropDownForm::UpdateSelectAllState() {
  Integer Shown = 0, Ticked = 0;
  for (Integer R : FListRefCheckingState) {
    if (R < 0) continue;
    ++Shown;
    if (R < static_cast<Integer>(FListValuesCheckingState.size()) && FListValuesCheckingState[static_cast<std::size_t>(R)])
      ++Ticked;
  }
  FSelectAllState = Ticked == 0 ? 0 : Ticked == Shown ? 1 : 2;
}

void TFilterDropDownForm::UpdateFilterFromValuesCheckingState(TStrings*) { UpdateSelectAllState(); }

void TFilterDropDownForm::PrepareForShow() {
  FFilterList->SetItemHeight(FFilterList->GetTextHeight() + 1);
  RefilterList();
  FPopupListboxDownIndex = -1;
  UpdateSelectAllState();
  RealignControls();
  Init();
}

void TFilterDropDownForm::InitForm(TObject* Sender, TDynVarsVx* DynParams) {
  PrepareForShow();
  TCustomDropDownFormVx::InitForm(Sender, DynParams);
}

void TFilterDropDownForm::DrawBorder(const TRect& Rect) { TCustomDropDownFormVx::DrawBorder(Rect); }

void TFilterDropDownForm::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && (Shift * TShiftState{ssShift, ssCtrl, ssAlt}).Empty()) {
    SetModalResult(mrCancel);
    Close();
    Key = 0;
    return;
  }
  TCustomDropDownFormVx::KeyDown(Key, Shift);
}

void TFilterDropDownForm::Resize() {
  TCustomDropDownFormVx::Resize();
  RealignControls();
}

static const TUnitStart GFilterDropDownFormsStart;

}  // namespace vx
