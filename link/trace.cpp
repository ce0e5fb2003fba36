#include "link/trace.h"

namespace yurn::link {

namespace {

struct Trace {
  TraceWriter writer = nullptr;
  void* context = nullptr;
  bool show_secrets = false;
};

Trace trace;

}  // namespace

void set_trace(TraceWriter writer, void* context, bool show_secrets) { trace = {writer, context, show_secrets}; }

}  // namespace yurn::link
