// Linked into every test program: the tests print to the PDF printer alone
// and never reach the machine's print server, whatever CUPS_SERVER says.
// The socket named here never exists, so the printer lists no queue. The
// printing tests that print to queues point CUPS_SERVER at the server of
// their own (printing/tests/cupsserver.sh) for the time of each case.

#include <cstdlib>

namespace {

struct TNoPrintServer {
  TNoPrintServer() { setenv("CUPS_SERVER", VEXOR_NO_PRINT_SERVER, 1); }
} NoPrintServer;

}  // namespace
