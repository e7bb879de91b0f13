/*
 * Connects an action list to its image list and to the keyboard, and publishes the properties of
 * lists and actions by name. A change link registered with the image list turns changes of the
 * images into the list's own Change; the pointer to the images is not owned and is cleared through
 * Notification. Updating and shortcut handling both walk over a copy of FActions, since they run
 * handlers that may alter it.
 */
#include "platform/vcl/ActnList.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Messages.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomActionList)
VX_IMPLEMENT_CLASS(TActionList)

VX_ENUM_NAMES(TActionListState, asNormal, asSuspended, asSuspendedEnabled)

namespace {
// The constructor of the constant below runs during static initialization, so both classes are
// registered without an explicit call.
struct TActnListRegistrar {
  TActnListRegistrar() { RegisterClasses({TActionList::StaticClass(), TAction::StaticClass()}); }
};
const TActnListRegistrar ActnListRegistrar;
}  // namespace

TCustomActionList::TCustomActionList(TComponent* AOwner) : TContainedActionList(AOwner) {
  FImageChangeLink = std::make_unique<TChangeLink>();
  FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChange(Sender); });
}

TCustomActionList::~TCustomActionList() {
  // The link dies with this object, so the image list must drop its pointer to it first.
  if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
  if (!SetImageListReference(FImages, Value, FImageChangeLink.get(), this)) return;
  Change();
}

void TCustomActionList::UpdateActions() {
  // The copy keeps the iteration valid when an update handler adds or removes actions.
  for (TContainedAction* A : std::vector<TContainedAction*>(FActions)) A->Update();
}

bool TCustomActionList::IsShortCut(TWMKey& Message) {
  const TShortCut SC = ShortCutFromMessage(Message);
  // Without this check, a message that makes no shortcut would match an action that has none.
  if (SC == scNone) return false;
  // The first match decides: its Execute result is returned even when false, and later actions
  // with the same shortcut are not tried. Contained actions that are not custom actions are passed
  // over.
  for (TContainedAction* A : std::vector<TContainedAction*>(FActions))
    if (auto* C = dynamic_cast<TCustomAction*>(A); C && C->ShortCut() == SC) return C->Execute();
  return false;
}

void TCustomActionList::ImageListChange(TObject*) { Change(); }

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    // A list that is being destroyed no longer tells its clients about the lost images.
    if (!ComponentState().Contains(csDestroying)) Change();
  }
}

VX_PUBLISHED(TActionList) {
  Prop("Images", &TCustomActionList::Images, &TCustomActionList::SetImages);
  Prop("State", &TContainedActionList::State, &TContainedActionList::SetState).Default(asNormal);
  Event("OnChange", &TContainedActionList::OnChange, &TContainedActionList::SetOnChange);
  Event("OnExecute", &TContainedActionList::OnExecute, &TContainedActionList::SetOnExecute);
  Event("OnStateChange", &TContainedActionList::OnStateChange, &TContainedActionList::SetOnStateChange);
  Event("OnUpdate", &TContainedActionList::OnUpdate, &TContainedActionList::SetOnUpdate);
}

// The accessors belong to the ancestors TCustomAction, TContainedAction and TBasicAction; TAction
// makes them reachable by property name.
VX_PUBLISHED(TAction) {
  Prop("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck).Default(false);
  Prop("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
  Prop("Category", &TContainedAction::Category, &TContainedAction::SetCategory);
  Prop("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked).Default(false);
  Prop("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).Default(true);
  Prop("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).Default(0);
  Prop("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext).Default(0);
  Prop("HelpKeyword", &TCustomAction::HelpKeyword, &TCustomAction::SetHelpKeyword);
  Prop("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
  Prop("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex).Default(-1);
  Prop("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut).Default(0);
  Prop("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).Default(true);
  Event("OnExecute", &TBasicAction::OnExecute, &TBasicAction::SetOnExecute);
  Event("OnUpdate", &TBasicAction::OnUpdate, &TBasicAction::SetOnUpdate);
}

}  // namespace vx
