// A GDI font described by plain properties, rebuilt on every write and kept
// applied to one window through WM_SETFONT. Fonts of equal description share
// one GDI font, counted and deleted with the last TFont that holds it:
// changing one TFont takes another (or a new) shared font and never changes
// what the others hold. Never delete Handle yourself.
#pragma once

#include <windows.h>

#include <string>

namespace brimlo {

// A font (see the file's comment).
struct TFont {
  COLORREF Color = 0;  // text colour, not part of the GDI font
  int Bold = 0;  // 0 or 1
  int Italic = 0;     // low byte used
  int Underline = 0;  // low byte used
  int StrikeOut = 0;  // low byte used
  int Size = 0;       // points
  int CharSet = 0;    // last read from a description; fonts are built with DEFAULT_CHARSET
  std::string Name;  // the face name ("Tahoma")
  HWND Window = nullptr;  // receives WM_SETFONT after every rebuild
  HFONT Handle = nullptr;  // shared with the fonts of the same description
  void (*OnChange)(TFont*) = nullptr;  // after every rebuild
  // The pixels per inch that Size is turned into pixels for; 0 is the
  // screen's (LOGPIXELSY). A form moved to a monitor of another DPI changes
  // it for its fonts and its children's, so that their points stay points.
  int Dpi = 0;

  // "Tahoma", 8 points; no message and no notice.
  TFont();
  ~TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  // Color, Bold, Italic, Underline, StrikeOut, Size, CharSet and Name as
  // above: each setter stores the value, rebuilds the font and calls
  // OnChange.
  COLORREF GetColor() const { return Color; }
  void SetColor(COLORREF value);
  int GetBold() const { return Bold; }
  void SetBold(int value);
  int GetItalic() const { return Italic; }
  void SetItalic(int value);
  int GetUnderline() const { return Underline; }
  void SetUnderline(int value);
  int GetStrikeOut() const { return StrikeOut; }
  void SetStrikeOut(int value);
  int GetSize() const { return Size; }
  void SetSize(int value);
  int GetCharSet() const { return CharSet; }
  void SetCharSet(int value);
  std::string GetName() const { return Name; }
  void SetName(const char* value);
  // Dpi, or the screen's when it is 0; the setter rebuilds the font.
  int GetDpi() const;
  void SetDpi(int value);
  // The window that gets WM_SETFONT after every rebuild.
  HWND GetWindow() const { return Window; }
  // Sends the new window WM_SETFONT with the current handle; no OnChange.
  void SetWindow(HWND value);
  // The font, shared with the fonts of the same description.
  HFONT GetHandle() const { return Handle; }
  // Reads h's description and takes the shared font of it; h stays the
  // caller's. 0 is ignored.
  void SetHandle(HFONT h);
  // A copy of source's font and colour; Window and OnChange stay.
  void Assign(const TFont& source);

  // Builds the font anew from its properties, sends it to Window and calls
  // OnChange.
  void Recreate();
};

}  // namespace brimlo
