// The mouse drivers (CentreOf, MoveMouseTo, ClickAt) are the test kit's.
#pragma once

#include "support.h"
