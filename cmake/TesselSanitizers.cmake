# Instrumented builds. Both options instrument every target, the libraries included, so that a
# fault inside the core is reported wherever the core is called from.
#
# TESSEL_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer for the test build. Any report
# aborts the program, so it fails the test that caused it.
#
# TESSEL_SANITIZE_THREAD: ThreadSanitizer, for the tests of the runs that work on several threads
# (scripts/threads.sh). It cannot be combined with AddressSanitizer, so it is a build of its own.
#
# TESSEL_FUZZ: the same sanitizers plus libFuzzer's coverage instrumentation (clang only); the
# fuzz targets link libFuzzer itself (see fuzz/CMakeLists.txt).

option(TESSEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TESSEL_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
option(TESSEL_FUZZ "Build the libFuzzer fuzz targets (needs clang)" OFF)

set(TESSEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

set(TESSEL_LIBFUZZER OFF)
if(TESSEL_FUZZ)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(TESSEL_LIBFUZZER ON)
        add_compile_options(-fsanitize=fuzzer-no-link ${TESSEL_SANITIZER_FLAGS})
        add_link_options(${TESSEL_SANITIZER_FLAGS})
    else()
        message(WARNING "TESSEL_FUZZ needs clang; only the replay programs are built")
    endif()
elseif(TESSEL_SANITIZE)
    add_compile_options(${TESSEL_SANITIZER_FLAGS})
    add_link_options(${TESSEL_SANITIZER_FLAGS})
elseif(TESSEL_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
