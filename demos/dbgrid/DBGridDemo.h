#pragma once
// The data grid walk-through: a form with a data grid over 10,000 records
// of an in-memory table (editing, sort marking by title clicks, the filter
// row under the titles, the search panel filtering on typing, grouping with
// the group panel), a second form with the same grid over an SQL query on an
// SQLite file of the same rows (sorted and filtered by the server), and the
// steps a user takes through them. The steps run with any input
// (demos/common/DemoInput.h): injected on the headless backend, or real
// input on a display (xdotool).

#include <functional>
#include <memory>
#include <vector>

#include "demos/common/DemoInput.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Forms.h"

namespace vx {
class TDataSet;
class TDataSource;
class TDBGridVx;
class TMemTableVx;
class TSQLConnection;
class TSQLQuery;
class TQuery;
}  // namespace vx

namespace vx::demo {

// The records of the walk-through: id, city ("City0" .. "City499"), cat
// ("Cat0" .. "Cat36"), qty and price, the same for both forms.
inline constexpr Integer DemoRecordCount = 10000;

// Writes the records into table t of a new SQLite file (an existing file
// is replaced).
void WriteDemoDatabase(const String& FileName, Integer Records = DemoRecordCount);

// A form with the grid and what it shows.
class TDemoGridForm : public TForm {
  VX_CLASS(TDemoGridForm, TForm)
 public:
  explicit TDemoGridForm(TComponent* AOwner);

  TDBGridVx* Grid() const { return FGrid; }
  TDataSet* Data() const { return FData; }
  TDataSource* Source() const { return FSource; }
  // The in-memory table of the first form; nullptr on the query form.
  TMemTableVx* Table() const { return FTable; }
  // The query form's SQL data set and its connection; nullptr on the first form.
  TSQLQuery* Query() const { return FQuery; }
  TSQLConnection* Connection() const { return FConnection; }
  // The query form edits through a TQuery on the same file (the SQL query
  // is read-only); nullptr on the first form.
  TQuery* EditQuery() const { return FEditQuery; }
  const String& DatabaseFile() const { return FDatabaseFile; }
  // Grouping and the search panel's count need the in-memory interface.
  bool InMemory() const { return FTable != nullptr; }

 protected:
  friend TDemoGridForm* CreateMemTableDemoForm(TComponent*, Integer);
  friend TDemoGridForm* CreateQueryDemoForm(TComponent*, const String&);
  void CreateGrid();

  TDBGridVx* FGrid = nullptr;
  TDataSet* FData = nullptr;
  TDataSource* FSource = nullptr;
  TMemTableVx* FTable = nullptr;
  TSQLQuery* FQuery = nullptr;
  TSQLConnection* FConnection = nullptr;
  TQuery* FEditQuery = nullptr;
  String FDatabaseFile;
};

// The first form: the grid over an in-memory table of Records records.
TDemoGridForm* CreateMemTableDemoForm(TComponent* AOwner, Integer Records = DemoRecordCount);
// The second form: the grid over the query
//   SELECT id, city, cat, qty, price / FROM t / WHERE / /*FILTER*/ 1=1 / ORDER BY id
// on the SQLite file, filtered and sorted at the server.
TDemoGridForm* CreateQueryDemoForm(TComponent* AOwner, const String& DatabaseFile);
// What the query form needs of the data grid's SQL features: the features
// object registered for the query class. Idempotent.
void RegisterDemoQueryFeatures();

// Runs the steps on a shown form: the first rows, PageDown, the scroll-bar
// thumb, editing a price, sorting by the city title, the city filter, then
// on the in-memory form grouping by cat, and the search with its count and
// filter. A step that fails is reported and the next one still runs.
std::vector<TDemoStepResult> RunDemoSteps(TDemoGridForm* Form, TDemoInput& Input);

}  // namespace vx::demo
