// Whether a record outlived the code it called. An event handler may delete
// the record that raised it (or its form); the code that raised the event
// watches the record and touches it afterwards only while the watch says it
// lives. Records that an event may delete report their end with RecordGone.
#pragma once

namespace brimlo {

class Watch {
 public:
  explicit Watch(const void* record);
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  bool Alive() const { return Record != nullptr; }

 private:
  friend void RecordGone(const void* record);
  const void* Record;
  Watch* Next;
};

// Every watch of this thread on record reads dead from now on. Called by the
// destructors of TControl and TMenuItem.
void RecordGone(const void* record);

}  // namespace brimlo
