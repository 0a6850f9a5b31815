# The fuzz targets (fuzz/*.cpp, one libFuzzer target a file), built when TK_FUZZ is on.
# scripts/fuzz configures build/fuzz, seeds each target's corpus from the shipped files and runs
# them; fuzz/README.md lists the targets and what each reads.
if(TK_FUZZ)
  # Each target links the whole game with its sanitizer: a few links at a time, or a machine with
  # many cores runs out of memory linking them all at once.
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS tk_fuzz_link=2)
  file(GLOB TK_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  foreach(source ${TK_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz_${name} ${source})
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(fuzz_${name} PRIVATE TK_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
    target_link_libraries(fuzz_${name} PRIVATE ${TK_LAYERS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_property(TARGET fuzz_${name} PROPERTY JOB_POOL_LINK tk_fuzz_link)
    list(APPEND TK_FUZZ_TARGETS fuzz_${name})
  endforeach()
  add_custom_target(fuzz_all DEPENDS ${TK_FUZZ_TARGETS})
endif()
