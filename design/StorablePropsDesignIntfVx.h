#pragma once
// Property editors of "storable" properties: a property X whose class also
// publishes a Boolean X + "Stored" (the companion, hidden from the object
// inspector) that says whether X is written to the form even at its
// default. The editor of X shows a sub-property "Stored" drawn as a check
// box that reads and writes the companion. Which properties use these
// editors is the package's storable table (VexorReg).

#include <functional>

#include "design/DesignInspector.h"
#include "design/IdeInterfaces.h"

namespace vx {

using TGetBooleanValueVx = std::function<bool()>;
using TSetBooleanValueVx = std::function<void(bool Value)>;

// The "Stored" sub-property: the companion of the first edited object, or
// the value a getter and setter pair gives. "False" counts as its default
// (not bold). A click in the check box, or choosing a value, sets it and
// marks the form modified.
class TDefaultStateSubPropertyVx : public TNestedProperty,
                                   public ICustomPropertyDrawing80,
                                   public ICustomPropertyMessage {
  VX_CLASS(TDefaultStateSubPropertyVx, TNestedProperty)
 public:
  TDefaultStateSubPropertyVx(TPropertyEditor* Parent, const String& AStoredProperyName);
  TDefaultStateSubPropertyVx(TPropertyEditor* Parent, TGetBooleanValueVx AGetDefValueProc,
                             TSetBooleanValueVx ASetDefValueProc);

  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetName() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& Proc) override;
  // "True", "False" or a number; EConvertError for other text, changing nothing.
  void SetValue(const String& Value) override;

  // ICustomPropertyDrawing80
  void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
  void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
  TRect PropDrawNameRect(const TRect& ARect) override { return ARect; }
  // The square at the left of the value cell.
  TRect PropDrawValueRect(const TRect& ARect) override;

  // ICustomPropertyMessage: a release in the square 2 pixels right of the
  // name rectangle toggles the value.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, const TRect& ItemRect,
                 bool& Handled) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y, const TRect& ItemRect, bool& Handled) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, const TRect& ItemRect,
               bool& Handled) override;
  void HintShow(bool& Handled) { (void)Handled; }

  const String& StoredProperyName() const { return FStoredProperyName; }

 private:
  // The companion of the first object when it is a Boolean with both accessors.
  PPropInfo Companion() const;
  bool ReadValue();

  TGetBooleanValueVx FGetDefValueProc;
  TSetBooleanValueVx FSetDefValueProc;
  String FStoredProperyName;
};

// The companion of property PropertyName on Instance: a published Boolean
// PropertyName + "Stored" with read and write accessors; nullptr otherwise.
PPropInfo StoredCompanionOf(TPersistent* Instance, const String& PropertyName);

// The editors of the main property, each its base editor with the "Stored"
// sub-property when the first object has the companion.

class TStoreableBoolProperty : public TBoolProperty {
  VX_CLASS(TStoreableBoolProperty, TBoolProperty)
 public:
  using TBoolProperty::TBoolProperty;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropProc& Proc) override;
};

class TStoreableEnumProperty : public TEnumProperty {
  VX_CLASS(TStoreableEnumProperty, TEnumProperty)
 public:
  using TEnumProperty::TEnumProperty;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropProc& Proc) override;
};

class TStoreableColorProperty : public TColorProperty {
  VX_CLASS(TStoreableColorProperty, TColorProperty)
 public:
  using TColorProperty::TColorProperty;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropProc& Proc) override;
};

class TStoreableStringProperty : public TStringProperty {
  VX_CLASS(TStoreableStringProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetProperties(const TGetPropProc& Proc) override;
};

}  // namespace vx
