#pragma once
// The designer host's object inspector: while a host runs, every object
// inspector shows what it inspects through the registered property editors
// (GetComponentProperties): value lists sorted for paSortList, the ellipsis
// running Edit, sub-properties, read-only values, several objects with the
// properties they all have, the editors' own drawing of rows and list
// items; unlisted properties are not shown. A TDesignInspector makes an
// inspector follow the designers' selections.

#include <memory>

#include "design/DesignerHost.h"
#include "grids/ObjectInspectorVx.h"

namespace vx {

// What a property editor implements to take the mouse on its row (a check
// box drawn in the value). ItemRect is the row's name rectangle; the value
// starts 2 pixels right of it. X and Y are in the inspector's client
// coordinates.
class ICustomPropertyMessage {
 public:
  virtual ~ICustomPropertyMessage() = default;
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, const TRect& ItemRect,
                         bool& Handled) = 0;
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y, const TRect& ItemRect, bool& Handled) = 0;
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, const TRect& ItemRect,
                       bool& Handled) = 0;
};

// What a property editor implements to draw its row itself: the name and
// the value, and (the 80 form) the rectangles they are drawn in, given the
// cells'.
class ICustomPropertyDrawing {
 public:
  virtual ~ICustomPropertyDrawing() = default;
  virtual void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) = 0;
  virtual void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) = 0;
};

class ICustomPropertyDrawing80 : public ICustomPropertyDrawing {
 public:
  virtual TRect PropDrawNameRect(const TRect& ARect) = 0;
  virtual TRect PropDrawValueRect(const TRect& ARect) = 0;
};

// The inspector's line of one property editor (it owns the editor).
std::unique_ptr<TInspectorLineVx> MakePropertyEditorLine(std::unique_ptr<TPropertyEditor> Editor);

// The host's property hook: the lines of the registered property editors
// for the inspected objects (all of them persistent), or none without a
// running host. The host sets it while it runs.
TObjectInspectorHookVx* DesignInspectorHook();

// Shows the selection of every designer of the running host in Inspector
// (not owned) and reads the values again when a module changes. Made and
// freed while the host runs.
class TDesignInspector : public IDesignNotification {
 public:
  explicit TDesignInspector(TObjectInspectorVx* AInspector);
  ~TDesignInspector() override;
  TDesignInspector(const TDesignInspector&) = delete;
  TDesignInspector& operator=(const TDesignInspector&) = delete;

  TObjectInspectorVx* Inspector() const { return FInspector; }

  void ItemDeleted(IDesigner* ADesigner, TPersistent* AItem) override;
  void ItemInserted(IDesigner* ADesigner, TPersistent* AItem) override;
  void ItemsModified(IDesigner* ADesigner) override;
  void SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) override;
  void DesignerOpened(IDesigner* ADesigner, bool AResurrecting) override;
  void DesignerClosed(IDesigner* ADesigner, bool AGoingDormant) override;

 private:
  TObjectInspectorVx* FInspector;
  IDesigner* FDesigner = nullptr;
};

}  // namespace vx
