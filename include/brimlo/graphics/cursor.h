// Mouse cursors and icons, loaded by name from the executable's resources or
// from a file. Handles are shared by value (Assign) and never destroyed here.
#pragma once

#include <windows.h>

namespace brimlo {

struct TCursor {
  int Width = 0;   // of the colour bitmap, from the last load
  int Height = 0;
  int HotSpotX = 0;
  int HotSpotY = 0;
  void* Owner = nullptr;  // the embedding object, for its OnChange
  HCURSOR Handle = nullptr;
  void (*OnChange)(TCursor*) = nullptr;

  // The system arrow; no notice.
  TCursor();
  ~TCursor();

  // A group-cursor resource of this name (any case) when the executable has
  // one, else the file of this name. One that cannot be read leaves a null
  // Handle and is reported as FailureFileRead.
  void Load(const char* name);
  void LoadFromFile(const char* name);
  void LoadFromResource(const char* name);
  // Shares source's handle; sizes, hot spot, Owner and OnChange stay.
  void Assign(const TCursor& source);

  HCURSOR GetHandle() const { return Handle; }
  // The previous handle is not released.
  void SetHandle(HCURSOR value);
  int GetWidth() const { return Width; }
  void SetWidth(int value) { Width = value; }
  int GetHeight() const { return Height; }
  void SetHeight(int value) { Height = value; }
  int GetHotSpotX() const { return HotSpotX; }
  void SetHotSpotX(int value) { HotSpotX = value; }
  int GetHotSpotY() const { return HotSpotY; }
  void SetHotSpotY(int value) { HotSpotY = value; }
};

struct TIcon {
  int Width = 0;
  int Height = 0;
  void* Owner = nullptr;
  HICON Handle = nullptr;
  void (*OnChange)(TIcon*) = nullptr;

  // The system IDI_WINLOGO icon; no notice.
  TIcon();
  ~TIcon();

  // As TCursor's: one that cannot be read leaves a null Handle and is
  // reported as FailureFileRead.
  void Load(const char* name);
  void LoadFromFile(const char* name);
  void LoadFromResource(const char* name);
  void Assign(const TIcon& source);

  HICON GetHandle() const { return Handle; }
  void SetHandle(HICON value);
  // An icon's size is measured only.
  int GetWidth() const { return Width; }
  void SetWidth(int) {}
  int GetHeight() const { return Height; }
  void SetHeight(int) {}
};

}  // namespace brimlo
