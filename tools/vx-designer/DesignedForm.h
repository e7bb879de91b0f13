#pragma once
// The vx-designer's session, shared with its benchmark: a running designer
// host with the runtime and design packages loaded and one form module
// holding an in-memory table with a few records, a data source over it and
// a data grid with two columns over the source.

#include <memory>

#include "design/DesignerHost.h"

namespace vx {
class TDBGridVx;
class TDataSource;
class TMemTableVx;
}  // namespace vx

namespace vx::designer {

class TDesignedForm {
 public:
  TDesignedForm();
  ~TDesignedForm();
  TDesignedForm(const TDesignedForm&) = delete;
  TDesignedForm& operator=(const TDesignedForm&) = delete;

  TDesignerHost* Host() const { return FHost.get(); }
  TDesignModule* Module() const { return FModule; }
  TMemTableVx* Table() const { return FTable; }
  TDataSource* Source() const { return FSource; }
  TDBGridVx* Grid() const { return FGrid; }

 private:
  std::unique_ptr<TDesignerHost> FHost;
  TDesignModule* FModule = nullptr;
  TMemTableVx* FTable = nullptr;
  TDataSource* FSource = nullptr;
  TDBGridVx* FGrid = nullptr;
};

}  // namespace vx::designer
