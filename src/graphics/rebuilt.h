// Internal: what the GDI objects built from plain properties (pen, brush,
// font) share.
#pragma once

namespace brimlo {

// Every property setter of such an object: store the value, then build the
// object again from all its properties.
template <class Object, class T, class Value>
void StoreAndRecreate(Object& object, T& field, Value value) {
  field = value;
  object.Recreate();
}

}  // namespace brimlo
