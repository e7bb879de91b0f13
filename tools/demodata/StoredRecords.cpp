// The records of the demos' in-memory tables in their stored forms.

#include "tools/demodata/StoredRecords.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/rtl/Exceptions.h"

namespace vx::demodata {

namespace {

// The code points of a UTF-8 text; a malformed byte stands for itself.
std::vector<std::uint32_t> CodePoints(const std::string& S) {
  std::vector<std::uint32_t> Out;
  for (std::size_t I = 0; I < S.size();) {
    const auto B = static_cast<unsigned char>(S[I]);
    // The lead byte tells how many bytes follow: C3 gives 1, E2 gives 2, F0 gives 3. ASCII and
    // stray continuation bytes give 0. They pass through as single values, and so does a lead byte
    // whose sequence is cut off by the end of the text.
    const int Extra = B >= 0xF0 ? 3 : B >= 0xE0 ? 2 : B >= 0xC0 ? 1 : 0;
    if (Extra == 0 || I + static_cast<std::size_t>(Extra) >= S.size()) {
      Out.push_back(B);
      ++I;
      continue;
    }
    // Strips the length marker from the lead byte; each further byte then adds six bits. C3 B3
    // gives 3 * 64 + 51 = 243.
    std::uint32_t C = B & (0x3F >> Extra);
    for (int K = 1; K <= Extra; ++K) C = (C << 6) | (static_cast<unsigned char>(S[I + K]) & 0x3F);
    Out.push_back(C);
    I += static_cast<std::size_t>(Extra) + 1;
  }
  return Out;
}

// Where the line holding Pos starts.
std::size_t LineStart(const std::string& Text, std::size_t Pos) {
  const std::size_t Nl = Text.rfind('\n', Pos);
  return Nl == std::string::npos ? 0 : Nl + 1;
}

}  // namespace

std::string StoredText(const std::string& Utf8) {
  std::string Out;
  bool InQuotes = false;
  // Writes a quote only when the state changes, so neighbouring printable characters share one
  // pair: Asunción becomes 'Asunci'#243'n'.
  auto Quote = [&](bool Open) {
    if (InQuotes != Open) Out += '\'';
    InQuotes = Open;
  };
  for (std::uint32_t C : CodePoints(Utf8)) {
    if (C >= 0x20 && C < 0x7F) {
      Quote(true);
      // A quote inside the text is doubled, so O'Neil becomes 'O''Neil'.
      if (C == '\'') Out += '\'';
      Out += static_cast<char>(C);
      continue;
    }
    Quote(false);
    if (C >= 0x10000) {
      // A character beyond 16 bits takes two units: 1F600 hex leaves F600, which splits into
      // #55357#56832.
      C -= 0x10000;
      Out += "#" + std::to_string(0xD800 + (C >> 10)) + "#" + std::to_string(0xDC00 + (C & 0x3FF));
    } else {
      Out += "#" + std::to_string(C);
    }
  }
  // An empty text still needs a token of its own, or the record would be one value short.
  if (Out.empty()) return "''";
  Quote(false);
  return Out;
}

std::string StoredInteger(long long Value) { return std::to_string(Value); }

std::string StoredFloat(double Value, int Decimals) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.*f", Decimals, Value);
  std::string S = Buf;
  // The form reader takes a float only with a decimal point.
  if (S.find('.') == std::string::npos) S += ".0";
  return S;
}

std::string StoredDateTime(int Year, int Month, int Day) {
  // Days since 1899-12-30 (civil-from-days arithmetic).
  const int Y = Year - (Month <= 2 ? 1 : 0);
  // Integer division cuts toward zero, so a negative year is shifted first to round the era down.
  const int Era = (Y >= 0 ? Y : Y - 399) / 400;
  const int Yoe = Y - Era * 400;
  // Days are counted from 1 March, which puts a leap day last in its year. For 1 January 2014, Y
  // is 2013, Doy 306, Doe 5054 and Days 16071, so the result is 41640d.
  const int Doy = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
  const int Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
  const long long Days = static_cast<long long>(Era) * 146097 + Doe - 719468;  // since 1970-01-01
  return std::to_string(Days + 25569) + "d";
}

std::string ReadFormFile(const std::string& SourceDir, const std::string& Path) {
  // Binary mode keeps carriage returns, from which ReplaceStoredRecords tells the form's line
  // ends.
  std::ifstream In(SourceDir + "/" + Path, std::ios::binary);
  if (!In) throw Exception("cannot read " + SourceDir + "/" + Path);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

std::string ReplaceStoredRecords(const std::string& FormText, const std::string& TableName,
                                 const std::vector<TStoredRecord>& Records) {
  const std::string TableHead = "object " + TableName + ": ";
  const std::size_t Table = FormText.find(TableHead);
  if (Table == std::string::npos) throw Exception("the form has no table " + TableName);
  const std::string ListHead = "object RecordsList: TRecordsListVx";
  const std::size_t List = FormText.find(ListHead, Table);
  if (List == std::string::npos) throw Exception("the table " + TableName + " has no records list");
  const std::size_t ListLine = LineStart(FormText, List);
  const std::string Indent = FormText.substr(ListLine, List - ListLine);
  const std::size_t BodyStart = FormText.find('\n', List);
  if (BodyStart == std::string::npos) throw Exception("the records list of " + TableName + " has no end");
  const std::string Eol = BodyStart > 0 && FormText[BodyStart - 1] == '\r' ? "\r\n" : "\n";
  const std::string EndLine = Eol + Indent + "end";
  // The search starts at the head line's own line break, so a list with an empty body, whose end
  // is the very next line, is found too.
  const std::size_t BodyEnd = FormText.find(EndLine, BodyStart - (Eol.size() - 1));
  if (BodyEnd == std::string::npos) throw Exception("the records list of " + TableName + " has no end");

  std::string Body;
  // Without records no Data line is written, and the list keeps just its head and end.
  if (!Records.empty()) {
    Body += Eol + Indent + "  Data = (";
    for (std::size_t R = 0; R < Records.size(); ++R) {
      Body += Eol + Indent + "    (";
      const TStoredRecord& Rec = Records[R];
      for (std::size_t V = 0; V < Rec.size(); ++V) Body += Eol + Indent + "      " + Rec[V];
      Body += ")";
    }
    Body += ")";
  }
  const std::size_t KeepFrom = BodyStart - (Eol.size() - 1);
  // BodyEnd points at the line break before the closing end, so Body needs none after its last
  // bracket.
  return FormText.substr(0, KeepFrom) + Body + FormText.substr(BodyEnd);
}

// High must not be below Low. Between(1, 100) has a Span of 100 and adds a remainder of 0 to 99 to
// Low. It takes two engine draws where Real takes one, so exchanging them shifts the later
// numbers.
long long TSeededNumbers::Between(long long Low, long long High) {
  const auto Span = static_cast<unsigned long long>(High - Low) + 1;
  // Two draws in a fixed order (the operands of | have none).
  const unsigned long long High32 = FEngine();
  const unsigned long long Wide = (High32 << 32) | FEngine();
  return Low + static_cast<long long>(Wide % Span);
}

double TSeededNumbers::Real(double Low, double High) {
  // The engine's largest value is one less than the divisor, which keeps Unit below 1.
  const double Unit = static_cast<double>(FEngine()) / 4294967296.0;
  return Low + (High - Low) * Unit;
}

}  // namespace vx::demodata
