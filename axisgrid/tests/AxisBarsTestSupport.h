#pragma once
// Test doubles for the bar side of the axis grid: a popup lookup grid view
// and a bar class that holds one, so drop-down box settings can be checked
// without the lookup grid of the data grid.

#include <memory>

#include "axisgrid/DBAxisGridsVx.h"

namespace vx::test {

// What a drop-down box forwards to: columns, their defaults and three flags.
class TLookupGridViewDouble : public ILookupGridViewVx {
 public:
  TLookupGridViewDouble();
  TBaseColumnsVx* Columns() override { return FColumns.get(); }
  TCustomColumnDefValuesVx* ColumnDefValues() override { return FDefValues.get(); }
  bool SortLocal() override { return FSortLocal; }
  void SetSortLocal(bool Value) override { FSortLocal = Value; }
  Integer RowHeight() override { return FRowHeight; }
  void SetRowHeight(Integer Value) override { FRowHeight = Value; }
  Integer RowLines() override { return FRowLines; }
  void SetRowLines(Integer Value) override { FRowLines = Value; }
  const TCheckTitleVxBtnEvent& OnCheckButton() override { return FOnCheckButton; }
  void SetOnCheckButton(TCheckTitleVxBtnEvent Value) override { FOnCheckButton = std::move(Value); }
  const TDrawColumnVxCellEvent& OnDrawColumnCell() override { return FOnDrawColumnCell; }
  void SetOnDrawColumnCell(TDrawColumnVxCellEvent Value) override { FOnDrawColumnCell = std::move(Value); }
  const TGetCellVxParamsEvent& OnGetCellParams() override { return FOnGetCellParams; }
  void SetOnGetCellParams(TGetCellVxParamsEvent Value) override { FOnGetCellParams = std::move(Value); }
  const TNotifyEvent& OnSortMarkingChanged() override { return FOnSortMarkingChanged; }
  void SetOnSortMarkingChanged(TNotifyEvent Value) override { FOnSortMarkingChanged = std::move(Value); }
  const TTitleVxClickEvent& OnTitleBtnClick() override { return FOnTitleBtnClick; }
  void SetOnTitleBtnClick(TTitleVxClickEvent Value) override { FOnTitleBtnClick = std::move(Value); }

  std::unique_ptr<TBaseColumnsVx> FColumns;
  std::unique_ptr<TCustomColumnDefValuesVx> FDefValues;
  bool FSortLocal = false;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  TCheckTitleVxBtnEvent FOnCheckButton;
  TDrawColumnVxCellEvent FOnDrawColumnCell;
  TGetCellVxParamsEvent FOnGetCellParams;
  TNotifyEvent FOnSortMarkingChanged;
  TTitleVxClickEvent FOnTitleBtnClick;
};

// A bar whose popup grid is a TLookupGridViewDouble, made on demand.
class TTestBarVx : public TAxisBarVx {
  VX_CLASS(TTestBarVx, TAxisBarVx)
 public:
  explicit TTestBarVx(TCollection* Collection) : TAxisBarVx(Collection) {}
  void SetDropDownBoxListSource(TDataSource* ListSource) override {
    ++ListSourceCalls;
    LastListSource = ListSource;
  }
  ILookupGridViewVx* GetLookupGrid() override {
    if (!View) View = std::make_unique<TLookupGridViewDouble>();
    return View.get();
  }
  TDBLookupGridVxOptions GetOptions() override { return Options; }
  void SetOptions(TDBLookupGridVxOptions Value) override { Options = Value; }

  std::unique_ptr<TLookupGridViewDouble> View;
  TDBLookupGridVxOptions Options{dlgColLinesVx};
  int ListSourceCalls = 0;
  TDataSource* LastListSource = nullptr;
};

inline TLookupGridViewDouble::TLookupGridViewDouble()
    : FColumns(std::make_unique<TBaseColumnsVx>(nullptr, TTestBarVx::StaticClass())),
      FDefValues(std::make_unique<TCustomColumnDefValuesVx>(nullptr)) {}

}  // namespace vx::test
