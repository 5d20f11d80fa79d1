#include "records/PagedList.h"

namespace records {

int PagedList::pageCount(long long total) {
    if (total <= 0) return 0;
    return static_cast<int>(total / kPageSize + (total % kPageSize >= 1 ? 1 : 0));
}

void PagedList::rewind(int totalPage) {
    currentPage_ = 1;
    totalPage_ = totalPage;
}

void PagedList::restart(int totalPage) {
    rewind(totalPage);
    rows_.clear();
}

bool PagedList::takePage(const ns::Value& answer) {
    totalPage_ = pageCount(answer[totalKey_].longLongValue());
    const ns::Value& result = answer["@@结果集1"];
    const ns::Array* page = result.array();
    const bool laterPage = currentPage_ >= 2;
    if (!laterPage || paging_ == Paging::Replaces) rows_.clear();
    if (page)
        for (const auto& row : *page) rows_.push_back(row);
    ++currentPage_;
    const bool keep = laterPage && paging_ == Paging::KeepsOnEmptyPage;
    if ((!page || page->empty()) && !keep) rows_.clear();
    return !rows_.empty();
}

}  // namespace records
