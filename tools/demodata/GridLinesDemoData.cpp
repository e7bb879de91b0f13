// GridLinesDemo's records: eighteen countries of the Americas with their
// capital, continent, area (square kilometres) and population, of which
// only El Salvador (20865) and Jamaica (11424) have less than 100000 of area.


#include "tools/demodata/DemoData.h"
#include "tools/demodata/StoredRecords.h"

namespace vx::demodata {

namespace {

constexpr const char* FormFile = "demos/GridLinesDemo/MainForm.dfm";

struct TCountry {
  const char* Name;
  const char* Capital;
  const char* Continent;
  double Area;
  double Population;
};

// The names are UTF-8 bytes. A hex escape runs on while hex digits follow, so the letter after one
// must not be a digit or a to f unless the literal is split there. StoredText later turns the two
// escaped bytes of Brasília into one code, giving 'Bras'#237'lia'.
const TCountry Countries[] = {
    {"Argentina", "Buenos Aires", "South America", 2780400, 45810000},
    {"Bolivia", "La Paz", "South America", 1098581, 12080000},
    {"Brazil", "Bras\xC3\xADlia", "South America", 8515767, 214300000},
    {"Canada", "Ottawa", "North America", 9984670, 38250000},
    {"Chile", "Santiago", "South America", 756102, 19490000},
    {"Colombia", "Bogot\xC3\xA1", "South America", 1141748, 51520000},
    {"Cuba", "Havana", "North America", 109884, 11260000},
    {"Ecuador", "Quito", "South America", 283561, 17800000},
    {"El Salvador", "San Salvador", "North America", 20865, 6310000},
    {"Guyana", "Georgetown", "South America", 214969, 804000},
    {"Jamaica", "Kingston", "North America", 11424, 2830000},
    {"Mexico", "Mexico City", "North America", 1964375, 126700000},
    {"Nicaragua", "Managua", "North America", 130373, 6850000},
    {"Paraguay", "Asunci\xC3\xB3n", "South America", 406752, 6700000},
    {"Peru", "Lima", "South America", 1285216, 33720000},
    {"United States of America", "Washington", "North America", 9833517, 331900000},
    {"Uruguay", "Montevideo", "South America", 176215, 3426000},
    {"Venezuela", "Caracas", "South America", 916445, 28200000},
};

std::vector<TStoredRecord> Records() {
  std::vector<TStoredRecord> Out;
  // A record holds bare values without field names, so their order here is what matches them to
  // the table's fields. With no decimals asked for, an area of 20865 is stored as 20865.0.
  for (const TCountry& C : Countries)
    Out.push_back({StoredText(C.Name), StoredText(C.Capital), StoredText(C.Continent), StoredFloat(C.Area, 0),
                   StoredFloat(C.Population, 0)});
  return Out;
}

TDemoFiles MakeGridLinesDemo(const std::string& SourceDir) {
  // Only the records list of MemTableVx1 changes. A form that cannot be read raises Exception, and
  // so does one without that table.
  return {{FormFile, ReplaceStoredRecords(ReadFormFile(SourceDir, FormFile), "MemTableVx1", Records())}};
}

// Initialising this constant hands over the maker's address at start-up; the maker itself does not
// run here.
const bool Registered = RegisterDemoData("GridLinesDemo", MakeGridLinesDemo);

}  // namespace

}  // namespace vx::demodata
