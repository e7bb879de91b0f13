// The LibreOffice Calc automation server: a helper process (a Python script
// on LibreOffice's UNO bridge, kept as the resource VXLIBREOFFICEOLESERVER)
// that starts a headless LibreOffice of its own and answers calls of the
// spreadsheet application's object model. Calls go to it as lines of JSON
// over a socket pair on its standard input and output; each object it hands
// out is a number, and our proxy of it tells the helper when it goes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/OleAuto.h"

extern char** environ;

namespace vx {

namespace {

using TJson = nlohmann::json;
using TClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const char* const kSource = "LibreOffice Calc";

String EnvOr(const char* Name, const String& Fallback) {
  const char* V = std::getenv(Name);
  return V && *V ? String(V) : Fallback;
}

String ReadText(const fs::path& Path) {
  std::ifstream F(Path, std::ios::binary);
  std::string Text((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  while (!Text.empty() && (Text.back() == '\n' || Text.back() == '\r')) Text.pop_back();
  // The last lines say what went wrong; a long trace is cut from the front.
  if (Text.size() > 2000) Text = "..." + Text.substr(Text.size() - 2000);
  return Text;
}

class TLibreOfficeBridge;

// Our side of one object of the helper.
class TLibreOfficeObject : public IDispatch {
 public:
  TLibreOfficeObject(std::shared_ptr<TLibreOfficeBridge> Bridge, Int64 Id) : FBridge(std::move(Bridge)), FId(Id) {}
  ~TLibreOfficeObject() override;
  Variant Invoke(const String& Name, Word Flags, const TOleArgs& Args) override;

  const TLibreOfficeBridge* Bridge() const { return FBridge.get(); }
  Int64 Id() const { return FId; }

 private:
  std::shared_ptr<TLibreOfficeBridge> FBridge;
  Int64 FId;
};

// The helper process and the line protocol with it. It lives as long as any
// proxy of its objects; the last one going ends the helper and LibreOffice.
class TLibreOfficeBridge : public std::enable_shared_from_this<TLibreOfficeBridge> {
 public:
  explicit TLibreOfficeBridge(const TLibreOfficeOleOptions& Options) : FCallTimeLimit(Options.CallTimeLimit) {}
  ~TLibreOfficeBridge() { Stop(); }
  TLibreOfficeBridge(const TLibreOfficeBridge&) = delete;
  TLibreOfficeBridge& operator=(const TLibreOfficeBridge&) = delete;

  // Starts the helper and answers its application object.
  Variant Start(const TLibreOfficeOleOptions& Options);

  Variant Invoke(Int64 Id, const String& Name, Word Flags, const TOleArgs& Args) {
    TJson Msg = {{"op", "call"}, {"id", Id}, {"name", Name}, {"flags", Flags}};
    TJson& A = Msg["args"] = TJson::array();
    for (const Variant& V : Args) A.push_back(ToJson(V));
    std::lock_guard<std::mutex> Guard(FLock);
    const TJson Reply = Exchange(Msg, FCallTimeLimit);
    if (Reply.contains("place")) Place(Reply["place"], Reply.value("ok", false));
    return Answer(Reply);
  }

  void Release(Int64 Id) noexcept {
    std::lock_guard<std::mutex> Guard(FLock);
    if (FBroken || FSocket < 0) return;
    try {
      Send(TJson({{"op", "release"}, {"id", Id}}).dump());
    } catch (...) {
      // A helper that is gone has released everything.
    }
  }

 private:
  TJson ToJson(const Variant& V) const;
  Variant FromJson(const TJson& J);
  Variant Answer(const TJson& Reply);
  void Place(const TJson& Placement, bool Saved);

  TJson Exchange(const TJson& Msg, Integer TimeLimit) {
    if (FBroken) Disconnected();
    Send(Msg.dump(-1, ' ', false, TJson::error_handler_t::replace));
    return ReceiveReply(TimeLimit);
  }

  void Send(const String& Line) {
    String Data = Line + "\n";
    const char* P = Data.data();
    std::size_t Left = Data.size();
    while (Left > 0) {
      const ssize_t N = ::send(FSocket, P, Left, MSG_NOSIGNAL);
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) Disconnected();
      P += N;
      Left -= std::size_t(N);
    }
  }

  TJson ReceiveReply(Integer TimeLimit) {
    const auto Deadline = TClock::now() + std::chrono::seconds(TimeLimit);
    for (;;) {
      const std::size_t End = FBuffer.find('\n');
      if (End != String::npos) {
        const String Line = FBuffer.substr(0, End);
        FBuffer.erase(0, End + 1);
        TJson Reply = TJson::parse(Line, nullptr, false);
        if (Reply.is_discarded() || !Reply.is_object()) Broken("LibreOffice Calc answered what is no reply", E_UNEXPECTED_CODE);
        return Reply;
      }
      const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now()).count();
      if (Left <= 0) Broken("LibreOffice Calc did not answer in time", RPC_E_TIMEOUT);
      pollfd P{FSocket, POLLIN, 0};
      const int R = ::poll(&P, 1, int(std::min<long long>(Left, 1000)));
      if (R < 0 && errno != EINTR) Disconnected();
      if (R <= 0) continue;
      char Chunk[65536];
      const ssize_t N = ::recv(FSocket, Chunk, sizeof Chunk, 0);
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) Disconnected();
      FBuffer.append(Chunk, std::size_t(N));
    }
  }

  static constexpr HRESULT E_UNEXPECTED_CODE = static_cast<HRESULT>(0x8000FFFFu);

  [[noreturn]] void Disconnected() {
    String Detail = FDir.empty() ? String() : ReadText(FDir / "server.err");
    Broken(Detail.empty() ? String("The object invoked has disconnected from its clients.")
                          : "The object invoked has disconnected from its clients.\n" + Detail,
           RPC_E_DISCONNECTED);
  }

  // Ends the helper: after a broken exchange nothing it says can be trusted.
  [[noreturn]] void Broken(const String& Message, HRESULT Code) {
    FBroken = true;
    Stop();
    throw EOleSysError(Message, Code);
  }

  void Stop() noexcept;

  std::mutex FLock;
  Integer FCallTimeLimit;
  pid_t FPid = -1;
  int FSocket = -1;
  fs::path FDir;
  String FBuffer;
  bool FBroken = false;
};

TLibreOfficeObject::~TLibreOfficeObject() { FBridge->Release(FId); }

Variant TLibreOfficeObject::Invoke(const String& Name, Word Flags, const TOleArgs& Args) {
  return FBridge->Invoke(FId, Name, Flags, Args);
}

TJson TLibreOfficeBridge::ToJson(const Variant& V) const {
  if (VarIsArray(V)) {
    const Integer Dims = VarArrayDimCount(V);
    if (Dims != 1 && Dims != 2) throw EOleSysError("Type mismatch", DISP_E_TYPEMISMATCH);
    TJson Values = TJson::array();
    const Integer Lo1 = VarArrayLowBound(V, 1), Hi1 = VarArrayHighBound(V, 1);
    for (Integer I = Lo1; I <= Hi1; ++I) {
      if (Dims == 1) {
        Values.push_back(ToJson(V.GetElement({I})));
        continue;
      }
      TJson Row = TJson::array();
      for (Integer J = VarArrayLowBound(V, 2); J <= VarArrayHighBound(V, 2); ++J) Row.push_back(ToJson(V.GetElement({I, J})));
      Values.push_back(std::move(Row));
    }
    return {{"t", "array"}, {"dims", Dims}, {"v", std::move(Values)}};
  }
  const TVarType T = V.VType();
  if (T == varEmpty) return {{"t", "empty"}};
  if (T == varNull) return nullptr;
  if (T == varError) return VarIsEmptyParam(V) ? TJson({{"t", "missing"}}) : TJson({{"t", "empty"}});
  if (T == varBoolean) return V.AsBoolean();
  if (T == varDate) return {{"t", "date"}, {"v", V.AsDouble()}};
  // Cells hold doubles: an integer past the 64-bit signed range goes as one.
  if (T == varUInt64) return V.AsDouble();
  if (VarIsOrdinal(V)) return V.AsInt64();
  if (VarIsFloat(V)) {
    const Double D = V.AsDouble();
    if (!std::isfinite(D)) throw EOleSysError("Type mismatch", DISP_E_TYPEMISMATCH);
    return D;
  }
  if (VarIsStr(V)) return V.AsString();
  if (VarIsDispatch(V)) {
    auto* Own = dynamic_cast<TLibreOfficeObject*>(VarToDispatch(V).get());
    // Another server's object cannot cross into this one.
    if (!Own || Own->Bridge() != this) throw EOleSysError("Type mismatch", DISP_E_TYPEMISMATCH);
    return {{"t", "obj"}, {"id", Own->Id()}};
  }
  // Custom numbers (BCD) go as numbers, anything else as its text.
  try {
    const Double D = VarAsType(V, varDouble).AsDouble();
    if (std::isfinite(D)) return D;
  } catch (const Exception&) {
  }
  return VarToStr(V);
}

Variant TLibreOfficeBridge::FromJson(const TJson& J) {
  switch (J.type()) {
    case TJson::value_t::null:
      return Null();
    case TJson::value_t::boolean:
      return Variant(J.get<bool>());
    case TJson::value_t::number_integer: {
      const Int64 I = J.get<Int64>();
      if (I >= INT32_MIN && I <= INT32_MAX) return Variant(Integer(I));
      return Variant(static_cast<long long>(I));
    }
    case TJson::value_t::number_unsigned: {
      const UInt64 U = J.get<UInt64>();
      if (U <= UInt64(INT32_MAX)) return Variant(Integer(U));
      return Variant(static_cast<unsigned long long>(U));
    }
    case TJson::value_t::number_float:
      return Variant(J.get<Double>());
    case TJson::value_t::string:
      return Variant(J.get<String>());
    case TJson::value_t::object: {
      const String Kind = J.value("t", String());
      if (Kind == "date") return VarFromDateTime(J.at("v").get<Double>());
      if (Kind == "obj")
        return VarFromDispatch(std::make_shared<TLibreOfficeObject>(shared_from_this(), J.at("id").get<Int64>()));
      if (Kind == "array") {
        const TJson& Rows = J.at("v");
        const Integer N = Integer(Rows.size());
        if (J.value("dims", 2) == 1) {
          Variant A = VarArrayCreate({0, N - 1}, varVariant);
          for (Integer I = 0; I < N; ++I) A.SetElement({I}, FromJson(Rows[std::size_t(I)]));
          return A;
        }
        const Integer M = N > 0 ? Integer(Rows[0].size()) : 0;
        // One-based, as the spreadsheet application hands out its blocks.
        Variant A = VarArrayCreate({1, N, 1, M}, varVariant);
        for (Integer I = 0; I < N; ++I)
          for (Integer K = 0; K < M && K < Integer(Rows[std::size_t(I)].size()); ++K)
            A.SetElement({I + 1, K + 1}, FromJson(Rows[std::size_t(I)][std::size_t(K)]));
        return A;
      }
      return Unassigned();
    }
    default:
      return Unassigned();
  }
}

// A saved workbook is stored in the helper's folder and takes its name
// through the atomic writer, as every file the library saves: a failed save
// leaves the old file whole, and no link planted beside it is followed. The
// helper gives the workbook its new name only once the file is in place.
void TLibreOfficeBridge::Place(const TJson& Placement, bool Saved) {
  const fs::path From = Placement.value("from", String());
  const String To = Placement.value("to", String());
  String Why;
  bool Placed = false;
  // Nothing but a file of the helper's own folder is taken.
  if (Saved && !To.empty() && From.parent_path() == FDir) {
    try {
      TFileStream Stored(From.string(), fmOpenRead);
      WriteFileAtomically(To, [&](TStream* File) { File->CopyFrom(&Stored, Stored.Size()); });
      Placed = true;
    } catch (const Exception& E) {
      Why = E.Message();
    }
  }
  std::error_code Ignored;
  if (!From.empty() && From.parent_path() == FDir) fs::remove(From, Ignored);
  Send(TJson({{"op", "placed"}, {"token", Placement.value("token", Int64(0))}, {"ok", Placed}}).dump());
  if (Saved && !Placed)
    throw EOleException("Method 'SaveAs' of object '_Workbook' failed: " + Why, DISP_E_EXCEPTION, kSource);
}

Variant TLibreOfficeBridge::Answer(const TJson& Reply) {
  if (Reply.value("ok", false)) return Reply.contains("result") ? FromJson(Reply["result"]) : Unassigned();
  const HRESULT Code = static_cast<HRESULT>(Reply.value("code", Int64(Integer(DISP_E_EXCEPTION))));
  const String Text = Reply.value("error", String("Exception occurred."));
  if (Code == DISP_E_EXCEPTION) throw EOleException(Text, Code, kSource);
  throw EOleSysError(Text, Code);
}

Variant TLibreOfficeBridge::Start(const TLibreOfficeOleOptions& Options) {
  String Python = Options.Python3.empty() ? EnvOr("VX_OLE_PYTHON3", String()) : Options.Python3;
  if (Python.empty()) Python = fs::exists("/usr/bin/python3") ? String("/usr/bin/python3") : String("python3");
  String Soffice = Options.Soffice.empty() ? EnvOr("VX_OLE_SOFFICE", "soffice") : Options.Soffice;

  auto Fail = [&](const String& Why) -> void {
    Stop();
    throw EOleSysError("LibreOffice Calc could not be started: " + Why, CO_E_SERVER_EXEC_FAILURE);
  };

  String Pattern = (fs::path(EnvOr("TMPDIR", "/tmp")) / "vx-ole-XXXXXX").string();
  if (!::mkdtemp(Pattern.data())) Fail(String("no temporary folder: ") + std::strerror(errno));
  FDir = Pattern;
  const fs::path Script = FDir / "server.py";
  {
    TResourceStream Res(HInstance(), "VXLIBREOFFICEOLESERVER", RT_RCDATA);
    String Text(std::size_t(Res.Size()), '\0');
    if (!Text.empty()) Res.ReadBuffer(Text.data(), Int64(Text.size()));
    std::ofstream F(Script, std::ios::binary);
    F << Text;
    if (!F) Fail("the helper script could not be written");
  }

  int Pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0) Fail(std::strerror(errno));
  FSocket = Pair[0];
  const String ErrFile = (FDir / "server.err").string();
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pair[1], 0);
  posix_spawn_file_actions_adddup2(&Actions, Pair[1], 1);
  posix_spawn_file_actions_addopen(&Actions, 2, ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t Attr;
  posix_spawnattr_init(&Attr);
  // A group of its own, so that LibreOffice's processes end with the helper.
  posix_spawnattr_setpgroup(&Attr, 0);
  sigset_t Defaults;
  sigemptyset(&Defaults);
  sigaddset(&Defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&Attr, &Defaults);
  posix_spawnattr_setflags(&Attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  const String Limit = IntToStr(Options.StartTimeLimit);
  const String DirText = FDir.string();
  const String ScriptText = Script.string();
  std::vector<char*> Argv = {Python.data(), const_cast<char*>(ScriptText.c_str()),
                             const_cast<char*>(DirText.c_str()), Soffice.data(), const_cast<char*>(Limit.c_str()),
                             nullptr};
  pid_t Pid = -1;
  const int Rc = ::posix_spawnp(&Pid, Python.c_str(), &Actions, &Attr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  posix_spawnattr_destroy(&Attr);
  ::close(Pair[1]);
  if (Rc != 0) Fail(Python + ": " + std::strerror(Rc));
  FPid = Pid;

  // The helper says hello with the application object once LibreOffice answers.
  TJson Hello;
  try {
    Hello = ReceiveReply(Options.StartTimeLimit + 15);
  } catch (const EOleSysError& E) {
    Fail(E.Message());
  }
  if (!Hello.value("ok", false)) Fail(Hello.value("error", String("no answer")));
  return FromJson(Hello["result"]);
}

void TLibreOfficeBridge::Stop() noexcept {
  if (FSocket >= 0) {
    // End of input tells the helper to close LibreOffice and leave.
    ::shutdown(FSocket, SHUT_RDWR);
    ::close(FSocket);
    FSocket = -1;
  }
  if (FPid > 0) {
    const auto Deadline = TClock::now() + std::chrono::seconds(FBroken ? 0 : 20);
    int Status = 0;
    pid_t Done = 0;
    while ((Done = ::waitpid(FPid, &Status, WNOHANG)) == 0 && TClock::now() < Deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Whatever of the group is left (a LibreOffice that would not close).
    ::kill(-FPid, SIGKILL);
    if (Done == 0) ::waitpid(FPid, &Status, 0);
    FPid = -1;
  }
  if (!FDir.empty()) {
    std::error_code Ignored;
    fs::remove_all(FDir, Ignored);
    FDir.clear();
  }
}

}  // namespace

TOleServerFactory LibreOfficeCalcOleServerFactory(const TLibreOfficeOleOptions& Options) {
  return [Options]() -> Variant {
    auto Bridge = std::make_shared<TLibreOfficeBridge>(Options);
    return Bridge->Start(Options);
  };
}

}  // namespace vx
