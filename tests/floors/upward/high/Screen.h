#pragma once

#include "low/Rule.h"
