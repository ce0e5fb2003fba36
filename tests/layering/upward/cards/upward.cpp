// SPDX-License-Identifier: MIT
// A card unit reaching up into the session layer, and a helper that talks
// to the OS: both must be reported.
#include "session/session.h"
