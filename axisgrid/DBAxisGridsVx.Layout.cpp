// DBAxisGridsVx: the axis grid's construction, its update and layout locks,
// the rebuilding of its bars from the data set, data binding (side-owned
// data sources included), streaming of customised bars and cell geometry.

#include "axisgrid/DBAxisGridsVx.h"

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"

namespace vx {

// Keeps a grid's list of bars in step with the fields of a data set. Requests for a new layout end
// up in LayoutChanged, which either runs InternalLayout at once or, while FUpdateLock is held,
// sets a flag that EndUpdate acts on. InternalLayout refills the field map of FDataLink and then
// matches FAxisBars to it: customised bars stay and are bound to fields again, automatic ones are
// added, moved or deleted. Several members only throw or return a neutral value here, so a usable
// grid needs a descendant that replaces them.
VX_IMPLEMENT_CLASS(TCustomDBAxisGridVx)

namespace {

// A missing list counts as not customised, so callers may pass null.
bool BarsCustomized(TGridAxisBarsVx* Bars) { return Bars && Bars->State() == csCustomized; }

// Whether Field is one of the fields the link maps.
bool FieldIsMapped(TAxisGridDataLinkVx* Link, TField* Field) {
  for (Integer I = 0; I < Link->FieldCount(); ++I)
    if (Link->Fields(I) == Field) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TCustomDBAxisGridVx::TCustomDBAxisGridVx(TComponent* AOwner) : TCustomGridVx(AOwner) {
  DBAxisGridsVxInitialization();
  // The engine made its line colours through its own factory.
  RecreateFactoryParts();
  // The bars, their default values and the visible list exist before the data link, and the cell
  // box list is created last. Members that can run earlier, such as Invalidate, FieldCount and
  // Notification, therefore test these pointers for null.
  FAcquireFocus = true;
  FColumnDefValues = CreateAxisBarDefValues();
  FAxisBars = CreateAxisBars();
  FVisibleAxisBars = new TAxisBarsVxList();
  FAllowedOperations = {alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx};
  SetRowCount(2);
  SetColCount(2);
  FDataLink.reset(CreateDataLink());
  SetColor(clWindow);
  SetParentColor(false);
  FUserChange = true;
  FDefaultDrawing = true;
  FInterlinear = 4;
  FColCellParamsVx = CreateColCellParamsVx();
  FDummiFont = std::make_unique<TFont>();
  FDynProps = std::make_unique<TDynVarsVx>(this);
  FBorder = std::make_unique<TControlBorderVx>(this);
  // Registration and the design info collection exist only at design time. At run time
  // FDesignInfoCollection stays null, which the streaming methods below allow for.
  if (UsesDesignControler()) {
    DBGridVxDesigntControler()->RegisterChangeSelectedNotification(this);
    FDesignInfoCollection = std::make_unique<TCollection>(DBGridVxDesigntControler()->GetDesignInfoItemClass());
  }
  FCellPlaceBoxVisibleList = std::make_unique<TCellPlaceBoxVisibleListVx>(this);
}

TCustomDBAxisGridVx::~TCustomDBAxisGridVx() {
  // Marking the component as being destroyed comes first, because LinkActive, EndUpdate,
  // InternalLayout and Invalidate test for it and then do nothing.
  TComponent::Destroying();
  // Detaches while the link and the bars still exist. At design time this also deletes a data
  // source side-owned by this grid, without the question SetDataSource otherwise asks, since the
  // grid is already being destroyed.
  SetDataSource(nullptr);
  FIntMemTable = nullptr;
  if (UsesDesignControler()) DBGridVxDesigntControler()->UnregisterChangeSelectedNotification(this);
  FDesignInfoCollection.reset();
  delete FColCellParamsVx;
  FColCellParamsVx = nullptr;
  delete FAxisBars;
  FAxisBars = nullptr;
  delete FColumnDefValues;
  FColumnDefValues = nullptr;
  delete FVisibleAxisBars;
  FVisibleAxisBars = nullptr;
  FDataLink.reset();
  FDynProps.reset();
  FBorder.reset();
  delete FEditButtonsBox;
  FEditButtonsBox = nullptr;
  FCellPlaceBoxVisibleList.reset();
  // The engine's destructor runs next; the fonts go after it.
}

// Replaces each part made by a factory method. A virtual call in a C++ constructor reaches only
// the class being constructed, so a descendant with its own factories has to run this once its
// base is constructed. Nothing is carried over: bars, default values and the link's data source
// start afresh, and pointers taken to the old parts become invalid.
void TCustomDBAxisGridVx::RecreateAxisGridFactoryParts() {
  delete FAxisBars;
  FAxisBars = nullptr;
  FAxisBars = CreateAxisBars();
  delete FColumnDefValues;
  FColumnDefValues = nullptr;
  FColumnDefValues = CreateAxisBarDefValues();
  FDataLink.reset(CreateDataLink());
  delete FColCellParamsVx;
  FColCellParamsVx = nullptr;
  FColCellParamsVx = CreateColCellParamsVx();
}

// Also false when no design controller is installed, so code that tests this first can use the
// controller without a null check.
bool TCustomDBAxisGridVx::UsesDesignControler() const {
  return !FNoDesigntControler && DBGridVxDesigntControler() && ComponentState().Contains(csDesigning);
}

TDesignControlerVx* TCustomDBAxisGridVx::DesignControler() const {
  return UsesDesignControler() ? DBGridVxDesigntControler() : nullptr;
}

TAxisGridDataLinkVx* TCustomDBAxisGridVx::CreateDataLink() { return new TAxisGridDataLinkVx(this); }

// Not reached while the base constructor runs, which is why this class's constructor recreates the
// parts. GridLineParams relies on that.
TGridLineColorsVx* TCustomDBAxisGridVx::CreateGridLineColors() { return new TDBAxisGridLineParamsVx(this); }

// The unchecked cast holds only as long as CreateGridLineColors, here or in a descendant, returns
// a TDBAxisGridLineParamsVx or a class derived from it.
TDBAxisGridLineParamsVx* TCustomDBAxisGridVx::GridLineParams() const {
  return static_cast<TDBAxisGridLineParamsVx*>(GridLineColors());
}

void TCustomDBAxisGridVx::SetGridLineParams(TDBAxisGridLineParamsVx* Value) { SetGridLineColors(Value); }

void TCustomDBAxisGridVx::CreateWnd() {
  // Layout requests raised while the window is being created are gathered and run once, when the
  // guard calls EndUpdate, even if creation throws.
  BeginUpdate();
  {
    TScopeGuard End([&] { EndUpdate(); });
    TCustomGridVx::CreateWnd();
  }
  if (Flat()) {
    FInplaceEditorButtonWidth = FlatButtonWidth;
  } else {
    // The button is as wide as a vertical scroll bar at the control's own resolution: a grid at
    // 144 PPI asks for the metric at 144, and one with no known PPI asks for 96.
    const UINT Dpi = static_cast<UINT>(CurrentPPI() > 0 ? CurrentPPI() : 96);
    FInplaceEditorButtonWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, Dpi);
  }
  FOriginalImeName = ImeName();
  FOriginalImeMode = ImeMode();
  KeyProperyModified();
  if (UsesDesignControler()) DBGridVxDesigntControler()->KeyProperyModified(this);
}

// Tells the child controls, at design time only, that the grid has changed. Loading is excluded
// because properties being streamed in are not edits.
void TCustomDBAxisGridVx::KeyProperyModified() {
  if (!ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading)) return;
  TMessage M;
  M.Msg = CM_CHANGED;
  M.WParam = 0;
  // Converting to TControl* before the integer cast matters: a receiver reads the number back as a
  // TControl pointer, and a base class pointer need not have the same address as the derived one.
  M.LParam = reinterpret_cast<LPARAM>(static_cast<TControl*>(this));
  M.Result = 0;
  Broadcast(M);
}

// The inherited call must come first, since it clears csLoading and InternalLayout returns at once
// while that flag is set. Once the window exists, a second layout is also posted, to run when
// messages are next handled.
void TCustomDBAxisGridVx::Loaded() {
  TCustomGridVx::Loaded();
  LayoutChanged();
  DeferLayout();
}

// ---------------------------------------------------------------------------
// Update and layout locks

void TCustomDBAxisGridVx::BeginUpdate() {
  // Only the outermost lock resets the flag, so a request made before a nested BeginUpdate is
  // kept. BeginUpdate, LayoutChanged, BeginUpdate, EndUpdate, EndUpdate thus gives one layout, at
  // the last call.
  if (FUpdateLock == 0) FLayoutChangedInUpdateLock = false;
  ++FUpdateLock;
}

void TCustomDBAxisGridVx::EndUpdate() {
  // An unmatched call is ignored, which keeps the counter from going below zero.
  if (FUpdateLock == 0) return;
  --FUpdateLock;
  if (FUpdateLock == 0 && FLayoutChangedInUpdateLock && !Destroying()) {
    LayoutChanged();
    FLayoutChangedInUpdateLock = false;
  }
}

// A layout lock includes an update lock, and the first one also locks the bar list. Each call must
// be paired with EndLayout, which runs the layout, or CancelLayout, which gives the locks back
// without running it directly.
void TCustomDBAxisGridVx::BeginLayout() {
  BeginUpdate();
  if (FLayoutLock == 0) FAxisBars->BeginUpdate();
  ++FLayoutLock;
}

// Succeeds only when no lock of either kind is held. After false the caller holds nothing and must
// not call EndLayout.
bool TCustomDBAxisGridVx::AcquireLayoutLock() {
  if (FUpdateLock != 0 || FLayoutLock != 0) return false;
  BeginLayout();
  return true;
}

// Only the outermost call does the layout, and it does so with its locks still held. A
// LayoutChanged raised from inside therefore cannot recurse: AcquireLayoutLock refuses it and just
// the flag is set. With FLayoutLock at 2, the call merely drops it to 1.
void TCustomDBAxisGridVx::EndLayout() {
  if (FLayoutLock == 0) return;
  // Whatever the layout raises, the locks it holds are given back.
  auto Release = [this] {
    if (FLayoutLock > 0) --FLayoutLock;
    EndUpdate();
    if (!Destroying()) UpdateBoundaries();
  };
  try {
    TScopeGuard OnExit([&] {
      if (FLayoutLock == 1) {
        FAxisBars->EndUpdate();
        // Cleared after the bars' EndUpdate, which may itself have requested a layout. The layout
        // just done covers that request, and without this line the EndUpdate in Release would run
        // it again.
        FLayoutChangedInUpdateLock = false;
      }
    });
    if (FLayoutLock == 1) InternalLayout();
  } catch (...) {
    // A failed layout is not run again by the locks it gives back, even
    // where the bars' update asked for one before it raised: that would
    // raise again, without end.
    if (FLayoutLock == 1) FLayoutChangedInUpdateLock = false;
    Release();
    throw;
  }
  Release();
}

void TCustomDBAxisGridVx::CancelLayout() {
  if (FLayoutLock == 0) return;
  // The bar list is released while the grid's locks are still held, so a request it raises is
  // recorded rather than run in the middle of the release. EndUpdate below may then run it, if
  // this was the last lock.
  if (FLayoutLock == 1) FAxisBars->EndUpdate();
  --FLayoutLock;
  EndUpdate();
}

// The usual entry point for anything that affects the bars or cell sizes. Unlocked, it does the
// whole layout before returning; under an update lock it only notes the request, so callers must
// not expect new bars straight away.
void TCustomDBAxisGridVx::LayoutChanged() {
  if (AcquireLayoutLock())
    EndLayout();
  else if (FUpdateLock > 0)
    FLayoutChangedInUpdateLock = true;
}

void TCustomDBAxisGridVx::DeferLayout() {
  // Looking without removing keeps at most one deferred layout in the queue. Without a window
  // nothing is posted, and the method only gives locks back.
  if (HandleAllocated()) {
    MSG M;
    if (!PeekMessage(&M, Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE))
      PostMessage(Handle(), CM_DEFERLAYOUT, reinterpret_cast<WPARAM>(GetRestoreStateControl()), 0);
  }
  CancelLayout();
  EndUpdate();
}

void TCustomDBAxisGridVx::CMDeferLayout(TMessage&) {
  if (AcquireLayoutLock())
    EndLayout();
  else
    DeferLayout();
}

void TCustomDBAxisGridVx::DefaultHandler(TMessage& Message) {
  if (Message.Msg == CM_DEFERLAYOUT) {
    CMDeferLayout(Message);
    return;
  }
  TCustomGridVx::DefaultHandler(Message);
}

// ---------------------------------------------------------------------------
// The field map and the bars

Integer TCustomDBAxisGridVx::FieldCount() const { return FDataLink ? FDataLink->FieldCount() : 0; }

TField* TCustomDBAxisGridVx::GetFields(Integer FieldIndex) const {
  return FDataLink ? FDataLink->GetFields(FieldIndex) : nullptr;
}

// True only if the index leads to an existing field; a mapped position without a field gives
// false.
bool TCustomDBAxisGridVx::ValidFieldIndex(Integer FieldIndex) const {
  return FDataLink && FDataLink->GetMappedIndex(FieldIndex) >= 0;
}

bool TCustomDBAxisGridVx::DataSetActive() const {
  return FDataLink && FDataLink->Active() && FDataLink->DataSet() && FDataLink->DataSet()->Active();
}

bool TCustomDBAxisGridVx::ViewScroll() { return MemTableSupport(); }

// Customised bars dictate the map: one entry for each bar, in bar order, even for a field whose
// Visible is false. Otherwise the data set dictates it: its visible fields, in data set order.
// InternalLayout clears the map beforehand, since this only adds.
void TCustomDBAxisGridVx::DefineFieldMap() {
  TDataSet* DS = FDataLink->DataSet();
  if (BarsCustomized(FAxisBars)) {
    FDataLink->SetSparseMap(true);
    for (Integer I = 0; I < FAxisBars->Count(); ++I) FDataLink->AddMapping(FAxisBars->Items(I)->FieldName());
  } else {
    FDataLink->SetSparseMap(false);
    if (!DS) return;
    for (Integer I = 0; I < DS->FieldCount(); ++I) {
      TField* F = DS->Fields()->Fields(I);
      if (F->Visible()) FDataLink->AddMapping(F->FieldName());
    }
  }
}

void TCustomDBAxisGridVx::InternalLayout() {
  if (ComponentState().Contains(csLoading) || Destroying()) return;
  // The layout about to run satisfies any posted one, so the message is dropped instead of causing
  // a second rebuild.
  if (HandleAllocated()) KillMessage(Handle(), CM_DEFERLAYOUT);
  LockPaint();
  TScopeGuard Unlock([&] { UnlockPaint(); });
  // Automatic bars left behind a customised one are strays of an earlier
  // layout: they go.
  bool AutomaticSeen = false;
  for (Integer I = 0; I < FAxisBars->Count(); ++I) {
    if (!FAxisBars->Items(I)->Stored()) {
      AutomaticSeen = true;
    } else if (AutomaticSeen) {
      // Runs backwards because each deletion shortens the list. The outer loop must stop
      // afterwards, as its index no longer fits the list.
      for (Integer J = FAxisBars->Count() - 1; J >= 0; --J)
        if (!FAxisBars->Items(J)->Stored()) delete FAxisBars->Items(J);
      break;
    }
  }
  // The map is always rebuilt from nothing. With an inactive link it stays empty, so the clean-up
  // of automatic bars below finds no mapped field and removes them.
  FDataLink->ClearMapping();
  if (FDataLink->Active()) DefineFieldMap();
  if (BarsCustomized(FAxisBars)) {
    RebindAxisBarsFields();
  } else {
    // A closed data set with default fields has no fields left to compare with, so the automatic
    // bars go without being asked for theirs.
    if (!FDataLink->Active() && FDataLink->DefaultFields()) {
      FAxisBars->Clear();
    } else {
      for (Integer J = FAxisBars->Count() - 1; J >= 0; --J) {
        TAxisBarVx* Bar = FAxisBars->Items(J);
        TField* F = Bar->Field();
        if (!F || !FieldIsMapped(FDataLink.get(), F)) delete Bar;
      }
    }
    if (FAxisBars->IndexSeenPassthrough()) {
      Integer N = FDataLink->FieldCount();
      // With neither fields nor bars the loop still runs once, so that the grid gets one unbound
      // bar and is never left without any.
      if (N == 0 && FAxisBars->Count() == 0) N = 1;
      for (Integer I = 0; I < N; ++I) {
        TField* F = FDataLink->Fields(I);
        TAxisBarVx* Bar = nullptr;
        if (F) {
          for (Integer J = I; J < FAxisBars->Count() && !Bar; ++J)
            if (FAxisBars->Items(J)->Field() == F) Bar = FAxisBars->Items(J);
          if (!Bar) {
            Bar = FAxisBars->InternalAdd();
            Bar->SetField(F);
          }
        } else {
          Bar = FAxisBars->InternalAdd();
        }
        Bar->SetIndex(I);
      }
    } else if (!FAxisBars->CheckAxisBarsToFieldsNoOrders()) {
      // Here the bars may stand in another order than the fields. If the check fails, the whole
      // set is replaced by one new bar per field, and the former order is lost.
      FAxisBars->Clear();
      for (Integer I = 0; I < FDataLink->FieldCount(); ++I) FAxisBars->InternalAdd()->SetField(FDataLink->Fields(I));
    } else if (FAxisBars->Count() == 0) {
      FAxisBars->InternalAdd();
    }
  }
  // Emptied whichever branch ran, so that no entry from before the rebuild is left, including
  // those for bars deleted above.
  FVisibleAxisBars->Clear();
}

void TCustomDBAxisGridVx::RebindAxisBarsFields() {
  // Default fields are destroyed when their data set closes, so the bars must let go of them.
  // Persistent fields outlive the closing, and bars on those are simply bound again.
  const bool Unbind = !FDataLink->Active() && FDataLink->DefaultFields();
  for (Integer I = 0; I < FAxisBars->Count(); ++I) {
    TAxisBarVx* Bar = FAxisBars->Items(I);
    if (Unbind)
      Bar->SetField(nullptr);
    else
      Bar->BindField();
  }
}

TAxisBarDefValuesVx* TCustomDBAxisGridVx::CreateAxisBarDefValues() { return new TAxisBarDefValuesVx(this); }

TGridAxisBarsVx* TCustomDBAxisGridVx::CreateAxisBars() {
  return new TGridAxisBarsVx(this, TAxisBarVx::StaticClass());
}

TAxisColCellParamsVx* TCustomDBAxisGridVx::CreateColCellParamsVx() { return new TAxisColCellParamsVx(); }

void TCustomDBAxisGridVx::SetAxisBars(TGridAxisBarsVx* Value) { FAxisBars->Assign(Value); }

void TCustomDBAxisGridVx::SetColumnDefValues(TAxisBarDefValuesVx* Value) { FColumnDefValues->Assign(Value); }

// Returns the first match if several bars share a field name, and null if none does.
// GetFieldAxisBars is the variant that reports a missing name as an error.
TAxisBarVx* TCustomDBAxisGridVx::FindFieldColumn(const String& FieldName) const {
  for (Integer I = 0; I < FAxisBars->Count(); ++I) {
    TAxisBarVx* Bar = FAxisBars->Items(I);
    if (NlsCompareText(Bar->FieldName(), FieldName) == 0) return Bar;
  }
  return nullptr;
}

TAxisBarVx* TCustomDBAxisGridVx::GetFieldAxisBars(const String& FieldName) const {
  TAxisBarVx* Bar = FindFieldColumn(FieldName);
  if (!Bar) RaiseGridError(Format(VexorLanguageConsts()->FieldNameNotFound(), {FieldName}));
  return Bar;
}

TField* TCustomDBAxisGridVx::GetSelectedField() {
  const Integer Index = GetSelectedIndex();
  if (Index < 0 || Index >= FAxisBars->Count()) return nullptr;
  return FAxisBars->Items(Index)->Field();
}

// A null field, or one that no bar shows, leaves the selection as it was, without an error.
void TCustomDBAxisGridVx::SetSelectedField(TField* Value) {
  if (!Value) return;
  for (Integer I = 0; I < FAxisBars->Count(); ++I)
    if (FAxisBars->Items(I)->Field() == Value) {
      SetSelectedIndex(I);
      return;
    }
}

bool TCustomDBAxisGridVx::StoreColumns() const { return BarsCustomized(FAxisBars); }

void TCustomDBAxisGridVx::DefineProperties(TFiler* Filer) {
  TCustomGridVx::DefineProperties(Filer);
  bool HasBars;
  // In an inherited form the bars are compared with those of the ancestor and written only if the
  // state or the contents differ. Without an ancestor, they are written only if customised, since
  // automatic bars are rebuilt from the data set.
  if (auto* Ancestor = dynamic_cast<TCustomDBAxisGridVx*>(Filer->Ancestor()))
    HasBars = FAxisBars->State() != Ancestor->FAxisBars->State() ||
              !CollectionsEqual(FAxisBars, Ancestor->FAxisBars, this, Ancestor);
  else
    HasBars = BarsCustomized(FAxisBars);
  Filer->DefineProperty(
      AxisColumnsStorePropertyName(), [this](TReader* R) { ReadColumns(R); }, [this](TWriter* W) { WriteColumns(W); },
      HasBars);
  Filer->DefineProperty(
      "DesignInfoCollection", [this](TReader* R) { ReadDesignInfoCollection(R); },
      [this](TWriter* W) { WriteDesignInfoCollection(W); },
      FDesignInfoCollection && FDesignInfoCollection->Count() > 0);
}

void TCustomDBAxisGridVx::ReadColumns(TReader* Reader) {
  FAxisBars->Clear();
  // Consumes the marker that introduces a collection in the stream; ReadCollection expects to
  // start right after it.
  Reader->ReadValue();
  Reader->ReadCollection(FAxisBars);
}

void TCustomDBAxisGridVx::WriteColumns(TWriter* Writer) { Writer->WriteCollection(FAxisBars); }

void TCustomDBAxisGridVx::ReadDesignInfoCollection(TReader* Reader) {
  if (FDesignInfoCollection) {
    FDesignInfoCollection->Clear();
    Reader->ReadValue();
    Reader->ReadCollection(FDesignInfoCollection.get());
  } else {
    // The value must be consumed even though there is nowhere to put it, or the reader would take
    // its contents for the next property.
    Reader->SkipValue();
  }
}

// Has no null check of its own: DefineProperties offers the property for writing only if the
// collection exists and has items.
void TCustomDBAxisGridVx::WriteDesignInfoCollection(TWriter* Writer) {
  Writer->WriteCollection(FDesignInfoCollection.get());
}

// Drops references to a component that is being removed, so that no bar keeps a pointer to a freed
// menu, image list, list source or field. Other operations are ignored, as are calls made while
// the grid has no bar list.
void TCustomDBAxisGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGridVx::Notification(AComponent, Operation);
  if (Operation != opRemove || !FAxisBars) return;
  if (auto* Menu = dynamic_cast<TPopupMenu*>(AComponent)) {
    for (Integer I = 0; I < FAxisBars->Count(); ++I) {
      TAxisBarVx* Bar = FAxisBars->Items(I);
      if (Bar->PopupMenu() == Menu) Bar->SetPopupMenu(nullptr);
      if (Bar->Title()->PopupMenu() == Menu) Bar->Title()->SetPopupMenu(nullptr);
    }
  } else if (auto* Images = dynamic_cast<TCustomImageList*>(AComponent)) {
    for (Integer I = 0; I < FAxisBars->Count(); ++I)
      if (FAxisBars->Items(I)->ImageList() == Images) FAxisBars->Items(I)->SetImageList(nullptr);
  } else if (auto* Source = dynamic_cast<TDataSource*>(AComponent)) {
    for (Integer I = 0; I < FAxisBars->Count(); ++I) {
      TColumnDropDownBoxVx* Box = FAxisBars->Items(I)->DropDownBox();
      if (Box && Box->ListSource() == Source) Box->SetListSource(nullptr);
    }
    if (FDataLink && Source == FDataLink->DataSource()) SetDataSource(nullptr);
  } else if (auto* Field = dynamic_cast<TField*>(AComponent); Field && FDataLink) {
    TDataSet* DS = FDataLink->DataSet();
    // While the data set has its controls disabled, the bars just forget the field and no layout
    // is started. Otherwise they are only marked here and unbound further down, under a layout
    // lock.
    const bool Disabled = DS && DS->ControlsDisabled();
    bool Marked = false;
    for (Integer I = 0; I < FAxisBars->Count(); ++I) {
      TAxisBarVx* Bar = FAxisBars->Items(I);
      if (Bar->GetStoredField() != Field) continue;
      if (Disabled)
        Bar->ForgetField();
      else
        Marked = true;
    }
    if (!Marked) return;
    BeginLayout();
    // Decided when the scope ends, not when it begins: if there is no data set, or its controls
    // are disabled by then, the layout is posted, otherwise it runs now. Either branch gives back
    // the lock taken above.
    TScopeGuard OnExit([&] {
      if (!DS || DS->ControlsDisabled())
        DeferLayout();
      else
        EndLayout();
    });
    for (Integer I = 0; I < FAxisBars->Count(); ++I)
      if (FAxisBars->Items(I)->GetStoredField() == Field) FAxisBars->Items(I)->SetField(nullptr);
  }
}

void TCustomDBAxisGridVx::ChangeScale(Integer M, Integer D) {
  if (M != D) {
    FAxisBars->BeginUpdate();
    TScopeGuard End([&] { FAxisBars->EndUpdate(); });
    for (Integer I = 0; I < FAxisBars->Count(); ++I) {
      TAxisBarVx* Bar = FAxisBars->Items(I);
      // Only fonts set on the bar itself are scaled here; a bar without its own font is left
      // alone. Going from 96 to 144, a height of -12 becomes MulDiv(-12, 144, 96) = -18.
      if (Bar->AssignedValues().Contains(cvFont)) Bar->Font()->SetHeight(MulDiv(Bar->Font()->Height(), M, D));
      if (Bar->AssignedValues().Contains(cvTitleFont))
        Bar->Title()->Font()->SetHeight(MulDiv(Bar->Title()->Font()->Height(), M, D));
    }
  }
  TCustomGridVx::ChangeScale(M, D);
}

void TCustomDBAxisGridVx::CMFontChanged(TMessage& Message) {
  TCustomGridVx::CMFontChanged(Message);
  // The lock merges whatever the bars request while refreshing their fonts into one layout, run
  // when the guard calls EndLayout.
  BeginLayout();
  TScopeGuard End([&] { EndLayout(); });
  for (Integer I = 0; I < FAxisBars->Count(); ++I) {
    FAxisBars->Items(I)->RefreshDefaultFont();
    FAxisBars->Items(I)->Title()->RefreshDefaultFont();
  }
}

// ---------------------------------------------------------------------------
// Data binding

TDataSource* TCustomDBAxisGridVx::DataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

namespace {

ISideOwnedComponentVx* SideOwned(TComponent* C) { return Supports<ISideOwnedComponentVx>(C); }

String SideOwnedQuestion(const String& OldName, const String& GridName) {
  return String("Component \"") + OldName + "\" belongs to \"" + GridName +
         "\"and will be deleted if DataSource property is assigned by a new component or nil.\r\n" +
         "Do you want to assign new component to the DataSource property and delete \"" + OldName + "\" ?";
}

}  // namespace

// Binds the grid to another data source, or to none. At design time a source side-owned by this
// grid is deleted when replaced, after the user agrees, while a new one that has no side parent
// yet is adopted. At run time both Old and New stay null and only the link changes.
void TCustomDBAxisGridVx::SetDataSource(TDataSource* Value) {
  if (!FDataLink || Value == FDataLink->DataSource()) return;
  TDataSource* Old = nullptr;
  ISideOwnedComponentVx* New = nullptr;
  if (ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading)) {
    TDataSource* Current = FDataLink->DataSource();
    // (side-owned components) A data source on its way out (the grid hears
    // of it through Notification) is being freed already: never free it again.
    const bool CurrentGoing = Current && Current->ComponentState().Contains(csDestroying);
    if (ISideOwnedComponentVx* S = SideOwned(Current); S && !CurrentGoing && S->IsSideParentedBy(this)) Old = Current;
    if (ISideOwnedComponentVx* S = SideOwned(Value); S && S->IsSideParentedBy(nullptr)) New = S;
  }
  if (Old && !Destroying()) {
    const TModalResult Answer =
        MessageDlg(SideOwnedQuestion(Old->Name(), Name()), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0);
    // Declining keeps the old data source and frees nothing: the new one
    // may be a configured component of the form.
    if (Answer != mrYes) return;
  }
  // The link moves to the new source before the old one is deleted. The removal notice for the old
  // source then no longer matches the link's source, and the new binding survives.
  FDataLink->SetDataSource(Value);
  // Ensures that Notification is called when the source is freed, even if it belongs to another
  // form or data module.
  if (Value) Value->FreeNotification(this);
  if (New) New->SetSideParent(this);
  delete Old;
}

void TCustomDBAxisGridVx::LinkActive(bool Value) {
  if (Destroying()) return;
  // The editor is hidden before the layout, which may delete the bar it was editing. On activation
  // the order is reversed: bars first, then the editor.
  if (!Value) HideEditor();
  LayoutChanged();
  if (Value && CanEditorMode() && Options().Contains(goAlwaysShowEditorVx)) ShowEditor();
  if (!ComponentState().Contains(csLoading)) FAxisBars->ActiveChanged();
}

void TCustomDBAxisGridVx::EditingChanged() {
  if (Destroying()) return;
  TDataSource* DS = DataSource();
  if (!DS || !DS->DataSet()) return;
  // Lets through only the step from editing back to browsing, after a post or a cancel. The bars
  // then get null, meaning no particular field. Leaving an insert does not pass this test.
  if (DS->DataSet()->State() != dsBrowse || FDataLink->LastDataSetState() != dsEdit) return;
  for (Integer I = 0; I < FAxisBars->Count(); ++I) FAxisBars->Items(I)->RecordChanged(nullptr);
}

// Field is the one that changed, or null for the whole record. With a field, each bar is told but
// only the current row is repainted, and only if some bar shows that field; with null the entire
// grid is repainted.
void TCustomDBAxisGridVx::RecordChanged(TField* Field) {
  if (!HandleAllocated()) return;
  if (Field) {
    bool Shown = false;
    for (Integer I = 0; I < FAxisBars->Count(); ++I) {
      TAxisBarVx* Bar = FAxisBars->Items(I);
      Bar->RecordChanged(Field);
      if (Bar->Field() == Field) Shown = true;
    }
    if (Shown) InvalidateRow(Row());
  } else {
    Invalidate();
  }
  TField* Selected = SelectedField();
  if (!Selected || (Field && Field != Selected)) return;
  // A selected field implies that GetSelectedField found the index within the bar list, so the
  // index needs no further check.
  TAxisBarVx* Bar = FAxisBars->Items(GetSelectedIndex());
  String Text;
  const TFieldType T = Selected->DataType();
  if (FDrawMemoText && (T == ftMemo || T == ftOraClob || T == ftWideMemo))
    Text = AdjustLineBreaks(Selected->AsString());
  else if (Bar->GetBarType() == ctKeyPickList)
    Text = Bar->DisplayText();
  else
    Text = Bar->EditText();
  // The editor is reset only if the text really differs, so a notice that leaves the text as it
  // was does not disturb what the user is typing. The choice above has to follow the same rules as
  // the code that fills FEditText, or the two would differ every time.
  if (Text != FEditText) {
    InvalidateEditor();
    if (InplaceEditor()) InplaceEditor()->Deselect();
  }
}

// Appends to List without clearing it, and adds nothing if there is no data set.
void TCustomDBAxisGridVx::GetDatasetFieldList(TList* List) {
  TDataSource* DS = DataSource();
  if (!DS || !DS->DataSet()) return;
  TDataSet* D = DS->DataSet();
  for (Integer I = 0; I < D->FieldCount(); ++I) List->Add(D->Fields()->Fields(I));
}

bool TCustomDBAxisGridVx::AllowedOperationUpdate() {
  if (!FDataLink->Active()) return false;
  TDataSet* DS = FDataLink->DataSet();
  const bool Inserting = DS && DS->State() == dsInsert;
  if (!FAllowedOperations.Contains(alopUpdateVx) && !Inserting) return false;
  // An empty data set has no record to update, so editing then depends on being able to add one.
  // With only alopUpdateVx the result is false; with alopInsertVx as well it is true. A record
  // already being inserted may be edited without alopUpdateVx.
  return (DS && !DS->IsEmpty()) || FAllowedOperations.Contains(alopInsertVx) ||
         FAllowedOperations.Contains(alopAppendVx);
}

void TCustomDBAxisGridVx::SetAllowedOperations(TDBGridVxAllowedOperations Value) {
  if (Value == FAllowedOperations) return;
  FAllowedOperations = Value;
  if (!Destroying()) FDataLink->LayoutChanged();
}

void TCustomDBAxisGridVx::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  Invalidate();
  if (!ComponentState().Contains(csReading)) {
    SetColumnAttributes();
    DataChanged();
  }
}

void TCustomDBAxisGridVx::SetDrawMemoText(bool Value) {
  if (Value == FDrawMemoText) return;
  FDrawMemoText = Value;
  LayoutChanged();
}

void TCustomDBAxisGridVx::SetDrawGraphicData(bool Value) {
  if (Value == FDrawGraphicData) return;
  FDrawGraphicData = Value;
  LayoutChanged();
}

void TCustomDBAxisGridVx::SetBorder(TControlBorderVx* Value) { FBorder->Assign(Value); }

void TCustomDBAxisGridVx::SetDynProps(TDynVarsVx* Value) { FDynProps->Assign(Value); }

TDBAxisGridVxCenter* TCustomDBAxisGridVx::GetCenter() const { return DBAxisGridVxCenter(); }

bool TCustomDBAxisGridVx::IsSideParentableForProperty(const String& PropName) { return PropName == "DataSource"; }

bool TCustomDBAxisGridVx::CanSideOwnClass(TClass ComponentClass) {
  return ComponentClass && ComponentClass->InheritsFrom(TDataSource::StaticClass());
}

// ---------------------------------------------------------------------------
// Selection

Integer TCustomDBAxisGridVx::GetSelectedIndex() { return -1; }

// Because of this, a descendant must supply its own version before SetSelectedField can work: that
// method ends up here as soon as it finds a matching bar.
void TCustomDBAxisGridVx::SetSelectedIndex(Integer) {
  throw Exception(" TCustomDBAxisGridVx.SetSelectedIndex must be realized in the inherited class.");
}

void TCustomDBAxisGridVx::GetColRowForAxisCol(TAxisBarVx*, Integer& ACol, Integer& ARow) {
  ACol = Col();
  ARow = Row();
}

TControl* TCustomDBAxisGridVx::GetRestoreStateControl() { return nullptr; }

TObject* TCustomDBAxisGridVx::DesignHitTestObject(Integer, Integer) { return nullptr; }

TFont* TCustomDBAxisGridVx::GetTitleFont() {
  throw Exception("Write TCustomDBAxisGridVx.GetTitleFont in the inherited class");
}

void TCustomDBAxisGridVx::SetTitleFont(TFont*) {
  throw Exception("Write TCustomDBAxisGridVx.SetTitleFont in the inherited class");
}

// DefineProperties uses this text as the stream name of the bars for both reading and writing, so
// a descendant that changes its name can no longer read bars saved under the former one.
String TCustomDBAxisGridVx::AxisColumnsStorePropertyName() { return "<Define property Name>"; }

TInplaceEdit* TCustomDBAxisGridVx::CreateEditor() { return new TDBAxisGridInplaceEdit(this); }

// ---------------------------------------------------------------------------
// Cell geometry and invalidation

TRect TCustomDBAxisGridVx::CellRect(Integer ACol, Integer ARow, bool IncludeCellLines) {
  TRect R = TCustomGridVx::CellRect(ACol, ARow, false, true);
  if (!IncludeCellLines) ExcludeLinesFromCellRect(ACol, ARow, R);
  return R;
}

TRect TCustomDBAxisGridVx::CellRectAbs(Integer ACol, Integer ARow, bool IncludeCellLines) {
  TRect R = TCustomGridVx::CellRectAbs(ACol, ARow, false);
  if (!IncludeCellLines) ExcludeLinesFromCellRect(ACol, ARow, R);
  return R;
}

// Takes the grid lines off a rectangle that includes them. The vertical line goes only if the
// whole column width is present: with a width of 100 and a line of 1, a full cell shrinks to 99,
// while one cut to 60 keeps its 60. In right-to-left layout the line is on the left side.
void TCustomDBAxisGridVx::ExcludeLinesFromCellRect(Integer ACol, Integer ARow, TRect& ARect) {
  if (CheckCellLine(ACol, ARow, cbtRightVx) && ARect.Width() >= ColWidths(ACol)) {
    if (UseRightToLeftAlignment())
      ARect.Left += GridLineWidth();
    else
      ARect.Right -= GridLineWidth();
  }
  if (CheckCellLine(ACol, ARow, cbtBottomVx)) ARect.Bottom -= GridLineWidth();
}

TRect TCustomDBAxisGridVx::CellAxisBarRect(Integer ACol, Integer ARow, TAxisBarVx*) {
  return CellRectAbs(ACol, ARow, false);
}

TRect TCustomDBAxisGridVx::CellEditRect(Integer ACol, Integer ARow) {
  return TCustomGridVx::CellEditRect(ACol, ARow);
}

TRect TCustomDBAxisGridVx::BoxRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
  return TCustomGridVx::BoxRect(ALeft, ATop, ARight, ABottom, false, true);
}

void TCustomDBAxisGridVx::InvalidateGridRect(const TGridRect& ARect) {
  if (!HandleAllocated()) return;
  const TRect R = BoxRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  ::vx::InvalidateRect(Handle(), &R, false);
}

void TCustomDBAxisGridVx::Invalidate() {
  if (Destroying()) return;
  TCustomGridVx::Invalidate();
  // The child controls and the visible cell boxes are invalidated one by one, in addition to the
  // grid's own surface.
  for (Integer I = 0; I < ControlCount(); ++I) Controls(I)->Invalidate();
  if (FCellPlaceBoxVisibleList) FCellPlaceBoxVisibleList->Invalidate();
}

void TCustomDBAxisGridVx::InvalidateRect(const TGridRect& ARect) {
  TCustomGridVx::InvalidateRect(ARect);
  if (FCellPlaceBoxVisibleList) FCellPlaceBoxVisibleList->Invalidate();
}

// Answers only whether the border is drawn; the colour and extent that CheckDrawCellBorder also
// works out are dropped.
bool TCustomDBAxisGridVx::IsDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType) {
  bool IsDraw = false, IsExtent = false;
  TColor LineColor = clNone;
  CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, LineColor, IsExtent);
  return IsDraw;
}

}  // namespace vx
