// The edit buttons box, the caption label with its location, and the unit's
// start-up.

#include <limits>

#include "dbctrls/DBCtrlsVx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/win/Windows.h"
#include "toolctrls/MemoEditFormsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TEditButtonsBoxVx)
VX_IMPLEMENT_CLASS(TControlLabelVx)
VX_IMPLEMENT_CLASS(TControlLabelLocationVx)

VX_PUBLISHED(TControlLabelVx) {
  using C = TControlLabelVx;
  Prop("Caption", &C::Caption, &C::SetCaption).Stored(&C::CaptionStored);
  Prop("Visible", &C::Visible, &C::SetVisible).Default(false).Stored(true);
  // The real position; never written, the owner places the label.
  Prop("Left", &C::Left).Stored(false);
  Prop("Top", &C::Top).Stored(false);
  Prop("Width", &C::Width, &C::SetWidth).Stored(&C::Visible);
  Prop("Height", &C::Height, &C::SetHeight).Stored(&C::Visible);
}

VX_PUBLISHED(TControlLabelLocationVx) {
  using C = TControlLabelLocationVx;
  Prop("LabelSpacingBound", &C::LabelSpacingBound, &C::SetLabelSpacingBound).Default(sbNearBoundVx);
  Prop("Spacing", &C::Spacing, &C::SetSpacing).Default(3);
  Prop("Offset", &C::Offset, &C::SetOffset).Default(0);
  Prop("Position", &C::Position, &C::SetPosition).Default(lpAboveLeftVx);
}

constexpr Integer NoButtonHeightVx = std::numeric_limits<Integer>::max();

// ---------------------------------------------------------------- button lines

void ResetEditButtonControl(TEditButtonControlLineRec& Line, Integer, bool Flat, Integer MaxHeight,
                            Integer& MinHeight) {
  TEditButtonControlVx* Ctl = Line.EditButtonControl;
  TEditButtonVx* B = Line.EditButton;
  if (!Ctl || !B) return;
  const bool Visible = B->Visible();
  Ctl->SetVisible(Visible);
  Ctl->SetEnabled(B->Enabled());
  Ctl->SetStyle(B->Style());
  Ctl->SetGlyph(B->Glyph());
  Ctl->SetNumGlyphs(B->NumGlyphs());
  Ctl->SetHint(B->Hint());
  Ctl->SetDrawBackTime(B->DrawBackTime());
  Ctl->SetFlat(Flat);
  Ctl->SetEditButtonImages(B->Images());
  Integer W = 0;
  if (Visible) {
    if (B->Width() >= 1)
      W = B->Width();
    else if (Flat)
      W = FlatButtonWidth;
    else
      W = GetSystemMetrics(SM_CXVSCROLL);
  }
  Ctl->SetWidth(W);
  if (Visible) {
    Integer H = MaxHeight;
    if (static_cast<Integer>(Round(W * 3 / 2.0)) < MaxHeight) H = DefaultEditButtonHeight(W, Flat);
    if (H < MinHeight) MinHeight = H;
  }
  if (Line.ButtonLine) {
    const bool Divider = Visible && Flat && !ThemesEnabled();
    Line.ButtonLine->SetVisible(Divider);
    Line.ButtonLine->SetWidth(Divider ? 1 : 0);
  }
}

// ---------------------------------------------------------------- TEditButtonsBoxVx

TEditButtonsBoxVx::TEditButtonsBoxVx(TComponent* AOwner) : TWinControl(AOwner) {
  TControlStyle S = ControlStyle();
  S.Include(csReplicatable);
  S.Include(csParentBackground);
  SetControlStyle(S);
  SetCursor(crArrow);
}

TEditButtonsBoxVx::~TEditButtonsBoxVx() = default;

void TEditButtonsBoxVx::BeginLayout() { ++FLayoutCount; }

void TEditButtonsBoxVx::EndLayout() {
  if (FLayoutCount <= 0) return;
  if (--FLayoutCount == 0) LayoutChanged();
}

void TEditButtonsBoxVx::LayoutChanged() { UpdateEditButtonControlList(); }

void TEditButtonsBoxVx::SetButtonsCount(Integer Value) {
  if (Value < 0) Value = 0;
  const Integer Old = GetButtonsCount();
  if (Value == Old) return;
  if (Value < Old) {
    for (Integer I = Old - 1; I >= Value; --I) {
      TEditButtonControlLineRec& L = FBtnCtlList[static_cast<std::size_t>(I)];
      delete L.EditButtonControl;
      delete L.ButtonLine;
    }
    FBtnCtlList.resize(static_cast<std::size_t>(Value));
    return;
  }
  // Without a factory nothing is added, so that the lines always hold controls.
  if (!FOnCreateEditButtonControl) throw EInvalidOperation(SCreateEditButtonControlMissingVx);
  for (Integer I = Old; I < Value; ++I) {
    TEditButtonControlLineRec L;
    FOnCreateEditButtonControl(L.EditButtonControl);
    if (!L.EditButtonControl) throw EInvalidOperation(SCreateEditButtonControlMissingVx);
    L.EditButtonControl->SetParent(this);
    L.ButtonLine = new TShape(this);
    L.ButtonLine->SetParent(this);
    FBtnCtlList.push_back(L);
  }
}

void TEditButtonsBoxVx::SetBorderActive(bool Value) {
  if (FBorderActive == Value) return;
  FBorderActive = Value;
  Invalidate();
}

void TEditButtonsBoxVx::UpdateEditButtonControlList() {
  Integer MinHeight = NoButtonHeightVx;
  for (std::size_t I = 0; I < FBtnCtlList.size(); ++I) {
    TEditButtonControlLineRec& L = FBtnCtlList[I];
    ResetEditButtonControl(L, static_cast<Integer>(I), FFlat, FMaxButtonHeight, MinHeight);
    TEditButtonControlVx* C = L.EditButtonControl;
    C->SetOnDown(FOnDown);
    C->SetOnClick(FOnClick);
    C->SetOnMouseMove(FOnMouseMove);
    C->SetOnMouseUp(FOnMouseUp);
    C->SetTag(static_cast<NativeInt>(I));
  }
  Integer Total = 0;
  for (const TEditButtonControlLineRec& L : FBtnCtlList)
    Total += L.EditButtonControl->Width() + (L.ButtonLine ? L.ButtonLine->Width() : 0);
  FButtonsWidth = Total;
  if (MinHeight != NoButtonHeightVx) {
    const bool RightToLeft = UseRightToLeftAlignment();
    Integer X = RightToLeft ? FButtonsWidth : 0;
    for (TEditButtonControlLineRec& L : FBtnCtlList) {
      const Integer BW = L.EditButtonControl->Width();
      const Integer DW = L.ButtonLine ? L.ButtonLine->Width() : 0;
      if (!RightToLeft) {
        L.EditButtonControl->SetBounds(X, 0, BW, MinHeight);
        if (L.ButtonLine) L.ButtonLine->SetBounds(X + BW, 0, DW, MinHeight);
        X += BW + DW;
      } else {
        L.EditButtonControl->SetBounds(X - BW, 0, BW, MinHeight);
        if (L.ButtonLine) L.ButtonLine->SetBounds(X - BW - DW, 0, DW, MinHeight);
        X -= BW + DW;
      }
    }
  }
  if (FFlat && FButtonsWidth > 0 && !ThemesEnabled()) --FButtonsWidth;
  FButtonHeight = MinHeight;
}

void TEditButtonsBoxVx::UpdateEditButtonControlsState() {
  if (FBtnCtlList.empty()) return;
  for (TEditButtonControlLineRec& L : FBtnCtlList) {
    L.EditButtonControl->SetEnabled(Enabled() && L.EditButton && L.EditButton->Enabled());
    L.EditButtonControl->SetActive(FBorderActive);
    if (L.ButtonLine) L.ButtonLine->Pen()->SetColor(FBorderActive ? clBtnFace : Color());
  }
}

// ---------------------------------------------------------------- TControlLabelVx

namespace {
IControlLabelOwnerVx* LabelOwnerOf(TObject* Obj) {
  if (!Obj) return nullptr;
  auto* Owner = Supports<IControlLabelOwnerVx>(Obj);
  if (!Owner) throw EInvalidCast(SInvalidCast);
  return Owner;
}
}  // namespace

TControlLabelVx::TControlLabelVx(TComponent* AOwner) : TCustomLabel(AOwner) {
  SetName("SubLabel");
  SetSubComponent(true);
  AdjustBounds();
  TCustomLabel::SetVisible(false);
  FVisible = false;
  UpdateCaption();
}

void TControlLabelVx::SetCaption(const String& Value) {
  if (!Value.empty()) {
    SetText(Value);
    FCaptionStored = true;
    Invalidate();
    return;
  }
  FCaptionStored = false;
  UpdateCaption();
}

void TControlLabelVx::UpdateCaption() {
  if (FCaptionStored || !FocusControl()) return;
  SetText(LabelOwnerOf(FocusControl())->GetControlLabelCaption());
}

void TControlLabelVx::AdjustBounds() {
  TCustomLabel::AdjustBounds();
  if (Owner() && !ComponentState().Contains(csDestroying) && !Owner()->ComponentState().Contains(csDestroying))
    if (auto* O = Supports<IControlLabelOwnerVx>(static_cast<TObject*>(Owner()))) O->AdjustLabelBounds();
}

void TControlLabelVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  UpdateParent();
  UpdateVisibility();
  Invalidate();
}

void TControlLabelVx::UpdateVisibility() {
  if (ComponentState().Contains(csDesigning)) {
    TControlStyle S = ControlStyle();
    if (FVisible)
      S.Exclude(csNoDesignVisible);
    else
      S.Include(csNoDesignVisible);
    SetControlStyle(S);
  }
  const bool Want = FVisible && FocusControl() && FocusControl()->Visible();
  if (Want == TCustomLabel::Visible())
    Perform(CM_VISIBLECHANGED, Want ? 1 : 0, 0);
  else
    TCustomLabel::SetVisible(Want);
}

void TControlLabelVx::UpdateParent() {
  if (FVisible && FocusControl() && !ComponentState().Contains(csLoading))
    SetParent(FocusControl()->Parent());
  else
    SetParent(nullptr);
}

void TControlLabelVx::Loaded() {
  TCustomLabel::Loaded();
  UpdateParent();
}

void TControlLabelVx::SetWidth(Integer Value) { SetBounds(Left(), Top(), Value, Height()); }

void TControlLabelVx::SetHeight(Integer Value) { SetBounds(Left(), Top(), Width(), Value); }

// ---------------------------------------------------------------- TControlLabelLocationVx

TControlLabelLocationVx::TControlLabelLocationVx(TControl* AEditControl) : FEditControl(AEditControl) {}

void TControlLabelLocationVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TControlLabelLocationVx*>(Source)) {
    FSpacing = S->FSpacing;
    FOffset = S->FOffset;
    FPosition = S->FPosition;
    FLabelSpacingBound = S->FLabelSpacingBound;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TControlLabelLocationVx::Changed() { LabelOwnerOf(FEditControl)->LabelSpacingChanged(); }

void TControlLabelLocationVx::SetSpacing(Integer Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Changed();
}

void TControlLabelLocationVx::SetOffset(Integer Value) {
  if (FOffset == Value) return;
  FOffset = Value;
  Changed();
}

void TControlLabelLocationVx::SetPosition(TLabelPositionVx Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  Changed();
}

void TControlLabelLocationVx::SetLabelSpacingBound(TSpacingBoundVx Value) {
  if (FLabelSpacingBound == Value) return;
  FLabelSpacingBound = Value;
  Changed();
}

void TControlLabelLocationVx::CalcLabelPosForControl(Integer W, Integer H, TPoint& P) {
  const TControl* E = FEditControl;
  const Integer EL = E->Left(), ET = E->Top(), EW = E->Width(), EH = E->Height();
  const Integer S = FSpacing, O = FOffset;
  const bool Vertical = FPosition <= lpBelowRightVx;
  const Integer B = FLabelSpacingBound == sbNearBoundVx ? 0 : (Vertical ? H : W);
  auto BaseLine = [&]() { return LabelOwnerOf(FEditControl)->GetControlTextBaseLine(); };
  switch (FPosition) {
    case lpAboveLeftVx: P = TPoint(EL + O, ET + B - H - S); break;
    case lpAboveCenterVx: P = TPoint(EL + (EW - W) / 2 + O, ET + B - H - S); break;
    case lpAboveRightVx: P = TPoint(EL + EW + O - W, ET + B - H - S); break;
    case lpBelowLeftVx: P = TPoint(EL + O, ET + EH + S + B); break;
    case lpBelowCenterVx: P = TPoint(EL + (EW - W) / 2 + O, ET + EH + S + B); break;
    case lpBelowRightVx: P = TPoint(EL + EW + O - W, ET + EH + S + B); break;
    case lpLeftTopVx: P = TPoint(EL + B - W - S, ET + O); break;
    case lpLeftTextBaselineVx: P = TPoint(EL + B - W - S, ET + BaseLine() + O - H); break;
    case lpLeftCenterVx: P = TPoint(EL + B - W - S, ET + (EH - H) / 2 + O); break;
    case lpLeftBottomVx: P = TPoint(EL + B - W - S, ET + EH + O - H); break;
    case lpRightTopVx: P = TPoint(EL + EW + S + B, ET + O); break;
    case lpRightTextBaselineVx: P = TPoint(EL + EW + S + B, ET + BaseLine() + O - H); break;
    case lpRightCenterVx: P = TPoint(EL + EW + S + B, ET + (EH - H) / 2 + O); break;
    case lpRightBottomVx: P = TPoint(EL + EW + S + B, ET + EH + O - H); break;
  }
}

// ---------------------------------------------------------------- unit start-up

TDBEditVxEditButtonDefaultActionProc DBEditVxEditButtonDefaultActionProc;
TClass DefaultDBEditVxDropDownFormClass = nullptr;

namespace {

Integer DBCtrlsVxStartCount = 0;

struct TDBCtrlsVxUnit {
  TDBCtrlsVxUnit() { DBCtrlsVxInitialization(); }
  ~TDBCtrlsVxUnit() { DBCtrlsVxFinalization(); }
};
const TDBCtrlsVxUnit DBCtrlsVxUnit;

}  // namespace

void DBCtrlsVxInitialization() {
  if (DBCtrlsVxStartCount++ > 0) return;
  FlatButtonWidth = GetDefaultFlatButtonWidth();
  DBEditVxEditButtonDefaultActionProc = DefaultDBEditVxEditButtonDefaultAction;
  DefaultDBEditVxDropDownFormClass = TMemoEditWinVx::StaticClass();
}

void DBCtrlsVxFinalization() {
  if (DBCtrlsVxStartCount == 0 || --DBCtrlsVxStartCount > 0) return;
  DBEditVxEditButtonDefaultActionProc = nullptr;
  DefaultDBEditVxDropDownFormClass = nullptr;
}

}  // namespace vx
