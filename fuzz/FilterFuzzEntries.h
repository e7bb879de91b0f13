#pragma once
// The entry of the filter-expression fuzzer: the parser and the evaluator.
// The first byte of the input picks the options, the rest is the filter
// text. Whatever the parser accepts must evaluate over a few records (the
// evaluator may find values it cannot combine, but never data it calls
// malformed); the input's bytes are also evaluated as expression data as
// they are. Only the library's exceptions may leave either.

#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/db/DBConsts.h"
#include "platform/db/ExprParser.h"
#include "platform/db/tests/ExprTestSupport.h"

namespace vx::fuzz {

inline const test::TTestFields& FilterFuzzFields() {
  static const test::TTestFields Fields({{"Id", ftInteger},
                                         {"Name", ftString},
                                         {"Price", ftFloat},
                                         {"Active", ftBoolean},
                                         {"Born", ftDate},
                                         {"Stamp", ftDateTime},
                                         {"Big", ftLargeint},
                                         {"Notes", ftMemo}});
  return Fields;
}

inline const std::vector<test::TTestRecord>& FilterFuzzRecords() {
  static const std::vector<test::TTestRecord> Records = {
      test::TTestRecord({Variant(1), Variant(String("Anna")), Variant(9.5), Variant(true), VarFromDateTime(45000),
                         VarFromDateTime(45000.25), Variant(Int64(1) << 40), Variant(String("note"))}),
      test::TTestRecord({Variant(-7), Variant(String("")), Variant(0.0), Variant(false), VarFromDateTime(-1),
                         VarFromDateTime(0), Variant(Int64(0)), Variant(String("*%_"))}),
      test::TTestRecord(std::vector<Variant>(8, Null())),
  };
  return Records;
}

inline bool IsMalformedDataError(const Exception& E) { return E.Message() == SExprIncorrect; }

inline int FuzzFilter(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Flags = Data[0];
  TFilterOptions Options;
  if (Flags & 1) Options.Include(foCaseInsensitive);
  if (Flags & 2) Options.Include(foNoPartialCompare);
  TParserOptions ParserOptions;
  if (!(Flags & 4)) ParserOptions.Include(poExtSyntax);
  if (Flags & 8) ParserOptions.Include(poAggregate);
  if (Flags & 16) ParserOptions.Include(poDefaultExpr);
  const String Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const test::TTestFields& Fields = FilterFuzzFields();
  const std::vector<test::TTestRecord>& Rows = FilterFuzzRecords();
  const test::TTestRecords Records(Rows);

  TExprData Parsed;
  try {
    Parsed = TExprParser(&Fields, Text, Options, ParserOptions).FilterData();
  } catch (const Exception&) {
    Parsed.clear();
  }
  if (!Parsed.empty()) {
    try {
      if (ParserOptions.Contains(poAggregate)) {
        EvaluateAggregate(Parsed, Records, Options);
      } else {
        TExprEvaluator Evaluator(Parsed, Options);
        for (const test::TTestRecord& Record : Rows) {
          EvaluateExpr(Parsed, Record, Options);
          Evaluator.Accepts(Record);
        }
      }
    } catch (const Exception& E) {
      if (IsMalformedDataError(E)) InvariantBroken("the evaluator refused what the parser wrote");
    }
  }
  // The bytes themselves as expression data, as a damaged stored filter would be.
  try {
    const TExprData Raw(Data + 1, Data + Size);
    EvaluateExpr(Raw, Rows[0], Options);
    EvaluateAggregate(Raw, Records, Options);
  } catch (const Exception&) {
  }
  return 0;
}

}  // namespace vx::fuzz
