// vexor-demodata: writes the sample records of the demo programs into their
// stored forms, from a fixed seed, or checks that the committed forms hold
// what it would write.
//
//   vexor-demodata SOURCE_DIR [DEMO...]          rewrites what differs
//   vexor-demodata --check SOURCE_DIR [DEMO...]  changes nothing; non-zero
//                                                when a file differs
//
// Without DEMO names every registered demo is made.
#include <iostream>
#include <map>
#include <set>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/Streams.h"
#include "tools/demodata/DemoData.h"

namespace vx::demodata {

namespace {

std::map<std::string, TDemoDataMaker>& Makers() {
  static std::map<std::string, TDemoDataMaker> M;
  return M;
}

}  // namespace

bool RegisterDemoData(const char* Demo, TDemoDataMaker Maker) {
  Makers()[Demo] = Maker;
  return true;
}

}  // namespace vx::demodata

using namespace vx;
using namespace vx::demodata;

namespace {

int Usage() {
  std::cerr << "usage: vexor-demodata [--check] SOURCE_DIR [DEMO...]\n  demos:";
  for (const auto& [Name, Maker] : Makers()) std::cerr << " " << Name;
  std::cerr << "\n";
  return 2;
}

// Makes one demo's files and writes (or compares) them; answers whether
// every file was as it should be, or was written.
bool MakeDemo(const std::string& Demo, TDemoDataMaker Maker, const String& SourceDir, bool Check) {
  bool Ok = true;
  for (const auto& [Path, Text] : Maker(SourceDir)) {
    const String FileName = SourceDir + "/" + Path;
    String Old;
    const bool Exists = ReadStoreFile(FileName, Old);
    if (Exists && Old == Text) {
      std::cout << Demo << ": " << Path << " is up to date\n";
    } else if (Check) {
      std::cout << Demo << ": " << Path << (Exists ? " differs from what the generator makes" : " is missing")
                << "\n";
      Ok = false;
    } else {
      SaveFileAtomically(FileName, Text);
      std::cout << Demo << ": " << Path << " written\n";
    }
  }
  return Ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool Check = false;
  String SourceDir;
  std::set<std::string> Chosen;
  for (int I = 1; I < argc; ++I) {
    const String Arg = argv[I];
    if (Arg == "--check") Check = true;
    else if (!Arg.empty() && Arg[0] == '-') return Usage();
    else if (SourceDir.empty()) SourceDir = Arg;
    else Chosen.insert(Arg);
  }
  if (SourceDir.empty()) return Usage();
  for (const std::string& Demo : Chosen)
    if (!Makers().count(Demo)) {
      std::cerr << "vexor-demodata: no demo \"" << Demo << "\"\n";
      return Usage();
    }
  bool All = true;
  try {
    for (const auto& [Demo, Maker] : Makers())
      if (Chosen.empty() || Chosen.count(Demo)) All &= MakeDemo(Demo, Maker, SourceDir, Check);
  } catch (const Exception& E) {
    std::cerr << "vexor-demodata: " << E.Message() << "\n";
    return 1;
  }
  if (Check && !All) std::cout << "Run vexor-demodata " << SourceDir << " to write them.\n";
  return All ? 0 : 1;
}
