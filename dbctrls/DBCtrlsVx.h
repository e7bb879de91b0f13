#pragma once
// DBCtrlsVx: the data-aware edit controls of the library. This header holds
// the field data link, the date-time edit format engine, the edit image and
// empty-data hint, the edit buttons box with the caption label, and the
// data-aware masked edit TCustomDBEditVx (value, text, editing, layout,
// painting, in-place mode, edit buttons and drop-down forms). The other
// controls of the unit (date-time, combo box, number, memo, check box,
// image, radio group, rich edit, lookup data) come in their own blocks.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/DynVarsVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/PictureEditFormsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBEditVx;

// ===========================================================================
// Field data link
// ===========================================================================

// The link of one data-aware control to one field, to several fields
// (MultiFields, names separated by ";"), or to none: without a data source
// and a field name the link is data-independent and keeps the control's
// value itself (DataIndependentValue), imitating editing and posting on it.
// The control is not owned; it names itself in field-not-found errors.
class TFieldDataLinkVx : public TDataLink {
  VX_CLASS(TFieldDataLinkVx, TDataLink)
 public:
  TFieldDataLinkVx();

  // Data-independent: starts editing unless already editing or ReadOnly.
  // Bound: asks the data set to edit when CanModify. The editing state after.
  bool Edit();
  void Modified() { FModified = true; }
  bool IsModified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  void SetText(const String& Text);
  void SetValue(const Variant& Value);
  // The control reads its value again.
  void Reset() { RecordChanged(nullptr); }

  bool Active() const;
  bool CanModify() const;
  TComponent* Control() const { return FControl; }
  void SetControl(TComponent* Value) { FControl = Value; }
  bool DataIndepended() const { return FDataIndepended; }
  bool DataSetActive() const;
  TDataSource* DataSource() const { return TDataLink::DataSource(); }
  void SetDataSource(TDataSource* Value);
  bool Editing() const { return FEditing; }
  TField* Field() const { return FFields.empty() ? nullptr : FFields.front(); }
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  Integer FieldsCount() const { return static_cast<Integer>(FFields.size()); }
  TField* Fields(Integer Index) const { return GetFieldsField(Index); }
  TField* GetFieldsField(Integer Index) const;
  bool MultiFields() const { return FMultiFields; }
  void SetMultiFields(bool Value);

  const TNotifyEvent& OnActiveChange() const { return FOnActiveChange; }
  void SetOnActiveChange(TNotifyEvent Value) { FOnActiveChange = std::move(Value); }
  const TNotifyEvent& OnDataChange() const { return FOnDataChange; }
  void SetOnDataChange(TNotifyEvent Value) { FOnDataChange = std::move(Value); }
  const TNotifyEvent& OnEditingChange() const { return FOnEditingChange; }
  void SetOnEditingChange(TNotifyEvent Value) { FOnEditingChange = std::move(Value); }
  const TNotifyEvent& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(TNotifyEvent Value) { FOnUpdateData = std::move(Value); }

  Variant DataIndependentValue;

 protected:
  virtual void UpdateField();
  virtual bool IsDataIndepended();
  void ActiveChanged() override;
  void DataEvent(TDataEvent Event, NativeInt Info) override;
  void EditingChanged() override;
  void FocusControl(TField** Field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

 private:
  void SetField(const TFieldsArrVx& List);
  void SetEditing(bool Value);
  void UpdateDataIndepended();
  void UpdateRightToLeft();
  bool HoldsField(TField* Field) const;

  TFieldsArrVx FFields;
  String FFieldName;
  TComponent* FControl = nullptr;
  TNotifyEvent FOnDataChange;
  TNotifyEvent FOnEditingChange;
  TNotifyEvent FOnUpdateData;
  TNotifyEvent FOnActiveChange;
  bool FMultiFields = false;
  bool FDataIndepended = true;
  bool FEditing = false;
  bool FModified = false;
};

// The platform's data-aware right-to-left rule: a right-to-left control
// aligns right to left unless its field keeps its own alignment (numbers,
// dates and times).
bool DBUseRightToLeftAlignment(TControl* AControl, TField* AField);

// The mark of a required value still missing: a red dotted line on the
// lowest pixel row (ClientHeight - 1) under the edit area EditRect. Shared
// by the data-aware edits and the grids' cell editors.
void PaintRequiredStateMarkVx(TCanvas* ACanvas, const TRect& EditRect, Integer ClientHeight);

// ===========================================================================
// Date-time edit format engine
// ===========================================================================
// Pure routines behind the date-time edit: an edit format (DD/MM/YYYY
// HH:NN:SS) becomes an edit mask of optional digits with the positions of
// its elements; the masked text is read back element by element, completed
// against today, merged into a value and stepped element by element. Every
// call reads the current format settings and the platform's clock.

enum TDateTimeKindVx { dtkDateVx, dtkTimeVx, dtkDateTimeVx, dtkCustomVx };
VX_ENUM_NAMES(TDateTimeKindVx, dtkDateVx, dtkTimeVx, dtkDateTimeVx, dtkCustomVx)
enum TDateOrder { doMDY, doDMY, doYMD };

// Where one element sits in the edit text (1-based); -1 when absent.
struct TElementMaskPosVx {
  Integer Pos = -1;
  Integer Length = -1;
  bool Present = false;
};

struct TDateTimeElementsMaskPosVx {
  TElementMaskPosVx Year, Month, Day, Hour, Min, Sec;
};

// A date-time taken apart; -1 marks an element not entered.
struct TDateTimeStampVx {
  Integer Year = -1, Month = -1, Day = -1, Hour = -1, Minute = -1, Second = -1;
};

void ClearElementsMask(TElementMaskPosVx& Element);
void ClearDateTimeElementsMask(TDateTimeElementsMaskPosVx& Elements);

// The width in years of the window below the current year that two-digit
// years fall into.
extern Byte CenturyOffset;

namespace DBCtrlsVx {
// Days of January to December of a common year.
inline constexpr std::array<Integer, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The text of a Variant for display: empty for an array or a value that
// does not convert.
String VarToStr(const Variant& Value);
}  // namespace DBCtrlsVx

Integer CurrentYear();
Integer ExpandYear(Integer Year);
Integer DaysPerMonth(Integer Year, Integer Month);
void CorrectDate(Integer& Year, Integer& Month, Integer& Day);
void CorrectTime(Integer& Hour, Integer& Minute, Integer& Second);
TDateOrder GetDateOrder(const String& DateFormat);
String DefDateFormat(bool FourDigitYear);
String DefTimeFormat();
bool DoEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime& Date);
bool DoEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
bool DoEncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min, Integer Sec,
                      TDateTime& DateTime);
bool DoEncodeDateTime(const TDateTimeStampVx& Stamp, TDateTime& DateTime);
// Raises the platform's encoding error for invalid parts unless all of
// year, month and day are 0 (a time alone).
TDateTime EncodeDateTimeVx(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec);
TDateTimeStampVx DateTimeToDateTimeStamp(TDateTime Value);
TDateTimeStampVx VarToDateTimeStamp(const Variant& Value);
// Raises Exception on an element of a wrong length, a repeated element or
// a run that grows too long.
String EditFormatToEditMask(const String& EditFormat, TDateTimeElementsMaskPosVx& ElementsPos);
String DateTimeEditFormatToDisplayFormat(const String& EditFormat);
String RemoveNonFormatDateTimeText(const String& EditFormat);
Integer StrToWordCheck(const String& S);
bool DateTimeStrToDate(const String& Text, const TDateTimeElementsMaskPosVx& ElementsPos, TDateTimeStampVx& Stamp);
// Merges the entered elements into Value. A day kept from the old value is
// lowered to the last day of the new month when the format has no day.
bool DateTimeStampToVarValue(TDateTimeStampVx Stamp, const TDateTimeElementsMaskPosVx& ElementsPos, Variant& Value,
                             bool CorrectParts, bool Unused);
void GetFormatElementAtPos(const String& Text, Integer& Pos, Integer& Len, bool FourDigitYear);
// Two-character years step within 00..99, four-character ones within 1..9999.
String IncrementStrDateAtPos(const String& Text, const String& Layout, bool Upward, Integer& Pos, Integer& Len);

// ===========================================================================
// Edit image and empty-data hint
// ===========================================================================

// Sent to an edit whose image changed (wParam the image): the edit makes
// its window again and so lays itself out again.
inline constexpr UINT CM_EDITIMAGECHANGEDVX = WM_USER + 101;

// An image of an image list shown at the left edge of an edit (right edge
// right to left). The list is not owned.
class TEditImageVx : public TPersistent {
  VX_CLASS(TEditImageVx, TPersistent)
 public:
  explicit TEditImageVx(TWinControl* EditControl);
  void Assign(TPersistent* Source) override;

  TWinControl* EditControl() const { return FEditControl; }
  TImageIndex ImageIndex() const { return FImageIndex; }
  void SetImageIndex(TImageIndex Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool UseImageHeight() const { return FUseImageHeight; }
  void SetUseImageHeight(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  // Visible with a list and an image index.
  bool Showing() const { return FVisible && FImages && FImageIndex >= 0; }
  // The width the image area takes: the image with a 4-pixel gap, 0 when
  // hidden or without a list.
  Integer DrawWidth() const;

 protected:
  TPersistent* GetOwner() override { return FEditControl; }

 private:
  void Changed();
  TWinControl* FEditControl;
  TImageIndex FImageIndex = -1;
  TCustomImageList* FImages = nullptr;
  bool FUseImageHeight = true;
  bool FVisible = false;
  Integer FWidth = 0;
};

// A text (or a coloured band) painted inside a control while the control
// is empty: the settings and the painting contract. The font is owned.
class TCustomControlEmptyDataInfoVx : public TPersistent {
  VX_CLASS(TCustomControlEmptyDataInfoVx, TPersistent)
 public:
  explicit TCustomControlEmptyDataInfoVx(TWinControl* AControl);
  ~TCustomControlEmptyDataInfoVx() override;
  void Assign(TPersistent* Source) override;

  TAlignment Alignment() { return GetAlignment(); }
  void SetAlignment(TAlignment Value);
  bool AlignmentIsStored() const { return FAlignmentIsStored; }
  void SetAlignmentIsStored(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  TWinControl* Control() const { return FControl; }

  // The font follows the control's size, name and character set while
  // ParentFont holds (colour and style stay the hint's own).
  void RefreshDefaultFont();
  // A text or a colour is set and the control is empty.
  bool Showing();
  bool IsFontStored() const { return !FParentFont; }
  TFont* DefaultFont() { return GetControlFont(); }

  virtual TAlignment GetControlAlignment() { return taLeftJustify; }
  virtual TFont* GetControlFont() { return nullptr; }
  virtual TColor GetControlColor() { return clWindow; }
  virtual bool ControlIsEmpty() { return false; }
  virtual TColor GetPaintColor();
  virtual void PaintEmptyDataInfo() {}

 protected:
  TPersistent* GetOwner() override { return FControl; }
  TAlignment GetAlignment();
  void FontChanged(TObject* Sender);
  void InvalidateControl();

  TWinControl* FControl;

 private:
  TAlignment FAlignment = taLeftJustify;
  bool FAlignmentIsStored = false;
  TColor FColor = clDefault;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  String FText;
  bool FRefreshing = false;
};

// The empty-data hint of the data-aware edits.
class TControlEmptyDataInfoVx : public TCustomControlEmptyDataInfoVx {
  VX_CLASS(TControlEmptyDataInfoVx, TCustomControlEmptyDataInfoVx)
 public:
  explicit TControlEmptyDataInfoVx(TWinControl* AControl);
  TAlignment GetControlAlignment() override;
  TFont* GetControlFont() override;
  bool ControlIsEmpty() override;
  void PaintEmptyDataInfo() override;
  virtual TCustomDBEditVx* GetControl();
};

// ===========================================================================
// Edit buttons box and caption label
// ===========================================================================

// One line of a buttons box: the button control, the one-pixel divider
// after it and the edit button it shows.
struct TEditButtonControlLineRec {
  TShape* ButtonLine = nullptr;
  TEditButtonControlVx* EditButtonControl = nullptr;
  TEditButtonVx* EditButton = nullptr;
};
using TEditButtonControlList = std::vector<TEditButtonControlLineRec>;

using TCreateEditButtonControlEvent = std::function<void(TEditButtonControlVx*& EditButtonControl)>;

inline constexpr const char* SCreateEditButtonControlMissingVx =
    "TEditButtonsBoxVx: OnCreateEditButtonControl is not assigned";

// Makes a line's control show its button: visibility, state, style, look
// and width; MinHeight is lowered to the height a visible button takes.
void ResetEditButtonControl(TEditButtonControlLineRec& Line, Integer Index, bool Flat, Integer MaxHeight,
                            Integer& MinHeight);

// The child window at the right edge of an edit (or of a grid's editor)
// that holds one button control per edit button, each followed by a
// divider. It owns the controls and dividers, not the edit buttons.
class TEditButtonsBoxVx : public TWinControl {
  VX_CLASS(TEditButtonsBoxVx, TWinControl)
 public:
  explicit TEditButtonsBoxVx(TComponent* AOwner);
  ~TEditButtonsBoxVx() override;

  void BeginLayout();
  void EndLayout();
  void UpdateEditButtonControlList();
  void UpdateEditButtonControlsState();

  bool BorderActive() const { return FBorderActive; }
  void SetBorderActive(bool Value);
  TEditButtonControlList& BtnCtlList() { return FBtnCtlList; }
  Integer ButtonHeight() const { return FButtonHeight; }
  Integer ButtonsWidth() const { return FButtonsWidth; }
  Integer ButtonsCount() const { return GetButtonsCount(); }
  Integer GetButtonsCount() const { return static_cast<Integer>(FBtnCtlList.size()); }
  // Growing asks OnCreateEditButtonControl for each new control.
  void SetButtonsCount(Integer Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value) { FFlat = Value; }
  Integer MaxButtonHeight() const { return FMaxButtonHeight; }
  void SetMaxButtonHeight(Integer Value) { FMaxButtonHeight = Value; }

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
  const TButtonDownEventVx& OnDown() const { return FOnDown; }
  void SetOnDown(TButtonDownEventVx Value) { FOnDown = std::move(Value); }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
  const TCreateEditButtonControlEvent& OnCreateEditButtonControl() const { return FOnCreateEditButtonControl; }
  void SetOnCreateEditButtonControl(TCreateEditButtonControlEvent Value) {
    FOnCreateEditButtonControl = std::move(Value);
  }

 protected:
  void LayoutChanged();

 private:
  Integer FLayoutCount = 0;
  TEditButtonControlList FBtnCtlList;
  TButtonDownEventVx FOnDown;
  TNotifyEvent FOnClick;
  TMouseMoveEvent FOnMouseMove;
  TMouseEvent FOnMouseUp;
  bool FFlat = false;
  Integer FButtonsWidth = 0;
  Integer FButtonHeight = 0;
  Integer FMaxButtonHeight = 0;
  bool FBorderActive = false;
  TCreateEditButtonControlEvent FOnCreateEditButtonControl;
};

// What a control that carries a caption label answers its label.
class IControlLabelOwnerVx : public virtual IInterface {
  VX_INTERFACE(IControlLabelOwnerVx, "{5EE8C2C7-BD36-4131-9617-FF023104A331}")
 public:
  virtual String GetControlLabelCaption() = 0;
  virtual Integer GetControlTextBaseLine() = 0;
  virtual void AdjustLabelBounds() = 0;
  virtual void LabelSpacingChanged() = 0;
};

enum TSpacingBoundVx { sbNearBoundVx, sbFarBoundVx };
VX_ENUM_NAMES(TSpacingBoundVx, sbNearBoundVx, sbFarBoundVx)
enum TLabelPositionVx {
  lpAboveLeftVx, lpAboveCenterVx, lpAboveRightVx, lpBelowLeftVx, lpBelowCenterVx, lpBelowRightVx, lpLeftTopVx,
  lpLeftTextBaselineVx, lpLeftCenterVx, lpLeftBottomVx, lpRightTopVx, lpRightTextBaselineVx, lpRightCenterVx,
  lpRightBottomVx
};
VX_ENUM_NAMES(TLabelPositionVx, lpAboveLeftVx, lpAboveCenterVx, lpAboveRightVx, lpBelowLeftVx, lpBelowCenterVx,
              lpBelowRightVx, lpLeftTopVx, lpLeftTextBaselineVx, lpLeftCenterVx, lpLeftBottomVx, lpRightTopVx,
              lpRightTextBaselineVx, lpRightCenterVx, lpRightBottomVx)

// The caption label a control carries with it: a sub-component of the
// control living on the control's parent, captioned by the control unless
// a caption is set, shown only on request (its own Visible).
class TControlLabelVx : public TCustomLabel {
  VX_CLASS(TControlLabelVx, TCustomLabel)
 public:
  explicit TControlLabelVx(TComponent* AOwner);

  virtual void UpdateVisibility();
  virtual void UpdateCaption();

  String Caption() { return GetCaption(); }
  String GetCaption() { return GetText(); }
  void SetCaption(const String& Value);
  bool CaptionStored() const { return FCaptionStored; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  Integer Width() const { return TCustomLabel::Width(); }
  void SetWidth(Integer Value);
  Integer Height() const { return TCustomLabel::Height(); }
  void SetHeight(Integer Value);
  void UpdateParent();

 protected:
  void AdjustBounds() override;
  void Loaded() override;

 private:
  bool FCaptionStored = false;
  bool FVisible = false;
};

// Where a caption label sits around its control: one of 14 positions, a
// spacing to the near or far bound and an offset along the side.
class TControlLabelLocationVx : public TPersistent {
  VX_CLASS(TControlLabelLocationVx, TPersistent)
 public:
  explicit TControlLabelLocationVx(TControl* AEditControl);
  void Assign(TPersistent* Source) override;

  // The label's top-left for a label of that size.
  void CalcLabelPosForControl(Integer LabelWidth, Integer LabelHeight, TPoint& LabelPos);

  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);
  Integer Offset() const { return FOffset; }
  void SetOffset(Integer Value);
  TLabelPositionVx Position() const { return FPosition; }
  void SetPosition(TLabelPositionVx Value);
  TSpacingBoundVx LabelSpacingBound() const { return FLabelSpacingBound; }
  void SetLabelSpacingBound(TSpacingBoundVx Value);
  TControl* EditControl() const { return FEditControl; }

 protected:
  TPersistent* GetOwner() override { return FEditControl; }

 private:
  void Changed();
  Integer FSpacing = 3;
  Integer FOffset = 0;
  TLabelPositionVx FPosition = lpAboveLeftVx;
  TControl* FEditControl;
  TSpacingBoundVx FLabelSpacingBound = sbNearBoundVx;
};

// ===========================================================================
// In-place editor contract
// ===========================================================================

// What a grid that hosts an edit in one of its cells answers the edit.
class IInplaceEditHolderVx : public virtual IInterface {
  VX_INTERFACE(IInplaceEditHolderVx, "{4BE708F1-4EA2-4AC7-BA64-89D7D2B83E09}")
 public:
  virtual bool InplaceEditCanModify(TWinControl* Control) = 0;
  // The screen position and message time of the holder's last mouse down.
  virtual void GetMouseDownInfo(TPoint& Pos, Integer& Time) = 0;
  // Sees every message of the hosted edit first; a non-zero result handles it.
  virtual void InplaceEditWndProc(TWinControl* Control, TMessage& Message) = 0;
  virtual void InplaceEditKeyDown(TWinControl* Control, Word& Key, TShiftState Shift) = 0;
  virtual void InplaceEditKeyPress(TWinControl* Control, Char& Key) = 0;
  virtual void InplaceEditKeyUp(TWinControl* Control, Word& Key, TShiftState Shift) = 0;
  virtual void InternalSetFocusedControl(TWinControl* Control) = 0;
};

// What an edit that a grid can host answers the grid.
class IInplaceEditVx : public virtual IInterface {
  VX_INTERFACE(IInplaceEditVx, "{81F0C558-B001-4477-BAA6-2DC373FCDF88}")
 public:
  virtual TFont* GetFont() = 0;
  virtual void SetInplaceEditHolder(TWinControl* AInplaceEditHolder) = 0;
  virtual void SetBorderStyle(TBorderStyle Value) = 0;
  virtual void SetFont(TFont* Value) = 0;
  virtual void SetColor(TColor Value) = 0;
  virtual void SetOnKeyPress(TKeyPressEvent Value) = 0;
  virtual void SetOnExit(TNotifyEvent Value) = 0;
};

inline constexpr const char* SInplaceEditHolderNoInterfaceVx =
    "InplaceEditHolder have to support IInplaceEditHolderVx interface";

// Draw the flat border also when visual themes are active.
extern bool OldStyleFlatBorder;

// The hint window of an edit's tooltips: measures and paints in the font
// handed over as the hint data (the edit's font).
class TToolTipsWindow : public THintWindow {
  VX_CLASS(TToolTipsWindow, THintWindow)
 public:
  explicit TToolTipsWindow(TComponent* AOwner) : THintWindow(AOwner) {}
  TRect CalcHintRect(Integer MaxWidth, const String& AHint, void* AData) override;
  void ActivateHintData(TRect Rect, const String& AHint, void* AData) override;
};

// ===========================================================================
// Data-aware edit
// ===========================================================================

enum TDBEditVxValue { evAlignmentVx, evEditMaskVx };
VX_ENUM_NAMES(TDBEditVxValue, evAlignmentVx, evEditMaskVx)
using TDBEditVxValues = TSet<TDBEditVxValue, 2>;

using TUpdateDataEventVx = std::function<void(TObject* Sender, bool& Handled)>;
using TGetFieldDataEventVx = std::function<void(TObject* Sender, Variant& Value, bool& Handled)>;
using TGetImageIndexEventVx = std::function<void(TObject* Sender, Integer& ImageIndex)>;
using TOnCheckDrawRequiredStateEventVx = std::function<void(TObject* Sender, bool& DrawState)>;

// The default action of the edits' buttons (a press or a click).
using TDBEditVxEditButtonDefaultActionProc = std::function<void(
    TCustomDBEditVx* EditControl, TEditButtonVx* Button, TEditButtonControlVx* ButtonControl, bool IsMouseDown,
    bool& Handled)>;

// Replaceable behaviour of the unit, set by its start-up (an ellipsis or
// glyph button's default click opens the memo editor, ShowMemoEditDialogVxProg).
extern TDBEditVxEditButtonDefaultActionProc DBEditVxEditButtonDefaultActionProc;
// The drop-down form of a drop-down style button without a form of its own.
extern TClass DefaultDBEditVxDropDownFormClass;

void DefaultDBEditVxEditButtonDefaultAction(TCustomDBEditVx* EditControl, TEditButtonVx* Button,
                                            TEditButtonControlVx* ButtonControl, bool IsMouseDown, bool& Handled);
// Opens the drop-down form a button names; Handled when it opened (or
// when the press is the one that closed it).
void CheckEditButtonDownForDropDownForm(TWinControl* Control, TFieldDataLinkVx* DataLink, TField* Field,
                                        const Variant& Value, TEditButtonVx* Button,
                                        TEditButtonControlVx* ButtonControl,
                                        const TEditControlShowDropDownFormEventVx& OnOpen,
                                        const TDropDownFormCallbackProcVx& CloseCallback, bool& Handled);
// The standard end of such a form: values back, form hidden, sizes kept,
// the close event (with the opening button and the form shown), the
// just-closed message. Failures go to the application's handler.
void DefaultDropDownFormCallbackProc(TWinControl* Control, TFieldDataLinkVx* DataLink, TCustomForm* DropDownForm,
                                     bool Accept, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams,
                                     const TSetVarValueProcVx& SetValueProc,
                                     const TEditControlCloseDropDownFormEventVx& CloseEvent);

// The data-aware masked edit: shows and edits one field of a data set (or
// its own value when bound to nothing), with edit buttons, an edit image,
// an empty-data hint, a most-recently-used list and a caption label; it can
// also be hosted by a grid as its in-place editor. Owns its data link,
// buttons, image, lists, hint settings, buttons box and label; the data
// source, image lists and menus it is handed are not owned.
class TCustomDBEditVx : public TCustomMaskEdit,
                        public IControlLabelOwnerVx,
                        public IComboEditVx,
                        public IInplaceEditVx {
  VX_CLASS(TCustomDBEditVx, TCustomMaskEdit)
 public:
  explicit TCustomDBEditVx(TComponent* AOwner);
  ~TCustomDBEditVx() override;

  // --- value, text and editing
  TField* Field() const { return FDataLink->Field(); }
  String Text() { return GetText(); }
  void SetText(const String& Value);
  Variant Value() { return GetVariantValue(); }
  void SetValue(const Variant& Value) { SetVariantValue(Value); }
  virtual Variant GetVariantValue();
  virtual void SetVariantValue(const Variant& Value);
  virtual bool IsEmpty();
  // Writes the text to the field (or to the control's own value).
  virtual void UpdateData();
  void Undo();
  void Deselect();
  void Reset() override;
  void Clear();
  String GetCompleteKeyPress() const { return FCompleteKeyPress; }
  String DisplayTextForPaintCopy() { return GetDisplayTextForPaintCopy(); }
  TFieldDataLinkVx* DataLink() const { return FDataLink.get(); }
  bool DataIndepended() { return IsDataIndepended(); }

  TAlignment Alignment();
  void SetAlignment(TAlignment Value);
  const String& EditMask() const { return TCustomMaskEdit::EditMask(); }
  void SetEditMask(const String& Value);
  bool IsEditMaskStored() const { return FAssignedValues.Contains(evEditMaskVx); }
  bool IsAlignmentStored() const { return FAssignedValues.Contains(evAlignmentVx); }
  bool IsTextStored();
  TDBEditVxValues AssignedValues() const { return FAssignedValues; }
  bool AlwaysShowBorder() const { return FAlwaysShowBorder; }
  void SetAlwaysShowBorder(bool Value);
  String DataField() { return GetDataField(); }
  virtual void SetDataField(const String& Value);
  TDataSource* DataSource() { return GetDataSource(); }
  virtual void SetDataSource(TDataSource* Value);
  void SetParent(TWinControl* AParent) override;
  void SetName(const String& Value) override;
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value);
  TEditButtonsVx* EditButtons() const { return FEditButtons.get(); }
  void SetEditButtons(TEditButtonsVx* Value);
  TControlEmptyDataInfoVx* EmptyDataInfo() const { return FEmptyDataInfo.get(); }
  void SetEmptyDataInfo(TControlEmptyDataInfoVx* Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool HighlightRequired() const { return FHighlightRequired; }
  void SetHighlightRequired(bool Value);
  TCustomImageList* Images() const { return FEditImage->Images(); }
  void SetImages(TCustomImageList* Value);
  TMRUListVx* MRUList() const { return FMRUList.get(); }
  void SetMRUList(TMRUListVx* Value);
  Char PasswordChar() const { return TCustomMaskEdit::PasswordChar(); }
  void SetPasswordChar(Char Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool Tooltips() const { return FTooltips; }
  void SetTooltips(bool Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  TControlLabelVx* ControlLabel() const { return FControlLabel; }
  TControlLabelLocationVx* ControlLabelLocation() const { return FControlLabelLocation.get(); }
  void SetControlLabelParams(TControlLabelLocationVx* Value);
  // In in-place mode: whether the window exists and is shown.
  bool Visible();
  void SetVisible(bool Value);

  const TUpdateDataEventVx& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(TUpdateDataEventVx Value);
  const TGetFieldDataEventVx& OnGetFieldData() const { return FOnGetFieldData; }
  void SetOnGetFieldData(TGetFieldDataEventVx Value) { FOnGetFieldData = std::move(Value); }
  const TGetImageIndexEventVx& OnGetImageIndex() const { return FOnGetImageIndex; }
  void SetOnGetImageIndex(TGetImageIndexEventVx Value);
  const TOnCheckDrawRequiredStateEventVx& OnCheckDrawRequiredState() const { return FOnCheckDrawRequiredState; }
  void SetOnCheckDrawRequiredState(TOnCheckDrawRequiredStateEventVx Value) {
    FOnCheckDrawRequiredState = std::move(Value);
  }
  const TEditControlShowDropDownFormEventVx& OnOpenDropDownForm() const { return FOnOpenDropDownForm; }
  void SetOnOpenDropDownForm(TEditControlShowDropDownFormEventVx Value) { FOnOpenDropDownForm = std::move(Value); }
  const TEditControlCloseDropDownFormEventVx& OnCloseDropDownForm() const { return FOnCloseDropDownForm; }
  void SetOnCloseDropDownForm(TEditControlCloseDropDownFormEventVx Value) {
    FOnCloseDropDownForm = std::move(Value);
  }

  bool UpdateAction(TBasicAction* Action) override;
  bool ExecuteAction(TBasicAction* Action) override;

  // --- layout, painting and in-place mode
  void Hide();
  void Move(const TRect& Loc);
  void UpdateLoc(const TRect& Loc);
  void SetFocus() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void SetAutoSize(bool Value) override;
  bool UseRightToLeftAlignment() const override;
  TControlCanvas* GetCanvas();
  TEditButtonsBoxVx* ButtonsBox() const { return FButtonsBox; }
  Integer ImageWidth() const { return FImageWidth; }
  bool BorderActive() const { return FBorderActive; }
  bool InplaceMode() const { return FInplaceMode; }
  TWinControl* InplaceEditHolder() const { return FInplaceEditHolder; }
  TRect ButtonRect();
  TRect EditRect();
  TRect ImageRect();
  TPoint GetTextMargins();
  // Whether the text needs more room than the edit rectangle (its size
  // measured in the edit's font comes back).
  bool CheckHintTextRect(Integer& TextWidth, Integer& TextHeight);
  void UpdateDrawBorder();
  void DrawBorder(HDC DC, bool Active);

  // IInplaceEditVx
  TFont* GetFont() override { return Font(); }
  void SetInplaceEditHolder(TWinControl* AInplaceEditHolder) override;
  void SetBorderStyle(TBorderStyle Value) override { TCustomMaskEdit::SetBorderStyle(Value); }
  void SetFont(TFont* Value) override { TCustomMaskEdit::SetFont(Value); }
  void SetColor(TColor Value) override { TCustomMaskEdit::SetColor(Value); }
  void SetOnKeyPress(TKeyPressEvent Value) override { TCustomMaskEdit::SetOnKeyPress(std::move(Value)); }
  void SetOnExit(TNotifyEvent Value) override { TCustomMaskEdit::SetOnExit(std::move(Value)); }

  // IControlLabelOwnerVx
  String GetControlLabelCaption() override;
  Integer GetControlTextBaseLine() override;
  void AdjustLabelBounds() override;
  void LabelSpacingChanged() override;

  // IComboEditVx
  void CloseUp(bool Accept) override;

  // --- edit buttons and drop-down forms
  TEditButtonVx* EditButton() const { return FEditButton.get(); }
  void SetEditButton(TEditButtonVx* Value);
  TEditImageVx* EditImage() const { return FEditImage.get(); }
  void SetEditImage(TEditImageVx* Value);
  const TButtonClickEventVx& OnButtonClick() const { return FOnButtonClick; }
  void SetOnButtonClick(TButtonClickEventVx Value) { FOnButtonClick = std::move(Value); }
  const TButtonDownEventVx& OnButtonDown() const { return FOnButtonDown; }
  void SetOnButtonDown(TButtonDownEventVx Value) { FOnButtonDown = std::move(Value); }
  TEditButtonControlVx* GetEditButtonControlByEditButton(TEditButtonVx* Button);
  TEditButtonVx* GetFirstDefaultActionEditButton();
  TEditButtonVx* GetEditButtonByShortCut(TShortCut ShortCut);
  void UpdateEditButtonControlList();
  void UpdateEditButtonControlsState();
  bool DroppedDown() const { return FDroppedDown; }
  TEditButtonVx* DroppedDownButton() const { return FDroppedDownButton; }
  virtual void EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  virtual void EditButtonClick(TObject* Sender);
  virtual void EditButtonDownDefaultAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                           bool TopButton, bool& AutoRepeat, bool& Handled);
  virtual void EditButtonClickDefaultAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                            bool& Handled);
  virtual void BeforeShowDefaulEditDropDownForm(TWinControl* Control, TEditButtonVx* Button, TCustomForm*& Form,
                                                TDynVarsVx* DynParams);
  virtual void GetDefaultDropDownForm(TCustomForm*& DropDownForm, bool& FreeFormOnClose);
  void DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams);
  void DropDownFormCloseProc(TControl* Control, TEditButtonVx* Button, bool Accept, TCustomForm* Form,
                             TDynVarsVx* DynParams);
  virtual Variant GetVarValue();
  virtual void SetVarValue(const Variant& Value);

  // --- recent values: the list's drop-down, close-up, generated items and
  // the user's change of the text go through these.
  void MRUListDropDown(TObject* Sender);
  void MRUListCloseUp(TObject* Sender, bool Accept);
  virtual void MRUListFillAutogenItems(TMRUListVx* Sender, TStrings* AutogenItems);
  virtual void UserChange();
  // The list window, made on first use.
  TWinControl* GetMRUListControl();

 protected:
  friend class TControlEmptyDataInfoVx;

  // Makes the data link, the edit buttons and the edit image again through
  // their factories: a constructor runs only its own class's overrides, so
  // a derived edit whose factories differ calls this from its constructor.
  void RecreateFactoryParts();

  // Factories and virtual steps.
  virtual bool ButtonEnabled();
  virtual TFieldDataLinkVx* CreateDataLink();
  virtual TEditButtonVx* CreateEditButton();
  virtual TEditButtonsVx* CreateEditButtons();
  virtual TEditImageVx* CreateEditImage();
  virtual TWinControl* CreateMRUListControl();
  virtual bool IsDataIndepended();
  virtual TAlignment DefaultAlignment();
  virtual String DefaultEditMask();
  virtual Integer DefaultImageIndex() { return -1; }
  virtual bool EditButtonDefaultAction(TEditButtonVx* EditButton);
  virtual String FixClipboardText(const String& S);
  virtual String GetDataField();
  virtual TDataSource* GetDataSource();
  virtual String GetDisplayTextForPaintCopy();
  virtual TColor GetFillColor();
  virtual TColor GetFontColor();
  virtual bool IsValidChar(Char InputChar);
  virtual void ActiveChanged();
  virtual void AdjustHeight();
  virtual void CalcEditRect(TRect& ARect);
  virtual void CreateEditButtonControl(TEditButtonControlVx*& EditButtonControl);
  virtual void DataChanged();
  virtual void DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl, bool& Handled);
  virtual void EditButtonMouseMove(TObject*, TShiftState, Integer, Integer) {}
  virtual void EditButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void EditingChanged();
  // Accept: AText begins with the edit's text (by the list's case
  // sensitivity), then the list's OnFilterItem decides.
  virtual void FilterMRUItem(const String& AText, bool& Accept);
  virtual void InternalSetText(const String& AText);
  // The edit's own InternalSetText, once: a change notification that comes
  // back while Setting is raised sets nothing again.
  void InternalSetTextOnce(bool& Setting, const String& AText);
  virtual void InternalSetValue(const Variant& AValue);
  virtual void InternalUpdatePostData();
  virtual void PaintRequiredState(TCanvas* ACanvas);
  virtual void ResetMaxLength();
  virtual void SetEditButtonClosedUp();
  virtual void SetEditButtonDroppedDown(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl);
  virtual void SetFocused(bool Value);
  virtual void UpdateControlReadOnly();
  void UpdateHeight() override;
  virtual void UpdateHintProcessing();
  virtual void UpdateImageIndex();

  void SetControlEditMask(const String& Value) { TCustomMaskEdit::SetEditMask(Value); }
  void SetControlReadOnly(bool Value);
  void SetEditRect();
  void CheckCursor();
  void CheckEditButtonsRemoveNotification(TComponent* AComponent);
  void EditButtonChanged(TObject* Sender);
  void EditButtonImagesRefComponentNotifyEvent(TObject* Sender, TComponent* RefComponent);
  bool PostDataEvent();

  // Overrides of the platform.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void PaintWindow(HDC DC) override;
  bool EditCanModify() override;
  void DefaultHandler(TMessage& Message) override;
  // For a control that takes no mouse text editing (a list-only combo
  // box): the mouse message is dropped, but a right-button release still
  // asks for the context menu at its point.
  void DropMouseMessageKeepingContextMenu(const TMessage& Message);
  void Change() override;
  void ChangeScale(Integer M, Integer D) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;

  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMSysColorChange(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMHintShow(TMessage& Message) override;
  void CMParentShowHintChanged(TMessage& Message) override;
  void CMCancelMode(TMessage& Message) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMBiDiModeChanged(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void WMLButtonDown(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;

  TAlignment FAlignment = taLeftJustify;
  bool FBorderActive = false;
  Integer FButtonHeight = 0;
  TEditButtonsBoxVx* FButtonsBox = nullptr;
  std::unique_ptr<TFieldDataLinkVx> FDataLink;
  bool FDataPosting = false;
  Integer FDownButton = 0;
  bool FDroppedDown = false;
  TEditButtonVx* FDroppedDownButton = nullptr;
  TEditButtonControlVx* FDroppedDownButtonControl = nullptr;
  bool FFocused = false;
  Integer FImageWidth = 0;
  TWinControl* FInplaceEditHolder = nullptr;
  bool FInplaceMode = false;
  TDataSource* FInternalDataSourceRef = nullptr;
  bool FInternalTextSetting = false;
  IInplaceEditHolderVx* FIntfInplaceEditHolder = nullptr;
  bool FMouseAboveControl = false;
  bool FNoClickCloseUp = false;
  bool FPressed = false;
  TRect FPressedRect;
  bool FUserTextChanged = false;
  bool FKeepMRUList = false;

 private:
  // The parts made by the factories, with the edit's handlers on them.
  void MakeFactoryParts();
  void DataChange(TObject* Sender);
  void EditingChange(TObject* Sender);
  void InternalUpdateData(TObject* Sender);
  void ActiveChange(TObject* Sender);
  void WMPaste(TMessage& Message);
  // Keys and the wheel for the open recent-values list; true when taken.
  bool MRUListWndProc(TMessage& Message);
  void InternalMove(const TRect& Loc, bool Redraw);
  void PressButtonByShortCut(TEditButtonVx* Button);
  Integer LineOfButtonControl(TObject* Sender) const;
  void ReleaseButtonControls();
  void ChangeAndPost(const std::function<void()>& Change, bool PostWhenFocused);
  void ReadEditMask(TReader* Reader);
  void WriteEditMask(TWriter* Writer);

  bool FAlwaysShowBorder = false;
  TDBEditVxValues FAssignedValues;
  std::unique_ptr<TControlCanvas> FCanvas;
  String FCompleteKeyPress;
  TControlLabelVx* FControlLabel = nullptr;
  std::unique_ptr<TControlLabelLocationVx> FControlLabelLocation;
  std::unique_ptr<TDynVarsVx> FDynProps;
  std::unique_ptr<TEditButtonVx> FEditButton;
  std::unique_ptr<TEditButtonsVx> FEditButtons;
  std::unique_ptr<TEditImageVx> FEditImage;
  std::unique_ptr<TControlEmptyDataInfoVx> FEmptyDataInfo;
  bool FFlat = false;
  bool FHighlightRequired = false;
  std::unique_ptr<TMRUListVx> FMRUList;
  TWinControl* FMRUListControl = nullptr;
  bool FReadOnly = false;
  bool FShowHint = false;
  bool FTooltips = false;
  bool FWantReturns = false;
  bool FWantTabs = false;
  bool FWordWrap = false;
  TButtonClickEventVx FOnButtonClick;
  TButtonDownEventVx FOnButtonDown;
  TOnCheckDrawRequiredStateEventVx FOnCheckDrawRequiredState;
  TEditControlCloseDropDownFormEventVx FOnCloseDropDownForm;
  TGetFieldDataEventVx FOnGetFieldData;
  TGetImageIndexEventVx FOnGetImageIndex;
  TEditControlShowDropDownFormEventVx FOnOpenDropDownForm;
  TUpdateDataEventVx FOnUpdateData;
  bool FMaskLoadTextKept = false;
  String FToolTipText;
};

// The data-aware edit as forms use it, with its properties published.
class TDBEditVx : public TCustomDBEditVx {
  VX_CLASS(TDBEditVx, TCustomDBEditVx)
 public:
  explicit TDBEditVx(TComponent* AOwner) : TCustomDBEditVx(AOwner) {}
};

// ===========================================================================
// Recent values: a field's distinct values
// ===========================================================================

// Fills Items with the distinct values of Field for an edit's recent-values
// list that takes the data set's field values. Empty by default: the data
// set features unit installs it at its start-up; without it a list gets no
// automatic values.
using TFillFieldUniqueValuesProcVx = std::function<void(TField* Field, TStrings* Items)>;
// Made on first use and never destroyed, so the start-up order of the units
// does not matter.
TFillFieldUniqueValuesProcVx& DBEditVxFillFieldUniqueValuesProc();

// ===========================================================================
// Check box
// ===========================================================================

// Shared steps of the single-field controls below. RunUpdateDataEventVx
// runs OnUpdateData with Posting raised and says whether it handled the
// update. SetControlDataSourceVx binds Link to Value unless its source is
// fixed while Control loads or goes, and asks Value to tell Control when it
// goes. BeginControlValueChangeVx starts a code change of the value: a
// bound link's data set goes into edit state; false for a link that has a
// field name but no data source, whose control changes only itself.
bool RunUpdateDataEventVx(TObject* Sender, const TUpdateDataEventVx& Event, bool& Posting);
void SetControlDataSourceVx(TComponent* Control, TFieldDataLinkVx* Link, TDataSource* Value);
bool BeginControlValueChangeVx(TFieldDataLinkVx* Link);
// Stepping edits (number, date-time): a wheel turn without shift keys, or
// a press on an up-down edit button, steps when CanStep allows it. False
// when the wheel or the button is not theirs.
// The press on a drop-down button that closed an edit's popup must not
// open it again: the popup's close callback notes a left button held over
// the button's screen rectangle, and the next drop-down request is then
// swallowed.
struct TPopupPressGuardVx {
  bool IgnoreNextDropDown = false;
  TRect IgnoreMouseScreenRect;
  void RememberButton(TControl* ButtonControl);
  void NoteClose();
  // True (and the mark cleared) when this request is to be swallowed.
  bool SwallowDropDown(bool PopupShowing);
  // A drop-down button's press: swallowed as above, or the button held
  // down, the edit's own step, the button remembered, the popup opened and
  // the button marked dropped down while it shows.
  void DropDownPress(TEditButtonControlVx* ButtonControl, const std::function<bool()>& PopupShowing,
                     const std::function<void()>& EditStep, const std::function<void()>& Open,
                     const std::function<void()>& MarkDroppedDown, bool& Handled);
};
// Closing an edit's popup: a window holding the capture gets WM_CANCELMODE
// and the edit takes the focus back from the popup or its direct children.
void TakeFocusBackFromPopupVx(TWinControl* Edit, TWinControl* Popup);
// The recent-values popup of an edit or a grid's editor. Show: fills L with
// the items of List that match Text and shows it under Anchor (Width wide
// when first opened, the shown size kept while open); false when the list
// is to close instead (nothing matches while it is open, or a key waits).
bool ShowMRUListPopupVx(TPopupListboxFormVx* L, TMRUListVx* List, const String& Text, const TRect& Anchor,
                        TColor Color, TFont* Font, Integer Width, TWinControl* MasterFocus);
// Hide: hides the popup, keeps a size the user gave it and gives the focus
// back to FocusBack; the popup whose chosen item the caller may take, or
// nil when it was not a popup list.
TPopupListboxFormVx* HideMRUListPopupVx(TMRUListVx* List, TWinControl* Popup, TWinControl* FocusBack);
bool StepOnWheelVx(TShiftState Shift, const std::function<bool()>& CanStep, const std::function<void()>& Step);
bool StepOnUpDownButtonVx(TEditButtonVx* EditButton, const std::function<bool()>& CanStep,
                          const std::function<void()>& Step, bool& Handled);

// The data-aware check box: one field shown as unchecked, checked or grayed.
// A Boolean field maps directly while ValueChecked and ValueUnchecked are
// the default texts; any other field matches its text against the two
// ";"-separated lists (without case). Unbound it keeps its own value.
class TCustomDBCheckBoxVx : public TCustomCheckBox {
  VX_CLASS(TCustomDBCheckBoxVx, TCustomCheckBox)
 public:
  explicit TCustomDBCheckBoxVx(TComponent* AOwner);
  ~TCustomDBCheckBoxVx() override;

  TCheckBoxState State() const { return TCustomCheckBox::State(); }
  // Code changes post at once; a control with a field name but no data
  // source changes only itself.
  void SetState(TCheckBoxState Value);
  bool Checked() { return GetChecked(); }
  void SetChecked(bool Value) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);
  bool AlwaysShowBorder() const { return FAlwaysShowBorder; }
  void SetAlwaysShowBorder(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  const String& ValueChecked() const { return FValueCheck; }
  void SetValueChecked(const String& Value);
  const String& ValueUnchecked() const { return FValueUncheck; }
  void SetValueUnchecked(const String& Value);
  String DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }
  TField* Field() const { return FDataLink->Field(); }
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }
  bool Modified() const { return FModified; }
  TFieldDataLinkVx* DataLink() const { return FDataLink.get(); }
  const TUpdateDataEventVx& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(TUpdateDataEventVx Value) { FOnUpdateData = std::move(Value); }

  // The state the data means.
  TCheckBoxState GetFieldState();
  static bool ValueMatch(const String& ValueList, const String& Value);
  virtual void UpdateData();
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  TAlignment GetControlsAlignment();
  bool IsStateStored();

 protected:
  virtual bool DataIndepended() { return FDataLink->DataIndepended(); }
  virtual void DrawCaptionRect(const TRect& ARect, bool AFocused, bool Hot, bool Pressed);
  virtual void DrawCheckBoxRect(const TRect& ARect, TCheckBoxState AState, bool AFocused, bool Hot, bool Pressed);
  virtual void DrawState(TCheckBoxState AState, bool AFocused, bool Hot, bool Pressed);
  virtual void InternalSetState(TCheckBoxState Value);
  virtual void InternalUpdatePostData();
  void Paint() override;
  void Toggle() override;
  void Activate() override;
  bool GetChecked() override { return State() == cbChecked; }
  void DefineProperties(TFiler* Filer) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void KeyPress(Char& Key) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void CMExit(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void DataChange(TObject* Sender);
  bool PostDataEvent();

  bool FDataPosting = false;
  bool FToggleKeyDown = false;

  void WMCancelMode(TMessage& Message) override;

 private:
  TAlignment FAlignment = taRightJustify;
  bool FAllowGrayed = false;
  bool FAlwaysShowBorder = false;
  bool FClicksDisabled = false;
  std::unique_ptr<TFieldDataLinkVx> FDataLink;
  std::unique_ptr<TDynVarsVx> FDynProps;
  bool FFlat = false;
  bool FModified = false;
  bool FMouseAboveControl = false;
  String FValueCheck;
  String FValueUncheck;
  TUpdateDataEventVx FOnUpdateData;
};

class TDBCheckBoxVx : public TCustomDBCheckBoxVx {
  VX_CLASS(TDBCheckBoxVx, TCustomDBCheckBoxVx)
 public:
  explicit TDBCheckBoxVx(TComponent* AOwner) : TCustomDBCheckBoxVx(AOwner) {}
};

// ===========================================================================
// Radio group
// ===========================================================================

// A radio group bound to one field: button i stands for Values[i], or for
// its caption when that entry is empty or missing. The first button whose
// value equals the field's text (case-sensitive) is selected.
class TCustomDBRadioGroupVx : public TCustomRadioGroup {
  VX_CLASS(TCustomDBRadioGroupVx, TCustomRadioGroup)
 public:
  explicit TCustomDBRadioGroupVx(TComponent* AOwner);
  ~TCustomDBRadioGroupVx() override;

  String GetButtonValue(Integer Index) const;
  const String& Value() const { return FValue; }
  // Code changes post at once; a control with a field name but no data
  // source changes only itself.
  void SetValue(const String& Value);
  TStrings* Values() const { return FValues.get(); }
  void SetValues(TStrings* Value);
  TStrings* Items() const { return TCustomRadioGroup::Items(); }
  void SetItems(TStrings* Value);
  String DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }
  TField* Field() const { return FDataLink->Field(); }
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }
  TFieldDataLinkVx* DataLink() const { return FDataLink.get(); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TGetFieldDataEventVx& OnGetFieldData() const { return FOnGetFieldData; }
  void SetOnGetFieldData(TGetFieldDataEventVx Value) { FOnGetFieldData = std::move(Value); }
  const TUpdateDataEventVx& OnUpdateData() const { return FOnUpdateData; }
  void SetOnUpdateData(TUpdateDataEventVx Value) { FOnUpdateData = std::move(Value); }

  void UpdateData();
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

 protected:
  bool CanModify() override;
  virtual TFieldDataLinkVx* CreateDataLink() { return new TFieldDataLinkVx; }
  virtual bool DataIndepended() { return FDataLink->DataIndepended(); }
  virtual void InternalUpdatePostData();
  virtual void Change();
  virtual void DataChanged();
  virtual void InternalSetValue(const String& Value);
  // Selects the first button of that value; the focus moves along.
  void SelectButtonOf(const String& Value);
  void ItemsChanged() override;
  void Click() override;
  void KeyPress(Char& Key) override;
  void CMExit(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool PostDataEvent();

  bool FDataPosting = false;

 private:
  // Buttons or values changed in place: the button of the group's value is
  // selected again.
  void ReselectBoundButton();
  std::unique_ptr<TFieldDataLinkVx> FDataLink;
  std::unique_ptr<TDynVarsVx> FDynProps;
  String FValue;
  std::unique_ptr<TStringList> FValues;
  bool FInSetValue = false;
  TNotifyEvent FOnChange;
  TGetFieldDataEventVx FOnGetFieldData;
  TUpdateDataEventVx FOnUpdateData;
};

class TDBRadioGroupVx : public TCustomDBRadioGroupVx {
  VX_CLASS(TDBRadioGroupVx, TCustomDBRadioGroupVx)
 public:
  explicit TDBRadioGroupVx(TComponent* AOwner) : TCustomDBRadioGroupVx(AOwner) {}
};

// ===========================================================================
// Memo edit
// ===========================================================================

class TCustomDBMemoVx;

// The lines of a data-aware memo: no strings of its own, every operation
// works on the memo's window, and every change goes into the data set as
// typing does.
class TDBMemoStringsVx : public TStrings {
  VX_CLASS(TDBMemoStringsVx, TStrings)
 public:
  explicit TDBMemoStringsVx(TCustomDBMemoVx* AMemo) : Memo(AMemo) {}
  // The longest line Get reads back.
  static constexpr Integer LineBufferSize = 4096;

  void Clear() override;
  void Delete(Integer Index) override;
  void Insert(Integer Index, const String& S) override;

 protected:
  String Get(Integer Index) const override;
  Integer GetCount() const override;
  void Put(Integer Index, const String& S) override;
  String GetTextStr() const override;
  void SetTextStr(const String& Value) override;
  void SetUpdateState(bool Updating) override;

 private:
  TCustomDBMemoVx* Memo;
};

// The multi-line member of the data-aware edit family, with Lines.
class TCustomDBMemoVx : public TCustomDBEditVx {
  VX_CLASS(TCustomDBMemoVx, TCustomDBEditVx)
 public:
  explicit TCustomDBMemoVx(TComponent* AOwner);
  ~TCustomDBMemoVx() override;

  TPoint CaretPos() { return GetCaretPos(); }
  void SetCaretPos(const TPoint& Value) { SetCaretPosition(Value); }
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool MemoWantTabs() const { return FWantTabs; }
  void SetMemoWantTabs(bool Value) { FWantTabs = Value; }
  bool IsLinesStored() { return DataIndepended(); }

 protected:
  friend class TDBMemoStringsVx;
  virtual TPoint GetCaretPos();
  virtual void SetCaretPosition(const TPoint& Value);
  void CreateParams(TCreateParams& Params) override;
  void Loaded() override;
  void KeyPress(Char& Key) override;
  void WMGetDlgCode(TMessage& Message) override;
  // Before a change through Lines: a bound memo's data set starts editing.
  void SetEditMode();
  // After it: the text goes into the field at once.
  void PutToFieldAfterChange();

 private:
  std::unique_ptr<TDBMemoStringsVx> FLines;
  TScrollStyle FScrollBars = ssNone;
  bool FWantTabs = false;
};

class TDBMemoVx : public TCustomDBMemoVx {
  VX_CLASS(TDBMemoVx, TCustomDBMemoVx)
 public:
  explicit TDBMemoVx(TComponent* AOwner) : TCustomDBMemoVx(AOwner) {}
};

// ===========================================================================
// Number edit
// ===========================================================================

// Number texts of the number edit; all read the current format settings.
// TextToValText keeps what the platform's conversion reads (the decimal
// separator, or the alternative one when it occurs once and the locale's
// does not, a leading sign, one exponent mark, digits). FormatFloatStr
// groups the integer part of a number text by thousands.
// DisplayFormatToEditFormat keeps of a display format's first section
// what the user edits (# , . 0 and exponent marks, no quoted text).
String TextToValText(const String& Text);
String FormatFloatStr(const String& S, bool Thousands);
String DisplayFormatToEditFormat(const String& Format);
String CurrencyEditFormat();
bool IsValidFloat(const String& S, Double& Value);
// The digits before the decimal separator.
Integer IntDigitsInText(const String& S);

// After an edit's popup closed (Accept: the value was taken).
using TCloseUpEventVx = std::function<void(TObject* Sender, bool Accept)>;

enum TDBNumberValue { evDisplayFormatVx, evCurrencyVx, evMaxValueVx, evMinValueVx };
using TDBNumberValues = TSet<TDBNumberValue, 8>;

// The numeric member of the edit family: a Double or Null, shown in its
// display format, edited in a format derived from it with thousands
// separators kept up to date, clamped to MinValue..MaxValue and rounded to
// DecimalPlaces; Up, Down and the wheel step it by Increment.
class TCustomDBNumberEditVx : public TCustomDBEditVx {
  VX_CLASS(TCustomDBNumberEditVx, TCustomDBEditVx)
 public:
  explicit TCustomDBNumberEditVx(TComponent* AOwner);

  bool Currency();
  void SetCurrency(bool Value);
  bool IsCurrencyStored() const { return FNumberAssigned.Contains(evCurrencyVx); }
  Cardinal DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(Cardinal Value);
  String DisplayFormat();
  void SetDisplayFormat(const String& Value);
  bool IsDisplayFormatStored() const { return FNumberAssigned.Contains(evDisplayFormatVx); }
  Double Increment() const { return FIncrement; }
  void SetIncrement(Double Value) { FIncrement = Value; }
  Double MaxValue();
  void SetMaxValue(Double Value);
  bool IsMaxValueStored() const { return FNumberAssigned.Contains(evMaxValueVx); }
  Double MinValue();
  void SetMinValue(Double Value);
  bool IsMinValueStored() const { return FNumberAssigned.Contains(evMinValueVx); }
  const String& EditFormat() const { return FEditFormat; }
  String DisplayText() { return GetDisplayText(); }
  bool CalculatorVisible() const { return FCalculatorVisible; }

  void IncrementValue(bool IsIncrease);
  // Opens the calculator with the value; CloseUp takes its value back when
  // accepted.
  virtual void DropDown();
  void CloseUp(bool Accept) override;
  virtual TWinControl* GetDropDownCalculator();
  TClass PopupCalculatorClass() const { return FPopupCalculatorClass; }
  void SetPopupCalculatorClass(TClass Value);
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(TNotifyEvent Value) { FOnDropDown = std::move(Value); }
  const TCloseUpEventVx& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(TCloseUpEventVx Value) { FOnCloseUp = std::move(Value); }
  // The own range and the rounding to DecimalPlaces.
  Double CheckValue(Double X);
  Variant GetVariantValue() override { return FValue; }

 protected:
  virtual String GetDisplayText();
  virtual void ReformatEditText(const String& Text);
  void UpdateValueFromText();
  void InternalSetControlText(const String& Text);

  void CreateParams(TCreateParams& Params) override;
  TAlignment DefaultAlignment() override;
  bool IsValidChar(Char Key) override;
  void DataChanged() override;
  void InternalSetText(const String& AText) override;
  void InternalSetValue(const Variant& AValue) override;
  void InternalUpdatePostData() override;
  void Change() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void Dispatch(TMessage& Message) override;
  void EditButtonClickDefaultAction(TEditButtonVx*, TEditButtonControlVx*, bool&) override {}
  void EditButtonDownDefaultAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                   bool TopButton, bool& AutoRepeat, bool& Handled) override;
  void DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl, bool& Handled) override;
  TEditButtonVx* CreateEditButton() override;
  void WndProc(TMessage& Message) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void CMCancelMode(TMessage& Message) override;

 private:
  void PasteNumber();
  void CloseWinCallbackProc(TWinControl* Control, bool Accept);
  std::unique_ptr<TWinControl> FDropDownCalculator;
  TClass FPopupCalculatorClass = nullptr;
  TPopupPressGuardVx FPressGuard;
  TNotifyEvent FOnDropDown;
  TCloseUpEventVx FOnCloseUp;
  bool CanStep();

  TDBNumberValues FNumberAssigned;
  bool FCalculatorVisible = false;
  bool FCurrency = false;
  Cardinal FDecimalPlaces = 2;
  String FDisplayFormat;
  String FEditFormat;
  Double FIncrement = 1.0;
  bool FNumberTextSetting = false;
  Double FMinValue = 0;
  Double FMaxValue = 0;
  Variant FValue;
};

class TDBNumberEditVx : public TCustomDBNumberEditVx {
  VX_CLASS(TDBNumberEditVx, TCustomDBNumberEditVx)
 public:
  explicit TDBNumberEditVx(TComponent* AOwner) : TCustomDBNumberEditVx(AOwner) {}
};

// ===========================================================================
// Date-time edit
// ===========================================================================

// The date and time member of the edit family: its text is laid out by an
// edit format of element letters and shown through a mask of optional
// digits; its value is a date-time or Null. The element under the caret
// steps with Up, Down and the wheel; partial input is completed from today
// when the control is left. Bound, it posts only the parts the format
// shows. Without an edit format it is a free-text edit in the locale's form.
class TCustomDBDateTimeEditVx : public TCustomDBEditVx {
  VX_CLASS(TCustomDBDateTimeEditVx, TCustomDBEditVx)
 public:
  explicit TCustomDBDateTimeEditVx(TComponent* AOwner);
  ~TCustomDBDateTimeEditVx() override;

  TDateTimeKindVx Kind() const { return FKind; }
  void SetKind(TDateTimeKindVx Value);
  const String& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& Value);
  bool IsKindStored() const { return FKind != dtkCustomVx; }
  bool IsEditFormatStored() const { return FKind == dtkCustomVx; }
  const String& DateTimeFormat() const { return FDateTimeFormat; }
  Variant GetVariantValue() override { return FValue; }
  bool CalendarVisible() const { return FCalendarVisible; }
  // The picker of the library-wide class; a changed class takes effect at
  // the next drop-down.
  TWinControl* GetDropDownCalendar();
  virtual void DropDown();
  void CloseUp(bool Accept) override;
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(TNotifyEvent Value) { FOnDropDown = std::move(Value); }
  const TCloseUpEventVx& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(TCloseUpEventVx Value) { FOnCloseUp = std::move(Value); }
  bool IsEmpty() override;
  void ValidateEdit() override;

 protected:
  virtual bool TextDateTimeToVarValue(const String& Text, Variant& Value, bool Correct, bool Reserved);
  virtual void IncrementItemAtCurPos(bool Up);
  virtual void InternalSetControlText(const String& Text);
  virtual void UpdateFourDigitYear();
  virtual void UpdateMask();
  void UpdateValueFromText();

  void DefineProperties(TFiler* Filer) override;
  void DataChanged() override;
  void InternalSetText(const String& AText) override;
  void InternalSetValue(const Variant& AValue) override;
  void InternalUpdatePostData() override;
  void Change() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void CMEnter(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void EditButtonClickDefaultAction(TEditButtonVx*, TEditButtonControlVx*, bool&) override {}
  void EditButtonDownDefaultAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                   bool TopButton, bool& AutoRepeat, bool& Handled) override;
  void DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl, bool& Handled) override;
  TEditButtonVx* CreateEditButton() override;
  void WndProc(TMessage& Message) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void CMCancelMode(TMessage& Message) override;

  TDateTimeElementsMaskPosVx FDateTimeMaskPos;
  bool FFourDigitYear = false;
  Variant FValue;

 private:
  bool CanStepElement();
  void CloseWinCallbackProc(TWinControl* Control, bool Accept);

  std::unique_ptr<TWinControl> FDropDownCalendar;
  TPopupPressGuardVx FPressGuard;
  bool FCalendarVisible = false;
  TNotifyEvent FOnDropDown;
  TCloseUpEventVx FOnCloseUp;
  String FDateTimeFormat;
  String FEditFormat;
  bool FEditValidating = false;
  bool FDateTextSetting = false;
  TDateTimeKindVx FKind = dtkDateVx;
};

class TDBDateTimeEditVx : public TCustomDBDateTimeEditVx {
  VX_CLASS(TDBDateTimeEditVx, TCustomDBDateTimeEditVx)
 public:
  explicit TDBDateTimeEditVx(TComponent* AOwner) : TCustomDBDateTimeEditVx(AOwner) {}
};

// ===========================================================================
// Combo box edit
// ===========================================================================

class TCustomDBComboBoxVx;

using TAcceptEventVx = std::function<void(TObject* Sender, bool& Accept)>;
using TNotInListEventVx = std::function<void(TObject* Sender, const String& NewText, bool& RecheckInList)>;

// Settings of a combo box's popup list. Width -1 fits the widest item, 0 or
// less takes the control's width.
class TDropDownBoxVx : public TPersistent {
  VX_CLASS(TDropDownBoxVx, TPersistent)
 public:
  TDropDownBoxVx() = default;
  // From another drop-down box only the placement and size are copied.
  void Assign(TPersistent* Source) override;

  TDropDownAlign Align() const { return FAlign; }
  void SetAlign(TDropDownAlign Value) { FAlign = Value; }
  bool AutoDrop() const { return FAutoDrop; }
  void SetAutoDrop(bool Value) { FAutoDrop = Value; }
  TLSAutoFilterTypeVx AutoFilterType() const { return FAutoFilterType; }
  void SetAutoFilterType(TLSAutoFilterTypeVx Value) { FAutoFilterType = Value; }
  bool AutoFilter() const { return FAutoFilter; }
  void SetAutoFilter(bool Value) { FAutoFilter = Value; }
  Integer Rows() const { return FRows; }
  void SetRows(Integer Value) { FRows = Value; }
  bool Sizable() const { return FSizable; }
  void SetSizable(bool Value) { FSizable = Value; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }

 private:
  TDropDownAlign FAlign = daLeft;
  bool FAutoDrop = false;
  TLSAutoFilterTypeVx FAutoFilterType = lsftBeginsWithVx;
  bool FAutoFilter = false;
  Integer FRows = 7;
  bool FSizable = false;
  Integer FWidth = 0;
};

// The item list of a combo box; knows its combo.
// The combo box's item list. It keeps the first byte of every entry, so
// that a typed search over a long list (a column's million values) looks at
// only the entries that can match.
class TCustomComboBoxStringsVx : public TStringList {
  VX_CLASS(TCustomComboBoxStringsVx, TStringList)
 public:
  TCustomComboBoxStringsVx() = default;
  TCustomDBComboBoxVx* ComboBox() const { return FComboBox; }
  void SetComboBox(TCustomDBComboBoxVx* Value) { FComboBox = Value; }
  // The first entry that equals Text (begins with it with loPartialKey;
  // ignoring case with loCaseInsensitive), or -1: StringsLocate's answer.
  Integer Locate(const String& Text, TLocateOptions Options);
  void Clear() override;

 protected:
  void Changed() override;
  void Changing() override;
  void InsertItem(Integer Index, const String& S, TObject* AObject) override;
  void AppendStrings(TStrings* Strings, TObject* AObject) override;
  void PutObject(Integer Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;
  void Batch(const std::function<void()>& Body) override;

 private:
  // Runs a change that keeps the first bytes as they were, Adjust bringing
  // them up to date; any other change on the way (by a change handler)
  // leaves them to be read again.
  template <class TChange, class TAdjust>
  void KeepLeads(Integer Notifications, TChange Change, TAdjust Adjust);
  void ReadLeads();

  TCustomDBComboBoxVx* FComboBox = nullptr;
  // The first byte of each entry (0 for an empty one), valid when FLeadsValid.
  std::vector<unsigned char> FLeads;
  bool FLeadsValid = true;
  // Counts the change notifications, to tell own changes from others.
  std::uint64_t FNotifications = 0;
};

// The combo box member of the edit family: a list of items dropping down
// in a popup list, incremental search and completion against the items,
// stepping with the arrow keys, the wheel and up-down buttons, and an
// optional list of keys (case-sensitive) that makes the value the key and
// the text its item. Limited to the list's values, the edit window is
// read-only and typing only searches.
class TCustomDBComboBoxVx : public TCustomDBEditVx {
  VX_CLASS(TCustomDBComboBoxVx, TCustomDBEditVx)
 public:
  explicit TCustomDBComboBoxVx(TComponent* AOwner);
  ~TCustomDBComboBoxVx() override;

  bool CaseInsensitiveTextSearch() const { return FCaseInsensitiveTextSearch; }
  void SetCaseInsensitiveTextSearch(bool Value);
  TDropDownBoxVx* DropDownBox() const { return FDropDownBox.get(); }
  void SetDropDownBox(TDropDownBoxVx* Value) { FDropDownBox->Assign(Value); }
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  TStrings* KeyItems() const { return FKeyItems.get(); }
  void SetKeyItems(TStrings* Value) { FKeyItems->Assign(Value); }
  bool LimitTextToListValues() const;
  void SetLimitTextToListValues(bool Value);
  bool LimitTextToListValuesStored() const { return FLimitTextToListValuesStored; }
  void SetLimitTextToListValuesStored(bool Value);
  bool DefaultLimitTextToListValues() const;
  bool ListVisible() const { return FListVisible; }
  TClass PopupListboxClass() const { return FPopupListboxClass; }
  void SetPopupListboxClass(TClass Value);
  TPopupListboxFormVx* GetPopupListbox();
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);
  Integer ItemsCount() const { return FItemsCount; }
  bool KeyBased() const { return FKeyBased; }

  Variant GetVariantValue() override;
  void Clear();
  void UpdateData() override;
  virtual void DropDown(TEditButtonVx* EditButton = nullptr);
  void CloseUp(bool Accept) override;
  virtual void SelectNextValue(bool IsPrior);
  String ConvertDataText(const String& Text);
  bool TextListIndepended() const { return !FKeyBased; }

  const TCloseUpEventVx& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(TCloseUpEventVx Value) { FOnCloseUp = std::move(Value); }
  const TAcceptEventVx& OnClosingUp() const { return FOnClosingUp; }
  void SetOnClosingUp(TAcceptEventVx Value) { FOnClosingUp = std::move(Value); }
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(TNotifyEvent Value) { FOnDropDown = std::move(Value); }
  const TListGetImageIndexEventVx& OnGetItemImageIndex() const { return FOnGetItemImageIndex; }
  void SetOnGetItemImageIndex(TListGetImageIndexEventVx Value) { FOnGetItemImageIndex = std::move(Value); }
  const TNotifyEvent& OnGetItemsList() const { return FOnGetItemsList; }
  void SetOnGetItemsList(TNotifyEvent Value) { FOnGetItemsList = std::move(Value); }
  const TNotInListEventVx& OnNotInList() const { return FOnNotInList; }
  void SetOnNotInList(TNotInListEventVx Value);

 protected:
  virtual TDropDownBoxVx* CreateDropDownBox();
  virtual TStrings* CreateItems();
  virtual TColor GetPopupListboxColor() { return Color(); }
  virtual bool LocateStr(const String& Text, bool PartialKey);
  virtual bool ProcessSearchStr(const String& Text);
  virtual TFont* SelfPopupListboxFont() { return Font(); }
  virtual Integer GetItemsList();
  virtual void InternalSetItemIndex(Integer Index);
  virtual void UpdateItemIndex();
  virtual void UpdatePopupListboxItemIndex();
  void SetPopupListboxFilterFromSelection();
  bool TraceMouseMoveForPopupListbox(TControl* Sender, TShiftState Shift, Integer X, Integer Y);

  TEditButtonVx* CreateEditButton() override;
  TAlignment DefaultAlignment() override;
  Integer DefaultImageIndex() override { return FDefaultItemIndex; }
  String GetDisplayTextForPaintCopy() override;
  bool IsValidChar(Char InputChar) override;
  void DataChanged() override;
  void DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl, bool& Handled) override;
  void EditButtonClickDefaultAction(TEditButtonVx*, TEditButtonControlVx*, bool&) override {}
  void EditButtonDownDefaultAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                   bool TopButton, bool& AutoRepeat, bool& Handled) override;
  void EditButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y) override;
  void InternalSetText(const String& AText) override;
  void InternalSetValue(const Variant& AValue) override;
  void InternalUpdatePostData() override;
  void ResetMaxLength() override;
  void UpdateControlReadOnly() override;
  void UpdateImageIndex() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void Change() override;
  void Click() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void CMWantSpecialKey(TMessage& Message) override;
  void CMCancelMode(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;

  Integer FDefaultItemIndex = -1;

 private:
  void UpdateItems();
  void ItemsChanged();
  void KeyItemsChanged();
  void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void PasteSearch();
  bool CanModifyValue();
  Integer IndexOfText(const String& Text) const;
  // The first item matching Text by StringsLocate's rules.
  Integer FindItem(const String& Text, TLocateOptions Options) const;

  bool FCaseInsensitiveTextSearch = true;
  std::unique_ptr<TDropDownBoxVx> FDropDownBox;
  std::unique_ptr<TStrings> FItems;
  std::unique_ptr<TStringList> FKeyItems;
  bool FLimitTextToListValues = false;
  bool FLimitTextToListValuesStored = false;
  bool FListVisible = false;
  TPopupListboxFormVx* FPopupListbox = nullptr;
  TClass FPopupListboxClass = nullptr;
  bool FWheelEventInListbox = false;
  TCloseUpEventVx FOnCloseUp;
  TAcceptEventVx FOnClosingUp;
  TNotifyEvent FOnDropDown;
  TListGetImageIndexEventVx FOnGetItemImageIndex;
  TNotifyEvent FOnGetItemsList;
  TNotInListEventVx FOnNotInList;
  Integer FItemIndex = -1;
  Integer FItemsCount = 0;
  bool FKeyBased = false;
  Variant FVarValue;
};

class TDBComboBoxVx : public TCustomDBComboBoxVx {
  VX_CLASS(TDBComboBoxVx, TCustomDBComboBoxVx)
 public:
  explicit TDBComboBoxVx(TComponent* AOwner) : TCustomDBComboBoxVx(AOwner) {}
};

// ===========================================================================
// Image control
// ===========================================================================

class TCustomDBImageVx;

enum TSelectionDrawStyleVx { sdsDefaultVx, sdsClassicVx, sdsFramedVx, sdsThemedVx };
VX_ENUM_NAMES(TSelectionDrawStyleVx, sdsDefaultVx, sdsClassicVx, sdsFramedVx, sdsThemedVx)

// The image's empty-data hint: centred in the image, in its font and colour.
class TDBImageEmptyDataInfoVx : public TCustomControlEmptyDataInfoVx {
  VX_CLASS(TDBImageEmptyDataInfoVx, TCustomControlEmptyDataInfoVx)
 public:
  explicit TDBImageEmptyDataInfoVx(TCustomDBImageVx* AImage);
  virtual TCustomDBImageVx* GetControl();
  // The text's rectangle (two pixels higher than the text) centred in the image.
  virtual void GetDrawRect(TRect& Rect);
  TAlignment GetControlAlignment() override { return taCenter; }
  TFont* GetControlFont() override;
  TColor GetControlColor() override;
  bool ControlIsEmpty() override;
  void PaintEmptyDataInfo() override;
};

// Pops Menu up under a button control (its bottom-right corner for a
// right-aligned menu) and lets go of the press the menu took; false
// without a menu or a control.
bool PopupEditButtonMenuVx(TPopupMenu* Menu, TComponent* PopupComponent, TEditButtonControlVx* ButtonControl);

// Opens Form for a button: the parameter bag filled by the pass settings,
// the form writable or not, the open event (which may replace the form),
// the saved size, then the run without a modal loop; Handled when it opened.
void OpenDropDownFormOfButton(TWinControl* Control, TFieldDataLinkVx* DataLink, TField* Field, const Variant& Value,
                              TEditButtonVx* Button, TEditButtonControlVx* ButtonControl, TCustomForm* Form,
                              bool FreeFormOnClose, bool ReadOnly, const TEditControlShowDropDownFormEventVx& OnOpen,
                              const TDropDownFormCallbackProcVx& CloseCallback, bool& Handled);

// Caption-label plumbing shared by the single-field controls: the label
// placed by its location (once at a time, the label's own resize calls
// back), the label following its owner to a new parent, and the text
// baseline of an edit-like control in Font.
void PlaceControlLabelVx(TControlLabelVx* Label, TControlLabelLocationVx* Location);
void ControlLabelParentChangedVx(TControl* Owner, TControlLabelVx* Label, TWinControl* AParent);
Integer EditTextBaseLineVx(TFont* Font, bool Ctl3D, bool Flat);

// Fills the image's built-in popup menu.
using TDBImageVxFormPopupMenuProc = std::function<void(TCustomDBImageVx* Image, TPopupMenu* PopupMenu)>;
extern TDBImageVxFormPopupMenuProc DBImageVxFormPopupMenuProc;
void DefaultFormDBImageVxPopupMenu(TCustomDBImageVx* Image, TPopupMenu* PopupMenu);

// What the image's edit button does when nothing else handles it.
using TDBImageVxEditButtonDefaultActionProc = std::function<void(
    TCustomDBImageVx* EditControl, TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
    bool IsMouseDown, bool& Handled)>;
extern TDBImageVxEditButtonDefaultActionProc DBImageVxEditButtonDefaultActionProc;
// A drop-down style button pops up a menu below itself (the button's, else
// the image's); an ellipsis button opens the picture editor on a copy.
void DefaultDBImageVxEditButtonDefaultAction(TCustomDBImageVx* EditControl, TEditButtonVx* EditButton,
                                             TEditButtonControlVx* EditButtonControl, bool IsMouseDown,
                                             bool& Handled);

// A picture from a blob field of the current record (or its own picture
// when unbound), with load, save, clipboard, wheel zoom, dragging, one edit
// button at the top right and an empty-data hint. The load after a record
// change does not count as an edit; every later change of the picture does.
class TCustomDBImageVx : public TCustomControlVx, public IPictureEditImageVx, public IControlLabelOwnerVx {
  VX_CLASS(TCustomDBImageVx, TCustomControlVx)
 public:
  explicit TCustomDBImageVx(TComponent* AOwner);
  ~TCustomDBImageVx() override;

  // The picture view contract of the picture dialog.
  TControl* ImageControl() override { return this; }
  TPicture* Picture() override { return FPicture.get(); }
  Integer Zoom() override { return FZoom; }
  // Below 0 is held at 0.
  void SetZoom(Integer Value) override;
  void TemporaryZoomTo(Integer ZoomPercent) override;
  void ResetZoom() override { SetZoom(100); }
  void ResetPos() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  bool EditData() override { return FDataLink->Edit(); }

  TPictureVx* PictureVx() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  bool IsPictureStored() const { return FDataLink->DataIndepended(); }
  bool AutoDisplay() const { return FAutoDisplay; }
  void SetAutoDisplay(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  String DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }
  TField* Field() const { return FDataLink->Field(); }
  TFieldDataLinkVx* DataLink() const { return FDataLink.get(); }
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }
  TEditButtonVx* EditButton() const { return FEditButton.get(); }
  void SetEditButton(TEditButtonVx* Value) { FEditButton->Assign(Value); }
  TEditButtonControlVx* EditButtonControl() const { return FEditButtonControl; }
  TDBImageEmptyDataInfoVx* EmptyDataInfo() const { return FEmptyDataInfo.get(); }
  void SetEmptyDataInfo(TDBImageEmptyDataInfoVx* Value) { FEmptyDataInfo->Assign(Value); }
  TImagePlacementVx PicturePlacement() const { return FPicturePlacement; }
  void SetPicturePlacement(TImagePlacementVx Value);
  TSelectionDrawStyleVx SelectionDrawStyle() const { return FSelectionDrawStyle; }
  void SetSelectionDrawStyle(TSelectionDrawStyleVx Value);
  bool ZoomAllowed() const { return FZoomAllowed; }
  void SetZoomAllowed(bool Value) { FZoomAllowed = Value; }
  bool ZoomIsTemporary() const { return FZoomIsTemporary; }
  bool PictureLoaded() const { return FPictureLoaded; }
  TPoint ImagePos() const { return FImagePos; }
  const TButtonClickEventVx& OnButtonClick() const { return FOnButtonClick; }
  void SetOnButtonClick(TButtonClickEventVx Value) { FOnButtonClick = std::move(Value); }
  const TButtonDownEventVx& OnButtonDown() const { return FOnButtonDown; }
  void SetOnButtonDown(TButtonDownEventVx Value) { FOnButtonDown = std::move(Value); }
  const TEditControlShowDropDownFormEventVx& OnOpenDropDownForm() const { return FOnOpenDropDownForm; }
  void SetOnOpenDropDownForm(TEditControlShowDropDownFormEventVx Value) { FOnOpenDropDownForm = std::move(Value); }
  const TEditControlCloseDropDownFormEventVx& OnCloseDropDownForm() const { return FOnCloseDropDownForm; }
  void SetOnCloseDropDownForm(TEditControlCloseDropDownFormEventVx Value) { FOnCloseDropDownForm = std::move(Value); }

  // Caption label.
  TControlLabelVx* ControlLabel() const { return FControlLabel; }
  TControlLabelLocationVx* ControlLabelLocation() const { return FControlLabelLocation.get(); }
  void SetControlLabelParams(TControlLabelLocationVx* Value) { FControlLabelLocation->Assign(Value); }
  String GetControlLabelCaption() override;
  Integer GetControlTextBaseLine() override;
  void AdjustLabelBounds() override;
  void LabelSpacingChanged() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void SetName(const String& Value) override;
  void SetParent(TWinControl* AParent) override;

  // Loads the field's picture unless it is loaded already (blob fields only).
  virtual void LoadPicture();
  virtual bool IsEmpty();
  virtual bool CanModify();
  virtual bool ButtonEnabled();
  virtual TSelectionDrawStyleVx ActualSelectionDrawStyle();
  // ARect's top-left with its size scaled by ZoomPercent (truncating).
  virtual TRect ScaleRect(const TRect& ARect, Integer ZoomPercent);
  // The rectangle P is painted into and the placement it is painted with:
  // the client area and PicturePlacement, at another zoom the picture's
  // place at 100 % scaled and fitted, then moved by ImagePos.
  TRect PictureDestRect(TPictureVx* P, TImagePlacementVx& Placement);
  virtual void TemporaryMoveImageTo(const TPoint& APos);
  virtual void FormPopupMenu(TPopupMenu* APopupMenu);
  virtual TPopupMenu* GetSystemPopupMenu();
  // The control's PopupMenu, else the built-in one.
  virtual TPopupMenu* GetPopupMenu();
  void UpdateData();
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

  // Menu item handlers.
  virtual void MenuItemCut(TObject* Sender);
  virtual void MenuItemCopy(TObject* Sender);
  virtual void MenuItemPaste(TObject* Sender);
  virtual void MenuItemDelete(TObject* Sender);
  virtual void MenuItemLoad(TObject* Sender);
  virtual void MenuItemSave(TObject* Sender);
  virtual void MenuItemDefaultZoom(TObject* Sender);

 protected:
  virtual TEditButtonVx* CreateEditButton();
  virtual TEditButtonControlVx* CreateEditButtonControl();
  virtual void EditButtonClick(TObject* Sender);
  virtual void EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  void UpdateEditButtonControlList();
  void UpdateEditButtonControlsState();
  void EditButtonChanged(TObject* Sender);
  void DataChange(TObject* Sender);
  void PictureChanged(TObject* Sender);
  void WMContextMenu(TMessage& Message) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  // The button control is part of the image, not a child of the form's.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMBiDiModeChanged(TMessage& Message) override;
  // The end of a button's drop-down form: the named fields get their
  // values back, nothing else is written.
  void DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams);

 private:
  void PaintPicture(TCanvas* C, TPictureVx* P);
  bool HasGraphic() const { return FPicture->Graphic() && !FPicture->Graphic()->Empty(); }
  bool FAutoDisplay = true;
  TBorderStyle FBorderStyle = bsSingle;
  std::unique_ptr<TFieldDataLinkVx> FDataLink;
  bool FDataUpdating = false;
  std::unique_ptr<TDynVarsVx> FDynProps;
  std::unique_ptr<TEditButtonVx> FEditButton;
  std::unique_ptr<TDBImageEmptyDataInfoVx> FEmptyDataInfo;
  std::unique_ptr<TPictureVx> FPicture;
  bool FPictureLoaded = false;
  TImagePlacementVx FPicturePlacement = ipReduceFitVx;
  TSelectionDrawStyleVx FSelectionDrawStyle = sdsDefaultVx;
  TPopupMenu* FSystemPopupMenu = nullptr;
  Integer FZoom = 100;
  bool FZoomAllowed = true;
  TButtonClickEventVx FOnButtonClick;
  TButtonDownEventVx FOnButtonDown;
  TEditControlCloseDropDownFormEventVx FOnCloseDropDownForm;
  TEditControlShowDropDownFormEventVx FOnOpenDropDownForm;
  TControlLabelVx* FControlLabel = nullptr;
  std::unique_ptr<TControlLabelLocationVx> FControlLabelLocation;
  TEditButtonControlVx* FEditButtonControl = nullptr;
  TPoint FImageMouseDownPos{0, 0};
  TPoint FImagePos{0, 0};
  TPoint FMouseDownPos{0, 0};
  bool FZoomIsTemporary = false;
};

class TDBImageVx : public TCustomDBImageVx {
  VX_CLASS(TDBImageVx, TCustomDBImageVx)
 public:
  explicit TDBImageVx(TComponent* AOwner) : TCustomDBImageVx(AOwner) {}
};

// ===========================================================================
// Rich edit
// ===========================================================================

class TCustomDBRichEditVx;

// The default action of the rich edit's buttons: an ellipsis button's click
// edits the contents in the shared rich-text editor, modally; a drop-down
// button's press drops that editor down.
using TDBRichEditVxEditButtonDefaultActionProc = std::function<void(
    TCustomDBRichEditVx* EditControl, TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
    bool IsMouseDown, bool& Handled)>;
extern TDBRichEditVxEditButtonDefaultActionProc DBRichEditVxEditButtonDefaultActionProc;
// The rich-text editor the buttons open (TRichEditWinVx after start-up).
extern TClass DefaultDBRichEditVxDropDownFormClass;
void DefaultDBRichEditVxEditButtonDefaultAction(TCustomDBRichEditVx* EditControl, TEditButtonVx* EditButton,
                                                TEditButtonControlVx* EditButtonControl, bool IsMouseDown,
                                                bool& Handled);

// The rich edit bound to one field: RTF field text (beginning "{\rtf" or
// "{urtf") shows formatted, other text plain; blob fields get RTF back,
// other fields plain text. The window stays read-only until the data set
// edits with the contents loaded; typing, pasting, cutting, deleting and
// formatting start editing. Unbound, the control keeps its own RTF text,
// stored with the form as "RtfText".
class TCustomDBRichEditVx : public TCustomRichEdit, public IControlLabelOwnerVx {
  VX_CLASS(TCustomDBRichEditVx, TCustomRichEdit)
 public:
  explicit TCustomDBRichEditVx(TComponent* AOwner);
  ~TCustomDBRichEditVx() override;

  // The contents as RTF; without a window the text waiting for it.
  String GetRtfText();
  void SetRtfText(const String& Value);
  // RTF into Lines (formatted), anything else into Text (plain).
  void LoadMemoFromString(const String& S);
  bool AutoDisplay() const { return FAutoDisplay; }
  void SetAutoDisplay(bool Value);
  String DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value);
  TField* Field() const { return FDataLink->Field(); }
  TFieldDataLinkVx* DataLink() const { return FDataLink.get(); }
  TDynVarsVx* DynProps() const { return FDynProps.get(); }
  void SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }
  bool MemoLoaded() const { return FMemoLoaded; }
  // The window's own read-only state.
  bool WindowReadOnly() const { return TCustomRichEdit::ReadOnly(); }

  virtual bool DataIndepended() { return FDataLink->DataIndepended(); }
  virtual void LoadMemo();
  // True when the link edits (entering edit state when needed).
  bool BeginEditing();
  void UpdateData();
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

  // Edit buttons in a box at the right edge (the left one right to left).
  TEditButtonsVx* EditButtons() const { return FEditButtons.get(); }
  void SetEditButtons(TEditButtonsVx* Value) { FEditButtons->Assign(Value); }
  TEditButtonsBoxVx* ButtonsBox() const { return FButtonsBox; }
  virtual TRect ButtonRect();
  // The shared editor of the default form class (FreeFormOnClose false).
  virtual void GetDefaultDropDownForm(TCustomForm*& Form, bool& FreeFormOnClose);
  const TEditControlShowDropDownFormEventVx& OnOpenDropDownForm() const { return FOnOpenDropDownForm; }
  void SetOnOpenDropDownForm(TEditControlShowDropDownFormEventVx Value) { FOnOpenDropDownForm = std::move(Value); }
  const TEditControlCloseDropDownFormEventVx& OnCloseDropDownForm() const { return FOnCloseDropDownForm; }
  void SetOnCloseDropDownForm(TEditControlCloseDropDownFormEventVx Value) { FOnCloseDropDownForm = std::move(Value); }
  // The text area: the client rectangle less the buttons (and the themed
  // border's margins).
  virtual void CalcEditRect(TRect& Rect);
  void SetEditRect();

  // Caption label.
  TControlLabelVx* ControlLabel() const { return FControlLabel; }
  TControlLabelLocationVx* ControlLabelLocation() const { return FControlLabelLocation.get(); }
  void SetControlLabelParams(TControlLabelLocationVx* Value) { FControlLabelLocation->Assign(Value); }
  String GetControlLabelCaption() override;
  Integer GetControlTextBaseLine() override;
  void AdjustLabelBounds() override;
  void LabelSpacingChanged() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void SetName(const String& Value) override;
  void SetParent(TWinControl* AParent) override;

 protected:
  virtual void CreateEditButtonControl(TEditButtonControlVx*& Control);
  virtual void EditButtonClick(TObject* Sender);
  virtual void EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled);
  void UpdateEditButtonControlList();
  void UpdateEditButtonControlsState();
  void EditButtonChanged(TObject* Sender);
  void Resize() override;
  // The buttons box is part of the control, not a child of the form's.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  virtual void SetEnableChangeNotification(bool Value);
  void DataChange(TObject* Sender);
  void EditingChange(TObject* Sender);
  void SetFocused(bool Value);
  void Change() override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void DefineProperties(TFiler* Filer) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void DblClick() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMBiDiModeChanged(TMessage& Message) override;
  // The end of a button's drop-down form: every button released, the value
  // (or the named fields) back, the close event.
  void DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams);

 private:
  std::unique_ptr<TFieldDataLinkVx> FDataLink;
  bool FAutoDisplay = true;
  bool FFocused = false;
  bool FMemoLoaded = false;
  String FDataSave;
  Integer FCreatingWnd = 0;
  std::unique_ptr<TDynVarsVx> FDynProps;
  bool FDataPosting = false;
  String FInternalRtfText;
  TEditButtonsBoxVx* FButtonsBox = nullptr;
  std::unique_ptr<TEditButtonsVx> FEditButtons;
  TControlLabelVx* FControlLabel = nullptr;
  std::unique_ptr<TControlLabelLocationVx> FControlLabelLocation;
  TEditControlShowDropDownFormEventVx FOnOpenDropDownForm;
  TEditControlCloseDropDownFormEventVx FOnCloseDropDownForm;
};

class TDBRichEditVx : public TCustomDBRichEditVx {
  VX_CLASS(TDBRichEditVx, TCustomDBRichEditVx)
 public:
  explicit TDBRichEditVx(TComponent* AOwner) : TCustomDBRichEditVx(AOwner) {}
};

// ===========================================================================
// Unit start-up
// ===========================================================================

// Sets the flat button width and the defaults of the replaceable routines
// and classes; counted, so that only the first start-up and the last
// shut-down act.
void DBCtrlsVxInitialization();
void DBCtrlsVxFinalization();

}  // namespace vx
