// What the library's own tests add to the test kit (brimlo/testkit.h, whose
// names are reachable here too): screenshots named after a test in the
// shots folder, the test process's set-up and a plain window to parent to.
#pragma once

#include "brimlo/testkit.h"

#include <string>

namespace testing_support {

using namespace brimlo::testkit;

// Writes a 24-bit BMP of the window's screen area into the test output
// directory (BRIMLO_SHOTS or the current one) as name.bmp; returns the path
// or "".
std::string SaveScreenshot(HWND hwnd, const std::string& name);

// Sets up the test process (common controls) once.
void InitTestProcess();

// Registers (once) and creates a plain top-level window with DefWindowProcA,
// for tests that need any window as a parent or owner. Visible when asked.
HWND MakePlainWindow(int width = 300, int height = 200, bool visible = true);

}  // namespace testing_support
