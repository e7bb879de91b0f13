// Edit buttons: their persistent description, collection, image lists,
// action link and the control that draws and operates one on screen.

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Describes edit buttons as streamable collection items and provides the speed-button control that
// shows them. Setters on an item report through Changed, which goes to the item's own handler or
// else to its collection, whose Update passes it on to the owner. An action link copies the
// action's state into the button as long as the two still agree. The control combines mouse
// position, pressed state and the number of the pressed half into one look, repeats presses of
// up-down styles by timer, and paints through images, the glyph or a drawn sign.
VX_IMPLEMENT_CLASS(TButtonImagesVx)
VX_IMPLEMENT_CLASS(TEditButtonImagesVx)
VX_IMPLEMENT_CLASS(TEditButtonActionLinkVx)
VX_IMPLEMENT_CLASS(TEditButtonVx)
VX_IMPLEMENT_CLASS(TDropDownEditButtonVx)
VX_IMPLEMENT_CLASS(TVisibleEditButtonVx)
VX_IMPLEMENT_CLASS(TEditButtonsVx)
VX_IMPLEMENT_CLASS(TEditButtonControlVx)
VX_IMPLEMENT_CLASS(TSpeedButtonVx)

VX_PUBLISHED(TButtonImagesVx) {
  using C = TButtonImagesVx;
  Prop("NormalImages", &C::NormalImages, &C::SetNormalImages);
  Prop("HotImages", &C::HotImages, &C::SetHotImages);
  Prop("PressedImages", &C::PressedImages, &C::SetPressedImages);
  Prop("DisabledImages", &C::DisabledImages, &C::SetDisabledImages);
  Prop("NormalIndex", &C::NormalIndex, &C::SetNormalIndex).Default(0);
  Prop("HotIndex", &C::HotIndex, &C::SetHotIndex).Default(0);
  Prop("PressedIndex", &C::PressedIndex, &C::SetPressedIndex).Default(0);
  Prop("DisabledIndex", &C::DisabledIndex, &C::SetDisabledIndex).Default(0);
}

VX_PUBLISHED(TEditButtonVx) {
  using C = TEditButtonVx;
  Prop("Action", &C::Action, &C::SetAction);
  Prop("DefaultAction", &C::DefaultAction, &C::SetDefaultAction).Stored(&C::IsDefaultActionStored);
  Prop("DropdownMenu", &C::DropdownMenu, &C::SetDropdownMenu);
  Prop("DropDownFormParams", &C::DropDownFormParams, &C::SetDropDownFormParams);
  // Written only when the value is the button's own; one that matches a linked action is left for
  // the action to supply. Hint, ShortCut and Visible follow the same rule.
  Prop("Enabled", &C::Enabled, &C::SetEnabled).Default(true).StoredFn([](TObject* O) {
    return dynamic_cast<C*>(O)->IsEnabledStored();
  });
  Prop("Glyph", &C::Glyph, &C::SetGlyph);
  Prop("Hint", &C::Hint, &C::SetHint).StoredFn([](TObject* O) { return dynamic_cast<C*>(O)->IsHintStored(); });
  Prop("Images", &C::Images, &C::SetImages);
  Prop("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs).Default(1);
  Prop("ShortCut", &C::ShortCut, &C::SetShortCut).Default(0).StoredFn([](TObject* O) {
    return dynamic_cast<C*>(O)->IsShortCutStored();
  });
  Prop("Style", &C::Style, &C::SetStyle).Default(ebsDropDownVx);
  Prop("Visible", &C::Visible, &C::SetVisible).Default(false).StoredFn([](TObject* O) {
    return dynamic_cast<C*>(O)->IsVisibleStored();
  });
  Prop("Width", &C::Width, &C::SetWidth).Default(0);
  Prop("DrawBackTime", &C::DrawBackTime, &C::SetDrawBackTime).StoredFn([](TObject* O) {
    return dynamic_cast<C*>(O)->DrawBackTimeStored();
  });
  // Follows from whether DrawBackTime is stored; never written itself.
  Prop("DrawBackTimeStored", &C::DrawBackTimeStored, &C::SetDrawBackTimeStored).Stored(false);
}

// This default must equal the shortcut the constructors set, or streaming would skip a value that
// loading does not bring back.
VX_PUBLISHED(TDropDownEditButtonVx) { Redeclare("ShortCut").Default(DropDownShortCutVx); }

// Both defaults mirror what the constructors of this class assign; change them together.
VX_PUBLISHED(TVisibleEditButtonVx) {
  Redeclare("ShortCut").Default(DropDownShortCutVx);
  Redeclare("Visible").Default(true);
}

VX_PUBLISHED(TSpeedButtonVx) {
  using C = TSpeedButtonVx;
  Prop("Active", &C::Active, &C::SetActive).Default(false);
  Prop("Style", &C::Style, &C::SetStyle).Default(ebsDropDownVx);
}

// ---------------------------------------------------------------- images

void TButtonImagesVx::Assign(TPersistent* Source) {
  // Copies the references to the lists, so source and target share the same image lists. A source
  // of another class goes to the base method, which reports that it cannot be assigned.
  auto* S = dynamic_cast<TButtonImagesVx*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  SetNormalImages(S->NormalImages());
  SetHotImages(S->HotImages());
  SetPressedImages(S->PressedImages());
  SetDisabledImages(S->DisabledImages());
  SetNormalIndex(S->NormalIndex());
  SetHotIndex(S->HotIndex());
  SetPressedIndex(S->PressedIndex());
  SetDisabledIndex(S->DisabledIndex());
}

TCustomImageList* TButtonImagesVx::GetStateImages(TEditButtonStateVx State) const {
  TCustomImageList* L = nullptr;
  switch (State) {
    case ebstNormalVx: L = FNormalImages; break;
    case ebstHotVx: L = FHotImages; break;
    case ebstPressedVx: L = FPressedImages; break;
    case ebstDisabledVx: L = FDisabledImages; break;
    case ebstControlHotVx: break;
  }
  // A state without its own list borrows the normal one but keeps its own index: with no hot list
  // and HotIndex 2, the hot button shows image 2 of the normal list.
  return L ? L : FNormalImages;
}

TImageIndex TButtonImagesVx::GetStateIndex(TEditButtonStateVx State) const {
  switch (State) {
    case ebstNormalVx: return FNormalIndex;
    case ebstHotVx: return FHotIndex;
    case ebstPressedVx: return FPressedIndex;
    case ebstDisabledVx: return FDisabledIndex;
    case ebstControlHotVx: break;
  }
  // -1 tells DrawImages to draw nothing.
  return -1;
}

// Reports the new list to the owner, so that whoever tracks component references can follow it. A
// null Value is reported too.
void TButtonImagesVx::SetList(TCustomImageList*& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  Field = Value;
  RefComponentChanged(Value);
}

void TButtonImagesVx::SetIndex(TImageIndex& Field, TImageIndex Value) {
  if (Field == Value) return;
  Field = Value;
  ImagesStateChanged();
}

TPersistent* TEditButtonImagesVx::GetOwner() { return FOwner; }
void TEditButtonImagesVx::ImagesStateChanged() {
  if (FOwner) FOwner->Changed();
}
void TEditButtonImagesVx::RefComponentChanged(TComponent* Component) {
  if (FOwner) FOwner->RefComponentChanged(Component);
}

// ---------------------------------------------------------------- action link

TEditButtonActionLinkVx::TEditButtonActionLinkVx(TObject* AClient) : TActionLink(AClient) { AssignClient(AClient); }

// Refuses anything but an edit button, so the other methods may use FClient without a check. The
// constructor calls this itself because in C++ a virtual call from the base constructor would not
// reach this override.
void TEditButtonActionLinkVx::AssignClient(TObject* AClient) {
  auto* B = dynamic_cast<TEditButtonVx*>(AClient);
  if (!B) throw EInvalidCast(SInvalidCast);
  FClient = B;
}

namespace {
TCustomAction* CustomActionOf(TBasicAction* A) { return dynamic_cast<TCustomAction*>(A); }
}  // namespace

// A property counts as linked while button and action hold the same value. A button disabled by
// hand under an enabled action is no longer linked and keeps its own setting. The three methods
// that follow work the same way.
bool TEditButtonActionLinkVx::IsEnabledLinked() {
  TCustomAction* A = CustomActionOf(Action());
  return TActionLink::IsEnabledLinked() && A && FClient->Enabled() == A->Enabled();
}
bool TEditButtonActionLinkVx::IsHintLinked() {
  TCustomAction* A = CustomActionOf(Action());
  return TActionLink::IsHintLinked() && A && FClient->Hint() == A->Hint();
}
bool TEditButtonActionLinkVx::IsShortCutLinked() {
  TCustomAction* A = CustomActionOf(Action());
  return TActionLink::IsShortCutLinked() && A && FClient->ShortCut() == A->ShortCut();
}
bool TEditButtonActionLinkVx::IsVisibleLinked() {
  TCustomAction* A = CustomActionOf(Action());
  return TActionLink::IsVisibleLinked() && A && FClient->Visible() == A->Visible();
}
// Passes the action's new value on only while the link holds, so a value the button set for itself
// is not overwritten from here.
void TEditButtonActionLinkVx::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TEditButtonActionLinkVx::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}
void TEditButtonActionLinkVx::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) FClient->SetShortCut(Value);
}
void TEditButtonActionLinkVx::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}

// ---------------------------------------------------------------- the button

namespace {
TCollection* BeginCollectionUpdate(TCollection* Collection) {
  // Runs while the base constructor's argument is evaluated, that is, before the item joins the
  // collection. A null collection passes through.
  if (Collection) Collection->BeginUpdate();
  return Collection;
}
}  // namespace

// The item joins its collection in the base constructor, where a class
// check would see only a TCollectionItem (a collection of a derived item
// class refused its own items); the collection hears of it once it is whole.
TEditButtonVx::TEditButtonVx(TCollection* Collection) : TCollectionItem(BeginCollectionUpdate(Collection)) {
  // Ends the update after Init, when glyph, images and form parameters exist, so that handlers
  // notified by the collection can use them. It also runs if Init throws, which keeps the update
  // count balanced.
  TScopeGuard End([&] {
    if (Collection) Collection->EndUpdate();
  });
  Init();
}

// A button made this way belongs to no collection, so its changes are heard only through
// FOnChanged.
TEditButtonVx::TEditButtonVx(TWinControl* EditControl) : TCollectionItem(nullptr), FEditControl(EditControl) {
  Init();
}

void TEditButtonVx::Init() {
  FGlyph = std::make_unique<TBitmap>();
  // Transparent is set before a picture arrives; SetGlyph later copies into this same bitmap
  // object.
  FGlyph->SetTransparent(true);
  FImages = std::make_unique<TEditButtonImagesVx>(this);
  FDropDownFormParams.reset(CreateDropDownFormParams());
}

TEditButtonVx::~TEditButtonVx() = default;

HRESULT TEditButtonVx::QueryInterface(const TGUID& IID, void** Obj) {
  return TNoRefCountInterface::QueryInterface(IID, Obj);
}

TDropDownFormCallParamsVx* TEditButtonVx::CreateDropDownFormParams() { return new TDropDownFormCallParamsVx; }

// Init runs inside the constructor, where C++ does not yet reach an override of a derived class;
// calling this afterwards does. The former parameters object is destroyed, so pointers to it must
// not be kept.
void TEditButtonVx::RecreateDropDownFormParams() { FDropDownFormParams.reset(CreateDropDownFormParams()); }

// Null when the button stands alone or sits in another kind of collection, so callers have to
// check.
TEditButtonsVx* TEditButtonVx::Buttons() const { return dynamic_cast<TEditButtonsVx*>(Collection()); }

// The button's own handler takes the place of the collection's notice; the two are not both
// called. False means that this one item changed, not the whole collection.
void TEditButtonVx::Changed() {
  if (FOnChanged)
    FOnChanged(this);
  else if (Collection())
    TCollectionItem::Changed(false);
}

void TEditButtonVx::RefComponentChanged(TComponent* Component) {
  if (FOnRefComponentChanged)
    FOnRefComponentChanged(this, Component);
  else if (TEditButtonsVx* B = Buttons(); B && B->OnRefComponentChanged())
    B->OnRefComponentChanged()(this, Component);
}

// The edit control is both owner and parent of the new control, so it also destroys it. Width and
// height are only starting values.
TEditButtonControlVx* TEditButtonVx::CreateEditButtonControl() {
  auto* C = new TEditButtonControlVx(FEditControl);
  C->SetControlStyle(C->ControlStyle() + TControlStyle{csReplicatable});
  C->SetWidth(10);
  C->SetHeight(17);
  C->SetVisible(true);
  C->SetTransparent(false);
  C->SetParent(FEditControl);
  return C;
}

// An OnClick handler replaces the action entirely and decides Handled itself. The action runs only
// without a handler.
void TEditButtonVx::Click(TObject* Sender, bool& Handled) {
  if (FOnClick) {
    FOnClick(Sender, Handled);
  } else if (FActionLink && FActionLink->Action()) {
    TComponent* Target = FEditControl;
    // A button in a collection may have no edit control; the collection's owner then serves as the
    // component the action works for.
    if (!Target && Collection()) Target = dynamic_cast<TComponent*>(Collection()->GetOwner());
    FActionLink->Execute(Target);
    Handled = true;
  }
}

void TEditButtonVx::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

TBasicAction* TEditButtonVx::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

TClass TEditButtonVx::GetActionLinkClass() { return TEditButtonActionLinkVx::StaticClass(); }

void TEditButtonVx::SetAction(TBasicAction* Value) {
  // Dropping the action leaves the values it gave the button in place.
  if (!Value) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) {
    // The link is created through its class, so a derived button can supply another one by
    // changing GetActionLinkClass. That class must descend from TEditButtonActionLinkVx, as the
    // cast below is not checked.
    TObject* L = GetActionLinkClass()->Create(this);
    FActionLink.reset(static_cast<TEditButtonActionLinkVx*>(L));
  }
  FActionLink->SetAction(Value);
  FActionLink->SetOnChange([this](TObject* Sender) { ActionChange(Sender, false); });
  // While the action is still loading, only properties not yet set on the button are filled in, so
  // values read from the stream survive.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
}

void TEditButtonVx::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* A = dynamic_cast<TCustomAction*>(Sender);
  if (!A) return;
  if (!CheckDefaults || Enabled()) SetEnabled(A->Enabled());
  // With CheckDefaults a button hint such as "Open" stays and an empty one takes the action's.
  // Without it the action's value always replaces the button's.
  if (!CheckDefaults || Hint().empty()) SetHint(A->Hint());
  if (!CheckDefaults || ShortCut() == 0) SetShortCut(A->ShortCut());
  if (!CheckDefaults || Visible()) SetVisible(A->Visible());
}

bool TEditButtonVx::IsEnabledStored() { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TEditButtonVx::IsHintStored() { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TEditButtonVx::IsShortCutStored() { return !FActionLink || !FActionLink->IsShortCutLinked(); }
bool TEditButtonVx::IsVisibleStored() { return !FActionLink || !FActionLink->IsVisibleLinked(); }

void TEditButtonVx::SetDefaultAction(bool Value) {
  // Assigning marks the property as stored, even when the value is the same as before.
  FDefaultAction = Value;
  FDefaultActionStored = true;
}

void TEditButtonVx::SetDropdownMenu(TPopupMenu* Value) {
  if (FDropdownMenu == Value) return;
  FDropdownMenu = Value;
  Changed();
}

// Copies the settings into the existing object, so the button keeps its own parameters and does
// not take over Value.
void TEditButtonVx::SetDropDownFormParams(TDropDownFormCallParamsVx* Value) { FDropDownFormParams->Assign(Value); }

void TEditButtonVx::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed();
}

void TEditButtonVx::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  // Reported without a comparison, because the bitmap's content is copied each time.
  Changed();
}

void TEditButtonVx::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  Changed();
}

void TEditButtonVx::SetImages(TEditButtonImagesVx* Value) { FImages->Assign(Value); }

void TEditButtonVx::SetNumGlyphs(Integer Value) {
  // Limited before the comparison: 0 becomes 1 and 9 becomes 4, and a button that already has 4
  // reports no change for 9.
  Value = std::clamp<Integer>(Value, 1, 4);
  if (FNumGlyphs == Value) return;
  FNumGlyphs = Value;
  Changed();
}

void TEditButtonVx::SetStyle(TEditButtonStyleVx Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TEditButtonVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

void TEditButtonVx::SetWidth(Integer Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

// The default is asked for each time: from the button to its collection, and from there to the
// collection's owner. A button alone falls back to always.
TEditButtonDrawBackTimeVx TEditButtonVx::DefaultDrawBackTime() {
  if (TEditButtonsVx* B = Buttons()) return B->DefaultDrawBackTime();
  return edbtAlwaysVx;
}

TEditButtonDrawBackTimeVx TEditButtonVx::DrawBackTime() {
  return IsDrawBackTimeStored() ? FDrawBackTime : DefaultDrawBackTime();
}

void TEditButtonVx::SetDrawBackTime(TEditButtonDrawBackTimeVx Value) {
  // Setting the value that happens to be the default still goes through when nothing is stored,
  // and fixes it for this button.
  if (FDrawBackTimeStored && FDrawBackTime == Value) return;
  FDrawBackTime = Value;
  FDrawBackTimeStored = true;
  Changed();
}

void TEditButtonVx::SetDrawBackTimeStored(bool Value) {
  // Switching storage on freezes the default of that moment, so the look stays the same now but no
  // longer follows the owner. Switching it off makes the button follow the owner again.
  if (Value && !FDrawBackTimeStored) {
    FDrawBackTime = DefaultDrawBackTime();
    FDrawBackTimeStored = true;
    Changed();
  } else if (!Value && FDrawBackTimeStored) {
    FDrawBackTimeStored = false;
    Changed();
  }
}

void TEditButtonVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TEditButtonVx*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The action comes first because setting it copies its properties into the button; the
  // assignments after it then put the source's own values on top.
  SetAction(S->Action());
  SetDropdownMenu(S->DropdownMenu());
  SetEnabled(S->Enabled());
  SetGlyph(S->Glyph());
  SetHint(S->Hint());
  SetNumGlyphs(S->NumGlyphs());
  SetShortCut(S->ShortCut());
  SetStyle(S->Style());
  SetVisible(S->Visible());
  SetWidth(S->Width());
  SetOnClick(S->OnClick());
  SetOnDown(S->OnDown());
  SetImages(S->Images());
}

TDropDownEditButtonVx::TDropDownEditButtonVx(TCollection* Collection) : TEditButtonVx(Collection) {
  SetShortCut(DropDownShortCutVx);
}
TDropDownEditButtonVx::TDropDownEditButtonVx(TWinControl* EditControl) : TEditButtonVx(EditControl) {
  SetShortCut(DropDownShortCutVx);
}
TVisibleEditButtonVx::TVisibleEditButtonVx(TCollection* Collection) : TEditButtonVx(Collection) {
  SetShortCut(DropDownShortCutVx);
  SetVisible(true);
}
TVisibleEditButtonVx::TVisibleEditButtonVx(TWinControl* EditControl) : TEditButtonVx(EditControl) {
  SetShortCut(DropDownShortCutVx);
  SetVisible(true);
}

// ---------------------------------------------------------------- collection

TEditButtonsVx::TEditButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass)
    : TCollection(ItemClass), FOwner(Owner) {}

// The cast is unchecked, so the item class given to the constructor must descend from
// TEditButtonVx.
TEditButtonVx* TEditButtonsVx::EditButton(Integer Index) const { return static_cast<TEditButtonVx*>(Items(Index)); }

void TEditButtonsVx::SetEditButton(Integer Index, TEditButtonVx* Value) { EditButton(Index)->Assign(Value); }

// Item is null when the change concerns more than one item, so handlers must allow for that.
void TEditButtonsVx::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (FOnChanged) FOnChanged(Item);
}

TEditButtonDrawBackTimeVx TEditButtonsVx::DefaultDrawBackTime() {
  // The owner is asked through an interface and need not be a particular class; one that does not
  // offer it gets the always setting.
  if (auto* O = dynamic_cast<TObject*>(FOwner))
    if (auto* I = Supports<IEditButtonsOwnerVx>(O)) return I->DefaultEditButtonDrawBackTime();
  return edbtAlwaysVx;
}

// ---------------------------------------------------------------- control

namespace {

TDrawButtonControlStyleVx DrawStyleOf(TEditButtonStyleVx Style) {
  switch (Style) {
    case ebsEllipsisVx: return bcsEllipsisVx;
    case ebsUpDownVx: return bcsUpDownVx;
    case ebsPlusVx: return bcsPlusVx;
    case ebsMinusVx: return bcsMinusVx;
    case ebsAltDropDownVx: return bcsAltDropDownVx;
    case ebsAltUpDownVx: return bcsAltUpDownVx;
    // Takes in the plain drop-down style and any style without a sign of its own. The glyph style
    // does not get here from DefaultPaint, which handles it earlier.
    default: return bcsDropDownVx;
  }
}
}  // namespace

TEditButtonControlVx::TEditButtonControlVx(TComponent* AOwner)
    : TSpeedButton(AOwner), FButtonImages(std::make_unique<TButtonImagesVx>()) {
  // Starts with the owner's colour when the owner is a control, so the background matches before
  // anyone sets it.
  if (auto* P = dynamic_cast<TControl*>(AOwner)) SetColor(P->Color());
}

TEditButtonControlVx::~TEditButtonControlVx() = default;

void TEditButtonControlVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  Invalidate();
}

void TEditButtonControlVx::SetStyle(TEditButtonStyleVx Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TEditButtonControlVx::SetDrawBackTime(TEditButtonDrawBackTimeVx Value) {
  if (FDrawBackTime == Value) return;
  FDrawBackTime = Value;
  Invalidate();
}

void TEditButtonControlVx::SetEditButtonImages(TEditButtonImagesVx* Value) {
  // Only the pointer is kept, so the images must outlive this use or be replaced by null, which
  // brings back the control's own set.
  FEditButtonImages = Value;
  Invalidate();
}

void TEditButtonControlVx::SetAlwaysDown(bool Value) {
  if (FAlwaysDown == Value) return;
  FAlwaysDown = Value;
  if (Value) {
    // A speed button accepts Down only while it has a group index, so the group is set first.
    // Turning off AllowAllUp afterwards keeps a click from releasing it.
    SetGroupIndex(1);
    SetDown(true);
    SetAllowAllUp(false);
    FButtonNum = 1;
  } else {
    // The reverse order matters as well: without AllowAllUp the speed button would ignore the
    // request to come up, and without a group there would be nothing to release.
    SetAllowAllUp(true);
    SetDown(false);
    SetGroupIndex(0);
    FButtonNum = 0;
  }
}

void TEditButtonControlVx::SetState(TButtonState NewState, bool IsActive, Integer AButtonNum) {
  // Skips the repaint when nothing differs, so callers may set the state freely while painting
  // rows.
  if (State() == NewState && FActive == IsActive && FButtonNum == AButtonNum) return;
  // The platform keeps the speed-button state itself; a press it does not
  // know of is shown through Down.
  if (NewState == bsExclusive || NewState == bsDown) {
    // Needed for Down to take effect; an existing group index is kept.
    if (GroupIndex() == 0) SetGroupIndex(1);
    SetDown(true);
  } else if (Down()) {
    SetAllowAllUp(true);
    SetDown(false);
  }
  FActive = IsActive;
  FButtonNum = AButtonNum;
  // Repaints at once and does not wait for the next paint message.
  Repaint();
}

void TEditButtonControlVx::Click() {
  // MouseUp raises the flag for a release that must not count as a click.
  if (!FNoClickEvent) TSpeedButton::Click();
}

void TEditButtonControlVx::EditButtonDown(Integer AButtonNum, bool& AutoRepeat) {
  if (!FOnDown) return;
  bool Handled = false;
  // The handler is told whether the pressed part is number 1, the upper half or the whole of a
  // plain button. It may change AutoRepeat, which the callers read afterwards; without a handler
  // it stays as given.
  FOnDown(this, AButtonNum == 1, AutoRepeat, Handled);
}

TButtonImagesVx* TEditButtonControlVx::GetButtonImages() {
  // The images of the edit button take precedence over the control's own set, which always exists,
  // so the result is not null.
  return FEditButtonImages ? static_cast<TButtonImagesVx*>(FEditButtonImages) : FButtonImages.get();
}

// With themes the look follows the mouse; in the classic look it follows the Active setting.
bool TEditButtonControlVx::DrawActiveState() { return ThemesEnabled() ? FMouseInControl : FActive; }

TEditButtonStateVx EditButtonStateVx(bool Enabled, TButtonState State, bool Down, bool MouseIn) {
  // Disabled is tested first and beats the rest. Hot needs a button that is up with the mouse over
  // it, so a button held down shows as pressed even under the mouse.
  if (!Enabled) return ebstDisabledVx;
  if (State == bsUp && !Down && MouseIn) return ebstHotVx;
  if (State == bsDown || Down) return ebstPressedVx;
  return ebstNormalVx;
}

TEditButtonStateVx TEditButtonControlVx::GetState() { return EditButtonStateVx(Enabled(), State(), Down(), FMouseInControl); }

void TEditButtonControlVx::MouseEnter() {
  TSpeedButton::MouseEnter();
  FMouseInControl = true;
  Invalidate();
}

void TEditButtonControlVx::MouseLeave() {
  TSpeedButton::MouseLeave();
  FMouseInControl = false;
  Invalidate();
}

void TEditButtonControlVx::UpdateDownButtonNum(Integer, Integer Y) {
  Integer N = 0;
  if (State() == bsDown || State() == bsExclusive) {
    if (IsUpDownStyleVx(FStyle)) {
      // With a height of 17 each half is 8: Y below 8 is the upper part, Y above 9 the lower, and
      // 8 and 9 between them belong to neither and give 0.
      if (Y < Height() / 2)
        N = 1;
      else if (Y > Height() - Height() / 2)
        N = 2;
    } else {
      N = 1;
    }
  }
  // Repaints only when the pressed part really changes.
  if (N != FButtonNum) {
    FButtonNum = N;
    Invalidate();
  }
}

void TEditButtonControlVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  bool AutoRepeat = IsUpDownStyleVx(FStyle);
  // The base method runs first because it sets the pressed state that UpdateDownButtonNum reads.
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  UpdateDownButtonNum(X, Y);
  EditButtonDown(FButtonNum, AutoRepeat);
  // Up-down styles start repeating unless the handler cleared AutoRepeat; a handler can also
  // switch it on for other styles. The first wait has its own interval.
  if (AutoRepeat) ResetTimer(EditButtonFirstRepeatIntervalVx);
}

void TEditButtonControlVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TSpeedButton::MouseMove(Shift, X, Y);
  if (!MouseCapture() || !IsUpDownStyleVx(FStyle) || State() != bsDown) return;
  if ((FButtonNum == 2 && Y < Height() / 2) || (FButtonNum == 1 && Y > Height() - Height() / 2)) {
    // The press never moves to the other half: the button lets go, as it
    // does when the mouse leaves it.
    TSpeedButton::MouseMove(Shift, -1, -1);
    Invalidate();
  }
}

void TEditButtonControlVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Read before the base method runs, since that resets the state. An up-down button no longer
  // pressed, because the mouse moved off or to the other half, must not click.
  const bool NoClick = IsUpDownStyleVx(FStyle) && State() != bsDown;
  FNoClickEvent = NoClick;
  {
    // Clears the flag even when a click handler throws, or later clicks would be swallowed.
    TScopeGuard Done([&] { FNoClickEvent = false; });
    // The position -1, -1 lies outside the button, so the base method sees a release elsewhere.
    TSpeedButton::MouseUp(Button, Shift, NoClick ? -1 : X, NoClick ? -1 : Y);
  }
  // The state is up by now for an ordinary button, so this sets the number back to 0 and repaints.
  UpdateDownButtonNum(X, Y);
  if (FTimer && FTimer->Enabled()) FTimer->SetEnabled(false);
}

TTimer* TEditButtonControlVx::GetTimer() {
  if (!FTimer) {
    // Created on first need, since many buttons never repeat. The control owns it and frees it.
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](TObject* Sender) { TimerEvent(Sender); });
  }
  return FTimer;
}

void TEditButtonControlVx::ResetTimer(Cardinal Interval) {
  TTimer* T = GetTimer();
  // A timer already running at this interval is left alone, so its current wait does not start
  // again.
  if (T->Enabled() && T->Interval() == Interval) return;
  // Stopped while the interval changes, so that the new wait begins in full.
  T->SetEnabled(false);
  T->SetInterval(Interval);
  T->SetEnabled(true);
}

void TEditButtonControlVx::TimerEvent(TObject*) {
  // A tick while the button is not pressed does nothing but leaves the timer running, so repeating
  // resumes when the mouse comes back with the button still held.
  if (State() != bsDown) return;
  // The first tick ends the initial wait and changes to the interval used for the rest.
  if (FTimer->Interval() == EditButtonFirstRepeatIntervalVx) ResetTimer(EditButtonNextRepeatIntervalVx);
  bool AutoRepeat = IsUpDownStyleVx(FStyle);
  EditButtonDown(FButtonNum, AutoRepeat);
  // A handler stops the repetition by clearing AutoRepeat.
  if (!AutoRepeat) FTimer->SetEnabled(false);
}

void TEditButtonControlVx::Paint() {
  if (FOnPaint)
    FOnPaint(this);
  else
    DefaultPaint();
}

void TEditButtonControlVx::DrawImages(const TRect& Rect) {
  TButtonImagesVx* Imgs = GetButtonImages();
  const TEditButtonStateVx St = GetState();
  TCustomImageList* L = Imgs->GetStateImages(St);
  const TImageIndex Index = Imgs->GetStateIndex(St);
  if (!L || Index < 0) return;
  Integer X = Rect.Left + (Rect.Width() - L->Width()) / 2;
  Integer Y = Rect.Top + (Rect.Height() - L->Height()) / 2;
  // Moves the picture one pixel right and down while a part is pressed, so that it appears to
  // sink.
  if (FButtonNum > 0) {
    ++X;
    ++Y;
  }
  L->Draw(Canvas(), X, Y, Index, Enabled());
}

void TEditButtonControlVx::DrawButtonText(TCanvas* ACanvas, const String& Text, const TRect& Rect,
                                          TEditButtonStateVx St, UINT Flags) {
  TRect Calc = Rect;
  ACanvas->Font()->Assign(Font());
  ::vx::DrawText(ACanvas->Handle(), Text, &Calc, DT_CALCRECT | Flags);
  TRect R = Rect;
  // Only top and bottom are taken from the measurement; left and right stay those of Rect so that
  // DT_CENTER works over the full width. In a height of 20, text 13 high gets Top (20 - 13 + 1) /
  // 2 = 4.
  R.Top = (Rect.Top + Rect.Bottom - Calc.Height() + 1) / 2;
  R.Bottom = R.Top + Calc.Height();
  ACanvas->Brush()->SetStyle(bsClear);
  SetBkMode(ACanvas->Handle(), TRANSPARENT);
  Flags |= DT_CENTER | DT_VCENTER;
  // Disabled text is drawn twice: a light copy one pixel down and right, then the shadow colour
  // over it, which gives the engraved look.
  if (St == ebstDisabledVx) {
    TRect Shifted = R;
    Shifted = TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    ACanvas->Font()->SetColor(StyleServices()->GetSystemColor(clBtnHighlight));
    ::vx::DrawText(ACanvas->Handle(), Text, &Shifted, Flags);
    ACanvas->Font()->SetColor(StyleServices()->GetSystemColor(clBtnShadow));
  }
  ::vx::DrawText(ACanvas->Handle(), Text, &R, Flags);
}

void TEditButtonControlVx::DefaultPaint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  Integer Num = FButtonNum;
  const bool IsActive = DrawActiveState();
  const bool Pressed = State() == bsDown || State() == bsExclusive;
  // The background is drawn always, or only while the mouse is over the button or it is pressed,
  // depending on the setting.
  bool DrawBack = FDrawBackTime == edbtAlwaysVx ||
                  (FDrawBackTime == edbtWhenHotVx && (FMouseInControl || Pressed));
  // A button with its own bitmap gets its background whatever the setting, so that it takes the
  // speed button's own painting below.
  if (FStyle == ebsGlyphVx && !Glyph()->Empty()) DrawBack = true;
  // A part number left over while the button is not pressed must not show as pressed.
  if (!Pressed) Num = 0;
  const TColor Back = StyleServices()->GetSystemColor(Color());

  // Image lists go before the bitmap glyph: as soon as a normal list exists, neither Glyph nor
  // Caption is used.
  if (FStyle == ebsGlyphVx && GetButtonImages()->NormalImages()) {
    if (DrawBack) {
      PaintEditButtonBackgroundVx(C, R, clWindow, Num > 0, Flat(), IsActive, Enabled(), cbUnchecked);
    } else {
      C->Brush()->SetColor(Back);
      C->FillRect(R);
    }
    DrawImages(R);
    return;
  }
  if (FStyle == ebsGlyphVx) {
    const bool ClipFlat = !ThemesEnabled() && Flat();
    HRGN SavedClip = nullptr;
    bool HadClip = false;
    if (ClipFlat) {
      // GetClipRgn copies into a region that must already exist, so an empty one is made for it.
      SavedClip = CreateRectRgn(0, 0, 0, 0);
      // A result of 1 means that a clip was set; with 0 there was none, and the restore below
      // passes null to remove the temporary one.
      HadClip = GetClipRgn(C->Handle(), SavedClip) == 1;
      // Protects the outer pixel on each side from the speed button's painting; the edge is drawn
      // there afterwards.
      IntersectClipRect(C->Handle(), 1, 1, R.Right - 1, R.Bottom - 1);
    }
    if (!DrawBack || (ThemesEnabled() && Flat() && !IsActive && Enabled() && !Pressed && Glyph()->Empty() &&
                      FAdvancedPaint)) {
      if (Parent()) {
        C->Brush()->SetColor(StyleServices()->GetSystemColor(Parent()->Color()));
        C->FillRect(R);
      }
      if (DrawBack) StyleServices()->DrawElement(C->Handle(), StyleServices()->GetElementDetails(ttbButtonHot), R);
      DrawButtonText(C, Caption(), R, GetState(), 0);
    } else {
      TSpeedButton::Paint();
    }
    if (ClipFlat) {
      // The old clip has to return before the edge is drawn, because the edge lies outside the
      // narrowed one. GDI copies the region, so it is deleted in either case.
      SelectClipRgn(C->Handle(), HadClip ? SavedClip : nullptr);
      DeleteObject(SavedClip);
      TRect F = R;
      if (FActive) {
        DrawEdge(C->Handle(), &F, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      } else {
        // An inactive flat button covers its edge with the parent's colour, which makes the border
        // disappear into the surroundings.
        C->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
        C->FrameRect(F);
      }
    }
    return;
  }
  C->Brush()->SetColor(Back);
  C->FillRect(R);
  // Num tells the painter which half of an up-down sign is pressed: 0 for none, 1 for the upper
  // and 2 for the lower.
  PaintButtonControlVx(C, R, clWindow, DrawStyleOf(FStyle), Num, Flat(), IsActive, Enabled(), cbUnchecked, 1.0,
                       DrawBack);
}

}  // namespace vx
