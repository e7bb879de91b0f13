#pragma once
// TClipboard: the class library's object over the clipboard of
// platform/win. Open and Close nest, so that several formats can be put in
// one go; the first format put after Open empties the clipboard, later ones
// join it. Outside an Open each call opens and closes the clipboard itself,
// so every put replaces the contents. Text is UTF-8 here and travels as
// CF_UNICODETEXT (the clipboard makes CF_TEXT from it); pictures travel as
// CF_BITMAP together with a CF_DIB copy that other programs can read, and
// metafiles as CF_ENHMETAFILE.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Persistent.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TPicture;
class TGraphic;
class TBitmap;
class TMetafile;

VX_DECLARE_EXCEPTION(EClipboardException, Exception)

class TClipboard : public TPersistent {
  VX_CLASS(TClipboard, TPersistent)
 public:
  TClipboard() = default;
  // Closes the clipboard if it is still open by this object.
  ~TClipboard() override;

  // Raises EClipboardException "Cannot open clipboard" when another thread
  // has it open. Every Open needs its Close.
  void Open();
  // Does nothing when the object did not open the clipboard.
  void Close();
  Integer OpenCount() const { return FOpenRefCount; }
  void Clear();

  // Whether the clipboard holds Format, or can make it (text formats from
  // one another, CF_BITMAP from a CF_DIB).
  bool HasFormat(Word Format);
  Integer FormatCount();
  // The formats in the clipboard's order; 0 beyond them.
  Word Formats(Integer Index);

  // The text (empty when there is none); setting replaces the contents.
  String AsText();
  void SetAsText(const String& Value);
  // The text up to BufSize - 1 bytes (never half a character) with a
  // terminating zero; the length.
  Integer GetTextBuf(char* Buffer, Integer BufSize);
  void SetTextBuf(const char* Buffer) { SetAsText(Buffer ? String(Buffer) : String()); }

  // The clipboard's own handle of Format (it stays the clipboard's), or
  // nullptr. SetAsHandle gives Value to the clipboard; when the clipboard
  // refuses it, the caller still owns it and EClipboardException "Cannot
  // put data of format %d on the clipboard" is raised.
  HANDLE GetAsHandle(Word Format);
  void SetAsHandle(Word Format, HANDLE Value);

  // Bytes of any format (a registered one such as "Csv" or "Rich Text
  // Format" included): SetBuffer copies Size bytes into a new global
  // block; GetBuffer gives the whole block, false when the format is absent.
  void SetBuffer(Word Format, const void* Buffer, Integer Size);
  void SetBuffer(Word Format, const TBytes& Data) { SetBuffer(Format, Data.data(), Integer(Data.size())); }
  bool GetBuffer(Word Format, TBytes& Data);
  // The number of a format name, registering it on first use.
  static Word RegisterFormat(const String& Name);

  // Puts a TPicture or a TGraphic on the clipboard (a bitmap as CF_BITMAP
  // and CF_DIB, a metafile as CF_ENHMETAFILE, any other graphic drawn
  // into a bitmap); other sources raise the assignment error.
  void Assign(TPersistent* Source) override;

 protected:
  // Copies the clipboard's picture into a TPicture, TBitmap or TMetafile.
  void AssignTo(TPersistent* Dest) override;
  // The first put after Open empties the clipboard.
  void Adding();

 private:
  void AssignGraphic(TGraphic* Graphic);
  void AssignToBitmap(TBitmap* Dest);
  void AssignToMetafile(TMetafile* Dest);
  Integer FOpenRefCount = 0;
  HWND FClipboardWindow = nullptr;
  bool FEmptied = false;
};

// The process's clipboard object, made on first use.
TClipboard* Clipboard();
// Makes NewClipboard the one Clipboard returns and takes it over; returns
// the previous one, which the caller then owns (nullptr when none was made).
TClipboard* SetClipboard(TClipboard* NewClipboard);

}  // namespace vx
