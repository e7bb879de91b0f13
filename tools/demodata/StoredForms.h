#pragma once
// What the demos' makers share: the stored form of a component as text,
// put in the place of the same component in a committed form file, and a
// small random generator that gives the same numbers with every standard
// library.

#include <string>

#include "platform/rtl/Types.h"

namespace vx {
class TComponent;
}

namespace vx::demodata {

// The whole file SourceDir/Path; raises EFOpenError naming it when it is
// missing or cannot be read.
String ReadSourceFile(const String& SourceDir, const String& Path);

// Component in the text form of component streams ("object Name: TClass"
// to "end"), every line indented by Indent spaces.
String ComponentText(TComponent* Component, Integer Indent);

// FormText with the block of the child component Name ("object Name:" at
// its indentation up to the "end" at the same indentation) replaced by
// Block. Raises EReadError when the form has no such block or it has no end.
String ReplaceComponentBlock(const String& FormText, const String& Name, const String& Block);

// A xorshift generator over a fixed seed.
class TDemoRandom {
 public:
  explicit TDemoRandom(UInt64 Seed) : FState(Seed ? Seed : 1) {}
  // 0 .. N - 1 (N > 0).
  Integer Next(Integer N) {
    FState ^= FState << 13;
    FState ^= FState >> 7;
    FState ^= FState << 17;
    return static_cast<Integer>(FState % static_cast<UInt64>(N));
  }

 private:
  UInt64 FState;
};

}  // namespace vx::demodata
