/*
 * Turns a live component into form text and puts that text in place of the component's old block
 * in a form. A maker reads the form, builds its component, has it streamed to binary and converted
 * to indented lines, then swaps the block. Text outside the block is carried over unchanged. A
 * missing file, component or closing end raises an exception instead of giving a partial text.
 */
#include "tools/demodata/StoredForms.h"

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/Streams.h"

namespace vx::demodata {

String ReadSourceFile(const String& SourceDir, const String& Path) {
  String Text;
  if (!ReadStoreFile(SourceDir + "/" + Path, Text)) throw EFOpenError("Cannot open file \"" + SourceDir + "/" + Path + "\"");
  return Text;
}

String ComponentText(TComponent* Component, Integer Indent) {
  TMemoryStream Binary;
  WriteComponent(Binary, Component);
  // Writing leaves the position at the end of the stream; without the rewind the converter would
  // have nothing to read.
  Binary.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Binary, &Text);
  const String Pad(static_cast<std::size_t>(Indent), ' ');
  String Result;
  const String& All = Text.DataString();
  std::size_t Start = 0;
  while (Start < All.size()) {
    std::size_t End = All.find('\n', Start);
    if (End == String::npos) End = All.size();
    String Line = All.substr(Start, End - Start);
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // Each line ends in a single line feed, the last one included. ReplaceComponentBlock needs
    // that, because it removes the old block together with its final line break.
    Result += Pad + Line + "\n";
    Start = End + 1;
  }
  return Result;
}

String ReplaceComponentBlock(const String& FormText, const String& Name, const String& Block) {
  // The block's first line: "object Name:" after nothing but spaces.
  std::size_t From = String::npos;
  String Pad;
  for (std::size_t Pos = 0; Pos < FormText.size();) {
    const std::size_t End = FormText.find('\n', Pos);
    const String Line = FormText.substr(Pos, End == String::npos ? String::npos : End - Pos);
    const std::size_t First = Line.find_first_not_of(' ');
    // The 7 is the length of "object ". The colon closes the name, so a search for MemTableVx1
    // does not stop at MemTableVx10.
    if (First != String::npos && Line.compare(First, 7 + Name.size() + 1, "object " + Name + ":") == 0) {
      From = Pos;
      Pad = Line.substr(0, First);
      break;
    }
    if (End == String::npos) break;
    Pos = End + 1;
  }
  if (From == String::npos) throw EReadError("The stored form has no component \"" + Name + "\"");
  // Its "end" at the same indentation.
  const String EndLine = "\n" + Pad + "end";
  // Nested components end at a deeper indentation: with a pad of two spaces, an end behind four
  // does not match.
  for (std::size_t Pos = FormText.find(EndLine, From); Pos != String::npos; Pos = FormText.find(EndLine, Pos + 1)) {
    const std::size_t After = Pos + EndLine.size();
    // Skips a line that merely begins with end and goes on with other characters.
    if (After < FormText.size() && FormText[After] != '\n' && FormText[After] != '\r') continue;
    const std::size_t Next = After < FormText.size() ? FormText.find('\n', After) : String::npos;
    const String Rest = Next == String::npos ? String() : FormText.substr(Next + 1);
    return FormText.substr(0, From) + Block + Rest;
  }
  throw EReadError("The stored form's component \"" + Name + "\" has no end");
}

}  // namespace vx::demodata
