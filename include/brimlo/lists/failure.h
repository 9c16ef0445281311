// The one way the library reports what the system refused (in the lowest
// area, since the lists report the files they cannot read or write). Without
// a handler it stays silent: a failed creation leaves the handle null, a
// file that cannot be read leaves the object empty, a save that cannot be
// written leaves the old file as it was.
#pragma once

namespace brimlo {

// The handler: what the system refused (one of the texts below) and the error
// code it gave.
using FailureHandler = void (*)(const char* what, unsigned long error);

// The texts the handler receives in what.
constexpr const char* FailureWindow = "window";              // CreateWindowExA refused a window
constexpr const char* FailureWindowClass = "window class";   // RegisterClassExA refused a class
constexpr const char* FailureMenu = "menu";                  // CreateMenu / CreatePopupMenu refused
constexpr const char* FailureGdiObject = "GDI object";       // a pen, brush, font, bitmap or device context
constexpr const char* FailureImageList = "image list";       // ImageList_Create refused
constexpr const char* FailureFileRead = "file read";         // a file or resource that cannot be read
constexpr const char* FailureFileWrite = "file write";       // a save that could not be completed
constexpr const char* FailureTimer = "timer";                // SetTimer refused a timer
constexpr const char* FailureMemory = "memory";              // the heap refused a control's text

// Installs handler (null removes it) for every thread of the program and
// returns the one it replaces. The library calls it on the thread where the
// failure happened, right after the refused call, with what the system
// refused and the error code the system gave for it (GetLastError(); 0 where
// it gave none). The handler must not throw; it may call the library.
FailureHandler SetFailureHandler(FailureHandler handler);

}  // namespace brimlo
