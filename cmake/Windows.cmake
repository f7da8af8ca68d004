# The Windows build: the logic library with the Win32 backends of src/platform/win32/ in place
# of their POSIX twins, and the logic tests, run under Wine (make test-windows). Included from
# the top CMakeLists.txt when the tool chain targets Windows.

# POSIX backends whose Win32 twins in src/platform/win32/ take their place, and POSIX-only
# parts with no twin: the settings file (the real registry holds the settings here), the
# freedesktop association (the registry's file-type keys do), the debugger's pipes and the
# posix_spawn of children in a session of their own.
# What a backend and its twin share (platform/*Common.cpp) is built here as well.
set(VELTRANO_POSIX_BACKENDS
  FileBytes FileLock FileStamp Paths ProgramFolder TemporaryFiles
  FileRegistry PosixLauncher PosixPipedChild PosixProcesses PosixSpawn XdgAssociation)
# POSIX-only parts that only the windows use, with no Win32 twin yet: Run in Window's
# pseudo-terminal, and the checks while typing (a child under resource limits in a folder
# of the program's own).
set(VELTRANO_POSIX_ONLY_SOURCES
  platform/PosixTerminalProgram.cpp platform/PosixLimitedChild.cpp platform/PrivateFolder.cpp
  toolchain/BackgroundCheck.cpp)

file(GLOB ALL_SOURCES CONFIGURE_DEPENDS src/*/*.cpp)
set(LOGIC_SOURCES)
foreach(f ${ALL_SOURCES})
  get_filename_component(n ${f} NAME)
  get_filename_component(stem ${f} NAME_WE)
  get_filename_component(dir ${f} DIRECTORY)
  get_filename_component(dir ${dir} NAME)
  # main.cpp and the command-line programs' tool_main.cpp are programs, not the library
  if(n MATCHES "^(Tfrm|Qt)" OR n MATCHES "(^|_)main\\.cpp$")
    continue()
  endif()
  if(dir STREQUAL "platform" AND stem IN_LIST VELTRANO_POSIX_BACKENDS)
    continue()
  endif()
  if("${dir}/${n}" IN_LIST VELTRANO_POSIX_ONLY_SOURCES)
    continue()
  endif()
  list(APPEND LOGIC_SOURCES ${f})
endforeach()
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp)

add_library(veltrano_logic STATIC ${LOGIC_SOURCES} ${WIN32_SOURCES})
target_include_directories(veltrano_logic PUBLIC src)
# The W functions throughout; files open in binary mode as on POSIX (binmode.o sets the C
# runtime's default); everything linked statically so that the programs run without DLLs.
target_compile_definitions(veltrano_logic PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(veltrano_logic PUBLIC advapi32 shell32)
target_link_options(veltrano_logic INTERFACE -static ${CMAKE_SYSROOT}/usr/x86_64-w64-mingw32/lib/binmode.o)

# GoogleTest from Debian's source (libgtest-dev has no Windows libraries).
set(VELTRANO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${VELTRANO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Logic tests that stay POSIX-only, each with its reason. Every other logic test runs here.
set(VELTRANO_POSIX_ONLY_TESTS
  # the settings file, its lock and its copies: Windows keeps the settings in the registry
  platform/FileRegistry_test.cpp platform/RegistryCopies_test.cpp
  # /bin/sh, process groups and terminal emulators; the Win32 twin has its own tests
  platform/PosixProcesses_test.cpp
  # the freedesktop association (desktop entries, mimeapps.list)
  platform/XdgAssociation_test.cpp platform/MimeAppsList_test.cpp
  # descriptors' close-on-exec flag, flock, symbolic and hard links, file modes, O_TMPFILE,
  # RLIMIT_FSIZE: the Win32 twins have their own tests in tests/platform/win32/
  platform/FileDescriptor_test.cpp platform/FileLock_test.cpp platform/FileBytes_test.cpp
  platform/FileStamp_test.cpp platform/ProgramFolder_test.cpp platform/SourceBackup_test.cpp
  # compares the tables with iconv; on Windows win32/SystemCodePage_test compares them with
  # the system's code pages
  platform/CodePage_test.cpp
  # start programs with posix_spawn and fork, build with the real nasm and ld (ELF), run
  # tools through the POSIX launcher
  app/ProgramArguments_test.cpp toolchain/BuildRecord_test.cpp toolchain/BuildSequence_test.cpp
  toolchain/Presets_test.cpp tools/ToolStart_test.cpp
  # the lines for /bin/sh; cmd.exe's lines have their own tests in tests/toolchain/win32/
  toolchain/CommandLines_test.cpp
  # a child under RLIMIT_AS, RLIMIT_FSIZE and RLIMIT_CPU, and the checks that run through it
  platform/PosixLimitedChild_test.cpp toolchain/BackgroundCheck_test.cpp
  # build the shipped templates with the real Linux tools and read their listings, and run the
  # command-line outline as a child
  document/Templates_test.cpp toolchain/BuildListing_test.cpp outline/OutlineCommand_test.cpp
  # the dialects' words checked against the installed Linux nasm, GNU as and fasm
  outline/DialectWords_test.cpp
  # the checks' command lines (POSIX paths and /bin/sh), for the checks that stay POSIX-only
  toolchain/CheckCommand_test.cpp
)

# The tests run through Wine in the build's own prefix (created by make test-windows).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)

file(GLOB TEST_DIRS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/*)
set(LOGIC_TEST_TARGETS)
foreach(dir ${TEST_DIRS})
  file(GLOB _tests CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/${dir}/*_test.cpp)
  list(REMOVE_ITEM _tests ${VELTRANO_POSIX_ONLY_TESTS})
  file(GLOB _wintests CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/${dir}/win32/*_test.cpp)
  list(APPEND _tests ${_wintests})
  if(NOT _tests OR dir STREQUAL "reliability")
    continue()
  endif()
  list(TRANSFORM _tests PREPEND ${CMAKE_SOURCE_DIR}/tests/)
  add_executable(test_${dir} ${_tests})
  target_link_libraries(test_${dir} PRIVATE veltrano_logic gtest gtest_main)
  target_include_directories(test_${dir} PRIVATE tests)
  target_compile_definitions(test_${dir} PRIVATE VELTRANO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(test_${dir} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # One ctest entry per program; the emulator (scripts/wine-run.sh) runs it in the build's
  # private Wine prefix.
  add_test(NAME test_${dir} COMMAND test_${dir})
  set_tests_properties(test_${dir} PROPERTIES LABELS "logic;${dir}")
  list(APPEND LOGIC_TEST_TARGETS test_${dir})
endforeach()
# A tool that prints the arguments it gets, for the cmd.exe tests (Wine shows the machine's
# root as drive Z:).
add_executable(argv_dump tests/toolchain/win32/argv_dump.cpp)
target_link_options(argv_dump PRIVATE -static)
set_target_properties(argv_dump PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
foreach(t test_toolchain test_tools)
  target_compile_definitions(${t} PRIVATE VELTRANO_ARGV_DUMP="Z:${CMAKE_BINARY_DIR}/tests/argv_dump.exe")
  add_dependencies(${t} argv_dump)
endforeach()
# The runner itself: Wine's processes start without address randomization.
add_test(NAME wine_run_layout COMMAND bash ${CMAKE_SOURCE_DIR}/tests/platform/win32/wine_run_layout.sh)
set_tests_properties(wine_run_layout PROPERTIES LABELS "logic;platform" SKIP_RETURN_CODE 77)
add_custom_target(logic_tests DEPENDS ${LOGIC_TEST_TARGETS})
