#pragma once
// TAggregate and TAggregates: summary expressions (SUM, MIN, MAX, AVG,
// COUNT) over the records of a data set.
//
// A value is worked out when asked for, over the records the data set
// shows (its filter applies): the data set is walked with its controls
// disabled and put back on its record, so its scroll events fire. While
// the data set edits or inserts a record the walk would have to post it,
// so the value last worked out is given instead.

#include "platform/db/DBTypes.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TDataSet;
class TAggregates;

class TAggregate : public TCollectionItem {
  VX_CLASS(TAggregate, TCollectionItem)
 public:
  explicit TAggregate(TCollection* ACollection);

  void Assign(TPersistent* Source) override;

  const String& AggregateName() const { return FAggregateName; }
  void SetAggregateName(const String& Value) { FAggregateName = Value; }
  const String& Expression() const { return FExpression; }
  // With the aggregate active and the data set open the expression is
  // parsed first: a bad one raises EDatabaseError and nothing changes.
  void SetExpression(const String& Value);
  bool Active() const { return FActive; }
  // Activating with the data set open checks the expression likewise.
  void SetActive(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  const String& IndexName() const { return FIndexName; }
  void SetIndexName(const String& Value) { FIndexName = Value; }
  Integer GroupingLevel() const { return FGroupingLevel; }
  void SetGroupingLevel(Integer Value) { FGroupingLevel = Value; }

  // The data set of the owning TAggregates (or none).
  TDataSet* DataSet() const;
  // The type of the value (ftUnknown until the expression was parsed over
  // an open data set).
  TFieldType DataType() const { return FDataType; }
  // Null while inactive, without an expression or with the data set closed.
  Variant Value() const;

 protected:
  String GetDisplayName() const override;

 private:
  void Check(const String& Expr) const;

  String FAggregateName, FExpression, FIndexName;
  bool FActive = false;
  bool FVisible = true;
  Integer FGroupingLevel = 0;
  mutable TFieldType FDataType = ftUnknown;
  mutable Variant FLastValue;
};

class TAggregates : public TCollection {
  VX_CLASS(TAggregates, TCollection)
 public:
  explicit TAggregates(TDataSet* ADataSet);

  TAggregate* Items(Integer Index) const { return static_cast<TAggregate*>(TCollection::Items(Index)); }
  TAggregate* operator[](Integer Index) const { return Items(Index); }
  TAggregate* Add() { return static_cast<TAggregate*>(TCollection::Add()); }
  // By AggregateName, letter case ignored; -1 / nullptr when none.
  Integer IndexOf(const String& DisplayName) const;
  TAggregate* Find(const String& DisplayName) const;
  // The names of the aggregates that have one, in order.
  std::vector<String> GetAggregateNames() const;

  TDataSet* DataSet() const { return FDataSet; }
  TPersistent* GetOwner() override;

 private:
  TDataSet* FDataSet;
};

}  // namespace vx
