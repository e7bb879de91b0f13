/*
 * Tests resource ids, resources compiled into the library, and resource modules built at run time.
 * Lookups go through FindResource to a handle, then LoadResource and LockResource for the bytes
 * and SizeofResource for their length. Expected bytes of compiled-in resources are read from the
 * source tree under VEXOR_SOURCE_DIR, so that tree must be present when the tests run.
 * Registration and redirection change state shared by the whole process, so the tests that use
 * them undo it, by unregistering or by destroying the module.
 */
#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

// Binary mode keeps the bytes exact, with no newline translation. A file that can't be opened
// yields an empty string, not an error, so callers have to check for that themselves.
String SourceFile(const String& Rel) {
  std::ifstream f(String(VEXOR_SOURCE_DIR) + "/" + Rel, std::ios::binary);
  return String(std::istreambuf_iterator<char>(f), {});
}

// The length comes from SizeofResource, so zero bytes inside the data survive. A null pointer
// becomes the text "<null>", which makes a failed load show up as a plain mismatch, distinct from
// an empty resource, which gives "".
String ResourceData(HMODULE Module, HRSRC Res) {
  const void* p = LockResource(LoadResource(Module, Res));
  return p ? String(static_cast<const char*>(p), SizeofResource(Module, Res)) : String("<null>");
}

// Collects names in the order the callback receives them; returning true keeps the enumeration
// going. The enumeration's own result is dropped, so a type with no resources simply gives an
// empty vector.
std::vector<String> Names(HMODULE Module, const TResourceId& Type) {
  std::vector<String> r;
  EnumResourceNames(Module, Type, [&](HMODULE, const TResourceId&, const TResourceId& Name, NativeInt) {
    r.push_back(Name.ToString());
    return true;
  });
  return r;
}

// ---------------------------------------------------------------------------
// Ids

TEST(ResourceId, IdsAndNames) {
  struct Case {
    TResourceId Id;
    bool IsId;
    Word Value;
    String Text;
  };
  // A string counts as a number only if "#" is followed by nothing but digits and the value fits a
  // 16-bit Word: "#65535" is an id, "#65536" stays a name. Names report 0 from Id(), so IsId() has
  // to be asked first.
  const Case cases[] = {
      {MAKEINTRESOURCE(5), true, 5, "#5"},
      {"#12", true, 12, "#12"},
      {"#65535", true, 65535, "#65535"},
      {"#65536", false, 0, "#65536"},
      {"#", false, 0, "#"},
      {"#12a", false, 0, "#12a"},
      {"#123456", false, 0, "#123456"},
      {"Name", false, 0, "Name"},
      {RT_RCDATA, true, 10, "#10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Id.IsId(), c.IsId) << c.Text;
    EXPECT_EQ(c.Id.Id(), c.Value) << c.Text;
    EXPECT_EQ(c.Id.ToString(), c.Text);
  }
}

TEST(ResourceId, KeywordsGiveThePredefinedTypes) {
  struct Case {
    const char* Keyword;
    bool IsId;
    Word Id;
  };
  // Keywords match as whole words in either case: "rcdata" gives 10, but "RCDATA2" remains a name.
  const Case cases[] = {
      {"RCDATA", true, 10},      {"rcdata", true, 10},       {"BITMAP", true, 2},
      {"CURSOR", true, 1},       {"ICON", true, 3},          {"GROUP_CURSOR", true, 12},
      {"GROUP_ICON", true, 14},  {"STRING", true, 6},        {"MANIFEST", true, 24},
      {"VXTEST", false, 0},      {"RCDATA2", false, 0},
  };
  for (const Case& c : cases) {
    TResourceId t = ResourceTypeFromKeyword(c.Keyword);
    EXPECT_EQ(t.IsId(), c.IsId) << c.Keyword;
    // An unknown keyword must come back as a string type with its spelling unchanged.
    if (c.IsId) EXPECT_EQ(t.Id(), c.Id) << c.Keyword;
    else EXPECT_STREQ(t.Name(), c.Keyword);
  }
}

// ---------------------------------------------------------------------------
// The library's compiled-in resources

TEST(CompiledResources, FoundByTypeAndNameIgnoringCase) {
  const String text = SourceFile("resources/RCDATA/VXTESTDATA.txt");
  const String binary = SourceFile("resources/VXTEST/VXTESTBINARY.bin");
  // Without this check a missing source file would pass as empty expected data.
  ASSERT_FALSE(text.empty());
  // The explicit length 7 is needed because the literal starts with a zero byte; built from the
  // pointer alone, the string would be empty.
  ASSERT_EQ(binary, String("\x00\x01\xff\"\\\n\x00", 7));
  struct Case {
    HMODULE Module;
    TResourceId Name;
    TResourceId Type;
    const String* Expected;  // null: not found
  };
  // The resource name is the file name without its extension. The type "#10" equals RT_RCDATA. A
  // null module searches on into the library, while MainInstance() looks only in the main module
  // and finds nothing.
  const Case cases[] = {
      {HInstance(), "VXTESTDATA", RT_RCDATA, &text},
      {HInstance(), "vxtestdata", RT_RCDATA, &text},
      {HInstance(), "VxTestData", MAKEINTRESOURCE(10), &text},
      {HInstance(), "VxTestData", "#10", &text},
      {nullptr, "VXTESTDATA", RT_RCDATA, &text},  // the application searches the library last
      {HInstance(), "VXTESTBINARY", "VXTEST", &binary},
      {HInstance(), "vxtestbinary", "vxTest", &binary},
      {HInstance(), "VXTESTDATA", RT_BITMAP, nullptr},
      {HInstance(), "VXTESTDATA", "RCDATA", nullptr},  // a string type is not RT_RCDATA
      {HInstance(), "VXTESTDATA.txt", RT_RCDATA, nullptr},
      {HInstance(), "", RT_RCDATA, nullptr},
      {HInstance(), static_cast<const char*>(nullptr), RT_RCDATA, nullptr},
      {MainInstance(), "VXTESTDATA", RT_RCDATA, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.ToString() + " / " + c.Type.ToString());
    HRSRC r = FindResource(c.Module, c.Name, c.Type);
    if (!c.Expected) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(ResourceData(c.Module, r), *c.Expected);
  }
}

TEST(CompiledResources, Enumerated) {
  std::vector<String> rcdata = Names(HInstance(), RT_RCDATA);
  // Only presence is checked here, so further RCDATA resources can be added freely; the VXTEST
  // type below must hold exactly one.
  EXPECT_NE(std::find(rcdata.begin(), rcdata.end(), "VXTESTDATA"), rcdata.end());
  EXPECT_EQ(Names(HInstance(), "VXTEST"), std::vector<String>{"VXTESTBINARY"});

  std::vector<String> types;
  // The trailing 77 is handed through unchanged to the callback's last parameter.
  EXPECT_TRUE(EnumResourceTypes(HInstance(), [&](HMODULE M, const TResourceId& Type, NativeInt P) {
    EXPECT_EQ(M, HInstance());
    EXPECT_EQ(P, 77);
    types.push_back(Type.ToString());
    return true;
  }, 77));
  EXPECT_NE(std::find(types.begin(), types.end(), "#10"), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), "VXTEST"), types.end());

  int calls = 0;
  EXPECT_FALSE(EnumResourceTypes(HInstance(), [&](HMODULE, const TResourceId&, NativeInt) {
    ++calls;
    return false;
  })) << "a callback that stops makes the enumeration fail";
  EXPECT_EQ(calls, 1);
  // A type without resources also makes the enumeration fail, even though this callback would
  // never stop it.
  EXPECT_FALSE(EnumResourceNames(HInstance(), "NOSUCHTYPE",
                                 [](HMODULE, const TResourceId&, const TResourceId&, NativeInt) { return true; }));
}

TEST(CompiledResources, ReadThroughResourceStream) {
  const String text = SourceFile("resources/RCDATA/VXTESTDATA.txt");
  TResourceStream s(HInstance(), "vxtestdata", RT_RCDATA);
  ASSERT_EQ(s.Size(), static_cast<Int64>(text.size()));
  String back(text.size(), '\0');
  s.ReadBuffer(back.data(), static_cast<Int64>(back.size()));
  EXPECT_EQ(back, text);

  // Rewinding first gives the checks below a known position: after the three refused writes, the
  // size must be unchanged and the position still 0.
  s.SetPosition(0);
  ExpectRaises<EStreamError>([&] { s.Write("x", 1); }, "Can't write to a read-only resource stream");
  ExpectRaises<EStreamError>([&] { s.SetSize(0); }, "Can't write to a read-only resource stream");
  ExpectRaises<EStreamError>([&] { s.WriteBuffer("x", 1); }, "Can't write to a read-only resource stream");
  EXPECT_EQ(s.Size(), static_cast<Int64>(text.size()));
  EXPECT_EQ(s.Position(), 0);
  EXPECT_EQ(std::memcmp(s.Memory(), text.data(), text.size()), 0);

  TMemoryStream copy;
  copy.LoadFromStream(&s);
  EXPECT_EQ(copy.Size(), s.Size());
}

TEST(CompiledResources, MissingResourceNamesIt) {
  struct Case {
    TResourceId Name;
    TResourceId Type;
    String Message;
  };
  // The message keeps the way the id was given: the number 42 prints as "42", the string "#42" as
  // "#42", although such strings count as numeric ids elsewhere.
  const Case cases[] = {
      {"NOPE", RT_RCDATA, "Resource NOPE not found"},
      {"VXTESTDATA", RT_BITMAP, "Resource VXTESTDATA not found"},
      {MAKEINTRESOURCE(42), RT_RCDATA, "Resource 42 not found"},
      {"#42", RT_RCDATA, "Resource #42 not found"},
  };
  for (const Case& c : cases)
    ExpectRaises<EResNotFound>([&] { TResourceStream s(HInstance(), c.Name, c.Type); }, c.Message);
  // The caller owns the stream CreateFromID returns, hence the delete; here the exception comes
  // before it is reached.
  ExpectRaises<EResNotFound>([&] { delete TResourceStream::CreateFromID(HInstance(), 42, RT_RCDATA); },
                            "Resource 42 not found");
}

// ---------------------------------------------------------------------------
// Modules made at run time

TEST(ResourceModule, AddFindReplaceRemove) {
  TResourceModule m("test");
  EXPECT_EQ(m.Name(), "test");
  const TBytes hello = {'h', 'i'};
  m.AddResource(RT_RCDATA, "Hello", hello);
  // The size 5 leaves out the literal's terminating zero.
  m.AddResource("MyType", MAKEINTRESOURCE(7), "seven", 5);
  // Null data is accepted together with size 0; with any other size, AddResource raises, as
  // BadNamesAreRefused checks with 3.
  m.AddResource("MyType", "Empty", nullptr, 0);
  EXPECT_EQ(m.ResourceCount(), 3u);

  HRSRC r = FindResource(&m, "HELLO", RT_RCDATA);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(ResourceData(&m, r), "hi");
  EXPECT_EQ(ResourceData(&m, FindResource(&m, "#7", "mytype")), "seven");
  EXPECT_EQ(ResourceData(&m, FindResource(&m, MAKEINTRESOURCE(7), "MYTYPE")), "seven");
  HRSRC empty = FindResource(&m, "empty", "MyType");
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(LoadResource(&m, empty), nullptr) << "an empty resource still has data";
  EXPECT_EQ(SizeofResource(&m, empty), 0u);
  EXPECT_EQ(FindResource(HInstance(), "HELLO", RT_RCDATA), nullptr) << "modules are separate";
  EXPECT_EQ(LoadResource(HInstance(), r), nullptr) << "a resource of another module";
  EXPECT_EQ(SizeofResource(HInstance(), r), 0u);
  EXPECT_EQ(LoadResource(&m, nullptr), nullptr);
  // As in the Windows API, false from FreeResource means success. The handle stays usable, since r
  // is loaded again below.
  EXPECT_FALSE(FreeResource(LoadResource(&m, r)));

  // Replacing: the old handle and data stay readable while the module lives.
  const void* oldData = LockResource(LoadResource(&m, r));
  // "hello" matches the existing "Hello" ignoring case, so this replaces the entry and the count
  // stays 3. Lookups now give "new", while r still reads "hi".
  m.AddResource(RT_RCDATA, "hello", "new", 3);
  EXPECT_EQ(m.ResourceCount(), 3u);
  EXPECT_EQ(ResourceData(&m, FindResource(&m, "Hello", RT_RCDATA)), "new");
  EXPECT_EQ(String(static_cast<const char*>(oldData), 2), "hi");
  EXPECT_EQ(ResourceData(&m, r), "hi");

  // Removal reports whether there was anything to remove, so the second call returns false.
  EXPECT_TRUE(m.RemoveResource(RT_RCDATA, "HELLO"));
  EXPECT_FALSE(m.RemoveResource(RT_RCDATA, "HELLO"));
  EXPECT_EQ(FindResource(&m, "Hello", RT_RCDATA), nullptr);
  EXPECT_EQ(m.ResourceCount(), 2u);
}

TEST(ResourceModule, BadNamesAreRefused) {
  TResourceModule m;
  // This one valid entry lets the final count of 1 show that the refused calls neither added nor
  // removed anything.
  m.AddResource(RT_RCDATA, "KEEP", "k", 1);
  struct Case {
    TResourceId Type;
    TResourceId Name;
  };
  const Case cases[] = {
      {RT_RCDATA, ""},
      {"", "X"},
      {RT_RCDATA, static_cast<const char*>(nullptr)},
  };
  for (const Case& c : cases)
    ExpectRaises<EArgumentException>([&] { m.AddResource(c.Type, c.Name, "x", 1); }, "Invalid argument");
  ExpectRaises<EArgumentNilException>([&] { m.AddResource(RT_RCDATA, "Y", nullptr, 3); }, "Invalid argument");
  EXPECT_EQ(m.ResourceCount(), 1u);
}

TEST(ResourceModule, EnumeratesInCompilerOrder) {
  TResourceModule m;
  m.AddResource(RT_RCDATA, MAKEINTRESOURCE(9), "", 0);
  m.AddResource(RT_RCDATA, "beta", "", 0);
  m.AddResource(RT_RCDATA, MAKEINTRESOURCE(2), "", 0);
  m.AddResource(RT_RCDATA, "Alpha", "", 0);
  m.AddResource("ZTYPE", "z", "", 0);
  m.AddResource("ATYPE", "a", "", 0);
  m.AddResource(RT_BITMAP, "b", "", 0);
  // String names come first, upper-cased and sorted, then numeric ids in ascending order: 9, beta,
  // 2, Alpha becomes ALPHA, BETA, #2, #9.
  EXPECT_EQ(Names(&m, RT_RCDATA), (std::vector<String>{"ALPHA", "BETA", "#2", "#9"}));
  std::vector<String> types;
  EnumResourceTypes(&m, [&](HMODULE, const TResourceId& T, NativeInt) {
    types.push_back(T.ToString());
    return true;
  });
  // Types follow the same rule, and ids compare as numbers: as text, "#10" would come before "#2".
  EXPECT_EQ(types, (std::vector<String>{"ATYPE", "ZTYPE", "#2", "#10"}));

  // A callback may look resources up while the enumeration runs.
  int found = 0;
  EnumResourceNames(&m, RT_RCDATA, [&](HMODULE M, const TResourceId& T, const TResourceId& N, NativeInt) {
    // The callback gets type before name, but FindResource takes name before type. Each of the
    // four names must be found again, numeric ones included.
    found += FindResource(M, N, T) != nullptr;
    return true;
  });
  EXPECT_EQ(found, 4);
}

TEST(ResourceModule, SearchOrderOfTheApplication) {
  TResourceModule first("first"), second("second");
  first.AddResource(RT_RCDATA, "VXTESTDATA", "shadow", 6);
  first.AddResource(RT_RCDATA, "ONLYFIRST", "1", 1);
  second.AddResource(RT_RCDATA, "ONLYFIRST", "2", 1);
  second.AddResource(RT_RCDATA, "ONLYSECOND", "2", 1);

  EXPECT_EQ(FindResource(nullptr, "ONLYFIRST", RT_RCDATA), nullptr) << "not registered yet";
  RegisterResourceModule(&first);
  RegisterResourceModule(&second);
  RegisterResourceModule(&first);  // once is enough
  struct Case {
    const char* Name;
    HMODULE Module;
    String Data;
  };
  // ONLYFIRST exists in both modules; the one registered earlier wins.
  const Case cases[] = {
      {"VXTESTDATA", &first, "shadow"},  // registered modules come before the library
      {"ONLYFIRST", &first, "1"},
      {"ONLYSECOND", &second, "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindResourceModule(c.Name, RT_RCDATA), c.Module) << c.Name;
    // With a null module, loading accepts a handle from whichever module the search found it in.
    EXPECT_EQ(ResourceData(nullptr, FindResource(nullptr, c.Name, RT_RCDATA)), c.Data) << c.Name;
  }
  {
    TResourceStream s(nullptr, "OnlySecond", RT_RCDATA);
    EXPECT_EQ(s.Size(), 1);
  }

  // The main module outlives this test, so the entry is removed again below to keep it out of
  // later lookups.
  MainInstance()->AddResource(RT_RCDATA, "ONLYFIRST", "main", 4);
  EXPECT_EQ(FindResourceModule("ONLYFIRST", RT_RCDATA), MainInstance()) << "the main module comes first";
  EXPECT_TRUE(MainInstance()->RemoveResource(RT_RCDATA, "ONLYFIRST"));

  // One call is enough although first was registered twice. ONLYFIRST then falls through to
  // second, and VXTESTDATA to the library.
  UnregisterResourceModule(&first);
  EXPECT_EQ(FindResourceModule("ONLYFIRST", RT_RCDATA), &second);
  EXPECT_EQ(FindResourceModule("VXTESTDATA", RT_RCDATA), HInstance());
  UnregisterResourceModule(&second);
  EXPECT_EQ(FindResourceModule("ONLYSECOND", RT_RCDATA), nullptr);
}

TEST(ResourceModule, RedirectionAndDestroyedModules) {
  // The address of a module that no longer exists (volatile: only the
  // number is used, never the object).
  volatile NativeUInt gone = 0;
  {
    TResourceModule lang("language");
    lang.AddResource(RT_RCDATA, "TEXT", "deutsch", 7);
    // Without a redirection a module maps to itself.
    EXPECT_EQ(FindResourceHInstance(HInstance()), HInstance());
    SetResourceHInstance(HInstance(), &lang);
    HMODULE res = FindResourceHInstance(HInstance());
    EXPECT_EQ(res, &lang);
    EXPECT_EQ(ResourceData(res, FindResource(res, "text", RT_RCDATA)), "deutsch");
    // Registered as well as redirected to, so that destroying lang at the end of this block has to
    // clear both.
    RegisterResourceModule(&lang);
    gone = reinterpret_cast<NativeUInt>(&lang);
  }
  // A destroyed module is no handle any more, nor redirected to, nor searched.
  EXPECT_EQ(FindResourceHInstance(HInstance()), HInstance());
  // The handle is now a stale address, so the lookup has to turn it down without reading the
  // object behind it.
  EXPECT_EQ(FindResource(reinterpret_cast<HMODULE>(gone), "TEXT", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource(nullptr, "TEXT", RT_RCDATA), nullptr);
  EXPECT_FALSE(EnumResourceTypes(reinterpret_cast<HMODULE>(gone), [](HMODULE, const TResourceId&, NativeInt) { return true; }));
  EXPECT_EQ(FindClassHInstance(), HInstance());
}

}  // namespace
}  // namespace vx
