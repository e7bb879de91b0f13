#pragma once
// What the exporter and the importer of DataSetImpExpVx share and nobody
// else needs.

#include <functional>

#include "memtable/DataSetImpExpVx.h"

namespace vx::impexp {

extern const char* const SOverlappingFieldPos;
extern const char* const SNoColumnWidth;

// The types written as hexadecimal text.
bool IsHexFieldType(TFieldType T);
bool FileIsThere(const String& FileName);

// FileFieldLen when set, else the event's width, else the field's display
// width (an item without a field is 0 wide). Raises when no width is found.
void CalculateFieldSize(TComponent* Sender, const TGetFieldSizeEventVx& OnGetFieldSize, TFieldsMapItemVx* Item);
// Walks the map, computing each width with Calculate, and raises when a
// placed column would overlap the ones before it.
void CheckFieldPositions(TFieldsMapCollectionVx* Map, const std::function<void(TFieldsMapItemVx*)>& Calculate);
// Points Field at Value and asks Value's free notification for Holder, so
// that Holder's Notification can forget a data set that goes away.
void SetWatchedDataSet(TComponent* Holder, TDataSet*& Field, TDataSet* Value);
// Enables the data set's controls without letting a second error replace the first.
void RestoreControls(TDataSet* DataSet) noexcept;

}  // namespace vx::impexp
