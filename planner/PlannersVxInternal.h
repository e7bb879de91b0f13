#pragma once
// What the sources of the planner's view units share and an application
// does not see. Private to the planner's sources.

#include "planner/PlannersVx.h"

namespace vx {

// A move of a box, by the mouse or by the test move of F2.
inline bool IsSpanMovingStateVx(TPlannerStateVx State) {
  return State == psSpanMovingVx || State == psSpanTestMovingVx;
}

// A box's continuation marks, on screen and on paper, in units of the
// canvas (unscaled on the printer): a 16-unit square or strip for the
// picture, 12 units from the content, the date 4 units from its picture.
inline constexpr Integer SpanMarkSquareVx = 16;
inline constexpr Integer SpanMarkIndentVx = 12;
inline constexpr Integer SpanMarkTextGapVx = 4;
// The pictures of the marks in the planner's image list.
enum TSpanMarkImageVx { miEarlierHorzVx, miLaterHorzVx, miEarlierVertVx, miLaterVertVx };

}  // namespace vx

// The events every planner view publishes, in the order forms store them;
// inside a published block of view class C.
#define VX_PUBLISH_PLANNER_VIEW_EVENTS(C)                                                     \
  Event("OnContextPopup", &C::OnContextPopup, &C::SetOnContextPopup);                          \
  Event<TNotifyEvent>("OnDblClick", &C::OnDblClick, &C::SetOnDblClick);                        \
  Event("OnDrawCell", &C::OnDrawCell, &C::SetOnDrawCell);                                      \
  Event("OnReadPlannerDataItem", &C::OnReadPlannerDataItem, &C::SetOnReadPlannerDataItem);     \
  Event<TNotifyEvent>("OnSelectionChanged", &C::OnSelectionChanged, &C::SetOnSelectionChanged); \
  Event("OnSpanItemHintShow", &C::OnSpanItemHintShow, &C::SetOnSpanItemHintShow);              \
  Event<TMouseEvent>("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown);                      \
  Event<TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove);                  \
  Event<TMouseEvent>("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp);                            \
  Event<TNotifyEvent>("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);                  \
  Event<TNotifyEvent>("OnMouseLeave", &C::OnMouseLeave, &C::SetOnMouseLeave);                  \
  Event("OnMouseWheel", &C::OnMouseWheel, &C::SetOnMouseWheel);                                \
  Event("OnMouseWheelDown", &C::OnMouseWheelDown, &C::SetOnMouseWheelDown);                    \
  Event("OnMouseWheelUp", &C::OnMouseWheelUp, &C::SetOnMouseWheelUp);
