// The application's own header, named like one of the library's, with the
// include guard such a name suggests.
#ifndef FORMS_FORM_H
#define FORMS_FORM_H

namespace app {
constexpr int TextTop = 4;
}

#endif
