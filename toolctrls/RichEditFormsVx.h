#pragma once
// The rich-text editor popup: a drop-down form with a small word processor
// (tool bar, ruler with indent markers, rich-text box, status bar, OK and
// Cancel) for editing the RTF content of a data-aware rich edit. Like the
// memo editor it has one shared instance, fed and emptied through a
// parameter bag; the value that travels is the RTF text. The components
// come from the form resource "TRICHEDITWINVX". The unit also offers the
// two conversions between a rich edit and RTF text that the library uses.

#include "foundation/DynVarsVx.h"
#include "platform/vcl/Controls.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TRichEdit;
class TToolBar;
class TToolButton;
class TComboBox;
class TEdit;
class TUpDown;
class TPanel;
class TBevel;
class TStatusBar;
class TButton;
class TOpenDialog;
class TSaveDialog;
class TPrintDialog;
class TFontDialog;
class TImageList;
class TMainMenu;
class TMenuItem;

// The control's lines as text in rich-text form (plain text when the
// control is set to plain text).
String GetRichEditTextAsRtfText(TRichEdit* Edit);
// Text that starts "{\rtf" or "{urtf" (or "{\urtf") is loaded as RTF
// (EOutOfResources when it does not parse; the control keeps its text);
// any other text becomes the control's plain text.
void SetRichEditTextAsRtfText(TRichEdit* Edit, const String& Text);
// Whether SetRichEditTextAsRtfText reads Text as RTF.
bool IsRichEditRtfTextVx(const String& Text);

enum TRulerMarkerKindVx { rmkFirstIndentVx, rmkLeftIndentVx, rmkRightIndentVx };
VX_ENUM_NAMES(TRulerMarkerKindVx, rmkFirstIndentVx, rmkLeftIndentVx, rmkRightIndentVx)

// One indent marker of the rich editor's ruler, drawn as its own shape: the
// first-line indent a triangle pointing down, the left indent a triangle
// pointing up over a small block, the right indent a triangle pointing up.
class TRulerMarkerVx : public TGraphicControl {
  VX_CLASS(TRulerMarkerVx, TGraphicControl)
 public:
  explicit TRulerMarkerVx(TComponent* AOwner);
  TRulerMarkerKindVx Kind() const { return FKind; }
  void SetKind(TRulerMarkerKindVx Value);

 protected:
  void Paint() override;

 private:
  TRulerMarkerKindVx FKind = rmkFirstIndentVx;
};

class TRichEditWinVx : public TCustomDropDownFormVx {
  VX_CLASS(TRichEditWinVx, TCustomDropDownFormVx)
 public:
  // Points per pixel of the ruler, and its gutter and marker offset in pixels.
  static constexpr double RulerAdj = 4.0 / 3.0;
  static constexpr Integer GutterWid = 6;
  static constexpr Integer MarkerOfs = 6;

  explicit TRichEditWinVx(TComponent* AOwner);
  TRichEditWinVx(TComponent* AOwner, Integer Dummy);
  ~TRichEditWinVx() override;
  void AfterConstruction() override;

  // The shared instance, made on first use with the application as owner.
  static TCustomForm* GetGlobalRef();

  // The bag in: the base's storing, then the editor shows the first
  // parameter (as RTF when it is RTF). The bag out: the base's, then the
  // first parameter takes the editor's RTF text.
  void SetInDynParams(TDynVarsVx* DynParams) override;
  void GetOutDynParams(TDynVarsVx*& DynParams) override;

  // The form's events, as the resource names them.
  void FormCreate(TObject* Sender);
  void FormPaint(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormShow(TObject* Sender);
  void CustomDropDownFormVxInitForm(TCustomDropDownFormVx* Sender, TDynVarsVx* DynParams);
  void CustomDropDownFormVxReturnParams(TCustomDropDownFormVx* Sender, TDynVarsVx* DynParams);
  void SelectionChange(TObject* Sender);
  void RichEditChange(TObject* Sender);
  void EditorKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // Files: load and save errors reach the caller; a cancelled overwrite
  // saves nothing and keeps the modified state.
  void FileOpen(TObject* Sender);
  void FileSave(TObject* Sender);
  void FileSaveAs(TObject* Sender);
  void FilePrint(TObject* Sender);
  void FileExit(TObject* Sender);
  void EditCut(TObject* Sender);
  void EditCopy(TObject* Sender);
  void EditPaste(TObject* Sender);
  void EditUndo(TObject* Sender);
  // Formatting: nothing while the controls follow the selection, nor in a
  // read-only editor. The size handlers raise the conversion error for a
  // size that is no number and change nothing then.
  void BoldButtonClick(TObject* Sender);
  void ItalicButtonClick(TObject* Sender);
  void UnderlineButtonClick(TObject* Sender);
  void AlignButtonClick(TObject* Sender);
  void BulletsButtonClick(TObject* Sender);
  void FontNameChange(TObject* Sender);
  void FontSizeChange(TObject* Sender);
  void FontSizeOldChange(TObject* Sender);
  void SelectFont(TObject* Sender);
  // The ruler's markers.
  void RulerItemMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void RulerItemMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
  void FirstIndMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void LeftIndMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void RightIndMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void RulerResize(TObject* Sender);
  void OKButtonClick(TObject* Sender);
  void CancelButtonClick(TObject* Sender);

  // Loads a file into the editor, focuses it and clears the modified state.
  void PerformFileOpen(const String& AFileName);
  // Line and column of the caret into the status bar; cut and copy follow the selection.
  void UpdateCursorPos();
  // "Modified" in the status bar, or nothing.
  void SetModified(bool Value);

  TDropDownPassParamsVx PassParams() const { return FPassParams; }
  bool Dragging() const { return FDragging; }
  Integer DragOfs() const { return FDragOfs; }
  TRichEdit* Editor() const { return FEditor; }
  TToolBar* StandardToolBar() const { return FStandardToolBar; }
  TToolButton* Button(const String& Name) const;
  TComboBox* FontName() const { return FFontName; }
  TComboBox* FontSize() const { return FFontSize; }
  TEdit* FontSizeOld() const { return FFontSizeOld; }
  TPanel* Ruler() const { return FRuler; }
  TRulerMarkerVx* FirstInd() const { return FFirstInd; }
  TRulerMarkerVx* LeftInd() const { return FLeftInd; }
  TRulerMarkerVx* RightInd() const { return FRightInd; }
  TBevel* RulerLine() const { return FRulerLine; }
  TStatusBar* StatusBar() const { return FStatusBar; }
  TButton* OKButton() const { return FOKButton; }
  TButton* CancelButton() const { return FCancelButton; }
  TOpenDialog* OpenDialog() const { return FOpenDialog; }
  TSaveDialog* SaveDialog() const { return FSaveDialog; }
  TPrintDialog* PrintDialog() const { return FPrintDialog; }
  TFontDialog* FontDialog1() const { return FFontDialog1; }
  TImageList* ToolbarImages() const { return FToolbarImages; }
  TMainMenu* MainMenu() const { return FMainMenu; }

 protected:
  // Dropped files (WM_DROPFILES): the first one is opened.
  void Dispatch(TMessage& Message) override;

 private:
  void FindComponents();
  void FocusEditor();
  void SetEditRect();
  void SetStyle(TToolButton* Button, TFontStyle Style);
  void SetSelSize();
  void MoveMarker(TControl* Marker, Integer X);
  bool CanFormat() const;
  TDropDownPassParamsVx FPassParams = pspByFieldNamesVx;
  bool FUpdating = false;
  bool FDragging = false;
  Integer FDragOfs = 0;
  // Never assigned: printing uses an empty title.
  String FFileName;
  // Owned by the form, made by the resource.
  TRichEdit* FEditor = nullptr;
  TToolBar* FStandardToolBar = nullptr;
  TComboBox* FFontName = nullptr;
  TComboBox* FFontSize = nullptr;
  TEdit* FFontSizeOld = nullptr;
  TPanel* FRuler = nullptr;
  TRulerMarkerVx* FFirstInd = nullptr;
  TRulerMarkerVx* FLeftInd = nullptr;
  TRulerMarkerVx* FRightInd = nullptr;
  TBevel* FRulerLine = nullptr;
  TStatusBar* FStatusBar = nullptr;
  TButton* FOKButton = nullptr;
  TButton* FCancelButton = nullptr;
  TOpenDialog* FOpenDialog = nullptr;
  TSaveDialog* FSaveDialog = nullptr;
  TPrintDialog* FPrintDialog = nullptr;
  TFontDialog* FFontDialog1 = nullptr;
  TImageList* FToolbarImages = nullptr;
  TMainMenu* FMainMenu = nullptr;
};

// The shared rich editor, or nil before its first use (and after the
// application freed it).
TRichEditWinVx* RichEditWinVx();

void RichEditFormsVxInitialization();
void RichEditFormsVxFinalization();

}  // namespace vx
