// What the tab, page, status, progress, track, up-down, tool bar, tree
// view and month calendar controls publish, and their registration for streaming.

#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrlsPublish.h"

namespace vx {

namespace {
// Builds the tables of published members for a set of common controls and enters the concrete
// controls in the class registry. A static object does the registering while the program's static
// data is being set up. The VX_PUBLISHED blocks give, per class, a name, a getter, a setter and a
// rule for when a value is worth storing: a Default, a StoredFn that decides, or neither. Members
// that several controls share come from the VX_PUBLISH macros, so a block spells out just what its
// class adds. Values stay in the controls and are reached through their accessors.
struct TComCtrlsRegistrar {
  TComCtrlsRegistrar() {
    // A control added to this source needs an entry here as well as a VX_PUBLISHED block; the
    // block alone does not register it. TStatusPanel, TCustomTabControl and TCustomTreeView have
    // blocks but no entry in this list.
    RegisterClasses({TTabControl::StaticClass(), TPageControl::StaticClass(), TTabSheet::StaticClass(),
                     TStatusBar::StaticClass(), TProgressBar::StaticClass(), TTrackBar::StaticClass(),
                     TUpDown::StaticClass(), TToolBar::StaticClass(), TToolButton::StaticClass(),
                     TTreeView::StaticClass(), TMonthCalendar::StaticClass()});
  }
} ComCtrlsRegistrar;
}  // namespace

// The part that TTabControl and TPageControl have in common. C has to be the concrete class, since
// the accessors are taken as members of C. The expansion is a row of statements whose last one
// lacks its semicolon, so the place of use supplies it, and the macro cannot be the unbraced body
// of an if.
#define VX_PUBLISH_TABS(C)                                                                   \
  VX_PUBLISH_CONTROL(C);                                                                     \
  VX_PUBLISH_MOUSE_EVENTS(C);                                                                \
  VX_PUBLISH_FOCUS(C, true);                                                                 \
  Prop<SmallInt>("TabHeight", &C::TabHeight, &C::SetTabHeight).Default(0);                   \
  Prop<SmallInt>("TabWidth", &C::TabWidth, &C::SetTabWidth).Default(0);                      \
  Event<TTabChangingEvent>("OnChanging", &C::OnChanging, &C::SetOnChanging);                 \
  Event<TNotifyEvent>("OnChange", &C::OnChange, &C::SetOnChange)

// Empty because the tab members are published by the descendants through VX_PUBLISH_TABS. A member
// added here would have to be weighed against both of them.
VX_PUBLISHED(TCustomTabControl) {}

VX_PUBLISHED(TTabControl) {
  VX_PUBLISH_TABS(TTabControl);
  Prop("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs);
  // No tab chosen is -1. Index 0 is the first tab, a real choice, and so differs from the default
  // and is stored.
  Prop<Integer>("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex).Default(-1);
}

VX_PUBLISHED(TPageControl) {
  VX_PUBLISH_TABS(TPageControl);
  // A reference to another component has no Default, here and for Associate, Images and PopupMenu
  // below.
  Prop("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
}

// A sheet does not use VX_PUBLISH_CONTROL, so even Caption and Enabled are listed one by one, and
// what that macro publishes elsewhere is not taken over here.
VX_PUBLISHED(TTabSheet) {
  Prop<String>("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption);
  Prop("Enabled", &TTabSheet::Enabled, &TTabSheet::SetEnabled).Default(true);
  // The font is stored when ParentFont is off. A sheet that follows its parent has no font of its
  // own, and storing one would fix the inherited font in the stream.
  Prop("Font", &TTabSheet::Font, &TTabSheet::SetFont)
      .StoredFn([](TObject* O) { return !static_cast<TTabSheet*>(O)->ParentFont(); });
  Prop("ParentFont", &TTabSheet::ParentFont, &TTabSheet::SetParentFont).Default(true);
  Prop("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(-1);
  // Stored without a condition: the place among the pages has no value that could count as the
  // default, so 0 is written like the others.
  Prop("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).StoredFn([](TObject*) { return true; });
  Prop("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  Event<TNotifyEvent>("OnShow", &TTabSheet::OnShow, &TTabSheet::SetOnShow);
  Event<TNotifyEvent>("OnHide", &TTabSheet::OnHide, &TTabSheet::SetOnHide);
  Event<TNotifyEvent>("OnEnter", &TTabSheet::OnEnter, &TTabSheet::SetOnEnter);
  Event<TNotifyEvent>("OnExit", &TTabSheet::OnExit, &TTabSheet::SetOnExit);
}

VX_PUBLISHED(TStatusPanel) {
  Prop("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
  Prop("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
  Prop("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
  Prop<String>("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  // A panel's width is written whatever it is, so a later change of the initial width does not
  // alter panels already saved.
  Prop("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).StoredFn([](TObject*) { return true; });
}

VX_PUBLISHED(TStatusBar) {
  VX_PUBLISH_CONTROL(TStatusBar);
  VX_PUBLISH_COLOR(TStatusBar);
  VX_PUBLISH_MOUSE_EVENTS(TStatusBar);
  Prop("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  Prop("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  Prop<String>("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  Prop("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  Event<TDrawPanelEvent>("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::SetOnDrawPanel);
}

// The defaults fit together: a range from 0 to 100 with a Step of 10 is crossed in ten steps. A
// change to one of them calls for a look at the rest.
VX_PUBLISHED(TProgressBar) {
  VX_PUBLISH_CONTROL(TProgressBar);
  VX_PUBLISH_MOUSE_EVENTS(TProgressBar);
  Prop("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
  Prop("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
  Prop("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation).Default(pbHorizontal);
  Prop("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
  Prop("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).Default(false);
  Prop("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
}

// The default range runs from 0 to 10, which is ten moves by LineSize 1 or five by PageSize 2.
// This block takes over the focus group but neither the colour nor the mouse event group.
VX_PUBLISHED(TTrackBar) {
  VX_PUBLISH_CONTROL(TTrackBar);
  VX_PUBLISH_FOCUS(TTrackBar, true);
  Prop("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
  Prop("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
  Prop("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
  Prop("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
  Prop("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).Default(trHorizontal);
  Prop("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
  Prop("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
  Prop("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible).Default(true);
  Prop("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).Default(20);
  Prop("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).Default(tmBottomRight);
  Prop("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).Default(tsAuto);
  Event<TNotifyEvent>("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange);
}

VX_PUBLISHED(TUpDown) {
  VX_PUBLISH_CONTROL(TUpDown);
  // The up-down control passes false here, where the other controls of this source that use the
  // group pass true.
  VX_PUBLISH_FOCUS(TUpDown, false);
  Prop("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton).Default(udRight);
  Prop("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true);
  Prop("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
  Prop("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
  // Max, Min and Position name SmallInt as their type, so their defaults and values have to fit in
  // 16 bits, up to 32767. Increment leaves the type to be deduced from its accessors.
  Prop<SmallInt>("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
  Prop<SmallInt>("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
  Prop("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).Default(udVertical);
  Prop<SmallInt>("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
  Prop("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true);
  Prop("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false);
  // Two events announce a coming change, with handler types of their own, so a handler for one
  // cannot be assigned to the other.
  Event<TUDChangingEvent>("OnChanging", &TUpDown::OnChanging, &TUpDown::SetOnChanging);
  Event<TUDChangingEventEx>("OnChangingEx", &TUpDown::OnChangingEx, &TUpDown::SetOnChangingEx);
  Event<TUDClickEvent>("OnClick", &TUpDown::OnClick, &TUpDown::SetOnClick);
}

VX_PUBLISHED(TToolBar) {
  VX_PUBLISH_CONTROL(TToolBar);
  VX_PUBLISH_COLOR(TToolBar);
  VX_PUBLISH_MOUSE_EVENTS(TToolBar);
  // The default button is 22 high and 23 wide; the two numbers differ on purpose of the table and
  // are not to be swapped.
  Prop("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
  Prop("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
  Prop("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
  Prop("Images", &TToolBar::Images, &TToolBar::SetImages);
  Prop("Indent", &TToolBar::Indent, &TToolBar::SetIndent).Default(0);
  Prop("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false);
}

// Like TTabSheet, a button lists its members itself and leaves VX_PUBLISH_CONTROL out, which is
// why Enabled, ShowHint and Visible appear here.
VX_PUBLISHED(TToolButton) {
  Prop("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(false);
  Prop<String>("Caption", &TToolButton::Caption, &TToolButton::SetCaption);
  Prop("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
  Prop("Enabled", &TToolButton::Enabled, &TToolButton::SetEnabled).Default(true);
  Prop("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false);
  Prop("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).Default(-1);
  Prop("PopupMenu", &TToolButton::PopupMenu, &TToolButton::SetPopupMenu);
  Prop("ShowHint", &TToolButton::ShowHint, &TToolButton::SetShowHint).Default(false);
  Prop("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(tbsButton);
  Prop("Visible", &TToolButton::Visible, &TToolButton::SetVisible).Default(true);
  Event<TNotifyEvent>("OnClick", &TToolButton::OnClick, &TToolButton::SetOnClick);
}

// Empty for the same reason as TCustomTabControl: TTreeView decides what is published.
VX_PUBLISHED(TCustomTreeView) {}

VX_PUBLISHED(TTreeView) {
  VX_PUBLISH_CONTROL(TTreeView);
  VX_PUBLISH_COLOR(TTreeView);
  VX_PUBLISH_MOUSE_EVENTS(TTreeView);
  VX_PUBLISH_FOCUS(TTreeView, true);
  Prop("BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle).Default(bsSingle);
  Prop("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection).Default(true);
  Prop("Indent", &TTreeView::Indent, &TTreeView::SetIndent).Default(19);
  Prop("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons).Default(true);
  Prop("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines).Default(true);
  Prop("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot).Default(true);
  Event<TTVChangedEvent>("OnChange", &TTreeView::OnChange, &TTreeView::SetOnChange);
  Event<TTVChangingEvent>("OnChanging", &TTreeView::OnChanging, &TTreeView::SetOnChanging);
  // OnCollapsed, OnDeletion and OnExpanded share one handler type, so a single handler can serve
  // the three. The events raised before a change, OnChanging, OnCollapsing and OnExpanding, have a
  // type each.
  Event<TTVExpandedEvent>("OnCollapsed", &TTreeView::OnCollapsed, &TTreeView::SetOnCollapsed);
  Event<TTVCollapsingEvent>("OnCollapsing", &TTreeView::OnCollapsing, &TTreeView::SetOnCollapsing);
  Event<TTVExpandedEvent>("OnDeletion", &TTreeView::OnDeletion, &TTreeView::SetOnDeletion);
  Event<TTVExpandedEvent>("OnExpanded", &TTreeView::OnExpanded, &TTreeView::SetOnExpanded);
  Event<TTVExpandingEvent>("OnExpanding", &TTreeView::OnExpanding, &TTreeView::SetOnExpanding);
}

VX_PUBLISHED(TMonthCalendar) {
  VX_PUBLISH_CONTROL(TMonthCalendar);
  VX_PUBLISH_COLOR(TMonthCalendar);
  VX_PUBLISH_MOUSE_EVENTS(TMonthCalendar);
  VX_PUBLISH_FOCUS(TMonthCalendar, true);
  Prop("AutoSize", &TMonthCalendar::AutoSize, &TMonthCalendar::SetAutoSize).Default(false);
  // A date has no natural default, so the chosen one is stored every time.
  Prop("Date", &TMonthCalendar::Date, &TMonthCalendar::SetDate).StoredFn([](TObject*) { return true; });
  Prop("FirstDayOfWeek", &TMonthCalendar::FirstDayOfWeek, &TMonthCalendar::SetFirstDayOfWeek)
      .Default(dowLocaleDefault);
  // A limit of 0 is not stored, for MaxDate and MinDate alike, so a calendar loaded without a
  // limit keeps the one it was constructed with. The cast relies on the function being called with
  // the calendar whose block this is.
  Prop("MaxDate", &TMonthCalendar::MaxDate, &TMonthCalendar::SetMaxDate).StoredFn([](TObject* O) {
    return static_cast<TMonthCalendar*>(O)->MaxDate() != 0;
  });
  Prop("MinDate", &TMonthCalendar::MinDate, &TMonthCalendar::SetMinDate).StoredFn([](TObject* O) {
    return static_cast<TMonthCalendar*>(O)->MinDate() != 0;
  });
  Prop("ShowToday", &TMonthCalendar::ShowToday, &TMonthCalendar::SetShowToday).Default(true);
  Prop("ShowTodayCircle", &TMonthCalendar::ShowTodayCircle, &TMonthCalendar::SetShowTodayCircle).Default(true);
}

}  // namespace vx
