// A1 references and number formats: between the spreadsheet's forms and the
// model's zero-based coordinates and the class library's display formats.

#include <array>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {

// ---------------------------------------------------------------------------
// Cell references

String ZEGetA1ByCol(Integer ColNum, bool ZeroBased) {
  Int64 C = ZeroBased ? Int64(ColNum) : Int64(ColNum) - 1;
  String Result;
  while (C >= 0) {
    Result.insert(Result.begin(), static_cast<char>('A' + C % 26));
    C = C / 26 - 1;
  }
  return Result;
}

Integer ZEGetColByA1(const String& AA, bool ZeroBased) {
  // Seven letters already pass the integer range.
  constexpr int MaxLetters = 7;
  Int64 Value = 0;
  Int64 Power = 1;
  int Letters = 0;
  for (auto It = AA.rbegin(); It != AA.rend(); ++It) {
    char C = *It;
    // Digits belong to the row, "$" marks an absolute reference.
    if ((C >= '0' && C <= '9') || C == '$') continue;
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    if (C < 'A' || C > 'Z' || Letters == MaxLetters) throw Exception("Invalid column letters '" + AA + "'");
    Value += (C - 'A' + 1) * Power;
    Power *= 26;
    ++Letters;
  }
  if (Letters == 0 || Value > MaxInt) throw Exception("Invalid column letters '" + AA + "'");
  return static_cast<Integer>(ZeroBased ? Value - 1 : Value);
}

TPoint ZEA1CellToPoint(const String& A1) {
  const std::size_t Digit = A1.find_first_of("0123456789");
  if (Digit == String::npos) return TPoint(0, 0);
  return TPoint(ZEGetColByA1(A1.substr(0, Digit), true), StrToInt(A1.substr(Digit)) - 1);
}

TRect ZEA1RectToRect(const String& A1) {
  const std::size_t Colon = A1.find(':');
  if (Colon == String::npos) {
    const TPoint P = ZEA1CellToPoint(A1);
    return TRect(P, P);
  }
  return TRect(ZEA1CellToPoint(A1.substr(0, Colon)), ZEA1CellToPoint(A1.substr(Colon + 1)));
}

String Xls19ToAZPos(const String& Number) { return ZEGetA1ByCol(StrToInt(Number), false); }

String XlsAZTo19Pos(const String& AA) { return IntToStr(ZEGetColByA1(AA, false)); }

// ---------------------------------------------------------------------------
// Number formats

namespace {

bool IsOneOf(Char C, const char* Set) {
  for (; *Set; ++Set)
    if (C == static_cast<unsigned char>(*Set)) return true;
  return false;
}

// Whether no "#" and no "0" stands outside quoted sections: then the display
// format is a date-time mask. A single-quoted section may run to the end.
bool IsDateTimeMask(const std::u32string& S) {
  for (std::size_t I = 0; I < S.size(); ++I) {
    const Char C = S[I];
    if (C == U'"' || C == U'\'') {
      const std::size_t Close = S.find(C, I + 1);
      if (Close == std::u32string::npos) return true;
      I = Close;
    } else if (C == U'#' || C == U'0') {
      return false;
    }
  }
  return true;
}

}  // namespace

String VCLDisplayFormatToXlsNumFormat(const String& DisplayFormat) {
  const std::u32string S = Utf8Decode(DisplayFormat);
  std::u32string R;
  if (IsDateTimeMask(S)) {
    // Display formats write minutes as "n"; number formats as "m".
    R = S;
    for (Char& C : R)
      if (C == U'n' || C == U'N') C = U'm';
    return Utf8Encode(R);
  }
  std::size_t I = 0;
  while (I < S.size()) {
    const Char C = S[I];
    if (C == U'"') {
      const std::size_t Close = S.find(U'"', I + 1);
      if (Close == std::u32string::npos) {
        R.append(S, I);
        break;
      }
      R.append(S, I, Close - I + 1);
      I = Close + 1;
    } else if (C == U'\'') {
      // A single-quoted section becomes a double-quoted one.
      const std::size_t Close = S.find(U'\'', I + 1);
      const std::size_t End = Close == std::u32string::npos ? S.size() : Close;
      R += U'"';
      for (std::size_t K = I + 1; K < End; ++K) {
        if (S[K] == U'"')
          R += U"\"\\\"\"";
        else
          R += S[K];
      }
      if (Close == std::u32string::npos) break;
      R += U'"';
      I = Close + 1;
    } else if (IsOneOf(C, ";#-.0")) {
      R += C;
      ++I;
    } else if (C == U',') {
      // A thousands separator needs a digit placeholder before it.
      R += (I > 0 && S[I - 1] == U'#') ? U"," : U"#,";
      ++I;
    } else {
      // Literal text up to the next character that means something.
      std::size_t End = I + 1;
      while (End < S.size() && !IsOneOf(S[End], "\"#',.0;")) ++End;
      if (End - I == 1) {
        R += U'\\';
        R += C;
      } else {
        R += U'"';
        R.append(S, I, End - I);
        R += U'"';
      }
      I = End;
    }
  }
  return Utf8Encode(R);
}

namespace {

// The display formats used for the built-in number format ids 0 to 49.
const std::array<const char*, 50>& BuiltInDisplayFormats() {
  static const std::array<const char*, 50> Table = [] {
    std::array<const char*, 50> T{};
    T.fill("");
    T[1] = "0";
    T[2] = "0.00";
    T[3] = "#,##0";
    T[4] = "#,##0.00";
    T[9] = "0%";
    T[10] = "0.00%";
    T[11] = "0.00E+00";
    T[12] = "# ?/?";
    T[13] = "# ?" "?/?" "?";
    T[14] = "mm-dd-yy";  // never returned: the locale's short date format stands for it
    T[15] = "d-mmm-yy";
    T[16] = "d-mmm";
    T[17] = "mmm-yy";
    T[18] = "h:nn AM/PM";
    T[19] = "h:nn:ss AM/PM";
    T[20] = "h:nn";
    T[21] = "h:nn:ss";
    T[22] = "m/d/yy h:nn";
    T[37] = "#,##0; (#,##0)";
    T[38] = "#,##0;[Red](#,##0)";
    T[39] = "#,##0.00;(#,##0.00)";
    T[40] = "#,##0.00;[Red](#,##0.00)";
    T[45] = "nn:ss";
    T[46] = "[h]:nn:ss";
    T[47] = "nnss.0";
    T[48] = "##0.0E+0";
    T[49] = "@";
    return T;
  }();
  return Table;
}

bool IsUpperHexDigit(Char C) { return (C >= U'0' && C <= U'9') || (C >= U'A' && C <= U'F'); }

}  // namespace

String XlsxNumFormatToVCLFormat(const String& NumFormatId, const String& FormatCode) {
  if (FormatCode.empty()) {
    const Integer Id = StrToInt(NumFormatId);
    if (Id == 14) return FormatSettings().ShortDateFormat;
    if (Id < 0 || Id >= 50) return String();
    return BuiltInDisplayFormats()[static_cast<std::size_t>(Id)];
  }

  const std::u32string S = Utf8Decode(FormatCode);
  std::u32string Result, Bracket, HexDigits;
  bool InBrackets = false;
  for (std::size_t I = 0; I < S.size(); ++I) {
    const Char C = S[I];
    if (!InBrackets) {
      if (C == U'[') {
        InBrackets = true;
      } else if (C == U'*' || C == U'_') {
        ++I;  // fill and spacing codes: the next character goes as well
      } else if (C == U'\\') {
        if (I + 1 < S.size()) {
          Result += U'"';
          Result += S[++I];
          Result += U'"';
        }
      } else {
        Result += C;
      }
      continue;
    }
    // Inside brackets only elapsed-time codes ([h], [mm], [ss]) survive.
    if (C == U']') {
      Result += Bracket;
      Bracket.clear();
      InBrackets = false;
      continue;
    }
    if (C == U'h' || C == U'm' || C == U's') {
      const Char Code = C == U'm' ? U'n' : C;
      if (Bracket.empty() || Bracket.front() == Code) Bracket += Code;
    } else {
      Bracket.clear();
    }
    if (IsUpperHexDigit(C)) HexDigits += C;
  }
  if (Result.size() >= 2 && Result.compare(Result.size() - 2, 2, U";@") == 0) Result.resize(Result.size() - 2);
  // [$-F800] is the system's long date format.
  if (HexDigits == U"F800") return FormatSettings().LongDateFormat;
  return Utf8Encode(Result);
}

TVarType XlsxCellTypeNameToVaType(const String& TypeName) {
  if (TypeName == "b") return varBoolean;
  if (TypeName == "d") return varDate;
  if (TypeName == "e" || TypeName == "inlineStr" || TypeName == "s" || TypeName == "str") return varUString;
  return varDouble;
}

}  // namespace vx
