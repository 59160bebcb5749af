// The registry of streamable classes, by name. Registration objects live at
// namespace scope in every class's source file and run before main; the
// table is created on first use, so their order does not matter.
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "tv/streams.h"

namespace {

std::unordered_map<std::string_view, const TStreamableClass*>& registry() {
    static std::unordered_map<std::string_view, const TStreamableClass*> table;
    return table;
}

} // namespace

TStreamableClass::TStreamableClass(const char* aName, BUILDER builder)
    : name(aName), build(builder) {
    // The first registration of a name wins; a second one is a mistake that
    // must not change which class a file's objects become.
    if (name && build) registry().emplace(std::string_view(name), this);
}

const TStreamableClass* TStreamableClass::lookup(const char* aName) {
    if (!aName) return nullptr;
    auto& table = registry();
    auto it = table.find(std::string_view(aName));
    return it == table.end() ? nullptr : it->second;
}
