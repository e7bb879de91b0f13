#pragma once
// The database framework's expression parser and its evaluator.
//
// TExprParser turns a filter or aggregate expression ("[Price] > 10",
// "SUM(Qty * Price)") into the compact byte layout that data sets store and
// walk: a 10-byte header (version, total size, node count, node start,
// literal start), the nodes from position 10 (the root first) and the
// literals (field names, constant values, function names) after them. All
// integers are little-endian. The evaluator below reads the same layout for
// one record (filters) or over a set of records (aggregates).

#include <array>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Variant.h"

namespace vx {

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = TSet<TFilterOption, 8>;

// poExtSyntax allows arithmetic and functions, poAggregate makes the
// expression an aggregate, poDefaultExpr allows a value that is not a
// condition (a default expression); the others are accepted for the interface.
enum TParserOption { poExtSyntax, poAggregate, poDefaultExpr, poUseOrigNames, poFieldNameGiven, poFieldDepend };
using TParserOptions = TSet<TParserOption, 8>;

// Node classes and operators of the layout.
enum TNodeClass : Cardinal {
  nodeNULL = 0, nodeUNARY = 1, nodeBINARY = 2, nodeCOMPARE = 3, nodeFIELD = 4, nodeCONST = 5,
  nodeTUPLE = 6, nodeCONTINUE = 7, nodeUDF = 8, nodeLIST = 9, nodeFUNC = 10, nodeLISTELEM = 11
};
enum TCANOperator : Cardinal {
  canNOTDEFINED = 0, canISBLANK = 1, canNOTBLANK = 2, canEQ = 3, canNE = 4, canGT = 5, canLT = 6,
  canGE = 7, canLE = 8, canNOT = 9, canAND = 10, canOR = 11, canTUPLE2 = 12, canFIELD2 = 13,
  canCONST2 = 14, canMINUS = 15, canADD = 16, canSUB = 17, canMUL = 18, canDIV = 19, canMOD = 20,
  canREM = 21, canSUM = 22, canCOUNT = 23, canMIN = 24, canMAX = 25, canAVG = 26, canCONT = 27,
  canUDF2 = 28, canCONTINUE2 = 29, canLIKE = 30, canIN = 31, canLIST2 = 32, canUPPER = 33,
  canLOWER = 34, canFUNC2 = 35, canLISTELEM2 = 36, canASSIGN = 37
};

constexpr Word CANEXPRVERSION = 2;
constexpr int CANEXPRSIZE = 10;  // header size: the nodes start here
constexpr int CANHDRSIZE = 8;    // node class and operator

// The constant type code written for a constant of each field type.
using TFieldMap = std::array<Byte, FieldTypeCount>;
const TFieldMap& DefaultFieldMap();

// What the parser needs to know about the fields an expression names; the
// data set adapts its field list to it.
class IExprFieldInfo {
 public:
  virtual ~IExprFieldInfo() = default;
  // False when no field has that name (compared without regard to case).
  // FieldNo is 1-based; Name may be set to the field's own spelling.
  virtual bool FindExprField(const String& Name, String& FieldName, Integer& FieldNo,
                             TFieldType& DataType) const = 0;
};

using TExprData = std::vector<Byte>;

// How deep expressions nest: the evaluator descends at most this many nodes,
// and the parser refuses a deeper expression (or more brackets, NOTs, signs
// and calls inside each other) with EDatabaseError "Filter expression nested
// deeper than 1000 levels at position <n>", so what parses also evaluates.
inline constexpr int MaxExprDepth = 1000;

// Parses one expression on construction; bad expressions raise
// EDatabaseError and leave nothing behind. A data set's Filter is parsed
// with {poExtSyntax}, an aggregate with {poExtSyntax, poAggregate}; without
// poExtSyntax arithmetic and functions are rejected.
class TExprParser {
 public:
  // FieldMap null means DefaultFieldMap(). Fields may be null when the
  // expression names no field.
  TExprParser(const IExprFieldInfo* Fields, const String& Text, TFilterOptions Options,
              TParserOptions ParserOptions, const TFieldMap* FieldMap = nullptr);

  const TExprData& FilterData() const { return FData; }
  Integer DataSize() const { return static_cast<Integer>(FData.size()); }
  // The type of the expression's value (ftBoolean for conditions).
  TFieldType DataType() const { return FDataType; }
  const String& Text() const { return FText; }

 private:
  String FText;
  TExprData FData;
  TFieldType FDataType = ftUnknown;
};

// Field values of the record being filtered.
class IExprRecord {
 public:
  virtual ~IExprRecord() = default;
  virtual Variant ExprFieldValue(Integer FieldNo) const = 0;  // FieldNo is 1-based
};

// The records an aggregate runs over.
class IExprRecordSet {
 public:
  virtual ~IExprRecordSet() = default;
  virtual Integer ExprRecordCount() const = 0;
  virtual Variant ExprFieldValue(Integer RecIndex, Integer FieldNo) const = 0;
};

// The value of an expression for one record: comparisons with Null are
// Null, AND/OR/NOT follow three-valued logic, IS NULL is true for Null and
// empty text. Malformed data raises EDatabaseError.
Variant EvaluateExpr(const TExprData& Data, const IExprRecord& Record, TFilterOptions Options);
// True when the record passes the filter (Null counts as false).
bool FilterAccepts(const TExprData& Data, const IExprRecord& Record, TFilterOptions Options);
// The value of an aggregate expression over every record of Records.
Variant EvaluateAggregate(const TExprData& Data, const IExprRecordSet& Records, TFilterOptions Options);

// The same evaluation for one expression used over many records: keeps its
// decoded constants between calls. Not for use by several threads at once.
class TExprEvaluator {
 public:
  TExprEvaluator(TExprData Data, TFilterOptions Options);
  Variant Evaluate(const IExprRecord& Record) const;
  bool Accepts(const IExprRecord& Record) const;
  Variant Aggregate(const IExprRecordSet& Records) const;
  const TExprData& Data() const { return FData; }
  TFilterOptions Options() const { return FOptions; }

 private:
  TExprData FData;
  TFilterOptions FOptions;
  mutable std::vector<Variant> FConstants;
};

// LIKE: "%" any run of characters, "_" any one character; "*" is a second
// "%" unless StarWildcard is off (filters with foNoPartialCompare). No escapes.
bool ExprIsLike(const String& Value, const String& Mask, bool CaseInsensitive, bool StarWildcard = true);

}  // namespace vx
