// The responder that answers dialogs with the backend's own dialogs. It
// fills a request from the component's properties, shows the native dialog
// and runs a modal loop of its own as ShowModal does (the other windows
// disabled, messages and timers served), and turns what the user chose into
// the TDialogAnswer the component checks as it checks any other answer.
#include <cmath>

#include "platform/backend/Backend.h"
#include "platform/backend/NativeDialogs.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {

// The top-level window a dialog belongs to, as the backend knows it.
void* ParentOf(HWND Wnd) {
  if (!Wnd || !IsWindow(Wnd)) return nullptr;
  // GA_ROOT climbs the chain of parents, so the handle of a button or an edit field becomes the
  // form that holds it.
  HWND Root = GetAncestor(Wnd, GA_ROOT);
  return Root ? Root : Wnd;
}

// Serves messages until the user answered the dialog; an application that
// ends, or an exception out of a handler, closes it as cancelled.
void RunModal(TNativeDialog& Dialog) {
  TApplication* App = Application();
  // ModalStarted and ModalFinished have to stay paired. Restore makes the second call, on the
  // normal way out and on the way out through an exception.
  App->ModalStarted();
  // Read before the windows are disabled, because disabling them can move the activation away.
  HWND Active = GetActiveWindow();
  const std::vector<HWND> Disabled = DisableTaskWindows(nullptr);
  // The windows are enabled before the old one is activated again, so that it can take input at
  // once. It is tested with IsWindow because a handler served by the loop may have destroyed it
  // meanwhile.
  auto Restore = [&] {
    EnableTaskWindows(Disabled);
    if (Active && IsWindow(Active)) SetActiveWindow(Active);
    App->ModalFinished();
  };
  try {
    // Done is asked again after each round, so the answer may be read only once this function has
    // returned.
    while (!Dialog.Done()) {
      if (App->Terminated()) {
        Dialog.Cancel();
        break;
      }
      App->HandleMessage();
    }
  } catch (...) {
    // The dialog is cancelled and the windows are given back before the exception goes on,
    // otherwise the caller would be left with a disabled application.
    Dialog.Cancel();
    Restore();
    throw;
  }
  Restore();
}

String TitleOr(const String& Title, const char* Default) { return Title.empty() ? String(Default) : Title; }

// TColor keeps blue in the high byte, the backend red.
UInt32 SwapRedBlue(UInt32 C) { return (C & 0xFF) << 16 | (C & 0xFF00) | ((C >> 16) & 0xFF); }
// ColorToRGB comes first, since a system colour has no red and blue bytes to swap until it is
// resolved. Pure red, 0x0000FF as TColor, becomes 0xFF0000.
UInt32 ToRgb(TColor Color) { return SwapRedBlue(ColorToRGB(Color)); }
// Swapping twice restores the value, so the same function serves both directions.
TColor FromRgb(UInt32 C) { return TColor(SwapRedBlue(C)); }

// "ColorA=808022" (hexadecimal BGR); entries that do not parse are no colours.
std::vector<UInt32> CustomColorsOf(TStrings* List) {
  std::vector<UInt32> Out;
  for (Integer I = 0; I < List->Count(); ++I) {
    const String Hex = List->ValueFromIndex(I);
    // The limit of six digits keeps the value within 24 bits, and the check of the characters
    // keeps std::stoul from throwing or from taking a sign or a prefix.
    if (Hex.empty() || Hex.size() > 6 || Hex.find_first_not_of("0123456789abcdefABCDEF") != String::npos) continue;
    // "ColorA=808022" is blue 80, green 80, red 22, and goes into the list as 0x228080.
    Out.push_back(ToRgb(TColor(std::stoul(Hex, nullptr, 16))));
  }
  return Out;
}

TDialogAnswer AskFile(TNativeDialogs& N, TOpenDialog* D, void* Parent) {
  TNativeFileRequest R;
  R.Save = D->IsSaveDialog();
  R.Title = TitleOr(D->Title(), R.Save ? SDlgSaveTitle : SDlgOpenTitle);
  R.InitialFolder = D->InitialDir();
  R.FileName = D->FileName();
  for (const TFileFilter& F : ParseFilter(D->Filter())) R.Filters.push_back({F.Description, F.Masks});
  // The component counts filters from 1, the backend from 0. With three filters an index of 2
  // becomes 1, 5 is held at 2 and 0 is held at 0; without filters the result is 0.
  R.FilterIndex = std::clamp<Integer>(D->FilterIndex() - 1, 0, std::max<Integer>(Integer(R.Filters.size()) - 1, 0));
  R.DefaultExt = D->DefaultExt();
  const TOpenOptions O = D->Options();
  R.MultiSelect = O.Contains(ofAllowMultiSelect);
  // Asking before overwriting makes sense for saving only, so the option has no effect on an open
  // dialog.
  R.OverwritePrompt = R.Save && O.Contains(ofOverwritePrompt);
  R.MustExist = O.Contains(ofFileMustExist);
  R.ShowHidden = O.Contains(ofForceShowHidden);
  auto Dlg = N.BeginFile(R, Parent);
  // No dialog from the backend means the headless responder answers: it records the question and
  // gives its next queued answer, or a cancel when it has none.
  if (!Dlg) return HeadlessDialogResponder()->AnswerDialog(D, nullptr);
  RunModal(*Dlg);
  // The answer is a reference into the dialog, so Dlg has to live until the values are copied out.
  const TNativeFileAnswer& A = Dlg->Answer();
  if (!A.Accepted) return TDialogAnswer::Cancel();
  // Back to counting from 1: backend index 2 becomes 3. A negative index becomes 0, which
  // TOpenDialog::ApplyAnswer reads as keeping the present filter.
  TDialogAnswer Out = TDialogAnswer::Files(A.FileNames, A.FilterIndex >= 0 ? A.FilterIndex + 1 : 0);
  // ApplyAnswer sets or clears ofReadOnly from the answer. Handing the present state back keeps
  // the option as it was.
  Out.ReadOnly = O.Contains(ofReadOnly);
  // Keeps ApplyAnswer from asking a second time about a file the user has just agreed to replace.
  Out.OverwriteConfirmed = A.OverwriteConfirmed;
  return Out;
}

TDialogAnswer AskFont(TNativeDialogs& N, TFontDialog* D, void* Parent) {
  TNativeFontRequest R;
  R.Title = SDlgFontTitle;
  TFont* F = D->Font();
  R.Font.Family = F->Name();
  R.Font.Size = F->Size();
  const TFontStyles S = F->Style();
  R.Font.Bold = S.Contains(fsBold);
  R.Font.Italic = S.Contains(fsItalic);
  R.Font.Underline = S.Contains(fsUnderline);
  R.Font.StrikeOut = S.Contains(fsStrikeOut);
  auto Dlg = N.BeginFont(R, Parent);
  if (!Dlg) return HeadlessDialogResponder()->AnswerDialog(D, nullptr);
  RunModal(*Dlg);
  const TNativeFontAnswer& A = Dlg->Answer();
  if (!A.Accepted) return TDialogAnswer::Cancel();
  TFontStyles Style;
  if (A.Font.Bold) Style.Include(fsBold);
  if (A.Font.Italic) Style.Include(fsItalic);
  if (A.Font.Underline) Style.Include(fsUnderline);
  if (A.Font.StrikeOut) Style.Include(fsStrikeOut);
  // The size is rounded to a whole number, halves away from zero, so 10.5 becomes 11.
  return TDialogAnswer::Font(A.Font.Family, Integer(std::lround(A.Font.Size)), Style);
}

TDialogAnswer AskColor(TNativeDialogs& N, TColorDialog* D, void* Parent) {
  TNativeColorRequest R;
  R.Title = SDlgColorTitle;
  R.Color = ToRgb(D->Color());
  // Entries that do not parse are left out, so the colours after them move up.
  R.CustomColors = CustomColorsOf(D->CustomColors());
  R.ShowEditor = D->Options().Contains(cdFullOpen);
  auto Dlg = N.BeginColor(R, Parent);
  if (!Dlg) return HeadlessDialogResponder()->AnswerDialog(D, nullptr);
  RunModal(*Dlg);
  const TNativeColorAnswer& A = Dlg->Answer();
  // The custom colours stay with the component: GTK keeps its own.
  return A.Accepted ? TDialogAnswer::ColorChoice(FromRgb(A.Color)) : TDialogAnswer::Cancel();
}

TDialogAnswer AskPrint(TNativeDialogs& N, TPrintDialog* D, void* Parent) {
  const TPrintDialogOptions O = D->Options();
  TNativePrintRequest R;
  R.Title = SDlgPrintTitle;
  // Copies may be 0, its published default, while TPrintDialog::ApplyAnswer takes no answer below
  // 1.
  R.Values.Copies = std::max<Integer>(D->Copies(), 1);
  R.Values.Collate = D->Collate();
  R.Values.Range = D->PrintRange() == prSelection ? nprSelection : D->PrintRange() == prPageNums ? nprPages : nprAll;
  R.Values.FromPage = D->FromPage();
  R.Values.ToPage = D->ToPage();
  R.MinPage = D->MinPage();
  R.MaxPage = D->MaxPage();
  R.AllowSelection = O.Contains(poSelection);
  R.AllowPages = O.Contains(poPageNums);
  // The same rule as in TPrintDialog::ApplyAnswer: poDisablePrintToFile wins over poPrintToFile.
  R.AllowPrintToFile = O.Contains(poPrintToFile) && !O.Contains(poDisablePrintToFile);
  R.Values.PrintToFile = R.AllowPrintToFile && D->PrintToFile();
  auto Dlg = N.BeginPrint(R, Parent);
  if (!Dlg) return HeadlessDialogResponder()->AnswerDialog(D, nullptr);
  RunModal(*Dlg);
  const TNativePrintAnswer& A = Dlg->Answer();
  if (!A.Accepted) return TDialogAnswer::Cancel();
  const TNativePrintValues& V = A.Values;
  // GTK always offers page ranges and a file printer; the component takes
  // them only where its options allow them, as the real dialog greys them.
  TPrintRange Range = prAllPages;
  // A range the options do not allow falls back to all pages. Passed on as chosen, it would make
  // ApplyAnswer raise an exception.
  if (V.Range == nprSelection && R.AllowSelection) Range = prSelection;
  if (V.Range == nprPages && R.AllowPages) Range = prPageNums;
  // The page numbers go along for every range; ApplyAnswer stores them for prPageNums only.
  TDialogAnswer Out = TDialogAnswer::Print(V.Copies, Range, V.FromPage, V.ToPage);
  Out.Collate = V.Collate;
  Out.PrintToFile = V.PrintToFile && R.AllowPrintToFile;
  return Out;
}

TDialogAnswer AskPrinterSetup(TNativeDialogs& N, TPrinterSetupDialog* D, void* Parent) {
  TNativePrintRequest R;
  R.Title = SDlgPrinterSetupTitle;
  R.SetupOnly = true;
  auto Dlg = N.BeginPrint(R, Parent);
  if (!Dlg) return HeadlessDialogResponder()->AnswerDialog(D, nullptr);
  RunModal(*Dlg);
  // Only accepted or cancelled is reported. The base ApplyAnswer takes a plain accept without
  // changing the component.
  return Dlg->Answer().Accepted ? TDialogAnswer::Accept() : TDialogAnswer::Cancel();
}

TDialogAnswer AskPageSetup(TNativeDialogs& N, TPageSetupDialog* D, void* Parent) {
  // Hundredths of a millimetre, or thousandths of an inch.
  const bool Inches = D->Units() == pmInches;
  // The backend works in millimetres: 2500 becomes 25.0 in metric units, and 1000 in inches
  // becomes 25.4.
  auto ToMm = [Inches](Integer V) { return Inches ? V * 25.4 / 1000.0 : V / 100.0; };
  // The inverse of ToMm, rounded to the nearest whole unit: 25.4 mm gives 1000 in inches or 2540
  // in metric units.
  auto FromMm = [Inches](double V) { return Integer(std::lround(Inches ? V * 1000.0 / 25.4 : V * 100.0)); };
  TNativePageSetupRequest R;
  R.Title = SDlgPageSetupTitle;
  TNativePageSetup& S = R.Setup;
  S.MarginLeft = ToMm(D->MarginLeft());
  S.MarginTop = ToMm(D->MarginTop());
  S.MarginRight = ToMm(D->MarginRight());
  S.MarginBottom = ToMm(D->MarginBottom());
  S.PaperWidth = ToMm(D->PageWidth());
  S.PaperHeight = ToMm(D->PageHeight());
  // The orientation is not stored but follows from the size: 210 by 297 mm is portrait, 297 by 210
  // landscape, and a square page counts as portrait.
  S.Landscape = S.PaperWidth > S.PaperHeight;
  auto Dlg = N.BeginPageSetup(R, Parent);
  if (!Dlg) return HeadlessDialogResponder()->AnswerDialog(D, nullptr);
  RunModal(*Dlg);
  const TNativePageSetupAnswer& A = Dlg->Answer();
  if (!A.Accepted) return TDialogAnswer::Cancel();
  const TNativePageSetup& G = A.Setup;
  // With margins disabled ApplyAnswer raises on any margin of 0 or more. The value -1 stands for
  // "not given" and keeps the stored margin.
  if (D->Options().Contains(psoDisableMargins))
    return TDialogAnswer::PageSetup(-1, -1, -1, -1, FromMm(G.PaperWidth), FromMm(G.PaperHeight));
  return TDialogAnswer::PageSetup(FromMm(G.MarginLeft), FromMm(G.MarginTop), FromMm(G.MarginRight),
                                  FromMm(G.MarginBottom), FromMm(G.PaperWidth), FromMm(G.PaperHeight));
}

TNativeMessageKind KindOf(TMsgDlgType T) {
  switch (T) {
    case mtWarning: return nmkWarning;
    case mtError: return nmkError;
    case mtInformation: return nmkInformation;
    case mtConfirmation: return nmkQuestion;
    default: return nmkNone;
  }
}

// Keeps no state of its own, so one instance can serve every dialog. Both methods ask the backend
// for its dialogs on each call and hand the question to the headless responder when there are
// none.
class TNativeDialogResponder : public TDialogResponder {
 public:
  TDialogAnswer AnswerDialog(TCommonDialog* Dialog, HWND ParentWnd) override {
    TNativeDialogs* N = Backend().NativeDialogs();
    if (!N) return HeadlessDialogResponder()->AnswerDialog(Dialog, ParentWnd);
    void* Parent = ParentOf(ParentWnd);
    // Descendants such as TOpenPictureDialog match this cast as well. AskFile tells saving from
    // opening by IsSaveDialog.
    if (auto* D = dynamic_cast<TOpenDialog*>(Dialog)) return AskFile(*N, D, Parent);
    if (auto* D = dynamic_cast<TFontDialog*>(Dialog)) return AskFont(*N, D, Parent);
    if (auto* D = dynamic_cast<TColorDialog*>(Dialog)) return AskColor(*N, D, Parent);
    if (auto* D = dynamic_cast<TPrintDialog*>(Dialog)) return AskPrint(*N, D, Parent);
    if (auto* D = dynamic_cast<TPrinterSetupDialog*>(Dialog)) return AskPrinterSetup(*N, D, Parent);
    if (auto* D = dynamic_cast<TPageSetupDialog*>(Dialog)) return AskPageSetup(*N, D, Parent);
    // Dialogs of other kinds keep the responder they have.
    return HeadlessDialogResponder()->AnswerDialog(Dialog, ParentWnd);
  }

  TDialogAnswer AnswerMessage(const TMessageDialogRequest& Request) override {
    TNativeDialogs* N = Backend().NativeDialogs();
    if (!N) return HeadlessDialogResponder()->AnswerMessage(Request);
    TNativeMessageRequest R;
    R.Title = Request.Caption;
    R.Text = Request.Msg;
    R.Kind = KindOf(Request.DlgType);
    // The buttons keep the order in which MessageDialogButtons returns them. The last value is
    // false for mbHelp alone, which ShowMessageDialog does not take as an answer.
    for (TMsgDlgBtn B : MessageDialogButtons(Request.Buttons))
      R.Buttons.push_back({ButtonCaption(B), Integer(B), B != mbHelp});
    R.DefaultId = Integer(DefaultMessageButton(Request.Buttons, Request.DefaultButton));
    const TMsgDlgBtn Cancel = CancelMessageButton(Request.Buttons);
    // CancelMessageButton returns mbHelp when no button can stand for a cancel; the backend gets
    // -1 then, which is no button's number.
    R.CancelId = Cancel == mbHelp ? -1 : Integer(Cancel);
    // The request names no window, so the active one decides which top-level window the box
    // belongs to.
    auto Dlg = N->BeginMessage(R, ParentOf(GetActiveWindow()));
    if (!Dlg) return HeadlessDialogResponder()->AnswerMessage(Request);
    RunModal(*Dlg);
    const TNativeMessageAnswer& A = Dlg->Answer();
    // The button's own number served as its id, so the cast restores it. ShowMessageDialog still
    // checks that it was among the buttons asked for.
    return A.Accepted ? TDialogAnswer::ButtonPress(TMsgDlgBtn(A.Id)) : TDialogAnswer::Cancel();
  }
};

}  // namespace

TDialogResponder* NativeDialogResponder() {
  // Built on the first call and kept until the program ends; callers must not delete it.
  static TNativeDialogResponder Responder;
  // Null tells DialogResponder to go on to the headless responder.
  return Backend().NativeDialogs() ? &Responder : nullptr;
}

}  // namespace vx
