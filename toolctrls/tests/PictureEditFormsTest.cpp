// The picture editor dialog: the form from its resource, enabling by the
// allowed operations, load, save and clear, zoom and reset through the
// image view, OK and Cancel with the caller's picture, a replaced dialog
// class and image view factory, and the unbound image view itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/PictureEditFormsVx.h"

namespace vx::test {
namespace {

// A bitmap of one colour.
std::unique_ptr<TBitmap> MakeBitmap(Integer W, Integer H, TColor Color) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  B->Canvas()->Brush()->SetColor(Color);
  B->Canvas()->FillRect(TRect(0, 0, W, H));
  return B;
}

class PictureEditDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    HeadlessDialogResponder()->Reset();
    // The dialog with this unit's own view; a higher layer installs its
    // image control when the library loads.
    SavedFactory = SetPictureEditImageFactoryVx(nullptr);
  }
  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    HeadlessDialogResponder()->Reset();
    delete PictureEditorDialog();
    ProcessPendingMessages();
    SetPictureEditImageFactoryVx(SavedFactory);
  }
  TPictureEditImageFactoryVx SavedFactory = nullptr;
  // The shared dialog, made as the dialog routine makes it (cancelled at once).
  TPictureEditorDialog* Dialog() {
    if (!PictureEditorDialog()) RunDialog(nullptr, [](TPictureEditorDialog* D) { D->CancelButton()->Click(); });
    return dynamic_cast<TPictureEditorDialog*>(PictureEditorDialog());
  }
  // Runs the dialog routine; While runs once the dialog shows.
  bool RunDialog(TPicture* Picture, std::function<void(TPictureEditorDialog*)> While) {
    bool Done = false;
    Headless->SetOnIdle([&] {
      auto* D = dynamic_cast<TPictureEditorDialog*>(PictureEditorDialog());
      if (Done || !D || !D->Visible()) return;
      Done = true;
      While(D);
      if (D->ModalResult() == mrNone) D->CancelButton()->Click();
    });
    return ShowPictureEditDialogVxProg(Picture);
  }
  THeadlessBackend* Headless = nullptr;
};

TEST_F(PictureEditDialogTest, TheFormComesFromItsResource) {
  TPictureEditorDialog* D = Dialog();
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->ClientWidth(), 392);
  EXPECT_EQ(D->ClientHeight(), 321);
  EXPECT_EQ(D->Position(), poScreenCenter);
  EXPECT_EQ(D->BorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(D->OKButton()->BoundsRect(), TRect(308, 12, 383, 37));
  EXPECT_TRUE(D->OKButton()->Default());
  EXPECT_EQ(D->OKButton()->ModalResult(), mrOk);
  EXPECT_TRUE(D->CancelButton()->Cancel());
  EXPECT_EQ(D->GroupBox1()->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
  EXPECT_EQ(D->Clear()->BoundsRect(), TRect(170, 270, 245, 293));
  EXPECT_EQ(D->Clear()->Anchors(), (TAnchors{akLeft, akBottom}));
  EXPECT_EQ(D->bReset()->BoundsRect(), TRect(308, 236, 383, 259));
  EXPECT_TRUE(D->SaveDialog()->Options().Contains(ofOverwritePrompt));
  // The captions are the library's texts.
  EXPECT_EQ(D->Caption(), VexorLanguageConsts()->PictureEditorDialog_Caption());
  EXPECT_EQ(D->Load()->Caption(), VexorLanguageConsts()->PictureEditorDialog_Load());
  EXPECT_EQ(D->bZoomOut()->Caption(), VexorLanguageConsts()->PictureEditorDialog_ZoomOut());
  // The image view takes the place of the shape.
  TControl* View = D->Image()->ImageControl();
  EXPECT_EQ(View->Parent(), D->GroupBox1());
  EXPECT_EQ(View->BoundsRect(), D->ImageShape()->BoundsRect());
  EXPECT_EQ(View->Anchors(), D->ImageShape()->Anchors());
  EXPECT_EQ(View->Color(), clMoneyGreen);
  EXPECT_EQ(View->Owner(), D);
  EXPECT_EQ(D->Owner(), Application());
}

TEST_F(PictureEditDialogTest, TheUnitSetsTheRoutineAndTheClass) {
  EXPECT_EQ(ShowPictureEditDialogVxProg, &DefaultShowPictureEditDialogVx);
  EXPECT_EQ(DefaultDBImageVxEditDialogClass, TPictureEditorDialog::StaticClass());
  EXPECT_EQ(GetClass("TPictureEditorDialog"), TPictureEditorDialog::StaticClass());
}

TEST_F(PictureEditDialogTest, EnablingFollowsTheAllowedOperations) {
  TPictureEditorDialog* D = Dialog();
  const struct {
    TDialogAllowedEditOperationsVx Ops;
    std::vector<TButton*> Enabled;
  } Cases[] = {
      {AllDialogEditOperationsVx,
       {D->bCut(), D->bCopy(), D->bPaste(), D->Load(), D->Save(), D->Clear(), D->bZoomIn(), D->bZoomOut(),
        D->bReset()}},
      {{dealopCopyVx, dealopLoadVx}, {D->bCopy(), D->Load()}},
      {{dealopShiftVx}, {D->bReset()}},
      {{dealopZoomingVx}, {D->bZoomIn(), D->bZoomOut(), D->bReset()}},
      {{}, {}},
  };
  const std::vector<TButton*> All = {D->bCut(), D->bCopy(), D->bPaste(),   D->Load(), D->Save(),
                                     D->Clear(), D->bZoomIn(), D->bZoomOut(), D->bReset()};
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(I);
    std::vector<bool> Seen;
    Headless->SetOnIdle([&] {
      if (!D->Visible() || !Seen.empty()) return;
      for (TButton* B : All) Seen.push_back(B->Enabled());
      D->CancelButton()->Click();
    });
    TPicture P;
    EXPECT_FALSE(D->Edit(&P, Cases[I].Ops));
    ASSERT_EQ(Seen.size(), All.size());
    for (std::size_t K = 0; K < All.size(); ++K)
      EXPECT_EQ(Seen[K], std::find(Cases[I].Enabled.begin(), Cases[I].Enabled.end(), All[K]) !=
                             Cases[I].Enabled.end())
          << All[K]->Name();
  }
}

TEST_F(PictureEditDialogTest, SaveOfAnEmptyPictureDoesNothing) {
  TPicture P;
  bool SaveEnabled = false;
  RunDialog(&P, [&](TPictureEditorDialog* D) {
    SaveEnabled = D->Save()->Enabled();
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File("/nowhere/picture.bmp"));
    D->Save()->Click();
  });
  EXPECT_TRUE(SaveEnabled);
  // No save dialog was asked.
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
  EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 1u);
}

TEST_F(PictureEditDialogTest, ClearDisablesSaveAndClearUntilALoad) {
  TTestDir Dir;
  const String File = Dir.File("red.bmp");
  MakeBitmap(8, 6, clRed)->SaveToFile(File);
  auto Start = MakeBitmap(4, 4, clBlue);
  TPicture P;
  P.SetGraphic(Start.get());
  std::vector<bool> States;
  Integer LoadedWidth = 0;
  RunDialog(&P, [&](TPictureEditorDialog* D) {
    D->Clear()->Click();
    States = {D->Save()->Enabled(), D->Clear()->Enabled()};
    EXPECT_EQ(D->Image()->Picture()->Graphic(), nullptr);
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File(File));
    D->Load()->Click();
    States.push_back(D->Save()->Enabled());
    States.push_back(D->Clear()->Enabled());
    LoadedWidth = D->Image()->Picture()->Width();
  });
  EXPECT_EQ(States, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(LoadedWidth, 8);
  // Cancelled: the caller's picture is untouched.
  EXPECT_EQ(P.Width(), 4);
}

TEST_F(PictureEditDialogTest, SaveWritesTheFileOfTheGraphicsClass) {
  TTestDir Dir;
  auto Start = MakeBitmap(5, 3, clLime);
  TPicture P;
  P.SetGraphic(Start.get());
  String Filter, Ext;
  RunDialog(&P, [&](TPictureEditorDialog* D) {
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File(Dir.File("saved.bmp")));
    D->Save()->Click();
    Filter = D->SaveDialog()->Filter();
    Ext = D->SaveDialog()->DefaultExt();
  });
  EXPECT_EQ(Ext, GraphicExtension(TBitmap::StaticClass()));
  EXPECT_EQ(Filter, GraphicFilter(TBitmap::StaticClass()));
  TPicture Back;
  Back.LoadFromFile(Dir.File("saved.bmp"));
  EXPECT_EQ(Back.Width(), 5);
  EXPECT_EQ(Back.Height(), 3);
}

TEST_F(PictureEditDialogTest, ALoadErrorLeavesTheDialogOpenAndThePicture) {
  TTestDir Dir;
  Dir.Write("notes.xyz", "not a picture");
  auto Start = MakeBitmap(4, 4, clBlue);
  TPicture P;
  P.SetGraphic(Start.get());
  bool Raised = false, StillOpen = false;
  Integer Width = 0;
  RunDialog(&P, [&](TPictureEditorDialog* D) {
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::File(Dir.File("notes.xyz")));
    try {
      D->Load()->Click();
    } catch (const EInvalidGraphic&) {
      Raised = true;
    }
    StillOpen = D->Visible() && D->ModalResult() == mrNone;
    Width = D->Image()->Picture()->Width();
  });
  EXPECT_TRUE(Raised);
  EXPECT_TRUE(StillOpen);
  EXPECT_EQ(Width, 4);
}

TEST_F(PictureEditDialogTest, OkHandsBackACopyAndCancelLeavesThePicture) {
  auto Start = MakeBitmap(4, 4, clBlue);
  auto Pasted = MakeBitmap(7, 2, clRed);
  for (const bool Ok : {true, false}) {
    SCOPED_TRACE(Ok);
    TPicture P;
    P.SetGraphic(Start.get());
    TGraphic* Before = P.Graphic();
    Clipboard()->Assign(Pasted.get());
    TPicture* Edited = nullptr;
    EXPECT_EQ(RunDialog(&P,
                        [&](TPictureEditorDialog* D) {
                          // The dialog edits its own copy.
                          EXPECT_NE(D->Image()->Picture()->Graphic(), P.Graphic());
                          D->bPaste()->Click();
                          Edited = D->Image()->Picture();
                          (Ok ? D->OKButton() : D->CancelButton())->Click();
                        }),
              Ok);
    EXPECT_EQ(P.Width(), Ok ? 7 : 4);
    if (Ok) {
      EXPECT_NE(P.Graphic(), Edited->Graphic());
    } else {
      EXPECT_EQ(P.Graphic(), Before);
    }
  }
}

TEST_F(PictureEditDialogTest, ZoomIsHeldAtZeroAndResetGoesBackTo100) {
  TPictureEditorDialog* D = Dialog();
  IPictureEditImageVx* Image = D->Image();
  Image->ResetZoom();
  D->bZoomInClick(nullptr);
  EXPECT_EQ(Image->Zoom(), 110);
  for (Integer I = 0; I < 13; ++I) D->bZoomOutClick(nullptr);
  EXPECT_EQ(Image->Zoom(), 0);
  EXPECT_TRUE(static_cast<TPictureEditImageViewVx*>(Image)->TemporaryZoom());
  D->bResetClick(nullptr);
  EXPECT_EQ(Image->Zoom(), 100);
  // The zoom stays between calls until reset.
  D->bZoomInClick(nullptr);
  TPicture P;
  RunDialog(&P, [](TPictureEditorDialog*) {});
  EXPECT_EQ(Image->Zoom(), 110);
}

TEST_F(PictureEditDialogTest, TheSettingsChangeMessageReReadsTheCaptions) {
  TPictureEditorDialog* D = Dialog();
  D->bCut()->SetCaption("stale");
  D->SetCaption("stale");
  D->Perform(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(D->bCut()->Caption(), VexorLanguageConsts()->PictureEditorDialog_Cut());
  EXPECT_EQ(D->Caption(), VexorLanguageConsts()->PictureEditorDialog_Caption());
}

// A dialog class of an application's own, counting its calls.
class TCountingPictureDialog : public TCustomPictureEditorDialog {
  VX_CLASS(TCountingPictureDialog, TCustomPictureEditorDialog)
 public:
  explicit TCountingPictureDialog(TComponent* AOwner) : TCustomPictureEditorDialog(AOwner, 0) {}
  bool Edit(TPicture*, TDialogAllowedEditOperationsVx Ops) override {
    ++Calls;
    LastOps = Ops;
    return true;
  }
  static inline Integer Calls = 0;
  static inline TDialogAllowedEditOperationsVx LastOps;
};
VX_IMPLEMENT_CLASS(TCountingPictureDialog)

TEST_F(PictureEditDialogTest, AReplacedDialogClassServesEveryCall) {
  const TClass Saved = DefaultDBImageVxEditDialogClass;
  DefaultDBImageVxEditDialogClass = TCountingPictureDialog::StaticClass();
  TCountingPictureDialog::Calls = 0;
  TPicture P;
  EXPECT_TRUE(DefaultShowPictureEditDialogVx(&P));
  EXPECT_TRUE(DefaultShowPictureEditDialogVx(&P));
  // Once made, the shared dialog stays even when the class changes again.
  DefaultDBImageVxEditDialogClass = Saved;
  EXPECT_TRUE(DefaultShowPictureEditDialogVx(&P));
  EXPECT_EQ(TCountingPictureDialog::Calls, 3);
  EXPECT_EQ(TCountingPictureDialog::LastOps, AllDialogEditOperationsVx);
  EXPECT_NE(dynamic_cast<TCountingPictureDialog*>(PictureEditorDialog()), nullptr);
}

TEST_F(PictureEditDialogTest, AClassThatIsNoPictureDialogIsRefused) {
  const TClass Saved = DefaultDBImageVxEditDialogClass;
  for (const TClass Bad : {TClass(nullptr), TForm::StaticClass(), TBitmap::StaticClass()}) {
    DefaultDBImageVxEditDialogClass = Bad;
    TPicture P;
    EXPECT_THROW(DefaultShowPictureEditDialogVx(&P), EInvalidCast);
    EXPECT_EQ(PictureEditorDialog(), nullptr);
  }
  DefaultDBImageVxEditDialogClass = Saved;
}

// An image view that records what the dialog asks of it.
class TRecordingImageView : public TPictureEditImageViewVx {
 public:
  explicit TRecordingImageView(TComponent* AOwner) : TPictureEditImageViewVx(AOwner) { Last = this; }
  void TemporaryZoomTo(Integer Z) override {
    Calls.push_back("TemporaryZoomTo " + std::to_string(Z));
    TPictureEditImageViewVx::TemporaryZoomTo(Z);
  }
  void ResetZoom() override {
    Calls.push_back("ResetZoom");
    TPictureEditImageViewVx::ResetZoom();
  }
  void ResetPos() override {
    Calls.push_back("ResetPos");
    TPictureEditImageViewVx::ResetPos();
  }
  void CopyToClipboard() override { Calls.push_back("Copy"); }
  void CutToClipboard() override { Calls.push_back("Cut"); }
  void PasteFromClipboard() override { Calls.push_back("Paste"); }
  static inline std::vector<String> Calls;
  static inline TRecordingImageView* Last = nullptr;
};

TEST_F(PictureEditDialogTest, AnInstalledFactoryMakesTheImageView) {
  const TPictureEditImageFactoryVx Old =
      SetPictureEditImageFactoryVx([](TComponent* Owner) -> IPictureEditImageVx* { return new TRecordingImageView(Owner); });
  TRecordingImageView::Calls.clear();
  TPictureEditorDialog* D = Dialog();
  EXPECT_EQ(D->Image(), static_cast<IPictureEditImageVx*>(TRecordingImageView::Last));
  for (TButton* B : {D->bCut(), D->bCopy(), D->bPaste(), D->bZoomIn(), D->bReset(), D->bZoomOut()}) B->Click();
  EXPECT_EQ(TRecordingImageView::Calls,
            (std::vector<String>{"Cut", "Copy", "Paste", "TemporaryZoomTo 110", "ResetZoom", "ResetPos",
                                 "TemporaryZoomTo 90"}));
  // Back to the default view.
  EXPECT_EQ(SetPictureEditImageFactoryVx(Old) == nullptr, false);
  delete PictureEditorDialog();
  EXPECT_NE(dynamic_cast<TPictureEditImageViewVx*>(Dialog()->Image()), nullptr);
  EXPECT_EQ(dynamic_cast<TRecordingImageView*>(Dialog()->Image()), nullptr);
}

// ---------------------------------------------------------------- the unbound view

class PictureEditImageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Host = new TForm(nullptr, 0);
    Host->SetBounds(0, 0, 300, 300);
    View = new TPictureEditImageViewVx(Host);
    View->SetParent(Host);
    View->SetBounds(0, 0, 100, 100);
    Host->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    delete Host;
    ProcessPendingMessages();
  }
  void Show(Integer W, Integer H, TColor Color = clRed) {
    auto B = MakeBitmap(W, H, Color);
    View->Picture()->SetGraphic(B.get());
  }
  TForm* Host = nullptr;
  TPictureEditImageViewVx* View = nullptr;
};

TEST_F(PictureEditImageViewTest, ThePictureIsReducedToFitThenZoomed) {
  const struct {
    Integer W, H, Zoom;
    TRect Expected;
  } Cases[] = {
      {20, 10, 100, TRect(40, 45, 60, 55)},    // small: natural size, centred
      {200, 100, 100, TRect(0, 25, 100, 75)},  // wide: reduced to the width
      {50, 400, 100, TRect(43, 0, 56, 100)},   // tall: reduced to the height
      {200, 100, 50, TRect(25, 37, 75, 62)},   // reduced, then half
      {20, 10, 200, TRect(30, 40, 70, 60)},    // zoomed in
      {20, 10, 0, TRect(50, 50, 50, 50)},      // nothing to draw
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.W * 1000 + C.Zoom);
    Show(C.W, C.H);
    View->SetZoom(C.Zoom);
    EXPECT_EQ(View->PictureRect(), C.Expected);
  }
  View->Picture()->SetGraphic(nullptr);
  EXPECT_EQ(View->PictureRect(), TRect());
}

TEST_F(PictureEditImageViewTest, PaintsThePictureOnItsColour) {
  Show(20, 10, clRed);
  View->SetColor(clMoneyGreen);
  View->Repaint();
  ProcessPendingMessages();
  HDC DC = GetDC(View->Handle());
  EXPECT_EQ(GetPixel(DC, 50, 50), ColorToRGB(clRed));
  EXPECT_EQ(GetPixel(DC, 10, 10), ColorToRGB(clMoneyGreen));
  ReleaseDC(View->Handle(), DC);
}

TEST_F(PictureEditImageViewTest, DraggingShiftsAndResetPosReturns) {
  Show(20, 10);
  View->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
  View->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 45));
  View->Perform(WM_LBUTTONUP, 0, MAKELPARAM(60, 45));
  EXPECT_EQ(View->Offset(), TPoint(10, -5));
  EXPECT_EQ(View->PictureRect(), TRect(50, 40, 70, 50));
  View->ResetPos();
  EXPECT_EQ(View->Offset(), TPoint(0, 0));
}

TEST_F(PictureEditImageViewTest, ClipboardOperationsFollowTheEditState) {
  Clipboard()->Clear();
  // Nothing to copy or cut without a graphic.
  View->CopyToClipboard();
  View->CutToClipboard();
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  Show(6, 3);
  View->SetReadOnly(true);
  EXPECT_FALSE(View->EditData());
  View->CutToClipboard();
  EXPECT_EQ(View->Picture()->Width(), 6);
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  View->CopyToClipboard();
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  auto Other = MakeBitmap(9, 9, clBlue);
  Clipboard()->Assign(Other.get());
  View->PasteFromClipboard();
  EXPECT_EQ(View->Picture()->Width(), 6);
  View->SetReadOnly(false);
  View->PasteFromClipboard();
  EXPECT_EQ(View->Picture()->Width(), 9);
  View->CutToClipboard();
  EXPECT_EQ(View->Picture()->Graphic(), nullptr);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
}

}  // namespace
}  // namespace vx::test
