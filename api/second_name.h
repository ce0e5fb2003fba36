// A second export name of one operation is the same function: on ELF a
// symbol alias of the first name, elsewhere (PE, where the stdcall
// decoration makes aliases awkward) a one-line forwarder.
#pragma once

#if defined(__ELF__)
#define YURN_SECOND_NAME(name, first, params, args) \
  int16_t YURN_API name params __attribute__((alias(#first)));
#else
#define YURN_SECOND_NAME(name, first, params, args) \
  int16_t YURN_API name params { return first args; }
#endif
