// Bar edit buttons: the main button and the further buttons of a bar, the
// drop-down form parameters of bar buttons, and the bar's own handling of
// its buttons (sizes, the buttons box, clicks and presses).

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/DropDownFormVx.h"

namespace vx {

namespace {
void ShiftRect(TRect& R, Integer DX, Integer DY) { R = TRect{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

// The grid's mouse-down place box, reached as the grid's descendants do.
struct TGridMouseDown : TCustomDBAxisGridVx {
  static TInCellPlaceBoxVx*& PlaceBox(TCustomDBAxisGridVx* G) {
    return G->*(&TGridMouseDown::FMouseDownInCellPlaceBox);
  }
};
}  // namespace

VX_IMPLEMENT_CLASS(TAxisBarEditButtonVx)
VX_IMPLEMENT_CLASS(TAxisBarVisibleEditButtonVx)
VX_IMPLEMENT_CLASS(TAxisBarMainEditButtonVx)
VX_IMPLEMENT_CLASS(TAxisGridDropDownFormSysParams)
VX_IMPLEMENT_CLASS(TAxisBarDropDownFormCallParamsVx)

VX_PUBLISHED(TAxisBarVisibleEditButtonVx) {
  Redeclare("ShortCut").Default(DropDownShortCutVx);
  Redeclare("Visible").Default(true);
}

VX_PUBLISHED(TAxisBarMainEditButtonVx) {
  using C = TAxisBarMainEditButtonVx;
  Redeclare("Visible").StoredFn([](TObject* O) { return dynamic_cast<C*>(O)->VisibleStored(); });
  // Follows from whether Visible is stored; never written itself.
  Prop("VisibleStored", &C::VisibleStored, &C::SetVisibleStored).Stored(false);
}

// ---------------------------------------------------------------- buttons

TAxisBarEditButtonVx::TAxisBarEditButtonVx(TCollection* Collection) : TEditButtonVx(Collection) {
  if (Collection) FAxisBar = As<TAxisBarVx>(dynamic_cast<TObject*>(Collection->Owner()));
  InitBarParams();
}

TAxisBarEditButtonVx::TAxisBarEditButtonVx(TWinControl* EditControl) : TEditButtonVx(EditControl) {
  InitBarParams();
}

TAxisBarEditButtonVx::TAxisBarEditButtonVx(TAxisBarVx* AxisBar, std::nullptr_t)
    : TEditButtonVx(static_cast<TWinControl*>(nullptr)), FAxisBar(AxisBar) {
  InitBarParams();
}

void TAxisBarEditButtonVx::InitBarParams() { RecreateDropDownFormParams(); }

TDropDownFormCallParamsVx* TAxisBarEditButtonVx::CreateDropDownFormParams() {
  return new TAxisBarDropDownFormCallParamsVx(this);
}

bool TAxisBarEditButtonVx::IsMouseDownPassToEditor() { return true; }

void TAxisBarEditButtonVx::MouseDown(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer,
                                     Integer) {}
void TAxisBarEditButtonVx::MouseUp(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer,
                                   Integer) {}
void TAxisBarEditButtonVx::MouseClick(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer,
                                      Integer) {}
void TAxisBarEditButtonVx::CancelMode(TInCellPlaceBoxVx*) {}

TAxisBarVisibleEditButtonVx::TAxisBarVisibleEditButtonVx(TCollection* Collection)
    : TAxisBarEditButtonVx(Collection) {
  SetShortCut(DropDownShortCutVx);
  SetVisible(true);
}

TAxisBarVisibleEditButtonVx::TAxisBarVisibleEditButtonVx(TWinControl* EditControl)
    : TAxisBarEditButtonVx(EditControl) {
  SetShortCut(DropDownShortCutVx);
  SetVisible(true);
}

// ---------------------------------------------------------------- main button


bool TAxisBarMainEditButtonVx::GetVisible() { return FVisibleStored ? FVisible : DefaultVisible(); }

void TAxisBarMainEditButtonVx::SetVisible(bool Value) {
  if (FVisibleStored && FVisible == Value) return;
  SetVisibleStored(true);
  FVisible = Value;
  Changed();
}

void TAxisBarMainEditButtonVx::SetVisibleStored(bool Value) {
  if (Value == FVisibleStored) return;
  FVisibleStored = Value;
  FVisible = DefaultVisible();
}


TCellButtonStyleVx TAxisBarMainEditButtonVx::AxisBarButtonStyle() {
  if (!FVisibleStored) return cbsAuto;
  if (!FVisible) return cbsNone;
  switch (Style()) {
    case ebsDropDownVx: return cbsDropDown;
    case ebsEllipsisVx: return cbsEllipsis;
    case ebsUpDownVx: return cbsUpDown;
    case ebsAltDropDownVx: return cbsAltDropDown;
    case ebsAltUpDownVx: return cbsAltUpDown;
    default: return cbsAuto;
  }
}

void TAxisBarMainEditButtonVx::SetAxisBarButtonStyle(TCellButtonStyleVx Value) {
  if (Value == AxisBarButtonStyle()) return;
  auto ShowWith = [this](TEditButtonStyleVx S) {
    SetStyle(S);
    SetVisible(true);
  };
  switch (Value) {
    case cbsAuto: SetVisibleStored(false); break;
    case cbsNone:
      SetStyle(ebsDropDownVx);
      SetVisible(false);
      break;
    case cbsEllipsis: ShowWith(ebsEllipsisVx); break;
    case cbsUpDown: ShowWith(ebsUpDownVx); break;
    case cbsDropDown: ShowWith(ebsDropDownVx); break;
    case cbsAltUpDown: ShowWith(ebsAltUpDownVx); break;
    case cbsAltDropDown: ShowWith(ebsAltDropDownVx); break;
  }
}


// ---------------------------------------------------------------- drop-down parameters

TAxisBarDropDownFormCallParamsVx::TAxisBarDropDownFormCallParamsVx(TAxisBarEditButtonVx* EditButton)
    : FEditButton(EditButton) {}



TDropDownFormSysParams* TAxisBarDropDownFormCallParamsVx::CreateSysParams() {
  return new TAxisGridDropDownFormSysParams;
}

void TAxisBarDropDownFormCallParamsVx::InitSysParams(TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::InitSysParams(SysParams);
  if (auto* P = dynamic_cast<TAxisGridDropDownFormSysParams*>(SysParams)) {
    P->FAxisBar = FEditButton ? FEditButton->AxisBar() : nullptr;
    P->FEditButton = FEditButton;
    P->FEditorScreenRect = GetEditControlScreenRect();
    P->FPlaceBox = FPlaceBox;
  }
}



// ---------------------------------------------------------------- the bar's buttons

// draw of TAxisBarEditButtonVx
void TAxisBarEditButtonVx::Draw(TCanvas* Canvas, const TGridCoord& Cell, const TGridCoord&, TAxisBarVx* AxisBar,
                                const TRect& CellRect, TAxisColCellParamsVx* CellParams, TInCellPlaceBoxVx* PlaceBox) {
  TCustomDBAxisGridVx* G = AxisBar->Grid();
  if (!G) return;
  TRect R = PlaceBox->CtrlClientRect();
  ShiftRect(R, CellRect.Left, CellRect.Top);
  bool Hot = G->IsMouseInRect(R);
  Integer Transparency = Hot ? 0 : G->GetDataEditButtonTransparency(Cell.X, Cell.Y, AxisBar, CellParams, this);
  bool DrawBack = true;
  switch (DrawBackTime()) {
    case edbtAlwaysVx: break;
    case edbtNeverVx:
      DrawBack = false;
      Transparency = 0;
      break;
    case edbtWhenHotVx:
      DrawBack = Hot;
      Transparency = 0;
      break;
  }
  bool Pressed = PlaceBox == TGridMouseDown::PlaceBox(G) && Cell == G->MouseDownCell() && !IsUpDownStyleVx(Style());
  G->PaintInplaceButton(AxisBar, Canvas, Style(), R, CellRect, Pressed ? 1 : 0, Hot, G->Flat(),
                        G->DataLink()->Active(), clNone, Glyph(), Transparency, Images()->NormalImages(),
                        Images()->NormalIndex(), DrawBack);
}

TAxisBarMainEditButtonVx::TAxisBarMainEditButtonVx(TAxisBarVx* AxisBar) : TAxisBarEditButtonVx(AxisBar, nullptr) {
  DropDownFormParams()->SetOnCheckDataIsReadOnly([AxisBar](bool& ReadOnly) { AxisBar->CheckDataIsReadOnly(ReadOnly); });
}

bool TAxisBarMainEditButtonVx::DefaultVisible() {
  TAxisBarVx* B = AxisBar();
  if (!B) return false;
  if (B->LookupParams()->LookupActive()) return true;
  TAxisBarVxType T = B->GetBarType();
  if ((T == ctPickList || T == ctKeyPickList) && !B->ReadOnly()) return true;
  if (T == ctDataList) return true;
  if (TField* F = B->Field()) {
    TFieldType D = F->DataType();
    if ((D == ftDate || D == ftDateTime || D == ftTimeStamp) && !B->ReadOnly()) return true;
  }
  TDropDownFormCallParamsVx* P = DropDownFormParams();
  return P->DropDownForm() || !P->DropDownFormClassName().empty();
}

TEditButtonDrawBackTimeVx TAxisBarMainEditButtonVx::DefaultDrawBackTime() {
  TAxisBarVx* B = AxisBar();
  if (B && B->Grid()) return B->Grid()->AxisBarDefValues()->EditButtonDrawBackTime();
  return edbtAlwaysVx;
}

// call params
Variant TAxisBarDropDownFormCallParamsVx::GetControlValue() {
  if (TWinControl* E = GetEditControl()) return Variant(E->Text());
  TAxisBarVx* B = FEditButton ? FEditButton->AxisBar() : nullptr;
  if (B && B->Field()) return B->Field()->AsVariant();
  return Unassigned();
}

void TAxisBarDropDownFormCallParamsVx::SetControlValue(const Variant& Value) {
  TAxisBarVx* B = FEditButton ? FEditButton->AxisBar() : nullptr;
  if (TWinControl* E = GetEditControl()) {
    E->SetText(VarToStr(Value));
    if (B) B->SetValueAsText(E->Text());
  } else if (B) {
    B->SetValueAsVariant(Value);
  }
}

void TAxisBarDropDownFormCallParamsVx::InitDropDownForm(TCustomForm*& Form, TDynVarsVx* DynParams,
                                                        TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::InitDropDownForm(Form, DynParams, SysParams);
  TAxisBarVx* B = FEditButton ? FEditButton->AxisBar() : nullptr;
  if (B && B->OnOpenDropDownForm()) B->OnOpenDropDownForm()(B->Grid(), B, FEditButton, Form, DynParams);
}

void TAxisBarDropDownFormCallParamsVx::BeforeOpenDropDownForm(TCustomForm* Form, TDynVarsVx* DynParams,
                                                              TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::BeforeOpenDropDownForm(Form, DynParams, SysParams);
  if (FPlaceBox)
    if (auto* C = dynamic_cast<TCellButtonVx*>(FEditButton)) C->SetPersistentDown(true);
}

void TAxisBarDropDownFormCallParamsVx::AfterCloseDropDownForm(bool Accept, TCustomForm* Form, TDynVarsVx* DynParams,
                                                              TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::AfterCloseDropDownForm(Accept, Form, DynParams, SysParams);
  TAxisBarVx* B = FEditButton ? FEditButton->AxisBar() : nullptr;
  TCustomDBAxisGridVx* G = B ? B->Grid() : nullptr;
  if (TWinControl* E = GetEditControl())
    if (auto* Holder = dynamic_cast<TDBAxisGridInplaceEdit*>(E))
      if (TEditButtonsBoxVx* Box = Holder->ButtonsBox())
        for (auto& Line : Box->BtnCtlList())
          if (Line.EditButtonControl) Line.EditButtonControl->SetAlwaysDown(false);
  if (FPlaceBox) {
    if (auto* C = dynamic_cast<TCellButtonVx*>(FEditButton)) C->SetPersistentDown(false);
    if (G) {
      G->Invalidate();
      if (G->HandleAllocated())
        PostMessage(G->Handle(), WM_USER, WPARAM(G->Handle()), LPARAM(FPlaceBox));
    }
  }
  if (B && B->OnCloseDropDownForm()) B->OnCloseDropDownForm()(G, B, FEditButton, Accept, Form, DynParams);
}

// bar ops
Integer TAxisBarVx::EditButtonWidth(TEditButtonVx* Button) {
  if (Button->Width() != 0) return Button->Width();
  TCustomDBAxisGridVx* G = Grid();
  if (G && G->Flat()) return FlatButtonWidth + (ThemesEnabled() ? 0 : 1);
  return GetSystemMetrics(SM_CXVSCROLL);
}

Integer TAxisBarVx::InplaceEditorButtonWidth() { return EditButtonWidth(EditButton()); }

Integer TAxisBarVx::EditButtonsWidth() {
  Integer Result = 0;
  if (EditButton()->Visible()) Result = EditButtonWidth(EditButton());
  bool FlatExtra = Grid() && Grid()->Flat() && !ThemesEnabled();
  for (Integer i = 0; i < EditButtons()->Count(); ++i) {
    TEditButtonVx* B = EditButtons()->EditButton(i);
    if (B->Visible()) Result += EditButtonWidth(B) + (FlatExtra ? 1 : 0);
  }
  return Result;
}

Integer TAxisBarVx::InplaceEditorButtonHeight() { return FInplaceEditorButtonHeight; }

Integer TAxisBarVx::CalcInplaceEditorButtonHeight() {
  TCustomDBAxisGridVx* G = Grid();
  Integer GridHeight = G ? G->InplaceEditorButtonHeight() : 0;
  std::vector<TEditButtonVx*> Candidates;
  if (EditButton()->Visible()) Candidates.push_back(EditButton());
  for (Integer i = 0; i < EditButtons()->Count(); ++i) Candidates.push_back(EditButtons()->EditButton(i));
  for (Integer i = 0; i < CellButtons()->Count(); ++i) Candidates.push_back(CellButtons()->EditButton(i));
  bool AnyWidth = EditButton()->Width() != 0;
  for (TEditButtonVx* B : Candidates) AnyWidth = AnyWidth || B->Width() != 0;
  if (!AnyWidth) return GridHeight;
  Integer Smallest = MaxInt;
  for (TEditButtonVx* B : Candidates) {
    Integer H = B->Width() != 0 ? static_cast<Integer>(Round(B->Width() * 3.0 / 2.0)) : GridHeight;
    Smallest = std::min(Smallest, H);
  }
  if (Smallest == MaxInt) return GridHeight;
  if (Smallest >= GridHeight) return std::min(Smallest, DefaultCellHeight());
  return GridHeight;
}

bool TAxisBarVx::IsDrawEditButton(Integer, Integer) { return AlwaysShowEditButton(); }

bool TAxisBarVx::GetEditButtonPressed() {
  TCustomDBAxisGridVx* G = Grid();
  auto* E = G ? dynamic_cast<TDBAxisGridInplaceEdit*>(G->InplaceEditor()) : nullptr;
  return E && E->GetAxisBar() == this && E->GetEditButtonPressed();
}

void TAxisBarVx::SetEditButtonPressed(bool Value) {
  TCustomDBAxisGridVx* G = Grid();
  auto* E = G ? dynamic_cast<TDBAxisGridInplaceEdit*>(G->InplaceEditor()) : nullptr;
  if (E && E->GetAxisBar() == this) E->SetEditButtonPressed(Value);
}

namespace {
Integer SumCellButtonWidths(TAxisBarVx* Bar, TEditButtonHorzPlacementVx Side) {
  Integer Result = 0;
  TCellButtonsVx* Buttons = Bar->CellButtons();
  for (Integer i = 0; i < Buttons->Count(); ++i) {
    TCellButtonVx* B = Buttons->Items(i);
    if (B->Visible() && B->HorzPlacement() == Side) Result += Bar->EditButtonWidth(B);
  }
  return Result;
}
}  // namespace

Integer TAxisBarVx::GetCellEditorLeftMargin() { return SumCellButtonWidths(this, ebhpLeftVx); }
Integer TAxisBarVx::GetCellEditorRightMargin() { return SumCellButtonWidths(this, ebhpRightVx); }

bool TAxisBarVx::IsEditButtonsBoxRequired() { return GetBarType() == ctGraphicData && !TextEditing(); }

void TAxisBarVx::UpdateEditButtonsBox(TEditButtonsBoxVx* Box, const TRect& Rect) {
  if (!IsEditButtonsBoxRequired()) return;
  Box->SetOnClick([this](TObject* Sender) { EditButtonClick(Sender); });
  Box->SetOnDown([this](TObject* Sender, bool Top, bool& AutoRepeat, bool& Handled) {
    EditButtonDown(Sender, Top, AutoRepeat, Handled);
  });
  Box->SetOnMouseMove([this](TObject* Sender, TShiftState Shift, Integer X, Integer Y) {
    EditButtonMouseMove(Sender, Shift, X, Y);
  });
  Box->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    EditButtonMouseUp(Sender, Button, Shift, X, Y);
  });
  UpdateEditButtonControlList(Box, Rect);
  UpdateEditButtonControlsState(Box, Rect);
}

void TAxisBarVx::UpdateEditButtonControlList(TEditButtonsBoxVx* Box, const TRect& Rect) {
  Box->BeginLayout();
  {
    TScopeGuard End([&] { Box->EndLayout(); });
    Box->SetButtonsCount(EditButtons()->Count() + 1);
    Box->SetFlat(Grid() && Grid()->Flat());
    Box->SetMaxButtonHeight(Rect.Height());
    Box->BtnCtlList()[0].EditButton = EditButton();
    for (Integer i = 0; i < EditButtons()->Count(); ++i)
      Box->BtnCtlList()[std::size_t(i) + 1].EditButton = EditButtons()->EditButton(i);
  }
  Integer W = Box->ButtonsWidth();
  if (W <= 0) {
    Box->SetVisible(false);
    return;
  }
  Box->SetBounds(Rect.Right - W, Rect.Top, W, Rect.Height());
  Box->SetVisible(true);
}

void TAxisBarVx::UpdateEditButtonControlsState(TEditButtonsBoxVx* Box, const TRect&) {
  Box->SetBorderActive(true);
  Box->UpdateEditButtonControlsState();
  bool Taken = false;
  TEditButtonVx* Main = EditButton();
  if (Main->Visible() && !EditButton()->OnClick() && !EditButton()->OnDown()) {
    Main->FParentDefinedDefaultAction = true;
    Taken = true;
  } else {
    Main->FParentDefinedDefaultAction = false;
  }
  for (Integer i = 0; i < EditButtons()->Count(); ++i) {
    TEditButtonVx* B = EditButtons()->EditButton(i);
    bool Take = !Taken && !B->OnClick() && !B->OnDown();
    B->FParentDefinedDefaultAction = Take;
    Taken = Taken || Take;
  }
}

namespace {
Integer BoxControlIndex(TEditButtonsBoxVx* Box, TObject* Sender) {
  auto& L = Box->BtnCtlList();
  for (std::size_t i = 0; i < L.size(); ++i)
    if (L[i].EditButtonControl == Sender) return static_cast<Integer>(i);
  return -1;
}
}  // namespace

void TAxisBarVx::EditButtonClick(TObject* Sender) {
  TCustomDBAxisGridVx* G = Grid();
  auto* Control = dynamic_cast<TEditButtonControlVx*>(Sender);
  TEditButtonsBoxVx* Box = Control ? dynamic_cast<TEditButtonsBoxVx*>(Control->Parent()) : nullptr;
  Integer Index = Box ? BoxControlIndex(Box, Sender) : 0;
  bool Handled = false;
  if (Index == 0) {
    TCellButtonStyleVx S = EditButton()->AxisBarButtonStyle();
    if (G && (S == cbsEllipsis || S == cbsDropDown || S == cbsAltDropDown)) G->EditButtonClick();
    if (EditButton()->OnClick()) EditButton()->OnClick()(Sender, Handled);
    if (!Handled && EditButton()->DefaultAction() && G)
      G->EditButtonDefaultAction(G, nullptr, EditButton(), Control, TRect(), this, false, Handled);
  } else if (Index > 0 && Index - 1 < EditButtons()->Count()) {
    TEditButtonVx* B = EditButtons()->EditButton(Index - 1);
    B->Click(Sender, Handled);
    if (!Handled && B->DefaultAction() && G)
      G->EditButtonDefaultAction(G, nullptr, B, Control, TRect(), this, false, Handled);
  }
}

void TAxisBarVx::EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
  Handled = false;
  TCustomDBAxisGridVx* G = Grid();
  auto* Control = dynamic_cast<TEditButtonControlVx*>(Sender);
  TEditButtonsBoxVx* Box = Control ? dynamic_cast<TEditButtonsBoxVx*>(Control->Parent()) : nullptr;
  if (Box && Box->Parent() && Box->Parent()->CanFocus()) Box->Parent()->SetFocus();
  Integer Index = Box ? BoxControlIndex(Box, Sender) : 0;
  if (Index == 0) {
    if (EditButton()->OnDown()) EditButton()->OnDown()(Sender, TopButton, AutoRepeat, Handled);
    if (!Handled && EditButton()->DefaultAction() && G)
      G->EditButtonDefaultAction(G, nullptr, EditButton(), Control, TRect(), this, true, Handled);
  } else if (Index > 0 && Index - 1 < EditButtons()->Count()) {
    TEditButtonVx* B = EditButtons()->EditButton(Index - 1);
    if (B->OnDown()) B->OnDown()(Sender, TopButton, AutoRepeat, Handled);
    if (!Handled && B->DropdownMenu() && Control) {
      TPopupMenu* Menu = B->DropdownMenu();
      TPoint P = Menu->Alignment() == paRight ? TPoint{Control->Width(), Control->Height()}
                                                : TPoint{0, Control->Height()};
      P = Control->ClientToScreen(P);
      Menu->Popup(P.X, P.Y);
      KillMouseUp(Control);
      Control->Perform(WM_LBUTTONUP, 0, 0);
    }
    if (!Handled && B->DefaultAction() && G)
      G->EditButtonDefaultAction(G, nullptr, B, Control, TRect(), this, true, Handled);
  }
}

void TAxisBarVx::EditButtonMouseMove(TObject*, TShiftState, Integer, Integer) {}
void TAxisBarVx::EditButtonMouseUp(TObject*, TMouseButton, TShiftState, Integer, Integer) {}

void TAxisBarVx::GetDefaultDropDownForm(TCustomForm*& Form, bool& FreeFormOnClose) {
  Form = nullptr;
  if (GetBarType() == ctGraphicData) return;
  TDropDownFormGlobalRefProcVx Ref = nullptr;
  if (DefaultDBEditVxDropDownFormClass && FindDropDownFormClassVx(DefaultDBEditVxDropDownFormClass, Ref) && Ref)
    Form = Ref();
  if (Form) FreeFormOnClose = false;
}

void TAxisBarVx::BeforeShowDropDownForm(TControl*, TEditButtonVx* Button, TCustomForm*& Form, TDynVarsVx* DynParams) {
  if (OnOpenDropDownForm()) OnOpenDropDownForm()(Grid(), this, Button, Form, DynParams);
}

void TAxisBarVx::AfterCloseDropDownForm(TControl*, TEditButtonVx* Button, bool Accept, TCustomForm* Form,
                                        TDynVarsVx* DynParams) {
  TCustomDBAxisGridVx* G = Grid();
  if (OnCloseDropDownForm()) OnCloseDropDownForm()(G, this, Button, Accept, Form, DynParams);
  if (auto* DF = dynamic_cast<TCustomDropDownFormVx*>(Form))
    if (auto* P = dynamic_cast<TAxisGridDropDownFormSysParams*>(DF->SysParams()))
      if (P->FPlaceBox && G && G->HandleAllocated())
        PostMessage(G->Handle(), WM_USER, WPARAM(G->Handle()), LPARAM(P->FPlaceBox));
}

}  // namespace vx
