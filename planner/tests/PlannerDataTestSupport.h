#pragma once
// Shared pieces of the planner data tests: a consumer that counts the data
// source's notifications, a log of the storage events, and an in-memory
// table with the eight fields an item maps.

#include <memory>
#include <vector>

#include "memtable/MemTableVx.h"
#include "planner/PlannerDataVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/DateUtils.h"

namespace vx::plannertest {

// What a planner control or calendar picker is to the data source.
class TCountingConsumer : public TNoRefCountObject, public ISimpleChangeNotificationVx {
 public:
  void ChangeNotification(TObject* Sender) override {
    ++Calls;
    LastSender = Sender;
    if (OnChange) OnChange();
  }
  Integer Calls = 0;
  TObject* LastSender = nullptr;
  std::function<void()> OnChange;
};

// One storage event as the handler saw it: the status, and the item count
// of the source at that moment.
struct TStorageEvent {
  TUpdateStatus Status;
  Integer CountThen;
  String Title;
};

// Records the storage events of Source; Refuse makes the handler raise.
struct TStorageLog {
  std::vector<TStorageEvent> Events;
  bool Refuse = false;
  explicit TStorageLog(TPlannerDataSourceVx* Source) {
    Source->SetOnApplyUpdateToDataStorage(
        [this](TPlannerDataSourceVx* S, TPlannerDataItemVx* Item, TUpdateStatus Status) {
          Events.push_back({Status, S->Count(), Item->Title()});
          if (Refuse) throw Exception("storage refused");
        });
  }
  std::vector<TUpdateStatus> Statuses() const {
    std::vector<TUpdateStatus> R;
    for (const TStorageEvent& E : Events) R.push_back(E.Status);
    return R;
  }
};

// An open in-memory table with the fields Title, Body, StartTime, EndTime,
// AllDay, ResourceID, ItemID and FillColor (or only those named).
inline std::unique_ptr<TMemTableVx> MakeItemTable(std::vector<String> Only = {}) {
  struct TDef {
    const char* Name;
    TFieldType Type;
    Integer Size;
  };
  static const TDef Defs[] = {{"Title", ftString, 40},      {"Body", ftString, 100},   {"StartTime", ftDateTime, 0},
                              {"EndTime", ftDateTime, 0},   {"AllDay", ftBoolean, 0},  {"ResourceID", ftInteger, 0},
                              {"ItemID", ftInteger, 0},     {"FillColor", ftInteger, 0}};
  auto T = std::make_unique<TMemTableVx>(nullptr);
  for (const TDef& D : Defs) {
    if (!Only.empty() && std::find(Only.begin(), Only.end(), String(D.Name)) == Only.end()) continue;
    T->FieldDefs()->Add(D.Name, D.Type, D.Size);
  }
  T->CreateDataSet();
  return T;
}

// 1 March 2027 at the hour (fractions allowed) plus Days, to the millisecond
// as an item keeps it.
inline TDateTime At(Double Hour, Integer Days = 0) {
  Word Y, M, D, H, N, S, MS;
  DecodeDateTime(EncodeDate(2027, 3, 1) + Days + Hour / 24, Y, M, D, H, N, S, MS);
  return EncodeDateTime(Y, M, D, H, N, S, MS);
}

}  // namespace vx::plannertest
