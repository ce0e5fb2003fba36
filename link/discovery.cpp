#include "link/discovery.h"

namespace yurn::link {

// Replaced by the registry and sysfs scans.
std::vector<std::string> discover_port_names() { return {}; }

}  // namespace yurn::link
