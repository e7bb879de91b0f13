#pragma once
// TEncoding: conversion between String (UTF-8) and the bytes of a character
// encoding, for streams, files and exporters that read or write other
// encodings. The encodings are process-wide objects that nobody owns: the
// accessors and GetEncoding return the same object every time, and callers
// never free them (IsStandardEncoding is true for all of them).
//
// Characters are counted as code points. Decoding never fails: bytes that
// are not valid in the encoding (ill-formed UTF-8, unpaired UTF-16
// surrogates, a lone last byte of UTF-16, ASCII bytes above 127) decode as
// U+FFFD. Encoding into a single-byte code page writes '?' for a character
// the code page lacks.

#include "platform/rtl/Object.h"

namespace vx {

class TEncoding : public TObject {
  VX_CLASS(TEncoding, TObject)
 public:
  TEncoding(const TEncoding&) = delete;
  TEncoding& operator=(const TEncoding&) = delete;

  // Windows code page 1252 (the class library's ANSI code page of Western systems).
  static TEncoding* ANSI();
  // 7-bit US-ASCII (code page 20127).
  static TEncoding* ASCII();
  static TEncoding* UTF8();
  // UTF-7 (code page 65000). Writes the characters A-Z, a-z, 0-9, '(),-./:?
  // blank, tab, CR and LF as themselves, '+' as "+-" and everything else in
  // base-64 runs closed by '-'; reads the optional direct characters too.
  // It has no preamble.
  static TEncoding* UTF7();
  // UTF-16 little endian (code page 1200).
  static TEncoding* Unicode();
  // UTF-16 big endian (code page 1201).
  static TEncoding* BigEndianUnicode();
  // The system's default encoding: UTF-8 on this platform.
  static TEncoding* Default();
  // By code page: 1252, 20127, 65000, 65001, 1200, 1201 and 28591 (ISO 8859-1).
  // Raises EEncodingError "Invalid code page" for any other.
  static TEncoding* GetEncoding(Integer CodePage);
  // By name ("utf-8", "utf-7", "windows-1252", "utf-16", "utf-16be", "us-ascii",
  // "iso-8859-1"; case ignored). Raises EEncodingError for an unknown name.
  static TEncoding* GetEncoding(const String& EncodingName);
  // True for every encoding this unit gives out; false for null.
  static bool IsStandardEncoding(const TEncoding* AEncoding);

  // Detects the encoding of Buffer from its byte-order mark. With AEncoding
  // null: the encoding whose preamble starts Buffer (UTF-8, UTF-16 LE or BE),
  // else ADefault (Default when null), and the result is the preamble's
  // length (0 without one). With AEncoding set: the length of AEncoding's
  // preamble when Buffer starts with it, else 0; AEncoding is kept.
  static Integer GetBufferEncoding(const TBytes& Buffer, TEncoding*& AEncoding,
                                   TEncoding* ADefault = nullptr);
  // Bytes of Source re-encoded in Destination. Raises EArgumentNilException
  // for a null encoding and EArgumentOutOfRangeException for a bad range.
  static TBytes Convert(const TEncoding* Source, const TEncoding* Destination, const TBytes& Bytes);
  static TBytes Convert(const TEncoding* Source, const TEncoding* Destination, const TBytes& Bytes,
                        Integer StartIndex, Integer Count);

  // The byte-order mark (EF BB BF, FF FE, FE FF); empty for the single-byte
  // code pages.
  virtual TBytes GetPreamble() const = 0;
  TBytes GetBytes(const String& S) const;
  TBytes GetBytes(Char Ch) const;
  Integer GetByteCount(const String& S) const;
  // Bytes Index .. Index + Count - 1 of Bytes. Raises
  // EArgumentOutOfRangeException when they are not all in Bytes.
  String GetString(const TBytes& Bytes) const;
  String GetString(const TBytes& Bytes, Integer Index, Integer Count) const;
  String GetString(const Byte* Bytes, std::size_t Count) const;
  // How many of the Count bytes at P form whole characters, so that a reader
  // that gets its bytes in pieces can hold the rest back for the next piece
  // (a UTF-8 sequence or a UTF-16 surrogate pair cut in two, an open UTF-7
  // base-64 run).
  std::size_t CompleteByteCount(const Byte* P, std::size_t Count) const { return CompletePrefix(P, Count); }
  // Code points that the bytes decode to.
  Integer GetCharCount(const TBytes& Bytes) const;
  Integer GetCharCount(const TBytes& Bytes, Integer Index, Integer Count) const;
  // Most bytes CharCount code points take, most code points ByteCount bytes give.
  Integer GetMaxByteCount(Integer CharCount) const;
  Integer GetMaxCharCount(Integer ByteCount) const;

  const String& EncodingName() const { return FEncodingName; }
  Cardinal CodePage() const { return FCodePage; }
  bool IsSingleByte() const { return FMaxBytesPerChar == 1; }

 protected:
  TEncoding(Cardinal ACodePage, const String& AName, Integer AMaxBytesPerChar)
      : FCodePage(ACodePage), FEncodingName(AName), FMaxBytesPerChar(AMaxBytesPerChar) {}
  ~TEncoding() override = default;

  // Appends the encoding of the code point Ch (a valid one, or U+FFFD).
  virtual void EncodeChar(Char Ch, TBytes& Dest) const = 0;
  // Decodes Count bytes at P into UTF-8.
  virtual String Decode(const Byte* P, std::size_t Count) const = 0;
  // Appends the encoding of the whole of S; the base encodes character by
  // character, an encoding with a state across characters overrides it.
  virtual void EncodeString(const String& S, TBytes& Dest) const;
  // See CompleteByteCount; the base takes every byte.
  virtual std::size_t CompletePrefix(const Byte*, std::size_t Count) const { return Count; }

 private:
  Cardinal FCodePage;
  String FEncodingName;
  Integer FMaxBytesPerChar;
};

}  // namespace vx
