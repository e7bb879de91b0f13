// Writing an XLSX file of 100,000 rows x 10 cells (numbers in the even
// columns, texts built from row and column in the odd ones): the workbook
// model with SaveToFile against libxlsxwriter with its default options.
//
// Each side runs in a fresh process of its own (this program started again
// with --vx-child=<side>), so that its peak resident memory is its own; the
// child reports the time from the first cell to the closed file. Goals: at
// least twice libxlsxwriter's cells per second, and less peak memory.
//
// BM_XlsxRead reads the file our side writes back with LoadFromFile, in a
// child of its own (the file is written first by another child and not
// timed), so that its peak memory is the reader's. Goal: at most 150 MiB.
// BM_XlsxReadSharedStrings does the same with libxlsxwriter's file, whose
// texts are shared strings, as most spreadsheet programs write them.
//
// BM_XlsxWriteFarCell saves a worksheet whose one cell is XFD1048576: the
// save follows the cells present, so it stays a matter of milliseconds and
// of the few MiB that the model holds for that column.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xlsx/XlsMemFilesVx.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;
constexpr double kCells = double(kRows) * kCols;

double Number(int Row, int Col) { return Row * 1.5 + Col; }

// "R12345C7": every text differs.
void Text(char* Buf, int Row, int Col) { std::snprintf(Buf, 32, "R%dC%d", Row, Col); }

void WriteOurs(const std::string& Path) {
  vx::TXlsMemFileVx file;
  vx::TXlsWorksheetVx* ws = file.Workbook()->Worksheets(vx::Variant(0));
  char buf[32];
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      if (c % 2 == 0) {
        ws->GetCell(c, r)->SetValue(vx::Variant(Number(r, c)));
      } else {
        Text(buf, r, c);
        ws->GetCell(c, r)->SetValue(vx::Variant(buf));
      }
    }
  file.SaveToFile(Path);
}

void WriteFarCell(const std::string& Path) {
  vx::TXlsMemFileVx file;
  file.Workbook()->Worksheets(vx::Variant(0))->GetCell(16383, 1048575)->SetValue(vx::Variant("far"));
  file.SaveToFile(Path);
}

void WriteLibXlsxWriter(const std::string& Path) {
  lxw_workbook* wb = workbook_new(Path.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  char buf[32];
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      if (c % 2 == 0) {
        worksheet_write_number(ws, r, c, Number(r, c), nullptr);
      } else {
        Text(buf, r, c);
        worksheet_write_string(ws, r, c, buf, nullptr);
      }
    }
  if (workbook_close(wb) != LXW_NO_ERROR) std::exit(3);
}

// The child: does one side's work and prints its seconds.
int RunChild(const std::string& Side, const std::string& Path) {
  auto start = std::chrono::steady_clock::now();
  if (Side == "read" || Side == "read-shared") {
    vx::TXlsMemFileVx file;
    file.LoadFromFile(Path);
    if (file.Workbook()->Worksheets(vx::Variant(0))->GetCell(kCols - 1, kRows - 1)->Value().AsString() !=
        "R" + std::to_string(kRows - 1) + "C" + std::to_string(kCols - 1))
      std::exit(4);
  } else if (Side == "ours")
    WriteOurs(Path);
  else if (Side == "far")
    WriteFarCell(Path);
  else
    WriteLibXlsxWriter(Path);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.9f\n", s);
  return 0;
}

struct TRun {
  double Seconds = 0;
  double PeakMiB = 0;
};

TRun RunChildProcess(const char* Side, const std::string& path) {
  int fd[2];
  if (pipe(fd) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], STDOUT_FILENO);
    close(fd[0]);
    close(fd[1]);
    std::string arg = std::string("--vx-child=") + Side;
    execl("/proc/self/exe", "xlsx_bench", arg.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fd[1]);
  char out[64] = {};
  ssize_t n = read(fd[0], out, sizeof out - 1);
  close(fd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  TRun r;
  if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
  r.Seconds = std::atof(out);
  r.PeakMiB = ru.ru_maxrss / 1024.0;  // kilobytes on Linux
  return r;
}

TRun RunSide(const char* Side) {
  std::string path = "/tmp/vx_xlsx_bench_" + std::string(Side) + "_" + std::to_string(::getpid()) + ".xlsx";
  // A read side reads what a writer side wrote first.
  const char* writer = std::strcmp(Side, "read") == 0          ? "ours"
                       : std::strcmp(Side, "read-shared") == 0 ? "libxlsxwriter"
                                                                : nullptr;
  TRun r;
  if (!writer || RunChildProcess(writer, path).Seconds > 0) r = RunChildProcess(Side, path);
  std::remove(path.c_str());
  return r;
}

TRun GOurs, GTheirs, GRead, GReadShared, GFar;

void Measure(benchmark::State& State, const char* Side, TRun& Best, double Cells = kCells) {
  for (auto _ : State) {
    TRun r = RunSide(Side);
    if (r.Seconds <= 0) {
      State.SkipWithError("the child failed");
      return;
    }
    State.SetIterationTime(r.Seconds);
    if (Best.Seconds == 0 || r.Seconds < Best.Seconds) Best.Seconds = r.Seconds;
    if (r.PeakMiB > Best.PeakMiB) Best.PeakMiB = r.PeakMiB;
  }
  State.counters["cells_per_second"] = Cells / Best.Seconds;
  State.counters["peak_MiB"] = Best.PeakMiB;
}

void BM_XlsxWrite(benchmark::State& State) { Measure(State, "ours", GOurs); }
void BM_LibXlsxWriterWrite(benchmark::State& State) { Measure(State, "libxlsxwriter", GTheirs); }
void BM_XlsxRead(benchmark::State& State) { Measure(State, "read", GRead); }
void BM_XlsxReadSharedStrings(benchmark::State& State) { Measure(State, "read-shared", GReadShared); }
void BM_XlsxWriteFarCell(benchmark::State& State) { Measure(State, "far", GFar, 1); }

BENCHMARK(BM_XlsxWrite)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibXlsxWriterWrite)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxReadSharedStrings)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxWriteFarCell)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strncmp(argv[1], "--vx-child=", 11) == 0) return RunChild(argv[1] + 11, argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (GOurs.Seconds > 0 && GTheirs.Seconds > 0) {
    double ours = kCells / GOurs.Seconds, theirs = kCells / GTheirs.Seconds;
    std::printf("\nXLSX write, %d cells (best of the runs; cores: %ld)\n", int(kCells), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("  cells per second: ours %.0f, libxlsxwriter %.0f, ratio %.2f (goal >= 2.00: %s)\n", ours, theirs,
                ours / theirs, ours >= 2 * theirs ? "met" : "NOT met");
    std::printf("  peak memory: ours %.1f MiB, libxlsxwriter %.1f MiB (goal below: %s)\n", GOurs.PeakMiB,
                GTheirs.PeakMiB, GOurs.PeakMiB < GTheirs.PeakMiB ? "met" : "NOT met");
  }
  for (const auto& [what, run] : {std::pair<const char*, const TRun*>{"", &GRead}, {" (shared strings)", &GReadShared}})
    if (run->Seconds > 0)
      std::printf("\nXLSX read%s, %d cells (best of the runs; cores: %ld): %.0f cells per second, peak %.1f MiB "
                  "(goal <= 150 MiB: %s)\n",
                  what, int(kCells), sysconf(_SC_NPROCESSORS_ONLN), kCells / run->Seconds, run->PeakMiB,
                  run->PeakMiB <= 150 ? "met" : "NOT met");
  if (GFar.Seconds > 0)
    std::printf("\nXLSX write of one cell at XFD1048576: %.1f ms, peak %.1f MiB\n", GFar.Seconds * 1000, GFar.PeakMiB);
  return 0;
}
