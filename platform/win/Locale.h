#pragma once
// Locale information and comparison. A few locales are built in (en-US,
// en-GB, de-DE, fr-FR, ru-RU and the invariant one); the user's locale is
// en-US unless SetUserDefaultLCID chose another. Text is UTF-8: buffer sizes
// count bytes, and CompareString's lengths count characters (code points).

#include "platform/win/WinTypes.h"

namespace vx {

constexpr LCID LOCALE_NEUTRAL = 0x0000;
constexpr LCID LOCALE_INVARIANT = 0x007F;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_CUSTOM_DEFAULT = 0x0C00;
constexpr WORD SORT_DEFAULT = 0;

constexpr LANGID MAKELANGID(WORD Primary, WORD Sub) { return static_cast<LANGID>((Sub << 10) | Primary); }
constexpr WORD PRIMARYLANGID(LANGID L) { return L & 0x3FF; }
constexpr WORD SUBLANGID(LANGID L) { return L >> 10; }
constexpr LCID MAKELCID(LANGID L, WORD Sort) { return (DWORD(Sort) << 16) | L; }
constexpr LANGID LANGIDFROMLCID(LCID L) { return static_cast<LANGID>(L & 0xFFFF); }

// Flags of GetLocaleInfo's LCType.
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr LCTYPE LOCALE_USE_CP_ACP = 0x40000000;
constexpr LCTYPE LOCALE_RETURN_NUMBER = 0x20000000;
// Items.
constexpr LCTYPE LOCALE_ILANGUAGE = 0x0001;
constexpr LCTYPE LOCALE_SLANGUAGE = 0x0002;
constexpr LCTYPE LOCALE_SABBREVLANGNAME = 0x0003;
constexpr LCTYPE LOCALE_SNATIVELANGNAME = 0x0004;
constexpr LCTYPE LOCALE_ICOUNTRY = 0x0005;
constexpr LCTYPE LOCALE_SCOUNTRY = 0x0006;
constexpr LCTYPE LOCALE_SABBREVCTRYNAME = 0x0007;
constexpr LCTYPE LOCALE_SNATIVECTRYNAME = 0x0008;
constexpr LCTYPE LOCALE_IDEFAULTLANGUAGE = 0x0009;
constexpr LCTYPE LOCALE_IDEFAULTCOUNTRY = 0x000A;
constexpr LCTYPE LOCALE_IDEFAULTCODEPAGE = 0x000B;
constexpr LCTYPE LOCALE_SLIST = 0x000C;
constexpr LCTYPE LOCALE_IMEASURE = 0x000D;
constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
constexpr LCTYPE LOCALE_SGROUPING = 0x0010;
constexpr LCTYPE LOCALE_IDIGITS = 0x0011;
constexpr LCTYPE LOCALE_ILZERO = 0x0012;
constexpr LCTYPE LOCALE_SNATIVEDIGITS = 0x0013;
constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
constexpr LCTYPE LOCALE_SINTLSYMBOL = 0x0015;
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x0016;
constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x0017;
constexpr LCTYPE LOCALE_SMONGROUPING = 0x0018;
constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
constexpr LCTYPE LOCALE_IINTLCURRDIGITS = 0x001A;
constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;
constexpr LCTYPE LOCALE_INEGCURR = 0x001C;
constexpr LCTYPE LOCALE_SDATE = 0x001D;
constexpr LCTYPE LOCALE_STIME = 0x001E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;
constexpr LCTYPE LOCALE_IDATE = 0x0021;
constexpr LCTYPE LOCALE_ILDATE = 0x0022;
constexpr LCTYPE LOCALE_ITIME = 0x0023;
constexpr LCTYPE LOCALE_ICENTURY = 0x0024;
constexpr LCTYPE LOCALE_ITLZERO = 0x0025;
constexpr LCTYPE LOCALE_IDAYLZERO = 0x0026;
constexpr LCTYPE LOCALE_IMONLZERO = 0x0027;
constexpr LCTYPE LOCALE_S1159 = 0x0028;
constexpr LCTYPE LOCALE_S2359 = 0x0029;
constexpr LCTYPE LOCALE_SDAYNAME1 = 0x002A;  // Monday; ..7 = Sunday
constexpr LCTYPE LOCALE_SDAYNAME7 = 0x0030;
constexpr LCTYPE LOCALE_SABBREVDAYNAME1 = 0x0031;
constexpr LCTYPE LOCALE_SABBREVDAYNAME7 = 0x0037;
constexpr LCTYPE LOCALE_SMONTHNAME1 = 0x0038;
constexpr LCTYPE LOCALE_SMONTHNAME12 = 0x0043;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME1 = 0x0044;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME12 = 0x004F;
constexpr LCTYPE LOCALE_SPOSITIVESIGN = 0x0050;
constexpr LCTYPE LOCALE_SNEGATIVESIGN = 0x0051;
constexpr LCTYPE LOCALE_IPOSSIGNPOSN = 0x0052;
constexpr LCTYPE LOCALE_INEGSIGNPOSN = 0x0053;
constexpr LCTYPE LOCALE_IPOSSYMPRECEDES = 0x0054;
constexpr LCTYPE LOCALE_IPOSSEPBYSPACE = 0x0055;
constexpr LCTYPE LOCALE_INEGSYMPRECEDES = 0x0056;
constexpr LCTYPE LOCALE_INEGSEPBYSPACE = 0x0057;
constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x0059;
constexpr LCTYPE LOCALE_SISO3166CTRYNAME = 0x005A;
constexpr LCTYPE LOCALE_SNAME = 0x005C;
constexpr LCTYPE LOCALE_IREADINGLAYOUT = 0x0070;
constexpr LCTYPE LOCALE_SENGLANGUAGE = 0x1001;
constexpr LCTYPE LOCALE_SENGLISHLANGUAGENAME = 0x1001;
constexpr LCTYPE LOCALE_SENGCOUNTRY = 0x1002;
constexpr LCTYPE LOCALE_SENGLISHCOUNTRYNAME = 0x1002;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;
constexpr LCTYPE LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
constexpr LCTYPE LOCALE_ITIMEMARKPOSN = 0x1005;
constexpr LCTYPE LOCALE_SYEARMONTH = 0x1006;
constexpr LCTYPE LOCALE_ICALENDARTYPE = 0x1009;
constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;  // 0 Monday .. 6 Sunday
constexpr LCTYPE LOCALE_IFIRSTWEEKOFYEAR = 0x100D;
constexpr LCTYPE LOCALE_SMONTHNAME13 = 0x100E;
constexpr LCTYPE LOCALE_SABBREVMONTHNAME13 = 0x100F;
constexpr LCTYPE LOCALE_INEGNUMBER = 0x1010;
constexpr LCTYPE LOCALE_IDIGITSUBSTITUTION = 0x1014;
constexpr LCTYPE LOCALE_SSHORTTIME = 0x0079;

// The text of an item, with its terminator, in Data (cchData bytes); the
// bytes written, or with cchData 0 the bytes needed. With
// LOCALE_RETURN_NUMBER a numeric item comes as a DWORD. 0 with
// ERROR_INVALID_PARAMETER (unknown locale, bad buffer),
// ERROR_INVALID_FLAGS (unknown item) or ERROR_INSUFFICIENT_BUFFER.
Integer GetLocaleInfo(LCID Locale, LCTYPE LCType, LPSTR Data, Integer cchData);
// The same as a String ("" when it fails): our convenience.
String GetLocaleInfoString(LCID Locale, LCTYPE LCType);

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultUILanguage();
LCID GetThreadLocale();
BOOL SetThreadLocale(LCID Locale);
// Not a Windows function: the headless stand-in for changing the user's
// regional settings. FALSE for a locale that is not built in.
BOOL SetUserDefaultLCID(LCID Locale);
BOOL IsValidLocale(LCID Locale, DWORD Flags);
// "en-US" and back; 0 when unknown.
Integer LCIDToLocaleName(LCID Locale, LPSTR Name, Integer cchName, DWORD Flags);
LCID LocaleNameToLCID(LPCSTR Name, DWORD Flags);
// The ANSI and OEM code pages of the user's locale.
UINT GetACP();
UINT GetOEMCP();

// Changes one item of the user's locale (LOCALE_USER_DEFAULT or the user's
// LCID): the headless stand-in of the regional settings a user edits. The
// items: LOCALE_IFIRSTDAYOFWEEK ("0" Monday .. "6" Sunday),
// LOCALE_IFIRSTWEEKOFYEAR ("0" .. "2"), LOCALE_ITIME ("0" 12-hour, "1"
// 24-hour; the time formats follow), LOCALE_STIMEFORMAT and
// LOCALE_SSHORTTIME (ITIME, ITLZERO and ITIMEMARKPOSN follow the format),
// LOCALE_S1159, LOCALE_S2359, LOCALE_SSHORTDATE, LOCALE_SLONGDATE and
// LOCALE_SYEARMONTH. The change holds until SetUserDefaultLCID picks a
// locale; LOCALE_NOUSEROVERRIDE reads past it. Every top-level window then
// gets WM_SETTINGCHANGE with wParam 0 and lParam the text "intl". FALSE
// with ERROR_INVALID_PARAMETER (another locale, no text, a bad value) or
// ERROR_INVALID_FLAGS (an item that cannot be set); nothing changes then.
BOOL SetLocaleInfo(LCID Locale, LCTYPE LCType, LPCSTR Data);
// The lParam text of the WM_SETTINGCHANGE that SetLocaleInfo sends.
inline constexpr const char* SettingChangeIntlVx = "intl";

// GetDateFormat flags.
constexpr DWORD DATE_SHORTDATE = 0x00000001;
constexpr DWORD DATE_LONGDATE = 0x00000002;
constexpr DWORD DATE_USE_ALT_CALENDAR = 0x00000004;
constexpr DWORD DATE_YEARMONTH = 0x00000008;
// The date Date (the current local date when nullptr; its wDayOfWeek is not
// read) as the picture Format gives it, or without picture as the locale's
// short date, long date or year-month format by the flags (short without
// any). Pictures: d, dd (day, with leading zero), ddd, dddd (day name,
// abbreviated and full), M, MM, MMM, MMMM (month, the same way), y (year
// in the century without
// leading zero), yy, yyyy (and more y as yyyy), g and gg (era, empty in the
// Gregorian calendar); text in single quotes ('' is one quote) and all
// other characters stand as they are. The alternative calendar is the
// Gregorian one in every built-in locale. Returns the bytes written with
// the terminator (cchDate bytes of room), with cchDate 0 the bytes needed;
// 0 with ERROR_INVALID_PARAMETER (unknown locale, bad date or buffer),
// ERROR_INVALID_FLAGS (a picture together with a format flag, or two
// format flags) or ERROR_INSUFFICIENT_BUFFER.
Integer GetDateFormat(LCID Locale, DWORD Flags, const SYSTEMTIME* Date, LPCSTR Format, LPSTR DateStr,
                      Integer cchDate);

// CompareString flags and results.
constexpr DWORD NORM_IGNORECASE = 0x00000001;
constexpr DWORD NORM_IGNORENONSPACE = 0x00000002;
constexpr DWORD NORM_IGNORESYMBOLS = 0x00000004;
constexpr DWORD SORT_DIGITSASNUMBERS = 0x00000008;
constexpr DWORD LINGUISTIC_IGNORECASE = 0x00000010;
constexpr DWORD LINGUISTIC_IGNOREDIACRITIC = 0x00000020;
constexpr DWORD SORT_STRINGSORT = 0x00001000;
constexpr DWORD NORM_IGNOREKANATYPE = 0x00010000;
constexpr DWORD NORM_IGNOREWIDTH = 0x00020000;
constexpr DWORD NORM_LINGUISTIC_CASING = 0x08000000;
constexpr Integer CSTR_LESS_THAN = 1;
constexpr Integer CSTR_EQUAL = 2;
constexpr Integer CSTR_GREATER_THAN = 3;

// Compares two UTF-8 strings the way a word sort does: letters by their
// base letter first, then accents, then case (lower before upper), with
// hyphens and apostrophes counting only when all else is equal (unless
// SORT_STRINGSORT); symbols before digits before letters. A negative
// length means the string ends at its terminator; lengths count
// characters. CSTR_* or 0 on failure (null string, bad flags or locale).
Integer CompareString(LCID Locale, DWORD Flags, LPCSTR String1, Integer Count1, LPCSTR String2, Integer Count2);
// CompareString of the user's locale: negative, 0 or positive.
Integer lstrcmp(LPCSTR String1, LPCSTR String2);
Integer lstrcmpi(LPCSTR String1, LPCSTR String2);

// GetStringTypeEx's information types and the bidirectional types of
// CT_CTYPE2.
constexpr DWORD CT_CTYPE1 = 0x0001;
constexpr DWORD CT_CTYPE2 = 0x0002;
constexpr DWORD CT_CTYPE3 = 0x0004;
constexpr WORD C2_NOTAPPLICABLE = 0x0000;
constexpr WORD C2_LEFTTORIGHT = 0x0001;
constexpr WORD C2_RIGHTTOLEFT = 0x0002;
constexpr WORD C2_EUROPENUMBER = 0x0003;
constexpr WORD C2_EUROPESEPARATOR = 0x0004;
constexpr WORD C2_EUROPETERMINATOR = 0x0005;
constexpr WORD C2_ARABICNUMBER = 0x0006;
constexpr WORD C2_COMMONSEPARATOR = 0x0007;
constexpr WORD C2_BLOCKSEPARATOR = 0x0008;
constexpr WORD C2_SEGMENTSEPARATOR = 0x0009;
constexpr WORD C2_WHITESPACE = 0x000A;
constexpr WORD C2_OTHERNEUTRAL = 0x000B;

// The types of the first Count characters (code points; -1: up to the
// terminator) of the UTF-8 text Src, one WORD per character in CharType,
// from the Unicode bidirectional classes (Arabic letters are
// C2_RIGHTTOLEFT, as in Windows). Only CT_CTYPE2 is answered: other types
// fail with ERROR_INVALID_FLAGS, a null text or buffer or a count of 0 or
// below -1 with ERROR_INVALID_PARAMETER. The locale is not used.
BOOL GetStringTypeEx(LCID Locale, DWORD InfoType, LPCSTR Src, Integer Count, WORD* CharType);

}  // namespace vx
