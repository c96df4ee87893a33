// SPDX-License-Identifier: MIT
#pragma once
// Included by module code only: each module's sources are compiled with
// LUMORA_MODULE_NAME set to the module's name ("circles").
#ifndef LUMORA_MODULE_NAME
#error "LUMORA_MODULE_NAME must name the module being compiled"
#endif

#include "lumora/bundle.h"
#include "lumora/failure.h"
#include "lumora/log.h"

// The module's own bundle: its folder and its Resources.
inline Bundle bundleForClass() { return Bundle::named(LUMORA_MODULE_NAME); }

// The system log, prefixed with this module's name.
#define MODULE_LOG(...) SysLog(LUMORA_MODULE_NAME, __VA_ARGS__)
