#pragma once
// A component's stream in the text form of a form file, and back: what the
// streaming tests of every folder compare and feed.

#include "platform/rtl/Component.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace vx::test {

// What C writes, as the text of a form file.
inline String FormTextOf(TComponent* C) {
  TMemoryStream Binary;
  WriteComponent(Binary, C);
  Binary.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Binary, &Text);
  return Text.DataString();
}

// Reads Root (a form or any root component) from the text of a form file,
// as a form resource is read.
inline void ReadFormText(TComponent* Root, const String& Text) {
  TStringStream In(Text);
  TMemoryStream Binary;
  ObjectTextToBinary(&In, &Binary);
  Binary.SetPosition(0);
  ReadComponent(Binary, Root);
}

}  // namespace vx::test
