// SPDX-License-Identifier: GPL-3.0-or-later
// JSON as the kept files read it (json/strict.h and json/fields.h, which the
// phones' requests are read with too).
#pragma once

#include "json/fields.h"
#include "json/strict.h"

namespace tovlets::ui {

// The document, or nothing for text that is not JSON or repeats a key.
using json::strictJson;
// The object has these keys and no other: a key the reader does not know
// is a file it does not fully understand.
using json::hasExactlyKeys;

}  // namespace tovlets::ui
