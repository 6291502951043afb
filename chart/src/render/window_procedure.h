// WndProcChamp: the window procedure the component installs on the windows
// of its destination controls (exported; installed with SetWindowLongW,
// never called by name). It redraws a chart marked changed before the
// window paints, passes every message on to the window's previous
// procedure, marks the chart changed after a resize, and after the window
// is destroyed gives the window back and leaves the chart without
// destination. In the host mode that silences charts it answers 0 at once.
#pragma once

#include "framework/component.h"
#include "platform/gdi.h"

QUILL_EXPORT LRESULT WndProcChamp(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
