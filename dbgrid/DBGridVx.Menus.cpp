// Popup menus of the data grid: the menu a context request on a cell
// gets, the menu assembled at popup time in the shared global cell menu,
// and the indicator title's button with its menu.

#include "dbgrid/CenterVxInternal.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/vcl/Menus.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// Items the shared menu made for its last use go; items of other owners
// only leave it.
void EmptySharedMenu(TPopupMenu* Menu) {
  TMenuItem* Root = Menu->Items();
  // Counts down from the end until the root is empty, so no index shifts under the loop.
  while (Root->Count() > 0) {
    TMenuItem* Item = Root->Items(Root->Count() - 1);
    // Delete only takes the item out of the menu and does not free it, which is why the pointer is
    // fetched first and the freeing is decided separately on the next line.
    Root->Delete(Root->Count() - 1);
    if (Item->Owner() == Menu) delete Item;
  }
}

// A copy of Source and its sub-items, owned by Owner: plain items field by
// field, items of other classes by their own Assign.
TMenuItem* CopyMenuItem(TMenuItem* Source, TComponent* Owner) {
  TClass C = Source->ClassType();
  TMenuItem* Copy = nullptr;
  // The class is compared exactly, so a class derived from TMenuItem does not count as plain. A
  // class that cannot be created through its class reference also comes this way and ends up as a
  // TMenuItemVx with the copied properties.
  if (C == TMenuItem::StaticClass() || C == TMenuItemVx::StaticClass() || !C->CanCreate()) {
    Copy = C == TMenuItem::StaticClass() ? new TMenuItem(Owner) : new TMenuItemVx(Owner);
    CenterVxInternal::CopyMenuItemProperties(Source, Copy);
  } else {
    // Creating through the class reference keeps the item's real class, so behaviour added by a
    // derived item survives in the copy.
    Copy = static_cast<TMenuItem*>(C->Create(Owner));
    Copy->Assign(Source);
  }
  // An item's own Assign may already have brought sub-items along; adding them again would double
  // them. Sub-items get the same Owner as the top item, not their parent, so ownership is uniform
  // at every depth.
  if (Copy->Count() == 0)
    for (Integer I = 0; I < Source->Count(); ++I) Copy->Add(CopyMenuItem(Source->Items(I), Owner));
  return Copy;
}

// The separator after the copied items and the one the grid's items bring
// along would stand together: one goes, and so does a separator at the end.
void DropExtraSeparators(TPopupMenu* Menu) {
  TMenuItem* Root = Menu->Items();
  // Going backwards keeps the unvisited indices valid and lets a removal expose a new last item.
  // With A, line, line, the line at 2 goes as the last one, then the line at 1 has become last and
  // goes too, leaving A. With A, line, line, B only the line at 1 goes.
  for (Integer I = Root->Count() - 1; I >= 0; --I) {
    TMenuItem* Item = Root->Items(I);
    // Separators owned by others are not removed here, but they still count as a neighbour in the
    // test below.
    if (!Item->IsLine() || Item->Owner() != Menu) continue;
    const bool Last = I == Root->Count() - 1;
    // Last is tested first, so I + 1 is read only when such an item exists.
    if (Last || Root->Items(I + 1)->IsLine()) {
      Root->Delete(I);
      delete Item;
    }
  }
}

// The footer item of a group footer row that the user may change, or nil.
TGridDataGroupFooterColumnItemVx* CustomizableFooterItem(TGroupDataTreeNodeVx* Node, TColumnVx* Column) {
  // A null node or column is a normal case, as the context request passes null outside the data
  // area, so callers need no test of their own.
  if (!Node || !Column || Node->NodeType() != dntDataGroupFooterVx) return nullptr;
  TGridDataGroupFooterVx* Footer = Node->DataGroupFooter();
  if (!Footer) return nullptr;
  // A negative index means the footer has no item for this column.
  const Integer Index = Footer->ColumnItems()->ItemIndexByColumn(Column);
  if (Index < 0) return nullptr;
  TGridDataGroupFooterColumnItemVx* Item = Footer->ColumnItems()->Items(Index);
  return Item->RunTimeCustomizable() ? Item : nullptr;
}

}  // namespace

void TCustomDBGridVx::DoContextPopup(TPoint MousePos, bool& Handled) {
  TPoint P = MousePos;
  // A keyboard request has no point: the current cell's centre stands in.
  if (P.X == -1 && P.Y == -1) {
    // With a cell from 100 to 180 across and 40 to 60 down, the point becomes (140, 50). All later
    // steps use P, since MousePos still holds (-1, -1) for a keyboard request.
    const TRect R = CellRect(Col(), Row());
    P = TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  // These values of -1 go on to the menu methods when the point lies outside the cells; column and
  // node then stay null.
  TPoint InCell(-1, -1);
  TCellAreaTypeVx Area;
  TGridCoord AreaCell{-1, -1};
  TColumnVx* Column = nullptr;
  TGroupDataTreeNodeVx* Node = nullptr;
  if (Cell.X >= 0 && Cell.Y >= 0) {
    const TRect R = CellRect(Cell.X, Cell.Y);
    InCell = TPoint(P.X - R.Left, P.Y - R.Top);
    Integer AreaCol = -1, AreaRow = -1;
    Area = GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
    AreaCell = TGridCoord{AreaCol, AreaRow};
    // RawColumn takes the grid's own column number, whereas AreaCol and AreaRow count within the
    // cell's area.
    if (Area.HorzType == hctDataVx) Column = RawColumn(Cell.X);
    // AreaRow serves as an index into the visible group nodes, which makes sense only for a data
    // cell of a grid that is grouping and has visible nodes.
    if (GroupingWorks() && GroupVisibleCount() > 0 && Area.HorzType == hctDataVx && Area.VertType == vctDataVx)
      Node = GroupVisibleNode(AreaRow);
  }
  // The menu is found before the inherited call, so in build-on-popup mode the shared menu is
  // refilled even if a handler then claims the request.
  TPopupMenu* Menu = GetCellPopupMenu(P, Cell, InCell, Area, AreaCell, false, Column, Node);
  inherited::DoContextPopup(MousePos, Handled);
  // A menu with AutoPopup off is left for the application to open, and Handled stays false.
  if (Handled || !Menu || !Menu->AutoPopup()) return;
  for (Integer I = 0; I < ControlCount(); ++I)
    Controls(I)->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(this));
  // Tells handlers of a menu that serves several grids which grid it was opened from.
  Menu->SetPopupComponent(this);
  const TPoint S = ClientToScreen(P);
  Menu->Popup(S.X, S.Y);
  Handled = true;
}

TPopupMenu* TCustomDBGridVx::GetCellPopupMenu(const TPoint& MousePos, const TGridCoord& Cell,
                                              const TPoint& InCellMousePos, const TCellAreaTypeVx& CellAreaType,
                                              const TGridCoord& InAreaCell, bool InplaceEditorVisible,
                                              TColumnVx* AColumn, TGroupDataTreeNodeVx* AGroupDataNode) {
  // With a center set, the decision is wholly its own; the grid's internal method is called from
  // here only without one.
  if (FCenter)
    return FCenter->GetCellPopupMenu(this, MousePos, Cell, InCellMousePos, CellAreaType, InAreaCell,
                                     InplaceEditorVisible, AColumn, AGroupDataNode);
  return InternalGetCellPopupMenu(MousePos, Cell, InCellMousePos, CellAreaType, InAreaCell, InplaceEditorVisible,
                                  AColumn, AGroupDataNode);
}

TPopupMenu* TCustomDBGridVx::InternalGetCellPopupMenu(const TPoint& MousePos, const TGridCoord& Cell,
                                                      const TPoint& InCellMousePos,
                                                      const TCellAreaTypeVx& CellAreaType,
                                                      const TGridCoord& InAreaCell, bool InplaceEditorVisible,
                                                      TColumnVx* AColumn, TGroupDataTreeNodeVx* AGroupDataNode) {
  const bool BuildOnPopup = FPopupMenuParams->BuildMenuOnPopup();
  TPopupMenu* Result = nullptr;
  // In this mode a changeable footer item comes before any configured menu. When building at popup
  // time its items are added later, so Result stays null here.
  if (!BuildOnPopup)
    if (TGridDataGroupFooterColumnItemVx* Item = CustomizableFooterItem(AGroupDataNode, AColumn))
      RecreateGroupFooterPopupMenu(Item, Result);
  TPopupMenu* Configured = nullptr;
  if (!Result && AColumn) {
    // For a title cell the search goes from the column title to the shared title parameters, then
    // to the column and last to the grid. Other cells of a column start at the column's menu.
    if (CellAreaType.VertType == vctTitleVx) {
      Configured = AColumn->Title()->PopupMenu();
      if (!Configured) Configured = TitleParams()->PopupMenu();
    }
    if (!Configured) Configured = AColumn->PopupMenu();
  }
  if (!Result && !Configured) Configured = PopupMenu();
  if (!Result) Result = Configured;
  // The indicator menu is only the last resort here, when no configured menu was found; at popup
  // time it is added to the configured items instead.
  if (!Result && !BuildOnPopup && FPopupMenuParams->UseIndicatorMenu()) BuildIndicatorTitleMenu(Result);
  if (!BuildOnPopup) return Result;

  // Assembled at popup time: copies of the configured menu's items, a
  // separator, then the grid's own items; the configured menu stays as it is.
  TPopupMenu* Shared = DBGridVxGlobalPopupMenu();
  // Must come before the copying, or the items of the previous request would still stand in the
  // menu.
  EmptySharedMenu(Shared);
  if (Configured && Configured->Items()->Count() > 0) {
    TMenuItem* Source = Configured->Items();
    // Copies are needed because a menu item can sit in only one menu; adding the originals would
    // fail. Shared owns the copies, which lets EmptySharedMenu free them next time.
    for (Integer I = 0; I < Source->Count(); ++I) Shared->Items()->Add(CopyMenuItem(Source->Items(I), Shared));
    // Added before it is known whether the grid has items of its own. If none follow, this line is
    // last and DropExtraSeparators takes it away; for that it must be owned by Shared.
    auto* Line = new TMenuItemVx(Shared);
    Line->SetCaption("-");
    Shared->Items()->Add(Line);
    // Copied image indices refer to the configured menu's image list, so the list has to come
    // along.
    Shared->SetImages(Configured->Images());
  }
  BuildCellPopupMenu(Shared, MousePos, Cell, InCellMousePos, CellAreaType, InAreaCell, InplaceEditorVisible,
                     AColumn, AGroupDataNode);
  DropExtraSeparators(Shared);
  // Returned even if nothing was added. The contents last only until the next request in this
  // mode, from whichever grid, so callers should not keep the items.
  return Shared;
}

void TCustomDBGridVx::BuildCellPopupMenu(TPopupMenu* PopupMenu, const TPoint& MousePos, const TGridCoord& Cell,
                                         const TPoint& InCellMousePos, const TCellAreaTypeVx& CellAreaType,
                                         const TGridCoord& InAreaCell, bool InplaceEditorVisible,
                                         TColumnVx* AColumn, TGroupDataTreeNodeVx* AGroupDataNode) {
  if (FCenter)
    FCenter->BuildCellPopupMenu(this, PopupMenu, MousePos, Cell, InCellMousePos, CellAreaType, InAreaCell,
                                InplaceEditorVisible, AColumn, AGroupDataNode);
  else
    InternalBuildCellPopupMenu(PopupMenu, MousePos, Cell, InCellMousePos, CellAreaType, InAreaCell,
                               InplaceEditorVisible, AColumn, AGroupDataNode);
}

void TCustomDBGridVx::InternalBuildCellPopupMenu(TPopupMenu* PopupMenu, const TPoint&, const TGridCoord&,
                                                 const TPoint&, const TCellAreaTypeVx&, const TGridCoord&, bool,
                                                 TColumnVx* AColumn, TGroupDataTreeNodeVx* AGroupDataNode) {
  // Footer items go in before the indicator items, so this order is also the order the user sees.
  if (TGridDataGroupFooterColumnItemVx* Item = CustomizableFooterItem(AGroupDataNode, AColumn))
    RecreateGroupFooterPopupMenu(Item, PopupMenu);
  if (FPopupMenuParams->UseIndicatorMenu()) BuildIndicatorTitleMenu(PopupMenu);
}

// --- the indicator title ----------------------------------------------------

void TCustomDBGridVx::IndicatorTitleMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                              Integer X, Integer Y) {
  bool Handled = false;
  if (FOnIndicatorTitleMouseDown) FOnIndicatorTitleMouseDown(this, Cell, Button, Shift, X, Y, Handled);
  // A handler that sets Handled replaces the whole default action, both the selecting and the
  // drop-down menu.
  if (!Handled) DefaultIndicatorTitleMouseDown(Cell, Button, Shift, X, Y);
}

void TCustomDBGridVx::DefaultIndicatorTitleMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState,
                                                     Integer X, Integer Y) {
  if (Button != mbLeft) return;
  if (!CenterVxInternal::IndicatorTitleHasButton(this)) {
    // Without the button the cell selects everything or nothing.
    if (!FOptions.Contains(dgMultiSelect) || !DataLink()->Active()) return;
    // Selecting everything is preferred over selecting all records. If neither kind is allowed the
    // click does nothing, not even clear an existing selection.
    const bool All = FAllowedSelections.Contains(gstAll);
    if (!All && !FAllowedSelections.Contains(gstRecordBookmarks)) return;
    // Works as a toggle: a selection of any kind is cleared first, and only a click with nothing
    // selected selects all.
    if (FSelection->SelectionType() != gstNon)
      FSelection->Clear();
    else if (All)
      FSelection->SelectAll();
    else
      SelectedRows()->SelectAll();
    return;
  }
  // The button is drawn as pressed while the menu is built and open, so each way out below has to
  // reset both flags and repaint the cell.
  CenterVxInternal::SetIndicatorTitleDown(this, true);
  FPress.TitleButtonDown = true;
  InvalidateCell(Cell.X, Cell.Y);
  TPopupMenu* Menu = nullptr;
  BuildIndicatorTitleMenu(Menu);
  if (Menu && Menu->Items()->Count() > 0) {
    const TRect R = CellRect(Cell.X, Cell.Y);
    const TPoint P = ClientToScreen(TPoint(R.Left, R.Bottom));
    // Set before Popup, which returns only after the menu has closed, so the menu can be found
    // while it is open.
    FLastIndicatorTitleMenu = Menu;
    Menu->SetPopupComponent(this);
    Menu->Popup(P.X, P.Y);
    // A menu without an owner belongs to this click and is freed here, and the field is cleared so
    // that it does not point to a freed menu. An owned menu stays with its owner and stays
    // recorded.
    if (!Menu->Owner()) {
      delete Menu;
      FLastIndicatorTitleMenu = nullptr;
    }
    CenterVxInternal::SetIndicatorTitleDown(this, false);
    FPress.TitleButtonDown = false;
    InvalidateCell(Cell.X, Cell.Y);
    // The release that closes the menu belongs to the menu, not to the grid.
    KillMouseUp(this, CellRect(Cell.X, Cell.Y));
    return;
  }
  // Nothing to drop down: a plain title button.
  CenterVxInternal::SetIndicatorTitleDown(this, false);
  FPress.TitleButtonDown = false;
  InvalidateCell(Cell.X, Cell.Y);
  // Press tracking needs the mouse; if the capture was lost, for instance during a menu-building
  // handler, no press is started.
  if (MouseCapture()) {
    FPress.State = TDBGridVxState::dgsTitleDown;
    FPress.Tracking = true;
    FPress.TitleCol = Cell.X;
    // The press is on the indicator column, so no data column may count as pressed.
    FPressedDataCol = -1;
    TrackButton(X, Y);
  }
}

void TCustomDBGridVx::BuildIndicatorTitleMenu(TPopupMenu*& PopupMenu) {
  // A handler replaces the default wholly. The pointer may come in null, from a click on the
  // button, or as an existing menu to be added to, so a handler has to cope with both.
  if (FOnBuildIndicatorTitleMenu)
    FOnBuildIndicatorTitleMenu(this, PopupMenu);
  else
    DefaultBuildIndicatorTitleMenu(PopupMenu);
}

void TCustomDBGridVx::DefaultBuildIndicatorTitleMenu(TPopupMenu*& PopupMenu) {
  // Without a center the pointer stays as it came. If it was null, the mouse-down code finds no
  // menu and treats the cell as a plain title button.
  if (FCenter) FCenter->BuildIndicatorTitleMenu(this, PopupMenu);
}

}  // namespace vx
