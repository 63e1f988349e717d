# The WebAssembly build runs every golden case through node's WASI, with the same runner and
# the same expectations as the native programs: the two must print the same bytes and exit with
# the same status. Unit tests are left to the native builds.
find_program(NODE node REQUIRED)
set(RUN_CASE ${CMAKE_CURRENT_SOURCE_DIR}/golden/run_case.sh)
set(WASI_RUN ${CMAKE_CURRENT_SOURCE_DIR}/wasm/wasi-run.mjs)
function(add_wasm_golden_cases program)
  # run_case.sh runs one executable; this launcher makes the .wasm look like one.
  set(launcher ${CMAKE_CURRENT_BINARY_DIR}/${program}-wasi)
  file(GENERATE OUTPUT ${launcher}
       CONTENT "#!/bin/sh\nexec '${NODE}' --no-warnings '${WASI_RUN}' '$<TARGET_FILE:${program}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  file(GLOB cases LIST_DIRECTORIES true CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/golden/${program}/*)
  foreach(case_dir ${cases})
    if(IS_DIRECTORY ${case_dir})
      get_filename_component(name ${case_dir} NAME)
      add_test(NAME wasm/golden/${program}/${name} COMMAND ${RUN_CASE} ${launcher} ${case_dir})
      set_tests_properties(wasm/golden/${program}/${name} PROPERTIES SKIP_RETURN_CODE 77
                           ENVIRONMENT "GOLDEN_NO_LIMITS=1;GOLDEN_NO_CLOSED_STDOUT=1")
    endif()
  endforeach()
endfunction()

add_wasm_golden_cases(velt)
if(TARGET tamburk)
  add_wasm_golden_cases(tamburk)
  add_wasm_golden_cases(pelvo)
endif()

add_test(NAME wasm/runner/slow-pipe-reader
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wasm/slow_reader.sh ${CMAKE_CURRENT_BINARY_DIR}/velt-wasi)

# Generated programs as well as the golden cases: the native build's conformance kit runs the
# WebAssembly programs as a candidate, so any program on which the two builds part is found and
# shrunk. The kit is native, so it comes from the release build (NATIVE_CONFORM); a tree that
# has not built it skips these tests.
set(NATIVE_CONFORM ${CMAKE_SOURCE_DIR}/build/release/conform/conform
    CACHE FILEPATH "The native conform program that checks the WebAssembly programs")
function(add_wasm_conform name program)
  add_test(NAME wasm/conform/${name}
           COMMAND sh -c "test -x \"$0\" || exit 77; exec \"$0\" \"$@\"" ${NATIVE_CONFORM}
                   ${program} ${CMAKE_CURRENT_BINARY_DIR}/${program}-wasi ${ARGN} -n 100 --seed 5
                   --no-suite --timeout 60)
  set_tests_properties(wasm/conform/${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
add_wasm_conform(velt velt)
add_wasm_conform(velt-debug velt --debug)
if(TARGET tamburk)
  add_wasm_conform(tamburk tamburk)
  add_wasm_conform(pelvo pelvo)
endif()

# The steps program's events, which the page reads, compared with the native steps program's
# on the golden cases (skipped where the release build has not built steps).
if(TARGET steps)
  set(NATIVE_STEPS ${CMAKE_SOURCE_DIR}/build/release/steps/steps
      CACHE FILEPATH "The native steps program that checks the WebAssembly one")
  set(steps_launcher ${CMAKE_CURRENT_BINARY_DIR}/steps-wasi)
  file(GENERATE OUTPUT ${steps_launcher}
       CONTENT "#!/bin/sh\nexec '${NODE}' --no-warnings '${WASI_RUN}' '$<TARGET_FILE:steps>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  foreach(program velt tamburk pelvo)
    add_test(NAME wasm/steps/${program}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wasm/steps_same.sh ${NATIVE_STEPS} ${steps_launcher}
                     ${program} ${CMAKE_CURRENT_SOURCE_DIR}/golden/${program})
    set_tests_properties(wasm/steps/${program} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
endif()
