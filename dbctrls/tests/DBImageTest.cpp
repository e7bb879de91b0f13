// The data-aware image control: zoom and move, the picture's place, its
// popup menu, loading from and writing to a blob field, the clipboard, the
// data link answer and the picture dialog's view.

#include <gtest/gtest.h>

#include <vector>

#include "DBCtrlsTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Clipboard.h"
#include "toolctrls/PictureEditFormsVx.h"

namespace vx::test {
namespace {

// Tests the image control both with a picture of its own and bound to a blob field of a two-record
// data set. Zoom, placement and painting are checked on unbound images of a known client size, so
// rectangles and pixels can be worked out by hand. The bound tests follow a picture from the
// record into the control and, after a paste, a cut or a dialog, back into the field, where Post
// is left to the test. Clipboard contents and the dialog hook are global, so the tests set them
// before they depend on them.
class TProbeImage : public TDBImageVx {
 public:
  explicit TProbeImage(TComponent* AOwner) : TDBImageVx(AOwner) {}
  using TCustomDBImageVx::DoMouseWheel;
  using TCustomDBImageVx::KeyPress;
};

// Callers pass get() of the returned temporary, so the bitmap dies at the end of their statement
// and the receiver must have taken its own copy by then. FillRect leaves out the right and bottom
// edge, so (0, 0, W, H) covers exactly the whole bitmap.
std::unique_ptr<TBitmap> MakeBitmap(Integer W, Integer H, TColor Color) {
  auto B = std::make_unique<TBitmap>(W, H);
  B->Canvas()->Brush()->SetColor(Color);
  B->Canvas()->FillRect(TRect(0, 0, W, H));
  return B;
}

// Reads the top level only; a separator appears in the list as "-".
std::vector<String> Captions(TPopupMenu* Menu) {
  std::vector<String> Result;
  for (Integer I = 0; I < Menu->Items()->Count(); ++I) Result.push_back(Menu->Items()->Items(I)->Caption());
  return Result;
}

// A data set of an id and a picture blob, two records: a 30 x 20 red
// bitmap and an empty picture.
class DBImageFixture : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    Pics = new TRefDataSet(Form);
    Pics->FieldDefs()->Add("ID", ftInteger);
    Pics->FieldDefs()->Add("PIC", ftGraphic);
    Pics->Open();
    Pics->Append();
    Pics->FieldByName("ID")->SetAsInteger(1);
    Pics->FieldByName("PIC")->Assign(MakeBitmap(30, 20, clRed).get());
    Pics->Post();
    Pics->Append();
    Pics->FieldByName("ID")->SetAsInteger(2);
    // The second record is posted without touching PIC, which leaves that field empty.
    Pics->Post();
    // Back to the red bitmap, so an image bound afterwards starts with a picture 30 wide.
    Pics->First();
    PicSource = new TDataSource(Form);
    PicSource->SetDataSet(Pics);
  }
  // The image is square and has no border, so its client area is Size by Size. Each one is named
  // Photo under the same owner, which is why a test making several deletes one before the next.
  TProbeImage* MakeImage(bool Bound, Integer Size = 100) {
    auto* I = new TProbeImage(Form);
    I->SetName("Photo");
    I->SetParent(Form);
    I->SetBorderStyle(bsNone);
    I->SetBounds(10, 10, Size, Size);
    if (Bound) {
      I->SetDataSource(PicSource);
      I->SetDataField("PIC");
    }
    ProcessPendingMessages();
    return I;
  }
  TRefDataSet* Pics = nullptr;
  TDataSource* PicSource = nullptr;
};

TEST_F(DBImageFixture, WheelZoomsTemporarilyAndEscResetsZoomAndPosition) {
  TProbeImage* I = MakeImage(false);
  // A wheel step of 120 is one notch and adds 10 percent, so three notches lead from 100 to 130.
  for (int N = 0; N < 3; ++N) EXPECT_TRUE(I->DoMouseWheel({}, 120, TPoint(0, 0)));
  EXPECT_EQ(I->Zoom(), 130);
  EXPECT_TRUE(I->ZoomIsTemporary());
  I->TemporaryMoveImageTo(TPoint(7, -3));
  // KeyPress takes the character by reference, so it needs a variable.
  Char Esc = 27;
  I->KeyPress(Esc);
  EXPECT_EQ(I->Zoom(), 100);
  EXPECT_EQ(I->ImagePos(), TPoint(0, 0));
  // Esc resets the values but leaves the zoom temporary; the next notch down starts from 100 and
  // gives 90.
  EXPECT_TRUE(I->ZoomIsTemporary());
  I->DoMouseWheel({}, -120, TPoint(0, 0));
  EXPECT_EQ(I->Zoom(), 90);

  I->SetZoom(-5);
  // A negative zoom is raised to 0.
  EXPECT_EQ(I->Zoom(), 0);
  I->SetZoomAllowed(false);
  // With zooming off the wheel reports itself as not handled, and the zoom stays as it was.
  EXPECT_FALSE(I->DoMouseWheel({}, 120, TPoint(0, 0)));
  EXPECT_EQ(I->Zoom(), 0);
}

TEST_F(DBImageFixture, PictureIsPlacedByPlacementZoomAndOffset) {
  struct Case {
    Integer Client, PicW, PicH, Zoom;
    TImagePlacementVx Placement;
    TRect Expected;
    TImagePlacementVx ExpectedPlacement;
  };
  // Zoom keeps the top left corner that the picture has at 100 percent. A 50 x 50 picture centred
  // in 200 starts at (200 - 50) / 2 = 75; at 200 percent it reaches 75 + 100 = 175, at 50 percent
  // 75 + 25 = 100. At exactly 100 the whole client area and the given placement are returned
  // unchanged.
  const Case Cases[] = {
      {100, 50, 40, 200, ipTopLeftVx, TRect(0, 0, 100, 80), ipFitVx},
      {200, 50, 50, 200, ipReduceFitVx, TRect(75, 75, 175, 175), ipFitVx},
      {200, 50, 50, 50, ipReduceFitVx, TRect(75, 75, 100, 100), ipFitVx},
      {200, 50, 50, 100, ipReduceFitVx, TRect(0, 0, 200, 200), ipReduceFitVx},
  };
  for (const Case& C : Cases) {
    TProbeImage* I = MakeImage(false, C.Client);
    I->SetPicturePlacement(C.Placement);
    I->Picture()->SetGraphic(MakeBitmap(C.PicW, C.PicH, clBlue).get());
    I->SetZoom(C.Zoom);
    TImagePlacementVx Placement;
    TPictureVx P;
    P.Assign(I->Picture());
    EXPECT_EQ(I->PictureDestRect(&P, Placement), C.Expected) << C.Zoom;
    EXPECT_EQ(Placement, C.ExpectedPlacement);
    delete I;
  }
  TProbeImage* I = MakeImage(false, 200);
  I->Picture()->SetGraphic(MakeBitmap(50, 50, clBlue).get());
  I->SetZoom(200);
  I->TemporaryMoveImageTo(TPoint(5, -5));
  TImagePlacementVx Placement;
  TPictureVx P;
  P.Assign(I->Picture());
  // The offset is added to the zoomed rectangle: 75 + 5 = 80 and 75 - 5 = 70, each plus the zoomed
  // size of 100.
  EXPECT_EQ(I->PictureDestRect(&P, Placement), TRect(80, 70, 180, 170));
}

TEST_F(DBImageFixture, PaintsThePictureOnItsColourAndTheClassicSelectionBehindIt) {
  TProbeImage* I = MakeImage(false, 200);
  I->SetColor(clMoneyGreen);
  I->Picture()->SetGraphic(MakeBitmap(50, 50, clRed).get());
  auto PixelAt = [I](Integer X, Integer Y) {
    // The window is painted before its pixel is read, otherwise the colour from before the last
    // property change could be returned.
    I->Repaint();
    ProcessPendingMessages();
    HDC DC = GetDC(I->Handle());
    const COLORREF C = GetPixel(DC, X, Y);
    ReleaseDC(I->Handle(), DC);
    return C;
  };
  EXPECT_EQ(PixelAt(100, 100), ColorToRGB(clRed));
  // The centred 50 x 50 picture covers 75 to 125, so (10, 10) shows the background. With focus and
  // the classic style that background turns to the highlight colour.
  EXPECT_EQ(PixelAt(10, 10), ColorToRGB(clMoneyGreen));
  I->SetSelectionDrawStyle(sdsClassicVx);
  Focus(I);
  EXPECT_EQ(PixelAt(10, 10), ColorToRGB(clHighlight));
  EXPECT_EQ(PixelAt(100, 100), ColorToRGB(clRed));
  // Zoomed to 200 % the picture covers (75, 75)-(175, 175).
  I->SetZoom(200);
  // This point lies outside the unzoomed picture, which ends at 125, so only the zoomed one can
  // make it red.
  EXPECT_EQ(PixelAt(170, 170), ColorToRGB(clRed));
}

TEST_F(DBImageFixture, PopupMenuFollowsWhatTheImageAllows) {
  TProbeImage* I = MakeImage(true);
  I->SetReadOnly(true);
  // Read-only drops the entries that would change the picture: Cut, Clear and Load.
  EXPECT_EQ(Captions(I->GetPopupMenu()), (std::vector<String>{"Copy", "-", "&Save...", "-", "Reset (Esc)"}));
  Pics->Next();  // the empty picture
  ProcessPendingMessages();
  I->SetReadOnly(false);
  // An empty clipboard keeps a Paste entry out of the expected list.
  Clipboard()->Clear();
  EXPECT_EQ(Captions(I->GetPopupMenu()),
            (std::vector<String>{"Cut", "Copy", "&Clear", "-", "&Load...", "&Save...", "-", "Reset (Esc)"}));
  TPopupMenu Own(Form);
  I->SetPopupMenu(&Own);
  EXPECT_EQ(I->GetPopupMenu(), &Own);
  // Own is a local object, so the image lets go of it before it is destroyed.
  I->SetPopupMenu(nullptr);
}

TEST_F(DBImageFixture, RecordChangeLoadsWithoutEditAndLaterChangesWriteTheField) {
  TProbeImage* I = MakeImage(true);
  ASSERT_TRUE(I->PictureLoaded());
  ASSERT_NE(I->Picture()->Graphic(), nullptr);
  EXPECT_EQ(I->Picture()->Width(), 30);
  // Loading the record's picture must not count as a change, or mere browsing would put the data
  // set into edit state.
  EXPECT_FALSE(I->DataLink()->IsModified());
  EXPECT_EQ(Pics->State(), dsBrowse);

  // A paste is an edit: the data set edits, the field gets the bitmap.
  Clipboard()->Assign(MakeBitmap(12, 8, clGreen).get());
  I->PasteFromClipboard();
  EXPECT_EQ(Pics->State(), dsEdit);
  EXPECT_TRUE(I->DataLink()->IsModified());
  EXPECT_EQ(I->Picture()->Width(), 12);
  Pics->Post();
  // Reads the field itself, since the control could show the new picture without having stored it.
  const std::unique_ptr<TPicture> Stored = GetPictureForField(Pics->FieldByName("PIC"));
  EXPECT_EQ(Stored->Width(), 12);
  EXPECT_EQ(Stored->Height(), 8);

  // Cut clears the field.
  I->CutToClipboard();
  Pics->Post();
  EXPECT_TRUE(Pics->FieldByName("PIC")->IsNull());
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
}

TEST_F(DBImageFixture, ReadOnlyImageRefusesCutAndPaste) {
  TProbeImage* I = MakeImage(true);
  I->SetReadOnly(true);
  // The clipboard holds a picture, so a paste that was let through would show as width 5 instead
  // of 30.
  Clipboard()->Assign(MakeBitmap(5, 5, clGreen).get());
  I->PasteFromClipboard();
  I->CutToClipboard();
  EXPECT_EQ(Pics->State(), dsBrowse);
  EXPECT_EQ(I->Picture()->Width(), 30);
}

TEST_F(DBImageFixture, WithoutAutoDisplayThePlaceholderShowsUntilEnter) {
  TProbeImage* I = MakeImage(true);
  I->SetAutoDisplay(false);
  // Moving off the record and back makes the control take up the record anew, now with automatic
  // display off.
  Pics->Next();
  Pics->First();
  ProcessPendingMessages();
  EXPECT_FALSE(I->PictureLoaded());
  EXPECT_EQ(I->Picture()->Graphic(), nullptr);
  Char Enter = 13;
  I->KeyPress(Enter);
  EXPECT_TRUE(I->PictureLoaded());
  EXPECT_EQ(I->Picture()->Width(), 30);
  EXPECT_EQ(I->Zoom(), 100);
}

// The picture dialog double: it answers with a 4 x 4 picture.
bool AcceptSmallPicture(TPicture* P) {
  P->SetGraphic(MakeBitmap(4, 4, clYellow).get());
  return true;
}

TEST_F(DBImageFixture, EllipsisButtonEditsThePictureInTheDialogAndWritesTheField) {
  TProbeImage* I = MakeImage(true);
  // The dialog is reached through a global procedure variable, so the old value is put back after
  // each click for the tests that follow.
  const TShowPictureEditDialogVxProc Saved = ShowPictureEditDialogVxProg;
  ShowPictureEditDialogVxProg = AcceptSmallPicture;
  I->EditButton()->SetVisible(true);
  I->EditButton()->SetStyle(ebsEllipsisVx);
  ProcessPendingMessages();
  ASSERT_TRUE(I->EditButtonControl()->Visible());
  // The button ends 2 pixels inside the client area, at 98 for an image 100 wide.
  EXPECT_EQ(I->EditButtonControl()->Left() + I->EditButtonControl()->Width(), I->ClientWidth() - 2);
  EXPECT_TRUE(I->EditButton()->DefaultAction());
  I->EditButtonControl()->Click();
  ShowPictureEditDialogVxProg = Saved;
  EXPECT_EQ(I->Picture()->Width(), 4);
  EXPECT_EQ(Pics->State(), dsEdit);
  Pics->Post();
  EXPECT_EQ(GetPictureForField(Pics->FieldByName("PIC"))->Width(), 4);

  // Read-only: the dialog's answer is not taken.
  I->SetReadOnly(true);
  ShowPictureEditDialogVxProg = AcceptSmallPicture;
  I->Picture()->SetGraphic(nullptr);
  // Brings the data set back to browse state first, so the final check speaks of the click alone.
  Pics->Cancel();
  I->EditButtonControl()->Click();
  ShowPictureEditDialogVxProg = Saved;
  EXPECT_EQ(Pics->State(), dsBrowse);
}

TEST_F(DBImageFixture, AnswersItsDataLinkWithTheFullPointer) {
  TProbeImage* I = MakeImage(true);
  // The pointer travels as a message result, so a result cut to 32 bits would not compare equal on
  // a 64-bit build.
  EXPECT_EQ(reinterpret_cast<TFieldDataLinkVx*>(I->Perform(CM_GETDATALINK, 0, 0)), I->DataLink());
}

TEST_F(DBImageFixture, UnboundImageKeepsItsOwnPictureAndIsThePictureDialogsView) {
  TProbeImage* I = MakeImage(false);
  I->Picture()->SetGraphic(MakeBitmap(9, 9, clRed).get());
  EXPECT_TRUE(I->IsPictureStored());
  EXPECT_FALSE(I->IsEmpty());
  I->CutToClipboard();
  EXPECT_TRUE(I->IsEmpty());
  // The cut put the picture on the clipboard, so the unbound image gets its own 9 x 9 picture
  // back.
  I->PasteFromClipboard();
  EXPECT_EQ(I->Picture()->Width(), 9);

  // The image reads back from its form text; its button control is not
  // written as a child of its own.
  TMemoryStream Bin;
  WriteComponent(Bin, I);
  // Writing leaves the stream at its end, so it is rewound before reading.
  Bin.SetPosition(0);
  TDBImageVx Copy(nullptr);
  ReadComponent(Bin, &Copy);
  EXPECT_EQ(Copy.Width(), 100);
  EXPECT_EQ(Copy.BorderStyle(), bsNone);

  IPictureEditImageVx* View = CreatePictureEditImageVx(Form);
  ASSERT_NE(View, nullptr);
  EXPECT_NE(dynamic_cast<TDBImageVx*>(View->ImageControl()), nullptr);
  // View is only an interface pointer; the test deletes the control behind it and must not use
  // View afterwards.
  delete View->ImageControl();
}

}  // namespace
}  // namespace vx::test

namespace vx {
namespace {

// An unbound image keeps its own picture in the form.
TEST(DBImageForm, AnUnboundPictureIsStoredWithTheForm) {
  TDBImageVx Source(nullptr);
  TBitmap B(9, 4);
  B.Canvas()->Brush()->SetColor(clBlue);
  B.Canvas()->FillRect(TRect(0, 0, 9, 4));
  // The sides differ, 9 and 4, so swapped dimensions would be noticed in the copy.
  Source.Picture()->SetGraphic(&B);
  TMemoryStream S;
  WriteComponent(S, &Source);
  S.SetPosition(0);
  TDBImageVx Copy(nullptr);
  ReadComponent(S, &Copy);
  ASSERT_NE(Copy.Picture()->Graphic(), nullptr);
  EXPECT_EQ(Copy.Picture()->Width(), 9);
  EXPECT_EQ(Copy.Picture()->Height(), 4);
}

}  // namespace
}  // namespace vx
