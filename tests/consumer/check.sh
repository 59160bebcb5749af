#!/usr/bin/env bash
# The library as its users get it: installed from BUILD into a temporary
# prefix, the examples built out of tree against that prefix alone, once
# through find_package and once through pkg-config, and the program of each
# page of the guide (docs/) through pkg-config, all with warnings as errors
# (the test kit's page, which tests an example headless, also through
# find_package, and run); then the examples and the installed demonstration
# run in a terminal; last, the Debian packages are made and unpacked into a
# scratch root, and an example builds against them.
#   check.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: check.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
warnings="-Wall -Wextra -Wpedantic -Werror"

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
"$prefix/bin/korvane-box" --help >/dev/null ||
    { echo "FAIL: the installed korvane-box does not start" >&2; exit 1; }

# find_package(Korvane CONFIG REQUIRED), nothing but the prefix to find it by.
cmake -S "$root/examples" -B "$tmp/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="$warnings" >"$tmp/cmake.log" 2>&1 &&
    cmake --build "$tmp/cmake" -j "$(nproc)" >>"$tmp/cmake.log" 2>&1 ||
    { cat "$tmp/cmake.log" >&2; echo "FAIL: examples with find_package" >&2; exit 1; }

# The guide's programs, and the README's: the C++ block of each page.
mkdir -p "$tmp/guide"
for page in "$root"/docs/*.md "$root"/README.md; do
    awk '/^```cpp$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$page" \
        >"$tmp/guide/guide_$(basename "$page" .md | tr - _).cpp"
done
find "$tmp/guide" -empty -delete

# pkg-config --cflags --libs korvane, and a plain compiler.
mkdir -p "$tmp/pkgconfig"
flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs korvane)
for source in "$root"/examples/*.cpp "$tmp"/guide/*.cpp; do
    name=$(basename "$source" .cpp)
    [ "$name" = guide_testing ] && continue # the test kit's page, below
    # shellcheck disable=SC2086
    c++ -std=c++20 $warnings -o "$tmp/pkgconfig/$name" "$source" $flags ||
        { echo "FAIL: $source with pkg-config ($flags)" >&2; exit 1; }
done

# The test kit's page tests an example program headless: built through
# korvane-testing.pc beside the examples' sources, and run.
# shellcheck disable=SC2046
c++ -std=c++20 $warnings -I "$root/examples" -o "$tmp/pkgconfig/guide_testing" "$tmp/guide/guide_testing.cpp" \
    $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs korvane-testing) ||
    { echo "FAIL: the test kit's guide program with pkg-config" >&2; exit 1; }
LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$tmp/pkgconfig/guide_testing" ||
    { echo "FAIL: the test kit's guide program (docs/testing.md) failed" >&2; exit 1; }
# And through find_package, linking Korvane::testing.
mkdir -p "$tmp/kit"
cat >"$tmp/kit/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.24)
project(KitTest LANGUAGES CXX)
find_package(Korvane CONFIG REQUIRED)
add_executable(typed_question_test "$tmp/guide/guide_testing.cpp")
target_include_directories(typed_question_test PRIVATE "$root/examples")
target_link_libraries(typed_question_test PRIVATE Korvane::testing)
PROJECT
cmake -S "$tmp/kit" -B "$tmp/kit/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$warnings" \
    >"$tmp/kit.log" 2>&1 && cmake --build "$tmp/kit/build" >>"$tmp/kit.log" 2>&1 &&
    "$tmp/kit/build/typed_question_test" >>"$tmp/kit.log" 2>&1 ||
    { cat "$tmp/kit.log" >&2; echo "FAIL: the test kit's guide program with find_package" >&2; exit 1; }

# The framework alone, through its own .pc file: a stream class that nothing
# in the program names must still be registered (the whole archive).
cat >"$tmp/framework_only.cpp" <<'PROGRAM'
#include <tv/streams.h>
int main() { return TStreamableClass::lookup("TButton") != nullptr ? 0 : 1; }
PROGRAM
# shellcheck disable=SC2046
c++ -std=c++20 $warnings -o "$tmp/framework_only" "$tmp/framework_only.cpp" \
    $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs korvane-framework) &&
    LD_LIBRARY_PATH="$prefix/lib" "$tmp/framework_only" ||
    { echo "FAIL: a program on korvane-framework alone" >&2; exit 1; }

# Every public header with curses and the standard library's names in
# the same file: nothing of ours in the global namespace clashes with them
# (curses first, then last, since its getch is a macro).
# The framework comes in through its umbrella header, which must name every
# installed header of tv/ but the DOS names.
for header in "$prefix"/include/tv/*.h; do
    name=$(basename "$header")
    case $name in dosnames.h | tv.h) continue ;; esac
    grep -q "^#include \"tv/$name\"" "$prefix/include/tv/tv.h" ||
        { echo "FAIL: <tv/tv.h> does not include tv/$name" >&2; exit 1; }
done
{
    echo '#include <ncurses.h>'
    echo '#include <tv/tv.h>'
    for header in "$prefix"/include/korvane/*.h; do
        echo "#include <${header#"$prefix"/include/}>"
    done
    cat <<'PROGRAM'
#include <fstream>
#include <string>
using namespace std;
int main() {
    streampos start = 0;                        // std::streampos
    ofstream file("/dev/null", ios::out);       // std::ios
    string text = to_string(start);
    tv::dos::delay(0);
    return getch() == ERR && text == "0" && file ? 0 : 1;
}
PROGRAM
} >"$tmp/all_headers.cpp"
sed -e '1d' -e '/^#include <fstream>/i #include <ncurses.h>' "$tmp/all_headers.cpp" >"$tmp/all_headers_curses_last.cpp"
for source in "$tmp/all_headers.cpp" "$tmp/all_headers_curses_last.cpp"; do
    # shellcheck disable=SC2086
    c++ -std=c++20 $warnings -o "${source%.cpp}" "$source" $flags -lncursesw ||
        { echo "FAIL: the public headers beside curses and std ($source)" >&2; exit 1; }
done

# A std::string passed to the printf-style calls does not compile, and the
# compiler's message names the argument (its place and type).
cat >"$tmp/string_argument.cpp" <<'PROGRAM'
#include <string>
#include <korvane/korvane.h>
int main() {
    std::string name = "notes.txt";
    return msgBox("Save", 1, btYesNo, 0, "Save %s?", name);
}
PROGRAM
# shellcheck disable=SC2086
if c++ -std=c++20 $warnings -c -o "$tmp/string_argument.o" "$tmp/string_argument.cpp" $flags \
    2>"$tmp/string_argument.log"; then
    echo "FAIL: a std::string through msgBox's printf-style list compiled" >&2; exit 1
fi
grep -q 'printf_argument<6, std::__cxx11::basic_string<char>' "$tmp/string_argument.log" ||
    { cat "$tmp/string_argument.log" >&2; echo "FAIL: the message does not name the argument" >&2; exit 1; }

bash "$here/run_examples.sh" "$tmp/cmake" "$prefix"
# pkg-config gives no run path: shared libraries outside the loader's own
# directories are found as a user would point to them.
LD_LIBRARY_PATH="$prefix/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    bash "$here/run_examples.sh" "$tmp/pkgconfig"
# The Debian packages of the three install components, unpacked into a
# scratch root as dpkg would lay them out: the tool and the demonstration
# start from it, and an example builds against its /usr alone.
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/debs" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log" >&2; echo "FAIL: cpack -G DEB" >&2; exit 1; }
for package in libkorvane-dev korvane-box korvane-demo; do
    deb=$(ls "$tmp"/debs/"${package}"_*.deb 2>/dev/null | head -n 1)
    [ -n "$deb" ] || { echo "FAIL: no package $package" >&2; exit 1; }
    dpkg-deb -x "$deb" "$tmp/root"
done
"$tmp/root/usr/bin/korvane-box" --version >/dev/null &&
    [ -f "$tmp/root/usr/share/man/man1/korvane-box.1" ] &&
    [ -f "$tmp/root/usr/share/korvane/korvane-demo.RSC" ] ||
    { echo "FAIL: the packages' tool, manual page or resource file" >&2; exit 1; }
cmake -S "$root/examples" -B "$tmp/from-debs" -DCMAKE_PREFIX_PATH="$tmp/root/usr" \
    -DCMAKE_CXX_FLAGS="$warnings" >"$tmp/from-debs.log" 2>&1 &&
    cmake --build "$tmp/from-debs" -j "$(nproc)" --target message_boxes >>"$tmp/from-debs.log" 2>&1 ||
    { cat "$tmp/from-debs.log" >&2; echo "FAIL: an example against the unpacked packages" >&2; exit 1; }
echo "consumer check ($(basename "$build")): ok"
