/*
 * Supplies fields, a record and a set of records from plain vectors, so expressions can be parsed
 * and evaluated without a data set. A field's place in the table becomes the number the parser
 * gets for it, and that number later selects the value from a record. Each record must therefore
 * list its values in the table's order.
 */
#pragma once
// Fields and records the expression tests parse and evaluate against.

#include <map>
#include <vector>

#include "platform/db/ExprParser.h"
#include "platform/rtl/StrUtils.h"

namespace vx::test {

struct TTestField {
  const char* Name;
  TFieldType DataType;
};

// Field numbers follow the order of the table, from 1.
class TTestFields : public IExprFieldInfo {
 public:
  explicit TTestFields(std::vector<TTestField> Fields) : FFields(std::move(Fields)) {}
  bool FindExprField(const String& Name, String& FieldName, Integer& FieldNo,
                     TFieldType& DataType) const override {
    for (std::size_t I = 0; I < FFields.size(); ++I)
      if (SameText(Name, FFields[I].Name)) {
        FieldName = FFields[I].Name;
        FieldNo = Integer(I + 1);
        DataType = FFields[I].DataType;
        return true;
      }
    return false;
  }

 private:
  std::vector<TTestField> FFields;
};

class TTestRecord : public IExprRecord {
 public:
  explicit TTestRecord(std::vector<Variant> Values) : FValues(std::move(Values)) {}
  // Field 1 is the first value; at() throws std::out_of_range for 0 or a number past the end.
  Variant ExprFieldValue(Integer FieldNo) const override { return FValues.at(FieldNo - 1); }
  const std::vector<Variant>& Values() const { return FValues; }

 private:
  std::vector<Variant> FValues;
};

class TTestRecords : public IExprRecordSet {
 public:
  explicit TTestRecords(const std::vector<TTestRecord>& Records) : FRecords(Records) {}
  Integer ExprRecordCount() const override { return Integer(FRecords.size()); }
  Variant ExprFieldValue(Integer RecIndex, Integer FieldNo) const override {
    return FRecords.at(RecIndex).ExprFieldValue(FieldNo);
  }

 private:
  // A reference, not a copy: the vector must outlive this object.
  const std::vector<TTestRecord>& FRecords;
};

}  // namespace vx::test
