#pragma once
// The words of a printed PDF with their boxes in points (pdftotext -bbox),
// so that tests check the size text takes on paper: a screen font copied
// onto the printer at the screen's resolution comes out a sixth as tall.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "printing/tests/PdfCheck.h"

namespace vx::pdfcheck {

struct TWordBox {
  std::string Text;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;  // points, from the top left of the page
  double Height() const { return Bottom - Top; }
};

// Every word of page Page (0: all pages) in reading order.
inline std::vector<TWordBox> WordBoxes(const std::string& File, int Page = 0) {
  bool Ok;
  const std::string Range = Page > 0 ? " -f " + std::to_string(Page) + " -l " + std::to_string(Page) : "";
  const std::string Html = Run("pdftotext -bbox" + Range + " " + Quoted(File) + " -", Ok);
  std::vector<TWordBox> Words;
  if (!Ok) {
    ADD_FAILURE() << "pdftotext could not read " << File << " (is poppler-utils installed?)";
    return Words;
  }
  static const std::regex Word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator It(Html.begin(), Html.end(), Word), End; It != End; ++It) {
    const std::smatch& M = *It;
    Words.push_back({M[5].str(), std::stod(M[1].str()), std::stod(M[2].str()), std::stod(M[3].str()),
                     std::stod(M[4].str())});
  }
  return Words;
}

// The first word whose text is Text; a failure and an empty box when none is.
inline TWordBox FindWord(const std::vector<TWordBox>& Words, const std::string& Text) {
  for (const TWordBox& W : Words)
    if (W.Text == Text) return W;
  std::string All;
  for (const TWordBox& W : Words) All += W.Text + " ";
  ADD_FAILURE() << "no word \"" << Text << "\" on the page; the words: " << All;
  return TWordBox{Text};
}

// A word box of a font of Points points is its ascent and descent, a
// little more than the size (about 1.1 times); text at the screen's
// resolution is a sixth. Sizes a third apart are told apart.
inline ::testing::AssertionResult PrintsAtPointSize(const TWordBox& Word, int Points) {
  const double H = Word.Height();
  if (H >= Points * 1.0 && H <= Points * 1.25) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << Word.Text << "\" is " << H << " pt tall, its font " << Points
                                       << " pt";
}

}  // namespace vx::pdfcheck
