// The whole handheld platform stand-in.
#pragma once

#include "platform/core.h"
#include "platform/files.h"
#include "platform/text.h"
