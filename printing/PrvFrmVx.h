#pragma once
// The ready-made preview window around one preview box: a tool bar (print,
// printer setup, scale, previous and next page, stop, close), a status line
// "Page %d of %d", a scale menu and keyboard handling. PrinterPreview makes
// one on first use; it is hidden, not freed, when closed. While its printer
// records, the window opens at the first page break, shows the completed
// pages and offers Stop; a close asked for then waits for the recording's end.

#include "foundation/VexorLangConsts.h"
#include "platform/vcl/Forms.h"
#include "printing/PrViewVx.h"

namespace vx {

class TImageList;
class TMenuItem;
class TPopupMenu;
class TSplitter;
class TStatusBar;
class TTimer;
class TToolBar;
class TToolButton;

class TPreviewFormVx : public TForm, public ILanguageResourceLoadNotificationConsumer {
  VX_CLASS(TPreviewFormVx, TForm)
 public:
  explicit TPreviewFormVx(TComponent* AOwner);
  // Stops being the process's preview window.
  ~TPreviewFormVx() override;

  void ResourceLanguageChanged() override;

  // The parts, named as the window names them.
  TToolBar* tbrMain() const { return FtbrMain; }
  TToolButton* tbtPrint() const { return FtbtPrint; }
  TToolButton* tbtPrinterSetupDialog() const { return FtbtPrinterSetupDialog; }
  TToolButton* tbtScale() const { return FtbtScale; }
  TToolButton* tbtPrevPage() const { return FtbtPrevPage; }
  TToolButton* tbtNextPage() const { return FtbtNextPage; }
  TToolButton* tbStop() const { return FtbStop; }
  TToolButton* tbClose() const { return FtbClose; }
  TSplitter* Splitter() const { return FSplitter; }
  TPreviewBox* PreviewVx1() const { return FPreviewVx1; }
  TStatusBar* stbMain() const { return FstbMain; }
  TImageList* imlMain() const { return FimlMain; }
  TPopupMenu* pmnScale() const { return FpmnScale; }
  // The scale items in the order of TViewMode.
  TMenuItem* ScaleItems(Integer Index) const { return FScaleItems[Index]; }
  TTimer* Timer1() const { return FTimer1; }
  bool NeedClose() const { return FNeedClose; }

  // Handlers.
  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void PreviewVx1PrinterPreviewChanged(TObject* Sender);
  void PreviewVx1OpenPreviewer(TObject* Sender);
  void tbtPrintClick(TObject* Sender);
  void tbtPrinterSetupDialogClick(TObject* Sender);
  void tbtScaleClick(TObject* Sender);
  void mniScaleClick(TObject* Sender);
  void tbtPrevPageClick(TObject* Sender);
  void tbtNextPageClick(TObject* Sender);
  void tbStopClick(TObject* Sender);
  void tbCloseClick(TObject* Sender);
  // Holding a page button pages after 400 ms and then every 100 ms.
  void PageButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void PageButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void Timer1Timer(TObject* Sender);
  // The tool bar's three looks: captions only, icons only, icons with captions.
  void SplitterCanResize(TObject* Sender, Integer& NewSize, bool& Accept);

 protected:
  void WndProc(TMessage& Message) override;

 private:
  TToolBar* FtbrMain = nullptr;
  TToolButton* FtbtPrint = nullptr;
  TToolButton* FtbtPrinterSetupDialog = nullptr;
  TToolButton* FtbtScale = nullptr;
  TToolButton* FtbtPrevPage = nullptr;
  TToolButton* FtbtNextPage = nullptr;
  TToolButton* FtbStop = nullptr;
  TToolButton* FtbClose = nullptr;
  TSplitter* FSplitter = nullptr;
  TPreviewBox* FPreviewVx1 = nullptr;
  TStatusBar* FstbMain = nullptr;
  TImageList* FimlMain = nullptr;
  TPopupMenu* FpmnScale = nullptr;
  TMenuItem* FScaleItems[10] = {};
  TTimer* FTimer1 = nullptr;
  // The page button held down.
  TToolButton* FPressedButton = nullptr;
  // A close request waits for the end of the recording.
  bool FNeedClose = false;
};

// The process's preview window, made by PrinterPreview; none once destroyed.
TPreviewFormVx* PreviewFormVx();
void SetPreviewFormVx(TPreviewFormVx* Value);

}  // namespace vx
