/*
 * Splits a loop into contiguous ranges, runs them on new threads and the calling one, joins, then
 * rethrows the error of the lowest failing range.
 */
#include "platform/rtl/Parallel.h"

#include <exception>
#include <system_error>
#include <thread>

#include "platform/rtl/Threads.h"

namespace vx {

Integer ParallelPartCount(Integer Count, Integer MinChunk) {
  return std::max<Integer>(1, std::min<Integer>(TThread::ProcessorCount(), Count / std::max<Integer>(MinChunk, 1)));
}

void ParallelFor(Integer Count, Integer MinChunk, const std::function<void(Integer Begin, Integer End)>& Body) {
  if (Count <= 0) return;
  const Integer Ranges = ParallelPartCount(Count, MinChunk);
  if (Ranges < 2) {
    Body(0, Count);
    return;
  }
  std::vector<std::exception_ptr> Errors(static_cast<std::size_t>(Ranges));
  auto Run = [&](Integer R) {
    try {
      // Neighbouring ranges share a bound, so no item is missed or repeated: 10 items in 3 ranges
      // give 0-3, 3-6 and 6-10.
      Body(static_cast<Integer>(Int64(Count) * R / Ranges), static_cast<Integer>(Int64(Count) * (R + 1) / Ranges));
    } catch (...) {
      // An exception leaving a thread's function would terminate the program.
      Errors[static_cast<std::size_t>(R)] = std::current_exception();
    }
  };
  std::vector<std::thread> Others;
  Others.reserve(static_cast<std::size_t>(Ranges - 1));
  // Range 0 is kept for the calling thread.
  Integer Started = 1;
  try {
    for (; Started < Ranges; ++Started) Others.emplace_back(Run, Started);
  } catch (const std::system_error&) {
    // Ranges no thread could take run here.
  }
  for (Integer R = Started; R < Ranges; ++R) Run(R);
  Run(0);
  for (std::thread& T : Others) T.join();
  for (const std::exception_ptr& E : Errors)
    if (E) std::rethrow_exception(E);
}

}  // namespace vx
