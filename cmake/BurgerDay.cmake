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
