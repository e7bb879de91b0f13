#pragma once
// Fixtures of the text exporter and importer tests: reference data sets
// (the in-memory table does not exist yet, so the tests run on the
// framework's TRefDataSet), streams as texts, and a "," locale.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "memtable/DataSetImpExpVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"

namespace vx::impexptest {

// An open reference data set with the fields given.
inline std::unique_ptr<TRefDataSet> MakeDataSet(std::initializer_list<dbtest::TTestFieldDef> Fields) {
  auto DS = std::make_unique<TRefDataSet>(nullptr);
  dbtest::AddFieldDefs(DS.get(), Fields);
  DS->CreateDataSet();
  return DS;
}

inline void AppendRow(TDataSet* DS, std::initializer_list<Variant> Values) {
  DS->Append();
  Integer I = 0;
  for (const Variant& V : Values) DS->Fields()->Fields(I++)->SetValue(V);
  DS->Post();
}

inline String StreamText(TMemoryStream& S) { return String(static_cast<const char*>(S.Memory()), std::size_t(S.Size())); }

inline String ExportText(TDataSetTextExporterVx& E) {
  TMemoryStream S;
  E.ExportToStream(&S);
  return StreamText(S);
}

inline void ImportText(TDataSetTextImporterVx& I, const String& Text) {
  TBytesStream S(TBytes(Text.begin(), Text.end()));
  I.ImportFromStream(&S);
}

// The column of field Name, record by record from the first.
inline std::vector<String> Column(TDataSet* DS, const char* Name) {
  std::vector<String> R;
  TBookmark B = DS->GetBookmark();
  for (DS->First(); !DS->Eof(); DS->Next()) R.push_back(DS->FieldByName(Name)->AsString());
  if (!B.empty()) DS->GotoBookmark(B);
  return R;
}

// Puts the process-wide settings of a "," locale in place for a test and
// restores the old ones afterwards.
class TCommaLocale {
 public:
  TCommaLocale() : FSaved(FormatSettings()) {
    FormatSettings() = TFormatSettings::Create("de_DE.UTF-8");
    // Without the locale on the machine, its separators stand in.
    FormatSettings().DecimalSeparator = U',';
    FormatSettings().ThousandSeparator = U'.';
    FormatSettings().DateSeparator = U'.';
    FormatSettings().ShortDateFormat = "dd.MM.yyyy";
  }
  ~TCommaLocale() { FormatSettings() = FSaved; }

 private:
  TFormatSettings FSaved;
};

inline TDateTime DT(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0) {
  return EncodeDateTime(Y, M, D, H, N, S, 0);
}

}  // namespace vx::impexptest
