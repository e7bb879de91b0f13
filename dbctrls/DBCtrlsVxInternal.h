#pragma once
// What the sources of the data-aware edit family share and applications do
// not see.

#include "platform/vcl/StdCtrlsPublish.h"

// The published properties of the plain data-aware edit, for the VX_PUBLISHED
// block of every member of the family (inside a block, where Prop and Event
// are the publisher's). A member redeclares after it what it publishes
// differently; "EditMask" is written by the extra stored property of that
// name when set explicitly.
#define VX_PUBLISH_DBEDIT(C)                                                                                       \
  VX_PUBLISH_CONTROL(C);                                                                                           \
  VX_PUBLISH_FOCUS(C, true);                                                                                       \
  VX_PUBLISH_MOUSE_EVENTS(C);                                                                                      \
  Prop("Color", &C::Color, &C::SetColor).Type(TypeInfoTColor()).Default(clWindow).StoredFn([](TObject* O) {        \
    return !static_cast<C*>(O)->ParentColor();                                                                     \
  });                                                                                                              \
  Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);                                         \
  Prop("Ctl3D", &C::Ctl3D, &C::SetCtl3D).StoredFn([](TObject* O) { return !static_cast<C*>(O)->ParentCtl3D(); });  \
  Prop("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D).Default(true);                                          \
  Prop("AutoSelect", &C::AutoSelect, &C::SetAutoSelect).Default(true);                                             \
  Prop("AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);                                                   \
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsSingle);                                      \
  Prop("CharCase", &C::CharCase, &C::SetCharCase).Default(ecNormal);                                               \
  Prop("MaxLength", &C::MaxLength, &C::SetMaxLength).Default(0);                                                   \
  Prop("Alignment", &C::Alignment, &C::SetAlignment).StoredFn([](TObject* O) {                                     \
    return static_cast<C*>(O)->IsAlignmentStored();                                                                \
  });                                                                                                              \
  Prop("AlwaysShowBorder", &C::AlwaysShowBorder, &C::SetAlwaysShowBorder).Default(false);                          \
  Prop("ControlLabel", &C::ControlLabel);                                                                          \
  Prop("ControlLabelLocation", &C::ControlLabelLocation, &C::SetControlLabelParams);                               \
  Prop("DataField", &C::DataField, &C::SetDataField);                                                              \
  Prop("DataSource", &C::DataSource, &C::SetDataSource);                                                           \
  Prop("DynProps", &C::DynProps, &C::SetDynProps);                                                                 \
  Prop("EditButtons", &C::EditButtons, &C::SetEditButtons);                                                        \
  Prop("EditMask", &C::EditMask, &C::SetEditMask).Stored(false);                                                   \
  Prop("EmptyDataInfo", &C::EmptyDataInfo, &C::SetEmptyDataInfo);                                                  \
  Prop("Flat", &C::Flat, &C::SetFlat).Default(false);                                                              \
  Prop("HighlightRequired", &C::HighlightRequired, &C::SetHighlightRequired).Default(false);                       \
  Prop("Images", &C::Images, &C::SetImages);                                                                       \
  Prop("MRUList", &C::MRUList, &C::SetMRUList);                                                                    \
  Prop("PasswordChar", &C::PasswordChar, &C::SetPasswordChar).Default(Char(0));                                    \
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);                                                  \
  Prop("Text", &C::Text, &C::SetText).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsTextStored(); });     \
  Prop("Tooltips", &C::Tooltips, &C::SetTooltips).Default(false);                                                  \
  Prop("WantReturns", &C::WantReturns, &C::SetWantReturns).Default(false);                                         \
  Prop("WantTabs", &C::WantTabs, &C::SetWantTabs).Default(false);                                                  \
  Prop("WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false);                                                  \
  Event("OnChange", &C::OnChange, &C::SetOnChange);                                                                \
  Event("OnCheckDrawRequiredState", &C::OnCheckDrawRequiredState, &C::SetOnCheckDrawRequiredState);                \
  Event("OnCloseDropDownForm", &C::OnCloseDropDownForm, &C::SetOnCloseDropDownForm);                               \
  Event("OnGetFieldData", &C::OnGetFieldData, &C::SetOnGetFieldData);                                              \
  Event("OnGetImageIndex", &C::OnGetImageIndex, &C::SetOnGetImageIndex);                                           \
  Event("OnOpenDropDownForm", &C::OnOpenDropDownForm, &C::SetOnOpenDropDownForm);                                  \
  Event("OnUpdateData", &C::OnUpdateData, &C::SetOnUpdateData)
