// The parameters of stored procedures from each engine's catalogue.

#include <gtest/gtest.h>

#include "AccessTestSupport.h"
#include "platform/rtl/StrUtils.h"

using namespace vx;
using namespace vx::test;

namespace {

// Position counts from 1 across inputs and outputs together; 0 is kept for a function's return
// value.
struct TExpectedParam {
  const char* Name;
  Integer Position;
  TEngineParamDirection Direction;
  TFieldType DataType;
};

struct TProcedureCase {
  const char* Engine;
  const char* Procedure;
  std::vector<TExpectedParam> Params;
};

// GoogleTest finds this overload through the argument's type and uses it in failure output;
// without it the struct would be shown as raw bytes.
void PrintTo(const TProcedureCase& C, std::ostream* Os) { *Os << C.Engine << " " << C.Procedure; }

// CREATE OR REPLACE lets the statements run again for every case. In a LIKE pattern an underscore
// matches any character, which is how vxXsplit would slip into the result for vx_split.
const char* const PgDdl[] = {
    "CREATE OR REPLACE FUNCTION vx_split(a integer, INOUT b smallint, OUT c bigint) LANGUAGE sql AS "
    "$$ SELECT b, a::bigint $$",
    "CREATE OR REPLACE FUNCTION vx_twice(a integer) RETURNS integer LANGUAGE sql AS $$ SELECT 2 * a $$",
    // Matches "vx_split" read as a pattern.
    "CREATE OR REPLACE FUNCTION vxXsplit(z integer) RETURNS integer LANGUAGE sql AS $$ SELECT z $$"};
const char* const FbDdl[] = {
    "CREATE OR ALTER PROCEDURE VX_SPLIT (A INTEGER, B SMALLINT) RETURNS (C BIGINT) AS BEGIN C = A; SUSPEND; END",
    "CREATE OR ALTER PROCEDURE VXXSPLIT (Z INTEGER) AS BEGIN END"};

class ProcedureParams : public ::testing::TestWithParam<TProcedureCase> {};

TEST_P(ProcedureParams, ComeFromTheCatalogueByExactName) {
  const TProcedureCase& Case = GetParam();
  auto C = TestConnection(Case.Engine);
  const bool Fb = String(Case.Engine) == "FIREBIRD";
  // The other engines in Cases are PostgreSQL, reached directly or through ODBC, so they share
  // PgDdl.
  if (Fb) {
    for (const char* D : FbDdl) Exec(C.get(), D);
  } else {
    for (const char* D : PgDdl) Exec(C.get(), D);
  }
  const auto Got = C->ProcedureParams(Case.Procedure);
  // This must be an ASSERT, because the loop indexes Case.Params by the size of Got and would run
  // past its end on a mismatch.
  ASSERT_EQ(Got.size(), Case.Params.size());
  for (std::size_t i = 0; i < Got.size(); ++i) {
    const TExpectedParam& E = Case.Params[i];
    EXPECT_TRUE(SameText(Got[i].Column.Name, E.Name)) << Got[i].Column.Name;
    EXPECT_EQ(Got[i].Position, E.Position) << E.Name;
    EXPECT_EQ(Got[i].Direction, E.Direction) << E.Name;
    EXPECT_EQ(Got[i].Column.DataType, E.DataType) << E.Name;
    EXPECT_FALSE(Got[i].TypeName.empty()) << E.Name;
    // The procedure name is compared without case because a request for vx_split on Firebird finds
    // VX_SPLIT.
    EXPECT_TRUE(SameText(Got[i].Procedure, Case.Procedure)) << Got[i].Procedure;
  }
  // All procedures at once hold the same rows.
  std::vector<String> Listed;
  // An empty name asks for every procedure, so the rows of this one are picked out by name. Their
  // order must also agree with the single lookup, as the comparison goes index by index.
  for (const auto& P : C->ProcedureParams(String()))
    if (SameText(P.Procedure, Case.Procedure)) Listed.push_back(P.Column.Name + "/" + std::to_string(P.Position));
  ASSERT_EQ(Listed.size(), Got.size());
  for (std::size_t i = 0; i < Got.size(); ++i)
    EXPECT_EQ(Listed[i], Got[i].Column.Name + "/" + std::to_string(Got[i].Position));
  // A hostile name or a pattern is only a name that matches nothing.
  for (const char* Hostile : {"vx_split' OR '1'='1", "%", "vx%", "VX%"})
    EXPECT_TRUE(C->ProcedureParams(Hostile).empty()) << Hostile;
}

// vx_twice has a plain result, reported as RETURN_VALUE at position 0, while vx_split returns
// through its OUT parameters and has no such row. Firebird's RETURNS columns continue the
// numbering after the inputs: A is 1, B is 2, C is 3.
const TProcedureCase Cases[] = {
    {"PGSQL", "vx_split", {{"a", 1, epdInput, ftInteger}, {"b", 2, epdInputOutput, ftSmallint}, {"c", 3, epdOutput, ftLargeint}}},
    {"PGSQL", "vx_twice", {{"RETURN_VALUE", 0, epdReturn, ftInteger}, {"a", 1, epdInput, ftInteger}}},
    {"ODBC-PGSQL", "vx_split", {{"a", 1, epdInput, ftInteger}, {"b", 2, epdInputOutput, ftSmallint}, {"c", 3, epdOutput, ftLargeint}}},
    {"ODBC-PGSQL", "vx_twice", {{"RETURN_VALUE", 0, epdReturn, ftInteger}, {"a", 1, epdInput, ftInteger}}},
    {"FIREBIRD", "VX_SPLIT", {{"A", 1, epdInput, ftInteger}, {"B", 2, epdInput, ftSmallint}, {"C", 3, epdOutput, ftLargeint}}},
    {"FIREBIRD", "vx_split", {{"A", 1, epdInput, ftInteger}, {"B", 2, epdInput, ftSmallint}, {"C", 3, epdOutput, ftLargeint}}},
};

// The hyphen in ODBC-PGSQL is not allowed in a test name, so it becomes an underscore.
INSTANTIATE_TEST_SUITE_P(Engines, ProcedureParams, ::testing::ValuesIn(Cases), [](const auto& Info) {
  String N = String(Info.param.Engine) + "_" + Info.param.Procedure;
  std::replace(N.begin(), N.end(), '-', '_');
  return N;
});

// SQLite has no stored procedures, and asking for their parameters gives an empty list rather than
// an error.
TEST(SQLiteEngine, ListsNoProcedureParameters) { EXPECT_TRUE(TestConnection("SQLITE")->ProcedureParams("anything").empty()); }

}  // namespace
