# Every test file includes GoogleTest, whose header alone costs about a third
# of a test file's compile time: each test program parses it once.
function(mirel_precompile_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <string_view> <vector>)
endfunction()
