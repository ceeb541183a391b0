#pragma once
// An include downward: allowed.
#include "low/a.h"
