#pragma once
// The picture editor dialog: a modal dialog that edits a picture (load it
// from a file, save it, clear it, cut, copy and paste it through the
// clipboard, zoom the view). Callers go through ShowPictureEditDialogVxProg,
// which opens the single dialog with every operation allowed; an
// application can substitute its own dialog class or routine.
//
// The dialog shows the picture in an image view behind the small contract
// IPictureEditImageVx. The data-aware image control lives in a higher layer,
// so the view is made by a replaceable factory: this unit's default makes an
// unbound view of its own (TPictureEditImageViewVx); the image control's unit
// installs a factory of its control at its start-up.

#include <memory>

#include "platform/rtl/Types.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TPicture;
class TButton;
class TGroupBox;
class TShape;
class TOpenPictureDialog;
class TSavePictureDialog;

enum TDialogAllowedEditOperationVx {
  dealopCutVx, dealopCopyVx, dealopPasteVx, dealopLoadVx, dealopSaveVx, dealopClearVx, dealopZoomingVx, dealopShiftVx
};
VX_ENUM_NAMES(TDialogAllowedEditOperationVx, dealopCutVx, dealopCopyVx, dealopPasteVx, dealopLoadVx, dealopSaveVx,
              dealopClearVx, dealopZoomingVx, dealopShiftVx)
using TDialogAllowedEditOperationsVx = TSet<TDialogAllowedEditOperationVx, 8>;
VX_SET_NAME(TDialogAllowedEditOperationsVx)

// Every operation.
inline const TDialogAllowedEditOperationsVx AllDialogEditOperationsVx{
    dealopCutVx, dealopCopyVx, dealopPasteVx, dealopLoadVx, dealopSaveVx, dealopClearVx, dealopZoomingVx, dealopShiftVx};

// What the dialog needs of the control that shows its picture. The control
// is owned by the owner it was made with; the dialog parents and places it.
class IPictureEditImageVx {
 public:
  // The control itself.
  virtual TControl* ImageControl() = 0;
  // The picture shown, owned by the control; changing it repaints.
  virtual TPicture* Picture() = 0;
  // Percent; a value below 0 is held at 0.
  virtual Integer Zoom() = 0;
  virtual void SetZoom(Integer Value) = 0;
  // Sets Zoom as above and marks the zoom as temporary.
  virtual void TemporaryZoomTo(Integer ZoomPercent) = 0;
  // Zoom 100.
  virtual void ResetZoom() = 0;
  // The picture back at offset (0, 0).
  virtual void ResetPos() = 0;
  // With a graphic: the picture goes to the clipboard.
  virtual void CopyToClipboard() = 0;
  // With a graphic that may be edited: copied, then cleared.
  virtual void CutToClipboard() = 0;
  // With a bitmap on the clipboard and a picture that may be edited: the
  // picture becomes that bitmap.
  virtual void PasteFromClipboard() = 0;
  // Whether the picture may be changed (the data link entering editing;
  // unbound: unless read-only).
  virtual bool EditData() = 0;

 protected:
  ~IPictureEditImageVx() = default;
};

// Makes the dialog's image view owned by Owner.
using TPictureEditImageFactoryVx = IPictureEditImageVx* (*)(TComponent* Owner);
// Installs a factory (nullptr: the default one) and returns the one it replaces.
TPictureEditImageFactoryVx SetPictureEditImageFactoryVx(TPictureEditImageFactoryVx Factory);
IPictureEditImageVx* CreatePictureEditImageVx(TComponent* Owner);

// The default image view, bound to no data: paints its picture reduced to
// fit its client area (never enlarged), then scaled by the zoom percent and
// centred, moved by an offset that dragging with the left button changes.
// Owns its picture.
class TPictureEditImageViewVx : public TCustomControl, public IPictureEditImageVx {
  VX_CLASS(TPictureEditImageViewVx, TCustomControl)
 public:
  explicit TPictureEditImageViewVx(TComponent* AOwner);
  ~TPictureEditImageViewVx() override;

  TControl* ImageControl() override { return this; }
  TPicture* Picture() override { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  Integer Zoom() override { return FZoom; }
  void SetZoom(Integer Value) override;
  void TemporaryZoomTo(Integer ZoomPercent) override;
  bool TemporaryZoom() const { return FTemporaryZoom; }
  void ResetZoom() override;
  void ResetPos() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  bool EditData() override { return !FReadOnly; }

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  TPoint Offset() const { return FOffset; }
  // Where the picture is drawn, in client coordinates (empty without one).
  TRect PictureRect();

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  bool HasGraphic() const;
  void PictureChanged(TObject* Sender);
  std::unique_ptr<TPicture> FPicture;
  Integer FZoom = 100;
  bool FTemporaryZoom = false;
  bool FReadOnly = false;
  TPoint FOffset{0, 0};
  bool FDragging = false;
  TPoint FDragStart{0, 0};
};

// The replaceable dialog contract: Edit returns False here.
class TCustomPictureEditorDialog : public TForm {
  VX_CLASS(TCustomPictureEditorDialog, TForm)
 public:
  explicit TCustomPictureEditorDialog(TComponent* AOwner);
  TCustomPictureEditorDialog(TComponent* AOwner, Integer Dummy);
  ~TCustomPictureEditorDialog() override;
  // Edits a copy of Picture; True when the user accepted, and Picture then
  // holds the edited one. Picture is untouched otherwise.
  virtual bool Edit(TPicture* Picture, TDialogAllowedEditOperationsVx AllowedOperations);
};
using TCustomPictureEditorDialogClass = TClass;

// The library's picture dialog, made from the form resource
// "TPICTUREEDITORDIALOG".
class TPictureEditorDialog : public TCustomPictureEditorDialog {
  VX_CLASS(TPictureEditorDialog, TCustomPictureEditorDialog)
 public:
  explicit TPictureEditorDialog(TComponent* AOwner);
  TPictureEditorDialog(TComponent* AOwner, Integer Dummy);
  void AfterConstruction() override;

  bool Edit(TPicture* Picture, TDialogAllowedEditOperationsVx AllowedOperations) override;
  // Every caption again from the library's texts.
  void ResourceLanguageChanged();

  // The form's events, as the resource names them. Load and save errors
  // reach the caller (the application's exception display); the dialog
  // stays open.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void LoadClick(TObject* Sender);
  void SaveClick(TObject* Sender);
  void ClearClick(TObject* Sender);
  void bCutClick(TObject* Sender);
  void bCopyClick(TObject* Sender);
  void bPasteClick(TObject* Sender);
  void bZoomInClick(TObject* Sender);
  void bZoomOutClick(TObject* Sender);
  void bResetClick(TObject* Sender);

  // The image view made at creation, owned by the form.
  IPictureEditImageVx* Image() const { return FImage; }
  TButton* OKButton() const { return FOKButton; }
  TButton* CancelButton() const { return FCancelButton; }
  TGroupBox* GroupBox1() const { return FGroupBox1; }
  TShape* ImageShape() const { return FImageShape; }
  TButton* Load() const { return FLoad; }
  TButton* Save() const { return FSave; }
  TButton* Clear() const { return FClear; }
  TButton* bCut() const { return FbCut; }
  TButton* bCopy() const { return FbCopy; }
  TButton* bPaste() const { return FbPaste; }
  TButton* bZoomIn() const { return FbZoomIn; }
  TButton* bZoomOut() const { return FbZoomOut; }
  TButton* bReset() const { return FbReset; }
  TOpenPictureDialog* OpenDialog() const { return FOpenDialog; }
  TSavePictureDialog* SaveDialog() const { return FSaveDialog; }

 protected:
  // The settings-change message (which the language manager broadcasts
  // after a language switch) re-reads the captions.
  void Dispatch(TMessage& Message) override;

 private:
  void FindComponents();
  void SetPictureButtons(bool HasPicture);
  IPictureEditImageVx* FImage = nullptr;
  TButton* FOKButton = nullptr;
  TButton* FCancelButton = nullptr;
  TGroupBox* FGroupBox1 = nullptr;
  TShape* FImageShape = nullptr;
  TButton* FLoad = nullptr;
  TButton* FSave = nullptr;
  TButton* FClear = nullptr;
  TButton* FbCut = nullptr;
  TButton* FbCopy = nullptr;
  TButton* FbPaste = nullptr;
  TButton* FbZoomIn = nullptr;
  TButton* FbZoomOut = nullptr;
  TButton* FbReset = nullptr;
  TOpenPictureDialog* FOpenDialog = nullptr;
  TSavePictureDialog* FSaveDialog = nullptr;
};

// The shared dialog, or nil before its first use (and after the
// application freed it).
TCustomPictureEditorDialog* PictureEditorDialog();

// The class the shared dialog is made of on first use; TPictureEditorDialog
// after the unit's start-up.
extern TCustomPictureEditorDialogClass DefaultDBImageVxEditDialogClass;

// Shows a picture in the picture dialog; True when the user accepted.
using TShowPictureEditDialogVxProc = bool (*)(TPicture* Picture);
extern TShowPictureEditDialogVxProc ShowPictureEditDialogVxProg;

// Makes the shared dialog on first use (an instance of
// DefaultDBImageVxEditDialogClass owned by the application; EInvalidCast
// when that class is no picture dialog) and runs its Edit with every
// operation allowed.
bool DefaultShowPictureEditDialogVx(TPicture* Picture);

void PictureEditFormsVxInitialization();
void PictureEditFormsVxFinalization();

}  // namespace vx
