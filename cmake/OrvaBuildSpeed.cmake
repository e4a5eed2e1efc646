# What keeps a cold build within a small CI machine and a warm one almost free: the compiler
# cache, precompiled outside headers, merged sources and lighter debug information.

option(ORVA_PRECOMPILE "Precompile the outside headers (Qt, Poco, GoogleTest) once per target" ON)
option(ORVA_UNITY "Compile the sources of each library and test program in merged batches" ON)
option(ORVA_LINE_TABLES_ONLY "Debug information of line tables only (-g1): stacks keep files and lines" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Files that use a precompiled header hit the cache only with this sloppiness (the header
  # is made just before them, so its times say nothing). Paths are taken relative to the
  # checkout, and its folder is left out of the key, so that a fresh clone elsewhere (a CI run)
  # finds what an earlier one compiled.
  set(launcher env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# LLVM's linker links a test program in a third of the time of the default one, and there are
# some eighty programs; without it the default linker is used.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" ORVA_LINKER_LLD)
if(ORVA_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(ORVA_LINE_TABLES_ONLY)
  # After the build type's -g on the command line, so this one counts.
  add_compile_options(-g1)
endif()

# Outside headers that most files of a kind include. Module-qualified, so that any target with
# Qt's include root finds them; never our own headers, so that editing one never rebuilds them.
set(ORVA_PCH_STD <string> <vector> <map> <memory> <functional> <mutex> <thread> <condition_variable>
  <shared_mutex> <atomic> <chrono> <optional> <ctime>)
set(ORVA_PCH_QT <QtCore/QtGlobal> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList>
  <QtCore/QVector> <QtCore/QMap> <QtCore/QPair> <QtCore/QObject> <QtCore/QMetaType> <QtCore/QDebug>
  <QtCore/QElapsedTimer> <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument> <QtCore/QJsonValue>
  <QtCore/QFile> <QtCore/QDir> <QtCore/QFileInfo> <QtCore/QSettings> <QtCore/QThread> <QtCore/QTimer>
  <QtCore/QVariant> <QtCore/QUrl> <QtNetwork/QNetworkRequest> <QtNetwork/QNetworkCookie>)
set(ORVA_PCH_QT_TEST <gtest/gtest.h> <QtCore/QTemporaryDir> <QtCore/QProcessEnvironment> <QtCore/QCoreApplication>
  <QtCore/QEventLoop> <QtTest/QSignalSpy>)
set(ORVA_PCH_POCO <Poco/JSON/Object.h> <Poco/JSON/Array.h> <Poco/JSON/Parser.h> <Poco/Dynamic/Var.h>
  <Poco/Dynamic/Struct.h>)
set(ORVA_PCH_POCO_NET <Poco/Net/ServerSocket.h> <Poco/Net/Context.h> <Poco/Net/TCPServer.h>)

# Whether <target> compiles with the usage requirements (definitions) of <library>: the target's
# own links, then only what the linked libraries pass on to their users.
function(orva_compiles_with target library out)
  set(found FALSE)
  set(seen)
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue AND NOT found)
    list(POP_FRONT queue current)
    if(current STREQUAL library)
      set(found TRUE)
    elseif(TARGET ${current} AND NOT current IN_LIST seen)
      list(APPEND seen ${current})
      get_target_property(inherited ${current} INTERFACE_LINK_LIBRARIES)
      foreach(item IN LISTS inherited)
        if(TARGET ${item})
          list(APPEND queue ${item})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# orva_precompile(<target> [TEST]): the standard library's, Qt's (when the target links Qt),
# Poco's (when it links Poco's JSON, Net) and, for test programs and their kit,
# GoogleTest's and QtTest's common headers. Targets of one kind share one precompiled header,
# made once by a donor target: parsing those headers costs as much as a big source file, and
# there are some seventy targets. GCC takes a shared header only where every definition it was
# made with is given alike and none that it reads is added; -Winvalid-pch (with -Werror) fails
# the build where that does not hold, so the donors carry the fewest definitions: Qt's core
# module only, GoogleTest's and TestKit's Qt modules for tests, Poco's for its users. A kind is
# chosen from the links made before the call.
function(orva_precompile target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(NOT ORVA_PRECOMPILE)
    return()
  endif()
  orva_compiles_with(${target} Qt5::Core qt)
  orva_compiles_with(${target} Poco::JSON poco)
  orva_compiles_with(${target} Poco::Net poconet)
  set(kind std)
  if(qt)
    string(APPEND kind _qt)
  endif()
  if(poco)
    string(APPEND kind _poco)
  endif()
  if(poconet)
    string(APPEND kind _net)
  endif()
  if(ARG_TEST)
    string(APPEND kind _test)
  endif()
  # Qt has every user compile position-independent code for libraries; without it a program
  # compiles for a program's position (-fPIE), and its header has to be made so too.
  get_target_property(type ${target} TYPE)
  set(program FALSE)
  if(NOT qt AND type STREQUAL "EXECUTABLE")
    set(program TRUE)
    string(APPEND kind _program)
  endif()
  set(donor orva_pch_${kind})
  if(NOT TARGET ${donor})
    orva_precompile_donor(${donor} ${qt} ${poco} ${poconet} ${ARG_TEST} ${program})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# The donor of one kind of precompiled header: an object library of one empty source.
function(orva_precompile_donor donor qt poco poconet test program)
  set(headers ${ORVA_PCH_STD})
  set(source ${CMAKE_BINARY_DIR}/pch/${donor}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own source: empty.\n")
  add_library(${donor} OBJECT ${source})
  if(program)
    set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${donor} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  if(qt)
    list(APPEND headers ${ORVA_PCH_QT})
    target_link_libraries(${donor} PRIVATE Qt5::Core)
    # Network's headers without its definition, which not every user of the header has.
    target_include_directories(${donor} PRIVATE $<TARGET_PROPERTY:Qt5::Network,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
  if(poco)
    list(APPEND headers ${ORVA_PCH_POCO})
    target_link_libraries(${donor} PRIVATE Poco::Foundation)
    target_include_directories(${donor} PRIVATE $<TARGET_PROPERTY:Poco::JSON,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
  if(poconet)
    # Its inline code calls into the library: only for programs that link it.
    list(APPEND headers ${ORVA_PCH_POCO_NET})
    target_include_directories(${donor} PRIVATE $<TARGET_PROPERTY:Poco::Net,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
  if(test)
    if(qt)
      list(APPEND headers ${ORVA_PCH_QT_TEST})
      # What TestKit hands every test program.
      target_link_libraries(${donor} PRIVATE Qt5::Network Qt5::Gui Qt5::Widgets Qt5::Test)
    else()
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_link_libraries(${donor} PRIVATE GTest::gtest)
    orva_test_code(${donor})
  endif()
  target_precompile_headers(${donor} PRIVATE ${headers})
endfunction()

# orva_test_code(<target>): a test program's or the test kit's own code not optimized in an
# optimized build. Most of a cold build is GCC compiling test bodies, which takes twice as long
# at -O2 and a third longer at -O1 than at -O0; the code under test, in the libraries, is
# compiled as it ships.
function(orva_test_code target)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# orva_unity(<target>): the target's sources compiled in merged batches of eight, which share
# the parsing of headers and the code of inline functions. Two files of a target that define the
# same file-local name (in an anonymous namespace, or static) cannot share a batch: the second
# one is kept apart with orva_unity_skip.
function(orva_unity target)
  if(ORVA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A merged file includes the sources as if they were headers; GCC then takes the test
    # fixtures in anonymous namespaces for a header's fault.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# orva_unity_skip(<file>...): files of the calling folder's target compiled on their own.
function(orva_unity_skip)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
