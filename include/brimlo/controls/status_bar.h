// The status bar: a superclass of the common controls' status bar, aligned
// to the bottom of its parent and kept below every other control aligned
// there. It shows either one simple text or a row of panels, each with its
// width, text and alignment. Texts appear at once, painted before the setter
// returns (on the bar's own thread), so a long task can report its progress.
#pragma once

#include "brimlo/controls/face.h"
#include "brimlo/controls/label.h"

#include <vector>

namespace brimlo {

struct TStatusBar;

// One panel of a status bar, owned by the bar (AddPanel, DeletePanel).
struct TStatusPanel {
  // The record, in order.
  TStatusBar* Bar = nullptr;
  std::string Text;
  int Width = 50;
  int Alignment = TextAlignLeft;
  int Index = 0;  // the panel's place in the bar

  // Shown at once, in the panel's alignment.
  std::string GetText() const { return Text; }
  void SetText(const char* value);
  // In pixels; the last panel takes the rest of the bar while the bar's
  // AutoSizeLast is non-zero.
  int GetWidth() const { return Width; }
  void SetWidth(int value);
  // TextAlignLeft, TextAlignCenter or TextAlignRight.
  int GetAlignment() const { return Alignment; }
  void SetAlignment(int value);
  // The panel's place in the bar.
  int GetIndex() const { return Index; }
};

// The status bar (see the file's comment), declared as a variable and placed
// with SetParent; the common properties come from ControlFace.
struct TStatusBar : ControlFace<TStatusBar> {
  // The record, in order.
  TControl Control;
  TMadeOnUse<TCursor> Cursor;  // made on first use (GetCursor)
  TFontSlot Font;  // made on first use (GetFont)
  std::vector<TStatusPanel*> Panels;  // owned
  int SimplePanel = 0;
  std::string SimpleText;
  int SizeGrip = 1;
  int AutoSizeLast = 1;

  // The name of the window class the library registers for the kind (what
  // GetClassName answers for its windows).
  static constexpr const char* WindowClassName = "TStatusBar";

  // Aligned to the bottom, the height the system gives its font, simple
  // (no panels), a size grip; no window until it gets a parent.
  TStatusBar();
  // Destroys the window first, then the panels.
  ~TStatusBar();
  TStatusBar(const TStatusBar&) = delete;
  TStatusBar& operator=(const TStatusBar&) = delete;

  // Non-zero: the bar shows SimpleText across its whole width; 0: the panels.
  int GetSimplePanel() const { return SimplePanel; }
  void SetSimplePanel(int value);
  // The text of the simple bar; kept while the panels show.
  std::string GetSimpleText() const { return SimpleText; }
  void SetSimpleText(const char* value);
  // Whether the bar has a size grip at its right end. The grip shows only
  // while the bar lies on a resizable form that is not maximised; read back
  // from the window.
  int GetSizeGrip();
  void SetSizeGrip(int value);
  // Whether the last panel reaches the bar's right end whatever its Width.
  int GetAutoSizeLast() const { return AutoSizeLast; }
  void SetAutoSizeLast(int value);

  // A new panel at the end (50 pixels, no text), owned by the bar.
  TStatusPanel* AddPanel();
  // Deletes the panel at index (nothing for an index out of range).
  void DeletePanel(int index);
  // Deletes every panel.
  void ClearPanels();
  // How many panels the bar has.
  int GetPanelCount() const { return static_cast<int>(Panels.size()); }
  // Null for an index out of range.
  TStatusPanel* GetPanel(int index) const;
};

}  // namespace brimlo
