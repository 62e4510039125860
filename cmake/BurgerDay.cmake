# Shared build settings and the glob helpers that let every subsystem add files without
# touching the build scripts.

set(BD_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(BD_WERROR)
  list(APPEND BD_WARNINGS -Werror)
endif()

set(BD_SAN_FLAGS "")
if(BD_SANITIZE)
  set(BD_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Debug builds under the sanitizers are slow at -O0; -O1 keeps CI short and stacks readable.
  # Line tables (-g1) are all the sanitizer reports need and build much faster than -g.
  add_compile_options(-O1 -g1)
endif()
# ThreadSanitizer (the tsan preset): the engine, the game library and the JNI tests.
if(BD_TSAN)
  if(BD_SANITIZE)
    message(FATAL_ERROR "BD_TSAN and BD_SANITIZE cannot be combined")
  endif()
  set(BD_SAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(-O1 -g1)
endif()
add_compile_options(${BD_SAN_FLAGS})
add_link_options(${BD_SAN_FLAGS})

# Applies the project's warnings to one of our own targets (never to third-party code).
function(bd_target_settings target)
  target_compile_options(${target} PRIVATE ${BD_WARNINGS})
  if(BD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# Collects the .cpp files under the given folders (recursively).
function(bd_glob_sources out)
  set(files "")
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The JNI headers: the engine's host bridge and the runner's stand-in VM compile against
# them, also in a player's build. With BD_JVM the Java compiler and the VM library are
# needed too (the host classes and the tests that start a VM).
macro(bd_find_jni)
  if(BD_JVM)
    find_package(Java REQUIRED COMPONENTS Development)
  else()
    find_package(Java QUIET COMPONENTS Development)
  endif()
  # FindJNI looks in JAVA_HOME and a few fixed places; derive JAVA_HOME from javac when unset.
  if(NOT DEFINED ENV{JAVA_HOME} AND Java_JAVAC_EXECUTABLE)
    get_filename_component(BD_JAVAC_REAL ${Java_JAVAC_EXECUTABLE} REALPATH)
    get_filename_component(BD_JAVA_BIN ${BD_JAVAC_REAL} DIRECTORY)
    get_filename_component(BD_JAVA_HOME ${BD_JAVA_BIN} DIRECTORY)
    set(ENV{JAVA_HOME} ${BD_JAVA_HOME})
  endif()
  if(BD_JVM)
    find_package(JNI REQUIRED COMPONENTS JVM)
  else()
    find_package(JNI QUIET)
    if(NOT JNI_INCLUDE_DIRS OR NOT EXISTS "${JAVA_INCLUDE_PATH}/jni.h")
      message(FATAL_ERROR "jni.h not found: install the JDK headers (openjdk-17-jdk-headless) "
                          "or set JAVA_HOME")
    endif()
  endif()
endmacro()
