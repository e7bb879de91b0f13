// Localised texts: the built-in English texts, the embedded and external
// language streams, choosing a language and telling the consumers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/DynVarsVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Messages.h"

namespace vx {
namespace {

// The texts: the properties the component declares itself.
TPropList TextProps() {
  // The filter drops properties whose ClassType is another class, such as those inherited from the
  // component base, so the count and the translation checks cover texts alone.
  TPropList result;
  for (PPropInfo p : GetPropList(TVexorLanguageConsts::StaticClass()))
    if (p->ClassType == TVexorLanguageConsts::StaticClass()) result.push_back(p);
  return result;
}

// Counts the change notifications it gets.
class TLangConsumer : public TComponent, public ILanguageResourceLoadNotificationConsumer {
  VX_CLASS(TLangConsumer, TComponent)
 public:
  using TComponent::TComponent;
  // The tests read Count to see both that a switch is reported and that it is reported once.
  void ResourceLanguageChanged() override { ++Count; }
  int Count = 0;
};
VX_IMPLEMENT_CLASS(TLangConsumer)

// Counts the setting-change messages it gets.
class TLangForm : public TForm {
  VX_CLASS(TLangForm, TForm)
 public:
  explicit TLangForm(TComponent* AOwner) : TForm(AOwner, 0) {}
  int Changes = 0;

 protected:
  void WndProc(TMessage& Message) override {
    // Counts first and then passes the message on, so the form's own handling still runs.
    if (Message.Msg == WM_WININICHANGE) ++Changes;
    TForm::WndProc(Message);
  }
};
VX_IMPLEMENT_CLASS(TLangForm)

using TempDir = TTestDir;

TEST(VexorLangConstsTest, EnglishTextsAreThereAfterConstruction) {
  TVexorLanguageConsts c(nullptr);
  EXPECT_EQ(c.Language(), "English");
  EXPECT_EQ(c.PageOfPages(), "Page %d of %d");
  EXPECT_EQ(c.FindDialogStringNotFoundMessage(), "String \"%s\" not found.");
  EXPECT_EQ(c.CalculatorError(), "Error");
  EXPECT_EQ(c.DBGridVxGroupingFooter_Empty(), "(Empty)");
  EXPECT_EQ(c.PrnDBGridVxSetupDialog_Margins(), "&Margins ");
  EXPECT_EQ(c.MemoEditWin_Caption(), "Memo");
  // This count has to be changed whenever a text property is added to the component or removed
  // from it.
  EXPECT_EQ(TextProps().size(), 259u);
  EXPECT_EQ(GetStrProp(&c, "TodayVx"), "Today");
}

TEST(VexorLangConstsTest, TheGlobalComponentIsRegisteredWithItsExternalBaseName) {
  TVexorLanguageConsts* c = VexorLanguageConsts();
  // A second call must return the same object, since the registration checked below is tied to
  // that one pointer.
  ASSERT_EQ(c, VexorLanguageConsts());
  TLanguageResourceManagerVx* m = LanguageResourceManagerVx();
  bool found = false;
  for (Integer i = 0; i < m->GetResObjectCount(); ++i)
    if (m->GetResObject(i)->RefResObject == c) {
      found = true;
      EXPECT_EQ(m->GetResObject(i)->ExtResourceFileName, "VexorLangConsts");
      EXPECT_EQ(m->GetResObject(i)->DefaultResourceLanguage, "ENU");
      EXPECT_EQ(m->GetResObject(i)->ResourceName, "TVexorLanguageConsts");
    }
  EXPECT_TRUE(found);
}

TEST(VexorLangConstsTest, EmbeddedLanguagesAreListed) {
  TLanguageResourceManagerVx m;
  m.SetResourcePlacement(lrpEmbeddedVx);
  m.LoadListOfAvailableLanguages("TVexorLanguageConsts");
  EXPECT_EQ(m.LanguageList()->Count(), 17);
  // The list holds "DEU", so the lookup is case-sensitive and lower case gives -1.
  EXPECT_EQ(m.IndexOfLanguage("deu"), -1);
  // Each language's stream names its language.
  const std::pair<const char*, const char*> names[] = {
      {"ARA", "Arabic"},  {"BGR", "Bulgarian"}, {"CHS", "Chinese (Simplified)"}, {"CSY", "Czech"},
      {"DEU", "German"},  {"ENU", "English"},   {"ESP", "Spanish"},              {"FAR", "Persian"},
      {"FRA", "French"},  {"JPN", "Japanese"},  {"KOR", "Korean"},               {"PLK", "Polish"},
      {"PTB", "Portuguese"}, {"RUS", "Russian"}, {"SKY", "Slovak"},             {"TRK", "Turkish"},
      {"UKR", "Ukrainian"}};
  for (const auto& [abbr, language] : names) {
    ASSERT_GE(m.IndexOfLanguage(abbr), 0) << abbr;
    // A new component in each pass starts from the built-in texts, so nothing left over from the
    // previous language can satisfy the check.
    TVexorLanguageConsts c(nullptr);
    // "XXX" equals none of the languages. From the second pass on, registering therefore reads the
    // language still active from the pass before, and the switch below replaces it.
    m.AddLocalizableObject(&c, c.ClassName(), "VexorLangConsts", "XXX");
    m.SetActiveLanguageAbbr(abbr);
    EXPECT_EQ(c.Language(), language);
    // The component dies at the end of the pass while the manager lives on, so it is taken off the
    // manager's list before that.
    m.DeleteLocalizableObject(&c);
  }
}

TEST(VexorLangConstsTest, SwitchingToGermanRereadsTheComponentsAndTellsTheConsumers) {
  TLanguageResourceManagerVx m;
  m.SetResourcePlacement(lrpEmbeddedVx);
  m.LoadListOfAvailableLanguages("TVexorLanguageConsts");
  TVexorLanguageConsts c(nullptr);
  TLangConsumer consumer(nullptr);
  m.AddLocalizableObject(&c, c.ClassName(), "VexorLangConsts", "ENU");
  m.AddChangeNotifyConsumer(&consumer, "ENU");
  // No language is active yet, so adding the consumer does not notify it.
  EXPECT_EQ(consumer.Count, 0);
  // A text that the German stream does not carry. It has to survive the switch, which shows that
  // reading a stream overwrites the properties found in it and does not reset the component.
  c.SetMemoEditWin_Caption("Kept");

  m.SetActiveLanguageAbbr("DEU");
  EXPECT_EQ(m.ActiveLanguageAbbr(), "DEU");
  EXPECT_EQ(c.Language(), "German");
  EXPECT_EQ(c.PageOfPages(), "Seite %d von %d");
  EXPECT_EQ(c.DBGridVxGroupingFooter_Sum(), "Summe");
  EXPECT_EQ(c.PrintPageSetupDialog_PaperSize(), "Papierformat");
  EXPECT_EQ(c.MemoEditWin_Caption(), "Kept");  // not in the translations
  EXPECT_EQ(consumer.Count, 1);
  EXPECT_TRUE(m.LastMissingResource().empty());

  m.SetActiveLanguageAbbr("DEU");  // unchanged: nothing happens
  EXPECT_EQ(consumer.Count, 1);
  m.SetActiveLanguageAbbr("RUS");
  EXPECT_EQ(c.Language(), "Russian");
  EXPECT_EQ(c.Cut(), "\u0412\u044b\u0440\u0435\u0437\u0430\u0442\u044c");
  m.SetActiveLanguageAbbr("ENU");
  // The Russian stream had replaced this text, so it can be English again only if switching to ENU
  // reads a stream too.
  EXPECT_EQ(c.PageOfPages(), "Page %d of %d");
  // One notification for each real switch: DEU, RUS and ENU make 3, and the repeated DEU adds
  // none.
  EXPECT_EQ(consumer.Count, 3);
}

TEST(VexorLangConstsTest, EveryTranslationKeepsPlaceholdersAndAccelerators) {
  TLanguageResourceManagerVx m;
  m.SetResourcePlacement(lrpEmbeddedVx);
  m.LoadListOfAvailableLanguages("TVexorLanguageConsts");
  TVexorLanguageConsts english(nullptr);
  // Reduces a text to its %s and %d in their order, followed by one & per ampersand. "Page &No %d
  // of %d" becomes "%d%d&". The order of placeholders counts because arguments are filled in by
  // position.
  auto marks = [](const String& S) {
    String r;
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty text; the last
    // character has no successor to look at.
    for (std::size_t i = 0; i + 1 < S.size(); ++i)
      if (S[i] == '%' && (S[i + 1] == 's' || S[i + 1] == 'd')) r += S.substr(i, 2);
    // Ampersands are collected in a second pass, so their place relative to the placeholders is
    // free: "&Print %s" and "%s &drucken" both give "%s&".
    for (char ch : S)
      if (ch == '&') r += '&';
    return r;
  };
  for (Integer l = 0; l < m.LanguageList()->Count(); ++l) {
    TVexorLanguageConsts c(nullptr);
    m.AddLocalizableObject(&c, c.ClassName(), "VexorLangConsts", "XXX");
    m.SetActiveLanguageAbbr(m.LanguageList()->Strings(l));
    for (PPropInfo p : TextProps()) {
      const String translated = GetStrProp(&c, p);
      // The component starts with English texts, so a text absent from the stream would still be
      // filled; an empty one means that the stream itself sets it to nothing.
      EXPECT_FALSE(translated.empty()) << m.ActiveLanguageAbbr() << " " << p->Name;
      EXPECT_EQ(marks(translated), marks(GetStrProp(&english, p))) << m.ActiveLanguageAbbr() << " " << p->Name;
    }
    m.DeleteLocalizableObject(&c);
  }
}

TEST(VexorLangConstsTest, EveryFormHearsOfEachChange) {
  // The form is not registered with the manager. It hears of a switch through the WM_WININICHANGE
  // message, not through the consumer interface.
  TLangForm form(nullptr);
  TLanguageResourceManagerVx m;
  m.SetResourcePlacement(lrpEmbeddedVx);
  m.LoadListOfAvailableLanguages("TVexorLanguageConsts");
  m.SetActiveLanguageAbbr("FRA");  // nothing registered
  EXPECT_EQ(form.Changes, 1);
  m.SetActiveLanguageAbbr("ESP");
  EXPECT_EQ(form.Changes, 2);
  // An unlisted abbreviation is refused before anything is sent out, so the count stays at 2.
  EXPECT_THROW(m.SetActiveLanguageAbbr("XYZ"), Exception);
  EXPECT_EQ(form.Changes, 2);
}

TEST(VexorLangConstsTest, AMissingResourceKeepsTheTextsAndSaysSo) {
  TLanguageResourceManagerVx m;
  m.SetResourcePlacement(lrpEmbeddedVx);
  // Listing the abbreviation by hand gets it past the check for supported languages, so the switch
  // goes on until it looks for the resource.
  m.LanguageList()->Add("ZZZ");
  TVexorLanguageConsts c(nullptr);
  TLangConsumer consumer(nullptr);
  m.AddLocalizableObject(&c, c.ClassName(), "VexorLangConsts", "ENU");
  m.AddChangeNotifyConsumer(&consumer, "ENU");
  m.SetActiveLanguageAbbr("ZZZ");
  EXPECT_EQ(c.Language(), "English");
  // The resource name is the class name, an underscore and the abbreviation.
  EXPECT_EQ(m.LastMissingResource(), "TVexorLanguageConsts_ZZZ");
  // The consumer is told although no text changed, because the active language did.
  EXPECT_EQ(consumer.Count, 1);
}

TEST(VexorLangConstsTest, RegisteringReadsAtOnceOnlyForAnotherLanguage) {
  TLanguageResourceManagerVx m;
  m.SetResourcePlacement(lrpEmbeddedVx);
  m.LoadListOfAvailableLanguages("TVexorLanguageConsts");
  m.SetActiveLanguageAbbr("ENU");
  TVexorLanguageConsts c(nullptr);
  // A marker: the default language given below equals the active one, so registering must not read
  // the stream, which would turn "Mine" into "English".
  c.SetLanguage("Mine");
  m.AddLocalizableObject(&c, c.ClassName(), "VexorLangConsts", "ENU");
  EXPECT_EQ(c.Language(), "Mine");
  m.SetActiveLanguageAbbr("DEU");
  // This component holds the English texts while DEU is active. Its default language ENU differs
  // from the active one, so registering has to bring it up to date at once.
  TVexorLanguageConsts d(nullptr);
  m.AddLocalizableObject(&d, d.ClassName(), "VexorLangConsts", "ENU");
  EXPECT_EQ(d.Language(), "German");
  TLangConsumer consumer(nullptr);
  // The same rule holds for consumers: ENU differs from the active DEU and gives an immediate
  // call, whereas adding with "DEU" below leaves the count at 1.
  m.AddChangeNotifyConsumer(&consumer, "ENU");
  EXPECT_EQ(consumer.Count, 1);
  m.AddChangeNotifyConsumer(&consumer, "DEU");
  EXPECT_EQ(consumer.Count, 1);
  m.DeleteChangeNotifyConsumer(&consumer);
  m.DeleteLocalizableObject(&c);
  m.DeleteLocalizableObject(&d);
  EXPECT_EQ(m.GetResObjectCount(), 0);
}

TEST(VexorLangConstsTest, AnExternalFileOverridesTheEmbeddedTexts) {
  TempDir dir;
  dir.Write("VexorLangConsts.RUS.dfm",
            "object VexorLanguageConsts: TVexorLanguageConsts_RUS\r\n"
            "  Language = 'Russian (file)'\r\n"
            "  Cut = #1042#1099#1088#1077#1079#1072#1090#1100'!'\r\n"
            "end\r\n");
  // This file and the next must stay out of the list: XYZ is no known language, and the FRA file
  // has the wrong extension. Only base name, known abbreviation and .dfm together make an entry.
  dir.Write("VexorLangConsts.XYZ.dfm", "object X: TX\r\nend\r\n");
  dir.Write("VexorLangConsts.FRA.txt", "object X: TX\r\nend\r\n");
  TLanguageResourceManagerVx m;
  // No placement is set in this test, so the manager's default has to be one that looks for files
  // in this folder.
  m.SetResourceFolderPath(dir.Path.string());
  m.LoadListOfAvailableLanguages("VexorLangConsts");
  ASSERT_EQ(m.LanguageList()->Count(), 1);
  EXPECT_EQ(m.LanguageList()->Strings(0), "RUS");

  TVexorLanguageConsts c(nullptr);
  m.AddLocalizableObject(&c, c.ClassName(), "VexorLangConsts", "ENU");
  m.SetActiveLanguageAbbr("rus");  // the file carries the upper-case abbreviation
  // The abbreviation is kept as the caller spelled it, while ExternalFileName still finds the name
  // as it stands on disk.
  EXPECT_EQ(m.ActiveLanguageAbbr(), "rus");
  EXPECT_EQ(m.ExternalFileName("VexorLangConsts"), (dir.Path / "VexorLangConsts.RUS.dfm").string());
  EXPECT_EQ(c.Language(), "Russian (file)");
  EXPECT_EQ(c.Cut(), "\u0412\u044b\u0440\u0435\u0437\u0430\u0442\u044c!");
  EXPECT_EQ(c.Copy(), "Copy");  // not in the file
}

TEST(VexorLangConstsTest, TheDefaultFolderIsResBesideTheExecutable) {
  TLanguageResourceManagerVx m;
  const String folder = m.ResourceFolderPath();
  EXPECT_EQ(std::filesystem::path(folder).filename().string(), "Res");
  // /proc/self/exe is Linux's link to the running program, so the expected folder does not depend
  // on the current directory.
  EXPECT_EQ(std::filesystem::path(folder).parent_path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

TEST(VexorLangConstsTest, Errors) {
  TLanguageResourceManagerVx m;
  ExpectRaises<Exception>([&] { m.SetActiveLanguageAbbr("DEU"); }, "Language \"DEU\" is not supported");
  // The refused switch leaves no language active, which is also what the next check needs.
  EXPECT_EQ(m.ActiveLanguageAbbr(), "");
  TVexorLanguageConsts c(nullptr);
  // The external file name contains the abbreviation, so without an active language there is no
  // file to look for.
  ExpectRaises<Exception>([&] { m.ReadComponentExternalResource(&c, "VexorLangConsts"); },
                          "ActiveLanguage is not defined");
  TMemoryStream garbage;
  garbage.Write("\x01\x02\x03\x04", 4);
  // Writing leaves the position at the end; without the rewind the reader would meet an empty
  // stream and not the four wrong bytes.
  garbage.SetPosition(0);
  ExpectRaises<Exception>([&] { m.ReadComponentFromStream(&c, &garbage); }, "Invalid stream format.");
}

TEST(VexorLangConstsTest, AutoselectLanguage) {
  struct Case {
    LCID Locale;
    std::vector<String> Listed;
    String Expected;
  };
  // The low ten bits of a locale are its primary language: 0x0C07 & 0x3FF is 7, German, the same
  // as for 0x0407. A language that is not listed falls back to ENU if that is listed, otherwise to
  // an empty string. Listed names match in either case, and the result is upper case.
  const Case cases[] = {
      {0x0C07, {"DEU", "ENU"}, "DEU"},  // German (Austria) through the primary language
      {0x0C07, {"FRA"}, ""},
      {0x0411, {"ENU", "FRA"}, "ENU"},
      {0x0419, {"enu", "rus"}, "RUS"},
      {0x0411, {}, ""},
  };
  for (const Case& t : cases) {
    TLanguageResourceManagerVx m;
    for (const String& s : t.Listed) m.LanguageList()->Add(s);
    EXPECT_EQ(m.AutoselectLanguage(t.Locale), t.Expected) << t.Locale;
  }
  TLanguageResourceManagerVx m;
  m.LanguageList()->Add("ENU");
  // The handler gets the chosen abbreviation by reference and has the last word: "ENU" comes back
  // as "ENU!".
  m.SetOnAutoselectLanguage([](TObject*, String& Abbr) { Abbr += "!"; });
  EXPECT_EQ(m.AutoselectLanguage(), "ENU!");
  EXPECT_EQ(m.GetSuffixForLocale(0x0407), "DEU");
  EXPECT_EQ(m.GetSuffixForLocale(0x7777), "");
  EXPECT_TRUE(m.CheckLangExtIsCorrect("SKY"));
  // Unlike the automatic choice, this check takes upper case alone.
  EXPECT_FALSE(m.CheckLangExtIsCorrect("sky"));
  EXPECT_EQ(m.GetNativeLanguageName("DEU"), "Deutsch");
  EXPECT_EQ(m.GetNativeLanguageName("XYZ"), "");
  EXPECT_EQ(GetPriLangAbbrByLCID(0x0C07), "DEU");
}

TEST(VexorLangConstsTest, DynamicVariablesTakeTheirDuplicateNameTextFromTheActiveTexts) {
  TVexorLanguageConsts* texts = VexorLanguageConsts();
  // The component is shared by the whole process, so its text is saved here and put back at the
  // end. The checks between are EXPECTs, which do not leave the test early and skip the restoring.
  const String saved = texts->DuplicateVarNameVx();
  EXPECT_EQ(DuplicateVarNameVxText(), saved);
  texts->SetDuplicateVarNameVx("Variable '%s' gibt es schon");
  EXPECT_EQ(DuplicateVarNameVxText(), "Variable '%s' gibt es schon");
  texts->SetDuplicateVarNameVx(saved);
}

}  // namespace
}  // namespace vx
