// Inside the library: the one lock it needs, the system's slim reader/writer
// lock. A static one needs no constructor, and no program pays for a thread
// library to hold it.
#pragma once

#include <windows.h>

namespace brimlo {

// Holds the lock for its scope: exclusive, or shared when asked.
class Hold {
 public:
  explicit Hold(SRWLOCK& lock, bool shared = false) : Lock(lock), Shared(shared) {
    if (Shared)
      AcquireSRWLockShared(&Lock);
    else
      AcquireSRWLockExclusive(&Lock);
  }
  ~Hold() {
    if (Shared)
      ReleaseSRWLockShared(&Lock);
    else
      ReleaseSRWLockExclusive(&Lock);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  SRWLOCK& Lock;
  bool Shared;
};

}  // namespace brimlo
