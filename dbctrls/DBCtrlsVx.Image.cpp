// The data-aware image control: a picture of a blob field (or its own when
// unbound), zoomed by the wheel, moved by dragging, exchanged through the
// clipboard, files and the picture editor; it is also the picture editor
// dialog's view.

#include <algorithm>
#include <cmath>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBImageEmptyDataInfoVx)
VX_IMPLEMENT_CLASS(TCustomDBImageVx)
VX_IMPLEMENT_CLASS(TDBImageVx)

VX_PUBLISHED(TDBImageEmptyDataInfoVx) {
  using C = TDBImageEmptyDataInfoVx;
  Prop("Text", &C::Text, &C::SetText);
  Prop("Font", &C::Font, &C::SetFont).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsFontStored(); });
  Prop("ParentFont", &C::ParentFont, &C::SetParentFont).Default(true);
  Prop("Alignment", &C::Alignment, &C::SetAlignment)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->AlignmentIsStored(); });
  Prop("AlignmentIsStored", &C::AlignmentIsStored, &C::SetAlignmentIsStored).Default(false);
}

VX_PUBLISHED(TDBImageVx) {
  using C = TDBImageVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, true);
  VX_PUBLISH_MOUSE_EVENTS(C);
  Prop("Color", &C::Color, &C::SetColor)
      .Type(TypeInfoTColor())
      .StoredFn([](TObject* O) { return !static_cast<C*>(O)->ParentColor(); });
  Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
  Prop("AutoDisplay", &C::AutoDisplay, &C::SetAutoDisplay).Default(true);
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsSingle);
  Prop("DataField", &C::DataField, &C::SetDataField);
  Prop("DataSource", &C::DataSource, &C::SetDataSource);
  Prop("DynProps", &C::DynProps, &C::SetDynProps);
  Prop("EditButton", &C::EditButton, &C::SetEditButton);
  Prop<TPicture*>("Picture", &C::Picture, &C::SetPicture)
      .StoredFn([](TObject* O) { return static_cast<C*>(O)->IsPictureStored(); });
  Prop("PicturePlacement", &C::PicturePlacement, &C::SetPicturePlacement).Default(ipReduceFitVx);
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  Prop("SelectionDrawStyle", &C::SelectionDrawStyle, &C::SetSelectionDrawStyle).Default(sdsDefaultVx);
  Event("OnButtonClick", &C::OnButtonClick, &C::SetOnButtonClick);
  Event("OnButtonDown", &C::OnButtonDown, &C::SetOnButtonDown);
  Prop("ControlLabel", &C::ControlLabel);
  Prop("ControlLabelLocation", &C::ControlLabelLocation, &C::SetControlLabelParams);
}

TDBImageVxFormPopupMenuProc DBImageVxFormPopupMenuProc = DefaultFormDBImageVxPopupMenu;
TDBImageVxEditButtonDefaultActionProc DBImageVxEditButtonDefaultActionProc = DefaultDBImageVxEditButtonDefaultAction;

// ---------------------------------------------------------------- empty-data hint

TDBImageEmptyDataInfoVx::TDBImageEmptyDataInfoVx(TCustomDBImageVx* AImage) : TCustomControlEmptyDataInfoVx(AImage) {}

TCustomDBImageVx* TDBImageEmptyDataInfoVx::GetControl() { return static_cast<TCustomDBImageVx*>(FControl); }

TFont* TDBImageEmptyDataInfoVx::GetControlFont() { return GetControl()->Font(); }

TColor TDBImageEmptyDataInfoVx::GetControlColor() { return GetControl()->Color(); }

bool TDBImageEmptyDataInfoVx::ControlIsEmpty() { return GetControl()->IsEmpty(); }

void TDBImageEmptyDataInfoVx::GetDrawRect(TRect& Rect) {
  TCustomDBImageVx* Image = GetControl();
  TCanvas* C = Image->Canvas();
  C->Font()->Assign(Font());
  const TSize Size = C->TextExtent(Text());
  const Integer W = Size.cx, H = Size.cy + 2;
  const TRect Client = Image->ClientRect();
  const Integer L = Client.Width() / 2 - W / 2, T = Client.Height() / 2 - H / 2;
  Rect = TRect(L, T, L + W, T + H);
}

void TDBImageEmptyDataInfoVx::PaintEmptyDataInfo() {
  TCustomDBImageVx* Image = GetControl();
  TCanvas* C = Image->Canvas();
  C->Font()->Assign(Font());
  TRect R;
  GetDrawRect(R);
  R = TRect(R.Left - 5, R.Top - 5, R.Right + 5, R.Bottom + 5);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(StyleServices()->GetSystemColor(GetPaintColor()));
  WriteTextVx(C, R, true, 6, 6, Text(), taCenter, tlCenter, false, false, 0, 0, false, true);
  C->Brush()->SetColor(ApproximateColor(C->Font()->Color(), Image->Color(), 192));
  R = TRect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
  C->FrameRect(R);
}

// ---------------------------------------------------------------- construction

TCustomDBImageVx::TCustomDBImageVx(TComponent* AOwner) : TCustomControlVx(AOwner) {
  TControlStyle Style = ControlStyle() + TControlStyle{csCaptureMouse, csOpaque, csReplicatable, csNeedsBorderPaint};
  if (!NewStyleControls) Style.Include(csFramed);
  SetControlStyle(Style);
  SetBounds(Left(), Top(), 100, 100);
  SetTabStop(true);
  SetParentColor(false);
  FPicture = std::make_unique<TPictureVx>();
  FPicture->SetOnChange([this](TObject* S) { PictureChanged(S); });
  FDataLink = std::make_unique<TFieldDataLinkVx>();
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* S) { DataChange(S); });
  FDataLink->SetOnUpdateData([this](TObject*) { UpdateData(); });
  FDynProps = std::make_unique<TDynVarsVx>(this);
  SetDoubleBuffered(true);
  FEditButton.reset(CreateEditButton());
  FEditButton->SetOnChanged([this](TObject* S) { EditButtonChanged(S); });
  FEditButton->SetOnRefComponentChanged([this](TObject*, TComponent* Ref) {
    Invalidate();
    if (Ref) Ref->FreeNotification(this);
  });
  FEditButtonControl = CreateEditButtonControl();
  FEditButtonControl->SetParent(this);
  FControlLabel = new TControlLabelVx(this);
  FControlLabel->FreeNotification(this);
  FControlLabel->SetFocusControl(this);
  FControlLabelLocation = std::make_unique<TControlLabelLocationVx>(this);
  FEmptyDataInfo = std::make_unique<TDBImageEmptyDataInfoVx>(this);
}

TCustomDBImageVx::~TCustomDBImageVx() {
  FDataLink->SetOnDataChange(nullptr);
  FDataLink->SetOnUpdateData(nullptr);
  if (!FDataLink->DataSourceFixed()) FDataLink->SetDataSource(nullptr);
  FPicture->SetOnChange(nullptr);
  FEditButton->SetOnChanged(nullptr);
  FEditButton->SetOnRefComponentChanged(nullptr);
  FEmptyDataInfo.reset();
  FDataLink.reset();
  FEditButton.reset();
  delete FControlLabel;
  FControlLabel = nullptr;
  FControlLabelLocation.reset();
}

TEditButtonVx* TCustomDBImageVx::CreateEditButton() { return new TEditButtonVx(this); }

TEditButtonControlVx* TCustomDBImageVx::CreateEditButtonControl() {
  auto* B = new TEditButtonControlVx(this);
  B->SetControlStyle(B->ControlStyle() + TControlStyle{csReplicatable});
  B->SetBounds(0, 0, 10, 17);
  B->SetVisible(true);
  B->SetTransparent(false);
  return B;
}

// ---------------------------------------------------------------- data

void TCustomDBImageVx::SetDataSource(TDataSource* Value) {
  if (FDataLink->DataSourceFixed() && (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))) return;
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TCustomDBImageVx::DataChange(TObject*) {
  if (FDataUpdating) return;
  // Cleared without counting as an edit: the flag is down first.
  FPictureLoaded = false;
  FPicture->SetGraphic(nullptr);
  FPictureLoaded = false;
  if (FAutoDisplay) LoadPicture();
  Invalidate();
  if (FControlLabel) FControlLabel->UpdateCaption();
}

void TCustomDBImageVx::LoadPicture() {
  TField* F = Field();
  if (FPictureLoaded || !F || !F->IsBlob()) return;
  AssignPictureFromImageField(F, FPicture.get());
  // An empty field changes nothing in the picture: the load still counts.
  FPictureLoaded = true;
  ResetZoom();
  ResetPos();
}

void TCustomDBImageVx::PictureChanged(TObject*) {
  if (FPictureLoaded) FDataLink->Modified();
  FPictureLoaded = true;
  Invalidate();
}

void TCustomDBImageVx::UpdateData() {
  TField* F = Field();
  if (FDataLink->DataIndepended() || !F) return;
  FDataUpdating = true;
  TScopeGuard Restore([&] { FDataUpdating = false; });
  if (HasGraphic())
    F->Assign(FPicture->Graphic());
  else
    F->Clear();
}

bool TCustomDBImageVx::CanModify() { return !ReadOnly() && FDataLink->CanModify(); }

bool TCustomDBImageVx::ButtonEnabled() { return Enabled() && FDataLink->Active(); }

bool TCustomDBImageVx::IsEmpty() {
  if (ControlState().Contains(csPaintCopy)) {
    TField* F = Field();
    if (!F || !F->IsBlob()) return true;
    const std::unique_ptr<TPicture> P = GetPictureForField(F);
    return !P || !P->Graphic() || P->Graphic()->Empty();
  }
  return !HasGraphic();
}

void TCustomDBImageVx::SetAutoDisplay(bool Value) {
  if (FAutoDisplay == Value) return;
  FAutoDisplay = Value;
  if (Value) LoadPicture();
}

void TCustomDBImageVx::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomDBImageVx::SetPicturePlacement(TImagePlacementVx Value) {
  if (FPicturePlacement == Value) return;
  FPicturePlacement = Value;
  Invalidate();
}

void TCustomDBImageVx::SetSelectionDrawStyle(TSelectionDrawStyleVx Value) {
  if (FSelectionDrawStyle == Value) return;
  FSelectionDrawStyle = Value;
  Invalidate();
}

void TCustomDBImageVx::CreateParams(TCreateParams& Params) {
  TCustomControlVx::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (NewStyleControls && Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomDBImageVx::CreateWnd() {
  TCustomControlVx::CreateWnd();
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
}

void TCustomDBImageVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControlVx::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FDataLink && AComponent == DataSource()) SetDataSource(nullptr);
  if (FSystemPopupMenu == AComponent) FSystemPopupMenu = nullptr;
  if (AComponent == FControlLabel) FControlLabel = nullptr;
  if (FEditButton && !ComponentState().Contains(csDestroying)) {
    TEditButtonImagesVx* Images = FEditButton->Images();
    if (Images) {
      if (Images->NormalImages() == AComponent) Images->SetNormalImages(nullptr);
      if (Images->HotImages() == AComponent) Images->SetHotImages(nullptr);
      if (Images->PressedImages() == AComponent) Images->SetPressedImages(nullptr);
      if (Images->DisabledImages() == AComponent) Images->SetDisabledImages(nullptr);
    }
  }
}

void TCustomDBImageVx::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TCustomControlVx::GetChildren([this, &Proc](TComponent* Child) {
    if (Child != FEditButtonControl) Proc(Child);
  }, Root);
}

bool TCustomDBImageVx::ExecuteAction(TBasicAction* Action) {
  return TCustomControlVx::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TCustomDBImageVx::UpdateAction(TBasicAction* Action) {
  return TCustomControlVx::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

// ---------------------------------------------------------------- zoom and move

void TCustomDBImageVx::SetZoom(Integer Value) {
  if (Value == FZoom) return;
  FZoom = std::max<Integer>(Value, 0);
  Invalidate();
}

void TCustomDBImageVx::TemporaryZoomTo(Integer ZoomPercent) {
  SetZoom(ZoomPercent);
  FZoomIsTemporary = true;
}

void TCustomDBImageVx::ResetPos() {
  FImagePos = TPoint(0, 0);
  Invalidate();
}

void TCustomDBImageVx::TemporaryMoveImageTo(const TPoint& APos) {
  FImagePos = APos;
  Invalidate();
}

TRect TCustomDBImageVx::ScaleRect(const TRect& ARect, Integer ZoomPercent) {
  const Integer W = static_cast<Integer>(static_cast<Int64>(ARect.Width()) * ZoomPercent / 100);
  const Integer H = static_cast<Integer>(static_cast<Int64>(ARect.Height()) * ZoomPercent / 100);
  return TRect(ARect.Left, ARect.Top, ARect.Left + W, ARect.Top + H);
}

void TCustomDBImageVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && TabStop() && CanFocus() && !Focused()) SetFocus();
  TCustomControlVx::MouseDown(Button, Shift, X, Y);
  FMouseDownPos = TPoint(X, Y);
  FImageMouseDownPos = FImagePos;
}

void TCustomDBImageVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControlVx::MouseMove(Shift, X, Y);
  if (MouseCapture())
    TemporaryMoveImageTo(
        TPoint(X + FImageMouseDownPos.X - FMouseDownPos.X, Y + FImageMouseDownPos.Y - FMouseDownPos.Y));
}

bool TCustomDBImageVx::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControlVx::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!FZoomAllowed) return false;
  TemporaryZoomTo(WheelDelta > 0 ? FZoom + 10 : FZoom - 10);
  return true;
}

void TCustomDBImageVx::DblClick() {
  LoadPicture();
  TCustomControlVx::DblClick();
}

// ---------------------------------------------------------------- keyboard and clipboard

void TCustomDBImageVx::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControlVx::KeyDown(Key, Shift);
  if (Key == VK_INSERT && Shift == TShiftState{ssShift}) PasteFromClipboard();
  else if (Key == VK_INSERT && Shift == TShiftState{ssCtrl}) CopyToClipboard();
  else if (Key == VK_DELETE && Shift == TShiftState{ssShift}) CutToClipboard();
}

void TCustomDBImageVx::KeyPress(Char& Key) {
  TCustomControlVx::KeyPress(Key);
  switch (static_cast<unsigned char>(Key)) {
    case 3: CopyToClipboard(); break;
    case 13: LoadPicture(); break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    case 27:
      ResetZoom();
      ResetPos();
      break;
    default: break;
  }
}

void TCustomDBImageVx::CopyToClipboard() {
  if (HasGraphic()) Clipboard()->Assign(FPicture.get());
}

void TCustomDBImageVx::CutToClipboard() {
  if (!HasGraphic() || !FDataLink->Edit()) return;
  CopyToClipboard();
  FPicture->SetGraphic(nullptr);
}

void TCustomDBImageVx::PasteFromClipboard() {
  if (!Clipboard()->HasFormat(CF_BITMAP) || !FDataLink->Edit()) return;
  TBitmap Bitmap;
  Bitmap.Assign(Clipboard());
  FPicture->SetBitmap(&Bitmap);
}

void TCustomDBImageVx::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CUT: CutToClipboard(); return;
    case WM_COPY: CopyToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_SIZE:
      TCustomControlVx::WndProc(Message);
      UpdateEditButtonControlList();
      Invalidate();
      return;
    case CM_ENTER:
      Invalidate();
      break;
    case CM_EXIT: {
      TDataSet* DS = FDataLink->DataSet();
      if (DS && (DS->State() == dsEdit || DS->State() == dsInsert)) {
        try {
          FDataLink->UpdateRecord();
        } catch (...) {
          SetFocus();
          throw;
        }
      }
      Invalidate();
      break;
    }
    case CM_TEXTCHANGED:
      TCustomControlVx::WndProc(Message);
      if (!FPictureLoaded) Invalidate();
      return;
    case CM_GETDATALINK:
      // The full pointer: a 64-bit address does not fit a 32-bit answer.
      Message.Result = reinterpret_cast<LRESULT>(FDataLink.get());
      return;
    default: break;
  }
  TCustomControlVx::WndProc(Message);
}

// ---------------------------------------------------------------- painting

TSelectionDrawStyleVx TCustomDBImageVx::ActualSelectionDrawStyle() {
  switch (FSelectionDrawStyle) {
    case sdsClassicVx:
    case sdsFramedVx: return FSelectionDrawStyle;
    case sdsThemedVx: return ThemedSelectionEnabled() ? sdsThemedVx : sdsFramedVx;
    default: return sdsFramedVx;
  }
}

TRect TCustomDBImageVx::PictureDestRect(TPictureVx* P, TImagePlacementVx& Placement) {
  TRect R = ClientRect();
  Placement = FPicturePlacement;
  if (FZoom != 100) {
    R = ScaleRect(P->GetDestRect(R, Placement), FZoom);
    Placement = ipFitVx;
  }
  if (FImagePos != TPoint(0, 0))
    R = TRect(R.Left + FImagePos.X, R.Top + FImagePos.Y, R.Right + FImagePos.X, R.Bottom + FImagePos.Y);
  return R;
}

void TCustomDBImageVx::PaintPicture(TCanvas* C, TPictureVx* P) {
  TImagePlacementVx Placement;
  const TRect R = PictureDestRect(P, Placement);
  P->PaintTo(C, R, Placement, TPoint(0, 0), TRect());
}

void TCustomDBImageVx::Paint() {
  TCanvas* C = Canvas();
  const bool PaintCopy = ControlState().Contains(csPaintCopy);
  const TSelectionDrawStyleVx Sel = ActualSelectionDrawStyle();
  const bool IsFocused = Focused() && !PaintCopy;
  C->Brush()->SetStyle(bsSolid);
  if (!IsFocused) {
    C->Brush()->SetColor(StyleServices()->GetSystemColor(Color()));
    C->FillRect(ClientRect());
  } else if (Sel == sdsThemedVx) {
    StyleServices()->DrawElement(C->Handle(), StyleServices()->GetElementDetails(tlListItemSelected), ClientRect());
  } else if (Sel == sdsClassicVx) {
    C->Brush()->SetColor(clHighlight);
    C->FillRect(ClientRect());
  }
  if (FPictureLoaded || PaintCopy) {
    TPictureVx P;
    if (PaintCopy) {
      TField* F = Field();
      if (F && F->IsBlob()) AssignPictureFromImageField(F, &P);
    } else {
      P.Assign(FPicture.get());
    }
    if (P.Graphic() && !P.Graphic()->Empty()) PaintPicture(C, &P);
  } else {
    TField* F = Field();
    const String S = "(" + (F ? F->DisplayLabel() : Name()) + ")";
    C->Font()->Assign(Font());
    const TRect R = ClientRect();
    C->TextRect(R, (R.Right - C->TextWidth(S)) / 2, (R.Bottom - C->TextHeight(S)) / 2, S);
  }
  if (Sel == sdsFramedVx && !PaintCopy && !ComponentState().Contains(csDesigning)) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form->ActiveControl() == this) {
      C->Brush()->SetColor(clWindowFrame);
      C->FrameRect(ClientRect());
    }
  }
  if (FEmptyDataInfo->Showing()) FEmptyDataInfo->PaintEmptyDataInfo();
}

// ---------------------------------------------------------------- popup menu

TPopupMenu* TCustomDBImageVx::GetPopupMenu() {
  if (PopupMenu()) return PopupMenu();
  if (ComponentState().Contains(csDestroying)) return nullptr;
  return GetSystemPopupMenu();
}

TPopupMenu* TCustomDBImageVx::GetSystemPopupMenu() {
  if (!FSystemPopupMenu) FSystemPopupMenu = new TPopupMenu(this);
  FormPopupMenu(FSystemPopupMenu);
  return FSystemPopupMenu;
}

void TCustomDBImageVx::FormPopupMenu(TPopupMenu* APopupMenu) {
  APopupMenu->Items()->Clear();
  if (DBImageVxFormPopupMenuProc) DBImageVxFormPopupMenuProc(this, APopupMenu);
}

void TCustomDBImageVx::WMContextMenu(TMessage& Message) {
  if (PopupMenu() || Message.Result != 0 || ComponentState().Contains(csDesigning)) {
    TCustomControlVx::WMContextMenu(Message);
    return;
  }
  TPoint Pt = LParamToPoint(Message.LParam);
  const bool Invalid = Pt.X == -1 && Pt.Y == -1;
  bool Handled = false;
  DoContextPopup(Invalid ? Pt : ScreenToClient(Pt), Handled);
  if (!Handled) {
    if (Invalid) Pt = ClientToScreen(TPoint(0, 0));
    TPopupMenu* Menu = GetPopupMenu();
    Menu->SetPopupComponent(this);
    Menu->Popup(Pt.X, Pt.Y);
  }
  Message.Result = 1;
}

void DefaultFormDBImageVxPopupMenu(TCustomDBImageVx* Image, TPopupMenu* PopupMenu) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const bool CanModify = Image->CanModify();
  auto Add = [&](const String& Caption, void (TCustomDBImageVx::*Handler)(TObject*)) {
    auto* Item = new TMenuItem(PopupMenu);
    Item->SetCaption(Caption);
    if (Handler) Item->SetOnClick([Image, Handler](TObject* S) { (Image->*Handler)(S); });
    PopupMenu->Items()->Add(Item);
  };
  if (CanModify) Add(L->PictureEditorDialog_Cut(), &TCustomDBImageVx::MenuItemCut);
  Add(L->PictureEditorDialog_Copy(), &TCustomDBImageVx::MenuItemCopy);
  if (CanModify && Clipboard()->HasFormat(CF_BITMAP))
    Add(L->PictureEditorDialog_Paste(), &TCustomDBImageVx::MenuItemPaste);
  if (CanModify) Add(L->PictureEditorDialog_Clear(), &TCustomDBImageVx::MenuItemDelete);
  Add("-", nullptr);
  if (CanModify) Add(L->PictureEditorDialog_Load(), &TCustomDBImageVx::MenuItemLoad);
  if (Image->Picture()->Graphic()) Add(L->PictureEditorDialog_Save(), &TCustomDBImageVx::MenuItemSave);
  Add("-", nullptr);
  Add(L->PictureEditorDialog_Reset() + " (Esc)", &TCustomDBImageVx::MenuItemDefaultZoom);
}

void TCustomDBImageVx::MenuItemCut(TObject*) { CutToClipboard(); }
void TCustomDBImageVx::MenuItemCopy(TObject*) { CopyToClipboard(); }
void TCustomDBImageVx::MenuItemPaste(TObject*) { PasteFromClipboard(); }
void TCustomDBImageVx::MenuItemDelete(TObject*) { FPicture->SetGraphic(nullptr); }

void TCustomDBImageVx::MenuItemDefaultZoom(TObject*) {
  ResetZoom();
  ResetPos();
}

void TCustomDBImageVx::MenuItemLoad(TObject*) {
  TOpenPictureDialog Dialog(this);
  Dialog.SetTitle("Load Picture");
  if (!Dialog.Execute() || !FDataLink->Edit()) return;
  FPicture->LoadFromFile(Dialog.FileName());
  UpdateData();
}

void TCustomDBImageVx::MenuItemSave(TObject*) {
  if (!FPicture->Graphic()) return;
  TSavePictureDialog Dialog(this);
  Dialog.SetTitle("Save Picture As");
  const TGraphicClass Cls = FPicture->Graphic()->ClassType();
  Dialog.SetDefaultExt(GraphicExtension(Cls));
  Dialog.SetFilter(GraphicFilter(Cls));
  if (Dialog.Execute()) FPicture->SaveToFile(Dialog.FileName());
}

// ---------------------------------------------------------------- edit button

void TCustomDBImageVx::UpdateEditButtonControlList() {
  if (!FEditButtonControl) return;
  TEditButtonControlLineRec Line;
  Line.EditButtonControl = FEditButtonControl;
  Line.EditButton = FEditButton.get();
  Integer MinHeight = 2147483647;
  ResetEditButtonControl(Line, 0, false, static_cast<Integer>(std::lround(16 * ScaleFactor())), MinHeight);
  FEditButtonControl->SetOnDown(
      [this](TObject* S, bool Top, bool& AutoRepeat, bool& Handled) { EditButtonDown(S, Top, AutoRepeat, Handled); });
  FEditButtonControl->SetOnClick([this](TObject* S) { EditButtonClick(S); });
  FEditButtonControl->SetTag(0);
  if (MinHeight != 2147483647)
    FEditButtonControl->SetBounds(ClientWidth() - FEditButtonControl->Width() - 2, 2, FEditButtonControl->Width(),
                                  MinHeight);
}

void TCustomDBImageVx::UpdateEditButtonControlsState() {
  if (!FEditButtonControl) return;
  FEditButtonControl->SetEnabled(Enabled() && FEditButton->Enabled());
  TEditButtonVx* B = FEditButton.get();
  B->FParentDefinedDefaultAction = (!B->OnClick() && !B->OnDown() && !B->DropDownFormParams()->DropDownForm() &&
                                   B->DropDownFormParams()->DropDownFormClassName().empty());
}

void TCustomDBImageVx::EditButtonChanged(TObject*) {
  if (!HandleAllocated()) return;
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
  Invalidate();
}

void TCustomDBImageVx::EditButtonClick(TObject* Sender) {
  if (Sender != FEditButtonControl) return;
  bool Handled = false;
  FEditButton->Click(FEditButton.get(), Handled);
  if (!Handled && FOnButtonClick) FOnButtonClick(this, Handled);
  if (!Handled && FEditButton->DefaultAction() && DBImageVxEditButtonDefaultActionProc)
    DBImageVxEditButtonDefaultActionProc(this, FEditButton.get(), FEditButtonControl, false, Handled);
}

void TCustomDBImageVx::EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
  if (CanFocus() && !Focused()) SetFocus();
  Handled = false;
  if (Sender != FEditButtonControl || !FEditButtonControl->Enabled()) return;
  if (FOnButtonDown) FOnButtonDown(this, TopButton, AutoRepeat, Handled);
  if (!Handled)
    CheckEditButtonDownForDropDownForm(
        this, FDataLink.get(), Field(), Variant(Text()), FEditButton.get(), FEditButtonControl, FOnOpenDropDownForm,
        [this](TCustomForm* F, bool A, TDynVarsVx* D, TDropDownFormSysParams* S) { DropDownFormCallbackProc(F, A, D, S); },
        Handled);
  if (!Handled && FEditButton->DefaultAction() && DBImageVxEditButtonDefaultActionProc)
    DBImageVxEditButtonDefaultActionProc(this, FEditButton.get(), FEditButtonControl, true, Handled);
}

void TCustomDBImageVx::DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                                TDropDownFormSysParams* SysParams) {
  if (FEditButtonControl) FEditButtonControl->SetAlwaysDown(false);
  // A picture has no single value to take back: only the named fields are.
  DefaultDropDownFormCallbackProc(this, FDataLink.get(), Form, Accept, DynParams, SysParams, nullptr,
                                  [this](TControl* C, TEditButtonVx*, bool A, TCustomForm* F, TDynVarsVx* D) {
                                    if (FOnCloseDropDownForm) FOnCloseDropDownForm(C, nullptr, A, F, D);
                                  });
}

// ---------------------------------------------------------------- caption label

String TCustomDBImageVx::GetControlLabelCaption() {
  if (TField* F = Field()) return F->DisplayName();
  return Name();
}

Integer TCustomDBImageVx::GetControlTextBaseLine() { return EditTextBaseLineVx(Font(), Ctl3D(), false); }

void TCustomDBImageVx::AdjustLabelBounds() { PlaceControlLabelVx(FControlLabel, FControlLabelLocation.get()); }

void TCustomDBImageVx::LabelSpacingChanged() {
  if (!ComponentState().Contains(csLoading)) AdjustLabelBounds();
}

void TCustomDBImageVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TCustomControlVx::SetBounds(ALeft, ATop, AWidth, AHeight);
  AdjustLabelBounds();
}

void TCustomDBImageVx::SetName(const String& Value) {
  TCustomControlVx::SetName(Value);
  if (FControlLabel) FControlLabel->UpdateCaption();
  AdjustLabelBounds();
}

void TCustomDBImageVx::SetParent(TWinControl* AParent) {
  TCustomControlVx::SetParent(AParent);
  ControlLabelParentChangedVx(this, FControlLabel, AParent);
}

void TCustomDBImageVx::CMVisibleChanged(TMessage& Message) {
  TCustomControlVx::CMVisibleChanged(Message);
  if (FControlLabel) FControlLabel->UpdateVisibility();
}

void TCustomDBImageVx::CMBiDiModeChanged(TMessage& Message) {
  TCustomControlVx::CMBiDiModeChanged(Message);
  if (FControlLabel) FControlLabel->SetBiDiMode(BiDiMode());
}

void DefaultDBImageVxEditButtonDefaultAction(TCustomDBImageVx* EditControl, TEditButtonVx* EditButton,
                                             TEditButtonControlVx* EditButtonControl, bool IsMouseDown,
                                             bool& Handled) {
  const TEditButtonStyleVx Style = EditButton->Style();
  if (IsMouseDown && (Style == ebsDropDownVx || Style == ebsAltDropDownVx)) {
    TPopupMenu* Menu = EditButton->DropdownMenu();
    if (!Menu && !EditButton->Action()) Menu = EditControl->GetPopupMenu();
    if (!PopupEditButtonMenuVx(Menu, EditControl, EditButtonControl)) return;
    Handled = true;
  } else if (!IsMouseDown && Style == ebsEllipsisVx) {
    TPicture Edited;
    Edited.SetGraphic(EditControl->Picture()->Graphic());
    if (ShowPictureEditDialogVxProg && ShowPictureEditDialogVxProg(&Edited) && EditControl->DataLink()->Edit()) {
      EditControl->Picture()->SetGraphic(Edited.Graphic());
      EditControl->UpdateData();
    }
  }
}

// ---------------------------------------------------------------- start-up

namespace {

IPictureEditImageVx* MakeDBImage(TComponent* Owner) { return new TDBImageVx(Owner); }

// The picture dialog shows its picture in this control.
struct TDBImageVxUnit {
  TDBImageVxUnit() { SetPictureEditImageFactoryVx(MakeDBImage); }
  ~TDBImageVxUnit() { SetPictureEditImageFactoryVx(nullptr); }
};
const TDBImageVxUnit DBImageVxUnit;

}  // namespace

}  // namespace vx
