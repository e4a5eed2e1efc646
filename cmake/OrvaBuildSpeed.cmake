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

# Whether <target> links <library>, itself or through the libraries it links.
function(orva_links_to target library out)
  set(found FALSE)
  set(seen)
  set(queue ${target})
  while(queue AND NOT found)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(inherited ${current} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct inherited)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item STREQUAL library)
        set(found TRUE)
      elseif(TARGET ${item})
        list(APPEND queue ${item})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# orva_precompile(<target> [TEST]): the standard library's, Qt's (when the target links Qt),
# Poco's (when it links Poco) and, for test programs, GoogleTest's and QtTest's common headers.
function(orva_precompile target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(NOT ORVA_PRECOMPILE)
    return()
  endif()
  set(headers ${ORVA_PCH_STD})
  orva_links_to(${target} Qt5::Core qt)
  orva_links_to(${target} Poco::JSON poco)
  orva_links_to(${target} Poco::Net poconet)
  if(qt)
    list(APPEND headers ${ORVA_PCH_QT})
  endif()
  if(poco)
    list(APPEND headers ${ORVA_PCH_POCO})
  endif()
  if(poconet)
    list(APPEND headers ${ORVA_PCH_POCO_NET})
  endif()
  if(ARG_TEST)
    if(qt)
      list(APPEND headers ${ORVA_PCH_QT_TEST})
    else()
      list(APPEND headers <gtest/gtest.h>)
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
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
