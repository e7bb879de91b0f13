// The print server's queues and jobs, through libcups.

#include "platform/vcl/PrintQueues.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/rtl/Format.h"
#include "platform/vcl/Printers.h"

namespace vx {

namespace {

// How long a server that does not answer may keep the caller waiting.
constexpr int ConnectTimeoutMs = 3000;
// The server's message when it gave none.
constexpr const char* SNoPrintServer = "The print server does not answer";

// A connection to the print server, closed with the object.
class THttp {
 public:
  THttp() {
    // CUPS_SERVER is read anew: libcups would otherwise keep the first one.
    cupsSetServer(nullptr);
    // Blocking mode, with the timeout as the limit for connecting. A failed connect leaves FHttp
    // null, which callers test through operator bool before they use Get.
    FHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ConnectTimeoutMs,
                         nullptr);
  }
  ~THttp() {
    if (FHttp) httpClose(FHttp);
  }
  // The destructor closes the handle, so a copy would close it a second time.
  THttp(const THttp&) = delete;
  THttp& operator=(const THttp&) = delete;
  http_t* Get() const { return FHttp; }
  explicit operator bool() const { return FHttp != nullptr; }

 private:
  http_t* FHttp = nullptr;
};

// libcups keeps one last error per thread and later requests overwrite it, so the text has to be
// read before anything else is asked of the server.
String LastError() {
  const char* Text = cupsLastErrorString();
  return Text && *Text ? String(Text) : String(SNoPrintServer);
}

// The options of a destination that a job and the page setup need.
class TDestInfo {
 public:
  // Http and Dest are borrowed and must outlive this object; only FInfo is owned. It is null when
  // the server gives no details, and Fill then leaves the queue's fields as they were.
  TDestInfo(http_t* Http, cups_dest_t* Dest) : FHttp(Http), FDest(Dest), FInfo(cupsCopyDestInfo(Http, Dest)) {}
  ~TDestInfo() {
    if (FInfo) cupsFreeDestInfo(FInfo);
  }
  TDestInfo(const TDestInfo&) = delete;
  TDestInfo& operator=(const TDestInfo&) = delete;

  void Fill(TPrintQueue& Q) const {
    if (!FInfo) return;
    FillMedia(Q);
    Q.Landscape = cupsCheckDestSupported(FHttp, FDest, FInfo, CUPS_ORIENTATION, CUPS_ORIENTATION_LANDSCAPE);
    Q.Duplex = cupsCheckDestSupported(FHttp, FDest, FInfo, CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT);
    FillResolutions(Q);
    // A supported range of 1 to 999 gives 999. An attribute of another type leaves 1. The upper
    // clamp is the one the job's constructor applies to the copies it asks for.
    if (ipp_attribute_t* A = cupsFindDestSupported(FHttp, FDest, FInfo, CUPS_COPIES)) {
      int Upper = 1;
      if (ippGetValueTag(A) == IPP_TAG_RANGE) ippGetRange(A, 0, &Upper);
      else if (ippGetValueTag(A) == IPP_TAG_INTEGER) Upper = ippGetInteger(A, 0);
      Q.MaxCopies = std::clamp(Upper, 1, 9999);
    }
  }

 private:
  void FillMedia(TPrintQueue& Q) const {
    const int Count = cupsGetDestMediaCount(FHttp, FDest, FInfo, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int I = 0; I < Count; ++I) {
      cups_size_t Size;
      if (!cupsGetDestMediaByIndex(FHttp, FDest, FInfo, I, CUPS_MEDIA_FLAGS_DEFAULT, &Size)) continue;
      // A size the server reports out of any paper's range is left out.
      if (Size.width <= 0 || Size.length <= 0 || Size.width > 200000 || Size.length > 200000) continue;
      // Sizes are in hundredths of a millimetre: A4 is 21000 by 29700, and the limit above is two
      // metres.
      TPrintQueueMedia M;
      M.Name = Size.media;
      const char* Caption = cupsLocalizeDestMedia(FHttp, FDest, FInfo, CUPS_MEDIA_FLAGS_DEFAULT, &Size);
      M.Caption = Caption && *Caption ? String(Caption) : M.Name;
      M.Width = Size.width;
      M.Length = Size.length;
      // Each margin is held to half the paper, so two opposite ones can never exceed it: on a
      // width of 21000 neither left nor right goes beyond 10500. Negative values become 0.
      auto Margin = [](int V, int Of) { return std::clamp(V, 0, Of / 2); };
      M.Left = Margin(Size.left, Size.width);
      M.Right = Margin(Size.right, Size.width);
      M.Top = Margin(Size.top, Size.length);
      M.Bottom = Margin(Size.bottom, Size.length);
      Q.Media.push_back(std::move(M));
    }
    // The first paper stands in until a name matches below; -1 means that the queue has no usable
    // paper at all.
    Q.DefaultMedia = Q.Media.empty() ? -1 : 0;
    // The queue's default paper: the user's option, the server's default,
    // or what libcups takes for the default.
    String Default;
    // Each source is asked only while Default is still empty, so the order of the three steps is
    // their precedence.
    if (const char* Option = cupsGetOption(CUPS_MEDIA, FDest->num_options, FDest->options)) Default = Option;
    if (Default.empty())
      if (ipp_attribute_t* A = cupsFindDestDefault(FHttp, FDest, FInfo, CUPS_MEDIA))
        if (const char* S = ippGetString(A, 0, nullptr)) Default = S;
    if (Default.empty()) {
      cups_size_t Size;
      if (cupsGetDestMediaDefault(FHttp, FDest, FInfo, CUPS_MEDIA_FLAGS_DEFAULT, &Size)) Default = Size.media;
    }
    // The names must match exactly. A default that was left out above, or is unknown, keeps index
    // 0.
    for (std::size_t I = 0; I < Q.Media.size(); ++I)
      if (Q.Media[I].Name == Default) Q.DefaultMedia = static_cast<Integer>(I);
  }

  void FillResolutions(TPrintQueue& Q) const {
    auto Dpi = [](ipp_attribute_t* A, int I) {
      int Y = 0;
      ipp_res_t Units = IPP_RES_PER_INCH;
      int X = ippGetResolution(A, I, &Y, &Units);
      // 118 dots per centimetre become 299.72, and the added half rounds that to 300. Only the
      // horizontal resolution is used; Y is read because the call wants a place for it.
      if (Units == IPP_RES_PER_CM) X = static_cast<int>(X * 2.54 + 0.5);
      return X;
    };
    if (ipp_attribute_t* A = cupsFindDestSupported(FHttp, FDest, FInfo, "printer-resolution"))
      if (ippGetValueTag(A) == IPP_TAG_RESOLUTION)
        for (int I = 0; I < ippGetCount(A); ++I)
          if (const int X = Dpi(A, I); X >= 72 && X <= 9600) Q.Resolutions.push_back(X);
    // The default is read separately and not looked up in Resolutions, so it need not be one of
    // the listed values.
    if (ipp_attribute_t* A = cupsFindDestDefault(FHttp, FDest, FInfo, "printer-resolution"))
      if (ippGetValueTag(A) == IPP_TAG_RESOLUTION)
        if (const int X = Dpi(A, 0); X >= 72 && X <= 9600) Q.DefaultResolution = X;
  }

  http_t* FHttp;
  cups_dest_t* FDest;
  cups_dinfo_t* FInfo;
};

// A missing option gives an empty text, which callers cannot tell from an option set to nothing.
String OptionText(const cups_dest_t& Dest, const char* Name) {
  const char* V = cupsGetOption(Name, Dest.num_options, Dest.options);
  return V ? String(V) : String();
}

const char* JobStateName(int State) {
  switch (State) {
    case IPP_JSTATE_PENDING: return "pending";
    case IPP_JSTATE_HELD: return "held";
    case IPP_JSTATE_PROCESSING: return "processing";
    case IPP_JSTATE_STOPPED: return "stopped";
    case IPP_JSTATE_CANCELED: return "canceled";
    case IPP_JSTATE_ABORTED: return "aborted";
    case IPP_JSTATE_COMPLETED: return "completed";
    default: return "unknown";
  }
}

// Reads one job's attributes from A on, up to the next group separator.
ipp_attribute_t* ReadJob(ipp_t* Response, ipp_attribute_t* A, TPrintJobInfo& Job) {
  // ippNextAttribute moves the position kept inside Response, so A must be the attribute Response
  // stands on at the call. The result is the attribute that ended the job, or null at the end of
  // the response; fields whose attributes are absent keep their defaults.
  for (; A && ippGetGroupTag(A) == IPP_TAG_JOB; A = ippNextAttribute(Response)) {
    const char* Name = ippGetName(A);
    if (!Name) break;
    const String N = Name;
    if (N == "job-id") Job.Id = ippGetInteger(A, 0);
    else if (N == "job-name") Job.Title = ippGetString(A, 0, nullptr) ? ippGetString(A, 0, nullptr) : "";
    else if (N == "job-state") Job.State = JobStateName(ippGetInteger(A, 0));
    else if (N == "copies") Job.Copies = ippGetInteger(A, 0);
    else if (N == "orientation-requested") Job.Landscape = ippGetInteger(A, 0) == IPP_ORIENT_LANDSCAPE;
    else if (N == "media" && ippGetString(A, 0, nullptr)) Job.Media = ippGetString(A, 0, nullptr);
    else if (N == "job-printer-uri" && ippGetString(A, 0, nullptr)) {
      const String Uri = ippGetString(A, 0, nullptr);
      // A path ending in "/printers/Office" gives "Office". Without any slash rfind returns npos,
      // npos + 1 wraps to 0, and the whole text is kept.
      Job.Queue = Uri.substr(Uri.rfind('/') + 1);
    }
  }
  return A;
}

}  // namespace

std::vector<TPrintQueue> ListPrintQueues() {
  std::vector<TPrintQueue> Result;
  THttp Http;
  // An unreachable server gives an empty list here, while the constructor of TPrintQueueJob
  // throws.
  if (!Http) return Result;
  cups_dest_t* Dests = nullptr;
  const int Count = cupsGetDests2(Http.Get(), &Dests);
  for (int I = 0; I < Count; ++I) {
    cups_dest_t& D = Dests[I];
    // Instances are the user's saved option sets of a queue, not queues.
    if (D.instance) continue;
    TPrintQueue Q;
    Q.Name = D.name;
    Q.IsDefault = D.is_default != 0;
    // A queue that does not report the option counts as accepting, because an empty text differs
    // from "false".
    Q.AcceptingJobs = OptionText(D, "printer-is-accepting-jobs") != "false";
    // The temporary lives to the end of this statement, so the details of one queue are freed
    // before the next is asked for.
    TDestInfo(Http.Get(), &D).Fill(Q);
    Result.push_back(std::move(Q));
  }
  // Everything kept from the destinations has been copied into Result by now; D pointed into this
  // array.
  cupsFreeDests(Count, Dests);
  // Brings the default queue to the front and keeps the order of the rest: A, B, C with B as the
  // default becomes B, A, C.
  std::stable_partition(Result.begin(), Result.end(), [](const TPrintQueue& Q) { return Q.IsDefault; });
  return Result;
}

// ---------------------------------------------------------------------------
// TPrintQueueJob

struct TPrintQueueJob::TConnection {
  THttp Http;
};

// Opens the job on the server first and then makes the local folder. The caller writes the pages
// to FDocumentFile and calls Send; a job destroyed before that is cancelled.
TPrintQueueJob::TPrintQueueJob(const String& Queue, const String& Title, const TPrintJobOptions& Options)
    : FConnection(std::make_unique<TConnection>()), FQueue(Queue) {
  if (!FConnection->Http) throw EPrinter(LastError());
  cups_option_t* Opts = nullptr;
  int Count = 0;
  Count = cupsAddIntegerOption(CUPS_COPIES, std::clamp<Integer>(Options.Copies, 1, 9999), Count, &Opts);
  Count = cupsAddOption(CUPS_ORIENTATION, Options.Landscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT,
                        Count, &Opts);
  // Without a medium the option is left out, and the choice stays with the queue.
  if (!Options.Media.empty()) Count = cupsAddOption(CUPS_MEDIA, Options.Media.c_str(), Count, &Opts);
  FId = cupsCreateJob(FConnection->Http.Get(), Queue.c_str(), Title.c_str(), Count, Opts);
  cupsFreeOptions(Count, Opts);
  if (FId <= 0) throw EPrinter(LastError());

  // The pages wait in a folder only this user can read.
  std::error_code Error;
  const std::filesystem::path Temp = std::filesystem::temp_directory_path(Error);
  String Pattern = ((Error ? std::filesystem::path("/tmp") : Temp) / "vexor-job-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the writable buffer of Pattern, which
  // afterwards holds the real folder name.
  if (!mkdtemp(Pattern.data())) {
    // The destructor does not run for an object whose constructor throws, so the job already
    // created on the server has to be cancelled here.
    Cancel();
    throw EPrinter(SPrintingFailed, {Queue});
  }
  FFolder = Pattern;
  FDocumentFile = (std::filesystem::path(FFolder) / "job.pdf").string();
}

TPrintQueueJob::~TPrintQueueJob() {
  // After a successful Send this does nothing. An exception leaving a destructor would end the
  // program, so it is swallowed.
  try {
    Cancel();
  } catch (...) {
  }
  if (!FFolder.empty()) {
    std::error_code Error;
    std::filesystem::remove_all(FFolder, Error);
  }
}

// Never returns, so the code after a call to it relies on that. Message is built before Cancel
// runs, whose own requests would replace the error text of libcups.
void TPrintQueueJob::Fail(const String& Message) {
  Cancel();
  throw EPrinter(Message);
}

void TPrintQueueJob::Send() {
  // A job is sent once: FDone is also set by Cancel, so a cancelled job ends here too.
  if (FDone) throw EPrinter(SPrintingFailed, {FQueue});
  std::ifstream In(FDocumentFile, std::ios::binary);
  if (!In) Fail(Format(SPrintingFailed, {FQueue}));
  http_t* Http = FConnection->Http.Get();
  const String Name = std::filesystem::path(FDocumentFile).filename().string();
  // HTTP_STATUS_CONTINUE means that the server is ready for data. The final 1 marks this as the
  // job's last document, so the server waits for no more.
  if (cupsStartDocument(Http, FQueue.c_str(), FId, Name.c_str(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
    Fail(LastError());
  char Buffer[65536];
  while (In) {
    In.read(Buffer, sizeof(Buffer));
    // The last read usually comes up short and fails the stream, yet its bytes still count: 150000
    // bytes go out as 65536, 65536 and 18928.
    const std::streamsize Got = In.gcount();
    if (Got > 0 && cupsWriteRequestData(Http, Buffer, static_cast<std::size_t>(Got)) != HTTP_STATUS_CONTINUE) {
      // The request is cut short; the server's answer says why.
      cupsFinishDocument(Http, FQueue.c_str());
      Fail(LastError());
    }
  }
  // The loop ends the same way at the end of the file and on a read error; only bad() tells them
  // apart.
  if (In.bad()) {
    cupsFinishDocument(Http, FQueue.c_str());
    Fail(Format(SPrintingFailed, {FQueue}));
  }
  // Statuses up to this one are all successes, among them those that report ignored or substituted
  // attributes.
  if (cupsFinishDocument(Http, FQueue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) Fail(LastError());
  FDone = true;
}

void TPrintQueueJob::Cancel() {
  if (FDone || FId <= 0) return;
  // Set before the request, so a second call does nothing even if the server could not be reached.
  // The outcome of the cancelling is not reported.
  FDone = true;
  // A connection of its own: the job's may stand in the middle of a request.
  THttp Http;
  // The final 1 purges the job instead of only cancelling it.
  if (Http) cupsCancelJob2(Http.Get(), FQueue.c_str(), FId, 1);
}

// ---------------------------------------------------------------------------
// Jobs

std::vector<TPrintJobInfo> ListPrintJobs(const String& Queue) {
  std::vector<TPrintJobInfo> Result;
  THttp Http;
  if (!Http) return Result;
  ipp_t* Request = ippNewRequest(IPP_OP_GET_JOBS);
  char Uri[1024];
  // The URI only names the queue, or the whole server for an empty Queue; the request itself
  // travels over Http. The coding flag escapes special characters in the queue's name.
  httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof(Uri), "ipp", nullptr, "localhost", ippPort(),
                   Queue.empty() ? "/" : "/printers/%s", Queue.c_str());
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri);
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // Finished and cancelled jobs are listed as well as waiting ones.
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  // ReadJob recognises these same names; one added there must be requested here too.
  static const char* const Wanted[] = {"job-id",  "job-name", "job-state", "copies", "orientation-requested",
                                       "media", "job-printer-uri"};
  ippAddStrings(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(Wanted)), nullptr, Wanted);
  // cupsDoRequest frees Request whether or not it succeeds, so only Response is left to delete.
  ipp_t* Response = cupsDoRequest(Http.Get(), Request, "/");
  if (!Response) return Result;
  for (ipp_attribute_t* A = ippFirstAttribute(Response); A;) {
    // Skips what precedes the jobs, such as the operation attributes, and the separators between
    // groups.
    if (ippGetGroupTag(A) != IPP_TAG_JOB) {
      A = ippNextAttribute(Response);
      continue;
    }
    TPrintJobInfo Job;
    A = ReadJob(Response, A, Job);
    if (Job.Id > 0) Result.push_back(std::move(Job));
    // Steps over the separator where ReadJob stopped; a null A means the response is used up and
    // ends the loop.
    if (A) A = ippNextAttribute(Response);
  }
  ippDelete(Response);
  return Result;
}

}  // namespace vx
