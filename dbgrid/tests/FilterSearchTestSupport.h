#pragma once
// Shared by the tests of the filter form, the incremental search and the
// search panel's hit count: their fixtures.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/FilterDropDownFormsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/win/Headless.h"

namespace vx::test {

// The filter form over six fruit values, shown and ready.
class FilterFormsTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    DDForm = new TFilterDropDownForm(Form);
    for (const char* V : {"Apple", "Banana", "Cherry", "Date", "Elder", "Mango"}) DDForm->BaseList()->Add(V);
    DDForm->InitDataForBaseList();
    DDForm->Show();
    DDForm->PrepareForShow();
    Pump();
  }
  TFilterDropDownFormListboxVx* List() { return DDForm->FilterList(); }
  std::vector<String> Shown() {
    std::vector<String> R;
    for (Integer I = 0; I < List()->Items()->Count(); ++I) R.push_back(List()->Items()->Strings(I));
    return R;
  }
  std::vector<bool> Ticks() { return DDForm->ListValuesCheckingState(); }
  void Press(Integer Line) { DDFormListboxItemVxData()->MouseDown(List(), Line, TPoint{}, mbLeft, {}); }
  void Release(Integer Line) { DDFormListboxItemVxData()->MouseUp(List(), Line, TPoint{}, mbLeft, {}); }
  TFilterDropDownForm* DDForm = nullptr;
};

// Incremental search on the NAME column of five names, typed at the focused grid.
class IncSearchTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Names = new TRefDataSet(Form);
    Names->FieldDefs()->Add("ID", ftInteger);
    Names->FieldDefs()->Add("NAME", ftString, 20);
    const char* Values[] = {"Xavier", "Bob", "Abraham", "Carl", "abel"};
    Integer Id = 1;
    for (const char* V : Values) Names->AddRecordValues({Variant(Id++), Variant(String(V))});
    Names->Open();
    Names->First();
    Source->SetDataSet(Names);
    Grid->SetOptionsVx(Grid->OptionsVx() + dghIncSearch);
    Grid->SetOptions(Grid->Options() - dgEditing);
    Grid->SetSelectedIndex(1);
    Grid->SetFocus();
    Pump();
  }
  void Type(const char* Text) {
    Headless->TypeText(Text);
    Pump();
  }
  String CurrentName() { return Names->FieldByName("NAME")->AsString(); }
  TRefDataSet* Names = nullptr;
};

// The search panel over thirty in-memory records, its editor and its count.
class SearchPanelCountTest : public GridViewModeFixture {
 protected:
  void SetUp() override {
    GridViewModeFixture::SetUp();
    AppendRecords(1, 30);
    Table->First();
    MakeGrid();
    ASSERT_NE(Grid->MemTable(), nullptr);
    Settings = Grid->SearchPanel();
    Settings->SetEnabled(true);
    Control = Grid->SearchPanelControl();
    Editor = Control->FindEditor();
    Grid->SetFocus();
    ProcessPendingMessages();
  }
  void TearDown() override {
    if (Control && Control->SearchResultThread()) Control->SearchResultThread()->WaitFor();
    GridViewModeFixture::TearDown();
  }
  // Types Text as the user (a change of the editor) and waits for the count.
  void TypeAndCount(const char* Text) {
    Editor->SetText(Text);
    if (TSearchResultThread* T = Control->SearchResultThread()) T->WaitFor();
  }
  TDBGridSearchPanelVx* Settings = nullptr;
  TDBGridSearchPanelControlVx* Control = nullptr;
  TSearchPanelTextEditVx* Editor = nullptr;
};

}  // namespace vx::test
