// What footer sums cost: a full pass of the sum engine (sum, average and
// two counts) over a reference data set of N records, against the
// incremental update of one edited and posted record.

#include <benchmark/benchmark.h>

#include <memory>

#include "dbgrid/DBSumLst.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"

namespace {

using namespace vx;

struct TSumBench {
  explicit TSumBench(Integer Records) {
    DS = new TRefDataSet(&Owner);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("V", ftFloat);
    for (Integer I = 0; I < Records; ++I)
      DS->AddRecordValues({Variant(I), I % 7 == 0 ? Null() : Variant(I * 0.25)});
    DS->Open();
    Producer = std::make_unique<TDBSumListProducer>(&Owner);
    const struct {
      TGroupOperation Op;
      const char* Field;
    } Items[] = {{goSum, "V"}, {goAvg, "V"}, {goCount, "V"}, {goCount, ""}};
    for (const auto& I : Items) {
      TDBSum* S = Producer->SumCollection()->Add();
      S->SetGroupOperation(I.Op);
      S->SetFieldName(I.Field);
    }
    Producer->SetDataSet(DS);
  }
  ~TSumBench() { Producer.reset(); }

  TComponent Owner{nullptr};
  TRefDataSet* DS = nullptr;
  std::unique_ptr<TDBSumListProducer> Producer;
};

void BM_SumListFullPass(benchmark::State& State) {
  TSumBench B(static_cast<Integer>(State.range(0)));
  for (auto _ : State) B.Producer->RecalcAll();
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_SumListFullPass)->Arg(1000)->Arg(10000);

void BM_SumListEditAndPost(benchmark::State& State) {
  TSumBench B(static_cast<Integer>(State.range(0)));
  double V = 0;
  for (auto _ : State) {
    B.DS->Edit();
    B.DS->FieldByName("V")->SetAsFloat(V += 0.5);
    B.DS->Post();
  }
}
BENCHMARK(BM_SumListEditAndPost)->Arg(10000);

}  // namespace
