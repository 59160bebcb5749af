// Work run at the program's idle passes, kept in the order it was made.
#include <algorithm>
#include <vector>

#include "tv/platform.h"

namespace {

std::vector<TIdleWork*>& allWork() {
    static std::vector<TIdleWork*> list;
    return list;
}

} // namespace

TIdleWork::TIdleWork(std::function<void()> w) : work(std::move(w)) {
    allWork().push_back(this);
}

TIdleWork::~TIdleWork() {
    auto& list = allWork();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TIdleWork::runAll() {
    // A copy: work may destroy its own object or another one while it runs,
    // so each is looked up again before it is called.
    const std::vector<TIdleWork*> snapshot = allWork();
    for (TIdleWork* w : snapshot) {
        const auto& list = allWork();
        if (std::find(list.begin(), list.end(), w) == list.end()) continue;
        if (w->work) w->work();
    }
}
