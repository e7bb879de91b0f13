#pragma once
// The themes and styles services: which visual elements the look of the
// system has, and how to draw them. Painting code asks ThemesEnabled first
// and takes the classic path (DrawEdge, DrawFrameControl, system colours)
// when it answers false, which the services installed by default always do:
// there is no visual theme and no custom style here. The services still
// draw every element the classic way, so that a caller that draws through
// them without asking gets pixels. A display backend (or a test) installs
// other services with SetStyleServices when it has a real theme engine.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Object.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TCustomImageList;
using HIMAGELIST = TCustomImageList*;

// The element classes of the visual style; the order is the class library's.
enum TThemedElement {
  teButton, teClock, teComboBox, teEdit, teExplorerBar, teHeader, teListView, teMenu, tePage, teProgress, teRebar,
  teScrollBar, teSpin, teStartPanel, teStatus, teTab, teTaskBand, teTaskBar, teToolBar, teToolTip, teTrackBar,
  teTrayNotify, teTreeview, teWindow, teCategoryButtons, teCategoryPanelGroup, teCheckListBox, teControlBar,
  teDataNavButtons, teGrid, teHint, tePanel, teTextLabel, teTextStyle, teLink, teEmptyTextStyle, teFlyOut,
  teSearchIndicators, teMenuBand, teNavigation, teTaskDialog
};

// One element of the visual style: its class, part and state, as the
// theme API numbers them (part 0 state 0 is the whole class).
struct TThemedElementDetails {
  TThemedElement Element = teButton;
  Integer Part = 0;
  Integer State = 0;
  friend bool operator==(const TThemedElementDetails&, const TThemedElementDetails&) = default;
};
using PThemedElementDetails = const TThemedElementDetails*;

// ---------------------------------------------------------------------------
// The elements of each class. Every list starts with "don't care" and the
// root (part 0); the members that follow walk through the parts in the
// theme API's order, each part through its states.

enum TThemedButton {
  tbButtonDontCare, tbButtonRoot,
  tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled, tbPushButtonDefaulted,
  tbPushButtonDefaultedAnimating,
  tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot, tbRadioButtonUncheckedPressed,
  tbRadioButtonUncheckedDisabled, tbRadioButtonCheckedNormal, tbRadioButtonCheckedHot, tbRadioButtonCheckedPressed,
  tbRadioButtonCheckedDisabled,
  tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot, tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled,
  tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot, tbCheckBoxCheckedPressed, tbCheckBoxCheckedDisabled,
  tbCheckBoxMixedNormal, tbCheckBoxMixedHot, tbCheckBoxMixedPressed, tbCheckBoxMixedDisabled,
  tbCheckBoxImplicitNormal, tbCheckBoxImplicitHot, tbCheckBoxImplicitPressed, tbCheckBoxImplicitDisabled,
  tbCheckBoxExcludedNormal, tbCheckBoxExcludedHot, tbCheckBoxExcludedPressed, tbCheckBoxExcludedDisabled,
  tbGroupBoxNormal, tbGroupBoxDisabled,
  tbUserButton,
  tbCommandLinkNormal, tbCommandLinkHot, tbCommandLinkPressed, tbCommandLinkDisabled, tbCommandLinkDefaulted,
  tbCommandLinkDefaultedAnimating,
  tbCommandLinkGlyphNormal, tbCommandLinkGlyphHot, tbCommandLinkGlyphPressed, tbCommandLinkGlyphDisabled,
  tbCommandLinkGlyphDefaulted
};

enum TThemedComboBox {
  tcComboBoxDontCare, tcComboBoxRoot,
  tcDropDownButtonNormal, tcDropDownButtonHot, tcDropDownButtonPressed, tcDropDownButtonDisabled,
  tcBackgroundNormal, tcBackgroundHot, tcBackgroundPressed, tcBackgroundDisabled,
  tcTransparentBackgroundNormal, tcTransparentBackgroundHot, tcTransparentBackgroundDisabled,
  tcTransparentBackgroundFocused,
  tcBorderNormal, tcBorderHot, tcBorderFocused, tcBorderDisabled,
  tcReadOnlyNormal, tcReadOnlyHot, tcReadOnlyPressed, tcReadOnlyDisabled,
  tcDropDownButtonRightNormal, tcDropDownButtonRightHot, tcDropDownButtonRightPressed,
  tcDropDownButtonRightDisabled,
  tcDropDownButtonLeftNormal, tcDropDownButtonLeftHot, tcDropDownButtonLeftPressed, tcDropDownButtonLeftDisabled,
  tcCueBannerNormal, tcCueBannerHot, tcCueBannerPressed, tcCueBannerDisabled
};

enum TThemedEdit {
  teEditDontCare, teEditRoot,
  teEditTextNormal, teEditTextHot, teEditTextSelected, teEditTextDisabled, teEditTextFocused, teEditTextReadOnly,
  teEditTextAssist, teEditTextCueBanner,
  teEditCaret,
  teBackgroundNormal, teBackgroundHot, teBackgroundReadOnly, teBackgroundDisabled, teBackgroundFocused,
  teBackgroundAssist,
  tePasswordNormal,
  teBackgroundWithBorderNormal, teBackgroundWithBorderHot, teBackgroundWithBorderDisabled,
  teBackgroundWithBorderFocused,
  teEditBorderNoScrollNormal, teEditBorderNoScrollHot, teEditBorderNoScrollFocused, teEditBorderNoScrollDisabled,
  teEditBorderHScrollNormal, teEditBorderHScrollHot, teEditBorderHScrollFocused, teEditBorderHScrollDisabled,
  teEditBorderVScrollNormal, teEditBorderVScrollHot, teEditBorderVScrollFocused, teEditBorderVScrollDisabled,
  teEditBorderHVScrollNormal, teEditBorderHVScrollHot, teEditBorderHVScrollFocused, teEditBorderHVScrollDisabled
};

enum TThemedHeader {
  thHeaderDontCare, thHeaderRoot,
  thHeaderItemNormal, thHeaderItemHot, thHeaderItemPressed,
  thHeaderItemLeftNormal, thHeaderItemLeftHot, thHeaderItemLeftPressed,
  thHeaderItemRightNormal, thHeaderItemRightHot, thHeaderItemRightPressed,
  thHeaderSortArrowSortedUp, thHeaderSortArrowSortedDown,
  thHeaderDropDownNormal, thHeaderDropDownSoftHot, thHeaderDropDownHot,
  thHeaderDropDownFilterNormal, thHeaderDropDownFilterSoftHot, thHeaderDropDownFilterHot,
  thHeaderOverflowNormal, thHeaderOverflowHot
};

enum TThemedListView {
  tlListviewDontCare, tlListviewRoot,
  tlListItemNormal, tlListItemHot, tlListItemSelected, tlListItemDisabled, tlListItemSelectedNotFocus,
  tlListItemHotSelected,
  tlListGroup,
  tlListDetail,
  tlListSortDetail,
  tlEmptyText
};

enum TThemedMenu {
  tmMenuDontCare, tmMenuRoot,
  tmMenuItemNormal, tmMenuItemSelected, tmMenuItemDemoted,
  tmMenuDropDown,
  tmMenuBarItem,
  tmMenuBarDropDown,
  tmChevron,
  tmSeparator,
  tmMenuBarBackgroundActive, tmMenuBarBackgroundInactive,
  tmMenuBarItemNormal, tmMenuBarItemHot, tmMenuBarItemPushed, tmMenuBarItemDisabled, tmMenuBarItemDisabledHot,
  tmMenuBarItemDisabledPushed,
  tmPopupBackground,
  tmPopupBorders,
  tmPopupCheckMarkNormal, tmPopupCheckMarkDisabled, tmPopupBulletNormal, tmPopupBulletDisabled,
  tmPopupCheckBackgroundDisabled, tmPopupCheckBackgroundNormal, tmPopupCheckBackgroundBitmap,
  tmPopupGutter,
  tmPopupItemNormal, tmPopupItemHot, tmPopupItemDisabled, tmPopupItemDisabledHot,
  tmPopupSeparator,
  tmPopupSubMenuNormal, tmPopupSubMenuDisabled
};

enum TThemedProgress {
  tpProgressDontCare, tpProgressRoot,
  tpBar,
  tpBarVert,
  tpChunk,
  tpChunkVert
};

enum TThemedScrollBar {
  tsScrollBarDontCare, tsScrollBarRoot,
  tsArrowBtnUpNormal, tsArrowBtnUpHot, tsArrowBtnUpPressed, tsArrowBtnUpDisabled,
  tsArrowBtnDownNormal, tsArrowBtnDownHot, tsArrowBtnDownPressed, tsArrowBtnDownDisabled,
  tsArrowBtnLeftNormal, tsArrowBtnLeftHot, tsArrowBtnLeftPressed, tsArrowBtnLeftDisabled,
  tsArrowBtnRightNormal, tsArrowBtnRightHot, tsArrowBtnRightPressed, tsArrowBtnRightDisabled,
  tsThumbBtnHorzNormal, tsThumbBtnHorzHot, tsThumbBtnHorzPressed, tsThumbBtnHorzDisabled,
  tsThumbBtnVertNormal, tsThumbBtnVertHot, tsThumbBtnVertPressed, tsThumbBtnVertDisabled,
  tsLowerTrackHorzNormal, tsLowerTrackHorzHot, tsLowerTrackHorzPressed, tsLowerTrackHorzDisabled,
  tsUpperTrackHorzNormal, tsUpperTrackHorzHot, tsUpperTrackHorzPressed, tsUpperTrackHorzDisabled,
  tsLowerTrackVertNormal, tsLowerTrackVertHot, tsLowerTrackVertPressed, tsLowerTrackVertDisabled,
  tsUpperTrackVertNormal, tsUpperTrackVertHot, tsUpperTrackVertPressed, tsUpperTrackVertDisabled,
  tsGripperHorzNormal, tsGripperHorzHot, tsGripperHorzPressed, tsGripperHorzDisabled,
  tsGripperVertNormal, tsGripperVertHot, tsGripperVertPressed, tsGripperVertDisabled,
  tsSizeBoxRightAlign, tsSizeBoxLeftAlign
};

enum TThemedSpin {
  tsSpinDontCare, tsSpinRoot,
  tsUpNormal, tsUpHot, tsUpPressed, tsUpDisabled,
  tsDownNormal, tsDownHot, tsDownPressed, tsDownDisabled,
  tsUpHorzNormal, tsUpHorzHot, tsUpHorzPressed, tsUpHorzDisabled,
  tsDownHorzNormal, tsDownHorzHot, tsDownHorzPressed, tsDownHorzDisabled
};

enum TThemedStatus {
  tsStatusDontCare, tsStatusRoot,
  tsPane,
  tsGripperPane,
  tsGripper
};

enum TThemedTab {
  ttTabDontCare, ttTabRoot,
  ttTabItemNormal, ttTabItemHot, ttTabItemSelected, ttTabItemDisabled, ttTabItemFocused,
  ttTabItemLeftEdgeNormal, ttTabItemLeftEdgeHot, ttTabItemLeftEdgeSelected, ttTabItemLeftEdgeDisabled,
  ttTabItemLeftEdgeFocused,
  ttTabItemRightEdgeNormal, ttTabItemRightEdgeHot, ttTabItemRightEdgeSelected, ttTabItemRightEdgeDisabled,
  ttTabItemRightEdgeFocused,
  ttTabItemBothEdgeNormal, ttTabItemBothEdgeHot, ttTabItemBothEdgeSelected, ttTabItemBothEdgeDisabled,
  ttTabItemBothEdgeFocused,
  ttTopTabItemNormal, ttTopTabItemHot, ttTopTabItemSelected, ttTopTabItemDisabled, ttTopTabItemFocused,
  ttTopTabItemLeftEdgeNormal, ttTopTabItemLeftEdgeHot, ttTopTabItemLeftEdgeSelected, ttTopTabItemLeftEdgeDisabled,
  ttTopTabItemLeftEdgeFocused,
  ttTopTabItemRightEdgeNormal, ttTopTabItemRightEdgeHot, ttTopTabItemRightEdgeSelected,
  ttTopTabItemRightEdgeDisabled, ttTopTabItemRightEdgeFocused,
  ttTopTabItemBothEdgeNormal, ttTopTabItemBothEdgeHot, ttTopTabItemBothEdgeSelected, ttTopTabItemBothEdgeDisabled,
  ttTopTabItemBothEdgeFocused,
  ttPane,
  ttBody,
  ttAeroWizardBody
};

enum TThemedToolBar {
  ttbToolBarDontCare, ttbToolBarRoot,
  ttbButtonNormal, ttbButtonHot, ttbButtonPressed, ttbButtonDisabled, ttbButtonChecked, ttbButtonCheckedHot,
  ttbButtonNearHot, ttbButtonOtherSideHot,
  ttbDropDownButtonNormal, ttbDropDownButtonHot, ttbDropDownButtonPressed, ttbDropDownButtonDisabled,
  ttbDropDownButtonChecked, ttbDropDownButtonCheckedHot, ttbDropDownButtonNearHot, ttbDropDownButtonOtherSideHot,
  ttbSplitButtonNormal, ttbSplitButtonHot, ttbSplitButtonPressed, ttbSplitButtonDisabled, ttbSplitButtonChecked,
  ttbSplitButtonCheckedHot, ttbSplitButtonNearHot, ttbSplitButtonOtherSideHot,
  ttbSplitButtonDropDownNormal, ttbSplitButtonDropDownHot, ttbSplitButtonDropDownPressed,
  ttbSplitButtonDropDownDisabled, ttbSplitButtonDropDownChecked, ttbSplitButtonDropDownCheckedHot,
  ttbSplitButtonDropDownNearHot, ttbSplitButtonDropDownOtherSideHot,
  ttbSeparatorNormal, ttbSeparatorHot, ttbSeparatorPressed, ttbSeparatorDisabled, ttbSeparatorChecked,
  ttbSeparatorCheckedHot, ttbSeparatorNearHot, ttbSeparatorOtherSideHot,
  ttbSeparatorVertNormal, ttbSeparatorVertHot, ttbSeparatorVertPressed, ttbSeparatorVertDisabled,
  ttbSeparatorVertChecked, ttbSeparatorVertCheckedHot, ttbSeparatorVertNearHot, ttbSeparatorVertOtherSideHot,
  ttbDropDownButtonGlyphNormal, ttbDropDownButtonGlyphHot, ttbDropDownButtonGlyphPressed,
  ttbDropDownButtonGlyphDisabled, ttbDropDownButtonGlyphChecked, ttbDropDownButtonGlyphCheckedHot,
  ttbDropDownButtonGlyphNearHot, ttbDropDownButtonGlyphOtherSideHot
};

enum TThemedToolTip {
  tttToolTipDontCare, tttToolTipRoot,
  tttStandardNormal, tttStandardLink,
  tttStandardTitleNormal, tttStandardTitleLink,
  tttBaloonNormal, tttBaloonLink,
  tttBaloonTitleNormal, tttBaloonTitleLink,
  tttCloseNormal, tttCloseHot, tttClosePressed
};

enum TThemedTrackBar {
  ttbTrackBarDontCare, ttbTrackBarRoot,
  ttbTrack,
  ttbTrackVert,
  ttbThumbNormal, ttbThumbHot, ttbThumbPressed, ttbThumbFocused, ttbThumbDisabled,
  ttbThumbBottomNormal, ttbThumbBottomHot, ttbThumbBottomPressed, ttbThumbBottomFocused, ttbThumbBottomDisabled,
  ttbThumbTopNormal, ttbThumbTopHot, ttbThumbTopPressed, ttbThumbTopFocused, ttbThumbTopDisabled,
  ttbThumbVertNormal, ttbThumbVertHot, ttbThumbVertPressed, ttbThumbVertFocused, ttbThumbVertDisabled,
  ttbThumbLeftNormal, ttbThumbLeftHot, ttbThumbLeftPressed, ttbThumbLeftFocused, ttbThumbLeftDisabled,
  ttbThumbRightNormal, ttbThumbRightHot, ttbThumbRightPressed, ttbThumbRightFocused, ttbThumbRightDisabled,
  ttbThumbTics,
  ttbThumbTicsVert
};

enum TThemedTreeview {
  ttTreeviewDontCare, ttTreeviewRoot,
  ttItemNormal, ttItemHot, ttItemSelected, ttItemDisabled, ttItemSelectedNotFocus, ttItemHotSelected,
  ttGlyphClosed, ttGlyphOpened,
  ttBranch,
  ttHotGlyphClosed, ttHotGlyphOpened
};

enum TThemedWindow {
  twWindowDontCare, twWindowRoot,
  twCaptionActive, twCaptionInactive, twCaptionDisabled,
  twSmallCaptionActive, twSmallCaptionInactive, twSmallCaptionDisabled,
  twMinCaptionActive, twMinCaptionInactive, twMinCaptionDisabled,
  twSmallMinCaptionActive, twSmallMinCaptionInactive, twSmallMinCaptionDisabled,
  twMaxCaptionActive, twMaxCaptionInactive, twMaxCaptionDisabled,
  twSmallMaxCaptionActive, twSmallMaxCaptionInactive, twSmallMaxCaptionDisabled,
  twFrameLeftActive, twFrameLeftInactive,
  twFrameRightActive, twFrameRightInactive,
  twFrameBottomActive, twFrameBottomInactive,
  twSmallFrameLeftActive, twSmallFrameLeftInactive,
  twSmallFrameRightActive, twSmallFrameRightInactive,
  twSmallFrameBottomActive, twSmallFrameBottomInactive,
  twSysButtonNormal, twSysButtonHot, twSysButtonPushed, twSysButtonDisabled,
  twMDISysButtonNormal, twMDISysButtonHot, twMDISysButtonPushed, twMDISysButtonDisabled,
  twMinButtonNormal, twMinButtonHot, twMinButtonPushed, twMinButtonDisabled,
  twMDIMinButtonNormal, twMDIMinButtonHot, twMDIMinButtonPushed, twMDIMinButtonDisabled,
  twMaxButtonNormal, twMaxButtonHot, twMaxButtonPushed, twMaxButtonDisabled,
  twCloseButtonNormal, twCloseButtonHot, twCloseButtonPushed, twCloseButtonDisabled,
  twSmallCloseButtonNormal, twSmallCloseButtonHot, twSmallCloseButtonPushed, twSmallCloseButtonDisabled,
  twMDICloseButtonNormal, twMDICloseButtonHot, twMDICloseButtonPushed, twMDICloseButtonDisabled,
  twRestoreButtonNormal, twRestoreButtonHot, twRestoreButtonPushed, twRestoreButtonDisabled,
  twMDIRestoreButtonNormal, twMDIRestoreButtonHot, twMDIRestoreButtonPushed, twMDIRestoreButtonDisabled,
  twHelpButtonNormal, twHelpButtonHot, twHelpButtonPushed, twHelpButtonDisabled,
  twMDIHelpButtonNormal, twMDIHelpButtonHot, twMDIHelpButtonPushed, twMDIHelpButtonDisabled,
  twHorzScrollNormal, twHorzScrollHot, twHorzScrollPushed, twHorzScrollDisabled,
  twHorzThumbNormal, twHorzThumbHot, twHorzThumbPushed, twHorzThumbDisabled,
  twVertScrollNormal, twVertScrollHot, twVertScrollPushed, twVertScrollDisabled,
  twVertThumbNormal, twVertThumbHot, twVertThumbPushed, twVertThumbDisabled,
  twDialog
};

// The cells of grids; the numbers are the class library's (fixed cells 7 to
// 9, gradient fixed cells 15 to 17, classic fixed cells 23 to 25).
enum TThemedGrid {
  tgGridDontCare, tgGridRoot,
  tgCellNormal, tgCellSelected, tgCellRowSelectedLeft, tgCellRowSelectedCenter, tgCellRowSelectedRight,
  tgFixedCellNormal, tgFixedCellHot, tgFixedCellPressed,
  tgGradientCellNormal, tgGradientCellSelected, tgGradientCellRowSelectedLeft, tgGradientCellRowSelectedCenter,
  tgGradientCellRowSelectedRight,
  tgGradientFixedCellNormal, tgGradientFixedCellHot, tgGradientFixedCellPressed,
  tgClassicCellNormal, tgClassicCellSelected, tgClassicCellRowSelectedLeft, tgClassicCellRowSelectedCenter,
  tgClassicCellRowSelectedRight,
  tgClassicFixedCellNormal, tgClassicFixedCellHot, tgClassicFixedCellPressed
};

enum TThemedHint {
  thHintDontCare, thHintRoot,
  thHintNormal,
  thHintBalloon
};

enum TThemedPanel {
  tpPanelDontCare, tpPanelRoot,
  tpPanelBackground,
  tpPanelBevel,
  tpDockPanelHorzNormal, tpDockPanelHorzSelected,
  tpDockPanelVertNormal, tpDockPanelVertSelected,
  tpDockPanelPinNormal,
  tpDockPanelCloseNormal
};

enum TThemedTextLabel {
  ttlTextLabelDontCare, ttlTextLabelRoot,
  ttlTextLabelNormal, ttlTextLabelDisabled
};

enum TThemedCheckListBox {
  tclCheckListBoxDontCare, tclCheckListBoxRoot,
  tclListItemNormal, tclListItemDisabled,
  tclHeaderItemNormal, tclHeaderItemDisabled
};

// ---------------------------------------------------------------------------
// Questions and answers

enum TElementSize { esMinimum, esActual, esStretch };
enum TElementMargin { emContent, emCaption, emSizing };
struct TElementMargins {
  Integer cxLeftWidth = 0, cxRightWidth = 0, cyTopHeight = 0, cyBottomHeight = 0;
};
enum TElementColor {
  ecBorderColor, ecFillColor, ecTextColor, ecEdgeLightColor, ecEdgeHighLightColor, ecEdgeShadowColor,
  ecEdgeDkShadowColor, ecEdgeFillColor, ecTransparentColor, ecGradientColor1, ecGradientColor2, ecGradientColor3,
  ecGradientColor4, ecGradientColor5, ecShadowColor, ecGlowColor, ecTextBorderColor, ecTextShadowColor,
  ecGlyphTextColor, ecGlowIntensity, ecGlyphTransparentColor, ecFillColorHint, ecBorderColorHint,
  ecAccentColorHint, ecTextColorHint, ecHeading1TextColor, ecHeading2TextColor, ecBodyTextColor
};
// The edges and flags of DrawEdge, as sets.
enum TElementEdge { eeRaisedOuter, eeSunkenOuter, eeRaisedInner, eeSunkenInner };
using TElementEdges = TSet<TElementEdge, 4>;
enum TElementEdgeFlag { efLeft, efTop, efRight, efBottom, efDiagonal, efMiddle, efSoft, efAdjust, efFlat, efMono };
using TElementEdgeFlags = TSet<TElementEdgeFlag, 10>;

// The colours and fonts a style gives the standard controls.
enum TStyleColor {
  scBorder, scButtonDisabled, scButtonFocused, scButtonHot, scButtonNormal, scButtonPressed, scCategoryButtons,
  scCategoryButtonsGradientBase, scCategoryButtonsGradientEnd, scCategoryPanelGroup, scComboBox,
  scComboBoxDisabled, scEdit, scEditDisabled, scGrid, scGenericBackground, scGenericGradientBase,
  scGenericGradientEnd, scHintGradientBase, scHintGradientEnd, scListBox, scListBoxDisabled, scListView, scPanel,
  scPanelDisabled, scSplitter, scToolBarGradientBase, scToolBarGradientEnd, scTreeView, scWindow
};
enum TStyleFont {
  sfButtonTextDisabled, sfButtonTextFocused, sfButtonTextHot, sfButtonTextNormal, sfButtonTextPressed,
  sfCaptionTextInactive, sfCaptionTextNormal, sfCategoryPanelGroupHeaderHot, sfCategoryPanelGroupHeaderNormal,
  sfCatgeoryButtonsCategoryNormal, sfCatgeoryButtonsCategorySelected, sfCatgeoryButtonsHot,
  sfCatgeoryButtonsNormal, sfCatgeoryButtonsSelected, sfCheckBoxTextDisabled, sfCheckBoxTextFocused,
  sfCheckBoxTextHot, sfCheckBoxTextNormal, sfCheckBoxTextPressed, sfComboBoxItemDisabled, sfComboBoxItemFocused,
  sfComboBoxItemHot, sfComboBoxItemNormal, sfComboBoxItemSelected, sfEditBoxTextDisabled, sfEditBoxTextFocused,
  sfEditBoxTextHot, sfEditBoxTextNormal, sfEditBoxTextSelected, sfGridItemFixedHot, sfGridItemFixedNormal,
  sfGridItemFixedPressed, sfGridItemNormal, sfGridItemSelected, sfGroupBoxTextDisabled, sfGroupBoxTextNormal,
  sfHeaderSectionTextDisabled, sfHeaderSectionTextHot, sfHeaderSectionTextNormal, sfHeaderSectionTextPressed,
  sfListItemTextDisabled, sfListItemTextFocused, sfListItemTextHot, sfListItemTextNormal, sfListItemTextSelected,
  sfMenuItemTextDisabled, sfMenuItemTextHot, sfMenuItemTextNormal, sfMenuItemTextSelected, sfPanelTextDisabled,
  sfPanelTextNormal, sfPopupMenuItemTextDisabled, sfPopupMenuItemTextHot, sfPopupMenuItemTextNormal,
  sfPopupMenuItemTextSelected, sfRadioButtonTextDisabled, sfRadioButtonTextFocused, sfRadioButtonTextHot,
  sfRadioButtonTextNormal, sfRadioButtonTextPressed, sfSmCaptionTextInactive, sfSmCaptionTextNormal,
  sfStatusPanelTextDisabled, sfStatusPanelTextNormal, sfTabTextActiveDisabled, sfTabTextActiveHot,
  sfTabTextActiveNormal, sfTabTextInactiveDisabled, sfTabTextInactiveHot, sfTabTextInactiveNormal,
  sfTextLabelDisabled, sfTextLabelFocused, sfTextLabelHot, sfTextLabelNormal, sfToolItemTextDisabled,
  sfToolItemTextHot, sfToolItemTextNormal, sfToolItemTextSelected, sfTreeItemTextDisabled, sfTreeItemTextFocused,
  sfTreeItemTextHot, sfTreeItemTextNormal, sfTreeItemTextSelected, sfWindowTextDisabled, sfWindowTextNormal
};

// What DrawText may do besides the plain text.
enum TStyleTextFlag { stfTextColor, stfBorderColor, stfBorderSize, stfShadowColor, stfShadowOffset, stfGlowSize };
using TStyleTextFlags = TSet<TStyleTextFlag, 6>;
struct TStyleTextOptions {
  TStyleTextFlags Flags;
  TColor TextColor = clNone;
  TColor BorderColor = clNone;
  Integer BorderSize = 0;
  TColor ShadowColor = clNone;
  TPoint ShadowOffset;
  Integer GlowSize = 0;
};

// ---------------------------------------------------------------------------
// The services

// The visual style in use. This base is the system's own look without
// visual themes: Available and Enabled answer false, IsSystemStyle true,
// and every element is drawn the classic way. A theme engine derives and
// answers for its elements.
class TCustomStyleServices : public TObject {
  VX_CLASS(TCustomStyleServices, TObject)
 public:
  TCustomStyleServices() = default;
  ~TCustomStyleServices() override = default;

  // Whether the system could show visual themes, and whether they are in
  // force for this application.
  virtual bool Available() const { return false; }
  virtual bool Enabled() const { return false; }
  bool ThemesAvailable() const { return Available(); }
  bool ThemesEnabled() const { return Enabled(); }
  // True for the look of the system, false for a custom style.
  virtual bool IsSystemStyle() const { return true; }
  virtual String Name() const { return "Windows"; }

  TThemedElementDetails GetElementDetails(TThemedButton Detail) const;
  TThemedElementDetails GetElementDetails(TThemedComboBox Detail) const;
  TThemedElementDetails GetElementDetails(TThemedEdit Detail) const;
  TThemedElementDetails GetElementDetails(TThemedHeader Detail) const;
  TThemedElementDetails GetElementDetails(TThemedListView Detail) const;
  TThemedElementDetails GetElementDetails(TThemedMenu Detail) const;
  TThemedElementDetails GetElementDetails(TThemedProgress Detail) const;
  TThemedElementDetails GetElementDetails(TThemedScrollBar Detail) const;
  TThemedElementDetails GetElementDetails(TThemedSpin Detail) const;
  TThemedElementDetails GetElementDetails(TThemedStatus Detail) const;
  TThemedElementDetails GetElementDetails(TThemedTab Detail) const;
  TThemedElementDetails GetElementDetails(TThemedToolBar Detail) const;
  TThemedElementDetails GetElementDetails(TThemedToolTip Detail) const;
  TThemedElementDetails GetElementDetails(TThemedTrackBar Detail) const;
  TThemedElementDetails GetElementDetails(TThemedTreeview Detail) const;
  TThemedElementDetails GetElementDetails(TThemedWindow Detail) const;
  TThemedElementDetails GetElementDetails(TThemedGrid Detail) const;
  TThemedElementDetails GetElementDetails(TThemedHint Detail) const;
  TThemedElementDetails GetElementDetails(TThemedPanel Detail) const;
  TThemedElementDetails GetElementDetails(TThemedTextLabel Detail) const;
  TThemedElementDetails GetElementDetails(TThemedCheckListBox Detail) const;

  // Draws the element into R (clipped to ClipRect when given); false when
  // nothing could be drawn (a bad DC).
  virtual bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                           const TRect* ClipRect = nullptr, Integer DPI = 0);
  // The element's kind of edge; ContentRect gets the inside when given.
  virtual bool DrawEdge(HDC DC, const TThemedElementDetails& Details, const TRect& R, TElementEdges Edges,
                        TElementEdgeFlags Flags, TRect* ContentRect = nullptr);
  // Text in the element's colour (or the options' colour) with the DrawText
  // flags of Flags; tfCalcRect measures into R.
  virtual bool DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                        TTextFormat Flags, const TStyleTextOptions& Options, Integer DPI = 0);
  // The older form with raw DrawText flags; Flags2 is unused, as there.
  bool DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect R, Cardinal Flags,
                Cardinal Flags2, Integer DPI = 0);
  virtual bool DrawIcon(HDC DC, const TThemedElementDetails& Details, const TRect& R, HIMAGELIST Images,
                        Integer Index);
  // Fills Target with what the parent of Window shows behind Bounds (the
  // window's client area when nullptr), so that a control with transparent
  // parts blends in. OnlyIfTransparent skips elements without such parts.
  virtual bool DrawParentBackground(HWND Window, HDC Target, const TThemedElementDetails* Details,
                                    bool OnlyIfTransparent, const TRect* Bounds = nullptr);
  virtual bool HasTransparentParts(const TThemedElementDetails& Details) const;
  virtual bool HasElementFixedPosition(const TThemedElementDetails&) const { return false; }

  virtual bool GetElementSize(HDC DC, const TThemedElementDetails& Details, TElementSize ElementSize,
                              TSize& Result, Integer DPI = 0);
  bool GetElementSize(HDC DC, const TThemedElementDetails& Details, const TRect& Rect, TElementSize ElementSize,
                      TSize& Result, Integer DPI = 0);
  virtual bool GetElementContentRect(HDC DC, const TThemedElementDetails& Details, const TRect& BoundingRect,
                                     TRect& ContentRect);
  virtual bool GetElementMargins(HDC DC, const TThemedElementDetails& Details, TElementMargin ElementMargin,
                                 TElementMargins& Margins, Integer DPI = 0);
  // The classic colours of the element; false for a colour the classic
  // look does not have (gradients, glow), leaving Color unchanged.
  virtual bool GetElementColor(const TThemedElementDetails& Details, TElementColor ElementColor, TColor& Color);
  virtual bool GetTextExtent(HDC DC, const TThemedElementDetails& Details, const String& Text, TTextFormat Flags,
                             TRect& ExtentRect, const TRect* BoundingRect = nullptr);

  // The style's colour for a system colour: the system's own look has no
  // colours of its own, so every colour comes back unchanged.
  virtual TColor GetSystemColor(TColor Color) const { return Color; }
  virtual TColor GetStyleColor(TStyleColor Color) const;
  virtual TColor GetStyleFontColor(TStyleFont Font) const;
  // The RGB value: a system colour through GetSystemColor and then the
  // system palette (GetSysColor); other colours unchanged.
  TColor ColorToRGB(TColor Color) const;

  // Tells the services that the system's theme changed (WM_THEMECHANGED).
  virtual void ApplyThemeChange();
  void UpdateThemes() { ApplyThemeChange(); }
  const TNotifyEvent& OnThemeChange() const { return FOnThemeChange; }
  void SetOnThemeChange(TNotifyEvent Value) { FOnThemeChange = std::move(Value); }

 protected:
  // The classic drawing of an element, shared by DrawElement and by
  // services that draw some elements themselves.
  bool DrawClassicElement(HDC DC, const TThemedElementDetails& Details, const TRect& R);

 private:
  TNotifyEvent FOnThemeChange;
};

// The class library's older name of the same services.
using TThemeServices = TCustomStyleServices;

// Services whose two answers are set when they are made: whether visual
// themes are enabled and whether a custom style (not the system's look) is
// active. Every element is still drawn the classic way, and each one drawn
// is remembered with its rectangles, so that a program without a theme
// engine (a test) can take and check the themed and custom-style paths of
// its painting code.
class TPresetStyleServices : public TCustomStyleServices {
  VX_CLASS(TPresetStyleServices, TCustomStyleServices)
 public:
  TPresetStyleServices(bool AThemesEnabled, bool ACustomStyle)
      : FThemesEnabled(AThemesEnabled), FCustomStyle(ACustomStyle) {}

  bool Available() const override { return FThemesEnabled || FCustomStyle; }
  // A custom style draws through the theme services: it counts as enabled.
  bool Enabled() const override { return FThemesEnabled || FCustomStyle; }
  bool IsSystemStyle() const override { return !FCustomStyle; }
  String Name() const override { return FCustomStyle ? "Preset" : "Windows"; }

  // One element drawn through DrawElement; Clip is empty when none was given.
  struct TDrawnElement {
    TThemedElementDetails Details;
    TRect Rect;
    TRect Clip;
    bool Clipped = false;
  };
  bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R, const TRect* ClipRect = nullptr,
                   Integer DPI = 0) override;
  const std::vector<TDrawnElement>& DrawnElements() const { return FDrawn; }
  void ClearDrawnElements() { FDrawn.clear(); }

 private:
  bool FThemesEnabled;
  bool FCustomStyle;
  std::vector<TDrawnElement> FDrawn;
};

// The services in use: the classic ones unless SetStyleServices replaced
// them. ThemeServices and StyleServices are the same object.
TCustomStyleServices* StyleServices();
TCustomStyleServices* ThemeServices();
// Installs other services and owns them (nullptr returns to the classic
// ones); the OnThemeChange handler of the old services moves along and is
// raised, so that painting code can refresh its caches.
void SetStyleServices(std::unique_ptr<TCustomStyleServices> Value);

class TWinControl;

// A style hook paints a control's frame and scroll bars under a custom style.
// With the classic services no hook is ever made; the registrations are kept
// for a style engine that can use them.
class TStyleHook : public TObject {
  VX_CLASS(TStyleHook, TObject)
 public:
  explicit TStyleHook(TWinControl* AControl = nullptr) : FControl(AControl) {}
  TWinControl* Control() const { return FControl; }

 private:
  TWinControl* FControl;
};

class TMouseTrackControlStyleHook : public TStyleHook {
  VX_CLASS(TMouseTrackControlStyleHook, TStyleHook)
 public:
  using TStyleHook::TStyleHook;
};

// The hook of controls with their own scroll bars (grids, lists).
class TScrollingStyleHook : public TMouseTrackControlStyleHook {
  VX_CLASS(TScrollingStyleHook, TMouseTrackControlStyleHook)
 public:
  using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
};

// The hook of scroll boxes and of controls that paint like one.
class TScrollBoxStyleHook : public TScrollingStyleHook {
  VX_CLASS(TScrollBoxStyleHook, TScrollingStyleHook)
 public:
  using TScrollingStyleHook::TScrollingStyleHook;
};

VX_DECLARE_EXCEPTION(EStyleEngineException, Exception)

// Which style hooks are registered for which control classes.
class TCustomStyleEngine {
 public:
  // Raises EStyleEngineException when the pair is registered already.
  static void RegisterStyleHook(TClass ControlClass, TClass StyleHookClass);
  // Removing a pair that is not registered does nothing (unloading twice).
  static void UnRegisterStyleHook(TClass ControlClass, TClass StyleHookClass);
  // The hooks registered for exactly that control class, oldest first.
  static std::vector<TClass> StyleHooks(TClass ControlClass);
};

// The styles of the application: none but the system's by default. (The
// library's own ThemesEnabled and CustomStyleActive routines ask these.)
class TStyleManager {
 public:
  static bool Enabled() { return true; }
  static TCustomStyleServices* ActiveStyle() { return StyleServices(); }
  static bool IsCustomStyleActive() { return !StyleServices()->IsSystemStyle(); }
  // Whether the system's own non-client area shows under a custom style.
  static bool SystemHooksEnabled() { return false; }
  static TCustomStyleEngine* Engine() {
    static TCustomStyleEngine E;
    return &E;
  }
};

// The DrawEdge flags of edge and flag sets.
UINT ElementEdgesToEdge(TElementEdges Edges);
UINT ElementEdgeFlagsToFlags(TElementEdgeFlags Flags);

}  // namespace vx
