/*
 * Runs the dialog components and message boxes as questions to a responder, and checks each answer
 * before it reaches the component. Execute asks until the answer is a cancel or ApplyAnswer takes
 * it; the message functions build a request and end in ShowMessageDialog, which turns the answer
 * into a modal result. DialogResponder picks the installed responder, then the native one, then
 * the headless one. An answer the dialog could not have given raises EDialogScriptError, while a
 * value the user could correct is refused with a message and asked for again.
 */
#include "platform/vcl/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageBox.h"

namespace vx {

VX_IMPLEMENT_CLASS(EDialogScriptError)
VX_IMPLEMENT_CLASS(TCommonDialog)
VX_IMPLEMENT_CLASS(TOpenDialog)
VX_IMPLEMENT_CLASS(TSaveDialog)
VX_IMPLEMENT_CLASS(TOpenPictureDialog)
VX_IMPLEMENT_CLASS(TSavePictureDialog)
VX_IMPLEMENT_CLASS(TFontDialog)
VX_IMPLEMENT_CLASS(TColorDialog)
VX_IMPLEMENT_CLASS(TPrintDialog)
VX_IMPLEMENT_CLASS(TPrinterSetupDialog)
VX_IMPLEMENT_CLASS(TPageSetupDialog)

// ---------------------------------------------------------------------------
// Buttons and titles

TModalResult ModalResultOfButton(TMsgDlgBtn Button) {
  // Indexed by the number of the button, so the entries must follow the order of TMsgDlgBtn. The
  // Help button has mrNone, as it stands for no result.
  static const TModalResult Results[] = {mrYes,   mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                         mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone,  mrClose};
  return Results[Button];
}

String ButtonCaption(TMsgDlgBtn Button) {
  // In the same order as the table in ModalResultOfButton; a new button needs an entry at the same
  // place in both.
  static const char* const Captions[] = {SMsgDlgYes,   SMsgDlgNo,  SMsgDlgOK,      SMsgDlgCancel,
                                         SMsgDlgAbort, SMsgDlgRetry, SMsgDlgIgnore, SMsgDlgAll,
                                         SMsgDlgNoToAll, SMsgDlgYesToAll, SMsgDlgHelp, SMsgDlgClose};
  return Captions[Button];
}

String MessageDialogTitle(TMsgDlgType DlgType) {
  switch (DlgType) {
    case mtWarning: return SMsgDlgWarning;
    case mtError: return SMsgDlgError;
    case mtInformation: return SMsgDlgInformation;
    case mtConfirmation: return SMsgDlgConfirm;
    // Types without a title of their own, such as mtCustom, show the application's title.
    default: return Application()->Title();
  }
}

std::vector<TMsgDlgBtn> MessageDialogButtons(TMsgDlgButtons Buttons) { return Buttons.Members(); }

TMsgDlgBtn DefaultMessageButton(TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton) {
  // mbHelp given as the default counts as no choice, and so does a button that is not in the set.
  if (DefaultButton != mbHelp && Buttons.Contains(DefaultButton)) return DefaultButton;
  if (Buttons.Contains(mbOK)) return mbOK;
  if (Buttons.Contains(mbYes)) return mbYes;
  auto All = Buttons.Members();
  // Without OK and Yes the first member is taken, so Retry and Ignore give whichever the set lists
  // first. An empty set gives mbOK, though ShowMessageDialog turns such a request away earlier.
  return All.empty() ? mbOK : All.front();
}

TMsgDlgBtn CancelMessageButton(TMsgDlgButtons Buttons) {
  // Cancel goes before No and No before OK: a Yes/No box that is closed counts as No, and a box
  // with OK alone counts as OK.
  if (Buttons.Contains(mbCancel)) return mbCancel;
  if (Buttons.Contains(mbNo)) return mbNo;
  if (Buttons.Contains(mbOK)) return mbOK;
  // Here mbHelp means that no button fits, as with Abort and Retry alone. Callers have to test for
  // it before using the result as a button.
  return mbHelp;
}

// ---------------------------------------------------------------------------
// Answers

TDialogAnswer TDialogAnswer::Cancel() { return TDialogAnswer(); }

// Agrees to what is already there: a message box takes its default button, an open dialog the file
// name it has, and the base class accepts without a change.
TDialogAnswer TDialogAnswer::Accept() {
  TDialogAnswer A;
  A.Kind = dakAccept;
  return A;
}

TDialogAnswer TDialogAnswer::File(const String& FileName, Integer FilterIndex) {
  return Files({FileName}, FilterIndex);
}

// FilterIndex counts from 1, and 0 leaves the component's filter as it is. The names may be
// relative; TOpenDialog::ApplyAnswer completes them.
TDialogAnswer TDialogAnswer::Files(std::vector<String> FileNames, Integer FilterIndex) {
  TDialogAnswer A;
  A.Kind = dakFile;
  A.FileNames = std::move(FileNames);
  A.FilterIndex = FilterIndex;
  return A;
}

// An empty name, a size of 0 and the colour clNone each leave that part of the font unchanged. The
// style has no such value and replaces the old one.
TDialogAnswer TDialogAnswer::Font(const String& Name, Integer Size, TFontStyles Style, TColor Color) {
  TDialogAnswer A;
  A.Kind = dakFont;
  A.FontName = Name;
  A.FontSize = Size;
  A.FontStyle = Style;
  A.FontColor = Color;
  return A;
}

TDialogAnswer TDialogAnswer::ColorChoice(TColor Color) {
  TDialogAnswer A;
  A.Kind = dakColor;
  A.Color = Color;
  return A;
}

// Collate, PrintToFile and a file name are not parameters; the caller sets them on the returned
// answer, as the native responder does with the first two.
TDialogAnswer TDialogAnswer::Print(Integer Copies, TPrintRange Range, Integer FromPage, Integer ToPage) {
  TDialogAnswer A;
  A.Kind = dakPrint;
  A.Copies = Copies;
  A.PrintRange = Range;
  A.FromPage = FromPage;
  A.ToPage = ToPage;
  return A;
}

// A negative margin, or a width or height of 0 or less, keeps the value the component has.
TDialogAnswer TDialogAnswer::PageSetup(Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width,
                                       Integer Height) {
  TDialogAnswer A;
  A.Kind = dakPageSetup;
  A.MarginLeft = Left;
  A.MarginTop = Top;
  A.MarginRight = Right;
  A.MarginBottom = Bottom;
  A.PageWidth = Width;
  A.PageHeight = Height;
  return A;
}

TDialogAnswer TDialogAnswer::ButtonPress(TMsgDlgBtn Button) {
  TDialogAnswer A;
  A.Kind = dakButton;
  A.Button = Button;
  return A;
}

// Fill works on the component directly, and its result becomes that of the base ApplyAnswer: false
// makes Execute ask again.
TDialogAnswer TDialogAnswer::Custom(std::function<bool(TCommonDialog* Dialog)> Fill) {
  TDialogAnswer A;
  A.Kind = dakCustom;
  A.Fill = std::move(Fill);
  return A;
}

// For message dialogs: ShowMessageDialog builds the real form and passes it to Prepare before
// showing it. The common dialogs reject this kind.
TDialogAnswer TDialogAnswer::Form(std::function<void(TForm* Form)> Prepare) {
  TDialogAnswer A;
  A.Kind = dakForm;
  A.Prepare = std::move(Prepare);
  return A;
}

// ---------------------------------------------------------------------------
// Responders

TDialogAnswer THeadlessDialogResponder::Next() {
  // An empty queue answers with a cancel. This also ends the loop in Execute after a refused
  // answer when nothing more is queued.
  if (FNext >= FAnswers.size()) return TDialogAnswer::Cancel();
  TDialogAnswer A = std::move(FAnswers[FNext++]);
  // After the last answer the list is emptied and the index starts again at 0, so used entries do
  // not pile up.
  if (FNext == FAnswers.size()) {
    FAnswers.clear();
    FNext = 0;
  }
  return A;
}

TDialogAnswer THeadlessDialogResponder::AnswerDialog(TCommonDialog* Dialog, HWND) {
  TDialogQuestion Q;
  Q.DialogClass = Dialog->ClassName();
  // Only the file dialogs have their title recorded; for others the class name has to identify the
  // question.
  if (auto* Open = dynamic_cast<TOpenDialog*>(Dialog)) Q.Title = Open->Title();
  // Recorded before the answer is taken, so a question that ends in a cancel is on the list too.
  FQuestions.push_back(std::move(Q));
  return Next();
}

TDialogAnswer THeadlessDialogResponder::AnswerMessage(const TMessageDialogRequest& Request) {
  TDialogQuestion Q;
  // A message box has no component behind it, so this fixed name takes the place of the class
  // name.
  Q.DialogClass = "MessageDlg";
  Q.Title = Request.Caption;
  Q.Text = Request.Msg;
  Q.DlgType = Request.DlgType;
  Q.Buttons = Request.Buttons;
  FQuestions.push_back(std::move(Q));
  return Next();
}

void THeadlessDialogResponder::QueueAnswer(TDialogAnswer Answer) { FAnswers.push_back(std::move(Answer)); }

// Drops the recorded questions as well as the waiting answers, so the next use starts from
// nothing.
void THeadlessDialogResponder::Reset() {
  FAnswers.clear();
  FNext = 0;
  FQuestions.clear();
}

namespace {

// Guards GResponder, both when it is read and when it is replaced.
std::mutex GResponderLock;
THeadlessDialogResponder GHeadless;
// The installed responder, owned here. Null means that none was installed and the choice falls to
// the native or the headless one.
std::unique_ptr<TDialogResponder> GResponder;

}  // namespace

// The lock is released on return, so it does not cover the use of the pointer. An installed
// responder must not be replaced while it is still answering.
TDialogResponder* DialogResponder() {
  std::lock_guard<std::mutex> Guard(GResponderLock);
  if (GResponder) return GResponder.get();
  if (TDialogResponder* Native = NativeDialogResponder()) return Native;
  return &GHeadless;
}

// Takes ownership and destroys the responder installed before. Null brings back the automatic
// choice.
void SetDialogResponder(std::unique_ptr<TDialogResponder> Value) {
  std::lock_guard<std::mutex> Guard(GResponderLock);
  GResponder = std::move(Value);
}

// Available whichever responder is active, because the native one falls back on it.
THeadlessDialogResponder* HeadlessDialogResponder() { return &GHeadless; }

// ---------------------------------------------------------------------------
// Message dialogs

TModalResult ShowMessageDialog(const TMessageDialogRequest& Request) {
  // Without a button there is no result the box could return, so the request fails before any
  // responder sees it.
  if (Request.Buttons.Empty()) throw EInvalidOperation(SDlgBadMessageButtons);
  const TDialogAnswer A = DialogResponder()->AnswerMessage(Request);
  switch (A.Kind) {
    case TDialogAnswer::dakCancel: {
      // Escape, or the close box when there is no button for it.
      const TMsgDlgBtn B = CancelMessageButton(Request.Buttons);
      // A cancelled Yes/No box returns mrNo; one with Abort and Retry alone has no such button and
      // returns mrCancel.
      return B == mbHelp ? mrCancel : ModalResultOfButton(B);
    }
    case TDialogAnswer::dakAccept:
      return ModalResultOfButton(DefaultMessageButton(Request.Buttons, Request.DefaultButton));
    case TDialogAnswer::dakButton:
      // A button that was not offered, or Help, leaves the switch and ends in the exception below.
      if (!Request.Buttons.Contains(A.Button) || A.Button == mbHelp) break;
      return ModalResultOfButton(A.Button);
    case TDialogAnswer::dakForm: {
      // The unique_ptr frees the form even when Prepare or ShowModal throws.
      std::unique_ptr<TForm> F(CreateMessageDialog(Request.Msg, Request.DlgType, Request.Buttons,
                                                   Request.DefaultButton));
      if (!Request.Caption.empty()) F->SetCaption(Request.Caption);
      // A negative coordinate, such as the -1 that MessageDlg passes, leaves the form where
      // CreateMessageDialog put it. The two are tested separately.
      if (Request.X >= 0) F->SetLeft(Request.X);
      if (Request.Y >= 0) F->SetTop(Request.Y);
      // Runs after the caption and the position are set, so Prepare can still change them.
      if (A.Prepare) A.Prepare(F.get());
      return F->ShowModal();
    }
    default:
      break;
  }
  // Reached by the kinds meant for other dialogs, such as a file or a colour, and by buttons that
  // do not fit.
  throw EDialogScriptError(SDlgNoScriptedAnswer, {String("MessageDlg")});
}

namespace {

// Fills what the MessageDlg variants share and takes the caption from the type. The help file and
// the default button keep their initial values until a caller sets them.
TMessageDialogRequest MessageRequest(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                     Integer HelpCtx, Integer X, Integer Y) {
  TMessageDialogRequest R;
  R.Caption = MessageDialogTitle(DlgType);
  R.Msg = Msg;
  R.DlgType = DlgType;
  R.Buttons = Buttons;
  R.HelpCtx = HelpCtx;
  R.X = X;
  R.Y = Y;
  return R;
}

}  // namespace

TModalResult MessageDlgPosHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                               Integer X, Integer Y, const String& HelpFileName) {
  TMessageDialogRequest R = MessageRequest(Msg, DlgType, Buttons, HelpCtx, X, Y);
  R.HelpFileName = HelpFileName;
  return ShowMessageDialog(R);
}

TModalResult MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                           Integer X, Integer Y, TMsgDlgBtn DefaultButton) {
  TMessageDialogRequest R = MessageRequest(Msg, DlgType, Buttons, HelpCtx, X, Y);
  R.DefaultButton = DefaultButton;
  return ShowMessageDialog(R);
}

TModalResult MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                           Integer X, Integer Y) {
  // Without a default button the call goes through MessageDlgPosHelp, which leaves that field of
  // the request alone.
  return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, X, Y, String());
}

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx) {
  return MessageDlgPosHelp(Msg, DlgType, Buttons, HelpCtx, -1, -1, String());
}

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx,
                        TMsgDlgBtn DefaultButton) {
  return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1, DefaultButton);
}

void ShowMessagePos(const String& Msg, Integer X, Integer Y) {
  // mtCustom gives the box the application's title, and OK as the only button makes a cancel
  // return mrOk as well.
  MessageDlgPos(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0, X, Y);
}

void ShowMessage(const String& Msg) { ShowMessagePos(Msg, -1, -1); }

// The text is formatted first and then shown as it is, so a percent sign in a parameter is not
// read as a format.
void ShowMessageFmt(const String& Msg, TVarRecs Params) { ShowMessage(Format(Msg, Params)); }

Integer MessageBox(const String& Text, const String& Caption, UINT Flags) {
  TMessageDialogRequest R;
  R.Caption = Caption;
  R.Msg = Text;
  switch (Flags & MB_ICONMASK) {
    case MB_ICONHAND: R.DlgType = mtError; break;
    case MB_ICONQUESTION: R.DlgType = mtConfirmation; break;
    case MB_ICONEXCLAMATION: R.DlgType = mtWarning; break;
    case MB_ICONASTERISK: R.DlgType = mtInformation; break;
    default: R.DlgType = mtCustom; break;
  }
  // Cancel, Try Again and Continue show as Cancel, Retry and Ignore.
  const bool TryContinue = (Flags & MB_TYPEMASK) == MB_CANCELTRYCONTINUE;
  // Keeps the buttons in the order of the box. The set in the request does not keep that order,
  // but the default button is given by its position.
  std::vector<TMsgDlgBtn> Order;
  for (Integer Id : MessageBoxButtonIDs(Flags)) {
    switch (Id) {
      case IDOK: Order.push_back(mbOK); break;
      case IDCANCEL: Order.push_back(mbCancel); break;
      case IDABORT: Order.push_back(mbAbort); break;
      // The two families share buttons here; TryContinue tells them apart again when the result is
      // turned back into an ID.
      case IDRETRY: case IDTRYAGAIN: Order.push_back(mbRetry); break;
      case IDIGNORE: case IDCONTINUE: Order.push_back(mbIgnore); break;
      case IDYES: Order.push_back(mbYes); break;
      case IDNO: Order.push_back(mbNo); break;
      case IDHELP: Order.push_back(mbHelp); break;
      default: break;
    }
  }
  for (TMsgDlgBtn B : Order) R.Buttons.Include(B);
  // The flag holds the position in its third hexadecimal digit: MB_DEFBUTTON2 is 0x100 and gives
  // 1, which is No in a Yes/No box.
  const std::size_t Def = (Flags & MB_DEFMASK) >> 8;
  // A position beyond the last button falls back to the first, as with MB_DEFBUTTON3 on a box of
  // two.
  R.DefaultButton = Def < Order.size() ? Order[Def] : Order.front();
  Integer Result = ShowMessageDialog(R);
  if (TryContinue) {
    // The request held Retry and Ignore, so their results are changed to the IDs the caller of
    // such a box expects. Cancel needs no change.
    if (Result == mrRetry) return IDTRYAGAIN;
    if (Result == mrIgnore) return IDCONTINUE;
  }
  return Result;  // the IDs are the modal results' numbers
}

// ---------------------------------------------------------------------------
// Common dialogs

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

TCommonDialog::~TCommonDialog() = default;

// The window active at the time of the call becomes the parent.
bool TCommonDialog::Execute() { return Execute(GetActiveWindow()); }

bool TCommonDialog::Execute(HWND ParentWnd) {
  // OnShow runs before the guard exists, so an exception out of its handler leaves without
  // OnClose.
  DoShow();
  bool Result = false;
  {
    // The guard calls OnClose however the loop ends, by an answer, a cancel or an exception. The
    // inner block makes that happen before Execute returns.
    TScopeGuard Close([&] { DoClose(); });
    // A refused answer leads to another round, as a dialog stays open after a warning. OnShow and
    // OnClose still run once for the whole call.
    for (;;) {
      // The responder is looked up anew in each round, so one installed between two rounds is
      // used.
      TDialogAnswer A = DialogResponder()->AnswerDialog(this, ParentWnd);
      if (A.Kind == TDialogAnswer::dakCancel) break;
      if (ApplyAnswer(A)) {
        Result = true;
        break;
      }
    }
  }
  return Result;
}

bool TCommonDialog::ApplyAnswer(const TDialogAnswer& Answer) {
  if (Answer.Kind == TDialogAnswer::dakAccept) return true;
  // A custom answer without a function falls through to the exception.
  if (Answer.Kind == TDialogAnswer::dakCustom && Answer.Fill) return Answer.Fill(this);
  AnswerDoesNotFit();
}

// Does not return, and the checks rely on this: the code after a call to it may assume that the
// answer fits.
void TCommonDialog::AnswerDoesNotFit() const { throw EDialogScriptError(SDlgNoScriptedAnswer, {ClassName()}); }

void TCommonDialog::DoShow() {
  if (FOnShow) FOnShow(this);
}

void TCommonDialog::DoClose() {
  if (FOnClose) FOnClose(this);
}

// ---------------------------------------------------------------------------
// Filters

std::vector<TFileFilter> ParseFilter(const String& Filter) {
  const TStringDynArray Parts = SplitString(Filter, "|");
  std::vector<TFileFilter> R;
  // Parts are taken in pairs, and a last description without masks is dropped. "Text|*.txt;
  // *.log|All|*.*" gives two filters, the first with the masks *.txt and *.log.
  for (std::size_t i = 0; i + 1 < Parts.size(); i += 2) {
    TFileFilter F;
    F.Description = Parts[i];
    for (const String& Mask : SplitString(Parts[i + 1], ";")) {
      String M = Trim(Mask);
      // Blank masks, as between two semicolons, are left out. A filter can therefore end up with a
      // description and no masks.
      if (!M.empty()) F.Masks.push_back(std::move(M));
    }
    R.push_back(std::move(F));
  }
  return R;
}

bool MatchesFileMask(const String& FileName, const String& Mask) {
  // "*.*" also matches names without a dot, as on Windows; the general loop below would insist on
  // the dot.
  if (Mask == "*.*" || Mask == "*") return true;
  // The cast matters for characters above 127: std::tolower is undefined for negative values other
  // than EOF.
  auto Lower = [](char C) { return char(std::tolower(static_cast<unsigned char>(C))); };
  // Iterative wildcard matching with one backtrack point.
  std::size_t N = 0, M = 0, StarM = String::npos, StarN = 0;
  while (N < FileName.size()) {
    if (M < Mask.size() && (Mask[M] == '?' || Lower(Mask[M]) == Lower(FileName[N]))) {
      ++N;
      ++M;
    } else if (M < Mask.size() && Mask[M] == '*') {
      // The star matches nothing at first. Its place in the mask and the present place in the name
      // are kept for going back.
      StarM = M++;
      StarN = N;
    } else if (StarM != String::npos) {
      // On a mismatch the last star takes one more character and the rest is tried again. For
      // "ab.txt" against "*.txt" it takes "a", then "b", and then ".txt" fits.
      M = StarM + 1;
      N = ++StarN;
    } else {
      return false;
    }
  }
  while (M < Mask.size() && Mask[M] == '*') ++M;
  // Stars at the end may match nothing; anything else left in the mask means the name was too
  // short.
  return M == Mask.size();
}

// ---------------------------------------------------------------------------
// Open and save

namespace {

bool IsExistingFile(const String& Name) {
  // With an error code the call returns false for a path it cannot examine instead of throwing.
  std::error_code E;
  return std::filesystem::is_regular_file(Name, E);
}

bool IsExistingDir(const String& Name) {
  std::error_code E;
  // A bare file name has no directory part; this counts as existing, since it means the current
  // directory.
  return Name.empty() || std::filesystem::is_directory(Name, E);
}

// Tells the user why the answer was refused; false for the caller to return.
bool Refuse(const String& Text) {
  // The warning is itself a message dialog and goes to the same responder, so with the headless
  // one it uses up a queued answer.
  MessageDlg(Text, mtWarning, TMsgDlgButtons{mbOK}, 0);
  return false;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()), FHistoryList(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

// Takes off one leading dot, so ".txt" and "txt" are stored alike. ResolveName puts the dot back
// when it completes a name.
void TOpenDialog::SetDefaultExt(const String& Value) {
  // Stored without the leading dot, as the dialog takes it.
  FDefaultExt = (!Value.empty() && Value[0] == '.') ? Value.substr(1) : Value;
}

// Copies the lines and keeps its own list object, so the caller still owns Value. Null empties the
// list.
void TOpenDialog::SetHistoryList(TStrings* Value) {
  if (Value)
    FHistoryList->Assign(Value);
  else
    FHistoryList->Clear();
}

// With the folder "/docs" and the extension "txt", "notes" becomes "/docs/notes.txt". A name that
// starts with the path delimiter keeps its folder, and one with an extension keeps that.
String TOpenDialog::ResolveName(const String& Name) const {
  String Full = Name;
  if (!Full.empty() && Full[0] != PathDelim && !FInitialDir.empty())
    Full = IncludeTrailingPathDelimiter(FInitialDir) + Full;
  if (!FDefaultExt.empty() && ExtractFileExt(Full).empty()) Full += "." + FDefaultExt;
  return Full;
}

bool TOpenDialog::DoCanClose() {
  // Starts as true, so a dialog without a handler may close.
  bool CanClose = true;
  if (FOnCanClose) FOnCanClose(this, CanClose);
  return CanClose;
}

// Works in three stages: an answer of the wrong shape raises, a name that fails the checks is
// refused, and only then are the fields changed. Returning false makes Execute ask again.
bool TOpenDialog::ApplyAnswer(const TDialogAnswer& Answer) {
  TDialogAnswer A = Answer;
  if (A.Kind == TDialogAnswer::dakAccept) {
    // OK with the name the dialog was opened with.
    if (FFileName.empty()) AnswerDoesNotFit();
    A = TDialogAnswer::File(FFileName);
  }
  if (A.Kind != TDialogAnswer::dakFile) return TCommonDialog::ApplyAnswer(Answer);
  if (A.FileNames.empty() || (A.FileNames.size() > 1 && !FOptions.Contains(ofAllowMultiSelect)))
    AnswerDoesNotFit();
  for (const String& N : A.FileNames)
    if (Trim(N).empty()) AnswerDoesNotFit();
  // With two filters 1 and 2 fit and 3 raises; 0 means that the answer names no filter.
  if (A.FilterIndex != 0 && (A.FilterIndex < 1 || A.FilterIndex > Integer(ParseFilter(FFilter).size())))
    AnswerDoesNotFit();

  // All names are completed before the checks, so what is checked is exactly what is stored later.
  std::vector<String> Names;
  for (const String& N : A.FileNames) Names.push_back(ResolveName(N));
  // The checks of the real dialog, in its order.
  for (const String& N : Names) {
    const bool Exists = IsExistingFile(N);
    // ofFileMustExist includes the check of the folder, so a missing folder is reported as such
    // and not as a missing file.
    if ((FOptions.Contains(ofPathMustExist) || FOptions.Contains(ofFileMustExist)) &&
        !IsExistingDir(ExtractFileDir(N)))
      return Refuse(Format(SDlgPathNotFound, {N}));
    if (!Exists && FOptions.Contains(ofFileMustExist)) return Refuse(Format(SDlgFileNotFound, {N}));
    // Any result other than Yes goes back to the dialog without a further message.
    if (!Exists && !IsSaveDialog() && FOptions.Contains(ofCreatePrompt) &&
        MessageDlg(Format(SDlgCreatePrompt, {N}), mtConfirmation, mbYesNo, 0) != mrYes)
      return false;
    // A dialog that already asked about this very name is not asked again.
    const bool Confirmed = A.OverwriteConfirmed && N == A.FileNames.front();
    if (Exists && IsSaveDialog() && FOptions.Contains(ofOverwritePrompt) && !Confirmed &&
        MessageDlg(Format(SDlgOverwritePrompt, {N}), mtWarning, mbYesNo, 0) != mrYes)
      return false;
  }

  // Take the answer, and give the old values back when OnCanClose keeps the dialog open.
  const String OldName = FFileName;
  // A real copy is needed, because FFiles is emptied and refilled below.
  TStringList OldFiles;
  OldFiles.Assign(FFiles.get());
  const Integer OldFilterIndex = FFilterIndex;
  const TOpenOptions OldOptions = FOptions;
  // The new values go in before OnCanClose runs, so its handler sees the file names, the filter
  // and the options the user chose.
  FFileName = Names.front();
  FFiles->Clear();
  for (const String& N : Names) FFiles->Add(N);
  if (A.FilterIndex != 0) FFilterIndex = A.FilterIndex;
  if (A.ReadOnly)
    FOptions.Include(ofReadOnly);
  else
    FOptions.Exclude(ofReadOnly);
  const String Ext = ExtractFileExt(FFileName);
  // Compared without the dot and without regard to case: with "txt" as default, "a.TXT" counts as
  // the same and "a.log" as different. Without a default extension the option is cleared.
  if (!FDefaultExt.empty() && !SameText(Ext.empty() ? Ext : Ext.substr(1), FDefaultExt))
    FOptions.Include(ofExtensionDifferent);
  else
    FOptions.Exclude(ofExtensionDifferent);
  // Everything set since the copies were taken is put back, so a dialog kept open and then
  // cancelled leaves the component unchanged.
  if (!DoCanClose()) {
    FFileName = OldName;
    FFiles->Assign(&OldFiles);
    FFilterIndex = OldFilterIndex;
    FOptions = OldOptions;
    return false;
  }
  // Runs after the answer is final, and only if the filter really changed.
  if (FFilterIndex != OldFilterIndex && FOnTypeChange) FOnTypeChange(this);
  return true;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  // Set in the constructor, so a Filter assigned later replaces it.
  SetFilter(GraphicFilter(TGraphic::StaticClass()));
}

// ---------------------------------------------------------------------------
// Font, colour, print, page setup

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::ApplyAnswer(const TDialogAnswer& A) {
  if (A.Kind != TDialogAnswer::dakFont) return TCommonDialog::ApplyAnswer(A);
  // Colour, underline and strike-out are only on the dialog with fdEffects;
  // without them the font keeps the ones it has.
  const TFontStyles Now = FFont->Style();
  // True when the answer would change one of these three. An underline the font already has is no
  // change and passes without fdEffects.
  const bool Effects = A.FontColor != clNone || A.FontStyle.Contains(fsUnderline) != Now.Contains(fsUnderline) ||
                       A.FontStyle.Contains(fsStrikeOut) != Now.Contains(fsStrikeOut);
  if (Effects && !FOptions.Contains(fdEffects)) AnswerDoesNotFit();
  if (A.FontSize < 0) AnswerDoesNotFit();
  // The limits apply only with fdLimitSize and a maximum above 0. With 8 to 72 a size of 80 is
  // refused and asked for again, while a size of 0 skips the test because it changes nothing.
  if (A.FontSize > 0 && FOptions.Contains(fdLimitSize) && FMaxFontSize > 0 &&
      (A.FontSize < FMinFontSize || A.FontSize > FMaxFontSize))
    return Refuse(Format(SDlgFontSizeRange, {FMinFontSize, FMaxFontSize}));
  if (!A.FontName.empty()) FFont->SetName(A.FontName);
  if (A.FontSize > 0) FFont->SetSize(A.FontSize);
  // Replaces the whole style, so bold or italic missing from the answer is taken off the font.
  FFont->SetStyle(A.FontStyle);
  if (A.FontColor != clNone) FFont->SetColor(A.FontColor);
  return true;
}

TColorDialog::TColorDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FCustomColors(std::make_unique<TStringList>()) {}

TColorDialog::~TColorDialog() = default;

void TColorDialog::SetCustomColors(TStrings* Value) {
  if (Value)
    FCustomColors->Assign(Value);
  else
    FCustomColors->Clear();
}

bool TColorDialog::ApplyAnswer(const TDialogAnswer& A) {
  if (A.Kind != TDialogAnswer::dakColor) return TCommonDialog::ApplyAnswer(A);
  // The dialog shows solid RGB colours only: no system colour, no clNone.
  if (A.Color < 0 || A.Color > 0xFFFFFF) AnswerDoesNotFit();
  FColor = A.Color;
  // An answer without custom colours keeps the list. The native responder relies on this, as it
  // returns none.
  if (!A.CustomColors.empty()) {
    FCustomColors->Clear();
    for (const String& S : A.CustomColors) FCustomColors->Add(S);
  }
  return true;
}

bool TPrintDialog::ApplyAnswer(const TDialogAnswer& A) {
  if (A.Kind != TDialogAnswer::dakPrint) return TCommonDialog::ApplyAnswer(A);
  if (A.Copies < 1) AnswerDoesNotFit();
  // A range the options do not offer is no slip of the user, so it raises; wrong page numbers are
  // refused further down.
  if (A.PrintRange == prPageNums && !FOptions.Contains(poPageNums)) AnswerDoesNotFit();
  if (A.PrintRange == prSelection && !FOptions.Contains(poSelection)) AnswerDoesNotFit();
  if (A.PrintToFile && (!FOptions.Contains(poPrintToFile) || FOptions.Contains(poDisablePrintToFile)))
    AnswerDoesNotFit();
  // With pages 1 to 10, 5 to 5 passes while 3 to 12 and 6 to 4 are refused. The first page must be
  // at least 1 even when MinPage is 0, and MaxPage has to be set before a page range can pass.
  if (A.PrintRange == prPageNums &&
      (A.FromPage < FMinPage || A.ToPage > FMaxPage || A.FromPage > A.ToPage || A.FromPage < 1))
    return Refuse(Format(SDlgPageRange, {FMinPage, FMaxPage}));
  // Nothing is stored until all checks have passed, so a refused answer leaves the component as it
  // was.
  FCopies = A.Copies;
  FCollate = A.Collate;
  FPrintRange = A.PrintRange;
  FPrintToFile = A.PrintToFile;
  // An answer without a file name clears the one stored before.
  FFileName = A.FileNames.empty() ? String() : A.FileNames.front();
  // For the other ranges the page numbers of the last page range stay.
  if (A.PrintRange == prPageNums) {
    FFromPage = A.FromPage;
    FToPage = A.ToPage;
  }
  return true;
}

TPageSetupDialog::TPageSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

void TPageSetupDialog::SetUnits(TPageMeasureUnits Value) {
  const bool WasInches = FUnits == pmInches, Inches = Value == pmInches;
  FUnits = Value;
  // Between two metric units, pmDefault among them, the numbers keep their meaning and only the
  // unit is stored.
  if (WasInches == Inches) return;
  // Hundredths of a millimetre and thousandths of an inch, rounded.
  auto Conv = [Inches](Integer V) {
    // An inch is 1000 thousandths or 2540 hundredths of a millimetre. Half the divisor is added to
    // round, and Int64 keeps the product from overflowing. 2500 becomes 984 and, converted back,
    // 2499, so changing to and fro can shift a value a little.
    return Inches ? Integer((Int64(V) * 1000 + 1270) / 2540) : Integer((Int64(V) * 2540 + 500) / 1000);
  };
  // Every length of the component has to be in this list, or it would keep its old number under
  // the new unit.
  for (Integer* V : {&FMarginLeft, &FMarginTop, &FMarginRight, &FMarginBottom, &FMinMarginLeft, &FMinMarginTop,
                     &FMinMarginRight, &FMinMarginBottom, &FPageWidth, &FPageHeight})
    *V = Conv(*V);
}

bool TPageSetupDialog::ApplyAnswer(const TDialogAnswer& A) {
  if (A.Kind != TDialogAnswer::dakPageSetup) return TCommonDialog::ApplyAnswer(A);
  // Zero is a valid margin, so only a negative value means "keep".
  auto Pick = [](Integer Answer, Integer Now) { return Answer < 0 ? Now : Answer; };
  const Integer W = A.PageWidth > 0 ? A.PageWidth : FPageWidth;
  const Integer H = A.PageHeight > 0 ? A.PageHeight : FPageHeight;
  const Integer L = Pick(A.MarginLeft, FMarginLeft), T = Pick(A.MarginTop, FMarginTop);
  const Integer R = Pick(A.MarginRight, FMarginRight), B = Pick(A.MarginBottom, FMarginBottom);
  // Tests the margins of the answer itself, not L, T, R and B, which hold the stored margins where
  // none were given.
  if ((A.MarginLeft >= 0 || A.MarginTop >= 0 || A.MarginRight >= 0 || A.MarginBottom >= 0) &&
      FOptions.Contains(psoDisableMargins))
    AnswerDoesNotFit();
  const bool BelowMin = FOptions.Contains(psoMinMargins) &&
                        (L < FMinMarginLeft || T < FMinMarginTop || R < FMinMarginRight || B < FMinMarginBottom);
  // The margins must leave some of the page free: on a width of 21000, 10000 and 11000 are
  // refused, 10000 and 10999 pass.
  if (BelowMin || L + R >= W || T + B >= H) return Refuse(SDlgBadMargins);
  FMarginLeft = L;
  FMarginTop = T;
  FMarginRight = R;
  FMarginBottom = B;
  FPageWidth = W;
  FPageHeight = H;
  return true;
}

// ---------------------------------------------------------------------------
// Start-up: the dialog classes for form resources; the window layer's
// message boxes are message dialogs, answered by the same responder.

namespace {

// The single static object does its work at program start and takes the handler back at the end.
struct TDialogsRegistrar {
  TDialogsRegistrar() {
    // A new dialog class has to be added here, or form resources cannot create it by name.
    RegisterClasses({TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TOpenPictureDialog::StaticClass(),
                     TSavePictureDialog::StaticClass(), TFontDialog::StaticClass(), TColorDialog::StaticClass(),
                     TPrintDialog::StaticClass(), TPrinterSetupDialog::StaticClass(),
                     TPageSetupDialog::StaticClass()});
    // The window passed in is not used; MessageBox builds a request without one, and the responder
    // decides on the parent.
    SetMessageBoxHandler([](HWND, const String& Text, const String& Caption, UINT Type) {
      return MessageBox(Text, Caption, Type);
    });
  }
  // Takes the handler away so that the window layer does not call it once this object is gone.
  ~TDialogsRegistrar() { SetMessageBoxHandler(nullptr); }
} GDialogsRegistrar;

}  // namespace

}  // namespace vx

// ---------------------------------------------------------------------------
// Published properties, so that dialogs live in form resources.

namespace vx {

VX_PUBLISHED(TCommonDialog) {
  Prop("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D).Default(true);
  Prop("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0);
  Event<TNotifyEvent>("OnClose", &TCommonDialog::OnClose, &TCommonDialog::SetOnClose);
  Event<TNotifyEvent>("OnShow", &TCommonDialog::OnShow, &TCommonDialog::SetOnShow);
}

VX_PUBLISHED(TOpenDialog) {
  Prop<String>("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  Prop<String>("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  Prop<String>("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  // The index counts from 1, so the default is the first filter; AskFile passes it to the backend
  // as 0.
  Prop("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  Prop("HistoryList", &TOpenDialog::HistoryList, &TOpenDialog::SetHistoryList);
  Prop<String>("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  Prop("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions).Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
  Prop<String>("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  Event<TCloseQueryEvent>("OnCanClose", &TOpenDialog::OnCanClose, &TOpenDialog::SetOnCanClose);
  Event<TNotifyEvent>("OnFolderChange", &TOpenDialog::OnFolderChange, &TOpenDialog::SetOnFolderChange);
  Event<TNotifyEvent>("OnSelectionChange", &TOpenDialog::OnSelectionChange, &TOpenDialog::SetOnSelectionChange);
  Event<TNotifyEvent>("OnTypeChange", &TOpenDialog::OnTypeChange, &TOpenDialog::SetOnTypeChange);
}

VX_PUBLISHED(TSaveDialog) {}
VX_PUBLISHED(TOpenPictureDialog) {}
VX_PUBLISHED(TSavePictureDialog) {}

VX_PUBLISHED(TFontDialog) {
  Prop("Font", &TFontDialog::Font, &TFontDialog::SetFont);
  Prop("Device", &TFontDialog::Device, &TFontDialog::SetDevice).Default(fdScreen);
  Prop("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize).Default(0);
  // A maximum of 0 switches the size limit off, even with fdLimitSize set.
  Prop("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize).Default(0);
  // With fdEffects in the default an answer may change colour, underline and strike-out.
  Prop("Options", &TFontDialog::Options, &TFontDialog::SetOptions).Default(TFontDialogOptions{fdEffects});
}

VX_PUBLISHED(TColorDialog) {
  Prop("Color", &TColorDialog::Color, &TColorDialog::SetColor).Type(TypeInfoTColor()).Default(clBlack);
  Prop("CustomColors", &TColorDialog::CustomColors, &TColorDialog::SetCustomColors);
  Prop("Options", &TColorDialog::Options, &TColorDialog::SetOptions).Default(TColorDialogOptions());
}

VX_PUBLISHED(TPrintDialog) {
  Prop("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate).Default(false);
  // An accepted answer holds at least 1, so 0 is seen only before the first one unless it is
  // assigned.
  Prop("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies).Default(0);
  Prop("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage).Default(0);
  Prop("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage).Default(0);
  Prop("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage).Default(0);
  Prop("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions).Default(TPrintDialogOptions());
  Prop("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile).Default(false);
  Prop("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange).Default(prAllPages);
  Prop("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage).Default(0);
}

VX_PUBLISHED(TPrinterSetupDialog) {}

VX_PUBLISHED(TPageSetupDialog) {
  // The margins are in hundredths of a millimetre, as pmDefault is metric: 2500 is 25 mm.
  Prop("MarginLeft", &TPageSetupDialog::MarginLeft, &TPageSetupDialog::SetMarginLeft).Default(2500);
  Prop("MarginTop", &TPageSetupDialog::MarginTop, &TPageSetupDialog::SetMarginTop).Default(2500);
  Prop("MarginRight", &TPageSetupDialog::MarginRight, &TPageSetupDialog::SetMarginRight).Default(2500);
  Prop("MarginBottom", &TPageSetupDialog::MarginBottom, &TPageSetupDialog::SetMarginBottom).Default(2500);
  Prop("MinMarginLeft", &TPageSetupDialog::MinMarginLeft, &TPageSetupDialog::SetMinMarginLeft).Default(0);
  Prop("MinMarginTop", &TPageSetupDialog::MinMarginTop, &TPageSetupDialog::SetMinMarginTop).Default(0);
  Prop("MinMarginRight", &TPageSetupDialog::MinMarginRight, &TPageSetupDialog::SetMinMarginRight).Default(0);
  Prop("MinMarginBottom", &TPageSetupDialog::MinMarginBottom, &TPageSetupDialog::SetMinMarginBottom).Default(0);
  // The default has neither psoMinMargins nor psoDisableMargins, so ApplyAnswer takes any margins
  // that leave room on the page.
  Prop("Options", &TPageSetupDialog::Options, &TPageSetupDialog::SetOptions)
      .Default(TPageSetupDialogOptions{psoDefaultMinMargins});
  // With the width below this is A4 upright, 210 by 297 mm.
  Prop("PageHeight", &TPageSetupDialog::PageHeight, &TPageSetupDialog::SetPageHeight).Default(29700);
  Prop("PageWidth", &TPageSetupDialog::PageWidth, &TPageSetupDialog::SetPageWidth).Default(21000);
  Prop("Units", &TPageSetupDialog::Units, &TPageSetupDialog::SetUnits).Default(pmDefault);
}

}  // namespace vx
