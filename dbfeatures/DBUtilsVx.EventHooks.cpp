// Chains of hook links on data-set events, behind one dispatcher per event.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "dbfeatures/DBUtilsVx.h"
#include "dbfeatures/DBUtilsVxInternal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

namespace {

using TNotifyGetter = const TDataSetNotifyEvent& (TDataSet::*)() const;
using TNotifySetter = void (TDataSet::*)(TDataSetNotifyEvent);

struct TNotifyAccess {
  TNotifyGetter Get;
  TNotifySetter Set;
};

// In the order of TDataSetHookEventVx.
constexpr TNotifyAccess NotifyAccess[] = {
    {&TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen},       {&TDataSet::AfterOpen, &TDataSet::SetAfterOpen},
    {&TDataSet::BeforeClose, &TDataSet::SetBeforeClose},     {&TDataSet::AfterClose, &TDataSet::SetAfterClose},
    {&TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert},   {&TDataSet::AfterInsert, &TDataSet::SetAfterInsert},
    {&TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit},       {&TDataSet::AfterEdit, &TDataSet::SetAfterEdit},
    {&TDataSet::BeforePost, &TDataSet::SetBeforePost},       {&TDataSet::AfterPost, &TDataSet::SetAfterPost},
    {&TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel},   {&TDataSet::AfterCancel, &TDataSet::SetAfterCancel},
    {&TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete},   {&TDataSet::AfterDelete, &TDataSet::SetAfterDelete},
    {&TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll},   {&TDataSet::AfterScroll, &TDataSet::SetAfterScroll},
    {&TDataSet::BeforeRefresh, &TDataSet::SetBeforeRefresh}, {&TDataSet::AfterRefresh, &TDataSet::SetAfterRefresh},
    {&TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord},     {&TDataSet::OnCalcFields, &TDataSet::SetOnCalcFields},
};
static_assert(std::size(NotifyAccess) == dheOnCalcFields + 1);

// The chain key of OnFilterRecord.
constexpr int FilterRecordEvent = -1;

using dbutils::Destroying;

}  // namespace

struct TDataSetHookLinkVx {
  std::shared_ptr<TDataSetHookChainVx> Chain;
  bool Alive = true;
  TEventHookOrderVx Order = ehoFoundFirst;
  TDataSetNotifyEvent Notify;
  TChainedNotifyEventVx ChainedNotify;
  TFilterRecordEvent Filter;
  TChainedFilterRecordEventVx ChainedFilter;
};

// One event of one data set taken over. It lives as long as a link or a
// copy of its dispatcher holds it; the registry knows it while it has links.
struct TDataSetHookChainVx {
  TDataSet* DataSet = nullptr;  // nil once the data set is freed
  int Event = 0;
  TDataSetNotifyEvent FirstNotify;
  TFilterRecordEvent FirstFilter;
  // In hook order; a link unhooked during a dispatch is only marked and
  // leaves the list when no dispatch runs, so positions stay put.
  std::vector<std::shared_ptr<TDataSetHookLinkVx>> Links;
  int Depth = 0;
  bool Registered = false;

  bool Installed() const;
  void Restore();
  static TDataSetEventHookVx MakeHook(std::shared_ptr<TDataSetHookLinkVx> L) {
    return TDataSetEventHookVx(std::move(L));
  }
  Integer AliveCount() const {
    return static_cast<Integer>(std::count_if(Links.begin(), Links.end(), [](const auto& L) { return L->Alive; }));
  }
  void Compact() {
    if (Depth == 0) std::erase_if(Links, [](const auto& L) { return !L->Alive; });
  }
  void Unhook(TDataSetHookLinkVx* Link);
  // The data set is being freed: nothing is written to it any more.
  void Drop() {
    DataSet = nullptr;
    Registered = false;
    for (const auto& L : Links) L->Alive = false;
    Compact();
  }

  // Runs the links below position Below (from the top down), then the
  // handler the event had before the first link.
  void InvokeNotify(std::size_t Below, TDataSet* D) {
    for (; Below > 0; --Below) {
      std::shared_ptr<TDataSetHookLinkVx> L = Links[Below - 1];
      if (!L->Alive) continue;
      if (L->ChainedNotify) {
        L->ChainedNotify(D, TFoundNotifyEventVx(this, Below - 1));
      } else if (L->Order == ehoFoundFirst) {
        InvokeNotify(Below - 1, D);
        if (L->Alive) L->Notify(D);
      } else {
        TScopeGuard Rest([&] { InvokeNotify(Below - 1, D); });
        L->Notify(D);
      }
      return;
    }
    if (FirstNotify) {
      TDataSetNotifyEvent F = FirstNotify;
      F(D);
    }
  }

  void InvokeFilter(std::size_t Below, TDataSet* D, bool& Accept) {
    for (; Below > 0; --Below) {
      std::shared_ptr<TDataSetHookLinkVx> L = Links[Below - 1];
      if (!L->Alive) continue;
      if (L->ChainedFilter) {
        L->ChainedFilter(D, Accept, TFoundFilterRecordEventVx(this, Below - 1));
      } else if (L->Order == ehoFoundFirst) {
        InvokeFilter(Below - 1, D, Accept);
        if (L->Alive) L->Filter(D, Accept);
      } else {
        TScopeGuard Rest([&] { InvokeFilter(Below - 1, D, Accept); });
        L->Filter(D, Accept);
      }
      return;
    }
    if (FirstFilter) {
      TFilterRecordEvent F = FirstFilter;
      F(D, Accept);
    }
  }

  template <class Invoke>
  void Dispatch(Invoke&& Run) {
    ++Depth;
    TScopeGuard Restore([&] {
      --Depth;
      Compact();
    });
    Run(Links.size());
  }
};

namespace {

// What the data set's event holds while a chain is installed. It keeps the
// chain alive on its own: an application that copied it into a handler of
// its own still reaches the chain's links and, once they are gone, the
// handler the chain took over.
struct TNotifyDispatcherVx {
  std::shared_ptr<TDataSetHookChainVx> Chain;
  void operator()(TDataSet* D) const {
    // The chain may be given back (this object freed) while it runs.
    std::shared_ptr<TDataSetHookChainVx> Keep = Chain;
    Keep->Dispatch([&](std::size_t N) { Keep->InvokeNotify(N, D); });
  }
};

struct TFilterDispatcherVx {
  std::shared_ptr<TDataSetHookChainVx> Chain;
  void operator()(TDataSet* D, bool& Accept) const {
    std::shared_ptr<TDataSetHookChainVx> Keep = Chain;
    Keep->Dispatch([&](std::size_t N) { Keep->InvokeFilter(N, D, Accept); });
  }
};

// The chains of every hooked data set; a freed data set's chains are
// dropped through its free notification.
class THookRegistryVx : public TComponent {
 public:
  THookRegistryVx() : TComponent(nullptr) {}

  void Add(TDataSetHookChainVx* Chain) {
    if (Chain->Registered) return;
    auto& List = FChains[Chain->DataSet];
    if (List.empty()) Chain->DataSet->FreeNotification(this);
    List.push_back(Chain);
    Chain->Registered = true;
  }

  void Remove(TDataSetHookChainVx* Chain) {
    if (!Chain->Registered) return;
    Chain->Registered = false;
    auto It = FChains.find(Chain->DataSet);
    if (It == FChains.end()) return;
    std::erase(It->second, Chain);
    if (!It->second.empty()) return;
    FChains.erase(It);
    Chain->DataSet->RemoveFreeNotification(this);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    auto It = FChains.find(AComponent);
    if (It == FChains.end()) return;
    std::vector<TDataSetHookChainVx*> Chains = std::move(It->second);
    FChains.erase(It);
    for (TDataSetHookChainVx* C : Chains) C->Drop();
  }

 private:
  // Keyed as components: a data set on its way out, as the free
  // notification hands it, is one no longer and may not be cast down to it.
  std::map<TComponent*, std::vector<TDataSetHookChainVx*>> FChains;
};

// Never freed: hooks held by objects that outlive the other statics (a
// data set of a global) may still unhook during shut-down.
THookRegistryVx& Registry() {
  static THookRegistryVx* R = new THookRegistryVx;
  return *R;
}

const TDataSetNotifyEvent& NotifyOf(TDataSet* D, int Event) { return (D->*NotifyAccess[Event].Get)(); }

void SetNotify(TDataSet* D, int Event, TDataSetNotifyEvent Handler) {
  const TNotifySetter Set = NotifyAccess[Event].Set;
  (D->*Set)(std::move(Handler));
}

TDataSetHookChainVx* InstalledChain(TDataSet* D, int Event) {
  if (Event == FilterRecordEvent) {
    const auto* T = D->OnFilterRecord().target<TFilterDispatcherVx>();
    return T && T->Chain->DataSet == D && T->Chain->Event == Event ? T->Chain.get() : nullptr;
  }
  const auto* T = NotifyOf(D, Event).target<TNotifyDispatcherVx>();
  return T && T->Chain->DataSet == D && T->Chain->Event == Event ? T->Chain.get() : nullptr;
}

std::shared_ptr<TDataSetHookChainVx> SharedInstalledChain(TDataSet* D, int Event) {
  if (Event == FilterRecordEvent) {
    const auto* T = D->OnFilterRecord().target<TFilterDispatcherVx>();
    return T ? T->Chain : nullptr;
  }
  const auto* T = NotifyOf(D, Event).target<TNotifyDispatcherVx>();
  return T ? T->Chain : nullptr;
}

}  // namespace

bool TDataSetHookChainVx::Installed() const { return DataSet && InstalledChain(DataSet, Event) == this; }

void TDataSetHookChainVx::Restore() {
  if (Event == FilterRecordEvent)
    DataSet->SetOnFilterRecord(FirstFilter);
  else
    SetNotify(DataSet, Event, FirstNotify);
}

void TDataSetHookChainVx::Unhook(TDataSetHookLinkVx* Link) {
  if (!Link->Alive) return;
  Link->Alive = false;
  Compact();
  if (AliveCount() > 0 || !DataSet) return;
  // The application's own handler, put in while the chain was installed,
  // stays; and a data set on its way out is not written to.
  if (!Destroying(DataSet) && Installed()) Restore();
  Registry().Remove(this);
}

namespace {

TDataSetEventHookVx Link(TDataSet* D, int Event, std::shared_ptr<TDataSetHookLinkVx> L) {
  if (!D || Destroying(D)) return {};
  std::shared_ptr<TDataSetHookChainVx> C;
  if (InstalledChain(D, Event)) C = SharedInstalledChain(D, Event);
  if (!C) {
    C = std::make_shared<TDataSetHookChainVx>();
    C->DataSet = D;
    C->Event = Event;
    if (Event == FilterRecordEvent) {
      C->FirstFilter = D->OnFilterRecord();
      D->SetOnFilterRecord(TFilterDispatcherVx{C});
    } else {
      C->FirstNotify = NotifyOf(D, Event);
      SetNotify(D, Event, TNotifyDispatcherVx{C});
    }
  }
  L->Chain = C;
  C->Links.push_back(L);
  Registry().Add(C.get());
  return TDataSetHookChainVx::MakeHook(std::move(L));
}

void CheckEvent(TDataSetHookEventVx Event) {
  if (Event < dheBeforeOpen || Event > dheOnCalcFields) throw EArgumentOutOfRangeException("Unknown data-set event to hook");
}

}  // namespace

void TFoundNotifyEventVx::operator()(TDataSet* DataSet) const { FChain->InvokeNotify(FBelow, DataSet); }

void TFoundFilterRecordEventVx::operator()(TDataSet* DataSet, bool& Accept) const {
  FChain->InvokeFilter(FBelow, DataSet, Accept);
}

TDataSetEventHookVx& TDataSetEventHookVx::operator=(TDataSetEventHookVx&& Other) noexcept {
  if (this != &Other) {
    Unhook();
    FLink = std::move(Other.FLink);
  }
  return *this;
}

bool TDataSetEventHookVx::Hooked() const { return FLink && FLink->Alive; }

TDataSet* TDataSetEventHookVx::DataSet() const { return Hooked() ? FLink->Chain->DataSet : nullptr; }

void TDataSetEventHookVx::Unhook() {
  std::shared_ptr<TDataSetHookLinkVx> L = std::move(FLink);
  if (L && L->Alive) L->Chain->Unhook(L.get());
}

TDataSetEventHookVx HookDataSetEvent(TDataSet* DataSet, TDataSetHookEventVx Event, TDataSetNotifyEvent Handler,
                                     TEventHookOrderVx Order) {
  CheckEvent(Event);
  auto L = std::make_shared<TDataSetHookLinkVx>();
  L->Order = Order;
  L->Notify = Handler ? std::move(Handler) : [](TDataSet*) {};
  return Link(DataSet, Event, std::move(L));
}

TDataSetEventHookVx HookDataSetEvent(TDataSet* DataSet, TDataSetHookEventVx Event, TChainedNotifyEventVx Handler) {
  CheckEvent(Event);
  auto L = std::make_shared<TDataSetHookLinkVx>();
  L->ChainedNotify = Handler ? std::move(Handler)
                             : [](TDataSet* D, const TFoundNotifyEventVx& Found) { Found(D); };
  return Link(DataSet, Event, std::move(L));
}

TDataSetEventHookVx HookDataSetFilterRecord(TDataSet* DataSet, TFilterRecordEvent Handler, TEventHookOrderVx Order) {
  auto L = std::make_shared<TDataSetHookLinkVx>();
  L->Order = Order;
  L->Filter = Handler ? std::move(Handler) : [](TDataSet*, bool&) {};
  return Link(DataSet, FilterRecordEvent, std::move(L));
}

TDataSetEventHookVx HookDataSetFilterRecord(TDataSet* DataSet, TChainedFilterRecordEventVx Handler) {
  auto L = std::make_shared<TDataSetHookLinkVx>();
  L->ChainedFilter = Handler ? std::move(Handler)
                             : [](TDataSet* D, bool& Accept, const TFoundFilterRecordEventVx& Found) {
                                 Found(D, Accept);
                               };
  return Link(DataSet, FilterRecordEvent, std::move(L));
}

Integer DataSetEventHookCount(TDataSet* DataSet, TDataSetHookEventVx Event) {
  CheckEvent(Event);
  if (!DataSet) return 0;
  TDataSetHookChainVx* C = InstalledChain(DataSet, Event);
  return C ? C->AliveCount() : 0;
}

Integer DataSetFilterRecordHookCount(TDataSet* DataSet) {
  if (!DataSet) return 0;
  TDataSetHookChainVx* C = InstalledChain(DataSet, FilterRecordEvent);
  return C ? C->AliveCount() : 0;
}

}  // namespace vx
