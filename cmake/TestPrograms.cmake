# How every test program's own files are compiled. GoogleTest's header alone
# costs about a third of a test file's compile time: each test program parses
# it once. The test files only drive the libraries, which keep the build's
# optimisation: -O1 compiles them in about two thirds of the time -O3 takes.
function(mirel_test_program target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <string_view> <vector>)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
endfunction()
