// Mouse cursors and icons, loaded by name from the executable's resources or
// from a file. Handles are shared by value (Assign) and never destroyed here.
#pragma once

#include <windows.h>

namespace brimlo {

// What a cursor and an icon share: loads by name and a handle shared by value
// (HCURSOR is HICON). A kind derives from ImageFace<itself>; the face has no
// data, and its members are compiled into the library for both kinds.
template <class Kind>
struct ImageFace {
  // A group resource of the kind's type (group cursor, group icon) and this
  // name (any case) when the executable has one, else the file of this name.
  // Each load replaces Handle without releasing the old one, measures Width
  // and Height (and a cursor's hot spot) and then calls OnChange. One that
  // cannot be read leaves a null Handle and is reported as FailureFileRead.
  void Load(const char* name);
  // Load from the file alone (LoadFromFile) or the resource alone
  // (LoadFromResource).
  void LoadFromFile(const char* name);
  void LoadFromResource(const char* name);
  // Shares source's handle, as SetHandle(source.Handle); sizes, hot spot,
  // Owner and OnChange stay.
  void Assign(const Kind& source);

  // The handle, shared: never destroyed by the library.
  HICON GetHandle() const { return Self().Handle; }
  // The previous handle is not released; then OnChange.
  void SetHandle(HICON value);

 private:
  Kind& Self() { return static_cast<Kind&>(*this); }
  const Kind& Self() const { return static_cast<const Kind&>(*this); }
};

// A mouse cursor.
struct TCursor : ImageFace<TCursor> {
  int Width = 0;   // of the colour bitmap, from the last load
  int Height = 0;  // see Width
  // The hot spot (HotSpotX, HotSpotY) of the last load.
  int HotSpotX = 0;
  int HotSpotY = 0;
  void* Owner = nullptr;  // the embedding object, for its OnChange
  HCURSOR Handle = nullptr;  // shared, never destroyed here
  void (*OnChange)(TCursor*) = nullptr;  // after each load or handle change

  // The system arrow; no notice.
  TCursor();
  ~TCursor();

  // Width, Height, HotSpotX and HotSpotY: measured by each load, stored only
  // by the setters.
  int GetWidth() const { return Width; }
  void SetWidth(int value) { Width = value; }
  int GetHeight() const { return Height; }
  void SetHeight(int value) { Height = value; }
  int GetHotSpotX() const { return HotSpotX; }
  void SetHotSpotX(int value) { HotSpotX = value; }
  int GetHotSpotY() const { return HotSpotY; }
  void SetHotSpotY(int value) { HotSpotY = value; }
};

// An icon.
struct TIcon : ImageFace<TIcon> {
  int Width = 0;  // the size of the last load (Width, Height)
  int Height = 0;  // see Width
  void* Owner = nullptr;  // the embedding object, for its OnChange
  HICON Handle = nullptr;  // shared, never destroyed here
  void (*OnChange)(TIcon*) = nullptr;  // after each load or handle change

  // The system IDI_WINLOGO icon; no notice.
  TIcon();
  ~TIcon();

  // An icon's size (Width, Height) is measured by each load only; the
  // setters change nothing.
  int GetWidth() const { return Width; }
  void SetWidth(int) {}
  int GetHeight() const { return Height; }
  void SetHeight(int) {}
};

extern template struct ImageFace<TCursor>;
extern template struct ImageFace<TIcon>;

}  // namespace brimlo
