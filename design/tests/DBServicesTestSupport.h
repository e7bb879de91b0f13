#pragma once
// What the DB-service tests share: readers made of rows, a service whose
// readers come from a script of SQL texts (and that counts them), a private
// template file and registry store, and a form with an SQL memo to drop on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

#include "design/DBServicesVx.h"
#include "design/tests/DesignTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Registry.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::dbservices_test {

// Rows of text columns of 255 characters (an "=int" suffix on a column name
// makes it an integer column); the caller owns the answer.
inline TMemTableVx* MakeRows(const std::vector<String>& Columns, const std::vector<std::vector<String>>& Rows) {
  auto* T = new TMemTableVx(nullptr);
  std::vector<bool> IsInt;
  for (const String& C : Columns) {
    const bool Int = C.size() > 4 && C.substr(C.size() - 4) == "=int";
    IsInt.push_back(Int);
    if (Int)
      T->FieldDefs()->Add(C.substr(0, C.size() - 4), ftInteger);
    else
      T->FieldDefs()->Add(C, ftString, 255);
  }
  T->CreateDataSet();
  for (const auto& Row : Rows) {
    T->Append();
    for (std::size_t I = 0; I < Row.size(); ++I) {
      if (IsInt[I])
        T->Fields()->Fields(static_cast<Integer>(I))->SetAsInteger(std::stoi(Row[I]));
      else
        T->Fields()->Fields(static_cast<Integer>(I))->SetAsString(Row[I]);
    }
    T->Post();
  }
  T->First();
  return T;
}

inline std::vector<String> Lines(TStrings* S) {
  std::vector<String> Out;
  for (Integer I = 0; I < S->Count(); ++I) Out.push_back(S->Strings(I));
  return Out;
}

// The captions of the nodes of a node list.
inline std::vector<String> Names(const TObjectList& List) {
  std::vector<String> Out;
  for (Integer I = 0; I < List.Count(); ++I) Out.push_back(static_cast<TSQLTreeNode*>(List.Items(I))->Name());
  return Out;
}

// Parent's child of that caption, nullptr when none.
inline TSQLTreeNode* Child(TSQLTreeNode* Parent, const String& Name) {
  for (Integer I = 0; I < Parent->Count(); ++I)
    if (Parent->Nodes(I)->Name() == Name) return Parent->Nodes(I);
  return nullptr;
}

struct TScriptedRows {
  std::vector<String> Columns;
  std::vector<std::vector<String>> Rows;
};

// A service of class Base whose readers answer the rows scripted for their
// SQL text (nil for an unscripted text) and count every read.
template <class Base>
class TScriptedService : public Base {
 public:
  TScriptedService() : Base(nullptr) {}
  TDataSet* CreateReader(const String& SQL, const TParamsArr&) override {
    ++Reads[SQL];
    auto It = Script.find(SQL);
    if (It == Script.end()) return nullptr;
    return MakeRows(It->second.Columns, It->second.Rows);
  }
  std::map<String, TScriptedRows> Script;
  std::map<String, Integer> Reads;
};

// A private registry store and template file for one test.
class TemplateFileScope {
 public:
  TemplateFileScope() {
    Dir = std::filesystem::path(::testing::TempDir()) /
          ("dbservices-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    SetRegistryStoreDirectory((Dir / "registry").string());
  }
  ~TemplateFileScope() {
    SetDefaultSqlTextFilePath(String());
    SetRegistryStoreDirectory(String());
    std::filesystem::remove_all(Dir);
  }
  // Writes a template file and makes it the installed one.
  String Install(const String& Text, const String& Name = "sql_text.sql") {
    const String Path = (Dir / Name).string();
    std::ofstream(Path, std::ios::binary) << Text;
    SetDefaultSqlTextFilePath(Path);
    return Path;
  }
  std::filesystem::path Dir;
};

// A form with an SQL memo on the headless screen.
struct TMemoForm {
  TMemoForm() : Form(std::make_unique<TForm>(nullptr)) {
    Form->SetBounds(10, 10, 400, 300);
    Memo = new TMemo(Form.get());
    Memo->SetParent(Form.get());
    Memo->SetBounds(0, 0, 380, 260);
    Form->Show();
  }
  std::unique_ptr<TForm> Form;
  TMemo* Memo = nullptr;
};

}  // namespace vx::dbservices_test
