// The picture editor dialog and the unbound image view it shows its
// picture in by default.

#include "toolctrls/PictureEditFormsVx.h"

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Messages.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPictureEditImageViewVx)
VX_IMPLEMENT_CLASS(TCustomPictureEditorDialog)
VX_IMPLEMENT_CLASS(TPictureEditorDialog)

VX_PUBLISHED(TPictureEditorDialog) {
  using C = TPictureEditorDialog;
  Method("FormCreate", &C::FormCreate);
  Method("FormDestroy", &C::FormDestroy);
  Method("LoadClick", &C::LoadClick);
  Method("SaveClick", &C::SaveClick);
  Method("ClearClick", &C::ClearClick);
  Method("bCutClick", &C::bCutClick);
  Method("bCopyClick", &C::bCopyClick);
  Method("bPasteClick", &C::bPasteClick);
  Method("bZoomInClick", &C::bZoomInClick);
  Method("bZoomOutClick", &C::bZoomOutClick);
  Method("bResetClick", &C::bResetClick);
}

// ---------------------------------------------------------------- image view factory

namespace {

IPictureEditImageVx* MakeImageView(TComponent* Owner) { return new TPictureEditImageViewVx(Owner); }

TPictureEditImageFactoryVx ImageFactory = MakeImageView;

}  // namespace

TPictureEditImageFactoryVx SetPictureEditImageFactoryVx(TPictureEditImageFactoryVx Factory) {
  const TPictureEditImageFactoryVx Old = ImageFactory;
  ImageFactory = Factory ? Factory : MakeImageView;
  return Old;
}

IPictureEditImageVx* CreatePictureEditImageVx(TComponent* Owner) { return ImageFactory(Owner); }

// ---------------------------------------------------------------- unbound image view

TPictureEditImageViewVx::TPictureEditImageViewVx(TComponent* AOwner)
    : TCustomControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csOpaque});
  SetBounds(Left(), Top(), 105, 105);
  SetColor(clWindow);
  FPicture->SetOnChange([this](TObject* S) { PictureChanged(S); });
}

TPictureEditImageViewVx::~TPictureEditImageViewVx() { FPicture->SetOnChange(nullptr); }

void TPictureEditImageViewVx::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

void TPictureEditImageViewVx::PictureChanged(TObject*) { Invalidate(); }

bool TPictureEditImageViewVx::HasGraphic() const { return FPicture->Graphic() && !FPicture->Graphic()->Empty(); }

void TPictureEditImageViewVx::SetZoom(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  FTemporaryZoom = false;
  if (FZoom == Value) return;
  FZoom = Value;
  Invalidate();
}

void TPictureEditImageViewVx::TemporaryZoomTo(Integer ZoomPercent) {
  SetZoom(ZoomPercent);
  FTemporaryZoom = true;
}

void TPictureEditImageViewVx::ResetZoom() { SetZoom(100); }

void TPictureEditImageViewVx::ResetPos() {
  FOffset = TPoint(0, 0);
  Invalidate();
}

void TPictureEditImageViewVx::CopyToClipboard() {
  if (HasGraphic()) Clipboard()->Assign(FPicture.get());
}

void TPictureEditImageViewVx::CutToClipboard() {
  if (!HasGraphic() || !EditData()) return;
  CopyToClipboard();
  FPicture->SetGraphic(nullptr);
}

void TPictureEditImageViewVx::PasteFromClipboard() {
  if (!Clipboard()->HasFormat(CF_BITMAP) || !EditData()) return;
  TBitmap Bitmap;
  Bitmap.Assign(Clipboard());
  FPicture->SetBitmap(&Bitmap);
}

TRect TPictureEditImageViewVx::PictureRect() {
  if (!HasGraphic()) return TRect();
  const TRect Client = ClientRect();
  double W = FPicture->Width(), H = FPicture->Height();
  // Reduced to fit, never enlarged; then the zoom.
  const double Fit = std::min({1.0, Client.Width() / W, Client.Height() / H});
  W = W * Fit * FZoom / 100;
  H = H * Fit * FZoom / 100;
  const Integer IW = Integer(W + 0.5), IH = Integer(H + 0.5);
  const Integer L = (Client.Width() - IW) / 2 + FOffset.X, T = (Client.Height() - IH) / 2 + FOffset.Y;
  return TRect(L, T, L + IW, T + IH);
}

void TPictureEditImageViewVx::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(ClientRect());
  const TRect R = PictureRect();
  if (!R.IsEmpty()) C->StretchDraw(R, FPicture->Graphic());
}

void TPictureEditImageViewVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !HasGraphic()) return;
  FDragging = true;
  FDragStart = TPoint(X - FOffset.X, Y - FOffset.Y);
}

void TPictureEditImageViewVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  const TPoint P(X - FDragStart.X, Y - FDragStart.Y);
  if (P == FOffset) return;
  FOffset = P;
  Invalidate();
}

void TPictureEditImageViewVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FDragging = false;
}

// ---------------------------------------------------------------- dialog contract

namespace {

TCustomPictureEditorDialog* SharedDialog = nullptr;

}  // namespace

TCustomPictureEditorDialog::TCustomPictureEditorDialog(TComponent* AOwner) : TForm(AOwner) {}

TCustomPictureEditorDialog::TCustomPictureEditorDialog(TComponent* AOwner, Integer Dummy) : TForm(AOwner, Dummy) {}

TCustomPictureEditorDialog::~TCustomPictureEditorDialog() {
  if (SharedDialog == this) SharedDialog = nullptr;
}

bool TCustomPictureEditorDialog::Edit(TPicture*, TDialogAllowedEditOperationsVx) { return false; }

TCustomPictureEditorDialog* PictureEditorDialog() { return SharedDialog; }

// ---------------------------------------------------------------- the dialog

TPictureEditorDialog::TPictureEditorDialog(TComponent* AOwner) : TCustomPictureEditorDialog(AOwner) {}

TPictureEditorDialog::TPictureEditorDialog(TComponent* AOwner, Integer Dummy)
    : TCustomPictureEditorDialog(AOwner, Dummy) {}

void TPictureEditorDialog::AfterConstruction() {
  TCustomPictureEditorDialog::AfterConstruction();
  FindComponents();
}

void TPictureEditorDialog::FindComponents() {
  auto Button = [this](const char* Name) { return dynamic_cast<TButton*>(FindComponent(Name)); };
  FOKButton = Button("OKButton");
  FCancelButton = Button("CancelButton");
  FGroupBox1 = dynamic_cast<TGroupBox*>(FindComponent("GroupBox1"));
  FImageShape = dynamic_cast<TShape*>(FindComponent("ImageShape"));
  FLoad = Button("Load");
  FSave = Button("Save");
  FClear = Button("Clear");
  FbCut = Button("bCut");
  FbCopy = Button("bCopy");
  FbPaste = Button("bPaste");
  FbZoomIn = Button("bZoomIn");
  FbZoomOut = Button("bZoomOut");
  FbReset = Button("bReset");
  FOpenDialog = dynamic_cast<TOpenPictureDialog*>(FindComponent("OpenDialog"));
  FSaveDialog = dynamic_cast<TSavePictureDialog*>(FindComponent("SaveDialog"));
}

void TPictureEditorDialog::FormCreate(TObject*) {
  FindComponents();
  if (FSave) FSave->SetEnabled(false);
  FImage = CreatePictureEditImageVx(this);
  TControl* View = FImage->ImageControl();
  if (FImageShape) {
    View->SetParent(FImageShape->Parent());
    View->SetBoundsRect(FImageShape->BoundsRect());
    View->SetAnchors(FImageShape->Anchors());
  }
  View->SetColor(clMoneyGreen);
  ResourceLanguageChanged();
}

void TPictureEditorDialog::FormDestroy(TObject*) {
  if (FImage) delete FImage->ImageControl();
  FImage = nullptr;
}

void TPictureEditorDialog::ResourceLanguageChanged() {
  TVexorLanguageConsts* T = VexorLanguageConsts();
  SetCaption(T->PictureEditorDialog_Caption());
  const std::pair<TButton*, String> Captions[] = {
      {FLoad, T->PictureEditorDialog_Load()},     {FSave, T->PictureEditorDialog_Save()},
      {FClear, T->PictureEditorDialog_Clear()},   {FbCut, T->PictureEditorDialog_Cut()},
      {FbCopy, T->PictureEditorDialog_Copy()},    {FbPaste, T->PictureEditorDialog_Paste()},
      {FbZoomIn, T->PictureEditorDialog_ZoomIn()}, {FbZoomOut, T->PictureEditorDialog_ZoomOut()},
      {FbReset, T->PictureEditorDialog_Reset()},
  };
  for (const auto& [B, Caption] : Captions)
    if (B) B->SetCaption(Caption);
}

void TPictureEditorDialog::Dispatch(TMessage& Message) {
  TCustomPictureEditorDialog::Dispatch(Message);
  if (Message.Msg == WM_SETTINGCHANGE) ResourceLanguageChanged();
}

bool TPictureEditorDialog::Edit(TPicture* Picture, TDialogAllowedEditOperationsVx AllowedOperations) {
  if (Picture)
    FImage->Picture()->Assign(Picture);
  else
    FImage->Picture()->SetGraphic(nullptr);
  const std::pair<TButton*, bool> Enabling[] = {
      {FbCut, AllowedOperations.Contains(dealopCutVx)},
      {FbCopy, AllowedOperations.Contains(dealopCopyVx)},
      {FbPaste, AllowedOperations.Contains(dealopPasteVx)},
      {FLoad, AllowedOperations.Contains(dealopLoadVx)},
      {FSave, AllowedOperations.Contains(dealopSaveVx)},
      {FClear, AllowedOperations.Contains(dealopClearVx)},
      {FbZoomIn, AllowedOperations.Contains(dealopZoomingVx)},
      {FbZoomOut, AllowedOperations.Contains(dealopZoomingVx)},
      {FbReset, AllowedOperations.Contains(dealopZoomingVx) || AllowedOperations.Contains(dealopShiftVx)},
  };
  for (const auto& [B, Enabled] : Enabling)
    if (B) B->SetEnabled(Enabled);
  if (ShowModal() != mrOk) return false;
  if (Picture) Picture->Assign(FImage->Picture());
  return true;
}

void TPictureEditorDialog::SetPictureButtons(bool HasPicture) {
  if (FSave) FSave->SetEnabled(HasPicture);
  if (FClear) FClear->SetEnabled(HasPicture);
}

void TPictureEditorDialog::LoadClick(TObject*) {
  if (!FOpenDialog || !FOpenDialog->Execute()) return;
  TPicture* P = FImage->Picture();
  P->LoadFromFile(FOpenDialog->FileName());
  SetPictureButtons(P->Graphic() && !P->Graphic()->Empty());
}

void TPictureEditorDialog::SaveClick(TObject*) {
  TPicture* P = FImage->Picture();
  if (!P->Graphic() || !FSaveDialog) return;
  const TGraphicClass Class = P->Graphic()->ClassType();
  FSaveDialog->SetDefaultExt(GraphicExtension(Class));
  FSaveDialog->SetFilter(GraphicFilter(Class));
  if (FSaveDialog->Execute()) P->SaveToFile(FSaveDialog->FileName());
}

void TPictureEditorDialog::ClearClick(TObject*) {
  FImage->Picture()->SetGraphic(nullptr);
  SetPictureButtons(false);
}

void TPictureEditorDialog::bCutClick(TObject*) { FImage->CutToClipboard(); }

void TPictureEditorDialog::bCopyClick(TObject*) { FImage->CopyToClipboard(); }

void TPictureEditorDialog::bPasteClick(TObject*) { FImage->PasteFromClipboard(); }

void TPictureEditorDialog::bZoomInClick(TObject*) { FImage->TemporaryZoomTo(FImage->Zoom() + 10); }

void TPictureEditorDialog::bZoomOutClick(TObject*) { FImage->TemporaryZoomTo(FImage->Zoom() - 10); }

void TPictureEditorDialog::bResetClick(TObject*) {
  FImage->ResetZoom();
  FImage->ResetPos();
}

// ---------------------------------------------------------------- the dialog routine

TCustomPictureEditorDialogClass DefaultDBImageVxEditDialogClass = nullptr;
TShowPictureEditDialogVxProc ShowPictureEditDialogVxProg = nullptr;

bool DefaultShowPictureEditDialogVx(TPicture* Picture) {
  if (!SharedDialog) {
    const TClass C = DefaultDBImageVxEditDialogClass;
    if (!C || !C->InheritsFrom(TCustomPictureEditorDialog::StaticClass())) throw EInvalidCast(SInvalidCast);
    // Owned by the application without becoming its main form.
    auto* Dialog = static_cast<TCustomPictureEditorDialog*>(C->Create(Application()));
    try {
      Dialog->AfterConstruction();
    } catch (...) {
      delete Dialog;
      throw;
    }
    SharedDialog = Dialog;
  }
  return SharedDialog->Edit(Picture, AllDialogEditOperationsVx);
}

// ---------------------------------------------------------------- unit

namespace {

Integer PictureEditFormsVxStartCount = 0;

struct TPictureEditFormsVxUnit {
  TPictureEditFormsVxUnit() { PictureEditFormsVxInitialization(); }
  ~TPictureEditFormsVxUnit() { PictureEditFormsVxFinalization(); }
};
const TPictureEditFormsVxUnit PictureEditFormsVxUnit;

}  // namespace

void PictureEditFormsVxInitialization() {
  if (PictureEditFormsVxStartCount++ > 0) return;
  if (!GetClass(TPictureEditorDialog::StaticClass()->ClassName())) RegisterClass(TPictureEditorDialog::StaticClass());
  DefaultDBImageVxEditDialogClass = TPictureEditorDialog::StaticClass();
  ShowPictureEditDialogVxProg = DefaultShowPictureEditDialogVx;
}

void PictureEditFormsVxFinalization() {
  if (PictureEditFormsVxStartCount == 0 || --PictureEditFormsVxStartCount > 0) return;
  ShowPictureEditDialogVxProg = nullptr;
  DefaultDBImageVxEditDialogClass = nullptr;
  if (GetClass(TPictureEditorDialog::StaticClass()->ClassName()) == TPictureEditorDialog::StaticClass())
    UnRegisterClass(TPictureEditorDialog::StaticClass());
}

}  // namespace vx
