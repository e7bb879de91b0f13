// The planner tool box and the planner's image data module.

#include <memory>

#include "planner/PlannersVx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Imaging.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// Provides the bar with the prior and next buttons and the period caption, and the data module
// with the planner's image list. The bar finds its control through its owner, passes clicks on to
// it and places its children in UpdatePeriodInfo, which runs on resizing and on a change of scale.
// The module is made on demand, but only between PlannerDataModInitialization and the matching
// finalization; outside that span PlannerDataMod gives null, and callers have to allow for it.
VX_IMPLEMENT_CLASS(TPlannerToolBoxVx)
VX_IMPLEMENT_CLASS(TPlannerDataMod)

// ---------------------------------------------------------------------------
// Tool box

namespace {

// The tool box is both owner and parent, so it frees the button. The position is provisional until
// UpdatePeriodInfo places it.
TSpeedButtonVx* NewPeriodButton(TPlannerToolBoxVx* ToolBox, Integer Left) {
  auto* Button = new TSpeedButtonVx(ToolBox);
  Button->SetParent(ToolBox);
  Button->SetTop(9);
  Button->SetLeft(Left);
  Button->SetFlat(true);
  Button->SetStyle(ebsGlyphVx);
  return Button;
}

}  // namespace

TPlannerToolBoxVx::TPlannerToolBoxVx(TComponent* AOwner) : TCustomPanel(AOwner) {
  TControlStyle Style = ControlStyle();
  // Keeps the form designer from dropping other controls into the bar.
  Style.Exclude(csAcceptsControls);
  SetControlStyle(Style);
  FPriorPeriodButton = NewPeriodButton(this, 10);
  FPriorPeriodButton->SetOnClick([this](TObject* Sender) { PriorPeriodClick(Sender); });
  FPriorPeriodButton->SetOnPaint([this](TObject* Sender) { ButtonPaint(Sender); });
  FNextPeriodButton = NewPeriodButton(this, 35);
  FNextPeriodButton->SetOnClick([this](TObject* Sender) { NextPeriodClick(Sender); });
  FNextPeriodButton->SetOnPaint([this](TObject* Sender) { ButtonPaint(Sender); });
  FPeriodInfo = new TLabel(this);
  FPeriodInfo->SetParent(this);
  FPeriodInfo->SetTop(9);
  FPeriodInfo->SetLeft(70);
  FPeriodInfo->Font()->SetSize(12);
  // Today in the long date format stands here until UpdatePeriodInfo can ask the control for its
  // caption.
  FPeriodInfo->SetCaption(FormatDateTime("dddddd", Date()));
  SetDoubleBuffered(true);
}

// Goes by the owner, not the parent: a tool box created with any other owner still works as a
// panel, but its buttons do nothing.
TPlannerControlVx* TPlannerToolBoxVx::PlannerControl() const { return dynamic_cast<TPlannerControlVx*>(Owner()); }

void TPlannerToolBoxVx::PriorPeriodClick(TObject*) {
  if (TPlannerControlVx* Control = PlannerControl()) Control->PriorPeriod();
}

void TPlannerToolBoxVx::NextPeriodClick(TObject*) {
  if (TPlannerControlVx* Control = PlannerControl()) Control->NextPeriod();
}

void TPlannerToolBoxVx::ButtonPaint(TObject* Sender) {
  auto* Button = dynamic_cast<TSpeedButtonVx*>(Sender);
  if (!Button) return;
  TCanvas* Canvas = Button->Canvas();
  const TRect Face = Button->ClientRect();
  // The pressed face is filled first, as the sign is drawn on top of it.
  if (Button->Down() || Button->State() == bsDown || Button->State() == bsExclusive) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(ApproximateColor(clHighlight, clBtnFace, 200));
    Canvas->FillRect(Face);
  }
  TPlannerControlVx* Control = PlannerControl();
  TPlannerDrawStyleVx* Style = Control ? Control->GetActualDrawStyle() : PlannerDrawStyleVx();
  const TEditButtonStateVx State =
      EditButtonStateVx(Button->Enabled(), Button->State(), Button->Down(), Button->MouseInControl());
  Style->DrawNavigateButtonSign(this, Canvas, Face, State,
                                Button == FNextPeriodButton ? pcbkNextPeriodVx : pcbkPriorPeriodVx, false,
                                UseRightToLeftAlignment(), ScaleFactor());
}

void TPlannerToolBoxVx::UpdatePeriodInfo() {
  if (!HandleAllocated()) return;
  // The caption is set before the placing, because right to left the label's position depends on
  // its width.
  if (TPlannerControlVx* Control = PlannerControl()) FPeriodInfo->SetCaption(Control->GetPeriodCaption());
  const Integer Side = Round(24 * ScaleFactor());
  const Integer Indent = Round(10 * ScaleFactor());
  const Integer Top = (Height() - Side) / 2;
  // At scale 1 and a height of 40 the buttons are 24 wide with their top at 8: prior at 10, next
  // at 34, the label at 68. Right to left in a width of 300, prior is at 266, next at 242, and the
  // label ends where next begins.
  if (!UseRightToLeftAlignment()) {
    FPriorPeriodButton->SetBounds(Indent, Top, Side, Side);
    FNextPeriodButton->SetBounds(Indent + Side, Top, Side, Side);
    FPeriodInfo->SetLeft(FNextPeriodButton->Left() + Side + Indent);
  } else {
    const Integer Right = ClientWidth() - Indent;
    FPriorPeriodButton->SetBounds(Right - Side, Top, Side, Side);
    FNextPeriodButton->SetBounds(Right - 2 * Side, Top, Side, Side);
    FPeriodInfo->SetLeft(FNextPeriodButton->Left() - FPeriodInfo->Width());
  }
}

void TPlannerToolBoxVx::Resize() {
  UpdatePeriodInfo();
  TCustomPanel::Resize();
}

void TPlannerToolBoxVx::ChangeScale(Integer M, Integer D) {
  TCustomPanel::ChangeScale(M, D);
  if (M == D) return;
  // The caption font is kept at one and a half times the panel's: a height of -12 gives -18. The
  // inherited call must have scaled the panel's font before.
  FPeriodInfo->Font()->SetHeight(Font()->Height() * 3 / 2);
  UpdatePeriodInfo();
}

// ---------------------------------------------------------------------------
// Image data module

namespace {

const char* const PlannerImListName = "PlannerImList";
// The picture strip of the list: 16 pixels high, the images side by side.
const char* const PlannerImListStrip = "PLANNERIMLIST";
constexpr Integer PlannerImageSize = 16;

void LoadPlannerStrip(TCustomImageList* List) {
  HINSTANCE Module = FindResourceHInstance(FindClassHInstance(TPlannerDataMod::StaticClass()));
  // Without the resource the list just stays empty.
  if (!FindResource(Module, PlannerImListStrip, "VXIMAGES")) return;
  TResourceStream Stream(Module, PlannerImListStrip, "VXIMAGES");
  TPngImage Png;
  Png.LoadFromStream(&Stream);
  TBitmap* Strip = Png.Bitmap();
  // A strip of another height would cut the pictures wrongly: it is left out.
  if (Strip->Height() != PlannerImageSize || Strip->Width() % PlannerImageSize != 0) return;
  // The image list cuts a wide bitmap by its own image width: a strip of 64 pixels adds four
  // pictures.
  List->Add(Strip, nullptr);
}

// Counts the starts not yet matched by a finalization; the module is available while it is above
// zero.
Integer PlannerDataModStartCount = 0;

// Made on first use after the screen, so that at exit it goes before the
// screen; shut-down frees the module earlier when it comes first.
struct TPlannerDataModHolder {
  std::unique_ptr<TPlannerDataMod> Module;
  ~TPlannerDataModHolder();
};
TPlannerDataModHolder* ActiveHolder = nullptr;

TPlannerDataModHolder::~TPlannerDataModHolder() {
  Module.reset();
  // A finalization that runs after the holder is gone then finds null instead of a dead object.
  ActiveHolder = nullptr;
}

}  // namespace

TPlannerDataMod::TPlannerDataMod(TComponent* AOwner) : TDataModule(AOwner, 0) {
  // The stored form can create its list only if the class is registered, so this precedes the
  // reading.
  if (!GetClass("TImageList")) RegisterClass(TImageList::StaticClass());
  InitInheritedComponent(this, TDataModule::StaticClass());
  FPlannerImList = dynamic_cast<TCustomImageList*>(FindComponent(PlannerImListName));
  if (!FPlannerImList) {
    // A stored form without the list: an empty one stands in.
    FPlannerImList = new TImageList(this);
    FPlannerImList->SetName(PlannerImListName);
  }
  // Pictures from the stored form are dropped, so that the strip's first picture gets index 0. The
  // size has to be set before the strip is loaded, since the strip is cut by it.
  FPlannerImList->Clear();
  FPlannerImList->SetColorDepth(cd32Bit);
  FPlannerImList->SetSize(PlannerImageSize, PlannerImageSize);
  LoadPlannerStrip(FPlannerImList);
}

// The module is read on the first call after start-up: the unit starts
// before the compiled resources and the screen are certain to exist.
TPlannerDataMod* PlannerDataMod() {
  if (PlannerDataModStartCount == 0) return nullptr;
  if (!ActiveHolder) {
    Screen();
    static TPlannerDataModHolder Holder;
    ActiveHolder = &Holder;
  }
  // Also makes the module again if a finalization freed it and a new start followed.
  if (!ActiveHolder->Module) ActiveHolder->Module.reset(new TPlannerDataMod(nullptr));
  return ActiveHolder->Module.get();
}

void PlannerDataModInitialization() { ++PlannerDataModStartCount; }

void PlannerDataModFinalization() {
  // A call without a matching start does nothing. After two starts the first finalization only
  // counts down, and the second frees the module; the holder itself stays for a later start.
  if (PlannerDataModStartCount == 0 || --PlannerDataModStartCount > 0) return;
  if (ActiveHolder) ActiveHolder->Module.reset();
}

}  // namespace vx

VX_PUBLISHED(vx::TPlannerToolBoxVx) {}
VX_PUBLISHED(vx::TPlannerDataMod) {}
