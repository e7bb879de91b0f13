#pragma once
// Action lists: the component that holds a form's actions (TActionList),
// with the images its actions' clients show. The actions themselves are in
// platform/rtl/Actions.h; the list is asked first when one of them executes
// or updates (OnExecute, OnUpdate).

#include <memory>

#include "platform/rtl/Actions.h"

namespace vx {

class TChangeLink;
class TCustomImageList;
struct TWMKey;

class TCustomActionList : public TContainedActionList {
  VX_CLASS(TCustomActionList, TContainedActionList)
 public:
  explicit TCustomActionList(TComponent* AOwner);
  ~TCustomActionList() override;

  // Not owned; cleared when the image list is freed.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

  // Updates every action of the list (their OnUpdate, the list's, the hooks).
  void UpdateActions();
  // Executes the custom action whose ShortCut the key message makes (the
  // form asks its action lists after its menu); true when there is one and
  // it ran.
  bool IsShortCut(TWMKey& Message);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The images changed: the list's Change, so that clients redraw.
  void ImageListChange(TObject* Sender);

 private:
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImageChangeLink;
};

// The action list of forms, with its properties published.
class TActionList : public TCustomActionList {
  VX_CLASS(TActionList, TCustomActionList)
 public:
  explicit TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}
};

}  // namespace vx
