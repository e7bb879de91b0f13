#include <cstdlib>
#include <filesystem>

#include "AccessTestSupport.h"
#include "platform/access/AccessEngine.Firebird.h"

namespace vx::test {

namespace {

// The embedded engine keeps its lock files where FIREBIRD_LOCK says; a
// private folder keeps test processes apart.
class TFbTestDatabase {
 public:
  TFbTestDatabase() {
    const String Lock = TempDir() + "/fblock";
    std::filesystem::create_directories(Lock);
    setenv("FIREBIRD_LOCK", Lock.c_str(), 1);
    setenv("FIREBIRD_TMP", Lock.c_str(), 1);
    FParams.SetValue("Database", TempDir() + "/test.fdb");
    FParams.SetValue("User_Name", "SYSDBA");
    try {
      CreateFirebirdDatabase(FParams);
    } catch (const Exception& E) {
      throw Exception("The embedded Firebird engine cannot create its test database: " + E.Message());
    }
  }
  ~TFbTestDatabase() {
    try {
      DropFirebirdDatabase(AccessEngine("FIREBIRD")->Connect(FParams));
    } catch (...) {
      // The folder goes with the process's temporary folder anyway.
    }
  }
  TEngineParams FParams;
};

}  // namespace

TEngineParams FirebirdTestParams() {
  static TFbTestDatabase D;
  return D.FParams;
}

}  // namespace vx::test
