#pragma once
// What the expression evaluator and its filter plan share and nobody else
// needs: the decoded expression tree and the general evaluation of one node.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "memtable/MemTableViewsVx.h"

namespace vx {

namespace exprvx {
using TChars = std::u32string;

enum TExprFunc {
  efSubstring, efUpper, efLower, efTrim, efTrimLeft, efTrimRight, efYear, efMonth, efDay, efHour, efMinute,
  efSecond, efGetDate, efDate, efTime, efSum, efMin, efMax, efAvg, efCount, efCountAll, efUnknown
};
}  // namespace exprvx

// One node of a decoded expression. Errors that only show when the node is
// reached (an operator its class does not have, a constant type without
// decoding) are kept here and raised by the evaluation.
struct TDataSetExprParserVx::TNode {
  Cardinal Class = 0;
  Cardinal Op = 0;
  bool Unsupported = false;  // the operator is not one of its class
  std::vector<std::unique_ptr<TNode>> Args;  // operands, or the list of a function or IN
  // fields
  Integer FieldNo = 0;
  String Name;  // field or function name as written
  // constants
  Variant Value;
  Integer BadType = -1;  // a constant type without decoding
  // compare nodes
  bool CaseIns = false;
  Integer Partial = 0;
  // LIKE with a constant mask: the mask normalised once
  std::optional<exprvx::TChars> Mask;
  String MaskText;
  bool MaskCaseIns = false;
  // A case-sensitive mask "text%" without other wildcards: its text, which
  // a value matches by its first bytes.
  std::optional<String> MaskPrefix;
  exprvx::TExprFunc Func = exprvx::efUnknown;

  // A constant that evaluates to its value without raising.
  bool IsPlainConst() const;
};

namespace exprvx {
using TNode = TDataSetExprParserVx::TNode;

// The general evaluation of N for one stored record.
Variant EvalForRecord(const TNode& N, TDataSet* DataSet, TMemoryRecordVx* Rec, bool CaseIns);
// The value of a binary or compare node from its operands' values, as the
// general evaluation makes it.
Variant CompareForRecord(const TNode& N, const Variant& L, const Variant& R, bool CaseIns);
// LIKE of a value's text against the node's mask (R its value when the mask
// is not a constant).
bool LikeText(const TNode& N, const String& Value, const Variant& R, bool CaseIns);
// The data set's case-insensitive filter option.
bool DataSetCaseInsensitive(const TDataSet* DS);
}  // namespace exprvx

// A filter expression compiled for the record store: fields are read in
// place by their type tag, constants are converted once, and AND / OR skip
// a side whose outcome cannot change the result and whose evaluation could
// not raise. What the plan cannot type goes to the general evaluation of
// that node, so every verdict is the general evaluation's own.
class TFilterPlanVx {
 public:
  // Null when the expression's root is nothing the plan can take apart.
  static std::unique_ptr<TFilterPlanVx> Make(const TDataSetExprParserVx::TNode& Root, bool CaseIns);
  ~TFilterPlanVx();

  // 1 when Rec passes, 0 when not, -1 when only the general evaluation can
  // tell (a node gave a value that is neither Boolean nor Null, or the data
  // set's case option changed since the plan was made).
  int Verdict(TDataSet* DataSet, TMemoryRecordVx* Rec) const;
  // Verdict for each of Count records (none null, all of one records
  // list), Out[I] for Recs[I]: the same answers, found leaf by leaf over
  // the whole block where the expression is a conjunction of typed leaves.
  // Never raises: a record whose evaluation raises gets -1.
  void Verdicts(TDataSet* DataSet, TMemoryRecordVx* const* Recs, std::size_t Count, signed char* Out) const;
  // Verdict for the records at List's positions From .. From + Count - 1
  // where Ask[I] is set (Out[I] for position From + I, 0 where Ask[I] is
  // not set), read from the list's columns where the expression is a
  // conjunction of typed leaves: only a value the columns do not type sends
  // its record to Verdict. Never raises.
  // Asks List's columns for the fields RangeVerdicts reads, so that one
  // Prepare reads them all.
  void WantColumns(TRecordsListVx* List) const;
  void RangeVerdicts(TDataSet* DataSet, TRecordsListVx* List, std::size_t From, std::size_t Count, const bool* Ask,
                     signed char* Out) const;

  struct TStep;

 private:
  TFilterPlanVx() = default;
  signed char Guarded(TDataSet* DataSet, TMemoryRecordVx* Rec) const;
  std::vector<TStep> FSteps;  // the root is the last
  // The leaf steps of a root that is an AND of typed leaves; empty otherwise.
  std::vector<Integer> FConjuncts;
  bool FCaseIns = false;
};

}  // namespace vx
