#pragma once
// The page manager: the page number a page file has in the page list. No
// list is ever loaded, so every page answers -1 and the answer marking
// matches nothing; the operations that take page numbers still work for
// any number supplied.
#include <string_view>

namespace zb {

class PageMng {
 public:
  virtual ~PageMng() = default;
  // -1 for every page (and for the current one, with an empty name) while
  // the table is empty.
  int PageNumberOf(std::string_view page_file = {}) const;
  bool HasTable() const { return false; }
};

}  // namespace zb
