// VertGridDemo's records: 345 invented places with the 19 fields of the
// table MemTableVx2, the same on every run (fixed seed).


#include "tools/demodata/DemoData.h"
#include "tools/demodata/StoredRecords.h"

namespace vx::demodata {

namespace {

constexpr const char* FormFile = "demos/VertGridDemo/MainForm.dfm";
constexpr int PlaceCount = 345;

struct TCountry {
  const char* Code;
  const char* TimeZone;
  double Lat, Lon;  // somewhere inside it
};

// Places also uses the first entry by itself, as the value after the country's own code in about 8
// percent of the records, so moving it changes those records.
const std::vector<TCountry> Countries = {
    {"NO", "Europe/Oslo", 61.0, 9.0},       {"SE", "Europe/Stockholm", 60.5, 15.5},
    {"DE", "Europe/Berlin", 51.0, 10.0},    {"FR", "Europe/Paris", 46.5, 2.5},
    {"PT", "Europe/Lisbon", 39.6, -8.2},    {"CA", "America/Toronto", 45.5, -77.0},
    {"CL", "America/Santiago", -35.5, -71.5}, {"NZ", "Pacific/Auckland", -40.5, 175.0},
};

// Pieces of invented names: a start, a middle that may be empty, an end.
const std::vector<std::string> Starts = {"Ald", "Bren", "Cor", "Dun", "Els", "Fern", "Gal", "Hart", "Isl", "Kel",
                                         "Lin", "Mor", "Nor", "Oak", "Pen", "Ros", "Sal", "Tor", "Val", "Wen"};
// Two of the eight entries are empty, so about a quarter of the names have no middle.
const std::vector<std::string> Middles = {"", "", "a", "e", "i", "o", "en", "er"};
const std::vector<std::string> Ends = {"by", "dale", "field", "ford", "ham", "holm", "mere", "mont", "stad", "wick",
                                       "vik", "brook"};

struct TFeature {
  const char* Class;
  const char* Code;
};
// Repeated entries weight the choice: four of the ten are of class P, the one that Places gives a
// population.
const std::vector<TFeature> Features = {{"P", "PPL"}, {"P", "PPL"},  {"P", "PPLA"}, {"P", "PPLX"},
                                        {"H", "LK"},  {"H", "STM"},  {"T", "MT"},   {"T", "HLL"},
                                        {"L", "PRK"}, {"S", "FRM"}};

// "Éls..." and the like for a few names, so that gname and asciiname differ.
std::string WithAccent(const std::string& Ascii) {
  // Searching backwards from 0 tests only the start of the name. The accented letter takes the
  // place of the plain one: Valby becomes Vålby and Norham becomes Nørham.
  if (Ascii.rfind("Els", 0) == 0) return "\xC3\x89" + Ascii.substr(1);
  if (Ascii.rfind("Val", 0) == 0) return "V\xC3\xA5" + Ascii.substr(2);
  if (Ascii.rfind("Nor", 0) == 0) return "N\xC3\xB8" + Ascii.substr(2);
  return Ascii;
}

std::string Code(TSeededNumbers& N, int Digits, int EmptyPercent) {
  // The draw is at least 1, so an EmptyPercent of 0 never gives an empty code.
  if (N.Between(1, 100) <= EmptyPercent) return std::string();
  // Two-digit codes stop at 19 and the others at 9999. Short numbers are filled with zeros: 7
  // becomes 07, or 0007 with four digits.
  std::string S = std::to_string(N.Between(1, Digits == 2 ? 19 : 9999));
  while (static_cast<int>(S.size()) < Digits) S = "0" + S;
  return S;
}

// One generator feeds all records, so each value depends on the draws before it, and the order of
// the statements is part of the result.
std::vector<TStoredRecord> Places() {
  TSeededNumbers N(20260103);
  std::vector<TStoredRecord> Out;
  // Grows by at least 7 for each place, so the numbers are ascending and unique.
  long long Id = 2600000;
  for (int I = 0; I < PlaceCount; ++I) {
    const TCountry& C = N.Pick(Countries);
    const TFeature& F = N.Pick(Features);
    std::string Ascii = N.Pick(Starts);
    Ascii += N.Pick(Middles);
    Ascii += N.Pick(Ends);
    // The 12 percent apply to all names, but only three of the twenty starts have an accented
    // form, so about six of the 345 names are expected to change.
    const std::string Name = N.Between(1, 100) <= 12 ? WithAccent(Ascii) : Ascii;
    Id += N.Between(7, 4000);
    const bool Settled = F.Class[0] == 'P';
    const long long Population = Settled ? N.Between(0, 250000) : 0;
    // Drawn for each place and used twice: one value shows it in about 40 percent of the records
    // and is empty otherwise, the next adds 0 to 15 to it.
    const long long Elevation = N.Between(0, 1900);
    // Drawn one by one: the order of a call's arguments is not fixed.
    int Changed[3];
    Changed[0] = static_cast<int>(N.Between(2009, 2014));
    Changed[1] = static_cast<int>(N.Between(1, 12));
    // Stops at 28, so the day exists in every month.
    Changed[2] = static_cast<int>(N.Between(1, 28));
    // A braced list is evaluated from left to right, so the draws inside it keep a fixed order.
    // The position of a value decides which field it fills.
    Out.push_back({
        StoredInteger(Id),
        StoredText(Name),
        StoredText(Ascii),
        StoredFloat(C.Lat + N.Real(-2.5, 2.5), 5),
        StoredFloat(C.Lon + N.Real(-3.0, 3.0), 5),
        StoredText(F.Class),
        StoredText(F.Code),
        StoredText(C.Code),
        StoredText(N.Between(1, 100) <= 8 ? Countries[0].Code : ""),
        StoredText(Code(N, 2, 0)),
        StoredText(Code(N, 4, 35)),
        StoredText(Code(N, 4, 70)),
        StoredText(Code(N, 4, 90)),
        StoredInteger(Population),
        StoredText(N.Between(1, 100) <= 40 ? std::to_string(Elevation) : ""),
        StoredText(std::to_string(Elevation + N.Between(0, 15))),
        StoredText(C.TimeZone),
        StoredDateTime(Changed[0], Changed[1], Changed[2]),
        StoredText(N.Between(0, 2) == 0 ? "N" : "Y"),
    });
  }
  return Out;
}

TDemoFiles MakeVertGridDemo(const std::string& SourceDir) {
  return {{FormFile, ReplaceStoredRecords(ReadFormFile(SourceDir, FormFile), "MemTableVx2", Places())}};
}

// Initialised after the lists above, which the maker reads, because constants of one source file
// are set up in the order of their definition.
const bool Registered = RegisterDemoData("VertGridDemo", MakeVertGridDemo);

}  // namespace

}  // namespace vx::demodata
