// The whole handheld platform stand-in.
#pragma once

#include "platform/core.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/window.h"
