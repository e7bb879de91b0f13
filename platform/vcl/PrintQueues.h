#pragma once
// The system's print queues, as the print server (CUPS) reports them, and
// jobs sent to them. The printer object (Printers.h) lists these queues
// beside its PDF printer and sends its jobs here; nothing else in the
// library talks to the print server.
//
// The server is the one libcups finds: CUPS_SERVER when set (read again at
// every call, so that a changed variable takes effect at the printer's next
// Refresh), else the client configuration or the local default. A machine
// without a server, or one that does not answer, simply has no queues.

#include <memory>
#include <vector>

#include "platform/rtl/Types.h"

namespace vx {

// One paper size a queue offers; lengths in hundredths of a millimetre,
// the margins being the unprintable edges the queue reports.
struct TPrintQueueMedia {
  String Name;     // the media keyword the queue knows it by ("iso_a4_210x297mm")
  String Caption;  // the name a user reads ("A4")
  Integer Width = 0;
  Integer Length = 0;
  Integer Left = 0;
  Integer Bottom = 0;
  Integer Right = 0;
  Integer Top = 0;
};

// A destination of the print server and what its options offer.
struct TPrintQueue {
  String Name;
  bool IsDefault = false;
  bool AcceptingJobs = true;
  std::vector<TPrintQueueMedia> Media;
  // The index in Media of the queue's default paper; -1 when it lists none.
  Integer DefaultMedia = -1;
  bool Landscape = false;
  // Dots per inch, and the default one (0 when the queue names none).
  std::vector<Integer> Resolutions;
  Integer DefaultResolution = 0;
  Integer MaxCopies = 1;
  bool Duplex = false;
};

// The server's destinations, its default one first and the others by name;
// empty when no server answers.
std::vector<TPrintQueue> ListPrintQueues();

// What a job asks of its queue.
struct TPrintJobOptions {
  Integer Copies = 1;
  bool Landscape = false;
  // A media keyword of the queue; empty leaves the queue's default.
  String Media;
};

// One job on a queue, from its creation to its document having been sent
// or the job cancelled. The pages are written into DocumentFile() (a file
// in a private folder of the temporary directory, removed with the job
// object) and sent as one PDF document by Send. A job that is neither sent
// nor cancelled when the object goes is cancelled then, so that a failed
// or abandoned run leaves no job queued.
class TPrintQueueJob {
 public:
  // Creates the job: EPrinter with the server's own message when the queue
  // refuses it or no server answers.
  TPrintQueueJob(const String& Queue, const String& Title, const TPrintJobOptions& Options);
  ~TPrintQueueJob();
  TPrintQueueJob(const TPrintQueueJob&) = delete;
  TPrintQueueJob& operator=(const TPrintQueueJob&) = delete;

  Integer Id() const { return FId; }
  const String& Queue() const { return FQueue; }
  // Where the pages go before Send.
  const String& DocumentFile() const { return FDocumentFile; }
  // Sends DocumentFile() as the job's only document. On failure the job is
  // cancelled and EPrinter carries the server's message.
  void Send();
  // Cancels and purges the job (nothing once it was sent or cancelled).
  void Cancel();

 private:
  struct TConnection;
  void Fail(const String& Message);

  std::unique_ptr<TConnection> FConnection;
  String FQueue;
  String FFolder;
  String FDocumentFile;
  Integer FId = 0;
  bool FDone = false;
};

// A job as the server keeps it (also after it completed, while the server
// keeps its history).
struct TPrintJobInfo {
  Integer Id = 0;
  String Queue;
  String Title;
  // "pending", "held", "processing", "stopped", "canceled", "aborted" or "completed".
  String State;
  Integer Copies = 1;
  bool Landscape = false;
  String Media;
};

// The jobs of Queue (every queue when empty) that the server knows, the
// completed ones among them; empty when no server answers.
std::vector<TPrintJobInfo> ListPrintJobs(const String& Queue);

}  // namespace vx
