// The pivot tool box: the list of all pivot fields of a data source and its
// row, column and value lists, with drags between them, from and to the
// captions of pivot grids, and the summary-function dialog on a double
// click in the value list. The lists change only the data source's choices;
// the data source tells every bound grid.

#include <algorithm>
#include <memory>

#include "foundation/VexorLangConsts.h"
#include "memtable/MemTableVx.h"
#include "pivot/EditPivotFieldFormVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/PivotGridsVxInternal.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx {

// Fills four small grids with fields and value definitions and turns drops on them into edits of
// the data source's row, column and value collections. Each list copies its part of those choices
// into a private in-memory table; a press remembers the entry's object and name, the drag object
// carries them, and the list dropped on makes the edit. Change notices come back through the box,
// which refills all four lists, so the tables are never edited directly. The box has to be
// unregistered from its data source before it goes, and the lists hold plain pointers that only a
// refill brings up to date.
VX_IMPLEMENT_CLASS(TCustomPivotGridFieldsVx)
VX_IMPLEMENT_CLASS(TCustomPivotGridToolBoxVx)
VX_IMPLEMENT_CLASS(TPivotGridToolBoxVx)

namespace {

constexpr const char* kTextField = "StringField";
constexpr const char* kRefField = "RefObjectField";

// The move line is one shared object, so drag paths that end or show no insertion point come
// through here; hiding is skipped when nothing is shown.
void HideListMoveLine() {
  TGridMoveLineVx* L = GetMoveLineVx();
  if (L->Visible()) L->Hide();
}

// The position a move from Cur to the insertion point Pos ends at.
Integer MoveTarget(Integer Cur, Integer Pos) { return Cur < Pos ? Pos - 1 : Pos; }

}  // namespace

// ===========================================================================
// The field lists

TCustomPivotGridFieldsVx::TCustomPivotGridFieldsVx(TComponent* AOwner) : TCustomDBGridVx(AOwner) {
  FDataTable = new TMemTableVx(nullptr);
  FDataTable->FieldDefs()->Add(kTextField, ftWideString, 255);
  // CurrentRef and AppendItem cast this column to TRefObjectField; if another field class were
  // made here, the casts would give null and every entry would lose its object.
  FDataTable->FieldDefs()->Add(kRefField, ftUnknown);
  FDataTable->CreateDataSet();
  FDataTable->Open();
  FDataSource = new TDataSource(nullptr);
  FDataSource->SetDataSet(FDataTable);
  SetDataSource(FDataSource);
  SetAutoFitColWidths(true);
  SetFlat(true);
  SetReadOnly(true);
  // Replaces the whole option set: whole rows are selected, the selection stays visible without
  // focus, and no title row is asked for.
  SetOptions(TDBGridOptions{dgRowSelect, dgAlwaysShowSelection});
  TColumnVx* Column = Columns()->Add();
  Column->SetFieldName(kTextField);
  Column->SetOnGetCellParams(
      [this](TObject* Sender, bool EditMode, TAxisColCellParamsVx* Params) { GetColCellParamsEvent(Sender, EditMode, Params); });
  VertScrollBar()->SetSmoothStep(true);
}

TCustomPivotGridFieldsVx::~TCustomPivotGridFieldsVx() {
  // The grid lets go of the data source before source and table are deleted, because the base
  // destructor runs after this body and would otherwise still refer to them.
  SetDataSource(nullptr);
  if (FDataTable) FDataTable->Close();
  delete FDataSource;
  FDataSource = nullptr;
  delete FDataTable;
  FDataTable = nullptr;
}

bool TCustomPivotGridFieldsVx::IsAutoFitColWidthsActiveMode() { return true; }

void TCustomPivotGridFieldsVx::CreateWnd() {
  TCustomDBGridVx::CreateWnd();
  UpdateAllDataRowHeights();
}

// Null has two meanings here: there is no current record, or the entry's name does not resolve to
// a pivot field. Callers that must tell them apart check IsEmpty first, as CellMouseDown does.
TObject* TCustomPivotGridFieldsVx::CurrentRef() const {
  if (!FDataTable || !FDataTable->Active() || FDataTable->IsEmpty()) return nullptr;
  auto* F = dynamic_cast<TRefObjectField*>(FDataTable->FindField(kRefField));
  return F ? F->Value() : nullptr;
}

// Stores Ref as a plain reference that the table does not own. It is good only while the field or
// value definition lives, so a changed field set has to be followed by a refill.
void TCustomPivotGridFieldsVx::AppendItem(const String& Text, TObject* Ref) {
  FDataTable->Append();
  FDataTable->FieldByName(kTextField)->SetAsString(Text);
  if (auto* F = dynamic_cast<TRefObjectField*>(FDataTable->FieldByName(kRefField))) F->SetValue(Ref);
  FDataTable->Post();
}

// Rebuilds the table from nothing, so the current entry is lost and the list ends on its first
// record. The guard turns the controls on again on every exit, also when an append raises, and
// only after First. Without a data source the list is simply left empty.
void TCustomPivotGridFieldsVx::PivotFieldGridDefinitionChanged() {
  FDataTable->DisableControls();
  TScopeGuard Cleanup([&] { FDataTable->EnableControls(); });
  FDataTable->EmptyTable();
  TPivotDataSourceVx* DS = FPivotDataSource;
  if (DS && DS->PivotFields()) {
    const auto AddAxis = [this](TStringList* List) {
      for (Integer I = 0; I < List->Count(); ++I) {
        // An axis entry whose object is no pivot field is still listed, under its stored name and
        // without an object; that name is enough to drag it back to the field list and remove it.
        auto* F = dynamic_cast<TPivotFieldVx*>(List->Objects(I));
        if (F)
          AppendItem(F->DisplayName(), F);
        else
          AppendItem(List->Strings(I), nullptr);
      }
    };
    switch (FListType) {
      case sgftFieldsListVx:
        for (Integer I = 0; I < DS->PivotFields()->Count(); ++I) {
          TPivotFieldVx* F = DS->PivotFields()->Items(I);
          AppendItem(F->DisplayName(), F);
        }
        break;
      case sgftColFieldsVx: AddAxis(DS->ColumnFields()); break;
      case sgftRowFieldsVx: AddAxis(DS->RowFields()); break;
      case sgftValueFieldsVx:
        for (Integer I = 0; I < DS->ValueFieldDefs()->Count(); ++I) {
          // The definition itself is the reference, not its pivot field, since several definitions
          // may share one field and differ only in their function.
          TPivotFieldValueInfoVx* Info = DS->ValueFieldDefs()->Items(I);
          AppendItem(Info->PivotField() ? Info->PivotField()->DisplayName() : Info->PivotFieldName(), Info);
        }
        break;
    }
  }
  FDataTable->First();
}

void TCustomPivotGridFieldsVx::GetColCellParamsEvent(TObject*, bool, TAxisColCellParamsVx* Params) {
  if (!FPivotDataSource || !Params) return;
  // A missing object greys the text and ends here; the function name is added only for an entry of
  // the value list that carries a definition.
  TObject* Ref = CurrentRef();
  if (!Ref) {
    if (Params->Font()) Params->Font()->SetColor(clGrayText);
    return;
  }
  if (FListType == sgftValueFieldsVx)
    if (auto* Info = dynamic_cast<TPivotFieldValueInfoVx*>(Ref))
      Params->SetText(Params->Text() + " (" + PivotAggrValueDisplayNames(Info->SumFunction()) + ")");
}

void TCustomPivotGridFieldsVx::CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                             const TRect& ACellRect, const TPoint& GridMousePos,
                                             const TPoint& CellMousePos) {
  // The inherited handler goes first: the code below reads the table's current record and not
  // Cell, so it depends on the pressed row having become current.
  TCustomDBGridVx::CellMouseDown(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // A press that belongs to a double click starts no drag, because in the value list that gesture
  // opens the function dialog.
  if (Button != mbLeft || Shift.Contains(ssDouble) || FDataTable->IsEmpty()) return;
  if (Cell.Y < TopDataOffset() || Cell.X < 0) return;
  TObject* Ref = CurrentRef();
  // Exactly one of the two drag members is set and the other cleared, so nothing is left over from
  // an earlier press. A drag out of the value list therefore carries no pivot field, and dropping
  // it on an axis list does nothing.
  if (FListType == sgftValueFieldsVx) {
    FPivotFieldValueInfo = dynamic_cast<TPivotFieldValueInfoVx*>(Ref);
    FDragPivotField = nullptr;
  } else {
    FDragPivotField = dynamic_cast<TPivotFieldVx*>(Ref);
    FPivotFieldValueInfo = nullptr;
  }
  // The name is settled in steps: the shown text, then the field's own name, then the definition's
  // field name. A field named "Amount" with the caption "Total" is dragged as "Amount", the name
  // the choices are searched by; only an unresolved axis entry keeps its text, which is its stored
  // name.
  FDragPivotFieldName = FDataTable->FieldByName(kTextField)->AsString();
  if (auto* F = dynamic_cast<TPivotFieldVx*>(Ref)) FDragPivotFieldName = F->FieldName();
  if (FPivotFieldValueInfo) FDragPivotFieldName = FPivotFieldValueInfo->PivotFieldName();
  // False lets the drag wait for the mouse to move, so that a plain click stays a click.
  if (!ComponentState().Contains(csDesigning)) BeginDrag(false);
}

void TCustomPivotGridFieldsVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                              const TRect& ACellRect, const TPoint& GridMousePos,
                                              const TPoint& CellMousePos) {
  TCustomDBGridVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  if (FListType != sgftValueFieldsVx || Button != mbLeft || !Shift.Contains(ssDouble)) return;
  if (Cell.Y < TopDataOffset() || FDataTable->IsEmpty()) return;
  auto* Info = dynamic_cast<TPivotFieldValueInfoVx*>(CurrentRef());
  // A definition whose field did not resolve cannot be edited; the dialog is offered only for one
  // with a pivot field.
  if (!Info || !Info->PivotField()) return;
  const TPivotValueTypesVx Visible =
      FToolBox ? FToolBox->VisibleAggregateFunctions() : TCustomPivotGridToolBoxVx::AllAggregateFunctions();
  // The first press of the double click may have begun a drag, which has to end before the dialog
  // opens.
  if (Dragging()) CancelDrag();
  if (EditPivotField(Info, Visible)) ChoicesChanged();
}

void TCustomPivotGridFieldsVx::DoStartDrag(TDragObject*& DragObject) {
  TCustomDBGridVx::DoStartDrag(DragObject);
  // A drag object already supplied by the inherited call is kept; the list's own object is made
  // only when there is none.
  if (DragObject) return;
  auto* Obj = new TPivotGridDrabObj(this);
  Obj->SetPivotField(FDragPivotField);
  Obj->SetPivotFieldValueInfo(FPivotFieldValueInfo);
  Obj->SetPivotFieldName(FDragPivotFieldName);
  DragObject = Obj;
}

// Finds the insertion point nearest to the mouse. Position counts entries from 0, where the entry
// count means after the last; Point and Width give the line to draw in client coordinates. False
// leaves Position at -1, which DragDrop relies on.
bool TCustomPivotGridFieldsVx::DragDropHitTestInfo(Integer X, Integer Y, TPoint& Point, Integer& Width,
                                                   Integer& Position) {
  Position = -1;
  Width = 0;
  Point = TPoint();
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.X < 0 || Cell.X >= ColCount()) return false;
  const Integer Top = TopDataOffset();
  // Counts the rows the data link holds, which may be fewer than the table's records when the list
  // is scrolled; DataRowToRecNo below turns such a row into a record number.
  const Integer Buffered = DataLink() && DataLink()->Active() ? DataLink()->RecordCount() : 0;
  Integer DataRow = std::max(Cell.Y, Top) - Top;
  if (Cell.Y < 0) DataRow = Buffered;  // below the last row
  const bool Empty = FDataTable->IsEmpty() || Buffered == 0;
  // A point below the last row falls back to that row, whose lower half then gives the end of the
  // list.
  if (!Empty && DataRow >= Buffered) DataRow = Buffered - 1;
  const Integer GridRow = Empty ? Top : DataRow + Top;
  const TRect R = CellRect(0, GridRow, false, false);
  Width = ClientWidth();
  // Record numbers start at 1 and positions at 0. Over record 3 the index is 2: the upper half of
  // the row gives position 2, before the entry, and the lower half 3, after it. An empty list
  // gives 0.
  const Integer Index = Empty ? 0 : DataRowToRecNo(DataRow) - 1;
  const bool Upper = Empty || Y < (R.Top + R.Bottom) / 2;
  Point = TPoint(0, Upper ? R.Top : R.Bottom);
  Position = Upper ? Index : Index + 1;
  return true;
}

void TCustomPivotGridFieldsVx::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  TPivotGridDrabObj* Obj = TCustomPivotGridVx::PivotDragObjectOf(Source);
  if (!Obj) {
    TCustomDBGridVx::DragOver(Source, X, Y, State, Accept);
    return;
  }
  Accept = false;
  TPivotDataSourceVx* DS = FPivotDataSource;
  if (dynamic_cast<TCustomPivotGridVx*>(Obj->Control())) {
    TPivotCellVx* Cell = Obj->DragCell();
    if (!DS || !Cell) return;
    // An axis without fields would leave the pivot with nothing to show.
    Accept = Cell->CelType == sctFieldNameForRowVx ? DS->ColumnFields()->Count() > 0 : DS->RowFields()->Count() > 0;
    return;
  }
  // Besides grid captions, only drags from field lists are taken; Accept stays false for any other
  // control.
  if (!dynamic_cast<TCustomPivotGridFieldsVx*>(Obj->Control())) return;
  Accept = true;
  // The answer to the leave decides whether a release drops here.
  if (State == dsDragLeave) {
    HideListMoveLine();
    return;
  }
  // The list of all fields has no order to choose, so a drop there is accepted without a move
  // line.
  if (FListType == sgftFieldsListVx) return;
  TPoint Point;
  Integer Width = 0, Position = -1;
  if (!DragDropHitTestInfo(X, Y, Point, Width, Position)) {
    HideListMoveLine();
    return;
  }
  TGridMoveLineVx* L = GetMoveLineVx();
  // The move line is placed in screen coordinates. It is started once with its width, and later
  // moves only shift it.
  const TPoint Screen = ClientToScreen(Point);
  if (L->Visible())
    L->MoveToFor(Screen);
  else
    L->StartShow(Screen, false, Width, this);
}

void TCustomPivotGridFieldsVx::DragDrop(TObject* Source, Integer X, Integer Y) {
  TPivotGridDrabObj* Obj = TCustomPivotGridVx::PivotDragObjectOf(Source);
  // Hidden before any of the early returns below, so no outcome of the drop leaves the line on the
  // screen.
  HideListMoveLine();
  if (!Obj) {
    TCustomDBGridVx::DragDrop(Source, X, Y);
    return;
  }
  TPivotDataSourceVx* DS = FPivotDataSource;
  if (!DS) return;
  TPoint Point;
  Integer Width = 0, P = -1;
  // The result is not checked: on a miss P stays -1. A drop from another list then clamps it to 0
  // and inserts first, while a move inside the list is given up.
  DragDropHitTestInfo(X, Y, Point, Width, P);
  // A caption of a pivot grid leaves its axis.
  if (dynamic_cast<TCustomPivotGridVx*>(Obj->Control())) {
    TPivotCellVx* Cell = Obj->DragCell();
    if (!Cell || !Cell->PivotField) return;
    TStringList* List = Cell->CelType == sctFieldNameForRowVx ? DS->RowFields() : DS->ColumnFields();
    // The caption's field is looked up by name, and one that is no longer on the axis changes
    // nothing. This is a single edit, so it needs no batch.
    const Integer I = List->IndexOf(Cell->PivotField->FieldName());
    if (I < 0) return;
    List->Delete(I);
    ChoicesChanged();
    return;
  }
  // Anything else that is no field list changes nothing.
  auto* From = dynamic_cast<TCustomPivotGridFieldsVx*>(Obj->Control());
  if (!From) return;
  TStringList* Cols = DS->ColumnFields();
  TStringList* Rows = DS->RowFields();
  TValueFieldsCollectionVx* Values = DS->ValueFieldDefs();
  // Every branch calls Change just before its first edit and not earlier, so a drop that alters
  // nothing leaves Changed false and causes no rebuild.
  pivotinternal::TChoiceBatch Batch(DS);
  Integer MovedTo = -1;
  try {
    if (From != this) {
      TPivotFieldVx* F = Obj->PivotField();
      const auto MoveToAxis = [&](TStringList* To, TStringList* Other) {
        // A field already on this axis is left where it is, even when the drop asks for another
        // position; only a drag inside the list reorders it.
        if (!F || To->IndexOf(F->FieldName()) >= 0) return;
        Batch.Change();
        // Taking the field off the other axis first keeps it from standing on both. It is inserted
        // with its object, so the entry is already resolved.
        const Integer O = Other->IndexOf(F->FieldName());
        if (O >= 0) Other->Delete(O);
        To->InsertObject(std::clamp(P, 0, To->Count()), F->FieldName(), F);
      };
      switch (FListType) {
        case sgftColFieldsVx: MoveToAxis(Cols, Rows); break;
        case sgftRowFieldsVx: MoveToAxis(Rows, Cols); break;
        case sgftValueFieldsVx:
          // There is no check for duplicates: dropping "Amount" twice gives two definitions, which
          // may then take different functions. A field dragged from an axis list also keeps its
          // place on that axis.
          if (F) {
            Batch.Change();
            Values->AddForPivotField(F, std::clamp(P, 0, Values->Count()));
          }
          break;
        case sgftFieldsListVx: {
          const String& Name = Obj->PivotFieldName();
          if (From->ListType() == sgftColFieldsVx || From->ListType() == sgftRowFieldsVx) {
            TStringList* List = From->ListType() == sgftColFieldsVx ? Cols : Rows;
            const Integer I = List->IndexOf(Name);
            if (I >= 0) {
              Batch.Change();
              List->Delete(I);
            }
          } else if (From->ListType() == sgftValueFieldsVx && Values->Count() > 0) {
            // The definition is searched by identity first, because the search by name finds the
            // first one of that field and could remove the wrong one of two. The name serves only
            // when the dragged object is not in the collection.
            Integer I = Obj->PivotFieldValueInfo() ? Values->IndexOf(Obj->PivotFieldValueInfo()) : -1;
            if (I < 0) I = Values->IndexByPivotFieldName(Name);
            if (I >= 0) {
              Batch.Change();
              // Deleting a collection item also takes it out of its collection, so no separate
              // removal follows.
              delete Values->Items(I);
            }
          }
          break;
        }
      }
    } else {
      // Gives the entry's new index, or -1 when nothing moved: the entry is not in the list, the
      // hit test missed, or the target is its present place.
      const auto MoveIn = [&](TStringList* List) {
        const Integer Cur = Obj->PivotField() ? List->IndexOf(Obj->PivotField()->FieldName()) : -1;
        if (Cur < 0 || P < 0) return -1;
        // P is counted with the entry still in place, so moving down loses one. In A, B, C,
        // dragging A to position 2, between B and C, ends at index 1. For B at index 1, positions
        // 1 and 2 both give 1 and count as no move.
        const Integer To = std::min(MoveTarget(Cur, P), List->Count() - 1);
        if (To == Cur) return -1;
        Batch.Change();
        List->Move(Cur, To);
        return To;
      };
      switch (FListType) {
        case sgftColFieldsVx: MovedTo = MoveIn(Cols); break;
        case sgftRowFieldsVx: MoveIn(Rows); break;
        case sgftValueFieldsVx: {
          const Integer Cur = Obj->PivotFieldValueInfo() ? Values->IndexOf(Obj->PivotFieldValueInfo()) : -1;
          if (Cur >= 0 && P >= 0) {
            const Integer To = std::min(MoveTarget(Cur, P), Values->Count() - 1);
            if (To != Cur) {
              Batch.Change();
              Values->Move(Cur, To);
            }
          }
          break;
        }
        case sgftFieldsListVx: break;
      }
    }
  } catch (...) {
    // Ends the batch before the exception goes on, so a failed edit does not leave it open.
    Batch.End();
    throw;
  }
  if (!Batch.Changed()) return;
  // A refill of the list returns to the first record, so the batch ends before the current entry
  // is set. Record numbers start at 1, hence the added one.
  Batch.End();
  // The moved column stays the current entry of its list.
  if (MovedTo >= 0 && MovedTo < FDataTable->RecordCount()) FDataTable->SetRecNo(MovedTo + 1);
  ChoicesChanged();
}

void TCustomPivotGridFieldsVx::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  TCustomDBGridVx::DoEndDrag(Target, X, Y);
  // Needed for a drag that ends without a drop on a list, as when it is cancelled; no DragDrop has
  // hidden the line then.
  HideListMoveLine();
  if (auto* Grid = dynamic_cast<TCustomPivotGridVx*>(Target)) Grid->FinishDragFrom(this);
}

// The bound grids follow a changed choice once the data source has data.
void TCustomPivotGridFieldsVx::ChoicesChanged() {
  TPivotDataSourceVx* DS = FPivotDataSource;
  // Without an open source table there is nothing to build from; the edited choices simply stay in
  // the data source for a later build.
  if (!DS || !DS->SourceTable() || !DS->SourceTable()->Active()) return;
  pivot::StartWait();
  // The guard restores the cursor also when the build raises, as it does when a consumer cancels
  // it.
  TScopeGuard OnExit([&] { pivot::StopWait(); });
  DS->BuildGridData();
}

// ===========================================================================
// The tool box

TPivotValueTypesVx TCustomPivotGridToolBoxVx::AllAggregateFunctions() {
  TPivotValueTypesVx All;
  // Relies on the enum running without gaps from svtSumVx, 0, to svtCustomVx, 11, both included; a
  // function added after svtCustomVx would be missed here.
  for (Integer F = svtSumVx; F <= svtCustomVx; ++F) All.Include(static_cast<TPivotValueTypeVx>(F));
  return All;
}

TCustomPivotGridToolBoxVx::TCustomPivotGridToolBoxVx(TComponent* AOwner) : TCustomPanel(AOwner) {
  TControlStyle S = ControlStyle();
  // Keeps the form designer from placing other controls inside the box; its inner panels do the
  // same.
  S.Exclude(csAcceptsControls);
  SetControlStyle(S);
  SetBevelOuter(bvNone);
  SetWidth(100);
  SetHeight(200);
  SetShowCaption(false);
  FVisibleAggregateFunctions = TCustomPivotGridToolBoxVx::AllAggregateFunctions();

  const auto MakePanel = [this](const char* Name) {
    auto* P = new TPanel(this);
    P->SetName(Name);
    P->SetBevelOuter(bvNone);
    TControlStyle PS = P->ControlStyle();
    PS.Exclude(csAcceptsControls);
    P->SetControlStyle(PS);
    P->SetShowCaption(false);
    P->SetParent(this);
    return P;
  };
  FPivotDataPanel = MakePanel("FPivotDataPanel");
  FPivotDataPanel->SetHeight(100);
  FPivotDataPanel->SetAlign(alBottom);
  FSplitter = new TSplitter(this);
  FSplitter->SetParent(this);
  FSplitter->SetCursor(crVSplit);
  FSplitter->SetHeight(8);
  // Controls aligned to the bottom stack by their position, so the splitter is put its own height
  // of 8 above the panel to dock over it and not beneath. The field panel then takes the remaining
  // space.
  FSplitter->SetTop(FPivotDataPanel->Top() - 8);
  FSplitter->SetAlign(alBottom);
  FFieldListPanel = MakePanel("FFieldListPanel");
  FFieldListPanel->SetAlign(alClient);

  const auto MakeList = [this](TWinControl* Parent, TPivotGridFieldsTypeVx Type) {
    auto* L = new TCustomPivotGridFieldsVx(this);
    L->SetListType(Type);
    L->SetToolBox(this);
    L->SetCtl3D(false);
    L->SetParent(Parent);
    return L;
  };
  FFieldListGrid = MakeList(FFieldListPanel, sgftFieldsListVx);
  // Leaves a margin of 10 on each side, which the anchors keep as the panel grows; max prevents a
  // negative size in a very small panel.
  FFieldListGrid->SetBounds(10, 10, std::max(FFieldListPanel->Width() - 20, 0),
                            std::max(FFieldListPanel->Height() - 20, 0));
  FFieldListGrid->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});

  TVexorLanguageConsts* T = VexorLanguageConsts();
  const auto MakeLabel = [this](const String& Caption) {
    auto* L = new TLabel(this);
    L->SetCaption(Caption);
    L->SetParent(FPivotDataPanel);
    return L;
  };
  const TAnchors Anchors{akLeft, akTop, akRight};
  FRowsLabel = MakeLabel(T->PivotRowsVx());
  FRowsListGrid = MakeList(FPivotDataPanel, sgftRowFieldsVx);
  FRowsListGrid->SetAnchors(Anchors);
  FColsLabel = MakeLabel(T->PivotColumnsVx());
  FColsListGrid = MakeList(FPivotDataPanel, sgftColFieldsVx);
  FColsListGrid->SetAnchors(Anchors);
  FValsLabel = MakeLabel(T->PivotValuesVx());
  FValsListGrid = MakeList(FPivotDataPanel, sgftValueFieldsVx);
  FValsListGrid->SetAnchors(Anchors);
  // Attached last, since the handler uses all three labels and lists. It sets their tops and
  // heights, which the anchors above leave open.
  FPivotDataPanel->SetOnResize([this](TObject* Sender) { PivotDataPanelResize(Sender); });
}

// Unregisters the box, so that the data source does not later notify an object that is gone.
TCustomPivotGridToolBoxVx::~TCustomPivotGridToolBoxVx() { SetPivotDataSource(nullptr); }

void TCustomPivotGridToolBoxVx::SetPivotDataSource(TPivotDataSourceVx* Value) {
  if (Value == FPivotDataSource) return;
  if (FPivotDataSource) {
    // Also from a data source that is being destroyed: a form frees its
    // controls before the components they show, and the source would
    // later release a box that is gone.
    FPivotDataSource->UnRegisterChanges(this);
    FPivotDataSource->RemoveFreeNotification(this);
  }
  FPivotDataSource = Value;
  if (FPivotDataSource) {
    FPivotDataSource->RegisterChanges(this);
    FPivotDataSource->FreeNotification(this);
  }
  // Hands the new pointer to the lists and refills them. With null this empties them and clears
  // their pointers, so it must not be left out when a source goes; only a box being destroyed
  // skips it.
  if (!ComponentState().Contains(csDestroying)) PivotGridDefinitionChanged(nullptr);
}

void TCustomPivotGridToolBoxVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPivotDataSource) SetPivotDataSource(nullptr);
}

void TCustomPivotGridToolBoxVx::PivotGridDefinitionChanged(TObject*) {
  // All four lists are refilled for any change, because one drop can alter two of them and a new
  // caption may show in several.
  for (TCustomPivotGridFieldsVx* L : {FFieldListGrid, FColsListGrid, FRowsListGrid, FValsListGrid}) {
    if (!L) continue;
    L->SetPivotDataSource(FPivotDataSource);
    L->PivotFieldGridDefinitionChanged();
  }
}

TStringList* TCustomPivotGridToolBoxVx::GetColumnFields() const {
  return FPivotDataSource ? FPivotDataSource->ColumnFields() : nullptr;
}

TStringList* TCustomPivotGridToolBoxVx::GetRowFields() const {
  return FPivotDataSource ? FPivotDataSource->RowFields() : nullptr;
}

TValueFieldsCollectionVx* TCustomPivotGridToolBoxVx::GetValueFieldsInfo() const {
  return FPivotDataSource ? FPivotDataSource->ValueFieldDefs() : nullptr;
}

// Never asks for a cancel. The other build notices below are empty because the lists show the
// choices, not the results of a build.
bool TCustomPivotGridToolBoxVx::PivotDataChangeProgress(TObject*, Cardinal, Integer) { return false; }
void TCustomPivotGridToolBoxVx::PivotFieldsChanged(TObject*) { PivotGridDefinitionChanged(nullptr); }
void TCustomPivotGridToolBoxVx::PivotStructureChanged(TObject*) { PivotGridDefinitionChanged(nullptr); }
void TCustomPivotGridToolBoxVx::PivotDataChanged(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataStartChanging(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataChangingCanceled(TObject*) {}
void TCustomPivotGridToolBoxVx::PivotDataFinishChanging(TObject*) {}

void TCustomPivotGridToolBoxVx::PivotDataPanelResize(TObject*) {
  // Without a window handle there is no layout to make yet, so such a call changes nothing.
  if (!FPivotDataPanel || !FPivotDataPanel->HandleAllocated()) return;
  // D is the height shared by the lists. The 29 is the fixed spacing: 5 at the top, then 3 under
  // each of three labels and 5 under each of three lists, 5 + 9 + 15. The minimum of 9 leaves
  // every list 3 pixels.
  const Integer D =
      std::max(FPivotDataPanel->ClientHeight() - FRowsLabel->Height() - FColsLabel->Height() - FValsLabel->Height() - 29, 9);
  const Integer W = std::max(FPivotDataPanel->Width() - 20, 0);
  Integer Top = 5;
  const auto Place = [&](TLabel* Label, TCustomPivotGridFieldsVx* List, Integer Height) {
    Label->SetBounds(10, Top, W, Label->Height());
    Top += Label->Height() + 3;
    List->SetBounds(10, Top, W, Height);
    Top += Height + 5;
  };
  // The pixels left over by the division go to the columns first, then to the values, so the
  // heights add up to D: 100 gives 33, 34, 33 and 101 gives 33, 34, 34.
  Place(FRowsLabel, FRowsListGrid, D / 3);
  Place(FColsLabel, FColsListGrid, D / 3 + (D % 3 > 0 ? 1 : 0));
  Place(FValsLabel, FValsListGrid, D / 3 + (D % 3 == 2 ? 1 : 0));
}

}  // namespace vx

VX_PUBLISHED(vx::TCustomPivotGridFieldsVx) {}

VX_PUBLISHED(vx::TCustomPivotGridToolBoxVx) {}

VX_PUBLISHED(vx::TPivotGridToolBoxVx) {
  using namespace vx;
  using C = TPivotGridToolBoxVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_MOUSE_EVENTS(C);
  VX_PUBLISH_FOCUS(C, false);
  Prop("PivotDataSource", &C::PivotDataSource, &C::SetPivotDataSource);
  // The default is the same full set the constructor assigns, so an untouched box and its
  // published default agree.
  Prop("VisibleAggregateFunctions", &C::VisibleAggregateFunctions, &C::SetVisibleAggregateFunctions)
      .Default(TCustomPivotGridToolBoxVx::AllAggregateFunctions());
  Prop("Alignment", &C::Alignment, &C::SetAlignment).Default(taCenter);
  Prop("BevelInner", &C::BevelInner, &C::SetBevelInner).Default(bvNone);
  Prop("BevelOuter", &C::BevelOuter, &C::SetBevelOuter).Default(bvRaised);
  Prop("BevelWidth", &C::BevelWidth, &C::SetBevelWidth).Default(1).ReadRange(1, MaxControlExtent);
  Prop("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0).ReadRange(0, MaxControlExtent);
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsNone);
  Prop<String>("Caption", &C::Caption, &C::SetCaption);
  // Color is stored only when the box does not take its parent's colour; otherwise a saved value
  // would fix a colour that should follow the parent.
  Prop("Color", &C::Color, &C::SetColor).Type(TypeInfoTColor()).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentColor();
  });
  Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
  Prop("FullRepaint", &C::FullRepaint, &C::SetFullRepaint).Default(true);
  Prop("ShowCaption", &C::ShowCaption, &C::SetShowCaption).Default(true);
  Prop("VerticalAlignment", &C::VerticalAlignment, &C::SetVerticalAlignment).Default(taVerticalCenter);
  Event<TNotifyEvent>("OnResize", &C::OnResize, &C::SetOnResize);
}
