#pragma once
// The messages a demo showed while its steps ran, so that a step can check
// what the user was told with any input: while a TDemoMessageLog lives,
// every message dialog is noted and then shown (or answered) by the
// responder that was in use before.

#include <memory>
#include <vector>

#include "platform/rtl/Types.h"

namespace vx::demo {

class TDemoMessageLog {
 public:
  TDemoMessageLog();
  ~TDemoMessageLog();
  TDemoMessageLog(const TDemoMessageLog&) = delete;
  TDemoMessageLog& operator=(const TDemoMessageLog&) = delete;

  // The texts of the messages shown since the log was made or cleared,
  // oldest first.
  const std::vector<String>& Messages() const;
  // The last one; empty when there was none.
  String Last() const;
  void Clear();

 private:
  class TResponder;
  std::shared_ptr<std::vector<String>> FMessages;
};

}  // namespace vx::demo
