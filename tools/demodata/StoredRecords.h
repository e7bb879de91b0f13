#pragma once
// Writing the records of an in-memory table into a stored form: the values
// in the text form's syntax and the "Data" list of the table's records list.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vx::demodata {

// One record: each value already in the text form's syntax.
using TStoredRecord = std::vector<std::string>;

// Values in the text form's syntax. A text is quoted, with each character
// outside printable ASCII written as #nnn (UTF-16 code units, as the form
// reader takes them); a float keeps Decimals decimals; a date-time is a
// day number with the suffix d.
std::string StoredText(const std::string& Utf8);
std::string StoredInteger(long long Value);
std::string StoredFloat(double Value, int Decimals);
std::string StoredDateTime(int Year, int Month, int Day);

// The whole file SourceDir/Path; raises Exception naming it when it cannot
// be read.
std::string ReadFormFile(const std::string& SourceDir, const std::string& Path);

// Replaces the records that the table TableName stores in FormText with
// Records, keeping everything else of the text (line ends included). A
// text without that table or without its records list raises Exception
// naming what is missing.
std::string ReplaceStoredRecords(const std::string& FormText, const std::string& TableName,
                                 const std::vector<TStoredRecord>& Records);

// A generator that answers the same numbers on every machine for a seed
// (the standard's distributions may differ between libraries).
class TSeededNumbers {
 public:
  explicit TSeededNumbers(std::uint32_t Seed) : FEngine(Seed) {}
  // A whole number in [Low, High].
  long long Between(long long Low, long long High);
  // A number in [Low, High).
  double Real(double Low, double High);
  template <class T>
  const T& Pick(const std::vector<T>& From) {
    return From[static_cast<std::size_t>(Between(0, static_cast<long long>(From.size()) - 1))];
  }

 private:
  std::mt19937 FEngine;
};

}  // namespace vx::demodata
