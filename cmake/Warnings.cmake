# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings are errors-in-waiting: keep the build clean.
function(bintool_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  # GCC 12 at -O3 reports -Wrestrict inside libstdc++ for `"text" + std::string` (GCC bug
  # 105329), a false alarm on every such concatenation.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
