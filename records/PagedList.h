#pragma once
// The page arithmetic of the paged lists: ten records a page, pages = total / 10 rounded up, the
// answer for page 1 replaces the rows, later pages append, an answer without rows empties the
// list. Two lists differ: the urgent-settlement list keeps its rows when a later page comes back
// empty, and the task centre's answers each bring the whole list again.

#include <cstddef>

#include "platform/foundation/Value.h"

namespace records {

class PagedList {
  public:
    static constexpr int kPageSize = 10;

    // How an answer's rows meet the rows shown.
    enum class Paging {
        Appends,           // page 1 replaces, later pages append, no rows empties the list
        KeepsOnEmptyPage,  // the same, but a later page without rows leaves the rows shown
        Replaces,          // every answer's rows replace the rows shown
    };

    // totalKey names the answer's record count.
    explicit PagedList(Paging paging = Paging::Appends, const char* totalKey = "@总记录数")
        : paging_(paging), totalKey_(totalKey) {}

    // 0 records give 0 pages; text that is no number counts as 0.
    static int pageCount(long long total);

    int currentPage() const { return currentPage_; }
    int totalPage() const { return totalPage_; }
    const ns::Array& rows() const { return rows_; }
    ns::Value& rowAt(std::size_t i) { return rows_[i]; }
    bool empty() const { return rows_.empty(); }

    // Ask for page 1 next, with this page count; the rows stay until page 1 answers.
    void rewind(int totalPage);
    // Ask for page 1 next and forget the rows.
    void restart(int totalPage);
    void clear() { rows_.clear(); }

    // A page is worth asking for: the next one exists, or it is the first.
    bool pageDue() const { return currentPage_ <= totalPage_ || currentPage_ == 1; }

    // A good answer (its count, "@@结果集1"): counts pages, replaces or appends, moves on.
    // Answers whether the list holds rows afterwards.
    bool takePage(const ns::Value& answer);

  private:
    Paging paging_;
    const char* totalKey_;
    int currentPage_ = 1;
    int totalPage_ = 1;
    ns::Array rows_;
};

}  // namespace records
