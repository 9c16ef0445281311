// The system's file dialogs: TOpenDialog picks an existing file, TSaveDialog
// a name to save under. Execute shows the dialog modally and answers whether
// the user chose a file; FileName then holds its full path. Nothing is kept
// between runs except the properties.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "brimlo/core/control.h"

#include <string>

namespace brimlo {

// Options that Execute always adds: the explorer-style dialog, and the
// process's current folder left as it was.
constexpr DWORD FileDialogAlways = OFN_EXPLORER | OFN_NOCHANGEDIR;
// The options an open dialog starts with: the file and its folder must exist.
constexpr DWORD OpenDialogDefaultOptions = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
// The options a save dialog starts with: its folder must exist, and an
// existing file asks before it is replaced.
constexpr DWORD SaveDialogDefaultOptions = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;

// What both dialogs share; Save tells which one Execute shows.
struct TFileDialog {
  // The record, in order.
  std::string FileName;    // the chosen path; its start value is proposed
  std::string Filter;      // "Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*"
  int FilterIndex = 1;     // 1-based: the filter shown first, then the one chosen
  std::string DefaultExt;  // added to a typed name without extension ("bmp" or ".bmp")
  std::string InitialDir;  // the folder shown first when FileName names none
  std::string Title;       // the caption; empty for the system's own
  DWORD Options;           // OFN_* flags of the system
  TControl* Owner = nullptr;  // disabled while the dialog is up; null: the active window

  // With these OFN_* options (OpenDialogDefaultOptions or
  // SaveDialogDefaultOptions).
  explicit TFileDialog(DWORD options) : Options(options) {}

  // The fields above, stored only and read by Execute; FileName and
  // FilterIndex also change when the user chooses.
  std::string GetFileName() const { return FileName; }
  void SetFileName(const char* value) { FileName = StrOrEmpty(value); }
  // See Filter above.
  std::string GetFilter() const { return Filter; }
  // Description and pattern pairs separated by '|'; several patterns in one
  // pair by ';'. A pair with an empty description shows its pattern as its
  // description; a pair with an empty pattern, and a description without
  // its pattern, are left out. FilterIndex still counts every pair of
  // Filter.
  void SetFilter(const char* value) { Filter = StrOrEmpty(value); }
  // See FilterIndex above.
  int GetFilterIndex() const { return FilterIndex; }
  void SetFilterIndex(int value) { FilterIndex = value; }
  // See DefaultExt above.
  std::string GetDefaultExt() const { return DefaultExt; }
  void SetDefaultExt(const char* value) { DefaultExt = StrOrEmpty(value); }
  // See InitialDir above.
  std::string GetInitialDir() const { return InitialDir; }
  void SetInitialDir(const char* value) { InitialDir = StrOrEmpty(value); }
  // See Title above.
  std::string GetTitle() const { return Title; }
  void SetTitle(const char* value) { Title = StrOrEmpty(value); }
  // See Options above.
  DWORD GetOptions() const { return Options; }
  void SetOptions(DWORD value) { Options = value; }
  // See Owner above.
  TControl* GetOwner() const { return Owner; }
  void SetOwner(TControl* value) { Owner = value; }

 protected:
  // Shows the open (save false) or save dialog. True when the user chose a
  // file: FileName and FilterIndex are then the chosen ones. On Cancel, or
  // when the dialog cannot be shown, false and nothing changes.
  bool Run(bool save);
};

// The open dialog, with OpenDialogDefaultOptions.
struct TOpenDialog : TFileDialog {
  TOpenDialog() : TFileDialog(OpenDialogDefaultOptions) {}
  // Shows it modally; true when the user chose a file, FileName and
  // FilterIndex then being the chosen ones. On Cancel, or when it cannot be
  // shown, false and nothing changes.
  bool Execute() { return Run(false); }
};

// The save dialog, with SaveDialogDefaultOptions.
struct TSaveDialog : TFileDialog {
  TSaveDialog() : TFileDialog(SaveDialogDefaultOptions) {}
  // Shows it modally; true when the user chose a file, FileName and
  // FilterIndex then being the chosen ones. On Cancel, or when it cannot be
  // shown, false and nothing changes.
  bool Execute() { return Run(true); }
};

}  // namespace brimlo
