#pragma once

#include "high/Screen.h"  // a floor reaching up
