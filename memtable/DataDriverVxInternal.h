#pragma once
// Helpers the sources of the data drivers share; not part of the library's
// interface.

#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"

namespace vx::datadriver {

// Frees a cursor handed over with FreeOnEof when it goes, also on an error.
struct TCursorGuard {
  TDataSet* Cursor = nullptr;
  bool FreeOnEof = false;
  TCursorGuard() = default;
  TCursorGuard(const TCursorGuard&) = delete;
  TCursorGuard& operator=(const TCursorGuard&) = delete;
  ~TCursorGuard() {
    if (FreeOnEof) delete Cursor;
  }
};

// The names of a comma-separated field list, trimmed; a name may hold
// blanks ("unit price"), empty entries are dropped.
void SplitFieldList(const String& Text, TStrings* List);

// At design time, and not while loading or destroying, tells the windowed
// owner of C that a key property of C changed (design tools refresh on it).
void BroadcastDesignChange(TComponent* C);

}  // namespace vx::datadriver
