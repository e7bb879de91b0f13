/*
 * Translates between characters, virtual-key codes and scan codes for a US keyboard, keeping no
 * state between calls. Letters and digits are computed from their codes, and the other keys are
 * looked up. Typing and reading back share kOemKeys and kShiftedDigits, so both directions agree
 * on those keys. Scan codes have their own table, searched by key or by scan code. A failed lookup
 * returns false or 0.
 */
#include "platform/backend/KeyboardLayout.h"

namespace vx {

namespace {

// Windows virtual-key codes this table needs (the win layer names them).
constexpr Word kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B, kSpace = 0x20;
constexpr Word kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E,
               kDivide = 0x6F;

// A punctuation key with the characters it types without and with Shift.
struct TOemKey {
  Word Key;
  char Plain;
  char Shifted;
};
constexpr TOemKey kOemKeys[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
// Indexed by digit, so the order matters: entry 0 is ')' for Shift+0 and entry 9 is '(' for
// Shift+9.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct TScanKey {
  Word Key;
  Word Scan;
  bool Extended;
};
// A scan code alone is ambiguous: 0x35 is the '/' key 0xBF when not extended and the keypad's
// divide key 0x6F when extended.
constexpr TScanKey kScanKeys[] = {
    {0x1B, 0x01, false}, {0x31, 0x02, false}, {0x32, 0x03, false}, {0x33, 0x04, false},
    {0x34, 0x05, false}, {0x35, 0x06, false}, {0x36, 0x07, false}, {0x37, 0x08, false},
    {0x38, 0x09, false}, {0x39, 0x0A, false}, {0x30, 0x0B, false}, {0xBD, 0x0C, false},
    {0xBB, 0x0D, false}, {0x08, 0x0E, false}, {0x09, 0x0F, false}, {'Q', 0x10, false},
    {'W', 0x11, false},  {'E', 0x12, false},  {'R', 0x13, false},  {'T', 0x14, false},
    {'Y', 0x15, false},  {'U', 0x16, false},  {'I', 0x17, false},  {'O', 0x18, false},
    {'P', 0x19, false},  {0xDB, 0x1A, false}, {0xDD, 0x1B, false}, {0x0D, 0x1C, false},
    {0x11, 0x1D, false}, {'A', 0x1E, false},  {'S', 0x1F, false},  {'D', 0x20, false},
    {'F', 0x21, false},  {'G', 0x22, false},  {'H', 0x23, false},  {'J', 0x24, false},
    {'K', 0x25, false},  {'L', 0x26, false},  {0xBA, 0x27, false}, {0xDE, 0x28, false},
    {0xC0, 0x29, false}, {0x10, 0x2A, false}, {0xDC, 0x2B, false}, {'Z', 0x2C, false},
    {'X', 0x2D, false},  {'C', 0x2E, false},  {'V', 0x2F, false},  {'B', 0x30, false},
    {'N', 0x31, false},  {'M', 0x32, false},  {0xBC, 0x33, false}, {0xBE, 0x34, false},
    {0xBF, 0x35, false}, {0xA1, 0x36, false}, {0x6A, 0x37, false}, {0x12, 0x38, false},
    {0x20, 0x39, false}, {0x14, 0x3A, false}, {0x70, 0x3B, false}, {0x71, 0x3C, false},
    {0x72, 0x3D, false}, {0x73, 0x3E, false}, {0x74, 0x3F, false}, {0x75, 0x40, false},
    {0x76, 0x41, false}, {0x77, 0x42, false}, {0x78, 0x43, false}, {0x79, 0x44, false},
    {0x90, 0x45, false}, {0x91, 0x46, false}, {0x67, 0x47, false}, {0x68, 0x48, false},
    {0x69, 0x49, false}, {0x6D, 0x4A, false}, {0x64, 0x4B, false}, {0x65, 0x4C, false},
    {0x66, 0x4D, false}, {0x6B, 0x4E, false}, {0x61, 0x4F, false}, {0x62, 0x50, false},
    {0x63, 0x51, false}, {0x60, 0x52, false}, {0x6E, 0x53, false}, {0x7A, 0x57, false},
    {0x7B, 0x58, false},
    // Extended keys.
    {0xA3, 0x1D, true},  {0xA5, 0x38, true},  {0x6F, 0x35, true},  {0x24, 0x47, true},
    {0x26, 0x48, true},  {0x21, 0x49, true},  {0x25, 0x4B, true},  {0x27, 0x4D, true},
    {0x23, 0x4F, true},  {0x28, 0x50, true},  {0x22, 0x51, true},  {0x2D, 0x52, true},
    {0x2E, 0x53, true},  {0x5B, 0x5B, true},  {0x5C, 0x5C, true},  {0x5D, 0x5D, true},
    {0x2C, 0x37, true},
};

}  // namespace

bool UsLayoutCharToKey(Char C, Word& Key, bool& Shift) {
  // Cleared first, so the branches for unshifted characters need not set it. Key stays untouched
  // when the result is false.
  Shift = false;
  if (C >= 'a' && C <= 'z') {
    Key = static_cast<Word>(C - 'a' + 'A');
    return true;
  }
  if (C >= 'A' && C <= 'Z') {
    Key = static_cast<Word>(C);
    Shift = true;
    return true;
  }
  if (C >= '0' && C <= '9') {
    Key = static_cast<Word>(C);
    return true;
  }
  // Stops at ten entries so that the string's closing zero never matches. '@' is found at i = 2
  // and becomes the key '2' with Shift.
  for (int i = 0; i < 10; ++i)
    if (C == static_cast<Char>(kShiftedDigits[i])) {
      Key = static_cast<Word>('0' + i);
      Shift = true;
      return true;
    }
  switch (C) {
    case ' ': Key = kSpace; return true;
    case '\r':
    // Each of the two line-end characters gives an Enter of its own.
    case '\n': Key = kReturn; return true;
    case '\t': Key = kTab; return true;
    case '\b': Key = kBack; return true;
    case 0x1B: Key = kEscape; return true;
    default: break;
  }
  // '+' is found here as Shift with 0xBB, so typed text does not use the keypad's keys.
  for (const TOemKey& K : kOemKeys) {
    if (C == static_cast<Char>(K.Plain)) {
      Key = K.Key;
      return true;
    }
    if (C == static_cast<Char>(K.Shifted)) {
      Key = K.Key;
      Shift = true;
      return true;
    }
  }
  return false;
}

Char UsLayoutKeyToChar(Word Key, bool Shift, bool CapsLock, bool NumLock) {
  if (Key >= 'A' && Key <= 'Z') {
    // Shift and Caps Lock cancel each other: with both on, 'A' types 'a'.
    const bool Upper = Shift != CapsLock;
    return Upper ? Char(Key) : Char(Key - 'A' + 'a');
  }
  // Caps Lock has no effect on digits.
  if (Key >= '0' && Key <= '9') return Shift ? Char(kShiftedDigits[Key - '0']) : Char(Key);
  // Key 0x65 gives '5' with Num Lock; without it the keypad digits type nothing.
  if (Key >= kNumpad0 && Key <= kNumpad0 + 9) return NumLock ? Char('0' + (Key - kNumpad0)) : 0;
  switch (Key) {
    case kSpace: return ' ';
    case kReturn: return '\r';
    case kTab: return '\t';
    case kBack: return '\b';
    case kEscape: return 0x1B;
    case kMultiply: return '*';
    case kAdd: return '+';
    case kSubtract: return '-';
    case kDivide: return '/';
    case kDecimal: return NumLock ? '.' : 0;
    default: break;
  }
  for (const TOemKey& K : kOemKeys)
    if (K.Key == Key) return Char(Shift ? K.Shifted : K.Plain);
  return 0;
}

Word UsLayoutKeyToScanCode(Word Key, bool& Extended) {
  // The generic modifier keys take the left key's code.
  if (Key == 0xA0) Key = 0x10;
  if (Key == 0xA2) Key = 0x11;
  if (Key == 0xA4) Key = 0x12;
  // The right-hand modifiers 0xA1, 0xA3 and 0xA5 have rows of their own. Key 0xA2 was turned into
  // 0x11 above and yields 0x1D, not extended.
  for (const TScanKey& K : kScanKeys)
    if (K.Key == Key) {
      Extended = K.Extended;
      return K.Scan;
    }
  Extended = false;
  return 0;
}

// The left modifiers come back as generic keys: 0x1D, not extended, gives 0x11 and not 0xA2.
Word UsLayoutScanCodeToKey(Word ScanCode, bool Extended) {
  for (const TScanKey& K : kScanKeys)
    if (K.Scan == ScanCode && K.Extended == Extended) return K.Key;
  return 0;
}

}  // namespace vx
