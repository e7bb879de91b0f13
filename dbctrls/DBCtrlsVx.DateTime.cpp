// The date-time edit format engine: edit formats to edit masks, masked
// texts back to date-time stamps and values, and stepping one element.

#include <limits>

#include "dbctrls/DBCtrlsVx.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

Byte CenturyOffset = 60;

namespace {

char32_t UpperChar(char32_t C) {
  const std::u32string U = Utf8Decode(NlsUpperCase(Utf8Encode(std::u32string(1, C))));
  return U.size() == 1 ? U[0] : C;
}

bool IsElementLetter(char32_t C) {
  return C == U'Y' || C == U'M' || C == U'D' || C == U'H' || C == U'N' || C == U'S';
}

bool IsLayoutChar(char32_t C) { return C == U'/' || C == U':' || IsElementLetter(C); }

bool IsMaskVocabulary(char32_t C) {
  return C == U'!' || C == U'#' || C == U'0' || C == U'9' || C == U';' || C == U'<' || C == U'>' || C == U'A' ||
         C == U'C' || C == U'L';
}

String Quoted(char32_t C) { return "\"" + Utf8Encode(std::u32string(1, C)) + "\""; }

TElementMaskPosVx& ElementOf(TDateTimeElementsMaskPosVx& E, char32_t Letter) {
  switch (Letter) {
    case U'Y': return E.Year;
    case U'M': return E.Month;
    case U'D': return E.Day;
    case U'H': return E.Hour;
    case U'N': return E.Min;
    default: return E.Sec;
  }
}

}  // namespace

void ClearElementsMask(TElementMaskPosVx& Element) { Element = TElementMaskPosVx(); }

void ClearDateTimeElementsMask(TDateTimeElementsMaskPosVx& Elements) {
  for (TElementMaskPosVx* E : {&Elements.Year, &Elements.Month, &Elements.Day, &Elements.Hour, &Elements.Min,
                               &Elements.Sec})
    ClearElementsMask(*E);
}

Integer CurrentYear() {
  Word Y, M, D;
  DecodeDate(Now(), Y, M, D);
  return Y;
}

Integer ExpandYear(Integer Year) {
  if (Year >= 100) return Year;
  const Integer C = CurrentYear();
  const Integer O = CenturyOffset;
  Year += ((C - O) / 100) * 100;
  if (O > 0 && Year < C - O) Year += 100;
  return Year;
}

Integer DaysPerMonth(Integer Year, Integer Month) {
  Integer Result = DBCtrlsVx::DaysInMonth[static_cast<std::size_t>(Month - 1)];
  if (Month == 2 && Year > 0 && Year <= 0xFFFF && IsLeapYear(static_cast<Word>(Year))) ++Result;
  return Result;
}

void CorrectDate(Integer& Year, Integer& Month, Integer& Day) {
  Word TY, TM, TD;
  DecodeDate(Date(), TY, TM, TD);
  if (Day <= 0) Day = TD;
  if (Month <= 0) Month = TM;
  if (Year <= 0) Year = TY;
  if (Month > 12) Month = 12;
  if (Year > 9999) Year = 9999;
  Year = ExpandYear(Year);
  const Integer Last = DaysPerMonth(Year, Month);
  if (Day > Last) Day = Last;
}

void CorrectTime(Integer& Hour, Integer& Minute, Integer& Second) {
  if (Hour < 0) Hour = 0;
  if (Minute < 0) Minute = 0;
  if (Second < 0) Second = 0;
  if (Hour > 23) Hour = 23;
  if (Minute >= 60) Minute = 59;
  if (Second >= 60) Second = 59;
}

TDateOrder GetDateOrder(const String& DateFormat) {
  for (char32_t C : Utf8Decode(DateFormat)) {
    switch (UpperChar(C)) {
      case U'M': return doMDY;
      case U'D': return doDMY;
      case U'Y': return doYMD;
      default: break;
    }
  }
  return doDMY;
}

String DefDateFormat(bool FourDigitYear) {
  switch (GetDateOrder(FormatSettings().ShortDateFormat)) {
    case doMDY: return FourDigitYear ? "MM/DD/YYYY" : "MM/DD/YY";
    case doYMD: return FourDigitYear ? "YYYY/MM/DD" : "YY/MM/DD";
    default: return FourDigitYear ? "DD/MM/YYYY" : "DD/MM/YY";
  }
}

String DefTimeFormat() { return "HH:NN:SS"; }

bool DoEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime& Result) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysPerMonth(Year, Month)) return false;
  return TryEncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day), Result);
}

bool DoEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Result) {
  if (Hour > 23 || Min > 59 || Sec > 59 || MSec > 999) return false;
  Result = (Hour * 3600000.0 + Min * 60000.0 + Sec * 1000.0 + MSec) / 86400000.0;
  return true;
}

bool DoEncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min, Integer Sec,
                      TDateTime& Result) {
  TDateTime D = 0;
  if (!(Year < 0 && Month < 0 && Day < 0)) {
    if (Year <= 0 || Month <= 0 || Day <= 0) return false;
    if (!DoEncodeDate(Year, Month, Day, D)) return false;
  }
  if (Hour < 0 || Min < 0 || Sec < 0) return false;
  if (Hour > 0xFFFF || Min > 0xFFFF || Sec > 0xFFFF) return false;
  TDateTime T = 0;
  if (!DoEncodeTime(static_cast<Word>(Hour), static_cast<Word>(Min), static_cast<Word>(Sec), 0, T)) return false;
  Result = D + T;
  return true;
}

bool DoEncodeDateTime(const TDateTimeStampVx& S, TDateTime& Result) {
  return DoEncodeDateTime(S.Year, S.Month, S.Day, S.Hour, S.Minute, S.Second, Result);
}

TDateTime EncodeDateTimeVx(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec) {
  if (Year != 0 || Month != 0 || Day != 0) return EncodeDateTime(Year, Month, Day, Hour, Min, Sec, MSec);
  return EncodeTime(Hour, Min, Sec, MSec);
}

TDateTimeStampVx DateTimeToDateTimeStamp(TDateTime Value) {
  Word Y, M, D, H, N, S, MS;
  DecodeDateTime(Value, Y, M, D, H, N, S, MS);
  return {Y, M, D, H, N, S};
}

TDateTimeStampVx VarToDateTimeStamp(const Variant& Value) {
  // Unassigned is no value either.
  if (VarIsNullOrEmpty(Value)) return {};
  return DateTimeToDateTimeStamp(Value.AsDateTime());
}

String EditFormatToEditMask(const String& EditFormat, TDateTimeElementsMaskPosVx& ElementsPos) {
  ClearDateTimeElementsMask(ElementsPos);
  TDateTimeElementsMaskPosVx Found;
  const std::u32string F = Utf8Decode(EditFormat);
  String Body;
  char32_t RunLetter = 0;
  Integer RunLength = 0, RunStart = 0, TextPos = 1;
  bool Escape = false;

  auto CloseRun = [&]() {
    if (!RunLetter) return;
    const bool LengthOk = RunLetter == U'Y' ? (RunLength == 2 || RunLength == 4) : RunLength == 2;
    if (!LengthOk) throw Exception("Invalid datetime format element length: " + Quoted(RunLetter));
    TElementMaskPosVx& E = ElementOf(Found, RunLetter);
    if (E.Present) throw Exception("Duplicating datetime format element: " + Quoted(RunLetter));
    E.Pos = RunStart;
    E.Length = RunLength;
    E.Present = true;
    Body.append(static_cast<std::size_t>(RunLength), '9');
    RunLetter = 0;
    RunLength = 0;
  };

  for (std::size_t I = 0; I < F.size(); ++I) {
    const char32_t C = F[I];
    const char32_t U = UpperChar(C);
    if (!Escape && IsElementLetter(U)) {
      if (U == RunLetter) {
        ++RunLength;
        if (RunLength > (U == U'Y' ? 4 : 2))
          throw Exception("Element in EditFormat: \"" + EditFormat + "\" is too long. Pos: " +
                          IntToStr(static_cast<Integer>(I + 1)));
      } else {
        CloseRun();
        RunLetter = U;
        RunLength = 1;
        RunStart = TextPos;
      }
      ++TextPos;
      continue;
    }
    CloseRun();
    if (!Escape && C == U'\\') {
      Escape = true;
      continue;
    }
    if (IsMaskVocabulary(U)) Body += "\\";
    Body += Utf8Encode(std::u32string(1, C));
    ++TextPos;
    Escape = false;
  }
  CloseRun();
  ElementsPos = Found;
  return "!" + Body + ";1; ";
}

String DateTimeEditFormatToDisplayFormat(const String& EditFormat) {
  String Result;
  bool InQuote = false, Escape = false;
  for (char32_t C : Utf8Decode(EditFormat)) {
    const char32_t U = UpperChar(C);
    if (!Escape && C == U'\\') {
      Escape = true;
      continue;
    }
    if (!Escape && IsLayoutChar(U)) {
      if (InQuote) {
        Result += "'";
        InQuote = false;
      }
      Result += Utf8Encode(std::u32string(1, U));
    } else {
      if (!InQuote) {
        Result += "'";
        InQuote = true;
      }
      Result += C == U'\'' ? String("''") : Utf8Encode(std::u32string(1, C));
    }
    Escape = false;
  }
  if (InQuote) Result += "'";
  return Result;
}

String RemoveNonFormatDateTimeText(const String& EditFormat) {
  std::u32string Result;
  bool Escape = false;
  for (char32_t C : Utf8Decode(EditFormat)) {
    const char32_t U = UpperChar(C);
    if (!Escape && C == U'\\') {
      Escape = true;
      continue;
    }
    Result += !Escape && IsLayoutChar(U) ? U : U' ';
    Escape = false;
  }
  return Utf8Encode(Result);
}

Integer StrToWordCheck(const String& S) {
  Int64 Value = 0;
  bool Any = false;
  for (char C : S) {
    if (C == ' ') continue;
    if (C < '0' || C > '9') return -1;
    Any = true;
    Value = Value * 10 + (C - '0');
    if (Value > std::numeric_limits<Integer>::max()) return -1;
  }
  return Any ? static_cast<Integer>(Value) : -1;
}

bool DateTimeStrToDate(const String& Text, const TDateTimeElementsMaskPosVx& P, TDateTimeStampVx& Stamp) {
  bool Result = true;
  auto Read = [&](const TElementMaskPosVx& E) {
    if (!E.Present) return -1;
    const Integer V = StrToWordCheck(Copy(Text, E.Pos, E.Length));
    if (V < 0) Result = false;
    return V;
  };
  Stamp.Year = Read(P.Year);
  Stamp.Month = Read(P.Month);
  Stamp.Day = Read(P.Day);
  Stamp.Hour = Read(P.Hour);
  Stamp.Minute = Read(P.Min);
  Stamp.Second = Read(P.Sec);
  if (Stamp.Year >= 0) Stamp.Year = ExpandYear(Stamp.Year);
  return Result;
}

bool DateTimeStampToVarValue(TDateTimeStampVx S, const TDateTimeElementsMaskPosVx& P, Variant& Value,
                             bool CorrectParts, bool) {
  if (S.Year == -1 && S.Month == -1 && S.Day == -1 && S.Hour == -1 && S.Minute == -1 && S.Second == -1) {
    Value = Null();
    return true;
  }
  if (CorrectParts) {
    CorrectDate(S.Year, S.Month, S.Day);
    CorrectTime(S.Hour, S.Minute, S.Second);
  } else {
    if (!P.Year.Present && S.Year < 1) S.Year = 1;
    if (!P.Month.Present && S.Month < 1) S.Month = 1;
    if (!P.Day.Present && S.Day < 1) S.Day = 1;
    if (!P.Hour.Present && S.Hour < 0) S.Hour = 0;
    if (!P.Min.Present && S.Minute < 0) S.Minute = 0;
    if (!P.Sec.Present && S.Second < 0) S.Second = 0;
  }
  TDateTime Check;
  if (!DoEncodeDateTime(S, Check)) {
    Value = Null();
    return false;
  }
  Word Y = 1900, M = 1, D = 1, H = 0, N = 0, Sec = 0, MS = 0;
  if (!VarIsNullOrEmpty(Value)) DecodeDateTime(Value.AsDateTime(), Y, M, D, H, N, Sec, MS);
  if (P.Year.Present && S.Year > 0) Y = static_cast<Word>(S.Year);
  if (P.Month.Present && S.Month > 0) M = static_cast<Word>(S.Month);
  if (P.Day.Present && S.Day > 0) D = static_cast<Word>(S.Day);
  if (P.Hour.Present && S.Hour >= 0) H = static_cast<Word>(S.Hour);
  if (P.Min.Present && S.Minute >= 0) N = static_cast<Word>(S.Minute);
  if (P.Sec.Present && S.Second >= 0) Sec = static_cast<Word>(S.Second);
  // A day kept from the old value may not exist in the month entered.
  if (!P.Day.Present && Y >= 1 && M >= 1 && M <= 12) {
    const Integer Last = DaysPerMonth(Y, M);
    if (D > Last) D = static_cast<Word>(Last);
  }
  Value = VarFromDateTime(EncodeDateTimeVx(Y, M, D, H, N, Sec, MS));
  return true;
}

void GetFormatElementAtPos(const String& Layout, Integer& Pos, Integer& Len, bool FourDigitYear) {
  // A control's own layout (date and time elements) where one is given;
  // the default date format otherwise.
  const std::u32string F = Utf8Decode(Layout.empty() ? DefDateFormat(FourDigitYear) : Layout);
  const Integer N = static_cast<Integer>(F.size());
  if (N == 0) return;
  if (Pos > N) Pos = N;
  if (Pos < 1) Pos = 1;
  const char32_t C = F[static_cast<std::size_t>(Pos - 1)];
  if (C == FormatSettings().DateSeparator || C == FormatSettings().TimeSeparator || !IsElementLetter(UpperChar(C))) {
    ++Pos;
    if (Pos > N) return;
  }
  const char32_t L = UpperChar(F[static_cast<std::size_t>(Pos - 1)]);
  if (!IsElementLetter(L)) return;
  const std::size_t Start = F.find(L);
  std::size_t End = Start;
  while (End < F.size() && UpperChar(F[End]) == L) ++End;
  Pos = static_cast<Integer>(Start) + 1;
  Len = static_cast<Integer>(End - Start);
}

String IncrementStrDateAtPos(const String& Text, const String& Layout, bool Upward, Integer& Pos, Integer& Len) {
  const std::u32string L = Utf8Decode(Layout);
  const Integer N = static_cast<Integer>(L.size());
  if (N == 0) return Text;
  if (Pos > N) Pos = N;
  if (Pos < 1) Pos = 1;
  char32_t C = L[static_cast<std::size_t>(Pos - 1)];
  if (C == FormatSettings().DateSeparator || C == FormatSettings().TimeSeparator) {
    ++Pos;
    if (Pos > N) return Text;
    C = L[static_cast<std::size_t>(Pos - 1)];
  }
  const char32_t Letter = UpperChar(C);
  if (!IsElementLetter(Letter)) return Text;
  const std::size_t Start = L.find(Letter);
  std::size_t End = Start;
  while (End < L.size() && L[End] == Letter) ++End;
  const Integer ElemStart = static_cast<Integer>(Start) + 1;
  const Integer ElemLen = static_cast<Integer>(End - Start);
  Integer V = StrToWordCheck(Copy(Text, ElemStart, ElemLen));
  if (V < 0) V = 0;
  auto Step = [&](Integer Low, Integer High) {
    if (Upward)
      V = V < High ? V + 1 : Low;
    else
      V = V > Low ? V - 1 : High;
  };
  switch (Letter) {
    case U'D': Step(1, 31); break;
    case U'M': Step(1, 12); break;
    // A two-character year cycles through 00..99, so that it keeps its width.
    case U'Y': ElemLen == 2 ? Step(0, 99) : Step(1, 9999); break;
    case U'H': Step(0, 23); break;
    default: Step(0, 59); break;
  }
  String Digits = IntToStr(V);
  while (static_cast<Integer>(Digits.size()) < ElemLen) Digits = "0" + Digits;
  std::u32string T = Utf8Decode(Text);
  // A text shorter than the layout is padded with blanks first.
  if (static_cast<Integer>(T.size()) < ElemStart + ElemLen - 1) T.resize(static_cast<std::size_t>(ElemStart + ElemLen - 1), U' ');
  T.replace(Start, static_cast<std::size_t>(ElemLen), Utf8Decode(Digits));
  Pos = ElemStart;
  Len = ElemLen;
  return Utf8Encode(T);
}

}  // namespace vx
