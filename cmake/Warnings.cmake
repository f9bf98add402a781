# Warnings are errors-in-waiting: keep the build clean.
function(bintool_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()
