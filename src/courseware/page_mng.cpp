#include "courseware/page_mng.h"

namespace zb {

int PageMng::PageNumberOf(std::string_view /*page_file*/) const { return -1; }

}  // namespace zb
