// The parameter objects of the planner: span and navigation-box looks of
// the control, the areas of a view and its grid-line colours. Unset values
// resolve at every read.

#include "planner/PlannersVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Menus.h"

namespace vx {

// Holds the looks of the planner's parts as small objects in which a setting is either chosen by
// the user or left at a marker: clDefault for a colour, 0 for an area's size. The GetActual
// methods return the chosen value or else ask for a default, which mostly comes from the control,
// the view or the draw style. Colour and size setters ignore an equal value and otherwise tell the
// control or view to lay out or repaint. Fonts carry a stored flag instead of a marker: an edit
// sets it, and clearing it copies the default font back.
VX_IMPLEMENT_CLASS(TDrawElementParamsVx)
VX_IMPLEMENT_CLASS(TPlannerControlTimeSpanParamsVx)
VX_IMPLEMENT_CLASS(TEventNavBoxParamsVx)
VX_IMPLEMENT_CLASS(TPlannerViewDrawElementVx)
VX_IMPLEMENT_CLASS(THoursBarAreaVx)
VX_IMPLEMENT_CLASS(THoursVertBarAreaVx)
VX_IMPLEMENT_CLASS(THoursHorzBarAreaVx)
VX_IMPLEMENT_CLASS(TWeekBarAreaVx)
VX_IMPLEMENT_CLASS(TDayNameAreaVx)
VX_IMPLEMENT_CLASS(TDayNameVertAreaVx)
VX_IMPLEMENT_CLASS(TDayNameHorzAreaVx)
VX_IMPLEMENT_CLASS(TResourceCaptionAreaVx)
VX_IMPLEMENT_CLASS(TResourceVertCaptionAreaVx)
VX_IMPLEMENT_CLASS(TResourceHorzCaptionAreaVx)
VX_IMPLEMENT_CLASS(TDatesBarAreaVx)
VX_IMPLEMENT_CLASS(TDatesColAreaVx)
VX_IMPLEMENT_CLASS(TDatesRowAreaVx)
VX_IMPLEMENT_CLASS(TDataBarsAreaVx)
VX_IMPLEMENT_CLASS(TDataBarsVertAreaVx)
VX_IMPLEMENT_CLASS(TDataBarsHorzAreaVx)
VX_IMPLEMENT_CLASS(TPlannerGridLineParamsVx)

// ---------------------------------------------------------------------------
// Element parameters

TDrawElementParamsVx::TDrawElementParamsVx() : FFont(std::make_unique<TFont>()) {
  // Later edits of the font, also those made directly on the TFont object, arrive in FontChanged.
  // The default font is not taken here because DefaultFont is answered by the derived class, which
  // is not built yet; the derived constructors call RefreshDefaultFont.
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
}

TDrawElementParamsVx::~TDrawElementParamsVx() = default;

// Field refers to the member itself, so the new colour is in place before NotifyChanges runs.
// Storing the same colour again causes no layout work.
void TDrawElementParamsVx::StoreColor(TColor& Field, TColor Value) {
  if (Field == Value) return;
  Field = Value;
  NotifyChanges();
}

void TDrawElementParamsVx::SetAltColor(TColor Value) { StoreColor(FAltColor, Value); }
void TDrawElementParamsVx::SetBorderColor(TColor Value) { StoreColor(FBorderColor, Value); }
void TDrawElementParamsVx::SetColor(TColor Value) { StoreColor(FColor, Value); }
void TDrawElementParamsVx::SetHue(TColor Value) { StoreColor(FHue, Value); }

void TDrawElementParamsVx::SetFillStyle(TPropFillStyleVx Value) {
  if (FFillStyle == Value) return;
  FFillStyle = Value;
  NotifyChanges();
}

// The copy sets off the font's change handler, so FontChanged sends the notice and marks the font
// as stored.
void TDrawElementParamsVx::SetFont(TFont* Value) { FFont->Assign(Value); }

// Clearing the flag puts the default font back at once. Setting it leaves the font as it is, since
// the refresh returns early for a stored font.
void TDrawElementParamsVx::SetFontStored(bool Value) {
  if (FFontStored == Value) return;
  FFontStored = Value;
  RefreshDefaultFont();
}

void TDrawElementParamsVx::AssignFontDefaultProps() {
  if (TFont* Default = DefaultFont()) FFont->Assign(Default);
}

// Only clDefault counts as unset, so a user colour that happens to equal the default stays fixed
// when the default later changes.
TColor TDrawElementParamsVx::GetActualAltColor() { return FAltColor != clDefault ? FAltColor : GetDefaultAltColor(); }
TColor TDrawElementParamsVx::GetActualBorderColor() {
  return FBorderColor != clDefault ? FBorderColor : GetDefaultBorderColor();
}
TColor TDrawElementParamsVx::GetActualColor() { return FColor != clDefault ? FColor : GetDefaultColor(); }
TColor TDrawElementParamsVx::GetActualHue() { return FHue != clDefault ? FHue : CheckSysColor(clSkyBlue); }

namespace {

// Runs Assign with the font's change handler taken off, so that taking the
// default does not count as the user's change; the handler comes back also
// when Assign fails.
template <class F>
void WithoutChangeHandler(TFont* Font, F Assign) {
  // Handler must be declared before the guard that refers to it. Locals are destroyed in reverse
  // order, so the font gets its handler back while Handler still exists.
  TNotifyEvent Handler = Font->OnChange();
  Font->SetOnChange(nullptr);
  TScopeGuard Restore([&] { Font->SetOnChange(std::move(Handler)); });
  Assign();
}

}  // namespace

// Copies the default again unless the font is stored. Derived constructors call it once their
// planner pointer is set, because DefaultFont reads that pointer; with a null default the font
// keeps what it has.
void TDrawElementParamsVx::RefreshDefaultFont() {
  if (FFontStored) return;
  WithoutChangeHandler(FFont.get(), [this] { AssignFontDefaultProps(); });
}

// Once the flag is on, RefreshDefaultFont no longer overwrites the font. Setting the flag does not
// touch the font, so this handler is not entered a second time.
void TDrawElementParamsVx::FontChanged(TObject*) {
  NotifyChanges();
  SetFontStored(true);
}

// Watches the span menu: a freed menu leaves no reference behind.
class TPlannerControlTimeSpanParamsVx::TMenuWatch : public TComponent {
 public:
  // Built without an owner component, since the parameter object holds the watch in a unique_ptr
  // and an owner would delete it a second time.
  explicit TMenuWatch(TPlannerControlTimeSpanParamsVx* AOwner) : TComponent(nullptr), FParams(AOwner) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // The pointer is cleared directly and not through SetPopupMenu, which would call
    // RemoveFreeNotification on a menu already being destroyed. The comparison leaves notices
    // about other components without effect.
    if (Operation == opRemove && FParams->FPopupMenu && AComponent == FParams->FPopupMenu)
      FParams->FPopupMenu = nullptr;
  }

 private:
  TPlannerControlTimeSpanParamsVx* FParams;
};

// The derived colours are kept in fields and no NotifyChanges has run yet, so the constructor has
// to fill them itself.
TPlannerControlTimeSpanParamsVx::TPlannerControlTimeSpanParamsVx(TPlannerControlVx* APlanner)
    : FPlanner(APlanner), FMenuWatch(std::make_unique<TMenuWatch>(this)) {
  RefreshDefaultFont();
  ResetDefaultProps();
}

// Takes the watch off the menu while the watch still exists. Members are destroyed only after this
// body, and the menu would otherwise keep a pointer to a deleted component.
TPlannerControlTimeSpanParamsVx::~TPlannerControlTimeSpanParamsVx() { SetPopupMenu(nullptr); }

void TPlannerControlTimeSpanParamsVx::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  // The old menu is released before the new one is registered, so only the current menu reports to
  // the watch.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(FMenuWatch.get());
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(FMenuWatch.get());
}

// All three defaults hang on the hue: the alternate colour is the hue at luminance 206, the main
// colour is that result shifted by 20, and the border is the hue at 76. Being kept in fields, they
// follow a new hue only after this has run, which NotifyChanges sees to.
void TPlannerControlTimeSpanParamsVx::ResetDefaultProps() {
  const TColor Hue = GetActualHue();
  const TColor Alt = ChangeColorLuminance(Hue, 206);
  FDefaultColor = ChangeRelativeColorLuminance(Alt, 20);
  FDefaultAltColor = Alt;
  FDefaultBorderColor = ChangeColorLuminance(Hue, 76);
}

TFont* TPlannerControlTimeSpanParamsVx::DefaultFont() { return FPlanner ? FPlanner->Font() : nullptr; }

void TPlannerControlTimeSpanParamsVx::NotifyChanges() {
  if (FPlanner) FPlanner->LayoutChanged();
  ResetDefaultProps();
}

TColor TPlannerControlTimeSpanParamsVx::GetDefaultHue() { return CheckSysColor(clSkyBlue); }

TEventNavBoxParamsVx::TEventNavBoxParamsVx(TPlannerControlVx* APlanner) : FPlanner(APlanner) { RefreshDefaultFont(); }

void TEventNavBoxParamsVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  NotifyChanges();
}

TFont* TEventNavBoxParamsVx::DefaultFont() { return FPlanner ? FPlanner->Font() : nullptr; }

// Without a planner the colour comes from the shared draw style, so the object can answer on its
// own.
TColor TEventNavBoxParamsVx::GetDefaultColor() {
  return FPlanner ? FPlanner->GetDefaultEventNavBoxColor() : PlannerDrawStyleVx()->EventNavBoxFillColor();
}

TColor TEventNavBoxParamsVx::GetDefaultBorderColor() {
  return FPlanner ? FPlanner->GetDefaultEventNavBoxBorderColor() : PlannerDrawStyleVx()->EventNavBoxBorderColor();
}

void TEventNavBoxParamsVx::NotifyChanges() {
  if (FPlanner) FPlanner->NavBoxParamsChanges();
}

// ---------------------------------------------------------------------------
// View areas

TPlannerViewDrawElementVx::TPlannerViewDrawElementVx(TCustomPlannerViewVx* APlannerView)
    : FFont(std::make_unique<TFont>()), FPlannerView(APlannerView) {}

TPlannerViewDrawElementVx::~TPlannerViewDrawElementVx() = default;

// Takes the default font through a virtual call, so the area constructors call it themselves; from
// the base constructor their overrides would not be reached. The handler goes on last, or copying
// the default would end in FontChanged and mark the font as stored.
void TPlannerViewDrawElementVx::InitFont() {
  FFont->SetOnChange(nullptr);
  AssignFontDefaultProps();
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
}

void TPlannerViewDrawElementVx::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  NotifyChanges();
}

void TPlannerViewDrawElementVx::SetFont(TFont* Value) { FFont->Assign(Value); }

void TPlannerViewDrawElementVx::SetFontStored(bool Value) {
  if (FFontStored == Value) return;
  FFontStored = Value;
  RefreshDefaultFont();
}

// Setting 0 hands the size back to the view, since GetActualSize then asks DefaultSize.
void TPlannerViewDrawElementVx::SetSize(Integer Value) {
  if (FSize == Value) return;
  FSize = Value;
  NotifyChanges();
}

// FVisible counts only while the stored flag is on. Otherwise the default rule is asked on each
// call, so the answer can change without a setter being used.
bool TPlannerViewDrawElementVx::Visible() { return FVisibleStored ? FVisible : DefaultVisible(); }

void TPlannerViewDrawElementVx::SetVisible(bool Value) {
  // Setting the value it already has still fixes it against the view's rule.
  if (FVisibleStored && Value == FVisible) return;
  // The flag goes first because SetVisibleStored overwrites FVisible with the default when it
  // flips, and the other order would lose Value. With a default of true, nothing stored and Value
  // false, FVisible becomes true, then false, and the notice follows.
  SetVisibleStored(true);
  FVisible = Value;
  NotifyChanges();
}

// Turning the flag on starts from the current default, so what is seen stays the same and no
// notice goes out. Turning it off can change it: a stored false over a default of true goes from
// hidden to shown, and NotifyChanges runs.
void TPlannerViewDrawElementVx::SetVisibleStored(bool Value) {
  const bool Was = Visible();
  if (Value != FVisibleStored) {
    FVisibleStored = Value;
    FVisible = DefaultVisible();
  }
  if (Visible() != Was) NotifyChanges();
}

TColor TPlannerViewDrawElementVx::DefaultColor() { return FPlannerView->Color(); }
TFont* TPlannerViewDrawElementVx::DefaultFont() { return FPlannerView->Font(); }

// The base has no size or visibility to offer. An area class has to override both, or reading an
// unset value throws.
Integer TPlannerViewDrawElementVx::DefaultSize() { throw Exception("TPlannerViewDrawElementVx.DefaultSize"); }
bool TPlannerViewDrawElementVx::DefaultVisible() { throw Exception("TPlannerViewDrawElementVx.DefaultVisible"); }

void TPlannerViewDrawElementVx::AssignFontDefaultProps() {
  if (TFont* Default = DefaultFont()) FFont->Assign(Default);
}

void TPlannerViewDrawElementVx::FontChanged(TObject*) {
  NotifyChanges();
  SetFontStored(true);
}

void TPlannerViewDrawElementVx::NotifyChanges() {
  FPlannerView->GridLayoutChanged();
  FPlannerView->Invalidate();
}

TColor TPlannerViewDrawElementVx::GetActualColor() { return FColor != clDefault ? FColor : DefaultColor(); }
Integer TPlannerViewDrawElementVx::GetActualSize() { return FSize != 0 ? FSize : DefaultSize(); }

void TPlannerViewDrawElementVx::RefreshDefaultFont() {
  if (FFontStored) return;
  WithoutChangeHandler(FFont.get(), [this] { AssignFontDefaultProps(); });
}

THoursBarAreaVx::THoursBarAreaVx(TCustomPlannerViewVx* APlannerView) : TPlannerViewDrawElementVx(APlannerView) {
  InitFont();
}

// Moves the view's colour toward the button face by 15. Both pass through CheckSysColor first,
// because a constant such as clBtnFace names a system colour and holds no RGB value to mix.
TColor THoursBarAreaVx::DefaultColor() {
  return ApproachToColorVx(CheckSysColor(PlannerView()->Color()), CheckSysColor(clBtnFace), 15);
}

Integer THoursBarAreaVx::DefaultSize() { return PlannerView()->DefaultHoursBarSize(); }

void THoursBarAreaVx::AssignFontDefaultProps() {
  // The base copies the view's font first, which resets the size, so repeated refreshes do not
  // enlarge it further. The division is whole: 8 becomes 12, and 9 becomes 27 / 2 = 13.
  TPlannerViewDrawElementVx::AssignFontDefaultProps();
  // Hour numbers stand half as large again as the view's text.
  Font()->SetSize(Font()->Size() * 3 / 2);
}

TWeekBarAreaVx::TWeekBarAreaVx(TCustomPlannerViewVx* APlannerView) : THoursVertBarAreaVx(APlannerView) {
  // Needed although the base constructor has already called it: that call took the enlarged hour
  // font, because this class's override was not yet reachable. This one copies the view's font at
  // its own size, so 12 goes back to 8.
  InitFont();
}

// Names the root version to pass over the 3 / 2 scaling in THoursBarAreaVx.
void TWeekBarAreaVx::AssignFontDefaultProps() { TPlannerViewDrawElementVx::AssignFontDefaultProps(); }

TDayNameAreaVx::TDayNameAreaVx(TCustomPlannerViewVx* APlannerView) : TPlannerViewDrawElementVx(APlannerView) {
  InitFont();
}

TColor TDayNameAreaVx::DefaultColor() { return PlannerView()->GetDayNameAreaDefaultColor(); }
TFont* TDayNameAreaVx::DefaultFont() { return PlannerView()->GetDayNameAreaDefaultFont(); }
Integer TDayNameAreaVx::DefaultSize() { return PlannerView()->GetDayNameAreaDefaultSize(); }
bool TDayNameAreaVx::DefaultVisible() { return PlannerView()->IsDayNameAreaNeedVisible(); }

TResourceCaptionAreaVx::TResourceCaptionAreaVx(TCustomPlannerViewVx* APlannerView)
    : TPlannerViewDrawElementVx(APlannerView) {
  InitFont();
}

// The flag marks notices sent from within this setter, so a change of colour, font or size does
// not reset the loaded time range. The guard clears it also when the inner call throws.
void TResourceCaptionAreaVx::SetVisible(bool Value) {
  FEnhancedChanges = true;
  TScopeGuard Done([&] { FEnhancedChanges = false; });
  TPlannerViewDrawElementVx::SetVisible(Value);
}

TColor TResourceCaptionAreaVx::DefaultColor() { return PlannerView()->FixedColor(); }
Integer TResourceCaptionAreaVx::DefaultSize() { return PlannerView()->GetResourceCaptionAreaDefaultSize(); }
bool TResourceCaptionAreaVx::DefaultVisible() { return PlannerView()->IsResourceCaptionNeedVisible(); }

// During loading the reset is left out; layout and repaint follow in either case.
void TResourceCaptionAreaVx::NotifyChanges() {
  // Showing or hiding the captions by hand changes which items the view reads.
  if (FEnhancedChanges && !PlannerView()->ComponentState().Contains(csLoading)) PlannerView()->ResetLoadedTimeRange();
  TPlannerViewDrawElementVx::NotifyChanges();
}

// ---------------------------------------------------------------------------
// Dates bar

TDatesBarAreaVx::TDatesBarAreaVx(TCustomPlannerViewVx* APlannerView) : TPlannerViewDrawElementVx(APlannerView) {
  InitFont();
}

// A view that does not implement IDatesBarAreaOwnerVx ends in the base method, which throws. The
// visibility below follows the same rule.
Integer TDatesBarAreaVx::DefaultSize() {
  if (auto* Owner = dynamic_cast<IDatesBarAreaOwnerVx*>(PlannerView())) return Owner->GetDefaultDatesBarSize();
  return TPlannerViewDrawElementVx::DefaultSize();
}

bool TDatesBarAreaVx::DefaultVisible() {
  if (auto* Owner = dynamic_cast<IDatesBarAreaOwnerVx*>(PlannerView())) return Owner->GetDefaultDatesBarVisible();
  return TPlannerViewDrawElementVx::DefaultVisible();
}

// ---------------------------------------------------------------------------
// Data bars

void TDataBarsAreaVx::SetBarSize(Integer Value) {
  if (FBarSize == Value) return;
  FBarSize = Value;
  NotifyChanges();
}

void TDataBarsAreaVx::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  NotifyChanges();
}

Integer TDataBarsAreaVx::DefaultBarSize() { return FPlannerView->GetDataBarsAreaDefaultBarSize(); }
TColor TDataBarsAreaVx::DefaultColor() { return FPlannerView->Color(); }

// The view pointer is used without a check, so the view must exist for as long as setters or
// defaults are called.
void TDataBarsAreaVx::NotifyChanges() {
  FPlannerView->GridLayoutChanged();
  FPlannerView->Invalidate();
}

// ---------------------------------------------------------------------------
// Grid lines

TPlannerGridLineParamsVx::TPlannerGridLineParamsVx(TCustomPlannerViewVx* APlannerView)
    : TGridLineColorsVx(APlannerView) {}

// The cast relies on the constructor, which accepts only a TCustomPlannerViewVx. The result can be
// null, and the methods below test it.
TCustomPlannerViewVx* TPlannerGridLineParamsVx::PlannerView() const {
  return static_cast<TCustomPlannerViewVx*>(Grid());
}

void TPlannerGridLineParamsVx::SetPaleColor(TColor Value) {
  if (FPaleColor == Value) return;
  FPaleColor = Value;
  // A repaint is enough, as a line colour moves no cell.
  if (PlannerView()) PlannerView()->Invalidate();
}

// Sources are tried in order: the user's colour, the draw style's, then the base class's. The
// style may itself answer clDefault, and then the base decides. GetBrightColor works the same way.
TColor TPlannerGridLineParamsVx::GetDarkColor() {
  if (DarkColor() == clDefault && PlannerView()) {
    const TColor C = PlannerView()->ActualDrawStyle()->DarkLineColor();
    if (C != clDefault) return C;
  }
  return TGridLineColorsVx::GetDarkColor();
}

TColor TPlannerGridLineParamsVx::GetBrightColor() {
  if (BrightColor() == clDefault && PlannerView()) {
    const TColor C = PlannerView()->ActualDrawStyle()->BrightLineColor();
    if (C != clDefault) return C;
  }
  return TGridLineColorsVx::GetBrightColor();
}

// Mixed from the effective bright colour, so a bright line set by the user or given by the style
// moves this default with it.
TColor TPlannerGridLineParamsVx::DefaultPaleColor() {
  const TColor Back = PlannerView() ? PlannerView()->Color() : clWindow;
  return ApproximateColor(GetBrightColor(), CheckSysColor(Back), 127);
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(vx::TPlannerControlTimeSpanParamsVx) {
  using T = vx::TPlannerControlTimeSpanParamsVx;
  Prop("AltColor", &T::AltColor, &T::SetAltColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("BorderColor", &T::BorderColor, &T::SetBorderColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("FillStyle", &T::FillStyle, &T::SetFillStyle).Default(vx::fsDefaultVx);
  // The font is written only when stored. Reading it back goes through SetFont, which turns
  // FontStored on again.
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::FontStored);
  Prop("FontStored", &T::FontStored, &T::SetFontStored).Default(false);
  Prop("Hue", &T::Hue, &T::SetHue).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  // Default(true) tells which value need not be written. It has to match the value the field
  // starts with, or a reloaded object would differ from the saved one.
  Prop("DblClickOpenEventEditor", &T::DblClickOpenEventEditor, &T::SetDblClickOpenEventEditor).Default(true);
}

VX_PUBLISHED(vx::TEventNavBoxParamsVx) {
  using T = vx::TEventNavBoxParamsVx;
  Prop("BorderColor", &T::BorderColor, &T::SetBorderColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::FontStored);
  Prop("FontStored", &T::FontStored, &T::SetFontStored).Default(false);
  Prop("Visible", &T::Visible, &T::SetVisible).Default(true);
}

// Every area publishes its colour, font, size under the name of its
// direction and its visibility with the stored-flag.
#define VX_PUBLISH_PLANNER_AREA(Class, SizeName, Getter, Setter)                                    \
  VX_PUBLISHED(vx::Class) {                                                                          \
    using T = vx::Class;                                                                             \
    Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);        \
    Prop("Font", &T::Font, &T::SetFont).Stored(&T::FontStored);                                      \
    Prop("FontStored", &T::FontStored, &T::SetFontStored).Default(false);                            \
    Prop(SizeName, &T::Getter, &T::Setter).Default(0);                                               \
    Prop("Visible", &T::Visible, &T::SetVisible).NoDefault().Stored(&T::VisibleStored);              \
    Prop("VisibleStored", &T::VisibleStored, &T::SetVisibleStored).Stored(false);                    \
  }

// Visible has no fixed default, because the unset answer comes from the area's rule; it is written
// when VisibleStored is on, even if it equals that rule. VisibleStored is not written: loading
// Visible calls SetVisible, which sets the flag. Take the size name from the arguments, not from
// the class name: THoursVertBarAreaVx has a Width, TDayNameVertAreaVx a Height.
VX_PUBLISH_PLANNER_AREA(THoursVertBarAreaVx, "Width", Width, SetWidth)
VX_PUBLISH_PLANNER_AREA(THoursHorzBarAreaVx, "Height", Height, SetHeight)
VX_PUBLISH_PLANNER_AREA(TWeekBarAreaVx, "Width", Width, SetWidth)
VX_PUBLISH_PLANNER_AREA(TDayNameVertAreaVx, "Height", Height, SetHeight)
VX_PUBLISH_PLANNER_AREA(TDayNameHorzAreaVx, "Width", Width, SetWidth)
VX_PUBLISH_PLANNER_AREA(TResourceVertCaptionAreaVx, "Height", Height, SetHeight)
VX_PUBLISH_PLANNER_AREA(TResourceHorzCaptionAreaVx, "Width", Width, SetWidth)
VX_PUBLISH_PLANNER_AREA(TDatesColAreaVx, "Width", Width, SetWidth)
VX_PUBLISH_PLANNER_AREA(TDatesRowAreaVx, "Height", Height, SetHeight)

VX_PUBLISHED(vx::TDataBarsVertAreaVx) {
  using T = vx::TDataBarsVertAreaVx;
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight).Default(0);
}

VX_PUBLISHED(vx::TDataBarsHorzAreaVx) {
  using T = vx::TDataBarsHorzAreaVx;
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("ColWidth", &T::ColWidth, &T::SetColWidth).Default(0);
}

VX_PUBLISHED(vx::TPlannerGridLineParamsVx) {
  using T = vx::TPlannerGridLineParamsVx;
  Prop("BrightColor", &T::BrightColor, &T::SetBrightColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("DarkColor", &T::DarkColor, &T::SetDarkColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
  Prop("PaleColor", &T::PaleColor, &T::SetPaleColor).Type(vx::TypeInfoTColor()).Default(vx::clDefault);
}
