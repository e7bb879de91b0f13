#pragma once
// Reading back what the PDF printer wrote, with the poppler tools: the page
// count (pdfinfo), the text (pdftotext) and a page rendered to pixels
// (pdftoppm), so that tests check places on paper rather than whole images.
// A missing tool fails the check instead of skipping it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/tests/CommandTestSupport.h"

namespace vx::pdfcheck {

// The command's standard output (its errors dropped); Ok is false when it
// could not run or failed.
inline std::string Run(const std::string& Command, bool& Ok) { return test::RunCommand(Command + " 2>/dev/null", Ok); }

inline std::string Quoted(const std::string& S) { return test::ShellQuoted(S); }

// -1 when pdfinfo cannot read the file.
inline int PageCount(const std::string& File) {
  bool Ok;
  const std::string Info = Run("pdfinfo " + Quoted(File), Ok);
  if (!Ok) {
    ADD_FAILURE() << "pdfinfo could not read " << File << " (is poppler-utils installed?)";
    return -1;
  }
  std::istringstream In(Info);
  for (std::string Line; std::getline(In, Line);)
    if (Line.rfind("Pages:", 0) == 0) return std::stoi(Line.substr(6));
  return -1;
}

// The text of one page (0: all pages), in its physical layout.
inline std::string Text(const std::string& File, int Page = 0) {
  bool Ok;
  std::string Range = Page > 0 ? " -f " + std::to_string(Page) + " -l " + std::to_string(Page) : "";
  const std::string T = Run("pdftotext -layout" + Range + " " + Quoted(File) + " -", Ok);
  if (!Ok) ADD_FAILURE() << "pdftotext could not read " << File << " (is poppler-utils installed?)";
  return T;
}

struct TRgb {
  int R = 0, G = 0, B = 0;
  bool Dark() const { return R < 80 && G < 80 && B < 80; }
  bool White() const { return R > 235 && G > 235 && B > 235; }
};

// One page rendered at Dpi dots per inch.
struct TPageImage {
  int Width = 0, Height = 0;
  std::vector<unsigned char> Pixels;  // RGB, top-down
  TRgb At(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= Width || Y >= Height) return {};
    const std::size_t I = (std::size_t(Y) * Width + X) * 3;
    return {Pixels[I], Pixels[I + 1], Pixels[I + 2]};
  }
};

inline TPageImage RenderPage(const std::string& File, int Page, int Dpi) {
  TPageImage Img;
  const std::string Out = File + ".page";
  bool Ok;
  Run("pdftoppm -r " + std::to_string(Dpi) + " -f " + std::to_string(Page) + " -l " + std::to_string(Page) +
          " -singlefile " + Quoted(File) + " " + Quoted(Out),
      Ok);
  if (!Ok) {
    ADD_FAILURE() << "pdftoppm could not render " << File << " (is poppler-utils installed?)";
    return Img;
  }
  std::ifstream In(Out + ".ppm", std::ios::binary);
  std::string Magic;
  int Max = 0;
  In >> Magic >> Img.Width >> Img.Height >> Max;
  In.get();
  if (Magic != "P6" || Max != 255 || Img.Width <= 0 || Img.Height <= 0) {
    ADD_FAILURE() << "pdftoppm wrote no picture of " << File;
    return TPageImage();
  }
  Img.Pixels.resize(std::size_t(Img.Width) * Img.Height * 3);
  In.read(reinterpret_cast<char*>(Img.Pixels.data()), static_cast<std::streamsize>(Img.Pixels.size()));
  std::error_code Ignored;
  std::filesystem::remove(Out + ".ppm", Ignored);
  return Img;
}

}  // namespace vx::pdfcheck
