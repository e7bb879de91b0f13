// What the labels, buttons, check boxes, lists and scroll bars publish,
// and their registration for streaming.

#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrlsPublish.h"

namespace vx {

namespace {
// Registers the standard controls when the program starts and describes what each of them
// publishes. The static object's constructor hands the class references to RegisterClasses; the
// VX_PUBLISHED bodies then list, class by class, the shared groups through macros and the rest
// through Prop and Event, which pair a getter with a setter. The custom base classes and
// TButtonControl have empty bodies, so the choice of what to publish falls to the concrete
// classes. The order of entries matters where one property depends on another.
struct TStdCtrlsRegistrar {
  TStdCtrlsRegistrar() {
    // These nine are the classes with a filled body below; a new control needs both an entry here
    // and such a body. C++ does not fix the order in which globals of different source files are
    // built, so nothing reached from here may count on another file's global already existing.
    RegisterClasses({TLabel::StaticClass(), TStaticText::StaticClass(), TButton::StaticClass(),
                     TCheckBox::StaticClass(), TRadioButton::StaticClass(), TGroupBox::StaticClass(),
                     TListBox::StaticClass(), TComboBox::StaticClass(), TScrollBar::StaticClass()});
  }
} StdCtrlsRegistrar;
}  // namespace

VX_PUBLISHED(TCustomLabel) {}

VX_PUBLISHED(TLabel) {
  VX_PUBLISH_CONTROL(TLabel);
  VX_PUBLISH_COLOR(TLabel);
  VX_PUBLISH_MOUSE_EVENTS(TLabel);
  Prop("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(taLeftJustify);
  Prop("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
  Prop<String>("Caption", &TLabel::Caption, &TLabel::SetCaption);
  Prop("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  Prop("Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop);
  Prop("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  Prop("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
  // The default belongs to the entry, not to the property name: TMemo publishes WordWrap with
  // true, the label with false.
  Prop("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
}

VX_PUBLISHED(TCustomStaticText) {}

VX_PUBLISHED(TStaticText) {
  VX_PUBLISH_CONTROL(TStaticText);
  VX_PUBLISH_COLOR(TStaticText);
  VX_PUBLISH_MOUSE_EVENTS(TStaticText);
  // The second argument differs by class: false for static text, radio button and group box, true
  // for the button, check box, list box, combo box and scroll bar. TLabel does not use this group.
  VX_PUBLISH_FOCUS(TStaticText, false);
  Prop("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment).Default(taLeftJustify);
  Prop("BorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle).Default(sbsNone);
  Prop<String>("Caption", &TStaticText::Caption, &TStaticText::SetCaption);
  Prop("FocusControl", &TStaticText::FocusControl, &TStaticText::SetFocusControl);
  Prop("Layout", &TStaticText::Layout, &TStaticText::SetLayout).Default(tlTop);
  Prop("ShowAccelChar", &TStaticText::ShowAccelChar, &TStaticText::SetShowAccelChar).Default(true);
}

VX_PUBLISHED(TButtonControl) {}
VX_PUBLISHED(TCustomButton) {}

VX_PUBLISHED(TButton) {
  VX_PUBLISH_CONTROL(TButton);
  VX_PUBLISH_FOCUS(TButton, true);
  Prop("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  Prop<String>("Caption", &TButton::Caption, &TButton::SetCaption);
  Prop("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  Prop("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
  Prop("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap).Default(false);
  // Entered singly because this body leaves out VX_PUBLISH_MOUSE_EVENTS. Before adding that group
  // here, look at what it publishes, so that no event is entered twice.
  Event<TNotifyEvent>("OnClick", &TButton::OnClick, &TButton::SetOnClick);
}

VX_PUBLISHED(TCustomCheckBox) {}

VX_PUBLISHED(TCheckBox) {
  VX_PUBLISH_CONTROL(TCheckBox);
  VX_PUBLISH_COLOR(TCheckBox);
  VX_PUBLISH_FOCUS(TCheckBox, true);
  // Check boxes and radio buttons take taRightJustify as the default, labels and static text
  // taLeftJustify, so the entry cannot be copied between them unchanged.
  Prop("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment).Default(taRightJustify);
  Prop("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  Prop<String>("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption);
  // Checked and State describe the same mark. Only State is stored, because a bool has two values
  // and could not bring back a grayed box.
  Prop<bool>("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Stored(false);
  Prop("State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
  Prop("WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap).Default(false);
  Event<TNotifyEvent>("OnClick", &TCheckBox::OnClick, &TCheckBox::SetOnClick);
}

VX_PUBLISHED(TRadioButton) {
  VX_PUBLISH_CONTROL(TRadioButton);
  VX_PUBLISH_COLOR(TRadioButton);
  VX_PUBLISH_FOCUS(TRadioButton, false);
  Prop("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).Default(taRightJustify);
  Prop<String>("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption);
  // There is no State entry here, so Checked itself carries the value and, unlike that of the
  // check box, is not marked as unstored.
  Prop<bool>("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  Prop("WordWrap", &TRadioButton::WordWrap, &TRadioButton::SetWordWrap).Default(false);
  Event<TNotifyEvent>("OnClick", &TRadioButton::OnClick, &TRadioButton::SetOnClick);
}

VX_PUBLISHED(TCustomGroupBox) {}

VX_PUBLISHED(TGroupBox) {
  VX_PUBLISH_CONTROL(TGroupBox);
  VX_PUBLISH_COLOR(TGroupBox);
  VX_PUBLISH_MOUSE_EVENTS(TGroupBox);
  VX_PUBLISH_FOCUS(TGroupBox, false);
  Prop<String>("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption);
}

VX_PUBLISHED(TCustomListBox) {}

VX_PUBLISHED(TListBox) {
  VX_PUBLISH_CONTROL(TListBox);
  VX_PUBLISH_FOCUS(TListBox, true);
  Prop("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle).Default(bsSingle);
  // Color is entered by hand instead of through VX_PUBLISH_COLOR, with clWindow as its default and
  // the type information of TColor given explicitly.
  Prop("Color", &TListBox::Color, &TListBox::SetColor).Type(TypeInfoTColor()).Default(clWindow);
  Prop("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect).Default(true);
  // No height is declared as the default, so none is treated as the usual one.
  Prop<Integer>("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).NoDefault();
  Prop("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).Default(false);
  Prop("Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false);
  Prop("Style", &TListBox::Style, &TListBox::SetStyle).Default(lbStandard);
  // The items come before the index that selects one of them.
  Prop("Items", &TListBox::Items, &TListBox::SetItems);
  // Items count from 0, so -1 is the value for no selection; a default of 0 would mean the first
  // item.
  Prop<Integer>("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).Default(-1);
  Event<TNotifyEvent>("OnClick", &TListBox::OnClick, &TListBox::SetOnClick);
  Event<TNotifyEvent>("OnDblClick", &TListBox::OnDblClick, &TListBox::SetOnDblClick);
  Event<TDrawItemEvent>("OnDrawItem", &TListBox::OnDrawItem, &TListBox::SetOnDrawItem);
}

VX_PUBLISHED(TCustomComboBox) {}

VX_PUBLISHED(TComboBox) {
  VX_PUBLISH_CONTROL(TComboBox);
  VX_PUBLISH_FOCUS(TComboBox, true);
  Prop("AutoComplete", &TComboBox::AutoComplete, &TComboBox::SetAutoComplete).Default(true);
  Prop("Color", &TComboBox::Color, &TComboBox::SetColor).Type(TypeInfoTColor()).Default(clWindow);
  Prop("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  Prop<Integer>("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).NoDefault();
  Prop("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength).Default(0);
  Prop("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
  Prop("Style", &TComboBox::Style, &TComboBox::SetStyle).Default(csDropDown);
  // Keep the order Items, ItemIndex, Text. The index needs its items, and selecting an item in a
  // Windows combo box puts that item's text into the edit field, which could overwrite a Text set
  // earlier.
  Prop("Items", &TComboBox::Items, &TComboBox::SetItems);
  Prop<Integer>("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
  Prop<String>("Text", &TComboBox::Text, &TComboBox::SetText);
  Event<TNotifyEvent>("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange);
  Event<TNotifyEvent>("OnClick", &TComboBox::OnClick, &TComboBox::SetOnClick);
  Event<TNotifyEvent>("OnCloseUp", &TComboBox::OnCloseUp, &TComboBox::SetOnCloseUp);
  Event<TDrawItemEvent>("OnDrawItem", &TComboBox::OnDrawItem, &TComboBox::SetOnDrawItem);
  Event<TNotifyEvent>("OnDropDown", &TComboBox::OnDropDown, &TComboBox::SetOnDropDown);
  Event<TNotifyEvent>("OnSelect", &TComboBox::OnSelect, &TComboBox::SetOnSelect);
}

VX_PUBLISHED(TScrollBar) {
  VX_PUBLISH_CONTROL(TScrollBar);
  VX_PUBLISH_FOCUS(TScrollBar, true);
  Prop("Kind", &TScrollBar::Kind, &TScrollBar::SetKind).Default(sbHorizontal);
  Prop("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
  // Max stands before Min, and both before Position. For a range of 150 to 200 the limits go from
  // 0..100 to 0..200 to 150..200; with Min first they would pass through 150..100. A Position of
  // 180 then meets limits that already include it.
  Prop("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
  Prop("Min", &TScrollBar::Min, &TScrollBar::SetMin).Default(0);
  Prop("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize).Default(0);
  Prop("Position", &TScrollBar::Position, &TScrollBar::SetPosition).Default(0);
  Prop("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
  Event<TNotifyEvent>("OnChange", &TScrollBar::OnChange, &TScrollBar::SetOnChange);
  // Scrolling has a handler type of its own, TScrollEvent, while OnChange is a plain TNotifyEvent,
  // so one handler cannot serve both.
  Event<TScrollEvent>("OnScroll", &TScrollBar::OnScroll, &TScrollBar::SetOnScroll);
}

}  // namespace vx
