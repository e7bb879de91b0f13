#pragma once
// Side-owned components: a data source, an in-memory table and a data-set
// driver that can belong, at design time, to the component whose property
// they serve (their side parent): a grid for its data source, a data source
// for its data set, a table for its driver. The form still owns and frees
// them; the side owner treats its side-owned component as a private part.
// When the owner's property is given another component at design time, the
// old side-owned component is deleted once the developer agrees, and a new
// component without a side parent becomes side-owned. Each keeps its side
// parent in the form as "SideParentName", resolved when the form has loaded.
//
// Outside design time (and while a form loads) the guarded properties are
// plain assignments and nothing is ever deleted through a side parent.

#include <functional>

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Interfaces.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TFiler;
class TReader;
class TWriter;

// A designer's hook, called after loading for a side-owned component whose
// stored side parent is not on the form: it may fill in SideParent; Message
// says what is missing.
using TSelectSideParentComponentProc =
    std::function<void(TComponent* Component, TComponent*& SideParent, const String& Message)>;
// Empty unless a designer installed one.
const TSelectSideParentComponentProc& SelectSideParentComponentProc();
void SetSelectSideParentComponentProc(TSelectSideParentComponentProc Value);

// The question asked before a side-owned component is deleted for a new
// value of Owner's property PropName; WillBeDeletedIf ends the first line
// ("assigned by a new component or nil." for a data set).
String SideOwnedDeleteQuestion(TComponent* Old, TComponent* Owner, const String& PropName,
                               const String& WillBeDeletedIf);
// What the hook is told about a component whose side parent is missing.
String SideParentMissingMessage(TComponent* Component);

// What the side-owned data source and table share: the side parent, held
// without owning it and cleared when it is freed; its name in the form
// ("SideParentName"), resolved among the owner's components after loading;
// and, when the component goes at design time, the release of what it owns
// from the side (ReleaseSideOwned, the guarded nil assignment) before anyone
// is told, so that its own side owner does not free it a second time.
template <class Base>
class TSideParentedVx : public Base, public ISideOwnerVx, public ISideOwnedComponentVx {
 public:
  explicit TSideParentedVx(TComponent* AOwner) : Base(AOwner) {}

  TComponent* SideParent() const { return FSideParent; }
  // ISideOwnedComponentVx: nil asks whether there is no side parent.
  bool IsSideParentedBy(TComponent* AComponent) override { return AComponent == FSideParent; }
  void SetSideParent(TComponent* AComponent) override;

 protected:
  void BeforeDestruction() override;
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool IsSideParentStored() const { return FSideParent != nullptr; }
  void ReadSideParent(TReader* Reader);
  void WriteSideParent(TWriter* Writer);
  // The guarded property set to nil; run at design time only.
  virtual void ReleaseSideOwned() = 0;
  // Marks the component as going and lets go of its side-owned component
  // and its side parent; the derived destructor calls it too (repeats do
  // nothing), for components that were not made with new.
  void ReleaseOnDestroy();

 private:
  TComponent* FSideParent = nullptr;
  String FSideParentName;
};

extern template class TSideParentedVx<TDataSource>;
extern template class TSideParentedVx<TMemTableVx>;

// A data source that a grid may own from the side and that may itself own
// its data set.
class TNiDataSourceVx : public TSideParentedVx<TDataSource> {
  VX_CLASS(TNiDataSourceVx, TDataSource)
 public:
  explicit TNiDataSourceVx(TComponent* AOwner);
  TNiDataSourceVx(TComponent* AOwner, TComponent* ASideParent);
  ~TNiDataSourceVx() override;

  TDataSet* GetDataSet() const { return DataSet(); }
  // The guarded assignment: at design time a data set this source owns from
  // the side is deleted after a Yes to the confirmation, and a new one
  // without side parent becomes side-owned. No keeps everything as it was.
  void SetDataSet(TDataSet* Value);

  // ISideOwnerVx: the property "DataSet" (exactly so spelt) may hold data sets.
  bool IsSideParentableForProperty(const String& PropName) override;
  bool CanSideOwnClass(TClass ComponentClass) override;

 protected:
  void ReleaseSideOwned() override;
};

// An in-memory table that a data source may own from the side and that may
// itself own its data driver.
class TNiMemTableVx : public TSideParentedVx<TMemTableVx> {
  VX_CLASS(TNiMemTableVx, TMemTableVx)
 public:
  explicit TNiMemTableVx(TComponent* AOwner);
  TNiMemTableVx(TComponent* AOwner, TComponent* ASideParent);
  ~TNiMemTableVx() override;

  TDataDriverVx* GetDataDriver() const { return DataDriver(); }
  // The guarded assignment, as TNiDataSourceVx::SetDataSet for the driver.
  void SetDataDriver(TDataDriverVx* Value);

  // ISideOwnerVx: the property "DataDriver" may hold data drivers.
  bool IsSideParentableForProperty(const String& PropName) override;
  bool CanSideOwnClass(TClass ComponentClass) override;

 protected:
  void ReleaseSideOwned() override;
};

// A data-set driver that a table may own from the side; the driver base
// keeps its side parent, its stored "SideParentName" and its resolution.
class TNiDataSetDriverVx : public TDataSetDriverVx {
  VX_CLASS(TNiDataSetDriverVx, TDataSetDriverVx)
 public:
  explicit TNiDataSetDriverVx(TComponent* AOwner);

  using TDataDriverVx::SideParent;
  // Also answers True for nil when there is no side parent, so that a table
  // can adopt a new driver.
  bool IsSideParentedBy(TComponent* AComponent) override;
};

}  // namespace vx
