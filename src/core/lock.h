// Inside the library: the one lock it needs, the system's slim reader/writer
// lock. A static one needs no constructor, and no program pays for a thread
// library to hold it.
#pragma once

#include <windows.h>

namespace brimlo {

// Holds the lock, exclusively, for its scope.
class Hold {
 public:
  explicit Hold(SRWLOCK& lock) : Lock(lock) { AcquireSRWLockExclusive(&Lock); }
  ~Hold() { ReleaseSRWLockExclusive(&Lock); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  SRWLOCK& Lock;
};

}  // namespace brimlo
