#pragma once
// The sample records of the demo programs. Each demo's records are made
// here with a fixed seed and written into the demo's stored form, which is
// committed; `vexor-demodata --check` makes them again and compares, so
// nothing is generated at build time.
//
// Every demo source of the generator registers one maker at start-up.

#include <string>
#include <utility>
#include <vector>

namespace vx::demodata {

// The files of one demo with their new texts: (path below the source tree,
// whole text). A maker reads the files it rewrites from SourceDir and
// replaces only the stored records in them.
using TDemoFiles = std::vector<std::pair<std::string, std::string>>;
using TDemoDataMaker = TDemoFiles (*)(const std::string& SourceDir);

// Registers the maker of one demo (call from a static initialiser of the
// demo's generator source); answers true.
bool RegisterDemoData(const char* Demo, TDemoDataMaker Maker);

}  // namespace vx::demodata
