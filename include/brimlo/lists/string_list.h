// An ordered list of byte strings with a one-text view and a text-file form
// with one string per line.
#pragma once

#include <string>

namespace brimlo {

// What one change of a string list did, for its OnChange: the Removed
// strings from First on gave way to the Added strings now at First on; an
// Exchange also replaced the one string at Second (-1 for none). An owner
// that shows the list elsewhere follows a change at the cost of the strings
// it touched.
struct TStringListChange {
  int First = 0;    // the index where the change begins
  int Removed = 0;  // how many strings were removed from First on
  int Added = 0;    // how many strings now stand from First on in their place
  int Second = -1;  // the other index of an Exchange; -1 for none
};

// An ordered list of byte strings (see the file's comment).
struct TStringList {
  int Count = 0;  // strings in the list
  char** Items = nullptr;  // Capacity slots, the first Count used; each string its length plus one bytes
  std::string Text;        // the text last built by GetText or given to SetText
  // Slots of Items. It doubles when full (from 16 on), so adding, inserting
  // and loading cost the same per line at any size; it halves once a quarter
  // is used, and an empty list holds no array.
  int Capacity = 0;
  // Runs once after each call that changes the strings (SetStrings, Add,
  // Insert, Delete, Exchange, SetText, Assign), and after every Clear and
  // LoadFromFile; never from the destructor. LastChange then says what
  // changed.
  void (*OnChange)(TStringList* list) = nullptr;
  TStringListChange LastChange;

  TStringList() = default;
  ~TStringList();
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;

  // How many strings the list holds.
  int GetCount() const { return Count; }
  void SetCount(int) {}  // read-only

  // Empty outside 0 .. Count - 1.
  std::string GetStrings(int index) const;
  // Replaces the string at index by value, an empty one (or null) too;
  // outside 0 .. Count - 1 nothing changes.
  void SetStrings(int index, const char* value);
  // Appends a copy of value (null: the empty string).
  void Add(const char* value);
  // Only at an existing position (0 <= index < Count): Add appends.
  void Insert(int index, const char* value);
  // Removes the string at index.
  void Delete(int index);
  // Swaps the strings at the two positions.
  void Exchange(int index1, int index2);
  // Byte for byte, case matters; -1 when absent.
  int IndexOf(const char* value) const;
  // Removes every string.
  void Clear();
  // Replaces the strings by copies of source's, with one OnChange (none
  // when source is this list).
  void Assign(const TStringList& source);

  // Every string followed by a line feed.
  std::string GetText();
  // Appends the pieces between line feeds (carriage returns stay); the piece
  // after the last line feed is appended even when empty. An empty text
  // appends nothing.
  void SetText(const char* value);

  // Replaces the contents by the file's lines (ended by CR LF, LF or CR). A
  // file that cannot be opened leaves the list empty (reported as
  // FailureFileRead). Answers whether the whole file was read: false for a
  // null name (an empty list), a file that cannot be opened, and a read that
  // broke off (reported too) or ran out of memory (the lines read so far
  // stay). File names are in the process code page (UTF-8 under the
  // manifest); on Windows they reach the system in UTF-16, so any name the
  // file system holds works.
  bool LoadFromFile(const char* fileName);
  // Every string followed by CR LF. The bytes go to a new file beside the
  // target ("<fileName>.~0", or the next free number), which replaces the
  // target only once it is complete: when writing fails (a full disk, a
  // read-only folder or file) the old file is intact, the new one is gone,
  // FailureFileWrite is reported. A null name writes nothing. The replaced
  // file's own attributes are not kept. Answers whether the file was
  // written: false for a null name and for every failure above.
  bool SaveToFile(const char* fileName) const;
};

}  // namespace brimlo
