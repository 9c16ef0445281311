#include "brimlo/dialogs/file_dialog.h"

#include <vector>

namespace brimlo {

namespace {

// Room for any path the dialog can give, in UTF-8 as well.
constexpr size_t kFileNameRoom = 32768;

// "a|b|c|d" as the system wants it: "a\0b\0c\0d\0\0"; a description left
// without its pattern is dropped.
std::vector<char> SystemFilter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<char> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    for (size_t k = i; k < i + 2; ++k) {
      out.insert(out.end(), parts[k].begin(), parts[k].end());
      out.push_back('\0');
    }
  }
  out.push_back('\0');
  out.push_back('\0');
  return out;
}

HWND OwnerWindow(TControl* owner) { return owner && owner->Handle ? owner->Handle : GetActiveWindow(); }

}  // namespace

bool TFileDialog::Run(bool save) {
  std::vector<char> name(kFileNameRoom, '\0');
  FileName.copy(name.data(), name.size() - 1);
  std::vector<char> filter = SystemFilter(Filter);
  std::string ext = !DefaultExt.empty() && DefaultExt[0] == '.' ? DefaultExt.substr(1) : DefaultExt;

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = OwnerWindow(Owner);
  ofn.lpstrFilter = filter.size() > 2 ? filter.data() : nullptr;
  ofn.nFilterIndex = FilterIndex > 0 ? static_cast<DWORD>(FilterIndex) : 1;
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = static_cast<DWORD>(name.size());
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  // Multiple selection would hand back a list this object has no room for.
  ofn.Flags = (Options | FileDialogAlways) & ~static_cast<DWORD>(OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK |
                                                                  OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE);
  BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!chosen) return false;
  FileName = name.data();
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

}  // namespace brimlo
