#pragma once
// An include upward and one of a file outside every layer: both faults.
#include "high/b.h"
#include "stray.h"
#include <vector>
