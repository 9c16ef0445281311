// The application's own header, named like one of the library's, with the
// include guard such a name suggests.
#ifndef CORE_CONTROL_H
#define CORE_CONTROL_H

namespace app {
constexpr int TextLeft = 4;
}

#endif
