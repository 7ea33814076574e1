#pragma once
// How long a test waits for a state that another thread, another process or the X server brings about.
// Far beyond what it takes on an idle machine, so that only a state that never comes fails, also on a
// machine busy with other builds; a test whose state comes goes on at once.
#include "platform/base/Types.h"

constexpr Cardinal PatienceMs = 60000;
