# One set of compile options for every target of the project.  Single
# precision results must repeat across machines, so no contraction into
# fused multiply-adds and never -ffast-math.
function(flowdesk_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wdouble-promotion
    -ffp-contract=off)
  # g++ 12 at -O2 reports std::string concatenation as an overlapping
  # memcpy (a known false positive of its -Wrestrict); the warning says
  # nothing about our code, so it is not allowed to fail the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(FLOWDESK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(FLOWDESK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing: coverage instrumentation for libFuzzer and both sanitizers on
# every library, so a reader's fault anywhere below it stops the fuzzer.
if(FLOWDESK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FLOWDESK_FUZZ needs clang++ (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
