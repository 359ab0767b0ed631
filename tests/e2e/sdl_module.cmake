# A broken install: the SDL module beside the game missing, empty, random, foreign, stale or cut
# short. Every program that needs it says so in one line and ends with status 2.
add_library(test_stale_sdl_module SHARED ${CMAKE_CURRENT_LIST_DIR}/modules/ForeignModule.cpp)
target_compile_definitions(test_stale_sdl_module PRIVATE INKGUARD_OTHER_STAMP=0x0123456789abcdefull)
add_library(test_foreign_sdl_module SHARED ${CMAKE_CURRENT_LIST_DIR}/modules/ForeignModule.cpp)
foreach(t test_stale_sdl_module test_foreign_sdl_module)
  inkguard_warnings(${t})
endforeach()
# (The benchmarks are configured after the tests, and not at all in some builds.)
set(sdl_module_bench "$<$<TARGET_EXISTS:bench_game_frame>:$<TARGET_FILE:bench_game_frame>>")
add_test(NAME e2e.broken_sdl_module_is_refused
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/scripts/broken_sdl_module.py
          --game $<TARGET_FILE:inkguard> --module $<TARGET_FILE:engine_sdl>
          --stale $<TARGET_FILE:test_stale_sdl_module> --foreign $<TARGET_FILE:test_foreign_sdl_module>
          --assets ${INKGUARD_ASSETS_DIR} --work ${CMAKE_BINARY_DIR}/test-tmp/broken-sdl-module
          --bench "${sdl_module_bench}")
set_tests_properties(e2e.broken_sdl_module_is_refused PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
