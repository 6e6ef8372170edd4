#pragma once
// What the command buttons of a courseware page need of the application:
// opening page files, the page history, the instrument commands a page may
// withhold, the held circuit, the current circuit's kind and file, and the
// sheet as page data (a SelectionBlock with header). The application
// implements it; tests use a fake.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// Instrument command states of a page: free, shown by the page, withheld.
inline constexpr int kInstrumentButtonWithheld = 2;
inline constexpr int kInstrumentButtonShown = 1;

class PageCommandHost {
 public:
  virtual ~PageCommandHost() = default;

  // The current circuit: its kind word and file (stored form, CP932).
  virtual int FileKindWord() const { return 0; }
  virtual std::string CurrentFilePath() const { return {}; }
  virtual std::filesystem::path UserFolder() const { return {}; }
  // The user folder in stored form, the base of page links.
  virtual std::string StoredUserFolder() const { return {}; }
  // The folder of the program's own files, the second place an Open
  // button's document is looked for.
  virtual std::filesystem::path ProgramFolder() const { return {}; }
  virtual void ClearModified() {}

  // Opens a page file (stored form) as File Open does.
  virtual bool OpenPage(std::string_view /*file*/) { return false; }
  virtual void PushPage(std::string_view /*file*/) {}
  virtual bool PopPage(std::string& /*file*/) { return false; }
  virtual int PageHistoryCount() const { return 0; }

  // The state of command 803, 804 or 806 on this page, and its change.
  virtual int InstrumentButton(int /*command*/) const { return 0; }
  virtual void SetInstrumentButton(int /*command*/, int /*state*/) {}
  virtual void RunCommand(int /*command*/) {}
  virtual void RestoreHeldCircuit() {}
  // The program closes as File Exit closes it.
  virtual void EndProgram() {}

  // The whole sheet as page data, and page data pasted back (checked in
  // full before anything changes; false when refused).
  virtual std::vector<std::uint8_t> SerializeSheet() { return {}; }
  virtual bool PasteSheet(std::span<const std::uint8_t> /*block*/) { return false; }
};

// A file a page button names (stored form), as a native path: a name
// relative to the user folder is taken there.
std::string UserFolderPath(const PageCommandHost& pages, std::string_view stored);
// An Open button's document: in the user folder, else (named relatively) in
// the program folder when it is found there.
std::string OpenDocumentPath(const PageCommandHost& pages, std::string_view stored);

}  // namespace zb
