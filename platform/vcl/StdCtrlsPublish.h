/*
 * These macros expand, inside a VX_PUBLISHED block, into chains of Prop and Event calls that
 * register the accessors of the class passed as C. A control combines the groups it needs: common
 * properties, colour, mouse events, focus and keyboard. C must have a getter and a setter under
 * the exact names each group uses, or the block does not compile. Font and Color decide through
 * StoredFn whether they are stored, by asking the control at run time whether it follows its
 * parent.
 */
#pragma once
// The published properties most controls share, for the VX_PUBLISHED
// blocks of the standard controls (used inside a block, where Prop and
// Event are the publisher's).

#define VX_PUBLISH_CONTROL(C)                                                                   \
  Prop("Align", &C::Align, &C::SetAlign).Default(alNone);                                       \
  Prop("Anchors", &C::Anchors, &C::SetAnchors).Default(TAnchors{akLeft, akTop});                \
  Prop("BiDiMode", &C::BiDiMode, &C::SetBiDiMode).Default(bdLeftToRight);                       \
  Prop("Constraints", &C::Constraints, &C::SetConstraints);                                     \
  Prop("Enabled", &C::Enabled, &C::SetEnabled).Default(true);                                   \
  Prop("Font", &C::Font, &C::SetFont).StoredFn([](TObject* O) { return !static_cast<C*>(O)->ParentFont(); }); \
  Prop("ParentFont", &C::ParentFont, &C::SetParentFont).Default(true);                          \
  Prop("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint).Default(true);              \
  Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);                                           \
  Prop("ShowHint", &C::ShowHint, &C::SetShowHint).Default(false);                               \
  Prop("Visible", &C::Visible, &C::SetVisible).Default(true)

// Color is stored only when it is not the parent's; ParentColor after it.
#define VX_PUBLISH_COLOR(C)                                                                     \
  Prop("Color", &C::Color, &C::SetColor)                                                        \
      .Type(TypeInfoTColor())                                                                   \
      .StoredFn([](TObject* O) { return !static_cast<C*>(O)->ParentColor(); });                 \
  Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(true)

// The last call has no semicolon, so the line that uses the macro supplies it. The expansion is
// five separate statements, so it cannot serve as the unbraced body of an if.
#define VX_PUBLISH_MOUSE_EVENTS(C)                                                              \
  Event<TNotifyEvent>("OnClick", &C::OnClick, &C::SetOnClick);                                  \
  Event<TNotifyEvent>("OnDblClick", &C::OnDblClick, &C::SetOnDblClick);                         \
  Event<TMouseEvent>("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown);                       \
  Event<TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove);                   \
  Event<TMouseEvent>("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp)

// TabStopDefault goes straight into Default, so each publisher states the value that suits its own
// class. TabOrder names Integer explicitly instead of leaving the type to be deduced from the
// accessors, and its default is -1.
#define VX_PUBLISH_FOCUS(C, TabStopDefault)                                                     \
  Prop<Integer>("TabOrder", &C::TabOrder, &C::SetTabOrder).Default(-1);                         \
  Prop("TabStop", &C::TabStop, &C::SetTabStop).Default(TabStopDefault);                         \
  Event<TNotifyEvent>("OnEnter", &C::OnEnter, &C::SetOnEnter);                                  \
  Event<TNotifyEvent>("OnExit", &C::OnExit, &C::SetOnExit);                                     \
  Event<TKeyEvent>("OnKeyDown", &C::OnKeyDown, &C::SetOnKeyDown);                               \
  Event<TKeyPressEvent>("OnKeyPress", &C::OnKeyPress, &C::SetOnKeyPress);                       \
  Event<TKeyEvent>("OnKeyUp", &C::OnKeyUp, &C::SetOnKeyUp)
