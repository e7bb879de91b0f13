#pragma once
// A print run as a component would make it, for the preview tests: each
// page gets a caption in its middle and a black band over the top quarter
// of its left half.

#include <string>

#include "platform/vcl/Graphics.h"
#include "printing/PrntsVx.h"

namespace vx::test {

inline void RecordPages(TVirtualPrinter* P, Integer Count, const std::string& Caption) {
  P->BeginDoc();
  for (Integer Page = 1; Page <= Count; ++Page) {
    TCanvas* C = P->Canvas();
    C->Font()->SetName("DejaVu Sans");
    C->Font()->SetSize(14);
    C->TextOut(P->PageWidth() / 2, P->PageHeight() / 2, Caption + " " + std::to_string(Page));
    C->Brush()->SetColor(clBlack);
    C->FillRect(TRect(0, 0, P->PageWidth() / 2, P->PageHeight() / 4));
    if (Page < Count) P->NewPage();
  }
  P->EndDoc();
}

}  // namespace vx::test
