#pragma once
// Shared by the inspector and stock editor tests: a persistent sub-object
// and a collection item, each with one published number.

#include "platform/rtl/Collection.h"
#include "platform/rtl/Persistent.h"

namespace vx {

class TEditedSubVx : public TPersistent {
  VX_CLASS(TEditedSubVx, TPersistent)
 public:
  Integer Depth() const { return FDepth; }
  void SetDepth(Integer V) { FDepth = V; }

 private:
  Integer FDepth = 1;
};

class TEditedItemVx : public TCollectionItem {
  VX_CLASS(TEditedItemVx, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) { FWidth = V; }

 private:
  Integer FWidth = 10;
};

}  // namespace vx
