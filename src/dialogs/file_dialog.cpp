#include "brimlo/dialogs/file_dialog.h"

#include "lists/wide_text.h"

#include <vector>

namespace brimlo {

namespace {

// Room for any path the dialog can give.
constexpr size_t kFileNameRoom = 32768;

// A pair of a filter that the dialog shows, and its number (from 1) among
// the pairs of the filter's text.
struct FilterPair {
  std::string Description, Pattern;
  int Number;
};

// The pairs of "a|b|c|d" that the dialog can show. An empty description
// would end the system's list there, dropping every pair after it: the pair
// shows its pattern instead. A pair with an empty pattern matches no file
// and a description without its pattern is no pair: both are left out.
std::vector<FilterPair> FilterPairs(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<FilterPair> pairs;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i + 1].empty()) continue;
    pairs.push_back({parts[i].empty() ? parts[i + 1] : parts[i], parts[i + 1], static_cast<int>(i / 2 + 1)});
  }
  return pairs;
}

// The pairs as the system wants them: "a\0b\0c\0d\0\0".
std::vector<char> SystemFilter(const std::vector<FilterPair>& pairs) {
  std::vector<char> out;
  for (const FilterPair& pair : pairs) {
    for (const std::string* part : {&pair.Description, &pair.Pattern}) {
      out.insert(out.end(), part->begin(), part->end());
      out.push_back('\0');
    }
  }
  out.push_back('\0');
  out.push_back('\0');
  return out;
}

// The dialog's index (from 1) of the pair numbered index in the text: the
// first one shown from there on, or the first one.
DWORD ShownIndex(const std::vector<FilterPair>& pairs, int index) {
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i].Number >= index) return static_cast<DWORD>(i + 1);
  return 1;
}

HWND OwnerWindow(TControl* owner) { return owner && owner->Handle ? owner->Handle : GetActiveWindow(); }

}  // namespace

bool TFileDialog::Run(bool save) {
  // Every text crosses in UTF-16, the filter with its NULs.
  std::vector<wchar_t> name(kFileNameRoom, L'\0');
  CopyWide(WideFromAnsi(FileName.c_str()), name.data(), name.size());
  const std::vector<FilterPair> pairs = FilterPairs(Filter);
  const std::vector<char> narrowFilter = SystemFilter(pairs);
  const WideString filter = WideFromAnsi(narrowFilter.data(), narrowFilter.size());
  const WideString ext = WideFromAnsi(!DefaultExt.empty() && DefaultExt[0] == '.' ? DefaultExt.c_str() + 1
                                                                                    : DefaultExt.c_str());
  const WideString initialDir = WideFromAnsi(InitialDir.c_str());
  const WideString title = WideFromAnsi(Title.c_str());

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = OwnerWindow(Owner);
  ofn.lpstrFilter = filter.size() > 2 ? filter.c_str() : nullptr;
  ofn.nFilterIndex = ShownIndex(pairs, FilterIndex);
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = static_cast<DWORD>(name.size());
  ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  // Multiple selection would hand back a list this object has no room for.
  ofn.Flags = (Options | FileDialogAlways) & ~static_cast<DWORD>(OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK |
                                                                  OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE);
  BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!chosen) return false;
  FileName = AnsiFromWide(name.data());
  if (ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= pairs.size()) FilterIndex = pairs[ofn.nFilterIndex - 1].Number;
  return true;
}

}  // namespace brimlo
